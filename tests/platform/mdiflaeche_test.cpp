// The frame's work area: a child's client area is the whole inside of its frame, a
// child larger than the work area can be scrolled into view, windows nobody placed
// open as a cascade, Ctrl+F6 goes round the children, maximised is the area's state,
// and arranging leaves a window with a fixed border at its size.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/twips.h"
#include "platform/window.h"
#include "../warten.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(MdiArea, ATallChildFillsItsFrameAndScrollsIntoView) {
  MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 9000, 6000);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frameWidget(), tavrin::testhilfe::kGeduldMs));
  auto* child = new Window("frmPins", WindowKind::MdiChild);
  child->show();
  child->setBounds(0, 0, 6000, 15000);  // far taller than the work area
  QCoreApplication::processEvents();
  const QRect inside = child->frameWidget()->contentsRect();
  EXPECT_EQ(child->scaleWidth(), toTwips(inside.width()));
  EXPECT_EQ(child->scaleHeight(), toTwips(inside.height())) << "no strip of frame below the client area";

  QScrollBar* bar = frame.mdiArea()->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  EXPECT_LE(child->frameWidget()->geometry().bottom(), frame.mdiArea()->viewport()->height())
      << "the child's lower edge can be scrolled into view";
  delete child;
}

// Windows nobody placed open where a user can see all of them: children one cascade
// step apart and whole inside the work area, other windows over the work area rather
// than on the frame's menu bar; a window put somewhere stays there.
TEST(MdiArea, WindowsNobodyPlacedOpenAsACascadeInsideTheWorkArea) {
  MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 12000, 9000);
  frame.menus().addMenu("mnuFile", "&Datei");
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frameWidget(), tavrin::testhilfe::kGeduldMs));
  QWidget* view = frame.mdiArea()->viewport();
  std::vector<Window*> kinder;
  for (int i = 0; i < 3; ++i) {
    auto* w = new Window("frmNotePad", WindowKind::MdiChild);
    w->resize(8000, 5000);
    w->show();
    QCoreApplication::processEvents();
    kinder.push_back(w);
  }
  const QPoint a = kinder[0]->frameWidget()->pos(), b = kinder[1]->frameWidget()->pos(),
               c = kinder[2]->frameWidget()->pos();
  EXPECT_EQ(a, QPoint(0, 0));
  EXPECT_GT(b.x(), a.x());
  EXPECT_EQ(b - a, c - b) << "one step each";
  EXPECT_EQ(b.x(), b.y());
  for (Window* w : kinder) EXPECT_TRUE(view->rect().contains(w->frameWidget()->geometry()));

  auto* gesetzt = new Window("frmCompile", WindowKind::MdiChild);
  gesetzt->setBounds(600, 900, 4000, 3000);
  gesetzt->show();
  EXPECT_EQ(gesetzt->left(), 600);
  EXPECT_EQ(gesetzt->top(), 900);

  auto* notiz = new Window("NotizFrm", WindowKind::ToolWindow, BorderSizable);
  notiz->resize(5000, 3000);
  notiz->show();
  QCoreApplication::processEvents();
  EXPECT_GE(notiz->frameWidget()->y(), view->mapToGlobal(QPoint(0, 0)).y()) << "below the menu bar";
  EXPECT_GE(notiz->frameWidget()->x(), view->mapToGlobal(QPoint(0, 0)).x());
  delete notiz;
  delete gesetzt;
  for (Window* w : kinder) delete w;
}

