// The complex DFTs of fixed lengths up to 16. Every pair of lanes is a column with a transform of its own.
#pragma once

#include <numeric>

#include "simd/pinned.hpp"
#include "transform/dft/dft_spec.hpp"
#include "transform/dft/orders.hpp"

namespace q3::dft {

/// The terms of a butterfly of prime length p: x[0] and the sums, and the differences.
template <class V, size_t p>
struct Folded {
  using Terms = std::array<V, p / 2 + 1>;
  Terms sums, differences;
};

template <class V, size_t p>
Folded<V, p> fold(const std::array<V, p>& x) {
  return {arrayOf<p / 2 + 1>([&](size_t j) { return j ? x[j] + x[p - j] : x[0]; }),
          arrayOf<p / 2 + 1>([&](size_t j) { return j ? x[j] - x[p - j] : V{}; })};
}

template <Formula formula, class V, size_t n>
V total(const std::array<V, n>& terms) {
  return evaluate<formula>(terms, arrayOf<n>([](size_t) { return V{} + 1; }));
}

/// The sum of the terms j, each times `gain` cos(2 pi j k / p), and term 0 as it is.
template <const Order& order, size_t k, class T, class V, size_t n>
V cosineSum(const std::array<V, n>& terms, T gain) {
  const auto weight = [=](size_t j) { return V{} + (j ? gain * oddRoot<2 * n - 1, T>(j * k).re : 1); };
  return evaluate<order.cosines[k - 1]>(terms, arrayOf<n>(weight));
}

/// The sum of the terms j, each times `gain` sin(2 pi j k / p).
template <const Order& order, size_t k, class T, class V, size_t n>
V sineSum(const std::array<V, n>& terms, V gain) {
  const auto weight = [=](size_t j) { return gain * oddRoot<2 * n - 1, T>(j * k).im; };
  return evaluate<order.sines[k - 1]>(terms, arrayOf<n>(weight));
}

/// The DFT of a prime length from its terms, with every sine times `sineGain`. With `conjugatesUpper`, a forward
/// transform gives the outputs above p / 2 as their conjugates, whose imaginary parts it forms by subtraction.
template <Direction direction, const Order& order, bool conjugatesUpper = false, class V, size_t p>
std::array<V, p> unfold(const Folded<V, p>& terms, Lane<V> sineGain = 1) {
  using T = Lane<V>;
  // With their parts exchanged and the sines alternating in sign, the differences sum to the sine part times -i.
  auto swapped = arrayOf<p / 2 + 1>([&](size_t j) { return swapParts(terms.differences[j]); });
  std::array<V, p> y;
  y[0] = total<order.total>(terms.sums);
  unroll<p / 2>([&](auto i) {
    constexpr size_t k = i + 1, upper = direction == Forward ? k : p - k;
    const V even = cosineSum<order, k>(terms.sums, T{1});
    const V odd = sineSum<order, k, T>(swapped, splat<V>(Complex<T>{sineGain, -sineGain}));
    y[upper] = even + odd;
    if constexpr (!conjugatesUpper) y[p - upper] = even - odd;
    else if constexpr (std::same_as<V, Vec<T>>) y[p - upper] = addsub(conj(even), odd);
    else y[p - upper] = conj(even) - conj(odd);
  });
  return y;
}

/// The kth power of the direction's nth root of unity.
template <Direction direction, size_t n, class T>
constexpr Complex<T> twiddleRoot(size_t k) {
  constexpr T sign = direction == Forward ? 1 : -1;
  if constexpr (n % 2) return {oddRoot<n, T>(k).re, -sign * oddRoot<n, T>(k).im};
  else return {fft::kernelRoot<T>(k, n).re, sign * fft::kernelRoot<T>(k, n).im};
}

/// z w, rounded as complexProduct rounds.
template <Vector V>
V product(V z, Complex<Lane<V>> w) {
  return fmadd(z, splat<V>(w.re), swapParts(z) * splat<V>(Complex<Lane<V>>{-w.im, w.im}));
}

/// z times twiddleRoot(k), without multiplying where the twiddle is 1 or -i.
template <Direction direction, size_t n, size_t k, class V>
V rotated(V z) {
  if constexpr (k == 0) return z;
  else if constexpr (4 * k == n) return direction == Forward ? conj(swapParts(z)) : swapParts(conj(z));
  else return product(z, twiddleRoot<direction, n, Lane<V>>(k));
}

/// z times twiddleRoot(k) as a table of forward roots with positive zeros gives it, conjugated for the inverse. Even
/// 1 and -i multiply: the products differ from z and -i z in the signs of zeros and where a part is infinite.
template <Direction direction, size_t n, size_t k, class V>
V multiplied(V z) {
  using T = Lane<V>;
  constexpr Complex<T> w = twiddleRoot<Forward, n, T>(k);
  constexpr T re = w.re == 0 ? T(0) : w.re, im = w.im == 0 ? T(0) : w.im;
  constexpr Complex<T> v{re, direction == Forward ? im : -im};
  // By 1 the cross products are exact, zeros or NaNs, so that one fused step that adds them to z gives the product.
  if constexpr (v.re == 1) return fmadd(swapParts(z), splat<V>(Complex<T>{-v.im, v.im}), z);
  else return product(z, v);
}

/// A length p q as q transforms of length p, the groups, and then p transforms of length q across them. Coprime
/// factors need no twiddles in between.
template <size_t p, size_t q>
struct TwoStages {
  static constexpr bool twiddled = std::gcd(p, q) > 1;

