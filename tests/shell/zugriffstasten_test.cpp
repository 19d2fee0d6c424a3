// Every window the program opens keeps its own access keys while it has the focus, on
// each of its pages: Alt with a letter that one of its buttons, check boxes, options or
// labels marks reaches that control, never a menu of the main window behind it, and
// types nothing; a letter that several controls in sight mark only moves the focus
// round them.
// The windows are the ones the menus open, walked as a user would, so a new window
// is checked as soon as a menu leads to it.
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/application.h"
#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/system.h"
#include "shell/compiler.h"
#include "shell/compilerdialog.h"
#include "shell/suchdialog.h"
#include "fensterrundgang.h"
#include "shelltest.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

// One access key a window shows: the control whose caption marks it (for a tab
// strip, its tab `tab`).
struct Taste {
  QKeySequence key;
  Control* control;
  bool label;
  int tab = 0;
};

// What the user sees of it (a page moved beside its clipping frame shows nothing).
bool imBlick(const Window& w, const QWidget* c) {
  return c->isEnabledTo(w.surface()) && !c->visibleRegion().isEmpty();
}

// The keys of the controls in sight, each control that marks a letter.
std::vector<Taste> tasten(const Window& w) {
  std::vector<Taste> out;
  auto nehmen = [&](Control* c, const QString& caption, bool label, int tab = 0) {
    const QKeySequence k = QKeySequence::mnemonic(caption);
    if (k.isEmpty() || !imBlick(w, c->widget())) return;
    if (label && !static_cast<Label*>(c)->following()) return;  // a label with nothing after it holds no key
    out.push_back({k, c, label, tab});
  };
  for (Control* c : w.controls())
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget())) nehmen(c, b->text(), false);
  for (Control* c : w.controls())
    if (auto* l = dynamic_cast<Label*>(c)) nehmen(c, l->caption(), true);
  for (Control* c : w.controls())
    if (auto* t = qobject_cast<TabStrip*>(c))
      for (int i = 1; i <= t->tabCount(); ++i) nehmen(c, t->tab(i).caption, false, i);
  return out;
}

// Where a key held by several controls may send the focus: the button, the control
// after the label, the tab strip.
QWidget* ziel(const Taste& t) {
  return t.label ? static_cast<Label*>(t.control)->following() : t.control->widget();
}

QString texte(const Window& w) {
  QString t;
  for (Control* c : w.controls())
    if (auto* e = dynamic_cast<EditableText*>(c)) t += e->text() + QLatin1Char('\n');
  return t;
}

class Zugriffstasten : public ShellTest {
 protected:
  // Presses every access key of the window with the focus where it is, and notes each
  // key that missed its control.
  void pruefen(Window& w) {
    if (w.className() == QLatin1String("frmNotePad") || &w == mdi.data() || !w.visible()) return;
    gesehen[w.className()] = 0;
    w.setFocus();
    QWidget* oben = w.frameWidget()->window();
    QApplication::setActiveWindow(oben);
    QApplication::processEvents();
    seite(w);
    // Every page of a window with pages, each as the user sees it.
    for (Control* c : w.controls()) {
      auto* strip = qobject_cast<TabStrip*>(c);
      if (!strip || !imBlick(w, strip->widget())) continue;
      const int vorn = strip->selectedIndex();
      for (int i = 1; i <= strip->tabCount(); ++i) {
        if (i == vorn) continue;
        strip->setSelectedIndex(i);
        strip->setFocus();
        seite(w);
      }
      strip->setSelectedIndex(vorn);
    }
  }

  // The keys of what the window shows now.
  void seite(Window& w) {
    QWidget* oben = w.frameWidget()->window();
    std::map<int, std::vector<Taste>> nachTaste;
    for (const Taste& t : tasten(w)) nachTaste[t.key[0].toCombined()].push_back(t);
    // A tab's own key changes the page: those last, when the other keys are done.
    std::vector<std::vector<Taste>> folge;
    for (bool reiter : {false, true})
      for (const auto& [code, inhaber] : nachTaste)
        if ((inhaber.size() == 1 && inhaber.front().tab > 0) == reiter) folge.push_back(inhaber);
    for (const std::vector<Taste>& inhaber : folge) {
      ++gesehen[w.className()];
      if (inhaber.size() > 1) {
        mehrfach(w, inhaber);
        continue;
      }
      const Taste& t = inhaber.front();
      const QString wo = w.className() + "/" + t.control->path() + " Alt+" + t.key.toString().right(1);
      const QString vorher = texte(w);
      QWidget* ziel = t.control->widget();
      // The key only has to arrive: what the button would do is not this test's business.
      const QSignalBlocker still(ziel);
      QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : oben;
      QTest::keyClick(fokus, Qt::Key(t.key[0].key()), Qt::AltModifier);
      QApplication::processEvents();
      if (QWidget* menue = QApplication::activePopupWidget()) {
        fehler.insert((wo + ": ein Men\u00fc geht auf").toStdString());
        menue->hide();
        QApplication::setActiveWindow(oben);
      }
      QWidget* jetzt = QApplication::focusWidget();
      bool angekommen = t.label ? jetzt && jetzt != ziel && w.surface()->isAncestorOf(jetzt) : jetzt == ziel;
      if (t.tab) angekommen = angekommen && static_cast<TabStrip*>(t.control)->selectedIndex() == t.tab;
      if (!angekommen)
        fehler.insert((wo + ": Fokus auf " + (jetzt ? jetzt->metaObject()->className() : QString("nichts"))).toStdString());
      if (texte(w) != vorher) fehler.insert((wo + ": getippt").toStdString());
    }
  }

