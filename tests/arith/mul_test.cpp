/*
 * Checks products, sums of products and some quotients by a constant against models that compute
 * one element at a time. For integers with a scale factor n, `product` forms the exact product,
 * divides it by 2^n, rounds to nearest with ties to even and saturates; 32-bit products of two
 * arrays pass through a double first. The broad tests hand such a model and the functions to the
 * form checkers, which supply lengths, placements and scales. The others use fixed operands where
 * one rounding too many, a changed rounding mode, a raised flag or a forbidden memory access would
 * show.
 */
#include "forms.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

// The result type is that of b, so a uint16_t times an int16_t saturates as int16_t. Int128 keeps
// the sums of the complex case exact: with 32-bit parts at INT32_MIN the imaginary part is 2^63,
// one more than an int64_t holds.
const auto product = []<class T>(auto a, T b, int n) {
  if constexpr (ComplexElement<T>) {
    return T{exactScaled<Real<T>>(Int128{a.re} * b.re - Int128{a.im} * b.im, n),
             exactScaled<Real<T>>(Int128{a.re} * b.im + Int128{a.im} * b.re, n)};
  } else {
    return exactScaled<T>(Int128{a} * b, n);
  }
};

/// The exact value rounded to a double, and then scaled.
int32_t scaledViaDouble(int64_t x, int n) { return exactScaled<int32_t>(Int128(double(x)), n); }

TEST(ScaledProduct, OfTwoArrays) {
  checkScaledForms(16, product, zepsMul_8u_Sfs, zepsMul_8u_ISfs, zepsMul_16u_Sfs, zepsMul_16u_ISfs, zepsMul_16s_Sfs,
                   zepsMul_16s_ISfs, zepsMul_16u16s_Sfs, zepsMul_16sc_Sfs, zepsMul_16sc_ISfs);
  // The sources are 16 bits wide but the result has 32, so both factors are widened first to make
  // `product` saturate to int32_t.
  checkScaledForms(
      16, [](int32_t a, int32_t b, int n) { return product(a, b, n); }, zepsMul_16s32s_Sfs);
  checkScaledForms(32, product, zepsMul_32sc_Sfs, zepsMul_32sc_ISfs);
  // a * b is at most 2^62 and fits int64_t; the double then keeps 53 bits of it, which is the
  // first of two roundings.
  checkScaledForms(
      32, [](int64_t a, int64_t b, int n) { return scaledViaDouble(a * b, n); }, zepsMul_32s_Sfs, zepsMul_32s_ISfs);
}

TEST(ScaledProduct, WithAConstant) {
  checkScaledForms(16, product, zepsMulC_8u_Sfs, zepsMulC_8u_ISfs, zepsMulC_16u_Sfs, zepsMulC_16u_ISfs,
                   zepsMulC_16s_Sfs, zepsMulC_16s_ISfs, zepsMulC_16sc_Sfs, zepsMulC_16sc_ISfs);
  // With a constant, 32-bit products are rounded only once, unlike those of two arrays above, so
  // the plain `product` is the model here.
  checkScaledForms(32, product, zepsMulC_32s_Sfs, zepsMulC_32s_ISfs, zepsMulC_32s_Sfs_L, zepsMulC_32s_ISfs_L,
                   zepsMulC_32sc_Sfs, zepsMulC_32sc_ISfs);
  checkScaledForms(64, product, zepsMulC_64s_ISfs);
}

// Squaring (-2^15, -2^15) gives the imaginary part 2^30 + 2^30 = 2^31, one above INT32_MAX; no
// other pair of 16-bit elements reaches it. For 32-bit parts the same happens at 2^63. A sum that
// wrapped would come out negative. The scales run from full saturation to 0: for 16 bits, 2^31
// gives 1 at n = 31 and, as a tie, 0 at n = 32.
TEST(ScaledProduct, TheOneComplexProductThatOverflowsItsLane) {
  constexpr ZepsComplex16s least16{INT16_MIN, INT16_MIN};
  constexpr ZepsComplex32s least32{INT32_MIN, INT32_MIN};
  for (int n = -33; n <= 65; ++n) {
    EXPECT_EQ(exact(result(zepsMul_16sc_Sfs, least16, least16, n)), exact(product(least16, least16, n))) << n;
    EXPECT_EQ(exact(result(zepsMul_32sc_Sfs, least32, least32, n)), exact(product(least32, least32, n))) << n;
  }
}

