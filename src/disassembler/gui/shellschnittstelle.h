// What the disassembler's windows need of the shell: the new document window, the file
// check, the remembered directories, the settings and the main window's toolbar. The
// shell implements it and installs it once at start-up (setShell).
#pragma once
#include <QString>
#include <cstdint>

#include "platform/colors.h"

namespace tavrin::platform {
class CommonDialog;
class ProgressBar;
class RichTextBox;
}  // namespace tavrin::platform

namespace tavrin::disasm::gui {

// A document window (frmNotePad) as the disassembler fills it.
class DisasmDokument {
 public:
  virtual ~DisasmDokument() = default;
  virtual platform::RichTextBox& RichTextBox1() = 0;
  virtual platform::ProgressBar& ProgressBar1() = 0;
  virtual void setCaption(const QString& caption) = 0;
  // The modified flag of the document's slot in DokStatus.
  virtual void setGeaendert(bool geaendert) = 0;
  // The directory of the image the disassembly came from (with a trailing "/"). The
  // caption names no directory, so the first save must ask with the save-as dialog,
  // proposing erstesSpeichernVorschlag(caption, this directory); see below.
  virtual void setBildVerzeichnis(const QString& verzeichnis) = 0;
  // Closes the window without asking anything.
  virtual void schliessen() = 0;
};

class DisasmShell {
 public:
  virtual ~DisasmShell() = default;

  // NeuesDokument: a new (or reused) document window, shown and active, caption
  // "Unbenannt <n>", modified flag cleared. Never nullptr.
  virtual DisasmDokument* NeuesDokument() = 0;
  // True when the file can be opened for reading; else the shell's message and false.
  virtual bool DateiPruefen(const QString& path) = 0;
  virtual void VerzeichnisMerken(const QString& path) = 0;
  // Colours the ";" comments of a rich-text control in Farben(10).
  virtual void MakiereKommentare(platform::RichTextBox& box) = 0;
  // Opens Z51.hlp at a context number.
  virtual void DisplayHelp(int context) = 0;
  // While set, a document's change handling stays quiet (no modified mark).
  virtual void setChangeAus(bool aus) = 0;
  // A tool window became active: hide the toolbar buttons from the sixth on and mnEdit.
  virtual void werkzeugfensterAktiviert() = 0;
  // The main window's shared common dialog CMDialog1.
  virtual platform::CommonDialog& CMDialog1() = 0;

  // Settings. Paths end in "/".
  virtual QString AppPfad() const = 0;
  virtual QString CpuTyp() const = 0;
  // Index 0 source, 1 listing, 2 binary, 3 HEX, 4 disassembly, 5 symbol.
  virtual QString Endung(int index) const = 0;
  virtual QString LetztesVerzeichnis(int index) const = 0;
  virtual platform::OleColor Farbe(int index) const = 0;
  // 0/1 binary viewer width/height, 2/3 HEX viewer width/height, twips.
  virtual int16_t DumpFensterGroesse(int index) const = 0;
  virtual void setDumpFensterGroesse(int index, int16_t twips) = 0;
};

// The shell of this run; nullptr until the shell installs itself.
void setShell(DisasmShell* shell);
DisasmShell& shell();
bool hasShell();

// What a disassembly window's save proposes in the save-as dialog: the name after
// "Disassembling " in its caption, in the image file's directory (the name alone when
// that is unknown). Empty when the caption already names a path (the window was saved
// before) or is no disassembly caption: then the save goes by caption. A save by the
// bare name would write into the current directory and could replace an unrelated
// file there.
QString erstesSpeichernVorschlag(const QString& caption, const QString& bildVerzeichnis);

}  // namespace tavrin::disasm::gui
