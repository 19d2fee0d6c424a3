// The instruction encoder: the 8051 instruction set, jumps and calls included.
//
// Opcodes come from the shared opcode map (isa51): the encoder picks the form
// (mnemonic and operand kinds) and adds the register number where the map has
// one row per register.
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assembler/assembler.h"
#include "assembler/isa51.h"
#include "runtime/checked.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

namespace {
using isa51::Operand;
constexpr Operand N = Operand::None;

// Looks up the opcode for one exact operand form. The result stays an int so that callers can add
// a register number to it: the map's value for an Rn or @Ri form is the row of register 0.
int opc(const std::string& m, Operand a = N, Operand b = N, Operand c = N) {
  int o = isa51::findOpcode(m, a, b, c);
  if (o < 0) runtime::raise(runtime::ErrInvalidCall);  // a form the opcode map lacks: a fault of this program
  return o;
}

// Operand classes of OperandTyp and BitAdresse.
enum Klasse : int16_t { Register = 1, Akku = 2, Indirekt = 3, Direkt = 4, Konstante = 5, Bit = 8, Dptr = 9 };

// Families of mnemonics that share one operand check. The groups from Absolut to Cjne have no case
// of their own in befehlKodieren and reach kodiereSprung through its default branch, so a new
// group without a case would end up there too.
enum class Gruppe {
  Ohne, Arith, Xch, Xchd, IncDec, MulDiv, Rotation, ClrCpl, Setb, Logik, PushPop, Movc, Movx, Mov,
  Absolut, Lang, Relativ, BitRelativ, Djnz, Cjne,
};

// A mnemonic of up to five characters as one number, its length in the top byte.
constexpr uint64_t schluessel(std::string_view m) {
  // "DA" gives 0200000000004144h: length 2 on top, 'D' (44h) in the lowest byte, 'A' (41h) in the
  // next. The step through unsigned char keeps a character above 7Fh from sign-extending over the
  // other bytes.
  uint64_t k = static_cast<uint64_t>(m.size()) << 56;
  for (size_t i = 0; i < m.size(); ++i) k |= static_cast<uint64_t>(static_cast<unsigned char>(m[i])) << (8 * i);
  return k;
}

// One row of the lookup table; rows are ordered and found by the key alone.
struct GruppeVon {
  uint64_t schluessel;
  Gruppe gruppe;
};

// Sorted at compile time: a lookup is a binary search, and no run pays for building a map.
constexpr auto kGruppen = [] {
  // The size must follow the list: too many rows fail to compile, while too few would leave rows
  // with key 0. The order written here is free, since the sort below sets the final one.
  std::array<GruppeVon, 45> g = {{
      {schluessel("NOP"), Gruppe::Ohne},      {schluessel("RET"), Gruppe::Ohne},       {schluessel("RETI"), Gruppe::Ohne},
      {schluessel("ADD"), Gruppe::Arith},     {schluessel("ADDC"), Gruppe::Arith},     {schluessel("SUBB"), Gruppe::Arith},
      {schluessel("XCH"), Gruppe::Xch},       {schluessel("XCHD"), Gruppe::Xchd},      {schluessel("INC"), Gruppe::IncDec},
      {schluessel("DEC"), Gruppe::IncDec},    {schluessel("MUL"), Gruppe::MulDiv},     {schluessel("DIV"), Gruppe::MulDiv},
      {schluessel("DA"), Gruppe::Rotation},   {schluessel("RL"), Gruppe::Rotation},    {schluessel("RLC"), Gruppe::Rotation},
      {schluessel("RR"), Gruppe::Rotation},   {schluessel("RRC"), Gruppe::Rotation},   {schluessel("SWAP"), Gruppe::Rotation},
      {schluessel("CLR"), Gruppe::ClrCpl},    {schluessel("CPL"), Gruppe::ClrCpl},     {schluessel("SETB"), Gruppe::Setb},
      {schluessel("ANL"), Gruppe::Logik},     {schluessel("ORL"), Gruppe::Logik},      {schluessel("XRL"), Gruppe::Logik},
      {schluessel("PUSH"), Gruppe::PushPop},  {schluessel("POP"), Gruppe::PushPop},    {schluessel("MOVC"), Gruppe::Movc},
      {schluessel("MOVX"), Gruppe::Movx},     {schluessel("MOV"), Gruppe::Mov},        {schluessel("AJMP"), Gruppe::Absolut},
      {schluessel("ACALL"), Gruppe::Absolut}, {schluessel("LJMP"), Gruppe::Lang},      {schluessel("JMP"), Gruppe::Lang},
      {schluessel("LCALL"), Gruppe::Lang},    {schluessel("CALL"), Gruppe::Lang},      {schluessel("SJMP"), Gruppe::Relativ},
      {schluessel("JC"), Gruppe::Relativ},    {schluessel("JNC"), Gruppe::Relativ},    {schluessel("JZ"), Gruppe::Relativ},
      {schluessel("JNZ"), Gruppe::Relativ},   {schluessel("JB"), Gruppe::BitRelativ},  {schluessel("JNB"), Gruppe::BitRelativ},
      {schluessel("JBC"), Gruppe::BitRelativ}, {schluessel("DJNZ"), Gruppe::Djnz},     {schluessel("CJNE"), Gruppe::Cjne},
  }};
  // gruppeVon searches with the same comparison on the key; the two must stay alike or the binary
  // search misses entries.
  std::sort(g.begin(), g.end(), [](const GruppeVon& a, const GruppeVon& b) { return a.schluessel < b.schluessel; });
  return g;
}();

// The group of a mnemonic (upper case); false for none.
bool gruppeVon(std::string_view m, Gruppe& gruppe) {
  // The length limit has to come before the key is built: from eight characters on the text would
  // run into the length byte, and a ninth would shift by 64 bits, which is undefined.
  if (m.empty() || m.size() > 5) return false;
  const uint64_t k = schluessel(m);
  // lower_bound yields the first key not less than k, which for an unknown mnemonic is a neighbour
  // or the end. Hence the test for the end first and for equality second.
  const auto it = std::lower_bound(kGruppen.begin(), kGruppen.end(), k,
                                   [](const GruppeVon& e, uint64_t w) { return e.schluessel < w; });
  if (it == kGruppen.end() || it->schluessel != k) return false;
  gruppe = it->gruppe;
  return true;
}

// In place: no new string per operand.
void ohneLeerzeichenGross(std::string& s) {
  // n is the write position and cannot overtake the reading loop, so no unread character is
  // overwritten. Only blanks are dropped; a TAB would stay.
  size_t n = 0;
  for (char c : s)
    if (c != ' ') s[n++] = runtime::UCaseChar(c);
  s.resize(n);
}
}  // namespace