TEST(ScaledProduct, ByTheConstantWhoseProductCanOverflowItsLane) {
  const auto check = [](auto mulC, auto mulCInPlace, auto least) {
    using T = decltype(least);
    auto x = extremesAndNoise<T>(37, 5);
    // Times the least constant, x[3] gives the overflowing 2^31 (16-bit case), x[4] the real part
    // 2^31 - 2^15 just below the limit, x[5] the constant itself, and x[6] the real part 32768,
    // which saturates at scale 0.
    x[3] = least, x[4] = {minOf<Real<T>>, maxOf<Real<T>>}, x[5] = {1, 0}, x[6] = {0, 1};
    for (int n = -33; n <= 65; ++n) {
      // The arrays are built anew for each scale because the in-place call overwrites its source.
      const GuardedArray<T> src(x), dst(x.size()), srcDst(x);
      ASSERT_EQ(mulC(src, least, dst, x.size(), n), StatusOk);
      ASSERT_EQ(mulCInPlace(least, srcDst, x.size(), n), StatusOk);
      const auto expected = exact(mapped([n, least](T a) { return product(a, least, n); }, x));
      EXPECT_EQ(exact(dst.values()), expected) << n;
      EXPECT_EQ(exact(srcDst.values()), expected) << n;
    }
  };
  check(zepsMulC_16sc_Sfs, zepsMulC_16sc_ISfs, ZepsComplex16s{INT16_MIN, INT16_MIN});
  check(zepsMulC_32sc_Sfs, zepsMulC_32sc_ISfs, ZepsComplex32s{INT32_MIN, INT32_MIN});
}

TEST(ScaledProduct, ByOneAtScaleZeroLeavesAReadOnlyArrayUntouched) {
  const auto untouched = []<class T, class Length>(ZepsStatus (*call)(T, T*, Length, int)) {
    constexpr int len = 37;
    const auto x = extremesAndNoise<T>(len);
    const GuardedArray array(x);
    // From here any store faults, even one that writes back the value already there, so the calls
    // below must return without writing.
    array.makeReadOnly();
    EXPECT_EQ(call(1, array, len, 0), StatusOk);
    EXPECT_TRUE(sameBits(array, x));
  };
  untouched(zepsMulC_8u_ISfs);
  untouched(zepsMulC_16u_ISfs);
  untouched(zepsMulC_32s_ISfs);
  untouched(zepsMulC_32s_ISfs_L);
  untouched(zepsMulC_64s_ISfs);
  untouched(zepsDivC_16u_ISfs);
  untouched(zepsDivC_64s_ISfs);
}

