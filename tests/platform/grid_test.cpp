// Flex grid control: cells, current cell, widths in twips, colours and sorting.
#include "platform/grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <string>
#include <vector>

#include "../qtumgebung.h"
#include "platform/rtf.h"
#include "runtime/error.h"

namespace tp = tavrin::platform;

namespace {

// The call runs while the file's static objects are initialised, ahead of the tests. The pointer
// is not read afterwards, hence maybe_unused.
[[maybe_unused]] auto* const qtEnvironment =
    tavrin::testhilfe::umgebung("grid_test", tavrin::testhilfe::QtUmgebung::Eigen);

// Reads one column downwards in the grid's present row order. "from" is a grid row: 1 skips the
// heading row, 0 takes in the whole of a grid without fixed rows.
std::vector<std::string> column(const tp::FlexGrid& g, int col, int from) {
  std::vector<std::string> out;
  for (int r = from; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

// Sizes the grid to its fixed rows plus one row for each text and writes the texts below the fixed
// rows. Where a column follows "col", it gets "#0", "#1" and so on, the place of each text in the
// input, so that a test can tell after a sort which row came from where. Set the column count
// first: with two columns and col 1 no marks are written.
void fill(tp::FlexGrid& g, int col, const std::vector<std::string>& texts) {
  g.setRows(g.FixedRows() + int(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    g.setTextMatrix(g.FixedRows() + int(i), col, texts[i]);
    if (col + 1 < g.Cols()) g.setTextMatrix(g.FixedRows() + int(i), col + 1, "#" + std::to_string(i));
  }
}

using Texts = std::vector<std::string>;

TEST(FlexGrid, CellsAndShape) {
  tp::FlexGrid g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  g.setCols(18);
  g.setRows(3);
  g.setTextMatrix(0, 17, "Ansi");
  // The literal is split because "A" is a hex digit and would otherwise be read as part of the
  // escape \xb7. TextMatrix gives back these single bytes, TextMatrixQ the letters they stand for.
  g.setTextMatrix(2, 17, "\xb7\xb7" "A\xe4");
  EXPECT_EQ(g.TextMatrix(2, 17), "\xb7\xb7" "A\xe4");
  EXPECT_EQ(g.TextMatrixQ(2, 17), QStringLiteral("\u00b7\u00b7A\u00e4"));
  // The first fixed row and column are the view's headers.
  EXPECT_EQ(g.view()->model()->rowCount(), 2);
  // The model counts without the fixed row and column, so 18 columns become 17, and grid cell (2,
  // 17) is index (1, 16).
  EXPECT_EQ(g.view()->model()->columnCount(), 17);
  EXPECT_EQ(g.view()->model()->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Ansi"));
  EXPECT_EQ(g.view()->model()->index(1, 16).data().toString(), QStringLiteral("\u00b7\u00b7A\u00e4"));
  // Caught by hand because the error number matters here, not just the type. With three rows the
  // valid ones are 0 to 2, so row 3 is the first one outside.
  try {
    g.TextMatrix(3, 0);
    FAIL();
  } catch (const tavrin::runtime::Error& e) {
    EXPECT_EQ(e.Number, 381);
  }
  EXPECT_THROW(g.setTextMatrix(0, 18, "x"), tavrin::runtime::Error);

  // Tabs part the cells, starting at column 0. Without an index the row goes to the end, here row
  // 3. Inserting "z" at 1 then pushes it to row 4, and RemoveItem(1) brings it back to 3. Clear
  // empties the texts but keeps the row count.
  g.AddItem("a\tb\tc");
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(3, 1), "b");
  g.AddItem("z", 1);
  EXPECT_EQ(g.TextMatrix(1, 0), "z");
  EXPECT_EQ(g.TextMatrix(4, 2), "c");
  g.RemoveItem(1);
  EXPECT_EQ(g.TextMatrix(3, 2), "c");
  g.Clear();
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(3, 2), "");
}

TEST(FlexGrid, FormatStringSetsCaptionsAlignmentAndColumns) {
  tp::FlexGrid g;
  // One column only, so that the two fields of the format string have to widen the grid.
  g.setCols(1);
  g.setFormatString(">Nr.|<Label");
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.TextMatrix(0, 0), "Nr.");
  EXPECT_EQ(g.TextMatrix(0, 1), "Label");
  EXPECT_EQ(g.ColAlignment(0), tp::FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(g.ColAlignment(1), tp::FlexGrid::flexAlignLeftCenter);
  // Without a fixed column, grid column 0 is a model column and its alignment can be asked of a
  // cell.
  g.setFixedCols(0);
  g.setTextMatrix(1, 0, "7");
  const int a = g.view()->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt();
  EXPECT_TRUE(a & Qt::AlignRight);
}

// A pixel is 15 twips, and the view rounds to the nearest pixel: 380 gives 25.33, so 25, and 2200
// gives 146.67, so 147. The getters must return the twips that were set, not 25 * 15 = 375. Column
// 0 is fixed, so its width is that of the vertical header.
TEST(FlexGrid, WidthsAndHeightsInTwips) {
  tp::FlexGrid g;
  g.setCols(18);
  g.setColWidth(0, 620);
  for (int c = 1; c <= 16; ++c) g.setColWidth(c, 380);
  g.setColWidth(17, 2200);
  EXPECT_EQ(g.ColWidth(1), 380);
  EXPECT_EQ(g.ColWidth(17), 2200);
  EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(0), 25);    // 380 / 15
  EXPECT_EQ(g.view()->horizontalHeader()->sectionSize(16), 147);  // 2200 / 15
  EXPECT_EQ(g.view()->verticalHeader()->width(), 41);             // 620 / 15
  g.setRowHeight(1, 300);
  EXPECT_EQ(g.RowHeight(1), 300);
  EXPECT_EQ(g.view()->verticalHeader()->sectionSize(0), 20);
}

TEST(FlexGrid, ColoursAreBlueGreenRed) {
  tp::FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  g.setBackColorFixed(0x80C0AF);  // red AF, green C0, blue 80
  g.setBackColor(0xD0FFFF);
  QAbstractItemModel* m = g.view()->model();
  EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xFF, 0xD0));
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(0xAF, 0xC0, 0x80));
  EXPECT_EQ(g.BackColorFixed(), 0x80C0AFu);
  // cellBackColorAt counts in grid cells: row 0 is the fixed row and has the fixed colour, while
  // (2, 2) is an ordinary cell.
  EXPECT_EQ(g.cellBackColorAt(0, 2), 0x80C0AFu);
  EXPECT_EQ(g.cellBackColorAt(2, 2), 0xD0FFFFu);
  // a cell colour overrides the grid's
  g.setRow(2);
  g.setCol(1);
  g.setCellBackColor(0x0000FF);
  g.setCellForeColor(0xFF0000);
  EXPECT_EQ(g.CellBackColor(), 0x0000FFu);
  EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_EQ(m->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
  EXPECT_EQ(g.cellBackColorAt(2, 2), 0xD0FFFFu);
  // system colours
  g.setBackColor(0x8000000F);
  EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
            QApplication::palette().color(QPalette::Button));
}

