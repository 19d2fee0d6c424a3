// The serial page with a receive and a send baud generator, and "Timer 1 verwenden"
// as the 8052 layer handles it.
#include <initializer_list>

#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"
#include "wizards/layer8052/seiten8052.h"
#include "wizards/layer8052/sperrwert.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
// Decides whether the user or the serial port owns Timer 1 and Timer 2, and keeps the serial page
// in step with that. No owner is stored: it is read from the two "verwenden" boxes and the indexes
// of the generator lists, which these constants name. Switching the port on leads to the mode
// handler, which takes the timers it needs silently, while a generator picked by hand asks first.
// Setting a control can run its click handler, so handlers nest, and a held `w.sperre` keeps a
// nested run from asking or refreshing.
constexpr int Timer1 = 0, Timer2 = 1;
}  // namespace

Seriell52Seite::Seriell52Seite(AssistentBasis& wizard, Container& r, Codes c, Vorgaben v)
    : w(wizard), codes(c), vorgaben(std::move(v)) {
  // `startrate` indexes whichever list is used here, so a variant with its own rates must have an
  // entry at that position.
  if (vorgaben.baudraten.empty()) vorgaben.baudraten.assign(std::begin(texte::Baudraten), std::end(texte::Baudraten));
  const QString praefix = QString::fromLatin1(vorgaben.praefix);
  auto n = [&](const char* rest) { return praefix + QString::fromLatin1(rest); };
  const int e = vorgaben.empfangTop, s = vorgaben.sendenTop;

  UCheck1 = new CheckBox(&r, n("Check1"), -1, qtext(texte::UCheck1));
  UCheck1->setBounds(120, 120, 4800, 315);
  UCheck1->setFontBold(true);

  UFrame1 = new Frame(&r, n("Frame1"), -1, qtext(texte::UFrame1));
  UFrame1->setBounds(120, 495, 4980, 2055);
  for (int i = 0; i < 4; ++i) {
    auto* o = new OptionButton(UFrame1, n("Option1"), i, qtext(texte::UOption1_52[i]));
    o->setBounds(120, 300 + 360 * i, 4740, 315);
    UOption1.add(o);
  }
  // Selected before the click handler is attached: UOption1_Click would reach for lists that are
  // not created yet.
  UOption1(0).setValue(true);
  UCheck2 = new CheckBox(UFrame1, n("Check2"), -1, qtext(texte::UCheck2));
  UCheck2->setBounds(120, 1680, 4740, 315);

  UCheck3 = new CheckBox(&r, n("Check3"), -1, qtext(texte::UCheck3));
  UCheck3->setBounds(120, 2610, 4800, 315);

  ULabel1 = new Label(&r, n("Label1"), -1, qtext(texte::ULabel1_52));
  ULabel1->setBounds(1320, e - 240, 1680, 255);
  ULabel2 = new Label(&r, n("Label2"), -1, qtext(texte::ULabel2));
  ULabel2->setBounds(3120, e - 240, 1500, 255);
  ULabel3 = new Label(&r, n("Label3"), -1, qtext(texte::ULabel3_52));
  ULabel3->setBounds(120, e + 45, 1140, 255);
  ULabel4 = new Label(&r, n("Label4"), -1, qtext(texte::ULabel4_52));
  ULabel4->setBounds(120, s + 45, 1140, 255);

  UCombo1 = new ComboBox(&r, n("Combo1"), -1, ComboDropDownList);
  UCombo1->setBounds(1320, e, 1620, 315);
  UCombo2 = new ComboBox(&r, n("Combo2"), -1, ComboDropDownList);
  UCombo2->setBounds(1320, s, 1620, 315);
  for (ComboBox* c : {UCombo1, UCombo2}) {
    for (const char* g : texte::Generatoren) c->addItem(qtext(g));
    c->setListIndex(Timer1);  // before the handlers: the start choice raises nothing
  }
  UCombo3 = new ComboBox(&r, n("Combo3"), -1, ComboDropDown);
  UCombo3->setBounds(3120, vorgaben.mitteTop, 1500, 315);
  UCombo4 = new ComboBox(&r, n("Combo4"), -1, ComboDropDown);
  UCombo4->setBounds(3120, s, 1500, 315);
  for (ComboBox* c : {UCombo3, UCombo4})
    for (const char* rate : vorgaben.baudraten) c->addItem(qtext(rate));

  UCheck4 = new CheckBox(&r, n("Check4"), -1, qtext(texte::UCheck4_52));
  UCheck4->setBounds(120, s + 495, 4980, 495);
  UCheck4->setToolTipText(qtext(texte::UCheck4Tipp));

  UCheck1->onClick = w.handler([this] { UCheck1_Click(); });
  UOption1.on(&Control::onClick, w.indexHandler([this](int i) { UOption1_Click(i); }));
  UCombo1->onClick = w.handler([this] { UCombo1_Click(); });
  // Both lists share one handler because it compares the two generators and so needs both indexes
  // anyway.
  UCombo2->onClick = w.handler([this] { UCombo1_Click(); });
  UCheck2->onClick = w.erzeugen();
  UCheck3->onClick = w.erzeugen();
  UCheck4->onClick = w.erzeugen();
  bindeBaudfeld(w, *UCombo3);
  bindeBaudfeld(w, *UCombo4);
  w.verlangeVerknuepfung("Seriell52Seite", [this] { return timer.gesetzt() && timer2.gesetzt(); });
}

