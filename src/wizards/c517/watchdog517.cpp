// The C517's watchdog page and its block of the program.
#include "wizards/c517/watchdog517.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/colors.h"
#include "runtime/checked.h"
#include "runtime/error.h"
#include "runtime/vbstring.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr const char* Frage =
    "Geben Sie die gew\374nschte \334berlaufperiode in Millisekunden (ms) ein.\r\n"
    "Verwenden Sie als Dezimaltrennzeichen den Punkt.";
constexpr const char* Titel = "Watchdog Timer \334berlaufperiode";
constexpr const char* Timer[4] = {"Timer 0", "Timer 1", "Timer 2", "Compare-Timer"};

// The clock in MHz; a clock that is no positive number stops the run (never a period
// of "inf").
double mhz(const SystemSeite& s) {
  const double f = number(ansi(s.SText1->text()));
  if (!(f > 0) || !std::isfinite(f))
    throw runtime::Error(runtime::ErrInvalidCall, "Tavrin", "Die Taktfrequenz muss gr\366\337er als 0 sein");
  return f;
}

double periode(int reload, int teiler, double mhz) { return (32768.0 - 256.0 * reload) * teiler / (mhz * 1000.0); }

}  // namespace

WatchdogSeite517::WatchdogSeite517(AssistentBasis& wizard, Container& r) : w(wizard) {
  WDFrame1 = new Frame(&r, "WDFrame1", -1, QString());
  WDFrame1->setBounds(120, 240, 5100, 4740);
  WDFrame1->setEnabled(false);
  WDCheck1 = new CheckBox(&r, "WDCheck1", -1, qtext("Watchdog Timer verwenden"));
  WDCheck1->setBounds(240, 120, 3000, 255);
  WDCheck1->setFontBold(true);

  auto label = [&](int index, const char* text, int left, int top, int breite) {
    auto* l = new Label(WDFrame1, "WDLabel", index, qtext(text));
    l->setBounds(left, top, breite, 255);
    WDLabel.add(l);
  };
  label(3, "Watchdog Reloadwert ist", 240, 480, 2520);
  label(2, "00h", 2880, 480, 1200);
  label(5, "Frequenzteiler ist", 240, 840, 2520);
  label(4, "24", 2880, 840, 1200);
  label(0, "Aktuelle Watchdog Periode ist", 240, 1200, 2520);
  label(1, "32,768 ms.", 2880, 1200, 2100);
  WDCommand1 = new CommandButton(WDFrame1, "WDCommand1", -1, qtext("Watchdog Periode \344ndern"));
  WDCommand1->setBounds(240, 1680, 2760, 375);
  WDCheck2 = new CheckBox(WDFrame1, "WDCheck2", -1, qtext("Watchdog Timer starten"));
  WDCheck2->setBounds(240, 2280, 4620, 315);
  label(6, "Watchdog Timer r\374cksetzen im Interrupt von", 240, 2820, 4620);
  for (int i = 0; i < 4; ++i) {
    auto* c = new CheckBox(WDFrame1, "WDCheck3", i, qtext(Timer[i]));
    c->setBounds(480, 3120 + 360 * i, 2400, 315);
    WDCheck3.add(c);
  }
  auto* linie = new Line(WDFrame1, "WDLine", 0);
  linie->setPoints(0, 4740, 5100, 0);
  linie->setBorderColor(rgb(255, 0, 0));
  linie->setBorderWidth(2);
  WDLine.add(linie);

  WDCheck1->onClick = w.handler([this] { WDCheck1_Click(); });
  WDCommand1->onClick = w.handler([this] { WDCommand1_Click(); });
  WDCheck2->onClick = w.erzeugen();
  WDCheck3.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
  w.verlangeVerknuepfung("WatchdogSeite517", [this] { return system.gesetzt(); });
}

void WatchdogSeite517::WDCheck1_Click() {
  const bool an = angehakt(WDCheck1);
  WDFrame1->setEnabled(an);
  WDLine(0).setVisible(!an);
  w.aktualisiere();
}

bool WatchdogSeite517::benutzt() const { return angehakt(WDCheck1); }

bool WatchdogSeite517::ruecksetzenIn(int timer) const { return benutzt() && WDCheck3(timer).value() != 0; }

int WatchdogSeite517::reload() const { return static_cast<int>(hexval(ansi(WDLabel(2).caption()))); }

int WatchdogSeite517::teiler() const { return WDLabel(4).caption() == "24" ? 24 : 384; }

void WatchdogSeite517::WDCommand1_Click() {
  const auto antwort = eingabe(qtext(Frage), qtext(Titel), "32.768");
  const double t = antwort ? runtime::Val(ansi(*antwort)) : 0.0;
  const double f = number(ansi(system->SText1->text()));
  if (!(t > 0) || !(f > 0)) return;
  runtime::CLng(f * t);  // a product beyond 32 bits is reported as an overflow
  // The closest period the chip can make: every reload at both prescalers, the longer
  // prescaler first on a tie.
  int reload = 0, teiler = 384;
  double abstand = std::numeric_limits<double>::infinity();
  for (int d : {384, 24})
    for (int r = 0; r < 128; ++r)
      if (const double a = std::fabs(periode(r, d, f) - t); a < abstand) {
        abstand = a;
        reload = r;
        teiler = d;
      }
  WDLabel(2).setCaption(qtext(hex(reload) + "h"));
  WDLabel(4).setCaption(teiler == 384 ? "384" : "24");
  w.aktualisiere();
}

void WatchdogZeilen517(Lauf& lauf, WatchdogSeite517& wd) {
  const int r = wd.reload();
  const int d = wd.teiler();
  const std::string periodeText = sig15(periode(r, d, mhz(*wd.system))) + " ms.";
  wd.WDLabel(1).setCaption(qtext(periodeText));
  if (!wd.benutzt()) return;
  Programmtext& p = lauf.rumpf;
  p.zeile("; Watchdog: Watchdog Periode ist ", periodeText);
  if (r != 0 || leadnum(ansi(wd.WDLabel(4).caption())) > 24) p.zeile("mov WDTREL, #", hex(d == 384 ? r + 128 : r), "h");
  if (angehakt(wd.WDCheck2)) p.zeile("setb SWDT\t; Start Watchdog Timer");
}

void WatchdogRuecksetzen517(Programmtext& p, const WatchdogSeite517& wd, int timer) {
  if (wd.ruecksetzenIn(timer)) p.zeile("\tsetb WDT: setb SWDT\t; Watchdog r\374cksetzen");
}

}  // namespace tavrin::wizards
