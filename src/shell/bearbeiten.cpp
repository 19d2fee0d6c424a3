// The clipboard and delete commands on the active control of the active child window.
#include "shell/bearbeiten.h"

#include <QApplication>

#include "platform/control.h"
#include "platform/richtext.h"
#include "platform/system.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/textfenster.h"

namespace tavrin::shell {

using namespace platform;

namespace {

// The text control the command works on: the rich-text control of a text window, or
// the active control of the active child when it edits text.
struct AktiverText {
  RichTextBox* rtb = nullptr;
  EditableText* feld = nullptr;

  QString text() const { return rtb ? rtb->TextQ() : feld->text(); }
  int selStart() const { return rtb ? rtb->SelStart() : feld->selStart(); }
  int selLength() const { return rtb ? rtb->SelLength() : feld->selLength(); }
  QString selText() const { return rtb ? rtb->SelTextQ() : feld->selText(); }
  void select(int s, int l) {
    if (rtb) {
      rtb->select(s, l);
    } else {
      feld->setSelStart(s);
      feld->setSelLength(l);
    }
  }
  void setSelText(const QString& t) {
    if (rtb) rtb->setSelTextQ(t);
    else feld->setSelText(t);
  }
  explicit operator bool() const { return rtb || feld; }
};

AktiverText aktiverText() {
  AktiverText a;
  frmMDI* mdi = MDI();
  Window* w = mdi ? mdi->activeChild() : nullptr;
  if (!w) return a;
  // A focused text field of the window comes first, then its text control.
  if (Control* c = w->activeControl(); c && c->hasFocus()) a.feld = dynamic_cast<EditableText*>(c);
  if (!a.feld) {
    if (Textfenster* t = alsTextfenster(w)) a.rtb = &t->RichTextBox1();
    else if (Control* c = w->activeControl()) a.feld = dynamic_cast<EditableText*>(c);
  }
  return a;
}

}  // namespace

void Kopieren() {
  if (AktiverText a = aktiverText()) setClipboardText(a.selText());
}

void Ausschneiden() {
  if (AktiverText a = aktiverText()) {
    setClipboardText(a.selText());
    a.setSelText(QString());
  }
}

void Einfuegen() {
  if (AktiverText a = aktiverText()) a.setSelText(clipboardText());
}

void LoeschenImAktivenSteuerelement() {
  AktiverText a = aktiverText();
  if (!a) return;
  const int s = a.selStart();
  if (s == int(a.text().size())) return;
  if (a.selLength() == 0) {
    a.select(s, 1);
    if (a.selLength() == 0 || a.selText().startsWith(QLatin1Char('\r'))) a.select(s, 2);
  }
  a.setSelText(QString());
}

}  // namespace tavrin::shell
