// Generates a large assembler program made mostly of nested structured statements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin::bench {

// Deterministic for a given seed. Every structure is kept small enough that all
// of its relative jumps stay in range, so the program assembles without diagnostics.
class StructureGenerator {
 public:
  explicit StructureGenerator(uint32_t seed = 1) : state_(seed) {}

  // A program of at least `lines` lines (CR LF line ends).
  std::string program(int lines) {
    out_.clear();
    lineCount_ = 0;
    emit("; nested structures");
    emit("ORG 0");
    int routine = 0;
    while (lineCount_ < lines) {
      emit("RT" + std::to_string(routine++) + ":");
      int budget = 100;
      while (budget > 20) budget -= structure(1, budget > 60 ? 60 : budget, {});
      emit("RET");
    }
    emit("END");
    return out_;
  }

 private:
  struct Depth {
    int ifs = 0, fors = 0, loops = 0;
  };

  uint32_t next(uint32_t n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % n;
  }

  void emit(const std::string& line) {
    out_ += std::string(static_cast<size_t>(indent_ * 2), ' ') + line + "\r\n";
    ++lineCount_;
  }

  // Jump-if-false conditions with their jump lengths.
  std::pair<std::string, int> condition() {
    static const std::pair<const char*, int> kConds[] = {
        {"A=#0", 2},      {"A>#0", 2},       {"BITC", 2},    {"NOTBITC", 2},
        {"BIT 20H.3", 3}, {"NOTBIT 21H.0", 3}, {"A=#5", 3},  {"R3=#10", 3},
        {"@R1=#7", 3},    {"A=30H", 3}};
    auto& c = kConds[next(sizeof(kConds) / sizeof(kConds[0]))];
    return {c.first, c.second};
  }

  // One plain statement; returns its length in bytes.
  int leaf() {
    static const std::pair<const char*, int> kLeaves[] = {
        {"INC R0", 1},    {"DEC A", 1},      {"MOV A,R1", 1}, {"ADD A,#3", 2},
        {"CPL C", 1},     {"NOP", 1},        {"MOV 30H,A", 2}, {"SETB 20H.1", 2},
        {"R5 = #7", 2},   {"A = R2", 1}};
    auto& l = kLeaves[next(sizeof(kLeaves) / sizeof(kLeaves[0]))];
    emit(l.first);
    return l.second;
  }

  // A body of statements within `budget` bytes; returns the bytes used.
  int body(int level, int budget, Depth d) {
    int used = 0;
    int count = 1 + static_cast<int>(next(3));
    for (int i = 0; i < count && budget - used > 2; ++i) {
      int rest = budget - used;
      if (level < 4 && rest > 14 && next(3) != 0) used += structure(level + 1, rest, d);
      else if (rest > 5 && next(4) == 0) used += oneLineExit(d);
      else used += leaf();
    }
    if (used == 0) used += leaf();
    return used;
  }

  int oneLineExit(Depth d) {
    auto [cond, len] = condition();
    bool comparison = cond.find('=') != std::string::npos && cond != "A=#0";
    int size = comparison ? 5 : len;
    uint32_t pick = next(4);
    if (pick == 0 && d.fors > 0) emit("IF " + cond + " THEN EXIT FOR");
    else if (pick == 1 && d.loops > 0) emit("IF " + cond + " THEN EXIT LOOP");
    else if (pick == 2 && d.ifs > 0) emit("IF " + cond + " THEN EXIT IF");
    else {
      emit("IF " + cond + " THENRET");
      return len + 1;
    }
    return size;
  }

  // One structure within `budget` bytes; returns the bytes used.
  int structure(int level, int budget, Depth d) {
    int used = 0;
    switch (next(4)) {
      case 0: {  // IF / ELSEIF / ELSE / END IF
        auto [cond, len] = condition();
        emit("IF " + cond + " THEN");
        used += len;
        Depth inner = d;
        ++inner.ifs;
        ++indent_;
        int branches = 1 + static_cast<int>(next(3));
        int share = (budget - used) / (branches + 1);
        used += body(level, share, inner);
        if (inner.ifs >= 2 && next(3) == 0) {
          emit("EXIT IF");
          used += 2;
        }
        --indent_;
        for (int b = 1; b < branches; ++b) {
          auto [c2, l2] = condition();
          emit("ELSEIF " + c2 + " THEN");
          used += 2 + l2;
          ++indent_;
          used += body(level, share, inner);
          --indent_;
        }
        if (next(2) == 0) {
          emit("ELSE");
          used += 2;
          ++indent_;
          used += body(level, share, inner);
          --indent_;
        }
        emit("END IF");
        break;
      }
      case 1: {  // FOR / NEXT
        bool reg = next(2) == 0;
        emit(reg ? "FOR R" + std::to_string(4 + next(3)) + "=#" + std::to_string(2 + next(9))
                 : "FOR 31H=#" + std::to_string(2 + next(9)));
        used += reg ? 2 : 3;
        Depth inner = d;
        ++inner.fors;
        ++indent_;
        used += body(level, budget - used - 3, inner);
        if (next(3) == 0) {
          emit("EXIT FOR");
          used += 2;
        }
        --indent_;
        emit("NEXT");
        used += reg ? 2 : 3;
        break;
      }
      case 2: {  // LOOP WHILE ... END LOOP
        auto [cond, len] = condition();
        emit("LOOP WHILE " + cond);
        used += len;
        Depth inner = d;
        ++inner.loops;
        ++indent_;
        used += body(level, budget - used - 2, inner);
        --indent_;
        emit("END LOOP");
        used += 2;
        break;
      }
      default: {  // LOOP ... UNTIL
        emit("LOOP");
        Depth inner = d;
        ++inner.loops;
        ++indent_;
        used += body(level, budget - 3, inner);
        if (next(3) == 0) {
          emit("EXIT LOOP");
          used += 2;
        }
        --indent_;
        auto [cond, len] = condition();
        emit("UNTIL " + cond);
        used += len;
        break;
      }
    }
    return used;
  }

  uint32_t state_;
  std::string out_;
  int lineCount_ = 0;
  int indent_ = 1;
};

}  // namespace tavrin::bench
