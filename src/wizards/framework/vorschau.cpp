// The preview control and the colouring of its comments.
#include "wizards/framework/vorschau.h"

#include "platform/richtext.h"
#include "platform/text.h"

namespace tavrin::wizards {

namespace {
platform::OleColor& farbe() {
  static platform::OleColor c = 0x008000;
  return c;
}

std::function<platform::OleColor()>& quelle() {
  static std::function<platform::OleColor()> q;
  return q;
}

}  // namespace

platform::OleColor kommentarfarbe() { return quelle() ? quelle()() : farbe(); }
void setKommentarfarbeQuelle(std::function<platform::OleColor()> q) { quelle() = std::move(q); }
void setKommentarfarbe(platform::OleColor color) { farbe() = color; }

Vorschau::Vorschau(platform::Container* parent, const QString& name)
    : Control(parent, name, -1, new platform::RichTextBox), rtb_(static_cast<platform::RichTextBox*>(widget())) {
  rtb_->setLocked(true);
  watch(rtb_);
  // Only the generator writes the text, so every Change is a new program.
  connect(rtb_, &platform::RichTextBox::Change, this, [this] { raiseChange(); });
}

std::string Vorschau::Text() const { return rtb_->Text(); }
void Vorschau::setText(std::string_view text) { rtb_->setText(text); }
int Vorschau::TextLength() const { return rtb_->TextLength(); }
QString Vorschau::valueText() const { return rtb_->TextQ(); }

int Vorschau::SelStart() const { return rtb_->SelStart(); }
void Vorschau::setSelStart(int pos) { rtb_->setSelStart(pos); }
int Vorschau::SelLength() const { return rtb_->SelLength(); }
void Vorschau::select(int start, int length) { rtb_->select(start, length); }
platform::OleColor Vorschau::SelColor() const { return rtb_->SelColor(); }

void Vorschau::setSelColor(platform::OleColor color) {
  // System colours as the palette paints them now.
  if (platform::isSystemColor(color)) color = platform::fromQColor(platform::toQColor(color));
  rtb_->setSelColor(color);
}

void Vorschau::setSelTabs(const std::vector<int>& twips) {
  rtb_->setSelTabCount(static_cast<int>(twips.size()));
  for (size_t i = 0; i < twips.size(); ++i) rtb_->setSelTabs(static_cast<int>(i), twips[i]);
}

void Vorschau::setSelIndent(int twips) { rtb_->setSelIndent(twips); }
void Vorschau::setSelHangingIndent(int twips) { rtb_->setSelHangingIndent(twips); }
void Vorschau::beginUpdate() { rtb_->beginUpdate(); }
void Vorschau::endUpdate() { rtb_->endUpdate(); }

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
