// FOR and LOOP structures and assignments.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::ForBeginn() {}
void Assembler::NextSchritt() {}
void Assembler::LoopBeginn() {}
void Assembler::LoopEnde() {}
void Assembler::ExitFor(int16_t&) {}
void Assembler::ExitLoop(int16_t&) {}
void Assembler::IfThenExitFor() {}
void Assembler::IfThenExitLoop() {}
void Assembler::ForExitsAufloesen() {}
void Assembler::LoopExitsAufloesen() {}
void Assembler::Zuweisung(int16_t&) {}

}  // namespace tavrin::asm51
