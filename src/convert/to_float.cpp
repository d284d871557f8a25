#include "convert/convert.hpp"
#include "convert/multiplier.hpp"
#include "core/fp_control.hpp"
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

/// The factor at which every product is still normal. Only 16-bit integers to float know no such limit.
template <class From, class To>
int limitedFactor(int scaleFactor) {
  constexpr int maxExponent = std::numeric_limits<To>::max_exponent;
  if constexpr (sizeof(From) == 2 && sizeof(To) == 4) return scaleFactor;
  else return std::clamp(scaleFactor, bitsOf<From> - maxExponent, maxExponent - 2);
}

}  // namespace

template <class From, std::floating_point To>
void convert(const From* src, To* dst, size_t len) {
  if constexpr (std::same_as<From, double>) {
    // Limiting the floats costs less, but min and max would flush subnormal ones under denormals-are-zero alone.
    if ((_mm_getcsr() & (mxcsr::denormalsAreZero | mxcsr::flushToZero)) == mxcsr::denormalsAreZero)
      return map([](auto x) { return toFloating<To>(both([](auto h) { return withinFloat(h); }, x)); }, dst, len, src);
    // Here the conversion may overflow before the limit. That exception is masked and its flag hidden.
    const ScopedMxcsr guard(mxcsr::overflowMask, mxcsr::overflowMask, mxcsr::overflowFlag);
    isolated([=] { map([](auto x) { return withinFloat(toFloating<To>(x)); }, dst, len, src); });
  } else if constexpr (std::same_as<From, int64_t>) {
    map([](auto x) { return fromInt64(x); }, dst, len, src);
  } else {
    map([](auto x) { return toFloating<To>(x); }, dst, len, src);
  }
}

template <std::integral From, std::floating_point To>
void convert(const From* src, To* dst, size_t len, int scaleFactor) {
  withMultiplier(multiplierFor<To>(limitedFactor<From, To>(scaleFactor)),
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
