// Flex grid control on a QTableView: the first fixed row and column are the
// view's headers, every other cell is an item of a small table model.
#include "platform/grid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/richtext.h"
#include "platform/rtf.h"
#include "runtime/codec.h"
#include "runtime/error.h"
#include "runtime/vbstring.h"

namespace tavrin::platform {

namespace {

// Each byte becomes exactly one UTF-16 unit, so text length is kept. Reading through unsigned char
// keeps bytes from 0x80 up from turning negative before the lookup.
QString fromCp1252(std::string_view bytes) {
  QString s;
  s.reserve(qsizetype(bytes.size()));
  for (unsigned char b : bytes) s.append(QChar(char16_t(runtime::cp1252ToUnicode(b))));
  return s;
}

// One byte per UTF-16 unit. A unit the code page cannot hold comes back negative and is written as
// '?', so a trip through this function may lose characters that the QString accessors keep.
std::string toCp1252(const QString& s) {
  std::string out;
  out.reserve(size_t(s.size()));
  for (QChar c : s) {
    const int b = runtime::unicodeToCp1252(c.unicode());
    out += b >= 0 ? char(b) : '?';
  }
  return out;
}

// Both directions round to the nearest whole unit, so twips converted to pixels and back may
// differ. That is why the grid stores the caller's twips and converts when it sizes a section.
int twipsToPx(int twips) { return int(std::lround(twips / rtf::kTwipsPerPixel)); }
int pxToTwips(double px) { return int(std::lround(px * rtf::kTwipsPerPixel)); }

// A text that is a number as a whole: sign, digits with "." or "," and an exponent.
bool numberOf(const QString& text, double& value) {
  // Takes one decimal separator at most and no grouping: "12", "12,", ",5" and "1e3" match,
  // "1.234,5" does not and counts as text.
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
  const QString t = text.trimmed();
  if (!re.match(t).hasMatch()) return false;
  bool ok = false;
  value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok;
}

// Values 0 to 8 are horizontal * 3 + vertical: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1, centred
// vertically. Any other value is the general alignment, which depends on the text: "12,5" goes
// right, "abc" left.
Qt::Alignment toQt(int a, const QString& text) {
  if (a < 0 || a > 8) {
    double v;
    return Qt::AlignVCenter | (numberOf(text, v) ? Qt::AlignRight : Qt::AlignLeft);
  }
  Qt::Alignment h = a / 3 == 0 ? Qt::AlignLeft : a / 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
  Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  return h | v;
}

// A function-local static, so one reporter serves all grids and exists from the first call on,
// whatever the order of static initialisation.
std::function<void()>& errorReporter() {
  static std::function<void()> reporter;
  return reporter;
}

// Shared by the range checks of the public accessors, which call it before they touch a vector.
// The octal escapes keep the two umlauts single bytes whatever the encoding of the source.
[[noreturn]] void badIndex() {
  throw runtime::Error(381, "MSFlexGrid", "Ung\374ltiger Index f\374r Eigenschaftenfeld");
}

}  // namespace

// ------------------------------------------------------------------ model

class FlexGridModel : public QAbstractTableModel {
 public:
  // The model keeps no cells of its own: it reads the grid's matrix on each request. The grid is
  // also its QObject parent and so deletes it.
  explicit FlexGridModel(FlexGrid* g) : QAbstractTableModel(g), g_(g) {}

  // At most one fixed row is taken off, however many there are: 10 rows with 2 fixed give 9 model
  // rows, and the second fixed row is model row 0. The max covers a matrix that has no rows yet.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, g_->Rows() - g_->headerRows());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, g_->cols_ - g_->headerCols());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    return cellData(index.row() + g_->headerRows(), index.column() + g_->headerCols(), role);
  }

