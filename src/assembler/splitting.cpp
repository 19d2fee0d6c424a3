// Statement splitting: mnemonic, operands and character constants.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::BefehlZerlegen(std::string&) {}

}  // namespace tavrin::asm51
