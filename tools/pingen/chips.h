// The controllers whose pin pictures the program shows: package and pin names from
// the manufacturers' published pin-outs. "~" draws a bar over the name that follows.
#pragma once
#include <QString>
#include <QStringList>

namespace pingen {

enum class Package { Dip, Plcc, Logic };

struct Chip {
  QString file;
  QString title;
  QString package;
  Package kind;
  QStringList pins;          // Dip, Plcc: pin 1 first
  QStringList left, right;   // Logic: signal rows, "" leaves a gap
  QStringList notes;
};

// Pins 9 to 40 of the 8051 in DIP-40, with pins 1 to 8 (port 1) given.
inline QStringList dip40(const QStringList& port1, const QString& pin30 = "ALE",
                         const QString& pin31 = "~EA", const QString& rxd = "RXD",
                         const QString& txd = "TXD") {
  QStringList p = port1;
  p << "RST" << "P3.0 (" + rxd + ")" << "P3.1 (" + txd + ")" << "P3.2 (~INT0)" << "P3.3 (~INT1)"
    << "P3.4 (T0)" << "P3.5 (T1)" << "P3.6 (~WR)" << "P3.7 (~RD)" << "XTAL2" << "XTAL1" << "VSS";
  for (int i = 0; i < 8; ++i) p << QString("P2.%1 (A%2)").arg(i).arg(8 + i);
  p << "~PSEN" << pin30 << pin31;
  for (int i = 7; i >= 0; --i) p << QString("P0.%1 (AD%1)").arg(i);
  p << "VCC";
  return p;
}

inline QList<Chip> chips() {
  QList<Chip> list;

  list << Chip{"8032.gif", "8051 / 8052 / 80C32 / 80C52", "DIP-40", Package::Dip,
               dip40({"P1.0 (T2)", "P1.1 (T2EX)", "P1.2", "P1.3", "P1.4", "P1.5", "P1.6", "P1.7"}),
               {}, {},
               {"T2 und T2EX (P1.0, P1.1) nur bei 8052, 80C32 und 80C52 (Timer 2).",
                "~EA an VSS: Programm aus externem ROM (80C31, 80C32); an VCC: internes ROM."}};

  const QStringList dallasP1 = {"P1.0 (T2)",   "P1.1 (T2EX)", "P1.2 (RXD1)", "P1.3 (TXD1)",
                                "P1.4 (INT2)", "P1.5 (~INT3)", "P1.6 (INT4)", "P1.7 (~INT5)"};
  list << Chip{"80C320.gif", "DS80C320 (Dallas)", "DIP-40", Package::Dip,
               dip40(dallasP1, "ALE", "~EA", "RXD0", "TXD0"), {}, {},
               {"RXD1/TXD1: zweite serielle Schnittstelle; INT2 bis ~INT5: zus\u00e4tzliche externe Interrupts.",
                "Gleiche Belegung wie 80C32/80C52 an allen \u00fcbrigen Anschl\u00fcssen."}};
  list << Chip{"89C420.gif", "DS89C420 (Dallas)", "DIP-40", Package::Dip,
               dip40(dallasP1, "ALE (~PROG)", "~EA", "RXD0", "TXD0"), {}, {},
               {"RXD1/TXD1: zweite serielle Schnittstelle; INT2 bis ~INT5: zus\u00e4tzliche externe Interrupts.",
                "Programmierung des Flash-Speichers \u00fcber die serielle Schnittstelle 0 (Bootloader)."}};
  list << Chip{"89LP51ED2.gif", "AT89LP51ED2 (Atmel)", "PDIP-40", Package::Dip,
               dip40({"P1.0 (T2)", "P1.1 (T2EX, ~SS)", "P1.2 (ECI)", "P1.3 (CEX0)", "P1.4 (CEX1)",
                      "P1.5 (CEX2, MISO)", "P1.6 (CEX3, SCK)", "P1.7 (CEX4, MOSI)"}),
               {}, {},
               {"ECI, CEX0 bis CEX4: Z\u00e4hleingang und Ein-/Ausg\u00e4nge des PCA (Compare/Capture/PWM).",
                "~SS, MISO, SCK, MOSI: SPI-Schnittstelle."}};
  list << Chip{"89cxx.gif", "AT89S53 / AT89S8252 (Atmel)", "PDIP-40", Package::Dip,
               dip40({"P1.0 (T2)", "P1.1 (T2EX)", "P1.2", "P1.3", "P1.4 (~SS)", "P1.5 (MOSI)",
                      "P1.6 (MISO)", "P1.7 (SCK)"},
                     "ALE (~PROG)", "~EA (VPP)"),
               {}, {},
               {"~SS, MOSI, MISO, SCK: SPI-Schnittstelle; bei RST = 1 auch In-System-Programmierung.",
                "Gleiche Belegung wie 80C52 an allen \u00fcbrigen Anschl\u00fcssen."}};
  list << Chip{"4052.gif", "AT89LP4052 (Atmel)", "PDIP-20", Package::Dip,
               {"RST", "P3.0 (RXD)", "P3.1 (TXD)", "XTAL2", "XTAL1", "P3.2 (~INT0)", "P3.3 (~INT1)",
                "P3.4 (T0, PWM0)", "P3.5 (T1, PWM1)", "GND", "P3.7 (SYSCLK)", "P1.0 (AIN0)",
                "P1.1 (AIN1)", "P1.2", "P1.3", "P1.4 (~SS)", "P1.5 (MOSI)", "P1.6 (MISO)",
                "P1.7 (SCK)", "VCC"},
               {}, {},
               {"AIN0, AIN1: Eing\u00e4nge des Analogkomparators; P3.6 ist nicht herausgef\u00fchrt.",
                "Kein Port 0 und Port 2: kein externer Programm- oder Datenspeicher."}};

  QStringList c509Left = {"~RESET", "XTAL1", "XTAL2", "~EA", "ALE", "~PSEN", "", "VAREF", "VAGND",
                          "", "VCC", "VSS"};
  QStringList c509Right;
  for (int i = 0; i < 8; ++i) c509Right << QString("P0.%1 (AD%1)").arg(i);
  c509Right << "";
  for (int i = 0; i < 8; ++i) c509Right << QString("P2.%1 (A%2)").arg(i).arg(8 + i);
  c509Right << "" << "P3.0 (RXD0)" << "P3.1 (TXD0)" << "P3.2 (~INT0)" << "P3.3 (~INT1)"
            << "P3.4 (T0)" << "P3.5 (T1)" << "P3.6 (~WR)" << "P3.7 (~RD)";
  list << Chip{"C509.gif", "C509-L (Infineon)", "P-MQFP-100", Package::Logic, {}, c509Left, c509Right,
               {"Funktions\u00fcbersicht der 8051-Grundanschl\u00fcsse, ohne Pinnummern.",
                "Die weiteren Ports (Compare/Capture-Einheit, A/D-Wandler, zweite serielle",
                "Schnittstelle) und alle Pinnummern: siehe Datenblatt des Herstellers."}};

  list << Chip{"C515.gif", "C515 / 80C515 (Infineon)", "P-LCC-68", Package::Plcc,
               [] {
                 QStringList p = {"P4.0", "P4.1", "P4.2", "~PE", "P4.3", "P4.4", "P4.5", "P4.6",
                                  "P4.7", "~RESET", "VAREF", "VAGND"};
                 for (int i = 7; i >= 0; --i) p << QString("P6.%1 (AN%1)").arg(i);
                 p << "P3.0 (RXD)" << "P3.1 (TXD)" << "P3.2 (~INT0)" << "P3.3 (~INT1)"
                   << "P3.4 (T0)" << "P3.5 (T1)" << "P3.6 (~WR)" << "P3.7 (~RD)"
                   << "P1.7 (T2)" << "P1.6 (CLKOUT)" << "P1.5 (T2EX)" << "P1.4 (~INT2)"
                   << "P1.3 (INT6, CC3)" << "P1.2 (INT5, CC2)" << "P1.1 (INT4, CC1)"
                   << "P1.0 (~INT3, CC0)" << "VCC" << "VSS" << "XTAL2" << "XTAL1";
                 for (int i = 0; i < 8; ++i) p << QString("P2.%1 (A%2)").arg(i).arg(8 + i);
                 p << "~PSEN" << "ALE" << "~EA";
                 for (int i = 0; i < 8; ++i) p << QString("P0.%1 (AD%1)").arg(i);
                 for (int i = 7; i >= 0; --i) p << QString("P5.%1").arg(i);
                 p << "VCC";
                 return p;
               }(),
               {}, {},
               {"AN0 bis AN7: Eing\u00e4nge des A/D-Wandlers (Referenz VAREF, VAGND).",
                "CC0 bis CC3: Compare/Capture-Kan\u00e4le von Timer 2."}};

  QStringList c517Left = {"~RESET", "OWE", "XTAL1", "XTAL2", "~EA", "ALE", "~PSEN", "", "VAREF",
                          "VAGND"};
  for (int i = 0; i < 8; ++i) c517Left << QString("P7.%1 (AIN%1)").arg(i);
  for (int i = 0; i < 4; ++i) c517Left << QString("P8.%1 (AIN%2)").arg(i).arg(8 + i);
  c517Left << "";
  for (int i = 0; i < 8; ++i) c517Left << QString("P4.%1 (CM%1)").arg(i);
  c517Left << "";
  for (int i = 0; i < 8; ++i) c517Left << QString("P5.%1 (CCM%1)").arg(i);
  c517Left << "" << "VCC" << "VSS";
  QStringList c517Right;
  for (int i = 0; i < 8; ++i) c517Right << QString("P0.%1 (AD%1)").arg(i);
  c517Right << "";
  for (int i = 0; i < 8; ++i) c517Right << QString("P2.%1 (A%2)").arg(i).arg(8 + i);
  c517Right << "" << "P1.0 (~INT3, CC0)" << "P1.1 (INT4, CC1)" << "P1.2 (INT5, CC2)"
            << "P1.3 (INT6, CC3)" << "P1.4 (~INT2, CC4)" << "P1.5 (T2EX)" << "P1.6 (CLKOUT)"
            << "P1.7 (T2)" << "" << "P3.0 (RXD0)" << "P3.1 (TXD0)" << "P3.2 (~INT0)"
            << "P3.3 (~INT1)" << "P3.4 (T0)" << "P3.5 (T1)" << "P3.6 (~WR)" << "P3.7 (~RD)" << ""
            << "P6.0 (~ADST)" << "P6.1 (RXD1)" << "P6.2 (TXD1)" << "P6.3" << "P6.4" << "P6.5"
            << "P6.6" << "P6.7";
  list << Chip{"C517.gif", "C517 / 80C517 (Infineon)", "P-LCC-84", Package::Logic, {}, c517Left,
               c517Right,
               {"Funktions\u00fcbersicht nach Ports, ohne Pinnummern (siehe Datenblatt).",
                "AIN0 bis AIN11: A/D-Eing\u00e4nge; CM0 bis CM7: Ausg\u00e4nge des Compare-Timers;",
                "CCM0 bis CCM7: Compare-Ausg\u00e4nge; CC0 bis CC4: Compare/Capture von Timer 2."}};

  list << Chip{"80c552.gif", "PCx80C552 (Philips)", "PLCC-68", Package::Plcc,
               [] {
                 QStringList p = {"P5.0 (ADC0)", "VDD", "STADC", "PWM0", "PWM1", "~EW"};
                 for (int i = 0; i < 6; ++i) p << QString("P4.%1 (CMSR%1)").arg(i);
                 p << "P4.6 (CMT0)" << "P4.7 (CMT1)" << "RST";
                 p << "P1.0 (CT0I)" << "P1.1 (CT1I)" << "P1.2 (CT2I)" << "P1.3 (CT3I)"
                   << "P1.4 (T2)" << "P1.5 (RT2)" << "P1.6 (SCL)" << "P1.7 (SDA)";
                 p << "P3.0 (RXD)" << "P3.1 (TXD)" << "P3.2 (~INT0)" << "P3.3 (~INT1)"
                   << "P3.4 (T0)" << "P3.5 (T1)" << "P3.6 (~WR)" << "P3.7 (~RD)";
                 p << "n.c." << "n.c." << "XTAL2" << "XTAL1" << "VSS" << "VSS" << "n.c.";
                 for (int i = 0; i < 8; ++i) p << QString("P2.%1 (A%2)").arg(i).arg(8 + i);
                 p << "~PSEN" << "ALE" << "~EA";
                 for (int i = 7; i >= 0; --i) p << QString("P0.%1 (AD%1)").arg(i);
                 p << "AVREF-" << "AVREF+" << "AVSS" << "AVDD";
                 for (int i = 7; i >= 1; --i) p << QString("P5.%1 (ADC%1)").arg(i);
                 return p;
               }(),
               {}, {},
               {"ADC0 bis ADC7: A/D-Eing\u00e4nge; SCL, SDA: I\u00b2C-Bus; CT0I bis CT3I: Capture-Eing\u00e4nge,",
                "CMSR0 bis CMT1: Compare-Ausg\u00e4nge von Timer T2; ~EW: Watchdog freigeben."}};
  return list;
}

}  // namespace pingen
