// Tab strip (painted with the style's tab shapes, one or more rows), toolbar, status
// bar and image list.
#include "platform/bars.h"

#include <QAction>
#include <algorithm>
#include <QDate>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTime>
#include <QToolBar>
#include <QToolTip>

#include "platform/twips.h"
#include "platform/window.h"

namespace tavrin::platform {

// ---- ImageList ------------------------------------------------------------------------------

int ImageList::add(const QIcon& icon, const QString& key) {
  // Appending first makes the new count the one-based number of this image: the first call returns
  // 1, the second 2. Number 0 thus stays free for "no image". A key given twice is stored twice,
  // and indexOf then finds the earlier one.
  icons_.emplace_back(key, icon);
  return count();
}

QIcon ImageList::icon(int index) const {
  // Any number outside 1..count gives an empty icon rather than an error. The lookup by key relies
  // on this: an unknown key becomes 0 in indexOf and ends here as an empty icon.
  return index >= 1 && index <= count() ? icons_[static_cast<size_t>(index - 1)].second : QIcon();
}

QIcon ImageList::icon(const QString& key) const { return icon(indexOf(key)); }

int ImageList::indexOf(const QString& key) const {
  for (size_t i = 0; i < icons_.size(); ++i)
    if (icons_[i].first == key) return static_cast<int>(i) + 1;
  return 0;
}

// ---- TabStrip ---------------------------------------------------------------------------------

class TabStripWidget : public QWidget {
 public:
  // Null from the widget's construction until TabStrip's constructor body sets it, because the
  // widget is created as an argument of the base class constructor. Layout and painting therefore
  // check it first.
  TabStrip* owner = nullptr;

  TabStripWidget() {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
  }

  // Tab rectangles; in several rows, the selected tab's row lies at the bottom.
  std::vector<QRect> layoutTabs() const {
    // The layout is worked out anew on each call from captions, images, font and width, so nothing
    // has to be invalidated when one of them changes; a repaint is enough. Painting, hit tests and
    // the pane all use this one result and so cannot disagree.
    std::vector<QRect> rects;
    if (!owner) return rects;
    const QFontMetrics fm(font());
    const int h = fm.height() + 10;
    const int padding = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
    std::vector<std::vector<int>> rows(1);
    std::vector<int> widths;
    int x = 0;
    for (int i = 0; i < owner->tabCount(); ++i) {
      const Tab& t = owner->tabs_[static_cast<size_t>(i)];
      // The style's own padding, so that the caption is never cut.
      int w = fm.horizontalAdvance(QString(t.caption).remove(u'&')) + std::max(20, padding);
      // Room for the 16-pixel icon that paintEvent draws, and 4 pixels of gap.
      if (owner->images_ && t.image > 0) w += 20;
      // x > 0 keeps a tab that is wider than the whole strip from leaving an empty row before it.
      // Example: width 200 and three tabs of 90; the third would end at 270, so it opens the
      // second row.
      if (owner->multiRow_ && x > 0 && x + w > width()) {
        rows.emplace_back();
        x = 0;
      }
      rows.back().push_back(i);
      widths.push_back(w);
      x += w;
    }
    // Widen every full row to the strip's width.
    if (rows.size() > 1) {
      for (auto& row : rows) {
        int total = 0;
        for (int i : row) total += widths[static_cast<size_t>(i)];
        // The free space is shared evenly, in whole pixels. In a strip of 200, two tabs of 90 get
        // 10 more each, and a lone tab of 90 in the last row gets 110. A remainder stays free at
        // the right end; a row that is already too wide yields a negative share, which the max
        // below turns into 0.
        const int extra = row.empty() ? 0 : (width() - total) / static_cast<int>(row.size());
        for (int i : row) widths[static_cast<size_t>(i)] += std::max(0, extra);
      }
    }
    size_t selRow = 0;
    for (size_t r = 0; r < rows.size(); ++r)
      for (int i : rows[r])
        if (i + 1 == owner->selected_) selRow = r;
    // The other rows keep their order and the selected one goes last, next to the pane: with rows
    // 0, 1, 2 and the selection in row 0 the order is 1, 2, 0.
    std::vector<size_t> order;
    for (size_t r = 0; r < rows.size(); ++r)
      if (r != selRow) order.push_back(r);
    order.push_back(selRow);
    // Indexed by tab, not by screen position, so callers can use the same index for tabs_ however
    // the rows were reordered.
    rects.assign(static_cast<size_t>(owner->tabCount()), QRect());
    for (size_t line = 0; line < order.size(); ++line) {
      int xx = 0;
      for (int i : rows[order[line]]) {
        rects[static_cast<size_t>(i)] = QRect(xx, static_cast<int>(line) * h, widths[static_cast<size_t>(i)], h);
        xx += widths[static_cast<size_t>(i)];
      }
    }
    return rects;
  }

