// Message, input and common dialogs, each either shown for real or answered from the
// installed test script.
#include "platform/dialogs.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <vector>

#include "platform/errorboundary.h"
#include "platform/filedialogcolumns.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/titlebar.h"
#include "platform/uitexts.h"
#include "runtime/error.h"
#include "runtime/textfile.h"

#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace tavrin::platform {

namespace {

struct ScriptState {
  bool installed = false;
  std::deque<DialogScript::Answer> answers;
  std::vector<DialogCall> log;
  QString fileDialogFolder;
};

ScriptState& script() {
  static ScriptState s;
  return s;
}

QString kindName(DialogKind k) {
  switch (k) {
    case DialogKind::MessageBox: return "Meldung";
    case DialogKind::InputBox: return "Eingabe";
    case DialogKind::OpenFile: return "Datei \xC3\xB6" "ffnen";
    case DialogKind::SaveFile: return "Datei speichern";
    case DialogKind::Print: return "Drucken";
    case DialogKind::Font: return "Schriftart";
    case DialogKind::Color: return "Farbe";
    case DialogKind::PopupMenu: return "Kontextmen\xC3\xBC";
    case DialogKind::ModalWindow: return "Modales Fenster";
  }
  return {};
}

bool sameFamily(DialogKind answer, DialogKind call) {
  if (answer == call) return true;
  auto isFile = [](DialogKind k) { return k == DialogKind::OpenFile || k == DialogKind::SaveFile; };
  return isFile(answer) && isFile(call);
}

void push(DialogScript::Answer a) { script().answers.push_back(std::move(a)); }

QString titleOr(const QString& title) {
  return title.isEmpty() ? QString::fromUtf8(texts::ApplicationTitle) : title;
}

// The window a dialog belongs to and is centred on: the active one, else the modal
// one, else the program's main window. Between two dialogs (the file dialog just
// closed, its replace question to come) no window may be active for a moment.
QWidget* dialogParent() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  QWidget* haupt = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->isMinimized() || (w->windowFlags() & Qt::Popup) == Qt::Popup) continue;
    if (w->inherits("QMainWindow")) return w;
    if (!haupt && w->isWindow() && w->windowType() == Qt::Window) haupt = w;
  }
  return haupt;
}

// The title bar's height of a window the window manager has framed; 0 where there is
// none or it is not known yet.
int titleBarHeight(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return 0;
  return std::max(0, w->geometry().top() - w->frameGeometry().top());
}

// The widest a box's contents may be on the screen of a window whose frame it will
// have (the box's own once framed: `rahmen` its frame's sides where known), beside that
// frame and the box's margins; 0 where that is not known.
int roomOnScreen(const QWidget* w, const QWidget& box, std::optional<int> rahmen = std::nullopt) {
  const QScreen* s = w ? w->screen() : nullptr;
  if (!s) return 0;
  if (!rahmen) rahmen = w->isVisible() ? w->frameGeometry().width() - w->width() : 0;
  const QMargins raender = box.layout() ? box.layout()->contentsMargins() : QMargins();
  return std::max(1, s->availableGeometry().width() - *rahmen - raender.left() - raender.right());
}

// The caption's room: in the title bar the window manager reports where it does (its
// width for this caption measured once per reading of it), else in the font a bar of that
// height suggests.
int boxCaptionWidth(const QString& title, const QFont& font, int titleBarHeight, int room,
                    std::optional<int> reported) {
  if (!reported) return captionWidth(title, font, titleBarHeight, room);
  const int breite = std::max(captionWidth(title, font, 0), *reported);
  return room > 0 ? std::min(breite, room) : breite;
}

// `frameTop` the top of a window's frame the window manager drew: its fonts may be larger
// than its files say.
std::optional<int> reportedCaptionWidth(const QString& title, const std::optional<TitleBar>& bar, int frameTop) {
  if (!bar) return std::nullopt;
  return captionWidth(title, drawnAsFramed(*bar, frameTop));
}

// A message box is at least as wide as its caption, which the window manager draws
// beside its buttons in the title bar: a spacer below the buttons holds it open. Where
// the window manager does not report its title bar, its font is known only by the
// height of its title bars: the main window's before the box is shown, the box's own
// once it is framed, which under a real X server comes after the box is shown, so its
// frame is read again on each change until the dialog ends. A window manager that is
// reconfigured or replaced while the box is up frames it anew, maybe without moving it:
// its frame extents are watched for that.
//
// The box is put on the screen where the program places it. A move the user makes is left
// alone, also past the edges; when its frame or its size grows, or the window manager
// answers a resize (with the answer it may put the box back where the program last knew
// it, maybe before it was framed or was put back on the screen), it comes back to as far
// past the edges as the user last put it. Frame extents that leave the box too little
// room are not its frame.
class TitelBreite : public QObject, public QAbstractNativeEventFilter {
 public:
  TitelBreite(QMessageBox& box, QSpacerItem* halter, QSize kern, const QString& title, std::optional<int> reported)
      : QObject(&box), box_(box), halter_(halter), kern_(kern.expandedTo(QSize(1, 1))), title_(title), gemessen_(reported) {
#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x || !x->connection()) return;
    xcb_connection_t* c = x->connection();
    verbindung_ = c;
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    if (auto* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr)) {
      rahmenAtom_ = a->atom;
      free(a);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
  }
  ~TitelBreite() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  // How a box is kept on the screen: not, only where it widens; as far past the edges as the
  // user put it; whole.
  enum class Halten { nein, wieGewaehlt, ganz };

