// Windows: the form class every window derives from, the multiple-document frame,
// the list of loaded windows, single instances and the hourglass pointer.
//
// A Window is a plain object that owns its widgets; deleting it (or unloading it)
// removes the window. Create windows with new: unloading (also by the close box)
// deletes the object later. Geometry is in twips: left/top/width/height are the outer
// frame, scaleWidth/scaleHeight the client area the controls sit on.
#pragma once
#include <optional>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <limits>
#include <functional>
#include <utility>
#include <vector>

#include "platform/control.h"

class QEventLoop;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

namespace tavrin::platform {

class MenuItem;
class CommandButton;
class MdiFrame;

enum class WindowKind {
  MdiChild,    // inside the multiple-document frame
  TopLevel,    // a window of its own
  ToolWindow,  // a window of its own, kept above the frame and not in the task bar
};

enum BorderStyle : int {
  BorderNone = 0, BorderFixedSingle = 1, BorderSizable = 2, BorderFixedDialog = 3,
  BorderFixedToolWindow = 4, BorderSizableToolWindow = 5,
};

enum WindowState : int { StateNormal = 0, StateMinimized = 1, StateMaximized = 2 };

// Where a window of its own appears when it is first shown.
enum StartUpPosition : int { StartUpManual = 0, StartUpCenterOwner = 1, StartUpCenterScreen = 2 };

// Why a window is being unloaded (passed to QueryUnload).
enum UnloadMode : int {
  UnloadCloseBox = 0, UnloadCode = 1, UnloadSession = 2, UnloadTaskManager = 3,
  UnloadMdiFrame = 4, UnloadOwner = 5,
};

class Window : public QObject, public Container {
  Q_OBJECT
 public:
  // className is the window's kind as the loaded-windows list reports it ("frmNotePad").
  // An MdiChild needs the MdiFrame to exist.
  Window(const QString& className, WindowKind kind, BorderStyle border = BorderSizable);
  ~Window() override;

  // ---- identity
  const QString& className() const { return className_; }
  WindowKind kind() const { return kind_; }
  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  QString tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  // ---- Container
  QWidget* surface() const override { return surface_; }
  Window* window() const override { return const_cast<Window*>(this); }
  // The outermost widget (the MDI sub-window, or the window itself).
  QWidget* frameWidget() const;

  // ---- controls
  const std::vector<Control*>& controls() const { return controls_; }
  // By name and index (-1: not an array member); nullptr when there is none.
  Control* control(const QString& name, int index = -1) const;
  // "Name" or "Name(3)".
  Control* controlByPath(const QString& path) const;
  template <class T>
  T* find(const QString& name, int index = -1) const {
    return dynamic_cast<T*>(control(name, index));
  }
  // The control that has (or last had) the focus in this window.
  Control* activeControl() const { return activeControl_; }
  // Takes the focus from the active control (LostFocus), leaving none active.
  void clearActiveControl();

  // ---- menus (the invisible root; its children are the menu bar's menus)
  MenuItem& menus();
  bool hasMenus() const;
  MenuItem* menuItem(const QString& name, int index = -1) const;
  // Shows a menu's entries at the mouse; the chosen entry raises its Click.
  void popupMenu(MenuItem& menu);

  // ---- geometry (twips)
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  // Placing a window (setBounds, move) keeps it where it was put; a window only sized
  // (resize) is placed at its first show: a child of the frame where a cascade puts the
  // next window, any other window over the frame's work area.
  void setBounds(int left, int top, int width, int height);
  void move(int left, int top) { setBounds(left, top, width(), height()); }
  void resize(int width, int height);
  // The client area; for the frame, the area the child windows share.
  virtual int scaleWidth() const;
  virtual int scaleHeight() const;
  BorderStyle borderStyle() const { return border_; }
  // Whether the border lets the user change the window's size.
  bool sizable() const { return border_ == BorderSizable || border_ == BorderSizableToolWindow; }
  void setMinButton(bool on);
  void setMaxButton(bool on);
  void setControlBox(bool on);
  int windowState() const;
  void setWindowState(int state);
  // Applied at the first show of a window of its own; the owner is the window active
  // then (else the frame). Children of the frame keep their own position.
  void setStartUpPosition(int position) { startUpPosition_ = position; }
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor c);
  // The pointer over the window's client area (see MousePointer).
  void setMousePointer(int pointer, const QCursor& custom = QCursor()) { applyMousePointer(surface_, pointer, custom); }

