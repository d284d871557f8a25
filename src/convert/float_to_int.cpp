#include "convert/convert.hpp"
#include "convert/multiplier.hpp"
#include "convert/narrow.hpp"
#include "convert/rounding.hpp"

namespace q3 {
namespace {

/// Each family treats extreme scale factors in its own way.
template <class From, class To, ZepsRoundMode mode>
From limitedMultiplier(int scaleFactor) {
  if constexpr (sizeof(To) == 8) return multiplierFor<From>(scaleFactor);
  else if constexpr (sizeof(From) == 8) return multiplierFor<From>(std::clamp(scaleFactor, -1008, 1022));
  else if constexpr (mode == RoundFin && (sizeof(To) == 1 || std::same_as<To, uint16_t>))
    return std::min(multiplierFor<From>(scaleFactor), maxOf<From>);
  else return scaleFactor >= 127 ? 0 : multiplierFor<From>(std::max(scaleFactor, -127));
}

/// Calls loop(scale) with the family's multiplier. A zero multiplier makes infinities NaN, which convert by the NaN
/// rule; the 64-bit destination keeps its infinities whatever the multiplier, and multiplies by 1 too, which raises
/// the denormal flag of a subnormal element.
template <class To, class From, class Loop>
void withScale(From multiplier, Loop loop) {
  if constexpr (sizeof(To) < 8) {
    if (multiplier == 0) return loop([](Vec<From> x) { return x * From{0}; });
  } else if (multiplier == 1) {
    return loop([](Vec<From> x) {
      Vec<From> one = splat(From{1});
      asm("" : "+x"(one));  // kept from folding x * 1 into x
      return x * one;
    });
  }
  withMultiplier(multiplier, loop);
}

template <ZepsRoundMode mode, class From, class To>
void roundAll(const From* src, To* dst, size_t len, int scaleFactor) {
  // Floats to 16s and 32s round half away from zero under rounding toward zero; the other kernels need rounding to
  // nearest for it.
  // RoundFin rounds under truncation: floats to 16s and 32s a vector at a time, with the whole word back for a caller
  // who had another rounding control; floats to 8u, 8s and 16u, and doubles to 32s, a lane at a time, leaving that
  // caller its flags. Doubles to at most 16 bits do it in exact steps that need no rounding control at all, and so
  // do doubles to 64s in every mode.
  constexpr bool byVector = mode == RoundFin && sizeof(From) == 4 && std::is_signed_v<To> && sizeof(To) >= 2;
  constexpr bool byLane = mode == RoundFin && (sizeof(From) == 4 ? !byVector : std::same_as<To, int32_t>);
  constexpr bool exactly = (mode == RoundFin && sizeof(From) == 8 && sizeof(To) <= 2) || sizeof(To) == 8;
  constexpr ZepsRoundMode control = mode == RoundZero ? RoundZero : byVector ? RoundFin : RoundNear;
  const auto body = [=] {
    withScale<To>(limitedMultiplier<From, To, mode>(scaleFactor), [=](auto scale) {
      const auto rounded = [=](Vec<From> x) {
        if constexpr (byVector || byLane) return halfAwayTowardZero<To>(scale(x));
        else if constexpr (sizeof(To) == 8) return toInt64Exactly<mode>(scale(x));
        else if constexpr (exactly) return halfAwayExactly<To>(scale(x));
        else return toInteger<To, mode>(scale(x));
      };
      map<conversionStep<From, To>>(
          [=](auto x) {
            if constexpr (byLane && std::same_as<To, uint16_t>) return narrowOffsetWords(eachRegister(rounded, x));
            else return narrow<To>(eachRegister(rounded, x));
          },
          dst, len, src);
    });
  };
  if constexpr (exactly) body();
  else if constexpr (byLane) withTruncationKeepingFlags(body);
  else withQuietRounding<control>(body);
}

/// Floats to three bytes, rounded to nearest. A NaN gives a bound by its position: the lower one in arrays of fewer
/// than 128 elements; in longer ones the upper one, but 0 among the last 8 + len % 8 elements. From factor 127 on the
/// multiplier is 0, which makes infinities NaN too.
template <PackedElement To>
void roundToPacked(const float* src, To* dst, size_t len, int scaleFactor) {
  const float multiplier = limitedMultiplier<float, To, RoundNear>(scaleFactor);
  const auto convertAll = [=](auto scale) {
    const auto run = [=](size_t first, size_t count, int32_t nanResult) {
      const auto rounded = [=](Vec<float> x) {
        const Vec<float> y = scale(x);
        return y == y ? narrow<To>(toInteger<To, RoundNear>(y)) : splat<Vec<int32_t>>(nanResult);
      };
      map<conversionStep<float, To>>(rounded, dst + first, count, src + first);
    };
    if (len < 128) return run(0, len, minOf<To>);
    const size_t tail = 8 + len % 8;
    run(0, len - tail, maxOf<To>);
    run(len - tail, tail, 0);
  };
  withQuietRounding([=] {
    if (multiplier == 1) convertAll([](Vec<float> x) { return x; });
    else convertAll([=](Vec<float> x) { return x * multiplier; });
  });
}

}  // namespace

template <std::floating_point From, IntegerElement To>
void convert(const From* src, To* dst, size_t len, ZepsRoundMode mode, int scaleFactor) {
  if constexpr (PackedElement<To>) roundToPacked(src, dst, len, scaleFactor);
  else if (mode == RoundNear) roundAll<RoundNear>(src, dst, len, scaleFactor);
  else if (mode == RoundZero) roundAll<RoundZero>(src, dst, len, scaleFactor);
  else roundAll<RoundFin>(src, dst, len, scaleFactor);
}

template void convert(const float*, uint8_t*, size_t, ZepsRoundMode, int);
template void convert(const float*, int8_t*, size_t, ZepsRoundMode, int);
template void convert(const float*, uint16_t*, size_t, ZepsRoundMode, int);
template void convert(const float*, int16_t*, size_t, ZepsRoundMode, int);
template void convert(const float*, UInt24*, size_t, ZepsRoundMode, int);
template void convert(const float*, Int24*, size_t, ZepsRoundMode, int);
template void convert(const float*, int32_t*, size_t, ZepsRoundMode, int);
template void convert(const double*, uint8_t*, size_t, ZepsRoundMode, int);
template void convert(const double*, int8_t*, size_t, ZepsRoundMode, int);
template void convert(const double*, uint16_t*, size_t, ZepsRoundMode, int);
template void convert(const double*, int16_t*, size_t, ZepsRoundMode, int);
template void convert(const double*, int32_t*, size_t, ZepsRoundMode, int);
template void convert(const double*, int64_t*, size_t, ZepsRoundMode, int);

}  // namespace q3
