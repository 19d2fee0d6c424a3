// How a generator writes its instructions: the immediate operand ("# 20h" or "#20h"),
// register loads as "mov X, #v" or as the assignment "X = #v", jumps of the vector
// table with or without a tab in front, and the few operands whose form differs
// between the wizards (the Timer 0 TMOD nibble). Sections take the notation from the
// run (`Lauf::schreibweise`); a generator that mixes forms switches it per section
// (`SchreibweiseFuer`) and never rewrites text that a section wrote.
#pragma once
#include <string>
#include <string_view>

namespace tavrin::wizards {

struct Schreibweise {
  std::string raute = "# ";    // what stands before an immediate value
  bool zuweisung = false;      // register loads as "TMOD = #20h"
  bool sprungEinzug = false;   // "\tajmp ..." in the vector table
  std::string gate0 = "8";     // operand of Timer 0's gate line in mode 0 ("orl TMOD, # 8")
  bool timer0Dezimal = false;  // Timer 0 TMOD operands as decimal numbers ("#9"), else "09h"
  std::string seriellPuffer = "SBUF";  // the serial buffer of the main program's subroutines

  // The 8051 wizard: "mov SP, # 2Fh".
  static Schreibweise mitBlank() { return {}; }
  // The 8052 family: "mov SP, #2Fh", "orl TMOD, #08".
  static Schreibweise ohneBlank() {
    Schreibweise s;
    s.raute = "#";
    s.gate0 = "08";
    return s;
  }
  // The assignment form: "SP = #2Fh", "orl TMOD, #9", "orl TMOD, #8".
  static Schreibweise alsZuweisung() {
    Schreibweise s;
    s.raute = "#";
    s.zuweisung = true;
    s.timer0Dezimal = true;
    return s;
  }

  // "# 20h"
  std::string sofort(std::string_view wert) const { return raute + std::string(wert); }
  // "mov SP, # 2Fh" or "SP = #2Fh"
  std::string laden(std::string_view ziel, std::string_view wert) const {
    if (zuweisung) return std::string(ziel) + " = " + sofort(wert);
    return "mov " + std::string(ziel) + ", " + sofort(wert);
  }
  // "orl PSW, # 8h", in every form
  std::string oder(std::string_view ziel, std::string_view wert) const {
    return "orl " + std::string(ziel) + ", " + sofort(wert);
  }
  // "ajmp <label>" of a vector entry
  std::string sprung(std::string_view ziel) const {
    return std::string(sprungEinzug ? "\tajmp " : "ajmp ") + std::string(ziel);
  }
};

}  // namespace tavrin::wizards
