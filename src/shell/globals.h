// State the shell's windows and the other subsystems share for the whole run: the
// document list, the editor's quiet flags, the program directory and the settings.
#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/config/konfiguration.h"

namespace tavrin::platform {
class CommonDialog;
}

namespace tavrin::shell {

class frmMDI;
class frmNotePad;

// Status of one slot of Dokumente.
struct DokStatusEintrag {
  bool Geloescht = false;  // the slot's window was closed; the slot is free
  bool Geaendert = false;  // the text changed since it was created, loaded or saved
};

// The document windows, indexed from 1 (index 0 is never used). A slot keeps its
// index after its window closed; the pointer is then empty.
extern std::vector<QPointer<frmNotePad>> Dokumente;
extern std::vector<DokStatusEintrag> DokStatus;
// Index of the active document window; 0 when none is open.
extern int16_t AktDokument;
// Set when the last document window closed, until the next file is loaded.
extern bool KeinDokument;

// Set while the program itself changes a document's text or formatting: the
// editor's change handling stays quiet.
extern bool ChangeAus;
// Set while the program moves the caret or selection (and while a modifier key is
// held): the caret-move handling stays quiet.
extern bool SelChangeAus;
// The caret's line was already painted black after its first edit.
extern bool ZeileGefaerbt;

// The program directory, with a trailing "/".
extern QString AppPfad;

// The bookmark picture as a complete RTF document.
extern std::string LesezeichenRtf;

// The last compile report is the compile road's (kolbexAssembler().Statusbericht,
// compilerdialog.h), the find state the search engine's (suchzustand(), suche.h).

// Label finder.
extern std::vector<std::string> LabelListe;
extern int16_t LabelSortierung;

// ---- the settings of the configuration file, by the names the windows use
inline Einstellungen& Konfiguration() { return einstellungen(); }
inline std::array<std::string, 6>& Endungen() { return einstellungen().Endungen; }
// Directories as the file system names them (local 8-bit), each with a trailing "/".
inline std::array<std::string, 6>& LetzteVerzeichnisse() { return einstellungen().LetzteVerzeichnisse; }
inline std::array<int32_t, 11>& Farben() { return einstellungen().Farben; }
inline Schrift& EditorSchrift() { return einstellungen().EditorSchrift; }
inline std::string& CpuTyp() { return einstellungen().CpuTyp; }
inline int16_t& OptZweiFenster() { return einstellungen().OptZweiFenster; }
inline bool& OptLesezeichen() { return einstellungen().OptLesezeichen; }
inline bool& OptHaengenderEinzug() { return einstellungen().OptHaengenderEinzug; }
inline bool& OptKeinUmbruch() { return einstellungen().OptKeinUmbruch; }

// An extension of Endungen as text.
QString Endung(int i);
// A last directory as text, and storing one.
QString LetztesVerzeichnis(int i);
void SetzeLetztesVerzeichnis(int i, const QString& verzeichnis);

// The main window (nullptr before it exists and after it is gone).
frmMDI* MDI();
// The common dialog every open, save, print, font and colour dialog and every help
// call goes through.
platform::CommonDialog& CMDialog1();

// Back to the state of a fresh start (tests).
void GlobalsZuruecksetzen();

}  // namespace tavrin::shell
