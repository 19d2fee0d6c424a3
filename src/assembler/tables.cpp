// DB and DW tables.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::TabelleAuswerten(std::string&) {}
void Assembler::TabellenWert(std::string&, int16_t&, int16_t&) {}

}  // namespace tavrin::asm51
