// Reversal.
#pragma once

#include "core/memory.hpp"

namespace q3 {

/// Reverses `count` bytes in units of `size`: 1, 2, 4, 8 or 16.
template <size_t size>
void flipBytes(const void* src, void* dst, size_t count);

/// dst[i] = src[len - 1 - i]. The arrays are the same or disjoint; len may be 0.
template <class T>
void flip(const T* src, T* dst, size_t len) {
  flipBytes<sizeof(T)>(src, dst, len * sizeof(T));
}

/// Arrays that partly overlap are copied one element at a time: doubles from the top, the others from the bottom.
template <class T>
ZepsStatus checkedFlip(const T* src, T* dst, int len) {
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