  // Header texts come from the matrix too: horizontal sections show row 0, vertical ones column 0.
  // Section numbers leave out the header cell, hence the added offset on the other axis.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal) {
      if (g_->headerRows() == 0) return {};
      return cellData(0, section + g_->headerCols(), role);
    }
    if (g_->headerCols() == 0) return {};
    return cellData(section + g_->headerRows(), 0, role);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // The matrix has already changed when this runs. A reset drops the view's current index and
  // selection, so reshape() calls syncView() afterwards to restore them.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // Takes matrix coordinates. After the offset is taken off, -1 marks a header cell, which needs a
  // header signal because no model index exists for it.
  void cell(int row, int col) {
    const int mr = row - g_->headerRows(), mc = col - g_->headerCols();
    if (mr < 0 && mc >= 0) emit headerDataChanged(Qt::Horizontal, mc, mc);
    else if (mc < 0 && mr >= 0) emit headerDataChanged(Qt::Vertical, mr, mr);
    else if (mr >= 0 && mc >= 0) emit dataChanged(index(mr, mc), index(mr, mc));
  }
  // Reports changed contents but no new shape, so the view keeps its selection and scroll
  // position. Use reset() when rows or columns were added or removed. Empty ranges are skipped
  // since they have no valid corner index.
  void all() {
    const int r = rowCount(), c = columnCount();
    if (r > 0 && c > 0) emit dataChanged(index(0, 0), index(r - 1, c - 1));
    if (c > 0) emit headerDataChanged(Qt::Horizontal, 0, c - 1);
    if (r > 0) emit headerDataChanged(Qt::Vertical, 0, r - 1);
  }

 private:
  QVariant cellData(int row, int col, int role) const {
    // The view can ask as soon as it is given the model, which the constructor does before cells_
    // is filled.
    if (row < 0 || row >= g_->Rows() || col < 0 || col >= g_->cols_) return {};
    const auto& c = g_->cells_[size_t(row)][size_t(col)];
    switch (role) {
      case Qt::DisplayRole: return c.text;
      case Qt::BackgroundRole: return QBrush(rtf::colorFromVb(g_->cellBackColorAt(row, col)));
      case Qt::ForegroundRole: return QBrush(rtf::colorFromVb(g_->cellForeColorAt(row, col)));
      case Qt::TextAlignmentRole: {
        const bool fixed = g_->isFixed(row, col);
        // Alignment is kept per column, once for fixed cells and once for the others. The text is
        // passed along because general alignment is decided cell by cell.
        const int a = fixed ? g_->fixedAlign_[size_t(col)] : g_->colAlign_[size_t(col)];
        return int(toQt(a, c.text));
      }
      default: return {};
    }
  }

  FlexGrid* g_;
};

// ------------------------------------------------------------------ grid

