// Integer results that are formed in floating point, eight at a time: one Vec<float>, or Halves of Vec<double>.
#pragma once

#include <algorithm>

#include "simd/cast.hpp"
#include "simd/floating.hpp"

namespace q3::arith {

constexpr size_t viaFloatLanes = lanesOf<Vec<int32_t>>;

/// 2^-scaleFactor, which must be a normal number.
template <std::floating_point F>
constexpr F scaleOf(int scaleFactor) {
  using Limits = std::numeric_limits<F>;
  return std::bit_cast<F>(Int<sizeof(F)>{Limits::max_exponent - 1 - scaleFactor} << (Limits::digits - 1));
}

Q3_INLINE Vec<int32_t> roundedHalves(Halves<Vec<double>> x) { return join(roundToInt32(x.low), roundToInt32(x.high)); }

/// x within the range of Out. NaN gives the upper end.
template <std::integral Out, FloatVector V>
Q3_INLINE V limited(V x) {
  return max(min(x, splat<V>(maxOf<Out>)), splat<V>(minOf<Out>));
}

/// Eight lanes that are within the range of Out.
template <std::integral Out>
Q3_INLINE Vec<Out, viaFloatLanes> narrowed(Vec<int32_t> v) {
  if constexpr (sizeof(Out) == 4) {
    return v;
  } else {
    const __m128i low = raw(half<0>(v)), high = raw(half<1>(v));
    const __m128i words = std::is_signed_v<Out> ? _mm_packs_epi32(low, high) : _mm_packus_epi32(low, high);
    if constexpr (sizeof(Out) == 2) return as<Out>(words);
    else return (Vec<Out, viaFloatLanes>)_mm_packus_epi16(words, words)[0];
  }
}

/// An operation on eight elements of each source: `op` in precision F, saturated, and rounded in the current mode.
template <std::floating_point F, std::integral Out, class Op>
Q3_INLINE auto viaFloat(Op op) {
  return [op](auto... v) {
    const auto result = [op](auto... x) { return limited<Out>(op(x...)); };
    if constexpr (std::same_as<F, float>) return narrowed<Out>(roundToInt32(result(toFloating<float>(v)...)));
    else return narrowed<Out>(roundedHalves(both(result, toDoubles(v)...)));
  };
}

}  // namespace q3::arith
