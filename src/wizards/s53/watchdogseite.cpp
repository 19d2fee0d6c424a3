// The watchdog page: start with one of eight periods, restart from the timer routines.
#include "platform/colors.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/felder.h"
#include "wizards/s53/seiten89.h"
#include "wizards/s53/texte89.h"

namespace tavrin::wizards {

using namespace platform;

// Builds the watchdog page and turns its choices into values for the generator. The period frame
// starts disabled and follows the start box through `WCheck1_Click`; each click on the page ends
// in `aktualisiere`. `periode` reads the selected time, and `WatchdogZeile` writes the restart
// instruction for the chosen controller.
WatchdogSeite::WatchdogSeite(AssistentBasis& wizard, Container& r) : w(wizard) {
  WCheck1 = new CheckBox(&r, "WCheck1", -1, qtext(texte89::WCheck1));
  WCheck1->setBounds(1680, 360, 2655, 315);
  WCheck1->setToolTipText(qtext(texte89::WCheck1Tipp));

  WFrame2 = new Frame(&r, "WFrame2", -1, qtext(texte89::WFrame2));
  WFrame2->setBounds(120, 840, 4935, 3135);
  WText1 = new TextBox(WFrame2, "WText1", -1, true);
  WText1->setBounds(240, 600, 3120, 2055);
  WText1->setBackColor(rgb(0xC0, 0xC0, 0xC0));
  WText1->setLocked(true);
  WText1->setText(qtext(texte89::WText1));
  const int tops[8] = {360, 685, 1010, 1335, 1660, 1985, 2310, 2640};
  for (int k = 0; k < 8; ++k) {
    auto* o = new OptionButton(WFrame2, "WOption1", k, qtext(texte89::WOption1[k]));
    o->setBounds(3480, tops[k], 1215, 315);
    WOption1.add(o);
  }
  // Preset before the handlers are attached, so it triggers no regeneration while the page is
  // still being built.
  WOption1(0).setValue(true);
  WFrame2->setEnabled(false);

  WFrame1 = new Frame(&r, "WFrame1", -1, qtext(texte89::WFrame1));
  WFrame1->setBounds(120, 4200, 4935, 855);
  WFrame1->setToolTipText(qtext(texte89::WFrame1Tipp));
  for (int i = 0; i < 3; ++i) {
    auto* c = new CheckBox(WFrame1, "WCheck2", i, qtext(texte89::WCheck2[i]));
    // The boxes start at 360, 2040 and 3720, so the last one ends at 4815, inside the frame width
    // of 4935.
    c->setBounds(360 + 1680 * i, 360, 1095, 315);
    WCheck2.add(c);
  }

  WCheck1->onClick = w.handler([this] { WCheck1_Click(); });
  WOption1.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
  WCheck2.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
}

void WatchdogSeite::WCheck1_Click() {
  WFrame2->setEnabled(WCheck1->value() != 0);
  w.aktualisiere();
}

int WatchdogSeite::periode() const {
  // The result 0 means 16 ms as well as no selection, so it can't tell whether the watchdog is on;
  // that is up to `WCheck1`.
  for (int k = 0; k < 8; ++k)
    if (WOption1(k).value()) return k;
  return 0;
}

void WatchdogZeile(Programmtext& text, bool at89s53) {
  // `orl` sets only bit 1 and leaves the enable and period bits of the register as they are. For
  // the AT89S53 the instruction reads "orl WCON, #2".
  text.zeile("\torl ", watchdogRegister(at89s53), ", #2\t; Watchdogtimer r\374cksetzen");
}

}  // namespace tavrin::wizards
