// Opening, loading and saving source files.
#include "shell/dateien.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <optional>

#include "disassembler/gui/shellschnittstelle.h"
#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "platform/window.h"
#include "shell/dokumentdatei.h"
#include "shell/editor.h"
#include "shell/faerben.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/notepad.h"
#include "shell/texte.h"
#include "shell/zuletzt.h"

namespace tavrin::shell {

using namespace platform;

namespace {

std::string dateiSystemName(const QString& pfad) { return toFileName(pfad); }

// The longest line of a text, in bytes (line ends not counted).
size_t laengsteZeile(std::string_view text) {
  size_t laengste = 0, anfang = 0;
  while (anfang <= text.size()) {
    size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) ende = text.size();
    const size_t cr = ende > anfang && text[ende - 1] == '\r' ? 1 : 0;
    laengste = std::max(laengste, ende - anfang - cr);
    anfang = ende + 1;
  }
  return laengste;
}

// Shows a text whose lines are too long to edit without wrapping and read-only.
bool alsLangeZeilen(RichTextBox& r, std::string_view inhalt, bool rtf) {
  if (rtf || laengsteZeile(inhalt) <= LangeZeileGrenze) return false;
  r.setLineWrap(false);
  r.setLocked(true);
  return true;
}

// 0 when the file can be read, else the error number (53, 76, 70, 75 not a regular
// file, 7 too large). Special files are refused without waiting on them. A number
// alone tells nothing about a size: for a file too large, grund gets a line that
// names its size and the limit.
int oeffnenFehler(const QString& pfad, std::string& inhalt, size_t grenze, QString& grund) {
  const std::string name = dateiSystemName(pfad);
  unsigned long long groesse = 0;
  const runtime::ReadStatus status = runtime::readFileChecked(name, inhalt, grenze, &groesse);
  grund.clear();
  if (status == runtime::ReadStatus::Ok) return 0;
  if (status == runtime::ReadStatus::TooLarge) {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    grund = QStringLiteral("\r\n") + QString::fromUtf8(texte::ZuGross1) + deutsch.toString(groesse) +
            QString::fromUtf8(texte::ZuGross2) + QString::number(grenze / (1024 * 1024)) + QStringLiteral(" MiB (") +
            deutsch.toString(static_cast<unsigned long long>(grenze)) + QStringLiteral(" Bytes).");
  }
  return runtime::readError(status, name).Number;
}

// Runs one step of a loader that passes over failing steps.
template <class F>
void schritt(F&& f) {
  try {
    f();
  } catch (const TestScriptError&) {
    throw;
  } catch (...) {
  }
}

}  // namespace

void QuelldateiOeffnen() {
  const QString e = Endung(0);
  DateiOeffnenDialog(QString::fromUtf8(texte::Quelldateien) + e + QStringLiteral(")|*.") + e + QLatin1Char('|') +
                     QString::fromUtf8(texte::FilterAlle));
}

void DateiOeffnenDialog(const QString& filter) {
  auto& d = CMDialog1();
  d.fileName.clear();
  d.dialogTitle = QString::fromUtf8(texte::DateiOeffnen);
  d.initDir = LetztesVerzeichnis(0);
  d.filter = filter;
  d.filterIndex = 1;
  if (!d.showOpen() || d.fileName.isEmpty()) return;
  const QString name = d.fileName;
  VerzeichnisMerken(name);
  DateiLaden(name);
  ZuletztAktualisieren(name);
}

void VerzeichnisMerken(const QString& pfad) {
  const int i = DateiArtVon(pfad);
  if (i >= 0) SetzeLetztesVerzeichnis(i, VerzeichnisVon(pfad));
}

int16_t DateiPruefen(const QString& pfad) {
  std::string inhalt;
  QString grund;
  const int fehler = oeffnenFehler(pfad, inhalt, runtime::kMaxReadBytes, grund);
  if (fehler == 0) return 1;
  msgBox(QString::fromUtf8(texte::NichtZuOeffnen) + pfad + QStringLiteral("  ") + QString::number(fehler) + grund);
  return 0;
}

