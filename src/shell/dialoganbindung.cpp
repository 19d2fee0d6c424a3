// The dialogs' environment on the shell's own globals and operations.
#include "platform/richtext.h"
#include "shell/bearbeiten.h"
#include "shell/compiler.h"
#include "shell/dialoge.h"
#include "shell/dialogumgebung.h"
#include "shell/editor.h"
#include "shell/faerben.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/notepad.h"

namespace tavrin::shell {

namespace {

class ShellUmgebung : public DialogUmgebung {
 public:
  platform::CommonDialog& CMDialog1() override { return shell::CMDialog1(); }
  void MakiereKommentare(platform::RichTextBox& box) override { shell::MakiereKommentare(box); }
  void ListingEinfaerben(platform::RichTextBox& box) override { shell::ListingEinfaerben(box); }
  void LesezeichenEntfernen(platform::RichTextBox& box) override { shell::LesezeichenEntfernen(box); }
  void setChangeAus(bool aus) override { ChangeAus = aus; }
  void setSelChangeAus(bool aus) override { SelChangeAus = aus; }
  platform::RichTextBox* aktuellesDokument() override {
    frmNotePad* d = AktDokument > 0 ? Dokument(AktDokument) : nullptr;
    return d ? &d->RichTextBox1() : nullptr;
  }
  void Einfuegen() override { shell::Einfuegen(); }
  void werkzeugfensterAktiviert() override {
    if (frmMDI* mdi = MDI()) {
      mdi->ToolbarKnoepfe(6, mdi->Toolbar1->buttonCount(), false);
      mdi->mnEdit->setVisible(false);
    }
  }
  QString AppPfad() const override { return shell::AppPfad; }
  std::vector<std::string>& LabelListe() override { return shell::LabelListe; }
  int16_t& LabelSortierung() override { return shell::LabelSortierung; }
};

}  // namespace

void DialogeAnbinden() {
  static ShellUmgebung umgebung;
  setDialogUmgebung(&umgebung);
}

}  // namespace tavrin::shell
