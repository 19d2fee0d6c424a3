// Integers of 8, 16 and 32 bits that raise error 6 (overflow) instead of
// wrapping, and the checked conversions and division of computed numbers.
#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "runtime/error.h"

namespace tavrin::runtime {

template <std::integral T, std::integral U>
T checkedCast(U v) {
  using Wide = std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>;
  if (!std::in_range<T>(static_cast<Wide>(v))) raise(ErrOverflow);
  return static_cast<T>(v);
}

// Rounds half to even first, as an assignment of a fraction to an integer does.
template <std::integral T, std::floating_point U>
T checkedCast(U v) {
  const double r = std::nearbyint(static_cast<double>(v));
  // max + 1 is a power of two and exact; max itself may not be (64 bits).
  if (!(r >= double(std::numeric_limits<T>::min()) && r < double(std::numeric_limits<T>::max()) + 1.0))
    raise(ErrOverflow);
  return static_cast<T>(r);
}

// 16- and 32-bit integer of a number, half to even; error 6 outside the range.
inline int16_t CInt(double v) { return checkedCast<int16_t>(v); }
inline int32_t CLng(double v) { return checkedCast<int32_t>(v); }

// A double stored in single precision; error 6 beyond its range.
inline float toSingle(double v) {
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) raise(ErrOverflow);
  return static_cast<float>(v);
}

// a / b: error 11 for x / 0, error 6 for 0 / 0 and for a result out of range.
inline double checkedDivide(double a, double b) {
  if (b == 0) raise(a == 0 || std::isnan(a) ? ErrOverflow : ErrDivisionByZero);
  const double q = a / b;
  if (!std::isfinite(q) && std::isfinite(a) && std::isfinite(b)) raise(ErrOverflow);
  return q;
}

template <std::integral T>
class Checked {
 public:
  constexpr Checked() = default;
  template <std::integral U>
  Checked(U v) : v_(checkedCast<T>(v)) {}  // NOLINT: implicit like the field it models
  template <std::floating_point U>
  Checked(U v) : v_(checkedCast<T>(v)) {}  // NOLINT
  operator T() const { return v_; }         // NOLINT
  T value() const { return v_; }

  template <std::integral U>
  Checked& operator+=(U d) {
    T r{};
    if (__builtin_add_overflow(v_, d, &r)) raise(ErrOverflow);
    v_ = r;
    return *this;
  }
  template <std::integral U>
  Checked& operator-=(U d) {
    T r{};
    if (__builtin_sub_overflow(v_, d, &r)) raise(ErrOverflow);
    v_ = r;
    return *this;
  }
  template <std::integral U>
  Checked& operator*=(U d) {
    T r{};
    if (__builtin_mul_overflow(v_, d, &r)) raise(ErrOverflow);
    v_ = r;
    return *this;
  }
  Checked& operator++() { return *this += 1; }
  Checked& operator--() { return *this -= 1; }

 private:
  T v_ = 0;
};

using Byte = Checked<uint8_t>;
using Int16 = Checked<int16_t>;
using Int32 = Checked<int32_t>;

}  // namespace tavrin::runtime
