#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

template <class A>
struct EveryKind : testing::Test {
  using T = typename A::Tap;
  using Data = typename A::Data;
  static constexpr const A& kind = api<T, Data>;
  static constexpr double amplitude = A::scaled ? double(maxOf<Real<Data>>) / 8 : 1;
  static constexpr double tolerance = 32 * std::numeric_limits<Real<T>>::epsilon() * amplitude;

  static double worstError(const Polynomial& actual, const Polynomial& expected) {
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
      EXPECT_LE(worstError(exactComplex(actual.values()), dlyLine), tolerance);
      ASSERT_EQ(kind.setDlyLine(filter, start.data()), StatusOk);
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
