// Comment colouring and the editor's paragraph formats.
#pragma once
#include <cstdint>

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::shell {

// Colours every comment (from a line's first ";" to its end) in the comment colour
// Farben(10); the caret goes back where it was, the selection empty.
void MakiereKommentare(platform::RichTextBox& box);
// The same on the active child's text, leaving the last coloured comment selected.
void MakiereKommentareA();
// Gives the lines from the one holding von to the one holding bis the colours typed
// lines end up with: black text, each comment from its first ";" in the comment
// colour. The selection stays.
void ZeilenFaerben(platform::RichTextBox& box, int von, int bis);

// Tab stop i (0..4) of source documents at a font size: (200 i + 320) * size / 10.
int32_t Tabstopp(int i, int schriftgroesse);
// The six fixed tab stops of disassembly windows.
inline constexpr int DisassemblingTabs[6] = {700, 1130, 1560, 1990, 2160, 4300};

// The comment colour as the control reports a character's colour.
uint32_t Kommentarfarbe();

}  // namespace tavrin::shell
