// The complex DFTs of fixed lengths up to 16. Every pair of lanes is a column with a transform of its own.
#pragma once

#include <numeric>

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
  return evaluate<formula>(terms, Ones<V>{});
}

/// The sum of the terms j, each times `gain` cos(2 pi j k / p), and term 0 as it is.
template <const Order& order, size_t k, class T, class V, size_t n>
V cosineSum(const std::array<V, n>& terms, T gain) {
  const auto weight = [=](size_t j) { return V{} + (j ? gain * oddRoots<2 * n - 1, T>[j * k % (2 * n - 1)].re : 1); };
  return evaluate<order.cosines[k - 1]>(terms, arrayOf<n>(weight));
}

/// Row k - 1 holds sin(2 pi j k / p) in every lane, for j = 0 to p / 2: a place of its own for each weight of each sum.
template <size_t p, class V>
alignas(32) inline constexpr auto sineVectors = arrayOf<p / 2>([](size_t i) {
  return arrayOf<p / 2 + 1>([i](size_t j) { return V{} + oddRoots<p, Lane<V>>[j * (i + 1) % p].im; });
});

/// The sum of the terms j, each times `gain` sin(2 pi j k / p). With `fromMemory` the sines are read from sineVectors
/// through a pointer that the compiler cannot see through, so that each is an operand in memory. Known, sines that
/// fill every lane alike would be broadcast into registers, and shared between the sums, where a wide butterfly needs
/// every register for its terms; then its terms spill to the stack.
template <const Order& order, size_t k, class T, bool fromMemory = false, class V, size_t n>
V sineSum(const std::array<V, n>& terms, V gain) {
  constexpr size_t p = 2 * n - 1;
  if constexpr (fromMemory) {
    const auto* sines = &sineVectors<p, V>;
    asm("" : "+r"(sines));
    return evaluate<order.sines[k - 1]>(terms, arrayOf<n>([=](size_t j) { return gain * (*sines)[k - 1][j]; }));
  } else {
    return evaluate<order.sines[k - 1]>(terms,
                                        arrayOf<n>([=](size_t j) { return gain * oddRoots<p, T>[j * k % p].im; }));
  }
}

/// How a butterfly forms the sine part of its outputs, the sum v of the differences times the sines.
enum class Sines {
  Turned,   ///< As -i v, from the differences turned by -i times (s, -s): its imaginary parts round products of -s.
  Rounded,  ///< As v, with every product of a sine rounded as it is, and then turned: a - i v and a + i v.
  Negated,  ///< As -v, from products of the negated sines, and then turned: a + i (-v) and a - i (-v).
};

/// The DFT of a prime length from its terms, with every sine times `sineGain`, handing output k to out(k, value) as
/// soon as it is formed: a pass that stores it at once keeps no finished output in a register. With `conjugatesUpper`,
/// a forward transform gives the outputs above p / 2 as their conjugates, whose imaginary parts it forms by
/// subtraction. With `sinesInMemory`, the rounded form of vectors reads its sines as sineSum() does from memory.
template <Direction direction, const Order& order, Sines sines = Sines::Rounded, bool conjugatesUpper = false,
          bool sinesInMemory = true, class V, size_t p>
void unfoldInto(const Folded<V, p>& terms, auto out, Lane<V> sineGain = 1) {
  using T = Lane<V>;
  static_assert(!conjugatesUpper || (direction == Forward && sines != Sines::Rounded));
  // With their parts exchanged, the differences sum to the sine part with its parts exchanged, or with the sines
  // alternating in sign, to the sine part times -i.
  auto swapped = arrayOf<p / 2 + 1>([&](size_t j) { return swapParts(terms.differences[j]); });
  out(0, total<order.total>(terms.sums));
  unroll<p / 2>([&](auto i) {
    constexpr size_t k = i + 1, upper = direction == Forward ? k : p - k;
    const V even = cosineSum<order, k>(terms.sums, T{1});
    if constexpr (sines == Sines::Turned) {
      const V odd = sineSum<order, k, T>(swapped, splat<V>(Complex<T>{sineGain, -sineGain}));
      out(upper, even + odd);
      if constexpr (!conjugatesUpper) out(p - upper, even - odd);
      else if constexpr (std::same_as<V, Vec<T>>) out(p - upper, addsub(conj(even), odd));
      else out(p - upper, conj(even) - conj(odd));
    } else {
      constexpr bool fromMemory = sinesInMemory && Vector<V> && sines == Sines::Rounded;
      // Kept from the compiler, which would otherwise move the sign of a subtraction into the products.
      const V odd =
          opaque(sineSum<order, k, T, fromMemory>(swapped, V{} + (sines == Sines::Rounded ? sineGain : -sineGain)));
      // even * 1 is exact, so each lane of even -/+ i odd rounds once, as the sum or difference does. The fused step
      // needs no negated copy of odd: in double precision that copy costs more than the multipliers it spares, and in
      // single precision the two forms run alike.
      const V minusTurned = fmsubadd(even, V{} + 1, odd), plusTurned = addsub(even, odd);
      out(upper, sines == Sines::Rounded ? minusTurned : plusTurned);
      if constexpr (conjugatesUpper) out(p - upper, conj(even) + odd);
      else out(p - upper, sines == Sines::Rounded ? plusTurned : minusTurned);
    }
  });
}

