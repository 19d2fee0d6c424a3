// Printing, go to line, window halves and the arrangement of the child windows.
#include "shell/fenster.h"

#include <cfenv>
#include <cmath>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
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
  const QString text = box.TextQ();
  qsizetype start = 0;  // 0-based: the line's first character
  for (;;) {
    // The line's first character: an empty line's CR belongs to it, its LF does not.
    if (box.GetLineFromChar(int(start)) == n) {
      box.setSelStart(int(start));
      break;
    }
    const qsizetype crlf = text.indexOf(QLatin1String("\r\n"), start);
    if (crlf < 0) {
      box.setSelStart(int(text.size()));
      break;
    }
    start = crlf + 2;
  }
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
