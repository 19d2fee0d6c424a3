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
    : Seriell0Seite(wizard, r0, c, Vorgaben{t::UOption3, 15}) {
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
    if (ohneUeberlauf(leadnum, ansi(U1Combo1->text())) == 0) U1Combo1->setText("19200");
  };
}

void Seriell517Seite::U1Check0_Click() {
  const bool an = angehakt(U1Check0);
  U1Frame1->setEnabled(an);
  U1Line1->setVisible(!an);
  w.aktualisiere();
}

}  // namespace tavrin::wizards