  // Widens the box to its caption and keeps it on the screen as `halten` says.
  void widen(Halten halten) {
    if (!gelesen_) gemessen_ = reportedCaptionWidth(title_, reportedTitleBar(), rahmenRaender().top());
    gelesen_ = true;
    const QSize vorher = box_.size();
    const QMargins seiten = rahmenRaender();
    const int raum = roomOnScreen(&box_, box_, box_.isVisible() ? std::optional<int>(seiten.left() + seiten.right())
                                                                 : std::nullopt);
    const int breite = boxCaptionWidth(title_, box_.font(), titleBarHeight(&box_), raum, gemessen_);
    if (breite > halter_->sizeHint().width()) {
      halter_->changeSize(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
      box_.layout()->invalidate();
      box_.resize(std::max(box_.width(), box_.sizeHint().width()), box_.height());
    } else if (raum > 0 && halter_->sizeHint().width() > raum) {
      // Widened to the screen before it was framed: its frame now takes part of it.
      halter_->changeSize(raum, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
      box_.layout()->invalidate();
      box_.setFixedWidth(std::max(raum + box_.layout()->contentsMargins().left() + box_.layout()->contentsMargins().right(),
                                  box_.layout()->minimumSize().width()));
    }
    // Qt keeps a message box within a limit of its own (1000 px on a large screen,
    // 480 px less than a middling one), whatever it holds: the caption's room is kept
    // past it, each time Qt sizes the box again.
    const QMargins raender = box_.layout()->contentsMargins();
    const int ganz = halter_->sizeHint().width() + raender.left() + raender.right();
    if (box_.width() < ganz) box_.setFixedWidth(ganz);
    // A box grows to the right: where that takes it past the screen, it goes back in.
    if (halten == Halten::nein && box_.size() != vorher) halten = Halten::wieGewaehlt;
    if (!box_.isVisible() || halten == Halten::nein) return;
    if (halten == Halten::ganz) gewaehlt_ = QMargins();
    keepOnScreen(gewaehlt_);
  }

 protected:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
    if (type != "xcb_generic_event_t" || !box_.testAttribute(Qt::WA_WState_Created)) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    const auto fenster = static_cast<xcb_window_t>(box_.winId());
    if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      if (p->window != fenster || p->atom != rahmenAtom_ || rahmenAtom_ == XCB_ATOM_NONE) return false;
      // Read once as it comes, not on each event after. A window manager that restarts
      // deletes the extents or sets them to nothing for a moment: those are not the frame.
      if (p->state == XCB_PROPERTY_DELETE) return false;
      const std::optional<QMargins> m = leseRahmen();
      if (!m || m->isNull()) return false;
      const bool anders = m != rahmen_;
      rahmen_ = m;
      gelesen_ = false;
      QTimer::singleShot(0, this, [this, anders] { widen(anders ? Halten::wieGewaehlt : Halten::nein); });
    } else if ((e->response_type & 0x7f) == XCB_REPARENT_NOTIFY) {
      // Framed anew, maybe by another window manager or with other settings; where the
      // frame's size changed, its extents tell.
      if (reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window != fenster) return false;
      gelesen_ = false;
      QTimer::singleShot(0, this, [this] { widen(Halten::nein); });
    }
#else
    static_cast<void>(type);
    static_cast<void>(message);
#endif
    return false;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    const bool fenster = o == box_.windowHandle() && o;
    if (o != &box_ && !fenster) return false;
    const QEvent::Type t = e->type();
    if (fenster && (t == QEvent::Move || t == QEvent::Resize)) {
      // The window system tells where the box is: until a resize of ours is answered, and
      // in all that comes with its answer (a size and a place may come as two events, a
      // stale place after the size), that may be a place the window manager took from
      // before. Where the answer's size is the one asked last, the wait ends once all that
      // came with it is handled. A move at any other time to a place the program never
      // asked since the user's last move is the user's choice.
      const QRect ort = box_.windowHandle()->geometry();
      ort_ = ort.topLeft();
      if (gefragt_) {
        QTimer::singleShot(0, this, [this, antwort = ort.size()] {
          if (gefragt_ == antwort) gefragt_.reset();
          widen(Halten::wieGewaehlt);
        });
      } else if (t == QEvent::Move && !gefragtAn(ort.topLeft())) {
        gewaehlt_ = ueberstand(ort.marginsAdded(rahmenRaender()));
        gefragteOrte_.clear();
      } else if (t == QEvent::Move) {
        // A place the program asked, told late: the window manager's, not the user's.
        QTimer::singleShot(0, this, [this] { widen(Halten::wieGewaehlt); });
      }
      return false;
    }
    if (fenster) return false;
    // A new size asks no new place: the box's place then is where its window is, or a place
    // asked before. Remembered as asked, it would take the user's return to it for the
    // window manager's late word.
    if ((t == QEvent::Show || ((t == QEvent::Move || t == QEvent::Resize) && !e->spontaneous())) && box_.isVisible()) {
      if (t != QEvent::Resize) ortMerken(box_.geometry().topLeft());
      ort_ = box_.geometry().topLeft();
    }
    switch (t) {
      case QEvent::Show:
        if (box_.windowHandle() && !beobachtet_) {
          box_.windowHandle()->installEventFilter(this);
          beobachtet_ = true;
        }
        QTimer::singleShot(0, this, [this] { widen(Halten::ganz); });
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // Qt takes a new size as the window's at once, before the window system has
        // answered it: only the answer, seen on the window, ends the wait. A size set
        // before the box is shown goes out with it and is answered by its showing; one
        // the window system gives is an answer, and the same size asked again is
        // answered by nothing: neither is a wait.
        if (t == QEvent::Resize && box_.isVisible() && !e->spontaneous() &&
            static_cast<QResizeEvent*>(e)->size() != static_cast<QResizeEvent*>(e)->oldSize())
          gefragt_ = static_cast<QResizeEvent*>(e)->size();
        // The program's own moves put it on the screen whole, a change of size as far as the
        // user put it; the user's moves (from the window system) are left alone. Its own
        // steps back onto the screen are not judged again.
        if (!selbstGerueckt_) {
          const Halten halten = t == QEvent::Resize ? Halten::wieGewaehlt
                                : e->spontaneous()  ? Halten::nein
                                                    : Halten::ganz;
          QTimer::singleShot(0, this, [this, halten] { widen(halten); });
        }
        break;
      case QEvent::WindowActivate:
      case QEvent::LayoutRequest:
        QTimer::singleShot(0, this, [this] { widen(Halten::nein); });
        break;
      default: break;
    }
    return false;
  }

 private:
#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
  std::optional<QMargins> leseRahmen() const {
    xcb_connection_t* c = verbindung_;
    const auto fenster = static_cast<xcb_window_t>(box_.winId());
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, rahmenAtom_, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> m;
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32 && xcb_get_property_value_length(r) == 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
      if (laesstRaum(v[0], v[2], v[1], v[3])) m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    free(r);
    return m;
  }
#endif

  // Sides that leave the box less room on its screen than its text and buttons take at
  // the least frame no window: they are no frame.
  bool laesstRaum(qint64 links, qint64 oben, qint64 rechts, qint64 unten) const {
    const QRect frei = box_.screen() ? box_.screen()->availableGeometry() : QRect();
    return links + rechts + kern_.width() <= frei.width() && oben + unten + kern_.height() <= frei.height();
  }

  // The frame's sides as the window manager has set them last, where it says; else as Qt
  // knows them, which may be from before the box was framed or its frame changed.
  QMargins rahmenRaender() const {
    if (rahmen_) return *rahmen_;
    const QRect innen = box_.geometry(), aussen = box_.frameGeometry();
    const QMargins m(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                     aussen.bottom() - innen.bottom());
    return laesstRaum(m.left(), m.top(), m.right(), m.bottom()) ? m : QMargins();
  }

