// Powers with a small fraction p / q as the exponent. With |x| = 2^(q n + r) m, and c the midpoint of that 32nd part
// of [1, 2) in which m lies:
//
//   |x|^(p/q) = 2^(p n) (2^r c)^(p/q) (1 + t)^(p/q),   t = (m - c) / c
#pragma once

#include <numeric>

#include "vmath/exponent.hpp"
#include "vmath/table_rules.hpp"

namespace q3::vmath {

/// c in (1 + t)^(p/q) = 1 + t (c[0] + c[1] t + ...), each rounded to nearest.
template <class T, int p, int q, size_t terms>
constexpr auto binomialSeries = [] {
  std::array<T, terms> c;
  int64_t above = 1, below = 1;
  for (int k = 0; k < int(terms); ++k) {
    above *= p - k * q, below *= (k + 1) * q;
    const int64_t common = std::gcd(above, below);
    c[k] = T(double(above /= common) / double(below /= common));
  }
  return c;
}();

/// (2^r c)^(p/q) = hi + lo
template <class T>
struct MidpointRow {
  T reciprocal, hi, lo, midpoint;
};

/// Row 32 r + j is for the j-th midpoint. The high parts of the cube roots and their reciprocals are cut toward zero.
template <class T, int p, int q>
constexpr auto midpointRows = tabulate<32 * q>([](int row) {
  const T midpoint = T(65 + 2 * (row % 32)) / 64;
  const Fixed power = rationalPower(midpoint * (1 << row / 32), p, q);
  const T hi = wide::to<T>(power, p == 1 || p == -1 ? wide::Rounding::towardZero : wide::Rounding::nearest);
  return MidpointRow<T>{1 / midpoint, hi, wide::to<T>(power - hi), midpoint};
});

/// |x|^(p/q) for a normal x. Stays inside its table for any x.
template <class T, int p, int q>
class MidpointPower {
  using V = Vec<T>;

 public:
  explicit MidpointPower(V x) {
    constexpr int padding = q - exponentBias<T> % q, bias = (exponentBias<T> + padding % q) / q;
    // The exponent field and five more bits fit 16-bit lanes, which have a quick division by a constant.
    const auto top = as<uint16_t>((unsignedBits(abs(x)) >> (fractionBits<T> - 5)) + 32 * (padding % q));
    const auto n = as<UInt<sizeof(T)>>(top / (32 * q));
    row_ = lookUpRows(midpointRows<T, p, q>.data(), as<UInt<sizeof(T)>>(top % (32 * q)));
    t_ = (significand(x) - row_.midpoint) * row_.reciprocal;
    scale_ = addToExponent(splat<V>(1), (n - bias) * p);
  }

  /// From the high part of the table alone.
  template <size_t N>
  V quick(const std::array<T, N>& series) const {
    return (row_.hi + horner(t_, series) * (t_ * row_.hi)) * scale_;
  }

  /// The float and the double formula round at different places.
  template <size_t N>
  V accurate(const std::array<T, N>& series) const {
    const V sum = horner(t_, series);
    return (row_.hi + byType<T>(row_.lo + sum * (t_ * row_.hi), fma(row_.hi, t_ * sum, row_.lo))) * scale_;
  }

 private:
  MidpointRow<V> row_;
  V t_, scale_;
};

}  // namespace q3::vmath