FlexGrid::FlexGrid(QWidget* parent) : TwipsWidget(parent) {
  view_ = new QTableView(this);
  model_ = new FlexGridModel(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(view_);
  // Focus given to the grid goes on to the view, where the keys are handled.
  setFocusProxy(view_);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setWordWrap(false);
  view_->setCornerButtonEnabled(false);
  view_->horizontalHeader()->setSectionsClickable(false);
  view_->verticalHeader()->setSectionsClickable(false);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->verticalHeader()->setHighlightSections(false);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Without a minimum of 0 the headers would raise small sizes to the style's own minimum, and a
  // column set to 0 twips would stay visible.
  view_->horizontalHeader()->setMinimumSectionSize(0);
  view_->verticalHeader()->setMinimumSectionSize(0);
  const int rowPx = fontMetrics().height() + 4;
  view_->verticalHeader()->setDefaultSectionSize(rowPx);
  view_->horizontalHeader()->setDefaultSectionSize(64);
  view_->setModel(model_);
  // Without mouse tracking Qt delivers moves only while a button is held, and MouseMove would not
  // fire on plain hovering. Mouse events go to the viewports, not to the view or header itself, so
  // tracking and filter are set there.
  view_->viewport()->setMouseTracking(true);
  view_->viewport()->installEventFilter(this);
  view_->horizontalHeader()->viewport()->setMouseTracking(true);
  view_->horizontalHeader()->viewport()->installEventFilter(this);
  view_->verticalHeader()->viewport()->setMouseTracking(true);
  view_->verticalHeader()->viewport()->installEventFilter(this);
  view_->installEventFilter(this);
  if (auto* corner = view_->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
    corner->installEventFilter(this);

  // Must follow setModel(), which gives the view a new selection model; a connection made earlier
  // would be to an object no longer in use.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { onViewCurrentChanged(); });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { onViewSelectionChanged(); });
  connect(view_, &QTableView::clicked, this, [this] { user([this] { emit Click(); }); });
  connect(view_, &QTableView::doubleClicked, this, [this] { user([this] { emit DblClick(); }); });

  // Each row holds cols_ cells, and the per-column and per-row vectors have one entry per column
  // or row. reshape() indexes all of them without checks, so they are filled before it is called.
  cells_.assign(2, std::vector<Cell>(size_t(cols_)));
  colWidths_.assign(size_t(cols_), -1);
  rowHeights_.assign(cells_.size(), -1);
  colAlign_.assign(size_t(cols_), flexAlignGeneral);
  fixedAlign_.assign(size_t(cols_), flexAlignGeneral);
  reshape();
  applyStyle();
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::setErrorReporter(std::function<void()> reporter) { errorReporter() = std::move(reporter); }

// Runs the emission of a signal that a user's action caused. Exceptions from handlers end here,
// because they must not travel up through Qt's event delivery.
template <typename F>
void FlexGrid::user(F&& body) {
  try {
    body();
  } catch (...) {
    // Called while the exception is still active, so the reporter can rethrow it to find out what
    // it is. With no reporter set the exception is dropped.
    if (errorReporter()) errorReporter()();
  }
}

// ---- shape

void FlexGrid::setRows(int n) {
  n = std::max(0, n);
  // The fixed count may not exceed the row count, since headerRows() and isFixed() build on it. It
  // is lowered before the matrix shrinks.
  if (n < fixedRows_) fixedRows_ = n;
  // Existing rows keep their cells; new ones are created at full width, so that all rows stay
  // cols_ long.
  cells_.resize(size_t(n), std::vector<Cell>(size_t(cols_)));
  rowHeights_.resize(size_t(n), -1);
  reshape();
}

void FlexGrid::setCols(int n) {
  n = std::max(0, n);
  if (n < fixedCols_) fixedCols_ = n;
  cols_ = n;
  // All rows and the three per-column vectors are resized together with cols_. New columns start
  // empty, at default width and with general alignment.
  for (auto& r : cells_) r.resize(size_t(n));
  colWidths_.resize(size_t(n), -1);
  colAlign_.resize(size_t(n), flexAlignGeneral);
  fixedAlign_.resize(size_t(n), flexAlignGeneral);
  reshape();
}

void FlexGrid::setFixedRows(int n) {
  fixedRows_ = std::clamp(n, 0, Rows());
  reshape();
  applyStyle();
}

void FlexGrid::setFixedCols(int n) {
  fixedCols_ = std::clamp(n, 0, cols_);
  reshape();
  applyStyle();
}

// The model follows the matrix; the current cell stays inside it.
void FlexGrid::reshape() {
  // With 10 rows and row_ 7, a cut to 5 rows puts row_ at 4. An empty grid leaves row_ and col_ at
  // 0, which is then no existing cell. No signal is emitted for such a move.
  const int maxRow = std::max(0, Rows() - 1), maxCol = std::max(0, cols_ - 1);
  row_ = std::clamp(row_, 0, maxRow);
  rowSel_ = std::clamp(rowSel_, 0, maxRow);
  col_ = std::clamp(col_, 0, maxCol);
  colSel_ = std::clamp(colSel_, 0, maxCol);
  // While the count is above 0 the view's callbacks return at once, so rebuilding neither moves
  // the current cell nor raises user signals. A count rather than a flag lets such sections nest.
  ++syncing_;
  model_->reset();
  view_->horizontalHeader()->setVisible(headerRows() > 0);
  view_->verticalHeader()->setVisible(headerCols() > 0);
  // Sizes belong to matrix rows and columns, while sections are numbered without the header and
  // shift when the shape changes. They are therefore laid on the sections anew after each reset.
  for (int c = 0; c < cols_; ++c) applyColWidth(c);
  if (headerRows() > 0) applyRowHeight(0);
  // Rows without a height of their own are left to the header's default size, which spares a
  // resize per row in large grids.
  for (int r = headerRows(); r < Rows(); ++r)
    if (rowHeights_[size_t(r)] >= 0) applyRowHeight(r);
  --syncing_;
  // The reset has made the view read everything again, so changes noted earlier need no further
  // refresh.
  stale_ = false;
  syncView();
}

// ---- cells

QString FlexGrid::TextMatrixQ(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) badIndex();
  return cells_[size_t(row)][size_t(col)].text;
}

std::string FlexGrid::TextMatrix(int row, int col) const { return toCp1252(TextMatrixQ(row, col)); }

void FlexGrid::setTextMatrixQ(int row, int col, const QString& text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) badIndex();
  cells_[size_t(row)][size_t(col)].text = text;
  cellChanged(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, std::string_view text) {
  setTextMatrixQ(row, col, fromCp1252(text));
}

// While the grid is not drawn, cell changes are only noted.
void FlexGrid::cellChanged(int row, int col) {
  // Filling a hidden or frozen grid thus costs one refresh at the end instead of a signal per
  // cell. setRedraw() and showEvent() make up for it when they find stale_ set.
  if (!redraw_ || !isVisible()) {
    stale_ = true;
    return;
  }
  model_->cell(row, col);
}

void FlexGrid::refreshAll() {
  stale_ = false;
  model_->all();
}

void FlexGrid::Clear() {
  // A fresh Cell carries kDefault for both colours, so the cells follow the grid's colours again.
  // Sizes, alignments and the current cell are not touched.
  for (auto& r : cells_)
    for (auto& c : r) c = Cell();
  refreshAll();
}

void FlexGrid::AddItem(std::string_view item, int index) {
  if (index < 0) index = Rows();
  // An index equal to Rows() is allowed and appends, like a negative one.
  if (index > Rows()) badIndex();
  // The static_cast is needed: written as size_t(cols_), this line would declare a function called
  // row instead of a vector.
  std::vector<Cell> row(static_cast<size_t>(cols_));
  const QStringList parts = fromCp1252(item).split(QLatin1Char('\t'));
  // Missing parts leave their cells empty and surplus parts are dropped: "a\tb\tc" in a two-column
  // grid sets a and b.
  for (int c = 0; c < cols_ && c < parts.size(); ++c) row[size_t(c)].text = parts[c];
  cells_.insert(cells_.begin() + index, std::move(row));
  // Inserted at the same place as the row, so the heights of the rows below move down with them.
  rowHeights_.insert(rowHeights_.begin() + index, -1);
  reshape();
}

void FlexGrid::RemoveItem(int index) {
  if (index < 0 || index >= Rows()) badIndex();
  cells_.erase(cells_.begin() + index);
  rowHeights_.erase(rowHeights_.begin() + index);
  if (fixedRows_ > Rows()) fixedRows_ = Rows();
  reshape();
}

// In a three-row grid "<Name|>Preis;A|B" puts Name, left, and Preis, right, into row 0, then A and
// B into column 0 of rows 1 and 2.
void FlexGrid::setFormatString(std::string_view format) {
  const QString f = fromCp1252(format);
  const qsizetype semi = f.indexOf(QLatin1Char(';'));
  const QString colPart = semi < 0 ? f : f.left(semi);
  const QStringList cols = colPart.split(QLatin1Char('|'));
  // Columns are added where the format names more than exist, but never removed. This has to
  // precede the loop, which indexes the per-column vectors by format position.
  if (cols.size() > cols_) setCols(int(cols.size()));
  for (int i = 0; i < cols.size(); ++i) {
    QString s = cols[i];
    int align = -1;
    if (s.startsWith(QLatin1Char('<'))) align = flexAlignLeftCenter;
    else if (s.startsWith(QLatin1Char('^'))) align = flexAlignCenterCenter;
    else if (s.startsWith(QLatin1Char('>'))) align = flexAlignRightCenter;
    // A caption without a mark keeps the alignments its column already had.
    if (align >= 0) {
      s.remove(0, 1);
      colAlign_[size_t(i)] = align;
      fixedAlign_[size_t(i)] = align;
    }
    if (Rows() > 0) cells_[0][size_t(i)].text = s;
    // Replaces any earlier width of the column, also when the caption is empty, with the caption's
    // width plus 8 pixels.
    colWidths_[size_t(i)] = pxToTwips(fontMetrics().horizontalAdvance(s) + 8);
  }
  if (semi >= 0) {
    const QStringList rows = f.mid(semi + 1).split(QLatin1Char('|'));
    // k + 1 skips the caption row. Captions beyond the last row are dropped; no rows are added for
    // them.
    for (int k = 0; k < rows.size() && k + 1 < Rows(); ++k)
      if (cols_ > 0) cells_[size_t(k + 1)][0].text = rows[k];
  }
  reshape();
}

// ---- current cell and selection

void FlexGrid::setRow(int row) {
  if (row < 0 || row >= Rows()) badIndex();
  // Compared before the assignment collapses the range. With row_ 3 and rowSel_ 6, setRow(3)
  // leaves the current cell alone but ends the selection, so SelChange is emitted alone.
  const bool moved = row != row_, selMoved = row != rowSel_;
  row_ = rowSel_ = row;
  // The view is brought up to date before the signals, so handlers find grid and view in
  // agreement. An exception from a handler reaches the caller here, unlike one from a user's
  // event.
  syncView();
  if (moved) emit RowColChange();
  if (moved || selMoved) emit SelChange();
}

void FlexGrid::setCol(int col) {
  if (col < 0 || col >= cols_) badIndex();
  const bool moved = col != col_, selMoved = col != colSel_;
  col_ = colSel_ = col;
  syncView();
  if (moved) emit RowColChange();
  if (moved || selMoved) emit SelChange();
}

void FlexGrid::setRowSel(int row) {
  if (row < 0 || row >= Rows()) badIndex();
  if (row == rowSel_) return;
  // row_ stays as the other end of the range, which may therefore run upwards or downwards.
  rowSel_ = row;
  syncView();
  emit SelChange();
}

void FlexGrid::setColSel(int col) {
  if (col < 0 || col >= cols_) badIndex();
  if (col == colSel_) return;
  colSel_ = col;
  syncView();
  emit SelChange();
}

// The view shows the current cell and the selected range where they lie in
// its model (fixed header cells have no place there).
void FlexGrid::syncView() {
  ++syncing_;
  QItemSelectionModel* sm = view_->selectionModel();
  const int hr = headerRows(), hc = headerCols();
  // A current cell in the header row or column has no model index; the view then shows no
  // selection while row_ and col_ keep their values.
  if (row_ >= hr && col_ >= hc && row_ < Rows() && col_ < cols_) {
    const QModelIndex cur = model_->index(row_ - hr, col_ - hc);
    // With one header row, row_ 5 and rowSel_ 2 give r1 = 1 and r2 = 4. An end in the header,
    // rowSel_ 0, is raised to the first model row, 0.
    const int r1 = std::max(hr, std::min(row_, rowSel_)) - hr, r2 = std::max(row_, rowSel_) - hr;
    const int c1 = std::max(hc, std::min(col_, colSel_)) - hc, c2 = std::max(col_, colSel_) - hc;
    // NoUpdate moves the current index without touching the selection; the next call then replaces
    // the selection in one step.
    sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    sm->select(QItemSelection(model_->index(r1, c1), model_->index(r2, c2)), QItemSelectionModel::ClearAndSelect);
  } else {
    sm->clear();
  }
  --syncing_;
}

void FlexGrid::onViewCurrentChanged() {
  if (syncing_) return;
  const QModelIndex cur = view_->selectionModel()->currentIndex();
  if (!cur.isValid()) return;
  const int r = cur.row() + headerRows(), c = cur.column() + headerCols();
  // Returning when nothing moved avoids a second RowColChange for a position already reported.
  if (r == row_ && c == col_) return;
  row_ = r;
  col_ = c;
  user([this] { emit RowColChange(); });
}

void FlexGrid::onViewSelectionChanged() {
  if (syncing_) return;
  const QModelIndex cur = view_->selectionModel()->currentIndex();
  const QItemSelection sel = view_->selectionModel()->selection();
  // Without a range around the current cell the selection counts as that cell alone.
  int rs = row_, cs = col_;
  if (cur.isValid()) {
    for (const QItemSelectionRange& range : sel) {
      if (!range.contains(cur)) continue;
      const int hr = headerRows(), hc = headerCols();
      // A Qt range knows only its edges, so the far end is the edge opposite the current cell.
      // With one header row, current model row 4 in range 2 to 4 gives rs = 2 + 1 = 3.
      rs = (cur.row() == range.top() ? range.bottom() : range.top()) + hr;
      cs = (cur.column() == range.left() ? range.right() : range.left()) + hc;
      break;
    }
  }
  if (rs == rowSel_ && cs == colSel_) return;
  rowSel_ = rs;
  colSel_ = cs;
  user([this] { emit SelChange(); });
}

int FlexGrid::TopRow() const {
  const int r = view_->rowAt(0);
  // rowAt() is negative when no row lies at the top edge, as in a grid without ordinary rows; the
  // first non-fixed row number is then returned.
  return r < 0 ? fixedRows_ : r + headerRows();
}

void FlexGrid::setTopRow(int row) {
  const int mr = row - headerRows();
  // Header rows and rows past the end are ignored rather than reported as errors.
  if (mr < 0 || mr >= model_->rowCount()) return;
  view_->scrollTo(model_->index(mr, 0), QAbstractItemView::PositionAtTop);
}

// ---- sizes

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= cols_) badIndex();
  // A width that was set is returned exactly as given. Otherwise the width on screen is converted,
  // a header column being measured by the header widget itself.
  if (colWidths_[size_t(col)] >= 0) return colWidths_[size_t(col)];
  if (col < headerCols()) return pxToTwips(view_->verticalHeader()->width());
  return pxToTwips(view_->horizontalHeader()->sectionSize(col - headerCols()));
}

