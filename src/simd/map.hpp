// The elementwise loops. An operation says what happens to one vector; tails and bounds are handled here.
//
// A source is an array or a Constant. The operation receives `lanes` elements of each source and returns as many of
// the destination. By default that is one full vector of the destination, so a wider source arrives as Halves and a
// narrower one as a short Vec.
#pragma once

#include "simd/load_store.hpp"

namespace q3 {

/// dst[i] = op(src[i]...). Touches exactly len elements of each array; dst may be any of the sources. Some elements
/// are computed twice, so `op` must be a pure function of its lanes.
template <size_t step = 0, class Op, class Out, class... Source>
Q3_INLINE void map(Op op, Out* dst, size_t len, Source... src) {
  constexpr size_t lanes = step ? step : vectorBytes / sizeof(Out);
  if (len < lanes) [[unlikely]] {
    if (len) storeFirst(dst, op(loadPadded<lanes>(src, len)...), len);
    return;
  }
  // The last vector overlaps its neighbour, so it is read before anything is stored.
  const size_t lastAt = len - lanes;
  const auto last = op(load<lanes>(src + lastAt)...);
#pragma GCC unroll 4
  for (size_t i = 0; i < lastAt; i += lanes) store(dst + i, op(load<lanes>(src + i)...));
  store(dst + lastAt, last);
}

/// As map(), but strictly upward and each element once, with the tail padded by its last element. For an operation
/// that collects a status, or a destination that overlaps a source from below.
template <size_t step = 0, class Op, class Out, class... Source>
Q3_INLINE void mapUpward(Op&& op, Out* dst, size_t len, Source... src) {
  constexpr size_t lanes = step ? step : vectorBytes / sizeof(Out);
  const size_t rest = len % lanes, whole = len - rest;
#pragma GCC unroll 2
  for (size_t i = 0; i < whole; i += lanes) store(dst + i, op(load<lanes>(src + i)...));
  if (rest) storeFirst(dst + whole, op(loadPadded<lanes>(src + whole, rest)...), rest);
}

}  // namespace q3
