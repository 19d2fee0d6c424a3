#include "platform/paragraphlayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace tavrin::platform {

namespace {

// Room for a line of a megabyte without wrapping, within what Qt's fixed-point widths hold.
constexpr double kNoWrapWidth = 8.0e6;
// A change of more paragraphs than this is laid out when shown, not at once.
constexpr int kEagerBlocks = 200;
// Idle steps stay short, so that a key waits for one step at most.
constexpr int kIdleStepMs = 8;

}  // namespace

ParagraphLayout::ParagraphLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {
  // Read by the text edit: with no wrapping the page width is 0, lines are not broken.
  setProperty("contentHasAlignment", false);
  setProperty("cursorWidth", 1);
  idle_.setSingleShot(true);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &ParagraphLayout::idleStep);
}

// ---- per-paragraph tables

double ParagraphLayout::pageWidth() const {
  const double w = document()->pageSize().width();
  return w > 0 ? w : 0;
}

double ParagraphLayout::estimatedHeight(const QTextBlock& block) const {
  const double w = pageWidth();
  int lines = 1;
  if (w > 0) {
    const double room = std::max(1.0, w - 2 * document()->documentMargin());
    lines = std::max(1, int(std::ceil(block.length() * charWidth_ / room)));
  }
  return lines * lineHeight_;
}

int ParagraphLayout::estimatedLines(const QTextBlock& block) const {
  return std::max(1, int(std::lround(estimatedHeight(block) / lineHeight_)));
}

double ParagraphLayout::estimatedWidth(const QTextBlock& block) const {
  return pageWidth() > 0 ? 0 : block.length() * charWidth_ + 2 * document()->documentMargin();
}

void ParagraphLayout::resetAll() const {
  // A line measured as the paragraphs' lines are: its height is rounded as theirs.
  QTextLayout probe(QStringLiteral("x"), document()->defaultFont(), paintDevice());
  probe.beginLayout();
  QTextLine line = probe.createLine();
  line.setLineWidth(1000);
  probe.endLayout();
  const QFontMetricsF fm(document()->defaultFont(), paintDevice());
  auto* self = const_cast<ParagraphLayout*>(this);
  self->lineHeight_ = std::max(1.0, line.isValid() ? line.height() : fm.height());
  self->charWidth_ = std::max(1.0, fm.averageCharWidth());
  const int n = document()->blockCount();
  const bool keep = int(height_.size()) == n;
  height_.resize(size_t(n));
  width_.resize(size_t(n));
  lines_.resize(size_t(n));
  laid_.assign(size_t(n), 0);
  lineTop_.assign(size_t(n) + 1, 0);
  lineValid_ = 0;
  firstUnknown_ = 0;
  advance_.clear();
  rooms_.clear();
  formatsSeen_ = -1;
  rawText_.clear();
  rawRevision_ = -1;
  top_.assign(size_t(n) + 1, 0);
  top_[0] = document()->documentMargin();
  topValid_ = 0;
  total_ = 0;
  maxWidth_ = 0;
  int i = 0;
  for (QTextBlock b = document()->begin(); b.isValid() && i < n; b = b.next(), ++i) {
    if (!keep) {
      height_[size_t(i)] = float(estimatedHeight(b));
      width_[size_t(i)] = float(estimatedWidth(b));
      lines_[size_t(i)] = estimatedLines(b);
    }
    total_ += height_[size_t(i)];
    maxWidth_ = std::max(maxWidth_, double(width_[size_t(i)]));
  }
  maxWidthStale_ = false;
  pending_ = n;
  idleFrom_ = 0;
  scheduleIdle();
}

bool ParagraphLayout::inStep() const { return int(height_.size()) == document()->blockCount(); }

void ParagraphLayout::setHeight(int number, double h) const {
  float& slot = height_[size_t(number)];
  if (slot == float(h)) return;
  total_ += float(h) - slot;
  slot = float(h);
  topValid_ = std::min(topValid_, number);
}

void ParagraphLayout::setLines(int number, int lines) const {
  int& slot = lines_[size_t(number)];
  if (slot == lines) return;
  slot = lines;
  lineValid_ = std::min(lineValid_, number);
}

void ParagraphLayout::setWidth(int number, double w) const {
  float& slot = width_[size_t(number)];
  if (slot == float(w)) return;
  if (w >= maxWidth_) maxWidth_ = w;
  else if (double(slot) >= maxWidth_) maxWidthStale_ = true;
  slot = float(w);
}

void ParagraphLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  ++changes_;
  QTextDocument* doc = document();
  const int n = doc->blockCount();
  const int old = int(height_.size());
  const bool whole = (from == 0 && charsRemoved == 0 && charsAdded >= doc->characterCount()) || old == 0;
  if (whole) {
    resetAll();
    tellSize();
    emit update(QRectF(0, 0, 1e9, 1e9));
    return;
  }
  const QTextBlock firstBlock = doc->findBlock(from);
  QTextBlock lastBlock = doc->findBlock(from + charsAdded);
  if (!lastBlock.isValid()) lastBlock = doc->lastBlock();
  const int first = firstBlock.isValid() ? firstBlock.blockNumber() : n - 1;
  const int last = lastBlock.blockNumber();
  const int oldLast = last - (n - old);
  if (first < 0 || last < first || oldLast < first - 1 || oldLast >= old) {
    resetAll();
    tellSize();
    emit update(QRectF(0, 0, 1e9, 1e9));
    return;
  }
  // The changed paragraphs replace the old ones; those below keep their heights.
  const int fresh = last - first + 1, gone = oldLast - first + 1;
  for (int i = first; i <= oldLast; ++i) {
    total_ -= height_[size_t(i)];
    if (laid_[size_t(i)] != 1) --pending_;
    if (double(width_[size_t(i)]) >= maxWidth_) maxWidthStale_ = true;
  }
  const auto at = [first](auto& v) { return v.begin() + first; };
  if (fresh != gone) {
    height_.erase(at(height_), at(height_) + gone);
    height_.insert(at(height_), size_t(fresh), 0.0f);
    width_.erase(at(width_), at(width_) + gone);
    width_.insert(at(width_), size_t(fresh), 0.0f);
    laid_.erase(at(laid_), at(laid_) + gone);
    laid_.insert(at(laid_), size_t(fresh), 0);
    lines_.erase(at(lines_), at(lines_) + gone);
    lines_.insert(at(lines_), size_t(fresh), 1);
    top_.resize(size_t(n) + 1);
    lineTop_.resize(size_t(n) + 1);
  }
  QTextBlock b = firstBlock;
  for (int i = first; i <= last && b.isValid(); ++i, b = b.next()) {
    laid_[size_t(i)] = 0;
    ++pending_;
    // A paragraph of the old layout keeps its height until it is laid out again.
    if (fresh != gone) {
      height_[size_t(i)] = float(estimatedHeight(b));
      lines_[size_t(i)] = estimatedLines(b);
    }
    width_[size_t(i)] = float(estimatedWidth(b));
    total_ += height_[size_t(i)];
    maxWidth_ = std::max(maxWidth_, double(width_[size_t(i)]));
  }
  topValid_ = std::min(topValid_, first);
  lineValid_ = std::min(lineValid_, first);
  firstUnknown_ = std::min(firstUnknown_, first);
  const double y = top(first);
  const double totalBefore = total_;
  // Layout turned off: the text is laid out once when it is turned on again.
  if (fresh <= kEagerBlocks && doc->isLayoutEnabled()) {
    b = firstBlock;
    for (int i = first; i <= last && b.isValid(); ++i, b = b.next()) layOut(b, i);
  } else {
    scheduleIdle();
  }
  tellSize();
  // The paragraphs below move only when the changed ones changed their height.
  if (fresh == gone && total_ == totalBefore) emit update(QRectF(0, y, 1e9, top(last + 1) - y));
  else emit update(QRectF(0, y, 1e9, 1e9));
}

// ---- laying out one paragraph

void ParagraphLayout::layOut(const QTextBlock& block, int number) const {
  QTextDocument* doc = document();
  const QTextBlockFormat bf = block.blockFormat();
  QTextOption option = doc->defaultTextOption();
  option.setTabs(bf.tabPositions());
  const double page = pageWidth();
  if (page > 0) {
    option.setAlignment(Qt::Alignment(int(bf.alignment()) & int(Qt::AlignHorizontal_Mask)));
  } else {
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft);
  }
  QTextLayout* tl = block.layout();
  tl->setTextOption(option);
  const double margin = doc->documentMargin();
  const double left = margin + bf.leftMargin();
  const double room = (page > 0 ? page : kNoWrapWidth) - left - margin - bf.rightMargin();
  double y = bf.topMargin();
  double widest = 0;
  tl->beginLayout();
  for (bool firstLine = true;; firstLine = false) {
    QTextLine line = tl->createLine();
    if (!line.isValid()) break;
    const double indent = firstLine ? bf.textIndent() : 0;
    line.setLineWidth(std::max(1.0, room - indent));
    line.setPosition(QPointF(left + indent, y));
    y += line.height();
    widest = std::max(widest, left + indent + line.naturalTextWidth());
  }
  tl->endLayout();
  y += bf.bottomMargin();
  if (laid_[size_t(number)] != 1) {
    laid_[size_t(number)] = 1;
    --pending_;
  }
  setLines(number, std::max(1, tl->lineCount()));
  setHeight(number, std::max(1.0, y));
  setWidth(number, page > 0 ? 0 : widest + margin);
}

