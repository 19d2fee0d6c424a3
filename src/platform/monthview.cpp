// The month calendar: painted month grids, day and arrow clicks.
#include "platform/monthview.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "platform/twips.h"

namespace tavrin::platform {

namespace {
const QLocale& german() {
  static const QLocale l(QLocale::German, QLocale::Germany);
  return l;
}
}  // namespace

class MonthViewWidget : public QWidget {
 public:
  MonthView* owner = nullptr;

  QRect monthRect(int r, int c) const {
    return QRect(toPixels(c * MonthView::ColumnStep), toPixels(r * MonthView::RowStep),
                 toPixels(MonthView::MonthWidth), toPixels(MonthView::MonthHeight));
  }
  static int titleHeight(const QRect& m) { return m.height() * 2 / 15; }
  static int headHeight(const QRect& m) { return m.height() / 10; }
  static QRect dayCell(const QRect& m, int row, int col) {
    const int top = m.top() + titleHeight(m) + headHeight(m);
    const int w = m.width() / 7, h = (m.bottom() - top) / 6;
    return QRect(m.left() + col * w, top + row * h, w, h);
  }
  // The date under a point, or an arrow (-1/+1 in *scroll).
  QDate hit(const QPoint& p, int* scroll) const {
    *scroll = 0;
    for (int r = 0; r < owner->rows_; ++r)
      for (int c = 0; c < owner->columns_; ++c) {
        const QRect m = monthRect(r, c);
        if (!m.contains(p)) continue;
        if (p.y() < m.top() + titleHeight(m)) {
          if (r == 0 && c == 0 && p.x() < m.left() + 20) *scroll = -1;
          if (r == 0 && c == owner->columns_ - 1 && p.x() > m.right() - 20) *scroll = 1;
          return QDate();
        }
        const QDate month = owner->first_.addMonths(r * owner->columns_ + c);
        const int lead = month.dayOfWeek() - 1;
        for (int i = 0; i < 42; ++i)
          if (dayCell(m, i / 7, i % 7).contains(p)) {
            const int day = i - lead + 1;
            return day >= 1 && day <= month.daysInMonth() ? QDate(month.year(), month.month(), day) : QDate();
          }
      }
    return QDate();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    QFont f = font();
    f.setPointSizeF(std::min(8.0, f.pointSizeF()));
    p.setFont(f);
    const QDate today = QDate::currentDate();
    for (int r = 0; r < owner->rows_; ++r)
      for (int c = 0; c < owner->columns_; ++c) {
        const QRect m = monthRect(r, c);
        const QDate month = owner->first_.addMonths(r * owner->columns_ + c);
        const QRect title(m.left(), m.top(), m.width(), titleHeight(m));
        p.fillRect(title, palette().color(QPalette::Highlight));
        p.setPen(palette().color(QPalette::HighlightedText));
        QString caption = german().standaloneMonthName(month.month()) + " " + QString::number(month.year());
        if (r == 0 && c == 0) caption.prepend(QString::fromUtf8("\xE2\x97\x80 "));
        if (r == 0 && c == owner->columns_ - 1) caption.append(QString::fromUtf8(" \xE2\x96\xB6"));
        p.drawText(title, Qt::AlignCenter, caption);
        p.setPen(palette().color(QPalette::Text));
        for (int d = 0; d < 7; ++d)
          p.drawText(QRect(dayCell(m, 0, d).left(), title.bottom() + 1, m.width() / 7, headHeight(m)),
                     Qt::AlignCenter, german().dayName(d + 1, QLocale::ShortFormat).left(2));
        const int lead = month.dayOfWeek() - 1;
        for (int day = 1; day <= month.daysInMonth(); ++day) {
          const int i = lead + day - 1;
          const QRect cell = dayCell(m, i / 7, i % 7);
          const QDate date(month.year(), month.month(), day);
          if (date == owner->value_) {
            p.fillRect(cell, palette().color(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
          } else {
            p.setPen(palette().color(QPalette::Text));
          }
          p.drawText(cell, Qt::AlignCenter, QString::number(day));
          if (date == today) {
            p.setPen(Qt::red);
            p.drawEllipse(cell.adjusted(1, 1, -2, -2));
          }
        }
      }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    int scroll = 0;
    const QDate d = hit(e->position().toPoint(), &scroll);
    if (scroll) {
      owner->scrollMonths(scroll);
    } else if (d.isValid()) {
      owner->value_ = d;
      update();
      raiseEvent(owner->onDateClick);
    }
  }
};

MonthView::MonthView(Container* p, const QString& name, int index) : Control(p, name, index, new MonthViewWidget) {
  static_cast<MonthViewWidget*>(widget())->owner = this;
  watch(widget());
  setValue(QDate::currentDate());
  fit();
}

void MonthView::setValue(const QDate& d) {
  if (!d.isValid()) return;
  value_ = d;
  first_ = QDate(d.year(), d.month(), 1);
  widget()->update();
}

void MonthView::scrollMonths(int delta) {
  first_ = first_.addMonths(delta);
  widget()->update();
}

void MonthView::setMonthRows(int rows) {
  if (rows < 1 || rows * columns_ > 12) throw runtime::Error(380, "Tavrin", "Ung\374ltiger Eigenschaftswert");
  rows_ = rows;
  fit();
}

void MonthView::setMonthColumns(int columns) {
  if (columns < 1 || columns * rows_ > 12) throw runtime::Error(380, "Tavrin", "Ung\374ltiger Eigenschaftswert");
  columns_ = columns;
  fit();
}

void MonthView::fit() {
  setBounds(left(), top(), MonthWidth + (columns_ - 1) * ColumnStep, MonthHeight + (rows_ - 1) * RowStep);
  widget()->update();
}

bool MonthView::userSet(const QString& value, QString* error) {
  const QDate d = QDate::fromString(value.trimmed(), "dd.MM.yyyy");
  if (!d.isValid()) {
    if (error) *error = path() + ": Datum TT.MM.JJJJ erwartet";
    return false;
  }
  setFocus();
  setValue(d);
  raiseEvent(onDateClick);
  return true;
}

}  // namespace tavrin::platform
