// Range safety for the complex thresholds. They work on squared magnitudes, which can overflow or underflow when the
// result does not; the few elements for which that happens are judged by their exact squares and computed again in a
// wider type.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <tuple>

#include "core/fp_control.hpp"
#include "simd/complex.hpp"
#include "simd/load_store.hpp"

namespace q3 {

/// A type in which no product or quotient of two squares of T leaves the range.
template <std::floating_point T>
using WiderRange = std::conditional_t<std::same_as<T, float>, double, long double>;

inline double wideSqrt(double x) { return __builtin_sqrt(x); }
inline long double wideSqrt(long double x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

/// x in T, for an x whose true value lies within `bound`, at least the largest value: a wide result that its own
/// roundings carried past that value, by a few of its units at most, gives that value rather than an overflow.
template <std::floating_point T>
T narrowedWithin(WiderRange<T> x, WiderRange<T> bound) {
  return T(__builtin_isgreater(std::abs(x), bound) ? std::copysign(WiderRange<T>(maxOf<T>), x) : x);
}

/// re^2 + im^2, in both lanes of each element.
template <FloatVector V>
Q3_INLINE V squaredMagnitudes(V z) {
  return z * z + swapParts(z * z);
}

/// The elements with both parts zero.
template <FloatVector V>
Q3_INLINE Mask<V> zeroElements(V z) {
  return (z == 0) & swapParts(z == 0);
}

/// The largest value counts as out of range only where the rounding clamps an overflow to it, as rounding down and
/// toward zero do; the others give infinity, and a result that they round to the largest value is an ordinary one.
/// So the top of the range is that value or infinity, read once for a call.
template <std::floating_point T>
T rangeTop() {
  return _mm_getcsr() & mxcsr::downward ? maxOf<T> : std::numeric_limits<T>::infinity();
}

/// The lanes of a non-negative vector that are zero, subnormal or at least `top`. NaN is none of these.
template <FloatVector V>
Q3_INLINE Mask<V> outOfRange(V v, Lane<V> top) {
  return (v < std::numeric_limits<Lane<V>>::min()) | (v >= top);
}

/// level^2, or infinity where a rounding clamped its overflow to the largest value. No square of a T lies between that
/// value and 2^emax, the least square that rounding down clamps, so one that gives the largest value there overflowed.
/// The bits are compared, as a comparison of a subnormal square would raise a flag.
template <std::floating_point T>
T squareOf(T level, T top) {
  using Bits = UInt<sizeof(T)>;
  const T square = level * level;
  const bool clamped = top == maxOf<T> && std::bit_cast<Bits>(square) == std::bit_cast<Bits>(maxOf<T>);
  return clamped ? std::numeric_limits<T>::infinity() : square;
}

namespace exact {

/// A magnitude above 0 as significand * 2^exponent, the significand in [2^52, 2^53).
struct Scaled {
  uint64_t significand;
  int exponent;
};

template <std::floating_point T>
Scaled scaled(UInt<sizeof(T)> magnitudeBits) {
  using Limits = std::numeric_limits<T>;
  constexpr int fractionBits = Limits::digits - 1, least = Limits::min_exponent - Limits::digits;
  const int field = int(magnitudeBits >> fractionBits);
  const uint64_t fraction = magnitudeBits & ((uint64_t{1} << fractionBits) - 1),
                 significand = field ? fraction | uint64_t{1} << fractionBits : fraction;
  const int shift = std::countl_zero(significand) - 11;
  return {significand << shift, (field ? field - 1 : 0) + least - shift};
}

/// a^2 + b^2 against c^2 for 0 < b <= a < c <= 2a. Then c carries 2^ea or 2^(ea + 1), so c^2 - a^2 is D 2^(2 ea)
/// with a whole D below 2^108, and b^2, which carries 2^(2 eb) with eb <= ea, is compared with that.
inline std::strong_ordering sumOfSquaresOrder(Scaled a, Scaled b, Scaled c) {
  const UInt128 difference = (UInt128{c.significand} * c.significand << 2 * (c.exponent - a.exponent)) -
                             UInt128{a.significand} * a.significand,
                squareB = UInt128{b.significand} * b.significand;
  const int shift = 2 * (a.exponent - b.exponent);
  if (shift >= 128) return std::strong_ordering::less;
  const UInt128 whole = squareB >> shift;
  if (whole != difference) return whole <=> difference;
  return squareB != whole << shift ? std::strong_ordering::greater : std::strong_ordering::equal;
}

}  // namespace exact

/// re^2 + im^2 against level^2, exactly and in integers: the same in every rounding and at every x87 precision, and
/// without a flag. As the true sums would order, infinities reach the infinite level and exceed every finite one,
/// and a NaN orders with nothing. The bits of magnitudes order as their values, and settle all but a level within a
/// factor 2 above the larger part.
template <std::floating_point T>
std::partial_ordering squaredMagnitudeOrder(T re, T im, T level) {
  using Bits = UInt<sizeof(T)>;
  constexpr int fractionBits = std::numeric_limits<T>::digits - 1;
  constexpr Bits magnitude = std::numeric_limits<Bits>::max() >> 1,
                 infinite = std::bit_cast<Bits>(std::numeric_limits<T>::infinity());
  const Bits a = std::max(std::bit_cast<Bits>(re) & magnitude, std::bit_cast<Bits>(im) & magnitude),
             b = std::min(std::bit_cast<Bits>(re) & magnitude, std::bit_cast<Bits>(im) & magnitude),
             c = std::bit_cast<Bits>(level) & magnitude;
  if (a > infinite || c > infinite) return std::partial_ordering::unordered;
  if (c == infinite) return a == infinite ? std::partial_ordering::equivalent : std::partial_ordering::less;
  if (a >= c) return a > c || b ? std::partial_ordering::greater : std::partial_ordering::equivalent;
  // Beyond 2a, c^2 > 4 a^2 >= a^2 + b^2. Doubling adds 1 to the exponent field, or shifts a subnormal.
  const Bits twiceA = a >> fractionBits ? a + (Bits{1} << fractionBits) : a << 1;
  if (!b || c > twiceA) return std::partial_ordering::less;
  return exact::sumOfSquaresOrder(exact::scaled<T>(a), exact::scaled<T>(b), exact::scaled<T>(c));
}

/// Whether re^2 + im^2 reaches 2^emax.
template <std::floating_point T>
bool squareOverflows(T re, T im) {
  constexpr T root = std::same_as<T, float> ? 0x1p64f : T(0x1p512);
  return squaredMagnitudeOrder(re, im, root) >= 0;
}

template <FloatVector V>
[[gnu::cold, gnu::noinline]] Mask<V> roundedTopsDropped(Mask<V> which, V z, V m) {
  for (size_t i = 0; i < lanesOf<V>; i += 2)
    if (which[i] && m[i] == maxOf<Lane<V>> && !squareOverflows(z[i], z[i + 1])) which[i] = which[i + 1] = 0;
  return which;
}

/// `which` without the elements whose squared magnitude m only rounded down to the largest value. Rounding down or
/// toward zero, where `top` is that value, gives it for any true square from there to 2^emax, and clamps every larger
/// one to it; the other roundings put no lane at the top into `which`.
template <FloatVector V>
Q3_INLINE Mask<V> withoutRoundedTops(Mask<V> which, V z, V m, Lane<V> top) {
  return top == maxOf<Lane<V>> ? roundedTopsDropped(which, z, m) : which;
}

/// `results`, with the elements in `which` replaced by rule(that element of z). The wider type of doubles is the x87
/// unit's, which a caller's 24- or 53-bit precision would narrow below them: their rules run at its full 64 bits,
/// in the caller's rounding.
template <FloatVector V, class Rule>
[[gnu::cold, gnu::noinline]] V recompute(V results, Mask<V> which, V z, Rule rule) {
  const auto each = [&] {
    for (size_t i = 0; i < lanesOf<V>; i += 2) {
      if (!which[i]) continue;
      const Complex<Lane<V>> result = rule({z[i], z[i + 1]});
      results[i] = result.re;
      results[i + 1] = result.im;
    }
    return results;
  };
  if constexpr (std::same_as<WiderRange<Lane<V>>, long double>) {
    const ScopedX87 guard(ScopedX87::extendedPrecision, ScopedX87::precision);
    return isolated(each);
  } else {
    return each();
  }
}

}  // namespace q3