  // ---- showing
  // Modeless show (also brings the window to the front and activates it).
  void show();
  // Modal show: returns when the window is hidden or unloaded. While a DialogScript is
  // installed, the next scripted modal action runs instead of waiting.
  void showModal();
  void hide();
  // The window's own visibility flag (shown and not hidden).
  bool visible() const { return shown_; }
  // Runs QueryUnload and Unload; false when one of them cancelled. The window object
  // is deleted later; isUnloaded() turns true at once.
  bool unload(int mode = UnloadCode);
  bool isUnloaded() const { return unloaded_; }
  // Activates the window and gives the focus to its active control.
  void setFocus();
  void zOrder(int position = 0);
  // Always on top, shown without taking the activation; the bounds in twips become
  // whole pixels (twips / 15, rounded).
  void setTopmost(bool on);
  void showTopmostAt(int left, int top, int width, int height);
  bool isTopmost() const { return topmost_; }

  // ---- keys
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  // Enter presses the default button, Esc the cancel button.
  void setDefaultButton(CommandButton* b);
  void setCancelButton(CommandButton* b);

  // ---- events
  std::function<void()> onActivate, onDeactivate, onResize, onClick, onDblClick;
  std::function<void(int& cancel, int unloadMode)> onQueryUnload;
  std::function<void(int& cancel)> onUnload;
  std::function<void(int& keyCode, int shift)> onKeyDown, onKeyUp;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int button, int shift, int x, int y)> onMouseDown, onMouseMove, onMouseUp;
  // A dragged control dropped on the window's own surface (twips).
  std::function<void(Control& source, int x, int y)> onDragDrop;

  // ---- the loaded windows, in load order (unloaded ones are gone at once)
  static std::vector<Window*> loaded();
  // The window the user works in: the active top-level window, or the frame's active
  // child when the frame is active.
  static Window* active();

 protected:
  // Internal hooks for the frame widget.
  friend class FormWidget;
  friend class MdiFrame;
  friend class Control;
  friend class MenuItem;
  void handleClose(class QCloseEvent* e);
  // QueryUnload then Unload; false when cancelled. The frame asks its children too.
  virtual bool runUnloadEvents(int mode);
  void finishUnload();
  void handleActivation(bool active);
  void handleResize();
  bool handleKey(class QKeyEvent* e, bool press);
  void setSurface(QWidget* s);
  QWidget* formWidget() const { return form_; }

 private:
  void noteFocus(Control* c);
  void addControl(Control* c);
  void forgetControl(Control* c);
  void applyWindowFlags();
  // A stored position or size outside the screen (or the frame's area) is brought in.
  void keepInside();
  void applyBounds(int left, int top, int width, int height);
  // The first show of a window nobody placed (see resize).
  void placeAsNew();
  void rebuildOwnMenuBar();
  int decorationWidth() const;
  int decorationHeight() const;

  QString className_;
  WindowKind kind_;
  BorderStyle border_;
  QString caption_;
  QString tag_;
  QPointer<QWidget> form_;           // the window's own widget (client plus menu bar)
  QWidget* surface_ = nullptr;
  QMenuBar* ownMenuBar_ = nullptr;   // top-level windows only
  QPointer<QMdiSubWindow> sub_;      // MDI children only
  MenuItem* menuRoot_ = nullptr;
  std::vector<Control*> controls_;
  Control* activeControl_ = nullptr;
  QPointer<CommandButton> defaultButton_, cancelButton_;
  OleColor backColor_ = ButtonFace;
  bool minButton_ = true, maxButton_ = true, controlBox_ = true;
  bool shown_ = false;
  bool unloaded_ = false;
  bool topmost_ = false;
  bool keyPreview_ = false;
  int startUpPosition_ = StartUpManual;
  bool placed_ = false;
  bool positioned_ = false;  // put somewhere by setBounds or move
  QEventLoop* modalLoop_ = nullptr;
  const void* keyFromControl_ = nullptr;  // the key press a control already handled
  bool dying_ = false;
};

