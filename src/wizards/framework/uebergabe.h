// What "Übernehme&n" needs of the document windows: the text control of the active
// document (`Dokumente(AktDokument)`) and `MakiereKommentare` on it. The shell installs
// the provider; without one, or with no document open, the hand-over does nothing.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::wizards {

class Dokumentziel {
 public:
  virtual ~Dokumentziel() = default;
  // The document's text, Windows-1252 with CR LF.
  virtual std::string text() const = 0;
  // Replaces the text; counts as an edit of the document.
  virtual void setText(std::string_view text) = 0;
  // Puts text in front of the document's text. A document with a history makes it
  // one edit there, so that one undo takes it back and the rest stays as it was.
  virtual void voranstellen(std::string_view text) { setText(std::string(text) + this->text()); }
  virtual void setSelStart(int position) = 0;
  // `MakiereKommentare` of the shared document-window service, on this control.
  virtual void makiereKommentare() = 0;
};

// The target for a document window's rich-text control `RichTextBox1`; `makiere` is
// `MakiereKommentare` of the shared document-window service.
class RichTextZiel : public Dokumentziel {
 public:
  RichTextZiel(platform::RichTextBox& text, std::function<void(platform::RichTextBox&)> makiere)
      : text_(text), makiere_(std::move(makiere)) {}
  std::string text() const override;
  void setText(std::string_view text) override;
  void voranstellen(std::string_view text) override;
  void setSelStart(int position) override;
  void makiereKommentare() override;

 private:
  platform::RichTextBox& text_;
  std::function<void(platform::RichTextBox&)> makiere_;
};

// The active document's target, or nullptr while `AktDokument` is 0.
using AktivesDokument = std::function<Dokumentziel*()>;
void setAktivesDokument(AktivesDokument provider);
Dokumentziel* aktivesDokument();

}  // namespace tavrin::wizards