void ParagraphLayout::ensure(const QTextBlock& block, int number) const {
  if (laid_[size_t(number)] == 1) return;
  const double before = total_;
  const double old = height_[size_t(number)];
  layOut(block, number);
  if (total_ != before) {  // an estimate was off
    noteShift(number, double(height_[size_t(number)]) - old);
    noteSizeChange();
  }
}

void ParagraphLayout::noteShift(int number, double delta) const {
  if (!bar_) return;
  const int v = bar_->value();
  if (v != shiftBase_) {  // scrolled since: what gathered is measured from elsewhere
    shift_ = 0;
    shiftBase_ = v;
  }
  // Entirely above the view's top, as the view's text now stands.
  if (top(number) + height_[size_t(number)] - delta <= v + shift_) shift_ += delta;
}

void ParagraphLayout::applyShift() {
  if (!bar_ || shift_ == 0) return;
  const double shift = shift_;
  shift_ = 0;
  // Not under the user's hand while the thumb is dragged.
  if (bar_->value() != shiftBase_ || bar_->isSliderDown()) return;
  tellSize();  // the scroll range first, so that the new place fits in it
  shiftCarry_ += shift;
  const int by = int(std::lround(shiftCarry_));
  shiftCarry_ -= by;
  shiftBase_ += by;
  bar_->setValue(shiftBase_);
}

int ParagraphLayout::lineCount(const QTextBlock& block) const {
  if (!block.isValid() || block.document() != document()) return 1;
  if (pageWidth() <= 0) return 1;  // nothing wraps, and texts here hold no line separators
  if (inStep()) {
    const int i = block.blockNumber();
    if (laid_[size_t(i)] == 0 && certainlyOneLine(block)) {
      laid_[size_t(i)] = 2;
      setLines(i, 1);
    }
    if (laid_[size_t(i)] == 2) return 1;
    ensure(block, i);
  }
  return std::max(1, block.layout()->lineCount());
}

bool ParagraphLayout::knownAbove(int number) const {
  if (pageWidth() <= 0) return true;
  if (!inStep()) return false;
  const auto from = laid_.begin() + std::min(firstUnknown_, int(laid_.size()));
  firstUnknown_ = int(std::find(from, laid_.end(), uint8_t(0)) - laid_.begin());
  return firstUnknown_ >= number;
}

int ParagraphLayout::linesAbove(int number, bool exact) const {
  number = std::clamp(number, 0, int(lines_.size()));
  if (pageWidth() <= 0) return number;  // one line each
  if (exact && inStep() && !knownAbove(number)) {
    // A line shorter than the page is one line: only longer ones are laid out.
    // With every font's width bounded, the characters are read from the raw text,
    // paragraph after paragraph, without looking their places up.
    const double widest = widestAdvanceOfAll();
    const QString* raw = widest >= 0 ? &rawText() : nullptr;
    int i = firstUnknown_;
    QTextBlock b = document()->findBlockByNumber(i);
    for (int at = b.isValid() ? b.position() : 0; i < number && b.isValid(); at += b.length(), b = b.next(), ++i) {
      if (laid_[size_t(i)] != 0) continue;
      const bool one = raw ? fitsOnOneLine(roomOf(b), QStringView(*raw).mid(at, b.length() - 1), widest)
                           : certainlyOneLine(b);
      if (one) {
        laid_[size_t(i)] = 2;
        setLines(i, 1);
      } else {
        ensure(b, i);
      }
    }
    firstUnknown_ = std::max(firstUnknown_, i);
  }
  while (lineValid_ < number) {
    lineTop_[size_t(lineValid_) + 1] = lineTop_[size_t(lineValid_)] + lines_[size_t(lineValid_)];
    ++lineValid_;
  }
  return lineTop_[size_t(number)];
}

