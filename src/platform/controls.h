// The standard controls: check boxes, option buttons, command buttons, combo and list
// boxes, text boxes, labels, frames, picture and image boxes, sliders, up-down
// controls, progress bars, lines and shapes. Each is created on a container with its
// name and, for a control-array member, its index:
//   auto* c = new CheckBox(page, "ICheck1", 3);
// and is owned by that container from then on.
#pragma once
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/control.h"

class QCheckBox;
class QRadioButton;
class QPushButton;
class QComboBox;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QGroupBox;
class QSlider;
class QProgressBar;

namespace tavrin::platform {

// Value 0 unticked, 1 ticked, 2 greyed. Click: the value changed (user or code).
class CheckBox : public Control {
  Q_OBJECT
 public:
  CheckBox(Container* parent, const QString& name, int index = -1, const QString& caption = QString());
  const char* typeName() const override { return "CheckBox"; }
  int value() const { return value_; }
  void setValue(int v);
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  QString valueText() const override { return QString::number(value_); }
  bool userSet(const QString& value, QString* error) override;

 private:
  void sync();
  QCheckBox* box_;
  int value_ = 0;
  QString caption_;
};

// Exclusive with the other option buttons of the same container. Click: this button
// became selected (user or code); the button that lost the selection raises nothing.
class OptionButton : public Control {
  Q_OBJECT
 public:
  OptionButton(Container* parent, const QString& name, int index = -1, const QString& caption = QString());
  const char* typeName() const override { return "OptionButton"; }
  bool value() const { return value_; }
  // True selects it (clearing the others of its container); false just clears it.
  void setValue(bool on);
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  QString valueText() const override { return value_ ? "1" : "0"; }
  bool userSet(const QString& value, QString* error) override;

 private:
  friend class OptionWidget;
  void sync();
  QRadioButton* button_;
  bool value_ = false;
  QString caption_;
};

// Caption with "&" access key. Click: pressed by the user, by its access key, by
// Enter/Esc as the window's default/cancel button, or by press() from code.
class CommandButton : public Control {
  Q_OBJECT
 public:
  CommandButton(Container* parent, const QString& name, int index = -1, const QString& caption = QString());
  const char* typeName() const override { return "CommandButton"; }
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  void press();  // like setting its value to true
  bool userSet(const QString& value, QString* error) override;

 private:
  QPushButton* button_;
  QString caption_;
};

// Shared list model of combo and list boxes: item texts with an integer ItemData each.
struct ListItem {
  QString text;
  long itemData = 0;
};

// The entries of a combo or list box. An index that is not an entry raises the
// invalid-property error, except in list(), which gives "".
class ListEntries {
 public:
  int listCount() const { return static_cast<int>(items_.size()); }
  QString list(int i) const;
  long itemData(int i) const;
  void setItemData(int i, long data);

 protected:
  void checkEntry(int i) const;
  // Inserts at `at` (at the end when out of range) and returns where it went.
  int insertEntry(const QString& text, int at);
  void eraseEntry(int at);
  void setEntryText(int i, const QString& text);
  const QString& entryText(int i) const { return items_[static_cast<size_t>(i)].text; }

  std::vector<ListItem> items_;
};

enum ComboStyle : int { ComboDropDown = 0, ComboSimple = 1, ComboDropDownList = 2 };

// Drop-down list (style 2) or editable drop-down (style 0).
// Click: the list index changed from code, or the user chose an entry (also the
// current one). Change: the edit text changed (typing or setText), not a list choice.
// KeyPress filters the edit part's keys (and pasted text).
class ComboBox : public Control, public EditableText, public ListEntries {
  Q_OBJECT
 public:
  ComboBox(Container* parent, const QString& name, int index = -1, int style = ComboDropDownList);
  const char* typeName() const override { return "ComboBox"; }
  int style() const { return style_; }

  void addItem(const QString& text, int at = -1);
  void removeItem(int at);
  void clear();
  // Rewrites an entry's text; the selection stays; no event.
  void setList(int i, const QString& text);

