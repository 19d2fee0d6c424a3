// The shell's shared state.
#include "shell/globals.h"

#include <QFile>

#include "platform/commondialog.h"
#include "platform/text.h"
#include "shell/compilerdialog.h"
#include "shell/mdi.h"
#include "shell/suche.h"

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
std::vector<std::string> LabelListe;
int16_t LabelSortierung = 0;

QString Endung(int i) { return platform::fromAnsi(Endungen()[size_t(i)]); }

QString LetztesVerzeichnis(int i) { return platform::fromFileName(LetzteVerzeichnisse()[size_t(i)]); }

void SetzeLetztesVerzeichnis(int i, const QString& verzeichnis) {
  LetzteVerzeichnisse()[size_t(i)] = platform::toFileName(verzeichnis);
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
  kolbexAssembler().Statusbericht.clear();
  suchzustand() = Suchzustand{};
  LabelListe.clear();
  LabelSortierung = 0;
  CMDialog1() = platform::CommonDialog();
}

}  // namespace tavrin::shell
