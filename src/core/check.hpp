// The argument checks that every family shares.
#pragma once

#include "simd/map.hpp"
#include "zeps/status.h"

namespace q3 {

constexpr bool isNull(const void* pointer) { return pointer == nullptr; }

template <class T>
constexpr bool isNull(Constant<T>) {
  return false;
}

template <class T>
constexpr bool isNull(Spread<T> array) {
  return isNull(array.at);
}

template <class... Pointer>
constexpr bool anyNull(Pointer... pointer) {
  return (isNull(pointer) || ...);
}

/// The usual first checks, in their order. Every failure is nonzero: `if (auto error = check(...)) return error;`
template <std::integral Length, class... Pointer>
constexpr ZepsStatus check(Length len, Pointer... pointer) {
  if (anyNull(pointer...)) [[unlikely]]
    return StatusNullPointer;
  if (len < 1) [[unlikely]]
    return StatusBadLength;
  return StatusOk;
}

/// The whole of a plain elementwise function: the checks, then map().
template <size_t step = 0, class Op, class Out, std::integral Length, class... Source>
ZepsStatus checkedMap(Op op, Out* dst, Length len, Source... src) {
  if (auto error = check(len, src..., dst)) return error;
  map<step>(op, dst, len, src...);
  return StatusOk;
}

}  // namespace q3
