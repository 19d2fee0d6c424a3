// The system page: clock, stack, RAM clear, register bank, LCALL and comment.
#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "runtime/tasten.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

SystemSeite::SystemSeite(AssistentBasis& wizard, Container& r, const Vorgaben& v) : w(wizard), vorgaben(v) {
  const int b = v.breite;
  const int unten = ZeilenAbstand * v.zusatzzeilen;  // rows below the wizard's own move down
  SLabel1 = new Label(&r, "SLabel1", -1, qtext(texte::SLabel1));
  SLabel1->setBounds(120, 150, 2400, 255);
  SText1 = new TextBox(&r, "SText1");
  SText1->setBounds(2640, 105, 1200, 315);
  if (v.maxLaengen) SText1->setMaxLength(10);
  SText1->setToolTipText(qtext(texte::SText1Tipp));
  SText1->setText(v.takt);

  SLabel2 = new Label(&r, "SLabel2", -1, qtext(texte::SLabel2));
  SLabel2->setBounds(120, 630, 2880, 255);
  SText2 = new TextBox(&r, "SText2");
  SText2->setBounds(3000, 585, 495, 315);
  SText2->setToolTipText(qtext(texte::SText2Tipp));
  SText2->setText(v.stack);

  SCheck1 = new CheckBox(&r, "SCheck1", -1, qtext(v.ramText ? v.ramText : texte::SCheck1));
  SCheck1->setBounds(120, 1065, b, 555);
  SLabel3 = new Label(&r, "SLabel3", -1, qtext(texte::SLabel3));
  SLabel3->setBounds(480, 1740, 375, 255);
  SText3 = new TextBox(&r, "SText3");
  SText3->setBounds(900, 1695, 495, 315);
  SText3->setToolTipText(qtext(texte::SText3Tipp));
  SText3->setText("01");
  SText3->setEnabled(false);
  SLabel4 = new Label(&r, "SLabel4", -1, qtext(texte::SLabel4));
  SLabel4->setBounds(1620, 1740, 375, 255);
  SText4 = new TextBox(&r, "SText4");
  SText4->setBounds(2040, 1695, 495, 315);
  SText4->setToolTipText(qtext(texte::SText4Tipp));
  SText4->setText("FF");
  SText4->setEnabled(false);

  SLabel5 = new Label(&r, "SLabel5", -1, qtext(texte::SLabel5));
  SLabel5->setBounds(120, 2310, 1335, 255);
  SCombo1 = new ComboBox(&r, "SCombo1", -1, ComboDropDownList);
  SCombo1->setBounds(1560, 2265, 780, 315);
  for (const char* bank : {"0", "1", "2", "3"}) SCombo1->addItem(bank);

  SCheck2 = new CheckBox(&r, "SCheck2", -1, qtext(texte::SCheck2));
  SCheck2->setBounds(120, 2790, b, 315);
  SCheck2->setToolTipText(qtext(texte::SCheck2Tipp));

  SLabel6 = new Label(&r, "SLabel6", -1, qtext(texte::SLabel6));
  SLabel6->setBounds(120, 3300 + unten, 2400, 255);
  SText5 = new TextBox(&r, "SText5");
  SText5->setBounds(120, 3570 + unten, b, 315);

  SCommand1 = new CommandButton(&r, "SCommand1", -1, qtext(texte::SCommand1));
  SCommand1->setBounds(120, 4290 + unten, 2100, 375);

  // Handlers, set after the start texts so that building the page regenerates nothing.
  SText1->onChange = w.handler([this] { SText1_Change(); });
  SText1->onKeyPress = [](int& key) { KommaTaste(key); };
  SText1->onLostFocus = [this] { SText1_LostFocus(); };
  bindeHexfeld(w, *SText2, "0", v.maxLaengen);
  bindeHexfeld(w, *SText3, QString(), false);
  SText3->onLostFocus = w.handler([this] { SText3_LostFocus(); });
  bindeHexfeld(w, *SText4, QString(), false);
  SText4->onLostFocus = w.handler([this] { SText4_LostFocus(); });
  SText5->onChange = w.erzeugen();
  SCheck1->onClick = w.handler([this] { SCheck1_Click(); });
  SCheck2->onClick = w.erzeugen();
  SCombo1->onClick = w.erzeugen();
  SCommand1->onClick = w.handler([this] { SCommand1_Click(); });
}

void SystemSeite::SText1_Change() {
  const std::string t = ansi(SText1->text());
  if (t.empty()) return;
  w.taktTitelSetzen();
  if ((taktLesen ? taktLesen() : runtime::CSng(t)) != 0) w.aktualisiere();
}

void SystemSeite::SText1_LostFocus() {
  const QString standard = vorgaben.taktErsatz;
  try {
    if (SText1->text().isEmpty()) SText1->setText(standard);
    if ((taktLesen ? taktLesen() : runtime::CDbl(ansi(SText1->text()))) == 0) SText1->setText(standard);
    if (nachTaktpruefung) nachTaktpruefung();
    w.aktualisiere();
  } catch (const TestScriptError&) {
    throw;
  } catch (...) {
    // Whatever went wrong, the clock becomes usable again, without a message.
    w.handler([this, standard] {
      SText1->setText(standard);
      w.aktualisiere();
    })();
  }
}

void SystemSeite::SText3_LostFocus() {
  if (hexval(ansi(SText3->text())) == 0) SText3->setText("01");
  if (hexval(ansi(SText3->text())) == 0xFF) SText3->setText("FE");
}

void SystemSeite::SText4_LostFocus() {
  const uint32_t start = hexval(ansi(SText3->text()));
  const uint32_t ende = hexval(ansi(SText4->text()));
  if (ende <= start) SText4->setText(qtext(hex2(int64_t(start) + 1)));
}

void SystemSeite::SCheck1_Click() {
  const bool on = SCheck1->value() != 0;
  SText3->setEnabled(on);
  SText4->setEnabled(on);
  w.aktualisiere();
}

void SystemSeite::SCommand1_Click() {
  SperreHalter lock(w.sperre, vorgaben.codeZuruecksetzen);
  SText2->setText(vorgaben.stack);
  SCheck1->setValue(0);
  SCheck2->setValue(0);
  SCombo1->setListIndex(0);
  if (zuruecksetzen) zuruecksetzen();
  lock.freigeben();
  w.aktualisiere();
}

}  // namespace tavrin::wizards