// Index 0 is the opcode, 1 and 2 are the operand bytes. The value goes through a checked
// conversion instead of being masked, so callers reduce larger values first, with begrenzen or
// with / 256 and % 256.
void Assembler::setByte(int index, int64_t value) {
  BefehlsBytes[static_cast<size_t>(index)] = runtime::checkedCast<uint8_t>(value);
}

// A value above FFh keeps its low byte and notes the error.
void Assembler::begrenzen(int32_t& wert, int16_t nummer) {
  // 300 becomes 44 and the encoding goes on with that byte. The number replaces one noted earlier,
  // so with two calls in a row the later one wins if both values are too large. Negative values
  // pass unchanged.
  if (wert > 255) {
    wert %= 256;
    FehlerNr = nummer;
  }
}

// Evaluates a jump target. On failure ziel keeps the caller's value, so the caller must look at
// the result before using it.
bool Assembler::sprungZiel(std::string& text, int32_t& ziel) {
  // AusdruckBerechnen reads the mode from the same variable that receives the result. Mode 7 means
  // jump target: the whole text is tried as a label first, and the byte and word tables are not
  // searched.
  int32_t w = 7;
  int16_t ok = 0;
  AusdruckBerechnen(text, w, ok);
  if (ok) ziel = w;
  return ok != 0;
}

