#include <map>

#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

/// a b, without the checks for infinities that make std::complex's product slow.
template <class Number>
Number times(Number a, Number b) {
  if constexpr (std::same_as<Number, ExactComplex>) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
  } else {
    return a * b;
  }
}

/// Sections of one order in series, each by its difference equation over the lags whose taps are not zero, one
/// sample after another, from a zero delay line.
template <class Number>
class DifferenceEquation {
 public:
  DifferenceEquation(const std::vector<Number>& taps, size_t order) : order_(order) {
    size_t room = 1;
    while (room <= order) room *= 2;
    for (size_t at = 0; at < taps.size(); at += 2 * order + 2) {
      Section q{std::vector<Number>(order + 1),
                std::vector<Number>(order + 1),
                {},
                std::vector<Number>(room),
                std::vector<Number>(room)};
      const Number *b = &taps[at], *a = b + order + 1;
      for (size_t k = 0; k <= order; ++k) {
        q.b[k] = b[k] / a[0], q.a[k] = a[k] / a[0];
        if (k && (q.b[k] != Number(0) || q.a[k] != Number(0))) q.lags.push_back(k);
      }
      sections_.push_back(q);
    }
  }

  Number operator()(Number x) {
    for (Section& q : sections_) {
      Number y = times(q.b[0], x);
      for (size_t k : q.lags) y += times(q.b[k], q.in[(n_ - k) & mask()]) - times(q.a[k], q.out[(n_ - k) & mask()]);
      q.in[n_ & mask()] = x, q.out[n_ & mask()] = y;
      x = y;
    }
    ++n_;
    return x;
  }

  /// The last output of the first `sections` sections.
  Number output(size_t sections) const { return sections_[sections - 1].out[(n_ - 1) & mask()]; }

  /// The delay line of each of the first `sections` sections, in transposed direct form II: d(i) is the sum of
  /// b(k) x(n + i - k) - a(k) y(n + i - k) over k > i, where n is the next sample.
  std::vector<Number> dlyLine(size_t sections) const {
    std::vector<Number> d;
    for (size_t s = 0; s < sections; ++s) {
      const Section& q = sections_[s];
      for (size_t i = 0; i < order_; ++i) {
        Number sum = 0;
        for (size_t k : q.lags) {
          const size_t j = n_ + i - k;
          if (k > i && n_ + i >= k) sum += times(q.b[k], q.in[j & mask()]) - times(q.a[k], q.out[j & mask()]);
        }
        d.push_back(sum);
      }
    }
    return d;
  }

 private:
  struct Section {
    std::vector<Number> b, a;     ///< Divided by a(0).
    std::vector<size_t> lags;     ///< Those from 1 on where b or a is not zero.
    std::vector<Number> in, out;  ///< The latest inputs and outputs, by sample number modulo their size.
  };
  size_t mask() const { return sections_[0].in.size() - 1; }

  size_t order_;
  std::vector<Section> sections_;
  size_t n_ = 0;
};

/// The cascades, each the first sections of the last.
constexpr int longCascades[] = {255, 256, 300};

/// A filter of high order that is zero but at a few lags, or biquads that pass every frequency with a gain of 1, all
/// stable by a wide margin.
template <class T>
std::vector<T> fewTaps(int order, int sections) {
  if (!order) {
    std::vector<T> taps = tameTaps<T>(2, std::end(longCascades)[-1]);
    taps.resize(6 * sections);
    for (size_t s = 0; s < taps.size(); s += 6) {
      for (size_t k = 0; k < 3; ++k) taps[s + k] = roundedTo<T>({std::conj(ExactComplex(exact(taps[s + 5 - k])))})[0];
    }
    return taps;
  }
  std::vector<T> taps(2 * order + 2);
  const auto tame = noise<T>(16, order);
  const int lags[] = {0, 1, 2, 3, 8, order / 2, order - 1, order};
  for (size_t k = 0; k < std::size(lags); ++k) {
    for (int half : {0, 1}) {
      T& tap = taps[half * (order + 1) + lags[k]];
      tap = roundedTo<T>({lags[k] ? exact(tame[2 * k + half]) / 8.0L : 3.0L + exact(tame[2 * k + half]) / 4.0L})[0];
    }
  }
  return taps;
}

/// Calls of a block, of one more, of two, of three thousand samples, then uneven pieces.
const std::vector<size_t> wholeCalls = {1024, 1025, 2048, 3000, 1, 5, 37, 1100, 9, 130, 7, 64, 21};

/// For each call of wholeCalls, inputs of whole numbers up to 1,024 in magnitude, and what the difference equation
/// gives for them and leaves in the delay line.
template <class Number>
struct WholeCalls {
  std::vector<std::vector<Number>> inputs, outputs, dlyLines;
};

