// The C517's two serial port pages.
#include "runtime/numtext.h"
#include "wizards/c517/assistent517.h"
#include "wizards/c517/texte517.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"
#include "platform/colors.h"

namespace tavrin::wizards {

using namespace platform;
namespace t = texte517;

Seriell517Seite::Seriell517Seite(AssistentBasis& wizard, Container& r0, Container& r1, Codes c)
    : w(wizard), codes(c) {
  // ---- port 0
  UCheck1 = new CheckBox(&r0, "UCheck1", -1, qtext(t::UCheck1));
  UCheck1->setBounds(120, 120, 4980, 315);
  UCheck1->setFontBold(true);
  UFrame1 = new Frame(&r0, "UFrame1", -1, qtext(t::UFrame1));
  UFrame1->setBounds(120, 480, 4980, 2700);
  UFrame1->setEnabled(false);
  for (int i = 0; i < 4; ++i) {
    auto* o = new OptionButton(UFrame1, "UOption1", i, qtext(t::UOption1[i]));
    o->setBounds(120, 300 + 360 * i, 4740, 255);
    UOption1.add(o);
  }
  UOption1(0).setValue(true);
  UCheck2 = new CheckBox(UFrame1, "UCheck2", -1, qtext(t::UCheck2));
  UCheck2->setBounds(120, 1740, 4740, 255);
  UCheck3 = new CheckBox(UFrame1, "UCheck3", -1, qtext(t::UCheck3));
  UCheck3->setBounds(120, 2040, 4740, 255);
  UCheck3->setToolTipText(qtext(t::UCheck3Tipp));
  UCheck3->setEnabled(false);
  UCheck4 = new CheckBox(UFrame1, "UCheck4", -1, qtext(t::UCheck4));
  UCheck4->setBounds(120, 2340, 4740, 255);
  UCheck4->setEnabled(false);

  UFrame2 = new Frame(&r0, "UFrame2", -1, qtext(t::UFrame2));
  UFrame2->setBounds(120, 3300, 4980, 1200);
  UFrame2->setVisible(false);
  UOption2 = new OptionButton(UFrame2, "UOption2", -1, qtext(t::UOption2));
  UOption2->setBounds(120, 300, 2400, 255);
  UOption2->setValue(true);
  UOption3 = new OptionButton(UFrame2, "UOption3", -1, qtext(t::UOption3));
  UOption3->setBounds(120, 660, 2400, 255);
  ULabel2 = new Label(UFrame2, "ULabel2", -1, qtext(t::ULabel2));
  ULabel2->setBounds(2760, 300, 1200, 255);
  UCombo1 = new ComboBox(UFrame2, "UCombo1", -1, ComboDropDown);
  UCombo1->setBounds(2760, 600, 1500, 315);
  UCombo1->setToolTipText(qtext(t::UCombo1Tipp));
  for (const char* r : t::Raten0) UCombo1->addItem(r);

  // ---- port 1
  U1Frame1 = new Frame(&r1, "U1Frame1", -1, QString());
  U1Frame1->setBounds(120, 240, 4980, 3000);
  U1Frame1->setEnabled(false);
  U1Check0 = new CheckBox(&r1, "U1Check0", -1, qtext(t::U1Check0));
  U1Check0->setBounds(240, 120, 3000, 255);
  U1Check0->setFontBold(true);
  U2Option1 = new OptionButton(U1Frame1, "U2Option1", -1, qtext(t::U2Option1));
  U2Option1->setBounds(240, 360, 2400, 255);
  U2Option1->setValue(true);
  U2Option2 = new OptionButton(U1Frame1, "U2Option2", -1, qtext(t::U2Option2));
  U2Option2->setBounds(240, 720, 2400, 255);
  for (int i = 0; i < 2; ++i) {
    auto* l = new Label(U1Frame1, "U1Label1", i, qtext(t::U1Label1[i]));
    l->setBounds(i == 0 ? 2880 : 240, i == 0 ? 360 : 1200, i == 0 ? 1200 : 4500, 255);
    U1Label1.add(l);
  }
  U1Combo1 = new ComboBox(U1Frame1, "U1Combo1", -1, ComboDropDown);
  U1Combo1->setBounds(2880, 660, 1500, 315);
  U1Combo1->setToolTipText(qtext(t::U1Combo1Tipp));
  for (const char* r : t::Raten1) U1Combo1->addItem(r);
  U1Check1 = new CheckBox(U1Frame1, "U1Check1", -1, qtext(t::U1Check1));
  U1Check1->setBounds(240, 1680, 4500, 255);
  U1Check2 = new CheckBox(U1Frame1, "U1Check2", -1, qtext(t::U1Check2));
  U1Check2->setBounds(240, 2040, 4500, 255);
  U1Line1 = new Line(U1Frame1, "U1Line1");
  U1Line1->setPoints(0, 3000, 4980, 0);
  U1Line1->setBorderColor(rgb(255, 0, 0));
  U1Line1->setBorderWidth(2);

  // ---- handlers
  UCheck1->onClick = w.handler([this] { UCheck1_Click(); });
  UOption1.on(&Control::onClick, w.indexHandler([this](int i) { UOption1_Click(i); }));
  for (Control* k : std::initializer_list<Control*>{UCheck2, UCheck3, UCheck4, UOption2, UOption3})
    k->onClick = w.erzeugen();
  bindeBaudfeld(w, *UCombo1);
  U1Check0->onClick = w.handler([this] { U1Check0_Click(); });
  U2Option1->onClick = w.handler([this] {
    U1Check1->setEnabled(true);
    w.aktualisiere();
  });
  U2Option2->onClick = w.handler([this] {
    U1Check1->setEnabled(false);
    w.aktualisiere();
  });
  U1Check1->onClick = w.erzeugen();
  U1Check2->onClick = w.erzeugen();
  U1Combo1->onChange = w.erzeugen();
  U1Combo1->onClick = w.erzeugen();
  U1Combo1->onKeyPress = [](int& key) { DezTaste(key); };
  U1Combo1->onLostFocus = [this] {
    if (leadnum(ansi(U1Combo1->text())) == 0) U1Combo1->setText("19200");
  };
  w.verlangeVerknuepfung("Seriell517Seite", [this] { return timer.gesetzt(); });
}

int Seriell517Seite::modus() const {
  for (int i = 0; i < 4; ++i)
    if (UOption1(i).value()) return i;
  return -1;
}

void Seriell517Seite::UCheck1_Click() {
  const bool an = UCheck1->value() == 1;
  UFrame1->setEnabled(an);
  UFrame2->setEnabled(an);
  if (!an) {
    w.aktualisiere();
    return;
  }
  if (timer->T1Check0->value() != 0) {
    UOption2->setEnabled(false);
    UOption3->setValue(true);
  } else {
    UOption2->setEnabled(true);
  }
  UOption1_Click(modus());
}

void Seriell517Seite::UOption1_Click(int i) {
  SperreHalter lock(w.sperre, codes.modus);
  UFrame2->setVisible(i == 1 || i == 3);
  UCheck3->setEnabled(i > 0);
  UCheck4->setEnabled(i > 0);
  UCheck2->setEnabled(i >= 2);
  lock.freigeben();
  w.aktualisiere();
}

void Seriell517Seite::U1Check0_Click() {
  const bool an = angehakt(U1Check0);
  U1Frame1->setEnabled(an);
  U1Line1->setVisible(!an);
  w.aktualisiere();
}

}  // namespace tavrin::wizards
