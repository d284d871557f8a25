// Between interleaved complex elements and a register for each part.
#pragma once

#include "core/check.hpp"
#include "simd/integer.hpp"
#include "simd/shuffle.hpp"

namespace q3 {

/// Swaps the second and third quarter of a register: the step between element order and the order of Unpacked.
template <Vector V>
Q3_INLINE V swapMiddleQuarters(V v) {
  return (V)_mm256_permute4x64_epi64(raw(v), _MM_SHUFFLE(3, 1, 2, 0));
}

/// Two vectors of complex elements with their 16-byte pieces in the order 0 2 | 1 3, the order of Unpacked: an unzip
/// then leaves the parts in element order without a shuffle across the halves of a register.
template <ComplexElement Z>
Q3_INLINE Halves<Vec<Z>> loadCrossed(const Z* z) {
  constexpr size_t piece = 16 / sizeof(Z);
  return {join(load<piece>(z), load<piece>(z + 2 * piece)), join(load<piece>(z + piece), load<piece>(z + 3 * piece))};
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

template <class V>
struct Parts {
  V re, im;
};

/// dst[i] = op(src[i].re, src[i].im) on floating-point elements. `op` returns Parts and sees its lanes in no set order.
template <class Op, class Z>
ZepsStatus checkedMapParts(Op op, const Z* src, Z* dst, int len) {
  const auto onParts = [=](Halves<Vec<Z>> z) {
    const auto [re, im] = op(unzip<0>(z.low, z.high), unzip<1>(z.low, z.high));
    return Halves<Vec<Z>>{zipLow(re, im), zipHigh(re, im)};
  };
  return checkedMap<lanesOf<Vec<Z>>>(onParts, dst, len, src);
}

/// Eight complex 16-bit elements, one in each 32 bits.
using Pairs = Vec<ZepsComplex16s>;

Q3_INLINE Parts<Vec<int32_t>> widenedParts(Pairs z) {
  return {as<int32_t>(as<uint32_t>(z) << 16) >> 16, as<int32_t>(z) >> 16};
}

/// The parts side by side again, ready to be narrowed to Pairs.
Q3_INLINE Unpacked<Vec<int32_t>> pairedUp(Parts<Vec<int32_t>> z) { return {zipLow(z.re, z.im), zipHigh(z.re, z.im)}; }

/// a.re * b.re + a.im * b.im. The one sum that does not fit, 2^31, wraps to INT32_MIN.
Q3_INLINE Vec<int32_t> dot(Pairs a, Pairs b) { return as<int32_t>(_mm256_madd_epi16(raw(a), raw(b))); }

/// `op` as map() calls it with an array of complex 16-bit elements or two arrays of their parts. `op` takes Pairs and
/// returns floats, or 32-bit integers that are saturated to Out here.
template <class Out, class Op>
Q3_INLINE auto onPairs(Op op) {
  return [=](auto... x) {
    if constexpr (sizeof...(x) == 1 && sizeof(Out) == 4) return op(x...);
    else if constexpr (sizeof...(x) == 1) return saturate<Out>(both(op, x...));
    else if constexpr (sizeof(Out) == 4) return op(join(zipLow(x...), zipHigh(x...)));
    else return saturate<Out>(both(op, Unpacked<Pairs>{zipLow(x...), zipHigh(x...)}));
  };
}

/// dst[i] = op(z[i]), from an array of complex 16-bit elements or two arrays of their parts, as onPairs() calls `op`.
template <class Op, class Out, class... Source>
ZepsStatus checkedMapPairs(Op op, Out* dst, int len, Source... src) {
  return checkedMap(onPairs<Out>(op), dst, len, src...);
}

}  // namespace q3
