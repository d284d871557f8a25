// Rounding floating-point lanes to integers.
#pragma once

#include "convert/packed24.hpp"
#include "core/fp_control.hpp"
#include "simd/cast.hpp"
#include "simd/floating.hpp"
#include "simd/integer.hpp"

namespace q3 {

/// Runs a loop over toInteger() with no trap and no flag for NaN and values out of range, and with the rounding control
/// that `control` needs: to nearest, toward zero for RoundFin, and whatever the caller has for RoundZero. Where a field
/// had to change, or the loop raised the invalid flag, the caller gets its whole word back; otherwise the flags that
/// the loop raised stay.
template <ZepsRoundMode control = RoundNear, class Loop>
void withQuietRounding(Loop loop) {
  constexpr uint32_t rounding = control == RoundFin ? mxcsr::towardZero : mxcsr::toNearest;
  constexpr uint32_t fields = (control == RoundZero ? 0 : mxcsr::rounding) | mxcsr::invalidMask;
  const ScopedMxcsr guard(rounding | mxcsr::invalidMask, fields, mxcsr::invalidFlag);
  isolated(loop);
}

/// Runs a loop rounding to nearest for RoundNear, with no trap or, if `trapping`, under the caller's exception masks.
/// Afterwards the caller has its controls back and keeps every flag that the loop raised but the invalid one.
template <ZepsRoundMode mode, bool trapping, class Loop>
void withFlagsButInvalid(Loop loop) {
  const uint32_t before = _mm_getcsr();
  const uint32_t needed =
      (mode == RoundNear ? before & ~mxcsr::rounding : before) | (trapping ? 0 : mxcsr::invalidMask);
  if (needed != before) _mm_setcsr(needed);
  isolated(loop);
  const uint32_t now = _mm_getcsr(), raised = now & mxcsr::flags & ~(mxcsr::invalidFlag & ~before);
  if (const uint32_t after = (before & ~mxcsr::flags) | raised; after != now) _mm_setcsr(after);
}

/// The frame of the kernels that round half away from zero one lane at a time: rounding toward zero under the caller's
/// exception masks, so that NaN and values out of range trap where the caller unmasked the invalid exception.
/// Afterwards the caller has its rounding control back, and the flags that the loop raised unless one was the invalid
/// flag, which takes them all back. The caller's denormals-are-zero setting stays as it was in either case.
template <class Loop>
void withTruncationKeepingFlags(Loop loop) {
  const uint32_t before = _mm_getcsr();
  const uint32_t needed = (before & ~mxcsr::rounding) | mxcsr::towardZero;
  if (needed != before) _mm_setcsr(needed);
  isolated(loop);
  const uint32_t now = _mm_getcsr();
  const uint32_t after = now & ~before & mxcsr::invalidFlag ? before : (before & ~mxcsr::flags) | (now & mxcsr::flags);
  if (after != now) _mm_setcsr(after);
}

/// y rounded half away from zero under rounding toward zero, as y + 1/2 with the sign of y, truncated: the sum reaches
/// the next integer only where the exact sum does. The bound comes first, and its operand order decides a NaN: the
/// lower bound for floats to 16s, the upper one for 8u, 8s and from doubles, 0 for 16u, whose values are bounded from
/// below only. Floats to 32s have no bound:
/// a sum from 2^31 on, a NaN with its sign bit clear included, gives the largest integer.
template <class To, FloatVector V>
Q3_INLINE auto halfAwayTowardZero(V y) {
  using T = Lane<V>;
  const V highest = splat<V>(T(maxOf<To>));
  if constexpr (std::same_as<To, uint16_t>) y = max(y, splat<V>(T(0)));
  else if constexpr (std::same_as<To, int16_t> && sizeof(T) == 4) y = min(highest, y);
  else if constexpr (sizeof(To) == 1 || sizeof(T) == 8) y = min(y, highest);
  const V sum = y + (std::same_as<To, uint8_t> ? splat<V>(T(0.5)) : copySign(splat<V>(T(0.5)), y));
  const auto truncated = truncateToInt32(sum);
  if constexpr (sizeof(To) == 4 && sizeof(T) == 4) return truncated ^ (toBits(sum) >= std::bit_cast<int32_t>(0x1p31f));
  else if constexpr (std::same_as<To, uint16_t>) return wrappingAdd(truncated, splat<Vec<int32_t>>(-0x8000));
  else return truncated;
}

/// A value whose truncation is y rounded with ties away from zero. The addend is the last number below one half: that
/// still carries a tie up to the next integer, while one half itself would also carry the tie's lower neighbour.
template <FloatVector V>
Q3_INLINE V pushedOutward(V y) {
  constexpr Lane<V> almostHalf = Lane<V>(0.5) - std::numeric_limits<Lane<V>>::epsilon() / 4;
  return y + flipSign(splat(almostHalf), signOf(y));
}

/// Whether a NaN gives the largest To instead of the smallest.
template <class From, class To, ZepsRoundMode mode>
constexpr bool nanGivesMax = mode == RoundFin && (sizeof(From) == 8 || sizeof(To) == 1);

/// A finite y rounded by `mode` by exact steps, which no rounding control changes. Rounding off a fraction raises the
/// inexact flag. Half away from zero adds the truncation of twice the fraction left: +-1 from one half on, else 0.
template <ZepsRoundMode mode>
Q3_INLINE Vec<double> roundedExactly(Vec<double> y) {
  const Vec<double> whole = _mm256_round_pd(y, mode == RoundNear ? _MM_FROUND_TO_NEAREST_INT : _MM_FROUND_TO_ZERO);
  if constexpr (mode == RoundFin) return whole + _mm256_round_pd((y - whole) * 2, _MM_FROUND_TO_ZERO);
  else return whole;
}

/// y rounded by `mode` to 64 bits by exact steps alone, so under any rounding control and with no change to it: from
/// 2^63 on the largest integer, below -2^63 and NaN the smallest. The flags are those of the steps: inexact where a
/// fraction is rounded off, and invalid only for a signaling NaN. The ranges are told by the bits, since compilers do
/// not keep an ordered floating-point comparison quiet. There is no instruction for the conversion, so the integer is
/// read off the last bits of exact sums: in one piece if it is small, else in two pieces of 32 bits.
template <ZepsRoundMode mode>
Q3_INLINE Vec<int64_t> toInt64Exactly(Vec<double> y) {
  const auto bits = toBits(y), magnitude = bits & INT64_MAX;
  const auto fromBits = [](double x) { return splat<Vec<int64_t>>(std::bit_cast<int64_t>(x)); };
  const auto exactBits = [](Vec<double> v) { return toBits(v + 0x1.8p52) - toBits(splat(0x1.8p52)); };
  if (all(magnitude < fromBits(0x1p51))) [[likely]]
    return exactBits(roundedExactly<mode>(y));
  // Only a signaling NaN raises the invalid flag here.
  const auto nan = toBits(Vec<double>(_mm256_cmp_pd(y, y, _CMP_UNORD_Q)));
  const auto high = ~nan & (bits >= fromBits(0x1p63)), lowOrNan = nan | ((bits < 0) & (magnitude > fromBits(0x1p63)));
  const Vec<double> whole = roundedExactly<mode>(_mm256_andnot_pd(Vec<double>(high | lowOrNan), y));
  const Vec<double> upper = _mm256_round_pd(whole * 0x1p-32, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
  const auto integer = (exactBits(upper) << 32) + exactBits(whole - upper * 0x1p32);
  return high ? splat<Vec<int64_t>>(INT64_MAX) : lowOrNan ? splat<Vec<int64_t>>(INT64_MIN) : integer;
}

/// y rounded by `mode` in 32-bit lanes. A result may still lie below the range of To.
template <class To, ZepsRoundMode mode, FloatVector V>
Q3_INLINE auto toInteger(V y) {
  using From = Lane<V>;
  const auto rounded = [](V v) { return mode == RoundNear ? roundToInt32(v) : truncateToInt32(v); };
  if constexpr (mode == RoundFin) y = pushedOutward(y);
  if constexpr (sizeof(To) == sizeof(From)) {
    // No float equals INT32_MAX, so the overflows are turned from INT32_MIN into it. A NaN goes by its sign.
    return rounded(y) ^ (toBits(y) >= std::bit_cast<int32_t>(0x1p31f));
  } else {
    const V highest = splat<V>(maxOf<To>);
    return rounded(nanGivesMax<From, To, mode> ? min(y, highest) : min(highest, y));
  }
}

/// y rounded half away from zero and bounded to To, by exact steps alone: no rounding control matters, and only a
/// signaling NaN raises a flag. A NaN gives the upper bound.
template <class To>
Q3_INLINE Vec<int32_t, 4> halfAwayExactly(Vec<double> y) {
  const Vec<double> upper = splat(double(maxOf<To>)), lower = splat(double(minOf<To>));
  const Vec<double> quiet = _mm256_blendv_pd(y, upper, _mm256_cmp_pd(y, y, _CMP_UNORD_Q));
  const Vec<double> bounded = min(max(quiet, lower), upper);
  const Vec<double> whole = _mm256_round_pd(bounded, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  const auto half = abs(bounded - whole) >= 0.5;
  return truncateToInt32(whole + (half ? copySign(splat(1.0), bounded) : splat(0.0)));
}

}  // namespace q3
