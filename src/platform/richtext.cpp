// Rich-text edit control on QTextEdit. Programmatic changes are gathered in one
// edit block that closes when control returns to the event loop (or when the
// layout is needed), so colouring thousands of lines lays the text out once.
#include "platform/richtext.h"

#include <climits>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/paragraphlayout.h"
#include "platform/rtf.h"
#include "runtime/codec.h"
#include "runtime/error.h"
#include "runtime/textfile.h"

namespace tavrin::platform {

namespace {

constexpr char16_t kObjectChar = 0xFFFC;

QString fromCp1252(std::string_view bytes) {
  QString s;
  s.reserve(qsizetype(bytes.size()));
  for (unsigned char b : bytes)
    s.append(b == static_cast<unsigned char>(RichTextBox::kPictureChar)
                 ? QChar(kObjectChar)
                 : QChar(char16_t(runtime::cp1252ToUnicode(b))));
  return s;
}

// Pictures become kPictureChar, or are left out with dropPictures.
std::string toCp1252(const QString& s, bool dropPictures = false) {
  std::string out;
  out.reserve(size_t(s.size()));
  for (QChar c : s) {
    if (c.unicode() == kObjectChar) {
      if (!dropPictures) out += RichTextBox::kPictureChar;
    } else {
      const int b = runtime::unicodeToCp1252(c.unicode());
      out += b >= 0 ? char(b) : '?';
    }
  }
  return out;
}

bool isPicture(const QTextCharFormat& f) { return f.isImageFormat() || f.hasProperty(rtf::PictKind); }

// The format of text beside a picture: Qt hands typed text the picture's format,
// which must not make the text a picture when it is put back.
QTextCharFormat textFormat(const QTextCharFormat& f) {
  if (!isPicture(f)) return f;
  QTextCharFormat out;
  const QMap<int, QVariant> props = f.properties();
  for (auto it = props.begin(); it != props.end(); ++it) {
    const int k = it.key();
    if (k == QTextFormat::ObjectType || k == QTextFormat::ObjectIndex) continue;
    if (k >= QTextFormat::ImageName && k < QTextFormat::ImageName + 0x100) continue;
    if (k >= rtf::PictKind && k <= rtf::PictScaleY) continue;
    out.setProperty(k, it.value());
  }
  return out;
}

void addRun(std::vector<std::pair<int, QTextCharFormat>>& runs, int off, const QTextCharFormat& f) {
  if (!runs.empty() && runs.back().second == f) return;
  if (!runs.empty() && runs.back().first == off) runs.back().second = f;
  else runs.emplace_back(off, f);
}

// Line breaks of any kind become '\n' (one paragraph break each); picture
// placeholders are dropped.
QString normalizeForInsert(const QString& s) {
  // Written in place: a whole text of megabytes passes through here.
  QString out(s.size(), Qt::Uninitialized);
  QChar* d = out.data();
  const QChar* p = s.constData();
  const QChar* const end = p + s.size();
  for (; p != end; ++p) {
    const QChar c = *p;
    if (c == QLatin1Char('\r')) {
      *d++ = QLatin1Char('\n');
      if (p + 1 != end && p[1] == QLatin1Char('\n')) ++p;
    } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      *d++ = QLatin1Char('\n');
    } else if (c.unicode() != kObjectChar) {
      *d++ = c;
    }
  }
  out.truncate(d - out.constData());
  return out;
}

int twipsToPx(int twips) { return int(std::lround(twips / rtf::kTwipsPerPixel)); }
int pxToTwips(double px) { return int(std::lround(px * rtf::kTwipsPerPixel)); }

bool altOnly(const QKeyEvent* e) {
  return (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
}

// Character code of the key's text, or 0 for keys that type nothing.
int vbKeyAscii(const QKeyEvent* e) {
  if (altOnly(e)) return 0;  // Alt with a key is a command, never typing
  if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return e->key() - Qt::Key_A + 1;
  switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString t = e->text();
  if (t.isEmpty() || t[0].unicode() < 0x20 || t[0].unicode() == 0x7F) return 0;
  const int b = runtime::unicodeToCp1252(t[0].unicode());
  return b > 0 ? b : int('?');
}

// Keys that may change the text (a key not foreseen here that does ends the undo
// history instead of leaving a wrong step in it).
bool mayEdit(const QKeyEvent* e) {
  if (!e->text().isEmpty() && !(e->modifiers() & Qt::ControlModifier)) return true;
  switch (e->key()) {
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Insert:
      return true;
    default:
      break;
  }
  for (QKeySequence::StandardKey k : {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::DeleteEndOfLine,
                                      QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
                                      QKeySequence::DeleteCompleteLine, QKeySequence::InsertParagraphSeparator,
                                      QKeySequence::InsertLineSeparator})
    if (e->matches(k)) return true;
  return false;
}

std::function<void()>& errorReporter() {
  static std::function<void()> reporter;
  return reporter;
}

}  // namespace

// ------------------------------------------------------------------ keys

int shiftOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

int mouseButtonsOf(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int keyCodeOf(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Plus: case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
  }
}

// ------------------------------------------------------------------ editor

namespace {

// The device the text layout measures with: the viewport's resolution, looked
// up once per screen instead of for every line of every relayout (a widget
// deep inside a window asks its way up to the screen each time).
class LayoutDevice : public QPaintDevice {
 public:
  explicit LayoutDevice(const QWidget* w) : w_(w) {}
  void forget() { known_ = false; }
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return w_->width();
      case PdmHeight: return w_->height();
      case PdmWidthMM: return w_->widthMM();
      case PdmHeightMM: return w_->heightMM();
      default: break;
    }
    if (!known_) {
      dpiX_ = w_->logicalDpiX();
      dpiY_ = w_->logicalDpiY();
      physX_ = w_->physicalDpiX();
      physY_ = w_->physicalDpiY();
      depth_ = w_->depth();
      // A widget does not answer the colour count itself; derive it from the depth.
      colors_ = depth_ >= 31 ? INT_MAX : 1 << depth_;
      ratio_ = w_->devicePixelRatio();
      known_ = true;
    }
    switch (m) {
      case PdmDpiX: return dpiX_;
      case PdmDpiY: return dpiY_;
      case PdmPhysicalDpiX: return physX_;
      case PdmPhysicalDpiY: return physY_;
      case PdmDepth: return depth_;
      case PdmNumColors: return colors_;
      case PdmDevicePixelRatio: return int(ratio_);
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale() * ratio_);
      default: return 0;
    }
  }

 private:
  const QWidget* w_;
  mutable bool known_ = false;
  mutable int dpiX_ = 0, dpiY_ = 0, physX_ = 0, physY_ = 0, depth_ = 0, colors_ = 0;
  mutable qreal ratio_ = 1;
};

}  // namespace

class RichTextEditor : public QTextEdit {
 public:
  explicit RichTextEditor(RichTextBox* box) : QTextEdit(box), box_(box), device_(viewport()) {
    document()->documentLayout()->setPaintDevice(&device_);
  }
  ~RichTextEditor() override { document()->documentLayout()->setPaintDevice(viewport()); }
  void measureWith(QAbstractTextDocumentLayout* layout) { layout->setPaintDevice(&device_); }
  // The control is going away: from now on this is a plain text edit.
  void detach() { box_ = nullptr; }
  RichTextEditor(const RichTextEditor&) = delete;
  RichTextEditor& operator=(const RichTextEditor&) = delete;

  // Runs an event of the user; failures of the handlers stop here.
  template <typename F>
  void user(F&& body) {
    box_->userActionStart();
    try {
      body();
    } catch (...) {
      if (errorReporter()) errorReporter()();
    }
    try {
      box_->userActionEnd();
    } catch (...) {
      if (errorReporter()) errorReporter()();
    }
  }

