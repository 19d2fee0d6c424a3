// The label finder: the label lines of the current document in a grid, sorted on
// request, and a jump to the one the user picks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace tavrin::platform {
class FlexGrid;
}

namespace tavrin::shell {

// The label lines of a text (lines end with CR LF): lines whose part before the first
// ";", without tabs and trailing blanks, ends with ":". Full lines, in text order.
std::vector<std::string> labelZeilen(std::string_view text);
// Fills LabelListe from the current document; "keine Label vorhanden" when it has none.
void LabellisteErstellen();
// Where a line of the text starts that is exactly zeile (followed by CR LF or the end
// of the text); -1 when there is none.
int zeilenPosition(std::string_view text, std::string_view zeile);

class Labelfinder : public platform::Window {
  Q_OBJECT
 public:
  Labelfinder();

  // Where the finder was when last closed by "&Schließen", Esc or a jump (twips).
  static int32_t FensterLinks;
  static int32_t FensterOben;

  platform::FlexGrid* LabelFinderFg = nullptr;
  platform::MenuItem* MnAnzeigen = nullptr;
  platform::MenuItem* MnSort = nullptr;
  platform::MenuItem* MnClose = nullptr;
  platform::CommandButton* LFCmd1 = nullptr;  // "OK", the default button
  platform::CommandButton* LFCmd2 = nullptr;  // "ESC", the cancel button
  platform::Label* LFLbl1 = nullptr;          // measures a label's width

  void MnAnzeigen_Click();
  void MnSort_Click();
  void MnClose_Click();
  void LabelFinderFg_MouseMove();

 private:
  void Form_Load();
};

// "Gehe zu La&bel..." of the document window (Shift+F9).
void LabelfinderZeigen();

}  // namespace tavrin::shell
