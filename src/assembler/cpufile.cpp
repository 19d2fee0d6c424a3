// The CPU definition file reader.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::CpuDateiLesen(std::string&, std::string&) {}

}  // namespace tavrin::asm51
