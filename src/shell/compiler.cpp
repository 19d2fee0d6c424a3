// The compile command: the text to assemble goes to TmpFile.tmp, the compile dialog
// opens with the file's name; the last report; the colouring of reports and listings.
#include "shell/compiler.h"

#include <QDir>
#include <algorithm>
#include <vector>

#include "platform/commondialog.h"
#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"
#include "shell/compilerdialog.h"
#include "shell/compilerumgebung.h"
#include "shell/config/konfiguration.h"

namespace tavrin::shell {

namespace {

constexpr const char* KannProjektdatei = "Kann Projektdatei ";
constexpr const char* NichtFinden = " nicht finden.\r\nFehler ausgelöst von #Part of ..";
constexpr const char* KeinTempVerzeichnis =
    "Das temporäre Verzeichnis für die Übersetzung kann nicht angelegt werden in ";
constexpr const char* KeinBericht = "Kein Statusbericht vorhanden.";
constexpr const char* PartOf = "#PART OF ";
constexpr const char* Err = ";>err";
constexpr const char* Warnungen = "Warnungen/Fehler:";
constexpr const char* Kommentarschrift = "Arial";
constexpr platform::OleColor Rot = 255;

using runtime::InStr;
using runtime::Mid;

std::string lokal(const QString& pfad) { return platform::toFileName(pfad); }

// The text of the first loaded window with this caption (any letter case).
bool fenstertext(const QString& caption, std::string& text) {
  const std::string gesucht = lokal(caption);
  for (platform::Window* w : platform::Window::loaded()) {
    if (w->isUnloaded() || !asm51::gleicherPfadAllerSchreibungen(lokal(w->caption()), gesucht)) continue;
    if (platform::RichTextBox* box = textfeld(*w)) {
      text = box->PlainText();
      return true;
    }
  }
  return false;
}

// The project file a "#PART OF" name means and its text: an open window's (unsaved)
// text, else the file's. A relative name is looked up beside the document first, as
// an include is, then in the current directory; in each place an open window of that
// path comes before the file on disk. Empty when neither is there.
QString projektdatei(platform::Window& dokument, const std::string& name, std::string& text) {
  // A window whose caption is the name as written ("Unbenannt 2", or a full path).
  const QString geschrieben = platform::fromAnsi(name);
  if (fenstertext(geschrieben, text)) return geschrieben;
  std::vector<std::string> ordner;
  if (!name.empty() && name[0] == '/') {
    ordner.emplace_back();
  } else {
    const QString caption = dokument.caption();
    const qsizetype schnitt = caption.lastIndexOf(QLatin1Char('/'));
    if (caption.startsWith(QLatin1Char('/')) && schnitt >= 0) ordner.push_back(lokal(caption.left(schnitt + 1)));
    QString aktuell = platform::currentDirectory();
    if (!aktuell.endsWith(QLatin1Char('/'))) aktuell += QLatin1Char('/');
    if (ordner.empty() || ordner.front() != lokal(aktuell)) ordner.push_back(lokal(aktuell));
  }
  for (const std::string& o : ordner) {
    const std::string pfad = asm51::dateiZumNamen(
        name, [&o](const std::string& n) { return lokal(QDir::cleanPath(platform::fromFileName(o + n))); });
    const QString gefunden = platform::fromFileName(pfad);
    if (fenstertext(gefunden, text) || runtime::readFileBytes(pfad, text)) return gefunden;
  }
  return {};
}

// A write that failed is said, never passed over: the dialog would otherwise run an
// older text.
bool tmpSchreiben(const std::string& text) {
  const std::string verzeichnis = tempPfad();
  if (verzeichnis.empty()) {
    platform::msgBox(QString::fromUtf8(KeinTempVerzeichnis) + QDir::tempPath(), platform::MsgOkOnly);
    return false;
  }
  const int fehler = tempDateiSchreiben("TmpFile.tmp", text);
  if (fehler == 0) return true;
  platform::msgBox(platform::fromAnsi(runtime::standardErrorText(runtime::fileError(fehler))) + ": " +
                       platform::fromFileName(tempPfad() + "TmpFile.tmp"),
                   platform::MsgOkOnly);
  return false;
}

void dialogZeigen(FrmCompile& d) {
  d.show();
  if (d.windowState() == platform::StateMinimized) d.setWindowState(platform::StateNormal);
}

}  // namespace

bool schliessenErlaubt() { return !compilierungLaeuft(); }

void Compilieren() {
  // A run reads TmpFile.tmp between its lines: no second compile may rewrite it.
  if (compilierungLaeuft()) {
    frmCompile().setFocus();
    return;
  }
  platform::Window* w = aktivesKind();
  if (!w || w->caption().left(13) == QLatin1String("Disassembling")) return;
  platform::RichTextBox* box = textfeld(*w);
  if (!box || box->TextLength() == 0) return;
  const std::string t = box->Text();
  const size_t p = InStr(runtime::UCase(t), PartOf);

  QString name;
  if (p == 0) {
    if (!tmpSchreiben(box->PlainText())) return;
    name = w->caption();
  } else {
    const size_t e = InStr(p, t, "\r\n");
    if (e == 0) return;  // the reference has no line end after it
    std::string n = Mid(t, p + 9, e - p - 9);
    n.erase(std::remove(n.begin(), n.end(), '\''), n.end());
    n = runtime::Trim(n);
    std::replace(n.begin(), n.end(), '\\', '/');
    name = platform::fromAnsi(n);
    std::string projekt;
    const QString datei = projektdatei(*w, n, projekt);
    if (datei.isEmpty()) {
      platform::msgBox(QString::fromUtf8(KannProjektdatei) + name + QString::fromUtf8(NichtFinden),
                       platform::MsgOkOnly);
      return;
    }
    if (!tmpSchreiben(projekt)) return;
    name = datei;
  }

  FrmCompile& d = frmCompile();
  d.dateiSetzen(name);
  d.Text1->setText("");
  d.Command1->setEnabled(true);
  dialogZeigen(d);
  d.setFocus();
  const int schnitt = int(name.lastIndexOf('/'));
  // As the file system spells it: the folder's name in the code page could name another one.
  einstellungen().LetzteVerzeichnisse[Listing] = schnitt < 0 ? std::string() : lokal(name.left(schnitt + 1));
}

void MnCompStatus_Click() {
  if (compilierungLaeuft()) {
    frmCompile().setFocus();
    return;
  }
  const std::string& bericht = kolbexAssembler().Statusbericht;
  if (bericht.empty()) {
    platform::msgBox(QString::fromUtf8(KeinBericht), platform::MsgOkOnly);
    return;
  }
  FrmCompile& d = frmCompile();
  dialogZeigen(d);
  d.Command1->setEnabled(false);
  d.berichtZeigen(bericht);
  d.setFocus();
}

void ListingEinfaerben(platform::RichTextBox& box) {
  const std::string s = box.Text();
  setzeSelChangeAus(true);
  box.beginUpdate();
  box.setLeft(-box.Width());
  const auto kommentar = static_cast<platform::OleColor>(einstellungen().Farben[10]);
  size_t pos = 0;
  while (true) {
    const size_t p = InStr(pos + 1, s, ";");
    if (p == 0) break;
    pos = InStr(p + 1, s, "\r\n");
    if (pos == 0) pos = s.size();
    const int start = int(p) - 1;
    const int laenge = int(pos - p) + 1;
    box.select(start, laenge);
    box.setSelFontName(Kommentarschrift);
    if (s.compare(p - 1, 5, Err) == 0) {
      box.setSelColor(Rot);
    } else {
      box.setSelColor(kommentar);
      // A diagnostic behind the comment, within the same line.
      const size_t f = std::string_view(s).substr(size_t(start), size_t(laenge)).find(Err, 1);
      if (f != std::string_view::npos) {
        box.select(start + int(f), laenge - int(f));
        box.setSelColor(Rot);
      }
    }
  }
  if (const size_t w = InStr(s, Warnungen); w > 0) {
    box.select(int(w) - 1, 17);
    box.setSelColor(Rot);
  }
  box.select(0, 0);
  box.setLeft(0);
  box.show();
  box.endUpdate();
  setzeSelChangeAus(false);
}

}  // namespace tavrin::shell