  int tabAt(const QPoint& p) const {
    // Returns the one-based tab number, or 0 when the point lies on the pane or beside the tabs.
    const auto rects = layoutTabs();
    for (size_t i = 0; i < rects.size(); ++i)
      if (rects[i].contains(p)) return static_cast<int>(i) + 1;
    return 0;
  }

  // The pane under the tabs, its border included.
  QRect paneRect() const {
    // QRect::bottom() is the last pixel inside, hence the + 1. The pane then starts one pixel
    // higher to overlap the lower edge of the tabs: with one row of height 24, bottom is 24 and
    // the pane begins at 23 and still ends at the widget's lower edge.
    int bottom = 0;
    for (const QRect& r : layoutTabs()) bottom = std::max(bottom, r.bottom() + 1);
    return QRect(0, bottom - 1, width(), height() - bottom + 1);
  }
  int border() const { return std::max(2, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner) return;
    QStylePainter p(this);
    const auto rects = layoutTabs();
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = paneRect();
    // Drawn before the tabs, so that they cover the pixel row they share with the pane.
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    // Inside its border the pane has the window's colour: pages and the controls laid
    // over it (a wizard's preview) then leave no lighter band around them.
    const int rand = border();
    p.fillRect(frame.rect.adjusted(rand, rand, -rand, -rand), palette().color(QPalette::Window));
    for (size_t i = 0; i < rects.size(); ++i) {
      const Tab& t = owner->tabs_[i];
      QStyleOptionTab opt;
      opt.initFrom(this);
      opt.rect = rects[i];
      opt.text = t.caption;
      opt.shape = QTabBar::RoundedNorth;
      opt.position = rects.size() == 1 ? QStyleOptionTab::OnlyOneTab
                     : i == 0 ? QStyleOptionTab::Beginning
                     : i + 1 == rects.size() ? QStyleOptionTab::End : QStyleOptionTab::Middle;
      if (owner->images_ && t.image > 0) {
        opt.icon = owner->images_->icon(t.image);
        opt.iconSize = QSize(16, 16);
      }
      if (static_cast<int>(i) + 1 == owner->selected_) {
        opt.state |= QStyle::State_Selected;
        if (hasFocus()) opt.state |= QStyle::State_HasFocus;
      } else {
        // initFrom has set the focus state on every tab's option when the widget has the focus;
        // without clearing it here each tab would get a focus mark.
        opt.state &= ~QStyle::State_HasFocus;
      }
      p.drawControl(QStyle::CE_TabBarTab, opt);
      if (opt.state & QStyle::State_HasFocus) {
        // The focus mark inside the selected tab, also after a mouse click.
        QStyleOptionFocusRect mark;
        mark.initFrom(this);
        // Many styles draw the focus rectangle only when this flag is set, which normally requires
        // keyboard use.
        mark.state |= QStyle::State_KeyboardFocusChange;
        mark.rect = rects[i].adjusted(3, 3, -3, -2);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, mark);
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      // A click on the pane gives 0 and changes nothing.
      const int i = tabAt(e->position().toPoint());
      if (i > 0) owner->select(i);
    }
    QWidget::mousePressEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int n = owner->tabCount();
    if (n > 0 && (e->key() == Qt::Key_Right || e->key() == Qt::Key_Left)) {
      const int step = e->key() == Qt::Key_Right ? 1 : -1;
      // Shifts to zero-based, steps, wraps and shifts back. Adding n keeps the left side from
      // going negative: with three tabs, right from 3 is (2 + 1 + 3) % 3 + 1 = 1, and left from 1
      // is (0 - 1 + 3) % 3 + 1 = 3. The check on n above also prevents a division by zero.
      owner->select((owner->selected_ - 1 + step + n) % n + 1);
      return;
    }
    QWidget::keyPressEvent(e);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip && owner) {
      auto* he = static_cast<QHelpEvent*>(e);
      const int i = tabAt(he->pos());
      // A tab without a tip shows none; the strip's own tip appears only where no tab is hit. An
      // empty text also takes down the tip of the tab the pointer has just left.
      const QString tip = i > 0 ? owner->tabs_[static_cast<size_t>(i - 1)].toolTipText : owner->toolTipText();
      if (tip.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(he->globalPos(), tip, this);
      return true;
    }
    return QWidget::event(e);
  }
  // A new width can change the row breaks, so the whole strip is painted again.
  void resizeEvent(QResizeEvent*) override { update(); }
};

TabStrip::TabStrip(Container* p, const QString& name, int index) : Control(p, name, index, new TabStripWidget) {
  static_cast<TabStripWidget*>(widget())->owner = this;
  watch(widget());
  // The page keys once per window, for all its strips.
  Window* w = window();
  QWidget* surface = w ? w->surface() : nullptr;
  // Leaves the constructor for the second and later strips of a window, so set-up that each strip
  // needs has to stand above this line. Without the property the surface would carry the same
  // shortcut twice, and Qt reports such a key as ambiguous instead of activating it.
  if (!surface || surface->property("tavrinPageKeys").toBool()) return;
  surface->setProperty("tavrinPageKeys", true);
  // Shift+Tab may arrive as Backtab or as Tab with Shift, so both forms are listed.
  const std::pair<QKeySequence, int> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
  };
  for (const auto& [key, step] : keys) {
    auto* s = new QShortcut(key, surface);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    // The lambda holds the window and not this strip: which strip steps is decided at each key
    // press from the control that has the focus then. The copy of step in the capture is needed
    // because a structured binding cannot be captured directly before C++20.
    QObject::connect(s, &QShortcut::activated, surface, [w, step = step] { stepPage(*w, w->activeControl(), step); });
  }
}