  // How far a frame reaches past each edge of the box's screen.
  QMargins ueberstand(const QRect& rahmen) const {
    const QScreen* s = box_.screen();
    if (!s) return {};
    const QRect frei = s->availableGeometry();
    return QMargins(std::max(0, frei.left() - rahmen.left()), std::max(0, frei.top() - rahmen.top()),
                    std::max(0, rahmen.right() - frei.right()), std::max(0, rahmen.bottom() - frei.bottom()));
  }

  // A place the program asks, remembered until the user next moves the box.
  void ortMerken(QPoint p) {
    if (!gefragtAn(p)) gefragteOrte_.push_back(p);
  }
  bool gefragtAn(QPoint p) const {
    return std::find(gefragteOrte_.begin(), gefragteOrte_.end(), p) != gefragteOrte_.end();
  }

  // Its frame past the screen's edges by `erlaubt` at most.
  void keepOnScreen(QMargins erlaubt) {
    const QScreen* s = box_.screen();
    if (!s) return;
    // Where the window is as the window system last told or the program last asked: the
    // box may still hold a place its window has left, when the window system's word on it
    // came with a new size only.
    QWindow* const fenster = box_.windowHandle();
    const QRect innen(ort_.value_or(box_.geometry().topLeft()), box_.size());
    const QRect rahmen = innen.marginsAdded(rahmenRaender());
    const QRect frei = s->availableGeometry().marginsAdded(erlaubt);
    auto hinein = [](int anfang, int ende, int von, int bis) {
      int d = 0;
      if (ende > bis) d = bis - ende;
      if (anfang + d < von) d = von - anfang;
      return d;
    };
    const int dx = hinein(rahmen.left(), rahmen.right(), frei.left(), frei.right());
    const int dy = hinein(rahmen.top(), rahmen.bottom(), frei.top(), frei.bottom());
    // The box's own place, not its frame's: Qt would place the frame by its own idea of it.
    if (dx == 0 && dy == 0) return;
    const QRect ziel = innen.translated(dx, dy);
    selbstGerueckt_ = true;
    box_.setGeometry(ziel);
    // Where the box held that place already, nothing was asked.
    if (fenster && fenster->geometry() != ziel) fenster->setGeometry(ziel);
    selbstGerueckt_ = false;
  }

  QMessageBox& box_;
  QSpacerItem* halter_;
  // The box's least size without its caption's room.
  QSize kern_;
  QString title_;
  std::optional<int> gemessen_;
  bool gelesen_ = true;
  // The last size asked that the window system has not yet reported back.
  std::optional<QSize> gefragt_;
  // How far past the screen's edges the user last put the frame.
  QMargins gewaehlt_;
  // Where the window is: the window system's last word on it, or the program's last request.
  std::optional<QPoint> ort_;
  // The places the program asked for the box since the user's last move: the window system
  // may tell them late, after the box has gone on.
  std::vector<QPoint> gefragteOrte_;
  bool selbstGerueckt_ = false;
  bool beobachtet_ = false;
  std::optional<QMargins> rahmen_;
#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
  xcb_atom_t rahmenAtom_ = XCB_ATOM_NONE;
  xcb_connection_t* verbindung_ = nullptr;
#endif
};

void breitWieTitel(QMessageBox& box, const QString& title) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QWidget* haupt = box.parentWidget() ? box.parentWidget()->window() : nullptr;
  const std::optional<int> gemessen = reportedCaptionWidth(title, reportedTitleBar(), titleBarHeight(haupt));
  const QSize kern = grid->totalMinimumSize();
  auto* halter = new QSpacerItem(
      boxCaptionWidth(title, box.font(), titleBarHeight(haupt), roomOnScreen(haupt ? haupt : &box, box), gemessen), 0,
      QSizePolicy::Minimum, QSizePolicy::Fixed);
  grid->addItem(halter, grid->rowCount(), 0, 1, grid->columnCount());
  auto* breite = new TitelBreite(box, halter, kern, title, gemessen);
  box.installEventFilter(breite);
  QTimer::singleShot(0, breite, [breite] { breite->widen(TitelBreite::Halten::ganz); });
}

// The largest pixel size from `from` below `to` at which the font's lines are no taller
// than `height`; `otherwise` where not even `from` is.
int tallestPixelSize(QFont f, int height, int from, int to, int otherwise) {
  int px = otherwise;
  for (int p = from; p < to; ++p) {
    f.setPixelSize(p);
    if (QFontMetrics(f).height() > height) break;
    px = p;
  }
  return px;
}

// The width a caption takes in a title bar of that height (its top frame extent, border
// included) where the window manager centres it in the whole bar: the largest font the
// bar holds, and on each side of it as much room as three square buttons take.
int centredCaptionWidth(const QString& title, int titleBarHeight) {
  // The bar's inside: a border and at least a pixel of padding above and below. The
  // font is at most as tall as that; Qt counts a line a pixel taller than the window
  // manager does for the same font. A button is square, as wide as the inside
  // with its gap.
  const int innen = titleBarHeight - 4;
  if (innen <= 0) return 0;
  QFont f(QStringLiteral("Sans"));
  f.setBold(true);
  f.setPixelSize(tallestPixelSize(f, innen + 1, 2, 400, 1));
  // A centred caption has as much room on the icon's side as the three buttons take on
  // the other, each side with a 4-px gap to the frame; 2 px of the caption's own room
  // stay free at each of its ends.
  constexpr int buttons = 3;
  const int side = buttons * innen + 4;
  return QFontMetrics(f).horizontalAdvance(title) + 4 + 2 * side;
}

}  // namespace

