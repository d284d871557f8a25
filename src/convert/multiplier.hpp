// A scale factor as a floating-point multiplier.
#pragma once

#include <algorithm>

#include "simd/floating.hpp"

namespace q3 {

/// 2^-scaleFactor: infinite or zero beyond the range of T, and flushed like any other subnormal product.
template <std::floating_point T>
T multiplierFor(int scaleFactor) {
  using Limits = std::numeric_limits<T>;
  constexpr int bias = Limits::max_exponent - 1, fractionBits = Limits::digits - 1;
  const auto normal = [](int n) { return std::bit_cast<T>(UInt<sizeof(T)>(bias - n) << fractionBits); };
  if (scaleFactor < -bias) return Limits::infinity();
  if (scaleFactor < bias) return normal(scaleFactor);
  return scaleFactor < bias + fractionBits ? Limits::min() * normal(scaleFactor - bias + 1) : 0;
}

/// Calls loop(scale), where scale() multiplies a Vec<T>. Zeros and infinities stay what they are at any multiplier.
template <std::floating_point T, class Loop>
void withMultiplier(T multiplier, Loop loop) {
  if (multiplier == 1) return loop([](Vec<T> x) { return x; });
  if (multiplier > 0 && multiplier <= maxOf<T>) return loop([=](Vec<T> x) { return x * multiplier; });
  loop([=](Vec<T> x) {
    const auto fixed = (x == 0) | (abs(x) == std::numeric_limits<T>::infinity());
    return x * (fixed ? splat(T{1}) : splat(multiplier));
  });
}

}  // namespace q3
