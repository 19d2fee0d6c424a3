// The two insert dialogs: IncludeFrm builds a line "#Include '<path>'", Partoffrm a
// line "#Part of '<path>'"; "&Einfügen" pastes it into the active document.
#pragma once
#include "platform/controls.h"
#include "platform/window.h"
#include "shell/dialogtexte.h"

namespace tavrin::shell {

class EinfuegeDialog : public platform::Window {
  Q_OBJECT
 public:
  explicit EinfuegeDialog(const dialogtexte::EinfuegeTexte& texte);

  platform::TextBox* Text1 = nullptr;
  platform::CommandButton* Command1 = nullptr;  // "&Auswählen"
  platform::CommandButton* Command2 = nullptr;  // "&Schließen"
  platform::CommandButton* Command3 = nullptr;  // "&Einfügen"
  platform::CommandButton* Command4 = nullptr;  // "&Hilfe"
  platform::Label* Label1 = nullptr;
  platform::Label* Label2 = nullptr;
  platform::Label* Label3 = nullptr;
  platform::Label* Label4 = nullptr;

  // Shows the dialog (not modal) in front with its opening text.
  void oeffnen();

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 private:
  void Form_Load();
  const dialogtexte::EinfuegeTexte& texte_;
};

class IncludeFrm : public EinfuegeDialog {
  Q_OBJECT
 public:
  IncludeFrm() : EinfuegeDialog(dialogtexte::IncludeTexte) {}
};

class Partoffrm : public EinfuegeDialog {
  Q_OBJECT
 public:
  Partoffrm() : EinfuegeDialog(dialogtexte::PartOfTexte) {}
};

// "Include Datei einfügen..." and "Projektdateinamen einfügen..." of the document window.
void IncludeDialogZeigen();
void PartOfDialogZeigen();

}  // namespace tavrin::shell
