// gen_asm_random FILE [LINES] [SEED]: writes a random program over the whole 8051
// instruction set to FILE (CR LF): every opcode form with random operands in all
// number notations and simple expressions, labels jumped to backwards and forwards.
// The syntax is the one as31 reads too, so both assemblers can be timed on it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "../tests/assembler/opcode_forms.h"
#include "runtime/textfile.h"

namespace {

std::mt19937 zufall;

int wuerfel(int n) { return static_cast<int>(zufall() % static_cast<uint32_t>(n)); }

// A value in one of the notations both assemblers read: decimal, hexadecimal with a
// leading digit, binary starting with 1 (a leading 0 would read as octal there).
std::string zahl(int v) {
  static const char* const ziffern = "0123456789ABCDEF";
  switch (v > 0 ? wuerfel(4) : 0) {
    case 0: return std::to_string(v);
    case 1:
      if (v < 256) {
        std::string b;
        for (int w = v; w > 0; w /= 2) b.insert(b.begin(), char('0' + w % 2));
        return b + "b";
      }
      [[fallthrough]];
    default: {
      std::string h;
      for (int w = v; w > 0 || h.empty(); w /= 16) h.insert(h.begin(), ziffern[w % 16]);
      if (h[0] > '9') h.insert(h.begin(), '0');
      return h + "h";
    }
  }
}

// A value up to `hoechst`, written now and then as a sum, product or quotient.
std::string wert(int hoechst) {
  const int v = wuerfel(hoechst + 1);
  switch (wuerfel(6)) {
    case 0: {
      const int a = wuerfel(v + 1);
      return zahl(a) + "+" + zahl(v - a);
    }
    case 1:
      if (v >= 4 && v % 2 == 0) return zahl(v / 2) + "*2";
      return zahl(v);
    case 2:
      if (v * 4 + 3 <= 0xFFFF) return zahl(v * 4 + wuerfel(4)) + "/4";
      return zahl(v);
    default: return zahl(v);
  }
}

std::string label(int n) { return "z" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: gen_asm_random FILE [LINES] [SEED]\n";
    return 2;
  }
  const int zeilen = argc > 2 ? std::atoi(argv[2]) : 28000;
  zufall.seed(argc > 3 ? static_cast<uint32_t>(std::atoi(argv[3])) : 51u);
  constexpr int kFormen = static_cast<int>(std::size(tavrin::test::kOpcodeFormen));

  // Blocks of one or two instructions, each opened by its label (so that labels
  // weigh as much as in a program with many small routines and loops): a jump goes
  // to the label of its block, of the block before (backwards) or of the next two
  // (forwards), all within reach of a relative jump.
  std::string s = "; Zufallsprogramm ueber den ganzen Befehlssatz\r\n";
  int n = 1, block = 0;
  int32_t adresse = 0, labelAdresse = 0;
  while (n < zeilen) {
    s += label(block) + ":\r\n";
    labelAdresse = adresse;
    ++n;
    for (int i = 1 + wuerfel(2); i > 0 && n < zeilen; --i) {
      std::string_view form = tavrin::test::kOpcodeFormen[wuerfel(kFormen)];
      const int laenge = tavrin::test::formLaenge(form);
      // AJMP and ACALL reach their own 2K page only.
      if (form.find('P') != std::string_view::npos && ((adresse + laenge) >> 11) != (labelAdresse >> 11))
        form = "ljmp L";
      const int register_ = wuerfel(tavrin::test::registerAnzahl(form));
      const std::string text = tavrin::test::formFuellen(form, register_, [&](char c) -> std::string {
        const int ziel = std::max(0, block + wuerfel(4) - 1);
        switch (c) {
          case 'P': return label(block);
          case 'W': return wuerfel(3) == 0 ? label(ziel) + (wuerfel(2) ? "+" + wert(200) : "") : wert(0xFFFF);
          case 'I': return wert(255);
          case 'D':
          case 'E': return wert(255);
          case 'B': return zahl(wuerfel(256));  // as31 takes no expression for a bit
          default: return label(ziel);  // L
        }
      });
      s += "\t" + text + (wuerfel(5) == 0 ? "\t; " + std::string(form) : "") + "\r\n";
      adresse += tavrin::test::formLaenge(form);
      ++n;
    }
    ++block;
  }
  // The targets of the last blocks' forward jumps.
  for (int k = 0; k < 3; ++k) s += label(block + k) + ":\r\n";
  if (adresse > 0xFFFF) {
    std::cerr << "gen_asm_random: the code passes FFFFh, choose fewer lines\n";
    return 1;
  }
  return tavrin::runtime::writeFileBytes(argv[1], s) ? 0 : 1;
}
