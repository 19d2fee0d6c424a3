// The AT89LP4052 wizard window: its pages, start values and the claims of Timer 1
// between the serial port and the Timer 1 page.
#include "wizards/lp4052/assistent4052.h"

#include "runtime/numtext.h"
#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/lp4052/texte4052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

SystemSeite::Vorgaben systemVorgaben() {
  SystemSeite::Vorgaben v;
  v.takt = v.taktErsatz = "20";
  v.zusatzzeilen = 2;
  return v;
}

Rahmenform form4052() {
  Rahmenform f;
  f.klasse = "Assistent4052";
  f.titel = qtext(texte4052::Titel4052);
  for (const char* tab : texte4052::Tabs4052) f.tabs.push_back(qtext(tab));
  f.tabTipps = {"", "", "", qtext(texte::TabSpiTipp), "", "", "", "", qtext(texte4052::TabComparatorTipp)};
  f.tabsMehrzeilig = true;
  // Wider and taller than the frame's default: a port row holds a pin's name, level,
  // mode number and mode name side by side, and the eleven tabs take two rows.
  f.breite = 9600 + MehrBreite;
  f.hoehe = 6480;
  f.tabLeft = f.tabTop = 120;
  f.tabBreite = 9495 + MehrBreite;
  f.tabHoehe = 720;
  f.seiteLeft = 120;
  f.seiteTop = 900;
  f.seiteBreite = SeitenBreite;
  f.seiteHoehe = 5520;
  f.vorschauLeft = 5445 + MehrBreite;
  f.vorschauTop = 900;
  f.uebernehmenLeft = 5640 + MehrBreite;
  f.abbrechenLeft = 7560 + MehrBreite;
  f.knopfTop = 5940;
  return f;
}

}  // namespace

// Lock codes: Form_Load, the pin-mode steps, T0Combo1, the PWM claims and the timebase's
// release 1; SCommand1 2; T0Check3 3; T1Check0 while it switches the serial port 4;
// T1Check2 5; T1Combo1 6; UOption1 11. The generator guards itself with `Laeuft`.
Assistent4052::Assistent4052()
    : LaufflagAssistent(form4052()),
      system(*this, Rahmen(0), systemVorgaben()),
      watchdog(*this, Rahmen(1)),
      seriell(*this, Rahmen(2)),
      spi(*this, Rahmen(3)),
      timer0(*this, Rahmen(4), 0),
      timer1(*this, Rahmen(5), 1),
      pwm(*this, Rahmen(6)),
      ports(*this, Rahmen(7)),
      comparator(*this, Rahmen(8)),
      interrupts(*this, {&Rahmen(9)}, atmelPrioritaeten(texte4052::ICheck1Comparator, 0x40)),
      betriebssystem(*this, Rahmen(10), Rahmen(4)) {
  // The power-down exit in the system page's own rows.
  SLabelAus = new Label(&Rahmen(0), "SLabel2", 1, qtext(texte4052::SLabel2Aus));
  SLabelAus->setBounds(120, system.zusatzTop(0) + 45, 4200, 255);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(&Rahmen(0), "SOption", i, qtext(texte4052::SOption[i]));
    o->setBounds(120 + 1800 * i, system.zusatzTop(1), 1740 + 960 * i, 255);
    SOption.add(o);
  }
  SOption(0).setValue(true);
  SOption.on(&Control::onClick, indexHandler([this](int) { aktualisiere(); }));

  betriebssystem.BCheckTakt->setCaption(qtext(texte4052::BCheckTakt4052));
  betriebssystem.T0Meldung->setVisible(false);
  betriebssystem.BLabel.add(warnlabel(Rahmen(10), "BLabel", 1, texte4052::BLabelPwm, 3720));
  betriebssystem.BLabel(1).setWordWrap(true);
  betriebssystem.BLabel(1).setBounds(120, 3720, SeitenBreite - 240, 480);
  system.SLabel1->setFontBold(true);
  system.SLabel2->setCaption("Stackbeginn bei Adresse");

  betriebssystem.beanspruchen = [this](bool an) { zeitbasis(an); };
  // The clock is the number the text starts with: "1,2,3" runs at 1,2 MHz, "abc" not at all.
  system.taktLesen = [this] { return taktwert(*system.SText1); };

  comparator.verknuepfen(ports);
  seriell.UCheck1->onClick = handler([this] { UCheck1_Click(); });
  seriell.UOption1.on(&Control::onClick, indexHandler([this](int i) { UOption1_Click(i); }));
  timer0.Combo1->onClick = handler([this] { T0Combo1_Click(); });
  timer0.Combo2->onClick = handler([this] { T0Combo2_Click(); });
  timer0.Option1.on(&Control::onClick, indexHandler([this](int) { TOption1_Click(timer0); }));
  timer0.Check2->onClick = erzeugen();
  timer0.Check3->onClick = handler([this] { laufSpiegeln(*timer0.Check3, *timer1.Check2, 3); });
  timer0.Command1->onClick = handler([this] { reloadRechner(timer0); });
  timer1.Check0->onClick = handler([this] { T1Check0_Click(); });
  timer1.Combo1->onClick = handler([this] { T1Combo1_Click(); });
  timer1.Combo2->onClick = handler([this] { T1Combo2_Click(); });
  timer1.Option1.on(&Control::onClick, indexHandler([this](int) { TOption1_Click(timer1); }));
  timer1.Check2->onClick = handler([this] { laufSpiegeln(*timer1.Check2, *timer0.Check3, 5); });
  timer1.Command1->onClick = handler([this] { reloadRechner(timer1); });
  for (int k = 0; k < 2; ++k) {
    Timer4052& t = k == 0 ? timer0 : timer1;
    pwm.Verwenden[k]->onClick = handler([this, k] { PWMVerwenden_Click(k); });
    pwm.Option[k].on(&Control::onClick, indexHandler([this, k](int i) { PWMOption_Click(k, i); }));
    // The channel's list and gate box stand for the timer page's own.
    pwm.Combo[k]->onClick = handler([this, k, &t] { t.Combo2->setListIndex(pwm.Combo[k]->listIndex()); });
    pwm.Gate[k]->onClick = handler([this, k, &t] { t.Check1->setValue(pwm.Gate[k]->value()); });
    pwm.Command[k]->onClick = handler([this, k] { PWMRechner(k); });
  }
}

