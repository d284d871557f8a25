// Taking a floating-point number apart into exponent and significand, and putting it together again.
#pragma once

#include <algorithm>

#include "core/scalar/double_bits.hpp"
#include "vmath/double_double.hpp"
#include "vmath/lanes.hpp"

namespace q3::vmath {

template <class T>
constexpr int exponentBias = std::numeric_limits<T>::max_exponent - 1;

template <class T>
constexpr T smallestNormal = std::numeric_limits<T>::min();

/// v * 2^n by integer arithmetic, where both v and the result are normal. Only the low bits of n count.
template <FloatVector V, IntVector I>
Q3_INLINE V addToExponent(V v, I n) {
  return (V)(unsignedBits(v) + (unsignedBits(n) << fractionBits<Lane<V>>));
}

/// The m in [1, 2) of v = +-m * 2^n, times a power of two.
template <FloatVector V>
Q3_INLINE V significand(V v, Lane<V> scale = 1) {
  return (V)((toBits(v) & (toBits(splat<V>(smallestNormal<Lane<V>>)) - 1)) | toBits(splat<V>(scale)));
}

/// v cut toward zero to `count` significant bits.
template <int count, FloatVector V>
Q3_INLINE V leadingBits(V v) {
  return (V)(toBits(v) & -(Int<sizeof(Lane<V>)>{1} << (fractionBits<Lane<V>> + 1 - count)));
}

/// The exponent field of a positive v, as a number.
template <FloatVector V>
Q3_INLINE V exponentField(V v) {
  constexpr Lane<V> shifter = roundingShifter<Lane<V>>;
  return (V)(unsignedBits(v) >> fractionBits<Lane<V>> | unsignedBits(splat<V>(shifter))) - shifter;
}

template <class V>
struct Normalized {
  V significand, exponent;
};

/// A positive normal x as significand * 2^exponent, with the significand in [lowest, 2 lowest) for a `lowest` below 1.
template <FloatVector V>
Q3_INLINE Normalized<V> normalize(V x, Lane<V> lowest) {
  using T = Lane<V>;
  const auto start = unsignedBits(splat<V>(lowest)), distance = unsignedBits(x) - start;
  const V m = (V)((distance & (unsignedBits(splat<V>(smallestNormal<T>)) - 1)) + start);
  if constexpr (std::same_as<T, float>) return {m, _mm256_cvtepi32_ps(raw(as<int32_t>(distance) >> fractionBits<T>))};
  else return {m, exponentField((V)(distance + unsignedBits(splat<V>(1)))) - exponentBias<T>};
}

// The same for one double.

using scalar::fromPattern, scalar::isFinite, scalar::patternOf, scalar::timesSignOf;

/// 2^n for n from -1022 to 1023.
constexpr double powerOfTwo(int n) { return scalar::addToExponent(1, n); }

/// x * 2^n for an x near 1 and any n. Rounds once, should the result be subnormal.
inline double timesPowerOfTwo(double x, int n) {
  const int half = std::clamp(n / 2, -1000, 1000);
  return x * powerOfTwo(half) * powerOfTwo(half + n % 2);
}

struct Unscaled {
  double significand;  ///< In [1, 2).
  int exponent;
};

/// The magnitude of a finite x that is not zero, but may be subnormal.
constexpr Unscaled unscale(double x) {
  const int boost = biasedExponent(x) == 0 ? 64 : 0;
  x *= powerOfTwo(boost);
  return {fromPattern(patternOf(x) << 12 >> 12 | patternOf(1)), biasedExponent(x) - exponentBias<double> - boost};
}

/// The integer nearest to x, ties to even, for |x| < 2^31.
constexpr int nearestInt(double x) { return int((x + roundingShifter<double>)-roundingShifter<double>); }

/// n = quotient * divisor + remainder, with a remainder that is not negative.
constexpr std::pair<int, int> floorDivide(int n, int divisor) {
  const int remainder = (n % divisor + divisor) % divisor;
  return {(n - remainder) / divisor, remainder};
}

}  // namespace q3::vmath
