// How a length is split into passes. The tables and the transforms both follow these plans, and the plans decide the
// last bits of the results.
#pragma once

#include "transform/fft/views.hpp"

namespace q3::fft {

/// Above this order a transform no longer fits the cache, and becomes a large one.
template <class T>
constexpr int highestPassOrder = sizeof(T) == 8 ? 17 : 18;

/// The passes of a transform that fits the cache. The first pass leaves transforms of length firstSpan. Each later
/// one joins 4 or 8 transforms whose length is its span.
template <class T>
struct PassPlan {
  size_t length, firstSpan;
  size_t radix8Spans;  ///< The sum of the spans of the radix-8 passes.

  constexpr explicit PassPlan(int order) : length(size_t{1} << order) {
    constexpr uint16_t inDoubleFrom7[] = {0, 8, 8 + 64, 8, 4, 0, 4 + 32 + 256, 0, 4 + 32 + 1024, 0, 4 + 32 + 1024};
    if constexpr (sizeof(T) == 8) firstSpan = order <= 10 ? 8 : 4, radix8Spans = inDoubleFrom7[order - 7];
    else firstSpan = 16, radix8Spans = order == 10 ? 16 + 128 : order % 2 * 16;
  }

  constexpr size_t radixAt(size_t span) const { return radix8Spans & span ? 8 : 4; }

  /// The span of the pass that makes transforms of this length.
  constexpr size_t spanMaking(size_t made) const { return radix8Spans & made / 8 ? made / 8 : made / 4; }
};

/// A large transform moves its data in square tiles of this side, and joins this many columns at a time.
template <class T>
constexpr size_t tileSide = 8 * cellWidth<T>;

/// One level of a large transform. It sees its data as 16 or 256 rows, transforms each, and joins them by columns.
/// A row is a leaf if it fits the cache, and otherwise the next level.
template <class T>
struct Level {
  int order;
  int depth = 0;

  constexpr int rowOrder() const { return order - (order > highestPassOrder<T> + 4 ? 8 : 4); }
  constexpr size_t length() const { return size_t{1} << order; }
  constexpr size_t rowLength() const { return size_t{1} << rowOrder(); }
  constexpr size_t rows() const { return length() >> rowOrder(); }
  constexpr bool hasLeaves() const { return rowOrder() <= highestPassOrder<T>; }
  constexpr Level next() const { return {rowOrder(), depth + 1}; }
};

/// The order that the passes run at in a complex transform: its own, or that of its leaves.
template <class T>
constexpr int passOrder(int order) {
  while (order > highestPassOrder<T>) order = Level<T>{order}.rowOrder();
  return order;
}

}  // namespace q3::fft