// However many windows nobody placed are open, and whichever of them were closed in
// between, each new one starts where no open one does, whole inside the work area.
TEST(MdiArea, NoTwoOpenWindowsNobodyPlacedStartAtTheSamePoint) {
  struct Fall {
    const char* was;
    int breite, hoehe;
    BorderStyle rand;
  };
  const Fall faelle[] = {
      {"a document's size, sizable", 11000, 7200, BorderSizable},
      {"a small fixed tool", 4000, 3000, BorderFixedSingle},
      {"larger than the area, sizable", 20000, 15000, BorderSizable},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    MdiFrame frame("frmMDI");
    frame.setBounds(0, 0, 13500, 10050);
    frame.menus().addMenu("mnuFile", "&Datei");
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frameWidget(), tavrin::testhilfe::kGeduldMs));
    QWidget* view = frame.mdiArea()->viewport();
    std::vector<Window*> offen;
    auto oeffnen = [&] {
      auto* w = new Window("frmNotePad", WindowKind::MdiChild, fall.rand);
      w->resize(fall.breite, fall.hoehe);
      w->show();
      QCoreApplication::processEvents();
      offen.push_back(w);
    };
    auto pruefen = [&](const char* wann) {
      for (size_t i = 0; i < offen.size(); ++i) {
        const QRect g = offen[i]->frameWidget()->geometry();
        EXPECT_TRUE(view->rect().contains(g)) << wann << ": window " << i + 1;
        for (size_t j = 0; j < i; ++j)
          EXPECT_NE(offen[j]->frameWidget()->pos(), g.topLeft()) << wann << ": windows " << j + 1 << " and " << i + 1;
      }
    };
    for (int i = 0; i < 24; ++i) oeffnen();
    pruefen("24 opened");
    for (int i : {10, 4, 1}) {
      delete offen[static_cast<size_t>(i)];
      offen.erase(offen.begin() + i);
    }
    for (int i = 0; i < 4; ++i) oeffnen();
    pruefen("three closed, four more opened");
    for (Window* w : offen) delete w;
  }
}

namespace {

// A frame with its work area laid out and children made as the program makes them.
struct Flaeche {
  MdiFrame frame{"frmMDI"};
  Flaeche() {
    frame.setBounds(0, 0, 13500, 10050);
    frame.menus().addMenu("mnuFile", "&Datei");
    frame.show();
  }
  ~Flaeche() {
    tavrin::testhilfe::flushDeletes();
    for (Window* w : frame.children()) delete w;
  }
  // A document: sizable, with a text box that takes the focus.
  Window* dokument(const QString& titel) {
    auto* w = new Window("frmNotePad", WindowKind::MdiChild);
    w->setCaption(titel);
    auto* text = new TextBox(w, "Text1", -1, true);
    text->setBounds(0, 0, 3000, 2000);
    w->resize(8000, 5000);
    w->show();
    text->setFocus();
    QCoreApplication::processEvents();
    return w;
  }
  // A window with a fixed border, sized by its frame as the tools size theirs, or
  // placed by its bounds.
  Window* fest(const QString& titel, bool durchRahmen, QSize rahmen = QSize(toPixels(7050), toPixels(4000))) {
    auto* w = new Window("Puzzle", WindowKind::MdiChild, BorderFixedSingle);
    w->setCaption(titel);
    w->setMaxButton(false);
    if (durchRahmen) w->frameWidget()->resize(rahmen);
    else w->setBounds(1500, 1500, 4500, 3300);
    w->show();
    QCoreApplication::processEvents();
    return w;
  }
  Window* taste(Qt::KeyboardModifiers mit) {
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel ? ziel : frame.frameWidget(), Qt::Key_F6, mit);
    QCoreApplication::processEvents();
    return frame.activeChild();
  }
};

}  // namespace

// Ctrl+F6 and Ctrl+Shift+F6 go round the windows in the window list's order, wherever
// the focus is; a hidden window is left out, and the keys reach the new window's box.
// The workspace's Ctrl+Tab still goes back to the window used before.
TEST(MdiArea, CtrlF6GoesRoundTheWindowsInTheListsOrder) {
  Flaeche f;
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame.frameWidget()));
  Window* a = f.dokument("A");
  Window* b = f.dokument("B");
  Window* versteckt = f.dokument("versteckt");
  Window* c = f.dokument("C");
  Window* p = f.fest("Puzzle", true);
  versteckt->hide();
  b->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(f.frame.activeChild(), b);

  const std::vector<Window*> vor{c, p, a, b, c};
  for (size_t i = 0; i < vor.size(); ++i) EXPECT_EQ(f.taste(Qt::ControlModifier), vor[i]) << "Ctrl+F6 no. " << i + 1;
  const std::vector<Window*> zurueck{b, a, p, c, b};
  for (size_t i = 0; i < zurueck.size(); ++i)
    EXPECT_EQ(f.taste(Qt::ControlModifier | Qt::ShiftModifier), zurueck[i]) << "Ctrl+Shift+F6 no. " << i + 1;
  QWidget* fokus = QApplication::focusWidget();
  ASSERT_NE(fokus, nullptr);
  EXPECT_TRUE(b->frameWidget()->isAncestorOf(fokus)) << "the keys go on in the window reached";

  a->setFocus();
  b->setFocus();
  QCoreApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.frame.activeChild(), a) << "Ctrl+Tab";
}