 protected:
  bool event(QEvent* e) override {
    if (!box_) return QTextEdit::event(e);
    flushFor(e);
    // Another screen or window may bring another resolution.
    if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::ParentChange ||
        e->type() == QEvent::Show)
      device_.forget();
    return QTextEdit::event(e);
  }
  bool viewportEvent(QEvent* e) override {
    if (!box_) return QTextEdit::viewportEvent(e);
    flushFor(e);
    return QTextEdit::viewportEvent(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    user([&] {
      int code = keyCodeOf(e);
      if (code != 0) {
        emit box_->KeyDown(code, shiftOf(e->modifiers()));
        if (code == 0) {
          e->accept();
          return;
        }
      }
      const int original = vbKeyAscii(e);
      int ascii = original;
      if (ascii != 0) {
        emit box_->KeyPress(ascii);
        if (ascii == 0) {
          e->accept();
          return;
        }
        if (ascii != original) {
          if (!isReadOnly() && ascii >= 0x20 && roomFor(1)) {
            box_->flush();
            box_->snapshotForUser();
            box_->typeAsTextBesidePictures(true);
            textCursor().insertText(QString(QChar(char16_t(runtime::cp1252ToUnicode(uint8_t(ascii))))));
          }
          e->accept();
          return;
        }
      }
      if (altOnly(e) && !e->text().isEmpty() && e->text()[0].isPrint()) {
        e->ignore();  // left to menus and the window
        return;
      }
      const bool types = !e->text().isEmpty() && e->text()[0].unicode() >= 0x20 &&
                         !(e->modifiers() & Qt::ControlModifier);
      if (types && !roomFor(int(e->text().size()))) {
        e->accept();
        return;
      }
      box_->flush();  // the handlers may have moved the selection
      if (!isReadOnly()) {
        const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
        if (m == Qt::ControlModifier && e->key() == Qt::Key_Z) {
          box_->undo();
          e->accept();
          return;
        }
        if ((m == Qt::ControlModifier && e->key() == Qt::Key_Y) ||
            (m == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_Z)) {
          box_->redo();
          e->accept();
          return;
        }
      }
      if (!isReadOnly() && mayEdit(e)) box_->snapshotForUser();
      if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() != Qt::NoModifier) {
        // Every Enter starts a new paragraph (no soft line breaks).
        QKeyEvent plain(QEvent::KeyPress, e->key(), Qt::NoModifier, QStringLiteral("\r"));
        QTextEdit::keyPressEvent(&plain);
        return;
      }
      if (!isReadOnly()) {
        // Tab and Enter put text in as typing does: over or beside pictures, as text.
        const bool putsText = types || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Return ||
                              e->key() == Qt::Key_Enter;
        box_->typeAsTextBesidePictures(putsText);
      }
      QTextEdit::keyPressEvent(e);
    });
  }

  void keyReleaseEvent(QKeyEvent* e) override {
    user([&] {
      QTextEdit::keyReleaseEvent(e);
      int code = keyCodeOf(e);
      if (code != 0) emit box_->KeyUp(code, shiftOf(e->modifiers()));
    });
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    user([&] {
      box_->snapshotForUser();
      box_->typeAsTextBesidePictures(!e->commitString().isEmpty() || !e->preeditString().isEmpty());
      QTextEdit::inputMethodEvent(e);
    });
  }

  void mousePressEvent(QMouseEvent* e) override {
    user([&] {
      box_->notePress();
      QTextEdit::mousePressEvent(e);
      emit box_->MouseDown(mouseButtonsOf(e->button()), shiftOf(e->modifiers()),
                           e->position().x() * rtf::kTwipsPerPixel, e->position().y() * rtf::kTwipsPerPixel);
    });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    user([&] {
      QTextEdit::mouseMoveEvent(e);
      emit box_->MouseMove(mouseButtonsOf(e->buttons()), shiftOf(e->modifiers()),
                           e->position().x() * rtf::kTwipsPerPixel, e->position().y() * rtf::kTwipsPerPixel);
    });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    user([&] {
      box_->takePressAsEventStart();
      QTextEdit::mouseReleaseEvent(e);
      emit box_->MouseUp(mouseButtonsOf(e->button()), shiftOf(e->modifiers()),
                         e->position().x() * rtf::kTwipsPerPixel, e->position().y() * rtf::kTwipsPerPixel);
      if (e->button() == Qt::LeftButton) emit box_->Click();
    });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    user([&] {
      box_->notePress();
      QTextEdit::mouseDoubleClickEvent(e);
      emit box_->DblClick();
    });
  }
  void dropEvent(QDropEvent* e) override {
    user([&] {
      // A move within the text removes the selection and inserts at the drop point.
      box_->snapshotForUser(cursorForPosition(e->position().toPoint()).position());
      box_->userInserts_ = true;
      QTextEdit::dropEvent(e);
    });
  }

  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source->hasFormat(QStringLiteral("text/rtf")) || source->hasFormat(QStringLiteral("application/rtf")) ||
           source->hasHtml() || source->hasImage() || source->hasText();
  }

  QMimeData* createMimeDataFromSelection() const override {
    auto* m = new QMimeData;
    QString t = textCursor().selection().toPlainText();
    t.remove(QChar(kObjectChar));
    m->setText(t);
    const QTextCursor c = textCursor();
    const std::string r = rtf::write(*document(), c.selectionStart(), c.selectionEnd());
    m->setData(QStringLiteral("text/rtf"), QByteArray(r.data(), qsizetype(r.size())));
    return m;
  }

  // Paste and drop: RTF, HTML and plain text land as flat paragraphs with the
  // formats this control knows; tables, lists and frames are flattened.
  void insertFromMimeData(const QMimeData* source) override {
    user([&] {
      if (isReadOnly()) return;
      if (!box_->snapValid_) box_->snapshotForUser();  // a middle click's paste
      box_->userInserts_ = true;
      // Plain text put over or beside pictures is text in the text's format, as typed.
      box_->typeAsTextBesidePictures(true);
      QTextCursor c = textCursor();
      c.beginEditBlock();
      bool done = false;
      for (const char* type : {"text/rtf", "application/rtf"}) {
        if (done || !source->hasFormat(QLatin1String(type))) continue;
        const QByteArray data = source->data(QLatin1String(type));
        done = rtf::insert(c, std::string_view(data.constData(), size_t(data.size())), false);
      }
      if (!done && source->hasHtml()) {
        QTextDocument tmp;
        tmp.setHtml(source->html());
        insertFlattened(c, tmp);
        done = true;
      }
      if (!done && source->hasImage()) {
        rtf::insertPicture(c, qvariant_cast<QImage>(source->imageData()));
        done = true;
      }
      if (!done && source->hasText()) {
        QString t = normalizeForInsert(source->text());
        const int room = box_->maxLength_ > 0 ? box_->maxLength_ - (box_->vbLength() - box_->SelLength()) : -1;
        if (room >= 0 && t.size() > room) t.truncate(std::max(0, room));
        c.insertText(t);
      }
      c.endEditBlock();
      setTextCursor(c);
    });
  }

  // A hidden selection is taken off the screen while the control has no
  // focus; the control's own selection stays.
  void focusOutEvent(QFocusEvent* e) override {
    QTextEdit::focusOutEvent(e);
    if (box_ && box_->hideSelection_ && !box_->selectionHidden_) {
      box_->selectionHidden_ = true;
      box_->syncWidgetCursor();
    }
  }
  void focusInEvent(QFocusEvent* e) override {
    if (box_ && box_->selectionHidden_) {
      box_->selectionHidden_ = false;
      box_->syncWidgetCursor();
    }
    QTextEdit::focusInEvent(e);
  }

 private:
  void flushFor(QEvent* e) {
    switch (e->type()) {
      case QEvent::Timer:
      case QEvent::MetaCall:
      case QEvent::DeferredDelete:
      case QEvent::ChildAdded:
      case QEvent::ChildRemoved:
      case QEvent::ChildPolished:
        return;
      default:
        box_->flush();
    }
  }

  bool roomFor(int n) const {
    if (box_->maxLength_ <= 0) return true;
    return box_->vbLength() - box_->SelLength() + n <= box_->maxLength_;
  }

  static void insertFlattened(QTextCursor& c, const QTextDocument& src) {
    bool first = true;
    for (QTextBlock b = src.begin(); b.isValid(); b = b.next()) {
      if (!first) c.insertBlock();
      first = false;
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        if (f.isImageFormat()) continue;  // pictures of pasted HTML would be fetched from elsewhere
        QTextCharFormat g;
        const QStringList fams = f.fontFamilies().toStringList();
        if (!fams.isEmpty()) g.setFontFamilies(QStringList{fams.first()});
        if (f.hasProperty(QTextFormat::FontPointSize)) g.setFontPointSize(f.fontPointSize());
        if (f.hasProperty(QTextFormat::FontWeight)) g.setFontWeight(f.fontWeight());
        if (f.hasProperty(QTextFormat::FontItalic)) g.setFontItalic(f.fontItalic());
        if (f.hasProperty(QTextFormat::ForegroundBrush)) g.setForeground(f.foreground().color());
        c.insertText(normalizeForInsert(frag.text()).remove(QLatin1Char('\n')), g);
      }
    }
  }

  RichTextBox* box_;
  LayoutDevice device_;
};

// ------------------------------------------------------------------ scopes

// Marks a programmatic change: the document's own change signals are not
// user edits.
class RichTextBox::ApiScope {
 public:
  explicit ApiScope(RichTextBox* b) : b_(b) { ++b_->apiDepth_; }
  ~ApiScope() { --b_->apiDepth_; }
  ApiScope(const ApiScope&) = delete;
  ApiScope& operator=(const ApiScope&) = delete;

 private:
  RichTextBox* b_;
};

// ------------------------------------------------------------------ box

