#include <cfenv>
#include <numbers>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// `tolerance` is for each sample.
template <class E>
void expectFourierSum(auto goertzel, double range, double tolerance, auto... scaleFactor) {
  for (int len : lengthsAroundVectorWidth) {
    for (int extra : {0, 5}) {
      for (float f : {0.0f, 0.1f, 0.25f, 0.83f}) {
        const auto x = uniform<E>(len + extra, -range, range);
        const int count = int(x.size()), origin = std::same_as<Real<E>, double> ? count : 0;
        ExactComplex sum = 0;
        for (int n = 0; n < count; ++n)
          sum += exact(x[n]) * std::polar(1.0L, 2 * std::numbers::pi_v<long double> * f * (origin - n));
        Complex<Real<E>> value;
        ASSERT_EQ(goertzel(GuardedArray<E>(x, {extra ? 1 : Placement::atPageEnd}), count, &value, f, scaleFactor...),
                  StatusOk);
        EXPECT_LT(abs(exact(value) - sum), tolerance * count + 0.71 * sizeof...(scaleFactor)) << count << " at " << f;
      }
    }
  }
}

TEST(Goertzel, GivesTheFourierSum) {
  expectFourierSum<double>(zepsGoertz_64f, 1, 1e-13);
  expectFourierSum<ZepsComplex64f>(zepsGoertz_64fc, 1, 1e-13);
  expectFourierSum<float>(zepsGoertz_32f, 1, 1e-6);
  expectFourierSum<ZepsComplex32f>(zepsGoertz_32fc, 1, 1e-6);
  expectFourierSum<int16_t>(zepsGoertz_16s_Sfs, 500, 1e-3, 0);
  expectFourierSum<ZepsComplex16s>(zepsGoertz_16sc_Sfs, 500, 1e-3, 0);
}

TEST(Goertzel, RealSamplesCarryASmallImaginaryPart) {
  const float x[7] = {};
  for (auto [len, offsets] : {std::pair{4, 4}, {5, 4}, {6, 6}, {7, 6}}) {
    ZepsComplex32f value;
    ASSERT_EQ(zepsGoertz_32f(x, len, &value, 0), StatusOk);
    EXPECT_FLOAT_EQ(value.im, offsets * 1e-7f);
  }
}

TEST(Goertzel, ShortsRoundToEvenAndSaturateInAnyMode) {
  const struct {
    ZepsComplex16s x;
    float f;
    int scale;
    ZepsComplex16s expected;
  } cases[] = {{{3, 5}, 0, 1, {2, 2}},
               {{3, -5}, 0, INT_MIN, {32767, -32768}},
               {{3, -5}, 0, INT_MAX, {0, 0}},
               {{3, 5}, NAN, 0, {32767, 32767}}};
  for (int mode : {FE_UPWARD, FE_TOWARDZERO, FE_TONEAREST}) {
    std::fesetround(mode);
    for (const auto& c : cases) {
      ZepsComplex16s value;
      EXPECT_EQ(zepsGoertz_16sc_Sfs(&c.x, 1, &value, c.f, c.scale), StatusOk);
      EXPECT_EQ(exact(value), exact(c.expected));
    }
  }
}

TEST(Goertzel, RefusesBadArgumentsInOrder) {
  const double x = 1;
  const GuardedArray<ZepsComplex64f> value(1);
  EXPECT_EQ(zepsGoertz_64f(&x, 0, nullptr, 1), StatusNullPointer);
  EXPECT_EQ(zepsGoertz_64f(&x, 0, value, 1), StatusBadLength);
  for (double f : {1.0, -1e-300}) EXPECT_EQ(zepsGoertz_64f(&x, 1, value, f), StatusBadRelFrequency);
  EXPECT_TRUE(value.untouched());
  EXPECT_EQ(zepsGoertz_64f(&x, 1, value, -0.0), StatusOk);
}

}  // namespace
}  // namespace q3::test