double ParagraphLayout::widestAdvance(const QTextCharFormat& format, int index) const {
  if (index < 0) return -1;
  if (document()->defaultFont() != advanceFont_ || tabScales_.empty()) {
    advance_.clear();
    advanceFont_ = document()->defaultFont();
    tabScales_ = {1.0};
    if (QPaintDevice* d = paintDevice()) {
      tabScales_.push_back(d->logicalDpiY() / 96.0);
      if (const QScreen* screen = QGuiApplication::primaryScreen())
        tabScales_.push_back(d->logicalDpiY() / screen->logicalDotsPerInchY());
    }
  }
  if (size_t(index) >= advance_.size()) advance_.resize(size_t(index) + 1, {QTextCharFormat(), -2.0f});
  auto& [known, widest] = advance_[size_t(index)];
  if (widest != -2.0f && known == format) return widest;
  known = format;
  widest = -1.0f;
  if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject ||
      format.hasProperty(QTextFormat::FontLetterSpacing) || format.hasProperty(QTextFormat::FontWordSpacing) ||
      format.hasProperty(QTextFormat::FontStretch))
    return widest;
  const QFontMetricsF fm(format.font().resolve(document()->defaultFont()), paintDevice());
  double w = 0;
  for (char16_t c = 0x20; c <= 0xFF; ++c) w = std::max(w, fm.horizontalAdvance(QChar(c)));
  // Room for kerning and rounding of the shaped text.
  widest = float(w * 1.1 + 0.5);
  return widest;
}

const ParagraphLayout::Room& ParagraphLayout::roomOf(const QTextBlock& block) const {
  const int index = block.blockFormatIndex();
  if (size_t(index) >= rooms_.size()) rooms_.resize(size_t(index) + 1);
  Room& r = rooms_[size_t(index)];
  const QTextBlockFormat bf = block.blockFormat();
  if (r.known && r.format == bf) return r;
  r.known = true;
  r.format = bf;
  const double margin = document()->documentMargin();
  const double room = pageWidth() - bf.leftMargin() - 2 * margin - bf.rightMargin();
  r.width = std::max(1.0, room - bf.textIndent()) - 2;
  // Counted from the line's place too: an upper bound whichever origin tabs are taken from.
  r.start = std::max(0.0, bf.leftMargin() + margin + bf.textIndent());
  r.stops.clear();
  for (const QTextOption::Tab& t : bf.tabPositions()) r.stops.push_back(t.position);
  return r;
}

double ParagraphLayout::widestAdvanceOfAll() const {
  const QList<QTextFormat> formats = document()->allFormats();
  if (formats.size() == formatsSeen_ && document()->defaultFont() == advanceFont_) return widestOfAll_;
  double widest = 0;
  for (qsizetype k = 0; k < formats.size(); ++k) {
    const QTextFormat& f = formats[k];
    // Pictures stand for the object character, which no paragraph counted so holds.
    if (!f.isCharFormat() || f.isImageFormat() || f.objectType() != QTextFormat::NoObject) continue;
    const double w = widestAdvance(f.toCharFormat(), int(k));
    if (w < 0) {
      widest = -1;
      break;
    }
    widest = std::max(widest, w);
  }
  formatsSeen_ = formats.size();
  widestOfAll_ = widest;
  return widest;
}

const QString& ParagraphLayout::rawText() const {
  if (rawRevision_ != changes_ || rawText_.size() < document()->characterCount() - 1) {
    rawText_ = document()->toRawText();
    rawRevision_ = changes_;
  }
  return rawText_;
}

double ParagraphLayout::tabEnd(const Room& room, double x) const {
  // Where a tab ends, as the text engine places it: the next stop after x, the stops
  // scaled by the device's resolution (taken at every scale it may use).
  double distance = document()->defaultTextOption().tabStopDistance();
  if (distance <= 0) distance = 80;
  double end = x;
  for (const double scale : tabScales_) {
    double at = -1;
    for (const double stop : room.stops)
      if (stop * scale > x) {
        at = stop * scale;
        break;
      }
    if (at < 0) at = (std::floor(x / (distance * scale)) + 1) * distance * scale;
    end = std::max(end, at);
  }
  return end + 1;
}

bool ParagraphLayout::fitsOnOneLine(const Room& room, QStringView text, double advance) const {
  double x = room.start;
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) x = tabEnd(room, x);
    else if (c.unicode() < 0x20 || c.unicode() > 0xFF) return false;
    else x += advance;
    if (x > room.width) return false;
  }
  return room.width > 0;
}

