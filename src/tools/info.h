// The about box: title, version and description of the program, and a button that
// starts the system information program the settings name.
#pragma once
#include <QString>

#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::tools {

// Where the system information program is looked up: the settings store (application
// "Tavrin"), sections and keys as below; the first names the program itself, the
// second a directory that holds MsinfoProgramm.
inline constexpr const char* MsinfoPfadAbschnitt = "SOFTWARE/Microsoft/Shared Tools/MSINFO";
inline constexpr const char* MsinfoPfadSchluessel = "PATH";
inline constexpr const char* MsinfoOrtAbschnitt = "SOFTWARE/Microsoft/Shared Tools Location";
inline constexpr const char* MsinfoOrtSchluessel = "MSINFO";
inline constexpr const char* MsinfoProgramm = "MSINFO32.EXE";

class FrmAbout : public platform::Window {
  Q_OBJECT
 public:
  FrmAbout();
  // Gives the window its client area (again once it is shown).
  void innenAnpassen();

  platform::PictureBox* picIcon;
  platform::Label* lblTitle;
  platform::Label* lblVersion;
  platform::Label* lblDescription;
  platform::ControlArray<platform::Line> Line1;
  platform::CommandButton* cmdOK;
  platform::CommandButton* cmdSysInfo;

  // Starts the system information program, or says that there is none.
  void StartSysInfo();
  // Reads one value of the settings store: section keyPfad, key wertName. False (and
  // an empty target) when there is no such value.
  static bool GetKeyValue(const QString& keyPfad, const QString& wertName, QString& ziel);

 private:
  void Form_Load();
};

}  // namespace tavrin::tools