TEST(ScaledProduct, ReadsNoSourceWhereEveryResultIsZero) {
  constexpr int len = 37;
  // A source of no elements at the end of its page: any read of it faults.
  const GuardedArray<uint8_t> unreadable8(0);
  const GuardedArray<int16_t> unreadable16(0);
  const GuardedArray<uint16_t> unreadable16u(0);
  const GuardedArray<int32_t> unreadable32(0);
  const GuardedArray<ZepsComplex16s> unreadable16sc(0);
  const GuardedArray<ZepsComplex32s> unreadable32sc(0);
  // `type` is passed only for its type; `call` receives the destination and binds the other
  // arguments itself.
  const auto zeros = [&](auto call, auto type) {
    using T = decltype(type);
    const GuardedArray<T> dst(len);
    EXPECT_EQ(call(dst.data()), StatusOk);
    EXPECT_TRUE(sameBits(dst, std::vector<T>(len)));
  };
  // Each scale is the first at which the largest product rounds to 0. For 16s that is 2^30 / 2^31,
  // a tie that goes to the even 0, while 30 would still give 1. For 8u, 255 * 255 / 2^17 is about
  // 0.496, while 2^16 would give 0.99 and so 1.
  zeros([&](auto dst) { return zepsMul_16s_Sfs(unreadable16, unreadable16, dst, len, 31); }, int16_t{});
  zeros([&](auto dst) { return zepsMul_8u_Sfs(unreadable8, unreadable8, dst, len, 17); }, uint8_t{});
  zeros([&](auto dst) { return zepsMul_16u_Sfs(unreadable16u, unreadable16u, dst, len, 33); }, uint16_t{});
  zeros([&](auto dst) { return zepsMul_16u16s_Sfs(unreadable16u, unreadable16, dst, len, 32); }, int16_t{});
  zeros([&](auto dst) { return zepsMul_16sc_Sfs(unreadable16sc, unreadable16sc, dst, len, 32); }, ZepsComplex16s{});
  zeros([&](auto dst) { return zepsMul_32sc_Sfs(unreadable32sc, unreadable32sc, dst, len, 64); }, ZepsComplex32s{});
  // A zero constant gives zeros at any scale, even at -100, where any other product would
  // saturate.
  for (int n : {-100, 0, 5}) {
    zeros([&](auto dst) { return zepsMulC_16s_Sfs(unreadable16, 0, dst, len, n); }, int16_t{});
    zeros([&](auto dst) { return zepsMulC_8u_Sfs(unreadable8, 0, dst, len, n); }, uint8_t{});
    zeros([&](auto dst) { return zepsMulC_16u_Sfs(unreadable16u, 0, dst, len, n); }, uint16_t{});
    zeros([&](auto dst) { return zepsMulC_32s_Sfs(unreadable32, 0, dst, len, n); }, int32_t{});
  }
  zeros([&](auto dst) { return zepsMulC_16s_Sfs(unreadable16, 7, dst, len, 31); }, int16_t{});
  zeros([&](auto dst) { return zepsMulC_8u_Sfs(unreadable8, 7, dst, len, 17); }, uint8_t{});
  zeros([&](auto dst) { return zepsMulC_32s_Sfs(unreadable32, 7, dst, len, 63); }, int32_t{});
  zeros([&](auto dst) { return zepsMulC_16sc_Sfs(unreadable16sc, {1, 2}, dst, len, 32); }, ZepsComplex16s{});
  zeros([&](auto dst) { return zepsMulC_32sc_Sfs(unreadable32sc, {1, 2}, dst, len, 64); }, ZepsComplex32s{});
  // So do the quotients by a constant above the scales at which one can be 1.
  zeros([&](auto dst) { return zepsDivC_8u_Sfs(unreadable8, 1, dst, len, 9); }, uint8_t{});
  // -32768 / -1 is 32768, and divided by 2^16 that is a tie, which goes to 0; at scale 15 it would
  // be 1.
  zeros([&](auto dst) { return zepsDivC_16s_Sfs(unreadable16, -1, dst, len, 16); }, int16_t{});
  zeros([&](auto dst) { return zepsDivC_16u_Sfs(unreadable16u, 1, dst, len, 17); }, uint16_t{});
  zeros([&](auto dst) { return zepsDivC_16sc_Sfs(unreadable16sc, {1, 0}, dst, len, 16); }, ZepsComplex16s{});
}

TEST(ScaledProduct, Of32BitsRoundsTwiceToNearestInAnyMode) {
  const ScopedRounding upward(FE_UPWARD);
  // The product is 2^61 + 2^31 + 2. Doubles of that size are 512 apart, so the 2 is lost to
  // nearest and the tie 2^29 + 0.5 goes to the even 2^29. Rounding up to a double would give 2^29
  // + 1, and so does the single rounding with a constant on the next line.
  EXPECT_EQ(result(zepsMul_32s_Sfs, 2147418114, 1073774593, 32), 536870912);
  EXPECT_EQ(result(zepsMulC_32s_Sfs, 2147418114, 1073774593, 32), 536870913);
  EXPECT_EQ(result(zepsMul_32s_Sfs, 5, 1, 1), 2);
  // The whole sum is 2^60 + 2^30 + 1. The double drops the 1, which leaves the tie 2^29 + 0.5 and
  // so 2^29, although the caller's mode is upward.
  int32_t factor = 1 << 30, sum = factor + 1;
  ASSERT_EQ(zepsAddProduct_32s_Sfs(&factor, &factor, &sum, 1, 31), StatusOk);
  EXPECT_EQ(sum, 536870912);
}

