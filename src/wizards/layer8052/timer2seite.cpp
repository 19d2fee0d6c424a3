// The Timer 2 page: own use, mode, start and reload values, the reload calculator,
// T2EX as an extra interrupt, and the direction Timer 2 clocks as baud generator.
#include <initializer_list>

#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/vbstring.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/seiten8052.h"
#include "wizards/layer8052/sperrwert.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

using namespace platform;

// Builds the Timer 2 page's controls and keeps them in step with two choices: own use of the timer
// and its mode. verknuepfen has to supply the serial and system pages before a click handler runs,
// since the handlers reach into both; startwerte then selects the first mode. T2Check0_Click
// settles who owns Timer 2 and passes on to T2Combo1_Click, which shows what the mode needs. Where
// the serial port already claims a timer, the user is asked and one claim is withdrawn. Accepted
// choices end in w.aktualisiere().
const Interruptform& interrupts8052() {
  static const Interruptform f = [] {
    Interruptform r = interrupts8051();
    r.zeilen.push_back({texte::ICheck1Timer2,
                        {"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt", {"ET2", "Timer 2 Interrupt freigeben"},
                         {"PT2", "Priorit\344t f\374r Timer 2 Interrupt"}}});
    r.eaNurMitQuelle = true;
    return r;
  }();
  return f;
}

Timer2Seite::Timer2Seite(AssistentBasis& wizard, Container& r, Codes c, Vorgaben v)
    : w(wizard), codes(c), vorgaben(std::move(v)) {
  // An empty list means the ten 80C52 modes. This has to come before the combo box is filled,
  // because its list index is used directly as index into vorgaben.modi.
  if (vorgaben.modi.empty()) vorgaben.modi = timer2Modi8052();

  T2Check0 = new CheckBox(&r, "T2Check0", -1, qtext(texte::T2Check0));
  T2Check0->setBounds(120, 120, 4800, 315);
  T2Check0->setFontBold(true);
  T2Combo1 = new ComboBox(&r, "T2Combo1", -1, ComboDropDownList);
  T2Combo1->setBounds(120, 540, 4980, 315);
  for (const Timer2Modus& m : vorgaben.modi) T2Combo1->addItem(qtext(m.text));
  T2Combo1->setEnabled(false);

  T2Check1 = new CheckBox(&r, "T2Check1", -1, qtext(texte::T2Check1));
  T2Check1->setBounds(120, 975, 4980, 495);
  T2Frame1 = new Frame(&r, "T2Frame1");
  T2Frame1->setBorderStyle(0);
  T2Frame1->setBounds(120, 1530, 4980, 375);
  for (int i = 0; i < 3; ++i) {
    auto* o = new OptionButton(T2Frame1, "T2Option1", i, qtext(texte::T2Option1[i]));
    o->setBounds(1560 * i, 30, i == 2 ? 1860 : 1500, 315);
    T2Option1.add(o);
  }
  // Chosen before the option handlers are attached, so this default starts no regeneration.
  T2Option1(2).setValue(true);
  T2Frame1->setVisible(false);
  T2Frame1->setEnabled(false);

  auto label = [&](const char* name, int i, int left, int top) {
    auto* l = new Label(&r, name, -1, qtext(texte::T2Label[i]));
    l->setBounds(left, top, 1620, 255);
    return l;
  };
  auto hexbox = [&](const char* name, int left, int top) {
    auto* t = new TextBox(&r, name);
    t->setBounds(left, top, 495, 315);
    t->setText("00");
    t->setToolTipText(qtext(texte::T2HexfeldTipp));
    t->setEnabled(false);
    return t;
  };
  T2Label1 = label("T2Label1", 0, 120, 2055);
  T2Text2 = hexbox("T2Text2", 1800, 2010);
  T2Label3 = label("T2Label3", 2, 2460, 2055);
  T2Text4 = hexbox("T2Text4", 4560, 2010);
  T2Label2 = label("T2Label2", 1, 120, 2475);
  T2Text3 = hexbox("T2Text3", 1800, 2430);
  T2Label4 = label("T2Label4", 3, 2460, 2475);
  T2Text5 = hexbox("T2Text5", 4560, 2430);

  T2Command1 = new CommandButton(&r, "T2Command1", -1, qtext(texte::T2Command1));
  T2Command1->setBounds(2460, 2910, 2100, 375);
  T2Command1->setEnabled(false);

  T2Text1 = new TextBox(&r, "T2Text1", -1, true);
  T2Text1->setBounds(120, 3420, 4980, 1680);
  T2Text1->setLocked(true);
  T2Text1->setText(qtext(texte::T2Text1Start));

  T2Check0->onClick = w.handler([this] { T2Check0_Click(); });
  T2Combo1->onClick = w.handler([this] { T2Combo1_Click(); });
  T2Command1->onClick = w.handler([this] { T2Command1_Click(); });
  T2Check1->onClick = w.erzeugen();
  T2Option1.on(&Control::onClick, w.indexHandler([this](int) { w.aktualisiere(); }));
  for (TextBox* t : {T2Text2, T2Text3, T2Text4, T2Text5}) bindeHexfeld(w, *t, "00");
  w.verlangeVerknuepfung("Timer2Seite", [this] { return seriell.gesetzt() && system.gesetzt(); });
}

void Timer2Seite::verknuepfen(Seriell52Seite& s, SystemSeite& sys) {
  seriell.setze(s);
  system.setze(sys);
}

