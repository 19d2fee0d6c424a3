// Diagnostics: the numbered error table and its recorder.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::FehlerEintragen() {}
const char* Assembler::fehlerText(int) { return ""; }
bool Assembler::setztWiederholung(int) { return false; }

}  // namespace tavrin::asm51