int TabStrip::addTab(const QString& caption, const QString& key, const QString& tip) {
  tabs_.push_back(Tab{caption, key, tip, QString(), 0});
  // The first tab becomes the selected one without going through select, so no click is raised and
  // chosen_ stays as it was.
  if (selected_ == 0) selected_ = 1;
  widget()->update();
  return tabCount();
}

void TabStrip::removeTab(int i) {
  // A bad number is ignored here, whereas tab() throws.
  if (i < 1 || i > tabCount()) return;
  tabs_.erase(tabs_.begin() + (i - 1));
  // Keeps the selection within the remaining tabs: removing the third of three while 3 is selected
  // gives 2, and removing the only tab gives 0, no selection.
  if (selected_ > tabCount()) selected_ = tabCount();
  widget()->update();
}

const Tab& TabStrip::tab(int i) const {
  // The setters below call tab(i) and drop its result just for this check, so a bad number throws
  // before anything is changed.
  if (i < 1 || i > tabCount()) throw runtime::Error(35600, "Tavrin", "Index au\337erhalb des g\374ltigen Bereichs");
  return tabs_[static_cast<size_t>(i - 1)];
}

int TabStrip::indexOf(const QString& key) const {
  for (int i = 0; i < tabCount(); ++i)
    if (tabs_[static_cast<size_t>(i)].key == key) return i + 1;
  return 0;
}

void TabStrip::setTabCaption(int i, const QString& c) {
  tab(i);
  tabs_[static_cast<size_t>(i - 1)].caption = c;
  widget()->update();
}

void TabStrip::setTabToolTipText(int i, const QString& t) {
  tab(i);
  // Needs no repaint: the tip is read when the tooltip event comes.
  tabs_[static_cast<size_t>(i - 1)].toolTipText = t;
}

void TabStrip::setTabImage(int i, int image) {
  tab(i);
  // Any number above 0 also widens the tab once an image list is set, which can move later tabs to
  // another row.
  tabs_[static_cast<size_t>(i - 1)].image = image;
  widget()->update();
}

void TabStrip::setImageList(const ImageList* images) {
  // Keeps the pointer and no copy, so images added to the list later appear at the next repaint.
  // Null draws the tabs without icons.
  images_ = images;
  widget()->update();
}

void TabStrip::setMultiRow(bool on) {
  multiRow_ = on;
  widget()->update();
}