void FlexGrid::setColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) badIndex();
  // Any negative width means default and is stored as -1.
  colWidths_[size_t(col)] = std::max(-1, twips);
  applyColWidth(col);
}

int FlexGrid::cellMarginPx(bool header) const {
  // What the style adds around a text, found on a one-letter text.
  QWidget* w = header ? static_cast<QWidget*>(view_->horizontalHeader()) : view_;
  const QString probe = QStringLiteral("0");
  QSize size;
  if (header) {
    QStyleOptionHeader opt;
    opt.initFrom(w);
    opt.text = probe;
    opt.fontMetrics = w->fontMetrics();
    size = w->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), w);
  } else {
    QStyleOptionViewItem opt;
    opt.initFrom(w);
    opt.font = w->font();
    opt.fontMetrics = w->fontMetrics();
    opt.features = QStyleOptionViewItem::HasDisplay;
    opt.text = probe;
    size = w->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), w);
  }
  // The letter's own width is rounded up as fitColWidth() rounds its texts, so the rest is the
  // style's padding. The max guards against a style that answers with less than the text.
  const int margin = size.width() - int(std::ceil(QFontMetricsF(w->font()).horizontalAdvance(probe)));
  // One pixel for the grid line a cell gives up, one against rounding.
  return std::max(0, margin) + (view_->showGrid() ? 1 : 0) + 1;
}

