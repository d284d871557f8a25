// Long calls of double-precision taps on every data type: the numerators, then the recursion four real outputs or
// two complex ones at a time, against the formulas of their sums in scalars, through every stage of a call.
#include <cfenv>

#include "filter/iir/filters.hpp"
#include "filter/iir/state.hpp"
#include "support/complex_parts.hpp"

namespace q3::test {
namespace {

using Z = ZepsComplex64f;

/// v, as a value the compiler knows nothing of. A negation would otherwise move into the operation that gave v, as
/// -(a b) into (-a) b, which rounds the other way when the rounding is directed.
double opaque(double v) {
  asm("" : "+x"(v));
  return v;
}

/// A product that nothing is fused into.
double mul(double a, double b) {
  double p = a * b;
  asm("" : "+x"(p));
  return p;
}

Z times(Z t, Z v) { return {mul(t.re, v.re) - mul(t.im, v.im), mul(t.re, v.im) + mul(t.im, v.re)}; }
Z neg(Z z) { return {opaque(-z.re), opaque(-z.im)}; }

/// b u + d, each part in two fused steps.
Z fusedOnto(Z b, Z u, Z d) {
  return {std::fma(-u.im, b.im, std::fma(u.re, b.re, d.re)), std::fma(u.im, b.re, std::fma(b.im, u.re, d.im))};
}

/// -(a y), each part a rounded product and a fused one.
Z minusProduct(Z a, Z y) { return {std::fma(y.im, a.im, -mul(y.re, a.re)), std::fma(-y.im, a.re, -mul(a.im, y.re))}; }

template <class T>
T product(T t, T v) {
  if constexpr (ComplexElement<T>) return times(t, v);
  else return mul(t, v);
}

template <class T>
T negated(T t) {
  if constexpr (ComplexElement<T>) return neg(t);
  else return opaque(-t);
}

/// The filter of one state of double taps, with each section's taps and delay line, through the runs of a call as
/// the drivers take them.
template <class T, class Data>
struct Model {
  static constexpr bool plain = std::same_as<T, Data>, complex = ComplexElement<T>;
  static constexpr bool fused16 = std::same_as<Real<Data>, int16_t>;
  size_t order;  ///< 2 for biquads.
  bool biquads;
  std::vector<std::vector<T>> b, a, d;      ///< a[k] and b[k] for k = 0 to order; d[order] = 0.
  std::vector<std::vector<T>> tables = {};  ///< Each section's, from buildTables().
  std::vector<std::array<T, 4>> last = {};  ///< Each section's last two inputs and outputs, after a run in the passes.
  int scaleFactor = 0;

  T c(size_t s, size_t k) const { return k >= 1 && k <= order ? negated(a[s][k]) : T{}; }

  /// One sample through section s, by the per-sample kernels.
  T step(size_t s, T x) {
    std::vector<T>&dl = d[s], &bs = b[s], &as = a[s];
    T y;
    if constexpr (complex) {
      if (biquads) {
        y = {(mul(bs[0].re, x.re) + dl[0].re) - mul(bs[0].im, x.im),
             (mul(bs[0].im, x.re) + dl[0].im) + mul(bs[0].re, x.im)};
        dl[0] = (dl[1] + times(bs[1], x)) - times(as[1], y);
        dl[1] = times(bs[2], x) - times(as[2], y);
      } else {
        y = times(bs[0], x) + dl[0];
        for (size_t k = 0; k < order; ++k) dl[k] = (times(bs[k + 1], x) - times(as[k + 1], y)) + dl[k + 1];
      }
    } else if (plain && biquads) {
      y = std::fma(x, bs[0], dl[0]);
      dl[0] = std::fma(-y, as[1], std::fma(x, bs[1], dl[1]));
      dl[1] = std::fma(-y, as[2], mul(x, bs[2]));
    } else if (biquads) {
      y = mul(x, bs[0]) + dl[0];
      dl[0] = mul(x, bs[1]) + (mul(negated(as[1]), y) + dl[1]);
      dl[1] = mul(x, bs[2]) + mul(negated(as[2]), y);
    } else {
      y = mul(x, bs[0]) + dl[0];
      for (size_t k = 0; k < order; ++k) {
        dl[k] =
            (plain ? std::fma(x, bs[k + 1], -mul(y, as[k + 1])) : mul(x, bs[k + 1]) - mul(y, as[k + 1])) + dl[k + 1];
      }
    }
    return y;
  }

