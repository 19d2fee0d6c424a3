// Windows on Qt widgets: the form widget, MDI sub-windows, the loaded-window list,
// unload events, modal show and the multiple-document frame.
#include "platform/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>
#include <limits>
#include <optional>
#include <vector>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace tavrin::platform {

namespace {

std::vector<Window*>& registry() {
  static std::vector<Window*> r;
  return r;
}

MdiFrame*& theFrame() {
  static MdiFrame* f = nullptr;
  return f;
}

bool& ending() {
  static bool e = false;
  return e;
}

Window*& lastActivated() {
  static Window* w = nullptr;
  return w;
}

int& waitDepth() {
  static int d = 0;
  return d;
}

}  // namespace

// Eats the one key press that follows a shortcut the window handled itself, so that
// the letter does not also land in the box that has the focus.
class KeyEater : public QObject {
 public:
  explicit KeyEater(int key) : key_(key) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == key_) {
      deleteLater();
      qApp->removeEventFilter(this);
      return true;
    }
    return false;
  }

 private:
  int key_;
};

void swallowNextPress(int key) {
  auto* eater = new KeyEater(key);
  // Gone by the next turn of the event loop in any case: a key press never came.
  QTimer::singleShot(0, eater, [eater] {
    qApp->removeEventFilter(eater);
    eater->deleteLater();
  });
}

// The widget of a window: forwards close, activation, resize, keys and mouse.
class FormWidget : public QWidget {
 public:
  FormWidget(Window* owner, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), owner_(owner) {}
  QMenuBar* menuBar = nullptr;
  QWidget* surface = nullptr;

  void layoutChildren() {
    int top = 0;
    if (menuBar && !menuBar->isHidden()) {
      const int h = menuBar->sizeHint().height();
      menuBar->setGeometry(0, 0, width(), h);
      top = h;
    }
    if (surface) surface->setGeometry(0, top, width(), std::max(0, height() - top));
  }

 protected:
  // A window's own Alt+letter keys (its buttons', labels' and tabs') win over the frame's menu
  // titles: inside the frame a child shares the frame's window with them, and Qt keeps
  // the frame's shortcuts alive while one of its tool windows is active too. The frame
  // hands a key to its active child first, so the child keeps its keys also while the
  // focus is nowhere in it (its focused button was disabled). A tool window without
  // menus of its own gives the frame's menu titles no Alt+letter at all.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride) {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (ke->modifiers() == Qt::AltModifier && takeAccessKey(QKeySequence(ke->key() | Qt::AltModifier))) {
        e->accept();
        swallowNextPress(ke->key());
        return true;
      }
    }
    return QWidget::event(e);
  }
  // Tab and Shift+Tab go round the controls in sight only: a page moved out of sight
  // keeps its controls enabled and shown, and a key must never reach them there.
  bool focusNextPrevChild(bool next) override {
    if (!surface) return QWidget::focusNextPrevChild(next);
    QWidget* to = nextTabStop(surface, QApplication::focusWidget(), next);
    if (!to) return false;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  void closeEvent(QCloseEvent* e) override { owner_->handleClose(e); }
  void resizeEvent(QResizeEvent*) override {
    layoutChildren();
    owner_->handleResize();
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && isWindow()) owner_->handleActivation(isActiveWindow());
    QWidget::changeEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!owner_->handleKey(e, true)) QWidget::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (!owner_->handleKey(e, false)) QWidget::keyReleaseEvent(e);
  }

 private:
  bool takeAccessKey(const QKeySequence& key) {
    if (owner_ == theFrame()) {
      Window* child = theFrame()->activeChild();
      return child && child != owner_ && child->form_ &&
             static_cast<FormWidget*>(child->form_.data())->takeAccessKey(key);
    }
    const std::vector<Holder> all = holders(key);
    if (all.size() == 1) {
      window()->setAttribute(Qt::WA_KeyboardFocusChange);
      all.front().act();
      return true;
    }
    if (all.size() > 1) {
      // One letter on several controls in sight: each press moves the focus on to the
      // next of them and acts on none, so the user sees where the key leads first.
      window()->setAttribute(Qt::WA_KeyboardFocusChange);
      nextHolder(all)->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
    const int k = key[0].key();
    const bool letterOrDigit = (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
    const bool ownMenus = menuBar && !menuBar->isHidden();
    return owner_->kind() == WindowKind::ToolWindow && letterOrDigit && !ownMenus;
  }

  // A control in sight whose caption marks the key: where the focus goes, and what the
  // key does when no other control holds it.
  struct Holder {
    QWidget* target;
    std::function<void()> act;
  };

  std::vector<Holder> holders(const QKeySequence& key) const {
    std::vector<Holder> out;
    if (!surface) return out;
    for (QAbstractButton* b : surface->findChildren<QAbstractButton*>())
      if (!b->text().isEmpty() && QKeySequence::mnemonic(b->text()) == key && usable(b))
        out.push_back({b, [b] {
                         b->setFocus(Qt::ShortcutFocusReason);
                         b->click();
                       }});
    for (Control* c : owner_->controls()) {
      if (auto* l = dynamic_cast<Label*>(c); l && QKeySequence::mnemonic(l->caption()) == key && usable(l->widget())) {
        if (QWidget* next = l->following()) out.push_back({next, [l] { l->focusFollowing(); }});
      } else if (auto* t = qobject_cast<TabStrip*>(c); t && usable(t->widget())) {
        for (int i = 1; i <= t->tabCount(); ++i)
          if (QKeySequence::mnemonic(t->tab(i).caption) == key) out.push_back({t->widget(), [t, key] { t->accessKey(key); }});
      }
    }
    return out;
  }

  // The holder after the focus in tab order, wrapping round.
  QWidget* nextHolder(const std::vector<Holder>& all) const {
    const std::vector<QWidget*> chain = focusChain(surface);
    auto place = [&](const QWidget* w) {
      while (w && w->focusProxy()) w = w->focusProxy();
      return std::find(chain.begin(), chain.end(), w) - chain.begin();
    };
    std::vector<QWidget*> targets;
    for (const Holder& h : all) targets.push_back(h.target);
    std::stable_sort(targets.begin(), targets.end(), [&](QWidget* a, QWidget* b) { return place(a) < place(b); });
    const QWidget* focus = QApplication::focusWidget();
    const auto here = surface->isAncestorOf(focus) ? place(focus) : -1;
    for (QWidget* t : targets)
      if (place(t) > here) return t;
    return targets.front();
  }

  bool usable(const QWidget* w) const { return inSight(w, surface); }
  Window* owner_;
};

// ---- Window ------------------------------------------------------------------------------

Window::Window(const QString& className, WindowKind kind, BorderStyle border)
    : className_(className), kind_(kind), border_(border) {
  QWidget* parent = nullptr;
  Qt::WindowFlags flags = Qt::Widget;
  if (kind_ == WindowKind::MdiChild) {
    if (!theFrame()) throw std::logic_error("an MDI child window needs the MdiFrame");
  } else {
    flags = kind_ == WindowKind::ToolWindow ? Qt::Tool : Qt::Window;
    if (kind_ == WindowKind::ToolWindow && theFrame()) parent = theFrame()->form_;
  }
  auto* form = new FormWidget(this, parent, flags);
  form_ = form;
  surface_ = new QWidget(form_);
  form->surface = surface_;
  surface_->setAutoFillBackground(true);
  setBackColor(backColor_);
  watchSurfaceResize();
  menuRoot_ = new MenuItem(this);
  if (kind_ == WindowKind::MdiChild) {
    sub_ = theFrame()->adopt(this);
    sub_->hide();
    // The sub-window's own menu offers "Size" whatever the border: grey it where the
    // size is fixed, each time, since the sub-window re-enables it on state changes.
    if (QMenu* menu = sub_->systemMenu())
      connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (sizable()) return;
        const QString size = QMdiSubWindow::tr("&Size");
        for (QAction* a : menu->actions())
          if (a->text() == size) a->setEnabled(false);
      });
  }
  applyWindowFlags();
  registry().push_back(this);
  // A window whose widget went with its owner (a tool window of the frame) is gone too.
  connect(form_, &QObject::destroyed, this, [this] {
    if (dying_ || unloaded_) return;
    unloaded_ = true;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    deleteLater();
  });
}

Window::~Window() {
  dying_ = true;
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  if (lastActivated() == this) lastActivated() = nullptr;
  for (Control* c : controls_) c->window_ = nullptr;
  controls_.clear();
  activeControl_ = nullptr;
  delete menuRoot_;
  if (sub_) {
    if (theFrame() && theFrame() != this) theFrame()->area_->removeSubWindow(sub_);
    delete sub_.data();
  } else {
    delete form_;
  }
  if (theFrame() && theFrame() != this && kind_ == WindowKind::MdiChild) theFrame()->refreshMenuBar();
}

QWidget* Window::frameWidget() const {
  if (sub_) return sub_;
  return form_;
}

void Window::setCaption(const QString& c) {
  caption_ = c;
  // The caption is the document's path; the title shows its letters.
  form_->setWindowTitle(shownName(c));
  if (sub_) sub_->setWindowTitle(shownName(c));
}

// ---- controls

void Window::addControl(Control* c) {
  if (control(c->name(), c->index()))
    throw std::logic_error(("control " + c->path() + " exists twice in " + className_).toStdString());
  controls_.push_back(c);
}

void Window::forgetControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (activeControl_ == c) activeControl_ = nullptr;
}

Control* Window::control(const QString& name, int index) const {
  for (Control* c : controls_)
    if (c->index() == index && c->name().compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

Control* Window::controlByPath(const QString& path) const {
  const QString p = path.trimmed();
  const qsizetype open = p.indexOf(u'(');
  if (open < 0) return control(p);
  if (!p.endsWith(u')')) return nullptr;
  bool ok = false;
  const int index = p.mid(open + 1, p.size() - open - 2).trimmed().toInt(&ok);
  return ok ? control(p.left(open).trimmed(), index) : nullptr;
}

void Window::noteFocus(Control* c) {
  if (c == activeControl_) return;
  Control* old = activeControl_;
  activeControl_ = c;
  if (old) raiseEvent(old->onLostFocus);
  // The LostFocus handler may have moved the focus on; only the survivor gets GotFocus.
  if (activeControl_ == c && c) raiseEvent(c->onGotFocus);
}

void Window::clearActiveControl() {
  Control* old = activeControl_;
  activeControl_ = nullptr;
  if (old) raiseEvent(old->onLostFocus);
}

// ---- menus

MenuItem& Window::menus() { return *menuRoot_; }

bool Window::hasMenus() const {
  for (MenuItem* m : menuRoot_->items())
    if (m->visible()) return true;
  return false;
}

MenuItem* Window::menuItem(const QString& name, int index) const { return menuRoot_->find(name, index); }

void Window::rebuildOwnMenuBar() {
  if (kind_ == WindowKind::MdiChild) {
    if (theFrame()) theFrame()->refreshMenuBar();
    return;
  }
  auto* form = static_cast<FormWidget*>(form_.data());
  if (!ownMenuBar_) {
    if (menuRoot_->items().empty()) return;
    ownMenuBar_ = new QMenuBar(form_);
    form->menuBar = ownMenuBar_;
  }
  ownMenuBar_->clear();
  for (MenuItem* m : menuRoot_->items()) ownMenuBar_->addAction(m->action());
  form->layoutChildren();
}

void Window::popupMenu(MenuItem& menu) {
  if (DialogScript::installed()) {
    auto a = DialogScript::take({DialogKind::PopupMenu, caption_, menu.path(), 0});
    if (a.cancel) return;
    MenuItem* item = menu.find(a.text);
    if (!item) throw TestScriptError(("popup menu " + menu.path() + " has no entry " + a.text).toStdString());
    item->click();
    return;
  }
  if (menu.menu()) {
    raiseEvent(menu.onClick);
    menu.menu()->exec(QCursor::pos());
  }
}

// ---- geometry

int Window::decorationWidth() const {
  if (sub_) return 0;
  switch (border_) {
    case BorderNone: return 0;
    case BorderSizable: case BorderSizableToolWindow: return 8;
    default: return 6;
  }
}

int Window::decorationHeight() const {
  if (sub_) return 0;
  switch (border_) {
    case BorderNone: return 0;
    case BorderSizable: return 8 + 22;
    case BorderFixedToolWindow: case BorderSizableToolWindow: return 6 + 16;
    default: return 6 + 22;
  }
}

int Window::left() const { return toTwips(frameWidget()->x()); }
int Window::top() const { return toTwips(frameWidget()->y()); }
int Window::width() const { return toTwips(frameWidget()->width() + decorationWidth()); }
int Window::height() const { return toTwips(frameWidget()->height() + decorationHeight()); }

void Window::setBounds(int l, int t, int w, int h) {
  positioned_ = true;
  applyBounds(l, t, w, h);
}

void Window::resize(int w, int h) { applyBounds(left(), top(), w, h); }

void Window::applyBounds(int l, int t, int w, int h) {
  QWidget* f = frameWidget();
  const int pw = std::max(0, toPixels(w) - decorationWidth());
  const int ph = std::max(0, toPixels(h) - decorationHeight());
  f->move(toPixels(l), toPixels(t));
  if (!sizable() && !sub_) form_->setFixedSize(pw, ph);
  else if (!sizable()) sub_->setFixedSize(pw, ph);  // no frame edge to drag in the document area
  else f->resize(pw, ph);
  if (sub_) {
    // The sub-window lays out its widget on its next resize event; size it now so the
    // client size is right at once. Once shown, its top margin holds the title bar.
    const QMargins m = sub_->contentsMargins();
    const int titleH = sub_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub_);
    const int top = std::max(m.top(), titleH);
    form_->resize(std::max(0, pw - m.left() - m.right()), std::max(0, ph - top - m.bottom()));
  }
  static_cast<FormWidget*>(form_.data())->layoutChildren();
}

int Window::scaleWidth() const { return toTwips(surface_->width()); }
int Window::scaleHeight() const { return toTwips(surface_->height()); }

void Window::applyWindowFlags() {
  Qt::WindowFlags f;
  if (sub_) f = Qt::SubWindow;
  else if (kind_ == WindowKind::ToolWindow) f = Qt::Tool;
  // A fixed dialog frame is a dialog to the window manager too: it stays over the main
  // window and gets a dialog's buttons.
  else f = border_ == BorderFixedDialog ? Qt::Dialog : Qt::Window;
  f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (border_ == BorderNone) f = (f & ~Qt::WindowTitleHint) | Qt::FramelessWindowHint;
  if (controlBox_) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // A tool window's narrow title bar holds the close box alone.
  const bool toolBorder = border_ == BorderFixedToolWindow || border_ == BorderSizableToolWindow;
  if (controlBox_ && minButton_ && !toolBorder) f |= Qt::WindowMinimizeButtonHint;
  if (controlBox_ && maxButton_ && border_ == BorderSizable) f |= Qt::WindowMaximizeButtonHint;
  if (topmost_ && !sub_) f |= Qt::WindowStaysOnTopHint;
  QWidget* w = frameWidget();
  const bool wasShown = shown_ && !w->isHidden();
  w->setWindowFlags(f);
  if (wasShown) w->show();
}

void Window::setMinButton(bool on) { minButton_ = on; applyWindowFlags(); }
void Window::setMaxButton(bool on) { maxButton_ = on; applyWindowFlags(); }
void Window::setControlBox(bool on) { controlBox_ = on; applyWindowFlags(); }

int Window::windowState() const {
  const Qt::WindowStates s = frameWidget()->windowState();
  if (s & Qt::WindowMinimized) return StateMinimized;
  if (s & Qt::WindowMaximized) return StateMaximized;
  return StateNormal;
}

void Window::setWindowState(int state) {
  QWidget* f = frameWidget();
  const Qt::WindowState s = state == StateMinimized ? Qt::WindowMinimized
                          : state == StateMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
  if (shown_) {
    if (sub_) {
      if (s == Qt::WindowMinimized) sub_->showMinimized();
      else if (s == Qt::WindowMaximized) sub_->showMaximized();
      else sub_->showNormal();
    } else {
      f->setWindowState(s);
    }
  } else {
    f->setWindowState(s);
  }
}

void Window::setBackColor(OleColor c) {
  backColor_ = c;
  QPalette pal = surface_->palette();
  pal.setColor(QPalette::Window, toQColor(c));
  surface_->setPalette(pal);
}

// ---- showing

void Window::show() {
  if (unloaded_) return;
  shown_ = true;
  QWidget* f = frameWidget();
  if (!placed_ && f->isHidden()) {
    placed_ = true;
    if (!sub_ && startUpPosition_ != StartUpManual) {
      QWidget* owner = nullptr;
      if (startUpPosition_ == StartUpCenterOwner) {
        owner = QApplication::activeWindow();
        if (!owner || owner == f) owner = theFrame() && theFrame() != this ? theFrame()->form_.data() : nullptr;
      }
      centreOver(f, owner);
    } else if (!positioned_) {
      placeAsNew();
    }
  }
  if (f->isHidden()) keepInside();
  f->show();
  if (sub_) {
    theFrame()->area_->setActiveSubWindow(sub_);
    // The workspace may have made it current while it was still hidden (a message box
    // during its loading hands the focus back): then no signal comes now.
    theFrame()->childActivated(sub_);
  } else {
    f->raise();
    if (!topmost_) f->activateWindow();
  }
}

void centreOver(QWidget* w, const QWidget* owner) {
  QScreen* screen = owner && owner->isVisible() ? owner->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  // Before its first show a window has no frame yet: allow for a usual one.
  const bool framed = w->isVisible() && w->frameGeometry() != w->geometry();
  const QMargins frame = framed ? QMargins(w->geometry().left() - w->frameGeometry().left(),
                                           w->geometry().top() - w->frameGeometry().top(),
                                           w->frameGeometry().right() - w->geometry().right(),
                                           w->frameGeometry().bottom() - w->geometry().bottom())
                                : QMargins(4, 26, 4, 4);
  const QSize room = avail.size().shrunkBy(frame);
  if (w->width() > room.width() || w->height() > room.height())
    w->resize(std::min(w->width(), room.width()), std::min(w->height(), room.height()));
  const QSize outer = w->size().grownBy(frame);
  const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : avail.center();
  const int x = std::clamp(centre.x() - outer.width() / 2, avail.left(), avail.right() + 1 - outer.width());
  const int y = std::clamp(centre.y() - outer.height() / 2, avail.top(), avail.bottom() + 1 - outer.height());
  w->move(x, y);
}

void Window::showModal() {
  if (DialogScript::installed()) {
    auto a = DialogScript::take({DialogKind::ModalWindow, caption_, className_, 0});
    show();
    QPointer<Window> self(this);
    if (a.action) a.action(*this);
    if (self && !self->unloaded_ && self->shown_)
      throw TestScriptError(("modal window " + className_ + " still shown after its scripted action").toStdString());
    return;
  }
  if (!sub_) form_->setWindowModality(Qt::ApplicationModal);
  show();
  QPointer<Window> self(this);
  QEventLoop loop;
  QEventLoop* outer = modalLoop_;
  modalLoop_ = &loop;
  if (shown_ && !unloaded_) loop.exec();
  if (!self) return;
  modalLoop_ = outer;
  if (!sub_ && form_) form_->setWindowModality(Qt::NonModal);
}

int MdiFrame::cascadeStep(QWidget* child) const {
  return std::max(16, child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child) + 4);
}