int captionWidth(const QString& title, const QFont& font, int titleBarHeight, int maxWidth) {
  // The icon and the three buttons beside a caption are about as wide as a line is
  // high each; 48 px are the gaps between them and the frame's padding.
  constexpr int besideCaption = 4;
  constexpr int gaps = 48;
  int width = 0;
  for (QFont f : {font, QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    f.setBold(true);
    const QFontMetrics m(f);
    width = std::max(width, m.horizontalAdvance(title) + besideCaption * m.height() + gaps);
  }
  // Where the title bar's height is known, the window manager's font is taken as the
  // desktop's sans serif in bold, two thirds as high as the bar (openbox draws 14 pt in
  // a 30-px bar, 20 pt in a 40-px one); its buttons, icon and the gaps between them
  // grow with the bar too.
  if (titleBarHeight > 0) {
    QFont bar(QStringLiteral("Sans"));
    bar.setBold(true);
    bar.setPixelSize(std::max(1, titleBarHeight * 2 / 3));
    width = std::max(width, QFontMetrics(bar).horizontalAdvance(title) + titleBarHeight * 11 / 2);
    // Themes with little padding draw a font nearly as tall as the bar: the tallest the
    // bar holds, with 2 px above and below, bounds the caption from the other side.
    QFont hoch = font;
    hoch.setBold(true);
    hoch.setPixelSize(tallestPixelSize(hoch, titleBarHeight - 4, 6, 200, 6));
    const QFontMetrics m(hoch);
    width = std::max(width, m.horizontalAdvance(title) + besideCaption * m.height() + gaps);
    width = std::max(width, centredCaptionWidth(title, titleBarHeight));
  }
  return maxWidth > 0 ? std::min(width, maxWidth) : width;
}

// ---- Script ----------------------------------------------------------------------

void DialogScript::install() {
  script().installed = true;
  script().answers.clear();
  script().log.clear();
  script().fileDialogFolder.clear();
}

void DialogScript::uninstall() {
  script().installed = false;
  script().answers.clear();
  script().log.clear();
}

bool DialogScript::installed() { return script().installed; }

void DialogScript::pushMessageBoxAnswer(int r) { push({DialogKind::MessageBox, false, r, {}, {}, {}}); }
void DialogScript::pushInputBoxAnswer(const QString& t) { push({DialogKind::InputBox, false, 0, t, {}, {}}); }
void DialogScript::pushInputBoxCancel() { push({DialogKind::InputBox, true, 0, {}, {}, {}}); }
void DialogScript::pushFileName(const QString& p, int fi) { push({DialogKind::OpenFile, false, fi, p, {}, {}}); }
void DialogScript::pushFileCancel() { push({DialogKind::OpenFile, true, 0, {}, {}, {}}); }
void DialogScript::pushPrint(bool sel, const QString& pdf) {
  push({DialogKind::Print, false, sel ? 1 : 0, pdf, {}, {}});
}
void DialogScript::pushPrintCancel() { push({DialogKind::Print, true, 0, {}, {}, {}}); }
void DialogScript::pushFont(const FontSpec& f) { push({DialogKind::Font, false, 0, {}, f, {}}); }
void DialogScript::pushFontCancel() { push({DialogKind::Font, true, 0, {}, {}, {}}); }
void DialogScript::pushColor(OleColor c) {
  push({DialogKind::Color, false, static_cast<int>(c), {}, {}, {}});
}
void DialogScript::pushColorCancel() { push({DialogKind::Color, true, 0, {}, {}, {}}); }
void DialogScript::pushPopupChoice(const QString& name) {
  push({DialogKind::PopupMenu, name.isEmpty(), 0, name, {}, {}});
}
void DialogScript::pushModalAction(std::function<void(Window&)> action) {
  push({DialogKind::ModalWindow, false, 0, {}, {}, std::move(action)});
}

size_t DialogScript::pending() { return script().answers.size(); }
const std::vector<DialogCall>& DialogScript::log() { return script().log; }
QString DialogScript::lastFileDialogFolder() { return script().fileDialogFolder; }
void DialogScript::clearLog() {
  script().log.clear();
  script().fileDialogFolder.clear();
}

DialogScript::Answer DialogScript::take(const DialogCall& call) {
  ScriptState& s = script();
  s.log.push_back(call);
  const QString what = kindName(call.kind) + " \"" + call.title + "\": " + call.prompt;
  if (s.answers.empty())
    throw TestScriptError(("no scripted answer for dialog " + what).toStdString());
  Answer a = std::move(s.answers.front());
  s.answers.pop_front();
  if (!sameFamily(a.kind, call.kind))
    throw TestScriptError(("scripted answer of kind " + kindName(a.kind).toStdString() +
                           " does not fit dialog ") + what.toStdString());
  return a;
}

// ---- Message box -------------------------------------------------------------------

namespace {

// Gives the window system's keyboard from one window of the program to another at once,
// in order with what the program asks of the window system next; not where the user
// has switched to another window meanwhile.
void handKeyboard(QWidget* from, QWidget* to) {
#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  QWindow* von = from->windowHandle();
  QWindow* nach = to->windowHandle();
  if (!x || !x->connection() || !von || !von->handle() || !nach || !nach->handle() || !to->isVisible() ||
      to->isMinimized())
    return;
  xcb_connection_t* c = x->connection();
  xcb_get_input_focus_reply_t* fokus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const bool hat = fokus && fokus->focus == static_cast<xcb_window_t>(von->winId());
  free(fokus);
  if (!hat) return;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(nach->winId()), XCB_CURRENT_TIME);
  xcb_flush(c);
#else
  static_cast<void>(from);
  static_cast<void>(to);
#endif
}

// A message about an entry gives the keyboard back to the entry's window itself as a
// button closes it, before its own window goes: otherwise the window manager may hand
// it to another window (the main window) until the entry's window is active again, and
// keys typed then go there. Keys the window system sent the message before are still
// to come when it has closed: they go on to the entry's window. Its window is kept,
// hidden, until a later message is done, as such keys may come after it returned; Qt
// would destroy it on closing, and drop them.
class Meldung : public QMessageBox {
 public:
  // `zeile`: the entry the message is about, or none.
  Meldung(QWidget* parent, QLineEdit* zeile) : QMessageBox(parent), zeile_(zeile) {
    static unsigned long zaehler = 0;
    nummer_ = ++zaehler;
  }
  bool passesKeys() const { return ziel_ != nullptr; }
  // Messages are numbered as they open: one opened by a key passed on is done before
  // the one that passed it.
  unsigned long nummer() const { return nummer_; }

  void setVisible(bool visible) override {
    QMessageBox::setVisible(visible);
    if (visible && windowHandle()) windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != windowHandle()) return QMessageBox::eventFilter(o, e);
    switch (e->type()) {
      case QEvent::Close: {
        // Closed by a button, with its entry still waiting: only a message about an entry
        // hands anything on, so keys never go to a window the message did not come from.
        QWidget* w = zeile_ ? zeile_->window() : nullptr;
        if (ziel_ || !clickedButton() || !w || !w->isVisible() || !waitsForNextKey(zeile_)) return false;
        ziel_ = w;
        handKeyboard(this, w);
        hide();
        return true;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        if (isVisible() || !ziel_ || !ziel_->isVisible() || !ziel_->windowHandle()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        QKeyEvent weiter(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                         k->nativeModifiers(), k->text(), k->isAutoRepeat(), k->count());
        weiter.setTimestamp(k->timestamp());
        QCoreApplication::sendEvent(ziel_->windowHandle(), &weiter);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  QPointer<QLineEdit> zeile_;
  unsigned long nummer_ = 0;
  QPointer<QWidget> ziel_;  // the window the keys go to once the message is closed
};

// The last message that passed keys on, kept until a later one is done (see Meldung): the
// window system may still send it the keys typed before that one opened. Put aside
// later rather than at once, as a key it passes on may be what opens the next.
void behalten(Meldung* m) {
  static QPointer<Meldung> letzte;
  if (letzte && letzte->nummer() > m->nummer()) return m->deleteLater();
  if (letzte) letzte->deleteLater();
  letzte = m;
}

int meldungZeigen(const QString& prompt, int style, const QString& title, QLineEdit* zeile) {
  const QString shownTitle = titleOr(title);
  if (DialogScript::installed())
    return DialogScript::take({DialogKind::MessageBox, shownTitle, prompt, style}).number;

  // A message about an entry belongs to the entry's window, whichever window is active
  // as it opens (none, while an earlier message is closing).
  QWidget* eltern = zeile && zeile->window()->isVisible() ? zeile->window() : dialogParent();
  // Its parent may go while it is up (a key typed as it closed may close the window).
  QPointer<Meldung> meldung = new Meldung(eltern, zeile);
  QMessageBox& box = *meldung;
  box.setWindowTitle(shownName(shownTitle));
  box.setText(toLf(shownName(prompt)));
  switch (style & 0x70) {
    case MsgCritical: box.setIcon(QMessageBox::Critical); break;
    case MsgQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgExclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct B { const char* text; int result; QMessageBox::ButtonRole role; };
  std::vector<B> buttons;
  switch (style & 7) {
    case MsgOkCancel: buttons = {{texts::Ok, MsgOk, QMessageBox::AcceptRole},
                                 {texts::Cancel, MsgCancel, QMessageBox::RejectRole}}; break;
    case MsgAbortRetryIgnore: buttons = {{texts::Abort, MsgAbort, QMessageBox::RejectRole},
                                         {texts::Retry, MsgRetry, QMessageBox::AcceptRole},
                                         {texts::Ignore, MsgIgnore, QMessageBox::AcceptRole}}; break;
    case MsgYesNoCancel: buttons = {{texts::Yes, MsgYes, QMessageBox::YesRole},
                                    {texts::No, MsgNo, QMessageBox::NoRole},
                                    {texts::Cancel, MsgCancel, QMessageBox::RejectRole}}; break;
    case MsgYesNo: buttons = {{texts::Yes, MsgYes, QMessageBox::YesRole},
                              {texts::No, MsgNo, QMessageBox::NoRole}}; break;
    case MsgRetryCancel: buttons = {{texts::Retry, MsgRetry, QMessageBox::AcceptRole},
                                    {texts::Cancel, MsgCancel, QMessageBox::RejectRole}}; break;
    default: buttons = {{texts::Ok, MsgOk, QMessageBox::AcceptRole}}; break;
  }
  std::vector<QPushButton*> made;
  // Every button but OK has its first letter as access key; the box answers to it.
  for (const B& b : buttons)
    made.push_back(box.addButton((b.result == MsgOk ? QString() : QStringLiteral("&")) + QString::fromUtf8(b.text), b.role));
  const size_t def = static_cast<size_t>((style >> 8) & 3);
  box.setDefaultButton(made[def < made.size() ? def : 0]);
  int escapeResult = 0;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].result == MsgCancel) box.setEscapeButton(made[i]), escapeResult = MsgCancel;
  if (buttons.size() == 1) box.setEscapeButton(made[0]), escapeResult = MsgOk;
  breitWieTitel(box, shownTitle);
  box.exec();
  int result = escapeResult ? escapeResult : buttons.back().result;
  if (!meldung) return result;
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) result = buttons[i].result;
  if (meldung->passesKeys()) behalten(meldung.data());  // its parent deletes it too
  else delete meldung;
  return result;
}

}  // namespace

int msgBox(const QString& prompt, int style, const QString& title) {
  return meldungZeigen(prompt, style, title, nullptr);
}

int msgBoxAbout(QLineEdit* line, const QString& prompt, int style, const QString& title) {
  if (line) nextKeyReplaces(line);
  return meldungZeigen(prompt, style, title, line);
}

// ---- The next key after a message ---------------------------------------------

namespace {

// Whether a text is selected when a key comes depends on the order of the window
// system's events (the message's closing key, the window's activation and Qt's check
// of it, which drops a selection made from code): the selection is made by the key
// itself. Watched for the whole program, as a key reaches the line through its window
// and the control that owns it, past the line's own filters.
class NextKeyReplaces : public QObject {
 public:
  explicit NextKeyReplaces(QLineEdit* line) : QObject(line), line_(line) {
    setObjectName(name());
    qApp->installEventFilter(this);
  }
  static QString name() { return QStringLiteral("nextKeyReplaces"); }
  ~NextKeyReplaces() override { qApp->removeEventFilter(this); }
  void done() {
    qApp->removeEventFilter(this);
    setParent(nullptr);  // a new message may arm the line again at once
    deleteLater();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != line_->window()) return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
          case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
            return false;
          default:
            line_->selectAll();
            done();
            return false;
        }
      }
      case QEvent::MouseButtonPress: {
        // A click in the window: the user goes on from there.
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->window() == line_->window()) done();
        return false;
      }
      default:
        return false;
    }
  }

 private:
  QLineEdit* line_;
};

}  // namespace

