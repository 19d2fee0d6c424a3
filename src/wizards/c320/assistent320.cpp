// The 80C320 wizard window: its pages, start values and lock codes.
#include "wizards/c320/assistent320.h"

#include <initializer_list>

#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Assembles the 80C320 window from eleven tabs, whose caption order matches the frame numbers on
// which the page objects are built. The constructor first creates the pages and then links those
// that depend on one another, since a page may need one that is created after it. Clock-dependent
// values go through callbacks that read the controls when they run, so they follow the current
// settings. The interrupt pages work from a table that is built once, starting from the 8051's
// rows, and handed out by reference. Initial selections are kept apart from construction, in
// startwerte.
constexpr const char* Tabs320[] = {
    "Systemeinstellungen 1", "Systemeinstellungen 2", "Watchdog Timer", "Serieller Port 0",
    "Serieller Port 1",      "Multicontroller Kommunikation", "Timer 0", "Timer 1",
    "Timer 2",               "Interrupt 1",           "Interrupt 2"};

Rahmenform form320() {
  Rahmenform f;
  f.klasse = "Assistent320";
  f.titel = "Assistent 80C320";
  // The position of a caption is the index the constructor passes to Rahmen: "Watchdog Timer" is
  // third, so its page sits on Rahmen(2). Moving a caption means moving that index too.
  for (const char* tab : Tabs320) f.tabs.push_back(qtext(tab));
  // Eleven captions take three rows of tabs: the strip grows by two rows, and the
  // pages, the preview and the buttons move down by as much.
  constexpr int zweiReihen = 450;
  f.tabsMehrzeilig = true;
  f.breite = 9600;
  // With the 450 added, the height is 6540, the pages start at 1170 and the buttons at 6090. The
  // preview keeps its height of 4740 because only its top moves.
  f.hoehe = 6090 + zweiReihen;
  f.tabTop = 45;
  f.tabHoehe = 825 + zweiReihen;
  f.seiteTop = 720 + zweiReihen;
  f.vorschauTop = 780 + zweiReihen;
  f.vorschauHoehe = 4740;
  f.knopfTop = 5640 + zweiReihen;
  f.uebernehmenLeft = 5520;
  return f;
}

}  // namespace

// The lambda runs on the first call only; later calls return the same static object, so the
// reference given to the interrupt pages stays valid.
const Interruptform& interrupts320() {
  static const Interruptform f = [] {
    Interruptform r;
    const Interruptform& basis = interrupts8051();
    // External interrupt 0, Timer 0, external interrupt 1, Timer 1 as on the 8051, with
    // the 80C320's vector labels.
    const char* vektoren[4] = {"INT0:", "TF0:", "INT1:", "TF1:"};
    for (int i = 0; i < 4; ++i) {
      // z is a copy: only its vector label changes, and the 8051's own table keeps its labels. The
      // table must hold at least four rows, in the order of vektoren.
      Interruptzeile z = basis.zeilen[size_t(i)];
      z.quelle.vektor = vektoren[i];
      r.zeilen.push_back(z);
    }
    // From here the position in zeilen counts: this row gets index 4, Timer 2 gets 5. vektorfolge
    // and seriell below refer to rows by these numbers, so inserting a row means renumbering both.
    r.zeilen.push_back({"Serieller Interrupt 0",
                        {"S0INT:", "serieller Interrupt 0", "Serieller Interrupt 0",
                         {"ES0", "seriellen Interrupt 0 freigeben"},
                         {"PS0", "Priorit\344t f\374r seriellen Interrupt 0"}}});
    r.zeilen.push_back({"Timer 2 Interrupt",
                        {"TF2:", "Timer 2 Interrupt", "Timer 2 Interrupt", {"ET2", "Timer 2 Interrupt freigeben"},
                         {"PT2", "Priorit\344t f\374r Timer 2 Interrupt"}}});
    r.zeilen.push_back({"Serieller Interrupt 1",
                        {"S1INT:", "serieller Interrupt 1", "Serieller Interrupt 1",
                         {"ES1", "seriellen Interrupt 1 freigeben"},
                         {"PS1", "Priorit\344t f\374r seriellen Interrupt 1"}},
                        nullptr,
                        1});
    struct Extern {
      const char *text, *vektor, *kommentar, *routine, *ex, *exText, *px, *pxText;
    };
    static const Extern externe[4] = {
        {"Externer Interrupt 2, Ausl\366ser: positive Flanke an INT2", "INT2:", "externer Interrupt 2",
         "Externer Interrupt 2", "EX2", "externen Interrupt 2 freigeben", "PX2",
         "Priorit\344t f\374r externen Interrupt 2"},
        {"Externer Interrupt 3, Ausl\366ser: negative Flanke an INT3", "INT3:", "externer Interrupt 3",
         "Externer Interrupt 3", "EX3", "externen Interrupt 3 freigeben", "PX3",
         "Priorit\344t f\374r externen Interrupt 3"},
        {"Externer Interrupt 4, Ausl\366ser: positive Flanke an INT4", "INT4:", "externer Interrupt 4",
         "Externer Interrupt 4", "EX4", "externen Interrupt 4 freigeben", "PX4",
         "Priorit\344t f\374r externen Interrupt 4"},
        {"Externer Interrupt 5, Ausl\366ser: negative Flanke an INT5", "INT5:", "externer Interrupt 5",
         "Externer Interrupt 5", "EX5", "externen Interrupt 5 freigeben", "PX5",
         "Priorit\344t f\374r externen Interrupt 5"},
    };
    // These become rows 7 to 10, between serial interrupt 1 (6) and the watchdog (11).
    for (const Extern& e : externe)
      r.zeilen.push_back({e.text, {e.vektor, e.kommentar, e.routine, {e.ex, e.exText}, {e.px, e.pxText}}, nullptr, 1,
                          nullptr, false, true});
    r.zeilen.push_back({"Watchdog Interrupt",
                        {"WDTI:", "Watchdog Interrupt", "Watchdog Interrupt", {"EWDI", "Watchdog Interrupt freigeben"},
                         {"PWDI", "Priorit\344t f\374r Watchdog Interrupt"}},
                        nullptr,
                        1,
                        "Benutzen Sie nicht den Watchdog Interrupt f\374r einen Watchdog Reset."});
    r.zusatz.text = "Power Fail Interrupt";
    r.zusatz.tipp = "Hat h\366chste Priorit\344t und kann jeden anderen Interrupt unterbrechen.";
    r.zusatz.seite = 1;
    r.zusatz.istQuelle = true;
    // The source has an enable bit but no priority bit, because the power-fail interrupt has a
    // fixed, highest priority. It is not part of zeilen and gets its place among the vectors
    // through Zusatzzeile.
    r.zusatz.quelle = {"PFI:", "Power Fail Interrupt", "Power Fail Interrupt", {"EPFI", "Power Fail Interrupt freigeben"}};
    // The vectors by address: power fail (33h) lies between Timer 2 and serial port 1.
    r.vektorfolge = {0, 1, 2, 3, 4, 5, Zusatzzeile, 6, 7, 8, 9, 10, 11};
    r.kopf2 = "Label3";
    // Index of the serial interrupt 0 row in zeilen.
    r.seriell = 4;
    return r;
  }();
  return f;
}