namespace {

// The top-left corner nearest p that brings a window of this size wholly into room;
// one larger than the room keeps to its top or left edge.
QPoint intoRoom(QPoint p, QSize size, const QRect& room) {
  return {std::max(room.left(), std::min(p.x(), room.right() + 1 - size.width())),
          std::max(room.top(), std::min(p.y(), room.bottom() + 1 - size.height()))};
}
QPoint intoRoom(QPoint p, QSize size, QSize room) { return intoRoom(p, size, QRect(QPoint(0, 0), room)); }

// The places of a cascade in a room of roomX by roomY pixels (how far a window's
// top-left corner may go): down one diagonal a step at a time, and where the next step
// would leave the room, a new diagonal one step further right. No two places are alike.
std::vector<QPoint> cascadePlaces(int roomX, int roomY, int step) {
  std::vector<QPoint> places;
  if (roomX < 0 || roomY < 0) return places;
  const int rows = roomY / step + 1;
  const int columns = roomX / step + 1;
  for (int r = 0; r < columns; ++r)
    for (int k = 0; k < rows && r + k < columns; ++k) places.emplace_back((r + k) * step, k * step);
  return places;
}

}  // namespace

void Window::placeAsNew() {
  MdiFrame* frame = theFrame();
  if (!frame || frame == this) return;
  QWidget* view = frame->area_->viewport();
  QWidget* f = frameWidget();
  const int step = frame->cascadeStep(f);
  if (sub_) {
    // The first place of the cascade where no open window starts, so that a new window
    // never lies exactly over another one. When the window's own size leaves no such
    // place, a sizable window takes one where it fits at two thirds of the area and
    // shrinks to it; after that any free point of the room will do.
    std::vector<QPoint> taken;
    for (QMdiSubWindow* s : frame->area_->subWindowList())
      if (s != sub_ && !s->isHidden() && !s->isMinimized()) taken.push_back(s->pos());
    auto free = [&](const QPoint& p) { return std::find(taken.begin(), taken.end(), p) == taken.end(); };
    // Before the frame is laid out its area has no real size to shrink a window to.
    const bool laidOut = frame->area_->isVisible() && view->width() >= 100 && view->height() >= 100;
    const bool shrinks = laidOut && sizable();
    const QSize area = view->size();
    const QSize least = shrinks ? f->size().boundedTo(area * 2 / 3) : f->size();
    std::optional<QPoint> place;
    for (const QSize& size : {f->size(), least}) {
      for (const QPoint& p : cascadePlaces(area.width() - size.width(), area.height() - size.height(), step)) {
        if (free(p)) {
          place = p;
          break;
        }
      }
      if (place) break;
    }
    const QSize room = (area - least).expandedTo(QSize(0, 0));
    for (int y = 0; !place && y <= room.height(); ++y)
      for (int x = 0; !place && x <= room.width(); ++x)
        if (free(QPoint(x, y))) place = QPoint(x, y);
    const QPoint p = place.value_or(QPoint(0, 0));
    const QSize fits(std::max(least.width(), std::min(f->width(), area.width() - p.x())),
                     std::max(least.height(), std::min(f->height(), area.height() - p.y())));
    if (shrinks && fits != f->size())
      applyBounds(toTwips(p.x()), toTwips(p.y()), toTwips(fits.width()), toTwips(fits.height()));
    else
      f->move(p);
    return;
  }
  // Over the frame's work area, clear of its menu bar and toolbar.
  if (!frame->form_->isVisible()) return;
  f->move(view->mapToGlobal(QPoint(step, step)));
}

void Window::keepInside() {
  QWidget* f = frameWidget();
  if (windowState() != StateNormal) return;
  QRect room;
  QRect g(f->pos(), QSize(f->width() + decorationWidth(), f->height() + decorationHeight()));
  if (sub_) {
    // Before the frame is laid out its area has no real size yet.
    QWidget* view = theFrame()->area_->viewport();
    if (!theFrame()->area_->isVisible() || view->width() < 100 || view->height() < 100) return;
    room = view->rect();
    g.setSize(f->size());
  } else {
    QScreen* screen = QGuiApplication::screenAt(g.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    room = screen->availableGeometry();
  }
  // A sizable child too big for the area shrinks; other windows keep their size with
  // the top-left corner in the room.
  if (sub_ && sizable()) {
    g.setWidth(std::min(g.width(), room.width()));
    g.setHeight(std::min(g.height(), room.height()));
  }
  g.moveTopLeft(intoRoom(g.topLeft(), g.size(), room));
  if (g.topLeft() != f->pos()) f->move(g.topLeft());
  if (sub_ && g.size() != f->size()) applyBounds(toTwips(g.left()), toTwips(g.top()), toTwips(g.width()), toTwips(g.height()));
}

void Window::hide() {
  shown_ = false;
  frameWidget()->hide();
  if (sub_ && theFrame()) theFrame()->activatePrevious(sub_);
  if (modalLoop_) modalLoop_->quit();
}

bool Window::runUnloadEvents(int mode) {
  if (ending()) return true;
  int cancel = 0;
  raiseEvent(onQueryUnload, cancel, mode);
  if (cancel) return false;
  raiseEvent(onUnload, cancel);
  return cancel == 0;
}

void Window::finishUnload() {
  unloaded_ = true;
  shown_ = false;
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  frameWidget()->hide();
  if (modalLoop_) modalLoop_->quit();
  if (theFrame() && kind_ == WindowKind::MdiChild) {
    theFrame()->activatePrevious(sub_);
    theFrame()->refreshMenuBar();
  }
  deleteLater();
}

bool Window::unload(int mode) {
  if (unloaded_) return true;
  if (!runUnloadEvents(mode)) return false;
  finishUnload();
  return true;
}

void Window::handleClose(QCloseEvent* e) {
  if (unloaded_) {
    e->accept();
    return;
  }
  if (!runUnloadEvents(UnloadCloseBox)) {
    e->ignore();
    return;
  }
  e->accept();
  finishUnload();
}

void Window::setFocus() {
  if (!shown_) show();
  if (sub_) theFrame()->area_->setActiveSubWindow(sub_);
  else form_->activateWindow();
  if (activeControl_) activeControl_->widget()->setFocus(Qt::OtherFocusReason);
}

void Window::zOrder(int position) {
  if (position == 0) frameWidget()->raise();
  else frameWidget()->lower();
}

void Window::setTopmost(bool on) {
  if (sub_ || topmost_ == on) return;
  topmost_ = on;
  form_->setAttribute(Qt::WA_ShowWithoutActivating, on);
  applyWindowFlags();
}

void Window::showTopmostAt(int l, int t, int w, int h) {
  setTopmost(true);
  setBounds(l, t, w, h);
  shown_ = true;
  if (sub_) {
    sub_->show();
    return;
  }
  form_->show();
  form_->raise();
}

void Window::setDefaultButton(CommandButton* b) { defaultButton_ = b; }
void Window::setCancelButton(CommandButton* b) { cancelButton_ = b; }

void Window::handleActivation(bool active) {
  if (kind_ == WindowKind::MdiChild) return;  // the frame reports its children
  if (active) {
    if (lastActivated() == this) return;
    lastActivated() = this;
    raiseEvent(onActivate);
  } else if (QApplication::activeWindow() != nullptr) {
    raiseEvent(onDeactivate);  // another window of the program took over
  }
}

void Window::handleResize() { raiseEvent(onResize); }

bool Window::handleKey(QKeyEvent* e, bool press) {
  const int key = e->key();
  if (press && (key == Qt::Key_Return || key == Qt::Key_Enter) && defaultButton_ && defaultButton_->enabled()) {
    defaultButton_->press();
    return true;
  }
  if (press && key == Qt::Key_Escape && cancelButton_ && cancelButton_->enabled()) {
    cancelButton_->press();
    return true;
  }
  // Keys that reach the window itself (no control had them first).
  const bool fromControl = keyFromControl_ == e;
  keyFromControl_ = nullptr;
  if (fromControl) return false;
  int code = keyCodeOf(key);
  const int shift = shiftMaskOf(e->modifiers());
  if (press) {
    if (code) raiseEvent(onKeyDown, code, shift);
    int ascii = keyAsciiOf(*e);
    if (ascii) raiseEvent(onKeyPress, ascii);
  } else if (code) {
    raiseEvent(onKeyUp, code, shift);
  }
  return false;
}

std::vector<Window*> Window::loaded() { return registry(); }

Window* Window::active() {
  QWidget* aw = QApplication::activeWindow();
  for (Window* w : registry()) {
    if (w->kind_ == WindowKind::MdiChild || w->form_ != aw) continue;
    if (auto* f = dynamic_cast<MdiFrame*>(w)) {
      Window* c = f->activeChild();
      return c ? c : f;
    }
    return w;
  }
  if (theFrame()) {
    if (Window* c = theFrame()->activeChild()) return c;
  }
  return lastActivated();
}

// ---- MdiFrame ---------------------------------------------------------------------------------

namespace {

// The workspace lays the icons anew whenever its area changes size (a scroll bar
// coming with an arrangement, say): from the bottom up, past the top where the rows are
// higher than the area, out of the scroll bar's reach. They are laid by the frame's
// rule again after it.
class Arbeitsflaeche : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;
  std::function<void()> nachGroesse;

 protected:
  bool viewportEvent(QEvent* e) override {
    const bool r = QMdiArea::viewportEvent(e);
    if (e->type() == QEvent::Resize && nachGroesse) nachGroesse();
    return r;
  }
};

}  // namespace

MdiFrame::MdiFrame(const QString& className) : Window(className, WindowKind::TopLevel, BorderSizable) {
  if (theFrame()) throw std::logic_error("there is one MdiFrame per program");
  theFrame() = this;
  auto* flaeche = new Arbeitsflaeche(surface());
  flaeche->nachGroesse = [this] { iconRows(shownChildren().icons, area_->viewport()->size(), true); };
  area_ = flaeche;
  area_->setBackground(toQColor(ApplicationWorkspace));
  // A child larger than the work area (a tall picture) can be scrolled into view.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The workspace would maximise every child that becomes active after a maximised
  // one, a fixed dialog too (the about box then covers the area, its close box out of
  // sight). carryMaximised does it for the children that can be maximised.
  area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setFillWidget(area_);
  bar_ = new QMenuBar(formWidget());
  auto* form = static_cast<FormWidget*>(formWidget());
  form->menuBar = bar_;
  ownMenuBar_ = bar_;
  connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) { childActivated(s); });
  // The workspace's own Ctrl+Tab goes by the activation history (between the last two
  // windows); Ctrl+F6 goes round all of them.
  for (const int step : {1, -1}) {
    const QKeySequence keys(step > 0 ? Qt::CTRL | Qt::Key_F6 : Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    connect(new QShortcut(keys, formWidget()), &QShortcut::activated, this, [this, step] { activateNeighbour(step); });
  }
  layoutAligned();
}

