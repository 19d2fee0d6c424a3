// The interrupt page: sources, high priority, triggers of the external interrupts and
// global enable. Every control only regenerates.
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
std::vector<QString> zeilen8051() {
  std::vector<QString> z;
  for (const char* c : texte::ICheck1) z.push_back(qtext(c));
  return z;
}
}  // namespace

InterruptSeite::InterruptSeite(AssistentBasis& wizard, Container& r) : InterruptSeite(wizard, r, zeilen8051()) {}

InterruptSeite::InterruptSeite(AssistentBasis& wizard, Container& r, const std::vector<QString>& zeilen)
    : w(wizard) {
  ICheck0 = new CheckBox(&r, "ICheck0", -1, qtext(texte::ICheck0));
  ICheck0->setBounds(120, 120, 4200, 315);
  ICheck0->setFontBold(true);
  Label1 = new Label(&r, "Label1", -1, qtext(texte::HohePrioritaet));
  Label1->setBounds(3840, 540, 1260, 255);

  int top = 900;
  for (size_t i = 0; i < zeilen.size(); ++i) {
    const int row = static_cast<int>(i);
    auto* use = new CheckBox(&r, "ICheck1", row, zeilen[i]);
    use->setBounds(120, top, 3600, 315);
    ICheck1.add(use);
    auto* prio = new CheckBox(&r, "ICheck2", row);
    prio->setBounds(4320, top, 315, 315);
    ICheck2.add(prio);
    top += 390;
    if (row == 0 || row == 2) {
      auto* pic = new PictureBox(&r, row == 0 ? "IPicture1" : "IPicture2");
      pic->setBounds(480, top - 30, 3240, 630);
      auto& options = row == 0 ? IOption1 : IOption2;
      const auto& captions = row == 0 ? texte::IOption1 : texte::IOption2;
      for (int k = 0; k < 2; ++k) {
        auto* o = new OptionButton(pic, row == 0 ? "IOption1" : "IOption2", k, qtext(captions[k]));
        o->setBounds(0, 300 * k, 3240, 300);
        options.add(o);
      }
      options(0).setValue(true);
      (row == 0 ? IPicture1 : IPicture2) = pic;
      top += 660;
    }
  }

  ICheck0->onClick = w.erzeugen();
  const auto regenerate = w.indexHandler([this](int) { w.aktualisiere(); });
  ICheck1.on(&Control::onClick, regenerate);
  ICheck2.on(&Control::onClick, regenerate);
  IOption1.on(&Control::onClick, regenerate);
  IOption2.on(&Control::onClick, regenerate);
}

bool InterruptSeite::benutzt(int i) const {
  return (ICheck1.exists(i) && ICheck1(i).value() != 0) || (ICheck2.exists(i) && ICheck2(i).value() != 0);
}

bool InterruptSeite::irgendeineBenutzt() const {
  for (int i : ICheck1.indexes())
    if (benutzt(i)) return true;
  return false;
}

}  // namespace tavrin::wizards