/// The outputs of unfoldInto() in an array.
template <Direction direction, const Order& order, Sines sines = Sines::Rounded, bool conjugatesUpper = false,
          bool sinesInMemory = true, class V, size_t p>
std::array<V, p> unfold(const Folded<V, p>& terms, Lane<V> sineGain = 1) {
  std::array<V, p> y;
  unfoldInto<direction, order, sines, conjugatesUpper, sinesInMemory>(
      terms, [&](size_t k, V value) { y[k] = value; }, sineGain);
  return y;
}

/// The kth power of the direction's nth root of unity.
template <Direction direction, size_t n, class T>
constexpr Complex<T> twiddleRoot(size_t k) {
  constexpr T sign = direction == Forward ? 1 : -1;
  if constexpr (n % 2) return {oddRoot<n, T>(k).re, -sign * oddRoot<n, T>(k).im};
  else return {fft::kernelRoot<T>(k, n).re, sign * fft::kernelRoot<T>(k, n).im};
}

/// z w, with the products of the parts of z times (-w.im, w.im) rounded.
template <Vector V>
V turnedProduct(V z, Complex<Lane<V>> w) {
  return fmadd(z, splat<V>(w.re), swapParts(z) * splat<V>(Complex<Lane<V>>{-w.im, w.im}));
}

/// z times twiddleRoot(k), without multiplying where the twiddle is 1 or -i. Rounded, an odd length rounds the
/// products of z and the sine, and then adds or subtracts them: (c u + s v, c v - s u) forward.
template <Direction direction, size_t n, size_t k, Sines sines = Sines::Rounded, class V>
V rotated(V z) {
  using T = Lane<V>;
  if constexpr (k == 0) return z;
  else if constexpr (4 * k == n) return direction == Forward ? conj(swapParts(z)) : swapParts(conj(z));
  else if constexpr (n % 2 == 0 || sines != Sines::Rounded) {
    constexpr Complex<T> w = twiddleRoot<direction, n, T>(k);
    return turnedProduct(z, w);
  } else {
    constexpr Complex<T> w = oddRoot<n, T>(k);
    const V products = opaque(swapParts(z) * splat<V>(w.im));
    return direction == Forward ? fmsubadd(z, splat<V>(w.re), products) : fmaddsub(z, splat<V>(w.re), products);
  }
}

