// Orders 1 to 8 on data of the taps' type: the weights of the look-ahead, its steps, the samples before them and the
// delay line rebuilt after them, against their formulas in scalars, in every rounding mode.
#include <array>
#include <span>

#include "filter/iir/filters.hpp"
#include "filter/iir/state.hpp"
#include "support/complex_parts.hpp"

namespace q3::test {
namespace {

/// v, as a value the compiler knows nothing of. A negation would otherwise move into the operation that gave v, as
/// -(a b) into (-a) b, which rounds the other way when the rounding is directed.
template <std::floating_point R>
R opaque(R v) {
  asm("" : "+x"(v));
  return v;
}

/// A product that nothing is fused into, and that no negation moves into.
template <std::floating_point R>
R mul(R a, R b) {
  return opaque(a * b);
}

template <class T>
T negated(T t) {
  if constexpr (ComplexElement<T>) return {opaque(-t.re), opaque(-t.im)};
  else return opaque(-t);
}

/// t v, each part from two rounded products.
template <class T>
T times(T t, T v) {
  if constexpr (ComplexElement<T>) return {mul(t.re, v.re) - mul(t.im, v.im), mul(t.re, v.im) + mul(t.im, v.re)};
  else return mul(t, v);
}

/// t v, each part a rounded product and a fused one: (t.re v.re - (t.im v.im), t.re v.im + (t.im v.re)).
template <ComplexElement Z>
Z fusedTimes(Z t, Z v) {
  return {std::fma(t.re, v.re, -mul(t.im, v.im)), std::fma(t.re, v.im, mul(t.im, v.re))};
}

template <class To, class From>
To narrowed(From v) {
  if constexpr (ComplexElement<From>) return {Real<To>(v.re), Real<To>(v.im)};
  else return To(v);
}

/// One filter of order 1 to 8 as the look-ahead road states it, from its last reset on.
template <class T>
struct Model {
  using P = std::conditional_t<ComplexElement<T>, ZepsComplex64f, double>;
  using R = Real<T>;
  static constexpr bool complex = ComplexElement<T>, single = std::same_as<R, float>;
  /// The outputs of a step.
  static constexpr size_t group = (single ? 8 : 4) / (complex ? 2 : 1);

  size_t N;
  std::vector<T> b, a, d;                 ///< b[k] and a[k] for k = 0 to N, a[0] = 1; d[N] = 0.
  std::vector<std::array<T, 8>> weights;  ///< 2N + 8 terms: x(n - N) to x(n + 7), then y(n - N) to y(n - 1).
  std::vector<T> x, y;                    ///< The stream since the reset, y as the steps take it.
  std::vector<T> delivered;               ///< y as the calls gave it.

  /// From the taps of a state, b(0) to b(N) and then a(1) to a(N), as Init has divided them by a0.
  Model(const T* taps, size_t order, const std::vector<T>& start)
      : N(order), b(taps, taps + N + 1), a(taps + N, taps + 2 * N + 1), d(start) {
    a[0] = {};
    asReals(&a[0])[0] = 1;
    d.push_back(T{});
    setWeights();
  }

  /// Every weight of a term is the output of a step in which that term is 1 and all others 0, for the inputs from
  /// the taps and for the past outputs from their negations; each later output takes the earlier ones through the
  /// feedback taps, in double precision.
  void setWeights() {
    std::vector<std::array<P, 8>> w(2 * N + 8);
    const auto wide = [](T v) { return narrowed<P>(v); };
    for (size_t t = 0; t < N + 8; ++t) {
      for (size_t j = 0; j < 8; ++j) {
        if (t <= N + j && t + N >= N + j) w[t][j] = wide(b[N + j - t]);
      }
    }
    for (size_t i = 0; i < N; ++i) {
      for (size_t j = 0; j <= i; ++j) w[N + 8 + i][j] = wide(negated(a[N - i + j]));
    }
    for (auto& m : w) {
      for (size_t j = 1; j < 8; ++j) {
        if constexpr (std::same_as<T, double>) {
          if (N == 2 && j >= 2) {
            m[j] = (mul(negated(a[1]), m[j - 1]) - mul(a[2], m[j - 2])) + m[j];
            continue;
          }
        }
        for (size_t k = 1; k <= std::min(j, N); ++k) {
          if constexpr (std::same_as<T, ZepsComplex64f>) m[j] = m[j] - fusedTimes(a[k], m[j - k]);
          else if constexpr (complex) m[j] = m[j] - times(wide(a[k]), m[j - k]);
          else m[j] = m[j] + mul(wide(negated(a[k])), m[j - k]);
        }
      }
    }
    weights.clear();
    for (const auto& m : w) {
      std::array<T, 8> column;
      for (size_t j = 0; j < 8; ++j) column[j] = narrowed<T>(m[j]);
      weights.push_back(column);
    }
  }

