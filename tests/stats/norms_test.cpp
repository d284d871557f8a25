/*
 * Checks norms, norms of differences and normalization, which subtracts, divides and scales,
 * against scalar models. Norms are first held to a tolerance around a long double definition, then
 * compared exactly with models that repeat the lanes and the order of addition, since rounding
 * depends on both. The 16-bit normalization is compared bit for bit with a model of its two
 * kernels in four rounding modes. The rounding mode is state of the whole thread, so it is set
 * back to nearest before results are checked.
 */
#include <cfenv>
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
  // The tolerance follows the precision of the elements, not of the result: the 32fc64f forms
  // return double but may differ by 8 * 2^-24, relative to the norm.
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
      // The index counts flat reals, so with complex elements the NaN falls on either part: a
      // length of 9 gives flat index 3, the imaginary part of element 1. The maximum must keep it
      // too, although ordered comparisons with a NaN are false.
      asReals(x.data())[len / 3] = -NAN;
      norm(x.data(), len, &result);
      EXPECT_TRUE(std::isnan(result));
    }
  }
}

/// The real lane scheme: two groups of 16 bytes of lanes, and pieces.
template <class T>
T realNormModel(int p, const T* x, const T* y, size_t n) {
  const auto term = [=](size_t i) {
    const T d = y ? read(x + i) - read(y + i) : read(x + i);
    return p == 1 ? std::abs(d) : d * d;
  };
  // Floats use 4 lanes per group and doubles 2. Full rounds fill a, then b; the rest goes to a
  // alone in halving pieces. With 15 floats, elements 0 to 3 go to a, 4 to 7 to b, 8 to 11 to a,
  // 12 and 13 to a[0] and a[1], and 14 to a[0].
  constexpr size_t group = 16 / sizeof(T);
  T a[group] = {}, b[group] = {};
  size_t i = 0;
  const auto into = [&](T* lanes, size_t count) {
    for (size_t k = 0; k < count; ++k) lanes[k] += term(i++);
  };
  while (n - i >= 2 * group) into(a, group), into(b, group);
  for (size_t piece = group; piece; piece /= 2)
    if (n - i >= piece) into(a, piece);
  T sum;
  // Floating-point addition is not associative, so the parentheses are part of the model; another
  // grouping could change the last bit and fail the exact comparisons.
  if constexpr (group == 4) sum = ((a[1] + b[1]) + (a[3] + b[3])) + ((a[0] + b[0]) + (a[2] + b[2]));
  else sum = (a[0] + b[0]) + (a[1] + b[1]);
  return p == 1 ? sum : T(std::sqrt(double(sum)));
}

/// Complex L2 sums fused squares of the flat parts; L1 sums moduli by element. Both in the elements' precision.
template <class Z>
double complexNormModel(int p, const Z* x, const Z* y, size_t n) {
  using R = Real<Z>;
  constexpr bool isFloat = std::same_as<R, float>;
  const auto part = [=](size_t i) { return y ? read(asReals(x) + i) - read(asReals(y) + i) : read(asReals(x) + i); };
  if (p == 2) {
    // Flat part i goes to lane i modulo the lane count, real and imaginary parts alike.
    R sums[isFloat ? 16 : 8] = {};
    for (size_t i = 0; i < 2 * n; ++i)
      sums[i % std::size(sums)] = std::fma(part(i), part(i), sums[i % std::size(sums)]);
    double s[8];
    // Float lanes are folded from 16 to 8 in float and only then widened, so the later additions
    // run in double. The factor isFloat keeps the index within the 8 lanes of the double
    // instantiation, where this expression is compiled too.
    for (size_t k = 0; k < 8; ++k) s[k] = isFloat ? double(R(sums[k] + sums[k + 8 * isFloat])) : sums[k];
    if (isFloat)
      for (size_t k = 0; k < 4; ++k) s[k] += s[k + 4];
    else
      for (size_t k = 0; k < 4; ++k) s[k] = sums[k] + sums[k + 4];
    return std::sqrt((s[0] + s[2]) + (s[1] + s[3]));
  }
  // Here a lane takes the moduli of whole complex elements, so element c goes to lane c modulo the
  // lane count.
  R sums[isFloat ? 8 : 4] = {};
  for (size_t c = 0; c < n; ++c)
    sums[c % std::size(sums)] += std::sqrt(part(2 * c) * part(2 * c) + part(2 * c + 1) * part(2 * c + 1));
  if constexpr (isFloat) {
    // Unlike the float lanes of the squares, these are widened before their first addition.
    const double d[4] = {double(sums[0]) + sums[2], double(sums[1]) + sums[3], double(sums[4]) + sums[6],
                         double(sums[5]) + sums[7]};
    return (d[0] + d[2]) + (d[1] + d[3]);
  } else {
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
  }
}

