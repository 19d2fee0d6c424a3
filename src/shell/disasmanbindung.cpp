// The disassembler windows' shell interface on the shell's globals and windows.
#include "shell/disasmanbindung.h"

#include <memory>

#include "disassembler/gui/dateivergleich.h"
#include "disassembler/gui/disassKonfig.h"
#include "disassembler/gui/disassembliere.h"
#include "disassembler/gui/dumpfenster.h"
#include "disassembler/gui/shellschnittstelle.h"
#include "platform/bars.h"
#include "platform/text.h"
#include "shell/dateien.h"
#include "shell/faerben.h"
#include "shell/globals.h"
#include "shell/hilfe.h"
#include "shell/mdi.h"
#include "shell/notepad.h"

namespace tavrin::shell {

namespace {

class DokumentAnbindung : public disasm::gui::DisasmDokument {
 public:
  explicit DokumentAnbindung(frmNotePad* w) : w_(w) {}
  platform::RichTextBox& RichTextBox1() override { return w_->RichTextBox1(); }
  platform::ProgressBar& ProgressBar1() override { return *w_->ProgressBar1; }
  void setCaption(const QString& caption) override { w_->setCaption(caption); }
  void setGeaendert(bool geaendert) override {
    const size_t i = size_t(w_->index());
    if (i < DokStatus.size()) DokStatus[i].Geaendert = geaendert;
  }
  void setBildVerzeichnis(const QString& verzeichnis) override { w_->BildVerzeichnis = verzeichnis; }
  void schliessen() override {
    setGeaendert(false);
    w_->unload();
  }

 private:
  QPointer<frmNotePad> w_;
};

class Anbindung : public disasm::gui::DisasmShell {
 public:
  disasm::gui::DisasmDokument* NeuesDokument() override {
    shell::NeuesDokument();
    dokument_ = std::make_unique<DokumentAnbindung>(Dokument(AktDokument));
    return dokument_.get();
  }
  bool DateiPruefen(const QString& path) override { return shell::DateiPruefen(path) == 1; }
  void VerzeichnisMerken(const QString& path) override { shell::VerzeichnisMerken(path); }
  void MakiereKommentare(platform::RichTextBox& box) override { shell::MakiereKommentare(box); }
  void DisplayHelp(int context) override { shell::DisplayHelp(context); }
  void setChangeAus(bool aus) override { ChangeAus = aus; }
  void werkzeugfensterAktiviert() override {
    if (frmMDI* mdi = MDI()) {
      mdi->ToolbarKnoepfe(6, mdi->Toolbar1->buttonCount(), false);
      mdi->mnEdit->setVisible(false);
    }
  }
  platform::CommonDialog& CMDialog1() override { return shell::CMDialog1(); }
  QString AppPfad() const override { return shell::AppPfad; }
  QString CpuTyp() const override { return platform::fromAnsi(shell::CpuTyp()); }
  QString Endung(int index) const override { return shell::Endung(index); }
  QString LetztesVerzeichnis(int index) const override { return shell::LetztesVerzeichnis(index); }
  platform::OleColor Farbe(int index) const override { return platform::OleColor(Farben()[size_t(index)]); }
  int16_t DumpFensterGroesse(int index) const override {
    return Konfiguration().DumpFensterGroesse[size_t(index)];
  }
  void setDumpFensterGroesse(int index, int16_t twips) override {
    Konfiguration().DumpFensterGroesse[size_t(index)] = twips;
  }

 private:
  std::unique_ptr<DokumentAnbindung> dokument_;
};

}  // namespace

void DisassemblerAnbinden() {
  static Anbindung anbindung;
  disasm::gui::setShell(&anbindung);
}

void Disassembliere() { disasm::gui::Disassembliere(); }
void HexdateiOeffnen() { disasm::gui::HexdateiOeffnen(); }
void BinaerdateiOeffnen() { disasm::gui::BinaerdateiOeffnen(); }
void DateivergleichZeigen() { disasm::gui::DateivergleichZeigen(); }
void DisassKonfigZeigen() { disasm::gui::DisassKonfigZeigen(); }

}  // namespace tavrin::shell