MdiFrame::~MdiFrame() {
  for (Window* w : children()) delete w;
  // The workspace and its frames go with the widget base, after this object's own part:
  // what they signal then must not reach it.
  disconnect(area_, nullptr, this, nullptr);
  for (QMdiSubWindow* s : area_->subWindowList()) disconnect(s, nullptr, this, nullptr);
  if (theFrame() == this) theFrame() = nullptr;
}

bool MdiFrame::runUnloadEvents(int mode) {
  if (ending()) return true;
  int cancel = 0;
  raiseEvent(onQueryUnload, cancel, mode);
  if (cancel) return false;
  const std::vector<Window*> kids = children();
  for (Window* w : kids) {
    raiseEvent(w->onQueryUnload, cancel, static_cast<int>(UnloadMdiFrame));
    if (cancel) return false;
  }
  closing_ = true;
  for (Window* w : kids) {
    raiseEvent(w->onUnload, cancel);
    if (cancel) {
      closing_ = false;
      return false;
    }
    w->finishUnload();
  }
  raiseEvent(onUnload, cancel);
  return cancel == 0;
}

MdiFrame* MdiFrame::instance() { return theFrame(); }

int MdiFrame::scaleWidth() const { return toTwips(area_->viewport()->width()); }
int MdiFrame::scaleHeight() const { return toTwips(area_->viewport()->height()); }

QMdiSubWindow* MdiFrame::adopt(Window* child) {
  QMdiSubWindow* s = area_->addSubWindow(child->formWidget());
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  connect(s, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates before, Qt::WindowStates now) { noteWindowState(before, now); });
  return s;
}

Window* MdiFrame::childOf(const QMdiSubWindow* s) const {
  if (!s) return nullptr;
  for (Window* w : registry())
    if (w->sub_ == s && !w->isUnloaded()) return w;
  return nullptr;
}

std::vector<Window*> MdiFrame::listedChildren() const {
  std::vector<Window*> out;
  for (Window* w : children())
    if (w->visible()) out.push_back(w);
  return out;
}

void MdiFrame::activateNeighbour(int step) {
  const std::vector<Window*> list = listedChildren();
  if (list.empty()) return;
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  const auto here = std::find(list.begin(), list.end(), activeChild()) - list.begin();
  // With no active child the first press goes to the first or the last window.
  const auto from = here < n ? here : (step > 0 ? n - 1 : 0);
  list[static_cast<size_t>(((from + step) % n + n) % n)]->setFocus();
}

std::vector<Window*> MdiFrame::children() const {
  std::vector<Window*> out;
  for (Window* w : registry())
    if (w->kind() == WindowKind::MdiChild) out.push_back(w);
  return out;
}

Window* MdiFrame::activeChild() const {
  QMdiSubWindow* s = area_->currentSubWindow();
  return childOf(s ? s : lastActive_.data());
}

void MdiFrame::childActivated(QMdiSubWindow* s) {
  // A child not yet shown is not active: its menus would not show, and the frame's
  // would stay when it comes.
  // While the maximised state moves, the workspace activates the windows it touches on
  // its own; carryMaximised gives the activation back to the one it maximised.
  if (!s || s == lastActive_ || s->isHidden() || carrying_) return;
  Window* old = childOf(lastActive_);
  Window* now = childOf(s);
  lastActive_ = s;
  carryMaximised(s);
  refreshMenuBar();
  if (old) raiseEvent(old->onDeactivate);
  if (now) raiseEvent(now->onActivate);
}

void MdiFrame::carryMaximised(QMdiSubWindow* s) {
  if (s->isMaximized()) maximised_ = true;
  // A window without a maximise button keeps its size over the maximised one, which
  // stays as it is behind it.
  if (!maximised_ || !(s->windowFlags() & Qt::WindowMaximizeButtonHint)) return;
  carrying_ = true;
  if (!s->isMaximized()) s->showMaximized();
  for (QMdiSubWindow* other : area_->subWindowList())
    if (other != s && !other->isHidden() && other->isMaximized()) other->showNormal();
  carrying_ = false;
  if (area_->activeSubWindow() != s) area_->setActiveSubWindow(s);
}

void MdiFrame::noteWindowState(Qt::WindowStates before, Qt::WindowStates now) {
  if (carrying_) return;
  if (now & Qt::WindowMaximized) maximised_ = true;
  else if (before & Qt::WindowMaximized) maximised_ = false;
}

void MdiFrame::activatePrevious(QMdiSubWindow* leaving) {
  if (closing_ || (area_->activeSubWindow() && area_->activeSubWindow() != leaving)) return;
  const QList<QMdiSubWindow*> history = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.crbegin(); it != history.crend(); ++it) {
    if (*it == leaving || (*it)->isHidden()) continue;
    area_->setActiveSubWindow(*it);
    return;
  }
}

void MdiFrame::refreshMenuBar() {
  Window* child = activeChild();
  MenuItem& source = child && child->hasMenus() && child->visible() ? child->menus() : menus();
  bar_->clear();
  for (MenuItem* m : source.items()) bar_->addAction(m->action());
  static_cast<FormWidget*>(formWidget())->layoutChildren();
}

namespace {

// A size's length along the tiles (their height in rows, their width in columns).
int along(QSize z, bool rows) { return rows ? z.height() : z.width(); }

// The k-th (from 1) of `sharing` documents' length of `total`: the last takes what the
// division leaves.
int anteil(int total, int sharing, int k) { return total / sharing + (k == sharing ? total % sharing : 0); }

// The caption bar of a window laid at r: what its frame holds above its contents.
QRect captionBar(const QMdiSubWindow* s, const QRect& r) {
  const int bar = std::clamp(s->height() - s->contentsRect().height(), 0, r.height());
  return QRect(r.topLeft(), QSize(r.width(), bar));
}

// A rectangle's start and length along the tiles, and across them.
int startAlong(const QRect& r, bool rows) { return rows ? r.top() : r.left(); }
int startAcross(const QRect& r, bool rows) { return rows ? r.left() : r.top(); }

// How far two rectangles overlap across the tiles (0 where they do not).
int acrossOverlap(const QRect& a, const QRect& b, bool rows) {
  const int lo = std::max(startAcross(a, rows), startAcross(b, rows));
  const int hi = std::min(startAcross(a, rows) + along(a.size(), !rows), startAcross(b, rows) + along(b.size(), !rows));
  return std::max(0, hi - lo);
}

// A rectangle moved along the tiles to each of the sorted starts `at`, its place across
// them kept, against fixed rectangles: how many of them it meets at each start, and how
// many of their pixels it covers. Each fixed one adds a step or a trapezoid over the
// starts, so one pass over the sorted edges gives every start at once, where trying
// each start against each rectangle would grow with their product.
std::vector<int> meetingAt(const std::vector<int>& at, const QRect& moved, const std::vector<QRect>& fixed, bool rows) {
  std::vector<int> steps(at.size() + 1, 0);
  const int e = along(moved.size(), rows);
  for (const QRect& r : fixed) {
    const int b = startAlong(r, rows), c = b + along(r.size(), rows);
    if (e <= 0 || c <= b || acrossOverlap(moved, r, rows) == 0) continue;
    // They meet where the moved one starts after b - e and before c.
    const auto von = std::lower_bound(at.begin(), at.end(), b - e + 1) - at.begin();
    const auto bis = std::upper_bound(at.begin(), at.end(), c - 1) - at.begin();
    if (von < bis) {
      ++steps[static_cast<size_t>(von)];
      --steps[static_cast<size_t>(bis)];
    }
  }
  std::vector<int> out(at.size());
  int n = 0;
  for (size_t k = 0; k < at.size(); ++k) out[k] = n += steps[k];
  return out;
}

std::vector<long long> coveredAt(const std::vector<int>& at, const QRect& moved, const std::vector<QRect>& fixed,
                                 bool rows) {
  // The overlap along the tiles of [k, k + e) with [b, c) is
  // r(k - b + e) - r(k - b) - r(k - c + e) + r(k - c), r(x) = max(0, x); times the
  // overlap across them.
  std::vector<std::pair<int, long long>> ramps;
  const int e = along(moved.size(), rows);
  for (const QRect& r : fixed) {
    const int b = startAlong(r, rows), c = b + along(r.size(), rows);
    const long long quer = acrossOverlap(moved, r, rows);
    if (e <= 0 || c <= b || quer == 0) continue;
    ramps.insert(ramps.end(), {{b - e, quer}, {b, -quer}, {c - e, -quer}, {c, quer}});
  }
  std::sort(ramps.begin(), ramps.end());
  std::vector<long long> out(at.size());
  long long slope = 0, offset = 0;
  size_t next = 0;
  for (size_t k = 0; k < at.size(); ++k) {
    for (; next < ramps.size() && ramps[next].first <= at[k]; ++next) {
      slope += ramps[next].second;
      offset += ramps[next].second * ramps[next].first;
    }
    out[k] = slope * at[k] - offset;
  }
  return out;
}

}  // namespace

void MdiFrame::arrange(int how) {
  const Shown shown = shownChildren();
  if (how == 3) {
    iconRows(shown.icons, area_->viewport()->size(), true);
    return;
  }
  // Arranged windows are no longer maximised, whether one shows so now or not.
  maximised_ = false;
  // Bringing a maximised window back to normal may make it the active one: the active
  // window stays what it was.
  QMdiSubWindow* const warAktiv = area_->activeSubWindow();
  for (QMdiSubWindow* s : shown.normal)
    if (s->isMaximized()) s->showNormal();
  if (warAktiv && area_->activeSubWindow() != warAktiv) area_->setActiveSubWindow(warAktiv);
  // The places are those of the whole area: scrolled back first, so that no offset
  // moves the windows once the scroll bars go.
  area_->horizontalScrollBar()->setValue(0);
  area_->verticalScrollBar()->setValue(0);
  // A document's least size is laid out anew on each call: asked once.
  std::vector<QSize> own, leasts;
  int docs = 0, least = 1, step = 0;
  for (QMdiSubWindow* s : shown.normal) {
    if (const Window* w = childOf(s); w && !w->sizable()) {
      own.push_back(s->size());
      leasts.emplace_back();
      continue;
    }
    if (docs++ == 0) step = cascadeStep(s);
    leasts.push_back(s->minimumSizeHint());
    least = std::max(least, leasts.back().height());
  }
  const QSize room = roomAboveIcons(shown.icons, own, docs, least, step, true).size;
  Placed given, before;
  for (QMdiSubWindow* s : shown.normal) before.emplace_back(s, s->size());
  if (how == 0) {
    const std::vector<QMdiSubWindow*> order = activeLast(shown.normal);
    std::vector<bool> keeps;
    for (QMdiSubWindow* s : order) keeps.push_back(childOf(s) && !childOf(s)->sizable());
    given = cascade(order, keeps, room);
  } else {
    given = tile(shown.normal, leasts, room, how == 1);
  }
  raiseActive();
  // A window that sizes itself once it has its place (the calendar snaps to whole
  // months) does so in a posted event; this comes after it.
  if (!given.empty())
    QMetaObject::invokeMethod(
        this, [this, given, how, before] { settleArranged(given, how, before); }, Qt::QueuedConnection);
}

MdiFrame::Shown MdiFrame::shownChildren() const {
  Shown out;
  for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder)) {
    if (s->isHidden()) continue;
    (s->isMinimized() ? out.icons : out.normal).push_back(s);
  }
  return out;
}

int MdiFrame::iconRows(const std::vector<QMdiSubWindow*>& icons, QSize room, bool move) {
  // Left to right along the bottom; a full row starts another above it. Rows higher
  // than the room begin at its top and reach down past its end (the area scrolls
  // there): none lies above the top, out of the scroll bar's reach.
  int hoch = 0;
  for (bool legen : {false, true}) {
    if (legen && !move) break;
    int x = 0, bottom = legen ? std::max(room.height(), hoch) : 0, row = 0, top = bottom;
    for (QMdiSubWindow* s : icons) {
      if (x > 0 && x + s->width() > room.width()) {
        bottom -= row;
        x = row = 0;
      }
      row = std::max(row, s->height());
      top = std::min(top, bottom - row);
      if (legen) s->move(x, bottom - s->height());
      x += s->width();
    }
    if (!legen) hoch = -top;
  }
  return hoch;
}

MdiFrame::Room MdiFrame::roomAboveIcons(const std::vector<QMdiSubWindow*>& icons, const std::vector<QSize>& own,
                                        int docs, int leastHeight, int step, bool move) {
  // A window that keeps a size longer than the area brings a scroll bar: the others
  // are arranged beside it, so that it covers none of their edges.
  const QSize whole = workRoom();
  const int barWidth = area_->verticalScrollBar()->sizeHint().width();
  const int barHeight = area_->horizontalScrollBar()->sizeHint().height();
  bool tall = false, wide = false;
  for (int round = 0; round < 2; ++round) {  // one bar may make a window too long for the other side
    for (const QSize& z : own) {
      tall = tall || z.height() > whole.height() - (wide ? barHeight : 0);
      wide = wide || z.width() > whole.width() - (tall ? barWidth : 0);
    }
    // Icons' rows higher than the area bring the vertical bar as well.
    tall = tall || iconRows(icons, QSize(whole.width() - (tall ? barWidth : 0), 0), false) >
                       whole.height() - (wide ? barHeight : 0);
  }
  const QSize room(whole.width() - (tall ? barWidth : 0), whole.height() - (wide ? barHeight : 0));
  const int above = room.height() - iconRows(icons, room, move);
  // Where the icons' rows leave less than a document's least height, the room reaches
  // over them as far as the documents need to lie there each a step below the one
  // before, every caption in sight: covered icons beat documents that vanish or hide
  // each other. Side by side they need one least height only (shallow).
  if (docs > 0 && above < leastHeight)
    return {QSize(room.width(), std::min(room.height(), leastHeight + (docs - 1) * step)), true,
            std::min(room.height(), leastHeight)};
  return {QSize(room.width(), above), false, above};
}

