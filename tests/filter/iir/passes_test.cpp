// Long calls of 16-bit filters, and of single-precision ones of orders from 9 and cascades: the numerators, then the
// recursion four outputs at a time, against the formulas of their sums in scalars, through every stage of a call.
#include <cfenv>
#include <memory>

#include "filter/iir/filters.hpp"
#include "support/complex_parts.hpp"

namespace q3::test {
namespace {

int16_t toInt16(float y, int scaleFactor) {
  const float v = std::ldexp(y, -scaleFactor);
  if (std::isnan(v)) return INT16_MAX;
  return int16_t(std::clamp(std::nearbyint(v), -32768.0f, 32767.0f));
}

using Z = ZepsComplex32f;

/// v, as a value the compiler knows nothing of. A negation would otherwise move into the operation that gave v, as
/// -(a b) into (-a) b, which rounds the other way when the rounding is directed.
float opaque(float v) {
  asm("" : "+x"(v));
  return v;
}

float negated(float v) { return opaque(-v); }

/// A product that nothing is fused into.
float mul(float a, float b) {
  float p = a * b;
  asm("" : "+x"(p));
  return p;
}

/// t v, each part from two rounded products.
Z times(Z t, Z v) { return {mul(v.re, t.re) - mul(v.im, t.im), mul(v.im, t.re) + mul(v.re, t.im)}; }

/// v through the coefficient g of a complex table: v.re (g.re, g.im) + v.im (-g.im, g.re).
Z through(Z v, Z g) { return {mul(v.re, g.re) + mul(v.im, negated(g.im)), mul(v.re, g.im) + mul(v.im, g.re)}; }

Z neg(Z z) { return {negated(z.re), negated(z.im)}; }

/// b u + d, each part in two fused steps.
Z fusedOnto(Z b, Z u, Z d) {
  return {std::fma(-u.im, b.im, std::fma(u.re, b.re, d.re)), std::fma(u.im, b.re, std::fma(b.im, u.re, d.im))};
}

/// -(a y), each part a rounded product and a fused one.
Z minusProduct(Z a, Z y) { return {std::fma(y.im, a.im, -mul(y.re, a.re)), std::fma(-y.im, a.re, -mul(a.im, y.re))}; }

/// term(N) + ... + term(1) from +0, then w: an output past the stated orders of the lowest.
template <class V, class Term>
V fromTheOldest(size_t N, Term term, V w) {
  V sum{};
  for (size_t k = N; k >= 1; --k) sum = sum + term(k);
  return sum + w;
}

/// The sums of real taps and data.
struct RealSums {
  using Tap = float;
  using Data = int16_t;
  size_t order;  ///< 2 for biquads.
  bool biquads;
  std::vector<std::vector<float>> b, a, d;  ///< a[k] and b[k] for k = 0 to order; d[order] = 0.

  /// y = b0 x + d0, then d(k) = (b(k+1) x - a(k+1) y) + d(k+1), or for a biquad d0 = (b1 x + d1) + c1 y and
  /// d1 = b2 x + c2 y.
  float step(size_t s, float x) {
    std::vector<float>&dl = d[s], &bs = b[s], &as = a[s];
    const float y = bs[0] * x + dl[0];
    if (biquads) {
      dl[0] = (bs[1] * x + dl[1]) + negated(as[1]) * y;
      dl[1] = bs[2] * x + negated(as[2]) * y;
    } else {
      for (size_t k = 0; k < order; ++k) dl[k] = (bs[k + 1] * x - as[k + 1] * y) + dl[k + 1];
    }
    return y;
  }

  std::vector<float> table(size_t s) const {
    const size_t N = order;
    const auto c = [&](size_t k) { return k <= N ? negated(a[s][k]) : 0.0f; };
    std::vector<float> g(4 * (N + 3));
    for (size_t k = 1; k <= N; ++k) {
      float* t = &g[4 * (k - 1)];
      t[0] = c(k);
      t[1] = c(k) * c(1);
      if (k + 1 <= N) t[1] = t[1] + c(k + 1);
      t[2] = c(1) * t[1] + c(2) * t[0];
      if (k + 2 <= N) t[2] = t[2] + c(k + 2);
      t[3] = c(1) * t[2] + c(2) * t[1];
      if (!biquads) t[3] = t[3] + c(3) * t[0];
      if (k + 3 <= N) t[3] = t[3] + c(k + 3);
    }
    const float h1 = g[0], h2 = g[1], h3 = g[2];
    const float tail[12] = {1, h1, h2, h3, 0, 1, h1, h2, 0, 0, 1, h1};
    std::copy(tail, tail + 12, &g[4 * N]);
    return g;
  }

