// Help file reader, help service and the help viewer window.
#include "platform/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/helpviewer.h"
#include "platform/window.h"
#include "runtime/codec.h"
#include "runtime/textfile.h"
#include "platform/text.h"
#include "platform/uitexts.h"

namespace tavrin::platform {

// ---- HelpFile ---------------------------------------------------------------------------

bool HelpFile::load(const QString& path, QString* error) {
  std::string bytes;
  const runtime::ReadStatus status = runtime::readFileChecked(toFileName(path), bytes);
  if (status != runtime::ReadStatus::Ok) {
    if (error)
      *error = QString::fromUtf8(status == runtime::ReadStatus::NotFound ? texts::HelpFileMissing
                                                                          : texts::HelpFileUnreadable) +
               path;
    return false;
  }
  return parse(QString::fromUtf8(runtime::cp1252ToUtf8(bytes)));
}

bool HelpFile::parse(const QString& text) {
  title_.clear();
  contents_ = 0;
  topics_.clear();
  HelpTopic* cur = nullptr;
  QStringList body;
  auto flush = [&] {
    if (!cur) return;
    while (!body.isEmpty() && body.last().trimmed().isEmpty()) body.removeLast();
    while (!body.isEmpty() && body.first().trimmed().isEmpty()) body.removeFirst();
    cur->body = body.join(u'\n');
    body.clear();
  };
  QString t = text;
  t.replace("\r\n", "\n").replace(u'\r', u'\n');
  for (const QString& line : t.split(u'\n')) {
    // Within a topic a line starting with '#' or '@' is text ("#data", "@Ri"), unless it
    // is one of the directives a topic may hold.
    if (line.startsWith(u'#') && !cur) continue;
    if (line.startsWith(u'@')) {
      const qsizetype sp = line.indexOf(u' ');
      const QString dir = line.mid(1, sp < 0 ? -1 : sp - 1).toLower();
      const QString arg = sp < 0 ? QString() : line.mid(sp + 1).trimmed();
      if (cur && dir != "topic" && dir != "keywords" && dir != "contents") {
        body << line;
        continue;
      }
      if (dir == "topic") {
        flush();
        const qsizetype sp2 = arg.indexOf(u' ');
        bool ok = false;
        const int n = arg.left(sp2 < 0 ? arg.size() : sp2).toInt(&ok);
        if (!ok) {
          cur = nullptr;
          continue;
        }
        HelpTopic& tp = topics_[n];
        tp = HelpTopic{};
        tp.context = n;
        tp.title = sp2 < 0 ? QString() : arg.mid(sp2 + 1).trimmed();
        cur = &tp;
        if (contents_ == 0 && topics_.size() == 1) contents_ = -n - 1;  // first topic, unless set
      } else if (dir == "keywords" && cur) {
        for (const QString& k : arg.split(u';'))
          if (!k.trimmed().isEmpty()) cur->keywords << k.trimmed();
      } else if (dir == "title") {
        title_ = arg;
      } else if (dir == "contents") {
        contents_ = arg.toInt();
      }
      continue;
    }
    if (cur) body << line;
  }
  flush();
  if (contents_ < 0) contents_ = -contents_ - 1;
  return true;
}

const HelpTopic* HelpFile::topic(int context) const {
  auto it = topics_.find(context);
  return it == topics_.end() ? nullptr : &it->second;
}

std::vector<const HelpTopic*> HelpFile::findKeyword(const QString& keyword) const {
  const QString k = keyword.trimmed();
  if (k.isEmpty()) return {};
  // 0 equal, 1 starts with it, 2 holds it elsewhere, 3 none.
  auto rank = [&k](const QString& text) {
    if (text.compare(k, Qt::CaseInsensitive) == 0) return 0;
    if (text.startsWith(k, Qt::CaseInsensitive)) return 1;
    return text.contains(k, Qt::CaseInsensitive) ? 2 : 3;
  };
  std::vector<const HelpTopic*> byRank[3];
  for (const auto& [n, t] : topics_) {
    int best = rank(t.title);
    for (const QString& kw : t.keywords) best = std::min(best, rank(kw));
    if (best < 3) byRank[best].push_back(&t);
  }
  std::vector<const HelpTopic*> out = byRank[0];
  for (int r = 1; r < 3; ++r) out.insert(out.end(), byRank[r].begin(), byRank[r].end());
  return out;
}

std::vector<HelpFile::IndexEntry> HelpFile::index(const QString& filter) const {
  const QString k = filter.trimmed();
  // Every text with the topics it leads to, each topic once.
  std::map<QString, std::pair<QString, std::vector<int>>> texts;  // key: folded text
  auto add = [&](const QString& text, int context) {
    auto& [shown, contexts] = texts[text.toCaseFolded()];
    if (shown.isEmpty()) shown = text;
    if (std::find(contexts.begin(), contexts.end(), context) == contexts.end()) contexts.push_back(context);
  };
  for (const auto& [n, t] : topics_) {
    if (!t.title.isEmpty()) add(t.title, n);
    for (const QString& kw : t.keywords) add(kw, n);
  }
  std::vector<IndexEntry> out;
  for (const auto& [folded, entry] : texts) {
    const auto& [shown, contexts] = entry;
    if (!k.isEmpty() && !shown.contains(k, Qt::CaseInsensitive)) continue;
    if (contexts.size() == 1) {
      out.push_back({shown, contexts.front()});
      continue;
    }
    for (int n : contexts) {
      const HelpTopic* t = topic(n);
      out.push_back({t && !t->title.isEmpty() && t->title.compare(shown, Qt::CaseInsensitive) != 0
                         ? shown + " (" + t->title + ")"
                         : shown,
                     n});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
  });
  return out;
}

namespace {

// One line of body text with its links as anchors.
QString lineHtml(const QString& line) {
  // A link is "{topic|text}"; any other brace (a macro text in an example) is text, and
  // a link after it on the same line is still a link.
  QString p;
  qsizetype i = 0, from = 0;
  while (from < line.size()) {
    const qsizetype open = line.indexOf(u'{', from);
    if (open < 0) break;
    const qsizetype bar = line.indexOf(u'|', open);
    const qsizetype close = bar < 0 ? -1 : line.indexOf(u'}', bar);
    bool ok = false;
    const int target = bar < 0 ? 0 : line.mid(open + 1, bar - open - 1).toInt(&ok);
    if (close < 0 || !ok) {
      from = open + 1;
      continue;
    }
    p += line.mid(i, open - i).toHtmlEscaped();
    p += QString("<a href=\"help:%1\">%2</a>").arg(target).arg(line.mid(bar + 1, close - bar - 1).toHtmlEscaped());
    i = from = close + 1;
  }
  return p + line.mid(i).toHtmlEscaped();
}

// Code examples and tables: their columns only line up in a fixed-pitch font.
bool fixedPitch(const QString& line) {
  return line.startsWith(u' ') || line.startsWith(u'\t') || line.contains(QLatin1String("  "));
}

}  // namespace

QString HelpFile::bodyHtml(const HelpTopic& t) {
  QString html = "<h3>" + t.title.toHtmlEscaped() + "</h3>";
  for (const QString& para : t.body.split("\n\n")) {
    const QStringList lines = para.split(u'\n');
    for (qsizetype i = 0; i < lines.size();) {
      const bool fixed = fixedPitch(lines[i]);
      QStringList run;
      for (; i < lines.size() && fixedPitch(lines[i]) == fixed; ++i) run << lineHtml(lines[i]);
      html += fixed ? "<pre style=\"font-family: monospace\">" + run.join(u'\n') + "</pre>"
                    : "<p>" + run.join("<br>") + "</p>";
    }
  }
  return html;
}

// ---- HelpViewer ---------------------------------------------------------------------------

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
  setWindowTitle(QString::fromUtf8(texts::HelpTitle));
  resize(720, 520);
  auto* contents = new QPushButton(QString::fromUtf8(texts::HelpContents));
  back_ = new QPushButton(QString::fromUtf8(texts::HelpBack));
  back_->setObjectName("back");
  back_->setEnabled(false);
  search_ = new QLineEdit;
  search_->setObjectName("search");
  index_ = new QListWidget;
  index_->setObjectName("index");
  browser_ = new QTextBrowser;
  browser_->setObjectName("text");
  browser_->setOpenLinks(false);
  auto* left = new QWidget;
  auto* lv = new QVBoxLayout(left);
  lv->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back_);
  lv->addLayout(buttons);
  lv->addWidget(search_);
  lv->addWidget(index_);
  auto* split = new QSplitter;
  split->addWidget(left);
  split->addWidget(browser_);
  split->setStretchFactor(1, 3);
  auto* lay = new QHBoxLayout(this);
  lay->addWidget(split);
  search_->setPlaceholderText(QString::fromUtf8(texts::HelpSearch));
  connect(contents, &QPushButton::clicked, this, [this] { showContents(file_); });
  connect(back_, &QPushButton::clicked, this, [this] { back(); });
  // Alt+Left and Backspace go back from wherever the focus is (eventFilter).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  connect(search_, &QLineEdit::textChanged, this, [this] { fillIndex(); });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    if (index_->count() > 0) showTopic(index_->item(0)->data(Qt::UserRole).toInt());
  });
  connect(index_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* it) { showTopic(it->data(Qt::UserRole).toInt()); });
  connect(index_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { showTopic(it->data(Qt::UserRole).toInt()); });
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) {
    if (u.scheme() == "help") showTopic(u.path().toInt());
  });
}