RichTextBox::RichTextBox(QWidget* parent) : TwipsWidget(parent) {
  ed_ = new RichTextEditor(this);
  doc_ = ed_->document();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(ed_);
  setFocusProxy(ed_);
  doc_->setDocumentMargin(2);
  ed_->setTabStopDistance(720 / rtf::kTwipsPerPixel);
  ed_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  {
    // Left to right throughout: otherwise every relayout guesses each
    // paragraph's direction from its characters, all the way to the end.
    QTextOption o = doc_->defaultTextOption();
    o.setTextDirection(Qt::LeftToRight);
    doc_->setDefaultTextOption(o);
  }
  ed_->setContextMenuPolicy(Qt::PreventContextMenu);
  ed_->viewport()->setMouseTracking(true);
  // The control keeps its own history: Qt's drops everything at every colouring.
  doc_->setUndoRedoEnabled(false);
  sel_ = QTextCursor(doc_);

  connect(doc_, &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
  // Edits of the user that no key, mouse or paste event wraps (undo from elsewhere).
  connect(doc_, &QTextDocument::contentsChanged, this, [this] {
    if (!userChange_ || apiDepth_ > 0 || userDepth_ > 0 || flushing_) return;
    userChange_ = false;
    pendingChange_ = true;
    try {
      emitPending();
    } catch (...) {
      if (errorReporter()) errorReporter()();
    }
  });
  connect(ed_, &QTextEdit::cursorPositionChanged, this, &RichTextBox::onWidgetCursorMoved);
  connect(ed_, &QTextEdit::selectionChanged, this, &RichTextBox::onWidgetCursorMoved);
  connectLayout();
}

void RichTextBox::connectLayout() {
  auto invalidateLines = [this] { linesValid_ = false; };
  connect(doc_->documentLayout(), &QAbstractTextDocumentLayout::update, this, invalidateLines);
  connect(doc_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, invalidateLines);
}

void RichTextBox::useParagraphLayout() {
  if (dynamic_cast<ParagraphLayout*>(doc_->documentLayout())) return;
  flush();
  auto* layout = new ParagraphLayout(doc_);
  ed_->measureWith(layout);
  layout->followView(ed_->verticalScrollBar());
  {
    ApiScope scope(this);  // the document reports its whole text as changed: not an edit
    doc_->setDocumentLayout(layout);  // the old layout goes, and its connections with it
  }
  connectLayout();
  linesValid_ = false;
}

int RichTextBox::displayLines(const QTextBlock& block) const {
  if (!batchOpen_)
    if (auto* p = dynamic_cast<ParagraphLayout*>(doc_->documentLayout())) return p->lineCount(block);
  const int c = block.layout()->lineCount();
  return c > 0 ? c : 1;
}

RichTextBox::~RichTextBox() {
  if (batchOpen_) {
    batchOpen_ = false;
    ++apiDepth_;
    batch_.endEditBlock();
  }
  // The editor dies with the widget base, after this object's own part: nothing
  // it sends on the way may reach this object any more.
  disconnect(doc_, nullptr, this, nullptr);
  disconnect(doc_->documentLayout(), nullptr, this, nullptr);
  disconnect(ed_, nullptr, this, nullptr);
  ed_->detach();
}

void RichTextBox::setErrorReporter(std::function<void()> reporter) {
  errorReporter() = std::move(reporter);
}

// ---- mapping

int RichTextBox::vbLength() const {
  return doc_->characterCount() - 1 + doc_->blockCount() - 1;
}

int RichTextBox::TextLength() const { return vbLength(); }

std::pair<int, int> RichTextBox::ChangedSpan() const {
  if (changedFrom_ < 0) return {-1, -1};
  const int last = doc_->characterCount() - 1;
  return {vbFromDoc(std::min(changedFrom_, last)), vbFromDoc(std::min(changedTo_, last))};
}

int RichTextBox::vbFromDoc(int p) const {
  p = std::clamp(p, 0, doc_->characterCount() - 1);
  return p + doc_->findBlock(p).blockNumber();
}

int RichTextBox::docFromVb(int v) const {
  v = std::clamp(v, 0, vbLength());
  // Largest block b whose start (position + b, since each earlier break is one
  // character longer here) lies at or before v.
  int lo = 0, hi = doc_->blockCount() - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (doc_->findBlockByNumber(mid).position() + mid <= v) lo = mid;
    else hi = mid - 1;
  }
  const QTextBlock b = doc_->findBlockByNumber(lo);
  const int off = v - (b.position() + lo);
  const int len = b.length() - 1;
  // The LF of a break has no document position of its own: a caret there
  // stays in front of the break, at the end of its line.
  return b.position() + std::min(off, len);
}

// VB text of the document positions [docFrom, docTo).
QString RichTextBox::vbText(int docFrom, int docTo) const {
  QString out;
  if (docTo <= docFrom) return out;
  for (QTextBlock b = doc_->findBlock(docFrom); b.isValid() && b.position() < docTo; b = b.next()) {
    const int bs = b.position();
    const QString t = b.text();
    const int a = std::max(docFrom, bs) - bs;
    const int e = std::min(docTo, bs + int(t.size())) - bs;
    if (e > a) out += QStringView(t).mid(a, e - a);
    const int sep = bs + int(t.size());
    if (sep >= docFrom && sep < docTo && b.next().isValid()) out += QLatin1String("\r\n");
  }
  return out;
}

// VB text of the VB positions [a, b): like vbText, but may start or end between CR and LF.
static QString vbSliceOf(const QTextDocument* doc, int a, int b) {
  QString out;
  if (b <= a) return out;
  int lo = 0, hi = doc->blockCount() - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (doc->findBlockByNumber(mid).position() + mid <= a) lo = mid;
    else hi = mid - 1;
  }
  QTextBlock blk = doc->findBlockByNumber(lo);
  int pos = blk.position() + lo;
  for (; blk.isValid() && pos < b; blk = blk.next()) {
    QString t = blk.text();
    if (blk.next().isValid()) t += QLatin1String("\r\n");
    const int s = std::max(a, pos) - pos;
    const int e = std::min(b, pos + int(t.size())) - pos;
    if (e > s) out += QStringView(t).mid(s, e - s);
    pos += int(t.size());
  }
  return out;
}

// ---- text

QString RichTextBox::TextQ() const {
  QString out;
  out.reserve(vbLength());
  {
    // One copy of the raw text, breaks widened, instead of a string per paragraph;
    // a text with frame marks takes the way below.
    const QString raw = doc_->toRawText();
    if (raw.size() == doc_->characterCount() - 1) {
      out.resize(vbLength());
      const QChar* s = raw.constData();
      const QChar* const end = s + raw.size();
      QChar* d = out.data();
      QChar* const dEnd = d + out.size();
      bool plain = true;
      for (; s != end; ++s) {
        const char16_t u = s->unicode();
        if (u == QChar::ParagraphSeparator) {
          if (dEnd - d < 2) { plain = false; break; }
          *d++ = QLatin1Char('\r');
          *d++ = QLatin1Char('\n');
        } else if (u == 0xfdd0 || u == 0xfdd1 || d == dEnd) {
          plain = false;
          break;
        } else {
          *d++ = *s;
        }
      }
      if (plain && d == dEnd) return out;
    }
    out = QString();
    out.reserve(vbLength());
  }
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
    out += b.text();
    if (b.next().isValid()) out += QLatin1String("\r\n");
  }
  return out;
}

std::string RichTextBox::Text() const { return toCp1252(TextQ()); }

std::string RichTextBox::PlainText() const { return toCp1252(TextQ(), true); }

void RichTextBox::setText(std::string_view text) { setTextQ(fromCp1252(text)); }

void RichTextBox::setTextQ(const QString& text) {
  const QString flat = normalizeForInsert(text);
  if (flat.size() + flat.count(QLatin1Char('\n')) == vbLength()) {
    // Only a text of the same length can be the same (a big text is not copied for nothing).
    QString asVb = flat;
    asVb.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (asVb == TextQ()) return;  // the same text: nothing changes, no Change
  }
  replaceAll(flat);
  emitPending();
}

void RichTextBox::replaceAll(const QString& flat) {
  ApiScope scope(this);
  apiEditStart();
  const QTextBlockFormat bf = doc_->firstBlock().blockFormat();
  QTextCursor c(doc_);
  c.select(QTextCursor::Document);
  c.removeSelectedText();
  c.setBlockFormat(bf);
  c.setBlockCharFormat(QTextCharFormat());
  c.setCharFormat(QTextCharFormat());
  c.insertText(flat, QTextCharFormat());
  noteBatchSpan(0, doc_->characterCount());
  pendingChange_ = true;
  setDocSelection(0, 0);
  clearHistory();
}

QString RichTextBox::SelTextQ() const { return vbText(selDocStart(), selDocEnd()); }
std::string RichTextBox::SelText() const { return toCp1252(SelTextQ()); }
void RichTextBox::setSelText(std::string_view text) { setSelTextQ(fromCp1252(text)); }

void RichTextBox::setSelTextQ(const QString& text) {
  replaceSelection(normalizeForInsert(text));
  emitPending();
}

void RichTextBox::replaceSelection(const QString& flat) {
  if (!sel_.hasSelection() && flat.isEmpty()) return;
  ApiScope scope(this);
  apiEditStart();
  // The inserted text takes the format of the selection's first character,
  // or the insertion format at the caret; beside a picture, that of the text
  // near it (a picture's font is no text's font).
  QTextCharFormat f;
  if (sel_.hasSelection()) {
    QTextCursor at(doc_);
    at.setPosition(std::min(selDocStart() + 1, doc_->characterCount() - 1));
    f = at.charFormat();
  } else {
    f = sel_.charFormat();
  }
  if (isPicture(f)) f = textFormatNear(selDocStart());
  QTextCursor c = sel_;
  const int from = c.selectionStart();
  const int anchorBefore = sel_.anchor(), posBefore = sel_.position();
  Edit e;
  e.pos = from;
  e.removed = snippet(from, c.selectionEnd());
  c.insertText(flat, f);
  noteBatchSpan(from, c.position());
  pendingChange_ = true;
  const int p = c.position();
  setDocSelection(p, p);
  e.inserted.text = flat;
  e.inserted.text.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
  if (!flat.isEmpty()) e.inserted.formats.emplace_back(0, f);
  record(std::move(e), Step::Other, anchorBefore, posBefore, p, p);
}

