#pragma once

#include "core/fp_control.hpp"

namespace q3 {

/// body() with every exception masked. Of the flags that it raises, only those in `visible` stay.
template <class Body>
auto withoutTraps(uint32_t visible, Body body) {
  const uint32_t before = _mm_getcsr();
  if (~before & mxcsr::masks) _mm_setcsr(before | mxcsr::masks);
  const auto result = isolated(body);
  const uint32_t now = _mm_getcsr(), after = before | (now & visible);
  if (now != after) _mm_setcsr(after);
  return result;
}

}  // namespace q3
