// Printing, go to line, window halves and the arrangement of the child windows.
#pragma once

namespace tavrin::shell {

// Prints the active text window's selection, or its whole text.
void Drucken();
// Asks for a line number and puts the caret at that line's start.
void GeheZuZeile();
// The active child into the left or right half of the main window's inner area.
void FensterLinks();
void FensterRechts();
void mnuWCascade_Click();
void mnuWTile_Click();
void mnuWArrange_Click();

}  // namespace tavrin::shell
