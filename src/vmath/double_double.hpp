// Exact sums and splits of doubles, for the scalar code behind the kernels.
#pragma once

#include <bit>
#include <cstdint>

namespace q3::vmath {

/// The unevaluated sum hi + lo.
struct DoubleDouble {
  double hi, lo;
};

/// a + b and its rounding error.
constexpr DoubleDouble twoSum(double a, double b) {
  const double sum = a + b, fromB = sum - a;
  return {sum, (a - (sum - fromB)) + (b - fromB)};
}

/// twoSum() for |a| >= |b|.
constexpr DoubleDouble fastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b + (a - sum)};
}

/// Two halves of 26 bits, whose products are exact. This is Dekker's split.
constexpr DoubleDouble split(double a) {
  const double scaled = a * (0x1p27 + 1), hi = scaled - (scaled - a);
  return {hi, a - hi};
}

constexpr int biasedExponent(double x) { return int(std::bit_cast<uint64_t>(x) >> 52 & 0x7FF); }

}  // namespace q3::vmath