// The multiple-document frame: one per program. Its client area holds the child
// windows (and aligned controls such as the toolbar and status bar along its edges);
// the active child's own menus replace the frame's menus in the menu bar.
class MdiFrame : public Window {
  Q_OBJECT
 public:
  explicit MdiFrame(const QString& className);
  ~MdiFrame() override;
  static MdiFrame* instance();

  // The active child (the last one activated while it stays loaded and shown).
  Window* activeChild() const;
  std::vector<Window*> children() const;
  // 0 cascade, 1 tile horizontally (one below the other), 2 tile vertically,
  // 3 arrange the minimised windows' icons. A child with a fixed border keeps its size.
  void arrange(int how);
  // The next (step 1) or previous (-1) child of the window list becomes active, round
  // the end; Ctrl+F6 and Ctrl+Shift+F6.
  void activateNeighbour(int step);
  // A menu whose drop-down lists the child windows (with the active one checked);
  // the frame's menu and each child's own window menu may do so.
  void setWindowListMenu(MenuItem* menu);
  // Rebuilds the menu bar from the active child's menus (or the frame's own).
  void refreshMenuBar();
  QMdiArea* mdiArea() const { return area_; }
  // The work area's room in pixels as it is with no scroll bar showing.
  QSize workRoom() const;
  int scaleWidth() const override;
  int scaleHeight() const override;
  // The offset from one cascaded child window to the next, in pixels; windows outside
  // the frame that open over its work area keep the same distance from its corner.
  int cascadeStep(QWidget* child) const;

