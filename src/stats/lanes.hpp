// The pieces of the floating-point reductions. Their order of additions is part of their result. Where that order
// follows alignment, every source takes the order of an array from zepsMalloc, whatever its address.
#pragma once

#include <algorithm>
#include <functional>

#include "simd/cast.hpp"
#include "simd/floating.hpp"

namespace q3::stats {

using Doubles = Vec<double>;

/// The next lanes of a V, widened if the source is narrower.
template <FloatVector V, class T>
Q3_INLINE V loadAs(const T* src) {
  return toFloating<Lane<V>>(load<lanesOf<V>>(src));
}

template <FloatVector V, class T>
Q3_INLINE V loadFirstAs(const T* src, size_t count) {
  return toFloating<Lane<V>>(loadFirst<lanesOf<V>>(src, count));
}

/// Takes `count` < 2 * largest elements in pieces of falling powers of two, each into the lowest lanes of a V.
template <FloatVector V, size_t largest = lanesOf<V>, class Take, class... T>
Q3_INLINE void inPieces(size_t count, Take take, const T*... src) {
  if (count & largest) take(loadFirstAs<V>(src, largest)...);
  if constexpr (largest > 1) inPieces<V, largest / 2>(count, take, (src + (count & largest))...);
}

Q3_INLINE double sumOfNeighbours(Doubles v) { return (v[0] + v[1]) + (v[2] + v[3]); }

/// The same, where the operand order of each sum decides which of two NaNs comes out.
Q3_INLINE double sumOfNeighboursInOrder(Doubles v) {
  return sumInOrder(sumInOrder(v[0], v[1]), sumInOrder(v[2], v[3]));
}

/// Lane k plus lane k + 4, in double precision. Doubles stay as they are.
template <FloatVector V>
Q3_INLINE Doubles foldToDoubles(V v) {
  if constexpr (std::same_as<V, Doubles>) return v;
  else return toDoubles(v).low + toDoubles(v).high;
}

/// The fast forms keep each single-precision sum to this many elements, and carry on in double precision.
constexpr size_t floatBlock = 8192;

}  // namespace q3::stats
