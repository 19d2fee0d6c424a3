// The forms of the published 8051 opcode map in the syntax this assembler and
// as31 both read, and how to fill them: the opcode oracle test and the benchmark
// generator of random whole-instruction-set programs build on the same list.
#pragma once
#include <string>
#include <string_view>

namespace tavrin::test {

// RN stands for r0..r7, @R for @r0 and @r1, P for an AJMP/ACALL target, L for a
// jump target, D and E for direct addresses, I for a byte, W for a word, B for a bit.
inline constexpr const char* kOpcodeFormen[] = {
    "nop", "ajmp P", "ljmp L", "rr a", "inc a", "inc D", "inc @R", "inc RN", "jbc B,L", "acall P",
    "lcall L", "rrc a", "dec a", "dec D", "dec @R", "dec RN", "jb B,L", "ret", "rl a", "add a,#I",
    "add a,D", "add a,@R", "add a,RN", "jnb B,L", "reti", "rlc a", "addc a,#I", "addc a,D",
    "addc a,@R", "addc a,RN", "jc L", "orl D,a", "orl D,#I", "orl a,#I", "orl a,D", "orl a,@R",
    "orl a,RN", "jnc L", "anl D,a", "anl D,#I", "anl a,#I", "anl a,D", "anl a,@R", "anl a,RN", "jz L",
    "xrl D,a", "xrl D,#I", "xrl a,#I", "xrl a,D", "xrl a,@R", "xrl a,RN", "jnz L", "orl c,B",
    "jmp @a+dptr", "mov a,#I", "mov D,#I", "mov @R,#I", "mov RN,#I", "sjmp L", "anl c,B",
    "movc a,@a+pc", "div ab", "mov D,E", "mov D,@R", "mov D,RN", "mov dptr,#W", "mov B,c",
    "movc a,@a+dptr", "subb a,#I", "subb a,D", "subb a,@R", "subb a,RN", "orl c,/B", "mov c,B",
    "inc dptr", "mul ab", "mov @R,D", "mov RN,D", "anl c,/B", "cpl B", "cpl c", "cjne a,#I,L",
    "cjne a,D,L", "cjne @R,#I,L", "cjne RN,#I,L", "push D", "clr B", "clr c", "swap a", "xch a,D",
    "xch a,@R", "xch a,RN", "pop D", "setb B", "setb c", "da a", "djnz D,L", "xchd a,@R", "djnz RN,L",
    "movx a,@dptr", "movx a,@R", "clr a", "mov a,D", "mov a,@R", "mov a,RN", "movx @dptr,a",
    "movx @R,a", "cpl a", "mov D,a", "mov @R,a", "mov RN,a",
};

// How many registers a form's RN or @R can name (1 when it has neither).
inline int registerAnzahl(std::string_view form) {
  if (form.find("RN") != std::string_view::npos) return 8;
  if (form.find("@R") != std::string_view::npos) return 2;
  return 1;
}

// Code bytes of a form: the opcode and one byte per operand field (two for a word
// and for the target of LJMP and LCALL).
inline int formLaenge(std::string_view form) {
  int n = 1;
  const bool lang = form.substr(0, 5) == "ljmp " || form.substr(0, 6) == "lcall ";
  for (char c : form) {
    if (c == 'D' || c == 'E' || c == 'I' || c == 'B' || c == 'P') n += 1;
    else if (c == 'W') n += 2;
    else if (c == 'L') n += lang ? 2 : 1;
  }
  return n;
}

// The form with register k (RN, @R) and `feld(c)` for each other placeholder c.
template <class Feld>
std::string formFuellen(std::string_view form, int k, Feld&& feld) {
  std::string out;
  for (size_t i = 0; i < form.size(); ++i) {
    const char c = form[i];
    if (c == 'R' && i + 1 < form.size() && form[i + 1] == 'N') {
      out += "r" + std::to_string(k);
      ++i;
    } else if (c == 'R') {
      out += "r" + std::to_string(k);
    } else if (c >= 'A' && c <= 'Z') {
      out += feld(c);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tavrin::test
