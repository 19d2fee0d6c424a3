// The C515 wizard's own texts (Windows-1252).
#pragma once
#include "wizards/infineon/texte5xx.h"

namespace tavrin::wizards::texte515 {

inline constexpr const char* Titel = "Asisstent C515";
inline constexpr const char* Tabs[10] = {"System",       "Serieller Port", "Timer 0",  "Timer 1",     "Timer 2",
                                         "CC-Register,", "A/D-Wandler",    "Watchdog", "Interrupt 1", "Interrupt 2"};
inline constexpr const char* TabTipps[10] = {"", "", "", "", "", "Konfiguriert die Register CRC, CC1, CC2, CC3",
                                             "", "", "", ""};

// Serial port
inline constexpr const char* UOption3 = "Baudratengenerator";

// Timer 2 page
inline constexpr const char* T2Label0 = "Timer 2 Modus";
inline constexpr const char* T2Modi[10] = {"Timer 2 steht",
                                           "16-Bit Timer, kein Reload",
                                           "Timer, Autoreload-Modus",
                                           "Timer, extern getriggerter Reload  (T2EX)",
                                           "Timer, extern T2-gesteuert",
                                           "Timer, extern T2-gesteuert mit Autoreload",
                                           "Timer, extern T2-gesteuert mit T2EX-Reload",
                                           "16-Bit Z\344hler, Eingang = T2",
                                           "Z\344hler, Autoreload-Modus",
                                           "Z\344hler, extern getriggerter Reload  (T2EX)"};
inline constexpr const char* T2Check1 = "T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)";
inline constexpr const char* T2Frame1 = "Frequenzteiler";
inline constexpr const char* T2Label[4] = {"Timer 2 Low-Byte", "Timer 2 High-Byte", "Reload Register Low",
                                           "Reload Register High"};
inline constexpr const char* T2TextTipp = "Hexzahl zwischen 00 und FF";
inline constexpr const char* T2Command1 = "Freqenz vorgeben";
inline constexpr const char* T2Autoreload = "Timer 2 Autorelaod";

// Watchdog page
inline constexpr const char* WDFrame1 = "Watchdog Timer";
inline constexpr const char* WDLabel3 =
    "Der Watchdog Timer wird mit 1/12 der Oszillatorfrequenz getaktet. Seine \334berlaufperiode betr\344gt  ";
inline constexpr const char* WDLabel1 = "32,768 ms.";
inline constexpr const char* WDCheck2 = "Watchdog Timer starten";
inline constexpr const char* WDLabel0 = "Watchdog Timer r\374cksetzen im Interrupt von";
inline constexpr const char* WDCheck1[3] = {"Timer 0", "Timer 1", "Timer 2"};

// Interrupt pages: ICheck1(0) .. ICheck1(16); the C517's captions where they agree.
namespace c517 = texte5xx;
inline constexpr const char* ICheck1[17] = {
    c517::ICheck1[0],  c517::ICheck1[1],  c517::ICheck1[2], c517::ICheck1[3], c517::ICheck1[4], c517::ICheck1[5],
    c517::ICheck1[6],  "Serieller Port Interrupt",          c517::ICheck1[8], c517::ICheck1[9], c517::ICheck1[10],
    c517::ICheck1[11], "Externer Interrupt 4, positive Flanke", "Externer Interrupt 5, positive Flanke",
    "Externer Interrupt 6, positive Flanke",                c517::ICheck1[20], c517::ICheck1[21],
};

}  // namespace tavrin::wizards::texte515
