// Exact sums and splits of floating-point numbers, for results of twice the precision.
#pragma once

#include "simd/floating.hpp"

namespace q3::vmath {

/// The unevaluated sum hi + lo.
template <class V>
struct HiLo {
  V hi, lo;
};

using DoubleDouble = HiLo<double>;

/// a + b and its rounding error.
constexpr DoubleDouble twoSum(double a, double b) {
  const double sum = a + b, fromB = sum - a;
  return {sum, (a - (sum - fromB)) + (b - fromB)};
}

/// twoSum() for |a| >= |b|.
template <class V>
constexpr HiLo<V> fastTwoSum(V a, V b) {
  const V sum = a + b;
  return {sum, b + (a - sum)};
}

/// Two halves of 26 bits, whose products are exact. This is Dekker's split. A larger factor shortens the high half.
constexpr DoubleDouble split(double a, double factor = 0x1p27 + 1) {
  const double scaled = a * factor, hi = scaled - (scaled - a);
  return {hi, a - hi};
}

/// a * b, for high parts so short that their product is exact.
template <class V>
Q3_INLINE HiLo<V> productOfShort(HiLo<V> a, HiLo<V> b) {
  return {a.hi * b.hi, fmadd(a.lo, b.hi, fmadd(a.hi, b.lo, a.lo * b.lo))};
}

constexpr int biasedExponent(double x) { return int(std::bit_cast<uint64_t>(x) >> 52 & 0x7FF); }

}  // namespace q3::vmath
