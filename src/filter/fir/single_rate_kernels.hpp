// The direct kernels of the single-rate filter: d[i] = sum over j of rev[j] * s[i + j], rev being the taps reversed.
//
// Each kind has its own order of sums, and the order changes along the block with the output's position: vector
// blocks, heads that bring the output to a multiple of 32 bytes, tails. The orders are those that windows and outputs
// aligned as zepsMalloc aligns them give, at every address. A form below is the computation of one output from its
// samples x(j) = s[i + j]; vectors of neighbouring outputs run it lane by lane, so a lane never depends on another.
// Padding has no part in any sum: a sample outside an output's window never reaches it.
#pragma once

#include <algorithm>

#include "simd/complex.hpp"
#include "simd/load_store.hpp"

namespace q3::fir::direct {

/// `count` vectors of neighbouring outputs, which keep that many chains in flight.
template <Vector V, size_t count>
struct Block {
  V v[count];

  template <class Op>
  Q3_INLINE static Block each(Op op) {
    Block r;
#pragma GCC unroll 8
    for (size_t k = 0; k < count; ++k) r.v[k] = op(k);
    return r;
  }
  Q3_INLINE friend Block operator+(const Block& a, const Block& b) {
    return each([&](size_t k) { return a.v[k] + b.v[k]; });
  }
  /// c * x, rounded.
  Q3_INLINE friend Block operator*(V c, const Block& x) {
    return each([&](size_t k) { return c * x.v[k]; });
  }
  /// c * x + a, rounded once.
  Q3_INLINE friend Block fma(V c, const Block& x, const Block& a) {
    return each([&](size_t k) { return fmadd(c, x.v[k], a.v[k]); });
  }
  Q3_INLINE friend Block swapped(const Block& x) {
    return each([&](size_t k) { return swapParts(x.v[k]); });
  }
};

/// dst[i] = form(x) for i < len, with x(j) the block of samples src[i + j...]; `onto` outputs that hold partial sums,
/// form(x, d) with d the block of dst[i...] as it stands. Runs blocks of `count` vectors, then ever smaller ones, then
/// a part of a vector; nothing is read or written beyond the outputs and their windows.
template <size_t count, bool onto, class T, class Form>
Q3_INLINE void outputsBy(const T* src, T* dst, size_t len, Form form) {
  using V = Vec<T>;
  using B = Block<V, count>;
  constexpr size_t lanes = vectorBytes / sizeof(T);
  const auto formed = [&](auto x, auto d) {
    if constexpr (onto) return form(x, d());
    else return form(x);
  };
  for (; len >= count * lanes; len -= count * lanes, src += count * lanes, dst += count * lanes) {
    const B y = formed([=](size_t j) { return B::each([=](size_t k) { return load(src + j + k * lanes); }); },
                       [=] { return B::each([=](size_t k) { return load(dst + k * lanes); }); });
#pragma GCC unroll 8
    for (size_t k = 0; k < count; ++k) store(dst + k * lanes, y.v[k]);
  }
  if constexpr (count > 1) {
    outputsBy<count / 2, onto>(src, dst, len, form);
  } else if (len > 0) {
    const B y = formed([=](size_t j) { return B{loadFirst(src + j, len)}; }, [=] { return B{loadFirst(dst, len)}; });
    storeFirst(dst, y.v[0], len);
  }
}

template <size_t count, class T, class Form>
Q3_INLINE void eachOutput(const T* src, T* dst, size_t len, Form form) {
  outputsBy<count, false>(src, dst, len, form);
}

/// A pass over outputs that hold partial sums.
template <size_t count, class T, class Form>
Q3_INLINE void eachOutputOnto(const T* src, T* dst, size_t len, Form form) {
  outputsBy<count, true>(src, dst, len, form);
}

template <class Tap>
Q3_INLINE auto splatTap(Tap c) {
  return splat<Vec<Tap>>(c);
}

// Real taps, on real or on complex samples: a coefficient scales both parts alike.

/// acc = +0, then acc = fma(rev[j], x(j), acc) for j = first, first + step, ... below end.
template <class Tap, class X>
Q3_INLINE auto chain(const Tap* rev, X x, size_t first, size_t end, size_t step = 1) {
  decltype(x(first)) acc{};
  for (size_t j = first; j < end; j += step) acc = fma(splatTap(rev[j]), x(j), acc);
  return acc;
}

/// The product of rev[first] with its sample, then fused steps up to end.
template <class Tap, class X>
Q3_INLINE auto productChain(const Tap* rev, X x, size_t first, size_t end) {
  auto acc = splatTap(rev[first]) * x(first);
  for (size_t j = first + 1; j < end; ++j) acc = fma(splatTap(rev[j]), x(j), acc);
  return acc;
}

/// Float taps on float samples, filters of 32 taps and more: blocks of 16 outputs sum the even and the odd taps
/// apart; every other output is one chain.
template <class T>
Q3_FLATTEN void longReal32(const float* rev, const T* src, T* dst, size_t len, size_t tapsLen, size_t dstPhase) {
  const auto plain = [=](auto x) { return chain(rev, x, 0, tapsLen); };
  const auto split = [=](auto x) { return chain(rev, x, 0, tapsLen, 2) + chain(rev, x, 1, tapsLen, 2); };
  const size_t head = dstPhase % 8 ? std::min(len, 16 - dstPhase % 8) : 0, body = len - head;
  const size_t blocks = body >= 20 ? (body - 4) / 16 * 16 : 0;
  eachOutput<8>(src, dst, head, plain);
  eachOutput<8>(src + head, dst + head, blocks, split);
  eachOutput<8>(src + head + blocks, dst + head + blocks, body - blocks, plain);
}

/// Float taps on float samples, filters of up to 31 taps: the body takes the taps in passes of four, which from the
/// second pass on split in two sums where whole vectors of 8 remain; the head is one chain.
template <class T>
Q3_FLATTEN void shortReal32(const float* rev, const T* src, T* dst, size_t len, size_t tapsLen, size_t dstPhase) {
  const size_t head = std::min(len, (8 - dstPhase % 8) % 8), body = len - head;
  const size_t split = tapsLen >= 8 && body > 3 ? (body - 3) / 8 * 8 : 0;
  eachOutput<8>(src, dst, head, [=](auto x) { return chain(rev, x, 0, tapsLen); });
  src += head, dst += head;
  eachOutput<4>(src, dst, split, [=](auto x) {
    auto d = productChain(rev, x, 0, 4);
    size_t j = 4;
    for (; j + 4 <= tapsLen; j += 4) {
      auto a = fma(splatTap(rev[j]), x(j), d), b = splatTap(rev[j + 1]) * x(j + 1);
      a = fma(splatTap(rev[j + 2]), x(j + 2), a), b = fma(splatTap(rev[j + 3]), x(j + 3), b);
      d = a + b;
    }
    for (; j < tapsLen; ++j) d = fma(splatTap(rev[j]), x(j), d);
    return d;
  });
  eachOutput<8>(src + split, dst + split, body - split, [=](auto x) { return productChain(rev, x, 0, tapsLen); });
}

/// The float kernel that the tap count chooses.
template <class T>
void real32(const float* rev, const T* src, T* dst, size_t len, size_t tapsLen, size_t dstPhase) {
  if (tapsLen >= 32) longReal32(rev, src, dst, len, tapsLen, dstPhase);
  else shortReal32(rev, src, dst, len, tapsLen, dstPhase);
}

// Complex samples, in vectors of whole complex values. The first outputs of a block bring the output to a multiple
// of 32 bytes; the last 4 to 7 of the rest (all of them below 8) take the tail orders.

struct ComplexBlocking {
  size_t head, main, tail;

