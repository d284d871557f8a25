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

template <ZepsRoundMode mode, class From, class To>
void roundAll(const From* src, To* dst, size_t len, int scaleFactor) {
  withQuietRounding([=] {
    withMultiplier(limitedMultiplier<From, To, mode>(scaleFactor), [=](auto scale) {
      const auto rounded = [=](Vec<From> x) { return toInteger<To, mode>(scale(x)); };
      map<conversionStep<From, To>>([=](auto x) { return narrow<To>(eachRegister(rounded, x)); }, dst, len, src);
    });
  });
}

}  // namespace

template <std::floating_point From, IntegerElement To>
void convert(const From* src, To* dst, size_t len, ZepsRoundMode mode, int scaleFactor) {
  if (mode == RoundNear) roundAll<RoundNear>(src, dst, len, scaleFactor);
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