void Timer2Seite::startwerte() {
  T2Combo1->setListIndex(vorgaben.timerModus);
  // The mode's click hides this box unless the mode has T2EX, so it is shown again afterwards.
  T2Check1->setVisible(true);
  // The mode's click enables the reload boxes; unused, Timer 2 keeps them all disabled.
  const bool u = inEigenerVerwendung();
  for (Control* c : std::initializer_list<Control*>{T2Text2, T2Text3, T2Text4, T2Text5}) c->setEnabled(u);
}

void Timer2Seite::T2Check0_Click() {
  const bool u = inEigenerVerwendung();
  if (u && seriell->beansprucht(1)) {
    if (!konflikt(qtext(texte::Timer2Baudgenerator))) {
      // setValue(0) raises the click a second time. The flag must be set first, so that the nested
      // call ends early and leaves the enabled states and the serial page alone; that call also
      // clears the flag.
      konfliktAbgelehnt = true;
      T2Check0->setValue(0);
      return;
    }
    SperrwertSetzen halten(w.sperre, seriell->codes.generator);
    seriell->UCheck1->setValue(0);
  }
  if (konfliktAbgelehnt) {
    konfliktAbgelehnt = false;
    return;
  }
  // Own use enables all four byte boxes, the reload pair included. T2Combo1_Click has to run after
  // this, as it disables that pair again for the capture modes.
  for (Control* c :
       std::initializer_list<Control*>{T2Text2, T2Text3, T2Text4, T2Text5, T2Combo1, T2Command1, T2Frame1})
    c->setEnabled(u);
  if (!u) {
    T2Check1->setVisible(true);
  } else {
    SperrwertSetzen halten(w.sperre, codes.modusWaehlen);
    T2Combo1_Click();
  }
  if (seriell->UCheck1->value() != 0 && !u && !seriell->uebernahme) {
    // The serial page offers Timer 2 again.
    SperreHalter lock(w.sperre, codes.seriell);
    seriell->UCheck1->setValue(0);
    seriell->UCheck1->setValue(1);
  }
  w.aktualisiere();
}

// Null when nothing is selected or the index lies outside the list; the pointer refers into
// vorgaben.modi and lasts only while that vector is unchanged.
const Timer2Modus* Timer2Seite::modus() const {
  const int i = T2Combo1->listIndex();
  return i >= 0 && i < static_cast<int>(vorgaben.modi.size()) ? &vorgaben.modi[size_t(i)] : nullptr;
}

bool Timer2Seite::taktetSeriellenPort() const {
  const Timer2Modus* m = modus();
  return inEigenerVerwendung() && m && m->richtung;
}

void Timer2Seite::T2Combo1_Click() {
  // A baud mode of the user's own would clock the port that Timer 1 clocks: one of the
  // two claims has to go.
  if (taktetSeriellenPort() && seriell->beansprucht(0)) {
    if (!konflikt(qtext(texte::SeriellMitTimer1))) {
      const int n = static_cast<int>(vorgaben.modi.size());
      // After a refusal the list returns to the last accepted mode, unless that is a baud mode,
      // which would bring up the same question again; then the preset takes over. The new index
      // raises another click, and that call does the rest of the work.
      const bool zurueck = letzterModus >= 0 && letzterModus < n && !vorgaben.modi[size_t(letzterModus)].richtung;
      T2Combo1->setListIndex(zurueck ? letzterModus : vorgaben.timerModus);
      return;
    }
    SperrwertLeihen halten(w.sperre, seriell->codes.generator);
    seriell->UCheck1->setValue(0);
  }
  // Recorded only past the conflict check, so a refused baud mode never becomes the mode to return
  // to.
  letzterModus = T2Combo1->listIndex();
  // Everything that depends on the mode goes back to a neutral state first; the flags below then
  // show or lock what this mode needs, and nothing is left from the previous one.
  T2Command1->setVisible(false);
  T2Check1->setVisible(false);
  T2Frame1->setVisible(false);
  T2Text4->setEnabled(true);
  T2Text5->setEnabled(true);
  const int index = T2Combo1->listIndex();
  if (index >= 0 && index < static_cast<int>(vorgaben.modi.size())) {
    const Timer2Modus& m = vorgaben.modi[size_t(index)];
    if (m.rechner) T2Command1->setVisible(true);
    if (m.reloadGesperrt) {
      T2Text4->setEnabled(false);
      T2Text5->setEnabled(false);
    }
    if (m.t2ex) T2Check1->setVisible(true);
    if (m.richtung) T2Frame1->setVisible(true);
  }
  w.aktualisiere();
}

void Timer2Seite::T2Command1_Click() {
  const int index = T2Combo1->listIndex();
  int teiler = 12;
  if (index >= 0 && index < static_cast<int>(vorgaben.modi.size())) teiler = vorgaben.modi[size_t(index)].teiler;
  // 12 stands for the timer's own clock, which a wizard may run faster.
  const double t = teiler == 12 && timerTeiler ? timerTeiler() : double(teiler);
  const int64_t reload = reload16Vorgeben(qtext(texte::Timer2Autoreload), *system->SText1, t);
  // A negative result stands for no value: the boxes and the preview stay as they are.
  if (reload < 0) return;
  // Both bytes under the lock, then one regeneration: a low byte that stays the same
  // raises no Change, and the preview must still show the new high byte.
  SperreHalter lock(w.sperre, codes.rechner);
  // T2Text5 takes the high byte and T2Text4 the low one: reload 64536 gives FC and 18.
  T2Text5->setText(qtext(hex2(reload / 256)));
  T2Text4->setText(qtext(hex2(reload % 256)));
  // Released by hand, since the lock would otherwise last to the end of the method and cover the
  // regeneration too.
  lock.freigeben();
  w.aktualisiere();
}

}  // namespace tavrin::wizards
