#pragma once

#include "core/memory.hpp"
#include "sort/sort_key.hpp"

namespace q3::sort {

/// Counts each byte value, then writes the runs.
template <Order order>
void countingSort(uint8_t* bytes, size_t len) {
  uint32_t counts[256] = {};
  for (size_t i = 0; i < len; ++i) ++counts[bytes[i]];
  for (int rank = 0; rank < 256; ++rank) {
    const uint8_t value = order == Order::ascend ? rank : 255 - rank;
    if (counts[value]) set(value, bytes, counts[value]);
    bytes += counts[value];
  }
}

}  // namespace q3::sort