 private:
  friend class Window;
  QMdiSubWindow* adopt(Window* child);
  // The child window of a sub-window; nullptr when there is none (any more).
  Window* childOf(const QMdiSubWindow* sub) const;
  // The children the window list shows, in its order.
  std::vector<Window*> listedChildren() const;
  void childActivated(QMdiSubWindow* sub);
  // The maximised state passes on to a newly active child that can be maximised.
  void carryMaximised(QMdiSubWindow* sub);
  void noteWindowState(Qt::WindowStates before, Qt::WindowStates now);
  void fillWindowList(MenuItem& menu);
  // The windows an arrangement placed, in order, each with the size it was given (none
  // for a window with a fixed border).
  using Placed = std::vector<std::pair<QPointer<QMdiSubWindow>, QSize>>;
  // A placed window and whether it keeps a size of its own.
  struct Tile {
    QMdiSubWindow* s;
    bool keeps;
    QSize least;  // a document's least size, asked once: it is laid out anew on each call
  };
  struct Shown {
    std::vector<QMdiSubWindow*> normal, icons;
  };
  Shown shownChildren() const;
  std::vector<QMdiSubWindow*> activeLast(std::vector<QMdiSubWindow*> normal) const;
  // Puts the icons in rows along the bottom of room (when move), rows higher than the
  // room from its top down past its end; their rows' height.
  static int iconRows(const std::vector<QMdiSubWindow*>& icons, QSize room, bool move);
  // The room for arranging: above the icons' rows, less the scroll bars that windows
  // keeping the sizes own will bring. Where the rows leave less than the documents'
  // least height, it reaches over them (overIcons) as far as `docs` documents need at
  // that height, each a cascade step below the one before; `shallow` is the height of
  // the room reaching over them by one least height only.
  struct Room {
    QSize size;
    bool overIcons = false;
    int shallow = 0;
  };
  Room roomAboveIcons(const std::vector<QMdiSubWindow*>& icons, const std::vector<QSize>& own, int docs,
                      int leastHeight, int step, bool move);
  void placeIn(QMdiSubWindow* s, const QRect& platz, QSize room, Placed& given);
  // A window's place in a cascade: its rectangle, whether it keeps its own size, and
  // on how many of the steps it lies whole.
  struct Layer {
    QMdiSubWindow* s = nullptr;
    QRect at;
    bool keeps = false;
    int passt = 0;
    int bar = 0;  // what its frame holds above its contents, asked once
    QRect caption() const { return QRect(at.topLeft(), QSize(at.width(), std::clamp(bar, 0, at.height()))); }
  };
  // Lays the cascade's plan; `keeps` marks the windows that keep the size they have (in
  // the order of normal, the active one last), the others get the documents' size.
  Placed cascade(const std::vector<QMdiSubWindow*>& normal, const std::vector<bool>& keeps, QSize room);
  // The windows' places, lowest in the stack first: of the ways with fewer steps or the
  // active window off them, the first that hides fewest captions.
  std::vector<Layer> cascadePlan(const std::vector<QMdiSubWindow*>& normal, const std::vector<bool>& keeps,
                                 QSize room) const;
  // The same with the documents at least `least`, and breit wide where the steps allow.
  std::vector<Layer> cascadePlan(const std::vector<QMdiSubWindow*>& normal, const std::vector<bool>& keeps,
                                 QSize room, QSize least, int breit) const;
  // How wide the windows' frames show the longest of their titles whole.
  static int wholeCaptionWidth(const std::vector<const QMdiSubWindow*>& windows);
  // The cascade in room alone, the documents at least `least`; aktiv (if any) lies on top.
  // A step goes as far across as down, or schrittX across where that is given (>= 0);
  // less far where the documents would be narrower than breit.
  std::vector<Layer> cascadeIn(const std::vector<QMdiSubWindow*>& normal, const std::vector<bool>& keeps, QSize room,
                               QSize least, const QMdiSubWindow* aktiv, int schrittX = -1, int breit = 0) const;
  // The windows on `stufen` steps, the stack from below; aktiv (if any) on top.
  static std::vector<Layer> onSteps(const std::vector<Layer>& fenster, int stufen, QPoint schritt, QSize room,
                                    const QMdiSubWindow* aktiv);
  // Where a window lying on top of the others hides the fewest of their captions.
  static Layer clearestCascadePlace(const std::vector<Layer>& unter, Layer oben, QPoint schritt, int stufen,
                                    QSize room);
  // A window keeping a size whose caption is hidden trades places with another where
  // that hides fewer captions; the top one stays.
  static void tradePlaces(std::vector<Layer>& stack, QSize room);
  // A window whose caption is hidden moves, its level kept, where it meets no other
  // window in the room, if there is such a place: its caption shows, and it hides none.
  // A document may take its least size for that.
  static void freePlaces(std::vector<Layer>& stack, QSize room, QSize least);
  // A window whose caption is hidden goes up to just below the top one, where it meets
  // no caption in sight and the top window not its caption, if there is such a place.
  static void captionPlaces(std::vector<Layer>& stack, QSize room);
  // The captions hidden, counted no further than genug.
  static int hiddenCaptions(const std::vector<Layer>& stack, int genug = std::numeric_limits<int>::max());
  Placed tile(const std::vector<QMdiSubWindow*>& normal, const std::vector<QSize>& leasts, QSize room, bool rows);
  void raiseActive();
  // After an arrangement: a window whose size is no longer the one it was given (it
  // sized itself) comes whole into the room where it fits; tiled, all are placed anew.
  // A window that sized itself (to whole months, say) goes back to the size it had
  // before (in `before`) where that hides no more captions and covers no more.
  void settleArranged(const Placed& given, int how, const Placed& before);
  // One way of tiling: each tile's rectangle, and the windows lying on top of the
  // others (by index), lowest first.
  struct Plan {
    std::vector<QRect> at;
    std::vector<size_t> over;
  };
  // What a tiling costs, least first: the captions covered, the documents' pixels
  // covered, then those of the windows keeping a size.
  using Cost = std::array<long long, 3>;
  // Tiled in rows (or columns): the windows that keep their own size take it where it
  // leaves the documents their least, the documents share the rest, and the others
  // lie on top; of the orders the windows keeping a size may take, the first that
  // covers least is laid.
  void retile(const std::vector<Tile>& tiles, Room room, bool rows);
  Plan tiling(const std::vector<Tile>& tiles, Room room, bool rows, Cost& kosten);
  Plan tiling(const std::vector<Tile>& tiles, QSize room, bool overIcons, bool rows, Cost& kosten);
  // The windows keeping a size in one strip beside the documents, which fill the rest,
  // but for those of `bandMaske` in bands across the end; none where they do not fit
  // so or leave the documents less than their least size.
  std::optional<Plan> besideStrip(const std::vector<Tile>& tiles, QSize room, bool rows, unsigned bandMaske);
  static long long documentsArea(const std::vector<Tile>& tiles, const Plan& p);
  // The windows keeping a size in two strips, those of `nahMaske` (by their rank among
  // them) at the near side, the others at the far one; the documents share the whole
  // length between. None where a strip is longer than the room or the documents would
  // get less than their least size.
  std::optional<Plan> besideBoth(const std::vector<Tile>& tiles, QSize room, bool rows, unsigned nahMaske);
  // The plainest tiling: the documents at their least length one after the other from
  // the start, the active one last, then each window keeping a size, the active one
  // last, at the side and place where it covers the fewest captions of those laid
  // before it, off an active document where it can be.
  static Plan plainPlan(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv);
  // The orders to try of the windows keeping a size, the first by their size alone.
  static std::vector<std::vector<size_t>> keeperOrders(const std::vector<Tile>& tiles, bool rows);
  // The tiling with the windows keeping a size taken in order; aktiv is the active
  // tile's index (tiles.size() for none).
  static Plan plan(const std::vector<Tile>& tiles, const std::vector<size_t>& order, QSize room, bool rows,
                   size_t aktiv, int kuerzer, bool bisZuLang, int seite);
  // Where not all the documents keep their least length in the room: those that do lie
  // beside the windows on top (on side `seite`), the others below those windows; none
  // where the windows leave no such side.
  static std::optional<Plan> overflowPlan(const std::vector<Tile>& tiles, const std::vector<size_t>& order,
                                          QSize room, bool rows, size_t aktiv, int seite);
  // How much less than the bands leave the documents may take, in the plans that keep
  // room free for the windows on top: one such window's length after another, then all
  // the documents can spare at their least length.
  static std::vector<int> shortenings(const std::vector<Tile>& tiles, const std::vector<size_t>& order, QSize room,
                                      bool rows, bool bisZuLang);
  // The documents' least length along the tiles (across them when !rows).
  static int documentsLeast(const std::vector<Tile>& tiles, bool rows);
  static Cost cost(const std::vector<Tile>& tiles, const Plan& p, size_t aktiv, bool rows);
  // The captions the plan hides, and the documents' among them.
  static std::pair<long long, int> captionsHidden(const std::vector<Tile>& tiles, const Plan& p, size_t aktiv,
                                                  bool rows);
  // The plan's cost, and how many times a window meets a caption below it: of plans
  // costing the same, the one meeting fewer leaves the windows on top less to move off.
  static std::pair<Cost, int> costMeetings(const std::vector<Tile>& tiles, const Plan& p, size_t aktiv, bool rows);
  // Each tile's level in the plan's stack, lowest 0.
  static std::vector<size_t> stackOf(size_t n, const Plan& p, size_t aktiv);
  // The cost of the plan without the pairs the tile `ohne` is in (tiles.size() for
  // none), and for each tile how many above it meet its caption.
  static Cost tally(const std::vector<Tile>& tiles, const Plan& p, const std::vector<size_t>& level, bool rows,
                    size_t ohne, std::vector<int>& covers);
  static void lay(const std::vector<Tile>& tiles, const Plan& p);
  // Which windows keeping their size get a band of their own in free pixels, in order;
  // with bisZuLang none after the first too long for one.
  static std::vector<bool> bands(const std::vector<Tile>& tiles, const std::vector<size_t>& order, int free,
                                 bool rows, bool bisZuLang);
  // Lays the documents in one stretch from the start (its end returned), kuerzer
  // shorter than the bands leave, then the windows with a band after it.
  static int layBands(const std::vector<Tile>& tiles, const std::vector<size_t>& order,
                      const std::vector<bool>& banded, QSize room, bool rows, int kuerzer, Plan& p);
  // Lays the windows without a band on top, each where it covers the fewest captions
  // and least of the others; at the start side across (seite 0), the far one (1), or
  // either (-1).
  static void layOver(const std::vector<Tile>& tiles, const std::vector<size_t>& order,
                      const std::vector<bool>& banded, QSize room, bool rows, size_t aktiv, int seite, Plan& p);
  // The documents in the stretch up to stretch give way across to the windows lying
  // over them at its sides, where that leaves them their least breadth.
  static void besideOver(const std::vector<Tile>& tiles, QSize room, bool rows, int stretch, Plan& p);
  // Once the documents gave way, each window lying over them moves along the stretch
  // where the plan as a whole then costs less; the documents' room stays as it is.
  static void alongOver(const std::vector<Tile>& tiles, QSize room, bool rows, int stretch, size_t aktiv, Plan& p);
  // Once a plan is chosen: the active document takes the row of one whose caption lies
  // under a window on top, those windows move where they hide fewer captions, and the
  // documents take the room that is left free beside them.
  static void clearCaptions(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, Plan& p);
  // The window on top `i` moves anywhere in the room where it meets fewer captions
  // below it, or as many and fewer are hidden in all; false when it stays.
  static bool moveOver(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, size_t i, Plan& p);
  // The documents take their whole breadth again where no window lies beside them, and
  // reach along into room nothing lies over; taken where that hides and covers no more.
  static void documentsFill(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, Plan& p);
  // The documents move into the largest rectangle no window keeping a size meets, where
  // it holds them all at their least size and is larger than the room they have.
  static void documentsInto(const std::vector<Tile>& tiles, QSize room, bool rows, size_t aktiv, Plan& p);
  // Documents below their least length lie over each other at it instead, on even steps
  // along, or across where the room along leaves no step.
  static void documentsVisible(const std::vector<Tile>& tiles, QSize room, bool rows, Plan& p);
  // The plan mirrored across the room where fewer icons then lie under its windows.
  void offIcons(const std::vector<Tile>& tiles, QSize room, Plan& p) const;
  int iconsCovered(const Plan& p) const;
  // Where a window without a band covers the fewest of the captions below it, then the
  // least of the windows that have a band, and never the active one.
  static QPoint clearestPlace(const QRect& own, const std::vector<QRect>& kept, const std::vector<QRect>& captions,
                              const QRect& active, QSize room, bool rows, int seite);
  // A child left: the one the user worked in before it becomes active again.
  void activatePrevious(QMdiSubWindow* leaving);
  bool runUnloadEvents(int mode) override;

