// What the scalar kernels need of a double beyond its operators.
#pragma once

#include "simd/floating.hpp"

namespace q3::scalar {

inline constexpr double infinity = std::numeric_limits<double>::infinity();
inline constexpr uint64_t signBit = uint64_t{1} << 63;

constexpr uint64_t patternOf(double x) { return std::bit_cast<uint64_t>(x); }
constexpr double fromPattern(uint64_t bits) { return std::bit_cast<double>(bits); }

/// low <= x < high for positive limits. False for NaN, without raising an exception.
constexpr bool within(double x, double low, double high) {
  return patternOf(x) - patternOf(low) < patternOf(high) - patternOf(low);
}
constexpr bool magnitudeBelow(double x, double limit) { return (patternOf(x) & ~signBit) < patternOf(limit); }
constexpr bool isFinite(double x) { return magnitudeBelow(x, infinity); }
constexpr bool isPositiveNormal(double x) { return within(x, 0x1p-1022, infinity); }

/// x, negated if the sign bit of `sign` is set.
constexpr double timesSignOf(double x, double sign) { return fromPattern(patternOf(x) ^ (patternOf(sign) & signBit)); }

/// x * 2^n where x and the result are normal.
constexpr double addToExponent(double x, int n) { return fromPattern(patternOf(x) + (uint64_t(n) << 52)); }

/// 1 / x within a relative 1.5 * 2^-12.
inline float reciprocalEstimate(float x) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))); }

}  // namespace q3::scalar