// Closes an encoded line: enters a noted error, writes the code text and moves the program counter
// on. The counter moves by BefehlsLaenge even after an error, which is why the error branches of
// the encoder set a length as well.
void Assembler::endSchritt() {
  if (FehlerNr != 0) FehlerEintragen();
  ensureRow(ZeilenIndex);
  // The limit to 0..3 protects the byte array and the padding below; the program counter further
  // down still advances by the unlimited length.
  int n = BefehlsLaenge < 0 ? 0 : BefehlsLaenge > 3 ? 3 : BefehlsLaenge;
  // The address field (the low 16 bits), then each byte field and a TAB: four TABs in all.
  static const char* ziffern = "0123456789ABCDEF";
  uint32_t a = static_cast<uint32_t>(Programmzaehler);
  // With the counter at 0100h and the bytes 74h 05h the finished text is "0100", TAB, "74", TAB,
  // "05", TAB, TAB.
  std::string code = {ziffern[(a >> 12) & 15], ziffern[(a >> 8) & 15], ziffern[(a >> 4) & 15], ziffern[a & 15], '\t'};
  for (int i = 0; i < n; ++i) {
    uint8_t b = BefehlsBytes[static_cast<size_t>(i)];
    code += ziffern[b >> 4];
    code += ziffern[b & 15];
    code += '\t';
  }
  // Fields without a byte still get their TAB, so the column count does not depend on the
  // instruction length.
  code.append(static_cast<size_t>(3 - n), '\t');
  Codezeile[static_cast<size_t>(ZeilenIndex)] = std::move(code);
  // Added in 64 bits so that the sum itself cannot overflow before the checked conversion looks at
  // it.
  Programmzaehler = runtime::checkedCast<int32_t>(int64_t(Programmzaehler) + BefehlsLaenge);
}

// Translates the current line: normalises its parts, tries them as an instruction and otherwise
// hands them to anweisung. Only the instruction path goes through endSchritt here.
void Assembler::BefehlUebersetzen() {
  ensureRow(ZeilenIndex);
  Zeile& row = Zeilentabelle[static_cast<size_t>(ZeilenIndex)];
  row.markeUndMeldungLeeren();
  for (char& c : Befehlsteile[0]) c = runtime::UCaseChar(c);
  // The encoder compares operands as plain text, so "@a + dptr" has to become "@A+DPTR" first. The
  // mnemonic above is only raised to upper case and keeps any blanks.
  for (size_t i = 1; i < 4; ++i) ohneLeerzeichenGross(Befehlsteile[i]);
  // Every instruction starts as one zero byte. Branches with operand bytes raise the length, and a
  // branch that ends in an error leaves the bytes it did not write at 00.
  BefehlsBytes = {0, 0, 0};
  BefehlsLaenge = 1;
  if (befehlKodieren()) {
    endSchritt();
  } else {
    anweisung();
  }
}

