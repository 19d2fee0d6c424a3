// The C515 wizard window: its pages, start values, lock codes and interrupt rows.
#include "wizards/c515/assistent515.h"

#include "runtime/numtext.h"
#include "wizards/c515/texte515.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;
namespace t = texte515;

namespace {

PrioritaetsForm prioritaeten515() {
  PrioritaetsForm f = prioritaetsseiten(t::ICheck1, {{0, 0, {1, 2}},
                                                      {1, 0, {3}},
                                                      {2, 0, {4, 5}},
                                                      {3, 0, {6}},
                                                      {4, 0, {7}},
                                                      {5, 0, {8}},
                                                      {6, 1, {9}},
                                                      {7, 1, {15, 10}},
                                                      {8, 1, {16, 11}},
                                                      {9, 1, {12}},
                                                      {10, 1, {13}},
                                                      {11, 1, {14}}});
  f.paare = {{1, 2}, {4, 5}, {10, 15}, {11, 16}};
  for (int k = 0; k < 6; ++k) f.gruppen.push_back({k, k + 6});
  return f;
}

}  // namespace

// ---- watchdog

WatchdogSeite515::WatchdogSeite515(AssistentBasis& w, Container& r) {
  WDFrame1 = new Frame(&r, "WDFrame1", -1, qtext(t::WDFrame1));
  WDFrame1->setBounds(120, 120, 4980, 3000);
  auto* l3 = new Label(WDFrame1, "WDLabel", 3, qtext(t::WDLabel3));
  l3->setBounds(240, 360, 4500, 495);
  l3->setWordWrap(true);
  auto* l1 = new Label(WDFrame1, "WDLabel", 1, qtext(t::WDLabel1));
  l1->setBounds(240, 870, 2400, 255);
  WDCheck2 = new CheckBox(WDFrame1, "WDCheck2", -1, qtext(t::WDCheck2));
  WDCheck2->setBounds(240, 1320, 3600, 315);
  auto* l0 = new Label(WDFrame1, "WDLabel", 0, qtext(t::WDLabel0));
  l0->setBounds(240, 1830, 4500, 255);
  WDLabel.add(l0);
  WDLabel.add(l1);
  WDLabel.add(l3);
  for (int i = 0; i < 3; ++i) {
    auto* c = new CheckBox(WDFrame1, "WDCheck1", i, qtext(t::WDCheck1[i]));
    c->setBounds(480, 2130 + 270 * i, 1800, 255);
    WDCheck1.add(c);
  }
  WDCheck2->onClick = w.erzeugen();
  WDCheck1.on(&Control::onClick, w.indexHandler([&w](int) { w.aktualisiere(); }));
}

// ---- the window

// Lock codes: Form_Load, the Timer 2 calculator and the compare choice 1, T0Check3 2, T1Check0 while it
// re-runs UCheck1 3, T1Check2 4, T1Combo1 5, UOption1 6, the generator 99.
Assistent515::Assistent515()
    : AssistentBasis(rahmenform5xx("Assistent515", t::Titel, t::Tabs, t::TabTipps, 10)),
      system(*this, Rahmen(0), systemVorgaben5xx("16")),
      seriell(*this, Rahmen(1), Seriell0Seite::Codes{6}, Seriell0Seite::Vorgaben{t::UOption3, 9}),
      timer(*this, Rahmen(2), Rahmen(3), TimerSeiten::Codes{2, 3, 4, 5}),
      timer2(*this, Rahmen(4), Timer2Seite517::Codes{1}, Timer2Seite517::Vorgaben{2, "00"}),
      ccRegister(*this, Rahmen(5), CCRegisterSeite::Vorgaben{true, 1}),
      adwandler(*this, Rahmen(6)),
      watchdog(*this, Rahmen(7)),
      interrupts(*this, {&Rahmen(8), &Rahmen(9)}, prioritaeten515()) {
  systemzeilen5xx(*this, system, SLabel7, SCheck3, nullptr, SCheck0);
  // Leaving the clock box: empty or 0 becomes 24 MHz, a text that is no number 12 MHz.
  system.SText1->onLostFocus = [this] {
    try {
      if (system.SText1->text().isEmpty() || runtime::CDbl(ansi(system.SText1->text())) == 0)
        system.SText1->setText("24");
      aktualisiere();
    } catch (const TestScriptError&) {
      throw;
    } catch (...) {
      handler([this] {
        system.SText1->setText("12");
        aktualisiere();
      })();
    }
  };
  for (TextBox* b : {system.SText3, system.SText4})
    b->onLostFocus = handler([b] {
      if (b->text().isEmpty()) b->setText("0");
    });
  bindeHexfeld(*this, *timer.T1Text1, "00");
  bindeHexfeld(*this, *timer.T1Text2, "00");

  timer.verknuepfen(system);
  seriell.verknuepfen(timer);
  timer2.verknuepfen(system);
  ccRegister.verknuepfen(*timer2.T2Text4, *timer2.T2Text5);
  timer2.crcFunktion = &ccRegister.CCCombo1(0);
  timer.T1Check0->onClick = handler([this] { Timer1Verwenden(*this, timer, seriell); });
  seriell.UOption2->onClick = handler([this] { UOption2_Click(); });
  seriell.UOption3->onClick = handler([this] { UOption3_Click(); });
}

Assistent515::~Assistent515() = default;

void Assistent515::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.UCombo1->setListIndex(7);
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.T2Combo1->setListIndex(0);
  timer2.T2Combo2->setListIndex(0);
  ccRegister.startwerte();
  adwandler.ADList1->setListIndex(0);
}

void Assistent515::UOption2_Click() {
  if (seriell.UOption2->value()) seriell.UCombo1->setVisible(true);
  aktualisiere();
}

void Assistent515::UOption3_Click() {
  if (seriell.UOption3->value()) seriell.UCombo1->setVisible(false);
  aktualisiere();
}

Assistent515& oeffneAssistent515() { return oeffneAssistent<Assistent515>(); }

}  // namespace tavrin::wizards
