// The DFTs of reals of the prime lengths up to 13. V is a real of type T, or a vector with a column in every lane.
//
// A half spectrum is in Pack order: X[0], Re X[1], Im X[1], ...
#pragma once

#include "transform/dft/butterflies.hpp"

namespace q3::dft {

template <class T, class V, size_t p>
std::array<V, p> toHalfSpectrum(const std::array<V, p>& x) {
  auto terms = fold(x);
  std::array<V, p> y;
  y[0] = total<realOrder<p, T>.total>(terms.sums);
  unroll<p / 2>([&](auto i) {
    y[2 * i + 1] = cosineSum<realOrder<p, T>, i + 1>(terms.sums, T{1});
    y[2 * i + 2] = sineSum<realOrder<p, T>, i + 1, T>(terms.differences, V{} - 1);
  });
  return y;
}

/// Each stored bin also stands for its conjugate, which doubles the weights.
template <class T, class V, size_t p>
std::array<V, p> fromHalfSpectrum(const std::array<V, p>& y) {
  auto re = arrayOf<p / 2 + 1>([&](size_t j) { return y[j ? 2 * j - 1 : 0]; });
  auto im = arrayOf<p / 2 + 1>([&](size_t j) { return y[2 * j]; });
  std::array<V, p> x;
  x[0] = fmadd(total<treeTotal<p>>(re), V{} + 2, y[0]);
  unroll<p / 2>([&](auto i) {
    const V even = cosineSum<splitOrder<p>, i + 1>(re, T{2}), odd = sineSum<splitOrder<p>, i + 1, T>(im, V{} - 2);
    x[i + 1] = even + odd;
    x[p - 1 - i] = even - odd;
  });
  return x;
}

}  // namespace q3::dft