void FlexGrid::fitColWidth(int col, int minimumTwips) {
  if (col < 0 || col >= cols_) badIndex();
  // Header and ordinary cells differ in font and margins; the style is asked once per
  // kind, each distinct text measured once: grids run to half a million cells.
  const QFontMetricsF headerFont(view_->horizontalHeader()->font()), cellFont(view_->font());
  const int headerMargin = cellMarginPx(true), cellMargin = cellMarginPx(false);
  // Indexed by the header flag, false 0 and true 1. A text occurring in both kinds is measured for
  // each, as fonts and margins may differ.
  QSet<QString> seen[2];
  int px = 0;
  for (int r = 0; r < Rows(); ++r) {
    const QString& t = cells_[size_t(r)][size_t(col)].text;
    const bool header = r < headerRows() || col < headerCols();
    if (t.isEmpty() || seen[header].contains(t)) continue;
    seen[header].insert(t);
    const double advance = (header ? headerFont : cellFont).horizontalAdvance(t);
    px = std::max(px, int(std::ceil(advance)) + (header ? headerMargin : cellMargin));
  }
  // In a column without texts px stays 0 and minimumTwips decides, unless it is negative.
  setColWidth(col, std::max(minimumTwips, pxToTwips(px)));
}

void FlexGrid::applyColWidth(int col) {
  const int w = colWidths_[size_t(col)];
  if (col < headerCols()) {
    // The first fixed column is the vertical header, a widget and not a section, so its width is
    // fixed as a whole. At default it is left as it is.
    if (w >= 0) view_->verticalHeader()->setFixedWidth(twipsToPx(w));
    return;
  }
  auto* h = view_->horizontalHeader();
  h->resizeSection(col - headerCols(), w >= 0 ? twipsToPx(w) : h->defaultSectionSize());
}

int FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= Rows()) badIndex();
  if (rowHeights_[size_t(row)] >= 0) return rowHeights_[size_t(row)];
  if (row < headerRows()) return pxToTwips(view_->horizontalHeader()->height());
  return pxToTwips(view_->verticalHeader()->sectionSize(row - headerRows()));
}

void FlexGrid::setRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) badIndex();
  rowHeights_[size_t(row)] = std::max(-1, twips);
  applyRowHeight(row);
}

void FlexGrid::applyRowHeight(int row) {
  const int h = rowHeights_[size_t(row)];
  const int px = h >= 0 ? twipsToPx(h) : view_->verticalHeader()->defaultSectionSize();
  // Only matrix row 0 can be the horizontal header. With two fixed rows, row 1 is section 0 of the
  // vertical header.
  if (row < headerRows()) view_->horizontalHeader()->setFixedHeight(px);
  else view_->verticalHeader()->resizeSection(row - headerRows(), px);
}

int FlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= cols_) badIndex();
  return colAlign_[size_t(col)];
}

void FlexGrid::setColAlignment(int col, int alignment) {
  if (col < 0 || col >= cols_) badIndex();
  // Stored as given; toQt() treats whatever lies outside 0 to 8 as general.
  colAlign_[size_t(col)] = alignment;
  refreshAll();
}

int FlexGrid::FixedAlignment(int col) const {
  if (col < 0 || col >= cols_) badIndex();
  return fixedAlign_[size_t(col)];
}

void FlexGrid::setFixedAlignment(int col, int alignment) {
  if (col < 0 || col >= cols_) badIndex();
  fixedAlign_[size_t(col)] = alignment;
  refreshAll();
}

// ---- colours

uint32_t FlexGrid::cellBackColorAt(int row, int col) const {
  // No range check here: row and col must be valid. A cell's own colour wins, and kDefault stands
  // for none, so setting that value returns the cell to the grid's colours.
  const uint32_t own = cells_[size_t(row)][size_t(col)].back;
  if (own != kDefault) return own;
  return isFixed(row, col) ? backColorFixed_ : backColor_;
}

uint32_t FlexGrid::cellForeColorAt(int row, int col) const {
  const uint32_t own = cells_[size_t(row)][size_t(col)].fore;
  if (own != kDefault) return own;
  return isFixed(row, col) ? foreColorFixed_ : foreColor_;
}

uint32_t FlexGrid::CellBackColor() const {
  // row_ and col_ are 0 in an empty grid but name no cell there, so the matrix must not be read.
  if (Rows() == 0 || cols_ == 0) return backColor_;
  return cellBackColorAt(row_, col_);
}

