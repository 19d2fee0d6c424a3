// The preview control and the colouring of its comments.
#include "wizards/framework/vorschau.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "platform/text.h"
#include "platform/twips.h"

namespace tavrin::wizards {

namespace {
platform::OleColor& farbe() {
  static platform::OleColor c = 0x008000;
  return c;
}

// Line ends as CR LF, whatever the caller wrote.
std::string normalised(std::string_view t) {
  std::string out;
  out.reserve(t.size() + 16);
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      out += "\r\n";
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else if (t[i] == '\n') {
      out += "\r\n";
    } else {
      out += t[i];
    }
  }
  return out;
}
}  // namespace

platform::OleColor kommentarfarbe() { return farbe(); }
void setKommentarfarbe(platform::OleColor color) { farbe() = color; }

Vorschau::Vorschau(platform::Container* parent, const QString& name)
    : Control(parent, name, -1, new QTextEdit), edit_(static_cast<QTextEdit*>(widget())) {
  edit_->setReadOnly(true);
  edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  edit_->setAcceptRichText(false);
  edit_->setLineWrapMode(QTextEdit::WidgetWidth);
  edit_->document()->setUndoRedoEnabled(false);
  watch(edit_);
  watch(edit_->viewport());
}

Vorschau::~Vorschau() = default;

std::string Vorschau::Text() const { return text_; }

int Vorschau::TextLength() const { return static_cast<int>(text_.size()); }

QString Vorschau::valueText() const { return platform::fromAnsi(text_); }

void Vorschau::setText(std::string_view text) {
  std::string t = normalised(text);
  if (t == text_) return;
  text_ = std::move(t);
  breaks_.clear();
  for (size_t i = text_.find('\r'); i != std::string::npos; i = text_.find('\r', i + 2))
    breaks_.push_back(static_cast<int>(i));
  QTextDocument* doc = edit_->document();
  // The new text and the Change handler's formatting are laid out once, together.
  beginUpdate();
  // The paragraph format of the empty control carries over to the new text.
  QTextBlockFormat format = QTextCursor(doc).blockFormat();
  doc->setPlainText(platform::toLf(platform::fromAnsi(text_)));
  QTextCursor all(doc);
  all.select(QTextCursor::Document);
  all.setBlockFormat(format);
  selStart_ = selLength_ = 0;
  struct End {
    Vorschau* v;
    ~End() { v->endUpdate(); }
  } end{this};
  raiseChange();
}

int Vorschau::docFromVb(int vb) const {
  vb = std::clamp(vb, 0, static_cast<int>(text_.size()));
  // Every CR LF wholly before the position is one character in the document.
  const auto pairs = std::upper_bound(breaks_.begin(), breaks_.end(), vb - 2) - breaks_.begin();
  return vb - static_cast<int>(pairs);
}

int Vorschau::vbFromDoc(int doc) const {
  int vb = 0;
  for (int d = 0; d < doc && vb < static_cast<int>(text_.size()); ++d)
    vb += text_[size_t(vb)] == '\r' ? 2 : 1;
  return vb;
}

int Vorschau::SelStart() const { return selStart_; }
int Vorschau::SelLength() const { return selLength_; }

void Vorschau::setSelStart(int pos) { select(pos, 0); }

void Vorschau::select(int start, int length) {
  const int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(start, 0, size);
  selLength_ = std::clamp(length, 0, size - selStart_);
  if (updateDepth_ == 0) syncCursor();
}

void Vorschau::syncCursor() {
  QTextCursor c(edit_->document());
  c.setPosition(docFromVb(selStart_));
  c.setPosition(docFromVb(selStart_ + selLength_), QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
}

platform::OleColor Vorschau::SelColor() const {
  QTextCursor c(edit_->document());
  c.setPosition(docFromVb(selStart_) + 1 <= edit_->document()->characterCount() - 1
                    ? docFromVb(selStart_) + 1
                    : docFromVb(selStart_));
  const QBrush b = c.charFormat().foreground();
  if (b.style() == Qt::NoBrush) return platform::Black;
  return platform::fromQColor(b.color());
}

QTextCursor Vorschau::cursor() const {
  QTextCursor c(edit_->document());
  c.setPosition(docFromVb(selStart_));
  c.setPosition(docFromVb(selStart_ + selLength_), QTextCursor::KeepAnchor);
  return c;
}

void Vorschau::setSelColor(platform::OleColor color) {
  QTextCursor c = cursor();
  QTextCharFormat f;
  f.setForeground(platform::toQColor(color));
  c.mergeCharFormat(f);
}

void Vorschau::setSelTabs(const std::vector<int>& twips) {
  QList<QTextOption::Tab> tabs;
  for (int t : twips) tabs.append(QTextOption::Tab(platform::toPixels(t), QTextOption::LeftTab));
  QTextCursor c = cursor();
  QTextBlockFormat f;
  f.setTabPositions(tabs);
  c.mergeBlockFormat(f);
}

void Vorschau::setSelIndent(int twips) {
  QTextCursor c = cursor();
  QTextBlockFormat f = c.blockFormat();
  const qreal hanging = -f.textIndent();
  f.setLeftMargin(platform::toPixels(twips) + hanging);
  c.setBlockFormat(f);
}

void Vorschau::setSelHangingIndent(int twips) {
  QTextCursor c = cursor();
  QTextBlockFormat f = c.blockFormat();
  const qreal indent = f.leftMargin() + f.textIndent();
  f.setLeftMargin(indent + platform::toPixels(twips));
  f.setTextIndent(-platform::toPixels(twips));
  c.setBlockFormat(f);
}

void Vorschau::beginUpdate() {
  if (updateDepth_++ == 0) {
    edit_->setUpdatesEnabled(false);
    // One edit block: the document is laid out once, when it ends.
    batch_ = QTextCursor(edit_->document());
    batch_.beginEditBlock();
  }
}

void Vorschau::endUpdate() {
  if (updateDepth_ > 0 && --updateDepth_ == 0) {
    batch_.endEditBlock();
    syncCursor();
    edit_->setUpdatesEnabled(true);
  }
}

void VorschauKommentareFaerben(Vorschau& text) {
  const std::string t = text.Text();
  if (t.empty()) return;
  const int caret = text.SelStart();
  // Painting waits until the end instead of hiding the control (which would move the focus).
  text.beginUpdate();
  text.select(0, static_cast<int>(t.size()));
  text.setSelColor(platform::Black);
  const platform::OleColor color = kommentarfarbe();
  size_t from = 0;
  while (true) {
    const size_t semicolon = t.find(';', from);
    if (semicolon == std::string::npos) break;
    size_t end = t.find("\r\n", semicolon + 1);
    end = end == std::string::npos ? t.size() : end + 1;  // up to and including the CR
    text.select(static_cast<int>(semicolon), static_cast<int>(end - semicolon));
    text.setSelColor(color);
    from = end;
  }
  text.setSelStart(caret);
  text.endUpdate();
}

}  // namespace tavrin::wizards
