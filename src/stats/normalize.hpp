// (x - sub) / div
#pragma once

#include "simd/cast.hpp"
#include "simd/floating.hpp"
#include "stats/result.hpp"

namespace q3::stats {

/// Multiplies by the reciprocal. Short single-precision vectors subtract first; all others take one fused operation.
template <class T>
ZepsStatus normalize(const T* src, T* dst, int len, T sub, Real<T> div) {
  using R = Real<T>;
  if (auto error = check(len, src, dst)) return error;
  if (abs(div) < std::numeric_limits<R>::min()) return StatusDivideByZero;
  const Vec<T> centre = splat(sub), reciprocal = splat(1 / div);
  if (std::same_as<R, float> && size_t(len) < 64 * partsOf<T>) {
    map([=](Vec<T> x) { return (x - centre) * reciprocal; }, dst, len, src);
  } else {
    const Vec<T> offset = std::same_as<T, float> ? centre / div : centre * reciprocal;
    map([=](Vec<T> x) { return fmsub(x, reciprocal, offset); }, dst, len, src);
  }
  return StatusOk;
}

/// The difference is exact, and one division in double precision is close enough to round as the true quotient does.
template <class T>
ZepsStatus normalize(const T* src, T* dst, int len, T sub, int div, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  if (div == 0) return StatusDivideByZero;
  // Beyond these factors every result is 0 or saturated.
  const double divisor = div * std::bit_cast<double>(uint64_t(1023 + std::clamp(scaleFactor, -47, 18)) << 52);
  const auto quotient = [=](Vec<double> difference) {
    const auto limited = min(max(difference / divisor, splat(-32768.0)), splat(32767.0));
    return truncateToInt32(Vec<double>(_mm256_round_pd(limited, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)));
  };
  const auto quotients = [=](Vec<int32_t> differences) {
    const auto [low, high] = both(quotient, toDoubles(differences));
    return join(low, high);
  };
  map([=](auto x, auto centre) { return saturate<int16_t>(both(quotients, unpack(x) - unpack(centre))); }, dst, len,
      src, Constant{sub});
  return StatusOk;
}

}  // namespace q3::stats