bool ParagraphLayout::certainlyOneLine(const QTextBlock& block) const {
  const Room& room = roomOf(block);
  if (block.length() <= 1) return room.width > 0;
  const auto nextStop = [&](double x) { return tabEnd(room, x); };
  const QString text = block.text();
  const QChar* c = text.constData();
  double x = room.start;
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    const double adv = widestAdvance(f.charFormat(), f.charFormatIndex());
    if (adv < 0) return false;
    for (const QChar* e = std::min(c + f.length(), text.constData() + text.size()); c < e; ++c) {
      if (*c == QLatin1Char('\t')) x = nextStop(x);
      else if (c->unicode() < 0x20 || c->unicode() > 0xFF) return false;
      else x += adv;
    }
    if (x > room.width) return false;
  }
  return x <= room.width;
}

// ---- positions

double ParagraphLayout::top(int number) const {
  number = std::clamp(number, 0, int(height_.size()));
  while (topValid_ < number) {
    top_[size_t(topValid_) + 1] = top_[size_t(topValid_)] + height_[size_t(topValid_)];
    ++topValid_;
  }
  return top_[size_t(number)];
}

int ParagraphLayout::blockAt(double y) const {
  const int n = int(height_.size());
  if (n == 0) return -1;
  // Onwards from what is known, then a binary search in it.
  while (topValid_ < n && top_[size_t(topValid_)] <= y) top(topValid_ + 1);
  int lo = 0, hi = std::min(topValid_, n - 1);
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (top_[size_t(mid)] <= y) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

QSizeF ParagraphLayout::documentSize() const {
  const double margin = document()->documentMargin();
  double w = pageWidth();
  if (w <= 0) {
    if (maxWidthStale_) {
      maxWidth_ = 0;
      for (float v : width_) maxWidth_ = std::max(maxWidth_, double(v));
      maxWidthStale_ = false;
    }
    w = maxWidth_ + margin;
  }
  return QSizeF(w, total_ + 2 * margin);
}

QRectF ParagraphLayout::frameBoundingRect(QTextFrame* frame) const {
  if (frame != document()->rootFrame()) return QRectF();
  return QRectF(QPointF(0, 0), documentSize());
}

QRectF ParagraphLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid() || block.document() != document() || height_.empty()) return QRectF();
  // While the text is still being changed, the last layout answers.
  const bool now = inStep();
  const int i = now ? block.blockNumber() : std::min(block.blockNumber(), int(height_.size()) - 1);
  if (now) ensure(block, i);
  const double w = std::max(pageWidth(), double(width_[size_t(i)]));
  return QRectF(0, top(i), w, height_[size_t(i)]);
}

int ParagraphLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  if (!inStep()) resetAll();
  const int i = blockAt(point.y());
  if (i < 0) return -1;
  const QTextBlock b = document()->findBlockByNumber(i);
  ensure(b, i);
  const double y = point.y() - top(i);
  if (accuracy == Qt::ExactHit && (y < 0 || y >= height_[size_t(i)])) return -1;
  const QTextLayout* tl = b.layout();
  for (int k = 0; k < tl->lineCount(); ++k) {
    const QTextLine line = tl->lineAt(k);
    if (y >= line.y() + line.height() && k + 1 < tl->lineCount()) continue;
    if (accuracy == Qt::ExactHit && (point.x() < line.x() || point.x() > line.x() + line.naturalTextWidth()))
      return -1;
    return b.position() + line.xToCursor(point.x());
  }
  return accuracy == Qt::ExactHit ? -1 : b.position();
}

// ---- drawing

