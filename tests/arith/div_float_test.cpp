#include "forms.hpp"

namespace q3::test {
namespace {

using testing::Each;
using testing::ElementsAre;

const auto ieeeQuotient = [](auto b, auto a) { return a / (b == 0 ? 0 : b); };

template <class T>
std::vector<T> quotients(ZepsStatus (*divide)(const T*, const T*, T*, int), const std::vector<T>& divisors,
                         const std::vector<T>& dividends, ZepsStatus status = StatusOk) {
  const GuardedArray<T> src1(divisors), src2(dividends), dst(divisors.size());
  EXPECT_EQ(divide(src1, src2, dst, dst.size()), status);
  return dst.values();
}

TEST(RealQuotient, InSinglePrecisionIsTheIeeeOne) {
  Forms(everyShape(), true, ieeeQuotient)(zepsDiv_32f, zepsDiv_32f_I, zepsDivCRev_32f, zepsDivCRev_32f_I);
  EXPECT_THAT(quotients(zepsDiv_32f, {1e38f, 1e-40f}, {1e38f, 1e-40f}), Each(1));
}

TEST(RealQuotient, ZeroByZeroHasFixedBits) {
  EXPECT_EQ(bits(result(zepsDiv_32f, 0, 0)), 0x7FBFFFFF);
  EXPECT_EQ(bits(result(zepsDiv_32f, -0.0f, NAN)), 0x7FBFFFFF);
  EXPECT_EQ(bits(result(zepsDivCRev_32f, 0, 0)), 0x7FC00000);
  const auto grouped = quotients(zepsDiv_64f, std::vector(9, 0.0), std::vector(9, -0.0), StatusDivByZeroWarning);
  EXPECT_EQ(bits(grouped[7]), 0xFFF8000000000000);
  EXPECT_EQ(bits(grouped[8]), 0x7FF8000000000000);
}

TEST(RealQuotient, GroupsOfEightDoublesShareTheirDivisions) {
  const auto reciprocals = quotients(zepsDiv_64f, {1, 2, 3, 4, 5, 6, 7, 8, 3}, std::vector(9, 1.0));
  EXPECT_THAT(
      mapped(bits<double>, reciprocals),
      ElementsAre(0x3FF0000000000000, 0x3FE0000000000000, 0x3FD5555555555558, 0x3FD0000000000000, 0x3FC999999999999C,
                  0x3FC5555555555554, 0x3FC2492492492494, 0x3FC0000000000000, 0x3FD5555555555555));
  for (const auto [len, placement] : everyShape()) {
    const auto b = noise<double>(len, 1), a = noise<double>(len, 2), q = quotients(zepsDiv_64f, b, a);
    for (int i = 0; i < len; ++i) ASSERT_LE(ulpError(q[i], exact(a[i]) / b[i]), 8);
    const GuardedArray<double> src(b, placement), srcDst(a, placement);
    ASSERT_EQ(zepsDiv_64f_I(src, srcDst, len), StatusOk);
    EXPECT_TRUE(sameBits(srcDst, q));
  }
}

TEST(RealQuotient, AGroupThatCouldLeaveTheRangeGetsIeeeQuotients) {
  const auto expectIeee = [](const std::vector<double>& b, const std::vector<double>& a) {
    const ZepsStatus status = std::ranges::count(b, 0) ? StatusDivByZeroWarning : StatusOk;
    EXPECT_TRUE(sameBits(quotients(zepsDiv_64f, b, a, status), mapped(ieeeQuotient, b, a)));
  };
  const std::vector ones(8, 1.0), threes(8, 3.0);
  const auto with = [](std::vector<double> values, int i, double value) { return values[i] = value, values; };
  expectIeee({1e-160, 1, 1e150, 1, 1e-160, 1, 1e150, 1}, ones);
  for (int i = 0; i < 8; ++i) {
    for (double divisor : {-0.0, 1e-308, -1e300, HUGE_VAL}) expectIeee(with(threes, i, divisor), ones);
    for (double dividend : {maxOf<double>, -HUGE_VAL, std::bit_cast<double>(INT64_MAX)})
      expectIeee(ones, with(threes, i, dividend));
  }
}

TEST(RealQuotient, ByAConstantMultipliesByAFiniteReciprocal) {
  const auto expected = [](auto x, auto val) {
    return std::isinf(val) ? 0 : std::isinf(1 / val) ? x / val : x * (1 / val);
  };
  checkForms(expected, zepsDivC_32f, zepsDivC_32f_I, zepsDivC_64f, zepsDivC_64f_I);
  EXPECT_EQ(result(zepsDivC_32f, 1e-40f, 1e-40f), 1);
  EXPECT_EQ(result(zepsDivC_64f, 0, -1e-310), 0);
  EXPECT_EQ(bits(result(zepsDivC_32f, NAN, INFINITY)), 0);
}

template <class T>
struct ComplexQuotient : testing::Test {
  template <class Single, class Double>
  static auto pick(Single single, Double doubled) {
    return std::get<std::same_as<T, ZepsComplex64f>>(std::pair(single, doubled));
  }

