// Integers of 8, 16 and 32 bits that raise error 6 (overflow) instead of wrapping.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/error.h"

namespace tavrin::runtime {

template <typename T>
T checkedCast(int64_t v) {
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) raise(ErrOverflow);
  return static_cast<T>(v);
}

// Rounds half to even first, as an assignment of a fraction to an integer does.
template <typename T>
T checkedCast(double v) {
  double r = std::nearbyint(v);
  if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
    raise(ErrOverflow);
  return static_cast<T>(r);
}

template <typename T>
class Checked {
 public:
  constexpr Checked() = default;
  Checked(int64_t v) : v_(checkedCast<T>(v)) {}  // NOLINT: implicit like the field it models
  operator T() const { return v_; }                // NOLINT
  T value() const { return v_; }
  Checked& operator+=(int64_t d) { v_ = checkedCast<T>(int64_t(v_) + d); return *this; }
  Checked& operator-=(int64_t d) { v_ = checkedCast<T>(int64_t(v_) - d); return *this; }
  Checked& operator*=(int64_t d) { v_ = checkedCast<T>(int64_t(v_) * d); return *this; }
  Checked& operator++() { return *this += 1; }
  Checked& operator--() { return *this -= 1; }

 private:
  T v_ = 0;
};

using Byte = Checked<uint8_t>;
using Int16 = Checked<int16_t>;
using Int32 = Checked<int32_t>;

}  // namespace tavrin::runtime