/// Every kind whose taps are real, or complex, holds these taps exactly, and takes these inputs times a power of 2.
/// So each filter is followed only once, and the long cascades together.
template <class Narrow>
const auto& wholeCallsOf(int order, int sections) {
  using Number = decltype(exact(Narrow{}));
  static std::map<std::pair<int, int>, WholeCalls<Number>> followed;
  if (auto found = followed.find({order, sections}); found != followed.end()) return found->second;
  const std::vector<int> counts =
      order ? std::vector{1} : std::vector(std::begin(longCascades), std::end(longCascades));
  DifferenceEquation<Number> equation(exact(fewTaps<Narrow>(order, counts.back())), order ? order : 2);
  for (size_t call = 0; call < wholeCalls.size(); ++call) {
    std::vector<Narrow> input = uniform<Narrow>(wholeCalls[call], -1024, 1024, call);
    for (size_t i = 0; i < input.size() * partsOf<Narrow>; ++i)
      asReals(input.data())[i] = std::nearbyint(asReals(input.data())[i]);
    std::vector<std::vector<Number>> outputs(counts.size());
    for (Number x : exact(input)) {
      equation(x);
      for (size_t c = 0; c < counts.size(); ++c) outputs[c].push_back(equation.output(counts[c]));
    }
    for (size_t c = 0; c < counts.size(); ++c) {
      WholeCalls<Number>& calls = followed[{order, counts[c]}];
      calls.inputs.push_back(exact(input));
      calls.outputs.push_back(outputs[c]);
      calls.dlyLines.push_back(equation.dlyLine(counts[c]));
    }
  }
  return followed.at({order, sections});
}

template <class A>
struct EveryKind : testing::Test {
  using T = typename A::Tap;
  using Data = typename A::Data;
  static constexpr const A& kind = api<T, Data>;
  static constexpr double amplitude = A::scaled ? double(maxOf<Real<Data>>) / 8 : 1;
  static constexpr double tolerance = 32 * std::numeric_limits<Real<T>>::epsilon() * amplitude;
  /// Complex double taps on complex floats rebuild the feedback of an arbitrary order's delay line from the outputs
  /// as they are stored, which brings in their rounding.
  static double dlyLineTolerance(int order) {
    const bool fromStored = std::same_as<T, ZepsComplex64f> && std::same_as<Data, ZepsComplex32f> && order > 0;
    return tolerance + (fromStored ? 4 * std::numeric_limits<float>::epsilon() : 0);
  }

  template <class Number, class Exact>
  static double worstError(const std::vector<Number>& actual, const std::vector<Exact>& expected) {
    return std::ranges::max(
        mapped([](auto x, auto y) { return x == x ? std::abs(x - y) : INFINITY; }, actual, expected));
  }

  /// Continues a stream from a given delay line, replaces that, and continues again.
  static void expectMatchesReference(int order, int sections) {
    SCOPED_TRACE(testing::Message() << "order " << order << ", " << sections << " biquads");
    const int each = order ? order : 2, delays = each * sections;
    const auto taps = tameTaps<T>(each, sections);
    const auto start = uniform<T>(delays, -amplitude / delays, amplitude / delays);
    const Filter filter(kind, taps, order, start.data());
    ASSERT_EQ(filter.status(), StatusOk);
    const double rounding = A::scaled ? 0.71 : 4 * std::numeric_limits<Real<Data>>::epsilon();

    for (int len : {1400, 11}) {
      const auto input = uniform<Data>(len, -amplitude, amplitude);
      Polynomial dlyLine = exactComplex(start);
      const Polynomial expected = reference(exactComplex(taps), each, exactComplex(input), dlyLine);
      EXPECT_LE(worstError(exactComplex(filtered(kind, filter, input, unevenCuts)), expected), tolerance + rounding);

      const GuardedArray<T> actual(delays, {1});
      ASSERT_EQ(kind.getDlyLine(filter, actual), StatusOk);
      EXPECT_LE(worstError(exactComplex(actual.values()), dlyLine), dlyLineTolerance(order));
      ASSERT_EQ(kind.setDlyLine(filter, start.data()), StatusOk);
    }
  }

  /// Every sample of every call, and the delay line after each, from a zero delay line.
  static void expectWholeCalls(int order, int sections) {
    SCOPED_TRACE(testing::Message() << "order " << order << ", " << sections << " biquads");
    using Narrow = std::conditional_t<ComplexElement<T>, ZepsComplex32f, float>;
    const auto& calls = wholeCallsOf<Narrow>(order, sections);
    const int delays = (order ? order : 2) * sections;
    const Filter filter(kind, roundedTo<T>(exactComplex(fewTaps<Narrow>(order, sections))), order);
    ASSERT_EQ(filter.status(), StatusOk);
    // Whole inputs up to about the amplitude.
    const long double scale = std::exp2(std::floor(std::log2(amplitude)) - 10);
    const double rounding = A::scaled ? 0.71 : 4 * std::numeric_limits<Real<Data>>::epsilon();
    // The rounding errors of sections in series add up as a random walk.
    const double margin = tolerance * std::max(1.0, std::sqrt(sections / 16.0));
    const auto scaled = [&](const auto& values) {
      return mapped([&](auto v) { return ExactComplex(v * scale); }, values);
    };

    for (size_t call = 0; call < wholeCalls.size(); ++call) {
      SCOPED_TRACE(testing::Message() << "call " << call);
      const size_t len = wholeCalls[call];
      const Placement placement = placements[call % 3];
      const GuardedArray<Data> src(roundedTo<Data>(scaled(calls.inputs[call])), placement);
      const GuardedArray<Data> spare(len, placement);
      const GuardedArray<Data>& dst = call % 2 ? src : spare;
      ASSERT_EQ(kind.filter(src, dst, int(len), filter), StatusOk);
      EXPECT_LE(worstError(exact(dst.values()), scaled(calls.outputs[call])), margin + rounding);

      const GuardedArray<T> actual(delays, {1});
      ASSERT_EQ(kind.getDlyLine(filter, actual), StatusOk);
      EXPECT_LE(worstError(exact(actual.values()), scaled(calls.dlyLines[call])),
                margin - tolerance + dlyLineTolerance(order));
    }
  }
};
TYPED_TEST_SUITE(EveryKind, Apis);

}  // namespace