  // A letter several controls in sight hold: each press moves the focus on to the next
  // of them, round all of them, and presses, ticks or selects nothing.
  void mehrfach(Window& w, const std::vector<Taste>& inhaber) {
    QWidget* oben = w.frameWidget()->window();
    const QString wo = w.className() + "/" + inhaber.front().control->path() + " Alt+" +
                       inhaber.front().key.toString().right(1) + " (" + QString::number(inhaber.size()) + "x)";
    ++mehrfachGeprueft;
    int gedrueckt = 0;
    std::map<Control*, std::function<void()>> klicks;
    std::map<Control*, QString> werte;
    std::set<QWidget*> ziele;
    for (const Taste& t : inhaber) {
      ziele.insert(ziel(t));
      werte[t.control] = t.control->valueText();
      if (!klicks.count(t.control)) {
        klicks[t.control] = t.control->onClick;
        t.control->onClick = [&gedrueckt] { ++gedrueckt; };
      }
    }
    const QString vorher = texte(w);
    std::set<QWidget*> besucht;
    for (size_t n = 0; n < ziele.size(); ++n) {
      QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : oben;
      QTest::keyClick(fokus, Qt::Key(inhaber.front().key[0].key()), Qt::AltModifier);
      QApplication::processEvents();
      besucht.insert(QApplication::focusWidget());
    }
    for (auto& [c, klick] : klicks) c->onClick = klick;
    if (besucht != ziele) fehler.insert((wo + ": nicht reihum").toStdString());
    if (gedrueckt) fehler.insert((wo + ": gedr\u00fcckt").toStdString());
    for (const auto& [c, wert] : werte)
      if (c->valueText() != wert) fehler.insert((wo + ": " + c->path() + " ge\u00e4ndert").toStdString());
    if (texte(w) != vorher) fehler.insert((wo + ": getippt").toStdString());
  }

  int mehrfachGeprueft = 0;
  std::map<QString, int> gesehen;  // window class: keys pressed
  std::set<std::string> fehler;
};

}  // namespace

TEST_F(Zugriffstasten, EveryWindowTheMenusOpenKeepsItsOwnKeys) {
  rundgangVorbereiten(pfad);
  schreibe(datei("prog.a51"), "\tmov a, #300\r\n\tsjmp $\r\n");
  starten(datei("prog.a51"));
  mdi->show();
  Fensterrundgang rundgang(mdi, pfad, [&](Window& w) {
    if (!gesehen.count(w.className())) pruefen(w);
  });

  // The compile dialog after a run with errors, and the find dialog with its replace row.
  Compilieren();
  frmCompile().Command1->press();
  ASSERT_NE(kolbexAssembler().Statusbericht.find("err"), std::string::npos) << kolbexAssembler().Statusbericht;
  SuchenDialog();
  if (FrmFind* d = frmFindGeladen()) d->FindCheckErsetzen->setValue(1);
  rundgang.allePruefen();
  rundgang.aufraeumen();

  ASSERT_NO_FATAL_FAILURE(rundgang.menues());

  std::string liste;
  for (const auto& [klasse, n] : gesehen) liste += " " + klasse.toStdString() + "(" + std::to_string(n) + ")";
  for (const char* klasse : {"frmCompile", "frmFind", "frmEndungen", "FrmSetup", "Labelfinder", "Assistent515",
                             "frmListing", "frmHexDump", "frmBinDump"})
    EXPECT_TRUE(gesehen.count(QString::fromLatin1(klasse))) << klasse << " not reached; checked:" << liste;
  EXPECT_GE(mehrfachGeprueft, 1) << "no window shows one letter on two controls";
  std::string alleFehler;
  for (const std::string& f : fehler) alleFehler += "\n  " + f;
  EXPECT_TRUE(fehler.empty()) << fehler.size() << " Tasten verfehlt:" << alleFehler << "\nchecked:" << liste;
}

// After a run the start button is off: "Schließen" shows the focus, and Alt+C presses
// it instead of opening the "Compiler" menu.
TEST_F(Zugriffstasten, AfterARunTheCloseButtonHasTheFocusAndAltCPressesIt) {
  schreibe(datei("prog.a51"), "\tmov a, #300\r\n\tsjmp $\r\n");
  starten(datei("prog.a51"));
  mdi->show();
  QApplication::setActiveWindow(mdi->frameWidget());
  QApplication::processEvents();
  if (!mdi->frameWidget()->isActiveWindow()) GTEST_SKIP() << "this platform gives no window the activation";
  Compilieren();
  FrmCompile& d = frmCompile();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_FALSE(d.Command1->enabled());
  ASSERT_NE(kolbexAssembler().Statusbericht.find("err"), std::string::npos);
  EXPECT_EQ(QApplication::focusWidget(), d.Command2->widget());
  QStyleOptionButton zustand;
  zustand.initFrom(d.Command2->widget());
  EXPECT_TRUE(zustand.state & QStyle::State_HasFocus);
  EXPECT_TRUE(zustand.state & QStyle::State_KeyboardFocusChange) << "the focus is not drawn";
  QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : mdi->frameWidget();
  QTest::keyClick(fokus, Qt::Key_C, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_FALSE(d.visible()) << "S&chließen was not pressed";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
  if (QWidget* m = QApplication::activePopupWidget()) m->hide();
}
