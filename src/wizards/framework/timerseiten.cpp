// The Timer 0 and Timer 1 pages: modes, timer or counter, gate, start values, run
// bits, the mode-3 coupling, the claim of the serial port on Timer 1 and the
// "Frequenz vorgeben" calculators.
#include <initializer_list>

#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

QString modusText(int modus, const char* wort) {
  switch (modus) {
    case 0: return "Modus 0, 13-Bit " + qtext(wort);
    case 1: return "Modus 1, 16-Bit " + qtext(wort);
    default: return "Modus 2, 8-Bit Autoreload " + qtext(wort);
  }
}

QString gateText(int timer, const char* wort) {
  const QString n = QString::number(timer);
  const QString w = qtext(wort);
  return "Gate Control. High-Pegel an INT" + n + ": " + w + " " + n + " l" + qtext("\344") + "uft, Low-Pegel an INT" +
         n + ": " + w + " " + n + " steht.";
}

QString timer1Modus3(const char* wort) { return "Modus 3, " + qtext(wort) + " 1 steht."; }

}  // namespace

namespace {

// The Timer 1 page, everything disabled until "Timer 1 verwenden".
void timer1Bauen(TimerSeiten& s, Container& r1) {
  // Timer 1
  s.T1Check0 = new CheckBox(&r1, "T1Check0", -1, qtext(texte::T1Check0));
  s.T1Check0->setBounds(120, 120, 4800, 315);
  s.T1Check0->setFontBold(true);
  s.T1Label1 = new Label(&r1, "T1Label1", -1, qtext(texte::T1Label1));
  s.T1Label1->setBounds(120, 555, 2400, 255);
  s.T1Combo1 = new ComboBox(&r1, "T1Combo1", -1, ComboDropDownList);
  s.T1Combo1->setBounds(120, 825, 4980, 315);
  for (int i = 0; i < 3; ++i) s.T1Combo1->addItem(modusText(i, texte::WortTimer));
  s.T1Combo1->addItem(timer1Modus3(texte::WortTimer));
  s.T1Combo1->setEnabled(false);
  s.T1Frame1 = new Frame(&r1, "T1Frame1", -1, qtext(texte::Betriebsart));
  s.T1Frame1->setBounds(120, 1260, 4980, 1590);
  s.T1Frame1->setEnabled(false);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(s.T1Frame1, "T1Option1", i, qtext(texte::T1Option1[i]));
    o->setBounds(120, 300 + 330 * i, 4740, 315);
    s.T1Option1.add(o);
  }
  s.T1Option1(0).setValue(true);
  s.T1Check1 = new CheckBox(s.T1Frame1, "T1Check1", -1, gateText(1, texte::WortTimer));
  s.T1Check1->setBounds(120, 990, 4740, 495);
  s.T1Label2 = new Label(&r1, "T1Label2", -1, "Timer 1 Lowbyte");
  s.T1Label2->setBounds(120, 2985, 1800, 255);
  s.T1Text1 = new TextBox(&r1, "T1Text1");
  s.T1Text1->setBounds(2040, 2940, 495, 315);
  s.T1Text1->setText("00");
  s.T1Text1->setEnabled(false);
  s.T1Label3 = new Label(&r1, "T1Label3", -1, "Timer 1 Highbyte");
  s.T1Label3->setBounds(120, 3405, 1800, 255);
  s.T1Text2 = new TextBox(&r1, "T1Text2");
  s.T1Text2->setBounds(2040, 3360, 495, 315);
  s.T1Text2->setText("00");
  s.T1Text2->setEnabled(false);
  s.T1Command1 = new CommandButton(&r1, "T1Command1", -1, qtext(texte::FrequenzVorgeben));
  s.T1Command1->setBounds(2880, 3330, 2100, 375);
  s.T1Command1->setToolTipText(qtext(texte::FrequenzVorgebenTipp));
  s.T1Command1->setEnabled(false);
  s.T1Command1->setVisible(false);
  s.T1Check2 = new CheckBox(&r1, "T1Check2", -1, qtext(texte::RunTimer1));
  s.T1Check2->setBounds(120, 3840, 2100, 315);
  s.T1Check2->setToolTipText(qtext(texte::RunTimer1Tipp));
  s.T1Check2->setEnabled(false);
  s.T1Text3 = new TextBox(&r1, "T1Text3", -1, true);
  s.T1Text3->setBounds(120, 4260, 4980, 840);
  s.T1Text3->setLocked(true);
}

}  // namespace

