// The file extensions dialog frmEndungen: the six extensions of Endungen.
#pragma once
#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::shell {

class frmEndungen : public platform::Window {
  Q_OBJECT
 public:
  frmEndungen();

  // Text1 to Text6 hold Endungen entries 0 to 5.
  platform::TextBox* Text[6] = {};
  platform::Label* Beschriftung[6] = {};
  platform::Shape* Shape1 = nullptr;
  platform::CommandButton* Command1 = nullptr;  // "&Ok"
  platform::CommandButton* Command2 = nullptr;  // "&Abbrechen"
  platform::CommandButton* Command3 = nullptr;  // "&Standard"
  platform::CommandButton* Command4 = nullptr;  // "&Hilfe"

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 private:
  void Form_Load();
};

// The "&Dateiendungen..." menu entry of the main window and every document window.
void DateiendungenZeigen();

}  // namespace tavrin::shell
