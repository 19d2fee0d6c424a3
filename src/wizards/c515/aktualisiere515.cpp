// `Aktualisiere515`: the C515 program, section by section.
#include <cmath>
#include <string>
#include <vector>

#include "runtime/numtext.h"
#include "wizards/c515/assistent515.h"
#include "wizards/c515/texte515.h"
#include "wizards/infineon/texte5xx.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// The sources of the vector table, the enables and the routines: vector label (the rows
// of the VECTOR section of C515.cpu), comment, routine, enable bit, boxes, the second
// box's trigger bit, slider.
const std::vector<Interruptquelle>& quellen515() {
  static const std::vector<Interruptquelle> q = {
      {"EXTI0:", "externer Interrupt 0", "Externer Interrupt 0", {"EX0"}, {}, {1, 2}, "IT0", 0},
      {"Timer 0:", "Timer 0 Interrupt", "Timer 0 Interrupt", {"ET0", "Timer 0 Interrupt freigeben"}, {}, {3}, nullptr, 1},
      {"EXTI1:", "externer Interrupt 1", "Externer Interrupt 1", {"EX1"}, {}, {4, 5}, "IT1", 2},
      {"Timer 1:", "Timer 1 Interrupt", "Timer 1 Interrupt", {"ET1"}, {}, {6}, nullptr, 3},
      {"RI0TI0:", "serieller Interrupt", "Serieller Interrupt", {"ES"}, {}, {7}, nullptr, 4},
      {"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt", {"ET2"}, {}, {8}, nullptr, 5},
      {"ADCI:", "A/D-Wandler Interrupt", "AD-Wandler Interrupt", {"EADC"}, {}, {9}, nullptr, 6},
      {"EXTI2:", "externer Interrupt 2", "Externer Interrupt 2", {"EX2"}, {}, {10, 15}, "I2FR", 7},
      {"EXTI3:", "externer Interrupt 3", "Externer Interrupt 3", {"EX3"}, {}, {11, 16}, "I3FR", 8},
      {"EXTI4:", "externer Interrupt 4", "Externer Interrupt 4", {"EX4"}, {}, {12}, nullptr, 9},
      {"EXTI5:", "externer Interrupt 5", "Externer Interrupt 5", {"EX5"}, {}, {13}, nullptr, 10},
      {"EXTI6:", "externer Interrupt 6", "Externer Interrupt 6", {"EX6"}, {}, {14}, nullptr, 11},
  };
  return q;
}

// A whole number from a value that may be huge (an absurd clock): limited before the
// conversion, so that it never overflows.
int64_t ganz(double v) {
  constexpr double grenze = 9.0e15;  // exact in a double
  if (!(v > 0)) return 0;
  return static_cast<int64_t>(std::min(v, grenze));
}

// ---- system page

void Systemzeilen515(Lauf& lauf, std::string& bits, const Assistent515& w) {
  RamLoeschen(lauf, w.system);
  if (angehakt(w.SCheck3)) Resetherkunft(lauf, bits, "Watchdog Reset", 6);
  Stack(lauf, w.system);
  Registerbank(lauf, w.system);
  if (angehakt(w.SCheck0)) lauf.rumpf.zeile("setb CLK\t; Systemtakt ausgeben");
}

// ---- serial port 0

void SeriellerPort515(Lauf& lauf, Assistent515& w) {
  Seriell0Seite& s = w.seriell;
  // Timer 1 as the baud source only while it may be chosen: with Timer 1 in use the
  // option is locked, and the port takes the baud-rate generator.
  const bool timer1 = s.UOption2->value() && s.UOption2->enabled();
  const int smod = s.UCheck4->value() != 0 ? 1 : 0;
  const double rb = std::floor(runtime::roundHalfEven(double(1 << smod) * double(lauf.fosc)) / 2496.0);
  s.ULabel2->setCaption(timer1 ? qtext(texte5xx::ULabel2) : qtext("Baudrate = " + dec(ganz(rb)) + " Baud"));
  // A pasted rate that is no number stops the run with the input-error message.
  auto rate = [&s] {
    const std::string baud = ansi(s.UCombo1->text());
    return ohneUeberlauf(leadnum, baud) > 0 ? ohneUeberlauf(number, baud) : 0.0;
  };
  SeriellerPort0(lauf, s, w.timer, "SCON", timer1, rate, [&s](Lauf& l, int) {
    l.rumpf.zeile("setb BD\t; verwendet den Baudratengenerator, ", ansi(s.ULabel2->caption()));
  });
}

// ---- A/D converter

