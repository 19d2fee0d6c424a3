// The standard controls: a value model per control, a Qt widget as its view, and the
// events raised only from the model's setters.
#include "platform/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/text.h"
#include "platform/twips.h"
#include "runtime/textfile.h"
#include "platform/window.h"

namespace tavrin::platform {

namespace {

// Raises error 380 and does not return, so a caller may use an index or value on the very next
// line without an else branch, as checkEntry and the setters here do.
[[noreturn]] void invalidProperty() {
  throw runtime::Error(380, "Tavrin", "Ung\374ltiger Eigenschaftswert");
}

bool parseInt(const QString& s, int* out) {
  // The result is written only on success, so a caller's default survives text such as "abc" or an
  // empty string. Spaces around the number are accepted: " 12 " gives 12.
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  if (ok) *out = v;
  return ok;
}

bool isTrue(const QString& s) {
  // Accepts 1, -1, true and wahr in any letter case. Anything else, an empty string included,
  // counts as false.
  const QString t = s.trimmed().toLower();
  return t == "1" || t == "-1" || t == "true" || t == "wahr";
}

// A quoted driver value ("text") or a plain one.
bool unquote(const QString& s, QString* out) {
  const QString t = s.trimmed();
  // The length check keeps a single quote character from counting as both the opening and the
  // closing one. The return value tells a quoted text from a plain one, and ComboBox::userSet
  // depends on it: "3" in quotes looks for an entry reading 3, while a plain 3 is list index 3.
  // Quotes inside the text are left as they are.
  if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) {
    *out = t.mid(1, t.size() - 2);
    return true;
  }
  *out = t;
  return false;
}

QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard) {
  return QGuiApplication::clipboard()->text(mode);
}

// The character codes pasted text types through the key filter: one line up to the
// first line break, or every line with its break as Enter (13).
std::vector<int> pastedCodes(const QString& text, bool multiLine) {
  // Example: a, CR, LF, b gives 97, 13, 98 for a multi-line field, because toLf leaves one line
  // feed per break and that becomes a single Enter. A single-line field gets 97 alone, since the
  // loop stops at the first CR or LF. Characters whose ansiCode is not positive are dropped.
  std::vector<int> codes;
  for (QChar ch : multiLine ? toLf(text) : text) {
    if (!multiLine && (ch == u'\r' || ch == u'\n')) break;
    const int code = ch == u'\n' ? 13 : ansiCode(ch);
    if (code > 0) codes.push_back(code);
  }
  return codes;
}

// Line-end-as-CR-LF positions against the widget's one-character line ends.
int crlfToPlain(const QString& plain, int pos) {
  // Walks the text counting two for each line end. In "ab\ncd" position 4, just after the break,
  // gives plain index 3. Position 3 falls between CR and LF and gives 2, in front of the break, so
  // a caret cannot land inside a line end. Positions past the end give the text's length.
  int crlf = 0;
  for (int i = 0; i < plain.size(); ++i) {
    const int w = plain[i] == u'\n' ? 2 : 1;
    if (crlf + w > pos) return i;
    crlf += w;
  }
  return static_cast<int>(plain.size());
}

int plainToCrlf(const QString& plain, int pos) {
  // The reverse of crlfToPlain: adds one for each line end in front of pos. In "ab\ncd" plain
  // index 3 becomes 4. The text passed must be the one the widget holds, or the count of line ends
  // no longer fits the position.
  int n = pos;
  for (int i = 0; i < pos && i < plain.size(); ++i)
    if (plain[i] == u'\n') ++n;
  return n;
}

void sendKey(Control* c, int qtKey, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The event lives on the stack, which is enough because typeKey works on it by reference during
  // the call.
  QKeyEvent e(QEvent::KeyPress, qtKey, mods, text);
  c->typeKey(e);
}

