// The frame's work area: a child's client area is the whole inside of its frame, a
// child larger than the work area can be scrolled into view, and windows nobody placed
// open as a cascade.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include "platform/menu.h"
#include "platform/twips.h"
#include "platform/window.h"
#include "testapp.h"

using namespace tavrin::platform;

TEST(MdiArea, ATallChildFillsItsFrameAndScrollsIntoView) {
  MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 9000, 6000);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frameWidget()));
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
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frameWidget()));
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.frameWidget()));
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