TimerSeiten::TimerSeiten(AssistentBasis& wizard, Container& r0, Container& r1, Codes c) : w(wizard), codes(c) {
  // Timer 0
  T0Label1 = new Label(&r0, "T0Label1", -1, qtext(texte::T0Label1));
  T0Label1->setBounds(120, 150, 2400, 255);
  T0Combo1 = new ComboBox(&r0, "T0Combo1", -1, ComboDropDownList);
  T0Combo1->setBounds(120, 420, 4980, 315);
  for (int i = 0; i < 3; ++i) T0Combo1->addItem(modusText(i, texte::WortTimer));
  T0Combo1->addItem(qtext(texte::T0Modus3));
  T0Frame1 = new Frame(&r0, "T0Frame1", -1, qtext(texte::Betriebsart));
  T0Frame1->setBounds(120, 870, 4980, 1590);
  for (int i = 0; i < 2; ++i) {
    auto* o = new OptionButton(T0Frame1, "T0Option1", i, qtext(texte::T0Option1[i]));
    o->setBounds(120, 300 + 330 * i, 4740, 315);
    T0Option1.add(o);
  }
  T0Option1(0).setValue(true);
  T0Check1 = new CheckBox(T0Frame1, "T0Check1", -1, gateText(0, texte::WortTimer));
  T0Check1->setBounds(120, 990, 4740, 495);
  T0Label2 = new Label(&r0, "T0Label2", -1, "Timer 0 Lowbyte");
  T0Label2->setBounds(120, 2610, 1800, 255);
  T0Text1 = new TextBox(&r0, "T0Text1");
  T0Text1->setBounds(2040, 2565, 495, 315);
  T0Text1->setText("00");
  T0Label3 = new Label(&r0, "T0Label3", -1, "Timer 0 Highbyte");
  T0Label3->setBounds(120, 3030, 1800, 255);
  T0Text2 = new TextBox(&r0, "T0Text2");
  T0Text2->setBounds(2040, 2985, 495, 315);
  T0Text2->setText("00");
  T0Command1 = new CommandButton(&r0, "T0Command1", -1, qtext(texte::FrequenzVorgeben));
  T0Command1->setBounds(2880, 2955, 2100, 375);
  T0Command1->setToolTipText(qtext(texte::FrequenzVorgebenTipp));
  T0Command1->setVisible(false);
  T0Check2 = new CheckBox(&r0, "T0Check2", -1, qtext(texte::RunTimer0));
  T0Check2->setBounds(120, 3480, 2100, 315);
  T0Check3 = new CheckBox(&r0, "T0Check3", -1, qtext(texte::RunTimer1));
  T0Check3->setBounds(2400, 3480, 2100, 315);
  T0Check3->setToolTipText(qtext(texte::RunTimer1Tipp));
  T0Check3->setVisible(false);
  T0Text3 = new TextBox(&r0, "T0Text3", -1, true);
  T0Text3->setBounds(120, 3930, 4980, 1170);
  T0Text3->setLocked(true);

  timer1Bauen(*this, r1);

  for (TextBox* t : {T0Text1, T0Text2, T1Text1, T1Text2}) t->setToolTipText(qtext(texte::HexfeldTipp));

  T0Combo1->onClick = w.handler([this] { T0Combo1_Click(); });
  T1Combo1->onClick = w.handler([this] { T1Combo1_Click(); });
  T0Option1.on(&Control::onClick, w.indexHandler([this](int i) { T0Option1_Click(i); }));
  T1Option1.on(&Control::onClick, w.indexHandler([this](int i) { T1Option1_Click(i); }));
  T0Check1->onClick = w.erzeugen();
  T0Check2->onClick = w.erzeugen();
  T1Check1->onClick = w.erzeugen();
  T0Check3->onClick = w.handler([this] { T0Check3_Click(); });
  T1Check2->onClick = w.handler([this] { T1Check2_Click(); });
  T1Check0->onClick = w.handler([this] { T1Check0_Click(); });
  T0Command1->onClick = w.handler([this] { T0Command1_Click(); });
  T1Command1->onClick = w.handler([this] { T1Command1_Click(); });
  bindeHexfeld(w, *T0Text1, "00");
  bindeHexfeld(w, *T0Text2, "00");
  bindeHexfeld(w, *T1Text1, "0");
  bindeHexfeld(w, *T1Text2, "0");
  w.verlangeVerknuepfung("TimerSeiten", [this] { return system.gesetzt(); });
}

void TimerSeiten::verknuepfen(SystemSeite& sys, SeriellSeite& s) {
  system.setze(sys);
  seriell.setze(s);
}

void TimerSeiten::verknuepfen(SystemSeite& sys) { system.setze(sys); }

void TimerSeiten::startberichte() {
  for (TextBox* bericht : {T0Text3, T1Text3})
    bericht->setText(qtext("Die \334berlauffrequenz betr\344gt 1465 \r\nHz, die Periodendauer 0,68 ms.\r\n"));
}

