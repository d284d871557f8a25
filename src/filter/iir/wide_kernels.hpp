// The block passes of double-precision taps: the numerators of a block, then the recursion, four real outputs or two
// complex ones a step, through a table that expresses them by the outputs before the step. The groupings of the sums
// fix the last bits; no product is fused.
#pragma once

#include "filter/iir/block_kernels.hpp"
#include "filter/iir/block_road.hpp"
#include "filter/iir/look_ahead.hpp"
#include "simd/shuffle.hpp"

namespace q3::iir {

/// a * b, rounded before anything is added to it.
Q3_INLINE double unfused(double a, double b) {
  double p = a * b;
  asm("" : "+x"(p));
  return p;
}

/// a * b with each real product rounded: re = a.re b.re - a.im b.im, im = a.re b.im + a.im b.re.
Q3_INLINE ZepsComplex64f timesUnfused(ZepsComplex64f a, ZepsComplex64f b) {
  return {unfused(a.re, b.re) - unfused(a.im, b.im), unfused(a.re, b.im) + unfused(a.im, b.re)};
}

/// The real table of order N, from c[k] = -a(k): rows r = 1 to N hold the weights g(r, j) of y(m - r) in y(m + j),
/// j = 0 to 3, and the twelve after them the weights (1, h1, h2, h3), (0, 1, h1, h2), (0, 0, 1, h1) of w(m) to
/// w(m + 2). A biquad's rows come from c1 and c2 alone.
inline void recursionTable(const double* c, size_t order, bool biquad, double* table) {
  const auto tap = [&](size_t k) { return k <= order ? c[k] : 0.0; };
  const double c1 = tap(1), c2 = tap(2), c3 = tap(3);
  double h2 = unfused(c1, c1) + c2, h3 = unfused(c1, h2) + unfused(c2, c1);
  if (biquad) {
    const double h4 = unfused(c1, h3) + unfused(c2, h2);
    const double g2 = unfused(c1, c2), g3 = unfused(g2, c1) + unfused(c2, c2), g4 = unfused(g3, c1) + unfused(g2, c2);
    const double rows[8] = {c1, h2, h3, h4, c2, g2, g3, g4};
    std::copy(rows, rows + 8, table);
  } else {
    for (size_t k = 0; k < order; ++k) {
      double* g = table + 4 * k;
      g[0] = tap(k + 1);
      g[1] = unfused(c1, g[0]);
      if (k + 2 <= order) g[1] = g[1] + tap(k + 2);
      g[2] = unfused(c1, g[1]) + unfused(c2, g[0]);
      if (k + 3 <= order) g[2] = g[2] + tap(k + 3);
      g[3] = (unfused(c1, g[2]) + unfused(c2, g[1])) + unfused(c3, g[0]);
      if (k + 4 <= order) g[3] = g[3] + tap(k + 4);
      if (k == 0) h2 = g[1], h3 = g[2];
    }
  }
  const double h1 = c1;
  const double tail[12] = {1, h1, h2, h3, 0, 1, h1, h2, 0, 0, 1, h1};
  std::copy(tail, tail + 12, table + 4 * order);
}

/// work[i] = b(N) x[i] + ... + b(0) x[i + N] for i < len, in groups of four and then one at a time.
inline void numerators(const double* x, double* work, size_t len, const double* b, size_t order) {
  using detail::numerator;
  const size_t grouped = len - len % 4;
  size_t i = 0;
  if (order >= 4) {
    for (; i + 8 <= grouped; i += 8) {
      Vec<double> sums[2];
      detail::numeratorsInFours<2>(x + i, b, order, sums);
      store(work + i, sums[0]), store(work + i + 4, sums[1]);
    }
  }
  for (; i < grouped; i += 4) store(work + i, numerator<Vec<double>, true>(x + i, b, order));
  for (; i < len; ++i) work[i] = numerator<double, false>(x + i, b, order);
}

/// How the single outputs after the last step of four add their terms: as an arbitrary order, or as a biquad on
/// doubles.
enum class Tail { arbitrary, biquad };

/// The weights of w(m), w(m + 1) and w(m + 2) in y(m) to y(m + 3), but for their diagonal 1.
struct InputWeights {
  Vec<double> of0, of1, of2;
};

/// The terms of w(m) to w(m + 3) in y(m) to y(m + 3): w0 + 0, w1 + h1 w0, (h1 w1 + h2 w0) + (w2 + 0) and
/// (h2 w1 + h3 w0) + (h1 w2 + w3), from the numerators in memory, whose broadcasts take no shuffle. Lanes where a
/// product's weight is 0 never reach the sums.
Q3_INLINE Vec<double> inputTerms(const double* w, const InputWeights& h) {
  using V = Vec<double>;
  const V p = splat<V>(w[0]) * h.of0, q = splat<V>(w[1]) * h.of1, r = splat<V>(w[2]) * h.of2, all = load<4>(w);
  const auto lowFromFirst = [](size_t i) { return i < 2 ? i : i + 4; };
  const V first = permute(all, q + p, lowFromFirst);  // w0, w1, h1 w1 + h2 w0, h2 w1 + h3 w0
  const V upper = permute(V{}, all, lowFromFirst), last = permute(V{}, r, [](size_t i) { return i == 3 ? 7 : i; });
  const V second = permute(last + upper, p, [](size_t i) { return i == 1 ? 5 : i; });  // 0, h1 w0, w2, h1 w2 + w3
  return first + second;
}

/// The 4 x 4 transpose of v: lane g of v[j] goes to lane j of v[g].
Q3_INLINE void transpose(Vec<double>* v) {
  const Vec<double> a = zipLow(v[0], v[1]), b = zipHigh(v[0], v[1]), c = zipLow(v[2], v[3]), d = zipHigh(v[2], v[3]);
  v[0] = lowHalves(a, c), v[1] = lowHalves(b, d), v[2] = highHalves(a, c), v[3] = highHalves(b, d);
}

/// inputTerms() of four groups of numerators in registers, w[g] those of group g, into terms[4 g] to terms[4 g + 3]:
/// the same sums of the same products, each lane one group's, between two transposes, with no broadcast.
Q3_INLINE void inputTermsOfFour(Vec<double>* w, double h1, double h2, double h3, double* terms) {
  using V = Vec<double>;
  const V H1 = splat<V>(h1), H2 = splat<V>(h2), H3 = splat<V>(h3);
  transpose(w);  // w[j] holds w(m + j) of each group
  V t[4] = {w[0] + V{}, w[1] + w[0] * H1, (w[1] * H1 + w[0] * H2) + (V{} + w[2]),
            (w[1] * H2 + w[0] * H3) + (w[2] * H1 + w[3])};
  transpose(t);
  for (size_t g = 0; g < 4; ++g) store(terms + 4 * g, t[g]);
}

namespace detail {

/// The steps of four outputs of recursion(), for a `fixed` order of 1 to 4, or for any order above 4 if it is 0.
/// Returns the output after the last step.
template <size_t fixed>
Q3_INLINE size_t steps(const double* work, double* y, size_t len, const double* table, size_t order) {
  using V = Vec<double>;
  const size_t N = fixed ? fixed : order;
  const double h1 = table[4 * N + 1], h2 = table[4 * N + 2], h3 = table[4 * N + 3];
  const InputWeights weights = {{0, h1, h2, h3}, {0, 0, h1, h2}, {0, 0, 0, h1}};
  const auto row = [&](size_t r) { return load<4>(table + 4 * (r - 1)); };
  // The four outputs before the step stay in a register.
  V latest = N >= 4 ? load<4>(y + N - 4) : V{};
  for (size_t k = 1; k <= std::min<size_t>(N, 3); ++k) latest[4 - k] = y[N - k];
  const auto recent = [&]<size_t r>(Index<r>) { return row(r) * permute(latest, [](size_t) { return 4 - r; }); };
  constexpr Index<1> _1;
  constexpr Index<2> _2;
  constexpr Index<3> _3;
  constexpr Index<4> _4;
  size_t m = N;
  // Above order 4, each step's sum of the outputs before its four latest waits on the latency of its own terms. The
  // steps of a round of `ahead` take their terms side by side as far as the round's outputs are not among them, and
  // then, in turn, the rest.
  const auto finish = [&](V history) { return (((history + recent(_4)) + recent(_3)) + recent(_2)) + recent(_1); };
  if constexpr (!fixed) {
    constexpr size_t ahead = 4;
    for (; m + 4 * ahead <= N + len; m += 4 * ahead) {
      V sums[ahead] = {};
      size_t r = N;
      for (; r > 4 * (ahead - 1); --r) {
        const V weight = row(r);
        unroll<ahead>([&](size_t g) { sums[g] = sums[g] + weight * splat<V>(y[m + 4 * g - r]); });
      }
      unroll<ahead>([&](size_t g) {
        for (size_t k = r; k > 4; --k) sums[g] = sums[g] + row(k) * splat<V>(y[m + 4 * g - k]);
        latest = finish(sums[g]) + inputTerms(work + (m + 4 * g - N), weights);
        store(y + m + 4 * g, latest);
      });
    }
  }
  for (; m + 4 <= N + len; m += 4) {
    V history;
    if constexpr (fixed == 1) {
      history = recent(_1);
    } else if constexpr (fixed == 2) {
      history = recent(_1) + recent(_2);
    } else if constexpr (fixed == 3) {
      history = recent(_2) + (recent(_1) + recent(_3));
    } else if constexpr (fixed == 4) {
      history = (recent(_4) + recent(_3)) + (recent(_2) + recent(_1));
    } else {
      history = V{};
      for (size_t r = N; r > 4; --r) history = history + row(r) * splat<V>(y[m - r]);
      history = finish(history);
    }
    latest = history + inputTerms(work + (m - N), weights);
    store(y + m, latest);
  }
  return m;
}

}  // namespace detail

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for i < len, from the N outputs y[0] to y[N - 1], four at a
/// time through the table: the weights of the outputs before the step, then the inputs' own terms, which multiply no
/// zero weight, so that an infinite or NaN numerator spoils none of the outputs before its own.
inline void recursion(const double* work, double* y, size_t len, const double* table, size_t order, Tail tail) {
  const size_t N = order;
  size_t m;
  switch (N) {
    case 1: m = detail::steps<1>(work, y, len, table, N); break;
    case 2: m = detail::steps<2>(work, y, len, table, N); break;
    case 3: m = detail::steps<3>(work, y, len, table, N); break;
    case 4: m = detail::steps<4>(work, y, len, table, N); break;
    default: m = detail::steps<0>(work, y, len, table, N);
  }
  for (; m < N + len; ++m) {
    const double w = work[m - N];
    const auto t = [&](size_t k) { return unfused(table[4 * (k - 1)], y[m - k]); };
    double sum;
    if (N == 1) {
      sum = t(1) + w;
    } else if (N == 2) {
      sum = tail == Tail::biquad ? (w + t(2)) + t(1) : (t(1) + w) + t(2);
    } else if (N == 3) {
      sum = (t(1) + t(2)) + (w + t(3));
    } else if (N == 4) {
      sum = (t(1) + t(2)) + ((t(3) + t(4)) + w);
    } else {
      sum = 0;
      for (size_t k = N; k >= 1; --k) sum = sum + t(k);
      sum = sum + w;
    }
    y[m] = sum;
  }
}

/// The complex table: for k = 1 to N, c(k) and d(k) = c1 c(k) + c(k + 1), the weights of y(m - k) in y(m) and
/// y(m + 1), with c(N + 1) = 0.
inline void recursionTable(const ZepsComplex64f* c, size_t order, ZepsComplex64f* table) {
  for (size_t k = 1; k <= order; ++k) {
    table[2 * k - 2] = c[k];
    table[2 * k - 1] = timesUnfused(c[1], c[k]);
    if (k < order) table[2 * k - 1] = table[2 * k - 1] + c[k + 1];
  }
}

/// How the complex numerators sum their products.
struct NumeratorSums {
  bool inEights;        ///< In passes of at most eight taps, each added to what the passes before it left.
  bool singleFromZero;  ///< A last output alone starts from 0 rather than from its first product.
};

namespace detail {

using Pair = Vec<double, 2>;

/// A complex tap as its real part and its imaginary part, each in both lanes.
struct SplitTap {
  Pair re, im;
  Q3_INLINE explicit SplitTap(ZepsComplex64f t) : re{t.re, t.re}, im{t.im, t.im} {}
  SplitTap() = default;
};

/// t v, each real product rounded: (v.re t.re - v.im t.im, v.im t.re + v.re t.im).
Q3_INLINE Pair times(SplitTap t, Pair v) { return _mm_addsub_pd(v * t.re, swapParts(v) * t.im); }

Q3_INLINE Pair pairAt(const ZepsComplex64f* z) { return load<2>(asReals(z)); }

}  // namespace detail

namespace detail {

/// Complex taps for two outputs (s | t) as their real parts and their imaginary parts, each twice.
struct SplitPair {
  Vec<double> re, im;
  SplitPair() = default;
  Q3_INLINE SplitPair(ZepsComplex64f s, ZepsComplex64f t) : re{s.re, s.re, t.re, t.re}, im{s.im, s.im, t.im, t.im} {}
};

/// (s v0 | t v1), each real product rounded, as times() forms them.
Q3_INLINE Vec<double> times(SplitPair t, Vec<double> v) { return addsub(v * t.re, swapParts(v) * t.im); }

Q3_INLINE Vec<double> twoAt(const ZepsComplex64f* z) { return load<4>(asReals(z)); }

/// z[0] twice, by a load that takes no shuffle.
Q3_INLINE Vec<double> twiceAt(const ZepsComplex64f* z) { return loadTwice(asReals(z)); }

/// The first complex value of a, then the second of b: a blend, where g++ would cross the halves.
Q3_INLINE Vec<double> firstSecond(Vec<double> a, Vec<double> b) { return Vec<double>(_mm256_blend_pd(a, b, 0b1100)); }

/// The second complex value of a, then the first of b.
Q3_INLINE Vec<double> secondFirst(Vec<double> a, Vec<double> b) {
  return permute(a, b, [](size_t l) { return l + 2; });
}

}  // namespace detail

namespace detail {

/// z[0] to z[len - 1] as their real parts and their imaginary parts, each in an array of its own.
inline void split(const ZepsComplex64f* z, size_t len, double* re, double* im) {
  size_t n = 0;
  for (; n + 4 <= len; n += 4) {
    const Vec<double> low = lowHalves(twoAt(z + n), twoAt(z + n + 2)),
                      high = highHalves(twoAt(z + n), twoAt(z + n + 2));
    store(re + n, zipLow(low, high)), store(im + n, zipHigh(low, high));
  }
  for (; n < len; ++n) re[n] = z[n].re, im[n] = z[n].im;
}

/// Four complex values from their real parts and their imaginary parts.
Q3_INLINE void join(Vec<double> re, Vec<double> im, ZepsComplex64f* z) {
  const Vec<double> low = zipLow(re, im), high = zipHigh(re, im);
  store(asReals(z), lowHalves(low, high)), store(asReals(z + 2), highHalves(low, high));
}

/// Where a run of taps of splitTaps() starts its sums.
enum class Start {
  fresh,    ///< The first run of the first pass: from its first product.
  onPass,   ///< The first run of a later pass of three taps or more, on what the passes before it left.
  onShort,  ///< A later pass of one or two taps, all in this run.
  onward,   ///< A later run of the same pass: it goes on adding in order.
};

/// `count` taps of a pass, from its j-th, over the groups of four outputs before `grouped`, each lane one output's, the
/// real parts apart from the imaginary ones: the same sums of the same products as the pairs of numerators() form.
/// re and im hold the inputs from the pass's first and j-th tap on; sumRe and sumIm what the runs before left, and
/// take the sums. The taps stay in registers. A sum stopped after any product and taken up again is the same sum.
template <size_t count, Start start>
void splitTaps(const double* re, const double* im, const ZepsComplex64f* taps, double* sumRe, double* sumIm,
               size_t grouped) {
  using V = Vec<double>;
  V tapRe[count], tapIm[count];
  for (size_t j = 0; j < count; ++j)
    tapRe[j] = splat<V>(taps[-ptrdiff_t(j)].re), tapIm[j] = splat<V>(taps[-ptrdiff_t(j)].im);
  for (size_t i = 0; i < grouped; i += 4) {
    // q(j) = t(j) x(j): (x.re t.re - x.im t.im, x.im t.re + x.re t.im)
    struct Parts {
      V re, im;
      Q3_INLINE Parts operator+(Parts b) const { return {re + b.re, im + b.im}; }
    };
    const auto q = [&](size_t j) {
      const V xRe = loadOnce<4>(re + i + j), xIm = loadOnce<4>(im + i + j);
      return Parts{xRe * tapRe[j] - xIm * tapIm[j], xIm * tapRe[j] + xRe * tapIm[j]};
    };
    Parts sum;
    size_t j = 1;
    if constexpr (start == Start::fresh) {
      sum = q(0);
    } else {
      const Parts s = {load<4>(sumRe + i), load<4>(sumIm + i)};
      if constexpr (start == Start::onward) {
        sum = s + q(0);
      } else if constexpr (start == Start::onShort) {
        if constexpr (count == 1) sum = q(0) + s;
        else sum = (q(0) + q(1)) + s, j = count;
      } else {
        // (q0 + q1) + s for the first output of each pair, (q0 + s) + q1 for the second.
        const auto firstOfEachPair = [](V a, V b) { return permute(a, b, [](size_t l) { return l % 2 ? l + 4 : l; }); };
        const Parts q1 = q(1);
        const Parts early = {firstOfEachPair(q1.re, s.re), firstOfEachPair(q1.im, s.im)};
        sum = (q(0) + early) + Parts{firstOfEachPair(s.re, q1.re), firstOfEachPair(s.im, q1.im)}, j = 2;
      }
    }
    for (; j < count; ++j) sum = sum + q(j);
    store(sumRe + i, sum.re), store(sumIm + i, sum.im);
  }
}

}  // namespace detail

/// work[i] = b(N) x[i] + ... + b(0) x[i + N] for complex data: four outputs a step, the real parts apart from the
/// imaginary ones, so that each product takes no shuffle; then the last two outputs a step, both in one vector, where
/// blends give each its own sum, and one alone for an odd len.
inline void numerators(const ZepsComplex64f* x, ZepsComplex64f* work, size_t len, const ZepsComplex64f* b, size_t order,
                       NumeratorSums sums) {
  using namespace detail;
  using V = Vec<double>;
  // Below order 3 the splitting costs more than it saves.
  const size_t taps = order + 1, passLen = sums.inEights ? 8 : taps, grouped = order >= 3 ? len - len % 4 : 0;
  // In chunks whose split inputs and sums stay in the nearest cache.
  constexpr size_t chunkLen = 128;
  for (size_t at = 0; at < grouped; at += chunkLen) {
    const size_t n = std::min(chunkLen, grouped - at);
    alignas(vectorBytes) double re[chunkLen + maxGainOrder], im[chunkLen + maxGainOrder];
    alignas(vectorBytes) double sumRe[chunkLen], sumIm[chunkLen];
    split(x + at, n + order, re, im);
    for (size_t first = 0; first < taps; first += passLen) {
      const size_t count = std::min(passLen, taps - first);
      // Runs of up to four taps, whose splats stay in registers.
      for (size_t j = 0; j < count; j += 4) {
        const size_t run = std::min<size_t>(4, count - j);
        const Start start = j ? Start::onward : !first ? Start::fresh : count <= 2 ? Start::onShort : Start::onPass;
        const auto runOf = [&]<size_t r, Start s>(Index<r>, std::integral_constant<Start, s>) {
          splitTaps<r, s>(re + first + j, im + first + j, b + order - first - j, sumRe, sumIm, n);
        };
        const auto startingAs = [&]<size_t r>(Index<r> runLen) {
          using enum Start;
          // A pass of three taps or more starts with a run of three or four, a shorter one with all its taps.
          if (start == fresh) runOf(runLen, std::integral_constant<Start, fresh>{});
          else if (start == onward) runOf(runLen, std::integral_constant<Start, onward>{});
          else if constexpr (r >= 3) runOf(runLen, std::integral_constant<Start, onPass>{});
          else runOf(runLen, std::integral_constant<Start, onShort>{});
        };
        if (run == 4) startingAs(Index<4>{});
        else if (run == 3) startingAs(Index<3>{});
        else if (run == 2) startingAs(Index<2>{});
        else startingAs(Index<1>{});
      }
    }
    for (size_t i = 0; i < n; i += 4) join(load<4>(sumRe + i), load<4>(sumIm + i), work + at + i);
  }
  for (size_t first = 0; first < taps; first += passLen) {
    const size_t count = std::min(passLen, taps - first);
    // The taps of a pass of up to eight in registers; those of a longer one, which has at most one pair left here,
    // as they are read.
    constexpr size_t kept = 8;
    SplitPair t[kept];
    for (size_t j = 0; j < std::min(count, kept); ++j) t[j] = SplitPair(b[order - first - j], b[order - first - j]);
    const auto tap = [&](size_t j) {
      return count <= kept ? t[j] : SplitPair(b[order - first - j], b[order - first - j]);
    };
    // q(i, j) = b(N - first - j) x[i + first + j], beside the same for i + 1
    const auto q = [&](size_t i, size_t j) { return times(tap(j), twoAt(x + i + first + j)); };
    size_t i = grouped;
    for (; i + 2 <= len; i += 2) {
      V sum;
      if (first == 0) {
        sum = q(i, 0);
        for (size_t j = 1; j < count; ++j) sum = sum + q(i, j);
      } else if (count <= 2) {
        sum = (count == 1 ? q(i, 0) : q(i, 0) + q(i, 1)) + twoAt(work + i);
      } else {
        // (q0 + q1) + s for the first output, (q0 + s) + q1 for the second.
        const V s = twoAt(work + i), q1 = q(i, 1);
        sum = (q(i, 0) + firstSecond(q1, s)) + firstSecond(s, q1);
        for (size_t j = 2; j < count; ++j) sum = sum + q(i, j);
      }
      store(asReals(work + i), sum);
    }
    if (i < len) {
      const auto one = [&](size_t j) { return times(SplitTap(b[order - first - j]), pairAt(x + i + first + j)); };
      Pair s = first ? pairAt(work + i) + one(0) : sums.singleFromZero ? Pair{} + one(0) : one(0);
      for (size_t j = 1; j < count; ++j) s = s + one(j);
      store(asReals(work + i), s);
    }
  }
}

namespace detail {

/// The pairs of outputs of recursion() for orders 1, 2 and 4, whose few sums are grouped each its own way: one
/// output to a vector, which leaves the newest outputs to the next pair with no blend between; for order 2, in both
/// halves of it. Returns the output after the last pair.
Q3_INLINE size_t lowOrderPairs(const ZepsComplex64f* work, ZepsComplex64f* y, size_t len, const ZepsComplex64f* table,
                               size_t N) {
  if (N == 2) {
    // Each output in both halves of a vector, by the same sums, so that the next pair takes it with no shuffle.
    using V = Vec<double>;
    const SplitPair c1(table[0], table[0]), d1(table[1], table[1]), c2(table[2], table[2]), d2(table[3], table[3]);
    V older = twiceAt(y), newer = twiceAt(y + 1);
    size_t i = 0;
    for (; i + 2 <= len; i += 2) {
      const V X0 = twiceAt(work + i), cX = times(c1, X0);
      const V y0 = (times(c2, older) + times(c1, newer)) + X0;
      const V y1 = ((times(d1, newer) + cX) + times(d2, older)) + twiceAt(work + i + 1);
      store(asReals(y + N + i), firstSecond(y0, y1));
      older = y0, newer = y1;
    }
    return i;
  }
  SplitTap c[5], d[5];
  for (size_t k = 1; k <= N; ++k) c[k] = SplitTap(table[2 * k - 2]), d[k] = SplitTap(table[2 * k - 1]);
  size_t i = 0;
  const auto pairs = [&]<size_t order>(Index<order>) {
    // past[k] = y(i - k), in registers: the next pair takes the newest outputs without waiting for their stores.
    Pair past[order + 1];
    for (size_t k = 1; k <= order; ++k) past[k] = pairAt(y + order - k);
    for (; i + 2 <= len; i += 2) {
      const auto cy = [&](size_t k) { return times(c[k], past[k]); };
      const auto dy = [&](size_t k) { return times(d[k], past[k]); };
      const Pair X0 = pairAt(work + i), X1 = pairAt(work + i + 1), cX = times(c[1], X0);
      Pair y0, y1;
      if constexpr (order == 1) {
        y0 = cy(1) + X0;
        y1 = (dy(1) + X1) + cX;
      } else {
        y0 = (((cy(4) + X0) + cy(3)) + cy(2)) + cy(1);
        y1 = ((((dy(4) + X1) + dy(3)) + dy(2)) + cX) + dy(1);
        past[4] = past[2], past[3] = past[1], past[2] = y0;
      }
      past[1] = y1;
      store(asReals(y + order + i), y0), store(asReals(y + order + i + 1), y1);
    }
  };
  if (N == 1) pairs(Index<1>{});
  else pairs(Index<4>{});
  return i;
}

/// The pairs of outputs of recursion() for the other orders, both in one vector, whose upper half takes the weights
/// d(k) where the lower takes c(k): A + (c(k) y(i - k) + c(k - 1) y(i - k + 1)) in the lower half and
/// (B + d(k - 1) y(i - k + 1)) + d(k) y(i - k) in the upper, whose operands blends give. The sums are taken as the
/// outputs come: each two outputs add their group of terms to each later pair that takes them, the nearest first, as
/// the sums of every pair take their groups from the oldest. Each product takes the real part of an output and its
/// imaginary part, each in every lane, with no shuffle. A `fixed` order, 0 for any, keeps the sums of the pairs to
/// come in registers; each step then moves them on by one pair, and sums those of pairs beyond the run too, which
/// nothing reads.
/// Returns the output after the last pair.
template <size_t fixed>
[[gnu::noinline]] inline size_t pairsAsTheyCome(const ZepsComplex64f* work, ZepsComplex64f* y, size_t len,
                                                const ZepsComplex64f* table, size_t N) {
  using V = Vec<double>;
  if constexpr (fixed) N = fixed;
  const size_t pairs = len / 2;
  if (!pairs) return 0;
  const bool odd = N % 2;
  const size_t lowest = odd ? 3 : 2;
  // For each group, from taps (lowest, lowest - 1) on: (c.re, c.im, d.re, d.im) and (c.im, c.re, d.im, d.re) of the
  // older tap k, then of the newer k - 1.
  struct Group {
    V olderRe, olderIm, newerRe, newerIm;
  };
  Group groups[fixed ? fixed / 2 : maxBlockOrder / 2 + 1];
  const auto expanded = [&](size_t k, V& re, V& im) {
    const ZepsComplex64f c = table[2 * k - 2], d = table[2 * k - 1];
    re = V{c.re, c.im, d.re, d.im}, im = V{c.im, c.re, d.im, d.re};
  };
  for (size_t k = lowest, g = 0; k <= N; k += 2, ++g) {
    expanded(k, groups[g].olderRe, groups[g].olderIm);
    expanded(k - 1, groups[g].newerRe, groups[g].newerIm);
  }
  V oneRe, oneIm;
  expanded(1, oneRe, oneIm);
  const SplitPair c1(table[0], table[0]);
  struct Splats {
    V re, im;
  };
  // The group g of the older output u and the newer v onto (A | B): (c(k) u | d(k) u) and (c(k - 1) v | d(k - 1) v),
  // each (v.re c.re - v.im c.im, v.re c.im + v.im c.re | the same with d)
  const auto group = [&](V sum, const Group& g, Splats u, Splats v) {
    const V pk = addsub(u.re * g.olderRe, u.im * g.olderIm), pl = addsub(v.re * g.newerRe, v.im * g.newerIm);
    return firstSecond(sum, pk) + (firstSecond(pk, sum) + pl);
  };
  const auto at = [&](ptrdiff_t r) {  // output r of the call, r < 0 for those before it
    const double* z = asReals(y + N) + 2 * r;
    return Splats{splat<V>(z[0]), splat<V>(z[1])};
  };
  const size_t lastGroup = (N - lowest) / 2;
  // The sums of the pairs yet to come: for a fixed order, those of the pairs r + 2, r + 4, ... at step r; for any
  // other, in a ring by the index of their first output, halved. At most lastGroup + 1 of them are open at a time.
  constexpr size_t ringLen = 128;
  static_assert((maxBlockOrder - 1) / 2 < ringLen);
  V sums[fixed ? fixed / 2 : ringLen];
  if constexpr (fixed) std::fill_n(sums, fixed / 2, V{});
  const auto open = [&](ptrdiff_t pair) -> V& { return sums[size_t(pair) % ringLen]; };
  // Each step takes the outputs r and r + 1, whose groups reach the pairs r + 2 to r + N. For an odd order a group
  // takes outputs r - 1 and r, and the newest output of a pair adds its last term.
  const ptrdiff_t last = 2 * ptrdiff_t(pairs) - 2;  // the last pair
  ptrdiff_t r = (odd ? 1 : 0) - ptrdiff_t(N);
  Splats before = odd ? at(r - 1) : Splats{}, first = at(r), second = at(r + 1);
  for (;; r += 2) {
    const Splats older = odd ? before : first, newer = odd ? first : second;
    // The pair after these outputs, whose last group they give.
    const ptrdiff_t j = r + 2;
    if (j >= 0) {
      V sum = group(fixed ? sums[0] : lastGroup ? open(j / 2) : V{}, groups[0], older, newer);
      if (odd) sum = sum + addsub(second.re * oneRe, second.im * oneIm);
      // A + X(j) beside (B + X(j + 1)) + c1 X(j)
      const V cX = times(c1, twiceAt(work + j));
      sum = sum + twoAt(work + j);
      const V pair = firstSecond(sum, sum + cX);
      store(asReals(y + N + j), pair);
      if (j == last) break;
      // The new outputs from the register, which spares waiting for their stores.
      const auto lane = [&]<size_t l>(Index<l>) { return permute(pair, [](size_t) { return l; }); };
      before = second, first = {lane(Index<0>{}), lane(Index<1>{})}, second = {lane(Index<2>{}), lane(Index<3>{})};
    } else {
      before = second, first = at(r + 2), second = at(r + 3);
    }
    // The later pairs: group g goes to pair r + 2 + 2 g, and the last one starts its sums.
    if constexpr (fixed) {
      for (size_t g = 1; g <= lastGroup; ++g)
        sums[g - 1] = group(g < lastGroup ? sums[g] : V{}, groups[g], older, newer);
      continue;
    }
    const ptrdiff_t from = std::max<ptrdiff_t>(1, -r / 2 - 1), to = std::min<ptrdiff_t>(lastGroup, (last - r - 2) / 2);
    const ptrdiff_t slot = r / 2 + 1;  // of group 0
    const ptrdiff_t middle = std::min<ptrdiff_t>(to, ptrdiff_t(lastGroup) - 1);
    for (ptrdiff_t g = from; g <= middle; ++g)
      open(slot + g) = group(inRegister(open(slot + g)), groups[g], older, newer);
    if (lastGroup && to == ptrdiff_t(lastGroup)) open(slot + to) = group(V{}, groups[to], older, newer);
  }
  return 2 * pairs;
}

}  // namespace detail

/// Whether pairsAsTheyCome() keeps the sums of the pairs to come in registers for order N: for the orders of 3 to 32
/// whose sums fit there, and for which that is the faster.
constexpr bool sumsInRegisters(size_t N) { return N >= 3 && N <= 32 && (N % 2 == 0 || N <= 9); }

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for complex data, two outputs a step from the outputs before
/// the step, then one alone for an odd len.
inline void recursion(const ZepsComplex64f* work, ZepsComplex64f* y, size_t len, const ZepsComplex64f* table,
                      size_t order) {
  using namespace detail;
  const size_t N = order;
  size_t i = 0;
  if (N == 1 || N == 2 || N == 4) {
    i = lowOrderPairs(work, y, len, table, N);
  } else if (!sumsInRegisters(N)) {
    i = pairsAsTheyCome<0>(work, y, len, table, N);
  } else {
    const auto ofOrder = [&]<size_t n>(Index<n>) {
      if constexpr (sumsInRegisters(n) && n != 4) {
        if (N == n) return i = pairsAsTheyCome<n>(work, y, len, table, N), true;
      }
      return false;
    };
    [&]<size_t... n>(std::index_sequence<n...>) { (ofOrder(Index<3 + n>{}) || ...); }
    (std::make_index_sequence<30>{});
  }
  if (i < len) {
    const ZepsComplex64f* past = y + N + i;
    const auto cy = [&](size_t k) { return times(SplitTap(table[2 * k - 2]), pairAt(past - k)); };
    const Pair X = pairAt(work + i);
    Pair sum;
    if (N == 1) {
      sum = cy(1) + X;
    } else if (N == 2) {
      sum = (cy(1) + cy(2)) + X;
    } else if (N == 4) {
      sum = (((cy(4) + cy(3)) + X) + cy(2)) + cy(1);
    } else {
      sum = Pair{};
      for (size_t k = N; k >= 1; --k) sum = sum + cy(k);
      sum = sum + X;
    }
    store(asReals(y + N + i), sum);
  }
}

/// numerators() and then recursion() of a complex biquad, in one pass: y[2 + i] for i < len from the inputs x[i] to
/// x[i + 2], with x[0] and x[1] in head, and the two outputs y[0] and y[1]. Each pair of numerators is formed beside
/// the recursion of the pair, whose chain of latency leaves room for it, and from the inputs in registers: x may be y +
/// 2, whose every pair is read before its outputs take its place.
inline void biquadPasses(const ZepsComplex64f* head, const ZepsComplex64f* x, ZepsComplex64f* y, size_t len,
                         const ZepsComplex64f* b, const ZepsComplex64f* table, NumeratorSums sums) {
  using namespace detail;
  using V = Vec<double>;
  const SplitPair b0(b[0], b[0]), b1(b[1], b[1]), b2(b[2], b[2]);
  const SplitPair c1(table[0], table[0]), d1(table[1], table[1]), c2(table[2], table[2]), d2(table[3], table[3]);
  // The two inputs before the pair; the two outputs before it, each in both halves.
  V before = twoAt(head), older = twiceAt(y), newer = twiceAt(y + 1);
  size_t i = 0;
  for (; i + 2 <= len; i += 2) {
    const V v = twoAt(x + i);
    const V w = (times(b2, before) + times(b1, secondFirst(before, v))) + times(b0, v);
    const V X0 = permute(w, [](size_t l) { return l % 2; }), X1 = permute(w, [](size_t l) { return l % 2 + 2; });
    const V y0 = (times(c2, older) + times(c1, newer)) + X0;
    const V y1 = ((times(c1, X0) + times(d1, newer)) + times(d2, older)) + X1;
    store(asReals(y + 2 + i), firstSecond(y0, y1));
    before = v, older = y0, newer = y1;
  }
  if (i < len) {
    ZepsComplex64f in[3] = {{before[0], before[1]}, {before[2], before[3]}, x[i]}, work[2];
    numerators(in, work, 1, b, 2, sums);
    recursion(work, y + i, 1, table, 2);
  }
}

}  // namespace q3::iir
