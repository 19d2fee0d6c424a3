// The German texts of the AT89S8253 wizard, as Windows-1252 bytes.
#pragma once

namespace tavrin::wizards::texte {

// Holds the captions, tooltip and start clock that the wizard's constructor and page builders
// convert with qtext() or hand to the system page. Umlauts are written as octal escapes, which end
// after three digits and so cannot absorb the letters that follow.
inline constexpr const char* Titel8253 = "Assistent AT89S8253";
inline constexpr const char* TabWatchdog = "Watchdog";

// ---- system page
inline constexpr const char* SLabel2_8253 = "Stackbeginn ab Adresse";
inline constexpr const char* SCheck1_8253 = "Nach einem Power On Reset";
inline constexpr const char* Frame1_8253 = "Internes RAM";
// Continues the sentence begun by SCheck1_8253, under whose box it is placed.
inline constexpr const char* SLabel0_8253 = "internes RAM l\366schen, d.h. alle Bit- und Bytevariablen auf Null setzen.";
inline constexpr const char* SCheck2_8253 = "F\374r Subroutinenaufrufe LCALL verwenden.";
inline constexpr const char* SFrame1 = "Controller";
inline constexpr const char* SCkX2 = "X2-Modus = Taktverdoppelung";
inline constexpr const char* SCkALE = "ALE Signal abschalten";
inline constexpr const char* ACkIntel = "Intel Power Down Exit";
inline constexpr const char* SLabel7[2] = {"Internes EEPROM", "verwenden."};
inline constexpr const char* SCheck3[2] = {"zum Lesen", "und zum Schreiben"};
// Text rather than a number, because it serves as both the clock field's start value and its
// substitute.
inline constexpr const char* Takt8253 = "24";

// ---- watchdog page
inline constexpr const char* WFrame2 = "Zeiten bis zur Resetausl\366sung";
// These times hold for 12 MHz without doubling: 192 / 12 = 16 ms. perioden() replaces them with
// figures for the entered clock.
inline constexpr const char* WOptionStart[8] = {"16 ms",  "32 ms",  "64 ms",   "128 ms",
                                                "256 ms", "512 ms", "1024 ms", "2048 ms"};
inline constexpr const char* WCkStart = "Watchdog Timer starten";
inline constexpr const char* WCkHardware = "Hardware-Modus f\374r Watchdog Timer w\344hlen";
inline constexpr const char* WCkReset = "Reset-Pin bei WDT-Reset deaktivieren";
inline constexpr const char* WCkIdle = "Watchdog Timer im Idle Modus abschalten";
inline constexpr const char* WCkTipp = "Aktiviert den Watchdogtimer";

}  // namespace tavrin::wizards::texte
