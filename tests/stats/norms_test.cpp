#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// The p-norm, with 0 standing for infinity.
template <class Exact>
long double normOf(int p, const std::vector<Exact>& x) {
  long double total = 0;
  for (Exact v : x) total = p ? total + std::pow(std::abs(v), p) : std::max(total, std::abs(v));
  return p == 2 ? std::sqrt(total) : total;
}

template <class T, class Out>
void expectNorm(int p, ZepsStatus norm(const T*, int, Out*), ZepsStatus normDiff(const T*, const T*, int, Out*)) {
  const double tolerance = 8 * (sizeof(Real<T>) == 8 ? 0x1p-53 : 0x1p-24);
  for (int len : lengthsAroundVectorWidth) {
    auto x = std::integral<T> ? extremesAndNoise<T>(len, 1) : noise<T>(len, 1), y = noise<T>(len, 2);
    const long double ofX = normOf(p, exact(x)), ofDifference = normOf(p, mapped(std::minus{}, exact(x), exact(y)));
    Out result;
    for (int offset : {-1, 0, 1, 4, 8, 12}) {
      const GuardedArray<T> src(x, {offset});
      ASSERT_EQ(norm(src, len, &result), StatusOk);
      EXPECT_NEAR(result, ofX, tolerance * ofX) << p << "-norm of " << len;
      normDiff(src, GuardedArray<T>(y), len, &result);
      EXPECT_NEAR(result, ofDifference, tolerance * ofDifference) << p << "-norm of " << len;
    }
    if constexpr (!std::integral<T>) {
      asReals(x.data())[len / 3] = -NAN;
      norm(x.data(), len, &result);
      EXPECT_TRUE(std::isnan(result));
    }
  }
}

}  // namespace

TEST(Norm, MatchesTheDefinitionAndKeepsANan) {
  expectNorm(0, zepsNorm_Inf_32f, zepsNormDiff_Inf_32f);
  expectNorm(0, zepsNorm_Inf_64f, zepsNormDiff_Inf_64f);
  expectNorm(0, zepsNorm_Inf_32fc32f, zepsNormDiff_Inf_32fc32f);
  expectNorm(0, zepsNorm_Inf_64fc64f, zepsNormDiff_Inf_64fc64f);
  expectNorm(0, zepsNorm_Inf_16s32f, zepsNormDiff_Inf_16s32f);
  expectNorm(1, zepsNorm_L1_32f, zepsNormDiff_L1_32f);
  expectNorm(1, zepsNorm_L1_64f, zepsNormDiff_L1_64f);
  expectNorm(1, zepsNorm_L1_32fc64f, zepsNormDiff_L1_32fc64f);
  expectNorm(1, zepsNorm_L1_64fc64f, zepsNormDiff_L1_64fc64f);
  expectNorm(1, zepsNorm_L1_16s32f, zepsNormDiff_L1_16s32f);
  expectNorm(2, zepsNorm_L2_32f, zepsNormDiff_L2_32f);
  expectNorm(2, zepsNorm_L2_64f, zepsNormDiff_L2_64f);
  expectNorm(2, zepsNorm_L2_32fc64f, zepsNormDiff_L2_32fc64f);
  expectNorm(2, zepsNorm_L2_64fc64f, zepsNormDiff_L2_64fc64f);
  expectNorm(2, zepsNorm_L2_16s32f, zepsNormDiff_L2_16s32f);
}

TEST(Norm, LanesDependOnTheAddress) {
  const std::vector<float> x = {0x1p24, 1, 1, 1};
  float norm;
  zepsNorm_L1_32f(GuardedArray<float>(x, {0}), 4, &norm);
  EXPECT_EQ(norm, 0x1p24 + 2);
  zepsNorm_L1_32f(GuardedArray<float>(x, {4}), 4, &norm);
  EXPECT_EQ(norm, 0x1p24);
}

TEST(Norm, ScaledFormsTruncateAndSaturate) {
  const std::vector<int16_t> high(65536, 32767), low(65536, -32768);
  const int16_t legs[] = {3, -4};
  int32_t narrow;
  int64_t wide;
  for (auto [factor, expected] :
       {std::pair{0, 5}, {1, 2}, {-1, 10}, {-29, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, 0}}) {
    zepsNorm_L2_16s32s_Sfs(legs, 2, &narrow, factor);
    EXPECT_EQ(narrow, expected);
  }
  zepsNorm_L1_16s32s_Sfs(legs, 2, &narrow, 1);
  EXPECT_EQ(narrow, 3);
  zepsNorm_L2Sqr_16s64s_Sfs(legs, 2, &wide, -59);
  EXPECT_EQ(wide, INT64_MAX);
  zepsNormDiff_L1_16s32s_Sfs(high.data(), low.data(), 65536, &narrow, 1);
  EXPECT_EQ(narrow, 65535 << 15);
  zepsNormDiff_L2Sqr_16s64s_Sfs(high.data(), low.data(), 65536, &wide, 0);
  EXPECT_EQ(wide, int64_t{65535} * 65535 << 16);
  EXPECT_EQ(zepsNormDiff_Inf_16s32s_Sfs(legs, nullptr, 0, &narrow, 0), StatusNullPointer);
}

TEST(Normalize, FloatsChangeFormulaWithTheLength) {
  const float sub = 0.3f, div = 7, r = 1 / div;
  for (int len : {63, 64}) {
    const auto x = noise<float>(len);
    const GuardedArray<float> y = x;
    ASSERT_EQ(zepsNormalize_32f_I(y, len, sub, div), StatusOk);
    EXPECT_TRUE(
        sameBits(y, mapped([=](float v) { return len < 64 ? (v - sub) * r : std::fma(v, r, -(sub / div)); }, x)));
    EXPECT_EQ(zepsNormalize_32f_I(y, len, sub, 1e-39f), StatusDivideByZero);
  }
  ZepsComplex64f z = {5, 7};
  zepsNormalize_64fc_I(&z, 1, {1, -1}, -4);
  EXPECT_TRUE(z.re == -1 && z.im == -2);
}

TEST(Normalize, IntegersRoundTheTrueQuotient) {
  auto x = extremesAndNoise<ZepsComplex16s>(333);
  x[0] = {30091, 91 - 7}, x[1] = {30000, 0};
  const GuardedArray<ZepsComplex16s> y(333);
  for (int div : {1, 3, -14, 65537, INT_MIN}) {
    for (int factor : {INT_MIN, -128, -40, -16, 0, 1, 15, 128}) {
      const auto part = [=](int difference) {
        return int16_t(std::clamp(std::rint(std::ldexp((long double)difference / div, -std::max(factor, -999))),
                                  -32768.0L, 32767.0L));
      };
      ASSERT_EQ(zepsNormalize_16sc_Sfs(x.data(), y, 333, {30000, -7}, div, factor), StatusOk);
      ASSERT_TRUE(sameBits(y, mapped(
                                  [=](auto z) {
                                    return ZepsComplex16s{part(z.re - 30000), part(z.im + 7)};
                                  },
                                  x)))
          << div << " " << factor;
    }
  }
  EXPECT_EQ(zepsNormalize_16sc_ISfs(y, 333, {}, 0, 0), StatusDivideByZero);
}

}  // namespace q3::test
