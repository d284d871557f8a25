/*
 * Checks the scaled division functions, which compute a / b * 2^-n, against models of their
 * arithmetic. An exact 128-bit model serves the functions that round the true quotient; others get
 * float or double models that keep a fixed order of operations, because the rounding of each
 * intermediate step decides which way an exact half falls. The models for two arrays take the
 * divisor first, as those functions do. Helpers run model and function over many lengths,
 * placements and scale factors and compare the bits, in places under a rounding mode set for the
 * scope. Other tests pin single quotients or read the floating-point status register for flags.
 */
#include "forms.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

// The result for a zero divisor. So extreme a scale-up pushes a nonzero dividend to the end of T's
// range on its own side of zero, while 0 stays 0.
template <class T>
T saturatedBySign(Int128 x) {
  return exactScaled<T>(x, INT_MIN);
}

/// a / b under the scale-factor rule: 70 bits of fraction, and a last one that tells whether more would follow.
template <class T>
T exactQuotient(T b, int64_t a, int n, ZepsRoundMode mode) {
  if (b == 0) return saturatedBySign<T>(a);
  const Int128 numerator = Int128{std::abs(a)} << 70, divisor = std::abs(int64_t{b});
  // The remainder survives only as the lowest bit, which is enough to tell a tie from its
  // neighbours: 7 / 2 leaves that bit clear and is a true half, while 7 / 3 sets it and cannot
  // pass for one.
  const Int128 magnitude = numerator / divisor * 2 + (numerator % divisor != 0);
  // The 71 undoes the shift by 70 and the extra bit. Clamping n keeps the sum from overflowing and
  // changes no result for dividends of up to 32 bits: at 69 the quotient is far below a half, and
  // at -69 any nonzero one is already out of range.
  return exactScaled<T>((a < 0) == (b < 0) ? magnitude : -magnitude, std::clamp(n, -69, 69) + 71, mode);
}

const auto quotient = [](auto b, auto a, int n) { return exactQuotient(b, a, n, RoundNear); };

// Rounds in the current rounding mode, so callers choose the direction through the scope they set.
// Clamping comes first because converting a double outside T's range is undefined; the bounds are
// integers, so rounding cannot step past them.
template <class T>
T rounded(double x) {
  return T(std::nearbyint(std::clamp<double>(x, minOf<T>, maxOf<T>)));
}

// 2^-n as an exact double. The clamp comes before the negation, which would overflow for INT_MIN.
double scale(int n) { return std::ldexp(1, -std::clamp(n, -80, 80)); }

// Multiplies by the conjugate and then by one shared factor, 2^-n / |b|^2. With 16-bit parts the
// products and their sums are exact in double, so rounding enters only through the factor and the
// final multiplication. A zero divisor gives 0 in both parts instead of saturating.
ZepsComplex16s complexQuotient(ZepsComplex16s b, ZepsComplex16s a, int n) {
  const std::complex<double> divisor(b.re, b.im), numerator = std::complex<double>(a.re, a.im) * std::conj(divisor);
  if (divisor == 0.0) return {0, 0};
  const double factor = scale(n) / (divisor * std::conj(divisor)).real();
  return {rounded<int16_t>(numerator.real() * factor), rounded<int16_t>(numerator.imag() * factor)};
}

template <class Expected, class... Function>
void checkDiv(int bits, Expected expected, Function... function) {
  forEachScale(bits, [&](auto& shapes, int n) { Forms(shapes, true, expected, n)(function...); });
}

TEST(ScaledQuotient, IsExactFor8And16Bits) {
  checkDiv(16, quotient, zepsDiv_8u_Sfs, zepsDiv_8u_ISfs, zepsDiv_16u_Sfs, zepsDiv_16u_ISfs);
  // The constant forms take the dividend as their source and the divisor as the constant, hence
  // the swapped operands.
  checkScaledForms(8, reversed(quotient), zepsDivC_8u_Sfs, zepsDivC_8u_ISfs);
}

// The processor's approximate reciprocal, good to about 12 bits. Its exact bits differ between
// processor makers, so the models execute the instruction instead of relying on stored results.
float estimate(float x) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))); }

/// One unit in the last place added and the two lowest bits cleared.
float snapped(float q) { return std::bit_cast<float>((std::bit_cast<uint32_t>(q) + 1) & ~3u); }

