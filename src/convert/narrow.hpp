// From the registers of wide lanes that one step loads to the single register that it stores.
#pragma once

#include "convert/packed24.hpp"
#include "simd/integer.hpp"

namespace q3 {

/// `op` applied to each register of a Vec or of nested Halves. Results of half a register are joined in pairs.
template <class Op, class V>
Q3_INLINE auto eachRegister(Op op, V v) {
  if constexpr (Vector<V>) {
    return op(v);
  } else {
    const auto low = eachRegister(op, v.low), high = eachRegister(op, v.high);
    if constexpr (sizeof low < vectorBytes) return join(low, high);
    else return Halves<std::remove_const_t<decltype(low)>>{low, high};
  }
}

/// One, two or four registers of integers as one, each lane limited to the range of To.
template <class To, class V>
Q3_INLINE auto narrow(V v) {
  if constexpr (PackedElement<To>) {
    return max(min(v, splat<V>(maxOf<To>)), splat<V>(minOf<To>));
  } else if constexpr (Vector<V>) {
    return v;
  } else if constexpr (sizeof v == 2 * vectorBytes) {
    return saturate<To>(v);
  } else {
    const auto words = [](auto pair) { return saturate<int16_t>(Unpacked<Vec<int32_t>>{pair.low, pair.high}); };
    const auto shuffled = saturate<To>(Unpacked<Vec<int16_t>>{words(v.low), words(v.high)});
    return permute(as<int32_t>(shuffled), [](size_t i) { return i / 2 + i % 2 * 4; });
  }
}

/// 16u from halfAwayTowardZero(), whose words lie 2^15 low: narrowed as signed, with bit 15 inverted. A sum from 2^31
/// on truncates to INT32_MIN, which the offset wraps to the top, so it gives the largest value as well.
template <class V>
Q3_INLINE Vec<uint16_t> narrowOffsetWords(V words) {
  return as<uint16_t>(saturate<int16_t>(words) ^ int16_t(-0x8000));
}

}  // namespace q3