TEST(ScaledProduct, RoundingToNearestKeepsTheFlagsItRaises) {
  // 21 / 2 rounds to an integer, which is inexact; 21 does not.
  constexpr int len = 19;
  const std::vector<int32_t> threes(len, 3), sevens(len, 7), zeros(len, 0);
  const std::vector<float> values(len, 21);
  const std::function<void(int)> calls[] = {
      [&](int n) { zepsMul_32s_Sfs(GuardedArray(threes), GuardedArray(sevens), GuardedArray<int32_t>(len), len, n); },
      [&](int n) { zepsMul_32s_ISfs(GuardedArray(threes), GuardedArray(sevens), len, n); },
      [&](int n) { zepsAddProduct_32s_Sfs(GuardedArray(threes), GuardedArray(sevens), GuardedArray(zeros), len, n); },
      [&](int n) { zepsMulC_32f16s_Sfs(GuardedArray(values), 1, GuardedArray<int16_t>(len), len, n); }};
  for (uint32_t rounding : everyRounding)
    for (size_t call = 0; call < std::size(calls); ++call) {
      // The masks and the caller's rounding mode must come back unchanged. At scale 1 the inexact
      // flag must be there as well, so a function that sets its own mode may not restore the
      // register in a way that drops flags.
      EXPECT_EQ(mxcsrAfter(rounding, [&] { calls[call](0); }), mxcsr::masks | rounding) << call;
      EXPECT_EQ(mxcsrAfter(rounding, [&] { calls[call](1); }), mxcsr::masks | rounding | mxcsr::inexactFlag) << call;
    }
}

TEST(ScaledProduct, Of32BitsRaisesNoFlagWhereNothingIsRounded) {
  // Without a scale the exact products saturate; far below and far above it every result saturates or is 0.
  constexpr int len = 37;
  const auto a = extremesAndNoise<int32_t>(len, 1), b = extremesAndNoise<int32_t>(len, 2);
  const auto c = extremesAndNoise<int32_t>(len, 3);
  for (uint32_t rounding : everyRounding) {
    // At -32 any nonzero product is past the limits of int32_t. At 63 the largest, 2^62, is a tie
    // that becomes 0.
    for (int n : {0, -32, -40, INT_MIN, 63, 64, INT_MAX}) {
      const GuardedArray<int32_t> src1(a), src2(b), dst(len), srcDst(b);
      EXPECT_EQ(mxcsrAfter(rounding, [&] { zepsMul_32s_Sfs(src1, src2, dst, len, n); }), mxcsr::masks | rounding) << n;
      EXPECT_EQ(mxcsrAfter(rounding, [&] { zepsMul_32s_ISfs(src1, srcDst, len, n); }), mxcsr::masks | rounding) << n;
      // One rounding suffices as the model, since at these scales going through a double changes
      // no result.
      EXPECT_TRUE(sameBits(dst, mapped([n](int64_t x, int64_t y) { return exactScaled<int32_t>(x * y, n); }, a, b)));
    }
    // The sum can reach 2^62 + 2^31, which is above one half at scale 63, so the scales that give
    // only zeros start at 64 here. At -31 a sum of 1 already saturates and -1 becomes INT32_MIN
    // exactly.
    for (int n : {-31, -40, INT_MIN, 64, INT_MAX}) {
      const GuardedArray<int32_t> src1(a), src2(b), sum(c);
      EXPECT_EQ(mxcsrAfter(rounding, [&] { zepsAddProduct_32s_Sfs(src1, src2, sum, len, n); }), mxcsr::masks | rounding)
          << n;
      const auto expected = [n](int64_t x, int64_t y, int64_t z) { return exactScaled<int32_t>(x * y + z, n); };
      EXPECT_TRUE(sameBits(sum, mapped(expected, a, b, c))) << n;
    }
  }
}

