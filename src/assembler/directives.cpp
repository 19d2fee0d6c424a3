// Directives and include files.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

bool Assembler::DirektiveAuswerten(std::string&) { return true; }

}  // namespace tavrin::asm51
