// What the generators share: how a double becomes a sample, and how a phase is handed on.
#pragma once

#include <algorithm>
#include <numbers>

#include "core/scalar/scalar.hpp"
#include "simd/floating.hpp"

namespace q3::generate {

using std::numbers::pi;
constexpr double twoPi = 2 * pi;

/// An integer saturates, rounds ties away from zero, and takes a NaN as 0.
template <class T, std::floating_point From>
Q3_INLINE T toSample(From v) {
  if constexpr (std::floating_point<T>) return T(v);
  else return v != v ? 0 : T(std::clamp<double>(v + (v > 0 ? From(0.5) : From(-0.5)), minOf<T>, maxOf<T>));
}

/// An angle from 0 up, reduced into [0, 2 pi) even after it is rounded to P.
template <std::floating_point P>
P reducedPhase(double angle) {
  const P phase = P(fmadd(-twoPi, floorOne(angle * (1 / twoPi)), angle));
  return phase >= 0 && phase < twoPi ? phase : 0;
}

}  // namespace q3::generate