QRect TabStrip::clientPixels() const {
  const auto* w = static_cast<const TabStripWidget*>(widget());
  // Taken off on all four sides, as in paintEvent, so the client area matches the part that is
  // filled with the window's colour.
  const int rand = w->border();
  return w->paneRect().adjusted(rand, rand, -rand, -rand);
}

// The pane is measured in pixels from the strip's own corner; adding the strip's position turns it
// into twips of the container, where controls laid over the pane are placed.
int TabStrip::clientLeft() const { return left() + toTwips(clientPixels().left()); }
int TabStrip::clientTop() const { return top() + toTwips(clientPixels().top()); }
// A strip smaller than its tabs and border would give a negative size; it counts as 0.
int TabStrip::clientWidth() const { return toTwips(std::max(0, clientPixels().width())); }
int TabStrip::clientHeight() const { return toTwips(std::max(0, clientPixels().height())); }

bool TabStrip::accessKey(const QKeySequence& key) {
  for (int i = 1; i <= tabCount(); ++i) {
    // The mnemonic of "&Daten" is Alt+D, and a caption without "&" has an empty one. When two
    // captions share a letter the first tab wins.
    if (QKeySequence::mnemonic(tabs_[static_cast<size_t>(i - 1)].caption) != key) continue;
    setFocus();
    select(i);
    return true;
  }
  return false;
}

bool TabStrip::pageKey(Control& focus, const QKeyEvent& e) {
  const bool ctrl = e.modifiers() & Qt::ControlModifier;
  // Combinations with Alt are left to others; AltGr can be reported as Ctrl+Alt.
  if (!ctrl || (e.modifiers() & Qt::AltModifier)) return false;
  int step = 0;
  // Tab with Shift fails this test and falls through to the next one, which steps back. The Page
  // keys ignore Shift.
  if (e.key() == Qt::Key_PageDown || (e.key() == Qt::Key_Tab && !(e.modifiers() & Qt::ShiftModifier))) step = 1;
  else if (e.key() == Qt::Key_PageUp || e.key() == Qt::Key_Backtab || e.key() == Qt::Key_Tab) step = -1;
  // Returns true only when a strip has really stepped, so the caller can pass on a key that was
  // not used. The window is checked before it is dereferenced.
  return step != 0 && focus.window() && stepPage(*focus.window(), &focus, step);
}

bool TabStrip::stepPage(Window& window, Control* focus, int step) {
  TabStrip* strip = nullptr;
  int strips = 0;
  // Looks for the strip that the key is meant for. If the focus is on a strip or inside one of its
  // attached pages, that strip is taken; otherwise the window's only strip is. With two strips and
  // the focus outside both, nothing happens, since the choice would be a guess.
  for (Control* c : window.controls()) {
    auto* t = qobject_cast<TabStrip*>(c);
    if (!t) continue;
    ++strips;
    if (!strip) strip = t;
    if (t == focus) {
      strip = t;
      // Marks the choice as settled, whatever number had been counted so far; the test after the
      // loop accepts exactly 1.
      strips = 1;
      break;
    }
    // A page may have been deleted since attachPages, in which case its QPointer is null.
    // isAncestorOf does not count the page itself, only what lies inside it.
    const bool holds = std::any_of(t->pages_.begin(), t->pages_.end(), [&](const QPointer<Control>& page) {
      return page && focus && page->widget()->isAncestorOf(focus->widget());
    });
    if (holds) {
      strip = t;
      strips = 1;
      break;
    }
  }
  // The count is tested first: with no strip at all it is 0 and the null pointer is never used.
  if (strips != 1 || !strip->enabled() || strip->tabCount() == 0) return false;
  const int n = strip->tabCount();
  strip->setFocus();
  strip->select((strip->selected_ - 1 + step + n) % n + 1);
  return true;
}

void TabStrip::setSelectedIndex(int i) {
  // Throws for a number without a tab before the selection is touched; select itself does not
  // check.
  tab(i);
  select(i);
}

void TabStrip::select(int i) {
  // Choosing the current tab again raises no second click. chosen_ lets the first call through
  // even when the number is unchanged, as for tab 1, which addTab selects silently.
  if (i == selected_ && chosen_) return;
  chosen_ = true;
  selected_ = i;
  widget()->update();
  // The pages move before the click is raised, so a handler already finds the new page in its
  // place.
  movePages();
  raiseClick();
}

