// (x - sub) / div
#pragma once

#include "core/fp_control.hpp"
#include "core/memory.hpp"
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

/// 2^-scaleFactor, built in the exponent field of a float: exact for -127 <= scaleFactor <= 126, and 0 at 127.
inline float scaleOf(int scaleFactor) {
  constexpr uint32_t one = 0x3F800000;
  return std::bit_cast<float>(scaleFactor >= 0 ? ~(uint32_t(scaleFactor) << 23) & one
                                               : ((uint32_t(-scaleFactor) << 23) & one) + one);
}

/// y = x * m - c in one fused operation, with m = 2^-scaleFactor / div and c = sub * m, rounded in the current mode.
/// The caller keeps |m| below 32768, so that |y| stays below 2^31.
template <class T>
void fusedNormalize(const T* src, T* dst, size_t len, T sub, int div, float scale, float reciprocal) {
  const float divisor = float(div);
  const auto offset = [=](int16_t part) {
    if constexpr (ComplexElement<T>) return part * scale * reciprocal;
    else return part * scale / divisor;
  };
  using Offset = std::conditional_t<ComplexElement<T>, ZepsComplex32f, float>;
  const Vec<float> multiplier = splat(scale * reciprocal), c = splat<Vec<float>>(eachPart<Offset>(sub, offset));
  const auto quotient = [=](Vec<int32_t> x) { return roundToInt32(fmsub(toFloating<float>(x), multiplier, c)); };
  map([=](auto x) { return saturate<int16_t>(both(quotient, unpack(x))); }, dst, len, src);
}

/// v = (x - sub) / div * 2^-scaleFactor from the exact difference, held below 2^31 and rounded in the current mode.
/// Conversions out of range raise the invalid-operation flag; the caller's MXCSR is loaded back with that flag clear.
template <class T>
[[gnu::noinline]] void overflowSafeNormalize(const T* src, T* dst, size_t len, T sub, float scale, float reciprocal) {
  const uint32_t saved = _mm_getcsr();
  const Vec<float> factor = splat(scale), r = splat(reciprocal), highest = splat(0x1.fffffep30f);
  const auto quotient = [=](Vec<int32_t> d) { return roundToInt32(min(toFloating<float>(d) * r * factor, highest)); };
  isolated([=] {
    map([=](auto x, auto centre) { return saturate<int16_t>(both(quotient, unpack(x) - unpack(centre))); }, dst, len,
        src, Constant{sub});
  });
  _mm_setcsr(saved & ~mxcsr::invalidFlag);
}

/// The largest multiplier of the fused kernel. Beyond it the roundings of m and c move some results by more than a
/// unit, by up to 43 near 2^14, where (x - sub) itself is exact: x = sub at factor -16, div 3 and sub 30000 gave 20.
constexpr double fusedMultiplierLimit = 0x1p9;

/// The scale and the reciprocal are floats, computed in the current rounding mode. Every result is 0 when the
/// multiplier is below 2^-17; it is formed in one fused operation while it stays below 2^9 and the factor is at
/// least -16; otherwise from the exact difference.
template <class T>
ZepsStatus normalize(const T* src, T* dst, int len, T sub, int div, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  if (div == 0) return StatusDivideByZero;
  // Beyond these factors the exponent field would wrap; at them every result is 0 or saturated already.
  const int factor = std::clamp(scaleFactor, -127, 127);
  const float scale = scaleOf(factor), reciprocal = 1.0f / float(div);
  const double multiplier = std::abs(double(scale) * double(reciprocal));
  if (multiplier < 0x1p-17) zero(dst, len);
  else if (multiplier < fusedMultiplierLimit && factor >= -16)
    fusedNormalize(src, dst, len, sub, div, scale, reciprocal);
  else overflowSafeNormalize(src, dst, len, sub, scale, reciprocal);
  return StatusOk;
}

}  // namespace q3::stats