  int listIndex() const { return listIndex_; }
  void setListIndex(int i);
  QString text() const override;
  void setText(const QString& t) override;
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n);
  int selStart() const override;
  int selLength() const override;
  void setSelStart(int n) override;
  void setSelLength(int n) override;
  QString selText() const override;
  void setSelText(const QString& t) override;

  QString valueText() const override;
  bool userSet(const QString& value, QString* error) override;

 protected:
  bool insertTypedChar(int keyAscii) override;
  bool pasteFiltered() override;
  bool selectsAll() const override { return style_ != ComboDropDownList; }

 private:
  void sync();
  void userChose(int i);
  void userEdited(const QString& t);
  QComboBox* combo_;
  int style_;
  int listIndex_ = -1;
  QString text_;
  int maxLength_ = 0;
};

enum MultiSelect : int { MultiSelectNone = 0, MultiSelectSimple = 1, MultiSelectExtended = 2 };

// Single- or multi-select list. Click: the list index (single) or an entry's selection
// (multi) changed, by the user or from code. DblClick on an entry.
class ListBox : public Control, public ListEntries {
  Q_OBJECT
 public:
  ListBox(Container* parent, const QString& name, int index = -1, int multiSelect = MultiSelectNone);
  const char* typeName() const override { return "ListBox"; }
  int multiSelect() const { return multi_; }

  void addItem(const QString& text, int at = -1);
  void removeItem(int at);
  void clear();
  void setList(int i, const QString& text);

  int listIndex() const { return listIndex_; }
  void setListIndex(int i);
  // The text of the entry at the list index ("" when none).
  QString text() const;
  bool selected(int i) const;
  void setSelected(int i, bool on);
  int selCount() const;
  int topIndex() const;
  void setTopIndex(int i);

  QString valueText() const override;
  bool userSet(const QString& value, QString* error) override;

 private:
  void sync();
  void userSelectionChanged();
  QListWidget* list_;
  int multi_;
  std::vector<bool> selected_;
  int listIndex_ = -1;
};

// Single- or multi-line text box. Change: the text changed (typing, paste, setText,
// setSelText). KeyPress sees every key before it is inserted, and every character of
// pasted text (Ctrl+V, Shift+Ins, context menu, middle click): it may swallow it (0) or
// replace it. Positions count a line end as CR LF (two characters). MaxLength limits
// typing and pasting (and, in a one-line box, text set from code too).
class TextBox : public Control, public EditableText {
  Q_OBJECT
 public:
  TextBox(Container* parent, const QString& name, int index = -1, bool multiLine = false);
  const char* typeName() const override { return "TextBox"; }
  bool multiLine() const { return multiLine_; }
  QString text() const override;  // line ends CR LF
  void setText(const QString& t) override;
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n);
  bool locked() const { return locked_; }
  void setLocked(bool on);
  void setPasswordChar(QChar c);
  // 0 none, 1 horizontal, 2 vertical, 3 both
  void setScrollBars(int bars);
  // 0 left, 1 right, 2 centre
  void setAlignment(int a);
  int selStart() const override;
  int selLength() const override;
  void setSelStart(int n) override;
  void setSelLength(int n) override;
  QString selText() const override;
  void setSelText(const QString& t) override;

  QString valueText() const override { return text(); }
  bool userSet(const QString& value, QString* error) override;

 protected:
  bool insertTypedChar(int keyAscii) override;
  bool pasteFiltered() override;
  bool selectsAll() const override { return true; }
  void applyColors() override;

 private:
  friend class FilterLineEdit;
  friend class FilterPlainEdit;
  void widgetTextChanged();
  void insertText(const QString& t);
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  bool multiLine_;
  int maxLength_ = 0;
  bool locked_ = false;
  QString lastText_;  // LF form
};

// A caption that is also data (read back by code). Click and DblClick.
class Label : public Control {
  Q_OBJECT
 public:
  Label(Container* parent, const QString& name, int index = -1, const QString& caption = QString());
  const char* typeName() const override { return "Label"; }
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  // Its access key: the focus goes to the control that follows in tab order (the
  // next one created on the window that can take it). False when there is none.
  bool focusFollowing();
  // That control's widget, null when no control in sight follows.
  QWidget* following() const;
  // 0 left, 1 right, 2 centre
  void setAlignment(int a);
  void setAutoSize(bool on);
  void setWordWrap(bool on);
  // 0 none, 1 fixed single
  void setBorderStyle(int s);
  // 0 transparent, 1 opaque
  void setBackStyle(int s);
  QString valueText() const override { return caption_; }
  bool userSet(const QString& value, QString* error) override;

