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
  if (mode == RoundNear) loop(ShiftDown<V, RoundNear>(scaleFactor));
  else if (mode == RoundZero) loop(ShiftDown<V, RoundZero>(scaleFactor));
  else loop(ShiftDown<V, RoundFin>(scaleFactor));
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
