// The control base: name and index within its window, own Enabled and Visible flags,
// geometry in twips, and the key, mouse and focus events, each raised inside the
// event boundary. Concrete controls are in controls.h, control arrays below.
//
// Event rules every control keeps:
//  - setting a value, text or list index from code raises that control's Click or
//    Change at once, nested in the caller, only when the value really changes, also
//    while the control (or its page, frame or window) is disabled or hidden;
//  - caption, colour, font, Enabled, Visible and geometry changes raise nothing;
//  - enabled()/visible() are the control's own flags, never the state inherited from
//    its containers.
#pragma once
#include <QCursor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/colors.h"
#include "platform/errorboundary.h"

class QKeyEvent;

namespace tavrin::platform {

class Window;
class Control;

// What holds controls: a window's client area, a frame, a picture box.
class Container {
 public:
  virtual ~Container() = default;
  // The widget the children sit on (their twips are relative to its top-left).
  virtual QWidget* surface() const = 0;
  virtual Window* window() const = 0;
  // The widget that takes the space the aligned controls leave (the MDI area), if any.
  void setFillWidget(QWidget* w) { fill_ = w; }
  // Places the aligned children along the edges (done on every resize).
  void layoutAligned();

 protected:
  // Call once the surface exists: re-lays out the aligned children on resize.
  void watchSurfaceResize();

 private:
  QPointer<QWidget> fill_;
};

// Mouse pointers: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 size, 6 size NE-SW,
// 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop,
// 13 arrow and hourglass, 15 size all, 99 the custom cursor given with it.
enum MousePointer : int {
  PointerDefault = 0, PointerArrow = 1, PointerCross = 2, PointerIBeam = 3, PointerSize = 5,
  PointerSizeNESW = 6, PointerSizeNS = 7, PointerSizeNWSE = 8, PointerSizeWE = 9, PointerUpArrow = 10,
  PointerHourglass = 11, PointerNoDrop = 12, PointerArrowHourglass = 13, PointerSizeAll = 15,
  PointerCustom = 99,
};
// Applies a mouse pointer to a widget (custom: the cursor given).
void applyMousePointer(QWidget* w, int pointer, const QCursor& custom = QCursor());

// Whether a widget shows and takes input on the part of `within` in sight: shown,
// enabled, and not clipped away by what holds it (pages that are not shown sit beside
// their clipping frame, or far outside the window).
bool inSight(const QWidget* w, const QWidget* within);

// Every widget of `within` in the order of the focus chain (the tab order).
std::vector<QWidget*> focusChain(const QWidget* within);
// The widgets of `within` that Tab visits, in tab order: those that take the focus by
// Tab and are in sight. A part of a compound widget counts as the widget it serves.
std::vector<QWidget*> tabStops(const QWidget* within);
// The tab stop after (or before) `from` in tab order, wrapping round; `from` need not be
// one (a page's hidden control, a compound widget's inner part). Null when there is none.
QWidget* nextTabStop(const QWidget* within, const QWidget* from, bool forward);

// Alignment of a control to the edges of its container.
enum Align : int { AlignNone = 0, AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4 };

class Control : public QObject {
  Q_OBJECT
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // ---- identity
  const QString& name() const { return name_; }
  // Index within its control array, -1 for a control outside any array.
  int index() const { return index_; }
  // "Name" or "Name(3)".
  QString path() const;
  virtual const char* typeName() const = 0;
  Container* container() const { return container_; }
  Window* window() const { return window_; }
  // The widget that shows the control (for layout code; never test its
  // isVisible()/isEnabled(), use visible()/enabled()).
  QWidget* widget() const { return widget_; }

  // ---- own flags
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool visible() const { return visible_; }
  void setVisible(bool on);

  // ---- geometry in twips, relative to the container
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void setLeft(int twips) { setBounds(twips, top_, width_, height_); }
  void setTop(int twips) { setBounds(left_, twips, width_, height_); }
  void setWidth(int twips) { setBounds(left_, top_, twips, height_); }
  void setHeight(int twips) { setBounds(left_, top_, width_, twips); }
  void move(int left, int top) { setBounds(left, top, width_, height_); }
  virtual void setBounds(int left, int top, int width, int height);
  int align() const { return align_; }
  virtual void setAlign(int align);