/// A norm and its norm of differences against their model, at every address of the first source.
template <class T, class Out>
void expectNormModel(int p, ZepsStatus norm(const T*, int, Out*), ZepsStatus normDiff(const T*, const T*, int, Out*)) {
  for (int len : {1, 2, 3, 4, 5, 7, 8, 9, 11, 16, 19, 33, 100}) {
    const auto x = noise<T>(len, 1), y = noise<T>(len, 2);
    for (int offset : {-1, 0, 1, 4, 8, 12, 16, 20, 24, 28}) {
      const GuardedArray<T> src(x, {offset}), other(y);
      const auto model = [&](const T* second) {
        if constexpr (ComplexElement<T>) return complexNormModel(p, src.data(), second, len);
        else return realNormModel(p, src.data(), second, len);
      };
      Out result;
      norm(src, len, &result);
      EXPECT_EQ(result, model(nullptr)) << p << "-norm of " << len << " at " << offset;
      normDiff(src, other, len, &result);
      EXPECT_EQ(result, model(other)) << p << "-norm of " << len << " differences at " << offset;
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

TEST(Norm, SumsKeepTheirOrderAtEveryAddress) {
  for (int p : {1, 2}) {
    expectNormModel(p, p == 1 ? zepsNorm_L1_32f : zepsNorm_L2_32f, p == 1 ? zepsNormDiff_L1_32f : zepsNormDiff_L2_32f);
    expectNormModel(p, p == 1 ? zepsNorm_L1_64f : zepsNorm_L2_64f, p == 1 ? zepsNormDiff_L1_64f : zepsNormDiff_L2_64f);
    expectNormModel(p, p == 1 ? zepsNorm_L1_32fc64f : zepsNorm_L2_32fc64f,
                    p == 1 ? zepsNormDiff_L1_32fc64f : zepsNormDiff_L2_32fc64f);
    expectNormModel(p, p == 1 ? zepsNorm_L1_64fc64f : zepsNorm_L2_64fc64f,
                    p == 1 ? zepsNormDiff_L1_64fc64f : zepsNormDiff_L2_64fc64f);
  }
}

TEST(Norm, LanesDoNotDependOnTheAddress) {
  // Each element in a lane of its own: the ones meet the large one only in pairs.
  const std::vector<float> x = {0x1p24, 1, 1, 1};
  for (Placement at : placements) {
    float norm;
    zepsNorm_L1_32f(GuardedArray<float>(x, at), 4, &norm);
    EXPECT_EQ(norm, 0x1p24 + 2) << at.offset;
  }
}

TEST(Norm, ScaledFormsTruncateAndSaturate) {
  const std::vector<int16_t> high(65536, 32767), low(65536, -32768);
  const int16_t legs[] = {3, -4};
  int32_t narrow;
  int64_t wide;
  // The norm of 3 and -4 is 5, scaled by 2^-factor: factor 1 gives 2.5, cut to 2, and factor -29
  // gives 5 * 2^29, which exceeds INT_MAX. The two extreme factors must saturate or vanish without
  // an overflow in the scaling itself.
  for (auto [factor, expected] :
       {std::pair{0, 5}, {1, 2}, {-1, 10}, {-29, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, 0}}) {
    zepsNorm_L2_16s32s_Sfs(legs, 2, &narrow, factor);
    EXPECT_EQ(narrow, expected);
  }
  zepsNorm_L1_16s32s_Sfs(legs, 2, &narrow, 1);
  EXPECT_EQ(narrow, 3);
  zepsNorm_L2Sqr_16s64s_Sfs(legs, 2, &wide, -59);
  EXPECT_EQ(wide, INT64_MAX);
  // Each difference is 65535, which does not fit in int16_t. The sum is 65535 * 2^16, and factor 1
  // halves it to a value still below INT_MAX.
  zepsNormDiff_L1_16s32s_Sfs(high.data(), low.data(), 65536, &narrow, 1);
  EXPECT_EQ(narrow, 65535 << 15);
  zepsNormDiff_L2Sqr_16s64s_Sfs(high.data(), low.data(), 65536, &wide, 0);
  EXPECT_EQ(wide, int64_t{65535} * 65535 << 16);
  EXPECT_EQ(zepsNormDiff_Inf_16s32s_Sfs(legs, nullptr, 0, &narrow, 0), StatusNullPointer);
}

TEST(Normalize, FloatsChangeFormulaWithTheLength) {
  const float sub = 0.3f, div = 7, r = 1 / div;
  // From 64 elements on, the result comes from one fused step with sub / div rounded beforehand,
  // in place of a subtraction and a product. The last bits can differ, so the length decides which
  // formula is expected.
  for (int len : {63, 64}) {
    const auto x = noise<float>(len);
    const GuardedArray<float> y = x;
    ASSERT_EQ(zepsNormalize_32f_I(y, len, sub, div), StatusOk);
    EXPECT_TRUE(
        sameBits(y, mapped([=](float v) { return len < 64 ? (v - sub) * r : std::fma(v, r, -(sub / div)); }, x)));
    // 1e-39f is subnormal and not zero, yet it counts as a zero divisor.
    EXPECT_EQ(zepsNormalize_32f_I(y, len, sub, 1e-39f), StatusDivideByZero);
  }
  ZepsComplex64f z = {5, 7};
  zepsNormalize_64fc_I(&z, 1, {1, -1}, -4);
  EXPECT_TRUE(z.re == -1 && z.im == -2);
}

/// One part of a 16-bit normalization by the stated kernels, each step rounded in the current mode. The inputs pass
/// through volatiles and the function is not inlined, so that nothing is computed in another mode.
[[gnu::noinline]] int16_t normalizedPart(int x, int sub, int divisor, int factor, bool complex) {
  const volatile int div = divisor, f = std::clamp(factor, -127, 127);
  // The clamp at -127 keeps scale finite at 2^127, so an element equal to sub gives 0 and not the
  // NaN of 0 times infinity. At 127 the scale is taken as 0.
  const float scale = f == 127 ? 0.0f : std::ldexp(1.0f, -f), r = 1.0f / float(div);
  const double multiplier = std::abs(double(scale) * double(r));
  // The difference is at most 65535 in magnitude, so below this bound the quotient stays under one
  // half. The result is 0 in every rounding mode, even upward.
  if (multiplier < 0x1p-17) return 0;
  float y;
  // High multipliers take the exact difference, which keeps each result within a unit.
  if (multiplier < 0x1p9 && f >= -16) {
    const float m = scale * r, c = complex ? float(sub) * scale * r : float(sub) * scale / float(div);
    y = std::fma(float(x), m, -c);
  } else {
    // x - sub is formed in int and fits a float exactly. The cap is the largest float below 2^31,
    // which keeps large positive results inside the range of a 32-bit integer.
    y = std::min(float(x - sub) * r * scale, 0x1.fffffep30f);
  }
  return int16_t(std::clamp(std::lrint(y), -32768L, 32767L));
}

constexpr int roundingModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};

TEST(Normalize, IntegersTakeTheFusedOrTheOverflowSafeKernelInEveryRoundingMode) {
  const ZepsComplex16s sub = {-3001, 29999};
  for (int len : {1, 7, 8, 9, 15, 16, 17, 31, 33, 100}) {
    const auto x = extremesAndNoise<ZepsComplex16s>(len, len);
    const auto parts = drawn<int16_t>(len, len, [](auto& engine) { return int16_t(engine() % 4000) - 2000; });
    for (int mode : roundingModes)
      for (int div : {1, 3, -7, 14, 1000, 65537, INT_MIN})
        for (int factor : {INT_MIN, -128, -127, -40, -17, -16, -3, 0, 1, 9, 17, 126, 127, 128, INT_MAX}) {
          SCOPED_TRACE(testing::Message() << len << " elements, mode " << mode << ", " << div << ", " << factor);
          std::fesetround(mode);
          const GuardedArray<ZepsComplex16s> z(len, {1});
          const GuardedArray<int16_t> y(len, {1}), inPlace = parts;
          ZepsStatus complexStatus =
              zepsNormalize_16sc_Sfs(GuardedArray<ZepsComplex16s>(x, {1}), z, len, sub, div, factor);
          ZepsStatus realStatus = zepsNormalize_16s_Sfs(GuardedArray<int16_t>(parts), y, len, sub.im, div, factor);
          ZepsStatus inPlaceStatus = zepsNormalize_16s_ISfs(inPlace, len, sub.im, div, factor);
          const auto complexModel = mapped(
              [=](ZepsComplex16s v) {
                return ZepsComplex16s{normalizedPart(v.re, sub.re, div, factor, true),
                                      normalizedPart(v.im, sub.im, div, factor, true)};
              },
              x);
          const auto realModel =
              mapped([=](int16_t v) { return normalizedPart(v, sub.im, div, factor, false); }, parts);
          // The mode goes back before the assertions, because a failed ASSERT returns at once and
          // would leave it set for later tests.
          std::fesetround(FE_TONEAREST);
          ASSERT_EQ(complexStatus, StatusOk);
          ASSERT_EQ(realStatus | inPlaceStatus, StatusOk);
          ASSERT_TRUE(sameBits(z, complexModel));
          ASSERT_TRUE(sameBits(y, realModel));
          ASSERT_TRUE(sameBits(inPlace, realModel));
        }
  }
}

TEST(Normalize, IntegersGiveTheStatedExamples) {
  const auto normalized = [](std::vector<int16_t> x, int16_t sub, int div, int factor, int mode = FE_TONEAREST) {
    std::fesetround(mode);
    zepsNormalize_16s_ISfs(x.data(), int(x.size()), sub, div, factor);
    std::fesetround(FE_TONEAREST);
    return x;
  };
  using V = std::vector<int16_t>;
  // 1/14 rounds up in float. For 91 the fused step lands just above 6.5 and gives 7, while for 35
  // and 7 it rounds to exactly 2.5 and 0.5, and these ties go to the even 2 and 0.
  EXPECT_EQ(normalized({91, 35, 7}, 0, 14, 0), (V{7, 2, 0}));
  EXPECT_EQ(normalized({7, 5, -7}, 0, 2, 0, FE_TOWARDZERO), (V{3, 2, -3}));
  EXPECT_EQ(normalized({5, 3}, 0, 2, 0), (V{2, 2}));
  EXPECT_EQ(normalized({32767, -32768, 5}, 0, 3, 20), (V{0, 0, 0}));
  EXPECT_EQ(normalized({1, 0, -1}, 0, 1, -16), (V{32767, 0, -32768}));
  // 65535 * 2^16 is beyond the range of int32_t and must saturate upward, not wrap to a negative
  // value.
  EXPECT_EQ(normalized({32767}, -32768, 1, -16), (V{32767}));
  // The exponent field does not wrap: larger factors only shrink or grow the results further.
  EXPECT_EQ(normalized({32767, 1, -32768}, 0, 1, 128), (V{0, 0, 0}));
  EXPECT_EQ(normalized({2, 1, 0, -1}, 1, 1000, -128), (V{32767, 0, -32768, -32768}));
  V unchanged = {1, 2};
  EXPECT_EQ(zepsNormalize_16s_ISfs(unchanged.data(), 2, 0, 0, 0), StatusDivideByZero);
  EXPECT_EQ(unchanged, (V{1, 2}));
  EXPECT_EQ(zepsNormalize_16s_ISfs(nullptr, 0, 0, 0, 0), StatusNullPointer);
  EXPECT_EQ(zepsNormalize_16sc_ISfs(reinterpret_cast<ZepsComplex16s*>(unchanged.data()), 0, {}, 1, 0), StatusBadLength);
}

TEST(Normalize, IntegersStayWithinAUnitOfTheQuotientAtEveryGain) {
  std::vector<int16_t> all(65536);
  std::iota(all.begin(), all.end(), int16_t(-32768));
  // The gains lie on both sides of the switch at 2^9: 2^9 / 1 takes the exact difference, while
  // 2^10 / 5 = 204.8 takes the fused step.
  for (auto [sub, div, factor] : {std::tuple{30000, 3, -16},
                                  {-30000, 7, -16},
                                  {12345, 3, -12},
                                  {-1, 5, -10},
                                  {32767, 1, -9},
                                  {100, 3, -8},
                                  {-7, 14, 0},
                                  {0, -3, -14}}) {
    std::vector<int16_t> y(all.size());
    ASSERT_EQ(zepsNormalize_16s_Sfs(all.data(), y.data(), int(all.size()), int16_t(sub), div, factor), StatusOk);
    for (size_t i = 0; i < all.size(); ++i) {
      const long double exact = std::ldexp((long double)(all[i] - sub), -factor) / div;
      const long double expected = std::clamp(exact, -32768.0L, 32767.0L);
      ASSERT_LE(std::abs(y[i] - expected), 1) << all[i] << " - " << sub << " over " << div << " at " << factor;
    }
  }
}

TEST(Normalize, OnlyTheOverflowSafeKernelClearsTheInvalidFlag) {
  std::vector<int16_t> x = {3, -3};
  // The overflow-safe kernel runs at factors below -16 and multipliers of 2^9 or more.
  for (auto [div, factor, clears] : {std::tuple{1000, -17, true},
                                     {1, -16, true},
                                     {3, -16, true},
                                     {1024, -18, true},
                                     {1, -8, false},
                                     {1, 0, false},
                                     {1, 30, false}}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    // The flag is raised beforehand, so that a kernel that clears it can be told from one that
    // leaves it alone.
    std::feraiseexcept(FE_INVALID);
    zepsNormalize_16s_ISfs(x.data(), 2, 0, div, factor);
    EXPECT_EQ(std::fetestexcept(FE_INVALID) == 0, clears) << div << ", " << factor;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace q3::test