  /// The per-sample step from the delay line.
  T step(T u) {
    T v;
    if constexpr (std::same_as<T, ZepsComplex64f>) {
      v = fusedTimes(b[0], u) + d[0];
      for (size_t k = 0; k < N; ++k) d[k] = (fusedTimes(b[k + 1], u) - fusedTimes(a[k + 1], v)) + d[k + 1];
    } else if constexpr (std::same_as<T, double>) {
      v = mul(b[0], u) + d[0];
      for (size_t k = 0; k < N; ++k) d[k] = std::fma(u, b[k + 1], -mul(v, a[k + 1])) + d[k + 1];
    } else {
      v = times(b[0], u) + d[0];
      for (size_t k = 0; k < N; ++k) d[k] = (times(b[k + 1], u) - times(a[k + 1], v)) + d[k + 1];
    }
    return v;
  }

  /// Terms are dealt out in turn to this many partial sums.
  size_t partialSums() const {
    constexpr size_t real32[] = {2, 4, 4, 2, 4, 4, 4, 4}, complex32[] = {1, 2, 2, 4, 4, 4, 4, 4};
    constexpr size_t real64[] = {1, 2, 2, 2, 2, 2, 2, 2}, complex64[] = {1, 1, 1, 1, 1, 4, 4, 1};
    return (single ? complex ? complex32 : real32 : complex ? complex64 : real64)[N - 1];
  }

  /// One real sum over the terms of a step: value(p) times weight(p), each partial sum opening with a rounded product,
  /// or for complex doubles in one sum, with a fused one onto +0.
  template <class Value, class Weight>
  R sum(Value value, Weight weight) const {
    const size_t K = partialSums(), terms = 2 * N + group;
    const bool ontoZero = std::same_as<T, ZepsComplex64f> && K == 1;
    R s[4] = {};
    for (size_t p = 0; p < terms; ++p)
      s[p % K] = p < K && !ontoZero ? mul(value(p), weight(p)) : std::fma(value(p), weight(p), s[p % K]);
    return K == 4 ? (s[0] + s[1]) + (s[2] + s[3]) : K == 2 ? s[0] + s[1] : s[0];
  }

  /// Output n of the stream, from the step that it lies in.
  T stepped(size_t n) const {
    const size_t start = n - (n - N) % group, j = n - start;
    const auto value = [&](size_t p) {
      if (p >= N + group) return y[start - N + (p - N - group)];
      return start - N + p < x.size() ? x[start - N + p] : T{};
    };
    const auto weight = [&](size_t p) { return weights[p < N + group ? p : p - group + 8][j]; };
    if constexpr (complex) {
      const auto part = [&](auto ofValue, auto ofWeight) {
        return sum([&](size_t p) { return ofValue(value(p)); }, [&](size_t p) { return ofWeight(weight(p)); });
      };
      const auto re = [](T v) { return v.re; };
      const auto im = [](T v) { return v.im; };
      return T{part(re, re) - part(im, im), part(re, im) + part(im, re)};
    } else {
      return sum(value, weight);
    }
  }

  std::vector<T> call(const std::vector<T>& part) {
    const size_t from = x.size();
    x.insert(x.end(), part.begin(), part.end());
    // A step that the last call began is taken again whole, its inputs past that call's end no longer zeros, and the
    // later steps take its outputs from there, which can differ from those delivered in the signs of zeros.
    if (from > N) {
      for (size_t n = from - (from - N) % group; n < from; ++n) y[n] = stepped(n);
    }
    for (size_t n = from; n < x.size(); ++n) y.push_back(n < N ? step(x[n]) : stepped(n));
    delivered.insert(delivered.end(), y.begin() + from, y.end());
    return {y.begin() + from, y.end()};
  }

