// The disassembly of one image: the instruction sweep, the label pass and the text
// that the new document receives. Everything stays in memory.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "disassembler/image.h"
#include "disassembler/names.h"

namespace tavrin::disasm {

// The two forms of every line: with address and byte columns, and the bare text.
// Lines 0 and 1 are the header lines, the same in both.
struct Listing {
  std::vector<std::string> columns;
  std::vector<std::string> texts;
};

// "; Tavrin Disassembler, Datei: <path>" and "#cpu = <type>".
void writeHeader(Listing& out, const std::string& path, const std::string& cpuTyp);

// Called with the whole percentage each time it grows (at most 100 times).
using Progress = std::function<void(int percent)>;

// The linear sweep: decodes from the first entry to the last, each instruction right
// after the previous one, and appends one line per instruction. It ends early when the
// last entries are too few for the instruction that starts there.
void sweep(const DisasDaten& data, const NameResolver& names, Listing& out,
           const Progress& progress = {});

// The label form: every jump or call whose target text names the address column of
// a listed line gets "L" in front of the target, and each such line a label line
// "L<target>h:" in front of it. Returns the header lines, label lines and texts.
std::vector<std::string> labelPass(const Listing& listing);

// Lines joined with CR LF, each line ended.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace tavrin::disasm
