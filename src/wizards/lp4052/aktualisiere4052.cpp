// `Aktualisiere4052`, the AT89LP4052 generator: the head, the vector table and the
// sections in the assignment notation of the Atmel layer.
#include <cmath>

#include "runtime/numtext.h"
#include "wizards/atmel/abschnitte.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"
#include "wizards/lp4052/assistent4052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr int ComparatorQuelle = 9;

// ---- initialisation

void Systemzeilen(AtmelLauf& lauf, Assistent4052& w) {
  Programmtext& p = lauf.rumpf;
  const SystemSeite& s = w.system;
  Initialisierungsmarke(lauf);
  const std::string stack = feldtext(s.SText2);
  const int64_t start = hexval(stack);
  if (start != 8) p.zeile("SP = #", hex2(start - 1), "h\t; Stackbeginn ab ", stack, "h");
  if (angehakt(s.SCheck1)) {
    p.zeile("a = PCON: if bit acc.4 then\t; bei Power On Reset");
    p.zeile("\tanl PCON, #EFh\t; POR-Bit l\366schen");
    p.zeile("\tclr a: r0 = #", feldtext(s.SText3), "h\t; Variablenbereich l\366schen");
    p.zeile("\tloop: @r0 = a: inc r0: until r0 = #", hex((int64_t(hexval(feldtext(s.SText4))) + 1) % 256), "h");
    p.zeile("end if");
  }
  Registerbank(lauf, s);
  if (angehakt(w.watchdog.WCheckReset)) {
    p.zeile("a = WDTCON: if bit acc.1 then\t; bei Watchdog Reset");
    p.zeile("\tanl WDTCON, #FDh\t; WDTOVF-Bit l\366schen");
    p.zeile("end if");
  }
  if (!lauf.teilerinit.empty()) p.zeile(lauf.teilerinit);
}

// ---- PCON: the power-down exit

void Pconzeile(AtmelLauf& lauf, Assistent4052& w) {
  if (w.SOption(1).value()) lauf.rumpf.zeile("orl PCON, #20h\t; Power Down Exit durch externe Ereignisse");
}

// ---- watchdog

// The time-out captions follow the clock: 16000 * 2^i clocks.
void Watchdogtitel(Watchdog4052& s, double mhz) {
  for (int i = 0; i < 8; ++i) {
    const double ms = runtime::roundHalfEven(double(1 << i) * 16.0 / mhz, 3);
    s.WOption1(i).setCaption(qtext(sig15(ms) + " ms = " + dec(int64_t(16000) << i) + " Takte"));
  }
}

void Watchdogzeilen(AtmelLauf& lauf, const Watchdog4052& s) {
  const int i = s.periode();
  const int v = 0x10 * s.WCheckIdle->value() + 0x20 * i;
  if (v == 0) return;
  lauf.rumpf.leer().zeile("; Watchdog");
  lauf.rumpf.zeile("WDTCON = #", hex(v), "h\t; Time Out ", titel(s.WOption1(i)),
                   angehakt(s.WCheckIdle) ? ", " + titel(s.WCheckIdle) : "");
}

void Watchdogstart(AtmelLauf& lauf, const Watchdog4052& s) {
  std::string zeile;
  if (angehakt(s.WCheck1)) {
    zeile = "WDTRST = #1Eh: WDTRST = #E1h\t; Watchdog Start";
    if (s.periode() == 0 && !angehakt(s.WCheckIdle)) zeile += ", Time Out " + titel(s.WOption1(0));
  }
  lauf.rumpf.zeile(zeile);
}

// ---- port registers: those that differ from their reset values, and the pin modes

void Portzeilen(AtmelLauf& lauf, const Ports4052& s) {
  Programmtext& p = lauf.rumpf;
  for (int port = 0; port < 2; ++port) {
    const std::string x = port == 0 ? "1" : "3";
    const std::string m0 = feldtext(&s.PortText(2 * port)), m1 = feldtext(&s.PortText(2 * port + 1)),
                      latch = feldtext(&s.PortText(4 + port));
    const bool mitM0 = hexval(m0) < 0xFF, mitM1 = hexval(m1) > 0, mitP = hexval(latch) < 0xFF;
    if (!mitM0 && !mitM1 && !mitP) continue;
    p.zeile("; I/O Port ", x);
    std::string zeile;
    auto stueck = [&](const std::string& reg, const std::string& wert) {
      zeile += (zeile.empty() ? "" : ": ") + reg + " = #" + wert + "h";
    };
    if (mitM0) stueck("P" + x + "M0", m0);
    if (mitM1) stueck("P" + x + "M1", m1);
    if (mitP) stueck("P" + x, latch);
    p.zeile(zeile);
    if (!mitM0 && !mitM1) continue;
    for (int pin = 8 * port; pin < 8 * port + 8; ++pin)
      if (port == 0 || s.PLabel(pin).visible())
        p.zeile("\t; ", ansi(s.PLabel(pin).caption()), ": ", ansi(s.PPLabel(pin).caption()));
    p.leer();
  }
}

// ---- analog comparator

void Comparatorzeilen(AtmelLauf& lauf, const Comparator4052& c) {
  if (!c.an()) return;
  Programmtext& p = lauf.rumpf;
  const int i = c.modus();
  p.zeile("; Analog Comparator");
  p.zeile("ACSR = #", hex(0x20 * c.CIdleCheck->value() + i + 8), "h");
  if (angehakt(c.CIdleCheck)) p.zeile("\t; Comparator ist im Idle Modus aktiv.");
  p.zeile("\t; Interrupt Modus: ", titel(c.COption(i)));
  p.leer();
}

}  // namespace

std::string Assistent4052::erzeugeProgramm() {
  AtmelLauf lauf;
  const double mhz = number(ansi(system.SText1->text()));
  // No figure of the run may come from a clock of 0: the clock box refills it.
  if (!(mhz > 0) || !std::isfinite(mhz)) return Text1->Text();
  lauf.fosc = static_cast<float>(mhz * 1000000.0);
  Watchdogtitel(watchdog, mhz);
  Programmkopf(lauf, system, "89LP4052");
  LcallVorn(lauf, angehakt(system.SCheck2));
  Vektortabelle(lauf, interrupts,
                atmelVektoren({{ComparatorQuelle}, "Comparator:", nullptr, "Comparator Interrupt"}));
  Systemzeilen(lauf, *this);
  Pconzeile(lauf, *this);
  SpiAbschnitt(lauf, spi);
  Portzeilen(lauf, ports);
  Comparatorzeilen(lauf, comparator);
  Watchdogzeilen(lauf, watchdog);
  Interruptblock(lauf, interrupts,
                 atmelFreigaben({{ComparatorQuelle}, "setb EC",
                                 "; Analog Comparator Interrupt freigeben, Priorit\344t ", 5}));
  Watchdogstart(lauf, watchdog);
  GlobaleFreigabe(lauf, interrupts);
  const bool zeitbasis = betriebssystem.an(), port = angehakt(seriell.UCheck1);
  Hauptschleife(lauf, interrupts, angehakt(watchdog.WCheck1), zeitbasis, port);
  Interruptroutinen(lauf, interrupts, zeitbasis, port, [](AtmelLauf& l) {
    l.rumpf.leer().zeile("Comparator Interrupt:");
    l.rumpf.zeile("\tanl ACSR, #EFh\t; CF Bit l\366schen");
    l.rumpf.zeile("\t; Befehle . .");
    l.rumpf.zeile("reti");
  });
  return lauf.text();
}

}  // namespace tavrin::wizards