  ComplexBlocking(size_t len, size_t dstPhase) : head(std::min(len, (4 - dstPhase % 4) % 4)) {
    const size_t body = len - head;
    main = body >= 8 ? body / 4 * 4 - 4 : 0;
    tail = body - main;
  }

  template <class T, class Plain, class Form>
  void run(const T* src, T* dst, Plain plain, Form form) const {
    eachOutput<4>(src, dst, head, plain);
    eachOutput<2>(src + head, dst + head, main, [=](auto x) { return form(x, false); });
    eachOutput<2>(src + head + main, dst + head + main, tail, [=](auto x) { return form(x, true); });
  }
};

/// Float taps on complex samples.
Q3_FLATTEN inline void realOnComplex32(const float* rev, const ZepsComplex32f* src, ZepsComplex32f* dst, size_t len,
                                       size_t tapsLen, size_t dstPhase) {
  const auto c = [=](size_t j) { return splatTap(rev[j]); };
  // The first two coefficients of three begin with the product of the second.
  const auto pairFirst = [=](auto x, size_t a) { return fma(c(a), x(a), c(a + 1) * x(a + 1)); };
  const auto group = [=](auto x, size_t b, bool tail) {
    auto d = tail ? pairFirst(x, b) : fma(c(b + 1), x(b + 1), c(b) * x(b));
    return fma(c(b + 3), x(b + 3), fma(c(b + 2), x(b + 2), d));
  };
  const size_t groups = tapsLen / 4, rest = tapsLen % 4, a = 4 * groups;
  const ComplexBlocking blocking(len, dstPhase);
  blocking.run(
      src, dst, [=](auto x, bool = false) { return chain(rev, x, 0, tapsLen); },
      [=](auto x, bool tail) {
        if (tapsLen == 1) return c(0) * x(0);
        if (tapsLen == 2) return pairFirst(x, 0);
        if (tapsLen == 3) return fma(c(2), x(2), pairFirst(x, 0));
        auto d = group(x, 0, tail);
        for (size_t g = 1; g < groups; ++g) d = d + group(x, 4 * g, tail);
        if (rest == 1) d = fma(c(a), x(a), d);
        if (rest == 2) d = d + pairFirst(x, a);
        if (rest == 3) d = d + fma(c(a + 2), x(a + 2), pairFirst(x, a));
        return d;
      });
}

/// (a, b, a, b, ...)
template <Vector V>
Q3_INLINE V alternating(Lane<V> a, Lane<V> b) {
  V v;
  for (size_t k = 0; k < lanesOf<V>; ++k) v[k] = k % 2 ? b : a;
  return v;
}

/// The plain chain of complex taps: each coefficient's real part on the sample, then its imaginary part as (-im, im)
/// on the sample with its parts exchanged.
template <ComplexElement Tap>
Q3_INLINE auto complexChain(const Tap* rev, size_t tapsLen) {
  return [=](auto x, bool = false) {
    using V = Vec<Tap>;
    decltype(x(0)) acc{};
    for (size_t j = 0; j < tapsLen; ++j) {
      acc = fma(splat<V>(rev[j].re), x(j), acc);
      acc = fma(alternating<V>(-rev[j].im, rev[j].im), swapped(x(j)), acc);
    }
    return acc;
  };
}

/// The coefficients of up to four complex taps from t, as vectors: real parts, and imaginary parts as (im, -im).
/// The imaginary halves want (-im, im) on the samples with their parts exchanged; the same products on the samples
/// as they stand, exchanged once at the end of a chain, give the same bits.
template <ComplexElement Tap>
struct PassTaps {
  using V = Vec<Tap>;
  V re[4] = {}, im[4] = {};

