// The block passes of double-precision taps: the numerators of a block, then the recursion, four real outputs or two
// complex ones a step, through a table that expresses them by the outputs before the step. The groupings of the sums
// fix the last bits; no product is fused.
#pragma once

#include "filter/iir/block_kernels.hpp"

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
  for (; i < grouped; i += 4) store(work + i, numerator<Vec<double>, true>(x + i, b, order));
  for (; i < len; ++i) work[i] = numerator<double, false>(x + i, b, order);
}

/// How the single outputs after the last step of four add their terms: as an arbitrary order, or as a biquad on
/// doubles.
enum class Tail { arbitrary, biquad };

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for i < len, from the N outputs y[0] to y[N - 1], four at a
/// time through the table: the weights of the outputs before the step, then the inputs' own terms, which multiply no
/// zero weight, so that an infinite or NaN numerator spoils none of the outputs before its own.
inline void recursion(const double* work, double* y, size_t len, const double* table, size_t order, Tail tail) {
  using V = Vec<double>;
  const size_t N = order;
  const double h1 = table[4 * N + 1], h2 = table[4 * N + 2], h3 = table[4 * N + 3];
  const auto row = [&](size_t r) { return load<4>(table + 4 * (r - 1)); };
  size_t m = N;
  V latest = N >= 4 ? load<4>(y + N - 4) : V{};
  for (size_t k = 1; k <= std::min<size_t>(N, 3); ++k) latest[4 - k] = y[N - k];
  for (; m + 4 <= N + len; m += 4) {
    const double* w = work + (m - N);
    // The term of y(m - r), from the register for the latest four.
    const auto p = [&](size_t r) { return row(r) * (r <= 4 ? splat<V>(latest[4 - r]) : splat<V>(y[m - r])); };
    V history;
    if (N == 1) {
      history = p(1);
    } else if (N == 2) {
      history = p(1) + p(2);
    } else if (N == 3) {
      history = p(2) + (p(1) + p(3));
    } else if (N == 4) {
      history = (p(4) + p(3)) + (p(2) + p(1));
    } else {
      history = V{};
      for (size_t r = N; r >= 1; --r) history = history + p(r);
    }
    const double w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    const V inputs = {w0 + 0.0, w1 + unfused(h1, w0), (unfused(h1, w1) + unfused(h2, w0)) + (w2 + 0.0),
                      (unfused(h2, w1) + unfused(h3, w0)) + (unfused(h1, w2) + w3)};
    latest = history + inputs;
    store(y + m, latest);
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

/// work[i] = b(N) x[i] + ... + b(0) x[i + N] for complex data, two outputs a step, then one alone for an odd len.
inline void numerators(const ZepsComplex64f* x, ZepsComplex64f* work, size_t len, const ZepsComplex64f* b, size_t order,
                       NumeratorSums sums) {
  using Z = ZepsComplex64f;
  const size_t taps = order + 1, passLen = sums.inEights ? 8 : taps;
  for (size_t first = 0; first < taps; first += passLen) {
    const size_t count = std::min(passLen, taps - first);
    // q(i, j) = b(N - first - j) x[i + first + j]
    const auto q = [&](size_t i, size_t j) { return timesUnfused(b[order - first - j], x[i + first + j]); };
    size_t i = 0;
    for (; i + 2 <= len; i += 2) {
      Z s0, s1;
      if (first == 0) {
        s0 = q(i, 0), s1 = q(i + 1, 0);
        for (size_t j = 1; j < count; ++j) s0 = s0 + q(i, j), s1 = s1 + q(i + 1, j);
      } else {
        s0 = count == 1 ? q(i, 0) + work[i] : (q(i, 0) + q(i, 1)) + work[i];
        for (size_t j = 2; j < count; ++j) s0 = s0 + q(i, j);
        s1 = count == 2 ? (q(i + 1, 0) + q(i + 1, 1)) + work[i + 1] : q(i + 1, 0) + work[i + 1];
        for (size_t j = count == 2 ? 2 : 1; j < count; ++j) s1 = s1 + q(i + 1, j);
      }
      work[i] = s0, work[i + 1] = s1;
    }
    if (i < len) {
      Z s = first ? work[i] + q(i, 0) : sums.singleFromZero ? Z{} + q(i, 0) : q(i, 0);
      for (size_t j = 1; j < count; ++j) s = s + q(i, j);
      work[i] = s;
    }
  }
}

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for complex data, two outputs a step from the outputs before
/// the step, then one alone for an odd len.
inline void recursion(const ZepsComplex64f* work, ZepsComplex64f* y, size_t len, const ZepsComplex64f* table,
                      size_t order) {
  using Z = ZepsComplex64f;
  const size_t N = order;
  const auto c = [&](size_t k) { return table[2 * k - 2]; };
  const auto d = [&](size_t k) { return table[2 * k - 1]; };
  size_t i = 0;
  for (; i + 2 <= len; i += 2) {
    const Z* past = y + N + i;  // past[-k] = y(i - k)
    const auto cy = [&](size_t k) { return timesUnfused(c(k), past[-ptrdiff_t(k)]); };
    const auto dy = [&](size_t k) { return timesUnfused(d(k), past[-ptrdiff_t(k)]); };
    const Z X0 = work[i], X1 = work[i + 1], cX = timesUnfused(c(1), X0);
    Z y0, y1;
    if (N == 1) {
      y0 = cy(1) + X0;
      y1 = (dy(1) + X1) + cX;
    } else if (N == 2) {
      y0 = (cy(2) + cy(1)) + X0;
      y1 = ((dy(1) + cX) + dy(2)) + X1;
    } else if (N == 4) {
      y0 = (((cy(4) + X0) + cy(3)) + cy(2)) + cy(1);
      y1 = ((((dy(4) + X1) + dy(3)) + dy(2)) + cX) + dy(1);
    } else {
      Z A{}, B{};
      size_t k = N;
      for (; k >= 2; k -= 2) A = A + (cy(k) + cy(k - 1)), B = (B + dy(k - 1)) + dy(k);
      if (k == 1) A = A + cy(1), B = B + dy(1);
      y0 = A + X0;
      y1 = (B + X1) + cX;
    }
    y[N + i] = y0, y[N + i + 1] = y1;
  }
  if (i < len) {
    const Z* past = y + N + i;
    const auto cy = [&](size_t k) { return timesUnfused(c(k), past[-ptrdiff_t(k)]); };
    const Z X = work[i];
    Z sum;
    if (N == 1) {
      sum = cy(1) + X;
    } else if (N == 2) {
      sum = (cy(1) + cy(2)) + X;
    } else if (N == 4) {
      sum = (((cy(4) + cy(3)) + X) + cy(2)) + cy(1);
    } else {
      sum = Z{};
      for (size_t k = N; k >= 1; --k) sum = sum + cy(k);
      sum = sum + X;
    }
    y[N + i] = sum;
  }
}

}  // namespace q3::iir
