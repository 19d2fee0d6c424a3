// The hand-over target of a document's rich-text control.
#include "wizards/framework/uebergabe.h"

#include "platform/richtext.h"

namespace tavrin::wizards {

std::string RichTextZiel::text() const { return text_.Text(); }
void RichTextZiel::setText(std::string_view text) { text_.setText(text); }
void RichTextZiel::voranstellen(std::string_view text) {
  text_.setSelStart(0);
  text_.setSelText(text);
}
void RichTextZiel::setSelStart(int position) { text_.setSelStart(position); }

void RichTextZiel::makiereKommentare() {
  if (makiere_) makiere_(text_);
}

}  // namespace tavrin::wizards