// ---- selection

int RichTextBox::selDocStart() const { return sel_.selectionStart(); }
int RichTextBox::selDocEnd() const { return sel_.selectionEnd(); }

int RichTextBox::SelStart() const { return vbFromDoc(selDocStart()); }

int RichTextBox::SelLength() const {
  if (!sel_.hasSelection()) return 0;
  return vbFromDoc(selDocEnd()) - vbFromDoc(selDocStart());
}

void RichTextBox::setSelStart(int pos) {
  const int p = docFromVb(std::max(0, pos));
  {
    ApiScope scope(this);
    setDocSelection(p, p);
  }
  emitPending();
}

void RichTextBox::setSelLength(int length) {
  const int start = SelStart();
  const int end = std::min(vbLength(), start + std::max(0, length));
  {
    ApiScope scope(this);
    setDocSelection(docFromVb(start), docFromVb(end));
  }
  emitPending();
}

void RichTextBox::select(int start, int length, bool caretAtStart) {
  start = std::clamp(start, 0, vbLength());
  const int end = std::min(vbLength(), start + std::max(0, length));
  {
    ApiScope scope(this);
    if (caretAtStart) setDocSelection(docFromVb(end), docFromVb(start));
    else setDocSelection(docFromVb(start), docFromVb(end));
  }
  emitPending();
}

bool RichTextBox::caretAtSelStart() const { return sel_.position() < sel_.anchor(); }

void RichTextBox::setDocSelection(int anchor, int position) {
  // Inside an update the selection moves within the open edit block: a cursor
  // moved outside one lays the text out up to its place and measures its line.
  if (updateDepth_ > 0) openBatch();
  sel_.setPosition(anchor);
  sel_.setPosition(position, QTextCursor::KeepAnchor);
  if (batchOpen_ || updateDepth_ > 0) {
    widgetCursorStale_ = true;
    scheduleFlush();
  } else {
    syncWidgetCursor();
  }
  noteSelection();
}

void RichTextBox::syncWidgetCursor() {
  ++syncing_;
  if (selectionHidden_) {
    QTextCursor c = sel_;
    c.clearSelection();
    ed_->setTextCursor(c);
  } else {
    ed_->setTextCursor(sel_);
  }
  --syncing_;
  widgetCursorStale_ = false;
}

void RichTextBox::noteSelection() {
  const int s = SelStart(), l = SelLength();
  if (s != lastSelStart_ || l != lastSelLength_) {
    lastSelStart_ = s;
    lastSelLength_ = l;
    pendingSelChange_ = true;
  }
}

void RichTextBox::emitPending() {
  if (apiDepth_ > 0) return;
  if (pendingSelChange_) {
    pendingSelChange_ = false;
    struct Raising {
      int& n;
      explicit Raising(int& c) : n(++c) {}
      ~Raising() { --n; }
    } raising(inSelChange_);
    emit SelChange();
  }
  // A handler of SelChange that moves the selection about learns of the text
  // change after it is done, not in the middle of its work.
  if (inSelChange_ > 0) return;
  if (pendingChange_) {
    pendingChange_ = false;
    emit Change();
    changedFrom_ = changedTo_ = -1;
  }
  if (undoStart_ >= 0) {
    const int start = undoStart_;
    undoStart_ = -1;
    emit UndoRedo(start, undoRemoved_, undoAdded_);
  }
}

void RichTextBox::onWidgetCursorMoved() {
  if (syncing_ > 0 || apiDepth_ > 0 || flushing_ || selectionHidden_) return;
  sel_ = ed_->textCursor();
  if (userDepth_ > 0) return;  // told when the user's event is done
  noteSelection();
  emitPending();
}

void RichTextBox::onContentsChange(int from, int removed, int added) {
  linesValid_ = false;
  if (!lineWrap_) keepLongLinesShaped(from, added);
  if (apiDepth_ > 0 || flushing_) return;
  if (removed == 0 && added == 0) return;
  // Only the user changes the document outside the API, and the user has no
  // way to change formats alone: this is a text edit.
  userChange_ = true;
  recordUserEdit(from, removed, added);
}

// Qt drops a line's shaped glyphs after laying it out and shapes the whole line again
// for every caret move and paint: a megabyte line then costs over 100 ms a key.
void RichTextBox::keepLongLinesShaped(int from, int added) {
  constexpr int kLongLine = 1000;
  for (QTextBlock b = doc_->findBlock(from); b.isValid() && b.position() <= from + added; b = b.next())
    if (b.length() > kLongLine) b.layout()->setCacheEnabled(true);
}

void RichTextBox::userActionStart() {
  flush();
  if (userDepth_++ == 0) {
    userGroup_ = ++serial_;
    userInserts_ = false;
    eventAnchor_ = sel_.anchor();
    eventPos_ = sel_.position();
  }
}

void RichTextBox::notePress() {
  pressAnchor_ = eventAnchor_;
  pressPos_ = eventPos_;
}

// A click's release acts on the place the user had before the button went down.
void RichTextBox::takePressAsEventStart() {
  eventAnchor_ = pressAnchor_;
  eventPos_ = pressPos_;
}

// The user's event is done: SelChange, then Change, as the control reports them.
void RichTextBox::userActionEnd() {
  if (--userDepth_ > 0) return;
  snapValid_ = false;
  snap_ = Snippet{};  // may hold the whole text
  if (!undo_.empty() && undo_.back().group == userGroup_) {
    const QTextCursor c = widgetCursorStale_ ? sel_ : ed_->textCursor();
    undo_.back().anchorAfter = c.anchor();
    undo_.back().posAfter = c.position();
  }
  if (!widgetCursorStale_ && !selectionHidden_) sel_ = ed_->textCursor();
  noteSelection();
  if (userChange_) {
    userChange_ = false;
    pendingChange_ = true;
  }
  emitPending();
}

// ---- undo history


int RichTextBox::Snippet::vbLength() const {
  return int(text.size() + text.count(QChar::ParagraphSeparator));
}

// What the history holds for it, near enough; a picture's bytes count in full
// even while the document shares them.
std::size_t RichTextBox::Snippet::bytes() const {
  std::size_t n = sizeof(Snippet) + std::size_t(text.size()) * sizeof(QChar) +
                  (pictures.size() + formats.size()) * sizeof(std::pair<int, QTextCharFormat>);
  for (const auto& [off, f] : pictures) n += std::size_t(f.property(rtf::PictData).toByteArray().size());
  return n;
}

// The document's text of [docFrom, docTo): pictures with their formats, the text's
// formats as runs.
RichTextBox::Snippet RichTextBox::snippet(int docFrom, int docTo) const {
  Snippet s;
  if (docTo <= docFrom) return s;
  QTextCursor c(doc_);
  c.setPosition(docFrom);
  c.setPosition(docTo, QTextCursor::KeepAnchor);
  s.text = c.selectedText();
  for (QTextBlock b = doc_->findBlock(docFrom); b.isValid() && b.position() < docTo; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (fr.position() >= docTo) break;
      const int a = std::max(docFrom, fr.position()), e = std::min(docTo, fr.position() + fr.length());
      if (e <= a) continue;
      const QTextCharFormat f = fr.charFormat();
      if (!isPicture(f)) {
        addRun(s.formats, a - docFrom, f);
        continue;
      }
      // Only the object characters are pictures; text typed beside one carries its format.
      const QTextCharFormat tf = textFormat(f);
      for (int p = a; p < e; ++p) {
        if (s.text[p - docFrom].unicode() == kObjectChar) s.pictures.emplace_back(p - docFrom, f);
        else addRun(s.formats, p - docFrom, tf);
      }
    }
  return s;
}

namespace {

using Runs = std::vector<std::pair<int, QTextCharFormat>>;

// Part [from, from + n) of a snippet's text, pictures and formats.
template <typename S>
S part(const S& s, int from, int n) {
  S out;
  out.text = s.text.mid(from, n);
  for (const auto& [off, f] : s.pictures)
    if (off >= from && off < from + n) out.pictures.emplace_back(off - from, f);
  for (size_t i = 0; i < s.formats.size(); ++i) {
    const int off = s.formats[i].first;
    if (off >= from + n) break;
    const bool last = i + 1 == s.formats.size() || s.formats[i + 1].first > from;
    if (off > from || last) addRun(out.formats, std::max(0, off - from), s.formats[i].second);
  }
  return out;
}

template <typename S>
void append(S& a, const S& b) {
  const int n = int(a.text.size());
  a.text += b.text;
  for (const auto& [off, f] : b.pictures) a.pictures.emplace_back(off + n, f);
  for (const auto& [off, f] : b.formats) addRun(a.formats, off + n, f);
}

}  // namespace

