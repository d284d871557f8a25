// Wide fixed-point arithmetic, from which the compiler computes the library's tables.
//
//   constexpr auto sines = wide::tabulate<128>([](int j) { return wide::split(sin(wide::pi * j / 64)); });
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "simd/element.hpp"

namespace q3::wide {

/// A two's complement number with 64 integer and 192 fraction bits. Integers and doubles convert to it exactly.
/// Operations cut their results; the last 32 bits are guard bits that absorb this.
class Fixed {
  using U64 = uint64_t;

 public:
  static constexpr int fractionBits = 192;
  static constexpr int trustedBits = 160;

  constexpr Fixed() = default;
  constexpr Fixed(std::integral auto n) : high_(Int128(n) << 64) {}
  constexpr Fixed(double x) {
    if (x == 0) return;
    const auto bits = std::bit_cast<U64>(x);
    const Fixed magnitude = ldexp(Fixed(bits << 12 >> 12 | U64{1} << 52), int(bits >> 52 & 0x7FF) - 1075);
    *this = x < 0 ? -magnitude : magnitude;
  }

  /// The number in [0, 1) with the given fraction bits, most significant word first.
  static constexpr Fixed fraction(U64 first, U64 second, U64 third) { return {first, UInt128(second) << 64 | third}; }

  friend constexpr auto operator<=>(const Fixed&, const Fixed&) = default;

  friend constexpr Fixed operator-(Fixed a) { return {~a.high_ + (a.low_ == 0), -a.low_}; }
  friend constexpr Fixed operator+(Fixed a, Fixed b) {
    return {a.high_ + b.high_ + (a.low_ + b.low_ < a.low_), a.low_ + b.low_};
  }
  friend constexpr Fixed operator-(Fixed a, Fixed b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_};
  }

  friend constexpr Fixed operator*(Fixed a, std::integral auto n) { return a.times(int64_t(n)); }
  friend constexpr Fixed operator*(std::integral auto n, Fixed a) { return a.times(int64_t(n)); }
  friend constexpr Fixed operator*(Fixed a, Fixed b) {
    Fixed product = fractionProduct(a, b);
    if (b.high_ >> 64) product = product + a.times(floor(b));
    if (a.high_ >> 64) product = product + Fixed(U64(b.high_), b.low_).times(floor(a));
    return product;
  }

  /// Division by a positive integer, far cheaper than the general one.
  friend constexpr Fixed operator/(Fixed a, std::integral auto n) {
    return a.high_ < 0 ? -(-a).over(U64(n)) : a.over(U64(n));
  }
  friend constexpr Fixed operator/(Fixed a, Fixed b) {
    const int scale = -exponent(b);
    b = ldexp(b, scale);
    Fixed inverse = 1 / (double(b.high_) * 0x1p-64);
    for (int newtonStep = 0; newtonStep < 2; ++newtonStep) inverse = inverse + inverse * (1 - b * inverse);
    return ldexp(a * inverse, scale);
  }

  /// a * 2^n, rounded down.
  friend constexpr Fixed ldexp(Fixed a, int n) {
    if (n >= 128 || n <= -128) return ldexp(ldexp(a, n / 2), n - n / 2);
    if (n > 0) return {a.high_ << n | Int128(a.low_ >> (128 - n)), a.low_ << n};
    if (n < 0) return {a.high_ >> -n, a.low_ >> -n | UInt128(a.high_) << (128 + n)};
    return a;
  }

  friend constexpr int64_t floor(Fixed a) { return int64_t(a.high_ >> 64); }
  friend constexpr Fixed abs(Fixed a) { return a.high_ < 0 ? -a : a; }

  /// The e with 2^e <= |a| < 2^(e+1).
  friend constexpr int exponent(Fixed a) {
    a = abs(a);
    return (a.high_ ? 128 + bitWidth(UInt128(a.high_)) : bitWidth(a.low_)) - 1 - fractionBits;
  }

  constexpr bool isZero() const { return !high_ && !low_; }

 private:
  constexpr Fixed(Int128 high, UInt128 low) : high_(high), low_(low) {}

