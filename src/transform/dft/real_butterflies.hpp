// The DFTs of reals of the prime lengths up to 13. V is a real of type T, or a vector with a column in every lane.
//
// A half spectrum is in Pack order: X[0], Re X[1], Im X[1], ...
#pragma once

#include "transform/dft/butterflies.hpp"

namespace q3::dft {

/// Whether the first `count` of these sums are each one fused chain, all of one length: a product, then one fused
/// term after another.
constexpr bool sameLengthChains(const Formula* formulas, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    if (formulas[k].size != formulas[0].size) return false;
    for (size_t i = 0; i < formulas[k].size; ++i) {
      if (formulas[k].text[i] < '0' || formulas[k].text[i] > '9') return false;
    }
  }
  return true;
}

/// Whether the real butterfly of an order can form its sums in lanes: see sumsInLanes. Below 11, too few sums share a
/// vector to repay its blends.
template <const Order& order, size_t p>
constexpr bool sumsFitLanes = p >= 11 && sameLengthChains(order.cosines, p / 2) && sameLengthChains(order.sines, p / 2);

/// The cosine or the sine sums k = 1 to n - 1 of scalar terms, as cosineSum and sineSum form them, with neighbouring
/// k in the lanes of a vector. Each lane takes the terms in its own order and rounds as its own chain, so every sum has
/// the same bits. Lanes beyond the last sum repeat it.
template <const Order& order, bool sines, class T, size_t n>
Q3_INLINE auto sumsInLanes(const std::array<T, n>& terms, T gain) {
  using V = Vec<T>;
  constexpr size_t count = n - 1, lanes = lanesOf<V>;
  constexpr auto term = [](size_t lane, size_t step) {
    const Formula& formula = (sines ? order.sines : order.cosines)[std::min(lane, count - 1)];
    return size_t(formula.text[step] - '0');
  };
  return arrayOf<(count + lanes - 1) / lanes>([&](auto vector) {
    constexpr size_t first = vector * lanes;
    // The terms and weights of one step of every chain.
    const auto step = [&]<size_t s>(Index<s>) {
      const V weights = generateLanes<V>([&](size_t i) {
        const size_t k = std::min(first + i, count - 1) + 1, j = term(first + i, s);
        const Complex<T> root = oddRoots<2 * n - 1, T>[j * k % (2 * n - 1)];
        return sines ? gain * root.im : j ? gain * root.re : T{1};
      });
      V values = splat<V>(terms[term(first, s)]);
      unroll<lanes>([&]<size_t i>(Index<i>) {
        constexpr size_t j = term(first + i, s);
        if constexpr (j != term(first, s)) {
          values = generateLanes<Mask<V>>([](size_t lane) { return lane == i ? -1 : 0; }) ? splat<V>(terms[j]) : values;
        }
      });
      return std::pair{values, weights};
    };
    const auto [x, w] = step(Index<0>{});
    V sum = x * w;
    unroll<(sines ? order.sines : order.cosines)[0].size - 1>([&](auto s) {
      const auto [y, v] = step(Index<s + 1>{});
      sum = fmadd(y, v, sum);
    });
    return sum;
  });
}

/// Lane k - 1 of such sums, for k = 1, 2, ...
template <class V, size_t vectors>
Lane<V> sumOf(const std::array<V, vectors>& sums, size_t k) {
  return sums[(k - 1) / lanesOf<V>][(k - 1) % lanesOf<V>];
}

template <class T, class V, size_t p>
std::array<V, p> toHalfSpectrum(const std::array<V, p>& x) {
  auto terms = fold(x);
  std::array<V, p> y;
  y[0] = total<realOrder<p, T>.total>(terms.sums);
  if constexpr (!Vector<V> && sumsFitLanes<realOrder<p, T>, p>) {
    const auto cosines = sumsInLanes<realOrder<p, T>, false>(terms.sums, T{1});
    const auto sines = sumsInLanes<realOrder<p, T>, true>(terms.differences, T{-1});
    unroll<p / 2>([&](size_t i) {
      y[2 * i + 1] = sumOf(cosines, i + 1);
      y[2 * i + 2] = sumOf(sines, i + 1);
    });
    return y;
  }
  unroll<p / 2>([&](auto i) {
    y[2 * i + 1] = cosineSum<realOrder<p, T>, i + 1>(terms.sums, T{1});
    y[2 * i + 2] = sineSum<realOrder<p, T>, i + 1, T>(terms.differences, V{} - 1);
  });
  if constexpr (Vector<V> && p == 5 && sizeof(T) == 8) {
    // In the passes, Im X_1 = d_1 (-sin 2 pi / 5) - d_2 sin(4 pi / 5): the second product has the sine as it is,
    // rounded and then subtracted out of the compiler's sight, which would move the sign into it. The short transforms
    // of reals, whose order is free, keep theirs.
    const auto& d = terms.differences;
    y[2] = d[1] * (V{} - oddRoots<5, T>[1].im) - opaque(d[2] * (V{} + oddRoots<5, T>[2].im));
  }
  return y;
}

/// Each stored bin also stands for its conjugate, which doubles the weights.
template <class T, class V, size_t p>
std::array<V, p> fromHalfSpectrum(const std::array<V, p>& y) {
  auto re = arrayOf<p / 2 + 1>([&](size_t j) { return y[j ? 2 * j - 1 : 0]; });
  auto im = arrayOf<p / 2 + 1>([&](size_t j) { return y[2 * j]; });
  std::array<V, p> x;
  x[0] = fmadd(total<treeTotal<p>>(re), V{} + 2, y[0]);
  if constexpr (!Vector<V> && sumsFitLanes<splitOrder<p>, p>) {
    const auto even = sumsInLanes<splitOrder<p>, false>(re, T{2}), odd = sumsInLanes<splitOrder<p>, true>(im, T{-2});
    const auto upper = arrayOf<even.size()>([&](size_t i) { return even[i] + odd[i]; });
    const auto lower = arrayOf<even.size()>([&](size_t i) { return even[i] - odd[i]; });
    unroll<p / 2>([&](size_t i) {
      x[i + 1] = sumOf(upper, i + 1);
      x[p - 1 - i] = sumOf(lower, i + 1);
    });
    return x;
  }
  unroll<p / 2>([&](auto i) {
    constexpr size_t k = i + 1;
    V even = cosineSum<splitOrder<p>, k>(re, T{2}), odd = sineSum<splitOrder<p>, k, T>(im, V{} - 2);
    // The passes form these as stated; the short transforms of reals, whose order is free, keep theirs.
    if constexpr (Vector<V> && p == 5) {
      // A_k = (R_a 2 cos(2 pi / 5) - R_b g) + X_0, with g = -2 cos(4 pi / 5) > 0 and the product R_b g rounded.
      constexpr size_t a = k, b = 3 - k;
      const V g = V{} - 2 * oddRoots<5, T>[2].re;
      even = fmsub(re[a], V{} + 2 * oddRoots<5, T>[1].re, opaque(re[b] * g)) + y[0];
    } else if constexpr (Vector<V> && p == 7 && k == 2) {
      // B_2 = I_1 (-2 s_2) - (I_2 (-2 s_3) - I_3 2 s_1), each inner product with its own sign.
      const auto twice = [](size_t m) { return V{} + 2 * oddRoots<7, T>[m].im; };
      const V inner = fnmadd(im[3], twice(1), im[2] * (V{} - twice(3)));
      odd = fmsub(im[1], V{} - twice(2), opaque(inner));
    }
    x[i + 1] = even + odd;
    x[p - 1 - i] = even - odd;
  });
  return x;
}

}  // namespace q3::dft