/// a / b from the estimate of 1 / 65536 b with one Newton step, times 65536 a and 2^-n, snapped; a zero divisor as
/// 2^-n. Elsewhere the exact quotient.
int16_t estimatedQuotient(int16_t b, int16_t a, int n) {
  if (n < -5 || n > 15) return quotient(b, a, n);
  // The two factors of 65536 cancel. For b = 0 the divisor is 2^-n, which cancels the final scale
  // and leaves about 65536 a: any nonzero a then saturates by its sign, and 0 gives 0.
  const float scale = std::ldexp(1.0f, -n), d = b ? 0x1p16f * b : scale, r = estimate(d);
  return rounded<int16_t>(snapped((2 - d * r) * r * (0x1p16f * a) * scale));
}

TEST(ScaledQuotient, Of16BitsRefinesTheEstimate) {
  checkDiv(16, estimatedQuotient, zepsDiv_16s_Sfs, zepsDiv_16s_ISfs);
  // Exact halves, which the estimate's last bits decide, at every scale and in every rounding mode.
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const ScopedRounding scope(mode);
    for (int n = -5; n <= 15; ++n) {
      std::vector<int16_t> b, a;
      // An even divisor with an odd k gives a quotient of exactly k / 2, as in 21 / 14 = 1.5. The
      // filter below drops pairs whose dividend would not fit 16 bits.
      for (int divisor : {-21752, -30912, 3, 14, 254, -7, 30000})
        for (int k : {1, 3, -5, 7, 9, 21, -99, 3001})
          if (std::abs(int64_t{divisor} * k) / 2 <= INT16_MAX)
            b.push_back(int16_t(divisor)), a.push_back(int16_t(divisor * k / 2));
      b.push_back(-21752), a.push_back(-32628);
      // This quotient is 63 / 64, which turns into the half 31.5 at n = -5.
      b.push_back(-30912), a.push_back(-30429);
      const GuardedArray<int16_t> src1(b), src2(a), dst(b.size());
      ASSERT_EQ(zepsDiv_16s_Sfs(src1, src2, dst, dst.size(), n), StatusOk);
      EXPECT_TRUE(sameBits(dst, mapped([n](int16_t x, int16_t y) { return estimatedQuotient(x, y, n); }, b, a)))
          << "scale " << n;
    }
  }
}

/// val / x in blocks of eight from the estimate, refined twice without fused operations, and the last elements divided.
std::vector<uint16_t> reversedQuotients(const std::vector<uint16_t>& x, uint16_t val) {
  std::vector<uint16_t> q(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == 0 || val == 0) {
      // Zeros are settled before any estimate: 0 / x is 0, val / 0 saturates and 0 / 0 is 0.
      q[i] = x[i] ? 0 : saturatedBySign<uint16_t>(val);
      continue;
    }
    // With 19 elements the first 16 go through the estimate and the last 3 are divided, so the
    // same operands may round differently depending on their position.
    if (i >= x.size() / 8 * 8) {
      q[i] = rounded<uint16_t>(float(val) / x[i]);
      continue;
    }
    // With e = 1 - x * r, the true quotient is v * r / (1 - e). The two steps multiply v * r by (1
    // + e) and then by (1 + e * e), leaving a relative error near e^4 plus the rounding of each
    // operation. Regrouping the terms would change the last bits.
    const float v = val, r = estimate(x[i]), e = 1 - x[i] * r, first = v * r, second = first + e * first;
    q[i] = rounded<uint16_t>(second + e * e * second);
  }
  return q;
}

TEST(ScaledQuotient, OfA16BitConstantRefinesTheEstimateInBlocksOfEight) {
  for (int mode : {FE_TONEAREST, FE_UPWARD})
    for (uint16_t val : {0, 1, 7, 2295, 32768, 65535}) {
      const ScopedRounding scope(mode);
      for (const auto [len, placement] : everyShape()) {
        // Divisors of val's doubles make exact halves.
        auto x = extremesAndNoise<uint16_t>(len, 5);
        // For val = 2295 the divisor 270 gives 8.5; for val = 7 the divisor 2 gives 3.5.
        for (int i = 1; i < len; i += 3) x[i] = uint16_t(i % 5 == 1 ? 270 : 2 + i % 11);
        const GuardedArray<uint16_t> src(x, placement), dst(len, placement), srcDst(x, placement);
        // A single zero among the divisors turns the status into a warning, yet the whole array is
        // still written and compared below.
        const ZepsStatus status = std::ranges::count(x, 0) ? StatusDivByZeroWarning : StatusOk;
        ASSERT_EQ(zepsDivCRev_16u(src, val, dst, len), status);
        ASSERT_EQ(zepsDivCRev_16u_I(val, srcDst, len), status);
        const auto expected = reversedQuotients(x, val);
        ASSERT_TRUE(sameBits(dst, expected)) << len << ", " << val;
        ASSERT_TRUE(sameBits(srcDst, expected)) << len << ", " << val;
      }
    }
}

