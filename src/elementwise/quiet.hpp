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

/// What the single-precision real square roots leave of the flags they raise: all but invalid and divide-by-zero.
inline constexpr uint32_t realRootFlags = mxcsr::flags & ~(mxcsr::invalidFlag | 0x04);

/// body() for the single-precision magnitudes: every exception masked, the caller's modes and inexact flag kept. A call
/// that changes more than the inexact flag leaves the caller's word without its denormal, overflow, underflow and
/// inexact flags, and with the overflow and inexact flags of the call.
template <class Body>
auto withMagnitudeFlags(Body body) {
  constexpr uint32_t denormalFlag = 0x02, underflowFlag = 0x10;
  constexpr uint32_t kept = mxcsr::rounding | mxcsr::flushToZero | mxcsr::denormalsAreZero | mxcsr::inexactFlag;
  constexpr uint32_t cleared = denormalFlag | mxcsr::overflowFlag | underflowFlag | mxcsr::inexactFlag;
  const uint32_t before = _mm_getcsr();
  if (~before & mxcsr::masks) _mm_setcsr((before & kept) | mxcsr::masks);
  const auto result = isolated(body);
  const uint32_t now = _mm_getcsr();
  if ((now ^ before) & ~mxcsr::inexactFlag)
    _mm_setcsr((before & ~cleared) | (now & (mxcsr::overflowFlag | mxcsr::inexactFlag)));
  return result;
}

}  // namespace q3