void Seriell52Seite::verknuepfen(TimerSeiten& t, Timer2Seite& t2) {
  timer.setze(t);
  timer2.setze(t2);
  timer->T1Check0->onClick = w.handler([this] { T1Check0_Click(); });
}

// Needs verknuepfen() first, since setting the generator lists can run UCombo1_Click, which uses
// both timer pages. That handler also enables UCheck4 and moves UCombo3, so the disabling and the
// final position come after the lists.
void Seriell52Seite::startwerte() {
  UCombo1->setListIndex(Timer1);
  UCombo2->setListIndex(Timer1);
  UCombo3->setListIndex(vorgaben.startrate);
  UCombo4->setListIndex(vorgaben.startrate);
  UCombo4->setVisible(false);
  for (Control* c : std::initializer_list<Control*>{UFrame1, UCombo1, UCombo2, UCombo3, UCombo4, UCheck3, UCheck4})
    c->setEnabled(false);
  UCombo3->setTop(vorgaben.mitteTop);
}

int Seriell52Seite::modus() const {
  for (int i = 0; i < 4; ++i)
    if (UOption1(i).value()) return i;
  return -1;
}

void Seriell52Seite::UCheck1_Click() {
  const bool s = UCheck1->value() != 0;
  UFrame1->setEnabled(s);
  if (!s) {
    // Undoes the block set when both timers were in own use; the next switch-on decides afresh.
    UOption1(1).setEnabled(true);
    UOption1(3).setEnabled(true);
    for (Control* c : std::initializer_list<Control*>{UCombo1, UCombo2, UCombo3, UCombo4, UCheck3, UCheck4})
      c->setEnabled(false);
    w.aktualisiere();
    return;
  }
  const bool eigen1 = timer->T1Check0->value() != 0;
  const bool eigen2 = timer2->inEigenerVerwendung();
  // Modes 1 and 3 have no timer left to clock them. A selected mode 2 stays, anything else falls
  // back to mode 0.
  if (eigen1 && eigen2) {
    UOption1(1).setEnabled(false);
    UOption1(3).setEnabled(false);
    if (!UOption1(2).value()) UOption1(0).setValue(true);
    hinweis(qtext(texte::Modi13BeideTimer));
  } else if (eigen1 || eigen2) {
    // The generators go to the timer that is still free.
    const int frei = eigen1 ? Timer2 : Timer1;
    // Held while the lists move one after the other. With Timer 1 in own use, the first step gives
    // receive = 1, send = 0, which still names Timer 1 and would raise the conflict question.
    SperreHalter lock(w.sperre, codes.umschalten);
    UCombo1->setListIndex(frei);
    UCombo2->setListIndex(frei);
    UOption1(1).setEnabled(true);
    UOption1(3).setEnabled(true);
  }
  // Called directly because the selected option may not have changed, yet its controls still have
  // to be enabled and its timers taken.
  const int i = modus();
  if (i >= 0) UOption1_Click(i);
}

