// The compile dialog `frmCompile`: output choice, start and abort of a run, the
// report, help. One instance for the whole program run; "Schließen" only hides it.
#pragma once
#include <string>

#include "assembler/assembler.h"
#include "platform/controls.h"
#include "platform/richtext.h"
#include "platform/window.h"

namespace tavrin::shell {

class FrmCompile : public platform::Window {
  Q_OBJECT
 public:
  FrmCompile();
  ~FrmCompile() override;

  platform::TextBox* Label1;      // the compiled file's name
  platform::RichTextBox* Text1;   // the report field
  platform::Frame* Frame1;        // "Dateiarten"
  platform::CheckBox* Check1;     // binary image
  platform::CheckBox* Check2;     // Intel HEX
  platform::CheckBox* Check3;     // listing
  platform::CheckBox* Check4;     // symbol file
  platform::CommandButton* Command1;  // start / abort
  platform::CommandButton* Command2;  // close (hide)
  platform::CommandButton* Command3;  // help

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // The file to compile: the name field shows its letters (a name in the code page's
  // bytes as well); a run takes this very path unless the user typed another.
  void dateiSetzen(const QString& pfad);

  // Appends to the report field (progress lines, the abort text).
  void berichtAnhaengen(const std::string& text);
  // The report field's whole text, coloured.
  void berichtZeigen(const std::string& text);

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void geometrieMerken();
  QString datei_;

  bool laedt_ = false;
};

// The one compile dialog (created on first use).
FrmCompile& frmCompile();
// The dialog when it exists, else nullptr.
FrmCompile* frmCompileGeladen();

// The assembler of the program run; its `Statusbericht` is the last report.
asm51::Assembler& kolbexAssembler();
// True while a run is going on (inside "&Start" until the run has ended).
bool compilierungLaeuft();

}  // namespace tavrin::shell