  /// work[i] from u[i] to u[i + N], for a grouped output or not.
  float numerator(size_t s, const float* u, bool grouped) const {
    return numeratorSum<float>(
        order, [&](size_t t) { return u[t] * b[s][order - t]; }, grouped);
  }

  /// Output j of the group at y[m], lane by lane as the vectors add.
  float grouped(const std::vector<float>& g, const float* y, const float* w, size_t m, size_t j) const {
    const size_t N = order;
    const auto P = [&](size_t q) { return y[m - N + q] * g[4 * (N - 1 - q) + j]; };
    const auto W = [&](size_t k) { return w[k] * g[4 * (N + k) + j]; };
    const float W3 = j == 3 ? w[3] : 0.0f;
    if (N == 1) return (P(0) + W(0)) + ((W(1) + W(2)) + W3);
    if (N == 2) return (P(0) + P(1)) + ((W(0) + W(1)) + (W(2) + W3));
    if (N == 3) return ((P(0) + P(1)) + W3) + ((P(2) + W(0)) + (W(1) + W(2)));
    if (N == 4) return ((P(0) + P(1)) + (P(2) + P(3))) + ((W(0) + W(1)) + (W(2) + W3));
    float S = 0;
    size_t q = 0;
    for (; N - q > 4; q += 4) S = S + ((P(q) + P(q + 1)) + (P(q + 2) + P(q + 3)));
    switch (N - q) {
      case 1: return S + (((P(q) + W(0)) + W3) + (W(1) + W(2)));
      case 2: return S + ((P(q) + P(q + 1)) + ((W(0) + W(1)) + (W(2) + W3)));
      case 3: return (S + W3) + ((W(1) + W(2)) + ((P(q) + P(q + 1)) + (P(q + 2) + W(0))));
      default: return S + (((P(q) + P(q + 1)) + (P(q + 2) + P(q + 3))) + ((W(0) + W(1)) + (W(2) + W3)));
    }
  }

  static float toTap(int16_t x) { return x; }
  static int16_t toData(float y, int scaleFactor) { return toInt16(y, scaleFactor); }
  size_t numeratorGroup() const { return 4; }

  /// The first two outputs of a biquad section, fused.
  void head(size_t s, const float* u, float* y) const {
    const float b0 = b[s][0], b1 = b[s][1], a1 = a[s][1], inner = std::fma(b0, u[1], d[s][1]);
    y[0] = std::fma(b0, u[0], d[s][0]);
    y[1] = s ? std::fma(u[0], b1, -opaque(std::fma(y[0], a1, -opaque(inner))))
             : std::fma(-y[0], a1, std::fma(u[0], b1, inner));
  }

  float single(size_t s, const std::vector<float>&, const float* y, float w, size_t m) const {
    const size_t N = order;
    const auto t = [&](size_t k) { return y[m - k] * negated(a[s][k]); };
    if (N == 1) return t(1) + w;
    if (N == 2) return (w + t(2)) + t(1);
    if (N == 3) return (t(1) + t(2)) + (w + t(3));
    if (N == 4) return (t(1) + t(2)) + ((t(3) + t(4)) + w);
    return fromTheOldest(N, t, w);
  }

  /// The delay line after the run that ends before u and y, each term fused.
  void rebuild(size_t s, const float* u, const float* y) {
    const size_t N = order;
    const std::vector<float>&bs = b[s], &as = a[s];
    for (size_t i = 0; i < N; ++i) {
      float sum = 0;
      if (biquads) {
        sum = i ? u[-1] * bs[2] : std::fma(u[-1], bs[1], u[-2] * bs[2]);
        sum = i ? std::fma(-as[2], y[-1], sum) : std::fma(y[-1], -as[1], std::fma(-as[2], y[-2], sum));
      } else {
        for (size_t k = N; k > i; --k) sum = std::fma(bs[k], u[i - k], sum);
        for (size_t k = N; k > i; --k) sum = std::fma(-as[k], y[i - k], sum);
      }
      d[s][i] = sum;
    }
  }
};

/// The sums of real taps on floats, whose first outputs and delay lines have no fused steps.
struct FloatSums : RealSums {
  using Data = float;

  static float toTap(float x) { return x; }
  static float toData(float y, int) { return y; }

  /// As for 16-bit data, but a biquad subtracts the products of its feedback taps: d0 = (b1 x + d1) - a1 y and
  /// d1 = b2 x - a2 y.
  float step(size_t s, float x) {
    if (!biquads) return RealSums::step(s, x);
    std::vector<float>&dl = d[s], &bs = b[s], &as = a[s];
    const float y = bs[0] * x + dl[0];
    dl[0] = (bs[1] * x + dl[1]) - as[1] * y;
    dl[1] = bs[2] * x - as[2] * y;
    return y;
  }

