// The search engine: forwards from the caret through the whole text with one wrap
// to its beginning, or inside a remembered range; a message ends each cycle.
#include "shell/suche.h"

#include <algorithm>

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

void meldung(const QString& text) { SuchMeldung(text, platform::MsgOkOnly | platform::MsgExclamation); }

}  // namespace

int finde(platform::RichTextBox& box, const QString& term, int start, int end, int optionen) {
  const int laenge = box.TextLength();
  if (end < 0 || end > laenge) end = laenge;
  start = std::max(start, 0);
  const int n = int(term.size());
  if (n == 0 || start >= end) return -1;
  for (long long spanne = 512;; spanne *= 8) {
    const int bis = spanne >= end - start - n ? end : start + int(spanne) + n;
    const int p = box.FindQ(term, start, bis, optionen);
    if (p >= 0 || bis == end) return p;
  }
}

namespace {

bool istWortzeichen(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The text while replace-all works through it: the finished part `fertig` (every
// replacement so far made) followed by the original from `rest` on. Matches are
// found as the rich-text control's find finds them.
class Ersetzlauf {
 public:
  Ersetzlauf(const QString& text, const QString& begriff, int optionen)
      : quelle_(text), begriff_(begriff), n_(int(begriff.size())),
        cs_(optionen & 4 ? Qt::CaseSensitive : Qt::CaseInsensitive), ganzeWoerter_(optionen & 2),
        wortAnfang_(n_ > 0 && istWortzeichen(begriff.front())), wortEnde_(n_ > 0 && istWortzeichen(begriff.back())) {}

  int laenge() const { return int(fertig_.size()) + int(quelle_.size()) - rest_; }

  // First match at or after pos that ends at or before `bis`; -1 when there is none.
  int finde(int pos, int bis) const {
    bis = std::min(bis, laenge());
    pos = std::max(pos, 0);
    if (n_ == 0 || pos >= bis || bis - pos < n_) return -1;
    const int f = int(fertig_.size());
    // Starts inside the finished part (at most n - 1 places before its end).
    for (int p = pos; p < f && p + n_ <= bis; ++p) {
      QString kandidat;
      for (int k = 0; k < n_; ++k) kandidat += zeichen(p + k);
      if (QString::compare(kandidat, begriff_, cs_) == 0 && wortgrenzenPassen(p)) return p;
    }
    // Starts in the original part.
    qsizetype m = rest_ + std::max(0, pos - f);
    while (true) {
      m = quelle_.indexOf(begriff_, m, cs_);
      if (m < 0) return -1;
      const int p = f + int(m) - rest_;
      if (p + n_ > bis) return -1;
      if (wortgrenzenPassen(p)) return p;
      ++m;
    }
  }

  // Replaces the n characters at p (a match) by `ersatz`.
  void ersetzen(int p, const QString& ersatz) {
    const int f = int(fertig_.size());
    if (p >= f) {
      fertig_ += QStringView(quelle_).mid(rest_, p - f);
      rest_ += p - f + n_;
    } else {
      fertig_.truncate(p);
      rest_ += n_ - (f - p);
    }
    fertig_ += ersatz;
  }

 private:
  QChar zeichen(int k) const {
    const int f = int(fertig_.size());
    return k < f ? fertig_[k] : quelle_[rest_ + k - f];
  }
  bool wortgrenzenPassen(int p) const {
    if (!ganzeWoerter_) return true;
    if (wortAnfang_ && p > 0 && istWortzeichen(zeichen(p - 1))) return false;
    if (wortEnde_ && p + n_ < laenge() && istWortzeichen(zeichen(p + n_))) return false;
    return true;
  }

  const QString& quelle_;
  const QString begriff_;
  const int n_;
  const Qt::CaseSensitivity cs_;
  const bool ganzeWoerter_, wortAnfang_, wortEnde_;
  QString fertig_;
  int rest_ = 0;
};

}  // namespace

std::vector<int> ersetzungsstellen(const QString& text, const QString& begriff, const QString& ersatz,
                                   int optionen, bool nurBereich, int& s0, int& e) {
  std::vector<int> stellen;
  Ersetzlauf lauf(text, begriff, optionen);
  const int d = int(ersatz.size()) - int(begriff.size());
  int pos = nurBereich ? s0 : 0;
  while (true) {
    const int p = lauf.finde(pos, nurBereich ? std::max(e, 0) : lauf.laenge());
    if (p < 0) break;
    stellen.push_back(p);
    lauf.ersetzen(p, ersatz);
    if (nurBereich) {
      e += d;
    } else if (p < s0) {
      s0 += d;
      e += d;
    } else if (p < e) {
      e += d;
    }
    pos = std::max(0, p + d + 1);
  }
  return stellen;
}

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
    const int p = finde(*box, z.Suchbegriff, start, -1, optionen);
    if (p == -1 && z.SucheUmlaufStufe == 0) {
      const int p2 = finde(*box, z.Suchbegriff, 0, -1, optionen);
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
  const int p = finde(*box, z.Suchbegriff, start + z.SucheUmlaufStufe, z.BereichEnde, optionen);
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
