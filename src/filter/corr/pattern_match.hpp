// Hamming distances between two sets of rows.
#pragma once

#include "zeps/types.h"

namespace q3::corr {

/// `count` rows of bytes that start `step` bytes apart.
struct Rows {
  const uint8_t* first;
  int step, count;

  const uint8_t* operator[](int64_t i) const { return first + i * step; }
};

ZepsStatus patternMatchBufferSize(int srcLen, int patternLen, int rowSize, ZepsHint hint, int* bufferSize);

ZepsStatus patternMatch(Rows sources, Rows patterns, int rowSize, uint16_t* dst, ZepsHint hint, const uint8_t* buffer);

}  // namespace q3::corr
