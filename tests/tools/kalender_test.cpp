// The calendar: it opens at today's month and fits its months to the window.
#include <QDate>

#include "tools/kalender.h"
#include "tools/werkzeuge.h"
#include "werkzeugtest.h"

using namespace tavrin;
using namespace tavrin::tools;
using test::flushDeletes;
using platform::MonthView;

namespace {

class Kalender : public test::WerkzeugTest {
 protected:
  // As the menu command opens it.
  FrmKalender& oeffnen() {
    MnHelpKalender_Click();
    return platform::instanceOf<FrmKalender>();
  }
  // A client size with room for n months (a little more than n months take).
  static int raum(int n, int erster, int weiterer) { return erster + (n - 1) * weiterer + 10; }
  // Gives the window this client area, as a user dragging its border does.
  static void ziehen(FrmKalender& f, int breite, int hoehe) {
    f.resize(breite + f.width() - f.scaleWidth(), hoehe + f.height() - f.scaleHeight());
    f.Form_Resize();
  }
};

TEST_F(Kalender, OpensOnOneMonthWithTodayAndFitsIt) {
  FrmKalender& f = oeffnen();
  EXPECT_EQ(f.caption(), "Kalender");
  EXPECT_EQ(f.MonthView1->value(), QDate::currentDate());
  EXPECT_EQ(f.MonthView1->monthRows(), 1);
  EXPECT_EQ(f.MonthView1->monthColumns(), 1);
  EXPECT_NEAR(f.scaleWidth(), MonthView::MonthWidth, 15);
  EXPECT_NEAR(f.scaleHeight(), MonthView::MonthHeight, 15);
}

TEST_F(Kalender, TheMonthsFollowTheWindowUpToTwelve) {
  const struct {
    int spalten, zeilen;  // room in the client area, in months
    int erwartetSpalten, erwartetZeilen;
  } faelle[] = {
      {2, 1, 2, 1}, {1, 2, 1, 2}, {4, 4, 4, 3}, {5, 3, 5, 2}, {3, 4, 3, 4}, {1, 1, 1, 1},
  };
  for (const auto& fall : faelle) {
    FrmKalender& f = oeffnen();
    ziehen(f, raum(fall.spalten, MonthView::MonthWidth, MonthView::ColumnStep),
           raum(fall.zeilen, MonthView::MonthHeight, MonthView::RowStep));
    EXPECT_EQ(f.MonthView1->monthColumns(), fall.erwartetSpalten) << fall.spalten << "x" << fall.zeilen;
    EXPECT_EQ(f.MonthView1->monthRows(), fall.erwartetZeilen) << fall.spalten << "x" << fall.zeilen;
    // The window snaps to the whole months.
    EXPECT_NEAR(f.scaleWidth(), f.MonthView1->width(), 15);
    EXPECT_NEAR(f.scaleHeight(), f.MonthView1->height(), 15);
    EXPECT_EQ(f.MonthView1->left(), 0);
    f.unload();
    flushDeletes();
  }
}

TEST_F(Kalender, RoomForThirteenColumnsLeavesTheMonthsAndSnapsBack) {
  FrmKalender& f = oeffnen();
  ziehen(f, raum(3, MonthView::MonthWidth, MonthView::ColumnStep), MonthView::MonthHeight);
  ASSERT_EQ(f.MonthView1->monthColumns(), 3);
  ziehen(f, raum(13, MonthView::MonthWidth, MonthView::ColumnStep), raum(3, MonthView::MonthHeight, MonthView::RowStep));
  EXPECT_EQ(f.MonthView1->monthColumns(), 3);
  EXPECT_EQ(f.MonthView1->monthRows(), 1);
  EXPECT_NEAR(f.scaleWidth(), f.MonthView1->width(), 15);
}

TEST_F(Kalender, MaximisingCentresTheMonthsAndRestoringRefits) {
  {
    FrmKalender& f = oeffnen();
    f.setWindowState(platform::StateMaximized);
    f.Form_Resize();
    EXPECT_EQ(f.MonthView1->monthColumns(), 1);
    EXPECT_EQ(f.MonthView1->left(), (f.scaleWidth() - f.MonthView1->width()) / 2);
    EXPECT_EQ(f.MonthView1->top(), (f.scaleHeight() - f.MonthView1->height()) / 2);
    f.setWindowState(platform::StateNormal);
    f.Form_Resize();
    EXPECT_EQ(f.MonthView1->left(), 0);
    EXPECT_EQ(f.scaleWidth(), f.MonthView1->width());
  }
}

}  // namespace
