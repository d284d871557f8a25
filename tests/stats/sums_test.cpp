#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// Small integers, whose sums and products are exact in any order. A lost or repeated element shows at once.
template <class T>
std::vector<T> smallIntegers(size_t len, uint64_t seed = 1) {
  return drawn<T>(len, seed, [](auto& engine) { return int(engine() % 19) - 9; });
}

/// Calls body(values, array) for lengths around every block size, at every offset within a vector.
template <class T>
void atEveryAddress(auto body) {
  for (int len : {2, 3, 5, 7, 8, 15, 18, 31, 47, 63, 100, 8200, 17000}) {
    const auto values = smallIntegers<T>(len);
    for (int offset : {-1, 0, 1, 4, 8, 12, 16, 20, 24, 28}) {
      SCOPED_TRACE(testing::Message() << len << " elements at " << offset);
      body(exact(values), GuardedArray<T>(values, {offset}), len);
    }
  }
}

template <class T, class... Hint>
void expectSumAndMean(ZepsStatus sum(const T*, int, T*, Hint...), ZepsStatus mean(const T*, int, T*, Hint...),
                      Hint... hint) {
  atEveryAddress<T>([&](const auto& x, const T* src, int len) {
    const auto expected = std::reduce(x.begin(), x.end());
    T result;
    ASSERT_EQ(sum(src, len, &result, hint...), StatusOk);
    EXPECT_EQ(exact(result), expected);
    mean(src, len, &result, hint...);
    EXPECT_LE(std::abs(exact(result) - expected / (long double)len),
              2 * std::numeric_limits<Real<T>>::epsilon() * std::abs(expected) / len);
  });
}

long double deviationOf(const std::vector<long double>& x) {
  const long double mean = std::reduce(x.begin(), x.end()) / x.size();
  long double squares = 0;
  for (long double v : x) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / (x.size() - 1));
}

template <class A, class B, class Out, class... Scale>
void expectDot(ZepsStatus dot(const A*, const B*, int, Out*, Scale...)) {
  atEveryAddress<A>([&](const auto& x, const A* src, int len) {
    const auto y = smallIntegers<B>(len, 2);
    Out result;
    ASSERT_EQ(dot(src, GuardedArray<B>(y), len, &result, Scale{}...), StatusOk);
    const auto products = mapped([](auto a, B b) { return a * exact(b); }, x, y);
    EXPECT_EQ(exact(result), std::reduce(products.begin(), products.end()));
  });
}

}  // namespace

TEST(Sum, TakesEveryElementOnce) {
  for (int hint : {HintFast, HintAccurate}) {
    expectSumAndMean(zepsSum_32f, zepsMean_32f, hint);
    expectSumAndMean(zepsSum_32fc, zepsMean_32fc, hint);
  }
  expectSumAndMean(zepsSum_64f, zepsMean_64f);
  expectSumAndMean(zepsSum_64fc, zepsMean_64fc);
}

TEST(Sum, KeepsItsOrderOfAdditions) {
  // A head of 3, two rounds of 16, and then pieces of 8, 4, 2 and 1.
  const auto x = noise<double>(50);
  double chain[4][4] = {{(x[0] + x[1]) + x[2]}}, lane[4], sum;
  for (int i = 0; i < 32; ++i) chain[i / 4 % 4][i % 4] += x[3 + i];
  for (int k = 0; k < 4; ++k)
    lane[k] = (((chain[0][k] + chain[2][k]) + x[35 + k]) + ((chain[1][k] + chain[3][k]) + x[39 + k])) + x[43 + k];
  zepsSum_64f(GuardedArray<double>(x, {8}), 50, &sum);
  EXPECT_EQ(sum, (((lane[0] + x[47]) + x[49]) + (lane[1] + x[48])) + (lane[2] + lane[3]));
}

