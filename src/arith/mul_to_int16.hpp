// Single-precision products stored as 16-bit integers.
#pragma once

#include "arith/via_float.hpp"
#include "core/check.hpp"
#include "core/fp_control.hpp"

namespace q3::arith {

/// dst[i] = product(src[i]) as a 32-bit integer, saturated.
template <class Op>
Q3_INLINE void mapToInt16(Op product, const float* src, int16_t* dst, size_t len) {
  const auto converted = [product](Vec<float> x) { return roundToInt32(product(x)); };
  map([converted](auto x) { return saturate<int16_t>(both(converted, x)); }, dst, len, src);
}

inline ZepsStatus checkedMulCLow(const float* src, float val, int16_t* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  mapToInt16([val](Vec<float> x) { return x * val; }, src, dst, len);
  return StatusOk;
}

/// For a factor beyond the range of float. The products are exact.
inline void mulCInDouble(const float* src, double factor, int16_t* dst, size_t len) {
  mapUpward<viaFloatLanes>(viaFloat<double, int16_t>([factor](Vec<double> x) { return x * factor; }), dst, len, src);
}

inline ZepsStatus checkedMulC(const float* src, float val, int16_t* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  // The scale is folded into the constant in the caller's rounding mode.
  const float scale = scaleOf<float>(std::clamp(scaleFactor, -127, 126));
  const float factor = scaleFactor == 0 ? val : isolated([=] { return val * scale; });
  withRounding(mxcsr::toNearest, [=] {
    if (__builtin_isinf(factor)) mulCInDouble(src, double{val} * scale, dst, len);
    else mapToInt16([factor](Vec<float> x) { return limited<int16_t>(x * factor); }, src, dst, len);
  });
  return StatusOk;
}

}  // namespace q3::arith
