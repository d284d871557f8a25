// Shifts of every element by one count.
#pragma once

#include "core/memory.hpp"

namespace q3 {

enum class Shift { left, right };

/// The lane operation for 0 <= count < the width of T. The processor has no byte shifts, so bytes go in pairs and
/// lose the bits that crossed over.
template <Shift direction, class T>
Q3_INLINE auto shiftBy(int count) {
  const auto shifted = [](auto v, auto by) { return direction == Shift::left ? v << by : v >> by; };
  if constexpr (sizeof(T) == 1) {
    return
        [=, kept = splat(T(shifted(0xFF, count)))](Vec<T> v) { return as<T>(shifted(as<uint16_t>(v), count)) & kept; };
  } else {
    using Lanes = std::conditional_t<direction == Shift::left, UInt<sizeof(T)>, T>;
    return [=](Vec<T> v) { return as<T>(shifted(as<Lanes>(v), count)); };
  }
}

template <Shift direction, class T>
ZepsStatus shiftC(const T* src, int count, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  constexpr bool arithmetic = direction == Shift::right && std::is_signed_v<T>;
  if (arithmetic) count = std::min(count, bitsOf<T> - 1);
  if (count < 1 || count >= bitsOf<T>) [[unlikely]] {
    if (count < 0) return StatusBadShift;
    if (count > 0) zero(dst, len);
    else if (src != dst) copy(src, dst, len);
  } else if (arithmetic && partlyOverlap(src, dst, len)) [[unlikely]] {
    for (int i = 0; i < len; ++i) write(dst + i, read(src + i) >> count);
  } else {
    map(shiftBy<direction, T>(count), dst, len, src);
  }
  return StatusOk;
}

}  // namespace q3