// Types a text as single key strokes (selecting the old text first).
void typeText(Control* c, const QString& text) {
  // The old text must already be selected by the caller, otherwise the strokes go in at the caret;
  // both userSet methods that type call selectAll first. Each character runs through the key
  // pipeline on its own, so a KeyPress handler may change or swallow it.
  for (QChar ch : text) {
    // Only A to Z and 0 to 9 get a real key code. For b this is Key_A + 1, which is Key_B. For a
    // letter such as ä the sum lies beyond Key_Z and the check below turns it into Key_unknown;
    // the character itself still travels in the event's text.
    const int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                                  : (ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0') : Qt::Key_unknown);
    sendKey(c, (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
                   ? key : Qt::Key_unknown,
            QString(ch));
  }
}

}  // namespace

// ---- CheckBox -------------------------------------------------------------------------

// A check box or option button whose caption wraps onto further lines when the control
// is tall enough for them and the caption is wider than one line, as the system's do.
template <class Base, QStyle::SubElement Indicator, QStyle::PrimitiveElement Primitive, QStyle::PixelMetric Spacing>
class WrappingButton : public Base {
 protected:
  // Both conditions are needed: room for at least two text lines, and a one-line layout wider than
  // the control. With a font 16 pixels high the control must be at least 32 pixels high. Otherwise
  // the base class paints as usual.
  bool wraps() const {
    return this->height() >= 2 * this->fontMetrics().height() && this->sizeHint().width() > this->width();
  }
  void paintEvent(QPaintEvent* e) override {
    if (!wraps()) {
      Base::paintEvent(e);
      return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    // The indicator gets its own copy of the option, so that moving its rectangle leaves opt
    // unchanged for the spacing query below.
    QStyleOptionButton indicator = opt;
    indicator.rect = this->style()->subElementRect(Indicator, &opt, this);
    // The style places the indicator for its own layout, so it is centred again on the full
    // height: in a control 40 pixels high, a 13 pixel indicator starts at (40 - 13) / 2 = 13.
    indicator.rect.moveTop((this->height() - indicator.rect.height()) / 2);
    p.drawPrimitive(Primitive, indicator);
    // QRect::right() is the last column inside the rectangle, hence the + 1 before the style's gap
    // between indicator and caption.
    const int x = indicator.rect.right() + 1 + this->style()->pixelMetric(Spacing, &opt, this);
    const QRect text(x, 0, this->width() - x, this->height());
    p.drawItemText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                   this->palette(), this->isEnabled(), this->text(), QPalette::WindowText);
    if (this->hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      // The focus rectangle is measured with the same alignment and wrapping flags as the caption
      // drawn above, so it encloses the wrapped lines and not the whole caption area.
      focus.rect = this->style()->itemTextRect(this->fontMetrics(), text,
                                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                               this->isEnabled(), this->text());
      p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }
  // The wrapped caption answers to the mouse too.
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using CheckWidget = WrappingButton<QCheckBox, QStyle::SE_CheckBoxIndicator, QStyle::PE_IndicatorCheckBox,
                                   QStyle::PM_CheckBoxLabelSpacing>;

CheckBox::CheckBox(Container* p, const QString& name, int index, const QString& caption)
    : Control(p, name, index, new CheckWidget), box_(static_cast<QCheckBox*>(widget())) {
  box_->setTristate(false);
  watch(box_);
  setCaption(caption);
  // Qt emits clicked for user clicks and not for setCheckState, so this path and setValue do not
  // both raise Click for one change. A click leaves the value at 0 or 1. From the grey state 2,
  // Qt's tristate cycle moves on to checked, which gives 1, and sync then switches tristate off
  // again.
  connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
    const int v = checked ? 1 : 0;
    if (v == value_) return;
    value_ = v;
    sync();
    raiseClick();
  });
}

void CheckBox::setValue(int v) {
  // 0 is unchecked, 1 checked and 2 greyed. A value out of range fails before anything is changed,
  // and setting the present value raises no Click.
  if (v < 0 || v > 2) invalidProperty();
  if (v == value_) return;
  value_ = v;
  sync();
  raiseClick();
}

void CheckBox::sync() {
  QSignalBlocker b(box_);
  // Tristate is on only while the value is 2, so that a user clicking between 0 and 1 does not
  // come through the grey state.
  box_->setTristate(value_ == 2);
  box_->setCheckState(value_ == 2 ? Qt::PartiallyChecked : value_ ? Qt::Checked : Qt::Unchecked);
}

void CheckBox::setCaption(const QString& c) {
  caption_ = c;
  box_->setText(c);
}

bool CheckBox::userSet(const QString& value, QString* error) {
  int v = 0;
  // A driver acts as the user, so the grey state 2, which code may set, is refused here.
  if (!parseInt(value, &v) || v < 0 || v > 1) {
    if (error) *error = path() + ": Wert 0 oder 1 erwartet";
    return false;
  }
  setFocus();
  setValue(v);
  return true;
}

// ---- OptionButton ----------------------------------------------------------------------

class OptionWidget : public WrappingButton<QRadioButton, QStyle::SE_RadioButtonIndicator,
                                           QStyle::PE_IndicatorRadioButton, QStyle::PM_RadioButtonLabelSpacing> {
 public:
  // Qt's own exclusivity works on widgets sharing a parent and would clear buttons without
  // touching value_. It is switched off because setValue clears the other options of the container
  // itself.
  OptionWidget() { setAutoExclusive(false); }

 protected:
  // A click selects, never clears.
  void nextCheckState() override { setChecked(true); }
};

OptionButton::OptionButton(Container* p, const QString& name, int index, const QString& caption)
    : Control(p, name, index, new OptionWidget), button_(static_cast<QRadioButton*>(widget())) {
  watch(button_);
  setCaption(caption);
  connect(button_, &QRadioButton::clicked, this, [this] {
    // nextCheckState keeps the button checked, so clicking the option that is already set still
    // emits clicked. It is ignored here and raises no second Click.
    if (value_) return;
    setValue(true);
  });
}

void OptionButton::setValue(bool on) {
  if (on == value_) {
    // The value is unchanged, but the widget is brought back in line with it in case its check
    // state has moved away.
    sync();
    return;
  }
  value_ = on;
  if (on) {
    // Options exclude each other within one container: two frames in the same window each keep a
    // selected option of their own. The others are cleared directly through value_ and sync,
    // without an event. This happens before raiseClick, so a Click handler already finds exactly
    // this option set.
    for (Control* c : window()->controls()) {
      auto* o = dynamic_cast<OptionButton*>(c);
      if (o && o != this && o->container() == container() && o->value_) {
        o->value_ = false;
        o->sync();
      }
    }
  }
  sync();
  // Switching an option off from code raises nothing; only becoming selected counts as a Click.
  if (on) raiseClick();
}

void OptionButton::sync() {
  QSignalBlocker b(button_);
  button_->setChecked(value_);
}

void OptionButton::setCaption(const QString& c) {
  caption_ = c;
  button_->setText(c);
}

bool OptionButton::userSet(const QString& value, QString* error) {
  // There is no way to clear an option as a user, so anything isTrue does not accept is an error
  // and the focus stays where it was.
  if (!isTrue(value)) {
    if (error) *error = path() + ": eine Option wird nur durch Ausw\xC3\xA4hlen gesetzt (Wert 1)";
    return false;
  }
  setFocus();
  setValue(true);
  return true;
}

// ---- CommandButton ----------------------------------------------------------------------

CommandButton::CommandButton(Container* p, const QString& name, int index, const QString& caption)
    : Control(p, name, index, new QPushButton), button_(static_cast<QPushButton*>(widget())) {
  // Without this, a QPushButton inside a dialog becomes an auto-default button, which Enter can
  // trigger when the focus is elsewhere.
  button_->setAutoDefault(false);
  watch(button_);
  setCaption(caption);
  connect(button_, &QPushButton::clicked, this, [this] { raiseClick(); });
}

void CommandButton::setCaption(const QString& c) {
  caption_ = c;
  button_->setText(c);
}

// Raises Click directly from the model. The widget is not asked, so its enabled or visible state
// plays no part.
void CommandButton::press() { raiseClick(); }

bool CommandButton::userSet(const QString&, QString*) {
  // The value is ignored: any text given by a driver means one press, with the focus moved to the
  // button first as a mouse click would.
  setFocus();
  press();
  return true;
}

// ---- Edit fields with filtered paste ---------------------------------------------------------

namespace {

// A selection made from code while the line's window is not active (right after a
// message, say) is dropped by Qt once a queued check of an activation finds the line
// without the focus: the window has it back only later. Selected again after such
// checks, unless the user has typed or moved meanwhile.
void auswahlHalten(QLineEdit* e) {
  // Nothing to hold without a selection, and in an active window the selection stays by itself.
  if (!e->hasSelectedText() || e->window()->isActiveWindow()) return;
  const QString text = e->text();
  const int cursor = e->cursorPosition();
  // The anchor is the end of the selection away from the caret, so that a selection made backwards
  // keeps its direction. With characters 1 to 4 selected and the caret at 1, the anchor is 4 and
  // the later call is setSelection(4, -3).
  const int anker = cursor == e->selectionStart() ? e->selectionEnd() : e->selectionStart();
  // The edit is the context object of the queued call, so the call is dropped if the edit is
  // destroyed first. Being queued, it runs after the checks already waiting in the event loop.
  QMetaObject::invokeMethod(
      e,
      [e, text, cursor, anker] {
        // The selection is restored only if it was lost and nothing else changed. Different text,
        // a moved caret or a new selection means that someone has acted since, and that must not
        // be overwritten.
        if (e->text() != text || e->hasSelectedText() || e->cursorPosition() != cursor) return;
        e->setSelection(anker, cursor - anker);
      },
      Qt::QueuedConnection);
}

}  // namespace

// A line edit whose every paste path runs through its control's key filter.
class FilterLineEdit : public QLineEdit {
 public:
  // The first callback is asked at each paste or drop and not stored as a flag, so a KeyPress
  // handler set after construction takes effect. The second one receives the clipboard mode,
  // because a middle click pastes the mouse selection and the menu the ordinary clipboard.
  explicit FilterLineEdit(std::function<bool()> filtered, std::function<void(QClipboard::Mode)> paste)
      : filtered_(std::move(filtered)), paste_(std::move(paste)) {}

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu* menu = createStandardContextMenu();
    if (filtered_()) {
      for (QAction* a : menu->actions()) {
        // Qt gives the paste entry of its standard menu this object name. The edit's own
        // connection has to be cut before the new one is made, or the text would also go in
        // unfiltered.
        if (a->objectName() == "edit-paste") {
          disconnect(a, &QAction::triggered, nullptr, nullptr);
          connect(a, &QAction::triggered, this, [this] { paste_(QClipboard::Clipboard); });
        }
      }
    }
    menu->exec(e->globalPos());
    // createStandardContextMenu hands the menu over to the caller. exec returns only once the menu
    // has closed, so it can be deleted here.
    delete menu;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::MiddleButton && filtered_()) {
      // A read-only field takes no text, but the click is still consumed so that the base class
      // does not paste either.
      if (!isReadOnly()) paste_(QClipboard::Selection);
      e->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(e);
  }
  void dropEvent(QDropEvent* e) override {
    // With a key filter in place a drop is refused altogether, since the base class would insert
    // the text without asking the filter.
    if (filtered_()) {
      e->ignore();
      return;
    }
    QLineEdit::dropEvent(e);
  }

 private:
  std::function<bool()> filtered_;
  std::function<void(QClipboard::Mode)> paste_;
};

// The multi-line counterpart of FilterLineEdit. One override is enough here, because
// QPlainTextEdit sends both pasted and dropped content through insertFromMimeData. With a key
// filter set, only the plain text of the content is handed on.
class FilterPlainEdit : public QPlainTextEdit {
 public:
  FilterPlainEdit(std::function<bool()> filtered, std::function<void(const QString&)> insert)
      : filtered_(std::move(filtered)), insert_(std::move(insert)) {}

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (filtered_()) insert_(source->text());
    else QPlainTextEdit::insertFromMimeData(source);
  }

 private:
  std::function<bool()> filtered_;
  std::function<void(const QString&)> insert_;
};

