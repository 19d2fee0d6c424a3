// The German texts of the AT89LP4052 wizard, as Windows-1252 bytes.
#pragma once

namespace tavrin::wizards::texte4052 {

// The umlauts in these texts are three-digit octal escapes. Such an escape ends after three
// digits, so "\334berlauf" stays one byte followed by "berlauf"; a hex escape would take the
// letters "be" in as further digits.
inline constexpr const char* Titel4052 = "Assistent AT89LP4052";
// The position in this array is the tab number, so Timer 0 is tab 4 and PWM is tab 6. The fixed
// size of 11 turns an extra entry into a compile error, but a dropped one would leave a null
// pointer at the end.
inline constexpr const char* Tabs4052[11] = {"System", "Watchdog", "Serieller Port", "SPI",          "Timer 0",
                                             "Timer 1", "PWM",     "Ports",          "Comparator",  "Interrupt",
                                             "Betriebssystem"};
inline constexpr const char* TabComparatorTipp = "Analog Comparator";
inline constexpr const char* ICheck1Comparator = "Analog Comparator Interrupt";

// ---- system
inline constexpr const char* SLabel2Aus = "Power Down Modus verlassen durch";
// The two captions read as one phrase after SLabel2Aus: only the second carries the noun
// "Ereignisse".
inline constexpr const char* SOption[2] = {"interne", "externe Ereignisse"};

// ---- watchdog
inline constexpr const char* WTipp = "Aktiviert den Watchdogtimer";
inline constexpr const char* WCheck1 = "Watchdog Timer starten";
inline constexpr const char* WCheckIdle = "Watchdog Timer im Idle Modus abschalten";
inline constexpr const char* WCheckReset = "Watchdog Reset Routine erzeugen";
inline constexpr const char* WFrame2 = "Zeiten bis zur Resetausl\366sung";
// Each period doubles the one before, so entry i stands for 16 k times 2 to the power i: entry 3
// is 128 k and entry 7 is 2048 k. Reordering the texts would break this relation between index and
// period.
inline constexpr const char* WOption1[8] = {"16 k", "32 k", "64 k", "128 k", "256 k", "512 k", "1024 k", "2048 k"};

// ---- serial port
inline constexpr const char* UCheck1 = "Seriellen Port verwenden";
inline constexpr const char* UFrame1 = "Serieller Modus";
// The index equals the mode number named in the text. Entries 1 and 3 name the Timer 1 overflow as
// baud rate, the same two modes for which nutztTimer1 is documented.
inline constexpr const char* UOption1[4] = {"Modus 0, synchron, 8 Bit, Baudrate = fosc/2",
                                            "Modus 1, asynchron, 10 Bit, Baudrate = Timer 1 \334berlauf",
                                            "Modus 2, asynchron, 11 Bit, Baudrate = fosc/32 bzw. f/16",
                                            "Modus 3, asynchron, 11 Bit, Baudrate = Timer 1 \334berlauf"};
inline constexpr const char* ULabel1_0 =
    "Baudratengenerator ist Timer 1. W\344hlen Sie ein Baudrate oder geben Sie eine ein.";
inline constexpr const char* ULabel2 = "Baudrate";
// The rates are kept as text for the combo box, in ascending order; calculating with one needs a
// conversion first.
inline constexpr const char* Baudraten4052[12] = {"110",   "300",   "600",   "1200",  "2400",  "4800",
                                                  "9600",  "14400", "19200", "28800", "38400", "56000"};
// The hyphen and blank inside "Kommuni- kation" give the caption a place to wrap. They are plain
// characters, so they would show in mid-line if the box became wide enough for the whole word.
inline constexpr const char* UCheck2 = "Multicontroller Kommuni- kation unterst\374tzen.";
inline constexpr const char* UCheck3 = "Datenempfang freigeben";
inline constexpr const char* UCheck4 = "Baudratenverdopplung im Modus 1, 2 oder 3";
inline constexpr const char* UCheck4Tipp = "Nur zur Verwendung f\374r Timer 1 oder in Modus 2";
inline constexpr const char* UCheck5 = "Frame Error erkennen";
inline constexpr const char* UBesetzt = "Timer 1 steht nicht zur Verf\374gung.";

// ---- Timer 0 and Timer 1
inline constexpr const char* T0Modi[4] = {"Modus 0, 13-Bit Timer", "Modus 1, 16-Bit Autoreload Timer",
                                          "Modus 2, 8-Bit Autoreload Timer",
                                          "Modus 3, zwei 8-Bit Timer oder Timer/Z\344hler"};
// As in T0Modi, the index is the mode number. Item 0 spans 9 to 16 bits because 1 to 8 prescaler
// bits add to an 8-bit count; the 13 bits named for Timer 0 are 8 + 5. Timer4052::modusTitel
// rewrites item 0 for the chosen width, so these are only the initial texts.
inline constexpr const char* T1Modi[4] = {"Modus 0, 9-Bit bis 16-Bit Timer", "Modus 1, 16-Bit Autoreload Timer",
                                          "Modus 2, 8-Bit Autoreload Timer", "Modus 3, Timer 1 steht"};
inline constexpr const char* Vorteiler = "Vorteiler-Bits";
inline constexpr const char* Betriebsart = "Betriebsart";
// The first index is the timer, the second the clock source: 0 the internal oscillator, 1 the
// external pin. Timer4052::zaehler tests option 1, so swapping a pair would make the caption
// contradict the setting.
inline constexpr const char* TOption[2][2] = {
    {"Timer: Taktquelle ist interner Oszillator", "Z\344hler: Taktquelle ist externes Signal an Pin T0"},
    {"Timer: Taktquelle ist interner Oszillator", "Z\344hler: Taktquelle ist externes Signal an Pin T1"}};
inline constexpr const char* TGate[2] = {
    "Gate Control. High-Pegel an INT0: Timer 0 l\344uft, Low-Pegel an INT0: Timer 0 steht.",
    "Gate Control. High-Pegel an INT1: Timer 1 l\344uft, Low-Pegel an INT1: Timer 1 steht."};
inline constexpr const char* T0Check2 = "Run Timer 0";
// This box belongs to the Timer 0 page: in mode 3 the timer splits into two 8-bit halves, and TH0
// is then started by the run bit of Timer 1.
inline constexpr const char* T0Check3 = "Run Timer 1";
inline constexpr const char* HghTipp = "Steuert Hgh-Byte von Timer 0 in Modus 3";
inline constexpr const char* T1Check0 = "Timer 1 verwenden";
inline constexpr const char* T1Check2 = "Timer 1 Run";
// The first index is the timer, the second the register box in the order TLx, THx, RLx, RHx.
// Timer4052::Text and wert(i) use the same order, so [1][2] labels the box read by wert(2) on the
// Timer 1 page.
inline constexpr const char* TRegister[2][4] = {
    {"Timer 0 Low, TL0", "Timer 0 High, TH0", "Reload Low, RL0", "Reload High, RH0"},
    {"Timer 1 Low, TL1", "Timer 1 High, TH1", "Reload Low, RL1", "Reload High, RH1"}};
inline constexpr const char* HexTipp = "Hexzahl von 00 bis FF";
inline constexpr const char* FrequenzTipp = "Geben Sie hier eine gew\374nschte \334berlauffrequenz ein.";
inline constexpr const char* TCommand[2] = {"Frequenz vorgeben", "Frequenz w\344hlen"};
inline constexpr const char* T0Belegt = "Timer 0 wird vom Betriebssystem verwendet.";
// Timer 1 is wanted by several pages: serial modes 1 and 3, PWM1 and the debounced comparator
// modes. This notice names the serial port alone.
inline constexpr const char* T1Belegt = "Timer 1 wird vom seriellen Port verwendet.";

// ---- PWM
inline constexpr const char* PWMVerwenden[2] = {"verwenden, benutzt Timer 0, Ausgang ist P3.4",
                                                "verwenden, benutzt Timer 1, Ausgang ist P3.5"};
inline constexpr const char* PWMFrame[2] = {"PWM0  ", "PWM1  "};
// The first index is the channel, the second the timer mode; Pwm4052::modus1 relies on option 1
// being mode 1.
inline constexpr const char* PWMOption[2][2] = {{"Timer 0 in Modus 0", "Timer 0 in Modus 1"},
                                                {"Timer 1 in Modus 0", "Timer 1 in Modus 1"}};
inline constexpr const char* PWMGate[2] = {"Timer 0 \374ber INT0 (P3.2) steuern", "Timer 1 \374ber INT1 (P3.3) steuern"};
inline constexpr const char* PWMSliderTipp = "Zur exakten Einstellung verwenden Sie die Pfeiltasten";

// ---- ports
inline constexpr const char* PortRahmen[2] = {"Port1", "Port 3"};
// Mode registers come first, as an M0 and M1 pair per port, then the two level registers. For port
// p (0 for P1, 1 for P3) the pair is at 2p and 2p + 1 and the level at 4 + p, so P3 has entries 2,
// 3 and 5.
inline constexpr const char* PortRegister[6] = {"P1M0", "P1M1", "P3M0", "P3M1", "P1", "P3"};
// Same order as PortRegister. M0 = FF and M1 = 00 give each pin the mode 2 x 1 + 0 = 2, the
// input-only mode of PinModus2, while the level registers start with all bits set.
inline constexpr const char* PortStart[6] = {"FF", "00", "FF", "00", "FF", "FF"};
// The index is the pin number used by Ports4052, counting port 1 first and port 3 from 8: entry 10
// = 8 + 2 is INT0, P3.2.
inline constexpr const char* PinNamen[16] = {"AIN0, P1.0", "AIN1, P1.1", "P1.2",       "P1.3",
                                             "SS, P1.4",   "MOSI, P1.5", "MISO, P1.6", "SCK, P1.7",
                                             "RXD, P3.0",  "TXD, P3.1",  "INT0, P3.2", "INT1, P3.3",
                                             "T0, P3.4",   "T1, P3.5",   "P1.6",       "SYSCLK, P3.7"};
inline constexpr const char* PinModus2 = "Input Only (High Impedance)";
inline constexpr const char* Legende[2] = {" Pinmodus ", " Pinpegel "};
inline constexpr const char* UpDownTipp = " \344ndert Pinmodus ";

// ---- comparator
inline constexpr const char* CaktivCheck = "Analog Comparator einschalten";
inline constexpr const char* CCmdPin = "AIN0 (P1.0) und AIN1 (P1.1) f\374r Analog Comparator verwenden";
inline constexpr const char* CIdleCheck = "Comparator im Idle Modus aktiv lassen";
inline constexpr const char* CFrame = "Comparator Interrupt Modus";
// The order is the comparator mode number, so it must not be sorted by meaning: the levels sit at
// 0 and 7, the plain edges at 1, 4 and 5, the debounced ones at 2, 3 and 6.
inline constexpr const char* COption[8] = {"negativer (Low) Pegel",          "positive Flanke",
                                           "Pegel\344nderung mit Entprellung*", "positive Flanke mit Entprellung*",
                                           "negative Flanke",                "Pegel\344nderung",
                                           "negative Flanke mit Entprellung*", "positiver (High) Pegel"};
// Footnote to the asterisks in COption entries 2, 3 and 6: debouncing needs Timer 1 to be running.
inline constexpr const char* CLabel0 = "* verwendet Timer 1 \334berlauf";

// ---- timebase
inline constexpr const char* BCheckTakt4052 = "Betriebssystem erzeugen";
// PWM0 occupies Timer 0, which the operating system also needs for its timebase, so the two
// exclude each other.
inline constexpr const char* BLabelPwm = "Ereignissteuerung ist nicht m\366glich, da Timer 0 als PWM verwendet wird.";

}  // namespace tavrin::wizards::texte4052
