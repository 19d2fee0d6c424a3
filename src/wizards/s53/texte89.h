// The German texts of the AT89S53/AT89S8252 wizard (controller choice, watchdog page,
// SPI page and its serial rates), as Windows-1252 bytes.
#pragma once

namespace tavrin::wizards::texte89 {

// Holds the wizard's visible strings as constants; the page code converts them with `qtext` when
// it builds the controls. Umlauts are octal escapes, which end after three digits, whereas a hex
// escape would also swallow a following letter such as the b in "\374ber". In the arrays the
// position is the control index, so the order of the entries carries meaning.
inline constexpr const char* Titel89 = "Assistent AT89S53 / AT89S8252";
inline constexpr const char* TabWatchdog = "Watchdog";
inline constexpr const char* TabSpi = "Serial Peripheral Interface";

// ---- system page
inline constexpr const char* SCheck1_89 =
    "Nach eine Power On Reset internes RAM l\366schen, d.h. alle Bit- und Bytevariablen auf Null setzen.";
inline constexpr const char* SFrame1 = "Controller";
inline constexpr const char* SOption1[2] = {"89S53", "89S8252"};
inline constexpr const char* SLabel7[2] = {"Internes EEPROM", "verwenden."};
inline constexpr const char* SCheck3[2] = {"zum Lesen", "und zum Schreiben"};
inline constexpr const char* Takt89 = "24";

// ---- watchdog page
inline constexpr const char* WCheck1 = "Watchdog Timer starten";
inline constexpr const char* WCheck1Tipp = "Aktiviert den Watchdogtimer";
inline constexpr const char* WFrame2 = "Zeiten bis zur Resetausl\366sung";
// The order must stay a doubling series, because the index is used as the exponent: entry 5 is 16
// ms * 32 = 512 ms.
inline constexpr const char* WOption1[8] = {"16 ms",  "32 ms",  "64 ms",   "128 ms",
                                            "256 ms", "512 ms", "1024 ms", "2048 ms"};
// The line breaks are part of the text and fit the width of its box, so new wording needs new
// breaks.
inline constexpr const char* WText1 =
    "Der Watchdogtimer verf\374gt \r\n\374ber einen eigenen Oszillator. \r\nW\344hlen Sie eine der neben- \r\n"
    "stehenden Zeiten f\374r den \r\nWatchdog-\334berlauf.\r\n\r\nDie Genauigkeit des Watch-\r\n"
    "dog-Oszillators liegt bei\r\n+/- 30%.\r\n";
inline constexpr const char* WFrame1 = "Watchdog Timer r\374cksetzen im Interrupt von";
inline constexpr const char* WFrame1Tipp = "Nur wirksam, wenn Interrupt freigegeben";
inline constexpr const char* WCheck2[3] = {"Timer 0", "Timer 1", "Timer 2"};

// ---- SPI page
inline constexpr const char* SPICheck1 = "Serielle Peripherie Schnittstelle (SPI) verwenden";
inline constexpr const char* SPICheck2 = "SPI-Interrupt freigeben (benutzt den seriellen Interrupt)";
inline constexpr const char* SPIFrame1[2] = {"Master - Slave Auswahl ", "Signalformen der SCK-Leitung "};
inline constexpr const char* SPIOption2[2] = {"Master", "Slave"};
// Index 0 is LSB first, although the page shows the MSB option above it.
inline constexpr const char* SPIOption1[2] = {"Bit 0 (LSB) zuerst", "Bit 7 (MSB) zuerst"};
// The leading blank separates the unit from the number it is appended to.
inline constexpr const char* Baud = " Baud";

}  // namespace tavrin::wizards::texte89