// ---- ListEntries ----------------------------------------------------------------------------

void ListEntries::checkEntry(int i) const {
  if (i < 0 || i >= listCount()) invalidProperty();
}

int ListEntries::insertEntry(const QString& text, int at) {
  const int n = listCount();
  // A negative position, or one past the end, means append. The position really used is returned,
  // and callers must go on with that one for their widget and their own lists. New entries start
  // with item data 0.
  if (at < 0 || at > n) at = n;
  items_.insert(items_.begin() + at, ListItem{text, 0});
  return at;
}

void ListEntries::eraseEntry(int at) {
  checkEntry(at);
  items_.erase(items_.begin() + at);
}

void ListEntries::setEntryText(int i, const QString& text) {
  checkEntry(i);
  items_[static_cast<size_t>(i)].text = text;
}

QString ListEntries::list(int i) const {
  // Reading is lenient: an index out of range, such as -1 for no selection, gives an empty string.
  // ListBox::text relies on this. The item data methods and setEntryText raise error 380 instead.
  return i >= 0 && i < listCount() ? entryText(i) : QString();
}

long ListEntries::itemData(int i) const {
  checkEntry(i);
  return items_[static_cast<size_t>(i)].itemData;
}

void ListEntries::setItemData(int i, long data) {
  checkEntry(i);
  items_[static_cast<size_t>(i)].itemData = data;
}

// ---- ComboBox -------------------------------------------------------------------------------

ComboBox::ComboBox(Container* p, const QString& name, int index, int style)
    : Control(p, name, index, new QComboBox), combo_(static_cast<QComboBox*>(widget())), style_(style) {
  // Keeps Qt from adding typed text to its own list on Enter, which would leave the widget with
  // entries that items_ does not have.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  watch(combo_);
  if (style_ != ComboDropDownList) {
    combo_->setEditable(true);
    auto* edit = new FilterLineEdit([this] { return hasKeyFilter(); },
                                    [this](QClipboard::Mode m) {
                                      combo_->lineEdit()->setFocus();
                                      for (int code : pastedCodes(clipboardText(m), false))
                                        if (const int out = filterKeyAscii(code)) insertTypedChar(out);
                                    });
    // The combo box takes ownership of the line edit. The completer is removed only afterwards, as
    // an editable combo box sets one up for its line edit, and it would complete text that the
    // user did not type.
    combo_->setLineEdit(edit);
    combo_->setCompleter(nullptr);
    watch(edit);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& t) { userEdited(t); });
  }
  // Qt emits activated for choices made by the user, also when the current entry is picked again.
  // So userChose raises Click even for an unchanged index, while setListIndex does not.
  connect(combo_, &QComboBox::activated, this, [this](int i) { userChose(i); });
  sync();
}

void ComboBox::addItem(const QString& text, int at) {
  at = insertEntry(text, at);
  // Keeps the same entry selected when one is inserted at or before it: with index 2 selected, an
  // insertion at 1 makes it 3 and an insertion at 3 leaves it at 2. No event is raised, since the
  // selection itself has not changed.
  if (listIndex_ >= at) ++listIndex_;
  QSignalBlocker b(combo_);
  combo_->insertItem(at, text);
  sync();
}

void ComboBox::removeItem(int at) {
  eraseEntry(at);
  if (listIndex_ == at) {
    listIndex_ = -1;
    // A plain drop-down list shows the selected entry only, so its text goes with the entry. An
    // editable box keeps the text as if it had been typed.
    if (style_ == ComboDropDownList) text_.clear();
  } else if (listIndex_ > at) {
    --listIndex_;
  }
  QSignalBlocker b(combo_);
  combo_->removeItem(at);
  sync();
}

void ComboBox::clear() {
  items_.clear();
  listIndex_ = -1;
  text_.clear();
  QSignalBlocker b(combo_);
  combo_->clear();
  sync();
}

void ComboBox::setList(int i, const QString& text) {
  setEntryText(i, text);
  // In an editable box the text stays as it was, even when the selected entry is renamed. Qt may
  // copy the new entry text into the line edit, and sync puts text_ back.
  if (i == listIndex_ && style_ == ComboDropDownList) text_ = text;
  QSignalBlocker b(combo_);
  combo_->setItemText(i, text);
  sync();
}

void ComboBox::setListIndex(int i) {
  // -1 is allowed and means no selection, which also clears the text. Model and widget are both up
  // to date before Click is raised, so a handler may read them or set another index.
  if (i < -1 || i >= listCount()) invalidProperty();
  if (i == listIndex_) return;
  listIndex_ = i;
  text_ = i >= 0 ? entryText(i) : QString();
  sync();
  raiseClick();
}

QString ComboBox::text() const { return text_; }

void ComboBox::setText(const QString& t) {
  if (style_ == ComboDropDownList) {
    // A plain drop-down list cannot show arbitrary text. The text must match an entry, regardless
    // of letter case; the first match is selected through setListIndex, so Click comes only if the
    // index changes. Without a match error 383 is raised.
    for (int i = 0; i < listCount(); ++i)
      if (entryText(i).compare(t, Qt::CaseInsensitive) == 0) {
        setListIndex(i);
        return;
      }
    throw runtime::Error(383, "Tavrin", "Die Eigenschaft 'Text' ist schreibgesch\374tzt");
  }
  if (t == text_) return;
  text_ = t;
  // Free text that differs from the selected entry ends the selection. The list is not searched,
  // so text equal to some other entry does not select that entry.
  if (listIndex_ >= 0 && entryText(listIndex_) != t) listIndex_ = -1;
  sync();
  raiseChange();
}

void ComboBox::setMaxLength(int n) {
  maxLength_ = n;
  // 32767 is the usual limit of a QLineEdit, so 0 or a negative number means no special limit.
  // Without a line edit the number is merely remembered.
  if (combo_->lineEdit()) combo_->lineEdit()->setMaxLength(n > 0 ? n : 32767);
}

