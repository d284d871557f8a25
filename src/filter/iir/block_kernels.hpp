// A long block of a real filter in two passes: the numerators of all its outputs, then the recursion four outputs at
// a time through a table that expresses the four through the outputs before them. The groupings of the sums fix the
// last bits; no product is fused.
#pragma once

#include "filter/iir/arithmetic.hpp"

namespace q3::iir {

/// The recursion table of order N: N + 3 groups of four. Lane j of group i < N is the weight of y(m - 1 - i) in
/// y(m + j), and groups N to N + 2 are the weights (1, h1, h2, h3), (0, 1, h1, h2), (0, 0, 1, h1) of w(m) to w(m + 2).
/// c[k] = -a(k) for k = 1 to N. A biquad's table leaves out the zero product of c3 that an arbitrary order adds.
inline void recursionTable(const float* c, size_t order, bool biquad, float* table) {
  const auto tap = [&](size_t k) { return k <= order ? c[k] : 0.0f; };
  const float c1 = tap(1), c2 = tap(2), c3 = tap(3);
  for (size_t k = 1; k <= order; ++k) {
    float* g = table + 4 * (k - 1);
    g[0] = tap(k);
    g[1] = tap(k) * c1;
    if (k + 1 <= order) g[1] = g[1] + tap(k + 1);
    g[2] = c1 * g[1] + c2 * g[0];
    if (k + 2 <= order) g[2] = g[2] + tap(k + 2);
    g[3] = c1 * g[2] + c2 * g[1];
    if (!biquad) g[3] = g[3] + c3 * g[0];
    if (k + 3 <= order) g[3] = g[3] + tap(k + 3);
  }
  const float h1 = c1, h2 = table[1], h3 = table[2];
  const float tail[12] = {1, h1, h2, h3, 0, 1, h1, h2, 0, 0, 1, h1};
  std::copy(tail, tail + 12, table + 4 * order);
}

namespace detail {

template <class V>
Q3_INLINE V lanesAt(const float* from) {
  if constexpr (std::same_as<V, float>) return *from;
  else return load<lanesOf<V>>(from);
}

/// The numerators of the outputs in V, from the inputs at x on, oldest first. p(t) = x(t) b(N - t).
template <class V, bool inFours>
Q3_INLINE V numerator(const float* x, const float* b, size_t order) {
  const auto product = [&](size_t t) { return lanesAt<V>(x + t) * b[order - t]; };
  if (order == 1) return product(0) + product(1);
  if (order == 2) return (product(0) + product(1)) + product(2);
  if (order == 3) return (product(0) + product(1)) + (product(3) + product(2));
  V sum = V{};
  if constexpr (inFours) {
    size_t t = 0;
    for (; t + 4 <= order + 1; t += 4) sum = sum + ((product(t) + product(t + 1)) + (product(t + 2) + product(t + 3)));
    switch (order + 1 - t) {
      case 1: return sum + product(t);
      case 2: return sum + (product(t) + product(t + 1));
      case 3: return (sum + product(t + 2)) + (product(t) + product(t + 1));
      default: return sum;
    }
  } else {
    for (size_t t = 0; t <= order; ++t) sum = sum + product(t);
    return sum;
  }
}

}  // namespace detail

/// work[i] = b(N) x[i] + ... + b(0) x[i + N] for i < len. Outputs go in groups of four, and those past the last
/// whole group one at a time; orders 1 to 3 sum both alike.
inline void numerators(const float* x, float* work, size_t len, const float* b, size_t order) {
  using detail::numerator;
  const size_t grouped = len - len % 4;
  size_t i = 0;
  for (; i + 8 <= grouped; i += 8) store(work + i, numerator<Vec<float>, true>(x + i, b, order));
  for (; i < grouped; i += 4) store(work + i, numerator<Vec<float, 4>, true>(x + i, b, order));
  for (; i < len; ++i) work[i] = numerator<float, false>(x + i, b, order);
}

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for i < len, from the N outputs y[0] to y[N - 1].
inline void recursion(const float* work, float* y, size_t len, const float* table, size_t order) {
  using V = Vec<float, 4>;
  const auto group = [&](size_t i) { return load<4>(table + 4 * i); };
  const size_t N = order;
  size_t m = N;
  for (; m + 4 <= N + len; m += 4) {
    const float* w = work + (m - N);
    // P(q) is the term of y(m - N + q), W(k) that of w(m + k).
    const auto P = [&](size_t q) { return splat<V>(y[m - N + q]) * group(N - 1 - q); };
    const auto W = [&](size_t k) { return splat<V>(w[k]) * group(N + k); };
    const V W3 = {0, 0, 0, w[3]};
    V sum;
    if (N == 1) {
      sum = (P(0) + W(0)) + ((W(1) + W(2)) + W3);
    } else if (N == 2) {
      sum = (P(0) + P(1)) + ((W(0) + W(1)) + (W(2) + W3));
    } else if (N == 3) {
      sum = ((P(0) + P(1)) + W3) + ((P(2) + W(0)) + (W(1) + W(2)));
    } else if (N == 4) {
      sum = ((P(0) + P(1)) + (P(2) + P(3))) + ((W(0) + W(1)) + (W(2) + W3));
    } else {
      sum = V{};
      size_t q = 0;
      for (; N - q > 4; q += 4) sum = sum + ((P(q) + P(q + 1)) + (P(q + 2) + P(q + 3)));
      switch (N - q) {
        case 1: sum = sum + (((P(q) + W(0)) + W3) + (W(1) + W(2))); break;
        case 2: sum = sum + ((P(q) + P(q + 1)) + ((W(0) + W(1)) + (W(2) + W3))); break;
        case 3: sum = (sum + W3) + ((W(1) + W(2)) + ((P(q) + P(q + 1)) + (P(q + 2) + W(0)))); break;
        default: sum = sum + (((P(q) + P(q + 1)) + (P(q + 2) + P(q + 3))) + ((W(0) + W(1)) + (W(2) + W3)));
      }
    }
    store(y + m, sum);
  }
  for (; m < N + len; ++m) {
    const float w = work[m - N];
    // c(k) y(m - k), with c(k) the first lane of group k - 1.
    const auto t = [&](size_t k) { return y[m - k] * table[4 * (k - 1)]; };
    if (N == 1) {
      y[m] = t(1) + w;
    } else if (N == 2) {
      y[m] = (w + t(2)) + t(1);
    } else if (N == 3) {
      y[m] = (t(1) + t(2)) + (w + t(3));
    } else if (N == 4) {
      y[m] = (t(1) + t(2)) + ((t(3) + t(4)) + w);
    } else {
      float sum = 0;
      for (size_t k = N; k >= 1; --k) sum = sum + t(k);
      y[m] = sum + w;
    }
  }
}

}  // namespace q3::iir
