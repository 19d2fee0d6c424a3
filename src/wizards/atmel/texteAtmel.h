// The German texts of the Atmel layer (four-level interrupt page, SPI page with
// enhanced mode, frame error and slave address, timebase page), as Windows-1252 bytes.
#pragma once

namespace tavrin::wizards::texte {

// ---- interrupt page with four levels
inline constexpr const char* IAtmel[9] = {
    "Globale Interruptfreigabe",
    "Externer Interrupt 0, Low-Pegel an P3.2",
    "Externer Interrupt 0, negative Flanke an P3.2",
    "Timer 0 Interrupt",
    "Externer Interrupt 1, Low-Pegel an P3.3",
    "Externer Interrupt 1, negative Flanke an P3.3",
    "Timer 1 Interrupt",
    "Serieller Port Interrupt",
    "SPI Interrupt",
};
// An octal escape ends after three digits, so the byte is complete before the t. A hexadecimal
// escape would also take in following letters from a to f.
inline constexpr const char* Prioritaet = "Priorit\344t";

// ---- SPI page
inline constexpr const char* TabSpi = "SPI";
inline constexpr const char* TabSpiTipp = "Serial Peripheral Interface";
inline constexpr const char* SPICheck1 = "Serielle Peripherie Schnittstelle (SPI) verwenden";
// The captions belong to frames 0 and 1; the frame around the bit order is added without a
// caption.
inline constexpr const char* SPIFrame1[2] = {"Master - Slave Auswahl ", "Signalformen der SCK-Leitung "};
// SPIOption2_Click relies on this order: 0 opens the rate list, 1 the slave output box.
inline constexpr const char* SPIOption2[2] = {"Master", "Slave"};
// Index 0 is the choice that DORD stands for. The page shows index 1 above it and selects that one
// at the start.
inline constexpr const char* SPIOption1[2] = {"Bit 0 (LSB) zuerst", "Bit 7 (MSB) zuerst"};
// These are only the first texts of the rows: SpiSeite::raten replaces them by position, 0 to 3,
// so the list needs four.
inline constexpr const char* SPIListeStart[4] = {"6000000 Baud", "1500000 Baud", "375000 Baud", "93750 Baud"};
inline constexpr const char* SPICkEnhanced = "SPI Enhanced Modus w\344hlen";
inline constexpr const char* SPICkSOD = "Slave Output Disable";
// The index is CPOL plus twice CPHA: CPOL = 1 with CPHA = 0 is entry 1, CPOL = 0 with CPHA = 1 is
// entry 2.
inline constexpr const char* SpiWellen[4] = {"CPOL = 0, CPHA = 0", "CPOL = 1, CPHA = 0", "CPOL = 0, CPHA = 1",
                                             "CPOL = 1, CPHA = 1"};

// ---- serial page: fourteen rates, frame error and slave address
inline constexpr const char* BaudratenAtmel[14] = {"110",   "300",   "600",   "1200",  "2400",  "4800",   "9600",
                                                   "14400", "19200", "28800", "38400", "56000", "128000", "256000"};
inline constexpr const char* UCkFrameError = "Frame Error erkennen";
// Same order as the UAdresse boxes, the address at 0 and the mask at 1.
inline constexpr const char* UAdresseLabel[2] = {"Slave Adresse, SADDR", "Slave Adressmaske, SADEN"};

// ---- timebase page
inline constexpr const char* TabBetriebssystem = "Betriebssystem";
inline constexpr const char* BCheckTakt = "Betriebssytem erzeugen";
inline constexpr const char* BFrame1 = "Ereignissteuerung";
inline constexpr const char* BLabel0 =
    "Erzeugt mit Timer 0 zeitgesteuerte Ereignisse. W\344hlen Sie die gew\374nsch- ten Zeiten aus nebenstehender "
    "Tabelle aus.";
// The order here is the row order of a list in which several rows can be selected at once.
inline constexpr const char* BList[9] = {"1000 Hz, t = 1 ms", "500 Hz, t = 2 ms",  "100 Hz, t = 10 ms",
                                         "50 Hz, t = 20 ms",  "20 Hz, t = 50 ms",  "10 Hz, t = 0,1 s",
                                         "4 Hz, t = 0,25 s",  "2 Hz, t = 0,5 s",   "1 Hz, t = 1s"};
inline constexpr const char* T0Meldung = "Timer 0 wird f\374r das Betriebssystem verwendet.";
inline constexpr const char* TaktZuHoch = "Taktfrequenz ist zur Erzeugung des Betriebssystems zu hoch.";

}  // namespace tavrin::wizards::texte
