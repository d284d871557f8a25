// Range safety for the complex thresholds. They work on squared magnitudes, which can overflow or underflow when the
// result does not; the few elements for which that happens are computed again in a wider type.
#pragma once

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

/// The lanes of a non-negative vector that are zero, subnormal, infinite or the largest finite value, which is what
/// an overflow gives when rounding down or toward zero. NaN is none of these.
template <FloatVector V>
Q3_INLINE Mask<V> outOfRange(V v) {
  return (v < std::numeric_limits<Lane<V>>::min()) | (v >= maxOf<Lane<V>>);
}

/// `results`, with the elements in `which` replaced by rule(that element of z).
template <FloatVector V, class Rule>
[[gnu::cold, gnu::noinline]] V recompute(V results, Mask<V> which, V z, Rule rule) {
  for (size_t i = 0; i < lanesOf<V>; i += 2) {
    if (!which[i]) continue;
    const Complex<Lane<V>> result = rule({z[i], z[i + 1]});
    results[i] = result.re;
    results[i + 1] = result.im;
  }
  return results;
}

}  // namespace q3
