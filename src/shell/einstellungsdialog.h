// The settings dialog FrmSetup: the main window's toolbar, the eleven colours and the
// text-window options, previewed at once on the toolbar and on every open window.
#pragma once
#include <cstdint>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::shell {

class FrmSetup : public platform::Window {
  Q_OBJECT
 public:
  FrmSetup();

  // Applies a colour to the windows of one row of Farben (0 to 10); other rows do
  // nothing. Farben itself is left as it was.
  static void AendereFarbe(int16_t index, int32_t farbe);

  platform::TabStrip* SetupTabStrip1 = nullptr;
  platform::PictureBox* Setupframe0 = nullptr;
  platform::ControlArray<platform::Frame> SetupFrame;
  // Toolbar page
  platform::ControlArray<platform::OptionButton> SetupOption1;
  platform::CheckBox* SetupCheck1 = nullptr;
  platform::Slider* SetupSlider1 = nullptr;
  platform::ControlArray<platform::Label> SetupLabel1;
  platform::ControlArray<platform::Line> SetupLine;
  // Colour page
  platform::ControlArray<platform::Label> SetupLabel2;
  platform::ControlArray<platform::Label> SetupFarbe;
  platform::Shape* SetupShape = nullptr;
  platform::CommandButton* SetupCommand3 = nullptr;
  platform::ImageBox* Image1 = nullptr;
  // Editor page
  platform::ControlArray<platform::Frame> SetupSubFrame;
  platform::ControlArray<platform::OptionButton> SetupOption2;
  platform::ControlArray<platform::OptionButton> SetupOption3;
  platform::ControlArray<platform::OptionButton> SetupOption4;
  platform::CheckBox* SetupChkRightMrgin = nullptr;
  platform::ControlArray<platform::ImageBox> SetupImage;
  // Every page, and below the pages
  platform::ControlArray<platform::CommandButton> SetupHelpCmd;
  platform::CommandButton* SetupCommand1 = nullptr;
  platform::CommandButton* SetupCommand2 = nullptr;

  void SetupTabStrip1_Click();
  void SetupOption1_Click(int index);
  void SetupCheck1_Click();
  void SetupLabel1_Click(int index);
  void SetupFarbe_Click(int index);
  void SetupCommand3_Click();
  void SetupHelpCmd_Click(int index);
  void SetupCommand1_Click();
  void SetupCommand2_Click();

 private:
  void anlegen();
  void Form_Load();
  void Form_Unload();
  void vorschauZeigen();
  void positionMarkieren(int index);

  bool uebernommen_ = false;
  int altePosition_ = 1;
  int alterStil_ = 0;
  bool alteSichtbarkeit_ = true;
};

// The "&Einstellungen..." menu entry of the main window and every document window.
void EinstellungenZeigen();

}  // namespace tavrin::shell
