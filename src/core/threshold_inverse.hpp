// Reciprocals of elements whose magnitude is first raised to a level.
#pragma once

#include <algorithm>

#include "core/complex_range.hpp"
#include "core/fp_control.hpp"
#include "core/threshold.hpp"

namespace q3 {

/// Returns whether it divided by zero. No exception traps, and none leaves its flag, except that in double precision
/// an inexact flag raised alone stays.
template <std::floating_point T>
bool invThresh(const T* src, T* dst, size_t len, T level) {
  constexpr uint32_t hiddenFlags = std::same_as<T, float> ? mxcsr::flags : mxcsr::flags & ~mxcsr::inexactFlag;
  const ScopedMxcsr guard(mxcsr::masks, mxcsr::masks, hiddenFlags);
  return isolated([=] {
    if (level != 0) {
      map([=](auto x) { return 1 / copySign(max(abs(x), splat(level)), x); }, dst, len, src);
      return false;
    }
    Mask<Vec<T>> zeros{};
    const auto reciprocal = [&](auto x) {
      zeros |= x == 0;
      return 1 / x;
    };
    mapUpward(reciprocal, dst, len, src);
    return any(zeros);
  });
}

/// conj(z) / (|z| max(|z|, level)) for any z but zero.
template <std::floating_point T>
Complex<T> wideInverse(Complex<T> z, T level) {
  const WiderRange<T> re = z.re, im = z.im, limit = level, n = re * re + im * im;
  // An infinite element must give zeros, not infinity / infinity.
  const auto finite = [](WiderRange<T> part) { return std::clamp<WiderRange<T>>(part, minOf<T>, maxOf<T>); };
  const auto divisor = n >= limit * limit ? n : wideSqrt(n) * limit;
  return {T(finite(re) / divisor), T((0 - finite(im)) / divisor)};
}

template <ComplexElement T>
bool invThresh(const T* src, T* dst, size_t len, Real<T> level) {
  using R = Real<T>;
  using V = Vec<T>;
  const R inverseLevel = level == 0 ? std::numeric_limits<R>::infinity() : 1 / level;
  const V ofZero = splat(T{inverseLevel, level == level ? 0 : level});
  // A zero element lends its sign to the real part, except above level 0 in double precision.
  const V inheritedSign = splat(T{std::same_as<R, float> || level == 0 ? -R{0} : 0, 0});
  Mask<V> anyZeros{};
  const auto reciprocal = [&](V z) {
    const auto zeros = zeroElements(z);
    anyZeros |= zeros;
    const V n = zeros ? splat(R{1}) : squaredMagnitudes(z);
    const auto kept = n >= level * level;
    const V divisor = all(kept) ? n : kept ? n : sqrt(n) * level;
    const V conjugate = splat(T{1, 0}) != 0 ? z : 0 - z;
    const V result = zeros ? flipSign(ofZero, (V)(toBits(z) & toBits(inheritedSign))) : conjugate / divisor;
    const auto rare = (outOfRange(n) | outOfRange(divisor)) & ~zeros;
    return any(rare) ? recompute(result, rare, z, [level](T element) { return wideInverse(element, level); }) : result;
  };
  mapUpward(reciprocal, dst, len, src);
  return level == 0 && any(anyZeros);
}

template <class T>
ZepsStatus thresholdLTInv(const T* src, T* dst, int len, Real<T> level) {
  if (auto error = checkMagnitudeLevel(src, dst, len, level)) return error;
  if (std::same_as<Real<T>, double> && level != level) level = 0;
  return invThresh(src, dst, len, level) ? StatusInvZeroWarning : StatusOk;
}

}  // namespace q3