/// Blocks of four in which each two divisors share one division, and the last elements divided alone.
std::vector<int16_t> sharedQuotients(const std::vector<int16_t>& b, const std::vector<int32_t>& a, int n) {
  const double s = std::ldexp(1.0, -n);
  std::vector<int16_t> q(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    // Pairs elements 0 with 2 and 1 with 3 inside each block of four; index 5, for example, pairs
    // with 7.
    const size_t partner = i / 4 * 4 + (i + 2) % 4;
    // A zero partner counts as 1, so that it does not spoil the shared product for its neighbour.
    // The value 0 marks an element past the last full block, which has no partner.
    const double other = partner < b.size() / 4 * 4 ? (b[partner] ? b[partner] : 1) : 0;
    q[i] = b[i] == 0 ? saturatedBySign<int16_t>(a[i])
           : other   ? rounded<int16_t>(other * (s / (double(b[i]) * other)) * a[i])
                     : rounded<int16_t>(double(a[i]) / b[i] * s);
  }
  return q;
}

TEST(ScaledQuotient, Of32By16BitsSharesADivisionInBlocksOfFour) {
  const std::vector<int16_t> divisors = {10, 10, 38, 38, 10, 10, 38, 38, 10};
  const std::vector<int32_t> dividends = {7615, 7625, 57, 95, -7615, -7625, -57, -95, 7615};
  std::vector<int16_t> quotients(9);
  ASSERT_EQ(zepsDiv_32s16s_Sfs(divisors.data(), dividends.data(), quotients.data(), 9, 0), StatusOk);
  // 7615 / 10 comes out as 761.4999999999999 in a block, and as the exact half alone.
  EXPECT_THAT(quotients, testing::ElementsAre(761, 762, 2, 2, -761, -762, -2, -2, 762));
  EXPECT_EQ(quotients, sharedQuotients(divisors, dividends, 0));
  for (int current : {FE_TONEAREST, FE_UPWARD})
    for (int n : {-29, -16, -1, 0, 1, 15, 31}) {
      const ScopedRounding scope(current);
      for (const auto [len, placement] : everyShape()) {
        // Small divisors and their multiples make exact halves.
        auto b = extremesAndNoise<int16_t>(len, 3);
        for (int i = 0; i < len; i += 3) b[i] = int16_t(2 + i % 38);
        const auto a = extremesAndNoise<int32_t>(len, 4);
        const GuardedArray<int16_t> src1(b, placement), dst(len, placement);
        const GuardedArray<int32_t> src2(a, placement);
        const bool zero = std::count(b.begin(), b.end(), 0);
        ASSERT_EQ(zepsDiv_32s16s_Sfs(src1, src2, dst, len, n), zero ? StatusDivByZeroWarning : StatusOk);
        ASSERT_TRUE(sameBits(dst, sharedQuotients(b, a, n))) << len << " at " << n;
      }
    }
}

TEST(ScaledQuotient, ByAByteConstantTiesGoToEven) {
  // 183 / 122 is 1.5 and 91 / 14 is 6.5, so both land on the even neighbour.
  EXPECT_EQ(result(zepsDivC_8u_Sfs, 183, 122, 0), 2);
  EXPECT_EQ(result(zepsDivC_8u_Sfs, 91, 14, 0), 6);
}

TEST(ScaledQuotient, Of32BitsIsRoundedToADoubleFirst) {
  const auto expected = [](int32_t b, int32_t a, int n) {
    return b ? rounded<int32_t>(a * scale(n) / b) : saturatedBySign<int32_t>(a);
  };
  checkDiv(32, expected, zepsDiv_32s_Sfs, zepsDiv_32s_ISfs);
  // The true quotient lies about 2^-32 below 2^30 - 0.5, closer than a double can resolve at that
  // size. It becomes the half itself, and the tie goes to the even 2^30 instead of 2^30 - 1.
  EXPECT_EQ(result(zepsDiv_32s_Sfs, INT32_MAX, INT32_MAX - 1, -30), 1 << 30);
}

