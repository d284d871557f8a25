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

/// The same for an order of the squared magnitude against the squared level.
template <ZepsComparison side>
Q3_INLINE bool beyond(std::partial_ordering order) {
  return side == CompareLess ? order < 0 : order > 0;
}

/// One lane for each element. The madd wraps only for (-32768, -32768), whose 2^31 is right when read without a sign.
template <ZepsComparison side>
Q3_INLINE Vec<int32_t> elementsBeyond(Vec<int16_t> z, int16_t level) {
  return beyond<side>(as<uint32_t>(_mm256_madd_epi16(raw(z), raw(z))), uint32_t(level * level));
}

/// `judged`, with the elements in `which` judged again by their exact squared magnitudes.
template <ZepsComparison side, FloatVector V>
[[gnu::cold, gnu::noinline]] Mask<V> judgedExactly(Mask<V> judged, Mask<V> which, V z, Lane<V> level) {
  for (size_t i = 0; i < lanesOf<V>; i += 2)
    if (which[i]) judged[i] = judged[i + 1] = beyond<side>(squaredMagnitudeOrder(z[i], z[i + 1], level)) ? -1 : 0;
  return judged;
}

/// Whether the magnitude of each element lies beyond `level`, in both lanes of the element. Where m, the squared
/// magnitude, is a normal number that did not overflow, it is compared with the squared level, which orders right
/// against every such m even where it left the range itself, as infinity or 0. A zero element is compared with the
/// level, and the others by their exact squares. `top` is the rangeTop() of the call, and `square` squareOf(level,
/// top). A NaN m is beyond only with `nanIsBeyond`.
template <ZepsComparison side, bool nanIsBeyond, FloatVector V>
Q3_INLINE Mask<V> magnitudeBeyond(V z, V m, Lane<V> level, Lane<V> square, Lane<V> top) {
  const V squaredLevel = splat(square);
  const Mask<V> judged = nanIsBeyond ? ~(m <= squaredLevel) : beyond<side>(m, squaredLevel),
                outside = outOfRange(m, top);
  if (!any(outside)) [[likely]]
    return judged;
  const Mask<V> zeros = zeroElements(z), rare = withoutRoundedTops(outside, z, m, top) & ~zeros;
  const bool zerosBeyond = nanIsBeyond ? !(0 <= level) : beyond<side>(Lane<V>{0}, level);
  return ((any(rare) ? judgedExactly<side>(judged, rare, z, level) : judged) & ~zeros) |
         (zerosBeyond ? zeros : Mask<V>{});
}

/// zeroElements(z), which lie among the elements whose squared magnitude is out of range. Most groups have none, and
/// skip the shuffle.
template <FloatVector V>
Q3_INLINE Mask<V> zerosAmong(Mask<V> outOfRange, V z) {
  return any(outOfRange) ? zeroElements(z) : Mask<V>{};
}

/// The rule z * sqrt(level^2 / |z|^2) for the elements beyond a nonzero level; under `CompareLess` a zero element
/// becomes the level instead.
template <ZepsComparison side, std::floating_point T>
auto scalingTo(T level) {
  const auto wideRule = [level](Complex<T> z) {
    if (!beyond<side>(squaredMagnitudeOrder(z.re, z.im, level))) return z;
    const WiderRange<T> re = z.re, im = z.im, limit = level;
    const auto factor = wideSqrt(limit * limit / (re * re + im * im));
    // The true parts, |re| level / |z| and |im| level / |z|, lie within the level: past the largest value only where
    // the level is infinite.
    const WiderRange<T> bound = std::max<WiderRange<T>>(limit, maxOf<T>);
    return Complex<T>{narrowedWithin<T>(re * factor, bound), narrowedWithin<T>(im * factor, bound)};
  };
  // Compared as infinity where a rounding clamped it, and divided as it is: the quotients then take the wide rule.
  const T top = rangeTop<T>();
  const Vec<T> squaredLevel = splat(squareOf(level, top)), dividend = splat(level * level),
               realLanes = splat(Complex<T>{1, 0});
  return [=, extremeLevel = outOfRange(squaredLevel, top)](Vec<T> z) {
    const Vec<T> m = squaredMagnitudes(z);
    // Under CompareGreater, where most elements take the quotient and root, the test measured slower than the shuffle.
    const Mask<Vec<T>> outside = outOfRange(m, top),
                       zeros = side == CompareLess ? zerosAmong(outside, z) : zeroElements(z),
                       direct = beyond<side>(m, squaredLevel) & ~zeros;
    auto unusual = outside & ~zeros, farOff = Mask<Vec<T>>{};
    Vec<T> result = z;
    if (any(direct)) {
      const Vec<T> ratio = dividend / (direct ? m : dividend);
      farOff = (outOfRange(ratio, top) | extremeLevel) & direct;
      result = direct ? z * sqrt(ratio) : z;
    }
    if constexpr (side == CompareLess) result = (zeros & (realLanes != 0)) ? splat(level) : result;
    auto selected = direct;
    if (any(unusual | farOff)) [[unlikely]] {
      unusual = withoutRoundedTops(unusual, z, m, top);
      result = recompute(result, unusual | farOff, z, wideRule);
      if (any(unusual)) selected = judgedExactly<side>(direct, unusual, z, level);
    }
    return Replacement{result, side == CompareLess ? selected | zeros : selected};
  };
}