  PassTaps(const Tap* rev, size_t t, size_t taps) {
    for (size_t k = 0; k < taps; ++k)
      re[k] = splat<V>(rev[t + k].re), im[k] = alternating<V>(rev[t + k].im, -rev[t + k].im);
  }

  /// The chains of the real and the imaginary halves over the taps t + order[0], t + order[1], ...: the first
  /// product rounded, the others fused onto it.
  template <size_t... order, class X>
  Q3_INLINE auto chains(X x, size_t t) const {
    constexpr size_t at[] = {order...};
    auto r = re[at[0]] * x(t + at[0]), i = im[at[0]] * x(t + at[0]);
    for (size_t n = 1; n < sizeof...(order); ++n)
      r = fma(re[at[n]], x(t + at[n]), r), i = fma(im[at[n]], x(t + at[n]), i);
    return std::pair(r, swapped(i));
  }
};

/// Complex float taps: the closed forms of one to three taps, or passes over groups of four taps whose halves are
/// joined before they are added to the outputs, in the main or the tail order of the output's place.
Q3_FLATTEN inline void complex32(const ZepsComplex32f* rev, const ZepsComplex32f* src, ZepsComplex32f* dst, size_t len,
                                 size_t tapsLen, size_t dstPhase) {
  const ComplexBlocking blocking(len, dstPhase);
  const size_t head = blocking.head, main = blocking.main;
  eachOutput<4>(src, dst, head, complexChain(rev, tapsLen));
  src += head, dst += head;
  const auto joined = [](auto halves) { return halves.first + halves.second; };
  // A form for the main outputs and one for the tail, from the outputs' sums so far.
  const auto sweep = [&](auto mainForm, auto tailForm) {
    eachOutputOnto<2>(src, dst, main, mainForm);
    eachOutputOnto<1>(src + main, dst + main, blocking.tail, tailForm);
  };
  if (tapsLen <= 3) {
    const PassTaps<ZepsComplex32f> c(rev, 0, tapsLen);
    const auto form = [=](auto x, auto) {
      if (tapsLen == 1) return fma(c.re[0], x(0), swapped(c.im[0] * x(0)));
      if (tapsLen == 2) return joined(c.chains<1, 0>(x, 0));
      return joined(c.chains<1, 0, 2>(x, 0));
    };
    return sweep(form, form);
  }
  // The body's first sample lies at a multiple of 32 bytes only without a head; otherwise the main outputs add the
  // halves of later groups one after the other.
  const bool regrouped = head != 0;
  const size_t groups = tapsLen / 4, rest = tapsLen % 4, a = 4 * groups;
  for (size_t g = 0; g < groups; ++g) {
    const size_t b = 4 * g;
    const PassTaps<ZepsComplex32f> c(rev, b, 4);
    const auto mainHalves = [=](auto x) { return c.chains<0, 1, 2, 3>(x, b); };
    const auto tailHalves = [=](auto x) {
      const auto [re0, im0] = c.chains<1, 0>(x, b);
      const auto [re1, im1] = c.chains<3, 2>(x, b);
      return std::pair(re0 + re1, im0 + im1);
    };
    if (g == 0) {
      sweep([=](auto x, auto) { return joined(mainHalves(x)); }, [=](auto x, auto) { return joined(tailHalves(x)); });
    } else if (regrouped) {
      sweep(
          [=](auto x, auto d) {
            const auto [re, im] = mainHalves(x);
            return (d + re) + im;
          },
          [=](auto x, auto d) { return d + joined(tailHalves(x)); });
    } else {
      sweep([=](auto x, auto d) { return d + joined(mainHalves(x)); },
            [=](auto x, auto d) { return d + joined(tailHalves(x)); });
    }
  }
  if (rest == 0) return;
  const PassTaps<ZepsComplex32f> c(rev, a, rest);
  const auto remainder = [=](auto x, auto d) {
    if (rest == 1) return d + fma(c.re[0], x(a), swapped(c.im[0] * x(a)));
    if (rest == 2) return d + joined(c.chains<1, 0>(x, a));
    return d + joined(c.chains<1, 0, 2>(x, a));
  };
  sweep(remainder, remainder);
}

/// Complex double taps. After a head that brings the output to a multiple of 64 bytes, passes of up to four taps
/// sweep the body; each sums the products with the real and with the imaginary parts apart, joins them and adds the
/// result to those of the passes before. The order inside a pass depends on whether its outputs go four, two or one
/// at a time, and for four taps by fours on where the body's windows start.
Q3_FLATTEN inline void complex64(const ZepsComplex64f* rev, const ZepsComplex64f* src, ZepsComplex64f* dst, size_t len,
                                 size_t tapsLen, size_t dstPhase) {
  const size_t head = std::min(len, (4 - dstPhase % 4) % 4), body = len - head;
  // The windows of the body start 16 bytes past a multiple of 32 after an odd head.
  const bool oddSource = head % 2;
  eachOutput<2>(src, dst, head, complexChain(rev, tapsLen));
  src += head, dst += head;
  const size_t fours = body / 4 * 4, pair = body % 4 / 2 * 2;
  for (size_t t = 0; t < tapsLen; t += 4) {
    const size_t taps = std::min<size_t>(tapsLen - t, 4);
    const PassTaps<ZepsComplex64f> c(rev, t, taps);
    const auto joined = [](auto halves) { return halves.first + halves.second; };
    // The outputs go four, two and one at a time.
    const auto pass = [&](auto byFours, auto byPairs, auto alone) {
      const auto run = [&](auto onto) {
        eachOutputOnto<4>(src, dst, fours, onto(byFours));
        eachOutputOnto<1>(src + fours, dst + fours, pair, onto(byPairs));
        eachOutputOnto<1>(src + fours + pair, dst + fours + pair, body % 2, onto(alone));
      };
      // The first pass writes the outputs, the others add to them.
      if (t == 0) run([](auto form) { return [=](auto x, auto) { return form(x); }; });
      else run([](auto form) { return [=](auto x, auto d) { return form(x) + d; }; });
    };
    if (taps == 1) {
      const auto one = [=](auto x) { return fma(c.re[0], x(t), swapped(c.im[0] * x(t))); };
      pass(one, one, one);
    } else if (taps == 2) {
      const auto turned = [=](auto x) { return joined(c.chains<1, 0>(x, t)); };
      pass(turned, turned, [=](auto x) { return joined(c.chains<0, 1>(x, t)); });
    } else if (taps == 3) {
      const auto turned = [=](auto x) { return joined(c.chains<1, 0, 2>(x, t)); };
      pass(turned, turned, [=](auto x) { return joined(c.chains<0, 1, 2>(x, t)); });
    } else {
      const auto byTwos = [](auto low, auto high) { return (low.first + high.first) + (low.second + high.second); };
      const auto byPairs = [=](auto x) { return byTwos(c.chains<1, 0>(x, t), c.chains<3, 2>(x, t)); };
      const auto alone = [=](auto x) { return byTwos(c.chains<0, 1>(x, t), c.chains<2, 3>(x, t)); };
      if (oddSource) pass([=](auto x) { return joined(c.chains<0, 1, 2, 3>(x, t)); }, byPairs, alone);
      else pass([=](auto x) { return joined(c.chains<1, 0, 2, 3>(x, t)); }, byPairs, alone);
    }
  }
}

// Double taps on double samples.

/// The products rounded and summed in groups of 8 taps, the last taps fused.
Q3_INLINE auto roundedProducts(const double* rev, size_t tapsLen) {
  return [=](auto x) {
    decltype(x(0)) acc{};
    const size_t rounded = tapsLen / 8 * 8;
    for (size_t j = 0; j < rounded; ++j) acc = acc + splatTap(rev[j]) * x(j);
    for (size_t j = rounded; j < tapsLen; ++j) acc = fma(splatTap(rev[j]), x(j), acc);
    return acc;
  };
}

/// The pairs of one chunk of up to 64 taps, in their order 1, 0, 2, 3, ...: pair p holds the taps j = 64 c + 2 p
/// and j + 1 for outputs of even phase, and j - 1 and j for odd ones, which thus meet the same samples from j on. A
/// member without a tap is zero, and its mask keeps only the sign of its sample: 0 times that is 0 times a finite
/// sample, bit for bit, and an infinite or NaN one outside the window cannot make a NaN.
struct PairedChunk {
  using V = Vec<double>;
  using Bits = Vec<uint64_t>;
  struct Pair {
    int64_t first;
    V even, odd;
    Bits evenMask, oddMask;
    bool whole;
  };
  Pair pairs[32];
  int64_t count;