  /// The delay line after the stream so far: that of the steps while they last, and then one rebuilt from the last
  /// inputs and outputs, their terms taken in turn from the oldest.
  std::vector<T> dlyLine() const {
    if (x.size() <= N) return {d.begin(), d.end() - 1};
    const size_t end = x.size();
    std::vector<T> rebuilt(N);
    for (size_t i = 0; i < N; ++i) {
      for (size_t k = N; k > i; --k) {
        rebuilt[i] = rebuilt[i] + times(b[k], x[end + i - k]);
        rebuilt[i] = rebuilt[i] - times(a[k], delivered[end + i - k]);
      }
    }
    return rebuilt;
  }
};

/// A filter, and whether it starts from zeros on zeros.
template <class T>
struct Case {
  std::vector<T> taps;
  bool silent = false;
};

/// Orders 1 to 8 with a0 = 1, stable by a wide margin.
template <class T>
std::vector<T> noiseTaps(size_t order) {
  auto taps = noise<T>(2 * order + 2, order);
  for (size_t k = 0; k <= order; ++k) {
    for (size_t part = 0; part < partsOf<T>; ++part) {
      asReals(&taps[k])[part] /= Real<T>(order);
      asReals(&taps[order + 1 + k])[part] /= Real<T>(4 * order);
    }
  }
  taps[order + 1] = {};
  asReals(&taps[order + 1])[0] = 1;
  return taps;
}

/// Order 1 with b = ((1, 2^-20), (1.5, 0.25)) and a(1) = (0.5, +-2^-40). The real part of the weight b(1) - a(1) b(0)
/// is 1.5 - (0.5 -+ 2^-60), far closer to 1 than a double's spacing: the product of a(1) rounds to 0.5, or that of
/// -a(1) to its neighbour, and upward or downward the float weight lies on one side of 1 or the other.
///
/// Filters whose odd feedback taps are 0, with positive numerators, from a delay line of -0 on inputs of -0: the sign
/// of each zero output shows those of the terms of its sums, and the weights of a zero tap start from its negation.
template <class T>
std::vector<Case<T>> casesOf() {
  std::vector<Case<T>> cases;
  for (size_t order = 1; order <= 8; ++order) cases.push_back({noiseTaps<T>(order)});
  if constexpr (ComplexElement<T>) {
    for (double tiny : {0x1p-40, -0x1p-40})
      cases.push_back({{{1, 0x1p-20}, {1.5, 0.25}, {1, 0}, {0.5, Real<T>(tiny)}}});
  }
  for (size_t order = 1; order <= 8; ++order) {
    auto taps = noiseTaps<T>(order);
    for (Real<T>& part : std::span(asReals(taps.data()), (order + 1) * partsOf<T>)) part = std::abs(part);
    for (size_t k = 1; k <= order; k += 2) taps[order + 1 + k] = {};
    cases.push_back({taps, true});
  }
  return cases;
}

TAPS_TEST_SUITE(LowOrders);

}  // namespace

/// Rounded upward and downward, a negated product differs from the product of a negated tap, and a negated fused
/// product from a fused product of negated terms: each sum keeps the signs of its stated terms. The weights are built
/// at Init, in the rounding mode of the calls here.
TYPED_TEST(LowOrders, LookAheadWithTheStatedSumsInEveryRoundingMode) {
  using T = TypeParam;
  const std::vector<std::vector<size_t>> cutsOf = {{INT_MAX}, unevenCuts, {37, 4, 1024}, {1, 2, 3}};
  for (const auto& [taps, silent] : casesOf<T>()) {
    const size_t order = taps.size() / 2 - 1;
    auto start = noise<T>(order, 3), input = noise<T>(1500, order + 9);
    if (silent) {
      T zero{};
      asReals(&zero)[0] = -0.0;
      std::ranges::fill(start, zero);
      std::fill_n(input.begin(), 300, zero);
    }
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
      for (const auto& cuts : cutsOf) {
        const RoundingMode rounding(mode);
        const Filter filter(api<T>, taps, int(order), start.data());
        ASSERT_EQ(filter.status(), StatusOk);
        const auto& state = *static_cast<const iir::State<T>*>(static_cast<IirState*>(filter));
        Model<T> model(state.taps, order, start);
        ASSERT_TRUE(state.seamless && state.lookAhead.size() == 1) << order;
        if constexpr (std::same_as<T, float>) {
          ASSERT_EQ(state.twin, nullptr) << order;
        }
        expectCallsAsModelled(
            api<T>, filter, input, cuts, 0, [&](const std::vector<T>& part) { return model.call(part); },
            [&] { return model.dlyLine(); },
            caseName(order, 0, 0, mode) + (silent ? " on zeros" : "") + " cut " + std::to_string(cuts[0]));
      }
    }
  }
}

}  // namespace q3::test
