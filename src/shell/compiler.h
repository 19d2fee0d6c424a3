// The compile command, the last report, and the colouring of reports and listings.
#pragma once
#include <string>
#include <string_view>

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::shell {

// F5: writes the active document (or the project file its "#PART OF" names) to
// TmpFile.tmp and opens the compile dialog with the file's name.
void Compilieren();

// "Letzter &Statusbericht...": the last report in the compile dialog.
void MnCompStatus_Click();

// Colours the comments of a report or listing ("Arial", comment colour) and its
// ";>err" diagnostics and "Warnungen/Fehler:" heading (red). Changes no text.
void ListingEinfaerben(platform::RichTextBox& box);

// Whether a window may close now: not while a run is going on, which reads the
// documents' texts between its lines. The main window and the document windows ask
// this before their own close handling.
bool schliessenErlaubt();

}  // namespace tavrin::shell
