// The control base: own flags, twips geometry, key pipeline, focus and mouse events.
#include "platform/control.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/bars.h"
#include "platform/keys.h"
#include "platform/twips.h"
#include "platform/window.h"

namespace tavrin::platform {

// ---- Container ---------------------------------------------------------------------

namespace {

class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QWidget* w, Container* c) : QObject(w), c_(c) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) c_->layoutAligned();
    return false;
  }

 private:
  Container* c_;
};

}  // namespace

void Container::watchSurfaceResize() { new ResizeWatcher(surface(), this); }

void Container::layoutAligned() {
  QWidget* s = surface();
  if (!s || !window()) return;
  QRect free(0, 0, s->width(), s->height());
  for (Control* c : window()->controls()) {
    if (c->container() != this || c->align() == AlignNone || !c->visible()) continue;
    QWidget* w = c->widget();
    const QSize hint = w->sizeHint();
    const int h = c->height() > 0 ? toPixels(c->height()) : hint.height();
    const int wd = c->width() > 0 ? toPixels(c->width()) : hint.width();
    switch (c->align()) {
      case AlignTop: w->setGeometry(free.left(), free.top(), free.width(), h); free.setTop(free.top() + h); break;
      case AlignBottom: w->setGeometry(free.left(), free.bottom() - h + 1, free.width(), h); free.setBottom(free.bottom() - h); break;
      case AlignLeft: w->setGeometry(free.left(), free.top(), wd, free.height()); free.setLeft(free.left() + wd); break;
      case AlignRight: w->setGeometry(free.right() - wd + 1, free.top(), wd, free.height()); free.setRight(free.right() - wd); break;
      default: break;
    }
  }
  if (fill_) fill_->setGeometry(free);
}

// ---- Control -----------------------------------------------------------------------

Control::Control(Container* parent, const QString& name, int index, QWidget* widget)
    : name_(name), index_(index), container_(parent), window_(parent->window()), widget_(widget) {
  widget_->setParent(parent->surface());
  setParent(widget_);
  widget_->setObjectName(index >= 0 ? QString("%1(%2)").arg(name).arg(index) : name);
  const QSize hint = widget_->sizeHint();
  width_ = toTwips(hint.width() > 0 ? hint.width() : 80);
  height_ = toTwips(hint.height() > 0 ? hint.height() : 20);
  widget_->setGeometry(0, 0, toPixels(width_), toPixels(height_));
  widget_->show();  // shown with its container; the own flag says visible
  window_->addControl(this);
}

Control::~Control() {
  if (window_) window_->forgetControl(this);
}

QString Control::path() const {
  return index_ >= 0 ? QString("%1(%2)").arg(name_).arg(index_) : name_;
}

void Control::setEnabled(bool on) {
  enabled_ = on;
  widget_->setEnabled(on);
}

void Control::setVisible(bool on) {
  visible_ = on;
  widget_->setVisible(on);
  if (align_ != AlignNone) container_->layoutAligned();
}

void Control::setBounds(int l, int t, int w, int h) {
  left_ = l;
  top_ = t;
  width_ = w < 0 ? 0 : w;
  height_ = h < 0 ? 0 : h;
  if (align_ != AlignNone) {
    container_->layoutAligned();
    return;
  }
  widget_->setGeometry(toPixels(left_), toPixels(top_), toPixels(width_), toPixels(height_));
}

void Control::setAlign(int a) {
  align_ = a;
  if (a == AlignNone) setBounds(left_, top_, width_, height_);
  else container_->layoutAligned();
}

void Control::setToolTipText(const QString& text) {
  toolTip_ = text;
  widget_->setToolTip(text);
}

void Control::setBackColor(OleColor c) {
  backColor_ = c;
  colorsSet_ = true;
  applyColors();
}

void Control::setForeColor(OleColor c) {
  foreColor_ = c;
  colorsSet_ = true;
  applyColors();
}

void Control::applyColors() {
  if (!colorsSet_) return;
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::Window, toQColor(backColor_));
  pal.setColor(QPalette::Base, toQColor(backColor_));
  pal.setColor(QPalette::Button, toQColor(backColor_));
  pal.setColor(QPalette::WindowText, toQColor(foreColor_));
  pal.setColor(QPalette::Text, toQColor(foreColor_));
  pal.setColor(QPalette::ButtonText, toQColor(foreColor_));
  widget_->setPalette(pal);
  widget_->setAutoFillBackground(true);
  widget_->setProperty(kFrameTextfarbe, QVariant());  // its own colours from now on
}

