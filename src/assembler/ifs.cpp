// IF structures.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::IfBeginn() {}
void Assembler::ElseIfZweig() {}
void Assembler::ElseZweig() {}
void Assembler::EndIf() {}
void Assembler::ExitIf(int16_t&) {}
void Assembler::IfThenExitIf() {}
void Assembler::IfThenRet() {}

}  // namespace tavrin::asm51
