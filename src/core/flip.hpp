// Reversal.
#pragma once

#include "core/memory.hpp"

namespace q3 {

/// `count` elements in reverse order. They travel as integers, a 16-byte element as two.
template <size_t count, class T>
Q3_INLINE auto loadReversed(const T* from) {
  using Word = UInt<std::min<size_t>(sizeof(T), 8)>;
  constexpr size_t words = sizeof(T) / sizeof(Word);
  const auto v = load<count * words>(reinterpret_cast<const Word*>(from));
  return permute(v, [](size_t i) { return i ^ (count - 1) * words; });
}

/// Works inward from both ends and reads both before writing either, so it serves in place too. The innermost two
/// pieces may overlap; a middle shorter than one piece goes to the next smaller size. A lone middle element stays
/// where it is, and in place is not written at all.
template <size_t piece, class T>
Q3_INLINE void flipInward(const T* src, T* dst, ptrdiff_t front, ptrdiff_t back) {
  if constexpr (piece == 1) {
    if (front < back && src != dst) store(dst + front, loadReversed<1>(src + front));
  } else {
    for (; back - front >= ptrdiff_t{piece}; front += piece, back -= piece) {
      const auto last = loadReversed<piece>(src + back - piece), first = loadReversed<piece>(src + front);
      store(dst + front, last);
      store(dst + back - piece, first);
    }
    if (front < back) [[unlikely]]
      flipInward<piece / 2>(src, dst, front, back);
  }
}

/// dst[i] = src[len - 1 - i]. The arrays are the same or disjoint; len may be 0.
template <class T>
Q3_INLINE void flip(const T* src, T* dst, size_t len) {
  constexpr size_t lanes = vectorBytes / sizeof(T);
  if (src == dst || len < 2 * lanes) return flipInward<lanes>(src, dst, 0, len);
  // One stream of stores is faster than two.
  const auto flipTwo = [](const T* from, T* to) {
    store(to, loadReversed<lanes>(from + lanes));
    store(to + lanes, loadReversed<lanes>(from));
  };
  const size_t lastAt = len - 2 * lanes;
  for (size_t i = 0; i < lastAt; i += 2 * lanes) flipTwo(src + lastAt - i, dst + i);
  flipTwo(src, dst + lastAt);
}

/// Arrays that partly overlap are copied one element at a time: doubles from the top, the others from the bottom.
template <class T>
Q3_INLINE ZepsStatus checkedFlip(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  if (sizeof(T) >= 8 && partlyOverlap(src, dst, len)) [[unlikely]] {
    for (int n = 0; n < len; ++n) {
      const int i = std::same_as<T, double> ? len - 1 - n : n;
      write(dst + i, read(src + (len - 1 - i)));
    }
  } else {
    flip(src, dst, len);
  }
  return StatusOk;
}

}  // namespace q3