// Inserts a snippet at the cursor: its text in its own formats (f where it has
// none), its pictures as they were.
void RichTextBox::insertSnippet(QTextCursor& c, const Snippet& s, const QTextCharFormat& f) {
  const Runs& runs = s.formats;
  const int n = int(s.text.size());
  QTextCharFormat cur = f;
  size_t ri = 0, pi = 0;
  for (int i = 0; i < n;) {
    while (ri < runs.size() && runs[ri].first <= i) cur = runs[ri++].second;
    if (pi < s.pictures.size() && s.pictures[pi].first == i) {
      c.insertText(QString(QChar(kObjectChar)), s.pictures[pi++].second);
      ++i;
      continue;
    }
    int end = n;
    if (ri < runs.size()) end = std::min(end, runs[ri].first);
    if (pi < s.pictures.size()) end = std::min(end, s.pictures[pi].first);
    c.insertText(s.text.mid(i, end - i), cur);
    i = end;
  }
}

// Keeps the text around the editor's selection (and a drop point), two paragraphs
// either side: every edit a key, a paste or a drop makes lies within it.
void RichTextBox::snapshotForUser(int alsoDocPos) {
  const QTextCursor c = ed_->textCursor();
  int a = c.selectionStart(), b = c.selectionEnd();
  if (alsoDocPos >= 0) {
    a = std::min(a, alsoDocPos);
    b = std::max(b, alsoDocPos);
  }
  QTextBlock first = doc_->findBlock(a), last = doc_->findBlock(b);
  for (int k = 0; k < 2; ++k) {
    if (first.previous().isValid()) first = first.previous();
    if (last.next().isValid()) last = last.next();
  }
  snapFrom_ = first.position();
  snapTo_ = last.position() + last.length() - 1;
  snapChars_ = doc_->characterCount();
  snapAnchor_ = c.anchor();
  snapPos_ = c.position();
  snap_ = snippet(snapFrom_, snapTo_);
  snapValid_ = true;
}

// A user edit: what it removed comes from the snapshot, what it inserted from the
// document; the two are compared to find the change exactly.
void RichTextBox::recordUserEdit(int from, int removed, int) {
  const int newTo = snapTo_ + doc_->characterCount() - snapChars_;
  if (!snapValid_ || from < snapFrom_ || from + removed > snapTo_ + 1 || newTo < snapFrom_) {
    // An edit from nowhere a user event foresaw: no step could undo it exactly.
    snapValid_ = false;
    clearHistory();
    return;
  }
  Snippet now = snippet(snapFrom_, newTo);
  const QString& o = snap_.text;
  const QString& n = now.text;
  const int anchorBefore = snapAnchor_, posBefore = snapPos_;
  int maxPre = std::min({int(o.size()), int(n.size()), from - snapFrom_});
  int maxSuf = int(o.size());
  if (!userInserts_ && anchorBefore != posBefore) {
    // A key over a selection replaces all of it, also where the typed text repeats its
    // start or end: the step is then a typed key, whatever was typed.
    maxPre = std::min(maxPre, std::min(anchorBefore, posBefore) - snapFrom_);
    maxSuf = int(o.size()) - (std::max(anchorBefore, posBefore) - snapFrom_);
  }
  int pre = 0;
  while (pre < maxPre && o[pre] == n[pre]) ++pre;
  int suf = 0;
  while (suf < maxSuf && suf < o.size() - pre && suf < n.size() - pre &&
         o[o.size() - 1 - suf] == n[n.size() - 1 - suf])
    ++suf;
  Edit e;
  e.pos = snapFrom_ + pre;
  e.removed = part(snap_, pre, int(o.size()) - pre - suf);
  e.inserted = part(now, pre, int(n.size()) - pre - suf);
  const QTextCursor c = ed_->textCursor();
  snap_ = std::move(now);
  snapTo_ = newTo;
  snapChars_ = doc_->characterCount();
  snapAnchor_ = c.anchor();
  snapPos_ = c.position();
  if (e.removed.text.isEmpty() && e.inserted.text.isEmpty()) return;
  const Step::Kind kind = userKind(e, anchorBefore, posBefore);
  record(std::move(e), kind, anchorBefore, posBefore, c.anchor(), c.position());
}

// What an edit of the user is in the history, by the selection it found: a key typed
// at the caret or over a selection, one character taken by BackSpace or by Delete,
// or anything else.
RichTextBox::Step::Kind RichTextBox::userKind(const Edit& e, int anchorBefore, int posBefore) const {
  auto plainChar = [](const Snippet& s) {
    return s.text.size() == 1 && s.text[0] != QChar::ParagraphSeparator && s.text[0].unicode() != kObjectChar;
  };
  // A paste or a drop of one character is no key typed: a step of its own.
  if (userInserts_) return Step::Other;
  if (anchorBefore == posBefore) {
    if (e.removed.text.isEmpty() && plainChar(e.inserted)) return Step::Typing;
    if (e.inserted.text.isEmpty() && e.removed.text.size() == 1 && e.pos == posBefore - 1) return Step::DeleteBack;
    if (e.inserted.text.isEmpty() && e.removed.text.size() == 1 && e.pos == posBefore) return Step::DeleteForward;
    return Step::Other;
  }
  // A key typed over a selection starts a run of typing that the next keys go on.
  if (plainChar(e.inserted) && e.pos == std::min(anchorBefore, posBefore)) return Step::Typing;
  return Step::Other;
}

uint64_t RichTextBox::editGroup() {
  if (userDepth_ > 0) return userGroup_;
  if (updateDepth_ > 0) return updateGroup_;
  return ++serial_;
}

// Adds an edit to the history: to the step of the same user event or update, to
// a run of typing or of BackSpace or Delete that it goes on, or as a new step.
void RichTextBox::record(Edit e, Step::Kind kind, int anchorBefore, int posBefore, int anchorAfter, int posAfter) {
  // An edit that leaves the text as it was is no step: its undo would seem to do nothing.
  if (e.removed.text == e.inserted.text && e.removed.pictures == e.inserted.pictures) return;
  if (!e.inserted.text.isEmpty()) {
    const int to = e.pos + int(e.inserted.text.size());
    changedFrom_ = changedFrom_ < 0 ? e.pos : std::min(changedFrom_, e.pos);
    changedTo_ = std::max(changedTo_, to);
  }
  dropRedo();
  const uint64_t group = editGroup();
  const bool byCode = apiDepth_ > 0;
  if (group == updateGroup_ && userDepth_ == 0) {
    // Code selects what it changes: undo gives back the place the user had.
    anchorBefore = updateAnchor_;
    posBefore = updatePos_;
  } else if (byCode && userDepth_ > 0) {
    // The same for code run by a key or a click: the place the user had before it.
    anchorBefore = eventAnchor_;
    posBefore = eventPos_;
  }
  const std::size_t bytes = sizeof(Edit) + e.removed.bytes() + e.inserted.bytes();
  if (!undo_.empty()) {
    Step& t = undo_.back();
    bool joined = false;
    if (t.group == group) {
      Edit& l = t.edits.back();
      if (e.pos == l.pos + int(l.inserted.text.size())) {
        // Goes on where the last edit ended (a key that first took away a selection of
        // pictures, then typed): one edit.
        append(l.removed, e.removed);
        append(l.inserted, e.inserted);
      } else {
        t.edits.push_back(std::move(e));
      }
      t.byCode = t.byCode || byCode;
      t.kind = t.edits.size() == 1 && !t.byCode ? userKind(t.edits[0], t.anchorBefore, t.posBefore) : Step::Other;
      joined = true;
    } else if (kind != Step::Other && kind == t.kind && t.edits.size() == 1 && t.anchorAfter == anchorBefore &&
               t.posAfter == posBefore) {
      Edit& l = t.edits.back();
      if (kind == Step::Typing && e.pos == l.pos + l.inserted.text.size()) {
        // A word typed after a blank is a step of its own.
        const QString& run = l.inserted.text;
        const bool blanksOnly = std::all_of(run.begin(), run.end(), [](QChar c) { return c.isSpace(); });
        joined = blanksOnly || !run.back().isSpace() || e.inserted.text[0].isSpace();
        if (joined) append(l.inserted, e.inserted);
      } else if (kind == Step::DeleteBack && e.pos + 1 == l.pos) {
        append(e.removed, l.removed);
        l.removed = std::move(e.removed);
        l.pos = e.pos;
        joined = true;
      } else if (kind == Step::DeleteForward && e.pos == l.pos) {
        append(l.removed, e.removed);
        joined = true;
      }
      if (joined) t.group = group;
    }
    if (joined) {
      t.anchorAfter = anchorAfter;
      t.posAfter = posAfter;
      t.bytes += bytes;
      historyBytes_ += bytes;
      trimHistory();
      return;
    }
  }
  Step s;
  s.edits.push_back(std::move(e));
  s.kind = kind;
  s.byCode = byCode;
  s.group = group;
  s.bytes = sizeof(Step) + bytes;
  s.anchorBefore = anchorBefore;
  s.posBefore = posBefore;
  s.anchorAfter = anchorAfter;
  s.posAfter = posAfter;
  historyBytes_ += s.bytes;
  undo_.push_back(std::move(s));
  trimHistory();
}

void RichTextBox::clearHistory() {
  // A text set inside an update: its later edits go back to the selection it has.
  updateAnchor_ = sel_.anchor();
  updatePos_ = sel_.position();
  undo_.clear();
  redo_.clear();
  historyBytes_ = 0;
}