  static constexpr int bitWidth(UInt128 n) {
    return n >> 64 ? 128 - std::countl_zero(U64(n >> 64)) : 64 - std::countl_zero(U64(n));
  }

  constexpr Fixed times(int64_t n) const {
    if (n < 0) return -times(-n);
    const UInt128 carry = ((low_ >> 64) * U64(n) + (UInt128(U64(low_)) * U64(n) >> 64)) >> 64;
    return {high_ * n + Int128(carry), low_ * U64(n)};
  }

  constexpr Fixed over(U64 n) const {
    const UInt128 middle = UInt128(high_) % n << 64 | low_ >> 64;
    return {high_ / n, middle / n << 64 | (middle % n << 64 | U64(low_)) / n};
  }

  /// The product of the fractional parts. Written out, because loops are slow in constant evaluation.
  static constexpr Fixed fractionProduct(Fixed a, Fixed b) {
    const UInt128 a2 = U64(a.high_), a1 = a.low_ >> 64, b2 = U64(b.high_), b1 = b.low_ >> 64;
    const UInt128 left = a2 * b1 + (a2 * U64(b.low_) >> 64);
    const UInt128 right = a1 * b2 + (b2 * U64(a.low_) >> 64);
    const UInt128 last = (a1 * b1 >> 64) + U64(left) + U64(right);
    const UInt128 first = a2 * b2 + (left >> 64) + (right >> 64) + (last >> 64);
    return {Int128(first >> 64), first << 64 | U64(last)};
  }

  Int128 high_ = 0;  // the integer part and the first 64 fraction bits
  UInt128 low_ = 0;
};

// Rounding. The guard bits go first, so a result that is exact in mathematics (sin(pi), cbrt(125/64)) is exact here.

enum class Rounding { nearest, towardZero };

/// x rounded to a multiple of 2^unit, ties to even.
constexpr Fixed roundToMultiple(Fixed x, int unit, Rounding mode = Rounding::nearest) {
  if (x < 0) return -roundToMultiple(-x, unit, mode);
  const auto cut = [](Fixed v, int at) { return ldexp(ldexp(v, -Fixed::fractionBits - at), Fixed::fractionBits + at); };
  x = cut(x + Fixed::fraction(0, 0, 1u << 31), -Fixed::trustedBits);
  if (unit <= -Fixed::trustedBits) return x;
  if (mode == Rounding::towardZero) return cut(x, unit);
  const Fixed raised = x + ldexp(Fixed(1), unit - 1), rounded = cut(raised, unit);
  return rounded == raised ? cut(raised, unit + 1) : rounded;
}

/// x rounded to the given number of significant bits.
constexpr Fixed roundToBits(Fixed x, int bits, Rounding mode = Rounding::nearest) {
  return roundToMultiple(x, exponent(x) + 1 - bits, mode);
}

/// x rounded to a float or a double.
template <std::floating_point T = double>
constexpr T to(Fixed x, Rounding mode = Rounding::nearest) {
  x = roundToBits(x, std::numeric_limits<T>::digits, mode);
  const int unit = exponent(x) - 52;
  return T(double(floor(ldexp(x, -unit))) * std::bit_cast<double>(uint64_t(1023 + unit) << 52));
}

/// A number held as the unevaluated sum high + low.
template <std::floating_point T = double>
struct Split {
  T high, low;
};

/// The given high part, as from roundToBits or roundToMultiple, and the T nearest to the rest of x.
template <std::floating_point T = double>
constexpr Split<T> split(Fixed x, Fixed high) {
  const T rounded = to<T>(high);
  return {rounded, to<T>(x - double(rounded))};
}

/// The T nearest to x and the T nearest to the rest.
template <std::floating_point T = double>
constexpr Split<T> split(Fixed x) {
  return split<T>(x, x);
}

// Elementary functions, good to about 180 fraction bits.