void MdiFrame::placeIn(QMdiSubWindow* s, const QRect& platz, QSize room, Placed& given) {
  // A sizable window takes its place's size; one with a fixed border keeps its own at
  // the place's corner, moved in where it would stick out of the room.
  const Window* w = childOf(s);
  if (!w || w->sizable()) {
    s->setGeometry(platz);
    given.emplace_back(s, platz.size());
    return;
  }
  given.emplace_back(s, QSize());
  s->move(intoRoom(platz.topLeft(), s->size(), room));
}

std::vector<QMdiSubWindow*> MdiFrame::activeLast(std::vector<QMdiSubWindow*> normal) const {
  // The active window takes the cascade's last step, on top, so that it covers no
  // other's caption.
  const auto aktiv = std::find(normal.begin(), normal.end(), area_->activeSubWindow());
  if (aktiv != normal.end()) std::rotate(aktiv, aktiv + 1, normal.end());
  return normal;
}

MdiFrame::Placed MdiFrame::cascade(const std::vector<QMdiSubWindow*>& normal, const std::vector<bool>& keeps,
                                   QSize room) {
  // From the bottom of the stack up; a window keeping its size only moves.
  Placed given;
  for (const Layer& l : cascadePlan(normal, keeps, room)) {
    if (l.keeps) {
      l.s->move(l.at.topLeft());
      given.emplace_back(l.s, QSize());
    } else {
      l.s->setGeometry(l.at);
      given.emplace_back(l.s, l.at.size());
    }
    l.s->raise();
  }
  return given;
}

int MdiFrame::wholeCaptionWidth(const std::vector<const QMdiSubWindow*>& windows) {
  // The frame less its label's room, plus the longest title in the plainer or bolder
  // font (styles differ), and the gap the style leaves where it cuts a title short. The
  // windows share a style and font: the first one stands for the rest.
  if (windows.empty()) return 0;
  const QMdiSubWindow* s = windows.front();
  QStyleOptionTitleBar o;
  o.initFrom(s);
  o.rect = QRect(0, 0, s->width(), std::max(1, s->height() - s->contentsRect().height()));
  o.titleBarFlags = s->windowFlags();
  o.titleBarState = s->windowState();
  o.subControls = QStyle::SC_All;
  o.text = s->windowTitle();
  o.icon = s->windowIcon();
  const int label = s->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, s).width();
  QFont fett = s->font();
  fett.setBold(true);
  const QFontMetrics schlicht(s->font()), breit(fett);
  int text = 0;
  for (const QMdiSubWindow* w : windows)
    text = std::max({text, schlicht.horizontalAdvance(w->windowTitle()), breit.horizontalAdvance(w->windowTitle())});
  return s->width() - label + text + 16;
}

std::vector<MdiFrame::Layer> MdiFrame::cascadePlan(const std::vector<QMdiSubWindow*>& normal,
                                                   const std::vector<bool>& keeps, QSize room) const {
  // Asked once: a window's least size is laid out anew on each call.
  QSize least(1, 1);
  std::vector<const QMdiSubWindow*> dokumente;
  for (size_t i = 0; i < normal.size(); ++i) {
    if (keeps[i]) continue;
    least = least.expandedTo(normal[i]->minimumSizeHint());
    dokumente.push_back(normal[i]);
  }
  const int ganz = wholeCaptionWidth(dokumente);
  // The documents wide enough for their titles, the steps going less far across for
  // that, where that hides no caption; else as narrow as the steps leave them. (Where
  // captions are hidden anyway, the calendar sizing itself to the wider plan's places
  // may hide one more.)
  std::vector<Layer> breit = cascadePlan(normal, keeps, room, least, std::min(ganz, room.width()));
  if (hiddenCaptions(breit, 1) == 0) return breit;
  return cascadePlan(normal, keeps, room, least, 0);
}

std::vector<MdiFrame::Layer> MdiFrame::cascadePlan(const std::vector<QMdiSubWindow*>& normal,
                                                   const std::vector<bool>& keeps, QSize room, QSize least,
                                                   int breit) const {
  const QMdiSubWindow* aktiv = area_->activeSubWindow();
  std::vector<Layer> best = cascadeIn(normal, keeps, room, least, aktiv, -1, breit);
  if (normal.empty() || normal.back() != aktiv || !keeps.back() || hiddenCaptions(best) == 0) {
    tradePlaces(best, room);
    freePlaces(best, room, least);
    captionPlaces(best, room);
    return best;
  }
  // An active window keeping a size too large for the last step may lie beside the
  // others, at the room's right or lower side, the others cascaded in what it leaves;
  // at either end of that side, since a fixed window wider (or taller) than what is
  // left reaches under it at one end only. The others may take more than it leaves, a
  // step at a time up to the whole room: the steps past its end put their captions
  // beside it, not under it, so more windows find a step. The plan that hides fewest
  // captions wins.
  const std::vector<QMdiSubWindow*> andere(normal.begin(), normal.end() - 1);
  const std::vector<bool> andereKeeps(keeps.begin(), keeps.end() - 1);
  const QSize z = normal.back()->size();
  const int schritt = std::max(1, cascadeStep(normal.front()));
  int wenigste = hiddenCaptions(best);
  // Where the steps still run under it, those beside it may go less far across than
  // down: a caption needs only the step down to stay in sight.
  for (const bool eng : {false, true}) {
    for (const bool rechts : {true, false}) {
      if (eng && !rechts) continue;
      const int voll = rechts ? room.width() : room.height();
      for (int e = voll - (rechts ? z.width() : z.height()); e <= voll && wenigste > 0; e += schritt) {
        const QSize rest = rechts ? QSize(e, room.height()) : QSize(room.width(), e);
        if (rest.width() < least.width() || rest.height() < least.height()) continue;
        int quer = -1;
        if (eng) {
          if (andere.size() < 2) continue;
          quer = (rest.width() - least.width()) / static_cast<int>(andere.size() - 1);
          if (quer >= schritt) continue;
        }
        const std::vector<Layer> andereIn = cascadeIn(andere, andereKeeps, rest, least, nullptr, quer, breit);
        for (const QPoint ecke : {rechts ? QPoint(room.width(), 0) : QPoint(0, room.height()),
                                  QPoint(room.width(), room.height())}) {
          std::vector<Layer> plan = andereIn;
          plan.push_back({normal.back(), QRect(intoRoom(ecke, z, room), z), true, 0,
                          normal.back()->height() - normal.back()->contentsRect().height()});
          if (const int verdeckt = hiddenCaptions(plan, wenigste); verdeckt < wenigste) {
            best = std::move(plan);
            wenigste = verdeckt;
          }
        }
      }
    }
  }
  tradePlaces(best, room);
  freePlaces(best, room, least);
  captionPlaces(best, room);
  return best;
}

void MdiFrame::tradePlaces(std::vector<Layer>& stack, QSize room) {
  // The steps are handed out by size alone: a window keeping a size whose caption lies
  // under another (one lying beside the steps, say) may take the place and level of a
  // window below the top one, where that hides fewer captions.
  int verdeckt = hiddenCaptions(stack);
  for (size_t i = 0; i + 1 < stack.size() && verdeckt > 0; ++i) {
    const QRect titel = stack[i].caption();
    if (!stack[i].keeps || std::none_of(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1, stack.end(),
                                        [&](const Layer& l) { return l.at.intersects(titel); }))
      continue;
    for (size_t j = 0; j + 1 < stack.size(); ++j) {
      if (j == i) continue;
      std::vector<Layer> plan = stack;
      std::swap(plan[i], plan[j]);
      plan[i].at.moveTopLeft(intoRoom(stack[i].at.topLeft(), plan[i].at.size(), room));
      plan[j].at.moveTopLeft(intoRoom(stack[j].at.topLeft(), plan[j].at.size(), room));
      if (const int v = hiddenCaptions(plan, verdeckt); v < verdeckt) {
        stack = std::move(plan);
        verdeckt = v;
        break;
      }
    }
  }
}

void MdiFrame::freePlaces(std::vector<Layer>& stack, QSize room, QSize least) {
  // The steps leave room beside them (above a long diagonal, say) where windows sharing
  // a step could lie alone. A free place, pushed left and up as far as it goes, touches
  // the room's side or another window's right or lower edge: for each such left edge,
  // the windows across that column leave gaps from the top down.
  // The windows by top and the left edges they leave, sorted once and again only when
  // one moves; a column is then one pass down them.
  std::vector<size_t> vonOben(stack.size());
  std::vector<std::pair<int, size_t>> kanten;  // a left edge and the window leaving it
  const auto ordnen = [&] {
    std::iota(vonOben.begin(), vonOben.end(), size_t{0});
    std::sort(vonOben.begin(), vonOben.end(), [&](size_t a, size_t b) {
      return std::pair(stack[a].at.top(), stack[a].at.bottom()) < std::pair(stack[b].at.top(), stack[b].at.bottom());
    });
    kanten.assign(1, {0, stack.size()});  // the room's side, left by none
    for (size_t j = 0; j < stack.size(); ++j) kanten.emplace_back(stack[j].at.right() + 1, j);
    std::sort(kanten.begin(), kanten.end());
  };
  ordnen();
  const auto frei = [&](size_t i, QSize z) -> std::optional<QPoint> {
    for (size_t k = 0; k < kanten.size(); ++k) {
      const int x = kanten[k].first;
      if (kanten[k].second == i || (k > 0 && kanten[k - 1].first == x && kanten[k - 1].second != i)) continue;
      if (x + z.width() > room.width()) break;
      int y = 0;
      for (const size_t j : vonOben) {
        const QRect& r = stack[j].at;
        if (j == i || r.left() >= x + z.width() || r.right() + 1 <= x) continue;
        if (r.top() - y >= z.height() || y + z.height() > room.height()) break;
        y = std::max(y, r.bottom() + 1);
      }
      if (y + z.height() <= room.height()) return QPoint(x, y);
    }
    return std::nullopt;
  };
  // A size that found no place finds none later either, unless a window moved; the
  // windows sharing the documents' size are asked about once.
  std::vector<QSize> ohnePlatz;
  for (size_t i = 0; i < stack.size(); ++i) {
    const QRect titel = stack[i].caption();
    if (std::none_of(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1, stack.end(),
                     [&](const Layer& l) { return l.at.intersects(titel); }))
      continue;
    std::vector<QSize> groessen{stack[i].at.size()};
    if (!stack[i].keeps && least != groessen.front()) groessen.push_back(least.boundedTo(groessen.front()));
    for (const QSize z : groessen) {
      if (std::any_of(ohnePlatz.begin(), ohnePlatz.end(),
                      [&](QSize o) { return o.width() <= z.width() && o.height() <= z.height(); }))
        continue;
      if (const std::optional<QPoint> p = frei(i, z)) {
        stack[i].at = QRect(*p, z);
        ohnePlatz.clear();
        ordnen();
        break;
      }
      ohnePlatz.push_back(z);
    }
  }
}