uint32_t FlexGrid::CellForeColor() const {
  if (Rows() == 0 || cols_ == 0) return foreColor_;
  return cellForeColorAt(row_, col_);
}

void FlexGrid::setCellBackColor(uint32_t c) {
  // The range may run either way: row_ 4 and rowSel_ 2 colour rows 2 to 4. The bound on Rows()
  // keeps an empty grid from being indexed at row 0.
  for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_) && r < Rows(); ++r)
    for (int k = std::min(col_, colSel_); k <= std::max(col_, colSel_) && k < cols_; ++k) {
      cells_[size_t(r)][size_t(k)].back = c;
      cellChanged(r, k);
    }
}

void FlexGrid::setCellForeColor(uint32_t c) {
  for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_) && r < Rows(); ++r)
    for (int k = std::min(col_, colSel_); k <= std::max(col_, colSel_) && k < cols_; ++k) {
      cells_[size_t(r)][size_t(k)].fore = c;
      cellChanged(r, k);
    }
}

void FlexGrid::setBackColor(uint32_t c) { backColor_ = c; applyStyle(); refreshAll(); }
void FlexGrid::setForeColor(uint32_t c) { foreColor_ = c; applyStyle(); refreshAll(); }
void FlexGrid::setBackColorFixed(uint32_t c) { backColorFixed_ = c; applyStyle(); refreshAll(); }
void FlexGrid::setForeColorFixed(uint32_t c) { foreColorFixed_ = c; applyStyle(); refreshAll(); }
// Selection colours live in the palette alone and the model does not supply them, so no refresh of
// the cells is needed.
void FlexGrid::setBackColorSel(uint32_t c) { backColorSel_ = c; applyStyle(); }
void FlexGrid::setForeColorSel(uint32_t c) { foreColorSel_ = c; applyStyle(); }

void FlexGrid::applyStyle() {
  QPalette p = view_->palette();
  p.setColor(QPalette::Base, rtf::colorFromVb(backColor_));
  p.setColor(QPalette::Text, rtf::colorFromVb(foreColor_));
  // Set for both groups, so the selection keeps its colours when the window is no longer active.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, rtf::colorFromVb(backColorSel_));
    p.setColor(group, QPalette::HighlightedText, rtf::colorFromVb(foreColorSel_));
  }
  view_->setPalette(p);
  // Headers are coloured through the style sheet, which takes colours as text, hence the names.
  // The lines between them are a darker shade of the fixed colour.
  const QString fixedBack = rtf::colorFromVb(backColorFixed_).name();
  const QString fixedFore = rtf::colorFromVb(foreColorFixed_).name();
  const QString line = rtf::colorFromVb(backColorFixed_).darker(150).name();
  view_->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none;"
                                      " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 0 2px; }"
                                      "QTableCornerButton::section { background-color: %1; border: none; }")
                           .arg(fixedBack, fixedFore, line));
}

// ---- sorting

void FlexGrid::setSort(int setting) {
  if (setting < flexSortGenericAscending || setting > flexSortStringDescending) return;
  int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  // A single row is no range to sort and stands for all rows below the fixed ones.
  if (row_ == rowSel_) {
    r1 = fixedRows_;
    r2 = Rows() - 1;
  }
  r1 = std::max(r1, fixedRows_);
  if (r2 <= r1) return;
  // In a grid without columns c2 becomes -1, the comparison loop does not run and all rows count
  // as equal.
  const int c1 = std::min(col_, colSel_), c2 = std::min(std::max(col_, colSel_), cols_ - 1);
  // Odd settings sort upwards, even ones downwards.
  const bool descending = setting % 2 == 0;

  auto compareTexts = [setting](const QString& a, const QString& b) -> int {
    switch (setting) {
      case flexSortGenericAscending:
      case flexSortGenericDescending: {
        double va = 0, vb = 0;
        const bool na = numberOf(a, va), nb = numberOf(b, vb);
        if (na && nb) return va < vb ? -1 : va > vb ? 1 : 0;
        // Ascending this gives 9, 10, abc, where a text order would put 10 before 9. Descending
        // turns the whole order round, so texts then come first.
        if (na != nb) return na ? -1 : 1;  // numbers before texts
        return a.compare(b, Qt::CaseInsensitive);
      }
      case flexSortNumericAscending:
      case flexSortNumericDescending: {
        const double va = runtime::Val(toCp1252(a)), vb = runtime::Val(toCp1252(b));
        return va < vb ? -1 : va > vb ? 1 : 0;
      }
      case flexSortStringNoCaseAscending:
      case flexSortStringNoCaseDescending: return a.compare(b, Qt::CaseInsensitive);
      default: return a.compare(b, Qt::CaseSensitive);
    }
  };
  // Whole rows are moved, so the cells' colours travel with their texts. row_ and rowSel_ keep
  // their numbers and may point at other contents afterwards.
  std::stable_sort(cells_.begin() + r1, cells_.begin() + r2 + 1,
                   [&](const std::vector<Cell>& a, const std::vector<Cell>& b) {
                     for (int c = c1; c <= c2; ++c) {
                       const int k = compareTexts(a[size_t(c)].text, b[size_t(c)].text);
                       // The first column that differs decides. The sign is tested for each
                       // direction instead of negating the result, since equal rows must yield
                       // false both ways for a valid, stable sort.
                       if (k != 0) return descending ? k > 0 : k < 0;
                     }
                     return false;
                   });
  if (redraw_ && isVisible()) refreshAll();
  else stale_ = true;
}

