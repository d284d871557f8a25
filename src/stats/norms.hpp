// The norms of a vector x, and of a difference x - y: every function here takes one source or two.
#pragma once

#include "core/scalar/scalar.hpp"
#include "simd/shuffle.hpp"
#include "stats/exact_sum.hpp"
#include "stats/lanes.hpp"
#include "stats/result.hpp"

namespace q3::stats {

enum class Norm { Inf, L1, L2, L2Sqr };

/// x, or x - y, for vectors or Halves.
template <class V, class... Y>
Q3_INLINE V difference(V x, Y... y) {
  if constexpr (Vector<V>) return (x - ... - y);
  else return {difference(x.low, y.low...), difference(x.high, y.high...)};
}

/// re^2 + im^2, in the order that unzip() leaves.
template <FloatVector V>
Q3_INLINE V squaredMagnitudes(Halves<V> z) {
  const V low = z.low * z.low, high = z.high * z.high;
  return unzip<0>(low, high) + unzip<1>(low, high);
}

/// Magnitudes are compared by their bits, so that a NaN beats everything.
template <class T, class... Y>
Real<T> largestMagnitude(size_t len, const T* x, const Y*... y) {
  using V = Vec<T>;
  const auto larger = [](auto a, auto b) { return max(a, b); };
  const auto step = [](Mask<V> largest, auto... v) {
    if constexpr (ComplexElement<T>) return max(largest, toBits(abs(squaredMagnitudes(difference(v...)))));
    else return max(largest, toBits(abs(difference(v...))));
  };
  const auto largest = std::bit_cast<Real<T>>(
      foldLanes(larger, reduce<lanesOf<V>, Padding::Zeros>(Mask<V>{}, step, larger, len, x, y...)));
  return ComplexElement<T> ? sqrtOne(largest) : largest;
}

/// One chain of vectors, then the rest in pieces of falling powers of two.
template <Norm norm, std::floating_point T, class... Y>
T summedNorm(size_t len, const T* x, const Y*... y) {
  using V = Vec<T>;
  constexpr size_t lanes = lanesOf<V>;
  V sums = {};
  const auto add = [&](auto... v) {
    sums += norm == Norm::L1 ? abs(difference(v...)) : difference(v...) * difference(v...);
  };
  size_t i = 0;
  for (; i + lanes <= len; i += lanes) add(load(x + i), load(y + i)...);
  inPieces<V, lanes / 2>(len - i, add, x + i, (y + i)...);
  const T sum = foldLanes(std::plus{}, sums);
  return norm == Norm::L1 ? sum : sqrtOne(sum);
}

/// The chains keep the elements' precision, and are combined in double.
template <Norm norm, ComplexElement Z, class... Y>
double summedNorm(size_t len, const Z* x, const Y*... y) {
  using V = Vec<Z>;
  constexpr size_t lanes = lanesOf<V>;
  V low = {}, high = {};
  const auto add = [&](auto... v) {
    Halves<V> d = difference(v...);
    if constexpr (norm == Norm::L1) low += sqrt(squaredMagnitudes(d));
    else low = fmadd(d.low, d.low, low), high = fmadd(d.high, d.high, high);
  };
  size_t i = 0;
  for (; i + lanes <= len; i += lanes) add(load<lanes>(x + i), load<lanes>(y + i)...);
  if (i < len) add(loadFirst<lanes>(x + i, len - i), loadFirst<lanes>(y + i, len - i)...);
  const double sum = foldLanes(std::plus{}, foldToDoubles(low + high));
  return norm == Norm::L1 ? sum : sqrtOne(sum);
}

Q3_INLINE Vec<uint16_t> distance(Vec<int16_t> x, Vec<int16_t> y = Vec<int16_t>{}) {
  return as<uint16_t>(max(x, y)) - as<uint16_t>(min(x, y));
}

/// Exact, but for the root of L2.
template <Norm norm, class... Y>
auto integerNorm(size_t len, const int16_t* x, const Y*... y) {
  if constexpr (norm == Norm::Inf) {
    const auto larger = [](auto a, auto b) { return max(a, b); };
    const auto step = [](Vec<uint16_t> largest, auto... v) { return max(largest, distance(v...)); };
    return int64_t{foldLanes(larger, reduce<16, Padding::Zeros>(Vec<uint16_t>{}, step, larger, len, x, y...))};
  } else if constexpr (norm == Norm::L1) {
    const auto pairSums = [](auto... v) {
      const auto pairs = as<uint32_t>(distance(v...));
      return as<int32_t>((pairs & 0xFFFF) + (pairs >> 16));
    };
    return exactSum(pairSums, len, x, y...);
  } else if constexpr (norm == Norm::L2Sqr) {
    // A difference has 17 bits and no multiplier of its own, so (x - y)^2 = x^2 + y^2 - 2xy.
    return (exactProducts(x, x, len) + ... + (exactProducts(y, y, len) - 2 * exactProducts(x, y, len)));
  } else {
    return sqrtOne(double(integerNorm<Norm::L2Sqr>(len, x, y...)));
  }
}

template <Norm norm, class Out, class T, class... Y>
ZepsStatus checkedNorm(Out* result, int len, const T* x, const Y*... y) {
  const auto compute = [=] {
    if constexpr (std::integral<T>) return Out(integerNorm<norm>(len, x, y...));
    else if constexpr (norm == Norm::Inf) return largestMagnitude(len, x, y...);
    else return summedNorm<norm>(len, x, y...);
  };
  return report(result, len, compute, x, y...);
}

/// These truncate.
template <Norm norm, class Out, class... T>
ZepsStatus scaledNorm(Out* result, int scaleFactor, int len, const T*... src) {
  const auto compute = [=] {
    if constexpr (norm == Norm::L2) return Out(scaledIntoRange<Out>(integerNorm<norm>(len, src...), scaleFactor));
    else return scaled<Out>(integerNorm<norm>(len, src...), scaleFactor, RoundZero);
  };
  return report(result, len, compute, src...);
}

}  // namespace q3::stats
