// The dot products behind their checks.
#pragma once

#include "core/fp_control.hpp"
#include "stats/result.hpp"
#include "stats/stats.hpp"

namespace q3::stats {

template <class A, class B, class Out>
ZepsStatus checkedDotProd(const A* a, const B* b, int len, Out* result) {
  using Sum = std::conditional_t<std::same_as<B, int16_t>, int64_t, Out>;
  return report(
      result, len, [=] { return Out(dotProd<Sum>(a, b, len)); }, a, b);
}

/// Exact for 16-bit data, where factors above 31 act as 31. With a 32-bit source the sum is formed in double
/// precision, always rounding to nearest.
template <class A, class B>
ZepsStatus scaledDotProd(const A* a, const B* b, int len, int32_t* result, int scaleFactor) {
  const auto compute = [=] {
    if constexpr (std::same_as<B, int16_t>) {
      return scaled<int32_t>(dotProd<int64_t>(a, b, len), std::min(scaleFactor, 31));
    } else {
      return withMxcsr(mxcsr::toNearest, mxcsr::rounding, [=] {
        return scaledFromDouble<int32_t>(dotProd<double>(a, b, len), std::clamp(scaleFactor, -31, 93));
      });
    }
  };
  return report(result, len, compute, a, b);
}

}  // namespace q3::stats
