// The file compare window: two files, optionally HEX files expanded to images first,
// and the list of the offsets where they differ.
#pragma once
#include <QString>
#include <string>

#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::disasm::gui {

class frmDateivergleich : public platform::Window {
  Q_OBJECT
 public:
  frmDateivergleich();

  platform::CommandButton* Command1;
  platform::CommandButton* Command2;
  platform::ControlArray<platform::TextBox> Text1, Text2;  // (0) path, (1) bytes, (2) date
  platform::Frame* Frame1;
  platform::CheckBox* ChkHexumwandlung;
  platform::TextBox* TxtDefault;
  platform::CommandButton* Vergleich;
  platform::TextBox* Text3;  // the difference list
  platform::TextBox* Text4;  // the difference limit
  platform::CommandButton* Command4;

  // The file's memory image as the compare sees it (the HEX option and fill byte of
  // the window); false when the file cannot be read.
  bool DatenarrayErstellen(const QString& path, std::string& image);

 private:
  void dateiWaehlen(platform::ControlArray<platform::TextBox>& felder);
  void Vergleich_Click();
};

// The menu entry "Dateien &vergleichen...": the one window, shown modelessly.
void DateivergleichZeigen();

}  // namespace tavrin::disasm::gui