void TabStrip::attachPages(std::vector<Control*> pages, int left) {
  // Pages belong to tabs by position: the first in the list is shown for tab 1, the second for tab
  // 2. A new list replaces the old one, whose pages stay where they are.
  pages_.clear();
  for (Control* c : pages) pages_.emplace_back(c);
  pageLeft_ = left;
  movePages();
}

void TabStrip::movePages() {
  // Pages are not hidden but parked far to the left, so their own visible state is not touched. A
  // deleted page is skipped without shifting the others. If the selected tab has no page, all of
  // them are parked.
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i]) pages_[i]->setLeft(static_cast<int>(i) + 1 == selected_ ? pageLeft_ : -20000);
}

bool TabStrip::userSet(const QString& value, QString* error) {
  bool ok = false;
  // Takes the one-based number as text; " 2 " selects the second tab. Text that is no number
  // leaves ok false, and the range check catches the rest, so select gets a valid number.
  const int i = value.trimmed().toInt(&ok);
  if (!ok || i < 1 || i > tabCount()) {
    if (error) *error = path() + QString(": Registerkarte 1..%1 erwartet").arg(tabCount());
    return false;
  }
  setFocus();
  select(i);
  return true;
}

// ---- ToolBar ---------------------------------------------------------------------------------------

void ToolBarButton::setCaption(const QString& c) {
  caption_ = c;
  if (action_) action_->setText(c);
  // The action falls back to the key so that it never goes without a text.
  if (action_ && c.isEmpty()) action_->setText(key_);
}

void ToolBarButton::setToolTipText(const QString& t) {
  toolTip_ = t;
  if (action_) action_->setToolTip(t);
}

void ToolBarButton::setImage(int image) {
  // The number is stored even while there is no action or image list; ToolBar::setImageList
  // applies it later.
  image_ = image;
  if (action_ && owner_ && owner_->images_) action_->setIcon(owner_->images_->icon(image));
}

void ToolBarButton::setVisible(bool on) {
  visible_ = on;
  if (action_) action_->setVisible(on);
}

void ToolBarButton::setEnabled(bool on) {
  // Stored besides the action's state because ToolBar::click checks it for calls that do not come
  // from the action.
  enabled_ = on;
  if (action_) action_->setEnabled(on);
}

void ToolBarButton::setValue(bool on) {
  value_ = on;
  // setChecked does not emit triggered, so setting a value from code raises no button click.
  if (action_ && action_->isCheckable()) action_->setChecked(on);
}