// Returns false only for a mnemonic missing from the table. A known mnemonic with wrong operands
// still returns true, with the error noted, so the line is closed as an instruction and not tried
// as a directive.
bool Assembler::befehlKodieren() {
  Gruppe gruppe = Gruppe::Ohne;
  if (!gruppeVon(Befehlsteile[0], gruppe)) return false;
  const std::string& m = Befehlsteile[0];
  std::string& o1 = Befehlsteile[1];
  std::string& o2 = Befehlsteile[2];
  int16_t k1 = 0, k2 = 0;
  int32_t w1 = 0, w2 = 0;

  switch (gruppe) {
    case Gruppe::Ohne:
      if (!o1.empty() || !o2.empty()) fehler(1);
      else setByte(0, opc(m));
      break;

    case Gruppe::Arith:
    case Gruppe::Xch:
      // Evaluated before the first operand is checked, so an error number can already be set when
      // the test for "A" fails.
      OperandTyp(o2, k2, w2);
      begrenzen(w2, 31);
      if (o1 != "A") {
        fehlerBehalten(1);
        break;
      }
      switch (k2) {
        // Register forms occupy consecutive opcodes: ADD A,R3 is 28h + 3 = 2Bh. The register
        // number sits in the opcode, so the length stays 1.
        case Register: setByte(0, opc(m, Operand::A, Operand::Rn) + w2); break;
        case Indirekt: setByte(0, opc(m, Operand::A, Operand::AtRi) + w2); break;
        case Direkt:
          BefehlsLaenge = 2;
          setByte(0, opc(m, Operand::A, Operand::Direct));
          setByte(1, w2);
          break;
        case Konstante:
          BefehlsLaenge = 2;
          // XCH has no form with a constant. Without this branch opc would find no opcode and
          // raise a runtime error instead of reporting a mistake in the source line.
          if (gruppe == Gruppe::Xch) {
            fehler(1);
          } else {
            setByte(0, opc(m, Operand::A, Operand::Imm8));
            setByte(1, w2);
          }
          break;
        default:
          BefehlsLaenge = 2;
          fehlerBehalten(1);
      }
      break;

    case Gruppe::Xchd:
      OperandTyp(o2, k2, w2);
      if (o1 == "A" && k2 == Indirekt) setByte(0, opc(m, Operand::A, Operand::AtRi) + w2);
      else fehlerBehalten(1);
      break;

    case Gruppe::IncDec:
      // The accumulator form is written in advance; the Akku case below then has nothing left to
      // do, and the other valid cases overwrite the byte.
      setByte(0, opc(m, Operand::A));
      OperandTyp(o1, k1, w1);
      if (!o2.empty()) {
        fehlerBehalten(1);
        break;
      }
      begrenzen(w1, 4);
      switch (k1) {
        case Akku: break;
        case Register: setByte(0, opc(m, Operand::Rn) + w1); break;
        case Indirekt: setByte(0, opc(m, Operand::AtRi) + w1); break;
        case Direkt:
          BefehlsLaenge = 2;
          setByte(0, opc(m, Operand::Direct));
          setByte(1, w1);
          break;
        default:
          // The 8051 can increment DPTR but has no opcode to decrement it, so DEC DPTR takes the
          // error branch.
          if (k1 == Dptr && m == "INC") {
            setByte(0, opc(m, Operand::DPTR));
          } else {
            BefehlsLaenge = 2;
            fehlerBehalten(1);
          }
      }
      break;

    case Gruppe::MulDiv:
      if (o1 == "AB" && o2.empty()) setByte(0, opc(m, Operand::AB));
      else fehler(1);
      break;

    case Gruppe::Rotation:
      if (o1.empty() || !o2.empty() || o1 == "C") {
        fehler(1);
      } else if (o1 == "A") {
        setByte(0, opc(m, Operand::A));
      } else {
        // No instruction of this group takes a bit or an address, so this branch always ends in an
        // error; the operand is examined only to choose between number 1 for a bit and number 8
        // for anything else.
        BefehlsLaenge = 2;
        BitAdresse(o1, k1, w1);
        fehler(k1 == Bit ? 1 : 8);
      }
      break;

    case Gruppe::ClrCpl:
    case Gruppe::Setb:
      if (o1.empty() || !o2.empty()) {
        fehler(1);
      } else if (o1 == "A") {
        // CLR A and CPL A exist, SETB A does not, and asking opc for it would raise.
        if (gruppe == Gruppe::Setb) fehler(1);
        else setByte(0, opc(m, Operand::A));
      } else if (o1 == "C") {
        // The carry flag has a one-byte form of its own: SETB C is D3h, while SETB with a bit
        // address is D2h plus the address byte.
        setByte(0, opc(m, Operand::C));
      } else {
        BefehlsLaenge = 2;
        BitAdresse(o1, k1, w1);
        if (k1 != Bit) {
          fehler(8);
        } else {
          begrenzen(w1, 8);
          setByte(0, opc(m, Operand::Bit));
          setByte(1, w1);
        }
      }
      break;

    case Gruppe::Logik:
      kodiereLogik();
      break;

    case Gruppe::PushPop:
      BefehlsLaenge = 2;
      OperandTyp(o1, k1, w1);
      if (!o2.empty()) fehlerBehalten(1);
      begrenzen(w1, 4);
      // The error does not stop the encoding: opcode and low byte are still written, and the line
      // keeps its two bytes.
      if (k1 != Direkt) fehler(7);
      setByte(0, opc(m, Operand::Direct));
      setByte(1, w1);
      break;

    case Gruppe::Movc:
      // These operands are fixed texts and are compared as such, without OperandTyp; this relies
      // on blanks having been removed and letters raised beforehand.
      if (o1 == "A" && o2 == "@A+DPTR") setByte(0, opc(m, Operand::A, Operand::AtA_DPTR));
      else if (o1 == "A" && o2 == "@A+PC") setByte(0, opc(m, Operand::A, Operand::AtA_PC));
      else fehler(1);
      break;

    case Gruppe::Movx:
      // The third character of "@R0" or "@R1" is the register digit: MOVX A,@R1 is E2h + 1 = E3h.
      if (o1 == "A" && (o2 == "@R0" || o2 == "@R1")) setByte(0, opc(m, Operand::A, Operand::AtRi) + (o2[2] - '0'));
      else if (o1 == "A" && o2 == "@DPTR") setByte(0, opc(m, Operand::A, Operand::AtDPTR));
      else if (o2 == "A" && (o1 == "@R0" || o1 == "@R1")) setByte(0, opc(m, Operand::AtRi, Operand::A) + (o1[2] - '0'));
      else if (o2 == "A" && o1 == "@DPTR") setByte(0, opc(m, Operand::AtDPTR, Operand::A));
      else fehler(1);
      break;

    case Gruppe::Mov:
      kodiereMov();
      break;

    default:
      kodiereSprung();
  }
  return true;
}

