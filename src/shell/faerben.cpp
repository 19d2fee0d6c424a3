// Comment colouring: one pass over the text, one colour change per comment, with the
// control's repaint held back until the end.
#include "shell/faerben.h"

#include <utility>
#include <vector>

#include <QTextBlock>
#include <QTextDocument>

#include "platform/colors.h"
#include "platform/richtext.h"
#include "shell/editor.h"
#include "shell/globals.h"
#include "shell/textfenster.h"

namespace tavrin::shell {

namespace {

void faerben(platform::RichTextBox& box, bool caretZurueck) {
  const QString t = box.TextQ();
  SelChangeAus = true;
  const int p = box.SelStart();
  box.beginUpdate();
  const uint32_t farbe = static_cast<uint32_t>(Farben()[10]);
  std::vector<std::pair<int, int>> kommentare;
  qsizetype e = 0;
  for (;;) {
    const qsizetype s = t.indexOf(QLatin1Char(';'), e);
    if (s < 0) break;
    const qsizetype crlf = t.indexOf(QLatin1String("\r\n"), s + 1);
    // With its CR, or to the end of the text.
    e = crlf < 0 ? t.size() : crlf + 1;
    kommentare.emplace_back(int(s), int(e - s));
  }
  // All at once: selecting each comment in turn costs a search through the text.
  box.setColor(kommentare, farbe);
  if (caretZurueck) box.select(p, 0);
  else if (!kommentare.empty()) box.select(kommentare.back().first, kommentare.back().second);
  box.endUpdate();
  SelChangeAus = false;
}

}  // namespace

void MakiereKommentare(platform::RichTextBox& box) { faerben(box, true); }

void MakiereKommentareA() {
  if (Textfenster* w = AktivesTextfenster()) faerben(w->RichTextBox1(), false);
}

void ZeilenFaerben(platform::RichTextBox& r, int von, int bis) {
  std::vector<std::pair<int, int>> kommentare;
  const Zeile erste = ZeileUm(r, von);
  int start = erste.start, ende = start;
  // Line by line through the paragraphs: a paragraph starts 2 positions (CR LF)
  // after the end of the one before.
  for (QTextBlock b = r.document()->findBlockByNumber(erste.absatz); b.isValid(); b = b.next()) {
    const QString text = b.text();
    const int zeilenende = start + int(text.size());
    const int bruch = b.next().isValid() ? 2 : 0;
    const qsizetype s = text.indexOf(QLatin1Char(';'));
    // With its CR, as colouring the whole text does.
    if (s >= 0) kommentare.emplace_back(start + int(s), int(text.size() - s) + bruch / 2);
    ende = zeilenende + bruch;
    if (zeilenende >= bis) break;
    start = ende;
  }
  r.setColor({{erste.start, ende - erste.start}}, 0);
  r.setColor(kommentare, static_cast<uint32_t>(Farben()[10]));
}

int32_t Tabstopp(int i, int schriftgroesse) { return (200 * int32_t(i) + 320) * int32_t(schriftgroesse) / 10; }

uint32_t Kommentarfarbe() {
  return platform::fromQColor(platform::toQColor(static_cast<platform::OleColor>(Farben()[10])));
}

}  // namespace tavrin::shell