void RichTextBox::dropRedo() {
  for (const Step& s : redo_) historyBytes_ -= s.bytes;
  redo_.clear();
}

// The oldest steps go first; the newest stays, or the last edit could not be undone.
void RichTextBox::trimHistory() {
  while (historyBytes_ > undoLimit_ && !undo_.empty() && undo_.size() + redo_.size() > 1) {
    historyBytes_ -= undo_.front().bytes;
    undo_.pop_front();
  }
}

void RichTextBox::setUndoLimit(std::size_t bytes) {
  undoLimit_ = bytes;
  trimHistory();
}

void RichTextBox::undo() { replay(false); }
void RichTextBox::redo() { replay(true); }

// Applies a step backwards (undo) or forwards (redo).
void RichTextBox::replay(bool forward) {
  flush();
  Step s;
  if (forward) {
    if (redo_.empty()) return;
    s = std::move(redo_.back());
    redo_.pop_back();
  } else {
    if (undo_.empty()) return;
    s = std::move(undo_.back());
    undo_.pop_back();
  }
  {
    ApiScope scope(this);
    apiEditStart();
    int hullFrom = -1, hullTo = -1, vbDelta = 0;
    auto apply = [&](int pos, Snippet& out, const Snippet& in) {
      // What goes is kept as it is now: formats given after the edit (a paste made
      // the editor's) come back with it.
      if (Snippet now = snippet(pos, pos + int(out.text.size())); now.text == out.text) {
        const std::size_t was = out.bytes(), is = now.bytes();
        out = std::move(now);
        s.bytes = s.bytes + is - was;
        historyBytes_ = historyBytes_ + is - was;
      }
      QTextCursor c(doc_);
      c.setPosition(pos);
      // For text of no recorded format (a line break): the one at its place, as typed
      // text would take.
      const QTextCharFormat f = isPicture(c.charFormat()) ? textFormatNear(pos) : c.charFormat();
      c.setPosition(pos + int(out.text.size()), QTextCursor::KeepAnchor);
      c.removeSelectedText();
      insertSnippet(c, in, f);
      const int oldLen = int(out.text.size()), newLen = int(in.text.size());
      noteBatchSpan(pos, pos + newLen);
      vbDelta += in.vbLength() - out.vbLength();
      if (hullFrom < 0) {
        hullFrom = pos;
        hullTo = pos + newLen;
        return;
      }
      const int d = newLen - oldLen;
      hullTo = hullTo <= pos ? hullTo : hullTo >= pos + oldLen ? hullTo + d : pos + newLen;
      hullTo = std::max(hullTo, pos + newLen);
      hullFrom = std::min(hullFrom, pos);
    };
    if (forward) {
      for (Edit& e : s.edits) apply(e.pos, e.removed, e.inserted);
      setDocSelection(s.anchorAfter, s.posAfter);
    } else {
      for (auto it = s.edits.rbegin(); it != s.edits.rend(); ++it) apply(it->pos, it->inserted, it->removed);
      setDocSelection(s.anchorBefore, s.posBefore);
    }
    pendingChange_ = true;
    undoStart_ = vbFromDoc(hullFrom);
    undoAdded_ = vbFromDoc(hullTo) - undoStart_;
    undoRemoved_ = undoAdded_ - vbDelta;
  }
  if (forward) undo_.push_back(std::move(s));
  else redo_.push_back(std::move(s));
  emitPending();
}

// ---- batching

void RichTextBox::apiEditStart() {
  linesValid_ = false;
  openBatch();
}

void RichTextBox::openBatch() {
  if (batchOpen_) return;
  batch_ = QTextCursor(doc_);
  batch_.beginEditBlock();
  batchOpen_ = true;
  scheduleFlush();
}

void RichTextBox::scheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    flushScheduled_ = false;
    if (updateDepth_ == 0) flush();
  });
}

void RichTextBox::flush() {
  if (flushing_) return;
  flushing_ = true;
  ++apiDepth_;
  if (batchOpen_) {
    // The editor's caret takes its place before the text is laid out: a caret
    // the batch's insertions pushed to the end would otherwise have the whole
    // text laid out just to repaint where it was.
    const bool early = widgetCursorStale_;
    if (early) syncWidgetCursor();
    batchOpen_ = false;
    batchFrom_ = 0;
    batchTo_ = -1;
    batch_.endEditBlock();
    batch_ = QTextCursor();
    widgetCursorStale_ = early;  // once more on the final layout, to scroll to it
  }
  if (layoutDeferred_) {
    // As for a new text: the visible part now, the rest in the background.
    layoutDeferred_ = false;
    doc_->setLayoutEnabled(true);
  }
  if (widgetCursorStale_) syncWidgetCursor();
  --apiDepth_;
  flushing_ = false;
}

// Notes a change of the open batch. A span too wide to lay out at once when the
// batch ends, and most of the text besides (the lazy pass lays out all of it
// again), leaves the layout to the lazy pass that a new text gets.
void RichTextBox::noteBatchSpan(int docFrom, int docTo) {
  if (!batchOpen_ || layoutDeferred_) return;
  if (batchTo_ < batchFrom_) {
    batchFrom_ = docFrom;
    batchTo_ = docTo;
  } else {
    batchFrom_ = std::min(batchFrom_, docFrom);
    batchTo_ = std::max(batchTo_, docTo);
  }
  constexpr int kLazyLayoutSpan = 65536;
  const int span = batchTo_ - batchFrom_;
  if (span < kLazyLayoutSpan || span < doc_->characterCount() / 2) return;
  if (!doc_->isLayoutEnabled()) return;  // whoever turned it off lays out again
  layoutDeferred_ = true;
  doc_->setLayoutEnabled(false);
}

void RichTextBox::beginUpdate() {
  if (updateDepth_++ == 0) {
    updateGroup_ = ++serial_;
    updateAnchor_ = sel_.anchor();
    updatePos_ = sel_.position();
  }
}

void RichTextBox::endUpdate() {
  if (updateDepth_ > 0 && --updateDepth_ == 0) {
    // Redo brings back the selection the update left, not that of its last edit.
    if (!undo_.empty() && undo_.back().group == updateGroup_) {
      undo_.back().anchorAfter = sel_.anchor();
      undo_.back().posAfter = sel_.position();
    }
    flush();
  }
}

QTextEdit* RichTextBox::editor() {
  flush();
  return ed_;
}

// ---- character format

QTextCharFormat RichTextBox::selCharFormat() const {
  if (!sel_.hasSelection()) return sel_.charFormat();
  QTextCursor at(doc_);
  at.setPosition(std::min(selDocStart() + 1, doc_->characterCount() - 1));
  return at.charFormat();
}

// Qt types beside a picture in the picture's format, its font included (a bookmark's
// Arial): the text there takes the format of the nearest text in the paragraph, after
// the caret or else before it, or the control's font in a paragraph of pictures only.
// A typing format can be given to a caret only: a selection that text is typed over
// goes first, in the same user event and so the same undo step.
void RichTextBox::typeAsTextBesidePictures(bool replacesSelection) {
  QTextCursor c = ed_->textCursor();
  if (!isPicture(c.charFormat())) return;
  if (c.hasSelection()) {
    if (!replacesSelection) return;
    c.removeSelectedText();
    ed_->setTextCursor(c);
    if (!isPicture(c.charFormat())) return;
  }
  ed_->setCurrentCharFormat(textFormatNear(c.position()));
}

QTextCharFormat RichTextBox::textFormatNear(int docPos) const {
  const QTextBlock b = doc_->findBlock(docPos);
  QTextCharFormat f;
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment fr = it.fragment();
    if (isPicture(fr.charFormat())) continue;
    f = fr.charFormat();
    if (fr.position() + fr.length() > docPos) break;
  }
  return f;
}

namespace {

// Whether every character of the document positions [from, to), line breaks
// included, already has the properties of f.
bool formatHolds(const QTextDocument* doc, int from, int to, const QTextCharFormat& f) {
  const QMap<int, QVariant> props = f.properties();
  auto holds = [&](const QTextCharFormat& g) {
    for (auto p = props.cbegin(); p != props.cend(); ++p)
      if (g.property(p.key()) != p.value()) return false;
    return true;
  };
  for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (fr.position() + fr.length() <= from) continue;
      if (fr.position() >= to) break;
      if (!holds(fr.charFormat())) return false;
    }
    // A line break carries the format the next paragraph reports as its own.
    const int brk = b.position() + b.length() - 1;
    if (brk >= from && brk < to && b.next().isValid() && !holds(b.next().charFormat())) return false;
  }
  return true;
}

}  // namespace

void RichTextBox::mergeSelCharFormat(const QTextCharFormat& f) {
  {
    ApiScope scope(this);
    if (sel_.hasSelection() && formatHolds(doc_, selDocStart(), selDocEnd(), f)) {
      // Nothing to change, so nothing to lay out again (colouring a whole text
      // again touches only what changed).
    } else if (sel_.hasSelection()) {
      apiEditStart();
      QTextCursor c(doc_);
      c.setPosition(selDocStart());
      c.setPosition(selDocEnd(), QTextCursor::KeepAnchor);
      c.mergeCharFormat(f);
      noteBatchSpan(selDocStart(), selDocEnd());
    } else {
      apiEditStart();
      // The insertion format; an empty paragraph keeps it for typing later.
      sel_.mergeCharFormat(f);
      if (sel_.block().length() == 1) {
        QTextCursor c = sel_;
        c.mergeBlockCharFormat(f);
      }
      if (batchOpen_) widgetCursorStale_ = true;
      else syncWidgetCursor();
    }
  }
  emitPending();
}