void HelpViewer::followOwner() {
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = modal;
  if (!owner) {
    QWidget* active = QApplication::activeWindow();
    if (active && (active->windowFlags() & Qt::WindowStaysOnTopHint)) owner = active;
  }
  if (owner == this || (owner && !owner->isVisible())) owner = nullptr;
  if (owner_ && owner_ != owner) owner_->removeEventFilter(this);
  owner_ = owner;
  if (owner) owner->installEventFilter(this);
  // Only a window kept on top comes above one kept on top (the window system keeps a
  // plain window of ours under it, whatever its owner): kept on top while its owner is.
  const bool onTop = owner && (owner->windowFlags() & Qt::WindowStaysOnTopHint);
  if (onTop != bool(windowFlags() & Qt::WindowStaysOnTopHint)) {
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window
    if (shown) {
      // Back as it was: it takes no focus from the window the user works in.
      const bool quiet = testAttribute(Qt::WA_ShowWithoutActivating);
      setAttribute(Qt::WA_ShowWithoutActivating);
      show();
      setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
  }
  winId();
  QWindow* want = owner == modal && owner ? owner->window()->windowHandle() : nullptr;
  if (QWindow* handle = windowHandle(); handle && handle->transientParent() != want) handle->setTransientParent(want);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && event->type() == QEvent::Hide) {
    // A dialog leaves the modal list after its hide: look again once it has.
    QTimer::singleShot(0, this, [this] { followOwner(); });
    return false;
  }
  if (watched == owner_ && event->type() == QEvent::WindowActivate && isVisible() &&
      owner_ == QApplication::activeModalWidget()) {
    // A click on a blocked window brings the dialog back to the front: the viewer comes
    // along, just below it, rather than stay buried under the window clicked.
    raise();
    owner_->raise();
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Backspace edits the search field; everywhere else it goes back.
    const bool backspace = k->key() == Qt::Key_Backspace && k->modifiers() == Qt::NoModifier && watched != search_;
    if (backspace || (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier)) {
      back();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void HelpViewer::remember() {
  if (context_ == 0 || !loaded_) return;
  if (!history_.empty() && history_.back() == std::pair(file_, context_)) return;
  history_.emplace_back(file_, context_);
  back_->setEnabled(true);
}

bool HelpViewer::back() {
  // Topics of a file that has gone meanwhile are passed over.
  while (!history_.empty()) {
    const auto [file, context] = history_.back();
    history_.pop_back();
    back_->setEnabled(!history_.empty());
    if (file == file_ && context == context_) continue;
    if (!open(file, false) || !help_.topic(context)) continue;
    context_ = context;
    message_.clear();
    browser_->setHtml(HelpFile::bodyHtml(*help_.topic(context)));
    return true;
  }
  return false;
}

bool HelpViewer::open(const QString& file, bool note) {
  const QFileInfo fi(file);
  const QDateTime stamp = fi.lastModified();
  if (file == file_ && stamp == stamp_ && loaded_) return true;
  if (note) remember();
  context_ = 0;  // nothing of the new file is shown yet
  file_ = file;
  stamp_ = stamp;
  help_ = HelpFile();
  QString error;
  loaded_ = help_.load(file, &error);
  setWindowTitle(loaded_ && !help_.title().isEmpty() ? help_.title() : QString::fromUtf8(texts::HelpTitle));
  fillIndex();
  if (!loaded_) showMessage(error);
  return loaded_;
}

void HelpViewer::showMessage(const QString& text) {
  context_ = 0;
  message_ = text;
  browser_->setHtml("<p>" + text.toHtmlEscaped() + "</p>");
}

void HelpViewer::showTopic(int context) {
  if (context != context_) remember();
  const HelpTopic* t = help_.topic(context);
  if (!t) {
    showMessage(QString::fromUtf8(texts::HelpTopicMissing) + QString::number(context));
    return;
  }
  context_ = context;
  message_.clear();
  browser_->setHtml(HelpFile::bodyHtml(*t));
}

void HelpViewer::showContext(const QString& file, int context) {
  if (open(file)) showTopic(context);
}

void HelpViewer::showContents(const QString& file) {
  if (open(file)) showTopic(help_.contentsContext());
}

void HelpViewer::showKeyword(const QString& file, const QString& keyword) {
  if (!open(file)) return;
  search_->setText(keyword);
  const auto found = help_.findKeyword(keyword);
  if (found.empty()) showMessage(QString::fromUtf8(texts::HelpKeywordMissing) + keyword);
  else showTopic(found.front()->context);
}

void HelpViewer::showFinder(const QString& file) {
  if (!open(file)) return;
  search_->clear();
  showTopic(help_.contentsContext());
  search_->setFocus();
}

void HelpViewer::fillIndex() {
  index_->clear();
  for (const HelpFile::IndexEntry& e : help_.index(search_->text())) {
    auto* it = new QListWidgetItem(e.text, index_);
    it->setData(Qt::UserRole, e.context);
  }
}

// ---- HelpService ------------------------------------------------------------------------------

namespace {

struct HelpState {
  std::vector<HelpCall> calls;
  bool viewerEnabled = true;
  QPointer<HelpViewer> viewer;
};

HelpState& state() {
  static HelpState s;
  return s;
}

// A window kept on top (the instruction reference) would hide the help it opens, and
// help asked for from a dialog is read beside the dialog: the viewer goes beside such
// a window, on the side of the screen with the most room for it.
void clearOfTopmost(QWidget* v) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const bool onTop = w->windowFlags() & Qt::WindowStaysOnTopHint;
    if (w == v || !w->isVisible() || !(onTop || w == QApplication::activeModalWidget())) continue;
    const QRect o = w->frameGeometry();
    // Just shown, the viewer may have no frame yet: allow for a usual one, or the frame
    // would end past the screen's edge.
    const bool framed = v->frameGeometry() != v->geometry();
    const QRect g = framed ? v->frameGeometry() : v->geometry().marginsAdded(QMargins(4, 26, 4, 4));
    if (!g.intersects(o)) continue;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect a = screen->availableGeometry();
    const QRect sides[] = {
        QRect(QPoint(o.right() + 1, a.top()), a.bottomRight()), QRect(a.topLeft(), QPoint(o.left() - 1, a.bottom())),
        QRect(QPoint(a.left(), o.bottom() + 1), a.bottomRight()), QRect(a.topLeft(), QPoint(a.right(), o.top() - 1))};
    QRect best;
    long long bestArea = -1;
    for (const QRect& side : sides) {
      if (side.width() <= 0 || side.height() <= 0) continue;
      const long long area = 1LL * std::min(side.width(), g.width()) * std::min(side.height(), g.height());
      if (area > bestArea) {
        bestArea = area;
        best = side;
      }
    }
    if (bestArea <= 0) return;
    const QSize decoration = g.size() - v->size();
    const QSize outer = g.size().boundedTo(best.size());
    v->resize(outer - decoration);
    v->move(std::clamp(g.left(), best.left(), best.right() + 1 - outer.width()),
            std::clamp(g.top(), best.top(), best.bottom() + 1 - outer.height()));
    return;
  }
}

// Help opens over the main window's work area, as the windows nobody placed do: clear
// of the main window's title, menu bar and toolbar, whichever window asked for it.
// False when there is no main window in sight or too little room below its bars.
bool placeOverWorkArea(QWidget* v) {
  MdiFrame* frame = MdiFrame::instance();
  if (!frame || !frame->frameWidget()->isVisible() || frame->windowState() == StateMinimized) return false;
  QWidget* view = frame->mdiArea()->viewport();
  QScreen* screen = view->screen();
  if (!screen) return false;
  const QRect avail = screen->availableGeometry();
  const QMargins decoration(4, 26, 4, 4);  // a usual frame: the viewer has none yet
  const int step = frame->cascadeStep(v);
  const QPoint at = view->mapToGlobal(QPoint(step, step));
  const QSize room(avail.right() + 1 - at.x() - decoration.left() - decoration.right(),
                   avail.bottom() + 1 - at.y() - decoration.top() - decoration.bottom());
  if (!avail.contains(at) || room.width() < 320 || room.height() < 240) return false;
  v->resize(v->size().boundedTo(room));
  v->move(at);
  return true;
}

HelpViewer* ensureViewer() {
  HelpState& s = state();
  if (!s.viewerEnabled) return nullptr;
  if (!s.viewer) {
    s.viewer = new HelpViewer;
    s.viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!placeOverWorkArea(s.viewer)) centreOver(s.viewer, QApplication::activeWindow());
  }
  s.viewer->followOwner();
  s.viewer->show();
  clearOfTopmost(s.viewer);
  s.viewer->raise();
  return s.viewer;
}

}  // namespace