  void head(size_t s, const float* u, float* y) const {
    const float b0 = b[s][0], b1 = b[s][1], a1 = a[s][1];
    y[0] = b0 * u[0] + d[s][0];
    y[1] = ((d[s][1] - y[0] * a1) + u[0] * b1) + b0 * u[1];
  }

  /// Arbitrary orders add the input terms oldest first and then subtract the output terms; biquads add the terms of
  /// the negated feedback taps to the sum of the input terms.
  void rebuild(size_t s, const float* u, const float* y) {
    const size_t N = order;
    const std::vector<float>&bs = b[s], &as = a[s];
    for (size_t i = 0; i < N; ++i) {
      float sum = 0;
      if (biquads) {
        const auto feedback = [&](size_t k, size_t back) { return negated(as[k]) * y[-back]; };
        sum = i ? feedback(2, 1) + bs[2] * u[-1] : (feedback(2, 2) + feedback(1, 1)) + (bs[2] * u[-2] + bs[1] * u[-1]);
      } else {
        for (size_t k = N; k > i; --k) sum = sum + bs[k] * u[i - k];
        for (size_t k = N; k > i; --k) sum = sum - as[k] * y[i - k];
      }
      d[s][i] = sum;
    }
  }
};

/// The sums of complex taps and data.
struct ComplexSums {
  using Tap = Z;
  using Data = ZepsComplex16s;
  size_t order;
  bool biquads;
  std::vector<std::vector<Z>> b, a, d;

  Z step(size_t s, Z x) {
    std::vector<Z>&dl = d[s], &bs = b[s], &as = a[s];
    const size_t N = order;
    Z y;
    if (biquads && d.size() >= 5) {
      // Cascades of five sections and more add the products of the negated feedback taps, each product through the
      // negated imaginary part of its tap.
      y = through(x, bs[0]) + dl[0];
      dl[0] = (dl[1] + through(x, bs[1])) + through(y, neg(as[1]));
      dl[1] = through(x, bs[2]) + through(y, neg(as[2]));
    } else if (biquads) {
      const Z b0 = bs[0], b1 = bs[1], b2 = bs[2], a1 = as[1], a2 = as[2];
      y = {(mul(b0.re, x.re) + dl[0].re) + mul(b0.im, -x.im), (mul(b0.re, x.im) + dl[0].im) + mul(b0.im, x.re)};
      dl[0] = {((mul(b1.re, x.re) + dl[1].re) + mul(b1.im, -x.im)) - (mul(a1.re, y.re) - mul(a1.im, y.im)),
               ((mul(b1.re, x.im) + dl[1].im) + mul(b1.im, x.re)) - (mul(a1.im, y.re) + mul(a1.re, y.im))};
      dl[1] = {(mul(b2.re, x.re) + mul(b2.im, -x.im)) - (mul(a2.re, y.re) - mul(a2.im, y.im)),
               (mul(b2.re, x.im) + mul(b2.im, x.re)) - (mul(a2.im, y.re) + mul(a2.re, y.im))};
    } else if (N < 4) {
      y = {(mul(bs[0].re, x.re) + mul(bs[0].im, -x.im)) + dl[0].re,
           (mul(bs[0].re, x.im) + mul(bs[0].im, x.re)) + dl[0].im};
      for (size_t k = 0; k < N; ++k) {
        const Z bk = bs[k + 1], ak = as[k + 1];
        dl[k] = {((mul(bk.re, x.re) + mul(bk.im, -x.im)) - (mul(ak.re, y.re) + mul(ak.im, -y.im))) + dl[k + 1].re,
                 ((mul(bk.re, x.im) + mul(bk.im, x.re)) - (mul(ak.re, y.im) + mul(ak.im, y.re))) + dl[k + 1].im};
      }
    } else {
      y = {(dl[0].re + mul(x.re, bs[0].re)) + mul(x.im, negated(bs[0].im)),
           (dl[0].im + mul(x.im, bs[0].re)) + mul(x.re, bs[0].im)};
      for (size_t k = 0; k < N; ++k) {
        const Z bk = bs[k + 1], ck = neg(as[k + 1]);
        Z t = {(mul(x.re, bk.re) + mul(x.im, negated(bk.im))) + (mul(y.re, ck.re) + mul(y.im, negated(ck.im))),
               (mul(x.im, bk.re) + mul(x.re, bk.im)) + (mul(y.re, ck.im) + mul(y.im, ck.re))};
        if (!(N % 2 && k == N - 1)) t = t + dl[k + 1];
        dl[k] = t;
      }
    }
    return y;
  }

