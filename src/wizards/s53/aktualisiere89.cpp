// `Aktualisiere89`: the AT89S53/AT89S8252 program, section by section, every immediate
// operand written with a blank after "#".
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/generator8052.h"
#include "wizards/layer8052/texte8052.h"
#include "wizards/s53/assistent89s53.h"
#include "wizards/s53/timer2modi89.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr int SeriellQuelle = 4, Timer2Quelle = 5;

std::string text(const TextBox* t) { return ansi(t->text()); }
std::string caption(const CheckBox& c) { return ansi(c.caption()); }
std::string caption(const OptionButton& o) { return ansi(o.caption()); }
std::string caption(const Label& l) { return ansi(l.caption()); }
bool checked(const CheckBox& c) { return c.value() != 0; }
bool box(const ControlArray<CheckBox>& boxes, int i) { return boxes.exists(i) && boxes(i).value() != 0; }
bool usable(const std::string& rate) { return leadnum(rate) > 0; }

// The entries of the used sources, each jump indented by a tab.
void Vektortabelle89(Lauf& lauf, const InterruptSeite& interrupts) {
  lauf.vektoren = interrupts.irgendeineBenutzt();
  if (!lauf.vektoren) return;
  const auto& quellen = quellen8052();
  lauf.rumpf.leer().zeile("ajmp Initialisierung");
  for (int i = 0; i < static_cast<int>(quellen.size()); ++i) {
    if (!interrupts.benutzt(i)) continue;
    const Interruptquelle& q = quellen[size_t(i)];
    lauf.rumpf.leer().zeile(q.vektor, "\t; ", q.kommentar).zeile("\tajmp ", q.routine);
  }
}

void WatchdogStart(Lauf& lauf, const WatchdogSeite& wd, bool at89s53) {
  if (wd.WCheck1->value() != 1) return;
  const int k = wd.periode();
  lauf.rumpf.leer().zeile("; Watchdog");
  lauf.rumpf.zeile("mov ", watchdogRegister(at89s53), ", # ", hex(k * 32 + 1),
                   "h\t; Watchdog Timer starten, Watchdog Timeout ", caption(wd.WOption1(k)));
}

// The serial port with its receive and send baud generators; the reloads go back into
// T1Text2 and T2Text4/T2Text5. The multiprocessor bit counts only while its box is
// enabled, and mode 2 carries the notes too.
void SeriellerPort89(Lauf& lauf, Seriell52Seite& s, TimerSeiten& timer, Timer2Seite& timer2) {
  if (s.UCheck1->value() != 1) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Serieller Port");
  const int smod = s.UCheck4->value();
  float scon = 0;
  std::string notes;
  if (checked(*s.UCheck2) && s.UCheck2->enabled()) {
    scon = 32;
    notes = ", " + caption(*s.UCheck2);
  }
  if (checked(*s.UCheck3)) {
    scon += 16;
    notes += ", " + caption(*s.UCheck3);
  }

  auto timer1Block = [&](const std::string& rate) {
    const Timer1Reload r = Timer1Baudreload(lauf.fosc, number(rate), smod);
    p.zeile("mov TMOD, # 20h\t; Timer 1 Autoreloadmodus");
    p.zeile("mov TH1, # ", hex(int64_t(r.th1)), "h\t; Reloadwert f\374r Baudrate ", sig7(r.rate));
    if (!timer.T0Check3->visible()) p.zeile("setb TR1\t; Timer 1 Start");
    timer.T1Text2->setText(qtext(hex(int64_t(r.th1))));
  };
  auto timer2Block = [&](double baud, std::string_view t2con, std::string_view kommentar) {
    const Timer2Reload r = Timer2Baudreload(lauf.fosc, baud);
    const int64_t low = r.rcap2 % 256, high = r.rcap2 / 256;
    p.zeile("mov RCAP2L, # ", hex(low), "h\t; Reloadwerte f\374r");
    p.zeile("mov RCAP2H, # ", hex(high), "h\t; ", sig7(r.rate), " Baud");
    p.zeile("mov T2CON, # ", t2con, "\t; Timer 2 als Baudratengenerator", kommentar, ", Timer 2 Run");
    timer2.T2Text4->setText(qtext(hex(low)));
    timer2.T2Text5->setText(qtext(hex(high)));
  };

  const int modus = s.modus();
  if (modus == 0) {
    p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
  } else if (modus == 2) {
    p.zeile("mov SCON, # ", hex(double(scon) + 128), "h\t; ", caption(s.UOption1(2)), notes);
  } else if (modus == 1 || modus == 3) {
    p.zeile("mov SCON, # ", hex(double(scon) + (modus == 1 ? 64 : 192)), "h\t; ", caption(s.UOption1(modus)), notes);
    const std::string empfang = ansi(s.UCombo3->text()), senden = ansi(s.UCombo4->text());
    const bool r2 = s.empfang() == 1, s2 = s.senden() == 1;
    if (!r2 && !s2) {
      if (usable(empfang)) timer1Block(empfang);
    } else if (!r2 && s2) {
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 1 erzeugen.");
        timer1Block(empfang);
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 2 erzeugen:");
        timer2Block(number(senden), "14h", " f\374r Senden");
      }
    } else if (r2 && !s2) {
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 2 erzeugen:");
        timer2Block(leadnum(empfang), "24h", " f\374r Empfang");
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 1 erzeugen:");
        timer1Block(senden);
      }
    } else if (usable(empfang)) {
      timer2Block(number(empfang), "34h", "");
    }
  }
  if (s.UCheck4->enabled() && s.UCheck4->visible() && s.UCheck4->value() == 1)
    p.zeile("orl PCON, # 80h\t; Bit SMOD f\374r Baudratenverdoppelung setzen");
}

