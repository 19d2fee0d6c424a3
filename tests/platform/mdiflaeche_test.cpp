// The frame's work area: a child's client area is the whole inside of its frame, and a
// child larger than the work area can be scrolled into view.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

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
