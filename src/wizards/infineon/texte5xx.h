// The texts the C515 and C517 windows share (Windows-1252): the system page's rows,
// serial port 0 and the C517's interrupt captions, of which the C515 takes those that agree.
#pragma once

namespace tavrin::wizards::texte5xx {

// System page
inline constexpr const char* SLabel7 = "Resetherkunft pr\374fen";
inline constexpr const char* SCheck3 = "Watchdog Timer";
inline constexpr const char* SCheck4 = "Oszillator Watchdog";
inline constexpr const char* SCheck0 = "Systemtakt an CLKOUT (P1.6) ausgeben";
inline constexpr const char* SCheck0Tipp = "Teilt die Oszillatorfrequenz durch 12";

// Serial port 0
inline constexpr const char* UCheck1 = "Seriellen Port 0 verwenden";
inline constexpr const char* UFrame1 = "Serieller Modus";
// The index is the mode number, so the order is fixed. The captions of modes 0 and 2 state their
// rate as a divisor of fosc: at 24 MHz mode 0 runs at 2000000 baud and mode 2 at 375000 or,
// doubled, 750000.
inline constexpr const char* UOption1[4] = {"Modus 0, synchron, 8 Bit, Baudrate fosc/12", "Modus 1, asynchron, 8 Bit",
                                            "Modus 2, asynchron, 9 Bit, Baudrate fosc/64 oder /32",
                                            "Modus 3, asynchron, 9 Bit"};
// An octal escape ends after three digits at the latest, so the byte 374 stays apart from the
// letters behind it. A hexadecimal escape would go on through any hex digit that follows.
inline constexpr const char* UCheck2 = "Multicontroller Kommunikation unterst\374tzen.";
inline constexpr const char* UCheck3 = "Datenempfang freigeben";
inline constexpr const char* UCheck3Tipp = "Setzt das Bit REN0";
// Mode 0 is left out because its rate is fixed at fosc/12.
inline constexpr const char* UCheck4 = "Baudratenverdopplung (nur in den Modi 1 - 3 m\366glich)";
inline constexpr const char* UFrame2 = "Serielle Taktquelle";
inline constexpr const char* UOption2 = "Timer 1";
inline constexpr const char* ULabel2 = "Baudrate";
inline constexpr const char* UCombo1Tipp = "W\344hlen Sie eine Baudrate oder geben Sie eine eigene ein.";
// The rates ascend, and Seriell0Seite::Vorgaben::raten says how many of them a window offers, so
// that number must not exceed 15. Keep the array size equal to the number of entries: a larger
// size would compile and leave null pointers at the end.
inline constexpr const char* Raten0[15] = {"300",   "600",   "1200",  "2400",  "4800",   "9600",   "14400", "19200",
                                           "28800", "50000", "57600", "93750", "125000", "250000", "750000"};

// Interrupt pages: ICheck1(0) .. ICheck1(21)
inline constexpr const char* ICheck1[22] = {
    "Globale Interruptfreigabe",
    "Externer Interrupt 0, Low-Pegel an P3.2",
    "Externer Interrupt 0, negative Flanke an P3.2",
    "Timer 0 Interrupt",
    "Externer Interrupt 1, Low-Pegel an P3.3",
    "Externer Interrupt 1, negative Flanke an P3.3",
    "Timer 1 Interrupt",
    "Serieller Port 0 Interrupt",
    "Timer 2 \334berlauf/externes Reload-Signal",
    "Analog/Digital-Wandler Interrupt",
    "Externer Interrupt 2, negative Flanke",
    "Externer Interrupt 3, negative Flanke",
    "Externer Interrupt 4",
    "Externer Interrupt 5",
    "Externer Interrupt 6",
    "Serieller Port 1 Interrupt",
    "Gleichheit von CM0-7 mit T2 / Compare-Timer",
    "Compare-Timer \334berlauf",
    "Gleichheit des COMSET-Registers mit Timer 2",
    "Gleichheit des COMCLR-Registers mit Timer 2",
    "Externer Interrupt 2, positive Flanke",
    "Externer Interrupt 3, positive Flanke",
};
inline constexpr const char* Prioritaet = "Priorit\344t";

}  // namespace tavrin::wizards::texte5xx
