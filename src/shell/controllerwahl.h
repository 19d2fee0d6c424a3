// The controller choice frmControllerwahl, which offers the CPU definition files of
// the program directory, and the CPU-file view frmCPUTreiber.
#pragma once
#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::shell {

class frmControllerwahl : public platform::Window {
  Q_OBJECT
 public:
  frmControllerwahl();

  platform::ComboBox* Combo1 = nullptr;
  // Lists the program directory's "*.cpu" files (never shown).
  platform::ListBox* File1 = nullptr;
  platform::Label* Label1 = nullptr;
  platform::CommandButton* Command1 = nullptr;  // "&Ok"
  platform::CommandButton* Command2 = nullptr;  // "&Abbrechen"

  void Command1_Click();
  void Command2_Click();

 private:
  void Form_Load();
};

// The view of the selected controller's CPU definition file: one child window.
class frmCPUTreiber : public platform::Window {
  Q_OBJECT
 public:
  frmCPUTreiber();
  platform::TextBox* CPUTextbox = nullptr;

 private:
  void Form_Resize();
};

// "&Controller festlegen..." (and a click on the main window's controller label).
void ControllerwahlZeigen();
// "&CPU-Datei einsehen": shows AppPfad & CpuTyp & ".cpu"; a message when it cannot be read.
void CpuDateiZeigen();

}  // namespace tavrin::shell