// The expected lists fix the order of ties as well. "abc" stands before "Abc" in the input and
// stays there in both directions wherever case does not count. In the numeric settings a text
// without a number counts as 0, so "abc", "Abc", "" and "b" lie between "-1" and "2.5" in input
// order. The generic settings compare numbers by value and put them below the texts.
TEST(FlexGrid, SortSettings) {
  const Texts input = {"10", "9", "abc", "Abc", "2.5", "", "b", "-1"};
  struct Case {
    int setting;
    Texts expected;
  } cases[] = {
      {tp::FlexGrid::flexSortGenericAscending, {"-1", "2.5", "9", "10", "", "abc", "Abc", "b"}},
      {tp::FlexGrid::flexSortGenericDescending, {"b", "abc", "Abc", "", "10", "9", "2.5", "-1"}},
      {tp::FlexGrid::flexSortNumericAscending, {"-1", "abc", "Abc", "", "b", "2.5", "9", "10"}},
      {tp::FlexGrid::flexSortNumericDescending, {"10", "9", "2.5", "abc", "Abc", "", "b", "-1"}},
      {tp::FlexGrid::flexSortStringNoCaseAscending, {"", "-1", "10", "2.5", "9", "abc", "Abc", "b"}},
      {tp::FlexGrid::flexSortStringNoCaseDescending, {"b", "abc", "Abc", "9", "2.5", "10", "-1", ""}},
      {tp::FlexGrid::flexSortStringAscending, {"", "-1", "10", "2.5", "9", "Abc", "abc", "b"}},
      {tp::FlexGrid::flexSortStringDescending, {"b", "abc", "Abc", "9", "2.5", "10", "-1", ""}},
  };
  for (const Case& c : cases) {
    tp::FlexGrid g;
    g.setCols(3);
    fill(g, 1, input);
    // Row and RowSel are the same here, so there is no range and all rows below the fixed one are
    // sorted.
    g.setRow(1);
    g.setCol(1);
    g.setSort(c.setting);
    EXPECT_EQ(column(g, 1, 1), c.expected) << "setting " << c.setting;
    // the other columns move with their rows
    for (int r = 1; r < g.Rows(); ++r) {
      // Without its "#" the mark is an index into the input: "#3" must stand beside "Abc".
      const std::string idx = g.TextMatrix(r, 2).substr(1);
      EXPECT_EQ(input[size_t(std::stoi(idx))], g.TextMatrix(r, 1));
    }
  }
}