/// The rule of 32fc, for a group of four elements: r, the processor's estimate of 1 / sqrt(m), refined by one Newton
/// step into f = (0.5 level) r (3 - m r r), scales the elements beyond the level. In a group that holds one, every
/// other element is multiplied by the same formula with m replaced by L2, a factor within a few units in the last
/// place of 1; under `CompareLess` a zero element first gets the level added to its real part. Elements whose m, or
/// whose factor, leaves the range take the wider rule, and so do all at a level whose square leaves it, where the
/// others stay.
template <ZepsComparison side>
auto groupScalingTo(float level) {
  using V = Vec<float>;
  const auto wideRule = [level](Complex<float> z) {
    if (!beyond<side>(squaredMagnitudeOrder(z.re, z.im, level))) return z;
    const double re = z.re, im = z.im, limit = level;
    const double factor = wideSqrt(limit * limit / (re * re + im * im));
    // The true parts, |re| level / |z| and |im| level / |z|, lie within the level: past the largest value only where
    // the level is infinite.
    const double bound = std::max<double>(limit, maxOf<float>);
    return Complex<float>{narrowedWithin<float>(re * factor, bound), narrowedWithin<float>(im * factor, bound)};
  };
  const float top = rangeTop<float>();
  const V squaredLevel = splat(squareOf(level, top)), halfLevel = splat(0.5f * level);
  const Mask<V> realLanes = splat(Complex<float>{1, 0}) != 0;
  const bool ordinaryLevel = !any(outOfRange(squaredLevel, top));
  return [=](V z) {
    const V m = squaredMagnitudes(z);
    const Mask<V> outside = outOfRange(m, top), zeros = zerosAmong(outside, z);
    Mask<V> unusual = outside & ~zeros, selected = beyond<side>(m, squaredLevel);
    if (any(unusual)) [[unlikely]] {
      unusual = withoutRoundedTops(unusual, z, m, top);
      selected = judgedExactly<side>(selected, unusual, z, level);
    }
    // A zero element lies below every level above 0, even where the square of the level vanishes.
    if constexpr (side == CompareLess) selected |= zeros;
    const Mask<V> everyLane = ~Mask<V>{};
    if (!any(selected)) [[likely]]
      return Replacement{z, Mask<V>{}};
    // Opaque, so that no compiler writes the choice as z + (level or -0), which gives +0 - 0 = -0 rounding down.
    const V raised = side == CompareLess ? (zeros & realLanes ? opaque(z + level) : z) : z;
    const Mask<V> scaledByM = selected & ~zeros;
    V result;
    Mask<V> rare = scaledByM & unusual;
    if (ordinaryLevel) [[likely]] {
      const V squares = scaledByM ? m : squaredLevel, r = _mm256_rsqrt_ps(squares);
      const V factor = halfLevel * r * (3 - squares * r * r);
      result = raised * factor;
      rare |= scaledByM & outOfRange(factor, top);
    } else {
      result = side == CompareLess ? raised : z;
      rare = scaledByM;
    }
    if (any(rare)) [[unlikely]]
      result = recompute(result, rare, z, wideRule);
    return Replacement{result, everyLane};
  };
}

