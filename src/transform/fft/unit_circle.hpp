// Roots of unity, from tables of sines over a quarter of the circle.
#pragma once

#include <numbers>

#include "transform/fft/butterflies.hpp"

namespace q3::fft {

/// A view of sin(2 pi k / 2^order) for k = 0 to 2^order / 4.
template <class T>
struct BaseTable {
  const T* sines;
  int order;

  /// exp(-2 pi i k / n), for k < n and a power of two n up to 2^order.
  constexpr Parts<T> root(size_t k, size_t n) const {
    const size_t quarter = size_t{1} << (order - 2), steps = k << (order - std::countr_zero(n));
    const T sin = sines[steps & (quarter - 1)], cos = sines[quarter - (steps & (quarter - 1))];
    switch (steps >> (order - 2)) {
      case 0: return {cos, -sin};
      case 1: return {-sin, -cos};
      case 2: return {-cos, sin};
      default: return {sin, cos};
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

}  // namespace q3::fft
