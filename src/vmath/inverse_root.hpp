// The reciprocal square and cube root of one number at the edge of the range.
#pragma once

#include "vmath/exponent.hpp"
#include "vmath/table_rules.hpp"

namespace q3::vmath {

/// y^(-1/n) at 32 points in each octave of [1, 2^n], with so few bits that the n-th powers are exact and short.
template <int n>
constexpr auto inverseRootSeeds = tabulate<32 * n + 1>([](int i) {
  return to(roundToBits(wide::inverseRoot((1 << i / 32) * (1 + i % 32 / 32.0), n), n == 2 ? 13 : 8));
});

/// (1 - e)^(-1/n) - 1 for e = a - b, less the exact product of `lead` and a's head.
template <int n>
struct InverseRootSeries;

template <>
struct InverseRootSeries<2> {
  static constexpr double lead = 0.5, splitter = 0x1p27;

  static double rest(double e, double aTail, double b) {
    constexpr std::array c = {0x1.8000000000001p-2, 0x1.400000000138bp-2, 0x1.17ffffffe2a26p-2, 0x1.f7fffec1426e4p-3,
                              0x1.ce000c07a3b3ep-3, 0x1.ad28a9e3226dfp-3, 0x1.91a80bfbf8b2ap-3};
    return fma(b - aTail, -lead, e * (e * horner(e, c)));
  }
};

template <>
struct InverseRootSeries<3> {
  static constexpr double lead = 0x1.5556p-2, leadToThird = -0x1.555555556eeb1p-19, splitter = 0x1p37;

  static double rest(double e, double aTail, double b) {
    constexpr std::array c = {0x1.c71c71c71c7c6p-3, 0x1.61f9add3d926ep-3, 0x1.26fabb82a92c1p-3, 0x1.ff4c2cad96dcp-4,
                              0x1.c67d1021abd48p-4, 0x1.9b8dcfa1cbb4bp-4, 0x1.76e1b29541c7ap-4};
    return fma(aTail, lead, fma(b, -lead, fma(e, leadToThird, e * (e * horner(e, c)))));
  }
};

/// |x|^(-1/n) for a finite x that is not zero: y^(-1/n) = t (1 - e)^(-1/n), where t is a seed and e = 1 - y t^n.
template <int n>
double inverseRoot(double x) {
  using Series = InverseRootSeries<n>;
  const auto [m, exponent] = unscale(x);
  const auto [quotient, octave] = floorDivide(exponent, n);
  const double t = inverseRootSeeds<n>[32 * octave + nearestInt(32 * (m - 1))], power = n == 2 ? t * t : t * t * t;
  const auto [yHead, yTail] = split(m * powerOfTwo(octave), Series::splitter);
  const double a = fma(-power, yHead, 1), b = power * yTail;
  const auto [aHead, aTail] = split(a, Series::splitter);
  const auto [sum, error] = fastTwoSum(t, t * aHead * Series::lead);
  return (sum + (t * Series::rest(a - b, aTail, b) + error)) * powerOfTwo(-quotient);
}

}  // namespace q3::vmath
