// Bit-reversed indices: the tables of them, and the permutation of a whole array.
//
// The transforms read the tables, but permute on their way through the first pass and call no permutation.
#pragma once

#include "simd/unroll.hpp"

namespace q3::fft {

/// i with its bits reversed, as an index into a power of two n of elements.
constexpr size_t reversed(size_t i, size_t n) {
  size_t r = 0;
  for (; n > 1; n /= 2, i /= 2) r = 2 * r + i % 2;
  return r;
}

template <size_t n>
constexpr auto reversedIndices = arrayOf<n>([](size_t i) { return uint8_t(reversed(i, n)); });

/// table[i] = unit * reversed(i, n) for i < n.
constexpr void writeReversed(uint32_t* table, size_t n, size_t unit) {
  table[0] = 0;
  for (size_t known = 1; known < n; known *= 2) {
    for (size_t i = 0; i < known; ++i) table[known + i] = table[i] + uint32_t(unit * n / (2 * known));
  }
}

/// The normal table for n >= 4 points: 2 * reversed(i, n / 4) for each i, then 0. It has n / 4 + 1 entries.
constexpr void initTabBitRevNorm(size_t n, uint32_t* table) {
  writeReversed(table, n / 4, 2);
  table[n / 4] = 0;
}

/// The swap list for n >= 4 points, of n / 4 + 1 entries. Of the indices into n / 4 elements, each times 4, it holds:
/// the pairs that are each other's reverse, 0, the others in descending order, and a closing 0.
constexpr void initTabBitRev(size_t n, uint32_t* list) {
  uint32_t *pair = list, *single = list + n / 4;
  *single = 0;
  for (size_t i = 1; i < n / 4; ++i) {
    const size_t partner = reversed(i, n / 4);
    if (i < partner) *pair++ = uint32_t(4 * i), *pair++ = uint32_t(4 * partner);
    if (i == partner) *--single = uint32_t(4 * i);
  }
  *pair = 0;
}

/// The table for n points in square tiles: where each tile's partner starts, then the swap list for one tile.
constexpr void initTabBitRevLarge(size_t n, size_t side, uint32_t* table) {
  const size_t tiles = n / (side * side);
  writeReversed(table, tiles, side);
  initTabBitRev(side * side, table + tiles);
}

/// Exchanges two tiles of an array seen as `side` rows, transposing each and reversing its row and column numbers.
template <size_t side, class E>
void exchangeTiles(const E* src, E* dst, size_t n, size_t first, size_t second) {
  const auto tileFrom = [&](size_t start) {
    return arrayOf<side * side>(
        [&](size_t i) { return read(src + start + reversed(i % side, side) * (n / side) + reversed(i / side, side)); });
  };
  const auto put = [&](size_t start, const auto& tile) {
    unroll<side>([&](size_t row) { std::memcpy(dst + start + row * (n / side), &tile[row * side], side * sizeof(E)); });
  };
  const auto toFirst = tileFrom(second), toSecond = tileFrom(first);
  put(first, toFirst);
  put(second, toSecond);
}

/// dst[reversed(i, n)] = src[i] for n >= 8, by the normal table. dst may be src.
template <class E>
void bitRevByTable(const E* src, E* dst, size_t n, const uint32_t* table) {
  if (n == 8) exchangeTiles<2>(src, dst, n, 0, 0), exchangeTiles<2>(src, dst, n, 2, 2);
  for (size_t tile = 0; tile < n / 16; ++tile) {
    if (4 * tile <= table[tile] / 2) exchangeTiles<4>(src, dst, n, 4 * tile, table[tile] / 2);
  }
}

/// dst[reversed(i, n)] = src[i], by the swap list. dst may be src.
template <class E>
void bitRevByList(const E* src, E* dst, size_t n, const uint32_t* list) {
  if (n < 4) return void(std::memmove(dst, src, n * sizeof(E)));
  for (; *list; list += 2) exchangeTiles<2>(src, dst, n, list[0] / 2, list[1] / 2);
  do exchangeTiles<2>(src, dst, n, *list / 2, *list / 2);
  while (*++list);
}

}  // namespace q3::fft
