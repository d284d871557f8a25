// Scoped changes to the calling thread's floating-point control registers.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace q3 {

/// The fields of MXCSR.
namespace mxcsr {
constexpr uint32_t invalidFlag = 0x0001, overflowFlag = 0x0008, inexactFlag = 0x0020, flags = 0x003F;
constexpr uint32_t invalidMask = 0x0080, overflowMask = 0x0400, masks = 0x1F80;
constexpr uint32_t denormalsAreZero = 0x0040, flushToZero = 0x8000;
constexpr uint32_t rounding = 0x6000, toNearest = 0x0000, downward = 0x2000, upward = 0x4000, towardZero = 0x6000;
constexpr uint32_t controls = masks | denormalsAreZero | flushToZero | rounding;
}  // namespace mxcsr

/// Gives the fields in `mask` the bits of `value` for a scope. Writing MXCSR is slow, so the caller's word is loaded
/// back, whole, only if one of those fields or of the flags in `hiddenFlags` differs at the end.
class ScopedMxcsr {
 public:
  ScopedMxcsr(uint32_t value, uint32_t mask, uint32_t hiddenFlags = 0)
      : saved_(_mm_getcsr()), watched_(mask | hiddenFlags) {
    if ((saved_ & mask) != value) _mm_setcsr((saved_ & ~mask) | value);
  }
  ScopedMxcsr(const ScopedMxcsr&) = delete;
  ~ScopedMxcsr() {
    if ((_mm_getcsr() ^ saved_) & watched_) _mm_setcsr(saved_);
  }

 private:
  uint32_t saved_, watched_;
};

/// Gives the rounding control `mode` for a scope. Only that field is put back, so the flags raised in the scope stay.
class ScopedRoundingControl {
 public:
  explicit ScopedRoundingControl(uint32_t mode) : word_(_mm_getcsr()), changed_((word_ & mxcsr::rounding) != mode) {
    if (changed_) _mm_setcsr((word_ & ~mxcsr::rounding) | mode);
  }
  ScopedRoundingControl(const ScopedRoundingControl&) = delete;
  ~ScopedRoundingControl() {
    if (changed_) _mm_setcsr((_mm_getcsr() & ~mxcsr::rounding) | (word_ & mxcsr::rounding));
  }

 private:
  uint32_t word_;
  bool changed_;
};

/// Gives the x87 control word's fields in `mask` the bits of `value` for a scope.
class ScopedX87 {
 public:
  static constexpr uint16_t exceptionMasks = 0x003F, precision = 0x0300, extendedPrecision = 0x0300, rounding = 0x0C00;

  ScopedX87(uint16_t value, uint16_t mask) : saved_(controlWord()), changed_((saved_ & mask) != value) {
    if (changed_) setControlWord((saved_ & ~mask) | value);
  }
  ScopedX87(const ScopedX87&) = delete;
  ~ScopedX87() {
    if (changed_) setControlWord(saved_);
  }

  static uint16_t controlWord() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
  }
  static void setControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

 private:
  uint16_t saved_;
  bool changed_;
};

/// Masks every floating-point exception and clears the flags, of both MXCSR and the x87 unit, for a scope; then puts
/// back the caller's environment whole, flags and masks as they were.
class ScopedHeldExceptions {
 public:
  ScopedHeldExceptions() : mxcsr_(_mm_getcsr()) {
    // fnstenv also masks the x87 exceptions.
    asm volatile("fnstenv %0\n\tfnclex" : "=m"(x87_));
    _mm_setcsr((mxcsr_ | mxcsr::masks) & ~mxcsr::flags);
  }
  ScopedHeldExceptions(const ScopedHeldExceptions&) = delete;
  ~ScopedHeldExceptions() {
    _mm_setcsr(mxcsr_);
    asm volatile("fldenv %0" : : "m"(x87_));
  }

 private:
  uint32_t mxcsr_;
  struct {
    uint16_t words[14];
  } x87_;
};

/// body(), behind a call that the compiler cannot move. It freely moves inline arithmetic across a write to a control
/// register, so whatever runs under one of the guards above goes through here.
template <class Body>
[[gnu::noinline]] auto isolated(Body body) {
  asm volatile("" : : : "memory");
  return body();
}

/// body() under a ScopedMxcsr.
template <class Body>
auto withMxcsr(uint32_t value, uint32_t mask, Body body) {
  const ScopedMxcsr guard(value, mask);
  return isolated(body);
}

/// body() under ScopedHeldExceptions.
template <class Body>
auto withExceptionsHeld(Body body) {
  const ScopedHeldExceptions guard;
  return isolated(body);
}

/// body() under a ScopedRoundingControl.
template <class Body>
auto withRounding(uint32_t mode, Body body) {
  const ScopedRoundingControl guard(mode);
  return isolated(body);
}

}  // namespace q3