void SpiStart(Lauf& lauf, const SpiSeite& spi) {
  if (!checked(*spi.SPICheck1)) return;
  int spcr = 0x40;
  std::string note = "; " + caption(*spi.SPICheck1) + ", ";
  if (checked(*spi.SPICheck2)) {
    spcr += 0x80;
    note += caption(*spi.SPICheck2) + ", ";
  }
  if (spi.SPIOption1(0).value()) {
    spcr += 0x20;
    note += "#Bit-Reihenfolge: Bit 0 (LSB) zuerst, ";
  }
  if (spi.SPIOption2(0).value()) {
    spcr += 0x10 + std::max(0, spi.SPIList1->listIndex());
    note += "Master-Modus bei " + ansi(spi.SPIList1->text()) + ", ";
  }
  static constexpr int Bits[4] = {0x00, 0x08, 0x04, 0x0C};
  static constexpr const char* Namen[4] = {"CPOL = 0, CPHA = 0", "CPOL = 1, CPHA = 0", "CPOL = 0, CPHA = 1",
                                           "CPOL = 1, CPHA = 1"};
  const int form = spi.signalform();
  spcr += Bits[form];
  note += Namen[form];
  lauf.rumpf.leer().zeile("mov SPCR, # ", hex(spcr), "h\t", note);
}

// The Timer 2 section: own use in one of the fourteen modes, or the T2EX line beside a
// serial baud generator; the description goes into T2Text1.
void Timer2Abschnitt89(Lauf& lauf, Timer2Seite& t, const InterruptSeite& interrupts, const Seriell52Seite& s) {
  Programmtext& p = lauf.rumpf;
  const bool eigen = t.inEigenerVerwendung();
  if (eigen) p.zeile("; Timer 2:");

  const bool t2ex = checked(*t.T2Check1) && t.T2Check1->visible();
  const bool t2int = box(interrupts.ICheck1, Timer2Quelle);
  std::string note = "\r\n";
  if (t2ex) note += std::string(texte::T2exVerwendet) + (t2int ? texte::T2exLoestAus : texte::T2exKannAusloesen);
  else note += std::string(texte::T2exMoeglich) + (t2int ? "" : texte::T2InterruptFreigeben);

  Timer2Eingaben e;
  e.fosc = lauf.fosc;
  e.reload = int64_t(hexval(text(t.T2Text4))) + 256 * int64_t(hexval(text(t.T2Text5)));
  e.richtung = 2;
  for (int i = 0; i < 3; ++i)
    if (t.T2Option1(i).value()) {
      e.richtung = i;
      break;
    }
  e.richtungText = caption(t.T2Option1(e.richtung));
  e.t2ex = t.T2Check1->value();
  e.note = note;
  const Timer2Einstellung m = timer2Einstellung89(t.T2Combo1->listIndex(), e);
  t.T2Text1->setText(qtext(m.beschreibung));

  if (eigen) {
    p.zeile("; ", m.beschreibung.substr(0, m.beschreibung.find("\r\n")));
    if (m.t2con != 0)
      p.zeile("mov T2CON, # ", hex(m.t2con), "h", checked(*t.T2Check1) ? "\t; " + caption(*t.T2Check1) : "");
    if (m.t2mod != 0) p.zeile("mov T2MOD, # ", hex(m.t2mod), "h");
    const std::string rcap2l = text(t.T2Text4), rcap2h = text(t.T2Text5);
    const std::string tl2 = text(t.T2Text2), th2 = text(t.T2Text3);
    if (hexval(rcap2l) != 0 && t.T2Text4->visible()) p.zeile("mov RCAP2L, # ", rcap2l, "h");
    if (hexval(rcap2h) != 0 && t.T2Text5->visible()) p.zeile("mov RCAP2H, # ", rcap2h, "h");
    if (hexval(tl2) != 0) p.zeile("mov TL2, # ", tl2, "h");
    if (hexval(th2) != 0) p.zeile("mov TH2, # ", th2, "h");
    p.zeile("setb TR2\t; Timer 2 l\344uft.");
    return;
  }
  if (t2ex) p.zeile(p.contains("T2CON") ? "orl" : "mov", " T2CON, # 8\t; ", caption(*t.T2Check1));
  const bool baudgenerator = s.UCheck1->value() == 1 && s.nutzt(1);
  t.T2Text1->setText(qtext((baudgenerator ? texte::T2AlsBaudgenerator : texte::T2NichtAktiviert) + note));
}