void nextKeyReplaces(QLineEdit* line) {
  if (!line) return;
  line->selectAll();
  if (!waitsForNextKey(line)) new NextKeyReplaces(line);
}

bool waitsForNextKey(QLineEdit* line) {
  return line && line->findChild<QObject*>(NextKeyReplaces::name(), Qt::FindDirectChildrenOnly);
}

// ---- Input box ---------------------------------------------------------------------

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                 bool* cancelled) {
  const QString shownTitle = titleOr(title);
  if (DialogScript::installed()) {
    auto a = DialogScript::take({DialogKind::InputBox, shownTitle, prompt, 0});
    if (cancelled) *cancelled = a.cancel;
    return a.cancel ? QString() : a.text;
  }
  QInputDialog dlg(dialogParent());
  dlg.setWindowTitle(shownTitle);
  dlg.setLabelText(toLf(prompt));
  dlg.setTextValue(defaultText);
  dlg.setOkButtonText(QString::fromUtf8(texts::Ok));
  dlg.setCancelButtonText(QString::fromUtf8(texts::Cancel));
  const bool ok = dlg.exec() == QDialog::Accepted;
  if (cancelled) *cancelled = !ok;
  return ok ? dlg.textValue() : QString();
}

// ---- File dialogs -----------------------------------------------------------------