  /// Groups of four coefficients, as the Part of the state builder forms them.
  std::vector<std::array<Z, 4>> table(size_t s) const {
    const size_t N = order;
    const auto c = [&](size_t k) { return k <= N ? neg(a[s][k]) : Z{}; };
    const Z c1 = c(1), c2 = c(2), c3 = c(3);
    std::vector<std::array<Z, 4>> g(N + 3);
    if (biquads) {
      const Z h2 = times(c1, c1) + c2, h3 = times(h2, c1) + times(c2, c1), h4 = times(h3, c1) + times(h2, c2);
      const Z e2 = times(c1, c2), e3 = times(e2, c1) + times(c2, c2), e4 = times(c1, e3) + times(e2, c2);
      g[0] = {c1, h2, h3, h4};
      g[1] = {c2, e2, e3, e4};
    } else {
      for (size_t k = 1; k <= N; ++k) {
        auto& [g0, g1, g2, g3] = g[k - 1];
        g0 = c(k);
        g1 = {mul(c1.re, g0.re) - mul(c1.im, g0.im), mul(c1.re, g0.im) + mul(c1.im, g0.re)};
        if (k + 1 <= N) g1 = g1 + c(k + 1);
        g2 = {((mul(c1.re, g1.re) - mul(g1.im, c1.im)) + mul(g0.re, c2.re)) - mul(g0.im, c2.im),
              ((mul(g1.im, c1.re) + mul(c1.im, g1.re)) + mul(g0.im, c2.re)) + mul(g0.re, c2.im)};
        if (k + 2 <= N) g2 = g2 + c(k + 2);
        g3 = {
            ((((mul(c1.re, g2.re) - mul(g2.im, c1.im)) + mul(g1.re, c2.re)) - mul(g1.im, c2.im)) + mul(g0.re, c3.re)) -
                mul(g0.im, c3.im),
            ((((mul(g2.im, c1.re) + mul(c1.im, g2.re)) + mul(g1.im, c2.re)) + mul(g1.re, c2.im)) + mul(g0.im, c3.re)) +
                mul(g0.re, c3.im)};
        if (k + 3 <= N) g3 = g3 + c(k + 3);
      }
    }
    const Z h2 = g[0][1], h3 = g[0][2];
    g[N] = {Z{}, c1, h2, h3};
    g[N + 1] = {Z{}, Z{}, c1, h2};
    g[N + 2] = {Z{}, Z{}, Z{}, c1};
    return g;
  }

  Z numerator(size_t s, const Z* u, bool grouped) const {
    const size_t N = order;
    // The halves of b(k) u(N - k).
    const auto A = [&](size_t k) { return Z{mul(u[N - k].re, b[s][k].re), mul(u[N - k].im, b[s][k].re)}; };
    const auto B = [&](size_t k) { return Z{mul(u[N - k].im, -b[s][k].im), mul(u[N - k].re, b[s][k].im)}; };
    const auto q = [&](size_t k) { return A(k) + B(k); };
    if (N == 1) return q(1) + q(0);
    if (N == 2) return grouped ? (q(2) + q(1)) + q(0) : (A(2) + A(1)) + ((A(0) + B(2)) + (B(1) + B(0)));
    if (N == 3) {
      return grouped ? (q(3) + q(2)) + (q(1) + q(0))
                     : ((A(3) + A(2)) + (A(1) + A(0))) + ((B(3) + B(2)) + (B(1) + B(0)));
    }
    Z S{};
    if (!grouped) {
      for (size_t k = N + 1; k-- > 0;) S = (S + A(k)) + B(k);
      return S;
    }
    // Taps four at a time from the oldest input, each group's sum added to the running one.
    size_t t = 0;
    for (; t + 4 <= N + 1; t += 4) S = ((q(N - t) + q(N - t - 1)) + (q(N - t - 2) + q(N - t - 3))) + S;
    const size_t left = N + 1 - t;
    if (left == 1) S = q(0) + S;
    if (left == 2) S = (q(1) + q(0)) + S;
    if (left == 3) S = ((q(2) + q(1)) + q(0)) + S;
    return S;
  }

