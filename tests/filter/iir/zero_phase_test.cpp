#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

template <class T, class Data>
constexpr Api<T, Data> zeroPhase = {};
template <>
constexpr Api<float, float> zeroPhase<float, float> = {zepsIIRIIRGetStateSize_32f,
                                                       zepsIIRIIRInit_32f,
                                                       {},
                                                       {},
                                                       zepsIIRIIRSetDlyLine_32f,
                                                       zepsIIRIIRGetDlyLine_32f,
                                                       zepsIIRIIR_32f,
                                                       zepsIIRIIR_32f_I};
template <>
constexpr Api<double, double> zeroPhase<double, double> = {zepsIIRIIRGetStateSize_64f,
                                                           zepsIIRIIRInit_64f,
                                                           {},
                                                           {},
                                                           zepsIIRIIRSetDlyLine_64f,
                                                           zepsIIRIIRGetDlyLine_64f,
                                                           zepsIIRIIR_64f,
                                                           zepsIIRIIR_64f_I};
template <>
constexpr Api<double, float> zeroPhase<double, float> = {zepsIIRIIRGetStateSize64f_32f,
                                                         zepsIIRIIRInit64f_32f,
                                                         {},
                                                         {},
                                                         zepsIIRIIRSetDlyLine64f_32f,
                                                         zepsIIRIIRGetDlyLine64f_32f,
                                                         zepsIIRIIR64f_32f,
                                                         zepsIIRIIR64f_32f_I};

template <class A>
struct ZeroPhase : testing::Test {
  using T = typename A::Tap;
  using Data = typename A::Data;
  static constexpr const A &kind = zeroPhase<T, Data>, &plain = api<T, Data>;
  static constexpr double tolerance = 8 * std::numeric_limits<Data>::epsilon();
};
using Kinds = testing::Types<Api<float, float>, Api<double, double>, Api<double, float>>;
TYPED_TEST_SUITE(ZeroPhase, Kinds);

using Signal = std::vector<long double>;

/// Found by running the filter until it has settled.
Signal steadyState(const Signal& taps, int order) {
  Signal dlyLine(order);
  reference(taps, order, Signal(2000, 1), dlyLine);
  return dlyLine;
}

Signal forwardAndBackward(const Signal& taps, int order, const Signal& x, Signal start) {
  Signal signal = x;
  for (int i = 1; i <= 3 * order; ++i) {
    signal.insert(signal.begin(), 2 * x.front() - x[i]);
    signal.push_back(2 * x.back() - x[x.size() - 1 - i]);
  }
  for (Signal dlyLine : {start, steadyState(taps, order)}) {
    for (long double& d : dlyLine) d *= signal[0];
    signal = reference(taps, order, signal, dlyLine);
    std::ranges::reverse(signal);
  }
  return {signal.begin() + 3 * order, signal.end() - 3 * order};
}

/// The passes through a plain state with the same taps, each from ic scaled by its first sample: the whole extended
/// signal in one call for signals up to 1,024 samples, and otherwise the extensions and the signal in calls of their
/// own, with a restart before the signal when it is filtered in place.
template <class A>
std::vector<typename A::Data> passes(const A& plain, const std::vector<typename A::Tap>& taps, int order,
                                     const std::vector<typename A::Tap>& ic, const std::vector<typename A::Data>& x,
                                     bool inPlace) {
  using T = typename A::Tap;
  using Data = typename A::Data;
  const size_t extension = 3 * order, len = x.size();
  std::vector<Data> front(extension), back(extension);
  for (size_t i = 0; i < extension; ++i) {
    front[i] = 2 * x[0] - x[extension - i];
    back[i] = 2 * x[len - 1] - x[len - 2 - i];
  }
  const Filter state(plain, taps, order);
  const auto start = [&](Data first) {
    const auto dlyLine = mapped([&](T d) { return T(d * T(first)); }, ic);
    plain.setDlyLine(state, dlyLine.data());
  };
  const auto run = [&](const std::vector<Data>& v) { return filtered(plain, state, v); };
  const auto reversed = [](std::vector<Data> v) {
    std::ranges::reverse(v);
    return v;
  };
  if (len <= 1024) {
    std::vector<Data> all = front;
    all.insert(all.end(), x.begin(), x.end());
    all.insert(all.end(), back.begin(), back.end());
    start(all[0]);
    all = reversed(run(all));
    start(all[0]);
    all = run(all);
    return reversed({all.begin() + extension, all.begin() + extension + len});
  }
  start(front[0]);
  run(front);
  if (inPlace) {
    std::vector<T> dlyLine(order);
    plain.getDlyLine(state, dlyLine.data());
    plain.setDlyLine(state, dlyLine.data());
  }
  const auto middle = reversed(run(x)), end = reversed(run(back));
  start(end[0]);
  run(end);
  return reversed(run(middle));
}

}  // namespace

