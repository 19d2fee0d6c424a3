// The shell's shared state.
#include "shell/globals.h"

#include <QFile>

#include "platform/commondialog.h"
#include "platform/text.h"
#include "shell/mdi.h"

namespace tavrin::shell {

std::vector<QPointer<frmNotePad>> Dokumente;
std::vector<DokStatusEintrag> DokStatus;
int16_t AktDokument = 0;
bool KeinDokument = false;
bool ChangeAus = false;
bool SelChangeAus = false;
bool ZeileGefaerbt = false;
QString AppPfad;
std::string LesezeichenRtf;
std::string Statusbericht;
std::vector<std::string> SuchVerlauf;
std::vector<std::string> ErsetzVerlauf;
int16_t SucheUmlauf = 0;
int16_t SucheUmlaufStufe = 0;
bool SuchDialogOffen = false;
std::vector<std::string> LabelListe;
int16_t LabelSortierung = 0;

QString Endung(int i) { return platform::fromAnsi(Endungen()[size_t(i)]); }

QString LetztesVerzeichnis(int i) { return QFile::decodeName(LetzteVerzeichnisse()[size_t(i)].c_str()); }

void SetzeLetztesVerzeichnis(int i, const QString& verzeichnis) {
  LetzteVerzeichnisse()[size_t(i)] = QFile::encodeName(verzeichnis).toStdString();
}

frmMDI* MDI() { return dynamic_cast<frmMDI*>(platform::MdiFrame::instance()); }

platform::CommonDialog& CMDialog1() {
  static platform::CommonDialog dialog;
  return dialog;
}

void GlobalsZuruecksetzen() {
  Dokumente.clear();
  DokStatus.clear();
  AktDokument = 0;
  KeinDokument = false;
  ChangeAus = false;
  SelChangeAus = false;
  ZeileGefaerbt = false;
  Statusbericht.clear();
  SuchVerlauf.clear();
  ErsetzVerlauf.clear();
  SucheUmlauf = 0;
  SucheUmlaufStufe = 0;
  SuchDialogOffen = false;
  LabelListe.clear();
  LabelSortierung = 0;
  CMDialog1() = platform::CommonDialog();
}

}  // namespace tavrin::shell
