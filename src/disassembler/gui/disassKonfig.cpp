// The disassembler options dialog.
#include "disassembler/gui/disassKonfig.h"

#include "disassembler/gui/guitexte.h"
#include "disassembler/gui/shellschnittstelle.h"

namespace tavrin::disasm::gui {

using namespace platform;

Options& disasmOptionen() {
  static Options options;
  return options;
}

frmDisassKonfig::frmDisassKonfig()
    : Window("frmDisassKonfig", WindowKind::TopLevel, BorderFixedDialog) {
  setCaption(QString::fromUtf8(texte::KonfigTitel));
  setBounds(0, 0, 6300, 3300);
  setStartUpPosition(StartUpCenterOwner);
  setMinButton(false);
  setMaxButton(false);

  Label1[0] = new Label(this, "Label1", 0, QString::fromUtf8(texte::KonfigHinweis));
  Label1[0]->setBounds(240, 180, 5700, 255);
  OptOhneLabel.add(new OptionButton(this, "OptOhneLabel", 0, QString::fromUtf8(texte::MitAdressen)));
  OptOhneLabel(0).setBounds(240, 600, 5700, 255);
  OptOhneLabel.add(new OptionButton(this, "OptOhneLabel", 1, QString::fromUtf8(texte::MitLabels)));
  OptOhneLabel(1).setBounds(240, 930, 5700, 255);
  ChkAdresSort = new CheckBox(this, "ChkAdresSort", -1, QString::fromUtf8(texte::AdressenSortieren));
  ChkAdresSort->setBounds(240, 1440, 5700, 255);
  Label1[1] = new Label(this, "Label1", 1, QString::fromUtf8(texte::SortierHinweis));
  Label1[1]->setBounds(520, 1730, 5420, 255);
  Command1.add(new CommandButton(this, "Command1", 1, QString::fromUtf8(texte::Hilfe)));
  Command1(1).setBounds(2640, 2280, 1500, 375);
  Command1.add(new CommandButton(this, "Command1", 0, QString::fromUtf8(texte::Schliessen)));
  Command1(0).setBounds(4320, 2280, 1500, 375);
  setCancelButton(&Command1(0));

  // The click has selected the button; the labels option follows button 1.
  OptOhneLabel.on(&Control::onClick,
                  [this](int) { disasmOptionen().OptMitLabels = OptOhneLabel(1).value(); });
  ChkAdresSort->onClick = [this] { disasmOptionen().OptAdressenSortieren = ChkAdresSort->value() != 0; };
  Command1.on(&Control::onClick, [this](int index) {
    if (index == 0)
      unload();
    else
      shell().DisplayHelp(texte::KonfigHilfekontext);
  });
  Form_Load();
}

void frmDisassKonfig::Form_Load() {
  const Options& o = disasmOptionen();
  OptOhneLabel(o.OptMitLabels ? 1 : 0).setValue(true);
  ChkAdresSort->setValue(o.OptAdressenSortieren ? 1 : 0);
}

void DisassKonfigZeigen() { instanceOf<frmDisassKonfig>().showModal(); }

}  // namespace tavrin::disasm::gui