  static void expectClose(T actual, T b, T a) {
    const ExactComplex expected = exact(a) / exact(b);
    EXPECT_LE(std::abs(exact(actual) - expected), 5 * std::numeric_limits<Real<T>>::epsilon() * std::abs(expected))
        << exact(a) << " / " << exact(b);
  }

  /// Divisors and dividends whose squared magnitude, its reciprocal or the numerator leaves the normal range.
  static std::vector<std::pair<T, T>> extremes() {
    const Real<T> large = std::sqrt(maxOf<Real<T>>), small = std::sqrt(std::numeric_limits<Real<T>>::min()) / 100;
    return {{{9 * large, 0}, {9 * large, 0}},
            {{large / 2, large / 2}, {3, -large}},
            {{small, -small}, {2, 3}},
            {{4, 3}, {maxOf<Real<T>>, 1}}};
  }
};
using ComplexTypes = testing::Types<ZepsComplex32f, ZepsComplex64f>;
TYPED_TEST_SUITE(ComplexQuotient, ComplexTypes);

TYPED_TEST(ComplexQuotient, IsCloseInEveryForm) {
  using T = TypeParam;
  for (const auto [len, placement] : everyShape()) {
    const auto b = noise<T>(len, 1), a = noise<T>(len, 2), q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), b, a);
    const GuardedArray<T> divisors(b, placement), inPlace(a, placement), src(a, placement), dst(len, placement);
    ASSERT_EQ(this->pick(zepsDiv_32fc_I, zepsDiv_64fc_I)(divisors, inPlace, len), StatusOk);
    ASSERT_EQ(this->pick(zepsDivC_32fc, zepsDivC_64fc)(src, b[0], dst, len), StatusOk);
    ASSERT_EQ(this->pick(zepsDivC_32fc_I, zepsDivC_64fc_I)(b[0], src, len), StatusOk);
    const auto byConstant = dst.values();
    EXPECT_TRUE(sameBits(inPlace, q));
    EXPECT_TRUE(sameBits(src, byConstant));
    for (int i = 0; i < len; ++i) this->expectClose(q[i], b[i], a[i]), this->expectClose(byConstant[i], b[0], a[i]);
  }
}

TYPED_TEST(ComplexQuotient, SurvivesOperandsThatLeaveTheRangeInAnyPosition) {
  using T = TypeParam;
  constexpr int len = 11;
  for (const auto& [divisor, dividend] : this->extremes()) {
    this->expectClose(result(this->pick(zepsDivC_32fc, zepsDivC_64fc), dividend, divisor), divisor, dividend);
    for (int at = 0; at < len; ++at) {
      auto b = noise<T>(len, 1), a = noise<T>(len, 2);
      b[at] = divisor, a[at] = dividend;
      const auto q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), b, a);
      for (int i = 0; i < len; ++i) this->expectClose(q[i], b[i], a[i]);
    }
  }
}

TYPED_TEST(ComplexQuotient, AVanishingSquaredMagnitudeCountsAsZero) {
  using T = TypeParam;
  constexpr int len = 11;
  constexpr auto nan = std::numeric_limits<Real<T>>::quiet_NaN();
  for (T zero : {T{0, 0}, T{std::numeric_limits<Real<T>>::min(), 0}}) {
    auto a = noise<T>(len, 2);
    EXPECT_EQ(this->pick(zepsDivC_32fc_I, zepsDivC_64fc_I)(zero, a.data(), len), StatusDivideByZero);
    for (int at = 0; at < len; ++at) {
      auto b = noise<T>(len, 1);
      b[at] = zero;
      const auto q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), b, a, StatusDivByZeroWarning);
      for (int i = 0; i < len; ++i) {
        if (i == at) EXPECT_TRUE(sameBits(std::vector{q[i]}, std::vector{T{nan, nan}}));
        else this->expectClose(q[i], b[i], a[i]);
      }
    }
  }
}

TEST(ComplexDoubleQuotient, PairsShareTheirDivision) {
  constexpr size_t len = 23;
  const auto b = noise<ZepsComplex64f>(len, 1), a = noise<ZepsComplex64f>(len, 2);
  const auto norms = mapped([](ZepsComplex64f z) { return z.re * z.re + z.im * z.im; }, b);
  std::vector<ZepsComplex64f> expected;
  for (size_t i = 0; i < len; ++i) {
    const double other = (i ^ 1) < len ? norms[i ^ 1] : 1, k = other * (1 / (norms[i] * other));
    expected.push_back({(b[i].re * a[i].re + a[i].im * b[i].im) * k, (b[i].re * a[i].im - b[i].im * a[i].re) * k});
  }
  EXPECT_TRUE(sameBits(quotients(zepsDiv_64fc, b, a), expected));
}

}  // namespace
}  // namespace q3::test
