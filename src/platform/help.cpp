// Help file reader, help service and the help viewer window.
#include "platform/help.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/helpviewer.h"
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
    if (line.startsWith(u'#')) continue;
    if (line.startsWith(u'@')) {
      const qsizetype sp = line.indexOf(u' ');
      const QString dir = line.mid(1, sp < 0 ? -1 : sp - 1).toLower();
      const QString arg = sp < 0 ? QString() : line.mid(sp + 1).trimmed();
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
      } else if (dir == "title" && !cur) {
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
  std::vector<const HelpTopic*> exact, prefix;
  const QString k = keyword.trimmed();
  if (k.isEmpty()) return exact;
  for (const auto& [n, t] : topics_) {
    bool isExact = t.title.compare(k, Qt::CaseInsensitive) == 0;
    bool isPrefix = false;
    for (const QString& kw : t.keywords) {
      if (kw.compare(k, Qt::CaseInsensitive) == 0) isExact = true;
      else if (kw.startsWith(k, Qt::CaseInsensitive)) isPrefix = true;
    }
    if (isExact) exact.push_back(&t);
    else if (isPrefix) prefix.push_back(&t);
  }
  exact.insert(exact.end(), prefix.begin(), prefix.end());
  return exact;
}

QString HelpFile::bodyHtml(const HelpTopic& t) {
  QString html = "<h3>" + t.title.toHtmlEscaped() + "</h3>";
  for (const QString& para : t.body.split("\n\n")) {
    QString p;
    qsizetype i = 0;
    while (i < para.size()) {
      const qsizetype open = para.indexOf(u'{', i);
      const qsizetype bar = open < 0 ? -1 : para.indexOf(u'|', open);
      const qsizetype close = bar < 0 ? -1 : para.indexOf(u'}', bar);
      bool ok = false;
      const int target = bar < 0 ? 0 : para.mid(open + 1, bar - open - 1).toInt(&ok);
      if (open < 0 || close < 0 || !ok) {
        p += para.mid(i).toHtmlEscaped();
        break;
      }
      p += para.mid(i, open - i).toHtmlEscaped();
      p += QString("<a href=\"help:%1\">%2</a>").arg(target).arg(para.mid(bar + 1, close - bar - 1).toHtmlEscaped());
      i = close + 1;
    }
    html += "<p>" + p.replace(u'\n', "<br>") + "</p>";
  }
  return html;
}

// ---- HelpViewer ---------------------------------------------------------------------------

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
  setWindowTitle(QString::fromUtf8(texts::HelpTitle));
  resize(720, 520);
  auto* contents = new QPushButton(QString::fromUtf8(texts::HelpContents));
  search_ = new QLineEdit;
  index_ = new QListWidget;
  browser_ = new QTextBrowser;
  browser_->setOpenLinks(false);
  auto* left = new QWidget;
  auto* lv = new QVBoxLayout(left);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->addWidget(contents);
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

bool HelpViewer::open(const QString& file) {
  const QFileInfo fi(file);
  const QDateTime stamp = fi.lastModified();
  if (file == file_ && stamp == stamp_ && loaded_) return true;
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
  const QString k = search_->text().trimmed();
  std::vector<std::pair<QString, int>> entries;
  for (const auto& [n, t] : help_.topics()) {
    entries.emplace_back(t.title, n);
    for (const QString& kw : t.keywords) entries.emplace_back(kw, n);
  }
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) {
    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
  });
  for (auto& [text, n] : entries) {
    if (!k.isEmpty() && !text.startsWith(k, Qt::CaseInsensitive)) continue;
    auto* it = new QListWidgetItem(text, index_);
    it->setData(Qt::UserRole, n);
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

HelpViewer* ensureViewer() {
  HelpState& s = state();
  if (!s.viewerEnabled) return nullptr;
  if (!s.viewer) {
    s.viewer = new HelpViewer;
    s.viewer->setAttribute(Qt::WA_DeleteOnClose);
  }
  s.viewer->show();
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
