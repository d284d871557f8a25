#include "convert/convert.hpp"
#include "convert/multiplier.hpp"
#include "simd/cast.hpp"

namespace q3 {
namespace {

/// There is no instruction for this, so each 32-bit half becomes the last bits of a double, and only their sum rounds.
Q3_INLINE Vec<double> fromInt64(Vec<int64_t> x) {
  const auto upper = as<double>((as<uint64_t>(x) >> 32) ^ std::bit_cast<uint64_t>(0x1p84 + 0x1p63));
  const auto lower =
      as<double>(permute(as<int32_t>(x), as<int32_t>(splat(0x1p52)), [](size_t i) { return i + i % 2 * 8; }));
  // Rounding downward would make 0 negative.
  return copySign(upper - (0x1p84 + 0x1p63 + 0x1p52) + lower, as<double>(x));
}

/// x limited to the finite range of float. A NaN passes.
template <Vector V>
Q3_INLINE V withinFloat(V x) {
  constexpr Lane<V> largest = std::numeric_limits<float>::max();
  return max(splat<V>(-largest), min(splat<V>(largest), x));
}

/// 2^-scaleFactor as halving or doubling 1 so many times gives it in the current mode. Beyond the range of float each
/// further step gives what the first one there gave, so that step stands for all of them.
float halvedOrDoubled(int scaleFactor) {
  if (scaleFactor >= -127 && scaleFactor <= 149) return multiplierFor<float>(scaleFactor);
  float end = scaleFactor > 0 ? 0x1p-149f : 0x1p127f;
  asm("" : "+x"(end));  // so that the step rounds at run time
  return end * (scaleFactor > 0 ? 0.5f : 2.0f);
}

/// 2^-scaleFactor, with the factor limited to where every product is still normal. Only 16-bit integers to float
/// know no such limit.
template <class From, class To>
To multiplier(int scaleFactor) {
  constexpr int maxExponent = std::numeric_limits<To>::max_exponent;
  if constexpr (sizeof(From) == 2 && sizeof(To) == 4) return halvedOrDoubled(scaleFactor);
  else return multiplierFor<To>(std::clamp(scaleFactor, bitsOf<From> - maxExponent, maxExponent - 2));
}

}  // namespace

template <class From, std::floating_point To>
void convert(const From* src, To* dst, size_t len) {
  if constexpr (std::same_as<From, double>) {
    // Limited first, so that nothing overflows and only the conversions raise flags.
    map([](auto x) { return toFloating<To>(both([](auto h) { return withinFloat(h); }, x)); }, dst, len, src);
  } else if constexpr (std::same_as<From, int64_t>) {
    map([](auto x) { return fromInt64(x); }, dst, len, src);
  } else {
    map([](auto x) { return toFloating<To>(x); }, dst, len, src);
  }
}

template <std::integral From, std::floating_point To>
void convert(const From* src, To* dst, size_t len, int scaleFactor) {
  withMultiplier(multiplier<From, To>(scaleFactor),
                 [=](auto scale) { map([=](auto x) { return scale(toFloating<To>(x)); }, dst, len, src); });
}

template void convert(const uint8_t*, float*, size_t);
template void convert(const int8_t*, float*, size_t);
template void convert(const uint16_t*, float*, size_t);
template void convert(const int16_t*, float*, size_t);
template void convert(const UInt24*, float*, size_t);
template void convert(const Int24*, float*, size_t);
template void convert(const int32_t*, float*, size_t);
template void convert(const double*, float*, size_t);
template void convert(const int32_t*, double*, size_t);
template void convert(const int64_t*, double*, size_t);
template void convert(const float*, double*, size_t);

template void convert(const int16_t*, float*, size_t, int);
template void convert(const int32_t*, float*, size_t, int);
template void convert(const int16_t*, double*, size_t, int);
template void convert(const int32_t*, double*, size_t, int);

}  // namespace q3
