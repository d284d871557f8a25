// One random episode of a hostile but lawful caller.
#pragma once

#include <xmmintrin.h>

#include <cmath>
#include <deque>
#include <functional>

#include "support/testing.hpp"

namespace q3::test {

/// Calls of the allocator so far.
extern int allocations;

class Trial {
 public:
  /// Ends a trial that has nothing more to try: a call was refused, or the memory it needs is too large.
  struct Over {};

  explicit Trial(uint64_t seed) : random_(seed) {}

  bool oneIn(unsigned n) { return random_() % n == 0; }
  int among(std::initializer_list<int> values) { return values.begin()[random_() % values.size()]; }

  /// Mostly from low to high, and small more often than large; now and then hostile.
  int integer(int low, int high) {
    if (oneIn(60)) return among({0, -1, -2, INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1});
    if (oneIn(60)) return (1 << (24 + random_() % 7)) + among({-1, 0, 1});
    return low - 1 + int(std::pow(high - low + 2.0, fraction()));
  }

  double real(double low, double high) {
    const double hostile[] = {0, -1, low, high, 1e-320, 1e-38, 1e-9, 3e9, 1e38, INFINITY, -INFINITY, NAN};
    return oneIn(10) ? hostile[random_() % std::size(hostile)] : low + (high - low) * fraction();
  }

  /// Exactly len dirty elements, between guards.
  template <class T = uint8_t>
  T* room(int64_t len) {
    if (len > largestBlock / int64_t{sizeof(T)}) throw Over();
    const int offset = oneIn(2) ? Placement::atPageEnd : int(random_() % 64 / alignof(T) * alignof(T));
    return reinterpret_cast<T*>(blocks_.emplace_back(std::max<int64_t>(len, 0) * sizeof(T), Placement{offset}).data());
  }

  /// The same, holding noise and at times extreme or non-finite values.
  template <class T>
  T* data(int64_t len) {
    T* array = room<T>(len);
    const size_t count = std::max<int64_t>(len, 0);
    std::ranges::copy(oneIn(3) ? extremesAndNoise<T>(count, random_()) : noise<T>(count, random_()), array);
    return array;
  }

  template <class T>
  T* dataOrNull(int64_t len) {
    return oneIn(3) ? nullptr : data<T>(len);
  }

  /// Calls an entry point, at times under directed rounding or with denormals flushed. It must keep the control bits
  /// and allocate nothing.
  template <class... Parameters, class... Arguments>
  void call(ZepsStatus (*function)(Parameters...), Arguments... arguments) {
    constexpr unsigned flags = 0x3F, flushing = 0x8040;
    const unsigned usual = _mm_getcsr() & ~flags;
    const unsigned mode = oneIn(2) ? usual : usual | (random_() & _MM_ROUND_MASK) | (oneIn(2) ? flushing : 0);
    const int allocationsBefore = allocations;
    _mm_setcsr(mode);
    const ZepsStatus status = function(convertedTo<Parameters>(arguments)...);
    const unsigned left = _mm_getcsr() & ~flags;
    _mm_setcsr(usual);
    const bool leavesFlushing = reinterpret_cast<void*>(function) == reinterpret_cast<void*>(zepsFFTInit_C_16fc);
    EXPECT_EQ(left, leavesFlushing ? mode | (left & flushing) : mode);
    EXPECT_EQ(allocations, allocationsBefore);
    if (status < StatusOk) throw Over();
  }

 private:
  static constexpr int64_t largestBlock = 16 << 20;

  /// Objects live in byte buffers.
  template <class To, class From>
  static To convertedTo(From from) {
    if constexpr (std::same_as<From, uint8_t*>) return reinterpret_cast<To>(from);
    else return static_cast<To>(from);
  }

  double fraction() { return double(random_() >> 11) * 0x1p-53; }

  std::mt19937_64 random_;
  std::deque<GuardedBlock> blocks_;
};

/// Runs an episode from many seeds, on a small stack. The seeds are fixed, unless --gtest_shuffle supplies new ones.
void fuzz(const std::function<void(Trial&)>& episode, int trials = 150);

}  // namespace q3::test
