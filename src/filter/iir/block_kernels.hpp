// A long block of a filter in two passes: the numerators of all its outputs, then the recursion four outputs at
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

template <class V, class R>
Q3_INLINE V lanesAt(const R* from) {
  if constexpr (std::same_as<V, R>) return read(from);
  else return load<lanesOf<V>>(from);
}

/// The numerators of `count` vectors of outputs in turn, from the inputs at x on, oldest first, for orders from 4:
/// each sum adds the products p(t) = x(t) b(N - t) four at a time, and the sums run side by side, so that none waits
/// on the latency of its own.
template <size_t count, class V, std::floating_point R>
Q3_INLINE void numeratorsInFours(const R* x, const R* b, size_t order, V* sums) {
  const auto product = [&](size_t s, size_t t) { return lanesAt<V>(x + s * lanesOf<V> + t) * b[order - t]; };
  const auto four = [&](size_t s, size_t t) {
    return (product(s, t) + product(s, t + 1)) + (product(s, t + 2) + product(s, t + 3));
  };
  unroll<count>([&](size_t s) { sums[s] = V{}; });
  size_t t = 0;
  for (; t + 4 <= order + 1; t += 4) unroll<count>([&](size_t s) { sums[s] = sums[s] + four(s, t); });
  unroll<count>([&](size_t s) {
    switch (order + 1 - t) {
      case 1: sums[s] = sums[s] + product(s, t); break;
      case 2: sums[s] = sums[s] + (product(s, t) + product(s, t + 1)); break;
      case 3: sums[s] = (sums[s] + product(s, t + 2)) + (product(s, t) + product(s, t + 1)); break;
      default: break;
    }
  });
}

