#include "convert/convert.hpp"
#include "convert/narrow.hpp"
#include "core/scale.hpp"

namespace q3 {
namespace {

/// v * 2^shift wherever that fits Out, a narrower type, and a value at or beyond the same end of its range elsewhere.
/// Unlike SaturatingShiftUp it works before the narrowing, so it also serves the 24-bit types, which have no lanes.
template <IntVector V, class Out>
class ShiftUp {
 public:
  /// 0 < shift <= the width of Out.
  explicit ShiftUp(int shift)
      : shift_(shift),
        lowest_(splat<V>(std::is_signed_v<Lane<V>> ? int64_t{minOf<Out>} >> shift : 0)),
        highest_(splat<V>((int64_t{maxOf<Out>} >> shift) + 1)) {}

  Q3_INLINE V operator()(V v) const { return min(max(v, lowest_), highest_) << shift_; }

 private:
  int shift_;
  V lowest_, highest_;
};

/// x / 2^shift, rounded and saturated, for 64-bit x and 0 < shift < 32, in the 32-bit halves of eight lanes. A
/// quotient beyond the range gives the bound of its sign however it rounds, so only the others need rounding, and
/// their low halves suffice.
template <ZepsRoundMode mode>
class NarrowingShiftDown {
 public:
  explicit NarrowingShiftDown(int shift) : shift_(shift), down_(shift) {}

  Q3_INLINE Vec<int32_t> operator()(Halves<Vec<int64_t>> x) const {
    // Lanes 0 1 4 5 2 3 6 7. As floats, they are split by one instruction each.
    const auto a = as<float>(x.low), b = as<float>(x.high);
    const auto low = as<int32_t>(unzip<0>(a, b)), high = as<int32_t>(unzip<1>(a, b)), sign = high >> 31;
    const auto quotient = as<int32_t>(as<uint32_t>(low) >> shift_ | as<uint32_t>(high) << (32 - shift_));
    // Rounding only adds one, and max() takes back its wrap at the top.
    const Vec<int32_t> rounded = max(quotient, wrappingSub(quotient, down_.carry(quotient, low)));
    const Vec<int32_t> result = high >> (shift_ - 1) == sign ? rounded : sign ^ maxOf<int32_t>;
    return as<int32_t>(permute(as<int64_t>(result), [](size_t i) { return i % 2 * 2 + i / 2; }));
  }

 private:
  int shift_;
  ShiftDown<Vec<int32_t>, mode> down_;
};

/// body(rounding), with the mode as a constant. Every mode but RoundZero and RoundNear acts as RoundFin.
template <class Body>
void withRounding(ZepsRoundMode mode, Body body) {
  if (mode == RoundNear) body(std::integral_constant<ZepsRoundMode, RoundNear>{});
  else if (mode == RoundZero) body(std::integral_constant<ZepsRoundMode, RoundZero>{});
  else body(std::integral_constant<ZepsRoundMode, RoundFin>{});
}

/// Calls loop(shift), where shift() scales a V and leaves only the saturation to the range of To.
template <class V, class To, class Loop>
void withShift(ZepsRoundMode mode, int scaleFactor, Loop loop) {
  constexpr int width = bitsOf<Lane<V>>;
  if (width == 64) scaleFactor = std::min(scaleFactor, 63);
  if (scaleFactor == 0) return loop([](V x) { return x; });
  if (scaleFactor < 0) return loop(ShiftUp<V, To>(-std::max(scaleFactor, -bitsOf<To>)));
  if (scaleFactor >= width) {
    // Every bit is shifted out. At best the most negative value is still a tie.
    const V tie = splat<V>(scaled<Lane<V>>(minOf<Lane<V>>, scaleFactor, mode));
    return loop([=](V x) { return (V)(x == minOf<Lane<V>>)&tie; });
  }
  withRounding(mode, [=](auto rounding) { loop(ShiftDown<V, rounding>(scaleFactor)); });
}

template <class To, class V>
Q3_INLINE auto resized(V x) {
  if constexpr (sizeof x > vectorBytes) return saturate<To>(x);
  else if constexpr (sizeof x < vectorBytes) return widen<To>(x);
  else if constexpr (std::same_as<To, uint8_t>) return max(x, V{});
  else return x;
}

}  // namespace

template <std::integral From, IntegerElement To>
void convert(const From* src, To* dst, size_t len, ZepsRoundMode mode, int scaleFactor) {
  if constexpr (sizeof(From) == 8 && std::same_as<To, int32_t>) {
    if (scaleFactor > 0 && scaleFactor < 32) {
      return withRounding(mode, [=](auto rounding) { map(NarrowingShiftDown<rounding>(scaleFactor), dst, len, src); });
    }
  }
  // Bytes cannot be shifted, so they take a detour through 16 bits.
  using V = Vec<std::conditional_t<sizeof(From) == 1, int16_t, From>>;
  withShift<V, To>(mode, scaleFactor, [=](auto shift) {
    const auto op = [=](auto x) {
      if constexpr (sizeof(From) == 1) return saturate<To>(both(shift, unpack(x)));
      else return narrow<To>(eachRegister(shift, x));
    };
    map<conversionStep<From, To>>(op, dst, len, src);
  });
}

template <IntegerElement From, std::integral To>
void convert(const From* src, To* dst, size_t len) {
  map([](auto x) { return resized<To>(x); }, dst, len, src);
}

template void convert(const uint8_t*, int8_t*, size_t, ZepsRoundMode, int);
template void convert(const int16_t*, int8_t*, size_t, ZepsRoundMode, int);
template void convert(const int32_t*, int16_t*, size_t, ZepsRoundMode, int);
template void convert(const int32_t*, Int24*, size_t, ZepsRoundMode, int);
template void convert(const uint32_t*, UInt24*, size_t, ZepsRoundMode, int);
template void convert(const int64_t*, int32_t*, size_t, ZepsRoundMode, int);

template void convert(const int8_t*, uint8_t*, size_t);
template void convert(const int8_t*, int16_t*, size_t);
template void convert(const int16_t*, int32_t*, size_t);
template void convert(const Int24*, int32_t*, size_t);
template void convert(const UInt24*, uint32_t*, size_t);
template void convert(const int32_t*, int16_t*, size_t);

}  // namespace q3
