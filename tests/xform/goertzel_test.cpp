/*
 * Checks the Goertzel functions against the Fourier sum in long double, within a tolerance, and
 * against models that must match bit for bit. The double forms are modelled by the two-term
 * recurrence, the float and 16-bit forms by a Horner scheme in four branches, followed by scaling
 * and saturation for the 16-bit ones. Both models get their cosine and sine from the vmath
 * kernels, so they depend on those being the ones the functions use. The last tests cover rounding
 * modes, extreme scale factors and the order of argument checks.
 */
#include <cfenv>
#include <numbers>

#include "support/testing.hpp"
#include "vmath/vmath.hpp"

namespace q3::test {
namespace {

/// `tolerance` is for each sample.
template <class E>
void expectFourierSum(auto goertzel, double range, double tolerance, auto... scaleFactor) {
  for (int len : lengthsAroundVectorWidth) {
    for (int extra : {0, 5}) {
      for (float f : {0.0f, 0.1f, 0.25f, 0.83f}) {
        const auto x = uniform<E>(len + extra, -range, range);
        // The double forms measure the phase from the end of the samples, the others from the
        // first one, so their results differ by a turn of 2 pi f count.
        const int count = int(x.size()), origin = std::same_as<Real<E>, double> ? count : 0;
        ExactComplex sum = 0;
        for (int n = 0; n < count; ++n)
          sum += exact(x[n]) * std::polar(1.0L, 2 * std::numbers::pi_v<long double> * f * (origin - n));
        Complex<Real<E>> value;
        ASSERT_EQ(goertzel(GuardedArray<E>(x, {extra ? 1 : Placement::atPageEnd}), count, &value, f, scaleFactor...),
                  StatusOk);
        // Rounding both parts to integers moves the value by at most sqrt(0.5), just below 0.71.
        // The term vanishes for the forms without a scale factor.
        EXPECT_LT(abs(exact(value) - sum), tolerance * count + 0.71 * sizeof...(scaleFactor)) << count << " at " << f;
      }
    }
  }
}

/// cos w and sin w from the sine-cosine kernel of an accuracy, for w = 2 pi f.
template <vmath::Accuracy accuracy>
std::pair<double, double> cosineAndSine(double f) {
  const double w = f * 6.283185307179586;
  double c, s;
  vmath::sinCos<double, accuracy>(&w, &s, &c, 1);
  return {c, s};
}

/// The recurrence of the double forms, one rounding at a time.
template <class E>
ZepsComplex64f recurrenceModel(const std::vector<E>& x, double f) {
  const auto [c, s] = cosineAndSine<vmath::Accuracy::high>(f);
  const double c2 = c + c;
  ZepsComplex64f s1{}, s2{};
  for (const E& sample : x) {
    // For real samples the imaginary part stays 0.
    ZepsComplex64f v{};
    if constexpr (ComplexElement<E>) v = sample;
    else v.re = sample;
    // The new value is computed from the old s1 and s2 before either changes; then s2 takes the
    // old s1.
    s2 = std::exchange(s1, {std::fma(c2, s1.re, v.re - s2.re), std::fma(c2, s1.im, v.im - s2.im)});
  }
  if constexpr (ComplexElement<E>) {
    // This is s1 turned by w, minus s2. The real form below needs only one product for its
    // imaginary part.
    return {std::fma(-s, s1.im, std::fma(c, s1.re, -s2.re)), std::fma(s, s1.re, std::fma(c, s1.im, -s2.im))};
  } else {
    return {std::fma(c, s1.re, -s2.re), s * s1.re};
  }
}

/// The four-branch Horner scheme of the single-precision and 16-bit forms, one rounding at a time.
template <class E>
ZepsComplex32f hornerModel(const std::vector<E>& x, double f) {
  using Z = ZepsComplex32f;
  constexpr bool real = !ComplexElement<E>;
  constexpr auto accuracy = std::same_as<Real<E>, float> ? vmath::Accuracy::low : vmath::Accuracy::enhanced;
  const auto [c, s] = cosineAndSine<accuracy>(f);
  const double cos2 = (2 * c * c) - 1, sin2 = (2 * c) * s;
  // C[k] and S[k] are the cosine and sine of k w for k = 0 to 4. The multiple-angle formulas run
  // in double, and each entry is rounded to float once.
  const float C[] = {1, float(c), float(cos2), float(((4 * (c * c)) - 3) * c), float(std::fma(cos2, 2 * cos2, -1))};
  const float S[] = {0, float(s), float(sin2), float((3 - 4 * (s * s)) * s), float((2 * cos2) * sin2)};
  // The second argument is the imaginary part given to real samples; complex ones ignore it.
  const auto sample = [&](size_t n, float imaginary) {
    if constexpr (real) return Z{float(x[n]), imaginary};
    else return Z{float(x[n].re), float(x[n].im)};
  };
  const auto step = [&](Z a, Z v) {  // a e^(-4iw) + v, fused
    const Z t = {std::fma(C[4], a.re, v.re), std::fma(C[4], a.im, v.im)};
    return Z{std::fma(S[4], a.im, t.re), std::fma(-S[4], a.re, t.im)};
  };
  const auto turned = [&](int k, Z a) {
    return Z{std::fma(S[k], a.im, C[k] * a.re), std::fma(-S[k], a.re, C[k] * a.im)};
  };
  // The same value as step, but each product and sum is rounded separately.
  const auto folded = [&](Z a, Z v) {
    return Z{((C[4] * a.re) + v.re) + (S[4] * a.im), ((C[4] * a.im) + v.im) + (-S[4] * a.re)};
  };
  // The same turn as turned, with the other product fused.
  const auto turnedFold = [&](int k, Z b) {
    return Z{std::fma(C[k], b.re, S[k] * b.im), std::fma(C[k], b.im, -(S[k] * b.re))};
  };
  const auto plus = [](Z a, Z b) { return Z{a.re + b.re, a.im + b.im}; };

  const size_t N = x.size(), r = N % 4;
  Z A[4] = {};
  // Takes blocks of four from the end and stops with r samples left at the front. For N = 10 the
  // blocks start at 6 and 2, leaving samples 0 and 1. Below four samples no block is taken and A
  // stays zero.
  for (size_t end = N; end >= r + 4; end -= 4) {
    for (size_t k = 0; k < 4; ++k) A[k] = step(A[k], sample(end - 4 + k, real ? 1.0e-7f : 0));
  }
  const float foldedImaginary = std::same_as<E, float> ? 1.0e-7f : 0;
  // Branch k ends at sample r + k and needs a turn by that many steps. Where r + k is 4 or more, a
  // leftover sample is folded in first. The grouping of the sums affects the rounding.
  if (r == 0) return plus(plus(A[0], turned(2, A[2])), plus(turned(1, A[1]), turned(3, A[3])));
  if (r == 1) {
    return plus(plus(plus(turned(1, A[0]), turned(3, A[2])), plus(turned(2, A[1]), turned(4, A[3]))), sample(0, 0));
  }
  if (r == 2) {
    const Z B0 = folded(A[2], sample(0, foldedImaginary)), B1 = folded(A[3], sample(1, foldedImaginary));
    return plus(plus(B0, turned(2, A[0])), plus(turnedFold(1, B1), turned(3, A[1])));
  }
  // With r = 3, branches 1, 2 and 3 end at samples 4, 5 and 6, so they take in samples 0, 1 and 2
  // and need turns of 0, 1 and 2.
  const Z B0 = folded(A[2], sample(1, foldedImaginary)), B1 = folded(A[3], sample(2, foldedImaginary));
  return plus(plus(turnedFold(1, B0), turned(3, A[0])), plus(turnedFold(2, B1), step(A[1], sample(0, 0))));
}

int16_t shortModel(float part, int scaleFactor) {
  // Clamping first keeps the negation from overflowing at INT_MIN and the power of two within the
  // normal floats, 2^-126 to 2^127.
  const float scaled = part * std::ldexp(1.0f, -std::clamp(scaleFactor, -127, 126));
  // A NaN fails the comparison and becomes 32767. Limiting comes before the conversion, as an
  // out-of-range value can't be cast.
  const float limited = scaled < 32767.0f ? scaled : 32767.0f;
  return int16_t(std::nearbyint(limited > -32768.0f ? limited : -32768.0f));
}

template <class E, class Value, class F, class... Scale>
void expectModel(ZepsStatus goertzel(const E*, int, Value*, F, Scale...), auto model, double range) {
  std::vector<int> lengths = {100, 1000, 1003};
  for (int len = 1; len <= 37; ++len) lengths.push_back(len);
  // Forms without a scale factor have an empty Scale, so one pass is enough and the call below
  // passes nothing extra.
  const auto scaleFactors = sizeof...(Scale) ? std::vector{0, 3} : std::vector{0};
  for (int len : lengths) {
    for (float f : {0.0f, 0.1f, 0.25f, 0.4999f, 0.83f}) {
      for (int scaleFactor : scaleFactors) {
        const auto x = uniform<E>(len, -range, range, len);
        Value value;
        ASSERT_EQ(goertzel(GuardedArray<E>(x), len, &value, f, Scale(scaleFactor)...), StatusOk);
        const Value expected = model(x, f, scaleFactor);
        EXPECT_TRUE(sameBits(std::vector{value}, std::vector{expected}))
            << len << " at " << f << ", scale " << scaleFactor;
      }
    }
  }
}

template <class E>
Complex<int16_t> shortHornerModel(const std::vector<E>& x, double f, int scaleFactor) {
  const ZepsComplex32f sum = hornerModel(x, f);
  return {shortModel(sum.re, scaleFactor), shortModel(sum.im, scaleFactor)};
}

TEST(Goertzel, EveryFormRoundsAsStated) {
  const auto recurrence = [](const auto& x, double f, int) { return recurrenceModel(x, f); };
  const auto horner = [](const auto& x, double f, int) { return hornerModel(x, f); };
  // With 1003 samples of up to 3000 in size, sums can pass 32767, so saturation can be compared as
  // well.
  const auto shortHorner = [](const auto& x, double f, int scaleFactor) { return shortHornerModel(x, f, scaleFactor); };
  expectModel(zepsGoertz_64f, recurrence, 1);
  expectModel(zepsGoertz_64fc, recurrence, 1);
  expectModel(zepsGoertz_32f, horner, 1);
  expectModel(zepsGoertz_32fc, horner, 1);
  expectModel(zepsGoertz_16s_Sfs, shortHorner, 3000);
  expectModel(zepsGoertz_16sc_Sfs, shortHorner, 3000);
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
  // At f = 0 the sum just counts the offsets. Blocks of four add one for each sample, a remainder
  // of 1 adds none, and remainders of 2 and 3 add two: 7 samples give 4 + 2 = 6.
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
  // Nearest comes last, so the default mode is back in force for the tests that follow. In the
  // first case 1.5 and 2.5 must both become 2.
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
  // Pointer, length and frequency are all bad here; each following call repairs the fault just
  // reported, which shows the order of the checks.
  EXPECT_EQ(zepsGoertz_64f(&x, 0, nullptr, 1), StatusNullPointer);
  EXPECT_EQ(zepsGoertz_64f(&x, 0, value, 1), StatusBadLength);
  for (double f : {1.0, -1e-300}) EXPECT_EQ(zepsGoertz_64f(&x, 1, value, f), StatusBadRelFrequency);
  // Must come before the last call, which writes the value. That call is accepted because -0.0
  // compares equal to 0.
  EXPECT_TRUE(value.untouched());
  EXPECT_EQ(zepsGoertz_64f(&x, 1, value, -0.0), StatusOk);
}

}  // namespace
}  // namespace q3::test
