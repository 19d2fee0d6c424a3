// The C517 wizard's own texts (Windows-1252).
#pragma once

namespace tavrin::wizards::texte517 {

inline constexpr const char* Titel = "Assistent C517";
inline constexpr const char* Tabs[15] = {"System",          "Serieller Port 0", "Serieller Port 1", "Timer 0",
                                         "Timer 1",         "Timer 2",          "Compare Timer",    "CC-Register",
                                         "CC4/Comp.-Modus 2", "CM0 - CM7",      "A/D-Wandler",      "MDU",
                                         "Watchdog",        "Interrupt 1",      "Interrupt 2"};
inline constexpr const char* TabTipps[15] = {"", "", "", "", "", "", "Compare Capture Unit",
                                             "Konfiguriert die Register CRC, CC1, CC2, CC3",
                                             "Konfiguriert das CC4-Register",
                                             "Konfiguration der Register CM0 bis CM7", "",
                                             "Multiplikations/Divisionseinheit", "", "", ""};

// Serial port 0
inline constexpr const char* UOption3 = "Baudratengenerator 0";

// Serial port 1
inline constexpr const char* U1Check0 = "Seriellen Port 1 verwenden";
inline constexpr const char* U2Option1 = "Modus A, 9-Bit";
inline constexpr const char* U2Option2 = "Modus B, 8-Bit";
inline constexpr const char* U1Label1[2] = {"Baudrate", "Taktquelle ist Baudratengenerator 1"};
inline constexpr const char* U1Combo1Tipp = "Geben Sie eine Baudrate ein. ";
inline constexpr const char* Raten1[13] = {"1200",  "2400",  "4800",  "9600",   "14400",  "19200", "28800",
                                           "50000", "57692", "93750", "125000", "250000", "750000"};
inline constexpr const char* U1Check1 = "Multicontrollerkommunikation unterst\374tzen ";
inline constexpr const char* U1Check2 = "Datenempfang freigeben ";

}  // namespace tavrin::wizards::texte517