void MdiFrame::captionPlaces(std::vector<Layer>& stack, QSize room) {
  // Where windows too large for the steps cover the room, no place is free; but a window
  // whose caption is hidden may still lie over the others' bodies: taken up to just below
  // the top one, at a place where it meets no caption in sight and its own caption is
  // off the top window. The places are tried a row at a time: what the captions forbid
  // of a row is a few stretches, so each row costs one sort of them.
  const size_t n = stack.size();
  std::vector<size_t> unten;  // the hidden ones, the highest first
  for (size_t i = n; i-- > 0;) {
    const QRect titel = stack[i].caption();
    if (i + 1 < n && std::any_of(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1, stack.end(),
                    [&](const Layer& l) { return l.at.intersects(titel); }))
      unten.push_back(i);
  }
  if (unten.empty()) return;
  std::vector<bool> weg(n, false);
  std::vector<QRect> sichtbar;
  for (const size_t i : unten) weg[i] = true;
  for (size_t i = 0; i < n; ++i)
    if (!weg[i] && !stack[i].caption().isEmpty()) sichtbar.push_back(stack[i].caption());
  std::fill(weg.begin(), weg.end(), false);
  std::vector<int> xs{0}, ys{0};
  for (const Layer& l : stack) {
    xs.push_back(l.at.right() + 1);
    ys.insert(ys.end(), {l.at.top() + std::clamp(l.bar, 0, l.at.height()), l.at.bottom() + 1});
  }
  for (std::vector<int>* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  const QRect oben = stack.back().at;
  // The first place (by y, then x) for a window of size z and caption height bar; a
  // size that found none finds none later either, as the captions in sight only grow.
  std::vector<std::pair<QSize, int>> ohnePlatz;
  std::vector<std::pair<int, int>> verboten;
  const auto platz = [&](QSize z, int bar) -> std::optional<QPoint> {
    if (z.isEmpty()) return QPoint(xs.front(), ys.front());  // meets nothing
    for (const int y : ys) {
      if (y > 0 && y + z.height() > room.height()) break;
      // The x where the window meets a caption in sight, or its caption the top window.
      verboten.clear();
      const auto sperre = [&](const QRect& t, int von, int hoch) {
        if (!t.isEmpty() && hoch > 0 && von < t.bottom() + 1 && von + hoch > t.top())
          verboten.emplace_back(t.left() - z.width() + 1, t.right());
      };
      for (const QRect& t : sichtbar) sperre(t, y, z.height());
      sperre(oben, y, bar);
      std::sort(verboten.begin(), verboten.end());
      size_t k = 0;
      int bis = std::numeric_limits<int>::min();  // the end of the stretches before x
      for (const int x : xs) {
        if (x > 0 && x + z.width() > room.width()) break;
        for (; k < verboten.size() && verboten[k].first <= x; ++k) bis = std::max(bis, verboten[k].second);
        if (x > bis) return QPoint(x, y);
      }
    }
    return std::nullopt;
  };
  std::vector<Layer> gehoben;
  for (const size_t i : unten) {
    Layer l = stack[i];
    const QSize z = l.at.size();
    const int bar = std::clamp(l.bar, 0, z.height());
    if (std::find(ohnePlatz.begin(), ohnePlatz.end(), std::pair(z, bar)) != ohnePlatz.end()) continue;
    const std::optional<QPoint> p = platz(z, bar);
    if (!p) {
      ohnePlatz.emplace_back(z, bar);
      continue;
    }
    l.at = QRect(intoRoom(*p, z, room), z);
    weg[i] = true;
    if (!l.caption().isEmpty()) sichtbar.push_back(l.caption());
    gehoben.push_back(l);
  }
  if (gehoben.empty()) return;
  std::vector<Layer> plan;
  for (size_t i = 0; i + 1 < n; ++i)
    if (!weg[i]) plan.push_back(stack[i]);
  plan.insert(plan.end(), gehoben.begin(), gehoben.end());
  plan.push_back(stack.back());
  if (hiddenCaptions(plan) < hiddenCaptions(stack)) stack = std::move(plan);
}

std::vector<MdiFrame::Layer> MdiFrame::cascadeIn(const std::vector<QMdiSubWindow*>& normal,
                                                 const std::vector<bool>& keeps, QSize room, QSize least,
                                                 const QMdiSubWindow* aktiv, int schrittX, int breit) const {
  // One step a window while the documents keep their least size, each window the room
  // less the steps after it: then every caption is in sight under the windows after it.
  const size_t n = normal.size();
  if (n == 0) return {};
  const int dy = cascadeStep(normal.front());
  QPoint schritt(schrittX < 0 ? dy : schrittX, dy);
  const int k = static_cast<int>(n) - 1;
  // A caption needs only the step down to stay in sight: where the steps across would
  // leave the documents too narrow for their titles, they go less far across.
  if (k > 0 && breit > least.width() && room.width() - k * schritt.x() < breit)
    schritt.setX(std::clamp((room.width() - breit) / k, std::min(schritt.x(), dy / 4), schritt.x()));
  const int w = std::min(room.width(), std::max(least.width(), room.width() - k * schritt.x()));
  const int h = std::min(room.height(), std::max(least.height(), room.height() - k * dy));
  // How many steps a window of size z lies whole on.
  const auto steps = [&](QSize z) {
    const int fx = room.width() - z.width(), fy = room.height() - z.height();
    if (fx < 0 || fy < 0) return 0;
    return (schritt.x() > 0 ? std::min(fx / schritt.x(), fy / dy) : fy / dy) + 1;
  };
  const int stufen = std::max(1, steps(QSize(w, h)));
  std::vector<Layer> fenster;
  for (size_t i = 0; i < n; ++i) {
    const QSize z = keeps[i] ? normal[i]->size() : QSize(w, h);
    fenster.push_back({normal[i], QRect(QPoint(0, 0), z), keeps[i], steps(z),
                       normal[i]->height() - normal[i]->contentsRect().height()});
  }
  // Fewer steps may leave more captions in sight: a tall active window too long for a
  // late step takes an early one, on top of the windows after it. Either the windows
  // take fewer steps, all before it, or it takes none and lies where it hides fewest.
  std::optional<std::vector<Layer>> best;
  int wenigste = 0;
  const auto vergleiche = [&](std::vector<Layer> plan) {
    const int verdeckt = best ? hiddenCaptions(plan, wenigste) : hiddenCaptions(plan);
    if (!best || verdeckt < wenigste) {
      best = std::move(plan);
      wenigste = verdeckt;
    }
  };
  for (int m = std::min(static_cast<int>(n), stufen); m >= 1 && !(best && wenigste == 0); --m) {
    vergleiche(onSteps(fenster, m, schritt, room, aktiv));
    if (fenster.back().s != aktiv || fenster.back().passt >= m) continue;
    std::vector<Layer> frei = onSteps({fenster.begin(), fenster.end() - 1}, m, schritt, room, nullptr);
    frei.push_back(clearestCascadePlace(frei, fenster.back(), schritt, m, room));
    vergleiche(std::move(frei));
  }
  return *best;
}

std::vector<MdiFrame::Layer> MdiFrame::onSteps(const std::vector<Layer>& fenster, int stufen, QPoint schritt,
                                              QSize room, const QMdiSubWindow* aktiv) {
  // From the last step back, each takes the latest window in order that lies whole
  // there (the active one is last); the windows left lie under them, a step each in
  // turn. The active one lies on top wherever it is.
  std::vector<bool> vergeben(fenster.size(), false);
  std::vector<Layer> oben(static_cast<size_t>(stufen));
  const auto nimm = [&](int k, auto&& passt) {
    for (size_t i = fenster.size(); i-- > 0;) {
      if (vergeben[i] || !passt(fenster[i])) continue;
      vergeben[i] = true;
      oben[static_cast<size_t>(k)] = fenster[i];
      return;
    }
  };
  for (int k = stufen - 1; k >= 0; --k) nimm(k, [k](const Layer& l) { return l.passt > k; });
  // A step no window left fits whole takes the latest of them still.
  for (int k = stufen - 1; k >= 0; --k)
    if (!oben[static_cast<size_t>(k)].s) nimm(k, [](const Layer&) { return true; });
  std::vector<Layer> stack;
  int unten = 0;
  for (size_t i = 0; i < fenster.size(); ++i) {
    if (vergeben[i]) continue;
    stack.push_back(fenster[i]);
    stack.back().at.moveTopLeft(QPoint(unten * schritt.x(), unten * schritt.y()));
    unten = (unten + 1) % stufen;
  }
  for (int k = 0; k < stufen; ++k) {
    if (!oben[static_cast<size_t>(k)].s) continue;
    stack.push_back(oben[static_cast<size_t>(k)]);
    stack.back().at.moveTopLeft(QPoint(k * schritt.x(), k * schritt.y()));
  }
  for (Layer& l : stack) l.at.moveTopLeft(intoRoom(l.at.topLeft(), l.at.size(), room));
  const auto a = std::find_if(stack.begin(), stack.end(), [&](const Layer& l) { return l.s == aktiv; });
  if (a != stack.end()) std::rotate(a, a + 1, stack.end());
  return stack;
}

MdiFrame::Layer MdiFrame::clearestCascadePlace(const std::vector<Layer>& unter, Layer oben, QPoint schritt, int stufen,
                                               QSize room) {
  // The steps and the room's corners; of those that hide as few captions, the first.
  std::vector<QPoint> orte;
  for (int k = stufen - 1; k >= 0; --k) orte.push_back(QPoint(k * schritt.x(), k * schritt.y()));
  for (QPoint p : {QPoint(room.width(), room.height()), QPoint(room.width(), 0), QPoint(0, room.height())})
    orte.push_back(p);
  std::optional<int> wenigste;
  QRect best = oben.at;
  for (QPoint p : orte) {
    const QRect r(intoRoom(p, oben.at.size(), room), oben.at.size());
    const int n = static_cast<int>(std::count_if(unter.begin(), unter.end(), [&](const Layer& l) {
      return l.caption().intersects(r);
    }));
    if (!wenigste || n < *wenigste) {
      wenigste = n;
      best = r;
    }
  }
  oben.at = best;
  return oben;
}

int MdiFrame::hiddenCaptions(const std::vector<Layer>& stack, int genug) {
  // Only windows starting less than the tallest one's height above a caption's end can
  // meet it: taken by their top, each caption looks at those alone.
  const size_t n = stack.size();
  std::vector<std::pair<int, size_t>> oben(n);
  int hoechste = 0;
  for (size_t k = 0; k < n; ++k) {
    oben[k] = {stack[k].at.top(), k};
    hoechste = std::max(hoechste, stack[k].at.height());
  }
  std::sort(oben.begin(), oben.end());
  int verdeckt = 0;
  for (size_t lo = 0; lo < n && verdeckt < genug; ++lo) {
    const QRect titel = stack[lo].caption();
    if (titel.isEmpty()) continue;
    const auto bis = std::lower_bound(oben.begin(), oben.end(), std::pair(titel.top() + titel.height(), size_t{0}));
    for (auto k = bis; k != oben.begin();) {
      --k;
      if (k->first <= titel.top() - hoechste) break;
      if (k->second > lo && stack[k->second].at.intersects(titel)) {
        ++verdeckt;
        break;
      }
    }
  }
  return verdeckt;
}

MdiFrame::Placed MdiFrame::tile(const std::vector<QMdiSubWindow*>& normal, const std::vector<QSize>& leasts,
                                QSize room, bool rows) {
  // Equal places first; once the windows that size themselves have done so, retile
  // gives each its own.
  Placed given;
  const int n = static_cast<int>(normal.size());
  // A place below a document's least size (the icons' rows may leave none) would read
  // as a size it took itself: no place is given less.
  for (int i = 0; i < n; ++i) {
    const QSize least = leasts[static_cast<size_t>(i)];
    const QRect platz = rows ? QRect(0, room.height() * i / n, room.width(), std::max(room.height() / n, least.height()))
                             : QRect(room.width() * i / n, 0, std::max(room.width() / n, least.width()), room.height());
    placeIn(normal[static_cast<size_t>(i)], platz, room, given);
  }
  return given;
}

void MdiFrame::raiseActive() {
  if (QMdiSubWindow* aktiv = area_->activeSubWindow(); aktiv && !aktiv->isHidden() && !aktiv->isMinimized())
    aktiv->raise();
}

void MdiFrame::settleArranged(const Placed& given, int how, const Placed& before) {
  // Windows that keep a size of their own: a fixed border, or sized to their content.
  std::vector<Tile> tiles;
  std::vector<std::pair<QMdiSubWindow*, QSize>> sized;  // sized itself; its size before
  for (const auto& [s, size] : given) {
    if (!s || s->isHidden() || (s->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) continue;
    const bool keeps = !size.isValid() || s->size() != size;
    tiles.push_back({s, keeps, keeps ? QSize() : s->minimumSizeHint()});
    if (!size.isValid() || s->size() == size) continue;
    for (const auto& [b, z] : before)
      if (b == s && z.isValid() && !z.isEmpty() && z != s->size()) sized.emplace_back(s, z);
  }
  const auto raum = [&] {
    std::vector<QSize> own;
    int docs = 0, least = 1, step = 0;
    for (const Tile& t : tiles) {
      if (t.keeps) {
        own.push_back(t.s->size());
        continue;
      }
      if (docs++ == 0) step = cascadeStep(t.s);
      least = std::max(least, t.least.height());
    }
    return roomAboveIcons(shownChildren().icons, own, docs, least, step, false);
  };
  std::vector<QMdiSubWindow*> order;
  for (const Tile& t : tiles) order.push_back(t.s);
  order = activeLast(order);
  std::vector<bool> keeps;
  for (QMdiSubWindow* s : order)
    keeps.push_back(std::find_if(tiles.begin(), tiles.end(), [s](const Tile& t) { return t.s == s; })->keeps);
  const auto kosten = [&] {
    Cost c{};
    if (how == 1 || how == 2) tiling(tiles, raum(), how == 1, c);
    else c[0] = hiddenCaptions(cascadePlan(order, keeps, raum().size));
    return c;
  };
  // The size it took grew over captions, or over the documents' room, where the one it
  // had did not: it takes that one back.
  for (const auto& [s, z] : sized) {
    const QSize genommen = s->size();
    const Cost mit = kosten();
    s->resize(z);
    if (kosten() > mit) s->resize(genommen);
  }
  if (how == 1 || how == 2) {
    retile(tiles, raum(), how == 1);
  } else if (std::find(keeps.begin(), keeps.end(), true) != keeps.end()) {
    // Cascaded anew with the sizes they took: a window grown past its step would lie
    // over the captions after it.
    cascade(order, keeps, raum().size);
  }
  raiseActive();
}

void MdiFrame::retile(const std::vector<Tile>& tiles, Room room, bool rows) {
  Cost c;
  lay(tiles, tiling(tiles, room, rows, c));
}

MdiFrame::Plan MdiFrame::tiling(const std::vector<Tile>& tiles, Room raum, bool rows, Cost& kosten) {
  if (!raum.overIcons || raum.shallow >= raum.size.height()) return tiling(tiles, raum.size, raum.overIcons, rows, kosten);
  // Over the icons the room reaches only as far as the documents' places use: the steps
  // where they hide fewer captions than one least height does and cover no more icons.
  Cost flach{};
  Plan p = tiling(tiles, QSize(raum.size.width(), raum.shallow), true, rows, flach);
  if (flach[0] == 0) {
    kosten = flach;
    return p;
  }
  Cost tief{};
  Plan q = tiling(tiles, raum.size, true, rows, tief);
  if (tief[0] < flach[0] && iconsCovered(q) <= iconsCovered(p)) {
    kosten = tief;
    return q;
  }
  kosten = flach;
  return p;
}

MdiFrame::Plan MdiFrame::tiling(const std::vector<Tile>& tiles, QSize room, bool overIcons, bool rows, Cost& kosten) {
  size_t aktiv = 0;
  while (aktiv < tiles.size() && tiles[aktiv].s != area_->activeSubWindow()) ++aktiv;
  std::optional<Plan> best;
  Cost least{};
  int treffen = 0;
  const std::vector<std::vector<size_t>> orders = keeperOrders(tiles, rows);
  for (const std::vector<size_t>& order : orders) {
    Plan p = plan(tiles, order, room, rows, aktiv, 0, false, -1);
    const auto [c, t] = costMeetings(tiles, p, aktiv, rows);
    if (!best || std::pair(c, t) < std::pair(least, treffen)) {
      best = std::move(p);
      least = c;
      treffen = t;
    }
  }
  // The documents sharing less than the bands leave, down to their least length, so
  // that the windows on top find room off their captions: taken only where that hides
  // fewer captions, as it leaves room empty, or as many but fewer of the documents'
  // (stretched, they lie more often below one long window over them).
  std::optional<Plan> knapp;
  Cost knappCost{};
  int knappTreffen = 0;
  // The bands may also end at the first window too long for one, which then lies on
  // top with those after it; and the windows on top may all keep to one side, so that
  // the documents can give way beside them all.
  for (bool bisZuLang : {false, true}) {
    for (int seite : {-1, 0, 1}) {
      for (const std::vector<size_t>& order : orders) {
        for (int kuerzer : shortenings(tiles, order, room, rows, bisZuLang)) {
          Plan p = plan(tiles, order, room, rows, aktiv, kuerzer, bisZuLang, seite);
          const auto [c, t] = costMeetings(tiles, p, aktiv, rows);
          if (!knapp || std::pair(c, t) < std::pair(knappCost, knappTreffen)) {
            knapp = std::move(p);
            knappCost = c;
            knappTreffen = t;
          }
        }
      }
    }
  }
  if (knapp && captionsHidden(tiles, *knapp, aktiv, rows) < captionsHidden(tiles, *best, aktiv, rows)) {
    best = std::move(knapp);
    least = knappCost;
  }
  // The windows keeping a size side by side in a strip beside the documents, which
  // then fill the rest: taken where it covers no more and leaves the documents more room
  // than the bands do (a band leaves empty what its window does not fill).
  // Any of them may keep a band across the end instead (a wide one, say), the others
  // lying in the strip beside the documents.
  // The strip's plans double with each window keeping a size (each takes a band or a
  // place in the strip), and each plan costs a pass over all windows: five make 32
  // plans beside their 120 orders, still quick at 200 documents; more of the program's
  // tools and wizards than that are seldom open at once. Six or more get no strip: the
  // documents share the stretch the bands leave, the others lie on top, in the one
  // order by size.
  const auto keepers = std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return t.keeps; });
  if (keepers <= 5) {
    // Of plans costing the same, the one giving the documents more room.
    const auto erwaegen = [&](std::optional<Plan> p) {
      if (!p) return;
      const Cost c = cost(tiles, *p, aktiv, rows);
      if (c < least || (c == least && documentsArea(tiles, *p) > documentsArea(tiles, *best))) {
        best = std::move(p);
        least = c;
      }
    };
    for (unsigned bandMaske = 0; bandMaske < (1u << keepers); ++bandMaske)
      erwaegen(besideStrip(tiles, room, rows, bandMaske));
    for (unsigned nahMaske = 1; nahMaske < (1u << keepers); ++nahMaske)
      erwaegen(besideBoth(tiles, room, rows, nahMaske));
  }
  clearCaptions(tiles, room, rows, aktiv, *best);
  // The plans above share the room out cleverly, but any of them may end hiding more
  // captions than the plainest would: that one is laid then.
  if (const auto sharing = std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return !t.keeps; });
      sharing * documentsLeast(tiles, rows) <= along(room, rows)) {
    Plan schlicht = plainPlan(tiles, room, rows, aktiv);
    clearCaptions(tiles, room, rows, aktiv, schlicht);
    if (cost(tiles, schlicht, aktiv, rows)[0] < cost(tiles, *best, aktiv, rows)[0]) best = std::move(schlicht);
  }
  // Too many documents for the room at their least length: those that still keep it
  // beside the windows on top, the others below them, where that hides fewer captions.
  {
    std::optional<Plan> ueber;
    Cost ueberCost{};
    for (int seite : {-1, 0, 1}) {
      for (const std::vector<size_t>& order : orders) {
        std::optional<Plan> p = overflowPlan(tiles, order, room, rows, aktiv, seite);
        if (!p) continue;
        const Cost c = cost(tiles, *p, aktiv, rows);
        if (!ueber || c < ueberCost) {
          ueber = std::move(p);
          ueberCost = c;
        }
      }
    }
    if (ueber) {
      clearCaptions(tiles, room, rows, aktiv, *ueber);
      if (cost(tiles, *ueber, aktiv, rows)[0] < cost(tiles, *best, aktiv, rows)[0]) best = std::move(ueber);
    }
  }
  if (overIcons) documentsVisible(tiles, room, rows, *best);
  documentsInto(tiles, room, rows, aktiv, *best);
  offIcons(tiles, room, *best);
  kosten = cost(tiles, *best, aktiv, rows);
  return *best;
}

