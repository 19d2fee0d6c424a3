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
  f.breite = 9600;
  f.hoehe = 6120;
  f.tabLeft = f.tabTop = 120;
  f.tabBreite = 9495;
  f.tabHoehe = 495;
  f.seiteLeft = 120;
  return f;
}

}  // namespace

// Lock codes: Form_Load 1, SCommand1 2, T1Check0 while it switches the serial port 4,
// UCheck1 11. The generator guards itself with `Laeuft`.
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
  SLabelAus->setBounds(120, system.zusatzTop(0) + 45, 2700, 255);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(&Rahmen(0), "SOption", i, qtext(texte4052::SOption[i]));
    o->setBounds(120 + 1800 * i, system.zusatzTop(1), 1740, 255);
    SOption.add(o);
  }
  SOption(0).setValue(true);
  SOption.on(&Control::onClick, indexHandler([this](int) { aktualisiere(); }));

  betriebssystem.BCheckTakt->setCaption(qtext(texte4052::BCheckTakt4052));
  betriebssystem.T0Meldung->setVisible(false);
  betriebssystem.BLabel.add(warnlabel(Rahmen(10), "BLabel", 1, texte4052::BLabelPwm, 3720));

  // The SPI rates follow the clock.
  taktabhaengig([this] {
    const double mhz = number(ansi(system.SText1->text()));
    if (!(mhz > 0)) return;
    const double fosc = mhz * 1000000.0;
    const int teiler[4] = {4, 8, 32, 64};
    for (int i = 0; i < 4; ++i)
      spi.SPIList1->setList(i, qtext(sig15(fosc / teiler[i]) + " Baud"));
  });

  comparator.verknuepfen(ports);
  seriell.UCheck1->onClick = handler([this] { UCheck1_Click(); });
  seriell.UOption1.on(&Control::onClick, indexHandler([this](int) { UCheck1_Click(); }));
  timer1.Check0->onClick = handler([this] { T1Check0_Click(); });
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

// The serial port in modes 1 and 3 claims Timer 1 as its 16-bit auto-reload
// baud generator and keeps the Timer 1 page and PWM1 off.
void Assistent4052::UCheck1_Click() {
  SperreHalter lock(sperre, 11);
  const bool an = seriell.UCheck1->value() != 0;
  seriell.UFrame1->setEnabled(an);
  for (CheckBox* c : {seriell.UCheck2, seriell.UCheck3, seriell.UCheck4, seriell.UCheck5}) c->setEnabled(an);
  const bool t1 = seriell.nutztTimer1();
  seriell.UCombo3->setEnabled(t1);
  seriell.UCheck2->setEnabled(an && seriell.modus() >= 2);
  if (t1) {
    timer1.Check0->setValue(0);
    timer1.Combo1->setListIndex(1);
    timer1.Check2->setValue(1);
    pwm.Verwenden[1]->setValue(0);
  }
  const bool t1Seite = timer1.Check0->value() != 0;
  if (t1 || !pwm.an(1)) {
    Rahmen(5).setEnabled(!t1);
    timer1.Belegt->setVisible(t1);
  }
  pwm.Verwenden[1]->setEnabled(!t1 && !t1Seite);
  pwm.Meldung[1]->setVisible(t1 || t1Seite);
  lock.freigeben();
  aktualisiere();
}

void Assistent4052::T1Check0_Click() {
  const bool an = timer1.Check0->value() != 0;
  if (an && seriell.UCombo3->enabled()) {
    if (!konflikt(qtext("Timer 1 wird bereits als Baudratengenerator verwendet. M\366chten Sie diese Zuordnung "
                        "aufheben?"))) {
      abgelehnt_ = true;
      timer1.Check0->setValue(0);
      return;
    }
    seriell.UCheck1->setValue(0);
  }
  if (abgelehnt_) {
    abgelehnt_ = false;
    return;
  }
  for (Control* c : {static_cast<Control*>(timer1.Combo1), static_cast<Control*>(timer1.Combo2),
                     static_cast<Control*>(timer1.Frame1), static_cast<Control*>(timer1.Check2)})
    c->setEnabled(an);
  for (int i = 0; i < 4; ++i) timer1.Text(i).setEnabled(an);
  pwm.Verwenden[1]->setEnabled(!an);
  seriell.UBesetztmeldung->setVisible(an);
  seriell.UOption1(1).setEnabled(!an);
  seriell.UOption1(3).setEnabled(!an);
  aktualisiere();
}

Assistent4052& oeffneAssistent4052() { return oeffneAssistent<Assistent4052>(); }

}  // namespace tavrin::wizards