TEST(FlexGrid, SortsOnlyTheSelectedRowsWhenThereIsARange) {
  tp::FlexGrid g;
  g.setCols(2);
  fill(g, 1, {"d", "c", "b", "a"});
  // Row comes before RowSel, since setting Row resets RowSel. Only rows 2 and 3 change places, "c"
  // and "b"; "d" and "a" stay although they are out of order.
  g.setRow(2);
  g.setRowSel(3);
  g.setCol(1);
  g.setSort(tp::FlexGrid::flexSortStringAscending);
  EXPECT_EQ(column(g, 1, 1), (Texts{"d", "b", "c", "a"}));
}

TEST(FlexGrid, HiddenNumericSortGridWithoutFixedCells) {
  tp::FlexGrid g;
  // With no fixed rows, row 0 is data and has to be sorted too.
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setCols(2);
  const Texts addresses = {"4096", "16", "256", "0", "255"};
  g.setRows(int(addresses.size()));
  for (size_t i = 0; i < addresses.size(); ++i) {
    g.setTextMatrix(int(i), 0, addresses[i]);
    g.setTextMatrix(int(i), 1, "b" + addresses[i]);
  }
  g.setCol(0);
  g.setRow(0);
  g.setSort(tp::FlexGrid::flexSortNumericAscending);
  EXPECT_EQ(column(g, 0, 0), (Texts{"0", "16", "255", "256", "4096"}));
  EXPECT_EQ(column(g, 1, 0), (Texts{"b0", "b16", "b255", "b256", "b4096"}));
}

TEST(FlexGrid, GenericSortBackByNumberColumnRestoresOrder) {
  tp::FlexGrid g;
  g.setFormatString(">Nr.|<Label");
  const Texts labels = {"start:", "Loop:", "ende:", "a1:", "b:", "c:", "d:", "e:", "f:", "g:", "h:", "i:"};
  // Leaves just the heading row, so that the first AddItem lands in row 1.
  g.setRows(1);
  for (size_t i = 0; i < labels.size(); ++i) g.AddItem(std::to_string(i + 1) + "\t" + labels[i]);
  g.setCol(1);
  g.setSort(tp::FlexGrid::flexSortGenericAscending);
  EXPECT_EQ(g.TextMatrix(1, 1), "a1:");
  EXPECT_EQ(g.TextMatrix(6, 1), "ende:");
  g.setCol(0);
  g.setSort(tp::FlexGrid::flexSortGenericAscending);
  EXPECT_EQ(column(g, 1, 1), labels);  // "10" after "9": numbers compare as numbers
  EXPECT_EQ(g.TextMatrix(12, 0), "12");
}

TEST(FlexGrid, CurrentCellEventsFromCodeAndUser) {
  tp::FlexGrid g;
  g.setCols(4);
  g.setRows(6);
  int rowCol = 0, sel = 0, clicks = 0;
  QObject::connect(&g, &tp::FlexGrid::RowColChange, [&] { ++rowCol; });
  QObject::connect(&g, &tp::FlexGrid::SelChange, [&] { ++sel; });
  QObject::connect(&g, &tp::FlexGrid::Click, [&] { ++clicks; });
  g.setRow(3);
  EXPECT_EQ(rowCol, 1);
  g.setRowSel(5);
  g.setColSel(3);
  EXPECT_EQ(g.RowSel(), 5);
  // Row is already 3, so no RowColChange comes, yet RowSel falls back from 5 to 3. ColSel keeps
  // its 3 until Col is set.
  g.setRow(3);  // setting Row again resets RowSel, Col resets ColSel
  EXPECT_EQ(g.RowSel(), 3);
  EXPECT_EQ(g.ColSel(), 3);
  g.setCol(1);
  EXPECT_EQ(g.ColSel(), 1);
  EXPECT_EQ(rowCol, 1);
  EXPECT_EQ(g.view()->currentIndex(), g.view()->model()->index(2, 0));

  // The cell's rectangle is taken once the grid is shown and laid out, as the click is aimed at
  // its centre.
  g.resize(400, 300);
  g.show();
  QApplication::processEvents();
  const QRect r = g.view()->visualRect(g.view()->model()->index(3, 2));
  QWidget* vp = g.view()->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(r.center()), vp->mapToGlobal(QPointF(r.center())),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Mouse events go to the viewport, where the table view receives them. Model index (3, 2) is
  // grid cell (4, 3). Row and column both change, but RowColChange comes once, taking the count
  // from 1 to 2.
  QApplication::sendEvent(vp, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(r.center()), vp->mapToGlobal(QPointF(r.center())),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &release);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.MouseRow(), 4);
  EXPECT_EQ(g.MouseCol(), 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rowCol, 2);
}

}  // namespace