TEST(ScaledQuotient, InEachRoundingModeIgnoresTheCurrentOne) {
  const auto expected = [](auto b, auto a, ZepsRoundMode mode, int n) { return exactQuotient(b, a, n, mode); };
  for (int current : {FE_UPWARD, FE_DOWNWARD}) {
    const ScopedRounding scope(current);
    for (ZepsRoundMode mode : {RoundZero, RoundNear, RoundFin}) {
      forEachScale(16, [&](auto& shapes, int n) {
        Forms(shapes, true, expected, mode, n)(zepsDiv_Round_8u_Sfs, zepsDiv_Round_8u_ISfs, zepsDiv_Round_16u_Sfs,
                                               zepsDiv_Round_16u_ISfs, zepsDiv_Round_16s_Sfs, zepsDiv_Round_16s_ISfs);
      });
    }
  }
  // The quotient is exactly -0.5, which RoundFin takes away from zero.
  EXPECT_EQ(result(zepsDiv_Round_16s_Sfs, 1, INT16_MIN, RoundFin, 16), -1);
}

TEST(ScaledQuotient, InARoundingModeDropsItsFlagsWhereItHadToSetTheControl) {
  // Whether rounding a quotient is inexact under RoundZero, RoundNear and RoundFin, which adds a half to truncate.
  const struct {
    int dividend, divisor;
    // Indexed by the mode's value, so the columns must keep the order RoundZero, RoundNear,
    // RoundFin. For 7 / 2, adding the half gives exactly 4, hence no inexact flag in the last
    // column.
    bool inexact[3];
  } cases[] = {{7, 3, {true, true, true}},
               {7, 2, {true, true, false}},
               {6, 2, {false, false, true}},
               {6, 3, {false, false, true}},
               {65535, 65535, {false, false, true}}};
  constexpr int len = 19;
  for (const auto& each : cases) {
    const int dividend = each.dividend, divisor = each.divisor;
    const auto& inexact = each.inexact;
    const auto run = [&]<class T>(ZepsStatus divide(const T*, const T*, T*, int, ZepsRoundMode, int),
                                  ZepsRoundMode mode, uint32_t rounding, int n) {
      const GuardedArray<T> src1(std::vector<T>(len, divisor)), src2(std::vector<T>(len, dividend)), dst(len);
      return mxcsrAfter(rounding, [&] { divide(src1, src2, dst, len, mode, n); });
    };
    // 16u to nearest takes the estimate and its steps in blocks of eight, which raise the flags they raise.
    const bool estimateInexact =
        mxcsrAfter(mxcsr::toNearest,
                   [&] {
                     const __m128 d = _mm_set_ss(divisor), x = _mm_set_ss(dividend), r = _mm_rcp_ss(d);
                     const __m128 e = _mm_fnmadd_ss(d, r, _mm_set_ss(1)), first = _mm_mul_ss(r, x);
                     const __m128 second = _mm_fmadd_ss(e, first, first);
                     const float y = _mm_cvtss_f32(_mm_fmadd_ss(_mm_mul_ss(e, e), second, second));
                     // Volatile keeps the conversion, which may itself raise the flag, from being
                     // optimized away.
                     volatile int converted = _mm_cvtss_si32(_mm_set_ss(snapped(y)));
                     (void)converted;
                   }) &
        mxcsr::inexactFlag;
    for (uint32_t rounding : everyRounding)
      for (ZepsRoundMode mode : {RoundZero, RoundNear, RoundFin}) {
        // Whether the caller's rounding already is the one the mode needs. Truncating 7 / 2 keeps
        // the inexact flag if called under rounding toward zero and loses it if called under
        // rounding to nearest; RoundFin keeps it either way.
        const bool controlSet = rounding == (mode == RoundZero ? mxcsr::towardZero : mxcsr::toNearest);
        const auto kept = [&](bool estimated) {
          const bool raised = inexact[mode] || (estimated && mode == RoundNear && estimateInexact);
          return raised && (mode == RoundFin || controlSet) ? mxcsr::inexactFlag : 0;
        };
        const auto expect = [&](auto divide) {
          // The element types differ, so the pointer type alone identifies the 16u function.
          const bool estimated = std::same_as<decltype(divide), decltype(&zepsDiv_Round_16u_Sfs)>;
          EXPECT_EQ(run(divide, mode, rounding, 0), mxcsr::masks | rounding | kept(estimated))
              << dividend << " / " << divisor << ", mode " << mode << ", rounding " << std::hex << rounding;
          // Far below the quotients' range every nonzero one saturates, with nothing to round.
          EXPECT_EQ(run(divide, mode, rounding, -40), mxcsr::masks | rounding);
        };
        expect(zepsDiv_Round_8u_Sfs), expect(zepsDiv_Round_16u_Sfs), expect(zepsDiv_Round_16s_Sfs);
      }
  }
}

