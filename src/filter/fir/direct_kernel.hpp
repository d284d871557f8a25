// The one direct kernel: dst[i] = sum of taps[j] * src[i + offsetOf(j)], starting from +0, with j = order(0),
// order(1), ... order(tapsLen - 1).
//
// A tap is broadcast and meets a block of outputs that stay in registers. Every output is the same chain of operations
// wherever it falls, and no sample outside its own terms is touched. The arrays must not overlap.
#pragma once

#include <functional>

#include "simd/complex.hpp"
#include "simd/load_store.hpp"

namespace q3::fir {

/// A vector of running sums for real taps, which scale both parts of a complex sample alike.
template <class Tap>
struct TapSums {
  static constexpr size_t perBlock = 8;
  Vec<Tap> sum = {};

  Q3_INLINE void add(Tap tap, Vec<Tap> x) { sum = fmadd(splat(tap), x, sum); }
  Q3_INLINE Vec<Tap> total() const { return sum; }
};

/// For complex taps. The products with their two parts are summed apart, which leaves one shuffle for the end.
template <ComplexElement Tap>
struct TapSums<Tap> {
  static constexpr size_t perBlock = 4;
  Vec<Tap> withRe = {}, withIm = {};

  Q3_INLINE void add(Tap tap, Vec<Tap> x) {
    x = inRegister(x);
    withRe = fmadd(splat(tap.re), x, withRe), withIm = fmadd(splat(tap.im), x, withIm);
  }
  Q3_INLINE Vec<Tap> total() const { return addsub(withRe, swapParts(withIm)); }
};

/// Adds the term of a tap and the vector of samples at `x`. Sums that take their samples through a pointer have an
/// add() for it.
template <class Sums, class Tap, class T>
Q3_INLINE void addTerm(Sums& sums, Tap tap, const T* x) {
  if constexpr (requires { sums.add(tap, x); }) sums.add(tap, x);
  else sums.add(tap, load(x));
}

/// Takes blocks of `vectors`, and passes what is left to ever smaller ones.
template <class Sums, size_t vectors = Sums::perBlock, class Tap, class Offset, class T, class Order = std::identity>
Q3_INLINE void sumBlocks(const Tap* taps, Offset offsetOf, size_t tapsLen, const T* src, T* dst, size_t len,
                         Order order = {}) {
  constexpr size_t lanes = vectorBytes / sizeof(T);
  for (; len >= vectors * lanes; len -= vectors * lanes, src += vectors * lanes, dst += vectors * lanes) {
    Sums sums[vectors];
#pragma GCC unroll 2
    for (size_t i = 0; i < tapsLen; ++i) {
      const size_t j = order(i);
      const Tap tap = read(taps + j);
#pragma GCC unroll 8
      for (size_t v = 0; v < vectors; ++v) addTerm(sums[v], tap, src + offsetOf(j) + v * lanes);
    }
#pragma GCC unroll 8
    for (size_t v = 0; v < vectors; ++v) store(dst + v * lanes, sums[v].total());
  }
  if constexpr (vectors > 1) {
    sumBlocks<Sums, vectors / 2>(taps, offsetOf, tapsLen, src, dst, len, order);
  } else if (len > 0) {
    Sums sums;
    for (size_t i = 0; i < tapsLen; ++i) {
      const size_t j = order(i);
      sums.add(read(taps + j), loadFirst(src + offsetOf(j), len));
    }
    storeFirst(dst, sums.total(), len);
  }
}

/// Taps on neighbouring samples: dst[i] = sum of taps[j] * src[i + j].
template <class Tap, class T>
[[gnu::noinline]] void slide(const Tap* taps, size_t tapsLen, const T* src, T* dst, size_t len) {
  sumBlocks<TapSums<Tap>>(taps, std::identity{}, tapsLen, src, dst, len);
}

/// Taps on scattered samples: dst[i] = sum of taps[j] * src[i + offsets[j]].
template <class Tap, class T, class Sums = TapSums<Tap>>
[[gnu::noinline]] void slideScattered(const Tap* taps, const int* offsets, size_t tapsLen, const T* src, T* dst,
                                      size_t len) {
  sumBlocks<Sums>(
      taps, [=](size_t j) { return offsets[j]; }, tapsLen, src, dst, len);
}

}  // namespace q3::fir