void AdWandler515(Lauf& lauf, const AdWandlerSeite515& ad) {
  if (!angehakt(ad.ADCheck0)) return;
  Programmtext& p = lauf.rumpf;
  const bool dauernd = angehakt(ad.ADCheck1);
  p.zeile("; A/D-Wandler: ", dauernd ? titel(ad.ADCheck1) + ", " : std::string("Einzelkonvertierung, "));
  const int adcon = (dauernd ? 8 : 0) + ad.ADList1->listIndex();
  if (adcon != 0) p.zeile("orl ADCON, #", hex(adcon), "h\t; Analogeingang ist ", ansi(ad.ADList1->text()));
  if (ad.dapr() != 0) p.zeile("mov DAPR, #", hex(ad.dapr()), "h\t; Uref = ", ad.urefText(), ", Ugnd = ", ad.ugndText());
  if (angehakt(ad.ADCheck4)) p.zeile("mov ADDAT, a\t; ", titel(ad.ADCheck4));
}

// ---- watchdog

void Watchdog515(Lauf& lauf, Assistent515& w) {
  const double periode = 786432.0 / (number(feldtext(w.system.SText1)) * 1000.0);
  Label& anzeige = w.watchdog.WDLabel(1);
  anzeige.setCaption(qtext(sig15(periode) + " ms."));
  if (!angehakt(w.watchdog.WDCheck2)) return;
  lauf.rumpf.zeile("; Watchdog: Watchdog Periode ist ", ansi(anzeige.caption()));
  lauf.rumpf.zeile("setb SWDT\t; ", titel(w.watchdog.WDCheck2));
}

// ---- main program, subroutines and interrupt routines

void Hauptprogramm515(Lauf& lauf, std::string& bits, const PrioritaetsSeite& i) {
  Programmtext& p = lauf.rumpf;
  if (!i.gewaehlt(7)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  bits += "Empfang, Sendebusy, ";
  p.leer();
  SenderFrei(p, "Sendebusy");
  p.zeile("loop\t; Routine f\374r seriellen Empfang")
      .zeile("\tif bit Empfang then")
      .zeile("\t\tclr Empfang")
      .zeile("\t\tSerielle Daten auswerten")
      .zeile("\tend if")
      .zeile("end loop")
      .zeile("; * * * Hauptprogramm Ende * * *");
  p.leer()
      .zeile("Serielle Daten auswerten:")
      .zeile("\tmov a, SBUF")
      .zeile("\t; weitere Befehle")
      .zeile("ret")
      .leer()
      .zeile("Sende:\t; Sendewert in a")
      .zeile("\tjb Sendebusy, hier\t; auf Sendefreigabe warten")
      .zeile("\tmov SBUF, a")
      .zeile("\tsetb Sendebusy")
      .zeile("ret");
}

void Interruptroutinen515(Lauf& lauf, const Assistent515& w) {
  Programmtext& p = lauf.rumpf;
  const auto& quellen = quellen515();
  auto watchdog = [&](int timer) {
    if (angehakt(&w.watchdog.WDCheck1(timer))) p.zeile("\tsetb WDT: setb SWDT\t; Watchdog r\374cksetzen");
  };
  for (size_t q = 0; q < quellen.size(); ++q) {
    if (!benutzt(w.interrupts, quellen[q])) continue;
    p.leer().zeile(quellen[q].routine, ":");
    switch (q) {
      case 1: watchdog(0); break;
      case 3: watchdog(1); break;
      case 4:
        p.zeile("\t; Herkunft ermitteln")
            .zeile("\tif bit TI then\t; Senden")
            .zeile("\t\tclr TI")
            .zeile("\t\tclr Sendebusy")
            .zeile("\telse\t; Empfangen")
            .zeile("\t\tclr RI")
            .zeile("\t\tsetb Empfang")
            .zeile("\tend if")
            .zeile("reti");
        continue;
      case 5:
        watchdog(2);
        Timer2Routine517(p, w.timer2);
        p.zeile("reti");
        continue;
      case 6:
        p.zeile("\tclr IADC").zeile("\tmov a, ADDATH").zeile("\t; Befehle . .").zeile("reti");
        continue;
      default: break;
    }
    p.zeile("\t; Befehle ...").zeile("reti");
  }
}

}  // namespace

std::string Assistent515::erzeugeProgramm() {
  Lauf lauf(Schreibweise::mitBlank());
  std::string bits;
  TaktPositiv(lauf, system);
  Programmkopf(lauf, system, "C515");
  LcallZeile(lauf, system);
  Vektortabelle5xx(lauf, interrupts, quellen515());
  Initialisierungsmarke(lauf);
  Systemzeilen515(lauf, bits, *this);
  SeriellerPort515(lauf, *this);
  Timer0(lauf, timer);
  Timer1(lauf, timer);
  Timer2Zeilen517(lauf, timer2);
  CCRegisterAbschnitt(lauf, ccRegister);
  AdWandler515(lauf, adwandler);
  Watchdog515(lauf, *this);
  Interruptblock5xx(lauf, interrupts, quellen515(), Freigabeform{true, {}});
  Hauptprogramm515(lauf, bits, interrupts);
  Interruptroutinen515(lauf, *this);

  std::string text = lauf.kopf.text();
  if (!bits.empty()) text += "#Bit " + bits.substr(0, bits.size() - 2);
  text += "\r\n";
  text += lauf.rumpf.text();
  return text;
}

}  // namespace tavrin::wizards