  /// Rows g(r, 0..3) for r = 1 to N, then the three columns of the inputs.
  std::vector<double> realTable(size_t s) const {
    const size_t N = order;
    std::vector<double> t(4 * N + 12);
    const double c1 = c(s, 1), c2 = c(s, 2), c3 = c(s, 3);
    if (biquads) {
      const double h2 = mul(c1, c1) + c2, h3 = mul(c1, h2) + mul(c2, c1), h4 = mul(c1, h3) + mul(c2, h2);
      const double g2 = mul(c1, c2), g3 = mul(g2, c1) + mul(c2, c2), g4 = mul(g3, c1) + mul(g2, c2);
      t = {c1, h2, h3, h4, c2, g2, g3, g4};
    } else {
      t.resize(4 * N);
      for (size_t k = 0; k < N; ++k) {
        double* g = &t[4 * k];
        g[0] = c(s, k + 1);
        g[1] = mul(c1, g[0]) + (k + 2 <= N ? c(s, k + 2) : 0);
        if (k + 2 > N) g[1] = mul(c1, g[0]);
        g[2] = mul(c1, g[1]) + mul(c2, g[0]);
        if (k + 3 <= N) g[2] = g[2] + c(s, k + 3);
        g[3] = (mul(c1, g[2]) + mul(c2, g[1])) + mul(c3, g[0]);
        if (k + 4 <= N) g[3] = g[3] + c(s, k + 4);
      }
    }
    const double tail[12] = {1, c1, t[1], t[2], 0, 1, c1, t[1], 0, 0, 1, c1};
    t.insert(t.end(), tail, tail + 12);
    return t;
  }

  /// The recursion table of each section, as Init builds it, in the rounding mode of the moment: for real taps
  /// realTable(), for complex ones the weights d(k) = c1 c(k) + c(k + 1) of y(m - k) in y(m + 1).
  void buildTables() {
    tables.clear();
    for (size_t s = 0; s < d.size(); ++s) {
      if constexpr (complex) {
        std::vector<Z> weights;
        for (size_t k = 1; k <= order; ++k) {
          const Z t = times(c(s, 1), c(s, k));
          weights.push_back(k < order ? t + c(s, k + 1) : t);
        }
        tables.push_back(weights);
      } else {
        tables.push_back(realTable(s));
      }
    }
  }

  /// A real work[i] from u[i] to u[i + N]; `inGroup` unless it comes one at a time after the groups.
  double numerator(size_t s, const double* u, bool inGroup) const {
    return numeratorSum<double>(
        order, [&](size_t t) { return mul(u[t], b[s][order - t]); }, inGroup);
  }