QFont Control::font() const { return widget_->font(); }
void Control::setFont(const QFont& f) { widget_->setFont(f); }
void Control::setFontName(const QString& n) { QFont f = font(); f.setFamily(n); setFont(f); }
void Control::setFontSize(double p) { QFont f = font(); f.setPointSizeF(p); setFont(f); }
void Control::setFontBold(bool on) { QFont f = font(); f.setBold(on); setFont(f); }
void Control::setFontItalic(bool on) { QFont f = font(); f.setItalic(on); setFont(f); }

void applyMousePointer(QWidget* w, int pointer, const QCursor& custom) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (pointer) {
    case PointerDefault: w->unsetCursor(); return;
    case PointerCustom: w->setCursor(custom); return;
    case PointerCross: shape = Qt::CrossCursor; break;
    case PointerIBeam: shape = Qt::IBeamCursor; break;
    case PointerSize: case PointerSizeAll: shape = Qt::SizeAllCursor; break;
    case PointerSizeNESW: shape = Qt::SizeBDiagCursor; break;
    case PointerSizeNS: shape = Qt::SizeVerCursor; break;
    case PointerSizeNWSE: shape = Qt::SizeFDiagCursor; break;
    case PointerSizeWE: shape = Qt::SizeHorCursor; break;
    case PointerUpArrow: shape = Qt::UpArrowCursor; break;
    case PointerHourglass: shape = Qt::WaitCursor; break;
    case PointerNoDrop: shape = Qt::ForbiddenCursor; break;
    case PointerArrowHourglass: shape = Qt::BusyCursor; break;
    default: break;
  }
  w->setCursor(shape);
}

void Control::setMousePointer(int pointer, const QCursor& custom) {
  mousePointer_ = pointer;
  applyMousePointer(widget_, pointer, custom);
}

void Control::setTabStop(bool on) {
  tabStop_ = on;
  widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::setFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
  if (window_) window_->noteFocus(this);
}

bool inSight(const QWidget* w, const QWidget* within) {
  if (!within->isAncestorOf(w) || !w->isVisibleTo(within) || !w->isEnabledTo(within)) return false;
  QRect r(w->mapTo(within, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != within; p = p->parentWidget())
    r &= QRect(p->mapTo(within, QPoint(0, 0)), p->size());
  return r.intersects(within->rect());
}

std::vector<QWidget*> focusChain(const QWidget* within) {
  std::vector<QWidget*> chain;
  for (QWidget* w = within->nextInFocusChain(); w && w != within; w = w->nextInFocusChain())
    if (within->isAncestorOf(w)) chain.push_back(w);
  return chain;
}

namespace {

bool takesTab(const QWidget* w, const QWidget* within) {
  return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && inSight(w, within);
}

}  // namespace

std::vector<QWidget*> tabStops(const QWidget* within) {
  std::vector<QWidget*> stops;
  for (QWidget* w : focusChain(within))
    if (takesTab(w, within)) stops.push_back(w);
  return stops;
}

QWidget* nextTabStop(const QWidget* within, const QWidget* from, bool forward) {
  const std::vector<QWidget*> chain = focusChain(within);
  const auto n = static_cast<std::ptrdiff_t>(chain.size());
  // A part of a compound widget stands where the widget it serves stands.
  while (from && from->focusProxy()) from = from->focusProxy();
  std::ptrdiff_t at = std::find(chain.begin(), chain.end(), from) - chain.begin();
  if (at == n) at = forward ? -1 : n;  // not in the window: from its start, or its end
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    QWidget* w = chain[static_cast<size_t>(((at + (forward ? i : -i)) % n + n) % n)];
    if (w != from && takesTab(w, within)) return w;
  }
  return nullptr;
}

void Control::setFocusShown() {
  widget_->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  setFocus();
}

bool Control::hasFocus() const { return window_ && window_->activeControl() == this; }

void Control::zOrder(int position) {
  if (position == 0) widget_->raise();
  else widget_->lower();
}

bool Control::userSet(const QString&, QString* error) {
  if (error) *error = QString("%1 %2 nimmt keinen Wert an").arg(typeName(), path());
  return false;
}

void Control::watch(QWidget* w) {
  if (!keyTarget_) keyTarget_ = w;
  w->installEventFilter(this);
}