TEST(ScaledProduct, Of64BitsRoundsTheWholeProduct) {
  // 2^65 + 1 and (2^36 + 1)(2^63 - 2^27 + 1) = 2^99 + 2^63 - 2^27 + 2^36 + 1 lie just above a half.
  const struct {
    int64_t val, x;
    int n;
    int64_t expected;
  } cases[] = {
      {131, 281629680514649643, 66, 1},
      {131, -281629680514649643, 66, -1},
      {68719476737, 9223372036720558081, 100, 1},
      {-68719476737, 9223372036720558081, 100, -1},
      {1, 3, 1, 2},
      {INT64_MIN, INT64_MIN, 126, 1},
      {INT64_MIN, INT64_MIN, 127, 0},
  };
  // In the products near a half, the high 64 bits alone make an exact tie, 2 of 4 or 2^35 of 2^36,
  // which would go to 0; only the low 64 bits show that the value lies above it. INT64_MIN squared
  // is 2^126, so scale 126 gives 1 and 127 a true tie, 0.
  for (auto [val, x, n, expected] : cases) {
    int64_t array[] = {x, x, x};
    ASSERT_EQ(zepsMulC_64s_ISfs(val, array, 3, n), StatusOk);
    EXPECT_THAT(array, testing::Each(expected)) << val << " * " << x << " at " << n;
  }
  // The double constant 2^36 + 1 reaches the same product, and the quotient of 7 * 2^59 by 7 * 2^60, exactly one
  // half, comes out just above it through the reciprocal of 7, rounded up.
  int64_t x = 9223372036720558081;
  ASSERT_EQ(zepsMulC_64f64s_ISfs(0x1.000000001p36, &x, 1, 100), StatusOk);
  EXPECT_EQ(x, 1);
  x = 4035225266123964416;
  ASSERT_EQ(zepsDivC_64s_ISfs(7, &x, 1, 60), StatusOk);
  EXPECT_EQ(x, 1);
}

// The constant is scaled without losing bits of x: 1.25 at scale -2 multiplies by 5, and the
// smallest subnormal at -1074 by 1, both with results beyond the 53 bits of a double. Infinity
// counts as 2^1024, so scale 1024 returns x itself, while NaN gives INT64_MIN. Ties go to even,
// 2.5 to 2 and -1.5 to -2.
TEST(ScaledProduct, Of64BitsWithADouble) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    double val;
    int n;
    int64_t x, expected;
  } cases[] = {
      {0.5, 0, 5, 2},
      {0.5, 0, -3, -2},
      {-1, 0, INT64_MIN, INT64_MAX},
      {1.25, -2, INT64_MAX / 5, INT64_MAX / 5 * 5},
      {-0.0, -9, 7, 0},
      {tiny, -1074, INT64_MAX - 1, INT64_MAX - 1},
      {std::bit_cast<double>(0x000090000012CD94), 0, 7, 0},
      {INFINITY, 1024, -7, -7},
      {NAN, 0, 7, INT64_MIN},
      {1, INT_MAX, 7, 0},
      {1e300, INT_MIN, 7, INT64_MAX},
  };
  for (auto [val, n, x, expected] : cases) {
    ASSERT_EQ(zepsMulC_64f64s_ISfs(val, &x, 1, n), StatusOk);
    EXPECT_EQ(x, expected) << val << " at " << n;
  }
}

TEST(UnscaledProduct, SaturatesOrWidens) {
  checkForms([](int16_t a, int16_t b) { return product(a, b, 0); }, zepsMul_16s, zepsMul_16s_I, zepsMulC_16s_I);
  checkForms(std::multiplies{}, zepsMul_8u16u, zepsMul_16s32f);
  const ScopedRounding upward(FE_UPWARD);
  // 32767 squared is 2^30 - 2^16 + 1, and floats of that size are 64 apart. The conversion follows
  // the caller's mode, so upward the 1 becomes 64, where to nearest it would vanish.
  EXPECT_EQ(result(zepsMul_16s32f, 32767, 32767), 0x1p30f - 0x1p16f + 64);
}

// a.im times a part of b is rounded on its own, and a.re times a part of b is fused with it. The
// factors are therefore not interchangeable: exchanging them changes which product of the
// imaginary part is rounded first, and so possibly its last bit.
const auto floatProduct = []<class T>(T a, T b) {
  if constexpr (ComplexElement<T>) return T{std::fma(a.re, b.re, -(a.im * b.im)), std::fma(a.re, b.im, a.im * b.re)};
  else return a * b;
};

