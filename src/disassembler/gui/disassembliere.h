// The disassembler run from the menu: the engine's run with the shell's open dialog,
// file check and a new document window that takes the result.
#pragma once
#include "disassembler/run.h"

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::disasm::gui {

// "&Disassembler...": asks for a HEX or binary image and loads its disassembly into a
// new document window "Disassembling <name>". Reports its own failures.
RunResult Disassembliere();

// The disassembly layout of a document's text: six tab stops, indent and hanging
// indent over the whole text.
void disassemblyLayout(platform::RichTextBox& box);

}  // namespace tavrin::disasm::gui
