// Conversions of values between integer, single-precision and double-precision lanes.
#pragma once

#include "simd/integer.hpp"

namespace q3 {

/// As many lanes as a Vec<To> has, converted in the current rounding mode.
template <std::floating_point To, Vector V>
Q3_INLINE Vec<To> toFloating(V v) {
  if constexpr (std::same_as<V, Vec<To>>) return v;
  else if constexpr (std::same_as<V, Vec<int32_t>>) return _mm256_cvtepi32_ps(raw(v));
  else if constexpr (std::same_as<V, Vec<int32_t, 4>>) return _mm256_cvtepi32_pd(raw(v));
  else if constexpr (std::same_as<V, Vec<float, 4>>) return _mm256_cvtps_pd(v);
  else if constexpr (std::same_as<V, Vec<int16_t, 4>>)
    return toFloating<To>(as<int32_t>(_mm_cvtepi16_epi32(_mm_cvtsi64_si128(std::bit_cast<int64_t>(v)))));
  else return toFloating<To>(widen<int32_t>(v));
}

/// Four doubles as floats, rounded in the current mode.
Q3_INLINE Vec<float, 4> toFloats(Vec<double> v) { return _mm256_cvtpd_ps(v); }

template <std::same_as<float> To>
Q3_INLINE Vec<To> toFloating(Halves<Vec<double>> v) {
  return join(_mm256_cvtpd_ps(v.low), _mm256_cvtpd_ps(v.high));
}

/// Eight floats or integers as doubles.
template <Vector V>
Q3_INLINE Halves<Vec<double>> toDoubles(V v) {
  if constexpr (sizeof(Lane<V>) < 4) return toDoubles(widen<int32_t>(v));
  else return {toFloating<double>(half<0>(v)), toFloating<double>(half<1>(v))};
}

/// Rounds in the current mode. NaN and values out of range give INT32_MIN.
Q3_INLINE Vec<int32_t> roundToInt32(Vec<float> v) { return as<int32_t>(_mm256_cvtps_epi32(v)); }
Q3_INLINE Vec<int32_t, 4> roundToInt32(Vec<double> v) { return as<int32_t>(_mm256_cvtpd_epi32(v)); }

/// Rounds toward zero. NaN and values out of range give INT32_MIN.
Q3_INLINE Vec<int32_t> truncateToInt32(Vec<float> v) { return as<int32_t>(_mm256_cvttps_epi32(v)); }
Q3_INLINE Vec<int32_t, 4> truncateToInt32(Vec<double> v) { return as<int32_t>(_mm256_cvttpd_epi32(v)); }

}  // namespace q3