TEST(Sum, IntegersAreExactAndScaled) {
  for (int len : {1, 17, 140000}) {
    for (const auto& x : {extremesAndNoise<int32_t>(len), std::vector(len, INT_MIN), std::vector(len, INT_MAX)}) {
      const auto halves = mapped([](int32_t v) { return int16_t(v >> 16); }, x);
      const auto pairs = mapped([](int16_t v) { return ZepsComplex16s{v, int16_t(~v)}; }, halves);
      const int64_t total = std::reduce(x.begin(), x.end(), 0L, [](int64_t a, int64_t b) { return a + b; });
      const int64_t halfTotal = std::accumulate(halves.begin(), halves.end(), 0L);
      for (int factor : {INT_MIN, -3, 0, 2, 18, 40, INT_MAX}) {
        int32_t sum;
        int16_t narrow;
        ZepsComplex32s parts;
        zepsSum_32s_Sfs(x.data(), len, &sum, factor);
        EXPECT_EQ(sum, exactScaled<int32_t>(total, factor));
        zepsSum_16s_Sfs(halves.data(), len, &narrow, factor);
        EXPECT_EQ(narrow, exactScaled<int16_t>(halfTotal, factor));
        zepsSum_16sc32sc_Sfs(pairs.data(), len, &parts, factor);
        EXPECT_EQ(parts.re, exactScaled<int32_t>(halfTotal, factor));
        EXPECT_EQ(parts.im, exactScaled<int32_t>(-halfTotal - len, factor));
      }
    }
  }
}

TEST(Mean, RoundsIntegers) {
  const struct {
    std::vector<int32_t> x;
    int factor, mean;
  } cases[] = {{{1, 2}, 0, 2},
               {{1, 4}, 0, 2},
               {{-1, -2}, 0, -2},
               {{6, 6}, 2, 2},
               {{10, 10}, 2, 3},
               {{3, 4}, 40, 0},
               {{1, 2}, INT_MIN, INT_MAX},
               {{1, -1}, INT_MIN, 0},
               {{1, 0, 0}, -32, 1431655765},
               {{INT_MAX, 1, 0}, -1, 1431655765}};
  for (const auto& [x, factor, expected] : cases) {
    int32_t mean;
    zepsMean_32s_Sfs(x.data(), x.size(), &mean, factor);
    EXPECT_EQ(mean, expected) << factor;
  }
  const ZepsComplex16s z[] = {{3, -1}, {4, 1}};
  ZepsComplex16s mean;
  zepsMean_16sc_Sfs(z, 2, &mean, -2000);
  EXPECT_TRUE(mean.re == 32767 && mean.im == 0);
}

TEST(StdDev, MatchesTheTwoPassDefinition) {
  atEveryAddress<float>([](const auto& x, const float* src, int len) {
    float fast, accurate, mean, withMean;
    zepsStdDev_32f(src, len, &fast, HintFast), zepsStdDev_32f(src, len, &accurate, HintAccurate);
    zepsMeanStdDev_32f(src, len, &mean, &withMean, 0);
    for (float deviation : {fast, accurate, withMean}) EXPECT_LE(ulpError(deviation, deviationOf(x)), 2);
    EXPECT_EQ(mean, float(std::reduce(x.begin(), x.end()) / len));
  });
  atEveryAddress<double>([](const auto& x, const double* src, int len) {
    double deviation;
    zepsStdDev_64f(src, len, &deviation);
    EXPECT_NEAR(deviation, deviationOf(x), 1e-14);
  });
  atEveryAddress<int16_t>([](const auto& x, const int16_t* src, int len) {
    int32_t mean, deviation;
    zepsMeanStdDev_16s32s_Sfs(src, len, &mean, &deviation, -10);
    EXPECT_EQ(deviation, std::llrint(1024 * deviationOf(x)));
    EXPECT_EQ(mean, std::llrint(1024 * std::reduce(x.begin(), x.end()) / len));
  });
}

TEST(StdDev, SurvivesExtremeData) {
  float deviation;
  for (double spread : {1e17, 1e-30}) {
    const auto x = uniform<float>(1000, -spread, spread);
    zepsStdDev_32f(x.data(), 1000, &deviation, HintAccurate);
    EXPECT_LE(ulpError(deviation, deviationOf(exact(x))), 1);
  }
  const float infinite[] = {1, INFINITY, 2};
  EXPECT_EQ(zepsStdDev_32f(infinite, 3, &deviation, HintFast), StatusOk);
  EXPECT_TRUE(std::isnan(deviation));
  EXPECT_EQ(zepsStdDev_32f(infinite, 1, &deviation, HintFast), StatusBadLength);
  EXPECT_EQ(zepsMeanStdDev_32f(infinite, INT_MIN, nullptr, &deviation, 0), StatusNullPointer);
}

