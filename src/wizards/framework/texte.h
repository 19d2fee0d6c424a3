// The German texts of the wizard frame and of the shared pages (system, serial port
// with one baud generator, Timer 0 and Timer 1, interrupts), as Windows-1252 bytes.
#pragma once

namespace tavrin::wizards::texte {

// ---- frame
inline constexpr const char* Uebernehmen = "\334bernehme&n";
inline constexpr const char* Abbrechen = "&Abbrechen";
inline constexpr const char* KonfliktTitel = "Konflikt";
inline constexpr const char* EingabenPruefen = ": \334berpr\374fen Sie Ihre Eingaben.";
inline constexpr const char* Wohin =
    "Problem: Ich wei\337 nicht wohin mit den Daten. Markieren Sie das Zielfenster und klicken Sie "
    "erneut auf \374bernehmen.";
inline constexpr const char* FrequenzFrage =
    "Geben Sie die gew\374nschte Frequenz in Hz ein.\r\nVerwenden Sie als Dezimaltrennzeichen den Punkt.";
inline constexpr const char* FrequenzVorgabe = "10000";
inline constexpr const char* Timer0Autoreload = "Timer 0 Autorelaod";
inline constexpr const char* Timer1Autoreload = "Timer 1 Autorelaod";
inline constexpr const char* Timer2Autoreload = "Timer 2 Autorelaod";
inline constexpr const char* HexfeldTipp = "Hexzahl von 00 bis FF";

// ---- tabs
inline constexpr const char* TabSystem = "System";
inline constexpr const char* TabSeriell = "Serieller Port";
inline constexpr const char* TabTimer0 = "Timer 0";
inline constexpr const char* TabTimer1 = "Timer 1";
inline constexpr const char* TabInterrupts = "Interrupts";

// ---- system page
inline constexpr const char* SLabel1 = "Taktfrequenz in MHz";
inline constexpr const char* SText1Tipp = "Oszillatorfrequenz angeben";
inline constexpr const char* SLabel2 = "Der Stack beginnt ab Adresse ";
inline constexpr const char* SText2Tipp = "Adresse von 00 - FF eingeben";
inline constexpr const char* SCheck1 =
    "Nach einem Power On Reset internes RAM l\366schen, d.h. alle Bit- und Bytevariablen auf Null setzen.";
inline constexpr const char* SLabel3 = "von";
inline constexpr const char* SText3Tipp = "Startadresse von 01 - FE eingeben";
inline constexpr const char* SLabel4 = "bis";
inline constexpr const char* SText4Tipp = "Endadresse von 00 - FF eingeben";
inline constexpr const char* SLabel5 = "Registerbank";
inline constexpr const char* SCheck2 = "F\374r Subroutinenaufrufe LCALLs verwenden.";
inline constexpr const char* SCheck2Tipp = "Nur n\366tig f\374r Programme > 400 Bytes";
inline constexpr const char* SLabel6 = "Programmkommentar:";
inline constexpr const char* SCommand1 = "Werte zur\374cksetzen";

// ---- serial page, one baud generator
inline constexpr const char* UCheck1 = "Seriellen Port verwenden";
inline constexpr const char* UFrame1 = "Serieller Modus";
inline constexpr const char* UOption1[4] = {
    "Modus 0, synchron, 8 Bit, Baudrate fosc/12",
    "Modus 1, asynchron, 8 Bit, Baudrate Timer 1 \334berlauf",
    "Modus 2, asynchron, 9 Bit, Baudrate fosc/64 oder /32",
    "Modus 3, asynchron, 9 Bit, Baudrate Timer 1 \334berlauf",
};
inline constexpr const char* UCheck2 = "Multicontroller Kommunikation unterst\374tzen.";
inline constexpr const char* UCheck3 = "Datenempfang freigeben";
inline constexpr const char* ULabel2 = "Baudrate";
inline constexpr const char* Baudraten[10] = {"110",   "300",   "600",   "1200",  "2400",
                                              "4800",  "9600",  "14400", "19200", "28800"};
inline constexpr const char* UCheck4 = "Baudratenverdopplung (nur in den Modi 1 - 3 m\366glich)";
inline constexpr const char* UCheck4Tipp = "Nur zur Verwendung f\374r Timer 1 oder in Modus 2";
inline constexpr const char* Modi13NichtVerfuegbar =
    "Die Modi 1 und 3 stehen nicht zur Verf\374gung, weil Timer 1 f\374r andere Zwecke verwendet wird."
    "\r\nGeben Sie Timer 1 frei.";
inline constexpr const char* Timer1AndersVerwendet =
    "Timer 1 wird bereits f\374r andere Zwecke verwendet. M\366chten Sie diese Zuordnung aufheben?";
inline constexpr const char* BaudLeerErsatz = "300";

// ---- Timer 0 and Timer 1 pages
inline constexpr const char* T0Label1 = "Timer 0 Modus";
inline constexpr const char* T1Label1 = "Timer 1 Modus";
inline constexpr const char* Betriebsart = "Betriebsart";
inline constexpr const char* T0Option1[2] = {"Timer: Taktquelle ist interner Oszillator",
                                             "Z\344hler: Taktquelle ist externes Signal an Pin T0"};
inline constexpr const char* T1Option1[2] = {"Timer: Taktquelle ist interner Oszillator",
                                             "Z\344hler: Taktquelle ist externes Signal an Pin T1"};
inline constexpr const char* T0Modus3 = "Modus 3, zwei 8-Bit Timer oder Timer/Z\344hler";
inline constexpr const char* WortTimer = "Timer";
inline constexpr const char* WortZaehler = "Z\344hler";
inline constexpr const char* RunTimer0 = "Run Timer 0";
inline constexpr const char* RunTimer1 = "Run Timer 1";
inline constexpr const char* RunTimer1Tipp = "Steuert Hgh-Byte von Timer 0 in Modus 3";
inline constexpr const char* FrequenzVorgeben = "Frequenz vorgeben";
inline constexpr const char* FrequenzVorgebenTipp = "Geben Sie hier eine gew\374nschte \334berlauffrequenz ein.";
inline constexpr const char* Reloadwert = "Reloadwert";
inline constexpr const char* T1Check0 = "Timer 1 verwenden";
inline constexpr const char* Timer0Modus3Hinweis =
    "Timer 1 wird bereits f\374r andere Zwecke verwendet. Sie erzeugen in Modus 3 mit dem High-Byte des "
    "Timer 0 einen neuen Timer 1.\r\n"
    "Beachten Sie:\r\n"
    "Der Timer 1 Interrupt wird durch \334berlauf des High-Bytes von Timer 0 ausgel\366st und steht f\374r "
    "den eigentlichen Timer 1 nicht mehr zur Verf\374gung.\r\n"
    "Das Bit TR1 startet das Hygh-Byte von Timer 0 und den eigentlichen Timer 1.\r\n"
    "Timer 1 kann nur durch Versetzen in den Modus 3 gestoppt werden.";
inline constexpr const char* Timer1Modus3Hinweis =
    "Beachten Sie:\r\n"
    "F\374r Timer 0 ist Modus 3 gew\344hlt. In diesem Modus \374bernimmt das High-Byte des Timer 0 die "
    "Timer 1 Funktion.\r\n"
    "D.h. der Timer 1 Interrupt wird durch das High-Byte des Timer 0 ausgel\366st.\r\n"
    "Das High-Byte des Timer 0 und der eigentliche Timer 1 werden durch dasselbe Bit TR1 gestartet.\r\n"
    "Timer 1 muss in den Modus 3 versetzt werden, damit er stoppt (wenn TR1 = 1).\r\n"
    "Timer 1 kann als Baudratengenerator verwendet werden, vorausgesetzt TR1 = 1.";
inline constexpr const char* Timer1Baudgenerator =
    "Timer 1 wird bereits als Baudratengenerator verwendet. M\366chten Sie diese Zuordnung aufheben?";

// ---- interrupt page
inline constexpr const char* ICheck0 = "Globale Interruptfreigabe";
inline constexpr const char* HohePrioritaet = "Hohe Priorit\344t";
inline constexpr const char* ICheck1[5] = {"Externer Interrupt 0, Ausl\366ser:", "Timer 0 Interrupt",
                                           "Externer Interrupt 1, Ausl\366ser:", "Timer 1 Interrupt",
                                           "Serieller Interrupt"};
inline constexpr const char* IOption1[2] = {"Low-Pegel an P3.2", "negative Flanke an P3.2"};
inline constexpr const char* IOption2[2] = {"Low-Pegel an P3.3", "negative Flanke an P3.3"};

}  // namespace tavrin::wizards::texte
