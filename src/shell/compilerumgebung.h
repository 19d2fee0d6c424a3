// What the compile road, the listing window and the text commands (find, replace,
// line prefixes) need of the main window and its document windows. The main window
// installs its own hooks; the defaults find the active child through the frame, text
// controls by object name and windows by class name, which is all a test needs.
#pragma once
#include <QString>
#include <functional>
#include <string>

namespace tavrin::platform {
class MenuItem;
class RichTextBox;
class ToolBar;
class Window;
}  // namespace tavrin::platform

namespace tavrin::shell {

// Window class names the text functions tell apart.
inline constexpr const char* KlasseDokument = "frmNotePad";
inline constexpr const char* KlasseListing = "frmListing";

struct Textumgebung {
  // The main window's active child window (nullptr: none).
  std::function<platform::Window*()> aktivesKind;
  // A rich-text member of a window by name ("RichTextBox1", "Rtb2"); nullptr when it
  // has none.
  std::function<platform::RichTextBox*(platform::Window&, const QString&)> textfeld;
  // Marks a document window's text as changed (its `Geaendert` flag).
  std::function<void(platform::Window&)> alsGeaendertMarkieren;
  // Gives the lines of a document window's text from the one holding von to the one
  // holding bis the colours typed lines end up with (code black, comments coloured).
  std::function<void(platform::Window&, int von, int bis)> zeilenFaerben;
  // Whether a document window is open (`AktDokument` is not 0).
  std::function<bool()> dokumentOffen;
  // The editor's `ChangeAus` and `SelChangeAus` flags.
  std::function<void(bool)> setzeChangeAus;
  std::function<void(bool)> setzeSelChangeAus;
  // The program directory and the private directory of temporary files, each with
  // a trailing "/", as the file system spells them.
  // Unset, the private directory is the program's own folder, held open: its files
  // go through its descriptor, never through the path. Set (tests), a plain
  // directory whose files go by path.
  std::function<std::string()> appPfad;
  std::function<std::string()> tempPfad;
  // `VerzeichnisMerken`: remembers a file's directory in the slot of its kind.
  std::function<void(const QString&)> verzeichnisMerken;
};

// The hooks of this run (defaults until the main window replaces them).
Textumgebung& textumgebung();
// Puts every hook back to its default (tests).
void textumgebungZuruecksetzen();

// The defaults' own flags, readable by tests.
bool standardChangeAus();
bool standardSelChangeAus();

// ---- short forms used by the commands ------------------------------------------------

platform::Window* aktivesKind();
bool istDokumentfenster(const platform::Window* w);
bool istListingfenster(const platform::Window* w);
// A document or listing window: the windows the find dialog works on.
bool istTextfenster(const platform::Window* w);
platform::RichTextBox* textfeld(platform::Window& w, const QString& name = QStringLiteral("RichTextBox1"));
// The active child's RichTextBox1 when it is a text window, else nullptr.
platform::RichTextBox* aktivesTextfeld();
void setzeChangeAus(bool an);
void setzeSelChangeAus(bool an);
std::string appPfad();
std::string tempPfad();
// The files of the private directory by name: written whole (0, or the errno),
// read whole (the read's runtime::Error thrown), removed (0, or the errno).
int tempDateiSchreiben(const std::string& name, std::string_view bytes);
std::string tempDateiLesen(const std::string& name);
int tempDateiEntfernen(const std::string& name);
void verzeichnisMerken(const QString& pfad);

// ---- the main window's toolbar and menus, by name -------------------------------------

// The main window's menu entry of that name (nullptr without a main window or entry).
platform::MenuItem* hauptmenue(const QString& name);
// The main window's `Toolbar1` (nullptr when there is none).
platform::ToolBar* hauptToolbar();
// A tool window became the active child: the toolbar buttons from the sixth on and
// the menu `mnEdit` are hidden.
void werkzeugfensterAktiviert();

// Sets ChangeAus and SelChangeAus for one scope and clears them on every exit.
class EditorRuhig {
 public:
  EditorRuhig() {
    setzeSelChangeAus(true);
    setzeChangeAus(true);
  }
  ~EditorRuhig() {
    setzeSelChangeAus(false);
    setzeChangeAus(false);
  }
  EditorRuhig(const EditorRuhig&) = delete;
  EditorRuhig& operator=(const EditorRuhig&) = delete;
};

}  // namespace tavrin::shell
