// The document window: one text document in a rich-text control, its status bar and
// the application's full menu bar; the document list and new documents.
#pragma once
#include <QString>
#include <QTimer>
#include <cstdint>
#include <string_view>

#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shell/editor.h"
#include "shell/textfenster.h"

namespace tavrin::platform {
class RichTextBox;
class FlexGrid;
}

namespace tavrin::shell {

class frmNotePad : public platform::Window, public Textfenster {
  Q_OBJECT
 public:
  frmNotePad();
  ~frmNotePad() override;

  // ---- Textfenster
  platform::RichTextBox& RichTextBox1() override { return *rtb_; }
  platform::RichTextBox& Rtb2() { return *rtb2_; }
  platform::FlexGrid* MfgSort = nullptr;
  platform::ProgressBar* ProgressBar1 = nullptr;
  platform::StatusBar* StatusBar1 = nullptr;

  // The index in Dokumente, from the tag.
  int16_t index() const;

  // ---- menus other windows reach
  platform::MenuItem* mnuEdit = nullptr;
  platform::MenuItem* mnuECut = nullptr;
  platform::MenuItem* mnuECopy = nullptr;
  platform::MenuItem* mnuEDelete = nullptr;

  // ---- public operations
  void mnuEDelete_Click();
  void mnuWleft_Click();
  // Whole-document formatting: font, tab stops, indents, black text, comments coloured.
  void DokumentFormatieren();
  void mnuFont_Click();
  // Enables cut, copy and delete by the selection.
  void SchaltflaechenAktualisieren();
  // Puts text in front of the document's text as one edit; the change handling colours
  // its lines as typed lines end up: code black, comments from their ";" in the comment colour.
  void textVoranstellen(std::string_view text);

  // ---- handlers (public so that tests and the key pipeline can drive them)
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_QueryUnload(int& cancel, int unloadMode);
  void Form_Unload(int& cancel);
  void Form_KeyDown(int& keyCode, int shift);
  void Form_KeyUp(int& keyCode, int shift);
  void RichTextBox1_Change();
  void RichTextBox1_SelChange();
  void RichTextBox1_KeyDown(int& keyCode, int shift);
  void RichTextBox1_KeyPress(int& keyAscii);
  void RichTextBox1_KeyUp(int& keyCode, int shift);
  void RichTextBox1_Click();
  void RichTextBox1_MouseDown(int button, int shift, double x, double y);
  void RichTextBox1_MouseMove(int button, int shift, double x, double y);
  void RichTextBox1_MouseUp(int button, int shift, double x, double y);
  // An undo or redo turned [start, start + removed) into [start, start + added).
  void RichTextBox1_UndoRedo(int start, int removed, int added);
  void StatusBar1_PanelClick(platform::StatusPanel& panel);
  void mnuRecentFile_Click(int index);

  // The directory of the image a disassembly came from; its first save asks there.
  QString BildVerzeichnis;

  // Per-window editor state.
  bool ZeileGeaendert = false;
  int32_t PositionVorTaste = 0;
  int32_t LetzteZeile = 0;
  int32_t LetztePosition = 0;

 private:
  void menuesAnlegen();
  void ladeStandard();
  void verbindeEditor();
  void lesezeichenUmschalten();
  // Gives the lines from the one holding von to the one holding bis black text and
  // their comments the comment colour.
  void zeilenFaerben(int von, int bis);

  // Ends the quiet caret moves of a held modifier and brings the line display and the
  // comment colours up to where the caret went meanwhile.
  void modifierLosgelassen();
  // Shows the caret's line (1-based) in the status bar and returns it.
  int zeileAnzeigen();
  // "Zeile n" again once the layout has reached the caret.
  void zeileNachholen();

  platform::RichTextBox* rtb_ = nullptr;
  platform::RichTextBox* rtb2_ = nullptr;
  // SelChangeAus was set because a modifier key went down in this editor.
  bool modifierAus_ = false;
  // The last key went down as a paste (Ctrl+V, Shift+Insert).
  bool einfuegenTaste_ = false;
  bool zeileAusstehend_ = false;
  Zeilenzaehler* zeilen_ = nullptr;
  QTimer* zeileNachholen_ = nullptr;
  int zeileGezeigt_ = 1;
};

// Index of a free slot of Dokumente (the lowest closed one, else a new one at the end).
int16_t FreierDokumentIndex();
// Creates and shows a new empty document window "Unbenannt <n>".
void NeuesDokument();
// Whether any document window is open.
bool DokumenteOffen();
// Whether a window of this class is loaded.
bool FormularGeladen(const QString& klasse);

// Lets the code wizards put their programs into the active document.
void DokumenteFuerAssistenten();

// The document window in slot i, or nullptr.
frmNotePad* Dokument(int i);

}  // namespace tavrin::shell
