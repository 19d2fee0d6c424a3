// Turns a decoded instruction into the disassembly's text: the bare instruction
// line and the line with address and byte columns in front of it.
#pragma once
#include <string>

#include "disassembler/decoder.h"
#include "disassembler/names.h"

namespace tavrin::disasm {

// The instruction in the assembler's syntax, with names from the resolver, four-digit
// jump targets, the decimal comment of immediate bytes and the self-jump marker.
// Jumps, calls and returns start without the leading tab.
void appendInstructionText(std::string& out, const Instruction& in, const NameResolver& names);
std::string instructionText(const Instruction& in, const NameResolver& names);

// The columns in front of the text: the address as four hex digits (low 16 bits), then
// each byte as stored, each followed by a tab and padded so that the text always
// follows the fourth tab.
void appendColumns(std::string& out, const Instruction& in);

}  // namespace tavrin::disasm