  Z grouped(const std::vector<std::array<Z, 4>>& g, const Z* y, const Z* w, size_t m, size_t j) const {
    const size_t N = order;
    const auto P = [&](size_t q) { return through(y[m - N + q], g[N - 1 - q][j]); };
    const auto W = [&](size_t k) { return through(w[k], g[N + k][j]); };
    const Z works = w[j];
    if (N == 1) return (P(0) + works) + ((W(0) + W(1)) + W(2));
    if (N == 2) return ((((P(0) + P(1)) + W(0)) + works) + W(1)) + W(2);
    Z S{};
    size_t q = 0;
    for (; q + 2 <= N; q += 2) S = (S + P(q + 1)) + P(q);
    if (N % 2) return ((((S + P(q)) + W(0)) + works) + W(1)) + W(2);
    return (S + works) + ((W(0) + W(1)) + W(2));
  }

  static Z toTap(ZepsComplex16s x) { return {float(x.re), float(x.im)}; }
  static ZepsComplex16s toData(Z y, int scaleFactor) {
    return {toInt16(y.re, scaleFactor), toInt16(y.im, scaleFactor)};
  }
  size_t numeratorGroup() const { return order == 1 ? 16 : order == 2 ? 8 : 4; }

  /// The first two outputs of a biquad section, fused.
  void head(size_t s, const Z* u, Z* y) const {
    const std::vector<Z>&bs = b[s], &as = a[s], &dl = d[s];
    y[0] = fusedOnto(bs[0], u[0], dl[0]);
    y[1] = fusedOnto(bs[1], u[0], fusedOnto(bs[0], u[1], dl[1])) + minusProduct(as[1], y[0]);
  }

  Z single(size_t, const std::vector<std::array<Z, 4>>& g, const Z* y, Z w, size_t m) const {
    const size_t N = order;
    const auto P = [&](size_t k) { return through(y[m - k], g[k - 1][0]); };
    if (N == 1) {
      const Z c1 = g[0][0], v = y[m - 1];
      const Z im = {mul(v.im, -c1.im), mul(v.im, c1.re)};
      return Z{mul(v.re, c1.re), mul(v.re, c1.im)} + (w + im);
    }
    if (N == 2) return (P(1) + w) + P(2);
    return fromTheOldest(N, P, w);
  }

  void rebuild(size_t s, const Z* u, const Z* y) {
    const size_t N = order;
    const std::vector<Z>&bs = b[s], &as = a[s];
    for (size_t i = 0; i < N; ++i) {
      if (biquads) {
        d[s][i] = i ? times(bs[2], u[-1]) + minusProduct(as[2], y[-1])
                    : fusedOnto(bs[1], u[-1], times(bs[2], u[-2])) +
                          (minusProduct(as[1], y[-1]) + minusProduct(as[2], y[-2]));
        continue;
      }
      Z sum{};
      for (size_t k = N; k > i; --k) sum = fusedOnto(bs[k], u[i - k], sum);
      for (size_t k = N; k > i; --k) sum = sum + minusProduct(as[k], y[i - k]);
      d[s][i] = sum;
    }
  }
};

/// The sums of complex taps on complex floats: first outputs and a delay line without fused steps, the input terms
/// added oldest first and then the output terms subtracted.
struct ComplexFloatSums : ComplexSums {
  using Data = Z;

  static Z toTap(Z x) { return x; }
  static Z toData(Z y, int) { return y; }

  void head(size_t s, const Z* u, Z* y) const {
    const std::vector<Z>&bs = b[s], &as = a[s], &dl = d[s];
    y[0] = times(bs[0], u[0]) + dl[0];
    y[1] = (((dl[1] - times(as[1], y[0])) + times(bs[1], u[0])) + times(bs[0], u[1]));
  }

  void rebuild(size_t s, const Z* u, const Z* y) {
    const std::vector<Z>&bs = b[s], &as = a[s];
    if (biquads) {
      d[s][0] = (times(bs[2], u[-2]) + times(bs[1], u[-1])) - (times(as[2], y[-2]) + times(as[1], y[-1]));
      d[s][1] = times(bs[2], u[-1]) - times(as[2], y[-1]);
      return;
    }
    for (size_t i = 0; i < order; ++i) {
      Z sum{};
      for (size_t k = order; k > i; --k) sum = sum + times(b[s][k], u[i - k]);
      for (size_t k = order; k > i; --k) sum = sum - times(a[s][k], y[i - k]);
      d[s][i] = sum;
    }
  }
};

/// The filter of one state, an arbitrary order or biquads, with each section's taps and delay line, through the
/// runs of a call as the drivers take them.
template <class Sums>
struct Model : Sums {
  using T = typename Sums::Tap;
  using Data = typename Sums::Data;

  /// Each section's recursion table, as Init builds it, in the rounding mode of the moment.
  std::vector<decltype(std::declval<Sums>().table(0))> tables = {};

  void buildTables() {
    tables.clear();
    for (size_t s = 0; s < this->d.size(); ++s) tables.push_back(this->table(s));
  }

