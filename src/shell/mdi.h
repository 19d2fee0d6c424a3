// The main window: the multiple-document frame with the toolbar, the short menu bar,
// the controller label, start-up and shutdown.
#pragma once
#include <QString>
#include <functional>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace tavrin::shell {

class frmMDI : public platform::MdiFrame {
  Q_OBJECT
 public:
  frmMDI();
  ~frmMDI() override;

  // Start-up: configuration, document 1, recent files, the optional second document
  // and the file on the command line (quotes removed). False when the user chose to
  // end the program after a broken configuration file.
  bool MDIForm_Load(const QString& befehlszeile);

  // The program directory (with "/"); the executable's directory unless set (tests).
  static void setzeProgrammPfad(const QString& pfad);
  // How the process ends once the frame has unloaded (tests record it instead).
  static void setzeProgrammEnde(std::function<void()> ende);

  // Toolbar buttons by key, as the child windows show and hide them.
  platform::ToolBar* Toolbar1 = nullptr;
  platform::PictureBox* Picture1 = nullptr;
  platform::Label* Label1 = nullptr;  // controller type
  platform::Label* Label2 = nullptr;  // "COM 1"

  platform::MenuItem* mnuFile = nullptr;
  platform::MenuItem* mnEdit = nullptr;
  platform::MenuItem* mnuECut = nullptr;
  platform::MenuItem* mnuECopy = nullptr;
  platform::MenuItem* mnuEPaste = nullptr;
  platform::MenuItem* mnuEDelete = nullptr;
  platform::MenuItem* mnuWindow = nullptr;

  // Makes buttons from..to (1-based) visible or hidden.
  void ToolbarKnoepfe(int von, int bis, bool sichtbar);

  void Toolbar1_ButtonClick(platform::ToolBarButton& button);
  void mnuRecentFile_Click(int index);
  void mnuEDelete_Click();
  // The last compile report (the compile dialog's own issue builds it).
  void MnCompStatus_Click();

 private:
  void menuesAnlegen();
  void toolbarAnlegen();
  void MDIForm_Unload(int& cancel);
};

// "Beenden": unloads the frame, which asks every changed document first and then
// writes the configuration and ends the process.
void ProgrammBeenden();

// The delete command on the control that has the focus: the selection, or the
// character at the caret (CR LF as one).
void LoeschenImAktivenSteuerelement();

}  // namespace tavrin::shell