  /// The complex numerator of output i of a pass of a run: `place` 0 or 1 in a pair, 2 alone.
  Z complexNumerator(size_t s, const Z* u, size_t place) const {
    const size_t N = order, taps = N + 1;
    const bool inEights = plain || s > 0, fromZero = plain || s > 0 || std::same_as<Data, ZepsComplex32f>;
    const size_t passLen = inEights ? 8 : taps;
    Z sum{};
    for (size_t first = 0; first < taps; first += passLen) {
      const size_t count = std::min(passLen, taps - first);
      const auto q = [&](size_t j) { return times(b[s][N - first - j], u[first + j]); };
      Z v;
      if (first == 0) {
        v = place == 2 && fromZero ? Z{} + q(0) : q(0);
        for (size_t j = 1; j < count; ++j) v = v + q(j);
      } else if (place == 2) {
        v = sum + q(0);
        for (size_t j = 1; j < count; ++j) v = v + q(j);
      } else if (place == 0) {
        v = count == 1 ? q(0) + sum : (q(0) + q(1)) + sum;
        for (size_t j = 2; j < count; ++j) v = v + q(j);
      } else {
        v = count == 2 ? (q(0) + q(1)) + sum : q(0) + sum;
        for (size_t j = count == 2 ? 2 : 1; j < count; ++j) v = v + q(j);
      }
      sum = v;
    }
    return sum;
  }

  /// The real outputs y[m] to y[m + 3] from the four numerators at w.
  void realGroup(const std::vector<double>& g, double* y, const double* w, size_t m) const {
    const size_t N = order;
    const double h1 = g[4 * N + 1], h2 = g[4 * N + 2], h3 = g[4 * N + 3];
    const double inputs[4] = {w[0] + 0.0, w[1] + mul(h1, w[0]), (mul(h1, w[1]) + mul(h2, w[0])) + (w[2] + 0.0),
                              (mul(h2, w[1]) + mul(h3, w[0])) + (mul(h1, w[2]) + w[3])};
    double out[4];
    for (size_t j = 0; j < 4; ++j) {
      const auto P = [&](size_t r) { return mul(g[4 * (r - 1) + j], y[m - r]); };
      double history = 0;
      if (N == 1) history = P(1);
      else if (N == 2) history = P(1) + P(2);
      else if (N == 3) history = P(2) + (P(1) + P(3));
      else if (N == 4) history = (P(4) + P(3)) + (P(2) + P(1));
      else
        for (size_t r = N; r >= 1; --r) history = history + P(r);
      out[j] = history + inputs[j];
    }
    std::copy(out, out + 4, y + m);
  }

  double realSingle(const std::vector<double>& g, const double* y, double w, size_t m) const {
    const size_t N = order;
    const auto t = [&](size_t k) { return mul(g[4 * (k - 1)], y[m - k]); };
    if (N == 1) return t(1) + w;
    if (N == 2) return plain && biquads ? (w + t(2)) + t(1) : (t(1) + w) + t(2);
    if (N == 3) return (t(1) + t(2)) + (w + t(3));
    if (N == 4) return (t(1) + t(2)) + ((t(3) + t(4)) + w);
    double sum = 0;
    for (size_t k = N; k >= 1; --k) sum = sum + t(k);
    return sum + w;
  }

  /// The complex outputs of a pair, or of one alone, at y[m] from the numerators at w.
  void complexOutputs(size_t s, Z* y, const Z* w, size_t m, bool pair) const {
    const size_t N = order;
    const auto dk = [&](size_t k) { return tables[s][k - 1]; };
    const auto cy = [&](size_t k) { return times(c(s, k), y[m - k]); };
    const auto dy = [&](size_t k) { return times(dk(k), y[m - k]); };
    if (!pair) {
      Z sum{};
      if (N == 1) sum = cy(1) + w[0];
      else if (N == 2) sum = (cy(1) + cy(2)) + w[0];
      else if (N == 4) sum = (((cy(4) + cy(3)) + w[0]) + cy(2)) + cy(1);
      else {
        for (size_t k = N; k >= 1; --k) sum = sum + cy(k);
        sum = sum + w[0];
      }
      y[m] = sum;
      return;
    }
    const Z cX = times(c(s, 1), w[0]);
    Z y0, y1;
    if (N == 1) {
      y0 = cy(1) + w[0], y1 = (dy(1) + w[1]) + cX;
    } else if (N == 2) {
      y0 = (cy(2) + cy(1)) + w[0], y1 = ((dy(1) + cX) + dy(2)) + w[1];
    } else if (N == 4) {
      y0 = (((cy(4) + w[0]) + cy(3)) + cy(2)) + cy(1);
      y1 = ((((dy(4) + w[1]) + dy(3)) + dy(2)) + cX) + dy(1);
    } else {
      Z A{}, B{};
      size_t k = N;
      for (; k >= 2; k -= 2) A = A + (cy(k) + cy(k - 1)), B = (B + dy(k - 1)) + dy(k);
      if (k == 1) A = A + cy(1), B = B + dy(1);
      y0 = A + w[0], y1 = (B + w[1]) + cX;
    }
    y[m] = y0, y[m + 1] = y1;
  }