 protected:
  bool clickOnMouseUp() const override { return true; }
  void applyColors() override;

 private:
  void fit();
  QLabel* label_;
  QString caption_;
  bool autoSize_ = false;
  bool opaque_ = true;
};

// A container with a caption and border. Disabling it blocks its children's input
// without changing their own Enabled.
class Frame : public Control, public Container {
  Q_OBJECT
 public:
  Frame(Container* parent, const QString& name, int index = -1, const QString& caption = QString());
  const char* typeName() const override { return "Frame"; }
  QWidget* surface() const override;
  Window* window() const override { return Control::window(); }
  QString caption() const { return caption_; }
  void setCaption(const QString& c);
  // 0 none, 1 fixed single
  void setBorderStyle(int s);
  // Off: while disabled the frame still blocks all input inside it, but it and its
  // controls keep the look they have when enabled.
  void setGreyedWhenDisabled(bool on);

 protected:
  bool clickOnMouseUp() const override { return true; }
  void applyColors() override;

 private:
  QGroupBox* box_;
  QString caption_;
};

// A container that can show a picture (pages, groups, drawings).
class PictureBox : public Control, public Container {
  Q_OBJECT
 public:
  PictureBox(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "PictureBox"; }
  QWidget* surface() const override { return widget(); }
  Window* window() const override { return Control::window(); }
  QPixmap picture() const { return picture_; }
  void setPicture(const QPixmap& p);
  // Keeps the former picture and returns false when the file cannot be read.
  bool loadPicture(const QString& path);
  void setAutoSize(bool on);
  // 0 none, 1 fixed single
  void setBorderStyle(int s);

 protected:
  bool clickOnMouseUp() const override { return true; }

 private:
  friend class PictureWidget;
  QPixmap picture_;
  bool autoSize_ = false;
};

// A picture without a surface of its own (it auto-sizes unless stretched).
class ImageBox : public Control {
  Q_OBJECT
 public:
  ImageBox(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "Image"; }
  QPixmap picture() const { return picture_; }
  void setPicture(const QPixmap& p);
  bool loadPicture(const QString& path);
  void setStretch(bool on);

 protected:
  bool clickOnMouseUp() const override { return true; }

 private:
  QLabel* label_;
  QPixmap picture_;
  bool stretch_ = false;
};

enum Orientation : int { Horizontal = 0, Vertical = 1 };

// Change: the value changed from code or by a finished user move. Scroll: the user
// moves the thumb (mouse or keys); value() then reports the thumb's position.
// Click: a mouse click on the control.
class Slider : public Control {
  Q_OBJECT
 public:
  Slider(Container* parent, const QString& name, int index = -1, int orientation = Horizontal);
  const char* typeName() const override { return "Slider"; }
  int value() const;
  void setValue(int v);
  int min() const { return min_; }
  int max() const { return max_; }
  void setRange(int min, int max);
  void setSmallChange(int n);
  void setLargeChange(int n);
  // 0 bottom/right, 1 top/left, 2 both, 3 none
  void setTickStyle(int s);
  void setTickFrequency(int n);
  // A highlighted range on the track.
  int selStart() const { return selStart_; }
  int selLength() const { return selLength_; }
  void setSelStart(int n);
  void setSelLength(int n);
  void setSelectRange(bool on);
  // The thumb standing at value v as the style draws it, in the widget's pixels.
  QRect thumbRect(int v) const;
  // The centre of that thumb in twips from the slider's top edge (vertical) or left edge
  // (horizontal).
  int thumbCentre(int v) const;
  // Sizes and moves the slider along its track so that the thumb's centre stands at
  // `first` (container twips) for the smallest value and `spacing` twips further on for
  // each next one: labels set at that spacing beside the track mark its stops.
  void alignStops(int first, int spacing);
  std::function<void()> onScroll;