TEST(SumLn, MatchesTheLogarithmsAndReportsTheFirstSpecialElement) {
  double sum;
  for (int len : {1, 6, 513, 3000}) {
    auto x = uniform<double>(len, 0, 1e5);
    x[len / 2] = 1e-320;
    const auto logs = mapped([](long double v) { return std::log(v); }, x);
    ASSERT_EQ(zepsSumLn_64f(GuardedArray<double>(x), len, &sum), StatusOk);
    EXPECT_NEAR(sum, std::reduce(logs.begin(), logs.end()), 1e-11);
  }
  std::vector<float> x(40, 1);
  zepsSumLn_32f64f(x.data(), 40, &sum);
  EXPECT_EQ(sum, 0);
  x[30] = INFINITY;
  EXPECT_TRUE(zepsSumLn_32f64f(x.data(), 40, &sum) == StatusOk && std::isnan(sum) && !std::signbit(sum));
  x[22] = -0.0;
  EXPECT_TRUE(zepsSumLn_32f64f(x.data(), 40, &sum) == StatusLogNegative && std::isnan(sum) && std::signbit(sum));
  x[14] = 0;
  EXPECT_TRUE(zepsSumLn_32f64f(x.data(), 40, &sum) == StatusLogZero && sum == -INFINITY);

  const int16_t integers[] = {2, 3, 4, 5, 6};
  float single;
  zepsSumLn_16s32f(integers, 5, &single);
  EXPECT_FLOAT_EQ(single, std::log(720.0));
}

TEST(SumWindow, ForgetsALoudPassageExactly) {
  std::vector<int16_t> x(1999);
  std::fill_n(x.begin(), 1000, 32767);
  const GuardedArray<float> sums(1001);
  ASSERT_EQ(zepsSumWindow_16s32f(GuardedArray<int16_t>(x), sums, 1001, 999), StatusOk);
  for (int i = 0; i <= 1000; ++i) ASSERT_EQ(sums[i], float(32767 * std::min(999, 1000 - i))) << i;
  EXPECT_EQ(zepsSumWindow_16s32f(x.data(), sums, 1, 0), StatusBadMaskSize);
}

TEST(DotProd, TakesEveryProductOnce) {
  expectDot(zepsDotProd_32f), expectDot(zepsDotProd_64f), expectDot(zepsDotProd_32f64f);
  expectDot(zepsDotProd_32fc), expectDot(zepsDotProd_64fc), expectDot(zepsDotProd_32fc64fc);
  expectDot(zepsDotProd_32f32fc), expectDot(zepsDotProd_64f64fc), expectDot(zepsDotProd_32f32fc64fc);
  expectDot(zepsDotProd_16s32f), expectDot(zepsDotProd_16s64s), expectDot(zepsDotProd_16sc64sc);
  expectDot(zepsDotProd_16s16sc64sc), expectDot(zepsDotProd_16s32s_Sfs), expectDot(zepsDotProd_16s32s32s_Sfs);
  expectDot(zepsDotProd_32s_Sfs);
}

TEST(DotProd, KeepsItsOrderOfAdditions) {
  const auto a = noise<float>(29, 1), b = noise<float>(29, 2);
  float s[8] = {}, result;
  for (int i = 0; i < 24; ++i) s[i % 8] = std::fma(a[i], b[i], s[i % 8]);
  float expected = ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
  for (int i = 24; i < 29; ++i) expected = std::fma(a[i], b[i], expected);
  zepsDotProd_32f(a.data(), b.data(), 29, &result);
  EXPECT_EQ(result, expected);
}

TEST(DotProd, TheLargestIntegerProductsDoNotWrap) {
  const std::vector<int16_t> x(140000, -32768);
  const auto* z = reinterpret_cast<const ZepsComplex16s*>(x.data());
  int32_t scaled;
  ZepsComplex64s sum;
  zepsDotProd_16s32s_Sfs(x.data(), x.data(), 4096, &scaled, 40);
  EXPECT_EQ(scaled, 4);
  zepsDotProd_16sc64sc(z, z, 70000, &sum);
  EXPECT_TRUE(sum.re == 0 && sum.im == int64_t{70000} << 31);
}

}  // namespace q3::test
