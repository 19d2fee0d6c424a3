// Printing, go to line, window halves and the arrangement of the child windows.
#include "shell/fenster.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <cmath>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/paragraphlayout.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "runtime/vbstring.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/textfenster.h"
#include "shell/texte.h"

namespace tavrin::shell {

using namespace platform;

void Drucken() {
  // A cancelled dialog or a printer's failure ends the command silently; a print file
  // that cannot be written is said, naming it.
  QString fehler;
  try {
    Textfenster* w = AktivesTextfenster();
    if (!w) return;
    RichTextBox& box = w->RichTextBox1();
    auto& d = CMDialog1();
    d.flags = PrintReturnDc;
    if (box.SelLength() != 0) d.flags += PrintSelection;
    if (!d.showPrinter() || !d.printer) return;
    fehler = box.SelPrint(*d.printer);
  } catch (const TestScriptError&) {
    throw;
  } catch (...) {
  }
  if (!fehler.isEmpty()) msgBox(fehler, MsgOkOnly | MsgCritical);
}

void GeheZuZeile() {
  Textfenster* w = AktivesTextfenster();
  if (!w) return;
  RichTextBox& box = w->RichTextBox1();
  const int vorschlag = box.GetLineFromChar(box.SelStart()) + 1;
  QString antwort = inputBox(QString::fromUtf8(texte::NeueZeilennummer), QString::fromUtf8(texte::GeheZuZeile),
                             QString::number(vorschlag));
  // A German decimal comma counts like the point.
  antwort.replace(QLatin1Char(','), QLatin1Char('.'));
  double wert = 0;
  try {
    wert = runtime::Val(toAnsi(antwort));
  } catch (const runtime::Error&) {
    wert = 0;
  }
  const int alt = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double gerundet = std::nearbyint(wert - 1);
  std::fesetround(alt);
  if (gerundet < 0) {
    box.setFocus();
    return;
  }
  const int n = gerundet > 2e9 ? 2000000000 : int(gerundet);
  // The line whose first character lies on display line n. Line starts lie on rising
  // display lines, one line at least apart: the search steps towards n by the lines a
  // paragraph has taken so far, so that little more than the text above the target is
  // counted. (An empty line's CR belongs to it, its LF does not.)
  QTextDocument* doc = box.document();
  const auto anfang = [doc](int k) { return doc->findBlockByNumber(k).position() + k; };
  int lo = 0, hi = std::min(n, doc->blockCount() - 1), ziel = box.TextLength();
  int k = hi;
  if (auto* layout = dynamic_cast<ParagraphLayout*>(doc->documentLayout()); layout && layout->current()) {
    // First where the layout's estimate puts it.
    int a = 0, b = hi;
    while (a < b) {
      const int m = a + (b - a) / 2;
      if (layout->linesAbove(m, false) < n) a = m + 1;
      else b = m;
    }
    k = a;
  }
  while (lo <= hi) {
    k = std::clamp(k, lo, hi);
    const int z = box.GetLineFromChar(anfang(k));
    if (z == n) {
      ziel = anfang(k);
      break;
    }
    const double jeAbsatz = std::max(1.0, double(z) / std::max(1, k));
    const int schritt = std::max(1, int(std::abs(n - z) / jeAbsatz));
    if (z < n) {
      lo = k + 1;
      k += schritt;
    } else {
      hi = k - 1;
      k -= schritt;
    }
  }
  box.setSelStart(ziel);
  box.setFocus();
}

namespace {

void haelfte(bool rechts) {
  frmMDI* mdi = MDI();
  Window* w = mdi ? mdi->activeChild() : nullptr;
  if (!w) return;
  if (w->windowState() != StateNormal) w->setWindowState(StateNormal);
  const int breite = mdi->scaleWidth() / 2;
  w->setBounds(rechts ? breite : 0, 0, breite, mdi->scaleHeight());
}

}  // namespace

void FensterLinks() { haelfte(false); }
void FensterRechts() { haelfte(true); }

void mnuWCascade_Click() {
  if (frmMDI* mdi = MDI()) mdi->arrange(0);
}
void mnuWTile_Click() {
  if (frmMDI* mdi = MDI()) mdi->arrange(1);
}
void mnuWArrange_Click() {
  if (frmMDI* mdi = MDI()) mdi->arrange(3);
}

}  // namespace tavrin::shell