// Encodes ANL, ORL and XRL. The destination is tested first: carry, then accumulator, then an
// address with A or a constant as the source.
void Assembler::kodiereLogik() {
  const std::string& m = Befehlsteile[0];
  std::string& o1 = Befehlsteile[1];
  std::string& o2 = Befehlsteile[2];
  int16_t k1 = 0, k2 = 0;
  int32_t w1 = 0, w2 = 0;
  // Two bytes is the common case; the register forms lower it to 1 and the form with address and
  // constant raises it to 3.
  BefehlsLaenge = 2;
  // XRL has no carry form, so XRL C,... falls through to the branches below instead of asking opc
  // for a missing opcode.
  if (o1 == "C" && m != "XRL") {
    bool komplement = !o2.empty() && o2[0] == '/';
    // The slash is removed from the stored operand itself, because BitAdresse must get the bare
    // bit. It survives only in komplement, which selects the opcode: for ANL B0h instead of 82h.
    if (komplement) o2.erase(0, 1);
    BitAdresse(o2, k2, w2);
    if (k2 != Bit) {
      fehler(8);
    } else {
      setByte(0, opc(m, Operand::C, komplement ? Operand::NotBit : Operand::Bit));
      setByte(1, w2);
    }
  } else if (o1 == "A") {
    OperandTyp(o2, k2, w2);
    begrenzen(w2, 31);
    switch (k2) {
      case Register:
        BefehlsLaenge = 1;
        setByte(0, opc(m, Operand::A, Operand::Rn) + w2);
        break;
      case Indirekt:
        BefehlsLaenge = 1;
        setByte(0, opc(m, Operand::A, Operand::AtRi) + w2);
        break;
      case Direkt:
        setByte(0, opc(m, Operand::A, Operand::Direct));
        setByte(1, w2);
        break;
      case Konstante:
        setByte(0, opc(m, Operand::A, Operand::Imm8));
        setByte(1, w2);
        break;
      default:
        fehlerBehalten(1);
    }
  } else if (o2 == "A") {
    OperandTyp(o1, k1, w1);
    begrenzen(w1, 4);
    if (k1 == Direkt) {
      setByte(0, opc(m, Operand::Direct, Operand::A));
      setByte(1, w1);
    } else {
      fehlerBehalten(1);
    }
  } else if (!o2.empty() && o2[0] == '#') {
    BefehlsLaenge = 3;
    OperandTyp(o1, k1, w1);
    begrenzen(w1, 4);
    OperandTyp(o2, k2, w2);
    begrenzen(w2, 13);
    if (k1 == Direkt && k2 == Konstante) {
      // The address byte precedes the constant: ANL with address 90h and constant 0Fh gives 53h
      // 90h 0Fh.
      setByte(0, opc(m, Operand::Direct, Operand::Imm8));
      setByte(1, w1);
      setByte(2, w2);
    } else {
      fehlerBehalten(1);
    }
  } else {
    fehlerBehalten(1);
  }
}

