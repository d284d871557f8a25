// Phases, from one array of complex elements or two arrays of their parts.
#pragma once

#include <array>
#include <numbers>

#include "convert/multiplier.hpp"
#include "core/fp_control.hpp"
#include "core/scalar/scalar.hpp"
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

/// 1 / v from the processor's estimate r and one Newton step, r (2 - v r).
Q3_INLINE Vec<float> refinedReciprocal(Vec<float> v) {
  const Vec<float> r = _mm256_rcp_ps(v);
  return r * (2 - v * r);
}

/// atan u = u P(u^2) / Q(u^2) to within 2e-9 on [0, 1], with u = t = |im| / |re| or u = 1 / t, each quotient from a
/// refined reciprocal estimate. The other octants are reflections of that one. A lane with re = 0 carries 1 in place
/// of |re| and takes +-pi/2, or 0 with im; one with t = 0 takes 1 in place of t for the reciprocal that it does not
/// use.
Q3_INLINE Vec<float> rationalPhase(Pairs z) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr std::array p = {0.00856118929f, 0.280504555f, 1.12023401f}, q = {0.0490175895f, 0.565030992f, 1.45356715f};
  const auto [re, im] = floatParts(z);
  const auto onAxis = re == 0;
  const Vec<float> x = onAxis ? splat(1.0f) : abs(re), y = abs(im), t = refinedReciprocal(x) * y;
  const auto inOctant = t <= 1;
  const Vec<float> u = all(inOctant) ? t : inOctant ? t : refinedReciprocal(t == 0 ? splat(1.0f) : t), square = u * u;
  const auto cubic = [=](auto c) { return ((c[0] * square + c[1]) * square + c[2]) * square + 1; };
  const Vec<float> a = cubic(p) * u * refinedReciprocal(cubic(q)), theta = inOctant ? a : pi / 2 - a;
  const Vec<float> phi = flipSign(re < 0 ? pi - theta : theta, signOf(im));
  return onAxis ? flipSign(im == 0 ? splat(0.0f) : splat(pi / 2), signOf(im)) : phi;
}

/// The angle from a quadrant's diagonal taken as (pi / 4) (|re| - |im|) / (|re| + |im|), for whole radians, the
/// quotient from a refined reciprocal estimate.
Q3_INLINE Vec<float> linearPhase(Pairs z) {
  constexpr float quarterPi = std::numbers::pi / 4, threeQuarterPi = 3 * std::numbers::pi / 4;
  const auto [re, im] = floatParts(z);
  const Vec<float> x = abs(re), y = abs(im) + 1e-10f;
  const Vec<float> offset = refinedReciprocal(y + x) * flipSign(x - y, signOf(re)) * quarterPi;
  const Vec<float> angle = (re < 0 ? splat(threeQuarterPi) : splat(quarterPi)) - offset;
  const Vec<float> onImaginaryAxis = im == 0 ? splat(0.0f) : splat(2.0f);
  return flipSign(re == 0 ? onImaginaryAxis : angle, signOf(im));
}

/// The phase at factor -29 element by element: atan2 in double precision, rounded to single, times 2^29 and rounded
/// half away from zero.
inline int16_t phaseAtLastFactor(int16_t re, int16_t im) {
  const double v = float(atan2One(im, re)) * 0x1p29f;
  const float sum = float(v < 0 ? v - 0.5 : v + 0.5);
  return sum > 32767 ? 32767 : sum < -32768 ? -32768 : int16_t(sum);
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
  if (scaleFactor >= -28) {
    const float multiplier = multiplierFor<float>(scaleFactor);
    return run([=](Pairs z) { return roundToInt32(rationalPhase(z) * multiplier); });
  }
  // From -30 down every phase but 0 saturates, by the sign of im or +pi.
  if (scaleFactor < -29)
    return run([](Pairs z) {
      const auto [re, im] = widenedParts(z);
      return im < 0 ? splat(-32768) : ((im == 0) & (re >= 0)) ? splat(0) : splat(32767);
    });
  if (auto error = check(len, src..., dst)) return error;
  for (int k = 0; k < len; ++k) {
    const auto phase = [k](auto... from) {
      if constexpr (sizeof...(from) == 1) return phaseAtLastFactor(read(from + k).re..., read(from + k).im...);
      else return phaseAtLastFactor(read(from + k)...);
    };
    write(dst + k, phase(src...));
  }
  return StatusOk;
}

}  // namespace q3