  std::vector<T> block(std::vector<T> u) {
    const size_t L = u.size(), N = this->order, sections = this->d.size();
    for (size_t s = 0; s < sections; ++s) {
      if (L <= 4 * (this->biquads ? sections : N)) {
        for (T& x : u) x = this->step(s, x);
        continue;
      }
      std::vector<T> w(L - N), y(L);
      const size_t groups = L - N - (L - N) % this->numeratorGroup();
      for (size_t i = 0; i < L - N; ++i) w[i] = this->numerator(s, &u[i], i < groups);
      if (this->biquads) {
        this->head(s, u.data(), y.data());
      } else {
        for (size_t n = 0; n < N; ++n) y[n] = this->step(s, u[n]);
      }
      const auto& g = tables[s];
      size_t m = N;
      for (; m + 4 <= L; m += 4) {
        for (size_t j = 0; j < 4; ++j) y[m + j] = this->grouped(g, y.data(), &w[m - N], m, j);
      }
      for (; m < L; ++m) y[m] = this->single(s, g, y.data(), w[m - N], m);
      this->rebuild(s, u.data() + L, y.data() + L);
      u = y;
    }
    return u;
  }

  std::vector<Data> call(const std::vector<Data>& input, int scaleFactor) {
    std::vector<Data> output;
    for (size_t at = 0; at < input.size(); at += 1024) {
      std::vector<T> u;
      for (size_t n = at; n < std::min(input.size(), at + 1024); ++n) u.push_back(Sums::toTap(input[n]));
      for (T y : block(u)) output.push_back(Sums::toData(y, scaleFactor));
    }
    return output;
  }
};

/// With a0 = 1, so that the taps of the state are these very numbers, and stable by a wide margin, which the road rule
/// weighs within Init's time at every order.
template <class Sums>
Model<Sums> modelOf(std::vector<typename Sums::Tap>& taps, size_t order, size_t sections, uint64_t seed) {
  using T = typename Sums::Tap;
  const auto divided = [](T x, float by) {
    if constexpr (ComplexElement<T>) return T{x.re / by, x.im / by};
    else return x / by;
  };
  const bool biquads = sections > 0;
  const size_t each = biquads ? 2 : order, count = std::max<size_t>(sections, 1);
  taps = noise<T>(count * (2 * each + 2), seed);
  Model<Sums> model{{each, biquads, {}, {}, {}}};
  for (size_t s = 0; s < count; ++s) {
    T* t = &taps[s * (2 * each + 2)];
    for (size_t k = 0; k <= each; ++k) t[k] = divided(t[k], float(each));
    // The sections of a cascade lean on the real part of b0: within [1.5, 2.5), beside b1 and b2 within [-1/2, 1/2),
    // it keeps |B(1)| and |B(-1)| above 1/2, so that none nearly stops a constant or an alternation. A cascade with one
    // that does may err there far past the recursion by its passes' roundings, and Init takes it off them.
    if (biquads) asReals(t)[0] += 2;
    if constexpr (ComplexElement<T>) t[each + 1] = T{1, 0};
    else t[each + 1] = 1;
    // Halving each feedback tap on the one before keeps the poles within radius 1/2 at every order.
    for (size_t k = 1; k <= each; ++k) t[each + 1 + k] = divided(t[each + 1 + k], std::ldexp(float(4 * each), int(k)));
    model.b.emplace_back(t, t + each + 1);
    model.a.emplace_back(t + each + 1, t + 2 * each + 2);
    model.d.emplace_back(each + 1, T{});
  }
  model.buildTables();
  return model;
}

/// Compares the outputs of each call, and the delay line after it, which shows the last bits of its last outputs.
template <class Sums>
void expectStatedSums(const std::vector<std::pair<size_t, size_t>>& cases,
                      const std::vector<int>& scaleFactors = {0, 3, -2}, Modes modes = {}) {
  using Tap = typename Sums::Tap;
  using Data = typename Sums::Data;
  const std::vector<std::vector<size_t>> cutsOf = {{INT_MAX}, {1025, 300}, unevenCuts, {37, 4, 1024}};
  for (const auto& [order, sections] : cases) {
    for (int scaleFactor : scaleFactors) {
      for (const auto& cuts : cutsOf) {
        const auto input = uniform<Data>(2900, -6000, 6000, order + sections);
        std::vector<Tap> taps;
        const RoundingMode atInit(modes.init);
        auto model = modelOf<Sums>(taps, order, sections, order + 7 * sections);
        const Filter filter(api<Tap, Data>, taps, sections ? 0 : int(order));
        ASSERT_EQ(filter.status(), StatusOk);
        const RoundingMode inCalls(modes.call);
        expectCallsAsModelled(
            api<Tap, Data>, filter, input, cuts, scaleFactor,
            [&](const std::vector<Data>& part) { return model.call(part, scaleFactor); },
            [&] { return delayLineOf<Tap>(model); }, caseName(order, sections, scaleFactor, modes));
      }
    }
  }
}

/// Numerators far beyond the range of floats, from an input that the first section takes there, spoil only the
/// outputs from theirs on, in every place of a group of four. So do the outputs of sections that overlap.
template <class Sums>
void expectSparedOutputs() {
  using Tap = typename Sums::Tap;
  using Data = typename Sums::Data;
  const auto same = [](Data x, Data y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  for (const auto& [orderOf, sectionsOf] :
       std::vector<std::pair<size_t, size_t>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {9, 0}, {2, 1}, {2, 3}, {2, 5}}) {
    const size_t order = orderOf, sections = sectionsOf;  // so that the lambdas below may take them
    std::vector<Tap> taps;
    modelOf<Sums>(taps, order, sections, order + sections);
    for (size_t k = 0; k < (order + 1) * partsOf<Tap>; ++k) asReals(taps.data())[k] *= 1e36f;
    asReals(taps.data())[0] = 1e36f;
    const auto run = [&](const std::vector<Data>& input) {
      const Filter filter(api<Tap, Data>, taps, sections ? 0 : int(order));
      GuardedArray<Data> data(input);
      EXPECT_EQ((api<Tap, Data>.filter(data, data, int(input.size()), filter, 114)), StatusOk);
      return data.values();
    };
    const auto clean = uniform<Data>(200, -2, 2, order), expected = run(clean);
    for (size_t at = 100; at < 108; ++at) {
      auto input = clean;
      asReals(&input[at])[0] = 32767;
      const auto actual = run(input);
      const std::string where = std::to_string(order) + "/" + std::to_string(sections) + " at " + std::to_string(at);
      EXPECT_TRUE(std::equal(actual.begin(), actual.begin() + at, expected.begin(), same)) << where;
      EXPECT_FALSE(same(actual[at], expected[at])) << where;
    }
  }
}

template <class Sums>
struct SinglePrecisionPasses : testing::Test {};
using EverySums = testing::Types<RealSums, ComplexSums, FloatSums, ComplexFloatSums>;
TYPED_TEST_SUITE(SinglePrecisionPasses, EverySums);

}  // namespace

/// Orders (with 0 sections) and cascades (order 2) that reach every path of the passes, for real and complex taps:
/// the low orders' own sums, those of any order, and the sections grouped in every way that cascades are.
const std::vector<std::pair<size_t, size_t>> passCases = {{1, 0}, {2, 0}, {3, 0},  {4, 0},  {5, 0}, {6, 0}, {7, 0},
                                                          {8, 0}, {9, 0}, {12, 0}, {13, 0}, {2, 1}, {2, 2}, {2, 3},
                                                          {2, 4}, {2, 5}, {2, 6},  {2, 8},  {2, 9}};

/// Runs above four samples per order take the passes, shorter ones go sample by sample, and every run ends on a
/// rebuilt delay line. Calls of any length are runs of at most 1024 samples.
TEST(SixteenBitPasses, AreTheStatedSums) {
  auto cases = passCases;
  cases.insert(cases.end(), {{33, 0}, {100, 0}, {255, 0}});
  expectStatedSums<RealSums>(cases);
}

TEST(SixteenBitPasses, AreTheStatedComplexSums) { expectStatedSums<ComplexSums>(passCases); }

/// Rounded upward and downward, a negated product differs from the product of a negated tap, and a negated fused
/// sum from a fused sum of negated terms: each sum keeps the signs of its stated terms. A real cascade adds the
/// products of the negated feedback taps one sample at a time, as its passes do; a complex product through the negated
/// imaginary part of its tap differs from one that subtracts the product of that part.
TEST(SixteenBitPasses, AreTheStatedSumsInDirectedRounding) {
  const std::vector<std::pair<size_t, size_t>> cases = {{1, 0}, {3, 0}, {4, 0}, {5, 0}, {9, 0}, {33, 0},
                                                        {2, 1}, {2, 2}, {2, 4}, {2, 5}, {2, 8}};
  for (int mode : {FE_UPWARD, FE_DOWNWARD}) {
    expectStatedSums<RealSums>(cases, {0, -2}, {mode, mode});
    expectStatedSums<ComplexSums>(cases, {0}, {mode, mode});
  }
}

/// Init builds the recursion tables, in its own rounding mode, and calls in another mode read them as they are: high
/// orders, a biquad alone and cascades, and on 16-bit data low orders too.
TYPED_TEST(SinglePrecisionPasses, ReadTheTablesOfInitInAnyRoundingMode) {
  constexpr bool integers = std::integral<Real<typename TypeParam::Data>>;
  std::vector<std::pair<size_t, size_t>> cases = {{9, 0}, {2, 1}, {2, 5}};
  if (integers) cases.push_back({3, 0});
  for (const Modes modes : {Modes{FE_UPWARD, FE_DOWNWARD}, Modes{FE_DOWNWARD, FE_UPWARD}})
    expectStatedSums<TypeParam>(cases, {integers ? -2 : 0}, modes);
}

TEST(SixteenBitPasses, SpareOutputsBeforeAnInfiniteNumerator) {
  expectSparedOutputs<RealSums>();
  expectSparedOutputs<ComplexSums>();
}

TEST(FloatPasses, SpareOutputsBeforeAnInfiniteNumerator) {
  expectSparedOutputs<FloatSums>();
  expectSparedOutputs<ComplexFloatSums>();
}

/// Complex floats of orders from 9, and their cascades, take the passes of 16-bit complex data.
TEST(FloatPasses, AreTheStatedComplexSums) {
  expectStatedSums<ComplexFloatSums>(
      {{9, 0}, {12, 0}, {13, 0}, {20, 0}, {33, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 8}, {2, 9}},
      {0});
}

/// Single-precision filters of orders from 9, and cascades, take the same passes, except where they are too sensitive
/// to look ahead in single precision. Above order 200 the noise gains that would weigh their roads pass Init's budget.
TEST(FloatPasses, AreTheStatedSums) {
  expectStatedSums<FloatSums>({{9, 0},
                               {10, 0},
                               {11, 0},
                               {12, 0},
                               {13, 0},
                               {20, 0},
                               {32, 0},
                               {33, 0},
                               {40, 0},
                               {100, 0},
                               {200, 0},
                               {2, 1},
                               {2, 2},
                               {2, 3},
                               {2, 4},
                               {2, 5},
                               {2, 6},
                               {2, 7},
                               {2, 13}},
                              {0});
}

/// Rounded upward and downward, as on 16-bit data, but a real cascade subtracts the products of the feedback taps one
/// sample at a time.
TEST(FloatPasses, AreTheStatedSumsInDirectedRounding) {
  for (int mode : {FE_UPWARD, FE_DOWNWARD}) {
    expectStatedSums<FloatSums>({{9, 0}, {13, 0}, {40, 0}, {2, 1}, {2, 2}, {2, 4}, {2, 5}, {2, 8}}, {0}, {mode, mode});
    expectStatedSums<ComplexFloatSums>({{9, 0}, {13, 0}, {2, 1}, {2, 4}, {2, 5}, {2, 8}}, {0}, {mode, mode});
  }
}

TEST(FloatPasses, AreTheStatedSumsOnEveryChannel) {
  constexpr size_t len = 2900, channels = 3;
  std::vector<float> taps[channels];
  std::vector<Model<FloatSums>> models;
  std::vector<std::unique_ptr<Filter>> filters;
  std::vector<std::unique_ptr<GuardedArray<float>>> data;
  std::vector<std::vector<float>> expected;
  std::vector<float*> pointers;
  std::vector<IirState*> states;
  for (size_t c = 0; c < channels; ++c) {
    models.push_back(modelOf<FloatSums>(taps[c], 2, c + 1, 40 + c));
    filters.push_back(std::make_unique<Filter>(api<float>, taps[c], 0));
    const auto input = uniform<float>(len, -6000, 6000, 50 + c);
    expected.push_back(models[c].call(input, 0));
    data.push_back(std::make_unique<GuardedArray<float>>(input, placements[c]));
  }
  for (size_t c = 0; c < channels; ++c) pointers.push_back(data[c]->data()), states.push_back(*filters[c]);
  ASSERT_EQ(zepsIIR_32f_IP(pointers.data(), int(len), int(channels), states.data()), StatusOk);
  for (size_t c = 0; c < channels; ++c) {
    EXPECT_TRUE(sameBits(*data[c], expected[c])) << c;
    std::vector<float> d(2 * (c + 1)), modelled;
    ASSERT_EQ(zepsIIRGetDlyLine_32f(states[c], d.data()), StatusOk);
    for (const auto& dl : models[c].d) modelled.insert(modelled.end(), dl.begin(), dl.end() - 1);
    EXPECT_TRUE(sameBits(d, modelled)) << c;
  }
}

}  // namespace q3::test