TEST(FloatProduct, FusesTheRealPartOfTheFirstFactor) {
  checkForms(floatProduct, zepsMul_32f, zepsMul_32f_I, zepsMul_64f, zepsMul_64f_I, zepsMul_32fc, zepsMul_32fc_I,
             zepsMul_64fc, zepsMul_64fc_I);
  // The constant takes the place of the first factor here, so its real part is the fused one;
  // hence the exchanged operands.
  checkForms(reversed(floatProduct), zepsMulC_32fc, zepsMulC_32fc_I, zepsMulC_32fc_L, zepsMulC_32fc_I_L, zepsMulC_64fc,
             zepsMulC_64fc_I, zepsMulC_64fc_L, zepsMulC_64fc_I_L);
  // A real factor multiplies each part once. Treating it as a complex number with imaginary part 0
  // would turn an infinite part into NaN through 0 * infinity.
  checkForms(
      [](float a, ZepsComplex32f b) {
        return ZepsComplex32f{a * b.re, a * b.im};
      },
      zepsMul_32f32fc, zepsMul_32f32fc_I);
  // A complex 1 is no copy: 0 * infinity is NaN, and -0 + 0 is +0.
  EXPECT_TRUE(std::isnan(result(zepsMulC_32fc, {1, INFINITY}, {1, 0}).re));
  EXPECT_EQ(bits(result(zepsMulC_64fc, {2, -0.0}, {1, 0}).im), 0);
}

TEST(FloatProduct, ARealZeroClearsAndARealOneCopies) {
  checkForms([](auto x, auto val) { return val == 0 ? 0 : x * val; }, zepsMulC_32f, zepsMulC_32f_I, zepsMulC_32f_L,
             zepsMulC_64f, zepsMulC_64f_I, zepsMulC_64f_L, zepsMulC_64f_I_L);
  // A zero constant of either sign stores +0 even for NaN, where a multiplication would give NaN.
  EXPECT_EQ(bits(result(zepsMulC_64f, NAN, -0.0)), 0);
  // This is a signaling NaN. Multiplying it by 1 would set its quiet bit, so the unchanged bits
  // show a copy.
  EXPECT_EQ(bits(result(zepsMulC_32f, std::bit_cast<float>(0x7F800001), 1)), 0x7F800001);
}

TEST(FloatProduct, Into16Bits) {
  const auto rounded = [](float x) { return std::nearbyint(std::clamp(x, -32768.0f, 32767.0f)); };
  // A product of 2^31 or more in magnitude, or NaN, gives -32768 whatever its sign; smaller ones
  // saturate on their own side, so 1e5 gives 32767.
  checkForms([&](float x, float val) { return std::abs(x * val) < 0x1p31f ? rounded(x * val) : -32768; },
             zepsMulC_Low_32f16s);
  for (int n : {0, 1, -11, 200}) {
    const auto expected = [&](float x, float val, int n) {
      // The scale goes into the constant first, as a float and with n capped at 126. Only if that
      // overflows is the product taken in double, where 0 * 2^150 stays 0 instead of becoming NaN,
      // which would give 32767.
      const float factor = std::ldexp(val, -std::min(n, 126));
      const float scaled = std::isinf(factor) ? std::ldexp(double{x} * val, -n) : x * factor;
      return std::isnan(scaled) ? 32767 : rounded(scaled);
    };
    Forms(everyShape(), false, expected, n)(zepsMulC_32f16s_Sfs);
  }
  EXPECT_EQ(result(zepsMulC_32f16s_Sfs, 0, 0x1p100f, -50), 0);
  EXPECT_EQ(result(zepsMulC_32f16s_Sfs, 0x1p-140f, 0x1p100f, -50), 1024);
  // The result 128 is 2^-120 * 2^127, so the lowest scale acts as a factor of 2^127.
  EXPECT_EQ(result(zepsMulC_32f16s_Sfs, 0x1p-120f, 1, INT_MIN), 128);

  {
    // The scale is folded into the constant in the caller's mode: upward, the subnormal factor lifts this half to 1.
    const ScopedRounding upward(FE_UPWARD);
    // The constant divided by 4 is 2^-128 + 2^-151, and subnormal floats are 2^-149 apart. Upward
    // it becomes 2^-128 + 2^-149, which times 2^127 is just above 0.5; to nearest it would be
    // exactly 0.5 and give 0.
    EXPECT_EQ(result(zepsMulC_32f16s_Sfs, 0x1p127f, 0x1.000002p-126f, 2), 1);
  }
  const ScopedRounding towardZero(FE_TOWARDZERO);
  // The scaled form rounds to the nearest integer in any mode, whereas the Low form follows the
  // caller's mode and truncates here.
  EXPECT_EQ(result(zepsMulC_32f16s_Sfs, 2.7f, 1, 0), 3);
  EXPECT_EQ(result(zepsMulC_Low_32f16s, 2.7f, 1), 2);
}

