// What the exponential, the hyperbolic functions and the power share: e^x = 2^(n / steps) e^r, where
// x = n ln 2 / steps + r and the powers of two within one octave come from a table.
#pragma once

#include "vmath/exponent.hpp"
#include "vmath/table_rules.hpp"

namespace q3::vmath {

template <class T>
constexpr T log2OfE = T(0x1.71547652b82fep0);

/// ln 2 as a sum whose first part is short enough for exact products with any n.
template <class T>
constexpr auto ln2Parts = byType<T>(std::array{0x1.62e4p-1f, 0x1.7f7d1cp-20f},
                                    std::array{0x1.62e42fefap-1, 0x1.cf79abc9e3b3ap-40});

template <class T>
constexpr T ln2 = T(0x1.62e42fefa39efp-1);

/// 2^(j / steps)
template <size_t steps>
constexpr auto powersOfTwo = wide::tabulatePowersOfTwo<steps>([](Fixed power) { return to(power); });

template <size_t steps>
constexpr auto splitPowersOfTwo = wide::tabulatePowersOfTwo<steps>([](Fixed power) { return hiLo(power); });

/// The n nearest to x steps / ln 2.
template <int steps, FloatVector V>
Q3_INLINE Rounded<V> countSteps(V x) {
  return roundedProduct(x, steps * log2OfE<Lane<V>>);
}

/// r = x - n ln 2 / steps, with ln 2 given in parts.
template <int steps, FloatVector V, size_t N = 2>
Q3_INLINE V subtractSteps(V x, Rounded<V> n, std::array<Lane<V>, N> parts = ln2Parts<Lane<V>>) {
  for (auto& part : parts) part /= steps;
  return subtractMultiple(x, n.value, parts);
}

/// One element at the edge of the range: e^x = 2^octave * 2^(row / 64) * (1 + excess).
struct ScalarExp {
  static constexpr int steps = 64;
  int octave, row;
  double excess;

  /// `fused` subtracts the low part of ln 2 without rounding its product first.
  explicit ScalarExp(double x, bool fused = false) {
    constexpr std::array series = {0.5, 0x1.55555555548f8p-3, 0x1.5555555558fccp-5, 0x1.111123aaf20d3p-7,
                                   0x1.6c16a1c2a3ffdp-10};
    const int n = nearestInt(x * (steps * log2OfE<double>));
    const auto [hi, lo] = ln2Parts<double>;
    const double octaves = double(n) / steps, partial = x - octaves * hi;
    const double r = fused ? fma(octaves, -lo, partial) : partial - octaves * lo;
    std::tie(octave, row) = floorDivide(n, steps);
    excess = fma(r * horner(r, series), r, r);
  }
};

}  // namespace q3::vmath
