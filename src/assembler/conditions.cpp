// Conditions of structured statements.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::BedingungSprung(std::string&) {}
void Assembler::BedingungSprungWahr(std::string&, uint8_t) {}

}  // namespace tavrin::asm51
