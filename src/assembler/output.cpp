// Listing, binary image, Intel HEX and symbol files.
#include "assembler/assembler.h"

namespace tavrin::asm51 {

void Assembler::ListingSchreiben(const std::string&, const RunOptions&) {}
void Assembler::BinaerdateiSchreiben(const std::string&, const RunOptions&) {}
void Assembler::HexDateiSchreiben(const std::string&, const RunOptions&) {}
void Assembler::SymboldateiSchreiben(const std::string&, const RunOptions&) {}

}  // namespace tavrin::asm51