// Odd modes (1 and 3) are clocked by a timer and enable the lists. UCheck4 follows the generators:
// mode 1 with both on Timer 2 disables it, mode 3 with one direction on Timer 1 enables it. The
// lock is released before the refresh, not at the end of the scope.
void Seriell52Seite::UOption1_Click(int index) {
  const bool t = index % 2 == 1;
  SperreHalter lock(w.sperre, codes.modus);
  for (Control* c : std::initializer_list<Control*>{UCombo1, UCombo2, UCombo3, UCombo4}) c->setEnabled(t);
  if (t) timerFuerModusNehmen();
  if (index != 0) {
    UCheck3->setEnabled(true);
    UCheck4->setEnabled(nutzt(Timer1) || index == 2);
  } else {
    UCheck3->setEnabled(false);
    UCheck4->setEnabled(false);
  }
  UCheck2->setEnabled(index == 2 || index == 3);
  lock.freigeben();
  w.aktualisiere();
}

void Seriell52Seite::timerFuerModusNehmen() {
  eigeneVerwendungUebernehmen();
  timer2VorTimer1Weichen();
}

void Seriell52Seite::eigeneVerwendungUebernehmen() {
  // Clears the mark on every way out. While it is set, T1Check0_Click skips timer1Zurueck(), which
  // would otherwise run the switch-on handler again in the middle of the mode change.
  struct Markiert {
    bool& b;
    ~Markiert() { b = false; }
  } markiert{uebernahme};
  uebernahme = true;
  if (timer->T1Check0->value() != 0 && nutzt(Timer1)) {
    timer->T1Check0->setValue(0);
    timer->baudgenerator(true);
  }
  if (timer2->inEigenerVerwendung() && nutzt(Timer2)) {
    timer2->T2Check0->setValue(0);
    timer2->T2Combo1->setListIndex(timer2->vorgaben.baudModus);
    // Maps the generators to the direction options: receive only gives 2+0-1 = 1, send only 0+1-1
    // = 0, both 2+1-1 = 2. The -1 for neither cannot occur, as nutzt(Timer2) was tested.
    timer2->T2Option1(2 * empfang() + senden() - 1).setValue(true);
  }
}

void Seriell52Seite::UCombo1_Click() {
  // Nested runs under a lock skip the questions and only bring the controls below into line.
  if (w.sperre.frei()) {
    // The user's choice: a timer in own use is given up only when the user says so.
    if (timer->T1Check0->value() != 0 && nutzt(Timer1)) {
      if (!konflikt(qtext(texte::Timer1AlsBaudgenerator))) {
        ausweichen(Timer2);
        return;
      }
      beendeEigeneVerwendung(*timer->T1Check0);
    }
    if (timer2->inEigenerVerwendung() && nutzt(Timer2)) {
      if (!konflikt(qtext(texte::Timer2AlsBaudgenerator))) {
        ausweichen(Timer1);
        return;
      }
      beendeEigeneVerwendung(*timer2->T2Check0);
    }
    timer2VorTimer1Weichen();
  }
  // Different generators need two rates, so the send rate appears; with one generator UCombo3
  // serves both directions and sits midway.
  const bool d = empfang() != senden();
  UCombo4->setVisible(d);
  // The Timer 2 page follows the generators only while Timer 2 is not the user's own.
  const bool t2frei = !timer2->inEigenerVerwendung();
  Timer2Seite& t2 = *timer2;
  if (d) {
    UCombo3->setTop(vorgaben.empfangTop);
    UCheck4->setEnabled(true);
    const bool genommen = w.sperre.nimm(codes.generator);
    if (t2frei) {
      t2.T2Combo1->setListIndex(t2.vorgaben.baudModus);
      if (genommen) t2.T2Option1(empfang() == Timer2 ? 1 : 0).setValue(true);
    }
  } else {
    UCombo3->setTop(vorgaben.mitteTop);
    w.sperre.nimm(codes.generator);
    if (empfang() == Timer1) {
      UCheck4->setEnabled(true);
      if (t2frei) {
        // Only a leftover baud mode is reset, together with its reload bytes; another mode
        // selected there stays.
        if (t2.T2Combo1->listIndex() == t2.vorgaben.baudModus) {
          t2.T2Combo1->setListIndex(t2.vorgaben.timerModus);
          t2.T2Text4->setText("00");
          t2.T2Text5->setText("00");
        }
        t2.T2Check1->setVisible(true);
      }
    } else {
      UCheck4->setEnabled(false);
      if (t2frei) {
        t2.T2Combo1->setListIndex(t2.vorgaben.baudModus);
        t2.T2Option1(2).setValue(true);
      }
    }
  }
  if (t2frei) {
    t2.T2Text4->setEnabled(false);
    t2.T2Text5->setEnabled(false);
    t2.T2Frame1->setEnabled(false);
  }
  w.sperre.gib(codes.generator);
  // Inside another handler the lock is still held, and the refresh is left to that handler.
  if (w.sperre.frei()) w.aktualisiere();
}