MdiFrame::Plan MdiFrame::plainPlan(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv) {
  const size_t n = tiles.size();
  const int least = documentsLeast(tiles, rows);
  Plan p;
  for (const Tile& t : tiles) p.at.push_back(t.s->geometry());
  std::vector<size_t> reihe;
  for (size_t i = 0; i < n; ++i)
    if (!tiles[i].keeps && i != aktiv) reihe.push_back(i);
  for (size_t i = 0; i < n; ++i)
    if (tiles[i].keeps && i != aktiv) reihe.push_back(i);
  if (aktiv < n) reihe.push_back(aktiv);
  int zeile = 0;
  QRect aktivesDokument;
  for (size_t i : reihe) {
    if (tiles[i].keeps) continue;
    p.at[i] = rows ? QRect(0, zeile, room.width(), least) : QRect(zeile, 0, least, room.height());
    zeile += least;
    if (i == aktiv) aktivesDokument = p.at[i];
  }
  std::vector<QRect> leisten;
  for (size_t i : reihe) {
    if (!tiles[i].keeps) {
      leisten.push_back(captionBar(tiles[i].s, p.at[i]));
      continue;
    }
    const QRect own = p.at[i];
    const int e = along(own.size(), rows), last = std::max(0, along(room, rows) - e);
    std::vector<int> starts(static_cast<size_t>(last) + 1);
    std::iota(starts.begin(), starts.end(), 0);
    const std::vector<QRect> meiden{i == aktiv ? QRect() : aktivesDokument};
    std::optional<std::tuple<int, int>> bestes;
    for (const int side : {0, std::max(0, along(room, !rows) - along(own.size(), !rows))}) {
      const QRect r = rows ? QRect(QPoint(side, 0), own.size()) : QRect(QPoint(0, side), own.size());
      const std::vector<int> ueberAktiv = meetingAt(starts, r, meiden, rows);
      const std::vector<int> verdeckt = meetingAt(starts, r, leisten, rows);
      for (size_t k = 0; k < starts.size(); ++k) {
        if (const std::tuple c(ueberAktiv[k] > 0, verdeckt[k]); !bestes || c < *bestes) {
          bestes = c;
          p.at[i].moveTopLeft(rows ? QPoint(side, starts[k]) : QPoint(starts[k], side));
        }
      }
    }
    p.over.push_back(i);
    leisten.push_back(captionBar(tiles[i].s, p.at[i]));
  }
  return p;
}

long long MdiFrame::documentsArea(const std::vector<Tile>& tiles, const Plan& p) {
  long long area = 0;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!tiles[i].keeps) area += static_cast<long long>(p.at[i].width()) * p.at[i].height();
  return area;
}

std::optional<MdiFrame::Plan> MdiFrame::besideStrip(const std::vector<Tile>& tiles, QSize room, bool rows,
                                                    unsigned bandMaske) {
  // The strip lies across the far side of the documents' breadth: a column at the right
  // of documents one below the other, a row below documents side by side. The windows
  // of `bandMaske` (by their rank among those keeping a size) take bands across the end.
  // Taken by their size, not the order they were opened in.
  const std::vector<size_t> feste = keeperOrders(tiles, rows).front();
  int strip = 0, stripLength = 0, bandsLength = 0, rank = 0;
  const int sharing = static_cast<int>(tiles.size() - feste.size());
  std::vector<bool> band(tiles.size(), false);
  for (size_t i : feste) {
    const QSize z = tiles[i].s->size();
    band[i] = bandMaske >> rank++ & 1;
    if (band[i]) {
      bandsLength += along(z, rows);
    } else {
      strip = std::max(strip, along(z, !rows));
      stripLength += along(z, rows);
    }
  }
  const int length = along(room, rows) - bandsLength, rest = along(room, !rows) - strip;
  if (strip == 0 || sharing == 0 || stripLength > length || rest < documentsLeast(tiles, !rows) ||
      sharing * documentsLeast(tiles, rows) > length)
    return std::nullopt;
  Plan p;
  for (const Tile& t : tiles) p.at.push_back(t.s->geometry());
  int pos = 0, k = 0, inStrip = 0, inBands = length;
  for (size_t i : feste) {
    const QSize z = tiles[i].s->size();
    int& at = band[i] ? inBands : inStrip;
    const int across = band[i] ? 0 : rest;
    p.at[i] = rows ? QRect(QPoint(across, at), z) : QRect(QPoint(at, across), z);
    at += along(z, rows);
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].keeps) continue;
    const int e = anteil(length, sharing, ++k);
    p.at[i] = rows ? QRect(0, pos, rest, e) : QRect(pos, 0, e, rest);
    pos += e;
  }
  return p;
}

std::optional<MdiFrame::Plan> MdiFrame::besideBoth(const std::vector<Tile>& tiles, QSize room, bool rows,
                                                   unsigned nahMaske) {
  // Fixed windows after the documents would leave the room between them empty: at the
  // sides, the documents reach from end to end.
  const std::vector<size_t> feste = keeperOrders(tiles, rows).front();
  const int sharing = static_cast<int>(tiles.size() - feste.size());
  int breit[2] = {0, 0}, lang[2] = {0, 0}, rank = 0;
  std::vector<int> seite(tiles.size(), 0);
  for (size_t i : feste) {
    const QSize z = tiles[i].s->size();
    const int s = seite[i] = (nahMaske >> rank++ & 1) ? 0 : 1;
    breit[s] = std::max(breit[s], along(z, !rows));
    lang[s] += along(z, rows);
  }
  const int length = along(room, rows), rest = along(room, !rows) - breit[0] - breit[1];
  if (sharing == 0 || breit[0] == 0 || std::max(lang[0], lang[1]) > length || rest < documentsLeast(tiles, !rows) ||
      sharing * documentsLeast(tiles, rows) > length)
    return std::nullopt;
  Plan p;
  for (const Tile& t : tiles) p.at.push_back(t.s->geometry());
  int at[2] = {0, 0};
  for (size_t i : feste) {
    const QSize z = tiles[i].s->size();
    const int s = seite[i], across = s == 0 ? 0 : along(room, !rows) - along(z, !rows);
    p.at[i] = rows ? QRect(QPoint(across, at[s]), z) : QRect(QPoint(at[s], across), z);
    at[s] += along(z, rows);
  }
  int pos = 0, k = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].keeps) continue;
    const int e = anteil(length, sharing, ++k);
    p.at[i] = rows ? QRect(breit[0], pos, rest, e) : QRect(pos, breit[0], e, rest);
    pos += e;
  }
  return p;
}

std::vector<std::vector<size_t>> MdiFrame::keeperOrders(const std::vector<Tile>& tiles, bool rows) {
  // Longest first, then broadest: the order they were opened in decides only between
  // windows of one size.
  std::vector<size_t> keepers;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].keeps) keepers.push_back(i);
  const auto key = [&](size_t i) {
    const QSize z = tiles[i].s->size();
    return std::tuple(-along(z, rows), -along(z, !rows), i);
  };
  std::sort(keepers.begin(), keepers.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  std::vector<std::vector<size_t>> orders{keepers};
  // Their orders grow as the factorial: five give 120 plans. Six or more are laid in
  // the one order by size (see retile).
  if (keepers.size() > 5) return orders;
  std::vector<size_t> rank(keepers.size());
  std::iota(rank.begin(), rank.end(), 0);
  while (std::next_permutation(rank.begin(), rank.end())) {
    std::vector<size_t>& order = orders.emplace_back();
    for (size_t r : rank) order.push_back(keepers[r]);
  }
  return orders;
}

int MdiFrame::documentsLeast(const std::vector<Tile>& tiles, bool rows) {
  int least = 1;
  for (const Tile& t : tiles)
    if (!t.keeps) least = std::max(least, along(t.least, rows));
  return least;
}

std::vector<int> MdiFrame::shortenings(const std::vector<Tile>& tiles, const std::vector<size_t>& order, QSize room,
                                       bool rows, bool bisZuLang) {
  const auto sharing = std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return !t.keeps; });
  const int docs = static_cast<int>(sharing) * documentsLeast(tiles, rows);
  const std::vector<bool> banded = bands(tiles, order, along(room, rows) - docs, rows, bisZuLang);
  int spare = along(room, rows) - docs;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (banded[i]) spare -= along(tiles[i].s->size(), rows);
  std::vector<int> out;
  if (sharing == 0 || spare <= 0) return out;
  int sum = 0;
  for (size_t i : order) {
    if (banded[i]) continue;
    sum += along(tiles[i].s->size(), rows);
    if (sum >= spare) break;
    out.push_back(sum);
  }
  out.push_back(spare);
  return out;
}

MdiFrame::Plan MdiFrame::plan(const std::vector<Tile>& tiles, const std::vector<size_t>& order, QSize room,
                              bool rows, size_t aktiv, int kuerzer, bool bisZuLang, int seite) {
  Plan p;
  for (const Tile& t : tiles) p.at.push_back(t.s->geometry());
  const auto sharing = std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return !t.keeps; });
  const std::vector<bool> banded =
      bands(tiles, order, along(room, rows) - static_cast<int>(sharing) * documentsLeast(tiles, rows), rows,
            bisZuLang);
  const int stretch = layBands(tiles, order, banded, room, rows, kuerzer, p);
  for (size_t i : order)
    if (!banded[i]) p.over.push_back(i);
  layOver(tiles, order, banded, room, rows, aktiv, seite, p);
  besideOver(tiles, room, rows, stretch, p);
  alongOver(tiles, room, rows, stretch, aktiv, p);
  return p;
}

std::optional<MdiFrame::Plan> MdiFrame::overflowPlan(const std::vector<Tile>& tiles, const std::vector<size_t>& order,
                                                     QSize room, bool rows, size_t aktiv, int seite) {
  // As many documents as keep their least length share the stretch beside the windows
  // on top; the others (the oldest, never the active one) lie below those windows, at
  // their least size side by side, where they cover no other document.
  const int least = documentsLeast(tiles, rows), leastAcross = documentsLeast(tiles, !rows);
  std::vector<size_t> docs;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!tiles[i].keeps) docs.push_back(i);
  const size_t passen = static_cast<size_t>(along(room, rows) / least);
  if (passen == 0 || docs.size() <= passen) return std::nullopt;
  std::vector<size_t> uebrig;
  for (size_t i : docs)
    if (i != aktiv && uebrig.size() < docs.size() - passen) uebrig.push_back(i);
  // Laid without them first: an empty place meets no window.
  std::vector<Tile> ohne = tiles;
  for (size_t i : uebrig) ohne[i].keeps = true;
  std::vector<size_t> reihe = order;
  for (size_t i : uebrig) reihe.push_back(i);
  Plan p;
  for (const Tile& t : tiles) p.at.push_back(t.s->geometry());
  for (size_t i : uebrig) p.at[i] = QRect();
  std::vector<bool> banded(tiles.size(), false);
  const int stretch = layBands(ohne, reihe, banded, room, rows, 0, p);
  for (size_t i : order) p.over.push_back(i);
  layOver(ohne, order, banded, room, rows, aktiv, seite, p);
  besideOver(ohne, room, rows, stretch, p);
  // The side the stretch left free.
  size_t erstes = docs.front();
  for (size_t i : docs) {
    erstes = i;
    if (std::find(uebrig.begin(), uebrig.end(), i) == uebrig.end()) break;
  }
  const QRect band = p.at[erstes];
  const int from = startAcross(band, rows), to = from + along(band.size(), !rows), breadth = along(room, !rows);
  const int frei = std::max(from, breadth - to), freiAb = from >= breadth - to ? 0 : to;
  const int proSpalte = along(room, rows) / least;
  const int spalten = (static_cast<int>(uebrig.size()) + proSpalte - 1) / proSpalte;
  if (frei < leastAcross || frei / spalten < leastAcross) return std::nullopt;
  for (size_t k = 0; k < uebrig.size(); ++k) {
    const int s = static_cast<int>(k) / proSpalte, z = static_cast<int>(k) % proSpalte;
    const int quer = freiAb + frei * s / spalten, breit = frei * (s + 1) / spalten - frei * s / spalten;
    p.at[uebrig[k]] = rows ? QRect(quer, z * least, breit, least) : QRect(z * least, quer, least, breit);
  }
  alongOver(tiles, room, rows, stretch, aktiv, p);
  return p;
}

std::vector<size_t> MdiFrame::stackOf(size_t n, const Plan& p, size_t aktiv) {
  // The windows with a place of their own, those on top, the active one.
  std::vector<size_t> stack;
  std::vector<bool> oben(n, false);
  for (size_t i : p.over) oben[i] = true;
  for (size_t i = 0; i < n; ++i)
    if (!oben[i]) stack.push_back(i);
  stack.insert(stack.end(), p.over.begin(), p.over.end());
  if (const auto a = std::find(stack.begin(), stack.end(), aktiv); a != stack.end()) std::rotate(a, a + 1, stack.end());
  std::vector<size_t> level(n);
  for (size_t k = 0; k < stack.size(); ++k) level[stack[k]] = k;
  return level;
}