TEST(ScaledQuotient, RaisesNoFlagWhereNothingIsRounded) {
  // Below the scale factors at which a quotient is formed every nonzero one saturates; above them, in a rounding
  // mode, every quotient by a nonzero divisor is 0.
  constexpr int len = 37;
  const auto expectNoFlag = [&]<class T, class U>(std::vector<T> b, std::vector<U> a, auto divide, auto expected) {
    for (uint32_t rounding : everyRounding) {
      const GuardedArray<T> src1(b), dst(len);
      const GuardedArray<U> src2(a);
      // Equality with the masks and the caller's rounding checks two things at once: no flag was
      // raised and the control bits came back unchanged.
      EXPECT_EQ(mxcsrAfter(rounding, [&] { divide(src1.data(), src2.data(), dst.data()); }), mxcsr::masks | rounding)
          << "rounding " << std::hex << rounding;
      EXPECT_TRUE(sameBits(dst, mapped(expected, b, a)));
    }
  };
  const auto run = [&]<class T, class U>(ZepsStatus divide(const T*, const U*, T*, int, int), int n) {
    SCOPED_TRACE(n);
    expectNoFlag(
        extremesAndNoise<T>(len, 1), extremesAndNoise<U>(len, 2),
        [&](const T* b, const U* a, T* dst) { divide(b, a, dst, len, n); },
        [&](T b, U a) { return exactQuotient<T>(b, a, n, RoundNear); });
  };
  const auto runC = [&]<class T>(ZepsStatus divide(const T*, T, T*, int, int), int n) {
    for (T val : {T(3), T(-7), maxOf<T>}) {
      SCOPED_TRACE(n);
      expectNoFlag(
          std::vector<T>(len, val), extremesAndNoise<T>(len, 2),
          [&](const T*, const T* a, T* dst) { divide(a, val, dst, len, n); },
          [&](T b, T a) { return exactQuotient<T>(b, a, n, RoundNear); });
    }
  };
  const auto runRound = [&]<class T>(ZepsStatus divide(const T*, const T*, T*, int, ZepsRoundMode, int), int n,
                                     ZepsRoundMode mode) {
    SCOPED_TRACE(n);
    expectNoFlag(
        extremesAndNoise<T>(len, 1), extremesAndNoise<T>(len, 2),
        [&](const T* b, const T* a, T* dst) { divide(b, a, dst, len, mode, n); },
        [&](T b, T a) { return exactQuotient<T>(b, a, n, mode); });
  };
  for (int below : {0, -9, INT_MIN / 2}) {
    // For 8u the smallest nonzero quotient is 1 / 255, and 2^16 / 255 is about 257, already past
    // 255. The other limits follow from their own widths in the same way.
    run(zepsDiv_8u_Sfs, below - 16), run(zepsDiv_16u_Sfs, below - 32), run(zepsDiv_16s_Sfs, below - 31);
    run(zepsDiv_32s_Sfs, below - 63), run(zepsDiv_32s16s_Sfs, below - 30);
    runC(zepsDivC_8u_Sfs, below - 16), runC(zepsDivC_16u_Sfs, below - 32), runC(zepsDivC_16s_Sfs, below - 31);
  }
  for (ZepsRoundMode mode : {RoundZero, RoundNear, RoundFin})
    for (int above : {1, 20, INT_MAX / 2}) {
      // One step past the width suffices: 255 / 2^9 is just under a half. For 16s, a scale factor
      // of 16 would still let -32768 / 1 reach -0.5, which RoundFin takes to -1.
      runRound(zepsDiv_Round_8u_Sfs, above + 8, mode), runRound(zepsDiv_Round_16u_Sfs, above + 16, mode);
      runRound(zepsDiv_Round_16s_Sfs, above + 16, mode);
    }
}

