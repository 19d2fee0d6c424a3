// Declarations of bytes, bits, words and constants, and RAM allocation.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::VariablenDeklarieren(std::string&, std::string&) {}
void Assembler::VariableAnlegen(std::string&, std::string&, std::string&) {}

}  // namespace tavrin::asm51
