// The serial page with one baud generator: Timer 1 clocks modes 1 and 3.
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

using namespace platform;

SeriellSeite::SeriellSeite(AssistentBasis& wizard, Container& r, Codes c) : w(wizard), codes(c) {
  UCheck1 = new CheckBox(&r, "UCheck1", -1, qtext(texte::UCheck1));
  UCheck1->setBounds(120, 120, 4800, 315);
  UCheck1->setFontBold(true);

  UFrame1 = new Frame(&r, "UFrame1", -1, qtext(texte::UFrame1));
  UFrame1->setBounds(120, 540, 4980, 2055);
  for (int i = 0; i < 4; ++i) {
    auto* o = new OptionButton(UFrame1, "UOption1", i, qtext(texte::UOption1[i]));
    o->setBounds(120, 300 + 360 * i, 4740, 315);
    UOption1.add(o);
  }
  UOption1(0).setValue(true);
  UCheck2 = new CheckBox(UFrame1, "UCheck2", -1, qtext(texte::UCheck2));
  UCheck2->setBounds(120, 1680, 4740, 315);

  UCheck3 = new CheckBox(&r, "UCheck3", -1, qtext(texte::UCheck3));
  UCheck3->setBounds(120, 2760, 4800, 315);

  ULabel2 = new Label(&r, "ULabel2", -1, qtext(texte::ULabel2));
  ULabel2->setBounds(120, 3285, 1200, 255);
  UCombo1 = new ComboBox(&r, "UCombo1", -1, ComboDropDown);
  UCombo1->setBounds(1440, 3240, 1500, 315);
  for (const char* rate : texte::Baudraten) UCombo1->addItem(rate);

  UCheck4 = new CheckBox(&r, "UCheck4", -1, qtext(texte::UCheck4));
  UCheck4->setBounds(120, 3765, 4980, 315);
  UCheck4->setToolTipText(qtext(texte::UCheck4Tipp));

  UCheck1->onClick = w.handler([this] { UCheck1_Click(); });
  UOption1.on(&Control::onClick, w.indexHandler([this](int i) { UOption1_Click(i); }));
  UCheck2->onClick = w.erzeugen();
  UCheck3->onClick = w.erzeugen();
  UCheck4->onClick = w.erzeugen();
  bindeBaudfeld(w, *UCombo1);
  w.verlangeVerknuepfung("SeriellSeite", [this] { return timer.gesetzt(); });
}

void SeriellSeite::verknuepfen(TimerSeiten& t) { timer.setze(t); }

int SeriellSeite::modus() const {
  for (int i = 0; i < 4; ++i)
    if (UOption1(i).value()) return i;
  return -1;
}

void SeriellSeite::UCheck1_Click() {
  const bool on = UCheck1->value() != 0;
  UFrame1->setEnabled(on);
  if (on) {
    if (timer->T1Check0->value() != 0) {
      UOption1(1).setEnabled(false);
      UOption1(3).setEnabled(false);
      hinweis(qtext(texte::Modi13NichtVerfuegbar));
    }
    const int i = modus();
    if (i >= 0) UOption1_Click(i);
    return;
  }
  UOption1(1).setEnabled(true);
  UOption1(3).setEnabled(true);
  UCombo1->setEnabled(false);
  UCheck3->setEnabled(false);
  UCheck4->setEnabled(false);
  w.aktualisiere();
}

void SeriellSeite::UOption1_Click(int index) {
  const bool t1 = index == 1 || index == 3;
  if (t1 && timer->T1Check0->value() != 0) {
    if (!konflikt(qtext(texte::Timer1AndersVerwendet))) {
      UOption1(0).setValue(true);
      return;
    }
    timer->T1Check0->setValue(0);
  }
  SperreHalter lock(w.sperre, codes.modus);
  UCombo1->setEnabled(t1);
  timer->baudgenerator(t1);
  UCheck3->setEnabled(index >= 1 && index <= 3);
  UCheck4->setEnabled(index >= 1 && index <= 3);
  UCheck2->setEnabled(index == 2 || index == 3);
  lock.freigeben();
  w.aktualisiere();
}

void SeriellSeite::startwerte() {
  UCombo1->setListIndex(5);  // "4800"
  UFrame1->setEnabled(false);
  UCombo1->setEnabled(false);
  UCheck3->setEnabled(false);
  UCheck4->setEnabled(false);
}

}  // namespace tavrin::wizards
