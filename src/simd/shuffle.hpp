// The two-source shuffles that take one instruction for floating-point lanes.
#pragma once

#include "simd/vec.hpp"

namespace q3 {

/// a0 b0 a1 b1 ..., from the lower half of each 16 bytes.
template <Vector V>
Q3_INLINE V zipLow(V a, V b) {
  constexpr size_t group = 16 / sizeof(Lane<V>);
  return permute(a, b, [](size_t i) { return i - i % group + i % group / 2 + i % 2 * lanesOf<V>; });
}

/// As zipLow, from the upper half of each 16 bytes.
template <Vector V>
Q3_INLINE V zipHigh(V a, V b) {
  constexpr size_t group = 16 / sizeof(Lane<V>);
  return permute(a, b, [](size_t i) { return i - i % group + (i % group + group) / 2 + i % 2 * lanesOf<V>; });
}

/// In each 16 bytes, the even (0) or odd (1) lanes of a, then those of b. This undoes zipLow and zipHigh.
template <size_t parity, Vector V>
Q3_INLINE V unzip(V a, V b) {
  constexpr size_t group = 16 / sizeof(Lane<V>);
  return permute(a, b,
                 [](size_t i) { return i - i % group + 2 * i % group + parity + i % group * 2 / group * lanesOf<V>; });
}

/// The upper half of v, then its lower half. For this g++ would pick the general lane permutation, which takes longer
/// on some processors.
template <Vector V>
Q3_INLINE V swapHalves(V v) {
  return as<Lane<V>>(_mm256_permute2f128_pd(as<double>(v), as<double>(v), 1));
}

/// The lower half of a, then that of b.
template <Vector V>
Q3_INLINE V lowHalves(V a, V b) {
  return permute(a, b, [](size_t i) { return i < lanesOf<V> / 2 ? i : i + lanesOf<V> / 2; });
}

/// The upper half of a, then that of b.
template <Vector V>
Q3_INLINE V highHalves(V a, V b) {
  return permute(a, b, [](size_t i) { return i < lanesOf<V> / 2 ? i + lanesOf<V> / 2 : i + lanesOf<V>; });
}

}  // namespace q3
