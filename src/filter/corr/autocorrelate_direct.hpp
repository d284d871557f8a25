// The leading lags of an auto-correlation by their sums. Each lag is spread over a few chains of fused steps that take
// its terms in ascending order, so that its bits depend on the lengths alone.
#pragma once

#include "simd/complex.hpp"
#include "simd/load_store.hpp"
#include "simd/unroll.hpp"

namespace q3::corr {

enum class Part { re, im };

/// What one lane of the running sums takes: the terms n = term, term + step, ... of lag `lag` of its vector, each the
/// product of part `a` of x[n] and part `b` of x[n + k]. A real sample is its own real part.
struct Chain {
  int lag, term;
  Part a, b;
};

template <class T>
Q3_INLINE Real<T> partOf(T z, Part part) {
  if constexpr (ComplexElement<T>) return part == Part::re ? z.re : z.im;
  else return z;
}

/// Lane l of a real vector: chain l mod step of lag l / step. A vector holds two lags, `step` apart where it can, so
/// that one load serves both. The lag is the sum of its chains, paired from the first.
template <class T, bool apart = true>
struct RealChains {
  static constexpr int64_t lanes = vectorBytes / sizeof(T), lags = 2, step = lanes / lags;
  using Sums = Vec<T>;

  static constexpr Chain chain(size_t l) { return {int(l / step), int(l % step), Part::re, Part::re}; }
  static constexpr int64_t chainEnd(int64_t terms) { return terms; }

  /// Lag i of vector v of a block from lag k.
  static constexpr int64_t lagOf(int64_t k, int64_t v, int64_t i) {
    if constexpr (apart) return k + v / step * lanes + v % step + i * step;
    else return k + v * lags + i;
  }

  /// x[0 .. step - 1] for both lags, and x[k ..] and x[next ..] for each.
  Q3_INLINE static Vec<T> first(const T* x) { return loadTwice(x); }
  Q3_INLINE static Vec<T> second(const T* x, int64_t k, int64_t next) {
    if constexpr (apart) return load(x + k);
    else if constexpr (std::same_as<T, float>) return _mm256_loadu2_m128(x + next, x + k);
    else return _mm256_loadu2_m128d(x + next, x + k);
  }
  Q3_INLINE static void add(Sums& sums, Vec<T> a, Vec<T> b) { sums = fmadd(a, b, sums); }

  Q3_INLINE static T total(const T* chains, const T*, int64_t, int64_t) {
    if constexpr (step == 4) return (chains[0] + chains[1]) + (chains[2] + chains[3]);
    else return chains[0] + chains[1];
  }
};

/// The four real sums of conj(x[n]) * x[n + k]: re re, im im, re im and im re, each in two chains of alternate terms.
/// In lane order: re re and im im of term 0, of term 1, then im re and re im of term 0, of term 1.
template <class T>
struct ComplexChains {
  static constexpr int64_t lanes = 8, lags = 1, step = 2;
  using R = Real<T>;
  struct Sums {
    Vec<R> straight = {}, crossed = {};
  };

  static constexpr int64_t lagOf(int64_t k, int64_t v, int64_t) { return k + v; }

  static constexpr Chain chain(size_t l) {
    const bool crossed = l >= 4, even = l % 2 == 0;
    return {0, int(l / 2 % 2), even != crossed ? Part::re : Part::im, even ? Part::re : Part::im};
  }

  /// Double precision takes the last one or two terms into the whole sums, after the chains.
  static constexpr int64_t chainEnd(int64_t terms) { return sizeof(R) == 8 ? (terms - 1) & ~1 : terms; }

  /// Single precision holds x[n] and x[n + 1] twice, with the parts exchanged in the upper half.
  Q3_INLINE static auto first(const T* x) {
    if constexpr (sizeof(R) == 4) {
      const Vec<float> both = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(x));
      return permute(both, [](size_t i) { return i < 4 ? i : i ^ 1; });
    } else {
      const Vec<double> a = load(x);
      return std::pair{a, swapParts(a)};
    }
  }
  Q3_INLINE static Vec<R> second(const T* x, int64_t k, int64_t) {
    if constexpr (sizeof(R) == 4) return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(x + k));
    else return loadOnce(x + k);
  }
  Q3_INLINE static void add(Sums& sums, auto a, Vec<R> b) {
    if constexpr (sizeof(R) == 4) sums.straight = fmadd(a, b, sums.straight);
    else sums.straight = fmadd(a.first, b, sums.straight), sums.crossed = fmadd(a.second, b, sums.crossed);
  }

  Q3_INLINE static T total(const R* chains, const T* x, int64_t k, int64_t len) {
    R reRe = chains[0] + chains[2], imIm = chains[1] + chains[3], imRe = chains[4] + chains[6],
      reIm = chains[5] + chains[7];
    for (int64_t n = chainEnd(len - k); n < len - k; ++n) {
      const T a = read(x + n), b = read(x + n + k);
      reRe = fmadd(a.re, b.re, reRe), imIm = fmadd(a.im, b.im, imIm);
      reIm = fmadd(a.re, b.im, reIm), imRe = fmadd(a.im, b.re, imRe);
    }
    return {reRe + imIm, reIm - imRe};
  }
};

