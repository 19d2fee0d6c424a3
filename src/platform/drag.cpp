// Manual drag and drop: an outline follows the mouse until the button is released,
// then the control under the mouse gets DragDrop.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRubberBand>

#include "platform/control.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace tavrin::platform {

namespace {

// The control a widget belongs to (the widget itself or one of its parents).
Control* controlOf(QWidget* w, Window** surfaceOf) {
  for (; w; w = w->parentWidget()) {
    if (auto* c = w->findChild<Control*>(QString(), Qt::FindDirectChildrenOnly)) return c;
    for (Window* win : Window::loaded())
      if (win->surface() == w) {
        *surfaceOf = win;
        return nullptr;
      }
  }
  return nullptr;
}

class DragTracker : public QObject {
 public:
  explicit DragTracker(Control* source) : source_(source) {
    outline_ = new QRubberBand(QRubberBand::Rectangle);
    outline_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QWidget* w = source->widget();
    offset_ = w->mapFromGlobal(QCursor::pos());
    outline_->setGeometry(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    outline_->show();
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
    qApp->installEventFilter(this);
  }
  ~DragTracker() override {
    stop();
    delete outline_;
  }
  void stop() {
    if (!active_) return;
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    outline_->hide();
  }
  Control* source() const { return source_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    if (e->type() == QEvent::MouseMove) {
      const QPoint g = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      outline_->move(g - offset_);
      return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      finish(nullptr, QPoint());
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      const QPoint g = m->globalPosition().toPoint();
      QWidget* target = static_cast<QWidget*>(watched);
      if (target == outline_ || !target->rect().contains(target->mapFromGlobal(g)))
        target = QApplication::widgetAt(g);
      finish(target, g);
      return true;
    }
    if (e->type() == QEvent::MouseButtonPress) return true;
    return false;
  }

 private:
  void finish(QWidget* target, QPoint global);
  QPointer<Control> source_;
  QRubberBand* outline_;
  QPoint offset_;
  bool active_ = true;
};

DragTracker*& tracker() {
  static DragTracker* t = nullptr;
  return t;
}

void DragTracker::finish(QWidget* target, QPoint global) {
  QPointer<Control> source = source_;
  tracker() = nullptr;
  stop();
  deleteLater();
  if (!target || !source) return;
  Window* surfaceWindow = nullptr;
  Control* dropOn = controlOf(target, &surfaceWindow);
  if (dropOn) {
    const QPoint p = dropOn->widget()->mapFromGlobal(global);
    raiseEvent(dropOn->onDragDrop, *source, toTwips(p.x()), toTwips(p.y()));
  } else if (surfaceWindow) {
    const QPoint p = surfaceWindow->surface()->mapFromGlobal(global);
    raiseEvent(surfaceWindow->onDragDrop, *source, toTwips(p.x()), toTwips(p.y()));
  }
}

}  // namespace

void Control::drag() {
  cancelDrag();
  tracker() = new DragTracker(this);
}

void Control::cancelDrag() {
  if (DragTracker* t = tracker()) {
    tracker() = nullptr;
    delete t;
  }
}

Control* Control::dragSource() { return tracker() ? tracker()->source() : nullptr; }

}  // namespace tavrin::platform
