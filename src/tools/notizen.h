// The notes window: a scratch pad beside the documents with cut, delete, copy, paste,
// a one-step undo, printing and an always-on-top switch. Its text lives in memory
// only: hiding keeps it, closing the window loses it.
#pragma once
#include <QString>
#include <string>

#include "platform/bars.h"
#include "platform/richtext.h"
#include "platform/window.h"

namespace tavrin::tools {

class NotizFrm : public platform::Window {
  Q_OBJECT
 public:
  NotizFrm();

  platform::ToolBar* Toolbar1;
  platform::RichTextBox* Nrtb;

  void Toolbar1_ButtonClick(platform::ToolBarButton& button);
  // 1 while the window is pinned on top of all windows.
  int ImmerSichtbar() const { return immerSichtbar_; }

 private:
  // The one saved state the undo button swaps with the current one.
  struct Zustand {
    std::string rtf;
    int selStart = 0;
    int selLength = 0;
  };

  void Form_Load();
  void Form_Resize();
  void Nrtb_Change();
  void Nrtb_SelChange();
  void zustandMerken();
  void rueckgaengig();
  void drucken();
  void anheften();

  Zustand rueckgaengig_;
  int immerSichtbar_ = 0;
};

}  // namespace tavrin::tools
