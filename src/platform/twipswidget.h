// A widget that code places in twips relative to its parent.
#pragma once
#include <QWidget>

namespace tavrin::platform {

class TwipsWidget : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Geometry in twips, relative to the parent.
  int Left() const;
  void setLeft(int twips);
  int Top() const;
  void setTop(int twips);
  int Width() const;
  void setWidth(int twips);
  int Height() const;
  void setHeight(int twips);
  // The control's own visibility flag.
  bool Visible() const { return !isHidden(); }
};

}  // namespace tavrin::platform
