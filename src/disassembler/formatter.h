// Turns a decoded instruction into the disassembly's text: the bare instruction
// line and the line with address and byte columns in front of it.
#pragma once
#include <string>

#include "disassembler/decoder.h"
#include "disassembler/names.h"

namespace tavrin::disasm {

// Room that writeColumns and writeInstructionText together never exceed with these names.
size_t maxLineLength(const NameResolver& names);

// The instruction in the assembler's syntax, with names from the resolver, four-digit
// jump targets, the decimal comment of immediate bytes and the self-jump marker.
// Jumps, calls and returns start without the leading tab. Returns the end.
char* writeInstructionText(char* out, const Instruction& in, const NameResolver& names);

// The columns in front of the text: the address as four hex digits (low 16 bits), then
// each byte as stored, each followed by a tab and padded so that the text always
// follows the fourth tab. Returns the end.
char* writeColumns(char* out, const Instruction& in);

std::string instructionText(const Instruction& in, const NameResolver& names);
std::string columnLine(const Instruction& in, const NameResolver& names);

}  // namespace tavrin::disasm