  /// The first two outputs of a biquad section from its delay pair.
  void head(size_t s, const T* u, T* y) const {
    const std::vector<T>&bs = b[s], &as = a[s], &dl = d[s];
    if constexpr (complex) {
      if (fused16) {
        y[0] = fusedOnto(bs[0], u[0], dl[0]);
        y[1] = fusedOnto(bs[1], u[0], fusedOnto(bs[0], u[1], dl[1])) + minusProduct(as[1], y[0]);
        return;
      }
    } else {
      if (fused16) {
        const double inner = std::fma(bs[0], u[1], dl[1]);
        y[0] = std::fma(bs[0], u[0], dl[0]);
        y[1] = s ? std::fma(u[0], bs[1], -opaque(std::fma(y[0], as[1], -opaque(inner))))
                 : std::fma(-y[0], as[1], std::fma(u[0], bs[1], inner));
        return;
      }
    }
    y[0] = product(bs[0], u[0]) + dl[0];
    y[1] = ((dl[1] - product(as[1], y[0])) + product(bs[1], u[0])) + product(bs[0], u[1]);
  }

  /// An output as the arbitrary orders of complex floats feed it back: as stored, unless that is not finite.
  static T stored(T y) {
    if constexpr (std::same_as<Data, ZepsComplex32f>) {
      const Z rounded = {float(y.re), float(y.im)};
      if (std::isfinite(rounded.re) && std::isfinite(rounded.im)) return rounded;
    }
    return y;
  }

  /// The delay line after the run that ends before u and y.
  void rebuild(size_t s, const T* u, const T* y) {
    const size_t N = order;
    const std::vector<T>&bs = b[s], &as = a[s];
    for (size_t i = 0; i < N; ++i) {
      T sum{};
      if (biquads) {
        if constexpr (!complex) {
          if (fused16) {
            sum = i ? mul(u[-1], bs[2]) : std::fma(u[-1], bs[1], mul(bs[2], u[-2]));
            sum = i ? std::fma(-as[2], y[-1], sum) : std::fma(-as[1], y[-1], std::fma(-as[2], y[-2], sum));
            d[s][i] = sum;
            continue;
          }
          const double inputs = i ? mul(bs[2], u[-1]) : mul(bs[2], u[-2]) + mul(bs[1], u[-1]);
          const auto feedback = [&](size_t k, size_t back) { return mul(negated(as[k]), y[-back]); };
          d[s][i] = (i ? feedback(2, 1) : feedback(2, 2) + feedback(1, 1)) + inputs;
        } else if (fused16) {
          d[s][i] = i ? times(bs[2], u[-1]) + minusProduct(as[2], y[-1])
                      : fusedOnto(bs[1], u[-1], times(bs[2], u[-2])) +
                            (minusProduct(as[1], y[-1]) + minusProduct(as[2], y[-2]));
        } else {
          const Z inputs = i ? times(bs[2], u[-1]) : times(bs[2], u[-2]) + times(bs[1], u[-1]);
          d[s][i] = inputs - (i ? times(as[2], y[-1]) : times(as[2], y[-2]) + times(as[1], y[-1]));
        }
        continue;
      }
      if constexpr (complex) {
        if (fused16) {
          for (size_t k = N; k > i; --k) sum = fusedOnto(bs[k], u[i - k], sum);
          for (size_t k = N; k > i; --k) sum = sum + minusProduct(as[k], y[i - k]);
          d[s][i] = sum;
          continue;
        }
      }
      if constexpr (!complex) {
        if (fused16) {
          const size_t terms = N - i, inFours = terms - terms % 4;
          double sums[4] = {};
          const auto pairOf = [&](double v, size_t m) {
            const size_t k = N - m;
            return std::fma(-as[k], y[i - k], std::fma(u[i - k], bs[k], v));
          };
          for (size_t m = 0; m < inFours; ++m) sums[m % 4] = pairOf(sums[m % 4], m);
          double v = (sums[0] + sums[2]) + (sums[1] + sums[3]);
          for (size_t m = inFours; m < terms; ++m) v = pairOf(v, m);
          d[s][i] = v;
          continue;
        }
        if (std::same_as<Data, int32_t>) {
          for (size_t k = N; k > i; --k) sum = sum + (mul(bs[k], u[i - k]) - mul(as[k], y[i - k]));
          d[s][i] = sum;
          continue;
        }
      }
      for (size_t k = N; k > i; --k) sum = sum + product(bs[k], u[i - k]);
      for (size_t k = N; k > i; --k) sum = sum - product(as[k], stored(y[i - k]));
      d[s][i] = sum;
    }
  }