TYPED_TEST(ZeroPhase, FiltersInTheStatedCalls) {
  using T = typename TestFixture::T;
  for (int order : {2, 9, 13}) {
    const auto taps = tameTaps<T>(order);
    const Filter filter(this->kind, taps, order);
    std::vector<T> ic(order);
    ASSERT_EQ(this->kind.getDlyLine(filter, ic.data()), StatusOk);
    for (size_t len : {3 * order + 1, 1024, 1025, 1500}) {
      const auto x = noise<typename TestFixture::Data>(len);
      auto input = x, expected = passes(this->plain, taps, order, ic, x, false),
           inPlace = passes(this->plain, taps, order, ic, x, true);
      // The second copy is filtered in place.
      input.insert(input.end(), x.begin(), x.end());
      expected.insert(expected.end(), inPlace.begin(), inPlace.end());
      EXPECT_TRUE(sameBits(filtered(this->kind, filter, input, {len}), expected)) << order << ", " << len;
    }
  }
}

TYPED_TEST(ZeroPhase, MatchesTheDefinition) {
  for (int order : {1, 2, 3, 8, 13, 40}) {
    const auto taps = tameTaps<typename TestFixture::T>(order);
    const Filter filter(this->kind, taps, order);
    for (size_t len : {3 * order + 1, 1500}) {
      auto input = noise<typename TestFixture::Data>(len);
      auto expected = forwardAndBackward(exact(taps), order, exact(input), steadyState(exact(taps), order));
      // The second copy is filtered in place.
      input.insert(input.end(), input.begin(), input.end());
      expected.insert(expected.end(), expected.begin(), expected.end());
      EXPECT_LT(relativeRmsError(filtered(this->kind, filter, input, {len}), expected), this->tolerance) << order;
    }
  }
}

TYPED_TEST(ZeroPhase, AGivenDelayLineServesOneCall) {
  using T = typename TestFixture::T;
  const std::vector<T> taps = {2, 4, 2, 2, -1, 0.5}, given = {7, -3};
  const auto steady = testing::Pointwise(testing::FloatNear(1e-6), {13.0f / 3, -1.0f / 3});
  const Filter filter(this->kind, taps, 2, given.data());
  const auto dlyLine = [&] {
    T values[2];
    EXPECT_EQ(this->kind.getDlyLine(filter, values), StatusOk);
    return std::vector<float>(values, values + 2);
  };
  EXPECT_THAT(dlyLine(), testing::ElementsAre(7, -3));
  const auto input = noise<typename TestFixture::Data>(9);
  const Signal expected = forwardAndBackward(exact(taps), 2, exact(input), exact(given));
  EXPECT_LT(relativeRmsError(filtered(this->kind, filter, input), expected), this->tolerance);
  EXPECT_THAT(dlyLine(), steady);

  this->kind.setDlyLine(filter, given.data());
  EXPECT_THAT(dlyLine(), testing::ElementsAre(7, -3));
  this->kind.setDlyLine(filter, nullptr);
  EXPECT_THAT(dlyLine(), steady);
}

TYPED_TEST(ZeroPhase, SettingTheDelayLineRestartsAPlainState) {
  const Filter filter(this->plain, tameTaps<typename TestFixture::T>(3), 3);
  const auto input = noise<typename TestFixture::Data>(50), first = filtered(this->plain, filter, input);
  EXPECT_EQ(this->kind.setDlyLine(filter, nullptr), StatusOk);
  EXPECT_TRUE(sameBits(filtered(this->plain, filter, input), first));
}

TYPED_TEST(ZeroPhase, RefusesWhatItCannotFilter) {
  const auto& kind = this->kind;
  const auto taps = tameTaps<typename TestFixture::T>(2);
  const Filter filter(kind, taps, 2), plainState(this->plain, taps, 2), biquad(this->plain, taps, 0);
  const Filter integrator(kind, {1, 1, 49, -49}, 1), withoutA0(kind, {1, 1, 0, 1}, 1);
  EXPECT_EQ(integrator.status(), StatusDivideByZero);
  EXPECT_EQ(withoutA0.status(), StatusDivideByZero);

  const GuardedArray<typename TestFixture::Data> src(7), dst(7);
  EXPECT_EQ(kind.filter(nullptr, dst, 0, biquad), StatusNullPointer);
  for (const Filter* other : {&plainState, &biquad, &integrator, &withoutA0}) {
    EXPECT_EQ(kind.filter(src, dst, 0, *other), StatusStateMismatch);
  }
  for (int len : {-1, 0, 6}) EXPECT_EQ(kind.filter(src, dst, len, filter), StatusInputTooShort);
  EXPECT_TRUE(dst.untouched());

  typename TestFixture::T dlyLine[2];
  EXPECT_EQ(kind.setDlyLine(biquad, nullptr), StatusStateMismatch);
  EXPECT_EQ(kind.getDlyLine(biquad, dlyLine), StatusStateMismatch);
  int size = 0;
  IirState* state;
  EXPECT_EQ(kind.size(0, &size), StatusBadIirOrder);
  EXPECT_EQ(kind.size(25'000'000, &size), StatusStateTooLarge);
  EXPECT_EQ(kind.init(&state, taps.data(), 25'000'000, nullptr, GuardedArray<uint8_t>(1)), StatusStateTooLarge);
}

}  // namespace q3::test
