// The preview `Text1` of a wizard: a read-only rich-text control (the platform's
// RichTextBox, positions counting a line end as CR LF) with selection colours and the
// paragraph format the frame sets; and `VorschauKommentareFaerben`, which colours its
// comments.
#pragma once
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.h"
#include "platform/control.h"

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::wizards {

class Vorschau : public platform::Control {
  Q_OBJECT
 public:
  Vorschau(platform::Container* parent, const QString& name);
  const char* typeName() const override { return "RichTextBox"; }
  platform::RichTextBox& richText() const { return *rtb_; }

  // The whole text, Windows-1252 with CR LF. Setting a different text raises Change.
  std::string Text() const;
  void setText(std::string_view text);
  int TextLength() const;

  int SelStart() const;
  void setSelStart(int pos);  // empties the selection
  int SelLength() const;
  void select(int start, int length);
  platform::OleColor SelColor() const;
  void setSelColor(platform::OleColor color);

  // Paragraph format of the selected paragraphs, in twips.
  void setSelTabs(const std::vector<int>& twips);
  void setSelIndent(int twips);
  void setSelHangingIndent(int twips);

  // Coalesces format changes: laid out and repainted once at the end (nested calls count).
  void beginUpdate();
  void endUpdate();

  QString valueText() const override;

 private:
  platform::RichTextBox* rtb_;
};

// Colours the whole preview: black, and every comment from ";" up to and including the
// CR of its line end (or the end of the text) in the comment colour. The caret stays.
void VorschauKommentareFaerben(Vorschau& text);

// The comment colour (entry 10 of the settings' colours): the source's colour when the
// shell installed one (so a change in the settings reaches the next colouring), else the
// colour set last (default 8000h).
platform::OleColor kommentarfarbe();
void setKommentarfarbe(platform::OleColor color);
void setKommentarfarbeQuelle(std::function<platform::OleColor()> quelle);

}  // namespace tavrin::wizards