  // ---- appearance (no events)
  QString toolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text);
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor c);
  OleColor foreColor() const { return foreColor_; }
  void setForeColor(OleColor c);
  QFont font() const;
  void setFont(const QFont& f);
  void setFontName(const QString& name);
  void setFontSize(double points);
  void setFontBold(bool on);
  void setFontItalic(bool on);
  bool fontBold() const { return font().bold(); }

  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int pointer, const QCursor& custom = QCursor());

  // ---- plain data
  QString tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  int helpContextId() const { return helpContextId_; }
  void setHelpContextId(int id) { helpContextId_ = id; }
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool on);

  // ---- focus
  // Gives the control the focus; the window's previous active control gets LostFocus
  // first, then this one GotFocus.
  void setFocus();
  // The same, with the focus drawn as after a key (a button's focus rectangle).
  void setFocusShown();
  bool hasFocus() const;
  // Brings the control to the front of its siblings (0) or sends it to the back (1).
  void zOrder(int position = 0);

  // ---- manual drag and drop
  // Starts dragging this control (an outline follows the mouse); releasing the button
  // drops it on the control (or window surface) under the mouse, whose DragDrop gets
  // this control and the drop point in twips. Cancelled by Esc.
  void drag();
  // Ends a drag without a drop.
  static void cancelDrag();
  static Control* dragSource();
  std::function<void(Control& source, int x, int y)> onDragDrop;

  // ---- test drivers: the value as text, and setting it as a user does
  virtual QString valueText() const { return QString(); }
  // Acts like the user: focuses the control and changes it through the events a
  // user's action raises. False with a message when the value does not fit.
  virtual bool userSet(const QString& value, QString* error);

  // ---- events (each control raises the ones that fit it; see its class)
  std::function<void()> onClick, onDblClick, onChange, onGotFocus, onLostFocus;
  std::function<void(int& keyCode, int shift)> onKeyDown, onKeyUp;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int button, int shift, int x, int y)> onMouseDown, onMouseMove, onMouseUp;

  // Runs the key pipeline for one key press as if the user typed it: window preview,
  // KeyDown, KeyPress filter, insertion, KeyUp. Used by drivers; real keys take the
  // same path.
  void typeKey(QKeyEvent& press);

 protected:
  // The widget becomes the control's child in Qt terms; the control object is owned
  // by its widget and dies with it.
  Control(Container* parent, const QString& name, int index, QWidget* widget);

  // Watches key, mouse and focus events of a widget that takes input.
  void watch(QWidget* w);
  bool eventFilter(QObject* watched, QEvent* event) override;

  void raise(const std::function<void()>& handler) { raiseEvent(handler); }
  void raiseClick() { raiseEvent(onClick); }
  void raiseChange() { raiseEvent(onChange); }

  // Text controls override these to insert a replaced character and to paste through
  // the key filter. Return true when handled.
  virtual bool insertTypedChar(int /*keyAscii*/) { return false; }
  virtual bool pasteFiltered() { return false; }
  // Text fields take Ctrl+A as select-all: a command, not a character for the key filter.
  virtual bool selectsAll() const { return false; }
  // Controls without a native click (labels, frames, pictures) return true.
  virtual bool clickOnMouseUp() const { return false; }
  virtual void applyColors();
  // Marks a widget whose text colours a frame reset to its container's (see Frame).
  static constexpr const char* kFrameTextfarbe = "tavrinFrameTextfarbe";

  bool hasKeyFilter() const { return static_cast<bool>(onKeyPress); }
  // Runs the window's key preview and KeyPress for one character code; 0 = swallowed.
  int filterKeyAscii(int keyAscii);

 private:
  friend class Window;
  // Returns true when the key is consumed.
  bool handleKeyPress(QKeyEvent* e);
  bool handleKeyRelease(QKeyEvent* e);

  QString name_;
  int index_;
  Container* container_;
  Window* window_;
  QWidget* widget_;
  bool enabled_ = true;
  bool visible_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int align_ = AlignNone;
  QString toolTip_;
  OleColor backColor_ = ButtonFace;
  OleColor foreColor_ = ButtonText;
  bool colorsSet_ = false;
  QString tag_;
  int helpContextId_ = 0;
  bool tabStop_ = true;
  bool mouseDownInside_ = false;
  bool bypassKeys_ = false;
  int mousePointer_ = PointerDefault;
  QPointer<QWidget> keyTarget_;
};

// What every text-holding control offers (text boxes, editable combo boxes, rich-text
// controls), so commands such as delete and paste work on whichever of them has the
// focus: dynamic_cast<EditableText*>(screenActiveControl()).
class EditableText {
 public:
  virtual ~EditableText() = default;
  virtual QString text() const = 0;
  virtual void setText(const QString& t) = 0;
  virtual int selStart() const = 0;
  virtual void setSelStart(int n) = 0;
  virtual int selLength() const = 0;
  virtual void setSelLength(int n) = 0;
  virtual QString selText() const = 0;
  virtual void setSelText(const QString& t) = 0;
};

// A control array: members of one name, told apart by index, possibly in different
// containers. Handlers set on the array reach every member (also later ones) with the
// member's index.
template <class T>
class ControlArray {
 public:
  // Adds a member created with this array's name and an index of its own.
  T& add(T* member) {
    members_[member->index()] = member;
    for (auto& bind : binders_) bind(member, member->index());
    return *member;
  }
  // Unloads one member (destroys its control).
  void remove(int index) {
    auto it = members_.find(index);
    if (it == members_.end()) return;
    if (it->second) delete it->second->widget();
    members_.erase(it);
  }
  // The member; error 340 when there is none.
  T& operator()(int index) const {
    T* m = at(index);
    if (!m) throw runtime::Error(340, "Tavrin", "Steuerelementfeld-Element existiert nicht");
    return *m;
  }
  T* at(int index) const {
    auto it = members_.find(index);
    return it == members_.end() ? nullptr : it->second.data();
  }
  bool exists(int index) const { return at(index) != nullptr; }
  int count() const { return static_cast<int>(members().size()); }
  int lbound() const { auto v = indexes(); return v.empty() ? 0 : v.front(); }
  int ubound() const { auto v = indexes(); return v.empty() ? -1 : v.back(); }
  std::vector<int> indexes() const {
    std::vector<int> out;
    for (auto& [i, m] : members_) if (m) out.push_back(i);
    return out;
  }
  std::vector<T*> members() const {
    std::vector<T*> out;
    for (auto& [i, m] : members_) if (m) out.push_back(m.data());
    return out;
  }

  // arr.on(&Control::onClick, [](int index) { ... });
  // arr.on(&Control::onKeyPress, [](int index, int& keyAscii) { ... });
  template <class Base, class... Args, class F>
  void on(std::function<void(Args...)> Base::*field, F fn) {
    auto bind = [field, fn](T* m, int i) {
      m->*field = [fn, i](Args... a) { fn(i, std::forward<Args>(a)...); };
    };
    binders_.push_back(bind);
    for (auto& [i, m] : members_) if (m) bind(m.data(), i);
  }

 private:
  std::map<int, QPointer<T>> members_;
  std::vector<std::function<void(T*, int)>> binders_;
};

}  // namespace tavrin::platform
