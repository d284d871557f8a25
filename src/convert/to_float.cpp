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

/// Limited first, so that nothing overflows and only the conversions raise flags.
void limitThenNarrow(const double* src, float* dst, size_t len) {
  map([](auto x) { return toFloating<float>(both([](auto h) { return withinFloat(h); }, x)); }, dst, len, src);
}

/// Narrowed as they are, a stretch at a time, until a float comes out at an end of the range or beyond it, the only
/// places where limiting first changes a value or a flag: it makes a rounding or an overflow to the end exact, and a
/// quiet NaN raises invalid in the limits. @return whether none did.
bool narrowedUnlessAtTheEnds(const double* src, float* dst, size_t len) {
  constexpr size_t stretch = 1024;
  for (size_t i = 0; i < len; i += stretch) {
    Vec<int32_t> largest{};
    const auto narrowed = [&](auto x) {
      const Vec<float> floats = toFloating<float>(x);
      largest = max(largest, toBits(abs(floats)));
      return floats;
    };
    map(narrowed, dst + i, std::min(stretch, len - i), src + i);
    if (any(largest >= std::bit_cast<int32_t>(maxOf<float>))) return false;
  }
  return true;
}

/// Limiting costs as much as narrowing, and the ends of the range are rare. So where neither an overflow nor an
/// inexact result can trap, the doubles are narrowed as they are, and only a call that reached an end gets its flags
/// back and limits and narrows them all again. Reading MXCSR costs about as much as limiting 400 doubles, and a
/// destination over the source would have lost them by then.
void narrowDoubles(const double* src, float* dst, size_t len) {
  constexpr uint32_t inexactMask = 0x1000, quiet = mxcsr::overflowMask | inexactMask;
  constexpr size_t worthReading = 512;
  const auto address = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  if (len < worthReading || (address(dst) < address(src + len) && address(src) < address(dst + len)))
    return limitThenNarrow(src, dst, len);
  const uint32_t entry = _mm_getcsr();
  if ((entry & quiet) != quiet) return limitThenNarrow(src, dst, len);
  if (isolated([=] { return narrowedUnlessAtTheEnds(src, dst, len); })) return;
  _mm_setcsr(entry);
  isolated([=] { return limitThenNarrow(src, dst, len), 0; });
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
    narrowDoubles(src, dst, len);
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