/// The second argument is an array or a constant.
template <class T, class Second, class Sum, class Expected, class... Scale>
void checkAddProduct(ZepsStatus (*function)(const T*, Second, Sum*, int, Scale...), Expected expected,
                     const std::vector<Shape>& shapes, Scale... scale) {
  const auto data = []<class U>(U, int len, int seed) {
    return std::integral<U> ? extremesAndNoise<U>(len, seed) : noise<U>(len, seed);
  };
  for (const auto [len, placement] : shapes) {
    // For a constant, b repeats a[0], so that the model sees the same pairs as the function; this
    // needs a length of at least 1.
    const auto a = data(T{}, len, 1), b = std::is_pointer_v<Second> ? data(T{}, len, 2) : std::vector(len, a[0]);
    const auto c = data(Sum{}, len, 3);
    const GuardedArray<T> src1(a, placement), src2(b, placement);
    const GuardedArray<Sum> sum(c, placement);
    if constexpr (std::is_pointer_v<Second>) ASSERT_EQ(function(src1, src2, sum, len, scale...), StatusOk);
    else ASSERT_EQ(function(src1, b[0], sum, len), StatusOk);
    // The model reads c, the sums from before the call, because the function has overwritten
    // `sum`.
    ASSERT_TRUE(sameBits(sum, mapped([&](T x, T y, Sum z) { return expected(x, y, z, scale...); }, a, b, c)));
  }
}

TEST(AddProduct, ScalesTheWholeSum) {
  // a * b + c is at most 2^62 + 2^31 in magnitude and so is exact in int64_t. The sum is scaled as
  // a whole: rounding the product before adding c could give another result.
  const auto exactSum = []<class T>(int64_t a, int64_t b, T c, int n) { return exactScaled<T>(a * b + c, n); };
  const auto viaDouble = [](int64_t a, int64_t b, int64_t c, int n) { return scaledViaDouble(a * b + c, n); };
  forEachScale(32, [&](auto& shapes, int n) {
    SCOPED_TRACE(n);
    checkAddProduct(zepsAddProduct_16s_Sfs, exactSum, shapes, n);
    checkAddProduct(zepsAddProduct_16s32s_Sfs, exactSum, shapes, n);
    checkAddProduct(zepsAddProduct_32s_Sfs, viaDouble, shapes, n);
  });
}

TEST(AddProduct, FusesTheRealPartOfTheFirstFactor) {
  // The products with a.re are fused into the old sum first, and those with a.im are rounded
  // separately and then applied. This order differs from that of floatProduct and decides the last
  // bits.
  const auto fused = []<class T>(T a, T b, T c) {
    if constexpr (ComplexElement<T>)
      return T{std::fma(a.re, b.re, c.re) - a.im * b.im, std::fma(a.re, b.im, c.im) + a.im * b.re};
    else return std::fma(a, b, c);
  };
  checkAddProduct(zepsAddProduct_32f, fused, everyShape());
  checkAddProduct(zepsAddProduct_64f, fused, everyShape());
  checkAddProduct(zepsAddProduct_32fc, fused, everyShape());
  checkAddProduct(zepsAddProduct_64fc, fused, everyShape());
  checkAddProduct(zepsAddProductC_32f, fused, everyShape());
  checkAddProduct(zepsAddProductC_64f, fused, everyShape());
}

}  // namespace
}  // namespace q3::test
