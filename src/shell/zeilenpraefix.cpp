// The line prefix commands walk the selected lines from the last one upwards, so
// that a change never shifts the lines still to do.
#include "shell/zeilenpraefix.h"

#include "platform/richtext.h"
#include "platform/window.h"
#include "runtime/vbstring.h"
#include "shell/compilerumgebung.h"
#include "shell/config/konfiguration.h"

namespace tavrin::shell {

namespace {
constexpr const char* Zeilenende = "\r\n";
constexpr platform::OleColor Schwarz = 0;
}  // namespace

void ZeichenVorZeilen(bool einfuegen, std::string_view zeichen) {
  platform::Window* w = aktivesKind();
  if (!istTextfenster(w)) return;
  platform::RichTextBox* box = textfeld(*w);
  if (!box) return;
  const bool kommentar = zeichen == ";";
  const auto kommentarfarbe = static_cast<platform::OleColor>(einstellungen().Farben[10]);
  auto geaendert = [w] {
    if (istDokumentfenster(w))
      if (auto& markieren = textumgebung().alsGeaendertMarkieren) markieren(*w);
  };

  const int s0 = box->SelStart();
  int l = box->SelLength();
  const int erste = box->GetLineFromChar(s0);
  EditorRuhig ruhig;
  box->beginUpdate();
  box->setLeft(-box->Width());
  box->select(l > 1 ? s0 + l - 1 : s0, 0);
  while (true) {
    box->UpTo(Zeilenende, false);
    const int zeilenanfang = box->SelStart();
    if (einfuegen) {
      box->setSelText(zeichen);
      ++l;
      geaendert();
      if (kommentar) {
        box->Span(Zeilenende, true, true);
        box->select(box->SelStart() - 1, box->SelLength() + 1);
        box->setSelColor(kommentarfarbe);
      } else {
        // Took the colour of a comment behind it.
        box->select(zeilenanfang, 1);
        box->setSelColor(Schwarz);
      }
    } else {
      box->select(zeilenanfang, 1);
      if (box->SelText() == zeichen) {
        box->setSelText("");
        --l;
        geaendert();
        if (kommentar) {
          box->Span(Zeilenende, true, true);
          if (runtime::TabTrimmed(box->SelText()).substr(0, 1) != ";") box->setSelColor(Schwarz);
        }
      }
    }
    // The walk ends at the text's first line, or above the selection's first line.
    if (zeilenanfang < 2) break;
    const int q = zeilenanfang - 2;
    box->select(q, 0);
    if (box->GetLineFromChar(q) < erste) break;
  }
  if (einfuegen)
    box->select(s0 + 1, l - 1);
  else if (s0 == 0)
    box->select(0, 0);
  else
    box->select(s0 - 1, l + 1);
  box->setLeft(0);
  box->endUpdate();
}

}  // namespace tavrin::shell
