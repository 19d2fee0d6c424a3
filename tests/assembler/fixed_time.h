#pragma once
#include <ctime>

namespace tavrin::asm51::test {

// A fixed clock reading (month 1..12), so dated listings and reports compare byte for byte.
inline std::tm fixedTime(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

}  // namespace tavrin::asm51::test
