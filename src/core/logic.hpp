// Bitwise logic. Op is std::bit_and<>, std::bit_or<> or std::bit_xor<>.
#pragma once

#include <functional>

#include "core/memory.hpp"

namespace q3 {

template <class Op, class T>
ZepsStatus bitwise(const T* src1, const T* src2, T* dst, int len) {
  return checkedMap(Op{}, dst, len, src1, src2);
}

/// A zero constant makes it a fill, a copy or nothing at all.
template <class Op, class T>
ZepsStatus bitwiseC(const T* src, T value, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  if (value != 0) [[likely]]
    map(Op{}, dst, len, src, Constant{value});
  else if (std::same_as<Op, std::bit_and<>>) zero(dst, len);
  else if (src != dst) copy(src, dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus complement(const T* src, T* dst, int len) {
  return checkedMap(std::bit_not{}, dst, len, src);
}

}  // namespace q3
