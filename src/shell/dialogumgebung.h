// What the settings, extensions, label, controller and insert dialogs need of the shell
// beyond the settings themselves: the common dialog, the colouring and bookmark
// operations, the editor's quiet flags, the current document, paste, the label list.
// The shell installs it once at start-up (setDialogUmgebung); windows of a kind are
// found through the platform's list of loaded windows.
#pragma once
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin::platform {
class CommonDialog;
class RichTextBox;
class Window;
}  // namespace tavrin::platform

namespace tavrin::shell {

class DialogUmgebung {
 public:
  virtual ~DialogUmgebung() = default;

  // The main window's shared common dialog CMDialog1.
  virtual platform::CommonDialog& CMDialog1() = 0;
  // Colours the ";" comments of a control in Farben(10).
  virtual void MakiereKommentare(platform::RichTextBox& box) = 0;
  // Colours the comments and error lines of a report or listing in Farben(10).
  virtual void ListingEinfaerben(platform::RichTextBox& box) = 0;
  // Removes every bookmark picture from the control.
  virtual void LesezeichenEntfernen(platform::RichTextBox& box) = 0;
  // ChangeAus and SelChangeAus: set while the program changes a document itself.
  virtual void setChangeAus(bool aus) = 0;
  virtual void setSelChangeAus(bool aus) = 0;
  // The RichTextBox1 of Dokumente(AktDokument); nullptr when AktDokument is 0.
  virtual platform::RichTextBox* aktuellesDokument() = 0;
  // The clipboard's text replaces the selection of the focused control of the main
  // window's active child.
  virtual void Einfuegen() = 0;
  // A tool window became active: the main window hides its toolbar buttons from the
  // sixth on and its edit menu.
  virtual void werkzeugfensterAktiviert() = 0;
  // The program directory, with a trailing "/".
  virtual QString AppPfad() const = 0;
  // The label finder's list and order, kept for the run.
  virtual std::vector<std::string>& LabelListe() = 0;
  virtual int16_t& LabelSortierung() = 0;
};

void setDialogUmgebung(DialogUmgebung* umgebung);
DialogUmgebung& dialogUmgebung();

// ---- finding windows by class name ------------------------------------------------

// The loaded windows of a class, in load order.
std::vector<platform::Window*> geladeneFenster(const QString& klasse);
// Whether a window of the class is loaded.
bool fensterGeladen(const QString& klasse);
// A window's rich-text control by its member name ("RichTextBox1", "Nrtb"), or nullptr.
platform::RichTextBox* richTextVon(platform::Window& w, const QString& name);
// Whether a document window shows a disassembly (caption prefix "Disassembling ").
bool istDisassembling(const platform::Window& w);

// Sets ChangeAus and SelChangeAus for one scope; both are cleared on every exit.
class StilleAenderung {
 public:
  StilleAenderung();
  ~StilleAenderung();
  StilleAenderung(const StilleAenderung&) = delete;
  StilleAenderung& operator=(const StilleAenderung&) = delete;
};

}  // namespace tavrin::shell