// Closing or hiding the maximised window leaves the next one maximised; a window with
// a fixed border keeps its size, and the one after it is maximised again. Once the
// user restores a window, or the windows are arranged, closing leaves the next normal.
TEST(MdiArea, MaximisedStaysWhenTheMaximisedWindowCloses) {
  Flaeche f;
  Window* a = f.dokument("A");
  Window* b = f.dokument("B");
  Window* c = f.dokument("C");
  c->setWindowState(StateMaximized);
  c->unload();
  QCoreApplication::processEvents();
  ASSERT_EQ(f.frame.activeChild(), b);
  EXPECT_EQ(b->windowState(), StateMaximized) << "closed";
  for (Window* naechstes : {a, b, a, b}) {
    ASSERT_EQ(f.taste(Qt::ControlModifier), naechstes);
    EXPECT_EQ(naechstes->windowState(), StateMaximized) << "Ctrl+F6 to " << naechstes->caption().toStdString();
    EXPECT_EQ((naechstes == a ? b : a)->windowState(), StateNormal) << "behind it";
  }

  Window* p = f.fest("Puzzle", true);
  const QSize groesse = p->frameWidget()->size();
  p->setFocus();
  b->setFocus();
  b->hide();
  QCoreApplication::processEvents();
  ASSERT_EQ(f.frame.activeChild(), p);
  EXPECT_EQ(p->windowState(), StateNormal);
  EXPECT_EQ(p->frameWidget()->size(), groesse);
  f.taste(Qt::ControlModifier);
  QCoreApplication::processEvents();
  ASSERT_EQ(f.frame.activeChild(), a);
  EXPECT_EQ(a->windowState(), StateMaximized) << "the area stays maximised past a fixed window";

  a->setWindowState(StateNormal);  // the user's restore button
  Window* d = f.dokument("D");
  EXPECT_EQ(d->windowState(), StateNormal) << "a new window after a restore";
  d->unload();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.frame.activeChild(), a);
  EXPECT_EQ(a->windowState(), StateNormal) << "closing a normal window";

  a->setWindowState(StateMaximized);
  f.frame.arrange(0);
  a->unload();
  QCoreApplication::processEvents();
  ASSERT_NE(f.frame.activeChild(), nullptr);
  EXPECT_EQ(f.frame.activeChild()->windowState(), StateNormal) << "after arranging";
}