// Lock codes: Form_Load 1 (also T2Check0 while it runs the mode's click), SCommand1 2,
// UCheck1 3, U1Option1 4, UOption1 5, T0Check3 6, T1Check0 7, T1Check2 8, T1Combo1 9,
// T2Check0 10, T2Command1 11, changes on another page 98, the generator 99.
Assistent320::Assistent320()
    : AssistentBasis(form320()),
      system(*this, Rahmen(0), [] {
        SystemSeite::Vorgaben v;
        v.takt = "25";
        v.taktErsatz = "25";
        return v;
      }()),
      system2(*this, Rahmen(1)),
      watchdog(*this, Rahmen(2)),
      seriell(*this, Rahmen(3), Seriell52Seite::Codes{3, 5, 98, 7}, [] {
        Seriell52Seite::Vorgaben v;
        v.startrate = 8;  // "19200"
        v.empfangTop = 3405;
        v.mitteTop = 3645;
        v.sendenTop = 3885;
        return v;
      }()),
      seriell1(*this, Rahmen(4), Seriell1Seite320::Codes{4}),
      multi(*this, Rahmen(5)),
      timer(*this, Rahmen(6), Rahmen(7), TimerSeiten::Codes{6, 7, 8, 9}),
      timer2(*this, Rahmen(8), Timer2Seite::Codes{1, 10, 11}, [] {
        Timer2Seite::Vorgaben v;
        v.modi = timer2Modi14();
        v.baudModus = 11;
        v.timerModus = 1;
        return v;
      }()),
      interrupts(*this, interrupts320(), Rahmen(9), &Rahmen(10)) {
  system.SLabel1->setFontBold(true);
  timer.startberichte();

  // The longest of the fourteen modes needs the page's whole width.
  timer2.T2Combo1->setWidth(5100);
  timer2.T2Combo1->setFontSize(7.5);

  // Linking waits until every page exists, because seriell is constructed before timer and timer2.
  // seriell1 comes last: it enters itself as port1 in seriell and puts its own handlers on UCheck5
  // and UCombo4.
  timer.verknuepfen(system);
  seriell.verknuepfen(timer, timer2);
  timer2.verknuepfen(seriell, system);
  seriell1.verknuepfen(timer, seriell);
  // The calculators of the faster timer clocks.
  timer.teilerVon = [this](int t) { return schnell(t) ? 4.0 : 12.0; };
  // The box is read at each call, so a changed timer clock needs no new link. At 25 MHz, Timer 2
  // counts at 6.25 MHz with divisor 4 and at about 2.08 MHz with 12.
  timer2.timerTeiler = [this] { return schnell(2) ? 4.0 : 12.0; };
  taktabhaengig([this] {
    // The field holds the clock in MHz as text; both pages divide by this number to get their
    // times.
    const double f = number(ansi(system.SText1->text()));
    system2.taktTitel(f);
    watchdog.taktTitel(f);
  });
}

Assistent320::~Assistent320() = default;

void Assistent320::startwerte() {
  system.SCombo1->setListIndex(0);
  // Index 1 is the entry of 4 clocks, 160 ns at 25 MHz.
  system2.S2Combo1->setListIndex(1);
  seriell.startwerte();
  // Port 1 starts switched off, so its controls get the state that U1Check1_Click gives them when
  // the box is cleared. U1Check5 is missing here because its page's constructor has already
  // disabled it.
  seriell1.U1Frame1->setEnabled(false);
  // Entry 8 of the list is 19200, the same starting rate as port 0's.
  seriell1.U1Combo1->setListIndex(8);
  for (Control* c : std::initializer_list<Control*>{seriell1.U1Combo1, seriell1.U1Check3, seriell1.U1Check4})
    c->setEnabled(false);
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.startwerte();
}

Assistent320& oeffneAssistent320() { return oeffneAssistent<Assistent320>(); }

}  // namespace tavrin::wizards
