// The AT89S53/AT89S8252 wizard window: its pages, start values, lock codes and the
// controller choice with the EEPROM option.
#include <initializer_list>

#include "platform/errorboundary.h"
#include "runtime/numtext.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/texte8052.h"
#include "wizards/s53/assistent89s53.h"
#include "wizards/s53/texte89.h"
#include "wizards/layer8052/timer2modi.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

Rahmenform form89() {
  Rahmenform f;
  f.klasse = "Assistent89S53";
  f.titel = qtext(texte89::Titel89);
  for (const char* tab : {texte::TabSystem, texte89::TabWatchdog, texte::TabSeriell, texte89::TabSpi, texte::TabTimer0,
                          texte::TabTimer1, texte::TabTimer2, texte::TabInterrupts})
    f.tabs.push_back(qtext(tab));
  f.tabBreite = 9495;
  f.tabHoehe = 735;
  // Eight tabs take two rows; the pages and the preview start below them.
  f.tabsMehrzeilig = true;
  f.seiteTop = 870;
  f.vorschauTop = 870;
  f.vorschauHoehe = 4665;
  return f;
}

// The clock starts at and falls back to 24 MHz; the wide rows leave the right part of
// the page to the controller frame; no box limits its length.
SystemSeite::Vorgaben systemVorgaben() {
  SystemSeite::Vorgaben v;
  v.takt = qtext(texte89::Takt89);
  v.taktErsatz = v.takt;
  v.ramText = texte89::SCheck1_89;
  v.maxLaengen = false;
  v.breite = 3360;
  return v;
}

Timer2Seite::Vorgaben timer2Vorgaben() {
  Timer2Seite::Vorgaben v;
  v.modi = timer2Modi14();
  v.baudModus = 11;  // "Baudratengenerator, Taktquelle = Osziillator"
  v.timerModus = 1;
  return v;
}

// The six sources of the 8052; "setb EA" whenever the global enable is ticked.
const Interruptform& interrupts89() {
  static const Interruptform f = [] {
    Interruptform r = interrupts8052();
    r.eaNurMitQuelle = false;
    return r;
  }();
  return f;
}

constexpr int16_t CodeController = 12;

}  // namespace

// Lock codes: Form_Load 1, T2Check0 while it runs T2Combo1_Click 1, SCommand1 2,
// T0Check3 3, T1Check0 while it refreshes the serial page 4, T1Check2 5, T1Combo1 6,
// UCheck1 and T2Command1 9, T2Check0 while it refreshes the serial page 10, UOption1
// 11, SOption1 12, UCombo1 while it sets the Timer 2 page 98, the generator 99.
Assistent89S53::Assistent89S53()
    : AssistentBasis(form89()),
      system(*this, Rahmen(0), systemVorgaben()),
      watchdog(*this, Rahmen(1)),
      seriell(*this, Rahmen(2), Seriell52Seite::Codes{9, 11, 98, 4}, false),
      spi(*this, Rahmen(3), interrupts, seriell),
      timer(*this, Rahmen(4), Rahmen(5), TimerSeiten::Codes{3, 4, 5, 6}),
      timer2(*this, Rahmen(6), Timer2Seite::Codes{1, 10, 9}, timer2Vorgaben()),
      interrupts(*this, interrupts89(), Rahmen(7)) {
  timer.verknuepfen(system);
  seriell.verknuepfen(timer, timer2);
  timer2.verknuepfen(seriell, system);

  // The system page keeps its left part; the controller choice takes the right one.
  system.SText1->setWidth(840);
  // Its check boxes take the room up to the frame and wrap their captions there.
  system.SCheck1->setBounds(120, 1065, 3345, 600);
  system.SCheck2->setBounds(120, 2790, 3345, 435);

  // The frame reaches from beside the stack box to the page's edge: wide enough for
  // "Internes EEPROM" on one line.
  SFrame1 = new Frame(&Rahmen(0), "SFrame1", -1, qtext(texte89::SFrame1));
  SFrame1->setBounds(3510, 240, 1695, 3075);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(SFrame1, "SOption1", i, qtext(texte89::SOption1[i]));
    o->setBounds(240, i == 0 ? 420 : 960, 1155, 315);
    SOption1.add(o);
  }
  SOption1(0).setValue(true);
  auto* intern = new Label(SFrame1, "SLabel7", 0, qtext(texte89::SLabel7[0]));
  intern->setBounds(90, 1380, 1575, 255);
  auto* lesen = new CheckBox(SFrame1, "SCheck3", 0, qtext(texte89::SCheck3[0]));
  lesen->setBounds(120, 1680, 1335, 315);
  auto* schreiben = new CheckBox(SFrame1, "SCheck3", 1, qtext(texte89::SCheck3[1]));
  schreiben->setBounds(120, 1995, 1335, 435);
  auto* verwenden = new Label(SFrame1, "SLabel7", 1, qtext(texte89::SLabel7[1]));
  verwenden->setBounds(390, 2460, 1065, 255);
  SLabel7.add(intern);
  SLabel7.add(verwenden);
  SCheck3.add(lesen);
  SCheck3.add(schreiben);
  for (Control* c : std::initializer_list<Control*>{intern, lesen, schreiben, verwenden}) c->setEnabled(false);

  // No text box of this window limits its length; the hex boxes' key filter does.
  for (Control* c : controls())
    if (auto* t = dynamic_cast<TextBox*>(c)) t->setMaxLength(0);

  SOption1.on(&Control::onClick, indexHandler([this](int i) { SOption1_Click(i); }));
  SCheck3.on(&Control::onClick, indexHandler([this](int i) { SCheck3_Click(i); }));
  taktabhaengig([this] { SpiRaten(); });
}

Assistent89S53::~Assistent89S53() = default;

void Assistent89S53::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.startwerte();
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.startwerte();
  spi.SPIList1->setListIndex(0);
}

void Assistent89S53::SOption1_Click(int index) {
  sperre.setze(CodeController);
  struct Freigabe {
    Sperre& s;
    ~Freigabe() { s.gib(CodeController); }
  } freigabe{sperre};
  const bool s8252 = index == 1;
  SLabel7(0).setEnabled(s8252);
  SLabel7(1).setEnabled(s8252);
  SCheck3(0).setEnabled(s8252);
  if (!s8252) {
    SCheck3(1).setEnabled(false);
    SCheck3(0).setValue(0);
    SCheck3(1).setValue(0);
  }
  sperre.gib(CodeController);
  aktualisiere();
}

void Assistent89S53::SCheck3_Click(int) {
  const bool lesen = SCheck3(0).value() != 0;
  SCheck3(1).setEnabled(lesen);
  if (!lesen) SCheck3(1).setValue(0);
  aktualisiere();
}

void Assistent89S53::SpiRaten() {
  const std::string t = ansi(system.SText1->text());
  if (t.empty()) return;
  const double mhz = runtime::CSng(t);
  if (mhz != 0) spi.ratenSetzen(mhz);
}

Assistent89S53& oeffneAssistent89S53() { return oeffneAssistent<Assistent89S53>(); }

}  // namespace tavrin::wizards