  QString valueText() const override { return QString::number(value()); }
  bool userSet(const QString& value, QString* error) override;

 protected:
  bool clickOnMouseUp() const override { return true; }

 private:
  friend class SliderWidget;
  QSlider* slider_;
  int value_ = 0;
  int min_ = 0, max_ = 10;
  int selStart_ = 0, selLength_ = 0;
  bool selectRange_ = false;
  bool scrolling_ = false;
};

// Arrow buttons without a buddy. Up/down step the value within min..max (wrapping
// when set); Change when it changed, then UpClick or DownClick.
class UpDown : public Control {
  Q_OBJECT
 public:
  UpDown(Container* parent, const QString& name, int index = -1, int orientation = Vertical);
  const char* typeName() const override { return "UpDown"; }
  int value() const { return value_; }
  void setValue(int v);
  void setRange(int min, int max);
  void setIncrement(int n) { increment_ = n; }
  void setWrap(bool on) { wrap_ = on; }
  void up();    // like a click on the up arrow
  void down();  // like a click on the down arrow
  std::function<void()> onUpClick, onDownClick;

  QString valueText() const override { return QString::number(value_); }
  bool userSet(const QString& value, QString* error) override;

 private:
  void step(int delta);
  int value_ = 0, min_ = 0, max_ = 10, increment_ = 1;
  bool wrap_ = false;
};

class ProgressBar : public Control {
  Q_OBJECT
 public:
  ProgressBar(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "ProgressBar"; }
  int value() const;
  void setValue(int v);
  void setRange(int min, int max);
  QString valueText() const override { return QString::number(value()); }

 private:
  QProgressBar* bar_;
};

// Border styles of lines and shapes.
enum BorderLineStyle : int {
  LineTransparent = 0, LineSolid = 1, LineDash = 2, LineDot = 3, LineDashDot = 4,
  LineDashDotDot = 5, LineInsideSolid = 6,
};

// A line between two points (twips, relative to the container); takes no input.
class Line : public Control {
  Q_OBJECT
 public:
  Line(Container* parent, const QString& name, int index = -1);
  const char* typeName() const override { return "Line"; }
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  void setPoints(int x1, int y1, int x2, int y2);
  void setX1(int v) { setPoints(v, y1_, x2_, y2_); }
  void setY1(int v) { setPoints(x1_, v, x2_, y2_); }
  void setX2(int v) { setPoints(x1_, y1_, v, y2_); }
  void setY2(int v) { setPoints(x1_, y1_, x2_, v); }
  OleColor borderColor() const { return color_; }
  void setBorderColor(OleColor c);
  // Pixels.
  void setBorderWidth(int px);
  void setBorderStyle(int s);

 private:
  friend class LineWidget;
  void place();
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  OleColor color_ = WindowText;
  int penWidth_ = 1;
  int style_ = LineSolid;
};

enum ShapeKind : int {
  ShapeRectangle = 0, ShapeSquare = 1, ShapeOval = 2, ShapeCircle = 3, ShapeRoundedRectangle = 4,
  ShapeRoundedSquare = 5,
};

// A drawn rectangle, oval or circle; takes no input.
class Shape : public Control {
  Q_OBJECT
 public:
  Shape(Container* parent, const QString& name, int index = -1, int kind = ShapeRectangle);
  const char* typeName() const override { return "Shape"; }
  void setShape(int kind);
  void setBorderColor(OleColor c);
  void setBorderWidth(int px);
  void setBorderStyle(int s);
  // Fill: 0 solid, 1 transparent.
  void setFillStyle(int s);
  void setFillColor(OleColor c);
  // Background inside the border: 0 transparent, 1 opaque (back colour).
  void setBackStyle(int s);

 private:
  friend class ShapeWidget;
  int kind_;
  OleColor borderColor_ = WindowText, fillColor_ = Black;
  int penWidth_ = 1, borderStyle_ = LineSolid, fillStyle_ = 1, backStyle_ = 0;
};

}  // namespace tavrin::platform