// ---- other properties

void FlexGrid::setRedraw(bool on) {
  redraw_ = on;
  view_->setUpdatesEnabled(on);
  // Changes made while drawing was off are delivered as one refresh.
  if (on && stale_) refreshAll();
}

std::string FlexGrid::ToolTipText() const { return toCp1252(view_->viewport()->toolTip()); }
void FlexGrid::setToolTipText(std::string_view text) { view_->viewport()->setToolTip(fromCp1252(text)); }


void FlexGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Covers changes made before the grid became visible. With redraw off, stale_ stays set and
  // setRedraw(true) does the refresh.
  if (stale_ && redraw_) refreshAll();
}

// ---- user events

void FlexGrid::noteMouse(const QPoint& pos, QWidget* from) {
  if (from == view_->viewport()) {
    const int r = view_->rowAt(pos.y()), c = view_->columnAt(pos.x());
    mouseRow_ = r < 0 ? -1 : r + headerRows();
    mouseCol_ = c < 0 ? -1 : c + headerCols();
  } else if (from == view_->horizontalHeader()->viewport()) {
    const int c = view_->horizontalHeader()->logicalIndexAt(pos.x());
    mouseRow_ = 0;
    mouseCol_ = c < 0 ? -1 : c + headerCols();
  } else {
    const int r = view_->verticalHeader()->logicalIndexAt(pos.y());
    mouseRow_ = r < 0 ? -1 : r + headerRows();
    mouseCol_ = 0;
  }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on several objects; parent and type together single out the corner button.
  if (event->type() == QEvent::Paint && watched->parent() == view_ && qobject_cast<QAbstractButton*>(watched)) {
    // The corner is the first fixed cell: it shows its text like the other headings.
    auto* corner = static_cast<QWidget*>(watched);
    QPainter p(corner);
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    opt.rect = corner->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    // Keeps whatever the style changes in the painter from affecting the text drawn next.
    p.save();
    corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
    p.restore();
    if (headerRows() > 0 && headerCols() > 0) {
      p.setPen(rtf::colorFromVb(foreColorFixed_));
      p.setFont(view_->horizontalHeader()->font());
      p.drawText(corner->rect().adjusted(2, 0, -2, 0), int(toQt(fixedAlign_[0], cells_[0][0].text)),
                 cells_[0][0].text);
    }
    // Ends the event here, as the button's own painting would cover the text.
    return true;
  }
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    int code = keyCodeOf(k);
    bool consumed = false;
    if (code != 0) {
      user([&] {
        // code goes by reference: a handler that sets it to 0 swallows the key. If the handler
        // throws, consumed stays false and the view still acts on the key.
        emit KeyDown(code, shiftOf(k->modifiers()));
        consumed = code == 0;
      });
    }
    return consumed;
  }
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w == view_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      // Done before the signals, so handlers of this event can already read MouseRow() and
      // MouseCol().
      noteMouse(m->position().toPoint(), w);
      // Viewport positions are moved to the grid's own origin first, so x and y count from its top
      // left corner, headers included.
      const QPointF at = w->mapTo(this, m->position().toPoint());
      const double x = at.x() * rtf::kTwipsPerPixel, y = at.y() * rtf::kTwipsPerPixel;
      const int shift = shiftOf(m->modifiers());
      user([&] {
        // A move reports all buttons held, a press or release just the button that changed.
        if (event->type() == QEvent::MouseMove) emit MouseMove(mouseButtonsOf(m->buttons()), shift, x, y);
        else if (event->type() == QEvent::MouseButtonPress) emit MouseDown(mouseButtonsOf(m->button()), shift, x, y);
        else emit MouseUp(mouseButtonsOf(m->button()), shift, x, y);
      });
      break;
    }
    default: break;
  }
  // The event goes on to the view after the handlers have run, so clicking still selects cells.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrin::platform
