// A month calendar showing rows x columns of whole months (at most twelve), German
// month and weekday names, weeks starting on Monday. Its size follows the month count:
// one month is 2535 x 2310 twips, each further column adds 2725 and each further row
// 2385 twips.
#pragma once
#include <QDate>

#include "platform/control.h"

namespace tavrin::platform {

class MonthView : public Control {
  Q_OBJECT
 public:
  static constexpr int MonthWidth = 2535, MonthHeight = 2310, ColumnStep = 2725, RowStep = 2385;

  MonthView(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "MonthView"; }
  // The selected date; the view scrolls so that it is in the first month shown.
  QDate value() const { return value_; }
  void setValue(const QDate& d);
  // The first month shown (its first day).
  QDate firstMonth() const { return first_; }
  void scrollMonths(int delta);
  int monthRows() const { return rows_; }
  int monthColumns() const { return columns_; }
  // Rows x columns may not exceed 12 (error 380); the control resizes itself.
  void setMonthRows(int rows);
  void setMonthColumns(int columns);
  // DateClick: the user chose a day (value() holds it).
  std::function<void()> onDateClick;

  QString valueText() const override { return value_.toString("dd.MM.yyyy"); }
  bool userSet(const QString& value, QString* error) override;

 private:
  friend class MonthViewWidget;
  void fit();
  QDate value_;
  QDate first_;
  int rows_ = 1, columns_ = 1;
};

}  // namespace tavrin::platform
