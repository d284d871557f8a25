// Thresholds on the magnitudes of complex elements.
#pragma once

#include "core/complex_range.hpp"
#include "core/memory.hpp"
#include "core/threshold.hpp"
#include "simd/cast.hpp"

namespace q3 {

template <ZepsComparison side>
Q3_INLINE auto beyond(auto squaredMagnitude, auto squaredLevel) {
  return side == CompareLess ? squaredMagnitude < squaredLevel : squaredMagnitude > squaredLevel;
}

/// One lane for each element. The madd wraps only for (-32768, -32768), whose 2^31 is right when read without a sign.
template <ZepsComparison side>
Q3_INLINE Vec<int32_t> elementsBeyond(Vec<int16_t> z, int16_t level) {
  return beyond<side>(as<uint32_t>(_mm256_madd_epi16(raw(z), raw(z))), uint32_t(level * level));
}

/// The lane operation z * sqrt(level^2 / |z|^2) for the elements beyond a nonzero level.
template <ZepsComparison side, std::floating_point T>
auto scalingTo(T level) {
  const auto wideRule = [level](Complex<T> z) {
    const WiderRange<T> re = z.re, im = z.im, limit = level, m = re * re + im * im;
    if (!beyond<side>(m, limit * limit)) return z;
    const auto factor = wideSqrt(limit * limit / m);
    return Complex<T>{T(re * factor), T(im * factor)};
  };
  const Vec<T> squaredLevel = splat(level * level), realLanes = splat(Complex<T>{1, 0});
  return [=, extremeLevel = outOfRange(squaredLevel)](Vec<T> z) {
    const Vec<T> m = squaredMagnitudes(z);
    const Mask<Vec<T>> zeros = zeroElements(z), selected = beyond<side>(m, squaredLevel) & ~zeros;
    auto rare = outOfRange(m) & ~zeros;
    Vec<T> result = z;
    if (any(selected)) {
      const Vec<T> ratio = squaredLevel / (selected ? m : squaredLevel);
      rare |= (outOfRange(ratio) | extremeLevel) & selected;
      result = selected ? z * sqrt(ratio) : z;
    }
    if constexpr (side == CompareLess) result = (zeros & (realLanes != 0)) ? splat(level) : result;
    return any(rare) ? recompute(result, rare, z, wideRule) : result;
  };
}

/// The same for integers. The bias rounds each part up when raising and down when lowering, yet keeps a result that
/// is whole but for the rounding of the factor.
template <ZepsComparison side>
auto scalingTo(int16_t level) {
  const auto scaleParts = [level](Vec<double> re, Vec<double> im) {
    constexpr double bias = side == CompareLess ? 0.9999999999582077 : 1.25e-11;
    re = ((re == 0) & (im == 0)) ? splat(1.0) : re;
    const Vec<double> factor = sqrt(double(level * level) / (re * re + im * im));
    const auto scale = [=](Vec<double> part) { return truncateToInt32(part * factor + copySign(splat(bias), part)); };
    return (scale(re) & 0xFFFF) | as<int32_t>(as<uint32_t>(scale(im)) << 16);
  };
  return [=](Vec<int16_t> z) {
    const Vec<int32_t> selected = elementsBeyond<side>(z, level);
    if (!any(selected)) return z;
    const auto [low, high] =
        both(scaleParts, toDoubles(as<int32_t>(as<uint32_t>(z) << 16) >> 16), toDoubles(as<int32_t>(z) >> 16));
    return as<int16_t>(selected ? join(low, high) : as<int32_t>(z));
  };
}

template <ComplexElement T>
ZepsStatus thresholdComplex(const T* src, T* dst, int len, Real<T> level, ZepsComparison comparison) {
  if (auto error = check(len, src, dst)) return error;
  if (!isComparison(comparison)) return StatusBadArgument;
  if (level < 0) return StatusNegativeLevel;
  if (level != 0) {
    if (comparison == CompareLess) mapUpward(scalingTo<CompareLess>(level), dst, len, src);
    else mapUpward(scalingTo<CompareGreater>(level), dst, len, src);
  } else if (comparison == CompareGreater) {
    zero(dst, len);
  } else if (src != dst) {
    copy(src, dst, len);
  }
  return StatusOk;
}

/// A NaN magnitude counts as greater than the level.
template <ZepsComparison side, ComplexElement T>
ZepsStatus thresholdComplexVal(const T* src, T* dst, int len, Real<T> level, T value) {
  if (auto error = checkMagnitudeLevel(src, dst, len, level)) return error;
  const auto isReplaced = [level](Vec<T> z) {
    if constexpr (std::integral<Real<T>>) return as<int16_t>(elementsBeyond<side>(z, level)) < 0;
    else if constexpr (side == CompareLess) return squaredMagnitudes(z) < level * level;
    else return ~(squaredMagnitudes(z) <= level * level);
  };
  map([=](Vec<T> z) { return isReplaced(z) ? splat(value) : z; }, dst, len, src);
  return StatusOk;
}

}  // namespace q3
