// Help lookup (Z51.hlp by context number or keyword, the register help of the
// controller type) and the pin pictures shown in the picture window.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>

namespace tavrin::platform {
class CommonDialog;
class MenuItem;
}

namespace tavrin::shell {

// ---- set-up (the main window does this once at start-up) --------------------------

// The common dialog every help call goes through (the main window's CMDialog1).
// Until one is set (and after setHilfeDialog(nullptr)) a private one serves.
void setHilfeDialog(platform::CommonDialog* dialog);
platform::CommonDialog& hilfeDialog();

// The program directory that holds the help files and pictures (AppPfad, with a
// trailing "/"). Default: the directory of the executable.
void setHilfePfad(const QString& appPfad);
QString hilfePfad();

// Called whenever the pin-picture window becomes the active child window (the main
// window hides its tool buttons from the sixth on and the edit menu then).
void setPinFensterAktiviert(std::function<void()> handler);

// ---- help in Z51.hlp ----------------------------------------------------------------

// Help command numbers as the common dialog takes them.
enum HilfeBefehl : int {
  HilfeKontext = 1, HilfeBeenden = 2, HilfeInhalt = 3, HilfeSuchen = 11, HilfeSchluessel = 257,
};

// Opens Z51.hlp at a context number (document window's operation; the module's
// ZeigeHilfe does exactly the same).
void DisplayHelp(std::int32_t hilfekontext);
void ZeigeHilfe(std::int32_t hilfekontext);

// F1 on a word of the source text (any case): the topic of the keyword, the keyword
// "Exit" for EXIT, else the topic finder.
void SchluesselwortHilfe(const QString& wort);
// The context number F1 on the word opens; 0 when the word has none of its own.
std::int32_t schluesselwortKontext(const QString& wort);
// The words F1 knows, in the order they are compared.
QStringList schluesselwoerter();

// "&Hilfethemen": the topic finder of Z51.hlp.
void HilfeThemen();
// Closes the help viewer (sent by the main window at exit).
void HilfeSchliessen();

// ---- register help of the controller type ------------------------------------------

// The register help file of a controller type (compared in upper case), e.g.
// "C515" -> "c515sfr.hlp"; any other type -> "8032sfr.hlp".
QString sfrHilfedateiName(const QString& cpuTyp);
// Sets only the help file of the common dialog: AppPfad & the file of cpuTyp.
void SfrHilfedatei(const QString& cpuTyp);

// The four register help entries of the help menus.
enum class SfrThema {
  Inhalt,      // "Spezialfunktionsregister S&FR": the contents
  Bits,        // "Bitfun&ktionen in den SFR": topic 110
  Interrupts,  // "&Interruptvektoren": topic 120
  Reset,       // "Re&setstatus": topic 140
};
// SfrHilfedatei, then the command (and context) of the entry, then shows the help.
void SfrHilfe(const QString& cpuTyp, SfrThema thema);

// ---- pin pictures ---------------------------------------------------------------------

// One entry of the "&Anschlussbelegung" submenu: its menu name, caption and picture
// file. The first entry's caption is the menu's own (the windows differ there).
struct PinBild {
  const char* menu;     // "MnPins80C52"
  const char* text;     // "80C320 (Dallas)"; nullptr for the first entry
  const char* datei;    // "8032.gif"
};
// The entries in menu order.
std::span<const PinBild> pinBilder();

// Loads AppPfad & datei into the picture window, shows it fitted to the picture and
// gives it the focus; a missing picture gives "<datei>-Datei nicht gefunden.".
void BildLaden(const QString& datei);
// Fits the picture window (in the normal state only) to its picture.
void PinBildGroesse();

// The part of the "&Hilfen" menu that the main window and the document windows
// share, from the register entries to "&Info"; only the caption of the first
// pin picture differs between them. cpuTyp gives the controller type of the moment.
void HilfemenueErgaenzen(platform::MenuItem* help, const char* ersterPinText,
                         std::function<QString()> cpuTyp);

}  // namespace tavrin::shell
