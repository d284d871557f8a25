// The argument reduction of the scalar sine, cosine and tangent.
#pragma once

#include "core/scalar/double_bits.hpp"
#include "core/scalar/fixed_point.hpp"
#include "core/scalar/inverse_two_pi.hpp"

namespace q3::scalar {

/// The angle k pi / Steps + (r + rLow) with |r| <= pi / (2 Steps). Only k mod 128 is kept.
struct ReducedAngle {
  unsigned k;
  double r, rLow;
};

/// Subtracts the nearest step with pi in three parts. For |x| < 2^17.
template <int Steps>
ReducedAngle reduceModerateAngle(double x) {
  constexpr double inversePi = 0.3183098861837907, shifter = 0x1.8p52 / Steps;
  constexpr double piHigh = 3.141592653589793, piMiddle = 1.224646798818428e-16, piLow = 3.2892513872648515e-26;
  const double shifted = fmadd(x, inversePi, shifter), halfTurns = shifted - shifter;
  const double first = fmadd(-halfTurns, piHigh, x);
  const double second = fmadd(-halfTurns, piMiddle, first);
  const double r = fmadd(-halfTurns, piLow, second);
  return {unsigned(patternOf(shifted) % 128), r,
          fmadd(-halfTurns, piMiddle, first - second) + fmadd(-halfTurns, piLow, second - r)};
}

/// For x = m 2^e, the first e bits of 1 / (2 pi) add only whole turns. The next 192 leave more than 70 good bits
/// even for the double that lies closest to a multiple of pi / 2.
template <int Steps>
ReducedAngle reduceHugeAngle(double x) {
  constexpr wide::Fixed step = wide::pi / Steps;
  const int e = int(patternOf(x) >> 52 & 0x7FF) - 1075;
  const auto m = int64_t(addToExponent(x, -e));
  const auto turns =
      wide::Fixed::fraction(inverseTwoPiBits(e), inverseTwoPiBits(e + 64), inverseTwoPiBits(e + 128)) * m;
  const wide::Fixed steps = turns * (2 * Steps);
  const int64_t k = floor(steps + 0.5);
  const auto [r, rLow] = wide::split((steps - k) * step);
  return {unsigned(k & 127), r, rLow};
}

}  // namespace q3::scalar
