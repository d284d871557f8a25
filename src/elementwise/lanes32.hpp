// Integer elements of any width, computed in 32-bit lanes.
#pragma once

#include "simd/integer.hpp"

namespace q3 {

/// `op`, from Vec<int32_t> to Vec<int32_t>, on as many elements as a Vec<Out> holds. The results are saturated.
template <class Out, class Op, class V>
Q3_INLINE Vec<Out> inLanes32(Op op, V x) {
  if constexpr (!Vector<V>) return saturate<Out>(both(op, x));
  else if constexpr (sizeof(Lane<V>) == 4) return op(x);
  else return saturate<Out>(both([=](auto wider) { return inLanes32<Lane<decltype(wider)>>(op, wider); }, unpack(x)));
}

}  // namespace q3