void TimerSeiten::T0Combo1_Click() {
  T0Label2->setCaption("Timer 0 Lowbyte");
  T0Label3->setCaption("Timer 0 Highbyte");
  T0Check3->setVisible(false);
  T0Command1->setVisible(false);
  const int modus = T0Combo1->listIndex();
  if (modus == 2) {
    T0Label2->setCaption("Timer 0");
    T0Label3->setCaption(qtext(texte::Reloadwert));
    if (T0Option1(0).value()) T0Command1->setVisible(true);
  } else if (modus == 3) {
    if (T1Check0->value() != 0) hinweis(qtext(texte::Timer0Modus3Hinweis));
    T0Label2->setCaption("Timer 0");
    T0Label3->setCaption("Timer 1");
    T0Check3->setVisible(true);
  }
  w.aktualisiere();
}

void TimerSeiten::T1Combo1_Click() {
  T1Label2->setCaption("Timer 1 Lowbyte");
  T1Label3->setCaption("Timer 1 Highbyte");
  T1Command1->setVisible(false);
  const int modus = T1Combo1->listIndex();
  if (modus == 2) {
    T1Label2->setCaption("Timer 1");
    T1Label3->setCaption(qtext(texte::Reloadwert));
    if (T1Option1(0).value()) T1Command1->setVisible(true);
  }
  T1Check2->setEnabled(T1Check0->value() != 0 && modus != 3);
  if (T0Combo1->listIndex() != 3 && modus == 3) {
    SperreHalter lock(w.sperre, codes.modus1);
    T1Check2->setValue(0);
    T0Check3->setValue(0);
  }
  w.aktualisiere();
}

void TimerSeiten::T0Option1_Click(int index) {
  const char* wort = index == 1 ? texte::WortZaehler : texte::WortTimer;
  T0Check1->setCaption(gateText(0, wort));
  for (int i = 0; i < 3; ++i) T0Combo1->setList(i, modusText(i, wort));
  if (T0Combo1->listIndex() == 2) T0Command1->setVisible(index == 0);
  w.aktualisiere();
}

void TimerSeiten::T1Option1_Click(int index) {
  const char* wort = index == 1 ? texte::WortZaehler : texte::WortTimer;
  T1Check1->setCaption(gateText(1, wort));
  for (int i = 0; i < 3; ++i) T1Combo1->setList(i, modusText(i, wort));
  T1Combo1->setList(3, timer1Modus3(wort));
  if (T1Combo1->listIndex() == 2) T1Command1->setVisible(index == 0);
  w.aktualisiere();
}

void TimerSeiten::T0Check3_Click() {
  SperreHalter lock(w.sperre, codes.run0);
  T1Check2->setValue(T0Check3->value());
  lock.freigeben();
  w.aktualisiere();
}

void TimerSeiten::T1Check2_Click() {
  SperreHalter lock(w.sperre, codes.run1);
  T0Check3->setValue(T1Check2->value());
  lock.freigeben();
  w.aktualisiere();
}

void TimerSeiten::baudgenerator(bool taktet) {
  if (T1Check0->value() != 0) return;
  if (taktet) T1Combo1->setListIndex(2);
  T1Check2->setValue(taktet ? 1 : 0);
  T0Check3->setValue(taktet ? 1 : 0);
}

void TimerSeiten::T1Check0_Click() {
  SeriellSeite& s = *seriell;
  const bool on = T1Check0->value() != 0;
  const bool baudgenerator = s.UCheck1->value() != 0 && (s.UOption1(1).value() || s.UOption1(3).value());
  if (on && baudgenerator) {
    if (!konflikt(qtext(texte::Timer1Baudgenerator))) {
      konfliktAbgelehnt = true;
      T1Check0->setValue(0);
      return;
    }
    s.UCheck1->setValue(0);
  }
  if (konfliktAbgelehnt) {
    konfliktAbgelehnt = false;
    return;
  }
  if (on && T0Combo1->listIndex() == 3) hinweis(qtext(texte::Timer1Modus3Hinweis));
  for (Control* c : std::initializer_list<Control*>{T1Frame1, T1Combo1, T1Text1, T1Text2, T1Check2, T1Command1})
    c->setEnabled(on);
  if (!on) T1Text3->setText(QString());
  if (!on && s.UCheck1->value() != 0) {
    SperreHalter lock(w.sperre, codes.verwenden);
    s.UCheck1->setValue(0);
    s.UCheck1->setValue(1);
  }
  w.aktualisiere();
}

double TimerSeiten::teiler(int timer) const { return teilerVon ? teilerVon(timer) : Teiler12; }

void TimerSeiten::T0Command1_Click() {
  frequenzVorgeben(qtext(texte::Timer0Autoreload), *system->SText1, *T0Text2, teiler(0));
}

void TimerSeiten::T1Command1_Click() {
  frequenzVorgeben(qtext(texte::Timer1Autoreload), *system->SText1, *T1Text2, teiler(1));
}

}  // namespace tavrin::wizards
