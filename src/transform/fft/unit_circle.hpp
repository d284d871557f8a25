// Roots of unity, from tables of sines over a quarter of the circle.
#pragma once

#include <numbers>

#include "simd/load_store.hpp"
#include "transform/fft/butterflies.hpp"

namespace q3::fft {

/// A view of sin(2 pi k / 2^order) for k = 0 to 2^order / 4.
template <class T>
struct BaseTable {
  const T* sines;
  int order;

  /// exp(-2 pi i k / n), for k < n and a power of two n up to 2^order. The cosine of a quarter turn is the table's
  /// +0, so -i is (+0, -1) in every rounding mode; every other value is a table entry or its negation.
  constexpr Parts<T> root(size_t k, size_t n) const {
    const size_t quarter = size_t{1} << (order - 2), steps = k << (order - std::countr_zero(n));
    const T sin = sines[steps & (quarter - 1)], cos = sines[quarter - (steps & (quarter - 1))];
    switch (steps >> (order - 2)) {
      case 0: return {cos, -sin};
      case 1: return {steps == quarter ? sin : -sin, -cos};
      case 2: return {-cos, sin};
      default: return {sin, cos};
    }
  }

  /// Calls put(j, z) for j < count, where lane i of z is exp(-2 pi i t / 2^order) for t = first + (j * lanes + i) *
  /// distance, and every t is below 2^order. The roots of one quadrant are a run of the table in each direction.
  template <class Put>
  Q3_INLINE void sample(size_t first, size_t distance, size_t count, Put put) const {
    constexpr size_t lanes = lanesOf<Vec<T>>;
    const size_t quarter = size_t{1} << (order - 2), span = lanes * distance;
    for (size_t j = 0; j < count;) {
      const size_t t = first + j * span, quadrant = t >> (order - 2), last = t + (lanes - 1) * distance;
      const size_t end = (quadrant + 1) * quarter;
      if (last >= end) {
        Parts<Vec<T>> z{};
        for (size_t i = 0; i < lanes; ++i) {
          const Parts<T> w = root(t + i * distance, size_t{1} << order);
          z.re[i] = w.re, z.im[i] = w.im;
        }
        put(j++, z);
        continue;
      }
      // The real parts are negative in quadrants 1 and 2, the imaginary parts in 0 and 1. Only the +0 of a quarter
      // turn keeps its sign.
      const bool reNegative = quadrant == 1 || quadrant == 2;
      const Vec<T> imSign = splat<Vec<T>>(quadrant < 2 ? -0.0 : 0.0);
      const size_t run = std::min((end - 1 - last) / span + 1, count - j);
      for (size_t done = 0, at = t - quadrant * quarter; done < run; ++done, ++j, at += span) {
        Vec<T> up, down;  // In lane i, sin(2 pi (at + i * distance) / 2^order), and the cosine of that angle.
        if (distance == 1) {
          up = load(sines + at);
          down = permute(load(sines + quarter - at - (lanes - 1)), [](size_t i) { return lanes - 1 - i; });
        } else {
          up = generateLanes<Vec<T>>([&](size_t i) { return sines[at + i * distance]; });
          down = generateLanes<Vec<T>>([&](size_t i) { return sines[quarter - at - i * distance]; });
        }
        const bool odd = quadrant % 2;
        const Vec<T> re = odd ? up : down;
        const Vec<T> negated = re == 0 ? re : flipSign(re, splat<Vec<T>>(-0.0));
        put(j, Parts<Vec<T>>{reNegative ? negated : re, flipSign(odd ? down : up, imSign)});
      }
    }
  }
};

/// The sines of a base table, correctly rounded.
template <class T, int order>
constexpr auto quarterSines = [] {
  std::array<T, (1 << order) / 4 + 1> sines{};
  for (size_t k = 0; k < sines.size(); ++k) {
    const long double x = 2 * std::numbers::pi_v<long double> * k / (1 << order);
    long double series = 1;
    for (int power = 27; power > 1; power -= 2) series = 1 - series * x * x / (power * (power - 1));
    sines[k] = T(x * series);
  }
  return sines;
}();

/// The sines of the fixed-length kernels. Their results are defined with two doubles that are one unit low.
template <class T>
constexpr auto kernelSines = [] {
  auto sines = quarterSines<T, 6>;
  if constexpr (sizeof(T) == 8) sines[2] = 0x1.8F8B83C69A60Ap-3, sines[3] = 0x1.294062ED59F05p-2;
  return sines;
}();

/// exp(-2 pi i k / n) in a fixed-length kernel.
template <class T>
constexpr Parts<T> kernelRoot(size_t k, size_t n) {
  return BaseTable<T>{kernelSines<T>.data(), 6}.root(k, n);
}

template <class T>
constexpr T rootHalf = std::numbers::sqrt2_v<T> / 2;

/// The radix-8 passes, other than a large transform's column passes, are defined with a neighbour of rootHalf.
template <class T>
constexpr T passRootHalf = sizeof(T) == 8 ? T(0x1.6A09E667F3BCCp-1) : T(0x1.6A09E8p-1);

/// The factors of a radix-8 butterfly in the passes of the radix-4 transforms and their blocks: the constant for an
/// eighth of a turn, and its negative for three eighths.
template <class T>
struct PassRotations {
  static constexpr T eighth = passRootHalf<T>, threeEighths = -passRootHalf<T>;
};

/// Those of a large transform's column passes, which take both rotations with the nearest root of one half.
template <class T>
struct ColumnRotations {
  static constexpr T eighth = rootHalf<T>, threeEighths = rootHalf<T>;
};

}  // namespace q3::fft