  std::vector<T> block(std::vector<T> u) {
    const size_t L = u.size(), N = order, sections = d.size();
    if (L <= 4 * (biquads ? sections : N)) {
      for (size_t s = 0; s < sections; ++s)
        for (T& x : u) x = step(s, x);
      return u;
    }
    for (size_t s = 0; s < sections; ++s) {
      std::vector<T> w(L - N), y(L);
      if constexpr (complex) {
        for (size_t i = 0; i < L - N; ++i)
          w[i] = complexNumerator(s, &u[i], i + 1 < L - N || (L - N) % 2 == 0 ? i % 2 : 2);
      } else {
        for (size_t i = 0; i < L - N; ++i) w[i] = numerator(s, &u[i], i < (L - N) - (L - N) % 4);
      }
      if (biquads) {
        head(s, u.data(), y.data());
      } else {
        for (size_t n = 0; n < N; ++n) y[n] = step(s, u[n]);
      }
      size_t m = N;
      if constexpr (complex) {
        for (; m + 2 <= L; m += 2) complexOutputs(s, y.data(), &w[m - N], m, true);
        if (m < L) complexOutputs(s, y.data(), &w[m - N], m, false);
      } else {
        const auto& g = tables[s];
        for (; m + 4 <= L; m += 4) realGroup(g, y.data(), &w[m - N], m);
        for (; m < L; ++m) y[m] = realSingle(g, y.data(), w[m - N], m);
      }
      rebuild(s, u.data() + L, y.data() + L);
      last.resize(sections);
      last[s] = {u[L - 2], u[L - 1], y[L - 2], y[L - 1]};
      u = y;
    }
    return u;
  }

  static T toTap(Data x) {
    if constexpr (complex) return {double(x.re), double(x.im)};
    else return double(x);
  }

  Data toData(T y) const {
    const auto part = [&](double v) -> Real<Data> {
      if constexpr (std::floating_point<Real<Data>>) {
        return Real<Data>(v);
      } else {
        const double scaled = std::ldexp(v, -scaleFactor);
        if (std::isnan(scaled)) return maxOf<Real<Data>>;
        return Real<Data>(std::clamp(std::nearbyint(scaled), double(minOf<Real<Data>>), double(maxOf<Real<Data>>)));
      }
    };
    if constexpr (complex) return {part(y.re), part(y.im)};
    else return part(y);
  }