QStringList qtNameFilters(const QString& filter) {
  QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pats = parts[i + 1];
    pats.replace(u';', u' ');
    pats = pats.trimmed();
    QString desc = parts[i].trimmed();
    // "Quelltext (*.a51)" already names its pattern: Qt reads it from there.
    const qsizetype open = desc.lastIndexOf(u'(');
    if (open >= 0 && desc.endsWith(u')')) {
      QString named = desc.mid(open + 1, desc.size() - open - 2);
      named.replace(u';', u' ');
      if (named.simplified() == pats.simplified()) desc = desc.left(open).trimmed();
    }
    out << desc + " (" + pats + ")";
  }
  return out;
}

namespace {

FileDialogResult makeResult(const QString& path, int filterIndex) {
  FileDialogResult r;
  r.ok = true;
  r.fileName = path;
  r.fileTitle = QFileInfo(path).fileName();
  r.filterIndex = filterIndex;
  return r;
}

// ---- Names that look alike
// A name's bytes that are no UTF-8 show as their Windows-1252 letters: two files of
// one folder may then look alike ("Z\xE4hler.inc" and "Z\xC3\xA4hler.inc"), and Qt's
// own list shows only names in UTF-8. What the dialog and its question name must
// tell such names apart.

// The bytes of a name that are no UTF-8.
QStringList rawBytes(const QString& name) {
  QStringList bytes;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !name[i - 1].isHighSurrogate()))
      bytes << QString::number(c - 0xDC00, 16).toUpper();
  }
  return bytes;
}

// The path as the user reads it, with how its name is spelt.
QString spelt(const QString& path) {
  const QStringList bytes = rawBytes(path.mid(path.lastIndexOf(u'/') + 1));
  if (bytes.isEmpty()) return path + QString::fromUtf8(texts::SpeltUtf8);
  return path + QString::fromUtf8(bytes.size() == 1 ? texts::SpeltAnsi1 : texts::SpeltAnsiN) + bytes.join(u' ') + u')';
}

bool isFolder(const QString& path) {
  struct stat st;
  return ::stat(toFileName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The other entries of the path's folder whose names look like its name, as paths.
QStringList lookAlikes(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
  const QString name = path.mid(slash + 1);
  const QString looks = shownName(name);
  QStringList found;
  DIR* dir = ::opendir(toFileName(folder).c_str());
  if (!dir) return found;
  while (const dirent* e = ::readdir(dir)) {
    const QString other = fromFileName(e->d_name);
    if (other != name && shownName(other) == looks) found << path.left(slash + 1) + other;
  }
  ::closedir(dir);
  found.sort();
  return found;
}

// The file a name chosen in the save dialog means. The proposal's name, which the name
// field showed as its letters, is the proposal's own bytes (in whatever folder the user
// chose), also where a file under the letters themselves lies there: unless the user
// picked that one in the list.
QString meantFile(const QString& chosen, const QString& proposed, bool pickedInList) {
  const QString own = proposed.mid(proposed.lastIndexOf(u'/') + 1);
  const qsizetype slash = chosen.lastIndexOf(u'/');
  if (pickedInList || own == shownName(own) || chosen.mid(slash + 1) != shownName(own)) return chosen;
  return chosen.left(slash + 1) + own;
}

// What the save dialog returns for the file meant, once the user agrees to replace
// what is there, or to make it beside a file that looks the same; nothing while they
// don't, and the dialog stays. The question names the file it writes, and where
// another looks the same, how each is spelt.
std::optional<QString> saveName(const FileDialogRequest& rq, const QString& path, const QString& title) {
  if (!(rq.flags & FileOverwritePrompt)) return path;
  struct stat st;
  const bool there = ::stat(toFileName(path).c_str(), &st) == 0;
  const QStringList twins = lookAlikes(path);
  if (!there && twins.isEmpty()) return path;
  QString question = twins.isEmpty() ? path : spelt(path);
  question += QString::fromUtf8(there ? texts::OverwritePrompt : texts::NewBesideTwin);
  for (const QString& t : twins)
    question += u'\n' + QString::fromUtf8(texts::TwinsUntouched) + spelt(t) +
                (isFolder(t) ? QString::fromUtf8(texts::TwinIsFolder) : QString());
  if (msgBox(question, MsgYesNo | MsgExclamation, title) != MsgYes) return std::nullopt;
  return path;
}

// A name with * or ? in the name box filters the list by that pattern (in the folder it
// names, if any) instead of being taken as a file name.
class PatternFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  // The proposal as the name field shows it: a byte with no letter shows as "?" there,
  // and kept as shown it is that name, not a pattern.
  void setShownProposal(const QString& name) { proposal_ = name; }

 protected:
  void accept() override {
    if (applyPattern()) return;
    // Qt goes by the letters: a folder under them would be entered, though the kept
    // name means the document's own file.
    taken_.clear();
    if (acceptMode() == AcceptSave && edit_) {
      const QString typed = edit_->text().trimmed();
      const QString chosen = typed.isEmpty() ? QString() : QDir(directory().absolutePath()).filePath(typed);
      if (!chosen.isEmpty() && meant(chosen) != chosen) {
        taken_ = meant(chosen);
        QDialog::accept();
        return;
      }
    }
    QFileDialog::accept();
  }
  // Open dialogs for existing files grey their button for a pattern; Enter still filters.
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && applyPattern()) return;
    QFileDialog::keyPressEvent(e);
  }

 private:
  bool applyPattern() {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* files = findChild<QFileSystemModel*>();
    if (!edit || !files) return false;
    const QString typed = edit->text().trimmed();
    const QFileInfo fi(QDir(directory()).filePath(typed));
    const QString name = fi.fileName();
    if (!(name.contains(u'*') || name.contains(u'?')) || fi.exists() || typed == proposal_) return false;
    if (typed.contains(u'/')) {
      if (!fi.dir().exists()) return false;
      setDirectory(fi.absolutePath());
    }
    files->setNameFilters(name.split(u';', Qt::SkipEmptyParts));
    edit->clear();
    return true;
  }
  QString proposal_;

 public:
  // Save dialogs: a name that looks like another in the folder is shown with how each
  // is spelt and which one it means, as the name field and Qt's list cannot tell them
  // apart (the list shows names in UTF-8 only). Call once the proposal is selected.
  void showLookAlikes(const QString& proposed) {
    proposed_ = proposed;
    edit_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    view_ = findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!edit_ || !view_ || !grid) return;
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lookAlikes"));
    note_->setTextFormat(Qt::PlainText);
    note_->hide();
    grid->addWidget(note_, grid->rowCount(), 0, 1, grid->columnCount());
    auto* later = new QTimer(this);
    later->setSingleShot(true);
    later->setInterval(0);
    connect(later, &QTimer::timeout, this, [this] { updateLookAlikes(); });
    auto again = [later] { later->start(); };
    connect(edit_, &QLineEdit::textChanged, later, again);
    connect(edit_, &QLineEdit::textEdited, this, [this] { pickedInList_ = false; });
    // Only a file picked in the list counts, in the folder it was picked in.
    connect(this, &QFileDialog::directoryEntered, this, [this, later] {
      pickedInList_ = false;
      later->start();
    });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, later] {
      if (view_->hasFocus()) pickedInList_ = fileSelected();
      later->start();
    });
    again();
  }
  bool fileSelected() const {
    for (const QModelIndex& row : view_->selectionModel()->selectedRows())
      if (!QFileInfo(row.data(QFileSystemModel::FilePathRole).toString()).isDir()) return true;
    return false;
  }
  // The file the name chosen means.
  QString meant(const QString& chosen) const { return meantFile(chosen, proposed_, pickedInList_); }
  // The name the dialog was closed with ("" when cancelled).
  QString taken() const {
    if (!taken_.isEmpty()) return taken_;
    return selectedFiles().isEmpty() ? QString() : selectedFiles().first();
  }

 private:
  void updateLookAlikes() {
    const QString typed = edit_->text().trimmed();
    const QString chosen = typed.isEmpty() ? QString() : QDir(directory().absolutePath()).filePath(typed);
    const QString path = chosen.isEmpty() ? QString() : meant(chosen);
    const QStringList twins = path.isEmpty() ? QStringList() : lookAlikes(path);
    if (twins.isEmpty()) {
      note_->hide();
      return;
    }
    static const QLocale german(QLocale::German, QLocale::Germany);
    QString text = QString::fromUtf8(texts::TwinsHeading);
    QStringList all = twins;
    all << path;
    all.sort();
    for (const QString& p : all) {
      text += QStringLiteral("\n\u2022 ") + spelt(p.mid(p.lastIndexOf(u'/') + 1));
      struct stat st;
      if (::stat(toFileName(p).c_str(), &st) != 0) text += QString::fromUtf8(texts::TwinNew);
      else if (S_ISDIR(st.st_mode)) text += QString::fromUtf8(texts::TwinIsFolder);
      else text += QStringLiteral(", ") + german.formattedDataSize(st.st_size);
      if (p == path) text += QString::fromUtf8(texts::TwinMeant);
      if (!rawBytes(p.mid(p.lastIndexOf(u'/') + 1)).isEmpty()) text += QString::fromUtf8(texts::TwinNotListed);
    }
    note_->setText(shownName(text));
    note_->show();
    // The list marks the file under the letters: where another is meant, it marks none,
    // and the button saves where Qt would open a folder under the letters.
    if (path != chosen) {
      view_->selectionModel()->clearSelection();
      if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        for (QAbstractButton* b : buttons->buttons())
          if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setText(QString::fromUtf8(texts::FileSave));
    }
  }

  QString proposed_;
  QString taken_;
  bool pickedInList_ = false;
  QLineEdit* edit_ = nullptr;
  QTreeView* view_ = nullptr;
  QLabel* note_ = nullptr;
};