void DateiLaden(const QString& pfad) {
  for (size_t i = 1; i < Dokumente.size() && i < DokStatus.size(); ++i) {
    if (DokStatus[i].Geloescht || !Dokumente[i]) continue;
    if (Dokumente[i]->caption() == pfad) {
      Dokumente[i]->setFocus();
      return;
    }
  }
  std::string inhalt;
  QString grund;
  if (const int fehler = oeffnenFehler(pfad, inhalt, DokumentGrenze, grund)) {
    msgBox(QString::fromUtf8(texte::NichtZuOeffnen) + pfad + QStringLiteral(", #") + QString::number(fehler) + grund);
    return;
  }
  followFile(pfad);
  bool langeZeilen = false;
  {
    WaitCursor sanduhr;
    const bool rtf = IstRtfAnfang(QByteArray::fromRawData(inhalt.data(), qsizetype(std::min<size_t>(inhalt.size(), 20))));
    const int art = rtf ? RichTextBox::rtfRTF : RichTextBox::rtfText;
    frmMDI* mdi = MDI();
    Window* aktiv = mdi ? mdi->activeChild() : nullptr;
    auto* leer = dynamic_cast<frmNotePad*>(aktiv);
    bool wiederverwenden = false;
    schritt([&] {
      if (!leer || !Dokumentname{leer->caption()}.unbenannt()) return;
      // Only blanks are trimmed: a tab or a line break counts as text.
      const QString t = leer->RichTextBox1().TextQ();
      wiederverwenden = std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char(' '); });
    });
    if (wiederverwenden) {
      RichTextBox& r = leer->RichTextBox1();
      ChangeAus = true;
      langeZeilen = alsLangeZeilen(r, inhalt, rtf);
      r.beginUpdate();
      schritt([&] { r.LoadBytes(inhalt, art); });
      leer->setCaption(pfad);
      schritt([&] {
        if (frmNotePad* d = Dokument(AktDokument)) MakiereKommentare(d->RichTextBox1());
      });
      schritt([&] { r.setSelStart(0); });
      r.endUpdate();
    } else {
      const int16_t n = FreierDokumentIndex();
      auto* w = Dokument(n);
      if (!w) {
        w = new frmNotePad();
        Dokumente[size_t(n)] = w;
      }
      w->setTag(QString::number(n));
      w->setCaption(pfad);
      w->show();
      RichTextBox& r = w->RichTextBox1();
      ChangeAus = true;
      langeZeilen = alsLangeZeilen(r, inhalt, rtf);
      r.beginUpdate();
      schritt([&] { r.LoadBytes(inhalt, art); });
      AktDokument = n;
      schritt([&] { MakiereKommentare(r); });
      DokStatus[size_t(n)].Geaendert = false;
      schritt([&] { r.setSelStart(0); });
      r.endUpdate();
      w->show();
    }
    ChangeAus = false;
  }
  if (langeZeilen)
    msgBox(QString::fromUtf8(texte::LangeZeilen1) + QString::number(LangeZeileGrenze) +
               QString::fromUtf8(texte::LangeZeilen2),
           MsgOkOnly | MsgInformation);
  if (KeinDokument) {
    if (frmMDI* mdi = MDI()) mdi->ToolbarKnoepfe(1, mdi->Toolbar1->buttonCount(), true);
    KeinDokument = false;
  }
}

// ---------------------------------------------------------------- saving

QString SpeichernUnterDialog(const QString& vorschlag) {
  auto& d = CMDialog1();
  d.dialogTitle = QString::fromUtf8(texte::SpeichernUnter);
  // A new name must be possible: no "file must exist".
  d.flags = FileOverwritePrompt | FilePathMustExist;
  d.fileName = vorschlag;
  // A name without a folder opens where programs were last kept; until the user has
  // kept one (the remembered folder is still the program directory), in the home folder.
  if (!vorschlag.contains(QLatin1Char('/'))) {
    const QString ordner = LetztesVerzeichnis(0);
    const bool gemerkt = !ordner.isEmpty() && QFileInfo(ordner).isDir() &&
                         QDir(ordner).canonicalPath() != QDir(AppPfad).canonicalPath();
    d.initDir = gemerkt ? ordner : QDir::homePath();
  }
  const QString alle = QString::fromUtf8(texte::FilterAlle);
  const QString e0 = Endung(0), e1 = Endung(1), e4 = Endung(4);
  if (vorschlag.right(4) == QLatin1Char('.') + e4)
    d.filter = QString::fromUtf8(texte::FilterDisassembling) + e4 + QStringLiteral(")|*.") + e4 + QLatin1Char('|') +
               QString::fromUtf8(texte::FilterDisassemblingdatei) + e1 + QStringLiteral(")|*.") + e1 +
               QLatin1Char('|') + alle;
  else
    d.filter = QString::fromUtf8(texte::FilterProgrammdatei) + e0 + QStringLiteral(")|*.") + e0 + QLatin1Char('|') +
               QString::fromUtf8(texte::FilterListingdatei) + e1 + QStringLiteral(")|*.") + e1 + QLatin1Char('|') +
               alle;
  if (!d.showSave()) return QString();
  const QString ergebnis = d.fileName;
  VerzeichnisMerken(ergebnis);
  return ergebnis;
}

