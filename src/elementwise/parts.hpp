// Between interleaved complex elements and a register for each part.
#pragma once

#include "simd/integer.hpp"
#include "simd/shuffle.hpp"

namespace q3 {

/// Swaps the second and third quarter of a register: the step between element order and the order of Unpacked.
template <Vector V>
Q3_INLINE V swapMiddleQuarters(V v) {
  return (V)_mm256_permute4x64_epi64(raw(v), _MM_SHUFFLE(3, 1, 2, 0));
}

/// The real (0) or imaginary (1) parts, in element order.
template <size_t which, Vector V>
Q3_INLINE V part(Halves<V> z) {
  if constexpr (FloatVector<V>) return swapMiddleQuarters(unzip<which>(z.low, z.high));
  else {
    const auto alone = [](V v) { return as<int32_t>(which ? as<uint32_t>(v) >> 16 : as<uint32_t>(v) & 0xFFFF); };
    return (V)saturate<uint16_t>(both(alone, z));
  }
}

template <Vector V>
Q3_INLINE Halves<V> fromParts(V re, V im) {
  re = swapMiddleQuarters(re), im = swapMiddleQuarters(im);
  return {zipLow(re, im), zipHigh(re, im)};
}

}  // namespace q3