/// Groups of four elements from the first, and after the last of them a group of two and one of one.
template <class Rule, class T>
Q3_INLINE void mapGroups(Rule rule, const T* src, T* dst, size_t len) {
  const size_t whole = len / 4 * 4;
  mapUpward(resultsOf(rule), dst, whole, src);
  for (size_t i = whole, count = 2; count; count /= 2) {
    if (len - i < count) continue;
    mapUpward<4>(resultsOf(rule), dst + i, count, src + i);
    i += count;
  }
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
    if (!any(selected)) return Replacement{z, as<int16_t>(selected)};
    const auto [low, high] =
        both(scaleParts, toDoubles(as<int32_t>(as<uint32_t>(z) << 16) >> 16), toDoubles(as<int32_t>(z) >> 16));
    return Replacement{as<int16_t>(join(low, high)), as<int16_t>(selected)};
  };
}

/// In place, the stores follow each type's groups: 16sc stores a group of four that lies on 16 bytes only when it
/// replaced an element there, and every element before or after such groups; 32fc stores the groups of four from the
/// first element, and of two and one after them, that hold an element beyond the level; 64fc stores pairs, and only
/// on an array aligned to 16 bytes.
template <class T, class Rule>
Q3_INLINE void replaceInGroups(Rule rule, T* srcDst, size_t len) {
  const auto at = reinterpret_cast<uintptr_t>(srcDst);
  if constexpr (std::same_as<T, ZepsComplex16s>) {
    if (at % 4) return mapUpward(resultsOf(rule), srcDst, len, srcDst);
    replaceGroups<Grouping{4, false, true}>(rule, srcDst, len, std::min<size_t>(len, -at % 16 / 4));
  } else if constexpr (std::same_as<T, ZepsComplex32f>) {
    replaceGroups<Grouping{4, true}>(rule, srcDst, len, 0);
  } else {
    if (at % 16) return mapUpward(resultsOf(rule), srcDst, len, srcDst);
    replaceGroups<Grouping{2, true}>(rule, srcDst, len, 0);
  }
}

/// At level 0, GT writes zeros over every element but those with a NaN part, which stay.
template <bool inPlace = false, ComplexElement T>
ZepsStatus thresholdComplex(const T* src, T* dst, int len, Real<T> level, ZepsComparison comparison) {
  if (auto error = check(len, src, dst)) return error;
  if (!isComparison(comparison)) return StatusBadArgument;
  if (level < 0) return StatusNegativeLevel;
  const auto scale = [=](auto rule) {
    if constexpr (inPlace) replaceInGroups(rule, dst, len);
    else if constexpr (std::same_as<T, ZepsComplex32f>) mapGroups(rule, src, dst, len);
    else mapUpward(resultsOf(rule), dst, len, src);
  };
  const auto rule = [level]<ZepsComparison side>() {
    if constexpr (std::same_as<T, ZepsComplex32f>) return groupScalingTo<side>(level);
    else return scalingTo<side>(level);
  };
  if (level != 0) {
    if (comparison == CompareLess) scale(rule.template operator()<CompareLess>());
    else scale(rule.template operator()<CompareGreater>());
  } else if (comparison == CompareLess) {
    if (src != dst) copy(src, dst, len);
  } else if constexpr (std::integral<Real<T>>) {
    zero(dst, len);
  } else {
    // Compared as integers, so that no element raises a flag.
    const auto isNan = [](Vec<T> z) {
      return toBits(abs(z)) > toBits(splat(std::numeric_limits<Real<T>>::infinity()));
    };
    map([=](Vec<T> z) { return (isNan(z) | swapParts(isNan(z))) ? z : Vec<T>{}; }, dst, len, src);
  }
  return StatusOk;
}

/// A NaN magnitude counts as greater than the level. In place, 64fc stores only the elements it replaces.
template <ZepsComparison side, bool inPlace = false, ComplexElement T>
ZepsStatus thresholdComplexVal(const T* src, T* dst, int len, Real<T> level, T value) {
  if (auto error = checkMagnitudeLevel(src, dst, len, level)) return error;
  Real<T> top{}, square{};
  if constexpr (std::floating_point<Real<T>>) top = rangeTop<Real<T>>(), square = squareOf(level, top);
  const auto isReplaced = [=](Vec<T> z) {
    if constexpr (std::integral<Real<T>>) {
      return as<int16_t>(elementsBeyond<side>(z, level)) < 0;
    } else {
      return magnitudeBeyond<side, side == CompareGreater>(z, squaredMagnitudes(z), level, square, top);
    }
  };
  const auto rule = [=](Vec<T> z) { return Replacement{splat<Vec<T>>(value), isReplaced(z)}; };
  if constexpr (inPlace && std::same_as<T, ZepsComplex64f>) replaceEach(rule, dst, len);
  else map(resultsOf(rule), dst, len, src);
  return StatusOk;
}

}  // namespace q3