MdiFrame::Cost MdiFrame::tally(const std::vector<Tile>& tiles, const Plan& p, const std::vector<size_t>& level,
                               bool rows, size_t ohne, std::vector<int>& covers) {
  // Only pairs that overlap along the tiles can cover each other: taken in order of
  // their start, each window meets those starting before its end.
  const size_t n = tiles.size();
  covers.assign(n, 0);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return startAlong(p.at[a], rows) < startAlong(p.at[b], rows);
  });
  Cost c{0, 0, 0};
  for (size_t x = 0; x < n; ++x) {
    const size_t a = order[x];
    if (a == ohne) continue;
    const int ende = startAlong(p.at[a], rows) + along(p.at[a].size(), rows);
    for (size_t y = x + 1; y < n && startAlong(p.at[order[y]], rows) < ende; ++y) {
      const size_t b = order[y];
      if (b == ohne) continue;
      const QRect both = p.at[a].intersected(p.at[b]);
      if (both.isEmpty()) continue;
      const auto [lo, hi] = level[a] < level[b] ? std::pair(a, b) : std::pair(b, a);
      c[tiles[lo].keeps ? 2 : 1] += static_cast<long long>(both.width()) * both.height();
      if (captionBar(tiles[lo].s, p.at[lo]).intersects(p.at[hi])) ++covers[lo];
    }
  }
  c[0] = std::count_if(covers.begin(), covers.end(), [](int k) { return k > 0; });
  return c;
}

MdiFrame::Cost MdiFrame::cost(const std::vector<Tile>& tiles, const Plan& p, size_t aktiv, bool rows) {
  // The captions covered by a window above them, and each pair's shared pixels, counted
  // for the lower one.
  std::vector<int> covers;
  return tally(tiles, p, stackOf(tiles.size(), p, aktiv), rows, tiles.size(), covers);
}

std::pair<long long, int> MdiFrame::captionsHidden(const std::vector<Tile>& tiles, const Plan& p, size_t aktiv,
                                                   bool rows) {
  std::vector<int> covers;
  const Cost c = tally(tiles, p, stackOf(tiles.size(), p, aktiv), rows, tiles.size(), covers);
  int docs = 0;
  for (size_t i = 0; i < tiles.size(); ++i) docs += !tiles[i].keeps && covers[i] > 0;
  return {c[0], docs};
}

std::pair<MdiFrame::Cost, int> MdiFrame::costMeetings(const std::vector<Tile>& tiles, const Plan& p, size_t aktiv,
                                                      bool rows) {
  std::vector<int> covers;
  const Cost c = tally(tiles, p, stackOf(tiles.size(), p, aktiv), rows, tiles.size(), covers);
  return {c, std::accumulate(covers.begin(), covers.end(), 0)};
}

void MdiFrame::lay(const std::vector<Tile>& tiles, const Plan& p) {
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].keeps) tiles[i].s->move(p.at[i].topLeft());
    else tiles[i].s->setGeometry(p.at[i]);
  }
  for (size_t i : p.over) tiles[i].s->raise();
}

std::vector<bool> MdiFrame::bands(const std::vector<Tile>& tiles, const std::vector<size_t>& order, int free,
                                  bool rows, bool bisZuLang) {
  // As long as the documents keep their least length.
  std::vector<bool> banded(tiles.size(), false);
  for (size_t i : order) {
    const int e = along(tiles[i].s->size(), rows);
    if (e > free && bisZuLang) break;
    if (e > free) continue;
    banded[i] = true;
    free -= e;
  }
  return banded;
}

int MdiFrame::layBands(const std::vector<Tile>& tiles, const std::vector<size_t>& order,
                       const std::vector<bool>& banded, QSize room, bool rows, int kuerzer, Plan& p) {
  // The documents share what the bands leave (less kuerzer), in one stretch before
  // them, so that the windows without a band find room over documents where there is
  // any.
  int rest = along(room, rows), sharing = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (banded[i]) rest -= along(tiles[i].s->size(), rows);
    if (!tiles[i].keeps) ++sharing;
  }
  rest = std::max(0, rest - kuerzer);
  int pos = 0, k = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].keeps) continue;
    const int e = anteil(rest, sharing, ++k);
    p.at[i] = rows ? QRect(0, pos, room.width(), e) : QRect(pos, 0, e, room.height());
    pos += e;
  }
  const int stretch = pos;
  for (size_t i : order) {
    if (!banded[i]) continue;
    const QPoint in = intoRoom(p.at[i].topLeft(), p.at[i].size(), room);
    p.at[i].moveTopLeft(rows ? QPoint(in.x(), pos) : QPoint(pos, in.y()));
    pos += along(p.at[i].size(), rows);
  }
  return stretch;
}

void MdiFrame::layOver(const std::vector<Tile>& tiles, const std::vector<size_t>& order,
                       const std::vector<bool>& banded, QSize room, bool rows, size_t aktiv, int seite, Plan& p) {
  // A window too long for a band lies on top, whole where it can, off captions, over
  // documents rather than over the other windows, and never over the active one.
  std::vector<QRect> kept, captions;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!tiles[i].keeps || banded[i]) captions.push_back(captionBar(tiles[i].s, p.at[i]));
  for (size_t i : order)
    if (banded[i]) kept.push_back(p.at[i]);
  for (size_t i : p.over) {
    const QRect active = aktiv < p.at.size() && aktiv != i ? p.at[aktiv] : QRect();
    p.at[i].moveTopLeft(clearestPlace(p.at[i], kept, captions, active, room, rows, seite));
    kept.push_back(p.at[i]);
    captions.push_back(captionBar(tiles[i].s, p.at[i]));
  }
}

void MdiFrame::besideOver(const std::vector<Tile>& tiles, QSize room, bool rows, int stretch, Plan& p) {
  // What the windows lying over the documents' stretch leave of its breadth, where they
  // lie at its sides.
  // One too broad to leave the documents their least beside it lies across them anyway.
  const int least = documentsLeast(tiles, !rows);
  int from = 0, to = along(room, !rows);
  for (size_t i : p.over) {
    const QRect g = p.at[i];
    const int a = rows ? g.top() : g.left(), lo = rows ? g.left() : g.top(), hi = lo + along(g.size(), !rows);
    if (a >= stretch || along(g.size(), !rows) > along(room, !rows) - least) continue;
    if (lo <= from) from = std::max(from, hi);
    else if (hi >= to) to = std::min(to, lo);
    else return;
  }
  if (to - from < least || to - from == along(room, !rows)) return;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].keeps) continue;
    const QRect g = p.at[i];
    p.at[i] = rows ? QRect(from, g.top(), to - from, g.height()) : QRect(g.left(), from, g.width(), to - from);
  }
}

void MdiFrame::alongOver(const std::vector<Tile>& tiles, QSize room, bool rows, int stretch, size_t aktiv, Plan& p) {
  // A window lying over the documents was placed before they gave way beside it: where
  // that freed their captions, another place along the stretch may hide fewer. It moves
  // there, keeping its side, and only where the plan as a whole loses less. One the
  // documents gave way to keeps within the stretch, so their room stays as it is; one
  // still lying over a document may go anywhere along.
  const std::vector<size_t> level = stackOf(tiles.size(), p, aktiv);
  for (size_t i : p.over) {
    const QRect own = p.at[i];
    const int e = along(own.size(), rows), a = startAlong(own, rows);
    bool ueberDok = false;
    for (size_t j = 0; j < tiles.size(); ++j) ueberDok = ueberDok || (!tiles[j].keeps && p.at[j].intersects(own));
    const int von = a < stretch || ueberDok ? 0 : stretch;
    const int bis = std::min(a < stretch && !ueberDok ? stretch - 1 : along(room, rows), along(room, rows) - e);
    if (bis < von) continue;
    // The places to try: the ends, and where an edge or a caption's end of another meets
    // one of its own; of places alike in cost, the one named first.
    std::vector<std::pair<int, size_t>> orte{{von, 0}, {bis, 1}};
    for (size_t j = 0; j < tiles.size(); ++j) {
      if (j == i) continue;
      const QRect& r = p.at[j];
      const int b = startAlong(r, rows), c = b + along(r.size(), rows);
      const int bar = along(captionBar(tiles[j].s, r).size(), rows);
      for (int k : {b, c, b - e, c - e, b + bar, b + bar - e})
        if (k >= von && k <= bis) orte.emplace_back(k, orte.size());
    }
    std::sort(orte.begin(), orte.end());
    orte.erase(std::unique(orte.begin(), orte.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
               orte.end());
    std::vector<int> at;
    for (const auto& o : orte) at.push_back(o.first);
    // The plan's cost without the window's own pairs, and what they add at each place:
    // the captions below it that no other covers, its own caption where one above meets
    // it, and the pixels each pair shares.
    std::vector<int> covers;
    const Cost ohne = tally(tiles, p, level, rows, i, covers);
    std::vector<QRect> freieTitel, darueber, unten[2];
    for (size_t j = 0; j < tiles.size(); ++j) {
      if (j == i) continue;
      if (level[j] > level[i]) {
        darueber.push_back(p.at[j]);
        continue;
      }
      unten[tiles[j].keeps].push_back(p.at[j]);
      if (covers[j] == 0) freieTitel.push_back(captionBar(tiles[j].s, p.at[j]));
    }
    const std::vector<int> titel = meetingAt(at, own, freieTitel, rows);
    const std::vector<int> eigenerTitel = meetingAt(at, captionBar(tiles[i].s, own), darueber, rows);
    const std::vector<long long> unterDoks = coveredAt(at, own, unten[0], rows);
    const std::vector<long long> unterFeste = coveredAt(at, own, unten[1], rows);
    const std::vector<long long> eigene = coveredAt(at, own, darueber, rows);
    Cost jetzt = cost(tiles, p, aktiv, rows);
    std::optional<std::pair<Cost, size_t>> bester;
    int wohin = a;
    for (size_t k = 0; k < at.size(); ++k) {
      Cost c = ohne;
      c[0] += titel[k] + (eigenerTitel[k] > 0);
      c[1] += unterDoks[k] + (tiles[i].keeps ? 0 : eigene[k]);
      c[2] += unterFeste[k] + (tiles[i].keeps ? eigene[k] : 0);
      if (!bester || std::pair(c, orte[k].second) < *bester) {
        bester = std::pair(c, orte[k].second);
        wohin = at[k];
      }
    }
    if (bester && bester->first < jetzt)
      p.at[i].moveTopLeft(rows ? QPoint(own.left(), wohin) : QPoint(wohin, own.top()));
  }
}

void MdiFrame::clearCaptions(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, Plan& p) {
  const size_t n = tiles.size();
  // The active document lies on top of every window: in the row of a document whose
  // caption a window covers, its own stays in sight and that one's moves out.
  if (Cost best = aktiv < n && !tiles[aktiv].keeps ? cost(tiles, p, aktiv, rows) : Cost{}; best[0] > 0) {
    size_t mit = n;
    for (size_t j = 0; j < n; ++j) {
      if (j == aktiv || tiles[j].keeps) continue;
      std::swap(p.at[aktiv], p.at[j]);
      const Cost c = cost(tiles, p, aktiv, rows);
      std::swap(p.at[aktiv], p.at[j]);
      if (c[0] < best[0] || (mit < n && c < best)) {
        best = c;
        mit = j;
      }
    }
    if (mit < n) std::swap(p.at[aktiv], p.at[mit]);
  }
  // Each window on top was placed before those after it and before the documents gave
  // way; a round more lets each find its place among the others' last ones.
  // A window keeping a size that has a place of its own may still lie over another
  // (their lengths add up to more than the room): it moves alike.
  std::vector<size_t> oben = p.over;
  for (size_t i = 0; i < n; ++i) {
    if (!tiles[i].keeps || std::find(oben.begin(), oben.end(), i) != oben.end()) continue;
    for (size_t j = 0; j < n; ++j) {
      if (j != i && p.at[j].intersects(p.at[i])) {
        oben.push_back(i);
        break;
      }
    }
  }
  for (int runde = 0; runde < 3; ++runde) {
    bool bewegt = false;
    for (size_t i : oben) bewegt = moveOver(tiles, room, rows, aktiv, i, p) || bewegt;
    if (!bewegt) break;
  }
  documentsFill(tiles, room, rows, aktiv, p);
}

bool MdiFrame::moveOver(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, size_t i, Plan& p) {
  const QRect own = p.at[i];
  if (own.width() > room.width() || own.height() > room.height()) return false;
  const size_t n = tiles.size();
  const std::vector<size_t> level = stackOf(n, p, aktiv);
  std::vector<int> covers;
  const Cost ohne = tally(tiles, p, level, rows, i, covers);
  // The places to try: the room's sides, and where an edge or a caption's end of another
  // window meets one of its own.
  const int w = own.width(), h = own.height(), bar = captionBar(tiles[i].s, own).height();
  std::vector<int> xs{0, room.width() - w}, ys{0, room.height() - h};
  // What lies below it (documents, windows keeping a size), their captions (those no
  // other covers apart), and what lies above it.
  std::vector<QRect> unten[2], titel, freieTitel, darueber;
  for (size_t j = 0; j < n; ++j) {
    if (j == i) continue;
    const QRect& r = p.at[j];
    const int b = captionBar(tiles[j].s, r).height();
    for (int x : {r.left(), r.right() + 1, r.left() - w, r.right() + 1 - w}) xs.push_back(x);
    for (int y : {r.top(), r.bottom() + 1, r.top() - h, r.bottom() + 1 - h, r.top() + b, r.top() + b - h,
                  r.top() - bar})
      ys.push_back(y);
    if (level[j] > level[i]) {
      darueber.push_back(r);
      continue;
    }
    unten[tiles[j].keeps].push_back(r);
    titel.push_back(QRect(r.topLeft(), QSize(r.width(), b)));
    if (covers[j] == 0) freieTitel.push_back(titel.back());
  }
  for (std::vector<int>* v : {&xs, &ys}) {
    const int last = v == &xs ? room.width() - w : room.height() - h;
    std::erase_if(*v, [last](int k) { return k < 0 || k > last; });
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  // How many captions below it the window meets, then the plan's cost, at each place:
  // one sweep along the tiles for each place across them.
  using Wert = std::tuple<int, long long, long long, long long>;
  const auto wert = [&](int unter, int freie, bool eigener, long long dokPixel, long long festPixel,
                        long long eigenePixel) {
    Cost c = ohne;
    c[0] += freie + eigener;
    c[1] += dokPixel + (tiles[i].keeps ? 0 : eigenePixel);
    c[2] += festPixel + (tiles[i].keeps ? eigenePixel : 0);
    return Wert(unter, c[0], c[1], c[2]);
  };
  const std::vector<int>& quer = rows ? xs : ys;
  const std::vector<int>& laengs = rows ? ys : xs;
  // Of places alike, the nearest; of those, the first by y, then x.
  std::optional<std::tuple<Wert, int, int, int>> best;
  for (int q : quer) {
    const QRect r = rows ? QRect(q, 0, w, h) : QRect(0, q, w, h);
    const QRect eigenerTitel(r.topLeft(), QSize(w, bar));
    const std::vector<int> unter = meetingAt(laengs, r, titel, rows);
    const std::vector<int> freie = meetingAt(laengs, r, freieTitel, rows);
    const std::vector<int> eigener = meetingAt(laengs, eigenerTitel, darueber, rows);
    const std::vector<long long> doks = coveredAt(laengs, r, unten[0], rows);
    const std::vector<long long> feste = coveredAt(laengs, r, unten[1], rows);
    const std::vector<long long> oben = coveredAt(laengs, r, darueber, rows);
    for (size_t k = 0; k < laengs.size(); ++k) {
      const int x = rows ? q : laengs[k], y = rows ? laengs[k] : q;
      const int d = std::abs(x - own.x()) + std::abs(y - own.y());
      const auto c = std::tuple(wert(unter[k], freie[k], eigener[k] > 0, doks[k], feste[k], oben[k]), d, y, x);
      if (!best || c < *best) best = c;
    }
  }
  // Where it lies now, counted alike.
  const std::vector<int> hier{rows ? own.top() : own.left()};
  const QRect r = own;
  const Wert jetzt = wert(meetingAt(hier, r, titel, rows)[0], meetingAt(hier, r, freieTitel, rows)[0],
                          meetingAt(hier, QRect(r.topLeft(), QSize(w, bar)), darueber, rows)[0] > 0,
                          coveredAt(hier, r, unten[0], rows)[0], coveredAt(hier, r, unten[1], rows)[0],
                          coveredAt(hier, r, darueber, rows)[0]);
  // Only for fewer captions: the pixels only choose among such places.
  if (!best) return false;
  const Wert& b = std::get<0>(*best);
  if (std::pair(std::get<0>(b), std::get<1>(b)) >= std::pair(std::get<0>(jetzt), std::get<1>(jetzt))) return false;
  p.at[i].moveTopLeft(QPoint(std::get<3>(*best), std::get<2>(*best)));
  return true;
}

void MdiFrame::documentsFill(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, Plan& p) {
  std::vector<size_t> docs;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!tiles[i].keeps) docs.push_back(i);
  if (docs.empty()) return;
  // Only documents in one stretch: where some lie below the windows on top beside it,
  // taking more would lay them over each other.
  for (size_t i : docs)
    if (startAcross(p.at[i], rows) != startAcross(p.at[docs.front()], rows) ||
        along(p.at[i].size(), !rows) != along(p.at[docs.front()].size(), !rows))
      return;
  const auto nichtMehr = [](const Cost& a, const Cost& b) { return a[0] <= b[0] && a[1] <= b[1] && a[2] <= b[2]; };
  Cost jetzt = cost(tiles, p, aktiv, rows);
  int start = along(room, rows), stretch = 0;
  for (size_t i : docs) {
    start = std::min(start, startAlong(p.at[i], rows));
    stretch = std::max(stretch, startAlong(p.at[i], rows) + along(p.at[i].size(), rows));
  }
  // Their whole breadth, less what the windows over them at its sides still take.
  {
    Plan breit = p;
    for (size_t i : docs) {
      const QRect g = p.at[i];
      breit.at[i] = rows ? QRect(0, g.top(), room.width(), g.height()) : QRect(g.left(), 0, g.width(), room.height());
    }
    besideOver(tiles, room, rows, stretch, breit);
    if (const Cost c = cost(tiles, breit, aktiv, rows); breit.at != p.at && nichtMehr(c, jetzt)) {
      p = std::move(breit);
      jetzt = c;
    }
  }
  // Along: up to the first window across their breadth past their end.
  const QRect band = p.at[docs.front()];
  int ende = along(room, rows);
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i].keeps || acrossOverlap(p.at[i], band, rows) == 0) continue;
    const int a = startAlong(p.at[i], rows), b = a + along(p.at[i].size(), rows);
    if (b > stretch) ende = std::min(ende, std::max(stretch, a));
  }
  if (ende <= stretch) return;
  std::sort(docs.begin(), docs.end(),
            [&](size_t a, size_t b) { return startAlong(p.at[a], rows) < startAlong(p.at[b], rows); });
  Plan lang = p;
  int pos = start, k = 0;
  const int sharing = static_cast<int>(docs.size());
  for (size_t i : docs) {
    const int e = anteil(ende - start, sharing, ++k);
    const QRect g = p.at[i];
    lang.at[i] = rows ? QRect(g.left(), pos, g.width(), e) : QRect(pos, g.top(), e, g.height());
    pos += e;
  }
  if (const Cost c = cost(tiles, lang, aktiv, rows); nichtMehr(c, jetzt)) p = std::move(lang);
}