Assistent4052::~Assistent4052() = default;

void Assistent4052::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.UCombo3->setListIndex(8);
  timer0.Combo1->setListIndex(0);
  timer0.Combo2->setListIndex(4);
  timer1.Combo1->setListIndex(0);
  timer1.Combo2->setListIndex(4);
  spi.SPIList1->setListIndex(0);
  pwm.Combo[0]->setListIndex(4);
  pwm.Combo[1]->setListIndex(4);
}

// ---- serial port: modes 1 and 3 take Timer 1 as their baud generator

void Assistent4052::UCheck1_Click() {
  Seriell4052& s = seriell;
  const bool an = angehakt(s.UCheck1);
  s.UFrame1->setEnabled(an);
  const bool t1Seite = angehakt(timer1.Check0), belegt = t1Seite || pwm.an(1);
  if (an) {
    if (belegt) {
      s.UOption1(1).setEnabled(false);
      s.UOption1(3).setEnabled(false);
      if (!s.UOption1(2).value()) s.UOption1(0).setValue(true);
    }
    UOption1_Click(s.modus());
    return;
  }
  if (!belegt) {
    s.UOption1(1).setEnabled(true);
    s.UOption1(3).setEnabled(true);
  }
  s.UCombo3->setEnabled(false);
  for (CheckBox* c : {s.UCheck2, s.UCheck3, s.UCheck4, s.UCheck5}) c->setEnabled(false);
  if (!t1Seite) {
    pwm.Verwenden[1]->setEnabled(true);
    pwm.Meldung[1]->setVisible(false);
    if (!pwm.an(1)) {
      timer1.Belegt->setVisible(false);
      Rahmen(5).setEnabled(true);
    }
  }
  aktualisiere();
}

void Assistent4052::UOption1_Click(int index) {
  Seriell4052& s = seriell;
  SperreHalter lock(sperre, 11);
  const bool timer1Takt = index % 2 == 1;
  s.UCombo3->setEnabled(timer1Takt);
  if (timer1Takt) {
    timer1.Combo1->setListIndex(1);
    timer1.Check2->setValue(1);
    timer0.Check3->setValue(1);
    Rahmen(5).setEnabled(false);
    timer1.Belegt->setVisible(true);
    pwm.Meldung[1]->setVisible(true);
    pwm.Verwenden[1]->setEnabled(false);
  } else {
    if (!pwm.an(1)) {
      Rahmen(5).setEnabled(true);
      timer1.Belegt->setVisible(false);
    }
    if (!angehakt(timer1.Check0)) {
      pwm.Meldung[1]->setVisible(false);
      pwm.Verwenden[1]->setEnabled(true);
    }
  }
  for (CheckBox* c : {s.UCheck2, s.UCheck3, s.UCheck4, s.UCheck5}) c->setEnabled(index != 0);
  // Multiprocessor communication needs the 9-bit modes.
  s.UCheck2->setEnabled(index >= 2);
  lock.freigeben();
  aktualisiere();
}

Assistent4052& oeffneAssistent4052() { return oeffneAssistent<Assistent4052>(); }

}  // namespace tavrin::wizards
