// Text macros.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::DefinitionenErsetzen(std::string&) {}
void Assembler::MakroMitArgumenten(std::string&, int) {}
void Assembler::WortErsetzen(std::string&, std::string&, std::string&) {}
int Assembler::IstGanzesWort(const std::string&, const std::string&) { return 0; }

}  // namespace tavrin::asm51
