// Source lines and labels.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::ZeileVerarbeiten(std::string&) {}
void Assembler::LabelDefinieren(std::string&, std::string&) {}

}  // namespace tavrin::asm51