bool Control::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      return !bypassKeys_ && handleKeyPress(static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease:
      return !bypassKeys_ && handleKeyRelease(static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn: {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && window_)
        window_->noteFocus(this);
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      const QPoint p = widget_->mapFromGlobal(m->globalPosition().toPoint());
      const int x = toTwips(p.x()), y = toTwips(p.y());
      const int shift = shiftMaskOf(m->modifiers());
      if (e->type() == QEvent::MouseButtonPress) {
        mouseDownInside_ = true;
        raiseEvent(onMouseDown, mouseButtonOf(m->button()), shift, x, y);
      } else if (e->type() == QEvent::MouseButtonRelease) {
        raiseEvent(onMouseUp, mouseButtonOf(m->button()), shift, x, y);
        if (clickOnMouseUp() && mouseDownInside_ && m->button() == Qt::LeftButton &&
            widget_->rect().contains(p))
          raiseClick();
        mouseDownInside_ = false;
      } else if (e->type() == QEvent::MouseMove) {
        int buttons = 0;
        if (m->buttons() & Qt::LeftButton) buttons |= LeftButton;
        if (m->buttons() & Qt::RightButton) buttons |= RightButton;
        if (m->buttons() & Qt::MiddleButton) buttons |= MiddleButton;
        raiseEvent(onMouseMove, buttons, shift, x, y);
      } else {
        raiseEvent(onDblClick);
      }
      return false;
    }
    default:
      return false;
  }
}

void Control::typeKey(QKeyEvent& press) {
  QKeyEvent release(QEvent::KeyRelease, press.key(), press.modifiers(), press.text());
  if (!handleKeyPress(&press)) {
    // Not consumed: the widget handles it as a real key (the filter already ran).
    QWidget* target = keyTarget_ ? keyTarget_.data() : widget_;
    bypassKeys_ = true;
    QCoreApplication::sendEvent(target, &press);
    bypassKeys_ = false;
  }
  handleKeyRelease(&release);
}

bool Control::handleKeyPress(QKeyEvent* e) {
  if (TabStrip::pageKey(*this, *e)) return true;
  if (window_) window_->keyFromControl_ = e;
  int keyCode = keyCodeOf(e->key());
  const int shift = shiftMaskOf(e->modifiers());
  const int ascii0 = keyAsciiOf(*e);
  if (keyCode != 0) {
    const int before = keyCode;
    if (window_ && window_->keyPreview()) raiseEvent(window_->onKeyDown, keyCode, shift);
    if (keyCode != 0) raiseEvent(onKeyDown, keyCode, shift);
    // A zeroed key code cancels the key's own action; a character still reaches KeyPress.
    if (keyCode == 0 && before != 0 && !(ascii0 >= 32)) return true;
  }
  // The field's own select-all; a filter that refuses code 1 would swallow it.
  if (selectsAll() && e->matches(QKeySequence::SelectAll)) return false;
  // An Alt+letter that no access key took types nothing (the widget would insert it).
  const Qt::KeyboardModifiers mods = e->modifiers();
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !e->text().isEmpty() && e->text()[0].isPrint())
    return true;
  const bool shiftInsert = e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier);
  int ascii = ascii0;
  if (ascii != 0) {
    ascii = filterKeyAscii(ascii);
    if (ascii == 0) return true;
    if (hasKeyFilter() && ascii == 22) return pasteFiltered() || true;  // Ctrl+V
    if (ascii != ascii0) {
      if (ascii >= 32 || ascii == 8 || ascii == 13) return insertTypedChar(ascii) || true;
      return true;
    }
  } else if (shiftInsert && hasKeyFilter()) {
    return pasteFiltered() || true;
  }
  return false;
}

int Control::filterKeyAscii(int ascii) {
  if (window_ && window_->keyPreview()) raiseEvent(window_->onKeyPress, ascii);
  if (ascii != 0) raiseEvent(onKeyPress, ascii);
  return ascii;
}

bool Control::handleKeyRelease(QKeyEvent* e) {
  if (window_) window_->keyFromControl_ = nullptr;
  int keyCode = keyCodeOf(e->key());
  if (keyCode == 0) return false;
  const int shift = shiftMaskOf(e->modifiers());
  if (window_ && window_->keyPreview()) raiseEvent(window_->onKeyUp, keyCode, shift);
  if (keyCode != 0) raiseEvent(onKeyUp, keyCode, shift);
  return keyCode == 0;
}

}  // namespace tavrin::platform