int ComboBox::selStart() const {
  QLineEdit* e = combo_->lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
int ComboBox::selLength() const {
  QLineEdit* e = combo_->lineEdit();
  return e && e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
}
void ComboBox::setSelStart(int n) {
  if (QLineEdit* e = combo_->lineEdit()) e->setCursorPosition(n);
}
void ComboBox::setSelLength(int n) {
  if (QLineEdit* e = combo_->lineEdit()) {
    e->setSelection(selStart(), n);
    auswahlHalten(e);
  }
}
QString ComboBox::selText() const {
  QLineEdit* e = combo_->lineEdit();
  return e ? e->selectedText() : QString();
}
void ComboBox::setSelText(const QString& t) {
  QLineEdit* e = combo_->lineEdit();
  if (!e) return;
  // The insertion replaces the current selection. If the line edit reports it through textEdited,
  // userEdited has already run, and the call below finds the text unchanged; either way there is
  // one Change.
  e->insert(t);
  userEdited(e->text());
}

void ComboBox::sync() {
  QSignalBlocker b(combo_);
  // The index is set first, because in an editable box setCurrentIndex also writes the entry's
  // text into the line edit. The text afterwards has the last word, so typed text with index -1
  // stays. Equal text is not set again, which spares the caret and the selection.
  if (combo_->currentIndex() != listIndex_) combo_->setCurrentIndex(listIndex_);
  if (QLineEdit* e = combo_->lineEdit()) {
    QSignalBlocker be(e);
    if (e->text() != text_) e->setText(text_);
  }
}

void ComboBox::userChose(int i) {
  if (i < 0 || i >= listCount()) return;
  listIndex_ = i;
  text_ = entryText(i);
  sync();
  raiseClick();
}

void ComboBox::userEdited(const QString& t) {
  // Several paths end here for one keystroke: the line edit's signal and the explicit calls after
  // an insertion. Comparing with text_ makes sure that only the first of them raises Change.
  if (t == text_) return;
  text_ = t;
  if (listIndex_ >= 0 && entryText(listIndex_) != t) listIndex_ = -1;
  raiseChange();
}

bool ComboBox::insertTypedChar(int ascii) {
  QLineEdit* e = combo_->lineEdit();
  if (!e) return false;
  // 8 is Backspace and deletes the selection or the character before the caret. Other codes below
  // 32 change nothing but still count as handled. Without a line edit the key is left to the
  // widget.
  if (ascii == 8) e->backspace();
  else if (ascii >= 32) e->insert(QString(ansiChar(ascii)));
  userEdited(e->text());
  return true;
}

bool ComboBox::pasteFiltered() {
  QLineEdit* e = combo_->lineEdit();
  if (!e) return true;
  for (int code : pastedCodes(clipboardText(), false))
    if (const int out = filterKeyAscii(code)) insertTypedChar(out);
  return true;
}

QString ComboBox::valueText() const {
  return style_ == ComboDropDownList ? QString::number(listIndex_) : text_;
}

bool ComboBox::userSet(const QString& value, QString* error) {
  QString v;
  const bool quoted = unquote(value, &v);
  setFocus();
  // Quoted text is chosen by its exact wording in a plain list, and typed key by key in an
  // editable box. A plain number is a list index for every style.
  if (quoted) {
    if (style_ == ComboDropDownList) {
      for (int i = 0; i < listCount(); ++i)
        if (entryText(i) == v) {
          userChose(i);
          return true;
        }
      if (error) *error = path() + ": kein Eintrag \"" + v + "\"";
      return false;
    }
    combo_->lineEdit()->selectAll();
    // With nothing to type, the selected old text would remain. Backspace removes it through the
    // key pipeline, as a user would.
    if (v.isEmpty()) sendKey(this, Qt::Key_Backspace, QString(QChar(8)));
    typeText(this, v);
    return true;
  }
  int i = 0;
  if (!parseInt(v, &i) || i < 0 || i >= listCount()) {
    if (error) *error = path() + ": Listenindex 0.." + QString::number(listCount() - 1) + " erwartet";
    return false;
  }
  userChose(i);
  return true;
}

// ---- ListBox ---------------------------------------------------------------------------------

ListBox::ListBox(Container* p, const QString& name, int index, int multiSelect)
    : Control(p, name, index, new QListWidget), list_(static_cast<QListWidget*>(widget())), multi_(multiSelect) {
  list_->setSelectionMode(multi_ == MultiSelectSimple ? QAbstractItemView::MultiSelection
                          : multi_ == MultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
  watch(list_);
  // In an item view the mouse events arrive at the viewport, not at the list widget, so both are
  // watched.
  watch(list_->viewport());
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { userSelectionChanged(); });
}

void ListBox::addItem(const QString& text, int at) {
  at = insertEntry(text, at);
  selected_.insert(selected_.begin() + at, false);
  if (listIndex_ >= at) ++listIndex_;
  // The model already has one entry more than the widget. The signal must be blocked here, or a
  // selection change during the insertion would let userSelectionChanged ask for an item that does
  // not exist yet.
  QSignalBlocker b(list_);
  list_->insertItem(at, text);
  sync();
}

void ListBox::removeItem(int at) {
  eraseEntry(at);
  // selected_ runs parallel to items_, and each change to one needs the same change to the other,
  // before sync reads both by index.
  selected_.erase(selected_.begin() + at);
  if (listIndex_ == at) listIndex_ = -1;
  else if (listIndex_ > at) --listIndex_;
  QSignalBlocker b(list_);
  // takeItem only detaches the item from the list; the caller owns it and must delete it.
  delete list_->takeItem(at);
  sync();
}

void ListBox::clear() {
  items_.clear();
  selected_.clear();
  listIndex_ = -1;
  QSignalBlocker b(list_);
  list_->clear();
}

void ListBox::setList(int i, const QString& text) {
  setEntryText(i, text);
  QSignalBlocker b(list_);
  list_->item(i)->setText(text);
}

void ListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) invalidProperty();
  if (i == listIndex_) return;
  listIndex_ = i;
  // With single selection the flags follow the index, so exactly the entry i is marked, or none
  // for -1. With multiple selection the index is just the current entry, and the marks stay.
  if (multi_ == MultiSelectNone) {
    std::fill(selected_.begin(), selected_.end(), false);
    if (i >= 0) selected_[static_cast<size_t>(i)] = true;
  }
  sync();
  raiseClick();
}

QString ListBox::text() const { return list(listIndex_); }

bool ListBox::selected(int i) const {
  checkEntry(i);
  return selected_[static_cast<size_t>(i)];
}

void ListBox::setSelected(int i, bool on) {
  checkEntry(i);
  // With single selection, marking an entry is the same as choosing it. Unmarking works for the
  // selected entry and has no effect on the others, which are not marked anyway.
  if (multi_ == MultiSelectNone) {
    if (on) setListIndex(i);
    else if (i == listIndex_) setListIndex(-1);
    return;
  }
  if (selected_[static_cast<size_t>(i)] == on) return;
  selected_[static_cast<size_t>(i)] = on;
  // The entry last touched becomes the current one, also when its mark was taken away.
  listIndex_ = i;
  sync();
  raiseClick();
}

int ListBox::selCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int ListBox::topIndex() const {
  // Looks for the entry just inside the top left corner of the view. Returns 0 if there is none at
  // that point, as in an empty list.
  QListWidgetItem* it = list_->itemAt(2, 2);
  return it ? list_->row(it) : 0;
}

void ListBox::setTopIndex(int i) {
  if (i >= 0 && i < listCount()) list_->scrollToItem(list_->item(i), QAbstractItemView::PositionAtTop);
}

void ListBox::sync() {
  // Blocks itemSelectionChanged, which would otherwise come back into userSelectionChanged halfway
  // through the loop and copy the half-updated marks into the model.
  QSignalBlocker b(list_);
  for (int i = 0; i < listCount(); ++i) list_->item(i)->setSelected(selected_[static_cast<size_t>(i)]);
  // NoUpdate moves the current row without touching the selection, so the marks set in the loop
  // above survive.
  if (listIndex_ >= 0) list_->setCurrentRow(listIndex_, QItemSelectionModel::NoUpdate);
}

void ListBox::userSelectionChanged() {
  bool changed = false;
  for (int i = 0; i < listCount(); ++i) {
    const bool on = list_->item(i)->isSelected();
    if (selected_[static_cast<size_t>(i)] != on) {
      selected_[static_cast<size_t>(i)] = on;
      changed = true;
    }
  }
  int current = list_->currentRow();
  // With single selection the index comes from the marks and not from the current row, since the
  // row can be current without being selected. With nothing marked it is -1.
  if (multi_ == MultiSelectNone) {
    current = -1;
    for (int i = 0; i < listCount(); ++i)
      if (selected_[static_cast<size_t>(i)]) current = i;
  }
  if (current != listIndex_) {
    listIndex_ = current;
    changed = true;
  }
  // One user action raises one Click, however many marks it changed; a signal that brings nothing
  // new raises none.
  if (changed) raiseClick();
}

QString ListBox::valueText() const {
  // For single selection this is the index, -1 if nothing is selected. For multiple selection it
  // is the marked indexes, such as 0,2, or an empty string.
  if (multi_ == MultiSelectNone) return QString::number(listIndex_);
  QStringList on;
  for (int i = 0; i < listCount(); ++i)
    if (selected_[static_cast<size_t>(i)]) on << QString::number(i);
  return on.join(u',');
}

