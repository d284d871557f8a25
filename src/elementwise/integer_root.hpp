// The exactly rounded square root of an integer, with a scale factor.
#pragma once

#include <algorithm>

#include "convert/multiplier.hpp"
#include "simd/cast.hpp"
#include "simd/floating.hpp"

namespace q3 {

/// Integers from 0 to 2^31, the last of which reads as INT32_MIN.
Q3_INLINE Vec<float> unsignedToFloat(Vec<int32_t> x) { return abs(toFloating<float>(x)); }

/// sqrt(x) * 2^-scaleFactor with ties to even, for 0 <= x <= 2^31, in any rounding mode. Results beyond 16 bits are
/// only known to be 65535 or more.
class IntegerRoot {
 public:
  explicit IntegerRoot(int scaleFactor) {
    const int n = std::clamp(scaleFactor, -16, 17);
    multiplier_ = splat(multiplierFor<float>(n));
    // From 17 on every result is 0, and both sides of the comparison are shifted out.
    radicandShift_ = splat(n == 17 ? 32 : std::max(2 - 2 * n, 0));
    tieShift_ = splat(std::max(n - 1, 0));
  }

  /// The truncated float root t is the result or one less. It is one less when x * 4^-n exceeds (t + 1/2)^2, or equals
  /// it for an odd t. Both sides are scaled to integers; they may wrap around, but their small difference survives.
  Q3_INLINE Vec<int32_t> operator()(Vec<int32_t> x) const {
    const auto t = as<uint32_t>(truncateToInt32(min(sqrt(unsignedToFloat(x)) * multiplier_, splat(65535.0f))));
    const auto tie = shiftLeft(t + t + 1, tieShift_);
    const auto excess = shiftLeft(as<uint32_t>(x), radicandShift_) + (t & 1) - tie * tie;
    return as<int32_t>(t) - (as<int32_t>(excess) > 0);
  }

 private:
  /// Unlike the operator, this is defined for counts of 32 and more.
  Q3_INLINE static Vec<uint32_t> shiftLeft(Vec<uint32_t> v, Vec<int32_t> count) {
    return as<uint32_t>(_mm256_sllv_epi32(raw(v), raw(count)));
  }

  Vec<float> multiplier_;
  Vec<int32_t> radicandShift_, tieShift_;
};

}  // namespace q3
