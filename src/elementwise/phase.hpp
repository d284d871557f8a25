// Phases, from one array of complex elements or two arrays of their parts.
#pragma once

#include <array>
#include <numbers>

#include "convert/multiplier.hpp"
#include "core/fp_control.hpp"
#include "elementwise/blocks.hpp"
#include "elementwise/elementwise.hpp"
#include "elementwise/parts.hpp"
#include "simd/cast.hpp"
#include "simd/floating.hpp"
#include "vmath/vmath.hpp"

namespace q3 {

template <std::floating_point T>
ZepsStatus phase(T* dst, int len, const T* srcRe, const T* srcIm) {
  return vmath::atan2<T, vmath::Accuracy::low>(srcIm, srcRe, dst, len);
}

template <std::floating_point T>
ZepsStatus phase(T* dst, int len, const Complex<T>* src) {
  if (auto error = check(len, src, dst)) return error;
  forEachBlock<blockLength<T>>(len, [=](size_t at, size_t count) {
    alignas(vectorBytes) T re[blockLength<T>], im[blockLength<T>];
    splitComplex(src + at, re, im, count);
    phase(dst + at, count, re, im);
  });
  return StatusOk;
}

Q3_INLINE Parts<Vec<float>> floatParts(Pairs z) {
  const auto [re, im] = widenedParts(z);
  return {toFloating<float>(re), toFloating<float>(im)};
}

/// atan u = u P(u^2) / Q(u^2) to within 2e-9 on [0, 1]. The other octants are reflections of that one. Worst error
/// 4.56 ulp, at (24541, -25140), where the phase is pi / 2 - atan u.
Q3_INLINE Vec<float> rationalPhase(Pairs z) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr std::array p = {0.00856118929f, 0.280504555f, 1.12023401f}, q = {0.0490175895f, 0.565030992f, 1.45356715f};
  const auto [re, im] = floatParts(z);
  const Vec<float> x = abs(re), y = abs(im), u = min(x, y) / max(max(x, y), splat(1.0f)), square = u * u;
  const auto cubic = [=](auto c) { return ((c[0] * square + c[1]) * square + c[2]) * square + 1; };
  const Vec<float> inOctant = cubic(p) * u / cubic(q), inQuadrant = y <= x ? inOctant : pi / 2 - inOctant;
  return flipSign(re < 0 ? pi - inQuadrant : inQuadrant, signOf(im));
}

/// The angle from a quadrant's diagonal taken as (pi / 4) (|re| - |im|) / (|re| + |im|), for whole radians.
Q3_INLINE Vec<float> linearPhase(Pairs z) {
  constexpr float quarterPi = std::numbers::pi / 4, threeQuarterPi = 3 * std::numbers::pi / 4;
  const auto [re, im] = floatParts(z);
  const Vec<float> x = abs(re), y = abs(im) + 1e-10f, offset = flipSign(x - y, signOf(re)) / (x + y) * quarterPi;
  const Vec<float> angle = (re < 0 ? splat(threeQuarterPi) : splat(quarterPi)) - offset;
  const Vec<float> onImaginaryAxis = im == 0 ? splat(0.0f) : splat(2.0f);
  return flipSign(re == 0 ? onImaginaryAxis : angle, signOf(im));
}

/// At the end an invalid flag, the caller's own too, goes, and the underflow flag with it.
template <class... Source>
ZepsStatus phase16s(float* dst, int len, Source... src) {
  constexpr uint32_t underflowFlag = 0x10;
  const ZepsStatus status =
      isolated([=] { return checkedMapPairs([](Pairs z) { return rationalPhase(z); }, dst, len, src...); });
  if (status == StatusOk)
    if (const uint32_t now = _mm_getcsr(); now & mxcsr::invalidFlag)
      _mm_setcsr(now & ~(mxcsr::invalidFlag | underflowFlag));
  return status;
}

template <class... Source>
ZepsStatus scaledPhase(int scaleFactor, int16_t* dst, int len, Source... src) {
  const auto run = [=](auto op) { return checkedMapPairs(op, dst, len, src...); };
  if (scaleFactor == 0) return run([](Pairs z) { return roundToInt32(linearPhase(z)); });
  if (scaleFactor >= 3) return run([](Pairs) { return Vec<int32_t>{}; });
  // From -30 down, every phase but 0 saturates.
  const float multiplier = multiplierFor<float>(std::max(scaleFactor, -30));
  if (scaleFactor >= -28) return run([=](Pairs z) { return roundToInt32(rationalPhase(z) * multiplier); });
  return run([=](Pairs z) {
    const Vec<float> scaled = rationalPhase(z) * multiplier;
    return truncateToInt32(copySign(min(abs(scaled) + 0.5f, splat(32768.0f)), scaled));
  });
}

}  // namespace q3
