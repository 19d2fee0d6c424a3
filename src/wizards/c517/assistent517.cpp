// The C517 wizard window: its pages, start values, lock codes and interrupt rows.
#include "wizards/c517/assistent517.h"

#include "wizards/c517/texte517.h"
#include "wizards/infineon/texte5xx.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

using namespace platform;
namespace t = texte517;

namespace {

// Seventeen sources over two pages; the sliders of sources that share a bit pair of
// IP0/IP1 form one group, whose first member carries the bit.
PrioritaetsForm prioritaeten517() {
  PrioritaetsForm f = prioritaetsseiten(
      texte5xx::ICheck1, {{0, 0, {1, 2}},   {1, 0, {3}},      {2, 0, {4, 5}},  {3, 0, {6}},  {4, 0, {7}},  {5, 0, {8}},
                   {6, 0, {9}},      {7, 1, {20, 10}}, {8, 1, {21, 11}}, {9, 1, {12}}, {10, 1, {13}}, {11, 1, {14}},
                   {12, 1, {15}},    {13, 1, {16}},    {14, 1, {17}},   {15, 1, {18}}, {16, 1, {19}}});
  f.paare = {{1, 2}, {4, 5}, {10, 20}, {11, 21}};
  f.gruppen = {{0, 6, 12}, {1, 7}, {2, 8, 13}, {3, 9, 14}, {4, 10, 15}, {5, 11, 16}};
  return f;
}

}  // namespace

// Lock codes: Form_Load 1, T0Check3 2, T1Check0 while it re-runs UCheck1 3,
// T1Check2 4, T1Combo1 5, UOption1 6, the generator 99; T2Command1 sets 1 outright.
Assistent517::Assistent517()
    : AssistentBasis(rahmenform5xx("Assistent517", t::Titel, t::Tabs, t::TabTipps, 15)),
      system(*this, Rahmen(0), systemVorgaben5xx("24")),
      seriell(*this, Rahmen(1), Rahmen(2), Seriell517Seite::Codes{6}),
      timer(*this, Rahmen(3), Rahmen(4), TimerSeiten::Codes{2, 3, 4, 5}),
      compareTimer(*this, Rahmen(6), CompareTimerSeite::Codes{1}),
      ccRegister(*this, Rahmen(7), CCRegisterSeite::Vorgaben{false, 1}),
      cc4(*this, Rahmen(8)),
      cm(*this, Rahmen(9)),
      interrupts(*this, {&Rahmen(13), &Rahmen(14)}, prioritaeten517()),
      mdu(*this, Rahmen(11)),
      timer2(*this, Rahmen(5), Timer2Seite517::Codes{1}),
      adwandler(*this, Rahmen(10)),
      watchdog(*this, Rahmen(12)) {
  systemzeilen5xx(*this, system, SLabel7, SCheck3, &SCheck4, SCheck0);

  timer.verknuepfen(system);
  seriell.verknuepfen(timer);
  timer2.verknuepfen(system);
  adwandler.verknuepfen(system);
  watchdog.verknuepfen(system);
  compareTimer.verknuepfen(system);
  ccRegister.verknuepfen(*timer2.T2Text4, *timer2.T2Text5);
  timer2.crcFunktion = &ccRegister.CCCombo1(0);
  timer.T1Check0->onClick = handler([this] { T1Check0_Click(); });
}

Assistent517::~Assistent517() = default;

void Assistent517::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.UCombo1->setListIndex(7);
  seriell.U1Combo1->setListIndex(5);
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.T2Combo1->setListIndex(0);
  timer2.T2Combo2->setListIndex(0);
  compareTimer.startwerte();
  ccRegister.startwerte();
  cc4.startwerte();
  adwandler.ADList1->setListIndex(0);
}

void Assistent517::T1Check0_Click() { Timer1Verwenden(*this, timer, seriell); }

Assistent517& oeffneAssistent517() { return oeffneAssistent<Assistent517>(); }

}  // namespace tavrin::wizards