FileDialogResult fileDialog(const FileDialogRequest& rq, bool save) {
  const QStringList filters = qtNameFilters(rq.filter);
  const int index = (rq.filterIndex >= 1 && rq.filterIndex <= filters.size()) ? rq.filterIndex : 1;
  const QString title = rq.dialogTitle.isEmpty()
      ? QString::fromUtf8(save ? texts::FileSaveAs : texts::FileOpen) : rq.dialogTitle;
  if (DialogScript::installed()) {
    // An answer stands for what the user chose in the dialog; a refused replacement
    // takes the next one.
    for (;;) {
      auto a = DialogScript::take({save ? DialogKind::SaveFile : DialogKind::OpenFile, title,
                                   shownName(rq.fileName), 0});
      script().fileDialogFolder = rq.initDir;
      if (a.cancel) return {};
      const std::optional<QString> path = save ? saveName(rq, meantFile(a.text, rq.fileName, false), title) : a.text;
      if (path) return makeResult(*path, a.number > 0 ? a.number : index);
    }
  }
  guardQtSettings();
  PatternFileDialog dlg(dialogParent(), title);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  germanDetailColumns(dlg);
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(!save && (rq.flags & FileFileMustExist) ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
  dlg.setLabelText(QFileDialog::Accept, QString::fromUtf8(save ? texts::FileSave : texts::FileOpen));
  dlg.setLabelText(QFileDialog::Reject, QString::fromUtf8(texts::Cancel));
  dlg.setLabelText(QFileDialog::FileName, QString::fromUtf8(texts::FileNameLabel));
  dlg.setLabelText(QFileDialog::FileType, QString::fromUtf8(texts::FileTypeLabel));
  dlg.setLabelText(QFileDialog::LookIn, QString::fromUtf8(texts::LookInLabel));
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters[index - 1]);
  }
  // A proposed name with a folder is the caller's choice of place: it wins over the
  // remembered start folder, so Enter saves where the caller proposed.
  QFileInfo preset(rq.fileName);
  if (rq.fileName.contains(u'/') && preset.dir().exists()) dlg.setDirectory(preset.absolutePath());
  else if (!rq.initDir.isEmpty()) dlg.setDirectory(rq.initDir);
  if (!rq.fileName.isEmpty()) {
    dlg.selectFile(shownName(preset.fileName()));
    dlg.setShownProposal(shownName(preset.fileName()));
  }
  if (save) dlg.showLookAlikes(rq.fileName);
  for (;;) {
    if (dlg.exec() != QDialog::Accepted || dlg.taken().isEmpty()) return {};
    const QString path = dlg.taken();
    QFileInfo fi(path);
    if ((rq.flags & FilePathMustExist) && !fi.dir().exists()) {
      msgBox(QString::fromUtf8(texts::PathMustExist), MsgOkOnly | MsgExclamation, title);
      continue;
    }
    if (!save && (rq.flags & FileFileMustExist) && !fi.exists()) {
      msgBox(path + "\n" + QString::fromUtf8(texts::FileMustExist), MsgOkOnly | MsgExclamation, title);
      continue;
    }
    const std::optional<QString> name = save ? saveName(rq, dlg.meant(path), title) : path;
    if (!name) continue;
    const int chosen = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return makeResult(*name, chosen > 0 ? chosen : index);
  }
}

}  // namespace