TEST(ScaledQuotient, OtherwiseFollowsTheCurrentMode) {
  const ScopedRounding upward(FE_UPWARD);
  EXPECT_EQ(result(zepsDiv_16s_Sfs, 10, 21, 0), 3);
  // A scale factor of 16 is outside the estimate's range of -5 to 15, so the exact path rounds to
  // nearest and gives 0 even though the current mode is upward.
  EXPECT_EQ(result(zepsDiv_16s_Sfs, 10, 21, 16), 0);
  EXPECT_EQ(result(zepsDiv_32s_Sfs, 1, 1, 32), 1);
  EXPECT_EQ(result(zepsDiv_32s_Sfs, 1, 1, 33), 0);
  // A reciprocal rounded up lifts an exact quotient; a 16u divisor of 1 only scales, with ties to even.
  EXPECT_EQ(result(zepsDivC_16s_Sfs, 3, 3, 0), 2);
  EXPECT_EQ(result(zepsDivC_16u_Sfs, 3, 3, 0), 2);
  // 10 / 2 / 2 is 2.5 and goes up to 3, while the same 2.5 from a divisor of 1 in the next check
  // goes to the even 2.
  EXPECT_EQ(result(zepsDivC_16u_Sfs, 10, 2, 1), 3);
  EXPECT_EQ(result(zepsDivC_16u_Sfs, 5, 1, 1), 2);
}

TEST(ScaledQuotient, ByAConstantUsesItsRoundedReciprocal) {
  checkScaledForms(
      16, [](int16_t x, int16_t val, int n) { return rounded<int16_t>(x * (float(scale(n)) / val)); }, zepsDivC_16s_Sfs,
      zepsDivC_16s_ISfs);
  checkScaledForms(
      16, [](uint16_t x, uint16_t val, int n) { return rounded<uint16_t>(x * (scale(n) / val)); }, zepsDivC_16u_Sfs,
      zepsDivC_16u_ISfs);
  EXPECT_EQ(result(zepsDivC_16s_Sfs, 183, 122, 0), 1);
  EXPECT_EQ(result(zepsDivC_16u_Sfs, 147, 98, 0), 1);
}

TEST(ScaledQuotient, Complex) {
  checkDiv(24, complexQuotient, zepsDiv_16sc_Sfs, zepsDiv_16sc_ISfs);
  checkScaledForms(24, reversed(complexQuotient), zepsDivC_16sc_Sfs, zepsDivC_16sc_ISfs);
  constexpr ZepsComplex16s least{INT16_MIN, INT16_MIN};
  // The real part of the numerator and |b|^2 are both 2^31, one more than a signed 32-bit integer
  // holds.
  EXPECT_EQ(exact(result(zepsDiv_16sc_Sfs, least, least, 0)), ExactComplex(1, 0));
  // The exact parts are -20.5 and -91.5. The second ends at -91 instead of the even -92, because
  // the rounded factor 1 / 392 leaves the product short of the half.
  EXPECT_EQ(exact(result(zepsDiv_16sc_Sfs, {14, -14}, {-1568, -994}, 0)), ExactComplex(-20, -91));
  EXPECT_EQ(exact(result(zepsDiv_16sc_Sfs, {1, 32767}, {1, 0}, -33)), ExactComplex(8, -32768));
  // The real part cancels exactly, 3003 - 3003, so even a scale-up by 2^50 leaves it at 0 while
  // the imaginary part saturates.
  EXPECT_EQ(exact(result(zepsDivC_16sc_Sfs, {3003, -1001}, {1, 3}, -50)), ExactComplex(0, -32768));
}

TEST(ScaledQuotient, Of64Bits) {
  const struct {
    int64_t x, val;
    int n;
    int64_t expected;
  } cases[] = {
      {3, 2, 0, 2},
      {5, 2, 0, 2},
      {9, 6, 0, 1},
      {1000, -7, -3, -1143},
      {INT64_MAX, 1, 0, INT64_MAX},
      {INT64_MAX - 2, -1, 1, -(INT64_MAX / 2 - 1)},
      {INT64_MIN, -1, 0, INT64_MAX},
      {INT64_MIN, INT64_MIN, 0, 1},
      {INT64_MIN, INT64_MIN, 2, 0},
      {999'999'999'999'999'999, 3, 0, 333'333'333'333'333'333},
      {7, 3, INT_MAX, 0},
      {-1, INT64_MAX, INT_MIN, INT64_MIN},
      {5, 0, 99, INT64_MAX},
      {-5, 0, 0, INT64_MIN},
      {0, 0, 0, 0},
  };
  // The bindings are copies, which lets the in-place call overwrite x without touching the table.
  for (auto [x, val, n, expected] : cases) {
    EXPECT_EQ(zepsDivC_64s_ISfs(val, &x, 1, n), val ? StatusOk : StatusDivByZeroWarning);
    EXPECT_EQ(x, expected) << "by " << val << " at " << n;
  }
}

}  // namespace
}  // namespace q3::test