bool ListBox::userSet(const QString& value, QString* error) {
  int i = 0;
  if (!parseInt(value, &i) || i < 0 || i >= listCount()) {
    if (error) *error = path() + ": Listenindex 0.." + QString::number(listCount() - 1) + " erwartet";
    return false;
  }
  setFocus();
  if (multi_ == MultiSelectNone) setListIndex(i);
  else setSelected(i, !selected_[static_cast<size_t>(i)]);  // a click toggles
  return true;
}

// ---- TextBox ---------------------------------------------------------------------------------

TextBox::TextBox(Container* p, const QString& name, int index, bool multiLine)
    : Control(p, name, index,
              multiLine ? static_cast<QWidget*>(new FilterPlainEdit(
                              [this] { return hasKeyFilter(); },
                              [this](const QString& t) {
                                // These callbacks are created before the Control base exists, so
                                // they only store this; they run later, on a paste. Each code
                                // passes the key filter by itself, and a result of 0 leaves that
                                // character out.
                                for (int code : pastedCodes(t, true))
                                  if (const int out = filterKeyAscii(code)) insertTypedChar(out);
                              }))
                        : static_cast<QWidget*>(new FilterLineEdit(
                              [this] { return hasKeyFilter(); },
                              [this](QClipboard::Mode m) {
                                for (int code : pastedCodes(clipboardText(m), false))
                                  if (const int out = filterKeyAscii(code)) insertTypedChar(out);
                              }))),
      multiLine_(multiLine) {
  if (multiLine_) {
    plain_ = static_cast<QPlainTextEdit*>(widget());
    // As in any dialog's text box, Tab moves on to the next control; it types nothing.
    plain_->setTabChangesFocus(true);
    watch(plain_);
    watch(plain_->viewport());
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] { widgetTextChanged(); });
  } else {
    line_ = static_cast<QLineEdit*>(widget());
    watch(line_);
    connect(line_, &QLineEdit::textChanged, this, [this] { widgetTextChanged(); });
  }
}

// lastText_ holds line ends as one character, the way the widget does. Callers see CR LF, which is
// why selStart and selLength convert their positions.
QString TextBox::text() const { return multiLine_ ? toCrLf(lastText_) : lastText_; }

void TextBox::setText(const QString& t) {
  const QString v = multiLine_ ? toLf(t) : t;
  // Compared in the widget's form, so setting the same text with other line ends raises no Change.
  if (v == lastText_) return;
  lastText_ = v;
  if (line_) {
    // The signal is blocked so that widgetTextChanged does not raise a Change of its own before
    // the one below.
    QSignalBlocker b(line_);
    line_->setText(v);
    lastText_ = line_->text();  // MaxLength applies
  } else {
    QSignalBlocker b(plain_);
    plain_->setPlainText(v);
  }
  raiseChange();
}

void TextBox::widgetTextChanged() {
  // Typing, insertText and the widget's own editing all meet here. Comparing with lastText_
  // reduces repeated reports of one edit to a single Change.
  const QString t = line_ ? line_->text() : plain_->toPlainText();
  if (t == lastText_) return;  // a format change, or nothing new
  lastText_ = t;
  raiseChange();
}

void TextBox::setMaxLength(int n) {
  maxLength_ = n;
  // A QPlainTextEdit has no length limit, so for a multi-line box insertTypedChar checks
  // maxLength_ itself.
  if (line_) line_->setMaxLength(n > 0 ? n : 32767);
}