/// The numerators of the outputs in V, from the inputs at x on, oldest first. p(t) = x(t) b(N - t).
template <class V, bool inFours, std::floating_point R>
Q3_INLINE V numerator(const R* x, const R* b, size_t order) {
  const auto product = [&](size_t t) { return lanesAt<V>(x + t) * b[order - t]; };
  if (order == 1) return product(0) + product(1);
  if (order == 2) return (product(0) + product(1)) + product(2);
  if (order == 3) return (product(0) + product(1)) + (product(3) + product(2));
  V sum = V{};
  if constexpr (inFours) {
    numeratorsInFours<1>(x, b, order, &sum);
  } else {
    for (size_t t = 0; t <= order; ++t) sum = sum + product(t);
  }
  return sum;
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

namespace detail {

/// The groups of four outputs of recursion() from y[N] on, for orders whose last chunk of preceding outputs has
/// `last` of them: the order itself up to 4, and above it the order mod 4, or 4 for a multiple of 4. Returns the
/// output after the last group.
template <size_t last, class Ahead>
Q3_INLINE size_t recursionGroups(const float* work, float* y, size_t len, const float* table, size_t N, Ahead ahead) {
  using V = Vec<float, 4>;
  const auto group = [&](size_t i) { return load<4>(table + 4 * i); };
  // The four outputs before m stay in a register, for the products that wait on them.
  V latest;
  for (size_t j = 0; j < 4; ++j) latest[j] = j + N >= 4 ? read(y + j + N - 4) : 0.0f;
  size_t m = N;
  for (; m + 4 <= N + len; m += 4) {
    const float* w = work + (m - N);
    // P(q) is the term of y(m - N + q), from the register when it is among the last four, and W(k) that of w(m + k).
    const auto fromMemory = [&](size_t q) { return splat<V>(read(y + m - N + q)) * group(N - 1 - q); };
    const auto P = [&]<size_t back>(size_t q, Index<back>) {
      if constexpr (back > 4) return fromMemory(q);
      else return V(_mm_permute_ps(latest, (4 - back) * 0x55)) * group(N - 1 - q);
    };
    const auto W = [&](size_t k) { return splat<V>(w[k]) * group(N + k); };
    const V W3 = {0, 0, 0, w[3]};
    // The chunk of the last terms, from q on.
    size_t q = 0;
    const auto L = [&]<size_t t>(Index<t>) { return P(q + t, Index<last - t>{}); };
    constexpr Index<0> _0;
    constexpr Index<1> _1;
    constexpr Index<2> _2;
    constexpr Index<3> _3;
    V sum;
    if (N <= 4) {
      // Orders 1 to 4 have sums of their own, without a first term of +0.
      if constexpr (last == 1) sum = (L(_0) + W(0)) + ((W(1) + W(2)) + W3);
      if constexpr (last == 2) sum = (L(_0) + L(_1)) + ((W(0) + W(1)) + (W(2) + W3));
      if constexpr (last == 3) sum = ((L(_0) + L(_1)) + W3) + ((L(_2) + W(0)) + (W(1) + W(2)));
      if constexpr (last == 4) sum = ((L(_0) + L(_1)) + (L(_2) + L(_3))) + ((W(0) + W(1)) + (W(2) + W3));
    } else {
      sum = V{};
      for (; q + 8 + last <= N; q += 4) {
        sum = sum + ((fromMemory(q) + fromMemory(q + 1)) + (fromMemory(q + 2) + fromMemory(q + 3)));
      }
      // The chunk before the last one reaches into the register unless the last one fills it.
      const auto C = [&]<size_t t>(Index<t>) { return P(q + t, Index<last + 4 - t>{}); };
      sum = sum + ((C(_0) + C(_1)) + (C(_2) + C(_3)));
      q += 4;
      if constexpr (last == 1) {
        sum = sum + (((L(_0) + W(0)) + W3) + (W(1) + W(2)));
      } else if constexpr (last == 2) {
        sum = sum + ((L(_0) + L(_1)) + ((W(0) + W(1)) + (W(2) + W3)));
      } else if constexpr (last == 3) {
        sum = (sum + W3) + ((W(1) + W(2)) + ((L(_0) + L(_1)) + (L(_2) + W(0))));
      } else {
        sum = sum + (((L(_0) + L(_1)) + (L(_2) + L(_3))) + ((W(0) + W(1)) + (W(2) + W3)));
      }
    }
    store(y + m, sum);
    latest = sum;
    ahead(m - N);
  }
  return m;
}

struct NothingAhead {
  void operator()(size_t) const {}
};

}  // namespace detail

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for i < len, from the N outputs y[0] to y[N - 1].
/// ahead(i) runs after the group of outputs of work[i] to work[i + 3].
template <class Ahead = detail::NothingAhead>
Q3_INLINE void recursion(const float* work, float* y, size_t len, const float* table, size_t order, Ahead ahead = {}) {
  const size_t N = order;
  size_t m;
  switch (N <= 4 ? N : (N - 1) % 4 + 1) {
    case 1: m = detail::recursionGroups<1>(work, y, len, table, N, ahead); break;
    case 2: m = detail::recursionGroups<2>(work, y, len, table, N, ahead); break;
    case 3: m = detail::recursionGroups<3>(work, y, len, table, N, ahead); break;
    default: m = detail::recursionGroups<4>(work, y, len, table, N, ahead);
  }
  for (; m < N + len; ++m) {
    const float w = work[m - N];
    // c(k) y(m - k), with c(k) the first lane of group k - 1.
    const auto t = [&](size_t k) { return read(y + m - k) * table[4 * (k - 1)]; };
    if (N == 1) {
      write(y + m, t(1) + w);
    } else if (N == 2) {
      write(y + m, (w + t(2)) + t(1));
    } else if (N == 3) {
      write(y + m, (t(1) + t(2)) + (w + t(3)));
    } else if (N == 4) {
      write(y + m, (t(1) + t(2)) + ((t(3) + t(4)) + w));
    } else {
      float sum = 0;
      for (size_t k = N; k >= 1; --k) sum = sum + t(k);
      write(y + m, sum + w);
    }
  }
}

/// a * b, rounded before anything is added to it.
Q3_INLINE float unfused(float a, float b) {
  float p = a * b;
  asm("" : "+x"(p));
  return p;
}

/// The complex table: each group holds four coefficients g(0) to g(3), as R = (g.re, g.im) and I = (-g.im, g.re),
/// eight floats each. Groups 0 to N - 1 are those of the real table, and N to N + 2 leave out the diagonal 1, as each
/// work value is added to its own output apart. Arbitrary orders and biquads group the sums of groups 0 and 1 apart.
inline void recursionTable(const ZepsComplex32f* c, size_t order, bool biquad, float* table) {
  using Z = ZepsComplex32f;
  const auto tap = [&](size_t k) { return k <= order ? c[k] : Z{}; };
  const auto put = [&](size_t group, const Z(&g)[4]) {
    float* to = table + 16 * group;
    for (size_t j = 0; j < 4; ++j) {
      to[2 * j] = g[j].re, to[2 * j + 1] = g[j].im;
      to[8 + 2 * j] = -g[j].im, to[8 + 2 * j + 1] = g[j].re;
    }
  };
  const Z c1 = tap(1), c2 = tap(2), c3 = tap(3);
  Z h2, h3;
  if (biquad) {
    // Each complex product from two rounded products on either side.
    const auto product = [](Z a, Z b) -> Z {
      return {unfused(a.re, b.re) - unfused(a.im, b.im), unfused(a.re, b.im) + unfused(a.im, b.re)};
    };
    h2 = product(c1, c1) + c2;
    h3 = product(h2, c1) + product(c2, c1);
    const Z h4 = product(h3, c1) + product(h2, c2);
    const Z e2 = product(c1, c2);
    const Z e3 = product(e2, c1) + product(c2, c2);
    const Z e4 = product(c1, e3) + product(e2, c2);
    put(0, {c1, h2, h3, h4});
    put(1, {c2, e2, e3, e4});
  } else {
    for (size_t k = 1; k <= order; ++k) {
      Z g[4];
      g[0] = tap(k);
      g[1] = {unfused(c1.re, g[0].re) - unfused(c1.im, g[0].im), unfused(c1.re, g[0].im) + unfused(c1.im, g[0].re)};
      if (k + 1 <= order) g[1] = g[1] + tap(k + 1);
      g[2] = {
          ((unfused(c1.re, g[1].re) - unfused(g[1].im, c1.im)) + unfused(g[0].re, c2.re)) - unfused(g[0].im, c2.im),
          ((unfused(g[1].im, c1.re) + unfused(c1.im, g[1].re)) + unfused(g[0].im, c2.re)) + unfused(g[0].re, c2.im)};
      if (k + 2 <= order) g[2] = g[2] + tap(k + 2);
      g[3] = {
          ((((unfused(c1.re, g[2].re) - unfused(g[2].im, c1.im)) + unfused(g[1].re, c2.re)) - unfused(g[1].im, c2.im)) +
           unfused(g[0].re, c3.re)) -
              unfused(g[0].im, c3.im),
          ((((unfused(g[2].im, c1.re) + unfused(c1.im, g[2].re)) + unfused(g[1].im, c2.re)) + unfused(g[1].re, c2.im)) +
           unfused(g[0].im, c3.re)) +
              unfused(g[0].re, c3.im)};
      if (k + 3 <= order) g[3] = g[3] + tap(k + 3);
      put(k - 1, g);
      if (k == 1) h2 = g[1], h3 = g[2];
    }
  }
  put(order, {Z{}, c1, h2, h3});
  put(order + 1, {Z{}, Z{}, c1, h2});
  put(order + 2, {Z{}, Z{}, Z{}, c1});
}

namespace detail {

/// bk times the complex inputs in V, as the two halves A = (x.re b.re, x.im b.re) and B = (-x.im b.im, x.re b.im).
template <class V>
struct TapHalves {
  V a, b;
  /// From the splats (b.re, b.re) and (-b.im, b.im).
  Q3_INLINE TapHalves(V x, V re, V im) : a(x * re), b(swapParts(x) * im) {}
  Q3_INLINE TapHalves(const float* x, ZepsComplex32f tap)
      : TapHalves(load<lanesOf<V>>(x), splat<V>(tap.re), splat<V>(ZepsComplex32f{-tap.im, tap.im})) {}
  Q3_INLINE V sum() const { return a + b; }
};

/// The numerators of order 2 from the halves of b2 x(i), b1 x(i + 1) and b0 x(i + 2); `grouped` for all but the last
/// ones.
template <bool grouped, class V>
Q3_INLINE V biquadNumerator(TapHalves<V> h2, TapHalves<V> h1, TapHalves<V> h0) {
  if constexpr (grouped) return (h2.sum() + h1.sum()) + h0.sum();
  else return (h2.a + h1.a) + ((h0.a + h2.b) + (h1.b + h0.b));
}

/// The complex numerators of the outputs in V, from the inputs at x on; `grouped` for all but the last ones.
template <class V, bool grouped>
Q3_INLINE V numerator(const ZepsComplex32f* x, const ZepsComplex32f* b, size_t order) {
  // H(k) holds the halves of b(k) x(i + N - k).
  const auto H = [&](size_t k) { return TapHalves<V>(asReals(x + order - k), b[k]); };
  const auto q = [&](size_t k) { return H(k).sum(); };
  if (order == 1) return q(1) + q(0);
  if (order == 2) return biquadNumerator<grouped>(H(2), H(1), H(0));
  if constexpr (grouped) {
    if (order == 3) return (q(3) + q(2)) + (q(1) + q(0));
    V sum = V{};
    size_t k = order + 1;  // Taps left, oldest input first.
    for (; k >= 4; k -= 4) sum = ((q(k - 1) + q(k - 2)) + (q(k - 3) + q(k - 4))) + sum;
    switch (k) {
      case 1: return q(0) + sum;
      case 2: return (q(1) + q(0)) + sum;
      case 3: return ((q(2) + q(1)) + q(0)) + sum;
      default: return sum;
    }
  } else {
    if (order == 3) {
      const TapHalves<V> h3 = H(3), h2 = H(2), h1 = H(1), h0 = H(0);
      return ((h3.a + h2.a) + (h1.a + h0.a)) + ((h3.b + h2.b) + (h1.b + h0.b));
    }
    V sum = V{};
    for (size_t k = order + 1; k-- > 0;) {
      const TapHalves<V> h = H(k);
      sum = (sum + h.a) + h.b;
    }
    return sum;
  }
}

}  // namespace detail

/// The complex numerators. Outputs go in groups of eight for order 2 and of four above, and those past the last
/// whole group one at a time.
inline void numerators(const ZepsComplex32f* x, ZepsComplex32f* work, size_t len, const ZepsComplex32f* b,
                       size_t order) {
  using detail::numerator;
  using V = Vec<ZepsComplex32f, 4>;
  const size_t grouped = len - len % (order == 1 ? 16 : order == 2 ? 8 : 4);
  size_t i = 0;
  for (; i < grouped; i += 4) store(asReals(work + i), numerator<V, true>(x + i, b, order));
  for (; i < len; ++i) store(asReals(work + i), numerator<Vec<ZepsComplex32f, 1>, false>(x + i, b, order));
}

/// Four outputs of order 2 through the complex table, from the two outputs before them in the upper lanes of
/// `latest` and from their numerators w.
Q3_INLINE Vec<ZepsComplex32f, 4> biquadOutputs(Vec<ZepsComplex32f, 4> latest, const ZepsComplex32f* w,
                                               const float* table) {
  using V = Vec<ZepsComplex32f, 4>;
  const auto P = [&](int j, size_t i) {
    const auto part = [&](int at) { return V(_mm256_permutevar8x32_ps(latest, _mm256_set1_epi32(at))); };
    return part(2 * j) * load<8>(table + 16 * i) + part(2 * j + 1) * load<8>(table + 16 * i + 8);
  };
  const auto W = [&](size_t k) {
    return splat<V>(w[k].re) * load<8>(table + 16 * (2 + k)) + splat<V>(w[k].im) * load<8>(table + 16 * (2 + k) + 8);
  };
  // The terms of y(m - 2) and y(m - 1), then of w(m) to w(m + 2).
  return ((((P(2, 1) + P(3, 0)) + W(0)) + load<8>(asReals(w))) + W(1)) + W(2);
}

/// y[N + i] = work[i] + c1 y[N + i - 1] + ... + cN y[i] for complex data.
inline void recursion(const ZepsComplex32f* work, ZepsComplex32f* y, size_t len, const float* table, size_t order) {
  const size_t N = order;
  // The term of v through group i, in as many lanes as V has.
  const auto term = [&]<class V>(V, ZepsComplex32f v, size_t i) {
    return splat<V>(v.re) * load<lanesOf<V>>(table + 16 * i) + splat<V>(v.im) * load<lanesOf<V>>(table + 16 * i + 8);
  };
  using V = Vec<ZepsComplex32f, 4>;
  size_t m = N;
  // Orders 1 and 2 keep the outputs before m in a register, for the products that wait on them.
  const bool carried = N <= 2;
  V latest{};
  for (size_t k = 1; k <= std::min<size_t>(N, 2); ++k) latest[8 - 2 * k] = y[N - k].re, latest[9 - 2 * k] = y[N - k].im;
  const auto carriedTerm = [&](size_t back, size_t i) {
    const auto part = [&](int at) { return V(_mm256_permutevar8x32_ps(latest, _mm256_set1_epi32(at))); };
    const int at = int(8 - 2 * back);
    return part(at) * load<8>(table + 16 * i) + part(at + 1) * load<8>(table + 16 * i + 8);
  };
  for (; m + 4 <= N + len; m += 4) {
    const ZepsComplex32f* w = work + (m - N);
    // P(q) is the term of y(m - N + q), W(k) that of w(m + k).
    const auto P = [&](size_t q) {
      return carried ? carriedTerm(N - q, N - 1 - q) : term(V{}, y[m - N + q], N - 1 - q);
    };
    const auto W = [&](size_t k) { return term(V{}, w[k], N + k); };
    const V works = load<8>(asReals(w));
    V sum;
    if (N == 1) {
      sum = (P(0) + works) + ((W(0) + W(1)) + W(2));
    } else if (N == 2) {
      sum = biquadOutputs(latest, w, table);
    } else {
      sum = V{};
      size_t q = 0;
      for (; q + 2 <= N; q += 2) sum = (sum + P(q + 1)) + P(q);
      if (N % 2) sum = ((((sum + P(q)) + W(0)) + works) + W(1)) + W(2);
      else sum = (sum + works) + ((W(0) + W(1)) + W(2));
    }
    store(asReals(y + m), sum);
    latest = sum;
  }
  using One = Vec<ZepsComplex32f, 1>;
  for (; m < N + len; ++m) {
    const One w = load<2>(asReals(work + m - N));
    // The term of y(m - k), through the first lane of group k - 1.
    const auto P = [&](size_t k) { return term(One{}, y[m - k], k - 1); };
    One sum;
    if (N == 1) {
      sum = splat<One>(y[m - 1].re) * load<2>(table) + (w + splat<One>(y[m - 1].im) * load<2>(table + 8));
    } else if (N == 2) {
      sum = (P(1) + w) + P(2);
    } else {
      sum = One{};
      for (size_t k = N; k >= 1; --k) sum = sum + P(k);
      sum = sum + w;
    }
    store(asReals(y + m), sum);
  }
}

}  // namespace q3::iir
