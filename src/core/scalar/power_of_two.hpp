// The last step of the scalar exponential and power: 2^n 2^(j/N) (1 + p).
#pragma once

#include "core/fp_control.hpp"
#include "core/scalar/double_bits.hpp"
#include "core/scalar/fixed_point.hpp"

namespace q3::scalar {

/// A power 2^(j/N) as value * (1 + correction).
struct PowerOfTwo {
  double value, correction;
};

template <size_t N>
constexpr auto powersOfTwo(wide::Rounding mode) {
  return wide::tabulatePowersOfTwo<N>([mode](wide::Fixed power) {
    const double value = to(power, mode);
    return PowerOfTwo{value, to(power / value - 1)};
  });
}

/// 2^n value (1 + p) for results well inside the normal range.
inline double scaleUp(double value, double p, int n) {
  const double scale = addToExponent(value, n);
  return fmadd(scale, p, scale);
}

/// The same for |n| < 2044. The wider exponent range lets it overflow or underflow in the last rounding only.
inline double scaleUpNearLimits(double value, double p, int n) {
  const ScopedX87 precision(ScopedX87::extendedPrecision, ScopedX87::precision);
  return isolated([=] {
    const long double scale = addToExponent(value, n >> 1);
    return double((p * scale + scale) * addToExponent(1, n - (n >> 1)));
  });
}

/// Infinity or zero, with the overflow or underflow flag raised.
inline double beyondRange(bool overflow) {
  const volatile double limit = overflow ? std::numeric_limits<double>::max() : std::numeric_limits<double>::min();
  return limit * limit;
}

}  // namespace q3::scalar
