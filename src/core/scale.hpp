// The scale-factor rule: an exact integer v is stored as saturate(round(v * 2^-scaleFactor)), ties to even.
// Every int is a valid factor.
#pragma once

#include <algorithm>

#include "simd/integer.hpp"

namespace q3 {

template <std::integral Out, class Wide>
constexpr Out saturated(Wide v) {
  return Out(std::clamp<Int128>(v, minOf<Out>, maxOf<Out>));
}

/// v / 2^shift as an integer, for a shift of 1 or more. Every mode but RoundZero and RoundNear acts as RoundFin.
constexpr Int128 roundedShift(Int128 v, int shift, ZepsRoundMode mode = RoundNear) {
  if (shift >= bitsOf<Int128>) return 0;
  const UInt128 magnitude = v < 0 ? -UInt128(v) : v, tie = UInt128{1} << (shift - 1);
  const UInt128 bias = mode == RoundZero ? 0 : mode == RoundNear ? tie - 1 + (magnitude >> shift & 1) : tie;
  const auto rounded = Int128((magnitude + bias) >> shift);
  return v < 0 ? -rounded : rounded;
}

/// The rule for one value.
template <std::integral Out>
constexpr Out scaled(Int128 v, int scaleFactor, ZepsRoundMode mode = RoundNear) {
  if (scaleFactor > 0) return saturated<Out>(roundedShift(v, scaleFactor, mode));
  const int shift = -std::max(scaleFactor, -bitsOf<Out>);
  return saturated<Out>(std::clamp<Int128>(v, Int128{minOf<Out>} >> shift, (Int128{maxOf<Out>} >> shift) + 1) << shift);
}

/// v / 2^shift, rounded by `mode`, for any lane value and 0 < shift < the lane's width.
template <IntVector V, ZepsRoundMode mode = RoundNear>
class ShiftDown {
 public:
  explicit ShiftDown(int shift)
      : shift_(shift),
        fraction_(splat<Signed>((uint64_t{1} << shift) - 1)),
        tie_(splat<Signed>(uint64_t{1} << (shift - 1))) {}

  /// Quotient plus carry: adding a rounding bias first could overflow the lane.
  Q3_INLINE V operator()(V v) const {
    const V quotient = v >> shift_;
    return quotient - carry(quotient, v);
  }

  /// -1 where the value with this floored quotient and these low bits rounds up, 0 elsewhere.
  Q3_INLINE V carry(V quotient, V lowBits) const {
    const Signed fraction = (Signed)lowBits & fraction_, negative = quotient < 0;
    if constexpr (mode == RoundNear) return (V)(fraction > tie_ - ((Signed)quotient & 1));
    else if constexpr (mode == RoundZero) return (V)(negative & (fraction > 0));
    else return (V)(fraction > tie_ - 1 - negative);
  }

 private:
  using Signed = Mask<V>;
  int shift_;
  Signed fraction_, tie_;
};

/// The rule for a negative factor, on lanes that are already saturated to T.
template <std::integral T>
class SaturatingShiftUp {
  using V = Vec<T>;

 public:
  explicit SaturatingShiftUp(int scaleFactor) {
    const int shift = -std::max(scaleFactor, -std::numeric_limits<T>::digits);
    shift_ = std::min(shift, bitsOf<T> - 1);
    lowest_ = splat<V>(int64_t{minOf<T>} >> shift);
    highest_ = splat<V>(int64_t{maxOf<T>} >> shift);
  }

  Q3_INLINE V operator()(V v) const {
    return v > highest_ ? splat(maxOf<T>) : shifted(std::is_signed_v<T> ? max(v, lowest_) : v);
  }

 private:
  /// There is no shift of bytes. Pairs of them serve, once the bits that would cross over are cleared.
  Q3_INLINE V shifted(V v) const {
    if constexpr (sizeof(T) == 1) return (V)(as<uint16_t>(v & splat<V>(0xFF >> shift_)) << shift_);
    else return (V)(as<UInt<sizeof(T)>>(v) << shift_);
  }

  int shift_;
  V lowest_, highest_;
};

/// The rule for vectors, chosen once for a whole loop. Calls loop(scale), where scale() takes exact results as
/// Unpacked or Halves of Vec<Wide> and returns a Vec<Out>:
///
///   withScale<int16_t, int32_t>(scaleFactor, [=](auto scale) {
///     map([=](auto a, auto b) { return scale(widenedProduct(a, b)); }, dst, len, src1, src2);
///   });
template <std::integral Out, std::integral Wide, class Loop>
void withScale(int scaleFactor, Loop loop) {
  using V = Vec<Wide>;
  const auto run = [&](auto shift) { loop([shift](auto v) { return saturate<Out>(both(shift, v)); }); };
  if (scaleFactor == 0) return run([](V v) { return v; });
  if (scaleFactor < 0) return loop([up = SaturatingShiftUp<Out>(scaleFactor)](auto v) { return up(saturate<Out>(v)); });
  if (scaleFactor < bitsOf<Wide>) return run(ShiftDown<V>(scaleFactor));
  // Every bit is shifted out. Only the upper half of an unsigned range can still round to 1.
  if constexpr (std::is_unsigned_v<Wide>) {
    if (scaleFactor == bitsOf<Wide>) return run([](V v) { return (V)(-(v > maxOf<Wide> / 2 + 1)); });
  }
  run([](V) { return V{}; });
}

}  // namespace q3