// Encodes MOV. The order of the tests matters: carry, accumulator and DPTR are recognised by their
// text before the general branch classifies both operands by OperandTyp.
void Assembler::kodiereMov() {
  const std::string m = "MOV";
  std::string& o1 = Befehlsteile[1];
  std::string& o2 = Befehlsteile[2];
  int16_t k1 = 0, k2 = 0;
  int32_t w1 = 0, w2 = 0;
  if (o1 == "C") {
    BefehlsLaenge = 2;
    BitAdresse(o2, k2, w2);
    if (k2 == Bit) {
      setByte(0, opc(m, Operand::C, Operand::Bit));
      setByte(1, w2);
    } else {
      fehlerBehalten(1);
    }
  } else if (o2 == "C") {
    BefehlsLaenge = 2;
    BitAdresse(o1, k1, w1);
    if (k1 == Bit) {
      setByte(0, opc(m, Operand::Bit, Operand::C));
      setByte(1, w1);
    } else {
      fehlerBehalten(1);
    }
  } else if (o1 == "A") {
    OperandTyp(o2, k2, w2);
    begrenzen(w2, 31);
    switch (k2) {
      case Register: setByte(0, opc(m, Operand::A, Operand::Rn) + w2); break;
      case Indirekt: setByte(0, opc(m, Operand::A, Operand::AtRi) + w2); break;
      case Direkt:
        BefehlsLaenge = 2;
        setByte(0, opc(m, Operand::A, Operand::Direct));
        setByte(1, w2);
        break;
      case Konstante:
        BefehlsLaenge = 2;
        setByte(0, opc(m, Operand::A, Operand::Imm8));
        setByte(1, w2);
        break;
      default:
        BefehlsLaenge = 2;
        fehlerBehalten(1);
    }
  } else if (o2 == "A") {
    OperandTyp(o1, k1, w1);
    begrenzen(w1, 31);
    switch (k1) {
      case Register: setByte(0, opc(m, Operand::Rn, Operand::A) + w1); break;
      case Indirekt: setByte(0, opc(m, Operand::AtRi, Operand::A) + w1); break;
      case Direkt:
        BefehlsLaenge = 2;
        setByte(0, opc(m, Operand::Direct, Operand::A));
        setByte(1, w1);
        break;
      default:
        BefehlsLaenge = 2;
        fehlerBehalten(1);
    }
  } else if (o1 == "DPTR") {
    BefehlsLaenge = 3;
    OperandTyp(o2, k2, w2);
    if (k2 == Konstante) {
      setByte(0, opc(m, Operand::DPTR, Operand::Imm16));
      // The only 16-bit constant, so it is not cut by begrenzen. The high byte comes first: 1234h
      // gives 90h 12h 34h.
      setByte(1, w2 / 256);
      setByte(2, w2 % 256);
    } else {
      fehlerBehalten(1);
    }
  } else {
    OperandTyp(o1, k1, w1);
    OperandTyp(o2, k2, w2);
    // The source is limited before the destination; if both exceed 255, number 4 of the
    // destination replaces number 13 of the source.
    begrenzen(w2, 13);
    begrenzen(w1, 4);
    if (k1 == Register || k1 == Indirekt) {
      BefehlsLaenge = 2;
      Operand ziel = k1 == Register ? Operand::Rn : Operand::AtRi;
      if (k2 == Direkt || k2 == Konstante) {
        // With R2 as destination and the constant 5 this gives 78h + 2 = 7Ah, then 05h. There is
        // no register-to-register form, hence the error below.
        setByte(0, opc(m, ziel, k2 == Direkt ? Operand::Direct : Operand::Imm8) + w1);
        setByte(1, w2);
      } else {
        fehler(1);
      }
    } else if (k2 == Register || k2 == Indirekt) {
      BefehlsLaenge = 2;
      if (k1 == Direkt) {
        // Here the added register number belongs to the source and the operand byte to the
        // destination: address 30h from R2 gives 88h + 2 = 8Ah, then 30h.
        setByte(0, opc(m, Operand::Direct, k2 == Register ? Operand::Rn : Operand::AtRi) + w2);
        setByte(1, w1);
      } else {
        fehler(1);
      }
    } else if (k2 == Konstante || k2 == Direkt) {
      BefehlsLaenge = 3;
      if (k1 == Direkt) {
        int op = opc(m, Operand::Direct, k2 == Direkt ? Operand::Direct : Operand::Imm8);
        setByte(0, op);
        // MOV direct,direct stores the source address first.
        bool quelleZuerst = isa51::sourceByteFirst(static_cast<uint8_t>(op));
        // Copying address 40h to address 30h gives 85h 40h 30h, while loading the constant 40h
        // into address 30h gives 75h 30h 40h.
        setByte(1, quelleZuerst ? w2 : w1);
        setByte(2, quelleZuerst ? w1 : w2);
      } else {
        fehlerBehalten(1);
      }
    } else {
      BefehlsLaenge = 3;
      fehlerBehalten(1);
    }
  }
}