// Enables and priorities of the six sources under the vector flag; "setb EA" whenever
// the global enable is chosen.
void Interruptfreigaben89(Lauf& lauf, const InterruptSeite& seite) {
  Programmtext& p = lauf.rumpf;
  auto use = [&](int i) { return box(seite.ICheck1, i); };
  auto prio = [&](int i) { return box(seite.ICheck2, i); };
  if (lauf.vektoren) {
    p.leer().zeile("; Interrupts");
    auto extern_ = [&](int row, int n, const ControlArray<OptionButton>& trigger) {
      const std::string nr = dec(n);
      if (use(row)) {
        p.zeile("setb EX", nr, "\t; externen Interrupt ", nr, " freigeben");
        if (trigger(0).value()) p.zeile("; Ausl\366ser: ", caption(trigger(0)));
        else p.zeile("setb IT", nr, "\t; Ausl\366ser: ", caption(trigger(1)));
      }
      if (prio(row)) p.zeile("setb PX", nr, "\t; Priorit\344t f\374r externen Interrupt ", nr);
    };
    auto timer = [&](int row, int n) {
      const std::string nr = dec(n);
      if (use(row)) p.zeile("setb ET", nr, "\t; Timer ", nr, " Interrupt freigeben");
      if (prio(row)) p.zeile("setb PT", nr, "\t; Priorit\344t f\374r Timer ", nr, " Interrupt");
    };
    extern_(0, 0, seite.IOption1);
    timer(1, 0);
    extern_(2, 1, seite.IOption2);
    timer(3, 1);
    if (use(4)) p.zeile("setb ES\t; seriellen Interrupt freigeben");
    if (prio(4)) p.zeile("setb PS\t; Priorit\344t f\374r seriellen Interrupt");
    timer(5, 2);
  }
  if (checked(*seite.ICheck0)) p.zeile("setb EA\t; globale Interruptfreigabe");
}

void EepromZeile(Lauf& lauf, const Assistent89S53& w) {
  if (w.at89s53()) return;
  int wmcon = 0;
  std::string note = caption(w.SLabel7(0)) + " ";
  if (checked(w.SCheck3(0))) {
    wmcon = 0x08;
    note += caption(w.SCheck3(0)) + " ";
    if (checked(w.SCheck3(1))) {
      wmcon = 0x18;
      note += caption(w.SCheck3(1)) + " ";
    }
  }
  if (wmcon != 0) lauf.rumpf.zeile("orl WMCON, # ", hex(wmcon), "h\t; ", note, caption(w.SLabel7(1)));
}