  std::vector<Data> call(const std::vector<Data>& input) {
    std::vector<Data> output;
    for (size_t at = 0; at < input.size(); at += 1024) {
      std::vector<T> u;
      for (size_t n = at; n < std::min(input.size(), at + 1024); ++n) u.push_back(toTap(input[n]));
      for (T y : block(u)) output.push_back(toData(y));
    }
    return output;
  }
};

/// With a0 = 1, so that the taps of the state are these very numbers, and stable by a wide margin, which the road rule
/// weighs within Init's time at every order.
template <class T, class Data>
Model<T, Data> modelOf(std::vector<T>& taps, size_t order, size_t sections, uint64_t seed) {
  const bool biquads = sections > 0;
  const size_t each = biquads ? 2 : order, count = std::max<size_t>(sections, 1);
  taps = noise<T>(count * (2 * each + 2), seed);
  Model<T, Data> model{each, biquads, {}, {}, {}};
  for (size_t s = 0; s < count; ++s) {
    Real<T>* t = asReals(&taps[s * (2 * each + 2)]);
    for (size_t k = 0; k < (each + 1) * partsOf<T>; ++k) t[k] /= double(each);
    // The sections of a cascade lean on the real part of b0: within [1.5, 2.5), beside b1 and b2 within [-1/2, 1/2),
    // it keeps |B(1)| and |B(-1)| above 1/2, so that none nearly stops a constant or an alternation. A cascade with one
    // that does may err there far past the recursion by its passes' roundings, and Init takes it off them.
    if (biquads) t[0] += 2;
    // Halving each feedback tap on the one before keeps the poles within radius 1/2 at every order.
    for (size_t k = (each + 2) * partsOf<T>; k < (2 * each + 2) * partsOf<T>; ++k)
      t[k] /= std::ldexp(double(4 * each), int(k / partsOf<T> - each));
    T* tap = &taps[s * (2 * each + 2)];
    if constexpr (ComplexElement<T>) tap[each + 1] = T{1, 0};
    else tap[each + 1] = 1;
    model.b.emplace_back(tap, tap + each + 1);
    model.a.emplace_back(tap + each + 1, tap + 2 * each + 2);
    model.d.emplace_back(each + 1, T{});
  }
  model.buildTables();
  return model;
}

template <class T, class Data>
void expectStatedSums(const std::vector<std::pair<size_t, size_t>>& cases, Modes modes = {}) {
  const std::vector<std::vector<size_t>> cutsOf = {{INT_MAX}, {1025, 300}, unevenCuts, {37, 4, 1024}};
  const std::vector<int> scaleFactors = std::integral<Real<Data>> ? std::vector{0, 3, -2} : std::vector{0};
  const double amplitude = std::integral<Real<Data>> ? 6000 : 1;
  for (const auto& [order, sections] : cases) {
    for (int scaleFactor : scaleFactors) {
      for (const auto& cuts : cutsOf) {
        const auto input = uniform<Data>(2900, -amplitude, amplitude, order + sections);
        std::vector<T> taps;
        const RoundingMode atInit(modes.init);
        auto model = modelOf<T, Data>(taps, order, sections, order + 7 * sections);
        model.scaleFactor = scaleFactor;
        const Filter filter(api<T, Data>, taps, sections ? 0 : int(order));
        ASSERT_EQ(filter.status(), StatusOk);
        const RoundingMode inCalls(modes.call);
        expectCallsAsModelled(
            api<T, Data>, filter, input, cuts, scaleFactor,
            [&](const std::vector<Data>& part) { return model.call(part); }, [&] { return delayLineOf<T>(model); },
            caseName(order, sections, scaleFactor, modes));
      }
    }
  }
}

template <class A>
struct WidePasses : testing::Test {};
using WideApis = testing::Types<Api<double, double>, Api<double, float>, Api<double, int32_t>, Api<double, int16_t>,
                                Api<Z, Z>, Api<Z, ZepsComplex32f>, Api<Z, ZepsComplex32s>, Api<Z, ZepsComplex16s>>;
TYPED_TEST_SUITE(WidePasses, WideApis);

}  // namespace

/// Orders from 9 on data of the taps' type, every order on narrow data, and cascades that reach every path: the low
/// orders' own sums, those of any order, and passes of up to eight complex taps. On floating-point data the highest
/// orders take the recursion, as the noise gains that would weigh their roads pass Init's budget; 200 is within it for
/// real taps, and 128 for complex ones.
TYPED_TEST(WidePasses, AreTheStatedSums) {
  using T = typename TypeParam::Tap;
  using Data = typename TypeParam::Data;
  const size_t highest = !std::floating_point<Real<Data>> ? 255 : ComplexElement<T> ? 128 : 200;
  std::vector<std::pair<size_t, size_t>> cases = {{9, 0}, {12, 0}, {13, 0}, {16, 0}, {17, 0}, {40, 0}, {highest, 0},
                                                  {2, 1}, {2, 2},  {2, 4},  {2, 5},  {2, 8},  {2, 9}};
  if (!std::same_as<T, Data>) cases.insert(cases.end(), {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {8, 0}});
  expectStatedSums<T, Data>(cases);
}

/// Rounded upward and downward, a negated product differs from the product of a negated tap, and a negated fused
/// sum from a fused sum of negated terms: each sum keeps the signs of its stated terms.
TYPED_TEST(WidePasses, AreTheStatedSumsInDirectedRounding) {
  using T = typename TypeParam::Tap;
  using Data = typename TypeParam::Data;
  for (int mode : {FE_UPWARD, FE_DOWNWARD})
    expectStatedSums<T, Data>({{9, 0}, {13, 0}, {2, 1}, {2, 2}, {2, 5}}, {mode, mode});
}

/// Init builds the recursion tables, in its own rounding mode, and calls in another mode read them as they are:
/// arbitrary orders, a biquad alone and cascades, of each kind.
TYPED_TEST(WidePasses, ReadTheTablesOfInitInAnyRoundingMode) {
  using T = typename TypeParam::Tap;
  using Data = typename TypeParam::Data;
  std::vector<std::pair<size_t, size_t>> cases = {{9, 0}, {2, 1}, {2, 5}};
  if (!std::same_as<T, Data>) cases.insert(cases.end(), {{2, 0}, {3, 0}});
  for (const Modes modes : {Modes{FE_UPWARD, FE_DOWNWARD}, Modes{FE_DOWNWARD, FE_UPWARD}})
    expectStatedSums<T, Data>(cases, modes);
}

/// Direct form I on 32-bit integers runs each section through the passes of the transposed cascade, from the tables
/// of Init. Its delay line keeps the last inputs and outputs of each section unrounded, and each call starts the
/// transposed cascade from them.
TEST(WidePasses, ReadTheTablesOfInitInDirectForm) {
  const auto input = uniform<int32_t>(2900, -100, 100, 5);
  for (const Modes modes : {Modes{FE_UPWARD, FE_DOWNWARD}, Modes{FE_DOWNWARD, FE_UPWARD}}) {
    for (int sections : {2, 5}) {
      std::vector<double> taps;
      const RoundingMode atInit(modes.init);
      auto model = modelOf<double, int32_t>(taps, 2, sections, sections);
      model.scaleFactor = -20;
      const Filter direct(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s, taps, sections);
      ASSERT_EQ(direct.status(), StatusOk);
      const RoundingMode inCalls(modes.call);
      const double* kept = static_cast<const iir::State<double>*>(static_cast<IirState*>(direct))->df1DlyLine;
      for (size_t at = 0, len; at < input.size(); at += len) {
        len = std::min<size_t>(at % 1000 ? 300 : 700, input.size() - at);
        const std::vector part(input.begin() + at, input.begin() + at + len);
        // Every call after the first derives the transposed delay line from the last samples.
        for (size_t s = 0; at && s < model.last.size(); ++s) {
          const auto [x2, x1, y2, y1] = model.last[s];
          const std::vector<double>&b = model.b[s], &a = model.a[s];
          model.d[s][0] = (mul(b[1], x1) + mul(b[2], x2)) - (mul(a[1], y1) + mul(a[2], y2));
          model.d[s][1] = mul(b[2], x1) - mul(a[2], y1);
        }
        const std::string where =
            std::to_string(sections) + " sections, init " + std::to_string(modes.init) + " at " + std::to_string(at);
        EXPECT_TRUE(sameBits(filtered(api<double, int32_t>, direct, part, {INT_MAX}, -20), model.call(part))) << where;
        std::vector<double> past;
        for (const auto& samples : model.last) past.insert(past.end(), samples.begin(), samples.end());
        EXPECT_TRUE(sameBits(std::vector(kept, kept + 4 * sections), past)) << where;
      }
    }
  }
}

/// One section b = (b0, b1, 1), a = (1, 0, 0): y[4] = (x[2] + b1 x[3]) + b0 x[4] is 0 for the numerators' sums of
/// products rounded apart, and not for a fused product. Each data type has its inputs where b0 x[4] rounds.
TYPED_TEST(WidePasses, AddProductsThatAreRoundedApart) {
  using T = typename TypeParam::Tap;
  using Data = typename TypeParam::Data;
  using R = Real<Data>;
  // b0, b1, x[2], x[3], x[4] and the scale factor.
  const auto [b0, b1, x2, x3, x4, scaleFactor] =
      std::same_as<R, double>    ? std::tuple(1 + 0x1p-30, 0.0, -(1 + 0x1p-29), 0.0, 1 + 0x1p-30, 0)
      : std::same_as<R, float>   ? std::tuple(1 + 0x1p-30, -0x1p-7, -(0x1p23 + 1), 1.0, 0x1p23 + 1, 0)
      : std::same_as<R, int32_t> ? std::tuple(1 + 0x1p-30, 0.0, -(0x1p30 + 2), 0.0, 0x1p30 + 1, -40)
                                 : std::tuple(1 + 0x1p-40, -0x1p-25, -32767.0, 1.0, 32767.0, -60);
  const auto tap = [](double v) {
    if constexpr (ComplexElement<T>) return T{v, 0};
    else return v;
  };
  const auto sample = [](double v) {
    if constexpr (ComplexElement<Data>) return Data{R(v), 0};
    else return R(v);
  };
  std::vector<Data> input(40, sample(0));
  input[2] = sample(x2), input[3] = sample(x3), input[4] = sample(x4);
  const Filter filter(api<T, Data>, std::vector<T>{tap(b0), tap(b1), tap(1), tap(1), tap(0), tap(0)}, 0);
  const auto output = filtered(api<T, Data>, filter, input, {INT_MAX}, scaleFactor);
  EXPECT_TRUE(sameBits(std::vector{output[4]}, {sample(0)}));
}

/// y = x + 0.5 y[-1] with b0 = 1 + 2^-30: the eighth output is (1 + 2^-30) 2^-7, stored as 2^-7, and the delay line
/// takes half of what was stored.
TEST(WidePasses, RebuildTheFeedbackOfComplexFloatsFromTheStoredOutputs) {
  const auto& kind = api<Z, ZepsComplex32f>;
  const Filter filter(kind, {{1 + 0x1p-30, 0}, {}, {1, 0}, {-0.5, 0}}, 1);
  std::vector<ZepsComplex32f> input(8);
  input[0].re = 1;
  filtered(kind, filter, input);
  Z dlyLine;
  ASSERT_EQ(kind.getDlyLine(filter, &dlyLine), StatusOk);
  EXPECT_EQ(dlyLine.re, 0x1p-8);
  EXPECT_EQ(dlyLine.im, 0);
}

}  // namespace q3::test