FileDialogResult showOpenDialog(const FileDialogRequest& rq) { return fileDialog(rq, false); }
FileDialogResult showSaveDialog(const FileDialogRequest& rq) { return fileDialog(rq, true); }

// ---- Print, font, colour -------------------------------------------------------------

PrintResult showPrintDialog(const PrintRequest& rq) {
  if (DialogScript::installed()) {
    auto a = DialogScript::take({DialogKind::Print, QString::fromUtf8(texts::Print), {}, 0});
    if (a.cancel) return {};
    PrintResult r;
    r.ok = true;
    r.selectionOnly = a.number != 0;
    r.printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    r.printer->setOutputFormat(QPrinter::PdfFormat);
    r.printer->setOutputFileName(a.text.isEmpty()
        ? QDir::temp().filePath(QString("tavrin-print-%1.pdf").arg(QCoreApplication::applicationPid()))
        : a.text);
    return r;
  }
  guardQtSettings();
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dlg(printer.get(), dialogParent());
  dlg.setWindowTitle(QString::fromUtf8(texts::Print));
  dlg.setOption(QAbstractPrintDialog::PrintSelection, rq.allowSelection);
  if (rq.selectionPreselected && rq.allowSelection) dlg.setPrintRange(QAbstractPrintDialog::Selection);
  // Qt's own check of a file to print to opens it for appending: a FIFO there would
  // hold the program, a link would be followed. The file gets ours instead; printers
  // keep Qt's.
  auto* buttons = dlg.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* fileName = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (buttons && fileName &&
      QObject::disconnect(buttons, SIGNAL(accepted()), &dlg, SLOT(_q_checkFields()))) {
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&dlg, fileName] {
      if (!fileName->isEnabled()) QMetaObject::invokeMethod(&dlg, "_q_checkFields");
      else if (acceptPrintFile(fileName->text())) dlg.accept();
    });
  }
  if (dlg.exec() != QDialog::Accepted) return {};
  PrintResult r;
  r.ok = true;
  r.selectionOnly = dlg.printRange() == QAbstractPrintDialog::Selection;
  r.printer = printer;
  return r;
}

bool acceptPrintFile(const QString& path) {
  const QString title = QString::fromUtf8(texts::Print);
  struct stat st;
  const int e = path.isEmpty() ? ENOENT : ::lstat(toFileName(path).c_str(), &st) == 0 ? 0 : errno;
  // A new file: the print says so if its folder will not take it.
  if (e == ENOENT && !path.isEmpty()) return true;
  if (e) {
    msgBox(fileErrorText(e, path), MsgOkOnly | MsgCritical, title);
    return false;
  }
  if (notAFileAt(path)) {
    msgBox(fileErrorText(runtime::kNotRegularFile, path), MsgOkOnly | MsgCritical, title);
    return false;
  }
  // Qt's own question, in the language of its dialog.
  const QString question =
      QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?").arg(path);
  return msgBox(question, MsgYesNo | MsgQuestion, title) == MsgYes;
}

namespace {

// Qt's PDF writer does not say when its writes fail (a full temporary folder): the
// copy counts only when it is a whole PDF. Its end is written last, and the cross
// reference it names lies where the writer counted it, so a short or holed copy fails.
bool wholePdf(std::string_view pdf) {
  if (pdf.substr(0, 5) != "%PDF-") return false;
  size_t end = pdf.size();
  while (end > 0 && (pdf[end - 1] == '\n' || pdf[end - 1] == '\r' || pdf[end - 1] == ' ')) --end;
  pdf = pdf.substr(0, end);
  if (pdf.size() < 5 || pdf.substr(pdf.size() - 5) != "%%EOF") return false;
  const size_t at = pdf.rfind("startxref");
  if (at == std::string_view::npos) return false;
  size_t i = at + 9, offset = 0;
  while (i < pdf.size() && (pdf[i] == '\r' || pdf[i] == '\n' || pdf[i] == ' ')) ++i;
  const size_t digits = i;
  for (; i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9' && i - digits < 15; ++i) offset = offset * 10 + (pdf[i] - '0');
  return i > digits && offset < at && pdf.substr(offset, 4) == "xref";
}

}  // namespace

QString printTo(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
  const QString target = printer.outputFileName();
  if (target.isEmpty()) {
    paint(printer);
    return {};
  }
  if (notAFileAt(target)) return fileErrorText(runtime::kNotRegularFile, target);
  const QString folder = privateFolder();
  if (folder.isEmpty()) return fileErrorText(EACCES, QDir::tempPath());
  static int count = 0;
  const QString own = QDir(folder).filePath(QStringLiteral("druck%1.pdf").arg(++count));
  printer.setOutputFileName(own);
  struct Back {  // the printer names the user's file again, whatever happens
    QPrinter& p;
    const QString& name;
    ~Back() { p.setOutputFileName(name); }
  } back{printer, target};
  paint(printer);
  std::string bytes;
  const auto status = runtime::readFileChecked(toFileName(own), bytes, size_t(1) << 30);
  const bool whole = status == runtime::ReadStatus::Ok && printer.printerState() != QPrinter::Error && wholePdf(bytes);
  // Asked while the short copy still takes its room.
  struct statvfs vfs;
  const bool full = !whole && ::statvfs(toFileName(folder).c_str(), &vfs) == 0 && vfs.f_bavail == 0;
  QFile::remove(own);
  if (!whole) return fileErrorText(full ? ENOSPC : EIO, target);
  if (const int e = putInPlace(target, bytes)) return fileErrorText(e, target);
  return {};
}

FontResult showFontDialog(const FontSpec& initial) {
  if (DialogScript::installed()) {
    auto a = DialogScript::take({DialogKind::Font, QString::fromUtf8(texts::Font), initial.name, 0});
    if (a.cancel) return {false, initial};
    return {true, a.font};
  }
  QFont f(initial.name);
  f.setPointSizeF(initial.size > 0 ? initial.size : 10);
  f.setBold(initial.bold);
  f.setItalic(initial.italic);
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, f, dialogParent(), QString::fromUtf8(texts::Font));
  if (!ok) return {false, initial};
  return {true, FontSpec{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()}};
}

ColorResult showColorDialog(OleColor initial) {
  if (DialogScript::installed()) {
    auto a = DialogScript::take({DialogKind::Color, QString::fromUtf8(texts::Color), {}, 0});
    if (a.cancel) return {false, initial};
    return {true, static_cast<OleColor>(a.number)};
  }
  guardQtSettings();
  QColor c = QColorDialog::getColor(toQColor(initial), dialogParent(), QString::fromUtf8(texts::Color));
  if (!c.isValid()) return {false, initial};
  return {true, fromQColor(c)};
}

}  // namespace tavrin::platform
