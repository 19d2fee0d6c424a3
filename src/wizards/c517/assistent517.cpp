// The C517 wizard window: its pages, start values, lock codes and interrupt rows.
#include "wizards/c517/assistent517.h"

#include "wizards/c517/texte517.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

using namespace platform;
namespace t = texte517;

namespace {

Rahmenform form517() {
  Rahmenform f;
  f.klasse = "Assistent517";
  f.titel = qtext(t::Titel);
  for (const char* tab : t::Tabs) f.tabs.push_back(qtext(tab));
  for (const char* tipp : t::TabTipps) f.tabTipps.push_back(qtext(tipp));
  f.tabsMehrzeilig = true;
  // Wider than the frame's default by as much as the watchdog row and the interrupt
  // captions need.
  constexpr int mehr = 240;
  f.breite = 9600 + mehr;
  f.tabBreite += mehr;
  f.seiteBreite += mehr;
  f.vorschauLeft += mehr;
  f.uebernehmenLeft += mehr;
  f.abbrechenLeft += mehr;
  f.hoehe = 6375;
  f.tabTop = 60;
  f.seiteLeft = 120;
  f.seiteTop = 960;
  f.vorschauTop = 840;
  f.knopfTop = 5880;
  return f;
}

SystemSeite::Vorgaben system517() {
  SystemSeite::Vorgaben v;
  v.takt = "24";
  v.taktErsatz = "24";
  v.zusatzzeilen = 1;
  return v;
}

// Seventeen sources over two pages; the sliders of sources that share a bit pair of
// IP0/IP1 form one group, whose first member carries the bit.
PrioritaetsForm prioritaeten517() {
  PrioritaetsForm f;
  constexpr int links = 1380, breite = 3940, schritt = 300;
  f.boxen.push_back({0, qtext(t::ICheck1[0]), 0, links, 120, breite, true});
  // (slider, page, boxes top to bottom)
  struct Zeile {
    int regler, seite;
    std::vector<int> boxen;
  };
  const Zeile zeilen[] = {{0, 0, {1, 2}},  {1, 0, {3}},      {2, 0, {4, 5}},  {3, 0, {6}},  {4, 0, {7}},
                          {5, 0, {8}},     {6, 0, {9}},      {7, 1, {20, 10}}, {8, 1, {21, 11}}, {9, 1, {12}},
                          {10, 1, {13}},   {11, 1, {14}},    {12, 1, {15}},   {13, 1, {16}}, {14, 1, {17}},
                          {15, 1, {18}},   {16, 1, {19}}};
  int top[2] = {540, 420};
  for (const Zeile& z : zeilen) {
    const int erste = top[z.seite];
    for (int b : z.boxen) {
      f.boxen.push_back({b, qtext(t::ICheck1[b]), z.seite, links, top[z.seite], breite});
      top[z.seite] += schritt;
    }
    const int mitte = (erste + top[z.seite] - schritt) / 2;
    f.regler.push_back({z.regler, z.seite, 120, mitte, z.regler < 6 ? 1 << z.regler : 0});
    if (z.boxen.size() == 2) f.rahmen.push_back({z.seite, 60, erste - 45, links + breite - 60, 2 * schritt + 30});
    top[z.seite] += 75;
  }
  f.paare = {{1, 2}, {4, 5}, {10, 20}, {11, 21}};
  f.gruppen = {{0, 6, 12}, {1, 7}, {2, 8, 13}, {3, 9, 14}, {4, 10, 15}, {5, 11, 16}};
  f.titel = {qtext(t::Prioritaet), 0, 1, 120, 120};
  f.reglerBreite = 900;
  return f;
}

}  // namespace

// Lock codes: Form_Load 1, T0Check3 2, T1Check0 while it re-runs UCheck1 3,
// T1Check2 4, T1Combo1 5, UOption1 6, the generator 99; T2Command1 sets 1 outright.
Assistent517::Assistent517()
    : AssistentBasis(form517()),
      system(*this, Rahmen(0), system517()),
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
  const int zeile = system.zusatzTop(0);
  SLabel7 = new Label(&Rahmen(0), "SLabel7", -1, qtext(t::SLabel7));
  SLabel7->setBounds(120, zeile + 30, 1800, 255);
  SCheck3 = new CheckBox(&Rahmen(0), "SCheck3", -1, qtext(t::SCheck3));
  SCheck3->setBounds(1980, zeile, 1620, 315);
  SCheck4 = new CheckBox(&Rahmen(0), "SCheck4", -1, qtext(t::SCheck4));
  SCheck4->setBounds(3600, zeile, 1860, 315);
  SCheck0 = new CheckBox(&Rahmen(0), "SCheck0", -1, qtext(t::SCheck0));
  SCheck0->setBounds(2400, system.SCommand1->top(), 2940, 405);
  SCheck0->setToolTipText(qtext(t::SCheck0Tipp));
  for (CheckBox* c : {SCheck0, SCheck3, SCheck4}) c->onClick = erzeugen();
  // The comment takes effect at the next change; "Werte zurücksetzen" does nothing here.
  system.SText5->onChange = nullptr;
  system.SCommand1->onClick = nullptr;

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

void Assistent517::T1Check0_Click() {
  Seriell517Seite& s = seriell;
  bool& abgelehnt = timer.konfliktAbgelehnt;
  const bool an = timer.T1Check0->value() != 0;
  if (an && s.UCheck1->value() != 0 && (s.UOption1(1).value() || s.UOption1(3).value()) && s.UOption2->value()) {
    if (!konflikt(qtext(texte::Timer1Baudgenerator))) {
      abgelehnt = true;
      timer.T1Check0->setValue(0);
      return;
    }
    s.UOption3->setValue(true);
  }
  if (abgelehnt) {
    abgelehnt = false;
    return;
  }
  if (an) s.UOption2->setEnabled(false);
  if (an && timer.T0Combo1->listIndex() == 3) hinweis(qtext(texte::Timer1Modus3Hinweis));
  for (Control* c : std::initializer_list<Control*>{timer.T1Frame1, timer.T1Combo1, timer.T1Text1, timer.T1Text2,
                                                    timer.T1Check2, timer.T1Command1})
    c->setEnabled(an);
  if (!an) timer.T1Text3->setText(QString());
  if (!an && s.UCheck1->value() == 1) {
    SperreHalter lock(sperre, timer.codes.verwenden);
    s.UCheck1->setValue(0);
    s.UCheck1->setValue(1);
  }
  aktualisiere();
}

Assistent517& oeffneAssistent517() { return oeffneAssistent<Assistent517>(); }

}  // namespace tavrin::wizards