namespace series {

/// The terms x^n / n!, summed by n mod 4. For 0 <= x < 1.
constexpr std::array<Fixed, 4> exponential(Fixed x) {
  Fixed sum[4], term = 1;
  for (int n = 0; !term.isZero(); term = term * x / ++n) sum[n % 4] = sum[n % 4] + term;
  return {sum[0], sum[1], sum[2], sum[3]};
}

/// x + x^3/3 + x^5/5 + ..., which is atanh x, or with alternating signs atan x. For |x| well below 1.
constexpr Fixed odd(Fixed x, bool alternate) {
  if (x < 0) return -odd(-x, alternate);
  const Fixed square = x * x;
  Fixed sum;
  for (int n = 1; !x.isZero(); n += 2, x = x * square) sum = alternate && n % 4 == 3 ? sum - x / n : sum + x / n;
  return sum;
}

}  // namespace series

inline constexpr Fixed pi = 16 * series::odd(Fixed(1) / 5, true) - 4 * series::odd(Fixed(1) / 239, true);
inline constexpr Fixed ln2 = 2 * series::odd(Fixed(1) / 3, false);
inline constexpr Fixed inversePi = 1 / pi;
inline constexpr Fixed log2e = 1 / ln2;

struct SinCos {
  Fixed sin, cos;
};

constexpr SinCos sinCos(Fixed x) {
  const int64_t quadrant = floor(2 * x * inversePi + 0.5);
  const Fixed rest = x - pi * quadrant / 2;
  const auto sum = series::exponential(abs(rest));
  const Fixed sine = rest < 0 ? sum[3] - sum[1] : sum[1] - sum[3], cosine = sum[0] - sum[2];
  const Fixed turned[] = {sine, cosine, -sine, -cosine};
  return {turned[quadrant & 3], turned[(quadrant + 1) & 3]};
}
constexpr Fixed sin(Fixed x) { return sinCos(x).sin; }
constexpr Fixed cos(Fixed x) { return sinCos(x).cos; }

constexpr Fixed atan(Fixed x) {
  if (x < 0) return -atan(-x);
  if (x > 1) return pi / 2 - atan(1 / x);
  if (x > 0.42) return pi / 4 - atan((1 - x) / (1 + x));
  return series::odd(x, true);
}

constexpr Fixed exp2(Fixed x) {
  const auto sum = series::exponential((x - floor(x)) * ln2);
  return ldexp(sum[0] + sum[1] + sum[2] + sum[3], int(floor(x)));
}
constexpr Fixed exp(Fixed x) { return exp2(x * log2e); }

/// ln x = e ln 2 + 2 atanh((m - 1) / (m + 1)) for x = m 2^e.
constexpr Fixed log(Fixed x) {
  const int e = exponent(x * 1.40625);
  const Fixed m = ldexp(x, -e);
  return ln2 * e + 2 * series::odd((m - 1) / (m + 1), false);
}
constexpr Fixed log2(Fixed x) { return log(x) * log2e; }

/// x^(-1/n) for x > 0 and n >= 2, by Newton's method: first in double, from below, then wide.
constexpr Fixed inverseRoot(Fixed x, int n) {
  const auto refine = [n](auto y, auto radicand, int steps) {
    while (steps-- > 0) {
      auto power = radicand;
      for (int i = 0; i < n; ++i) power = power * y;
      y = y + y * (1 - power) / n;
    }
    return y;
  };
  const double radicand = to(x);
  const double seed = to(ldexp(Fixed(1), -exponent(x) / n - 1));
  return refine(Fixed(refine(seed, radicand, 6 + 3 * n)), x, 2);
}
constexpr Fixed sqrt(Fixed x) { return x * inverseRoot(x, 2); }
constexpr Fixed cbrt(Fixed x) {
  const Fixed inverse = inverseRoot(x, 3);
  return x * inverse * inverse;
}

// Tables.

/// {row(0), ..., row(N - 1)}. The rows are made in order, so `row` may carry a value from one to the next.
template <size_t N>
constexpr auto tabulate(auto row) {
  std::array<decltype(row(0)), N> table{};
  for (size_t j = 0; j < N; ++j) table[j] = row(int(j));
  return table;
}

/// {row(2^(j/N))} for j = 0 to N - 1, at the cost of one product a row.
template <size_t N>
constexpr auto tabulatePowersOfTwo(auto row) {
  return tabulate<N>([row, step = exp2(Fixed(1) / N), power = Fixed(1)](int j) mutable {
    return row(j == 0 ? power : power = power * step);
  });
}

}  // namespace q3::wide