void TextDateiSchreiben(RichTextBox& box, const QString& pfad) {
  // What the control's text save writes, with CR runs reduced, in one whole write.
  const std::string text = box.PlainText();
  TextBytesSchreiben(QByteArray::fromRawData(text.data(), qsizetype(text.size())), pfad);
}

bool DateiSpeichern(const QString& pfad) {
  frmMDI* mdi = MDI();
  auto* w = mdi ? dynamic_cast<frmNotePad*>(mdi->activeChild()) : nullptr;
  if (!w) return false;
  // The last failure and the file it concerned, per step: a failed backup does
  // not undo a save that worked.
  std::optional<runtime::Error> fehler, sicherungsFehler;
  QString fehlerDatei, sicherungsDatei;
  auto schritt = [&](auto&& f, std::optional<runtime::Error>& ziel, QString& zielDatei) {
    try {
      f();
    } catch (const DateiFehler& e) {
      ziel = e;
      zielDatei = e.Datei;
    } catch (const runtime::Error& e) {
      ziel = e;
      zielDatei = pfad;
    }
  };
  {
    WaitCursor sanduhr;
    schritt([&] { SicherungAnlegen(pfad); }, sicherungsFehler, sicherungsDatei);
    schritt(
        [&] {
          if (HatLesezeichen(w->RichTextBox1())) {
            w->Rtb2().setTextRTF(w->RichTextBox1().TextRTF());
            LesezeichenEntfernen(w->Rtb2());
            TextDateiSchreiben(w->Rtb2(), pfad);
          } else {
            TextDateiSchreiben(w->RichTextBox1(), pfad);
          }
        },
        fehler, fehlerDatei);
  }
  if (fehler) {
    msgBox(SpeicherFehlerText(*fehler, fehlerDatei));
    return false;
  }
  if (sicherungsFehler)
    msgBox(QString::fromUtf8(texte::GespeichertOhneSicherung) + QStringLiteral("\r\n") +
           SpeicherFehlerText(*sicherungsFehler, sicherungsDatei));
  w->setCaption(pfad);
  const int16_t i = w->index();
  if (size_t(i) < DokStatus.size()) DokStatus[size_t(i)].Geaendert = false;
  return true;
}

void mnuFSave_Click() {
  frmMDI* mdi = MDI();
  auto* w = mdi ? dynamic_cast<frmNotePad*>(mdi->activeChild()) : nullptr;
  if (!w) return;
  const int16_t i = w->index();
  if (size_t(i) >= DokStatus.size() || !DokStatus[size_t(i)].Geaendert) return;
  const Dokumentname dok{w->caption()};
  QString name;
  const QString vorschlag = disasm::gui::erstesSpeichernVorschlag(w->caption(), w->BildVerzeichnis);
  if (dok.unbenannt()) {
    if (w->RichTextBox1().TextLength() == 0) return;
    name = SpeichernUnterDialog(QString());
    if (name.isEmpty()) return;
  } else if (!vorschlag.isEmpty()) {
    // A disassembly not saved yet: its caption names no directory.
    name = SpeichernUnterDialog(vorschlag);
    if (name.isEmpty()) return;
  } else {
    name = dok.datei();
  }
  // A failed save keeps the caption as it was and leaves the recent files alone.
  if (!DateiSpeichern(name)) return;
  if (dok.disassembling()) w->setCaption(QString::fromUtf8(texte::Disassembling) + w->caption());
  ZuletztAktualisieren(name);
}

void mnuFSaveAs_Click() {
  frmMDI* mdi = MDI();
  auto* w = mdi ? dynamic_cast<frmNotePad*>(mdi->activeChild()) : nullptr;
  if (!w || w->RichTextBox1().TextLength() == 0) return;
  const Dokumentname dok{w->caption()};
  const QString disassembling = disasm::gui::erstesSpeichernVorschlag(w->caption(), w->BildVerzeichnis);
  const QString vorschlag = dok.unbenannt()            ? QString::fromUtf8(texte::Unbenannt)
                            : !disassembling.isEmpty() ? disassembling
                                                       : dok.datei();
  const QString name = SpeichernUnterDialog(vorschlag);
  if (name.isEmpty() || !DateiSpeichern(name)) return;
  if (dok.disassembling()) w->setCaption(QString::fromUtf8(texte::Disassembling) + w->caption());
  ZuletztAktualisieren(name);
}

}  // namespace tavrin::shell
