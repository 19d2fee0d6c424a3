// The instruction encoder.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::BefehlUebersetzen() {}

}  // namespace tavrin::asm51
