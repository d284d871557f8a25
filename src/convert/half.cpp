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

template <ZepsRoundMode mode>
void roundAll(const ZepsHalf* src, int16_t* dst, size_t len, float multiplier) {
  withCodec([=](auto codec) {
    const auto rounded = [=](EightHalves h) {
      const Vec<float> x = codec.decode(h);
      return toInteger<int16_t, mode>(x == x ? x * multiplier : 0);
    };
    const auto op = [=](Vec<ZepsHalf> h) {
      return saturate<int16_t>(Halves<Vec<int32_t>>{rounded(half<0>(h)), rounded(half<1>(h))});
    };
    withFlagsButInvalid<mode>([=] { map(op, dst, len, src); });
  });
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
  // Within these limits every product is exact, and beyond them no result changes.
  const float multiplier = multiplierFor<float>(std::clamp(scaleFactor, -40, 40));
  if (mode == RoundNear) roundAll<RoundNear>(src, dst, len, multiplier);
  else roundAll<RoundZero>(src, dst, len, multiplier);
}

}  // namespace q3
