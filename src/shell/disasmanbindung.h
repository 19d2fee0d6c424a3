// The disassembler's windows on this shell: its documents, file checks and settings,
// and the commands that open the windows from menus and toolbar.
#pragma once

namespace tavrin::shell {

// Makes the shell the disassembler windows' shell (the main window does it once).
void DisassemblerAnbinden();

// The commands.
void Disassembliere();
void HexdateiOeffnen();
void BinaerdateiOeffnen();
void DateivergleichZeigen();
void DisassKonfigZeigen();

}  // namespace tavrin::shell