ToolBar::ToolBar(Container* p, const QString& name, int index)
    : Control(p, name, index, new QToolBar), bar_(static_cast<QToolBar*>(widget())) {
  bar_->setFloatable(false);
  bar_->setMovable(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // No size of its own across its edge: the bar takes what its buttons need there, on
  // whichever edge it stands (an empty bar's width would leave a left bar a thin strip).
  setBounds(left(), top(), 0, 0);
  setAlign(AlignTop);
}

ToolBarButton& ToolBar::addButton(const QString& key, const QString& tip, int image, int style) {
  auto b = std::make_unique<ToolBarButton>();
  b->owner_ = this;
  b->key_ = key;
  b->style_ = style;
  // Counted before the button is stored, hence the + 1. Separators count too: after two buttons
  // and a separator the next button has number 4.
  b->index_ = buttonCount() + 1;
  // Both styles become a plain separator with no connection, so they never report a click.
  if (style == ToolButtonSeparator || style == ToolButtonPlaceholder) {
    b->action_ = bar_->addSeparator();
  } else {
    b->action_ = bar_->addAction(key);
    b->action_->setCheckable(style == ToolButtonCheck || style == ToolButtonGroup);
    // The plain pointer stays valid when buttons_ grows, because the vector moves the unique_ptr
    // and not the button. For the same reason the returned reference can be kept.
    ToolBarButton* raw = b.get();
    connect(b->action_, &QAction::triggered, this, [this, raw] { click(*raw); });
  }
  buttons_.push_back(std::move(b));
  ToolBarButton& ref = *buttons_.back();
  // Tip and image are set after the action exists, so that they reach it as well as the button.
  ref.setToolTipText(tip);
  ref.setImage(image);
  return ref;
}

ToolBarButton& ToolBar::addSeparator() { return addButton(QString(), QString(), 0, ToolButtonSeparator); }

ToolBarButton& ToolBar::button(int i) {
  if (i < 1 || i > buttonCount()) throw runtime::Error(35600, "Tavrin", "Index au\337erhalb des g\374ltigen Bereichs");
  return *buttons_[static_cast<size_t>(i - 1)];
}

ToolBarButton* ToolBar::button(const QString& key) {
  // Unlike the lookup by number this one returns null for an unknown key; with duplicate keys the
  // first button wins.
  for (auto& b : buttons_)
    if (b->key_ == key) return b.get();
  return nullptr;
}

void ToolBar::setImageList(const ImageList* images) {
  images_ = images;
  // Applies the numbers the buttons have stored, so the list may be set before or after the
  // buttons are added.
  for (auto& b : buttons_) b->setImage(b->image_);
}

void ToolBar::setStyle(int style) {
  bar_->setStyleSheet(style == 1 ? "QToolButton { border: none; }" : QString());
}

void ToolBar::setAlign(int align) {
  // A bar docked left or right runs vertically; every other alignment lays the buttons side by
  // side.
  bar_->setOrientation(align == AlignLeft || align == AlignRight ? Qt::Vertical : Qt::Horizontal);
  Control::setAlign(align);
}

void ToolBar::click(ToolBarButton& b) {
  // Also reached from userSet, which does not pass through the action, so the disabled state has
  // to be checked here and not just by Qt.
  if (!b.enabled_ || b.style_ == ToolButtonSeparator || b.style_ == ToolButtonPlaceholder) return;
  if (b.style_ == ToolButtonGroup) {
    b.value_ = true;
    // Buttons of one group: the neighbours up to the next other-style button.
    for (auto& o : buttons_)
      if (o.get() != &b && o->style_ == ToolButtonGroup) o->setValue(false);
    // Clicking the pressed button of a group has just unchecked its action; this checks it again,
    // so the button stays down.
    b.setValue(true);
  } else if (b.style_ == ToolButtonCheck) {
    // Qt toggles a checkable action before it emits triggered, so the new state is read here and
    // not computed.
    b.value_ = b.action_->isChecked();
  }
  // Called last, so the handler sees the values as they are after the click.
  if (onButtonClick) guarded([&] { onButtonClick(b); });
}

bool ToolBar::userSet(const QString& value, QString* error) {
  ToolBarButton* b = button(value.trimmed());
  if (!b) {
    // The literal is split because a hex escape takes in every hex digit that follows: the "c" of
    // "che" would become part of \xA4.
    if (error) *error = path() + ": keine Schaltfl\xC3\xA4" "che \"" + value.trimmed() + "\"";
    return false;
  }
  click(*b);
  return true;
}

// ---- StatusBar -----------------------------------------------------------------------------------------

void StatusPanel::setText(const QString& t) {
  text_ = t;
  // refresh decides what is shown: the text is kept for every panel, but styles such as INS or the
  // time display their own.
  if (owner_) owner_->refresh(*this);
}

void StatusPanel::setToolTipText(const QString& t) {
  toolTip_ = t;
  if (label_) label_->setToolTip(t);
}

void StatusPanel::setWidth(int twips) {
  width_ = twips;
  if (owner_) owner_->refresh(*this);
}

void StatusPanel::setAutoSize(int mode) {
  autoSize_ = mode;
  if (owner_) owner_->refresh(*this);
}

void StatusPanel::setAlignment(int a) {
  // Only the label keeps the alignment. 1 centres, 2 aligns right and any other value left, always
  // in the middle of the height.
  if (label_) label_->setAlignment((a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void StatusPanel::setVisible(bool on) {
  visible_ = on;
  if (label_) label_->setVisible(on);
}

void StatusPanel::setEnabled(bool on) {
  enabled_ = on;
  if (label_) label_->setEnabled(on);
}

StatusBar::StatusBar(Container* p, const QString& name, int index) : Control(p, name, index, new QWidget) {
  auto* lay = new QHBoxLayout(widget());
  lay->setContentsMargins(1, 1, 1, 1);
  lay->setSpacing(2);
  // The stretch at the end takes the space that the panels leave and so keeps them at the left.
  lay->addStretch(0);
  widget()->setFocusPolicy(Qt::NoFocus);
  // One line of text plus 8 pixels for frames and margins, so the height follows the font.
  setHeight(toTwips(QFontMetrics(widget()->font()).height() + 8));
  setAlign(AlignBottom);
}

StatusPanel& StatusBar::addPanel(const QString& key, const QString& text, int style, int widthTwips) {
  auto pnl = std::make_unique<StatusPanel>();
  pnl->owner_ = this;
  pnl->key_ = key;
  pnl->text_ = text;
  pnl->style_ = style;
  pnl->width_ = widthTwips;
  pnl->index_ = panelCount() + 1;
  // The label belongs to the bar's widget through its Qt parent; the panel only points to it.
  pnl->label_ = new QLabel(widget());
  pnl->label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A plain QLabel has no click signal, so the bar watches its mouse events in eventFilter.
  pnl->label_->installEventFilter(this);
  auto* lay = static_cast<QHBoxLayout*>(widget()->layout());
  // count() - 1 is the place of the closing stretch, so a new panel goes right before it: the
  // first at 0, the second at 1.
  lay->insertWidget(lay->count() - 1, pnl->label_);
  panels_.push_back(std::move(pnl));
  refresh(*panels_.back());
  return *panels_.back();
}

StatusPanel& StatusBar::panel(int i) {
  if (i < 1 || i > panelCount()) throw runtime::Error(35600, "Tavrin", "Index au\337erhalb des g\374ltigen Bereichs");
  return *panels_[static_cast<size_t>(i - 1)];
}

StatusPanel* StatusBar::panel(const QString& key) {
  for (auto& p : panels_)
    if (p->key_ == key) return p.get();
  return nullptr;
}

void StatusBar::setInsertMode(bool insert) {
  insert_ = insert;
  // Only the INS panels depend on the insert mode; the rest are left alone.
  for (auto& p : panels_)
    if (p->style_ == PanelIns) refresh(*p);
}

void StatusBar::refresh(StatusPanel& p) {
  QLabel* l = p.label_;
  if (!l) return;
  QString shown = p.text_;
  switch (p.style_) {
    // The caption stays "INS" in overwrite mode and is greyed instead; a panel that is itself
    // disabled stays grey in both modes.
    case PanelIns: shown = "INS"; l->setEnabled(insert_ && p.enabled_); break;
    case PanelCaps: shown = "CAPS"; break;
    case PanelNum: shown = "NUM"; break;
    case PanelScroll: shown = "SCRL"; break;
    // The clock is read at the moment of the refresh, so the shown time changes only when the
    // panel is refreshed again.
    case PanelTime: shown = QTime::currentTime().toString("HH:mm"); break;
    case PanelDate: shown = QDate::currentDate().toString("dd.MM.yyyy"); break;
    default: break;
  }
  // Has to come before the widths, since the content-sized mode below measures the label with its
  // new text.
  l->setText(shown);
  auto* lay = static_cast<QHBoxLayout*>(widget()->layout());
  // Mode 1 treats the set width as a minimum and shares the free space of the bar. Raising the
  // maximum lifts the limit that an earlier setFixedWidth left on the label.
  if (p.autoSize_ == 1) {
    l->setMinimumWidth(toPixels(p.width_));
    l->setMaximumWidth(QWIDGETSIZE_MAX);
    lay->setStretchFactor(l, 1);
  } else if (p.autoSize_ == 2) {
    // Mode 2 fits the content but never goes below the set width.
    l->setFixedWidth(std::max(toPixels(p.width_), l->sizeHint().width()));
  } else {
    l->setFixedWidth(toPixels(p.width_));
  }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* e) {
  // A click counts on release. Qt delivers a double click as press, release, double click,
  // release, so onPanelClick runs twice and onPanelDblClick once.
  if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) {
    for (auto& p : panels_) {
      if (p->label_ != watched) continue;
      auto& handler = e->type() == QEvent::MouseButtonRelease ? onPanelClick : onPanelDblClick;
      if (handler) guarded([&] { handler(*p); });
      // The event is only observed: false lets the label handle it as usual.
      return false;
    }
  }
  return Control::eventFilter(watched, e);
}

}  // namespace tavrin::platform