TYPED_TEST(EveryKind, FollowsTheDifferenceEquationAtAnyOrder) {
  for (int order : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 17, 25, 32, 33, 34, 70}) this->expectMatchesReference(order, 1);
}

TYPED_TEST(EveryKind, FollowsTheDifferenceEquationInCascades) {
  for (int sections : {1, 2, 3, 4, 5, 8, 9, 16, 19}) this->expectMatchesReference(0, sections);
}

TYPED_TEST(EveryKind, FiltersWholeCallsAtHighOrders) {
  for (int order : {255, 256, 257, 600, 1000}) this->expectWholeCalls(order, 1);
  for (int sections : longCascades) this->expectWholeCalls(0, sections);
}

TYPED_TEST(EveryKind, ChecksArgumentsInOrder) {
  using T = typename TestFixture::T;
  const auto& kind = this->kind;
  const GuardedArray<typename TestFixture::Data> src(4), dst(4);
  const GuardedArray<T> dlyLine(2);
  const auto taps = tameTaps<T>(2);
  const Filter filter(kind, taps, 2);
  using Other = std::conditional_t<std::same_as<TypeParam, Api<float, float>>, int16_t, float>;
  const Filter other(api<float, Other>, tameTaps<float>(2), 2);

  EXPECT_EQ(kind.filter(src, dst, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(kind.filter(nullptr, dst, 0, filter), StatusNullPointer);
  EXPECT_EQ(kind.filter(src, nullptr, 0, filter), StatusNullPointer);
  EXPECT_EQ(kind.filter(src, dst, 0, other), StatusBadLength);
  EXPECT_EQ(kind.filter(src, dst, 4, other), StatusStateMismatch);
  EXPECT_EQ(kind.setDlyLine(nullptr, dlyLine), StatusNullPointer);
  EXPECT_EQ(kind.setDlyLine(other, dlyLine), StatusStateMismatch);
  EXPECT_EQ(kind.getDlyLine(other, nullptr), StatusNullPointer);
  EXPECT_EQ(kind.getDlyLine(other, dlyLine), StatusStateMismatch);

  const GuardedArray<uint8_t> buffer(64);
  const GuardedArray<int> size(1);
  IirState* state = nullptr;
  for (SizeQuery query : {kind.size, kind.biquadSize}) {
    EXPECT_EQ(query(0, nullptr), StatusNullPointer);
    EXPECT_EQ(query(0, size), StatusBadIirOrder);
    EXPECT_EQ(query(1 << 26, size), StatusStateTooLarge);
  }
  for (Init<T> init : {kind.init, kind.biquadInit}) {
    EXPECT_EQ(init(nullptr, taps.data(), 0, nullptr, buffer), StatusNullPointer);
    EXPECT_EQ(init(&state, nullptr, 0, nullptr, buffer), StatusNullPointer);
    EXPECT_EQ(init(&state, taps.data(), 0, nullptr, nullptr), StatusNullPointer);
    EXPECT_EQ(init(&state, taps.data(), 0, nullptr, buffer), StatusBadIirOrder);
    EXPECT_EQ(init(&state, taps.data(), INT_MAX, nullptr, buffer), StatusStateTooLarge);
  }
  EXPECT_TRUE(dst.untouched() && dlyLine.untouched() && buffer.untouched() && size.untouched() && !state);
}

TYPED_TEST(EveryKind, RefusesZeroLeadingTapsAfterStoringTheState) {
  const auto statusWithZeroAt = [&](int index, int order) {
    auto taps = tameTaps<typename TestFixture::T>(2, order ? 1 : 2);
    taps[index] = {};
    const Filter filter(this->kind, taps, order);
    EXPECT_EQ(this->kind.setDlyLine(filter, nullptr), StatusOk);
    return filter.status();
  };
  EXPECT_EQ(statusWithZeroAt(0, 2), StatusOk);
  EXPECT_EQ(statusWithZeroAt(3, 2), StatusDivideByZero);
  EXPECT_EQ(statusWithZeroAt(6, 0), StatusDivideByZero);
  EXPECT_EQ(statusWithZeroAt(9, 0), StatusDivideByZero);
}

}  // namespace q3::test
