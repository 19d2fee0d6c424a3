// The listing window `frmListing` (one per listing opened) and the command that
// opens a listing file in it.
#pragma once
#include "platform/richtext.h"
#include "platform/window.h"
#include "shell/textfenster.h"

namespace tavrin::shell {

class FrmListing : public platform::Window, public Textfenster {
  Q_OBJECT
 public:
  FrmListing();
  ~FrmListing() override;

  platform::RichTextBox& RichTextBox1() override { return *rtb_; }

  // F1: help for the word at the caret (the caret ends behind the word).
  void hilfeZumWort();

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_Unload();
  void RichTextBox1_SelChange();

  platform::RichTextBox* rtb_;
};

// "&Listing öffnen...": asks for a listing file and shows it coloured in a new
// listing window.
void ListingOeffnen();
// Opens the file in a new listing window titled after the file (the dialog's part
// done); returns the window.
FrmListing* ListingLaden(const QString& pfad, const QString& titel);

}  // namespace tavrin::shell
