// The search engine: forwards from the caret through the whole text with one wrap
// to its beginning, or inside a remembered range; a message ends each cycle.
#include "shell/suche.h"

#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/window.h"
#include "shell/compilerumgebung.h"
#include "shell/suchdialog.h"

namespace tavrin::shell {

namespace {

constexpr const char* NichtGefunden = " wurde nicht gefunden.";
constexpr const char* Durchsucht = "Der angegebene Bereich wurde durchsucht.";
constexpr const char* Tabulator = "^t (Tabulator)";
constexpr const char* Absatzmarke = "^p (Absatzmarke)";

void meldung(const QString& text) { platform::msgBox(text, platform::MsgOkOnly | platform::MsgExclamation); }

}  // namespace

Suchzustand& suchzustand() {
  static Suchzustand z;
  return z;
}

QString nichtGefundenText(const QString& begriff) {
  return QLatin1Char('"') + begriff + QLatin1Char('"') + QString::fromUtf8(NichtGefunden);
}

QString durchsuchtText() { return QString::fromUtf8(Durchsucht); }

void SteuerzeichenUmwandeln(QString& text) {
  const QString t = text.trimmed();
  const QString tab = QString::fromUtf8(Tabulator), absatz = QString::fromUtf8(Absatzmarke);
  if (t == tab)
    text = "\t";
  else if (t == absatz)
    text = "\r\n";
  else if (t == tab + absatz)
    text = "\t\r\n";
  else if (t == absatz + tab)
    text = "\r\n\t";
  text.replace("^t", "\t");
  text.replace("^p", "\r\n");
}

void SucheText(int start) {
  platform::Window* fenster = aktivesKind();
  platform::RichTextBox* box = aktivesTextfeld();
  if (!box) return;
  Suchzustand& z = suchzustand();
  setzeSelChangeAus(true);
  struct Ende {
    ~Ende() { setzeSelChangeAus(false); }
  } ende;
  auto wiederherstellen = [&] {
    box->select(z.BereichStart, z.BereichLaenge);
    if (!z.SuchDialogOffen && fenster) {
      fenster->setFocus();
      box->setFocus();
    }
  };
  const int optionen = z.SuchOptionen;

  if (z.OptBereich == 0) {
    if (box->SelLength() > 0) ++start;
    const int p = box->FindQ(z.Suchbegriff, start, -1, optionen);
    if (p == -1 && z.SucheUmlaufStufe == 0) {
      const int p2 = box->FindQ(z.Suchbegriff, 0, -1, optionen);
      if (p2 == -1) {
        meldung(nichtGefundenText(z.Suchbegriff));
        wiederherstellen();
        z.SucheUmlauf = 0;
      } else if (p2 < z.BereichStart) {
        z.SucheUmlaufStufe = 1;
      } else {
        meldung(durchsuchtText());
        wiederherstellen();
        z.SucheUmlauf = 0;
      }
    } else if (p == -1) {
      meldung(durchsuchtText());
      wiederherstellen();
      z.SucheUmlaufStufe = 0;
    } else if (z.SucheUmlaufStufe == 1 && p >= z.BereichStart) {
      meldung(durchsuchtText());
      wiederherstellen();
      z.SucheUmlaufStufe = 0;
      z.SucheUmlauf = 0;
    }
    return;
  }

  // Range: the first search starts at the caret itself, later ones behind it. A caret
  // moved behind the range or the text finds nothing (the find reports -1).
  const int p = box->FindQ(z.Suchbegriff, start + z.SucheUmlaufStufe, z.BereichEnde, optionen);
  if (p >= 0) {
    z.SucheUmlaufStufe = 1;
    return;
  }
  meldung(z.SucheUmlaufStufe == 1 ? durchsuchtText() : nichtGefundenText(z.Suchbegriff));
  wiederherstellen();
  z.SucheUmlaufStufe = 0;
}

void Weitersuchen() {
  Suchzustand& z = suchzustand();
  if (z.Suchbegriff.isEmpty()) {
    SuchenDialog();
    return;
  }
  platform::RichTextBox* box = aktivesTextfeld();
  if (!box) return;
  if (z.SucheUmlauf == 0) {
    z.SucheUmlauf = -1;
    z.BereichStart = box->SelStart();
    z.BereichLaenge = box->SelLength();
  }
  SucheText(box->SelStart());
}

}  // namespace tavrin::shell