void MdiFrame::documentsInto(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, Plan& p) {
  // The plans lay the fixed windows first and the documents in a stretch beside them:
  // with the windows where they ended, a room elsewhere may be larger. Laid there, the
  // documents meet no fixed window, so nothing more is hidden.
  std::vector<size_t> docs;
  std::vector<QRect> feste;
  std::vector<int> xs{0, room.width()}, ys{0, room.height()};
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i].keeps) {
      docs.push_back(i);
      continue;
    }
    const QRect r = p.at[i];
    feste.push_back(r);
    xs.insert(xs.end(), {std::clamp(r.left(), 0, room.width()), std::clamp(r.right() + 1, 0, room.width())});
    ys.insert(ys.end(), {std::clamp(r.top(), 0, room.height()), std::clamp(r.bottom() + 1, 0, room.height())});
  }
  if (docs.empty() || feste.empty()) return;
  for (std::vector<int>* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  const int sharing = static_cast<int>(docs.size());
  const int laengs = sharing * documentsLeast(tiles, rows), quer = documentsLeast(tiles, !rows);
  const QSize mindest = rows ? QSize(quer, laengs) : QSize(laengs, quer);
  QRect best;
  long long bestArea = documentsArea(tiles, p);
  for (size_t a = 0; a < xs.size(); ++a)
    for (size_t b = a + 1; b < xs.size(); ++b)
      for (size_t c = 0; c < ys.size(); ++c)
        for (size_t d = c + 1; d < ys.size(); ++d) {
          const QRect r(xs[a], ys[c], xs[b] - xs[a], ys[d] - ys[c]);
          const long long area = static_cast<long long>(r.width()) * r.height();
          if (area <= bestArea || r.width() < mindest.width() || r.height() < mindest.height()) continue;
          if (std::any_of(feste.begin(), feste.end(), [&](const QRect& f) { return f.intersects(r); })) continue;
          best = r;
          bestArea = area;
        }
  if (best.isNull()) return;
  std::sort(docs.begin(), docs.end(), [&](size_t a, size_t b) {
    return std::pair(startAlong(p.at[a], rows), a) < std::pair(startAlong(p.at[b], rows), b);
  });
  Plan dort = p;
  int pos = startAlong(best, rows), k = 0;
  for (size_t i : docs) {
    const int e = anteil(along(best.size(), rows), sharing, ++k);
    dort.at[i] = rows ? QRect(best.left(), pos, best.width(), e) : QRect(pos, best.top(), e, best.height());
    pos += e;
  }
  const Cost jetzt = cost(tiles, p, aktiv, rows), c = cost(tiles, dort, aktiv, rows);
  if (c[0] <= jetzt[0] && c[1] <= jetzt[1] && c[2] <= jetzt[2]) p = std::move(dort);
}

void MdiFrame::documentsVisible(const std::vector<Tile>& tiles, QSize room, bool rows, Plan& p) {
  // Squeezed below their least size they would show no caption: overlapping, each shows
  // a part of it.
  std::vector<size_t> docs;
  for (size_t i = 0; i < tiles.size(); ++i)
    if (!tiles[i].keeps) docs.push_back(i);
  const int least = documentsLeast(tiles, rows), leastAcross = documentsLeast(tiles, !rows);
  if (std::none_of(docs.begin(), docs.end(), [&](size_t i) { return along(p.at[i].size(), rows) < least; })) return;
  std::sort(docs.begin(), docs.end(), [&](size_t a, size_t b) {
    return std::pair(startAlong(p.at[a], rows), a) < std::pair(startAlong(p.at[b], rows), b);
  });
  const int n = static_cast<int>(docs.size()), laenge = std::min(least, along(room, rows));
  const int schritt = n > 1 ? (along(room, rows) - laenge) / (n - 1) : 0;
  // A step along shows the caption before it only where it goes down by the caption's
  // height; else side by side across, where they keep their least breadth so.
  int bar = 0;
  for (size_t i : docs) bar = std::max(bar, tiles[i].s->height() - tiles[i].s->contentsRect().height());
  const int ganzeBreite = along(p.at[docs.front()].size(), !rows), ab = startAcross(p.at[docs.front()], rows);
  if (n > 1 && !(rows && schritt >= bar) && ganzeBreite / n >= leastAcross) {
    for (int k = 0; k < n; ++k) {
      const int von = ab + ganzeBreite * k / n, b = ganzeBreite * (k + 1) / n - ganzeBreite * k / n;
      p.at[docs[static_cast<size_t>(k)]] = rows ? QRect(von, 0, b, laenge) : QRect(0, von, laenge, b);
    }
    return;
  }
  for (int k = 0; k < n; ++k) {
    QRect& r = p.at[docs[static_cast<size_t>(k)]];
    const int breit = along(r.size(), !rows);
    const int quer = schritt > 0 || n == 1 ? 0 : std::max(0, std::min((breit - leastAcross) / (n - 1), breit / n));
    const int von = startAcross(r, rows) + k * quer, b = breit - (n - 1) * quer;
    r = rows ? QRect(von, k * schritt, b, laenge) : QRect(k * schritt, von, laenge, b);
  }
}

void MdiFrame::offIcons(const std::vector<Tile>& tiles, QSize room, Plan& p) const {
  // A window taller than the room above the icons reaches over them; mirrored left to
  // right every window covers the same captions and pixels, and may cover fewer icons.
  if (shownChildren().icons.empty() || tiles.empty()) return;
  Plan gespiegelt = p;
  for (QRect& r : gespiegelt.at) r.moveLeft(room.width() - r.left() - r.width());
  if (iconsCovered(gespiegelt) < iconsCovered(p)) p = std::move(gespiegelt);
}

int MdiFrame::iconsCovered(const Plan& p) const {
  const std::vector<QMdiSubWindow*> icons = shownChildren().icons;
  return static_cast<int>(std::count_if(icons.begin(), icons.end(), [&](const QMdiSubWindow* icon) {
    return std::any_of(p.at.begin(), p.at.end(), [&](const QRect& r) { return r.intersects(icon->geometry()); });
  }));
}

QPoint MdiFrame::clearestPlace(const QRect& own, const std::vector<QRect>& kept, const std::vector<QRect>& captions,
                               const QRect& active, QSize room, bool rows, int seite) {
  // Along the tiles: the room's ends and the edges of the windows kept and of the
  // captions; across them: where the window is, or either side.
  const QPoint in = intoRoom(own.topLeft(), own.size(), room);
  const int e = along(own.size(), rows), last = std::max(0, along(room, rows) - e);
  std::vector<int> starts{0, last};
  const auto edges = [&](const QRect& r) {
    const int a = startAlong(r, rows), b = a + along(r.size(), rows);
    for (int c : {a, b, a - e, b - e}) starts.push_back(std::clamp(c, 0, last));
  };
  for (const QRect& r : kept) edges(r);
  for (const QRect& r : captions) edges(r);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  const QPoint far = intoRoom(QPoint(room.width(), room.height()), own.size(), room);
  std::vector<int> sides{rows ? in.x() : in.y(), 0, rows ? far.x() : far.y()};
  if (seite >= 0) sides = {seite == 0 ? 0 : rows ? far.x() : far.y()};
  QPoint best = in;
  std::optional<std::tuple<bool, int, long long>> bestCost;
  const std::vector<QRect> aktiv{active};
  for (int side : sides) {
    const QRect r(rows ? QPoint(side, 0) : QPoint(0, side), own.size());
    const std::vector<int> ueberAktiv = meetingAt(starts, r, aktiv, rows);
    const std::vector<int> hidden = meetingAt(starts, r, captions, rows);
    const std::vector<long long> covered = coveredAt(starts, r, kept, rows);
    for (size_t k = 0; k < starts.size(); ++k) {
      const std::tuple cost(ueberAktiv[k] > 0, hidden[k], covered[k]);
      if (!bestCost || cost < *bestCost) {
        bestCost = cost;
        best = rows ? QPoint(side, starts[k]) : QPoint(starts[k], side);
      }
    }
  }
  return best;
}

QSize MdiFrame::workRoom() const { return area_->contentsRect().size(); }

void MdiFrame::setWindowListMenu(MenuItem* m) {
  if (!m || !m->menu()) return;
  QPointer<MenuItem> menu(m);
  connect(m->menu(), &QMenu::aboutToShow, this, [this, menu] {
    if (menu) fillWindowList(*menu);
  });
}

void MdiFrame::fillWindowList(MenuItem& item) {
  QMenu* menu = item.menu();
  static const char* const entry = "tavrinWindowListEntry";
  for (QAction* a : menu->actions())
    if (a->property(entry).toBool()) delete a;
  Window* active = activeChild();
  int n = 0;
  for (Window* w : listedChildren()) {
    if (n == 0) menu->addSeparator()->setProperty(entry, true);
    ++n;
    // The number is the entry's access key; the caption (a file's name) adds none.
    QAction* a = menu->addAction(QString("&%1 %2").arg(n).arg(menuTextAsWritten(shownName(w->caption()))));
    a->setProperty(entry, true);
    a->setCheckable(true);
    a->setChecked(w == active);
    QPointer<Window> target(w);
    connect(a, &QAction::triggered, this, [target] {
      if (target) target->setFocus();
    });
  }
}

// ---- free helpers --------------------------------------------------------------------------------

WaitCursor::WaitCursor() {
  if (waitDepth()++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (--waitDepth() == 0) QApplication::restoreOverrideCursor();
}

int WaitCursor::depth() { return waitDepth(); }

Control* screenActiveControl() {
  Window* w = Window::active();
  return w ? w->activeControl() : nullptr;
}

void doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void endProgram(int code) {
  ending() = true;
  for (Window* w : Window::loaded()) w->frameWidget()->hide();
  QCoreApplication::exit(code);
}

}  // namespace tavrin::platform
