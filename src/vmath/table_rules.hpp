// The vocabulary in which the tables state their rules.
#pragma once

#include "core/scalar/fixed_point.hpp"
#include "vmath/double_double.hpp"

namespace q3::vmath {

using wide::Fixed;
using wide::tabulate;

/// The given high part, and the double nearest to the rest of x.
constexpr DoubleDouble hiLo(Fixed x, Fixed hi) {
  const auto parts = wide::split(x, hi);
  return {parts.high, parts.low};
}

constexpr DoubleDouble hiLo(Fixed x) { return hiLo(x, x); }

/// x^(p/q) for p >= -1.
constexpr Fixed rationalPower(Fixed x, int p, int q) {
  const Fixed inverse = wide::inverseRoot(x, q);
  Fixed power = 1;
  for (; p > 0; p -= q) power = power * x;
  for (; p < 0; ++p) power = power * inverse;
  return power;
}

}  // namespace q3::vmath