// Example: after a Yes for Timer 1 and a No for Timer 2, Timer 1 is free again and both lists go
// there.
void Seriell52Seite::ausweichen(int anderer) {
  const bool eigen = anderer == Timer1 ? timer->T1Check0->value() != 0 : timer2->inEigenerVerwendung();
  if (!eigen) {
    // The nested clicks of the lists finish the page.
    UCombo1->setListIndex(anderer);
    UCombo2->setListIndex(anderer);
    return;
  }
  // Both timers stay the user's: no mode clocked by a timer is left, as when the port is
  // switched on with both in use. Asking about the other timer would only ask back.
  UCheck1_Click();
}

void Seriell52Seite::timer2VorTimer1Weichen() {
  if (!(UCheck1->value() != 0 && nutzt(Timer1) && timer2->taktetSeriellenPort())) return;
  const int modus = this->modus();
  if (modus != 1 && modus != 3) return;
  // Borrowed, not set: this can run inside UOption1_Click, whose own lock must still hold
  // afterwards.
  SperrwertLeihen halten(w.sperre, codes.generator);
  timer2->T2Check0->setValue(0);
  timer2->T2Combo1->setListIndex(timer2->vorgaben.timerModus);
}

void Seriell52Seite::beendeEigeneVerwendung(CheckBox& verwenden) {
  if (!vorgaben.jaUnterSperre) {
    verwenden.setValue(0);
    return;
  }
  // With the lock held, timer1Zurueck() returns at once, so unticking Timer 1 does not rerun the
  // switch-on handler while the generator choice is still being handled.
  SperrwertSetzen halten(w.sperre, codes.generator);
  verwenden.setValue(0);
}

void Seriell52Seite::T1Check0_Click() {
  TimerSeiten& t = *timer;
  const bool u = t.T1Check0->value() != 0;
  if (u && timer1Beansprucht()) {
    if (!konflikt(qtext(texte::Timer1Baudgenerator))) {
      // Must be set before the box is unticked: the click raised by that finds the mark, clears it
      // and leaves the Timer 1 fields as they are.
      konfliktAbgelehnt = true;
      t.T1Check0->setValue(0);
      return;
    }
    timer1Abgeben();
  }
  if (konfliktAbgelehnt) {
    konfliktAbgelehnt = false;
    return;
  }
  if (t.T0Combo1->listIndex() == 3 && t.T1Check0->value() != 0) hinweis(qtext(texte::Timer1Modus3Hinweis));
  for (Control* c : std::initializer_list<Control*>{t.T1Frame1, t.T1Combo1, t.T1Text1, t.T1Text2, t.T1Check2,
                                                    t.T1Command1})
    c->setEnabled(u);
  if (UCheck1->value() != 0 && !u && !uebernahme) timer1Zurueck();
  w.aktualisiere();
}

// Switching the port off disables UCombo1, which ends the claim that beansprucht() reports. The
// lock is free again before T1Check0_Click reaches its own refresh.
void Seriell52Seite::timer1Abgeben() {
  SperrwertSetzen halten(w.sperre, codes.generator);
  UCheck1->setValue(0);
}

// Runs the switch-on logic again, so that modes 1 and 3 return when both timers had been taken.
// Setting the lock outright loses nothing here, because it was just found free.
void Seriell52Seite::timer1Zurueck() {
  if (!w.sperre.frei()) return;
  SperrwertSetzen halten(w.sperre, codes.timer1Frei);
  UCheck1_Click();
}

}  // namespace tavrin::wizards
