#include "vmath/atan_scalar.hpp"

#include <algorithm>

#include "core/scalar/double_bits.hpp"
#include "core/scalar/fixed_point.hpp"
#include "vmath/double_double.hpp"
#include "vmath/lanes.hpp"

namespace q3::vmath {
namespace {

using scalar::fromPattern;
using scalar::patternOf;

/// The middles of the half binades from 1/8 on: 1.25 / 8, 1.75 / 8, 1.25 / 4, ...
constexpr double node(uint64_t index) { return fromPattern(patternOf(1.25 / 8) + (index << 51)); }

constexpr auto atanOfNodes = wide::tabulate<114>([](int i) {
  const wide::Fixed angle = wide::atan(node(i));
  return wide::split(angle, roundToBits(angle, 26));
});

/// a + c * b for a node c, with a high part of 26 bits.
DoubleDouble addMultiple(double a, double c, double b) {
  const DoubleDouble parts = split(b), product = fastTwoSum(c * parts.hi, c * parts.lo);
  const DoubleDouble sum = twoSum(a, product.hi), head = split(sum.hi);
  return {head.hi, head.lo + (sum.lo + product.lo)};
}

/// For high parts of 26 bits.
DoubleDouble quotient(DoubleDouble n, DoubleDouble d) {
  const double hi = split(1 / d.hi).hi, e = (1 - d.hi * hi) - d.lo * hi, lo = (1 + e) * e * hi;
  return fastTwoSum(n.hi * hi, fma(n.lo, hi, fma(n.hi, lo, n.lo * lo)));
}

/// atan r for |r| < 1/8, given an approximation of r^2.
DoubleDouble atanOfSmall(DoubleDouble r, double square) {
  constexpr std::array c = {-0x1.5555555555555p-2, 0x1.99999999991bbp-3, -0x1.2492492382a27p-3, 0x1.c71c6f9b157d3p-4,
                            -0x1.745be69cca475p-4, 0x1.3ab7c1048afd1p-4, -0x1.029bd34239994p-4};
  const DoubleDouble head = split(r.hi), w = split(square * horner(square, c));
  const double tail = r.lo + head.lo;
  const DoubleDouble sum = twoSum(head.hi, head.hi * w.hi);
  return {sum.hi, fma(head.hi, w.lo, fma(tail, w.hi, tail * w.lo)) + (tail + sum.lo)};
}

/// atan(y / x) for positive arguments whose exponents are at most 53 apart.
DoubleDouble atanOfRatio(double y, double x) {
  const double q = y / x;
  // Brings y near 1, where nothing below can overflow or underflow.
  const double scale = fromPattern(uint64_t(2046 - std::clamp(biasedExponent(y), 1, 2045)) << 52);
  y *= scale, x *= scale;
  if (q < 0.125) return atanOfSmall(quotient(split(y), split(x)), q * q);

  const uint64_t index = (patternOf(q) - patternOf(0.125)) >> 51;
  const DoubleDouble r = quotient(addMultiple(y, -node(index), x), addMultiple(x, node(index), y));
  const auto base = atanOfNodes[std::min(index, atanOfNodes.size() - 1)];
  const DoubleDouble rest = atanOfSmall(r, r.hi * r.hi);
  const DoubleDouble sum = twoSum(rest.hi, base.high);
  return {sum.hi, (rest.lo + sum.lo) + base.low};
}

/// atan2(y, x) for a positive y.
double upperAngle(double y, double x) {
  constexpr double right = halfPi<double>, straight = 2 * right;
  const double a = x < 0 ? -x : x;
  if (y == infinity<double>) return a != y ? right : x > 0 ? right / 2 : 0x1.2d97c7f3321d2p1;
  const int gap = biasedExponent(y) - biasedExponent(x);
  if (a == infinity<double> || gap < -53) return x < 0 ? straight : y / x;
  if (gap > 73) return right;
  if (gap > 53) return (halfPiLo - x / y) + right;
  const DoubleDouble angle = atanOfRatio(y, a);
  if (x > 0) return angle.hi + angle.lo;
  const DoubleDouble sum = twoSum(straight, -angle.hi);
  return sum.hi + (2 * halfPiLo + (sum.lo - angle.lo));
}

}  // namespace

constexpr std::array<double, 32> atanOfQuarters =
    wide::tabulate<32>([](int k) { return wide::to(wide::atan(k / 4.0)); });

double atan2OfExtremes(double y, double x) { return y < 0 ? -upperAngle(-y, x) : upperAngle(y, x); }

}  // namespace q3::vmath
