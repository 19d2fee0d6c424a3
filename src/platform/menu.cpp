// Menus on QMenu/QAction with the entry model the windows use.
#include "platform/menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "platform/errorboundary.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavrin::platform {

namespace {
std::function<void(int)>& helpHandler() {
  static std::function<void(int)> h;
  return h;
}
}  // namespace

QString menuTextAsWritten(const QString& name) {
  QString text = name;
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void MenuItem::setHelpHandler(std::function<void(int)> h) { helpHandler() = std::move(h); }

MenuItem::MenuItem(Window* window) : window_(window) {
  menu_ = new QMenu;
  ownsMenu_ = true;
}

MenuItem::MenuItem(MenuItem* parent, const QString& name, const QString& caption, int index, bool dropDown)
    : QObject(parent), window_(parent->window_), parent_(parent), name_(name), index_(index), caption_(caption) {
  if (dropDown) {
    menu_ = new QMenu;
    ownsMenu_ = true;
    action_ = menu_->menuAction();
    watchMenu();
    connect(menu_, &QMenu::aboutToShow, this, [this] { raiseEvent(onClick); });
  } else {
    action_ = new QAction(this);
    connect(action_, &QAction::triggered, this, [this] { click(); });
  }
  applyCaption();
  insertIntoParent();
}

MenuItem::~MenuItem() {
  if (parent_) {
    auto& v = parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  // Children first: they remove their actions from this entry's menu.
  for (MenuItem* c : std::vector<MenuItem*>(items_)) delete c;
  if (ownsMenu_) delete menu_;
}

QString MenuItem::path() const {
  return index_ >= 0 ? QString("%1(%2)").arg(name_).arg(index_) : name_;
}

void MenuItem::insertIntoParent() {
  auto& v = parent_->items_;
  size_t pos = v.size();
  if (index_ >= 0) {
    // After the last member of the same array with a lower index.
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i]->name_ == name_ && v[i]->index_ < index_) pos = i + 1;
  }
  QAction* before = pos < v.size() ? v[pos]->action_ : nullptr;
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(pos), this);
  parent_->menu_->insertAction(before, action_);
  if (!parent_->parent_ && window_) window_->rebuildOwnMenuBar();
}

void MenuItem::applyCaption() {
  if (!action_) return;
  action_->setSeparator(isSeparator());
  // A recent file's caption is its path; the entry shows its letters, an "&" in it as written.
  const QString text = isSeparator() ? QString() : shownName(caption_);
  action_->setText(asWritten_ ? menuTextAsWritten(text) : text);
}

void MenuItem::setCaption(const QString& c) {
  caption_ = c;
  asWritten_ = false;
  applyCaption();
}

void MenuItem::setCaptionAsWritten(const QString& c) {
  caption_ = c;
  asWritten_ = true;
  applyCaption();
}

void MenuItem::setEnabled(bool on) {
  enabled_ = on;
  if (action_) action_->setEnabled(on);
}

void MenuItem::setVisible(bool on) {
  visible_ = on;
  if (action_) action_->setVisible(on);
}

void MenuItem::setChecked(bool on) {
  checked_ = on;
  if (!action_ || menu_ != nullptr) return;
  action_->setCheckable(on || action_->isCheckable());
  action_->setChecked(on);
}

void MenuItem::setShortcut(const QKeySequence& k) {
  shortcut_ = k;
  if (action_ && !menu_) {
    action_->setShortcut(k);
    action_->setShortcutContext(Qt::WindowShortcut);
  }
}

MenuItem* MenuItem::addMenu(const QString& name, const QString& caption, int index) {
  return new MenuItem(this, name, caption, index, true);
}

MenuItem* MenuItem::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut, int index) {
  auto* m = new MenuItem(this, name, caption, index, false);
  if (!shortcut.isEmpty()) m->setShortcut(shortcut);
  return m;
}

MenuItem* MenuItem::addSeparator(const QString& name, int index) {
  return new MenuItem(this, name, "-", index, false);
}

void MenuItem::removeItem(MenuItem* item) {
  if (!item || item->parent_ != this) return;
  menu_->removeAction(item->action_);
  delete item;
  if (!parent_ && window_) window_->rebuildOwnMenuBar();
}

MenuItem* MenuItem::find(const QString& name, int index) {
  for (MenuItem* c : items_) {
    if (c->name_ == name && c->index_ == index) return c;
    if (MenuItem* f = c->find(name, index)) return f;
  }
  return nullptr;
}

std::vector<MenuItem*> MenuItem::array(const QString& name) {
  std::vector<MenuItem*> out;
  std::function<void(MenuItem*)> walk = [&](MenuItem* m) {
    for (MenuItem* c : m->items_) {
      if (c->name_ == name && c->index_ >= 0) out.push_back(c);
      walk(c);
    }
  };
  walk(this);
  std::sort(out.begin(), out.end(), [](MenuItem* a, MenuItem* b) { return a->index_ < b->index_; });
  return out;
}

void MenuItem::click() {
  if (!enabled_ || isSeparator()) return;
  raiseEvent(onClick);
}

void MenuItem::watchMenu() { menu_->installEventFilter(this); }

bool MenuItem::eventFilter(QObject*, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
    QAction* a = menu_->activeAction();
    for (MenuItem* c : items_) {
      if (c->action_ == a && helpHandler()) {
        const int ctx = c->helpContextId_;
        menu_->close();
        guarded([&] { helpHandler()(ctx); });
        return true;
      }
    }
  }
  return false;
}

}  // namespace tavrin::platform
