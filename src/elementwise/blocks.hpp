// Functions that chain several kernels pass their data through blocks on the stack.
#pragma once

#include <algorithm>

#include "simd/vec.hpp"

namespace q3 {

/// Long enough to make up for each kernel's entry and exit.
template <class T>
constexpr size_t blockLength = 2048 / sizeof(T);

/// body(at, count) for consecutive stretches of at most `block` elements.
template <size_t block, class Body>
void forEachBlock(size_t len, Body body) {
  for (size_t at = 0; at < len; at += block) body(at, std::min(block, len - at));
}

}  // namespace q3
