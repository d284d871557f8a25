#include "convert/convert.hpp"
#include "convert/half_codec.hpp"
#include "convert/multiplier.hpp"
#include "convert/rounding.hpp"
#include "zidezor.h"

namespace q3 {
namespace {

template <class Loop>
void withCodec(Loop loop) {
  if (ownGetFeature(ZepFeatureHalfConversion)) loop(HardwareCodec{});
  else loop(SoftwareCodec{});
}

template <ZepsRoundMode mode, class From>
void encodeAll(const From* src, ZepsHalf* dst, size_t len) {
  withCodec([=](auto codec) {
    map<8>([=](auto x) { return codec.template encode<mode>(toFloating<float>(x)); }, dst, len, src);
  });
}

/// dst[i] = saturate(rounded(src[i])) for eight halves at a time.
template <class Rounded>
void narrowAll(Rounded rounded, const ZepsHalf* src, int16_t* dst, size_t len) {
  const auto op = [=](Vec<ZepsHalf> h) {
    return saturate<int16_t>(Halves<Vec<int32_t>>{rounded(half<0>(h)), rounded(half<1>(h))});
  };
  map(op, dst, len, src);
}

/// In floating point, where the multiplier keeps every product exact. The processor's conversion runs under the
/// caller's exception masks, so an infinity that rounds out of range traps where the caller unmasked invalid
/// operations; the software path never traps.
template <ZepsRoundMode mode>
void roundAll(const ZepsHalf* src, int16_t* dst, size_t len, float multiplier) {
  withCodec([=](auto codec) {
    const auto rounded = [=](EightHalves h) {
      const Vec<float> x = codec.decode(h);
      return toInteger<int16_t, mode>(x == x ? x * multiplier : 0);
    };
    constexpr bool trapping = std::same_as<decltype(codec), HardwareCodec>;
    withFlagsButInvalid<mode, trapping>([=] { narrowAll(rounded, src, dst, len); });
  });
}

/// From the factor -15 down, by exact steps that raise no flag whatever the caller's MXCSR holds, as integers would: a
/// normal half's bits rebiased into the float of its value times 2^up, a subnormal one's fraction times 2^(up - 24),
/// then rounded by an instruction that keeps the inexact flag down.
template <ZepsRoundMode mode>
void scaleUpAll(const ZepsHalf* src, int16_t* dst, size_t len, int scaleFactor) {
  // From 2^64 on every nonzero finite half saturates, and an infinity stays a finite float.
  const int up = -std::max(scaleFactor, -64);
  const Vec<int32_t> rebias = splat((112 + up) << 23);
  const float subnormalScale = std::bit_cast<float>((127 + up - 24) << 23);
  constexpr int rounding = (mode == RoundNear ? _MM_FROUND_TO_NEAREST_INT : _MM_FROUND_TO_ZERO) | _MM_FROUND_NO_EXC;
  const auto rounded = [=](EightHalves h) {
    const Vec<int32_t> bits = widen<int32_t>(h), magnitude = bits & 0x7FFF;
    const Vec<int32_t> number = magnitude > 0x7C00 ? splat(0) : magnitude;
    const Vec<float> normal = as<float>((number << 13) + rebias),
                     subnormal = toFloating<float>(number) * subnormalScale;
    const Vec<float> whole = _mm256_round_ps(number < 0x400 ? subnormal : normal, rounding);
    // 2^15 saturates by its sign once narrowed.
    const Vec<int32_t> size = truncateToInt32(min(whole, splat(0x1p15f)));
    return as<int32_t>(_mm256_sign_epi32(raw(size), raw(bits << 16)));
  };
  narrowAll(rounded, src, dst, len);
}

}  // namespace

template <class From>
void convertToHalf(const From* src, ZepsHalf* dst, size_t len, ZepsRoundMode mode) {
  if (mode == RoundNear) encodeAll<RoundNear>(src, dst, len);
  else encodeAll<RoundZero>(src, dst, len);
}

template void convertToHalf(const float*, ZepsHalf*, size_t, ZepsRoundMode);
template void convertToHalf(const int16_t*, ZepsHalf*, size_t, ZepsRoundMode);

void convertFromHalf(const ZepsHalf* src, float* dst, size_t len) {
  withCodec([=](auto codec) { map([=](EightHalves h) { return codec.decode(h); }, dst, len, src); });
}

void convertFromHalf(const ZepsHalf* src, int16_t* dst, size_t len, ZepsRoundMode mode, int scaleFactor) {
  if (scaleFactor < -14) {
    if (mode == RoundNear) scaleUpAll<RoundNear>(src, dst, len, scaleFactor);
    else scaleUpAll<RoundZero>(src, dst, len, scaleFactor);
    return;
  }
  // Within these limits every product is exact, and beyond them no result changes.
  const float multiplier = multiplierFor<float>(std::min(scaleFactor, 40));
  if (mode == RoundNear) roundAll<RoundNear>(src, dst, len, multiplier);
  else roundAll<RoundZero>(src, dst, len, multiplier);
}

}  // namespace q3