uint32_t RichTextBox::SelColor() const {
  const QTextCharFormat f = selCharFormat();
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
    return rtf::colorToVb(f.foreground().color());
  return rtf::colorToVb(ed_->palette().color(QPalette::Text));
}

void RichTextBox::setSelColor(uint32_t color) {
  QTextCharFormat f;
  f.setForeground(rtf::colorFromVb(color));
  mergeSelCharFormat(f);
}

void RichTextBox::setColor(const std::vector<std::pair<int, int>>& ranges, uint32_t color) {
  QTextCharFormat f;
  f.setForeground(rtf::colorFromVb(color));
  const int len = vbLength();
  // One walk over the paragraphs when the ranges come in text order.
  QTextBlock b = doc_->begin();
  int vbStart = 0;  // CR LF position of b's start
  auto toDoc = [&](int v) {
    v = std::clamp(v, 0, len);
    if (v < vbStart) {  // a range out of order: walk again from the start
      b = doc_->begin();
      vbStart = 0;
    }
    while (b.next().isValid() && vbStart + b.length() + 1 <= v) {
      vbStart += b.length() + 1;
      b = b.next();
    }
    // As docFromVb: the LF of a break stays in front of the break.
    return b.position() + std::min(v - vbStart, b.length() - 1);
  };
  ApiScope scope(this);
  bool open = false;
  for (const auto& [start, length] : ranges) {
    const int from = toDoc(start);
    const int to = toDoc(std::min(len, std::max(0, start) + std::max(0, length)));
    if (to <= from || formatHolds(doc_, from, to, f)) continue;
    if (!open) {
      apiEditStart();
      open = true;
    }
    QTextCursor c(doc_);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
    noteBatchSpan(from, to);
  }
}

std::string RichTextBox::SelFontName() const {
  const QTextCharFormat f = selCharFormat();
  const QStringList fams = f.fontFamilies().toStringList();
  return toCp1252(!fams.isEmpty() ? fams.first() : doc_->defaultFont().family());
}

void RichTextBox::setSelFontName(std::string_view name) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{fromCp1252(name)});
  mergeSelCharFormat(f);
}

double RichTextBox::SelFontSize() const {
  const QTextCharFormat f = selCharFormat();
  return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc_->defaultFont().pointSizeF();
}

void RichTextBox::setSelFontSize(double points) {
  if (points <= 0) return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  mergeSelCharFormat(f);
}

bool RichTextBox::SelBold() const {
  const QTextCharFormat f = selCharFormat();
  return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : doc_->defaultFont().bold();
}

void RichTextBox::setSelBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  mergeSelCharFormat(f);
}

bool RichTextBox::SelItalic() const {
  const QTextCharFormat f = selCharFormat();
  return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : doc_->defaultFont().italic();
}

void RichTextBox::setSelItalic(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  mergeSelCharFormat(f);
}

// ---- paragraph format

QTextBlockFormat RichTextBox::selBlockFormat() const {
  return doc_->findBlock(selDocStart()).blockFormat();
}

// Changes the first selected paragraph's format and gives the changed
// properties to every selected paragraph.
void RichTextBox::mergeSelBlockFormat(const std::function<void(QTextBlockFormat&)>& change) {
  {
    ApiScope scope(this);
    apiEditStart();
    QTextBlockFormat f = selBlockFormat();
    change(f);
    QTextBlockFormat delta;
    delta.setTabPositions(f.tabPositions());
    delta.setLeftMargin(f.leftMargin());
    delta.setTextIndent(f.textIndent());
    delta.setRightMargin(f.rightMargin());
    QTextCursor c(doc_);
    c.setPosition(selDocStart());
    c.setPosition(selDocEnd(), QTextCursor::KeepAnchor);
    c.mergeBlockFormat(delta);
    noteBatchSpan(selDocStart(), selDocEnd());
  }
  emitPending();
}

int RichTextBox::SelTabCount() const { return int(selBlockFormat().tabPositions().size()); }

void RichTextBox::setSelTabCount(int count) {
  count = std::clamp(count, 0, 32);
  mergeSelBlockFormat([count](QTextBlockFormat& f) {
    QList<QTextOption::Tab> tabs = f.tabPositions();
    while (tabs.size() > count) tabs.removeLast();
    // New stops continue the default spacing behind the last one.
    while (tabs.size() < count) {
      const double last = tabs.isEmpty() ? 0.0 : tabs.last().position;
      tabs.append(QTextOption::Tab(last + 720 / rtf::kTwipsPerPixel, QTextOption::LeftTab));
    }
    f.setTabPositions(tabs);
  });
}

int RichTextBox::SelTabs(int index) const {
  const QList<QTextOption::Tab> tabs = selBlockFormat().tabPositions();
  if (index < 0 || index >= tabs.size()) return 0;
  return pxToTwips(tabs[index].position);
}

void RichTextBox::setSelTabs(int index, int twips) {
  if (index < 0 || index >= 32) return;
  mergeSelBlockFormat([index, twips](QTextBlockFormat& f) {
    QList<QTextOption::Tab> tabs = f.tabPositions();
    while (tabs.size() <= index) tabs.append(QTextOption::Tab(0, QTextOption::LeftTab));
    tabs[index] = QTextOption::Tab(twips / rtf::kTwipsPerPixel, QTextOption::LeftTab);
    f.setTabPositions(tabs);
  });
}

int RichTextBox::SelIndent() const {
  const QTextBlockFormat f = selBlockFormat();
  return pxToTwips(f.leftMargin() + f.textIndent());
}

void RichTextBox::setSelIndent(int twips) {
  mergeSelBlockFormat([twips](QTextBlockFormat& f) {
    const double hanging = -f.textIndent();
    f.setLeftMargin(twips / rtf::kTwipsPerPixel + hanging);
  });
}

int RichTextBox::SelHangingIndent() const { return pxToTwips(-selBlockFormat().textIndent()); }

void RichTextBox::setSelHangingIndent(int twips) {
  mergeSelBlockFormat([twips](QTextBlockFormat& f) {
    const double first = f.leftMargin() + f.textIndent();
    const double hanging = twips / rtf::kTwipsPerPixel;
    f.setLeftMargin(first + hanging);
    f.setTextIndent(-hanging);
  });
}

int RichTextBox::SelRightIndent() const { return pxToTwips(selBlockFormat().rightMargin()); }

void RichTextBox::setSelRightIndent(int twips) {
  mergeSelBlockFormat([twips](QTextBlockFormat& f) { f.setRightMargin(twips / rtf::kTwipsPerPixel); });
}

// ---- control properties

void RichTextBox::setRightMargin(int twips) {
  rightMargin_ = std::max(0, twips);
  applyRightMargin();
}

void RichTextBox::setLineWrap(bool on) {
  lineWrap_ = on;
  applyRightMargin();
}

void RichTextBox::applyRightMargin() {
  flush();
  if (!lineWrap_) {
    ed_->setLineWrapMode(QTextEdit::NoWrap);
    keepLongLinesShaped(0, doc_->characterCount());
  } else if (rightMargin_ == 0) {
    ed_->setLineWrapMode(QTextEdit::WidgetWidth);
  } else {
    ed_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    ed_->setLineWrapColumnOrWidth(std::max(1, twipsToPx(rightMargin_)));
  }
  linesValid_ = false;
}

void RichTextBox::setBackColor(uint32_t color) {
  backColor_ = color;
  QPalette p = ed_->palette();
  p.setColor(QPalette::Base, rtf::colorFromVb(color));
  ed_->setPalette(p);
}

std::string RichTextBox::FontName() const { return toCp1252(ed_->font().family()); }
void RichTextBox::setFontName(std::string_view name) {
  QFont f = ed_->font();
  f.setFamilies(QStringList{fromCp1252(name)});
  ed_->setFont(f);
  linesValid_ = false;
}
double RichTextBox::FontSize() const { return ed_->font().pointSizeF(); }
void RichTextBox::setFontSize(double points) {
  if (points <= 0) return;
  QFont f = ed_->font();
  f.setPointSizeF(points);
  ed_->setFont(f);
  linesValid_ = false;
}
bool RichTextBox::FontBold() const { return ed_->font().bold(); }
void RichTextBox::setFontBold(bool on) {
  QFont f = ed_->font();
  f.setBold(on);
  ed_->setFont(f);
}
bool RichTextBox::FontItalic() const { return ed_->font().italic(); }
void RichTextBox::setFontItalic(bool on) {
  QFont f = ed_->font();
  f.setItalic(on);
  ed_->setFont(f);
}

void RichTextBox::setHideSelection(bool on) {
  hideSelection_ = on;
  const bool hide = on && !ed_->hasFocus();
  if (hide != selectionHidden_) {
    selectionHidden_ = hide;
    syncWidgetCursor();
  }
}