void HelpService::call(const QString& file, int command, int context, const QString& keyword) {
  state().calls.push_back({command, file, context, keyword});
  if (command == HelpQuit) {
    if (state().viewer) state().viewer->close();
    return;
  }
  HelpViewer* v = ensureViewer();
  if (!v) return;
  switch (command) {
    case HelpContext: v->showContext(file, context); break;
    case HelpContents: v->showContents(file); break;
    case HelpKey: v->showKeyword(file, keyword); break;
    case HelpFinder: v->showFinder(file); break;
    default: v->showContents(file); break;
  }
}

void HelpService::showContext(const QString& file, int context) { call(file, HelpContext, context); }
void HelpService::showContents(const QString& file) { call(file, HelpContents); }
void HelpService::showKeyword(const QString& file, const QString& k) { call(file, HelpKey, 0, k); }
void HelpService::showFinder(const QString& file) { call(file, HelpFinder); }
void HelpService::quit(const QString& file) { call(file, HelpQuit); }
const std::vector<HelpCall>& HelpService::calls() { return state().calls; }
void HelpService::clearCalls() { state().calls.clear(); }
void HelpService::setViewerEnabled(bool on) { state().viewerEnabled = on; }
HelpViewer* HelpService::viewer() { return state().viewer; }

}  // namespace tavrin::platform
