// Operand classes, bit addresses and relative offsets.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::OperandTyp(std::string&, int16_t&, int32_t&) {}
void Assembler::BitAdresse(std::string&, int16_t&, int32_t&) {}
int32_t Assembler::RelativeAdresse(int32_t, int32_t) { return 0; }

}  // namespace tavrin::asm51