void RichTextBox::setLocked(bool on) {
  locked_ = on;
  ed_->setReadOnly(on);
  // Nothing can be typed, but the caret shows and the caret keys move it.
  if (on) ed_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}


void RichTextBox::setMousePointer(const QCursor& cursor) { ed_->viewport()->setCursor(cursor); }
void RichTextBox::resetMousePointer() { ed_->viewport()->setCursor(Qt::IBeamCursor); }

// ---- find

int RichTextBox::Find(std::string_view term, int start, int end, int options) {
  return FindQ(fromCp1252(term), start, end, options);
}

int RichTextBox::FindQ(const QString& term, int start, int end, int options) {
  const int len = vbLength();
  if (end < 0 || end > len) end = len;
  if (start < 0) start = 0;
  const int n = int(term.size());
  if (n == 0 || start >= end || end - start < n) return -1;
  const Qt::CaseSensitivity cs = (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const bool whole = options & rtfWholeWord;
  auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
  const bool termStartsWord = isWord(term.front()), termEndsWord = isWord(term.back());

  // Growing windows, so that a match near the start costs little.
  const int lastStart = end - n;
  int from = start;
  int window = 4096;
  while (from <= lastStart) {
    const int to = std::min(lastStart, from + window - 1);  // candidate starts [from, to]
    const int sliceA = std::max(0, from - 1);
    const int sliceB = std::min(len, to + n + 1);
    const QString slice = vbSliceOf(doc_, sliceA, sliceB);
    qsizetype i = from - sliceA;
    while (true) {
      i = slice.indexOf(term, i, cs);
      if (i < 0 || sliceA + i > to) break;
      const int p = sliceA + int(i);
      bool ok = true;
      if (whole) {
        if (termStartsWord && p > 0 && isWord(slice[i - 1])) ok = false;
        if (termEndsWord && p + n < len && i + n < slice.size() && isWord(slice[i + n])) ok = false;
      }
      if (ok) {
        if (!(options & rtfNoHighlight)) select(p, n);
        return p;
      }
      ++i;
    }
    from = to + 1;
    window *= 2;
  }
  return -1;
}

// ---- lines

int RichTextBox::GetLineFromChar(int pos) {
  // While code is still changing the text (a walk over lines that edits them
  // one by one), the last layout answers: a paragraph changed since then counts
  // the lines it had, a new one a single line. Laying the whole text out again
  // for every question would cost as much as the text is long.
  if (!batchOpen_) {
    flush();
    // The paragraph layout counts the lines above from its own tables, laying out only
    // paragraphs that may wrap and are not laid out yet.
    if (auto* p = dynamic_cast<ParagraphLayout*>(doc_->documentLayout())) {
      const int d = docFromVb(std::clamp(pos, 0, vbLength()));
      const QTextBlock b = doc_->findBlock(d);
      int within = 0;
      if (p->lineCount(b) > 1)
        if (const QTextLine line = b.layout()->lineForTextPosition(d - b.position()); line.isValid())
          within = line.lineNumber();
      return p->linesAbove(b.blockNumber(), true) + within;
    }
    doc_->documentLayout()->blockBoundingRect(doc_->lastBlock());
  }
  const int d = docFromVb(std::clamp(pos, 0, vbLength()));
  const QTextBlock b = doc_->findBlock(d);
  if (!linesValid_) {
    lineStarts_.assign(size_t(doc_->blockCount()) + 1, 0);
    int n = 0;
    size_t i = 0;
    for (QTextBlock k = doc_->begin(); k.isValid(); k = k.next(), ++i) {
      lineStarts_[i] = n;
      n += displayLines(k);
    }
    linesValid_ = true;
  }
  int within = 0;
  displayLines(b);  // lays the paragraph out (the paragraph layout does so on demand): its lines are read next
  if (QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
    const QTextLine line = l->lineForTextPosition(d - b.position());
    if (line.isValid()) within = line.lineNumber();
  }
  return lineStarts_[size_t(b.blockNumber())] + within;
}

// ---- UpTo and Span

namespace {

bool inSet(const QString& set, QChar c) { return set.contains(c); }

}  // namespace

// Walks from pos while `go` holds; forwards over [pos, len), backwards over [0, pos).
static int scan(const QTextDocument* doc, int pos, int len, bool forward,
                const std::function<bool(QChar)>& go) {
  constexpr int kChunk = 1024;
  if (forward) {
    while (pos < len) {
      const QString s = vbSliceOf(doc, pos, std::min(len, pos + kChunk));
      for (QChar c : s) {
        if (!go(c)) return pos;
        ++pos;
      }
    }
    return pos;
  }
  while (pos > 0) {
    const int a = std::max(0, pos - kChunk);
    const QString s = vbSliceOf(doc, a, pos);
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
      if (!go(s[i])) return pos;
      --pos;
    }
  }
  return pos;
}

void RichTextBox::UpTo(std::string_view set, bool forward, bool negate) {
  const QString s = fromCp1252(set);
  const int len = vbLength();
  const int from = forward ? SelStart() + SelLength() : SelStart();
  // Stops before the first character that is in the set (negate: not in it).
  const int p = scan(doc_, from, len, forward, [&](QChar c) { return inSet(s, c) == negate; });
  select(p, 0);
}

void RichTextBox::Span(std::string_view set, bool forward, bool negate) {
  const QString s = fromCp1252(set);
  const int len = vbLength();
  const int start = SelStart(), end = start + SelLength();
  // Takes in the characters that are in the set (negate: not in it).
  auto go = [&](QChar c) { return inSet(s, c) != negate; };
  if (forward) {
    const int p = scan(doc_, end, len, true, go);
    select(start, p - start);
  } else {
    const int p = scan(doc_, start, len, false, go);
    select(p, end - p);
  }
}

// ---- RTF

std::string RichTextBox::TextRTF() const { return rtf::write(*doc_, 0, doc_->characterCount() - 1); }

std::string RichTextBox::SelRTF() const { return rtf::write(*doc_, selDocStart(), selDocEnd()); }

void RichTextBox::setTextRTF(std::string_view text) {
  if (!rtf::looksLikeRtf(text)) {
    setText(text);
    return;
  }
  const QString before = TextQ();
  {
    ApiScope scope(this);
    apiEditStart();
    QTextCursor c(doc_);
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setBlockCharFormat(QTextCharFormat());
    rtf::insert(c, text, true);
    noteBatchSpan(0, doc_->characterCount());
    if (TextQ() != before) pendingChange_ = true;
    setDocSelection(0, 0);
    clearHistory();
  }
  emitPending();
}

void RichTextBox::setSelRTF(std::string_view text) {
  if (!rtf::looksLikeRtf(text)) {
    setSelText(text);
    return;
  }
  {
    ApiScope scope(this);
    apiEditStart();
    QTextCursor c = sel_;
    const int before = vbLength();
    const bool had = c.hasSelection();
    const int from = c.selectionStart();
    const int anchorBefore = sel_.anchor(), posBefore = sel_.position();
    Edit e;
    e.pos = from;
    e.removed = snippet(from, c.selectionEnd());
    rtf::insert(c, text, false);
    noteBatchSpan(from, c.position());
    if (had || vbLength() != before) pendingChange_ = true;
    const int p = c.position();
    setDocSelection(p, p);
    e.inserted = snippet(from, p);
    if (!e.removed.text.isEmpty() || !e.inserted.text.isEmpty())
      record(std::move(e), Step::Other, anchorBefore, posBefore, p, p);
  }
  emitPending();
}

// ---- files

void RichTextBox::LoadFile(const std::string& path, int type) {
  std::string bytes;
  if (const auto st = runtime::readFileChecked(path, bytes); st != runtime::ReadStatus::Ok)
    throw runtime::readError(st, path, "RichTextBox");
  LoadBytes(bytes, type);
}

void RichTextBox::LoadBytes(std::string_view bytes, int type) {
  // Text that does not start as RTF loads as plain text.
  if (type == rtfRTF && rtf::looksLikeRtf(bytes)) {
    setTextRTF(bytes);
  } else {
    QString t;
    t.reserve(qsizetype(bytes.size()));
    for (unsigned char b : bytes) t.append(QChar(char16_t(runtime::cp1252ToUnicode(b))));
    setTextQ(t);
  }
  select(0, 0);
}

void RichTextBox::SaveFile(const std::string& path, int type) {
  const std::string bytes = type == rtfText ? PlainText() : TextRTF();
  if (const int e = runtime::replaceFile(path, bytes)) throw runtime::fileError(e, "RichTextBox");
}

// ---- printing

QString RichTextBox::SelPrint(QPrinter& printer) {
  flush();
  std::unique_ptr<QTextDocument> copy(doc_->clone());
  // The pictures' images go along.
  for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat()) {
        const QUrl url(f.toImageFormat().name());
        copy->addResource(QTextDocument::ImageResource, url, doc_->resource(QTextDocument::ImageResource, url));
      }
  if (sel_.hasSelection()) {
    QTextCursor c(copy.get());
    c.setPosition(selDocEnd());
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setPosition(0);
    c.setPosition(selDocStart(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  return printTo(printer, [&copy](QPrinter& p) { copy->print(&p); });
}

}  // namespace tavrin::platform
