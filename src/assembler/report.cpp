// The compile report.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::BerichtErstellen(int32_t&) {}

}  // namespace tavrin::asm51