  QMdiArea* area_;
  QMenuBar* bar_;
  QPointer<QMdiSubWindow> lastActive_;
  bool closing_ = false;  // unloading with all children
  // Maximised is the area's state, not one window's: it stays when the maximised child
  // closes or hides, until the user restores or minimises one or the children are
  // arranged.
  bool maximised_ = false;
  bool carrying_ = false;  // carryMaximised is moving the maximised state
};

// The single instance of a window class: created on first use, created anew after
// the close box (or unload) destroyed it. T needs a default constructor.
template <class T>
T& instanceOf() {
  static QPointer<T> p;
  if (!p || p->isUnloaded()) p = new T();
  return *p;
}
// Whether the single instance exists now (touch a window only when it is loaded).
template <class T>
T* loadedInstanceOf() {
  for (Window* w : Window::loaded())
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// Moves a top-level widget so that its frame is centred over owner's frame (over the
// screen when owner is null), and wholly on that screen; a widget larger than the
// screen is made to fit.
void centreOver(QWidget* widget, const QWidget* owner);

// The hourglass pointer for one scope; restored on every exit, nested scopes allowed.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  static int depth();
};

// The active control of the window the user works in.
Control* screenActiveControl();

// Lets pending window events run (nested), as a long run does between lines.
void doEvents();

// Leaves the program at once, without unload events.
void endProgram(int code = 0);

}  // namespace tavrin::platform
