// The C517's arithmetic unit page: ready-made subroutines for the multiplication/
// division unit (MD0 to MD5, ARCON), appended to the program on request.
#pragma once
#include <string>

#include "platform/controls.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/skelett.h"

namespace tavrin::wizards {

struct MduSeite {
  MduSeite(AssistentBasis& w, platform::Container& rahmen);

  // LostFocus of a count box: a count of 0 (an empty box too) or above 31 is corrected
  // and switches its shift routine off.
  void anzahlBegrenzen(platform::TextBox& feld, platform::CheckBox& partner);

  AssistentBasis& w;
  platform::Label *Label2, *MDULabel2;
  platform::CheckBox *MDU1, *MDU2, *MDU3, *MDU4, *MDU5, *MDU6;
  platform::TextBox *MDUText1, *MDUText2;  // shift counts of MDU5 and MDU6
};

// The shift count of a box: its leading decimal digits (blanks before them skipped);
// anything else reads as 0. Large values saturate instead of overflowing.
int mduAnzahl(const std::string& text);

// The chosen routines, the last ones of the program; the normalisation declares its
// byte "Exponent" in `bytes`.
void MduRoutinen(Lauf& lauf, std::string& bytes, const MduSeite& seite);

}  // namespace tavrin::wizards