// Encodes jumps and calls. Each group sets its length itself, and an unresolved target notes an
// error but leaves the length in place, so the program counter still advances past the
// instruction.
void Assembler::kodiereSprung() {
  const std::string& m = Befehlsteile[0];
  std::string& o1 = Befehlsteile[1];
  std::string& o2 = Befehlsteile[2];
  std::string& o3 = Befehlsteile[3];
  int16_t k1 = 0, k2 = 0;
  int32_t w1 = 0, w2 = 0, ziel = 0;
  Gruppe g = Gruppe::Ohne;
  if (!gruppeVon(m, g)) throw std::out_of_range("Gruppe");  // only jumps come here
  switch (g) {
    case Gruppe::Absolut:
      if (!o2.empty()) {
        fehler(1);
        break;
      }
      BefehlsLaenge = 2;
      if (!sprungZiel(o1, ziel)) {
        fehlerBehalten(6);
      } else if ((int64_t(Programmzaehler) + 2) / 2048 != ziel / 2048) {
        // The target must lie in the same 2048-byte page as the following instruction, not as the
        // jump itself. At 07FEh the next address is 0800h, so 0810h can be reached but 07F0h
        // cannot.
        fehler(5);
      } else {
        int32_t a = ziel % 2048;
        // The upper three of the eleven address bits go into bits 5 to 7 of the opcode. For target
        // 0B45h the rest is 345h, so AJMP becomes 3 * 32 + 01h = 61h, followed by 45h.
        setByte(0, (a / 256) * 32 + opc(m, Operand::Addr11));
        setByte(1, a % 256);
      }
      break;

    case Gruppe::Lang:
      if (!o2.empty()) {
        fehler(1);
      } else if (o1 == "@A+DPTR") {
        setByte(0, opc("JMP", Operand::AtA_DPTR));
      } else {
        BefehlsLaenge = 3;
        // JMP and LJMP both end in "JMP" and become LJMP; LCALL and CALL become LCALL. The general
        // names are not shortened to a two-byte form, so their length does not depend on the
        // target.
        bool sprung = m.size() >= 3 && m.compare(m.size() - 3, 3, "JMP") == 0;
        setByte(0, opc(sprung ? "LJMP" : "LCALL", Operand::Addr16));
        if (sprungZiel(o1, ziel)) {
          setByte(1, ziel / 256);
          setByte(2, ziel % 256);
        } else {
          fehler(6);
        }
      }
      break;

    case Gruppe::Relativ:
      BefehlsLaenge = 2;
      if (!o2.empty()) {
        fehler(1);
        break;
      }
      setByte(0, opc(m, Operand::Rel));
      // The second argument is the instruction length, since the processor counts the distance
      // from the following instruction. It has to match BefehlsLaenge.
      if (sprungZiel(o1, ziel)) setByte(1, RelativeAdresse(ziel, 2));
      else fehler(6);
      break;

    case Gruppe::BitRelativ:
      BefehlsLaenge = 3;
      BitAdresse(o1, k1, w1);
      if (k1 != Bit) {
        fehler(8);
        break;
      }
      setByte(0, opc(m, Operand::Bit, Operand::Rel));
      setByte(1, w1);
      if (sprungZiel(o2, ziel)) setByte(2, RelativeAdresse(ziel, 3));
      else fehler(6);
      break;

    case Gruppe::Djnz: {
      bool gefunden = sprungZiel(o2, ziel);
      OperandTyp(o1, k1, w1);
      // Must be settled before RelativeAdresse is called below, because the distance depends on
      // whether the instruction has two or three bytes.
      BefehlsLaenge = k1 == Register ? 2 : 3;
      begrenzen(w1, 4);
      if (k1 != Register && k1 != Direkt) {
        fehlerBehalten(1);
        break;
      }
      // Stays 0 when the target is unresolved, so opcode and address are still written next to the
      // noted error.
      int32_t abstand = 0;
      if (gefunden) abstand = RelativeAdresse(ziel, BefehlsLaenge);
      else fehler(6);
      if (k1 == Register) {
        setByte(0, opc(m, Operand::Rn, Operand::Rel) + w1);
        setByte(1, abstand);
      } else {
        setByte(0, opc(m, Operand::Direct, Operand::Rel));
        setByte(1, w1);
        setByte(2, abstand);
      }
      break;
    }

    case Gruppe::Cjne:
      BefehlsLaenge = 3;
      // The distance is the last byte of every CJNE form, so it can be written before the operands
      // are known.
      if (sprungZiel(o3, ziel)) setByte(2, RelativeAdresse(ziel, 3));
      else fehler(6);
      OperandTyp(o1, k1, w1);
      OperandTyp(o2, k2, w2);
      // begrenzen does not fit here because the error number depends on the operand kind, which
      // also leaves other kinds reduced without a number.
      if (w2 > 255) {
        w2 %= 256;
        if (k2 == Konstante) fehler(13);
        else if (k2 == Direkt) fehler(4);
      }
      // The middle byte is the second operand in each valid form; CJNE R1,#5 gives B8h + 1 = B9h,
      // then 05h, then the distance.
      setByte(1, w2);
      if (o1 == "A" && k2 == Direkt) setByte(0, opc(m, Operand::A, Operand::Direct, Operand::Rel));
      else if (o1 == "A" && k2 == Konstante) setByte(0, opc(m, Operand::A, Operand::Imm8, Operand::Rel));
      else if (k1 == Register && k2 == Konstante) setByte(0, opc(m, Operand::Rn, Operand::Imm8, Operand::Rel) + w1);
      else if (k1 == Indirekt && k2 == Konstante) setByte(0, opc(m, Operand::AtRi, Operand::Imm8, Operand::Rel) + w1);
      else fehlerBehalten(1);
      break;

    default:
      break;
  }
}

}  // namespace tavrin::asm51