  static constexpr size_t input(size_t group, size_t j) { return (q * j + (twiddled ? 1 : p) * group) % (p * q); }

  /// Of the twiddle for output a of a group.
  static constexpr size_t exponent(size_t a, size_t group) { return twiddled ? a * group : 0; }

  /// Where output b of the transform across outputs a of the groups goes. Without twiddles it is the one index that
  /// is a modulo p and b modulo q.
  static constexpr size_t output(size_t a, size_t b) {
    constexpr size_t unit = [] {
      size_t multiple = p;
      while (!twiddled && multiple % q != 1 % q) multiple += p;
      return multiple;
    }();
    return twiddled ? a + p * b : (a + unit * (b + q - a % q)) % (p * q);
  }
};

/// The length of the groups for a composite length, and a prime length itself.
constexpr size_t groupLength(size_t n) {
  for (size_t p : {7, 5, 3, 4}) {
    if (n % p == 0) return p;
  }
  return n;
}

template <Direction direction, class V, size_t n>
std::array<V, n> butterfly(const std::array<V, n>& x);

/// The DFT from transformGroup(group, inputs) and rotate(exponent, value), which applies a twiddle to every group but
/// the first.
template <Direction direction, class V, size_t n>
std::array<V, n> byGroups(const std::array<V, n>& x, auto transformGroup, auto rotate) {
  constexpr size_t p = groupLength(n), q = n / p;
  using Stages = TwoStages<p, q>;
  auto groups = arrayOf<q>([&](auto group) {
    return transformGroup(group, arrayOf<p>([&](size_t j) { return x[Stages::input(group, j)]; }));
  });
  std::array<V, n> y;
  unroll<p>([&]<size_t a>(Index<a>) {
    auto z = butterfly<direction>(arrayOf<q>([&]<size_t group>(Index<group>) {
      if constexpr (group == 0) return groups[0][a];
      else return rotate(Index<Stages::exponent(a, group)>{}, groups[group][a]);
    }));
    unroll<q>([&](size_t b) { y[Stages::output(a, b)] = z[b]; });
  });
  return y;
}

template <Direction direction, class V, size_t n>
std::array<V, n> byGroups(const std::array<V, n>& x, auto transformGroup) {
  return byGroups<direction>(x, transformGroup, [](auto k, V z) { return rotated<direction, n, k>(z); });
}

/// The DFT in the usual order of rounding, but with every twiddle multiplied, 1 and -i too.
template <Direction direction, class V, size_t n>
std::array<V, n> multipliedButterfly(const std::array<V, n>& x) {
  return byGroups<direction>(
      x, [](auto, const auto& group) { return butterfly<direction>(group); },
      [](auto k, V z) { return multiplied<direction, n, k>(z); });
}

/// The DFT of 16 points from sums with real coefficients alone: A_k - i B_k forward, with A_k and B_k the sums of the
/// inputs r times cos(2 pi r k / 16) and sin(2 pi r k / 16). The inverse exchanges the outputs k and 16 - k.
///
/// x(r) gives input r, which is asked for twice: for the sums of the even outputs and for the differences of the odd
/// ones, so that fewer values are alive at once. Every sum of two values and every fused step keeps its operands in
/// fixed places, so that a column of NaNs passes on the same NaNs however the steps are scheduled. The places differ a
/// little between the directions.
template <Direction direction, class Input>
Q3_INLINE std::array<Vec<double>, 16> realCoefficients16(Input x) {
  using V = Vec<double>;
  std::array<V, 16> y;
  constexpr bool forward = direction == Forward;
  constexpr double h = fft::kernelRoot<double>(2, 16).re, cs = fft::kernelRoot<double>(1, 16).re,
                   sn = -fft::kernelRoot<double>(1, 16).im;
  const auto splatted = [](double c) { return splat<V>(Complex<double>{c, c}); };
  // Outputs k and 16 - k as a -/+ i b forward, or as a +/- i b, and the other way round for the inverse. Both take b
  // with its parts exchanged as the destination of a fused step.
  const auto turned = [&](size_t minusAt, size_t plusAt, V a, V b) {
    const V swapped = swapParts(b), signs = splat<V>(Complex<double>{1, -1});
    y[forward ? minusAt : plusAt] = pinnedFused<132, false>(swapped, a, signs);
    y[forward ? plusAt : minusAt] = pinnedFused<132, true>(swapped, a, signs);
  };
  const auto sum = [](V a, V b, bool exchanged) { return exchanged ? pinnedSum(b, a) : pinnedSum(a, b); };
  // The sums of inputs 8 apart. Bit r says whether input r + 8 comes first in its sum.
  constexpr unsigned upperFirst = forward ? 0b0000'1110 : 0b1011'1000;
  std::array<V, 8> p, m;
  for (size_t r = 0; r < 8; ++r) p[r] = sum(x(r), x(r + 8), upperFirst >> r & 1);
  {
    // The even outputs, from the sums.
    const V e0 = pinnedSum(p[0], p[4]), e1 = p[0] - p[4], e2 = pinnedSum(p[2], p[6]), e3 = p[2] - p[6];
    const V f0 = pinnedSum(p[1], p[5]), f1 = p[1] - p[5], f2 = pinnedSum(p[3], p[7]), f3 = p[3] - p[7];
    const V u = (f1 - f3) * splatted(h), v = pinnedSum(f1, f3) * splatted(h);
    const V e02 = sum(e0, e2, forward), f02 = pinnedSum(f0, f2);
    y[0] = pinnedSum(e02, f02), y[8] = e02 - f02;
    turned(4, 12, e0 - e2, f0 - f2);
    turned(2, 14, pinnedSum(e1, u), pinnedSum(e3, v));
    turned(10, 6, e1 - u, e3 - v);
  }
  // The odd ones, from the differences turned by the odd sixteenths with real products alone. The subtracted
  // products take the negated constants. The inputs are loaded again: kept from the even outputs, they would take the
  // registers that these sums need.
  asm volatile("" ::: "memory");
  for (size_t r = 0; r < 8; ++r) m[r] = x(r) - x(r + 8);
  const V m26 = m[2] - m[6], n26 = pinnedSum(m[2], m[6]), minusM4 = -m[4];
  const V P = pinnedFused<132, false>(splatted(h), m[0], m26), Q = pinnedFused<132, true>(m26, m[0], splatted(h));
  const V S = pinnedFused<132, true>(splatted(h), minusM4, n26), T = pinnedFused<231, false>(minusM4, n26, splatted(h));
  const V G = pinnedFused<231, false>(m[5] * splatted(-sn), m[1], splatted(cs));
  const V H = forward ? pinnedFused<132, true>(m[1], m[5] * splatted(-cs), splatted(sn))
                      : pinnedFused<231, true>(m[5] * splatted(-cs), m[1], splatted(sn));
  const V K = pinnedFused<231, false>(m[7] * splatted(-cs), m[3], splatted(sn));
  const V L = pinnedFused<231, true>(m[7] * splatted(-sn), m[3], splatted(cs));
  turned(15, 1, pinnedSum(pinnedSum(P, G), K), pinnedSum(sum(S, H, !forward), L));
  turned(13, 3, pinnedSum(Q - H, L), (K - G) - T);
  turned(11, 5, pinnedSum(Q, H) - L, pinnedSum(T, K) - G);
  turned(9, 7, (P - G) - K, pinnedSum(H, L) - S);
  return y;
}

/// The places of the operands of a product z w in a fused step, in the order of the destination and the two sources of
/// the forms 132 and 231, as multiplied() forms it: z, w.re and the cross products of z with w.im. By 1 the cross
/// products are added to z, with z in the destination for ZCrossRe, w.im in it for ReCrossZ, and z with its parts
/// exchanged in it otherwise.
enum class ProductPlaces { ZCrossRe, ReCrossZ, CrossZRe, CrossReZ };

/// The places of the operands in fourByFour16(). Bit g stands for the transform of group g, bit 4 + j for the
/// transform j across the groups: whether its third input comes first in its sum with the first, its fourth first in
/// its sum with the second, the second of those sums first in theirs, and whether its +i product takes the other
/// form. `twiddles[j][g - 1]` are the places of the product of output j of group g.
struct FourByFourPlaces {
  unsigned thirdFirst, fourthFirst, sumsExchanged, otherPlusI;
  ProductPlaces twiddles[4][3];
};

/// The places that the lone columns of the double radix-16 first pass have always given their NaNs by, forward and
/// inverse, a column alone or two at once.
template <Direction direction, size_t width>
constexpr FourByFourPlaces fourByFourPlaces = [] {
  using enum ProductPlaces;
  if constexpr (direction == Forward && width == 1) {
    return FourByFourPlaces{0b1010'1111,
                            0b0000'0101,
                            0,
                            0,
                            {{CrossZRe, CrossZRe, ZCrossRe},
                             {ReCrossZ, CrossZRe, CrossZRe},
                             {CrossZRe, ReCrossZ, ZCrossRe},
                             {ZCrossRe, CrossReZ, CrossReZ}}};
  } else if constexpr (width == 1) {
    return FourByFourPlaces{0b1000'1111,
                            0b0000'0111,
                            0,
                            0b0001,
                            {{CrossZRe, CrossZRe, ReCrossZ},
                             {ZCrossRe, ZCrossRe, ZCrossRe},
                             {CrossZRe, ReCrossZ, ZCrossRe},
                             {CrossReZ, CrossZRe, CrossReZ}}};
  } else if constexpr (direction == Forward) {
    return FourByFourPlaces{0b1000'0000,
                            0b0000'0010,
                            0b0001,
                            0,
                            {{ZCrossRe, CrossZRe, CrossZRe},
                             {CrossZRe, CrossZRe, ZCrossRe},
                             {CrossZRe, CrossZRe, ZCrossRe},
                             {CrossZRe, ZCrossRe, CrossZRe}}};
  } else {
    return FourByFourPlaces{0b1000'0000,
                            0,
                            0,
                            0b0100,
                            {{ZCrossRe, CrossZRe, ZCrossRe},
                             {ZCrossRe, CrossZRe, CrossZRe},
                             {CrossZRe, CrossZRe, CrossZRe},
                             {CrossZRe, ZCrossRe, CrossZRe}}};
  }
}();

/// The DFT of 16 points four by four with every twiddle multiplied, 1 and -i too, as multipliedButterfly() gives it:
/// transforms of 4 across x_g, x_(g+4), x_(g+8), x_(g+12) for each g, the twiddles W^(g j), and transforms of 4 across
/// the groups. Its sums and fused steps keep their operands in the places that `width` columns at once have always
/// had, as realCoefficients16() does.
template <Direction direction, size_t width>
Q3_INLINE std::array<Vec<double>, 16> fourByFour16(const std::array<Vec<double>, 16>& x) {
  using V = Vec<double>;
  constexpr bool forward = direction == Forward;
  constexpr FourByFourPlaces places = fourByFourPlaces<direction, width>;
  const auto splatted = [](double re, double im) { return splat<V>(Complex<double>{re, im}); };
  const auto four = [&](size_t bit, V x0, V x1, V x2, V x3) {
    const auto first = [&](unsigned flags, V a, V b) { return flags >> bit & 1 ? pinnedSum(b, a) : pinnedSum(a, b); };
    const V a = first(places.thirdFirst, x0, x2), b = x0 - x2, c = first(places.fourthFirst, x1, x3);
    const V swapped = swapParts(x1 - x3), signs = splatted(1, -1), minusI = pinnedFused<132, false>(swapped, b, signs);
    const V plusI = places.otherPlusI >> bit & 1 ? pinnedFused<231, true>(b, swapped, signs)
                                                 : pinnedFused<132, true>(swapped, b, signs);
    return std::array{first(places.sumsExchanged, a, c), forward ? minusI : plusI, a - c, forward ? plusI : minusI};
  };
  const auto times = [&]<size_t k>(Index<k>, V z, ProductPlaces at) {
    constexpr Complex<double> w = twiddleRoot<Forward, 16, double>(k);
    constexpr double re = w.re == 0 ? 0.0 : w.re, forwardIm = w.im == 0 ? 0.0 : w.im;
    constexpr double im = forward ? forwardIm : -forwardIm;
    const V swapped = swapParts(z), crossFactors = splatted(-im, im), wRe = splatted(re, re);
    using enum ProductPlaces;
    if constexpr (k == 0) {
      if (at == ZCrossRe) return pinnedFused<231, false>(z, swapped, crossFactors);
      if (at == ReCrossZ) return pinnedFused<132, false>(crossFactors, z, swapped);
      return pinnedFused<132, false>(swapped, z, crossFactors);
    }
    const V cross = swapped * crossFactors;
    if (at == ZCrossRe) return pinnedFused<132, false>(z, cross, wRe);
    if (at == ReCrossZ) return pinnedFused<132, false>(wRe, cross, z);
    if (at == CrossZRe) return pinnedFused<231, false>(cross, z, wRe);
    return pinnedFused<231, false>(cross, wRe, z);
  };
  const auto groups = arrayOf<4>([&](size_t g) { return four(g, x[g], x[g + 4], x[g + 8], x[g + 12]); });
  std::array<V, 16> y;
  unroll<4>([&]<size_t j>(Index<j>) {
    const auto twiddled = [&]<size_t g>(Index<g>) {
      return times(Index<g * j>{}, groups[g][j], places.twiddles[j][g - 1]);
    };
    const auto z = four(4 + j, groups[0][j], twiddled(Index<1>{}), twiddled(Index<2>{}), twiddled(Index<3>{}));
    for (size_t b = 0; b < 4; ++b) y[j + 4 * b] = z[b];
  });
  return y;
}

/// The DFT in the usual order of rounding.
template <Direction direction, class V, size_t n>
std::array<V, n> butterfly(const std::array<V, n>& x) {
  if constexpr (n == 1 || n == 2 || n == 4) return fft::butterfly<n, direction>([&](size_t i) { return x[i]; });
  else if constexpr (groupLength(n) == n) return unfold<direction, signRule<n>>(fold(x));
  else return byGroups<direction>(x, [](auto, const auto& group) { return butterfly<direction>(group); });
}

}  // namespace q3::dft