/// Lags first to first + vectors * C::lags - 1, or those of them below `lags`.
template <class C, size_t vectors, class T>
Q3_FLATTEN void lagBlock(const T* x, int64_t len, int64_t first, int64_t lags, T* dst) {
  using R = Real<T>;
  const int64_t last = std::min<int64_t>(first + vectors * C::lags, lags) - 1;
  // A lag beyond the last repeats it, so that nothing is read beyond the source.
  const auto lagOf = [&](size_t v, int64_t i) { return std::min<int64_t>(C::lagOf(first, v, i), last); };

  typename C::Sums sums[vectors] = {};
  const int64_t shared = C::chainEnd(len - last);
  int64_t n = 0;
  for (; n + C::step <= shared; n += C::step) {
    const auto a = C::first(x + n);
    unroll<vectors>([&](size_t v) { C::add(sums[v], a, C::second(x + n, lagOf(v, 0), lagOf(v, 1))); });
  }

  unroll<vectors>([&](size_t v) {
    R chains[C::lanes];
    std::memcpy(chains, &sums[v], sizeof chains);
    for (size_t l = 0; l < C::lanes; ++l) {
      const Chain chain = C::chain(l);
      const int64_t k = lagOf(v, chain.lag);
      for (int64_t t = n + chain.term; t < C::chainEnd(len - k); t += C::step)
        chains[l] = fmadd(partOf(read(x + t), chain.a), partOf(read(x + t + k), chain.b), chains[l]);
    }
    for (int64_t i = 0; i < C::lags; ++i) {
      const int64_t k = C::lagOf(first, v, i);
      if (k <= last) write(dst + k, C::total(chains + i * (C::lanes / C::lags), x, k, len));
    }
  });
}

/// A last lag on its own, in four chains whose whole steps of 32 terms round each product before adding it.
inline float lastSingleLag(const float* x, int64_t len, int64_t k) {
  const int64_t terms = len - k, unfused = terms & ~31;
  Vec<float, 4> sums = {};
  int64_t n = 0;
  for (; n < unfused; n += 4) sums = sums + load<4>(x + n) * load<4>(x + n + k);
  for (; n + 4 <= terms; n += 4) sums = fmadd(load<4>(x + n), load<4>(x + n + k), sums);
  float chains[4];
  std::memcpy(chains, &sums, sizeof chains);
  for (int64_t r = 0; n + r < terms; ++r) chains[r] = fmadd(read(x + n + r), read(x + n + r + k), chains[r]);
  return (chains[0] + chains[1]) + (chains[2] + chains[3]);
}

/// dst[k] = sum over n of conj(x[n]) * x[n + k] for k below `lags`, which is at most len.
template <class T>
void autoCorrelateDirect(const T* x, int64_t len, T* dst, int64_t lags) {
  // Single precision takes the last lag alone when blocks of eight and four leave one.
  const int64_t blocked = std::same_as<T, float> && lags % 4 == 1 ? lags - 1 : lags;
  int64_t k = 0;
  if constexpr (ComplexElement<T>) {
    using C = ComplexChains<T>;
    constexpr size_t vectors = sizeof(Real<T>) == 4 ? 8 : 4;
    for (; k + int64_t{vectors} <= blocked; k += vectors) lagBlock<C, vectors>(x, len, k, blocked, dst);
    for (; k < blocked; ++k) lagBlock<C, 1>(x, len, k, blocked, dst);
  } else {
    using Apart = RealChains<T>;
    using Next = RealChains<T, false>;
    for (; k + 8 * Apart::lags <= blocked; k += 8 * Apart::lags) lagBlock<Apart, 8>(x, len, k, blocked, dst);
    for (; k + Apart::lanes <= blocked; k += Apart::lanes) lagBlock<Apart, Apart::step>(x, len, k, blocked, dst);
    for (; k < blocked; k += 2) lagBlock<Next, 1>(x, len, k, blocked, dst);
    if constexpr (std::same_as<T, float>) {
      if (blocked < lags) write(dst + blocked, lastSingleLag(x, len, blocked));
    }
  }
}

}  // namespace q3::corr
