// The find dialog `frmFind`: term and options, find, replace, replace all and the
// undo of the last replace-all, on the active text window. A window of its own, on
// top of the others and not modal.
#pragma once
#include <QPointer>
#include <QString>

#include "platform/controls.h"
#include "platform/window.h"

namespace tavrin::shell {

class FrmFind : public platform::Window {
  Q_OBJECT
 public:
  FrmFind();
  ~FrmFind() override;

  platform::Label* FindLabel0;
  platform::ComboBox* FindCombo;
  platform::CommandButton* cmdFind;
  platform::CommandButton* cmdcancel;
  platform::Frame* Frame1;
  platform::CheckBox* chkCase;
  platform::CheckBox* chkWord;
  platform::CheckBox* chkSelect;
  platform::CheckBox* FindCheckErsetzen;
  platform::Label* FindLabel1;
  platform::ComboBox* ReplaceCombo;
  platform::CommandButton* cmdUndo;
  platform::CommandButton* cmdReplaceAll;
  platform::CommandButton* cmdReplace;

  void cmdFind_Click();
  void cmdReplace_Click();
  void cmdReplaceAll_Click();
  void cmdUndo_Click();
  void cmdcancel_Click();
  void FindCheckErsetzen_Click();

  // The window the undo copy belongs to (nullptr: none, or it has closed).
  platform::Window* undoFenster() const { return undoFenster_; }

 private:
  void Form_Load();
  void Form_Unload();
  void FindCombo_Change();
  void SuchverlaufSpeichern();
  void ErsetzverlaufSpeichern();
  void undoVergessen();

  QString undoKopie_;
  QPointer<platform::Window> undoFenster_;
};

// Opens the find dialog prefilled from the selection of the active text window.
void SuchenDialog();
// "&Ersetzen..." (Shift+F3): the find dialog with its replace part open.
void mnuSReplace_Click();
// The dialog when it is loaded, else nullptr.
FrmFind* frmFindGeladen();
// A message of the search; while the dialog is open it has the keyboard afterwards.
void SuchMeldung(const QString& text, int stil);
// Unloads the dialog if it is loaded (the last text window closed).
void SuchDialogSchliessen();
// A document window's selection changed: "Nur im ausgewählten Bereich" follows it.
void SuchDialogAuswahl(bool textAusgewaehlt);
// Another document became active: the undo of a replace-all is not for it.
void SuchDialogUndoVerbergen();

}  // namespace tavrin::shell
