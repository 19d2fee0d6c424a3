// Flex grid control: a matrix of text cells with fixed rows and columns, the
// current cell and selection, widths in twips, colours, and sorting.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/twipswidget.h"

class QTableView;

namespace tavrin::platform {

class FlexGridModel;

// Rows and columns count from 0 and include the fixed ones. The first fixed
// row and the first fixed column stay in view as headers; the cells of any
// further fixed rows or columns scroll with the others but keep the fixed
// colours. Colours are 0x00BBGGRR or system colours (high bit set).
class FlexGrid : public TwipsWidget {
  Q_OBJECT

 public:
  enum Sort {
    flexSortNone = 0,
    flexSortGenericAscending = 1,   // numbers as numbers (before texts), texts without case
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,   // every text by its leading number
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
  };
  enum Alignment {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // texts left, numbers right
  };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // ---- shape
  int Rows() const { return int(cells_.size()); }
  void setRows(int n);
  int Cols() const { return cols_; }
  void setCols(int n);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  // ---- cells (Windows-1252 texts, and the same as QStrings)
  std::string TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, std::string_view text);
  QString TextMatrixQ(int row, int col) const;
  void setTextMatrixQ(int row, int col, const QString& text);
  // The current cell's text.
  std::string Text() const { return TextMatrix(row_, col_); }
  void setText(std::string_view text) { setTextMatrix(row_, col_, text); }

  // Cells cleared of text and colours; rows and columns stay.
  void Clear();
  // A new row at index (-1: at the end); tabs separate the column texts.
  void AddItem(std::string_view item, int index = -1);
  void RemoveItem(int index);
  // "<left|^centre|>right" column captions and alignments of row 0; texts after
  // ";" are the captions of column 0 from row 1 on.
  void setFormatString(std::string_view format);

  // ---- current cell and selection
  int Row() const { return row_; }
  void setRow(int row);  // also sets RowSel
  int Col() const { return col_; }
  void setCol(int col);  // also sets ColSel
  int RowSel() const { return rowSel_; }
  void setRowSel(int row);
  int ColSel() const { return colSel_; }
  void setColSel(int col);
  int TopRow() const;
  void setTopRow(int row);
  // The cell under the mouse at the last mouse event.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // ---- sizes in twips
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  // Widens a column to the widest text of its cells, so none is shown cut or elided,
  // measured in the fonts the grid uses; the width stays at least minimumTwips.
  void fitColWidth(int col, int minimumTwips);
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);
  int ColAlignment(int col) const;
  void setColAlignment(int col, int alignment);
  int FixedAlignment(int col) const;
  void setFixedAlignment(int col, int alignment);

  // ---- colours
  uint32_t BackColor() const { return backColor_; }
  void setBackColor(uint32_t c);
  uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(uint32_t c);
  uint32_t BackColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(uint32_t c);
  uint32_t ForeColorFixed() const { return foreColorFixed_; }
  void setForeColorFixed(uint32_t c);
  uint32_t BackColorSel() const { return backColorSel_; }
  void setBackColorSel(uint32_t c);
  uint32_t ForeColorSel() const { return foreColorSel_; }
  void setForeColorSel(uint32_t c);
  // Colour of the current cell; setting colours the cells from Row/Col to RowSel/ColSel.
  uint32_t CellBackColor() const;
  void setCellBackColor(uint32_t c);
  uint32_t CellForeColor() const;
  void setCellForeColor(uint32_t c);
  // The colour a cell is drawn with.
  uint32_t cellBackColorAt(int row, int col) const;
  uint32_t cellForeColorAt(int row, int col) const;

  // ---- sorting: rows Row..RowSel (all non-fixed rows when Row = RowSel) by
  // the columns Col..ColSel, left to right. Stable: equal keys keep their order.
  void setSort(int setting);

  // ---- other properties
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  std::string ToolTipText() const;
  void setToolTipText(std::string_view text);

  QTableView* view() const { return view_; }

  // Called inside the catch block when a handler of a user's event fails.
  static void setErrorReporter(std::function<void()> reporter);

 signals:
  void Click();
  void DblClick();
  // The current cell moved (by the user or by code).
  void RowColChange();
  // The selected range changed (by the user or by code).
  void SelChange();
  void KeyDown(int& keyCode, int shift);
  // button: left 1, right 2, middle 4; x and y in twips.
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class FlexGridModel;
  struct Cell {
    QString text;
    uint32_t back = kDefault;
    uint32_t fore = kDefault;
  };
  static constexpr uint32_t kDefault = 0xFFFFFFFFu;

  int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }
  int headerCols() const { return fixedCols_ > 0 ? 1 : 0; }
  bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  void reshape();
  void cellChanged(int row, int col);
  void refreshAll();
  void applyStyle();
  void applyColWidth(int col);
  // Pixels a header cell or an ordinary cell needs beside its text.
  int cellMarginPx(bool header) const;
  void applyRowHeight(int row);
  void syncView();
  void onViewCurrentChanged();
  void onViewSelectionChanged();
  void noteMouse(const QPoint& viewportPos, QWidget* from);
  template <typename F>
  void user(F&& body);

  std::vector<std::vector<Cell>> cells_;
  int cols_ = 2;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int mouseRow_ = 0, mouseCol_ = 0;
  std::vector<int> colWidths_;   // twips, -1 default
  std::vector<int> rowHeights_;  // twips, -1 default
  std::vector<int> colAlign_;
  std::vector<int> fixedAlign_;
  uint32_t backColor_ = 0x80000005u, foreColor_ = 0x80000008u;
  uint32_t backColorFixed_ = 0x8000000Fu, foreColorFixed_ = 0x80000012u;
  uint32_t backColorSel_ = 0x8000000Du, foreColorSel_ = 0x8000000Eu;
  bool redraw_ = true;
  bool stale_ = false;  // cells changed while not drawn
  int syncing_ = 0;

  QTableView* view_;
  FlexGridModel* model_;
};

}  // namespace tavrin::platform