void ParagraphLayout::draw(QPainter* painter, const PaintContext& context) {
  if (!inStep()) resetAll();
  const double sizeBefore = total_;
  const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, 1e9, 1e9);
  int i = blockAt(clip.top());
  if (i < 0) return;
  const int cursorWidth = property("cursorWidth").toInt();
  painter->setPen(context.palette.color(QPalette::Text));
  for (QTextBlock b = document()->findBlockByNumber(i); b.isValid(); b = b.next(), ++i) {
    ensure(b, i);
    const double y = top(i);
    if (y > clip.bottom()) break;
    if (y + height_[size_t(i)] < clip.top()) continue;
    const int from = b.position(), length = b.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection& s : context.selections) {
      const int a = std::max(s.cursor.selectionStart(), from) - from;
      const int e = std::min(s.cursor.selectionEnd(), from + length) - from;
      if (e <= a) continue;
      QTextLayout::FormatRange r;
      r.start = a;
      r.length = e - a;
      r.format = s.format;
      selections.append(r);
    }
    QTextLayout* tl = b.layout();
    tl->draw(painter, QPointF(0, y), selections, clip);
    // While an input method composes, the caret stands in the composed text: -(place + 2).
    const int c = context.cursorPosition;
    if (cursorWidth > 0 && c >= from && c < from + length)
      tl->drawCursor(painter, QPointF(0, y), c - from, cursorWidth);
    else if (cursorWidth > 0 && c < -1 && !tl->preeditAreaText().isEmpty())
      tl->drawCursor(painter, QPointF(0, y), tl->preeditAreaPosition() - (c + 2), cursorWidth);
  }
  // Paragraphs laid out for the first time may have changed the text's height.
  if (total_ != sizeBefore) noteSizeChange();
}

// ---- pictures

void ParagraphLayout::resizeInlineObject(QTextInlineObject item, int, const QTextFormat& format) {
  if (!format.isImageFormat()) return;
  const QTextImageFormat f = format.toImageFormat();
  QSizeF s(f.width(), f.height());
  if (s.width() <= 0 || s.height() <= 0) {
    const QVariant v = document()->resource(QTextDocument::ImageResource, QUrl(f.name()));
    const QSize own = v.canConvert<QImage>() ? v.value<QImage>().size() : v.value<QPixmap>().size();
    if (s.width() <= 0) s.setWidth(own.width());
    if (s.height() <= 0) s.setHeight(own.height());
  }
  item.setWidth(s.width());
  item.setAscent(s.height());
  item.setDescent(0);
}

void ParagraphLayout::drawInlineObject(QPainter* painter, const QRectF& rect, QTextInlineObject, int,
                                       const QTextFormat& format) {
  if (!format.isImageFormat()) return;
  const QVariant v = document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
  if (v.userType() == QMetaType::QPixmap) painter->drawPixmap(rect, v.value<QPixmap>(), QRectF());
  else if (v.canConvert<QImage>()) painter->drawImage(rect, v.value<QImage>());
}

// ---- size notices and the idle pass

void ParagraphLayout::tellSize() {
  const QSizeF s = documentSize();
  if (s == lastSize_) return;
  lastSize_ = s;
  emit documentSizeChanged(s);
}

void ParagraphLayout::noteSizeChange() const {
  if (sizeNoticePending_) return;
  sizeNoticePending_ = true;
  // Told from the event loop: the text edit adjusts its scroll bars, which must not
  // happen inside a paint.
  QTimer::singleShot(0, const_cast<ParagraphLayout*>(this), [this] {
    sizeNoticePending_ = false;
    auto* self = const_cast<ParagraphLayout*>(this);
    self->tellSize();
    self->applyShift();
  });
}

void ParagraphLayout::scheduleIdle() const {
  if (pending_ > 0 && !idle_.isActive()) idle_.start();
}

void ParagraphLayout::idleStep() {
  // A change still to come, or layout being turned on again, schedules the pass again.
  if (!inStep() || pending_ == 0 || !document()->isLayoutEnabled()) return;
  QElapsedTimer t;
  t.start();
  const double before = total_;
  const int n = int(height_.size());
  const int startAt = idleFrom_;
  QTextBlock b = document()->findBlockByNumber(std::clamp(idleFrom_, 0, n - 1));
  int i = b.blockNumber();
  int seen = 0;
  while (pending_ > 0 && t.elapsed() < kIdleStepMs) {
    if (seen >= n) {  // every paragraph looked at: the count was off
      pending_ = int(laid_.size()) - int(std::count(laid_.begin(), laid_.end(), uint8_t(1)));
      break;
    }
    if (!b.isValid()) {  // on from the top, to paragraphs changed behind the pass
      b = document()->begin();
      i = 0;
    }
    for (int k = 0; k < 64 && b.isValid(); ++k, ++seen, b = b.next(), ++i) ensure(b, i);
  }
  idleFrom_ = b.isValid() ? i : 0;
  if (pending_ == 0) {  // nothing left to count from the raw text
    rawText_ = QString();
    rawRevision_ = -1;
  }
  applyShift();
  if (total_ != before) {
    noteSizeChange();
    emit update(QRectF(0, top(std::min(startAt, n)), 1e9, 1e9));
  }
  scheduleIdle();
}

}  // namespace tavrin::platform