/// z times twiddleRoot(k) as a table of forward roots with positive zeros gives it, conjugated for the inverse. Even
/// 1 and -i multiply: the products differ from z and -i z in the signs of zeros and where a part is infinite.
///
/// The cross products are rounded, and then subtracted from or added to the fused products by the cosine. With
/// `tableSines` they are those by the table's own sine, and the inverse adds them where the forward transform
/// subtracts. Otherwise the inverse multiplies by the conjugated table as the forward transform multiplies by the
/// table: its cross products are those by the negated sine. Upward and downward, the two inverses differ.
template <Direction direction, size_t n, size_t k, bool tableSines, class V>
V multiplied(V z) {
  using T = Lane<V>;
  constexpr Complex<T> w = twiddleRoot<Forward, n, T>(k);
  constexpr T re = w.re == 0 ? T(0) : w.re, im = w.im == 0 ? T(0) : w.im;
  constexpr Complex<T> v{re, direction == Forward ? im : -im};
  // By 1 the cross products are exact, zeros or NaNs, so that one fused step that adds them to z gives the product.
  if constexpr (v.re == 1) {
    return fmadd(swapParts(z), splat<V>(Complex<T>{-v.im, v.im}), z);
  } else {
    constexpr T sine = tableSines ? im : v.im;
    // The barrier keeps a compiler from moving the subtraction's negation into the product.
    const V cross = opaque(swapParts(z) * splat<V>(Complex<T>{sine, sine})), cosine = splat<V>(Complex<T>{re, re});
    if constexpr (direction == Forward || !tableSines) return fmaddsub(z, cosine, cross);
    else return fmsubadd(z, cosine, cross);
  }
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

template <Direction direction, Sines sines = Sines::Rounded, bool sinesInMemory = true, class V, size_t n>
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

/// The DFT in the usual order of rounding, but with every twiddle multiplied, 1 and -i too, as multiplied() does.
template <Direction direction, bool tableSines = true, class V, size_t n>
std::array<V, n> multipliedButterfly(const std::array<V, n>& x) {
  return byGroups<direction>(
      x, [](auto, const auto& group) { return butterfly<direction>(group); },
      [](auto k, V z) { return multiplied<direction, n, k, tableSines>(z); });
}

/// The DFT of 16 points from sums with real coefficients alone: A_k - i B_k forward, with A_k and B_k the sums of the
/// inputs r times cos(2 pi r k / 16) and sin(2 pi r k / 16). The inverse exchanges the outputs k and 16 - k.
///
/// x(r) gives input r. It is asked for twice, for the differences that make the odd outputs and for the sums that make
/// the even ones, so that fewer values are alive at once.
template <Direction direction, class Input>
Q3_INLINE auto realCoefficients16(Input x) {
  using V = decltype(x(0));
  using T = Lane<V>;
  constexpr T h = fft::kernelRoot<T>(2, 16).re, cs = fft::kernelRoot<T>(1, 16).re, sn = -fft::kernelRoot<T>(1, 16).im;
  const auto splatted = [](T c) { return splat<V>(Complex<T>{c, c}); };
  std::array<V, 16> y;
  // Outputs k and 16 - k as a -/+ i b forward, or as a +/- i b, and the other way round for the inverse.
  const auto minusFirst = [&](size_t k, V a, V b) {
    const auto [first, second] = fft::plusMinusTurned<direction>(a, b);
    y[k] = first, y[16 - k] = second;
  };
  const auto plusFirst = [&](size_t k, V a, V b) {
    const auto [first, second] = fft::plusMinusTurned<direction>(a, b);
    y[16 - k] = first, y[k] = second;
  };
  // The odd outputs, from the differences of inputs 8 apart turned by the odd sixteenths with real products alone, the
  // second of two rounded before the fused step. H and L are negated once rounded, and the rounded products of G and K
  // are subtracted, out of the compiler's sight, which would move the negations into the products, where they round
  // the other way upward and downward.
  std::array<V, 8> m;
  for (size_t r = 0; r < 8; ++r) m[r] = x(r) - x(r + 8);
  const V m26 = m[2] - m[6], n26 = m[2] + m[6];
  const V P = fmadd(m26, splatted(h), m[0]), Q = fnmadd(m26, splatted(h), m[0]);
  const V S = fnmadd(n26, splatted(h), -m[4]), T4 = fmsub(n26, splatted(h), m[4]);
  const V G = fmsub(m[1], splatted(cs), opaque(sn * m[5])), H = -opaque(fmadd(m[1], splatted(sn), cs * m[5]));
  const V K = fmsub(m[3], splatted(sn), opaque(cs * m[7])), L = -opaque(fmadd(m[3], splatted(cs), sn * m[7]));
  plusFirst(1, (P + G) + K, (S + H) + L);
  plusFirst(3, (Q - H) + L, (K - G) - T4);
  plusFirst(5, (Q + H) - L, (T4 + K) - G);
  plusFirst(7, (P - G) - K, (H + L) - S);
  // The even ones, from the sums. The inputs are loaded again: kept from the differences, they would take the
  // registers that these need.
  asm volatile("" ::: "memory");
  std::array<V, 8> p;
  for (size_t r = 0; r < 8; ++r) p[r] = x(r) + x(r + 8);
  const V e0 = p[0] + p[4], e1 = p[0] - p[4], e2 = p[2] + p[6], e3 = p[2] - p[6];
  const V f0 = p[1] + p[5], f1 = p[1] - p[5], f2 = p[3] + p[7], f3 = p[3] - p[7];
  const V u = h * (f1 - f3), v = h * (f1 + f3);
  y[0] = (e0 + e2) + (f0 + f2), y[8] = (e0 + e2) - (f0 + f2);
  minusFirst(4, e0 - e2, f0 - f2);
  minusFirst(2, e1 + u, e3 + v);
  plusFirst(6, e1 - u, e3 - v);
  return y;
}

/// The DFT in the usual order of rounding, with `sinesInMemory` as unfold() takes it.
template <Direction direction, Sines sines, bool sinesInMemory, class V, size_t n>
std::array<V, n> butterfly(const std::array<V, n>& x) {
  if constexpr (n == 1 || n == 2 || n == 4) return fft::butterfly<n, direction>([&](size_t i) { return x[i]; });
  else if constexpr (groupLength(n) == n) return unfold<direction, signRule<n>, sines, false, sinesInMemory>(fold(x));
  else
    return byGroups<direction>(
        x, [](auto, const auto& group) { return butterfly<direction, sines, sinesInMemory>(group); });
}

}  // namespace q3::dft
