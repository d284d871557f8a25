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
/// of |re| and takes +-pi/2, or 0 with im. Where some lane has t > 1, the lanes take the reciprocal of
/// reciprocand(t, t <= 1), which must be t wherever t > 1.
template <class Reciprocand>
Q3_INLINE Vec<float> rationalPhase(Pairs z, Reciprocand reciprocand) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr std::array p = {0.00856118929f, 0.280504555f, 1.12023401f}, q = {0.0490175895f, 0.565030992f, 1.45356715f};
  const auto [re, im] = floatParts(z);
  const auto onAxis = re == 0;
  const Vec<float> x = onAxis ? splat(1.0f) : abs(re), y = abs(im), t = refinedReciprocal(x) * y;
  const auto inOctant = t <= 1;
  const Vec<float> u = all(inOctant) ? t : inOctant ? t : refinedReciprocal(reciprocand(t, inOctant)), square = u * u;
  const auto cubic = [=](auto c) { return ((c[0] * square + c[1]) * square + c[2]) * square + 1; };
  const Vec<float> a = cubic(p) * u * refinedReciprocal(cubic(q)), theta = inOctant ? a : pi / 2 - a;
  const Vec<float> phi = flipSign(re < 0 ? pi - theta : theta, signOf(im));
  return onAxis ? flipSign(im == 0 ? splat(0.0f) : splat(pi / 2), signOf(im)) : phi;
}

/// Every lane's own t, but 1 for t = 0, whose reciprocal no lane uses.
constexpr auto nonzeroReciprocand = [](Vec<float> t, auto) { return t == 0 ? splat(1.0f) : t; };

/// Each lane of a mask set where all four lanes of its half of the register are.
Q3_INLINE Vec<int32_t> allOfItsFour(Vec<int32_t> mask) {
  // In-lane shuffles of the bits themselves; the compiler would take the lanes for truth values and blend them.
  __m256 bits = _mm256_castsi256_ps(raw(mask));
  bits = _mm256_and_ps(bits, _mm256_permute_ps(bits, _MM_SHUFFLE(2, 3, 0, 1)));
  return as<int32_t>(_mm256_and_ps(bits, _mm256_permute_ps(bits, _MM_SHUFFLE(1, 0, 3, 2))));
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

/// Groups of four from the first element, and then the last 0 to 3 elements one by one, decide whether to form
/// 1 / t. A t = 0 in a group that forms it would take 1 / 0, whose refinement raises invalid, and at the end an
/// invalid flag, the caller's own too, goes with the underflow flag. Such a lane takes 1 instead and is only noted, so
/// that the flags end the same and a caller who unmasked invalid gets no trap.
template <class... Source>
ZepsStatus phase16s(float* dst, int len, Source... src) {
  constexpr uint32_t underflowFlag = 0x10;
  if (auto error = check(len, src..., dst)) return error;
  const bool dividedByZero = isolated([=] {
    bool noted = false;
    // `grouped`: the lanes that are groups of four, the others being groups of one.
    const auto phases = [&noted](Vec<int32_t> grouped) {
      return onPairs<float>([&noted, grouped](Pairs z) {
        return rationalPhase(z, [&noted, grouped](Vec<float> t, Vec<int32_t> inOctant) {
          const auto zero = t == 0;
          if (any(zero & grouped)) [[unlikely]]
            noted |= any(zero & grouped & ~allOfItsFour(inOctant));
          // By the mask itself: `zero ? 1 : t` would have the compiler compare once more for the opposite one.
          return Vec<float>(_mm256_blendv_ps(t, splat(1.0f), as<float>(zero)));
        });
      });
    };
    // The body's vectors hold two groups each, and the rest at most one more.
    const size_t rest = len % lanesOf<Vec<float>>, body = len - rest;
    mapUpward(phases(splat(-1)), dst, body, src...);
    mapUpward(phases(laneIndices<Vec<int32_t>> < (rest < 4 ? 0 : 4)), dst + body, rest, (src + body)...);
    return noted;
  });
  const uint32_t now = _mm_getcsr();
  if (dividedByZero || (now & mxcsr::invalidFlag)) _mm_setcsr(now & ~(mxcsr::invalidFlag | underflowFlag));
  return StatusOk;
}

template <class... Source>
ZepsStatus scaledPhase(int scaleFactor, int16_t* dst, int len, Source... src) {
  const auto run = [=](auto op) { return checkedMapPairs(op, dst, len, src...); };
  if (scaleFactor == 0) return run([](Pairs z) { return roundToInt32(linearPhase(z)); });
  if (scaleFactor >= 3) return run([](Pairs) { return Vec<int32_t>{}; });
  if (scaleFactor >= -28) {
    const float multiplier = multiplierFor<float>(scaleFactor);
    return run([=](Pairs z) { return roundToInt32(rationalPhase(z, nonzeroReciprocand) * multiplier); });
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