// Cascading and tiling arrange the sizable windows in size; a window with a fixed
// border keeps its size (however it got it) and comes whole into the area. Tiled, the
// documents share what the fixed windows leave where that is enough for them; else a
// fixed window lies on top of the documents it reaches over.
TEST(MdiArea, ArrangingLeavesAFixedWindowAtItsSize) {
  Flaeche f;
  const QRect area = f.frame.mdiArea()->viewport()->rect();
  std::vector<Window*> dokumente;
  for (const char* t : {"A", "B", "C"}) dokumente.push_back(f.dokument(t));
  Window* gezogen = f.fest("Puzzle", true);
  Window* gesetzt = f.fest("Rechner", false);
  const QSize g1 = gezogen->frameWidget()->size(), g2 = gesetzt->frameWidget()->size();
  const std::pair<const char*, int> arten[] = {{"überlappend", 0}, {"untereinander", 1}, {"nebeneinander", 2}};
  int geteilt = 0;
  for (const auto& [name, art] : arten) {
    SCOPED_TRACE(name);
    dokumente[0]->setWindowState(StateMaximized);
    f.frame.arrange(art);
    QCoreApplication::processEvents();
    for (auto [w, g] : {std::pair{gezogen, g1}, std::pair{gesetzt, g2}}) {
      EXPECT_EQ(w->frameWidget()->size(), g) << w->caption().toStdString();
      EXPECT_TRUE(area.contains(w->frameWidget()->geometry())) << w->caption().toStdString();
      EXPECT_EQ(w->windowState(), StateNormal);
    }
    const QRect a = dokumente[0]->frameWidget()->geometry(), b = dokumente[1]->frameWidget()->geometry();
    EXPECT_EQ(dokumente[0]->windowState(), StateNormal);
    if (art == 0) {
      EXPECT_EQ(a.size(), b.size());
      EXPECT_GE(a.width(), area.width() * 2 / 3);
      const QRect c = dokumente[2]->frameWidget()->geometry();
      EXPECT_LT(b.x(), c.x()) << "one step on";
      EXPECT_LT(b.y(), c.y()) << "one step on";
      // The active window, maximised before, takes the last step, on top.
      EXPECT_GT(a.x(), c.x());
      EXPECT_GT(a.y(), c.y());
    } else {
      // The documents reach across the area, or across what a strip of the fixed
      // windows beside them leaves; along it they share what bands leave, or all of it.
      const auto breite = [art](QSize z) { return art == 1 ? z.width() : z.height(); };
      const auto laenge = [art](QSize z) { return art == 1 ? z.height() : z.width(); };
      const bool daneben = breite(a.size()) == breite(area.size()) - std::max(breite(g1), breite(g2));
      EXPECT_TRUE(daneben || breite(a.size()) == breite(area.size())) << breite(a.size());
      const int rest = daneben ? laenge(area.size()) : laenge(area.size()) - laenge(g1) - laenge(g2);
      if (rest / 3 >= laenge(dokumente[0]->frameWidget()->minimumSizeHint())) {
        // The fixed windows leave the documents room: they share it, none over another.
        ++geteilt;
        EXPECT_EQ(laenge(a.size()), rest / 3);
        std::vector<Window*> alle = dokumente;
        alle.insert(alle.end(), {gezogen, gesetzt});
        for (Window* x : alle) {
          for (Window* y : alle) {
            if (x == y) continue;
            EXPECT_FALSE(x->frameWidget()->geometry().intersects(y->frameWidget()->geometry()))
                << x->caption().toStdString() << " / " << y->caption().toStdString();
          }
        }
      } else {
        // Too little room for both: the documents keep their least length side by side,
        // and a fixed window without a place of its own lies on top of them.
        const int least = laenge(dokumente[0]->frameWidget()->minimumSizeHint());
        const QList<QMdiSubWindow*> stapel = f.frame.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        const auto ebene = [&](Window* w) { return stapel.indexOf(qobject_cast<QMdiSubWindow*>(w->frameWidget())); };
        for (Window* d : dokumente) {
          EXPECT_GE(laenge(d->frameWidget()->size()), least) << d->caption().toStdString();
          for (Window* x : {dokumente[0], dokumente[1], dokumente[2], gezogen, gesetzt}) {
            if (x == d || !x->frameWidget()->geometry().intersects(d->frameWidget()->geometry())) continue;
            EXPECT_TRUE(x == gezogen || x == gesetzt)
                << x->caption().toStdString() << " / " << d->caption().toStdString();
            EXPECT_GT(ebene(x), ebene(d)) << x->caption().toStdString() << " lies on top";
          }
        }
      }
    }
  }
  EXPECT_EQ(geteilt, 2) << "the documents share the room: in rows beside the fixed windows' strip, in columns too "
                           "(where bands would leave them too little)";
}

// Tiled with too little room for every fixed window beside the documents: the one
// without a place of its own lies whole on top of the documents, beside the other
// fixed window where the area leaves room for it there.
TEST(MdiArea, AFixedWindowWithoutAPlaceLiesBesideTheOtherWhereThereIsRoom) {
  Flaeche f;
  for (const char* t : {"A", "B", "C"}) f.dokument(t);
  const QSize raum = f.frame.mdiArea()->viewport()->size();
  Window* breit = f.fest("Breit", true, QSize(raum.width() * 55 / 100, raum.height() / 2));
  Window* hoch = f.fest("Hoch", true, QSize(raum.width() * 40 / 100, raum.height() * 7 / 10));
  f.frame.arrange(1);
  QCoreApplication::processEvents();
  const QRect b = breit->frameWidget()->geometry(), h = hoch->frameWidget()->geometry();
  EXPECT_TRUE(QRect(QPoint(0, 0), raum).contains(h));
  EXPECT_FALSE(b.intersects(h)) << b.x() << "," << b.y() << " " << b.width() << "x" << b.height() << " / " << h.x()
                                << "," << h.y() << " " << h.width() << "x" << h.height();
}
