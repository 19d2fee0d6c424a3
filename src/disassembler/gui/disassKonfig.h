// The disassembler's two options for this program run, and the dialog that sets them.
#pragma once
#include "disassembler/run.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::disasm::gui {

// OptAdressenSortieren and OptMitLabels: off at program start, never saved.
Options& disasmOptionen();

// frmDisassKonfig: every click takes effect at once; there is no OK or Cancel.
class frmDisassKonfig : public platform::Window {
  Q_OBJECT
 public:
  frmDisassKonfig();

  platform::Label* Label1[2];
  platform::ControlArray<platform::OptionButton> OptOhneLabel;
  platform::CheckBox* ChkAdresSort;
  platform::ControlArray<platform::CommandButton> Command1;

 private:
  void Form_Load();
};

// The options menu entry: the one dialog, shown modally.
void DisassKonfigZeigen();

}  // namespace tavrin::disasm::gui
