// What a call leaves in the floating-point control and status register.
#pragma once

#include <csetjmp>
#include <csignal>

#include "core/fp_control.hpp"

namespace q3::test {

/// The four rounding controls that a caller may set.
constexpr uint32_t everyRounding[] = {mxcsr::toNearest, mxcsr::downward, mxcsr::upward, mxcsr::towardZero};

/// MXCSR as call() leaves it when it starts with the word `before`. The test's own word is back afterwards.
template <class Call>
uint32_t mxcsrFrom(uint32_t before, Call call) {
  const uint32_t saved = _mm_getcsr();
  _mm_setcsr(before);
  isolated([&] {
    call();
    return 0;
  });
  const uint32_t after = _mm_getcsr();
  _mm_setcsr(saved);
  return after;
}

/// MXCSR as call() leaves it when it starts with the rounding control `rounding`, every exception masked and no flag
/// raised.
template <class Call>
uint32_t mxcsrAfter(uint32_t rounding, Call call) {
  return mxcsrFrom(mxcsr::masks | rounding, call);
}

/// Whether call() traps on an invalid operation when it starts with the rounding control `rounding`, the invalid
/// exception unmasked, the others masked and no flag raised. The test's own word and signal handler are back
/// afterwards.
template <class Call>
bool trapsOnInvalid(uint32_t rounding, Call call) {
  static thread_local sigjmp_buf trapped;
  struct sigaction onTrap {
  }, previous{};
  onTrap.sa_handler = [](int) { siglongjmp(trapped, 1); };
  sigemptyset(&onTrap.sa_mask);
  sigaction(SIGFPE, &onTrap, &previous);
  const uint32_t saved = _mm_getcsr();
  bool trap = true;
  if (sigsetjmp(trapped, 1) == 0) {
    mxcsrFrom((mxcsr::masks & ~mxcsr::invalidMask) | rounding, call);
    trap = false;
  }
  _mm_setcsr(saved);
  sigaction(SIGFPE, &previous, nullptr);
  return trap;
}

}  // namespace q3::test