void TextBox::setLocked(bool on) {
  locked_ = on;
  if (line_) {
    line_->setReadOnly(on);
    return;
  }
  plain_->setReadOnly(on);
  // Read-only alone leaves a box of text to read a tab stop without a caret, and the
  // focus would vanish there: the caret keys move it and select, nothing is typed.
  if (on) plain_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBox::setPasswordChar(QChar c) {
  // Only whether the character is null matters: any other one switches to password display, and
  // the style picks the symbol shown.
  if (line_) line_->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setScrollBars(int bars) {
  if (!plain_) return;
  // Bit 1 stands for the horizontal bar and bit 2 for the vertical one, so 3 gives both. A
  // horizontal bar makes sense only if lines are not wrapped, hence the wrap mode depends on the
  // same bit.
  plain_->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  plain_->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  plain_->setLineWrapMode(bars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::setAlignment(int a) {
  if (line_) line_->setAlignment(a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}

int TextBox::selStart() const {
  if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
  return plainToCrlf(lastText_, plain_->textCursor().selectionStart());
}

int TextBox::selLength() const {
  if (line_) return line_->hasSelectedText() ? static_cast<int>(line_->selectedText().size()) : 0;
  const QTextCursor c = plain_->textCursor();
  // Converting both ends and subtracting counts each selected line end as two: all of "ab\ncd" is
  // 5 characters in the widget and 6 here.
  return plainToCrlf(lastText_, c.selectionEnd()) - plainToCrlf(lastText_, c.selectionStart());
}

void TextBox::setSelStart(int n) {
  if (n < 0) invalidProperty();
  if (line_) {
    line_->setCursorPosition(n);
    return;
  }
  QTextCursor c = plain_->textCursor();
  // Positions past the end stop at the end of the text, because crlfToPlain never returns more
  // than its length.
  c.setPosition(crlfToPlain(lastText_, n));
  plain_->setTextCursor(c);
}

void TextBox::setSelLength(int n) {
  if (n < 0) invalidProperty();
  const int start = selStart();
  if (line_) {
    line_->setSelection(start, n);
    auswahlHalten(line_);
    return;
  }
  QTextCursor c = plain_->textCursor();
  // The first setPosition drops the anchor at the start and the second moves the caret away from
  // it. In "ab\ncd", start 0 and length 4 select plain characters 0 to 3, that is ab and the line
  // end.
  c.setPosition(crlfToPlain(lastText_, start));
  c.setPosition(crlfToPlain(lastText_, start + n), QTextCursor::KeepAnchor);
  plain_->setTextCursor(c);
}

QString TextBox::selText() const {
  if (line_) return line_->selectedText();
  // QTextCursor separates paragraphs with U+2029 in selected text, so this is turned into a line
  // feed before toCrLf sees it.
  return toCrLf(plain_->textCursor().selectedText().replace(QChar(0x2029), u'\n'));
}

void TextBox::setSelText(const QString& t) { insertText(t); }

void TextBox::insertText(const QString& t) {
  if (line_) line_->insert(t);
  else plain_->textCursor().insertText(toLf(t));
  // The widget's signal may already have brought the change in; then this call finds nothing new.
  widgetTextChanged();
}

bool TextBox::insertTypedChar(int ascii) {
  // Reports the key as handled although nothing happens, so that a locked box swallows it.
  if (locked_) return true;
  if (ascii == 8) {
    if (line_) line_->backspace();
    else plain_->textCursor().deletePreviousChar();
    widgetTextChanged();
    return true;
  }
  // Enter makes a new line in a multi-line box only; a single-line box consumes it without a
  // change.
  if (ascii == 13) {
    if (plain_) insertText("\n");
    return true;
  }
  // A full multi-line box refuses further characters, except over a selection, where the new
  // character replaces at least one. A line end counts as one character here.
  if (maxLength_ > 0 && plain_ && lastText_.size() >= maxLength_ && !plain_->textCursor().hasSelection())
    return true;
  insertText(QString(ansiChar(ascii)));
  return true;
}

bool TextBox::pasteFiltered() {
  if (locked_) return true;
  for (int code : pastedCodes(clipboardText(), multiLine_))
    if (const int out = filterKeyAscii(code)) insertTypedChar(out);
  return true;
}

void TextBox::applyColors() {
  Control::applyColors();
}

bool TextBox::userSet(const QString& value, QString* /*error*/) {
  QString v;
  unquote(value, &v);
  setFocus();
  if (line_) line_->selectAll();
  else plain_->selectAll();
  // The old text is deleted by a Backspace stroke, so that key handlers see it. An empty box gets
  // no such stroke.
  if (!text().isEmpty()) sendKey(this, Qt::Key_Backspace, QString(QChar(8)));
  typeText(this, v);
  return true;
}

// ---- Label ------------------------------------------------------------------------------------

namespace {

// A label that underlines its access key. QLabel does so only for a label with a
// buddy; the label is its own, and its key moves the focus on from there.
class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(Label* owner) : owner_(owner) { setBuddy(this); }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut) {
      owner_->focusFollowing();
      return true;
    }
    return QLabel::event(e);
  }

 private:
  Label* owner_;
};

}  // namespace

// The widget receives a pointer to a label still under construction. It only stores it and first
// uses it when its access key is pressed.
Label::Label(Container* p, const QString& name, int index, const QString& caption)
    : Control(p, name, index, new LabelWidget(this)), label_(static_cast<QLabel*>(widget())) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  watch(label_);
  setCaption(caption);
}

void Label::setCaption(const QString& c) {
  caption_ = c;
  label_->setText(c);
  fit();
}

QWidget* Label::following() const {
  QWidget* within = window() ? window()->surface() : label_->window();
  // The focus chain is a ring, so the search ends on returning to the label. A widget with a focus
  // proxy is skipped because it passes the focus on to another one, and widgets out of sight
  // cannot show it.
  for (QWidget* w = label_->nextInFocusChain(); w && w != label_; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && inSight(w, within)) return w;
  return nullptr;
}

bool Label::focusFollowing() {
  QWidget* w = following();
  // The shortcut reason tells the widget that the focus came by keyboard, which lets it show the
  // focus accordingly.
  if (w) w->setFocus(Qt::ShortcutFocusReason);
  return w != nullptr;
}

void Label::setAlignment(int a) {
  label_->setAlignment((a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fit();
}

void Label::fit() {
  if (!autoSize_) return;
  const QSize s = label_->sizeHint();
  // Position stays and only the size follows the text. This is run on a caption change and when
  // auto-size is switched on.
  setBounds(left(), top(), toTwips(s.width()), toTwips(s.height()));
}

void Label::setWordWrap(bool on) { label_->setWordWrap(on); }

void Label::setBorderStyle(int s) {
  label_->setFrameStyle(s == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::setBackStyle(int s) {
  opaque_ = s != 0;
  label_->setAutoFillBackground(opaque_);
}

void Label::applyColors() {
  Control::applyColors();
  // Set again after the base class has applied the colours, so that opaque_ decides whether the
  // background is painted.
  label_->setAutoFillBackground(opaque_);
}

bool Label::userSet(const QString&, QString*) {
  // A label has no value to set, so any driver value counts as a click.
  raiseClick();
  return true;
}

// ---- Frame ------------------------------------------------------------------------------------

Frame::Frame(Container* p, const QString& name, int index, const QString& caption)
    : Control(p, name, index, new QGroupBox), box_(static_cast<QGroupBox*>(widget())) {
  watch(box_);
  setCaption(caption);
}

QWidget* Frame::surface() const { return box_; }

void Frame::setGreyedWhenDisabled(bool on) {
  QPalette pal = box_->palette();
  const QPalette standard = box_->parentWidget() ? box_->parentWidget()->palette() : QApplication::palette();
  for (int r = 0; r < QPalette::NColorRoles; ++r) {
    const auto role = static_cast<QPalette::ColorRole>(r);
    // On: the disabled colours are those of the surrounding widget, so the frame greys out. Off:
    // they copy the active colours, so a disabled frame looks like an enabled one. Child widgets
    // without a palette of their own inherit the result.
    pal.setColor(QPalette::Disabled, role, on ? standard.color(QPalette::Disabled, role) : pal.color(QPalette::Active, role));
  }
  box_->setPalette(pal);
}

void Frame::setCaption(const QString& c) {
  caption_ = c;
  box_->setTitle(c);
}

// A frame's text colour is its caption's only: the controls inside keep the text colours
// of the frame's own container (a child that has colours of its own keeps those).
void Frame::applyColors() {
  Control::applyColors();
  const QWidget* aussen = box_->parentWidget();
  if (!aussen) return;
  for (QObject* o : box_->children()) {
    auto* kind = qobject_cast<QWidget*>(o);
    // setPalette below sets WA_SetPalette on the child as well. The property tells children
    // coloured here from those with colours of their own, so a later call updates the former and
    // still passes over the latter.
    if (!kind || (kind->testAttribute(Qt::WA_SetPalette) && !kind->property(kFrameTextfarbe).toBool())) continue;
    QPalette pal = kind->palette();
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(r, aussen->palette().color(r));
    kind->setPalette(pal);
    kind->setProperty(kFrameTextfarbe, true);
  }
}

void Frame::setBorderStyle(int s) {
  box_->setFlat(s == 0);
  box_->setStyleSheet(s == 0 ? "QGroupBox { border: none; }" : QString());
}

// ---- PictureBox and ImageBox -------------------------------------------------------------------

class PictureWidget : public QFrame {
 public:
  // Points to the control's picture_, so a new picture needs no copy here, just an update. It is
  // null until the constructor of PictureBox has set it, which paintEvent allows for.
  const QPixmap* picture = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (picture && !picture->isNull()) {
      QPainter p(this);
      p.drawPixmap(contentsRect().topLeft(), *picture);
    }
  }
};

PictureBox::PictureBox(Container* p, const QString& name, int index)
    : Control(p, name, index, new PictureWidget) {
  static_cast<PictureWidget*>(widget())->picture = &picture_;
  // A picture box paints its own background: what lies behind it (a tab strip's
  // border under a page) does not show through.
  widget()->setAutoFillBackground(true);
  watch(widget());
  watchSurfaceResize();
}

void PictureBox::setPicture(const QPixmap& pix) {
  picture_ = pix;
  if (autoSize_ && !pix.isNull()) {
    auto* f = static_cast<QFrame*>(widget());
    // The frame takes room on both sides: a picture 100 pixels wide with a frame of 2 needs a box
    // of 104 pixels.
    const int fw = 2 * f->frameWidth();
    setBounds(left(), top(), toTwips(pix.width() + fw), toTwips(pix.height() + fw));
  }
  widget()->update();
}

namespace {

// Pictures are read through the checked reader: a FIFO or device is refused at
// once and a huge file is not read.
bool readPicture(const QString& path, QPixmap& pix) {
  std::string bytes;
  if (runtime::readFileChecked(toFileName(path), bytes) != runtime::ReadStatus::Ok) return false;
  return pix.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()));
}

}  // namespace

bool PictureBox::loadPicture(const QString& path) {
  QPixmap pix;
  // On failure the picture shown so far stays.
  if (!readPicture(path, pix)) return false;
  setPicture(pix);
  return true;
}

void PictureBox::setAutoSize(bool on) {
  autoSize_ = on;
  // Setting the present picture again fits the box when auto-size is switched on. When it is
  // switched off, the box keeps its size.
  setPicture(picture_);
}

void PictureBox::setBorderStyle(int s) {
  static_cast<QFrame*>(widget())->setFrameStyle(s == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

ImageBox::ImageBox(Container* p, const QString& name, int index)
    : Control(p, name, index, new QLabel), label_(static_cast<QLabel*>(widget())) {
  watch(label_);
}

void ImageBox::setPicture(const QPixmap& pix) {
  picture_ = pix;
  label_->setPixmap(pix);
  label_->setScaledContents(stretch_);
  // Without stretching, the control takes the size of the picture. With stretching, the picture is
  // scaled to the control. An empty picture leaves the size alone.
  if (!stretch_ && !pix.isNull()) setBounds(left(), top(), toTwips(pix.width()), toTwips(pix.height()));
}

bool ImageBox::loadPicture(const QString& path) {
  QPixmap pix;
  if (!readPicture(path, pix)) return false;
  setPicture(pix);
  return true;
}

void ImageBox::setStretch(bool on) {
  stretch_ = on;
  label_->setScaledContents(on);
}

// ---- Slider ---------------------------------------------------------------------------------------

class SliderWidget : public QSlider {
 public:
  explicit SliderWidget(Qt::Orientation o) : QSlider(o) {}
  Slider* owner = nullptr;
  void styleOption(QStyleOptionSlider* opt) const { initStyleOption(opt); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QSlider::paintEvent(e);
    Slider* s = owner;
    // owner is null until the Slider constructor has set it. An empty or switched-off range draws
    // nothing beyond the normal slider.
    if (!s || !s->selectRange_ || s->selLength_ <= 0) return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const int span = orientation() == Qt::Horizontal ? groove.width() : groove.height();
    // Both ends are mapped from values to pixels along the groove: with values 0 to 100 on 200
    // pixels, start 25 and length 25 give 50 and 100. The strip is 5 pixels thick, centred on the
    // groove, and half transparent so the handle stays visible beneath it.
    const int a = QStyle::sliderPositionFromValue(minimum(), maximum(), s->selStart_, span);
    const int b = QStyle::sliderPositionFromValue(minimum(), maximum(), s->selStart_ + s->selLength_, span);
    QPainter p(this);
    QColor c = palette().color(QPalette::Highlight);
    c.setAlpha(140);
    if (orientation() == Qt::Horizontal)
      p.fillRect(QRect(groove.left() + a, groove.center().y() - 2, b - a, 5), c);
    else
      p.fillRect(QRect(groove.center().x() - 2, groove.top() + a, 5, b - a), c);
  }
};

Slider::Slider(Container* p, const QString& name, int index, int orientation)
    : Control(p, name, index, new SliderWidget(orientation == Vertical ? Qt::Vertical : Qt::Horizontal)),
      slider_(static_cast<QSlider*>(widget())) {
  static_cast<SliderWidget*>(slider_)->owner = this;
  // Without tracking, Qt changes the value only when the handle is released, so dragging does not
  // raise Change at each step.
  slider_->setTracking(false);
  slider_->setRange(min_, max_);
  slider_->setTickPosition(QSlider::TicksBelow);
  // A vertical slider has its smallest value on top; Qt counts from the bottom.
  if (orientation == Vertical) {
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
  }
  watch(slider_);
  connect(slider_, &QSlider::actionTriggered, this, [this](int) {
    // Qt emits actionTriggered when the slider position has moved but the value has not. The flag
    // makes value() return the new position during the Scroll handler; Change follows once Qt
    // passes the value on.
    scrolling_ = true;
    raise(onScroll);
    scrolling_ = false;
  });
  connect(slider_, &QSlider::valueChanged, this, [this](int v) {
    if (v == value_) return;
    value_ = v;
    raiseChange();
  });
}

int Slider::value() const {
  // While the user holds the handle, or a Scroll handler runs, this is the position on screen,
  // which may be ahead of the value last reported by Change.
  return scrolling_ || slider_->isSliderDown() ? slider_->sliderPosition() : value_;
}

void Slider::setValue(int v) {
  // A value out of range is moved to the nearer end and not rejected. The widget's signal is
  // blocked below, so Change is raised once, from here.
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  {
    QSignalBlocker b(slider_);
    slider_->setValue(v);
  }
  raiseChange();
}

void Slider::setRange(int mn, int mx) {
  min_ = mn;
  // A maximum below the minimum is raised to the minimum. If the old value falls outside the new
  // range it is clamped through setValue and raises Change.
  max_ = std::max(mn, mx);
  {
    QSignalBlocker b(slider_);
    slider_->setRange(min_, max_);
  }
  if (value_ < min_ || value_ > max_) setValue(std::clamp(value_, min_, max_));
}

void Slider::setSmallChange(int n) { slider_->setSingleStep(n); }
void Slider::setLargeChange(int n) { slider_->setPageStep(n); }
void Slider::setTickFrequency(int n) { slider_->setTickInterval(n); }

void Slider::setTickStyle(int s) {
  slider_->setTickPosition(s == 0 ? QSlider::TicksBelow : s == 1 ? QSlider::TicksAbove
                           : s == 2 ? QSlider::TicksBothSides : QSlider::NoTicks);
}

QRect Slider::thumbRect(int v) const {
  QStyleOptionSlider opt;
  static_cast<const SliderWidget*>(slider_)->styleOption(&opt);
  // Asks the style where the handle would be at value v, using a changed copy of the slider's
  // state, so the slider itself does not move.
  opt.sliderPosition = opt.sliderValue = std::clamp(v, min_, max_);
  return slider_->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider_);
}

int Slider::thumbCentre(int v) const {
  const QRect r = thumbRect(v);
  // Twice the centre, so that a thumb of even length keeps its half pixel.
  const int doppelt = slider_->orientation() == Qt::Horizontal ? 2 * r.left() + r.width() : 2 * r.top() + r.height();
  // Example: a thumb at 10 with width 11 has its centre at 15.5 pixels; the doubled value is 31,
  // and at 15 twips per pixel that gives 31 * 15 / 2 = 232 twips. Halving in pixels would have
  // lost the half.
  return doppelt * TwipsPerPixel / 2;
}

void Slider::alignStops(int first, int spacing) {
  // Puts the thumb's centre for the minimum at first, measured in the container, and those of the
  // following values spacing twips apart. With no steps there is no distance to adjust.
  const int schritte = max_ - min_;
  if (schritte <= 0) return;
  const bool waagrecht = slider_->orientation() == Qt::Horizontal;
  // The thumb's length stays; the track grows or shrinks by what the stops lack.
  const int laenge = (waagrecht ? width() : height()) + schritte * spacing - (thumbCentre(max_) - thumbCentre(min_));
  if (waagrecht) setBounds(left(), top(), laenge, height());
  else setBounds(left(), top(), width(), laenge);
  // Measured only after resizing, because the new length can shift the thumb within the widget.
  const int versatz = first - thumbCentre(min_);
  if (waagrecht) setBounds(versatz, top(), width(), height());
  else setBounds(left(), versatz, width(), height());
}

void Slider::setSelStart(int n) { selStart_ = n; slider_->update(); }
void Slider::setSelLength(int n) { selLength_ = n; slider_->update(); }
void Slider::setSelectRange(bool on) { selectRange_ = on; slider_->update(); }

bool Slider::userSet(const QString& value, QString* error) {
  int v = 0;
  if (!parseInt(value, &v) || v < min_ || v > max_) {
    if (error) *error = path() + QString(": Wert %1..%2 erwartet").arg(min_).arg(max_);
    return false;
  }
  setFocus();
  {
    // The handle is moved quietly first, so that Scroll sees the new position through value().
    // setValue then stores it and raises Change if it differs, the order a user's move has.
    QSignalBlocker b(slider_);
    slider_->setSliderPosition(v);
  }
  scrolling_ = true;
  raise(onScroll);
  scrolling_ = false;
  setValue(v);
  return true;
}

// ---- UpDown -----------------------------------------------------------------------------------------

UpDown::UpDown(Container* p, const QString& name, int index, int orientation)
    : Control(p, name, index, new QWidget) {
  auto* up = new QToolButton;
  auto* down = new QToolButton;
  // The layout belongs to the control's widget, so adding the buttons makes them its children and
  // they are destroyed with it.
  QBoxLayout* lay = orientation == Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(widget()))
                                            : static_cast<QBoxLayout*>(new QHBoxLayout(widget()));
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  if (orientation == Vertical) {
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    lay->addWidget(up);
    lay->addWidget(down);
  } else {
    down->setArrowType(Qt::LeftArrow);
    up->setArrowType(Qt::RightArrow);
    lay->addWidget(down);
    lay->addWidget(up);
  }
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    watch(b);
  }
  // The local pointer up hides the method of the same name, so the method has to be called through
  // this.
  connect(up, &QToolButton::clicked, this, [this] { this->up(); });
  connect(down, &QToolButton::clicked, this, [this] { this->down(); });
  setBounds(0, 0, 255, 495);
}

void UpDown::setValue(int v) {
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  raiseChange();
}

void UpDown::setRange(int mn, int mx) {
  min_ = std::min(mn, mx);
  max_ = std::max(mn, mx);
  // Reversed limits are put in order, so the clamp has a valid range. The value is adjusted
  // without raising Change.
  value_ = std::clamp(value_, min_, max_);
}

void UpDown::step(int delta) {
  int v = value_ + delta;
  // A step past the end lands on an end and does not carry the rest over. In a range 0 to 10, a
  // step of 3 from 9 gives 0 with wrapping and 10 without. At the end without wrapping the value
  // stays and no Change is raised.
  if (v > max_) v = wrap_ ? min_ : max_;
  if (v < min_) v = wrap_ ? max_ : min_;
  if (v != value_) {
    value_ = v;
    raiseChange();
  }
}

void UpDown::up() {
  // Change comes before the click event, so its handler finds the new value. The click event is
  // raised even when the value could not move.
  step(increment_);
  raise(onUpClick);
}

void UpDown::down() {
  step(-increment_);
  raise(onDownClick);
}

bool UpDown::userSet(const QString& value, QString* error) {
  const QString v = value.trimmed();
  setFocus();
  if (v == "+" || v.compare("up", Qt::CaseInsensitive) == 0) {
    up();
    return true;
  }
  if (v == "-" || v.compare("down", Qt::CaseInsensitive) == 0) {
    down();
    return true;
  }
  int target = 0;
  if (!parseInt(v, &target) || target < min_ || target > max_ || increment_ <= 0) {
    if (error) *error = path() + ": \"+\", \"-\" oder ein Wert im Bereich erwartet";
    return false;
  }
  // The target is reached by single clicks, each with its events. The counter ends the loop if the
  // steps jump over the target: in 0 to 10 with step 3, going from 0 to 7 swings between 6 and 9
  // and stops after 5 clicks.
  for (int guard = 0; value_ != target && guard <= (max_ - min_) / increment_ + 1; ++guard) {
    if (value_ < target) up();
    else down();
  }
  return true;
}

// ---- ProgressBar ---------------------------------------------------------------------------------------

ProgressBar::ProgressBar(Container* p, const QString& name, int index)
    : Control(p, name, index, new QProgressBar), bar_(static_cast<QProgressBar*>(widget())) {
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  // A new QProgressBar stands at -1, before its minimum, until a value is set.
  bar_->setValue(0);
}

int ProgressBar::value() const { return bar_->value(); }
// QProgressBar ignores a value outside its range, so it is clamped first: 120 in a range of 0 to
// 100 fills the bar.
void ProgressBar::setValue(int v) { bar_->setValue(std::clamp(v, bar_->minimum(), bar_->maximum())); }
void ProgressBar::setRange(int mn, int mx) { bar_->setRange(mn, mx); }

// ---- Line and Shape -----------------------------------------------------------------------------------

namespace {

Qt::PenStyle penStyleOf(int s) {
  switch (s) {
    case LineTransparent: return Qt::NoPen;
    case LineDash: return Qt::DashLine;
    case LineDot: return Qt::DotLine;
    case LineDashDot: return Qt::DashDotLine;
    case LineDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// Windowless drawings: painted by a widget that lets the mouse through.
class DrawingWidget : public QWidget {
 public:
  DrawingWidget() {
    // Mouse events pass to whatever lies beneath, and without a system background the area around
    // the drawn lines stays see-through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  std::function<void(QPainter&)> paint;

 protected:
  void paintEvent(QPaintEvent*) override {
    // The callback is set after construction by the owning control, so it may still be empty.
    if (!paint) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    paint(p);
  }
};

}  // namespace

Line::Line(Container* p, const QString& name, int index) : Control(p, name, index, new DrawingWidget) {
  setTabStop(false);
  widget()->setFocusPolicy(Qt::NoFocus);
  static_cast<DrawingWidget*>(widget())->paint = [this](QPainter& painter) {
    QPen pen(toQColor(color_), penWidth_, penStyleOf(style_), Qt::FlatCap);
    painter.setPen(pen);
    // The end points are relative to the container while the painter works relative to the widget,
    // so the widget's position is subtracted.
    const QPoint origin = widget()->pos();
    painter.drawLine(QPoint(toPixels(x1_), toPixels(y1_)) - origin,
                     QPoint(toPixels(x2_), toPixels(y2_)) - origin);
  };
  place();
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

void Line::place() {
  // The widget is laid around the line with room for the pen, whichever end comes first. At 15
  // twips per pixel and pen width 1, a line from (300, 300) to (1500, 300) runs from pixel 20 to
  // 100; with a margin of 2 the widget starts at (18, 18) and measures 85 by 5 pixels.
  const int pad = penWidth_ + 1;
  const int l = std::min(toPixels(x1_), toPixels(x2_)) - pad;
  const int t = std::min(toPixels(y1_), toPixels(y2_)) - pad;
  const int r = std::max(toPixels(x1_), toPixels(x2_)) + pad;
  const int b = std::max(toPixels(y1_), toPixels(y2_)) + pad;
  setBounds(toTwips(l), toTwips(t), toTwips(r - l + 1), toTwips(b - t + 1));
  widget()->update();
}

void Line::setBorderColor(OleColor c) { color_ = c; widget()->update(); }
// The width goes into the margin, so the widget must be placed again; for colour and style a
// repaint is enough.
void Line::setBorderWidth(int px) { penWidth_ = std::max(1, px); place(); }
void Line::setBorderStyle(int s) { style_ = s; widget()->update(); }

Shape::Shape(Container* p, const QString& name, int index, int kind)
    : Control(p, name, index, new DrawingWidget), kind_(kind) {
  widget()->setFocusPolicy(Qt::NoFocus);
  static_cast<DrawingWidget*>(widget())->paint = [this](QPainter& painter) {
    // The outline is drawn centred on the rectangle's edge, so the rectangle shrinks by about half
    // the pen on each side. At pen width 3 it loses 1 pixel at left and top and 2 at right and
    // bottom, and the outline just stays within the widget.
    QRect r = widget()->rect().adjusted(penWidth_ / 2, penWidth_ / 2, -(penWidth_ + 1) / 2, -(penWidth_ + 1) / 2);
    if (kind_ == ShapeSquare || kind_ == ShapeCircle || kind_ == ShapeRoundedSquare) {
      const int side = std::min(r.width(), r.height());
      // Square, circle and rounded square use the shorter side and sit in the middle of the
      // control.
      r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    if (backStyle_ != 0) painter.fillRect(r, toQColor(backColor()));
    // Fill style 0 is solid; any other style leaves the inside unfilled, so the back colour or
    // whatever lies beneath shows.
    painter.setBrush(fillStyle_ == 0 ? QBrush(toQColor(fillColor_)) : Qt::NoBrush);
    painter.setPen(QPen(toQColor(borderColor_), penWidth_, penStyleOf(borderStyle_)));
    switch (kind_) {
      case ShapeOval: case ShapeCircle: painter.drawEllipse(r); break;
      case ShapeRoundedRectangle: case ShapeRoundedSquare: painter.drawRoundedRect(r, 8, 8); break;
      default: painter.drawRect(r); break;
    }
  };
}

void Shape::setShape(int kind) { kind_ = kind; widget()->update(); }
void Shape::setBorderColor(OleColor c) { borderColor_ = c; widget()->update(); }
void Shape::setBorderWidth(int px) { penWidth_ = std::max(1, px); widget()->update(); }
void Shape::setBorderStyle(int s) { borderStyle_ = s; widget()->update(); }
void Shape::setFillStyle(int s) { fillStyle_ = s; widget()->update(); }
void Shape::setFillColor(OleColor c) { fillColor_ = c; widget()->update(); }
void Shape::setBackStyle(int s) { backStyle_ = s; widget()->update(); }

}  // namespace tavrin::platform
