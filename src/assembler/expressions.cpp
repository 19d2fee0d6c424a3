// The expression evaluator.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::AusdruckBerechnen(std::string&, int32_t&, int16_t& erfolg) { erfolg = 0; }

}  // namespace tavrin::asm51