void Hauptprogramm89(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& s, const SpiSeite& spi) {
  Programmtext& p = lauf.rumpf;
  if (!interrupts.benutzt(SeriellQuelle)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  const bool port = checked(*s.UCheck1), spiEreignis = checked(*spi.SPICheck2);
  p.leer().zeile("loop\t; Routine f\374r seriellen Empfang");
  if (port) p.zeile("\tif bit Empfang then").zeile("\t\tclr Empfang").zeile("\t\tSerielle Daten auswerten").zeile("\tend if");
  if (spiEreignis)
    p.zeile("\tif bit SPI-Ereignis then").zeile("\t\tclr SPI-Ereignis").zeile("\t\tSPI-Ereignis auswerten").zeile("\tend if");
  p.zeile("end loop").zeile("; * * * Hauptprogramm Ende * * *");
  // `Unterprogramme`
  if (port) {
    p.leer().zeile("Serielle Daten auswerten:").zeile("\tmov a, SBUF").zeile("\t; weitere Befehle").zeile("ret");
    p.leer().zeile("Sende:\t; Sendewert in a").zeile("\tjb Sendebusy, hier\t; auf Sendefreigabe warten");
    p.zeile("\tmov SBUF, a").zeile("\tsetb Sendebusy").zeile("ret");
  }
  if (spiEreignis) p.leer().zeile("SPI-Ereignis auswerten:").zeile("\t; Befehle . .").zeile("ret");
}

// The serial routine serves the port and the SPI; SPIF is cleared by reading SPSR and
// then SPDR, with the accumulator saved around it.
void SeriellRoutine89(Lauf& lauf, const Seriell52Seite& s, const SpiSeite& spi) {
  Programmtext& p = lauf.rumpf;
  const bool port = checked(*s.UCheck1), spiEreignis = checked(*spi.SPICheck2);
  p.zeile("Serieller Interrupt:").zeile("\t; Herkunft ermitteln");
  std::string deklarationen;
  if (port) {
    p.zeile("\tif bit TI then\t; Senden").zeile("\t\tclr TI").zeile("\t\tclr Sendebusy");
    if (spiEreignis) p.zeile("\tend if").zeile("\tif bit RI then\t; Empfangen");
    else p.zeile("\telse\t; Empfangen");
    p.zeile("\t\tclr RI").zeile("\t\tsetb Empfang").zeile("\tend if");
    deklarationen = "#Bit Empfang, Sendebusy";
  }
  if (spiEreignis) {
    p.zeile("\tpush acc");
    p.zeile("\tmov a, SPSR\t; SPI-Statusregister");
    p.zeile("\tif bit acc.7 then\t; SPI-Ereignis").zeile("\t\tsetb SPI-Ereignis").zeile("\tend if");
    p.zeile("\tmov a, SPDR\t; SPIF Bit l\366schen");
    p.zeile("\tpop acc");
    deklarationen += deklarationen.empty() ? "#Bit SPI-Ereignis" : ", SPI-Ereignis";
  }
  p.zeile("reti");
  if (!deklarationen.empty()) lauf.deklarationen = deklarationen + "\r\n";
}

void Timer2Routine89(Lauf& lauf, const Timer2Seite& t) {
  Programmtext& p = lauf.rumpf;
  const bool t2ex = checked(*t.T2Check1);
  const Timer2Quellen q = t.inEigenerVerwendung() ? timer2Quellen89(t.T2Combo1->listIndex(), t2ex)
                                                   : Timer2Quellen{false, t2ex};
  if (q.ueberlauf && q.trigger) {
    p.zeile("\tjbc TF2, Timer 2 \334berlauf").zeile("\tjbc EXF2, T2EX Trigger").zeile("reti");
    p.zeile("Timer 2 \334berlauf:").zeile("\t; Befehle . .").zeile("reti");
    p.zeile("T2EX Trigger:").zeile("\t; Befehle . .").zeile("reti");
    return;
  }
  p.zeile("\t; Befehle . .");
  if (q.ueberlauf) p.zeile("\tclr TF2");
  if (q.trigger) p.zeile("\tclr EXF2");
  p.zeile("reti");
}

void Interruptroutinen89(Lauf& lauf, const Assistent89S53& w) {
  if (!lauf.vektoren) return;
  Programmtext& p = lauf.rumpf;
  const auto& quellen = quellen8052();
  // The timer routines restart the watchdog first when asked to: source -> WCheck2 box.
  auto timerRoutine = [&](int quelle, int wdBox) {
    p.zeile(quellen[size_t(quelle)].routine, ":");
    if (checked(w.watchdog.WCheck2(wdBox))) WatchdogZeile(p, w.at89s53());
  };
  for (int i = 0; i <= Timer2Quelle; ++i) {
    if (!w.interrupts.benutzt(i)) continue;
    p.leer();
    switch (i) {
      case 0:
      case 2:
        p.zeile(quellen[size_t(i)].routine, ":").zeile("\t; Befehle ...").zeile("reti");
        break;
      case 1:
      case 3:
        timerRoutine(i, i / 2);
        p.zeile("\t; Befehle . .").zeile("reti");
        break;
      case SeriellQuelle:
        SeriellRoutine89(lauf, w.seriell, w.spi);
        break;
      default:
        timerRoutine(i, 2);
        Timer2Routine89(lauf, w.timer2);
        break;
    }
  }
}

}  // namespace

std::string Assistent89S53::erzeugeProgramm() {
  Lauf lauf;
  Takt(lauf, system);
  Programmkopf(lauf, system, at89s53() ? "89S53" : "89S8252");
  LcallZeile(lauf, system);
  Vektortabelle89(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Stack(lauf, system);
  RamLoeschen(lauf, system);
  Registerbank(lauf, system);
  WatchdogStart(lauf, watchdog, at89s53());
  Optionstitel52(lauf, seriell);
  SeriellerPort89(lauf, seriell, timer, timer2);
  SpiStart(lauf, spi);
  Timer0(lauf, timer);
  Timer1(lauf, timer);
  Timer2Abschnitt89(lauf, timer2, interrupts, seriell);
  Interruptfreigaben89(lauf, interrupts);
  EepromZeile(lauf, *this);
  Hauptprogramm89(lauf, interrupts, seriell, spi);
  Interruptroutinen89(lauf, *this);
  return lauf.text();
}

}  // namespace tavrin::wizards