  PairedChunk(const double* rev, int64_t taps, int64_t chunk) {
    const int64_t left = taps - 64 * chunk;
    count = left >= 62 ? 32 : left / 2 + 1;
    const auto tap = [=](int64_t j) { return j >= 0 && j < taps ? rev[j] : 0.0; };
    const auto on = [=](int64_t j) { return j >= 0 && j < taps ? ~uint64_t{0} : uint64_t{1} << 63; };
    for (int64_t k = 0; k < count; ++k) {
      const int64_t p = count == 1 ? 0 : k == 0 ? 1 : k == 1 ? 0 : k, j = 64 * chunk + 2 * p;
      Pair& pair = pairs[k];
      pair.first = j, pair.whole = j > 0 && j + 1 < taps;
      pair.even = V{tap(j), tap(j + 1), tap(j), tap(j + 1)}, pair.odd = V{tap(j - 1), tap(j), tap(j - 1), tap(j)};
      pair.evenMask = Bits{on(j), on(j + 1), on(j), on(j + 1)}, pair.oddMask = Bits{on(j - 1), on(j), on(j - 1), on(j)};
    }
  }

  /// Adds the chunk's values of `groups` times four outputs from an even one to dst, or stores them.
  template <size_t groups>
  Q3_INLINE void run(const double* src, double* dst, bool store) const {
    V even[groups] = {}, odd[groups] = {};
    for (int64_t k = 0; k < count; ++k) {
      const Pair& pair = pairs[k];
      if (pair.whole) {
#pragma GCC unroll 4
        for (size_t g = 0; g < groups; ++g) {
          const V x = load<4>(src + 4 * g + pair.first);
          even[g] = k == 0 ? pair.even * x : fmadd(pair.even, x, even[g]);
          odd[g] = k == 0 ? pair.odd * x : fmadd(pair.odd, x, odd[g]);
        }
      } else {
#pragma GCC unroll 4
        for (size_t g = 0; g < groups; ++g) {
          const Bits x = as<uint64_t>(load<4>(src + 4 * g + pair.first));
          const V forEven = as<double>(x & pair.evenMask), forOdd = as<double>(x & pair.oddMask);
          even[g] = k == 0 ? pair.even * forEven : fmadd(pair.even, forEven, even[g]);
          odd[g] = k == 0 ? pair.odd * forOdd : fmadd(pair.odd, forOdd, odd[g]);
        }
      }
    }
#pragma GCC unroll 4
    for (size_t g = 0; g < groups; ++g) {
      const V v = _mm256_hadd_pd(even[g], odd[g]);
      q3::store(dst + 4 * g, store ? v : load<4>(dst + 4 * g) + v);
    }
  }
};

/// Filters of 9 taps and more: a body of paired sums, leaving 8 to 15 outputs to the tail, whose whole vectors take
/// one chain each and the rest rounded products.
Q3_FLATTEN inline void longReal64(const double* rev, const double* src, double* dst, size_t len, size_t tapsLen) {
  const size_t body = len >= 9 ? len / 8 * 8 - 8 : 0;
  // Chunk by chunk over the body, each adding its values to those before; a chunk with 63 taps or less is the last.
  for (int64_t chunk = 0, left = tapsLen; body > 0; ++chunk, left -= 64) {
    const PairedChunk pairs(rev, tapsLen, chunk);
    size_t i = 0;
    for (; i + 16 <= body; i += 16) pairs.run<4>(src + i, dst + i, chunk == 0);
    for (; i < body; i += 8) pairs.run<2>(src + i, dst + i, chunk == 0);
    if (left <= 63) break;
  }
  const size_t fours = (len - body) / 4 * 4;
  eachOutput<2>(src + body, dst + body, fours, [=](auto x) { return chain(rev, x, 0, tapsLen); });
  eachOutput<1>(src + body + fours, dst + body + fours, len - body - fours, roundedProducts(rev, tapsLen));
}

/// Where an output of the short double kernel falls, which decides its form.
enum class Place { Blocks, Four, OddFirst, OddLast, OddFour, Pair, Single };

/// An output of up to 8 taps: pairs p(a, b) = fma(rev[a], x(a), rev[b] x(b)) in the orientation of its place, summed
/// by fours.
template <size_t taps, Place place, class X>
Q3_INLINE auto shortForm(const double* rev, X x) {
  const auto c = [=](size_t j) { return splatTap(rev[j]); };
  const auto p = [&](size_t a, size_t b) { return fma(c(a), x(a), c(b) * x(b)); };
  const auto g = [&](size_t j, auto a) { return fma(c(j), x(j), a); };
  constexpr bool forward = place == Place::Blocks || place == Place::Four || place == Place::Single;
  const auto pair = [&](size_t o) { return forward ? p(o, o + 1) : p(o + 1, o); };
  const auto four = [&](size_t o) {
    if constexpr (forward) return p(o, o + 1) + p(o + 2, o + 3);
    else if constexpr (place == Place::OddLast) return p(o, o + 1) + p(o + 3, o + 2);
    else return p(o + 1, o) + p(o + 3, o + 2);
  };
  if constexpr (taps == 1) return c(0) * x(0);
  else if constexpr (taps == 2) return pair(0);
  else if constexpr (taps == 3) return g(2, pair(0));
  else if constexpr (taps == 4) return four(0);
  else if constexpr (taps == 5) return g(4, four(0));
  else if constexpr (taps == 6 && (place == Place::Pair || place == Place::Single)) return four(0) + pair(4);
  else if constexpr (taps == 6) return g(5, g(4, four(0)));
  else if constexpr (taps == 7 && (place == Place::Blocks || place == Place::Single)) return four(0) + g(6, p(4, 5));
  else if constexpr (taps == 7 && (place == Place::OddFirst || place == Place::OddLast)) return four(0) + g(6, p(5, 4));
  else if constexpr (taps == 7) return pair(4) + g(6, four(0));
  else return four(0) + four(4);
}

/// Filters of up to 8 taps. After a head that brings the output to a multiple of 32 bytes, the outputs go in steps of
/// 16, 8, 4, 2 and 1, leaving the last 3 or 4 to single steps; a window that starts at an odd multiple of 8 bytes
/// turns the pairs in some of them.
template <size_t taps>
Q3_FLATTEN void shortReal64(const double* rev, const double* src, double* dst, size_t len, size_t dstPhase) {
  const size_t head = std::min(len, (4 - dstPhase % 4) % 4), body = len - head;
  eachOutput<2>(src, dst, head, [=](auto x) { return chain(rev, x, 0, taps); });
  src += head, dst += head;
  const bool odd = head % 2;
  const size_t r = body > 3 ? body - 3 : 0, r16 = r / 16 * 16, r8 = r / 8 * 8, r4 = r / 4 * 4, r2 = r / 2 * 2;
  const auto run = [&]<Place place, size_t count>(size_t from, size_t to) {
    eachOutput<count>(src + from, dst + from, to - from, [=](auto x) { return shortForm<taps, place>(rev, x); });
  };
  if (!odd) {
    run.template operator()<Place::Blocks, 4>(0, r8);
    run.template operator()<Place::Four, 1>(r8, r4);
  } else {
    for (size_t i = 0; i < r16; i += 16) {
      run.template operator()<Place::OddFirst, 2>(i, i + 12);
      run.template operator()<Place::OddLast, 1>(i + 12, i + 16);
    }
    if (r8 > r16) {
      run.template operator()<Place::OddFirst, 1>(r16, r16 + 4);
      run.template operator()<Place::OddLast, 1>(r16 + 4, r8);
    }
    run.template operator()<Place::OddFour, 1>(r8, r4);
  }
  run.template operator()<Place::Pair, 1>(r4, r2);
  run.template operator()<Place::Single, 1>(r2, body);
}

inline void real64(const double* rev, const double* src, double* dst, size_t len, size_t tapsLen, size_t dstPhase) {
  if (tapsLen >= 9) return longReal64(rev, src, dst, len, tapsLen);
  [&]<size_t... taps>(std::index_sequence<taps...>) {
    ((tapsLen == taps + 1 ? shortReal64<taps + 1>(rev, src, dst, len, dstPhase) : void()), ...);
  }
  (std::make_index_sequence<8>{});
}

}  // namespace q3::fir::direct
