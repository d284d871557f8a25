/*
 * Compares element-wise addition, subtraction and absolute value with scalar models of a single
 * element. Tests hand a model to a shared checker together with the functions that must agree with
 * it, and a few results stand as literals. Integer sums and differences are formed in 128 bits and
 * left to exactScaled for scaling and narrowing, while float models apply one operation to each
 * part. The order of operands matters: zepsSub takes its first array from its second, so its model
 * is reversed.
 */
#include "forms.hpp"

namespace q3::test {
namespace {

// Widening `a` before the addition keeps even UINT64_MAX + UINT64_MAX = 2^65 - 2 exact. The pack
// passes on a scale factor alone or one followed by a rounding mode.
const auto sum = partwise([]<class T>(T a, T b, auto... scaling) { return exactScaled<T>(Int128{a} + b, scaling...); });
// First minus second in 128 bits, so that unsigned 3 - 5 stays -2 until exactScaled narrows it.
const auto difference = partwise([]<class T>(T a, T b, int n) { return exactScaled<T>(Int128{a} - b, n); });

TEST(ScaledSum, Add) {
  checkScaledForms(8, sum, zepsAdd_8u_Sfs, zepsAdd_8u_ISfs, zepsAdd_16u_Sfs, zepsAdd_16u_ISfs, zepsAdd_16s_Sfs,
                   zepsAdd_16s_ISfs, zepsAdd_16sc_Sfs, zepsAdd_16sc_ISfs);
  checkScaledForms(16, sum, zepsAdd_32s_Sfs, zepsAdd_32s_ISfs, zepsAdd_32sc_Sfs, zepsAdd_32sc_ISfs);
  checkScaledForms(32, sum, zepsAdd_64s_Sfs);
}

TEST(ScaledSum, AddC) {
  checkScaledForms(8, sum, zepsAddC_8u_Sfs, zepsAddC_8u_ISfs, zepsAddC_16u_Sfs, zepsAddC_16u_ISfs, zepsAddC_16s_Sfs,
                   zepsAddC_16s_ISfs, zepsAddC_16sc_Sfs, zepsAddC_16sc_ISfs);
  checkScaledForms(16, sum, zepsAddC_32s_Sfs, zepsAddC_32s_ISfs, zepsAddC_32sc_Sfs, zepsAddC_32sc_ISfs);
}

TEST(ScaledSum, SubTakesTheFirstArrayFromTheSecond) {
  // With the operands swapped the model is second minus first: arrays holding 3 and 10 give 7.
  checkScaledForms(8, reversed(difference), zepsSub_8u_Sfs, zepsSub_8u_ISfs, zepsSub_16u_Sfs, zepsSub_16u_ISfs,
                   zepsSub_16s_Sfs, zepsSub_16s_ISfs, zepsSub_16sc_Sfs, zepsSub_16sc_ISfs);
  checkScaledForms(16, reversed(difference), zepsSub_32s_Sfs, zepsSub_32s_ISfs, zepsSub_32sc_Sfs, zepsSub_32sc_ISfs);
}

TEST(ScaledSum, SubC) {
  checkScaledForms(8, difference, zepsSubC_8u_Sfs, zepsSubC_8u_ISfs, zepsSubC_16u_Sfs, zepsSubC_16u_ISfs,
                   zepsSubC_16s_Sfs, zepsSubC_16s_ISfs, zepsSubC_16sc_Sfs, zepsSubC_16sc_ISfs);
  checkScaledForms(16, difference, zepsSubC_32s_Sfs, zepsSubC_32s_ISfs, zepsSubC_32sc_Sfs, zepsSubC_32sc_ISfs);
}

TEST(ScaledSum, SubCRev) {
  checkScaledForms(8, reversed(difference), zepsSubCRev_8u_Sfs, zepsSubCRev_8u_ISfs, zepsSubCRev_16u_Sfs,
                   zepsSubCRev_16u_ISfs, zepsSubCRev_16s_Sfs, zepsSubCRev_16s_ISfs, zepsSubCRev_16sc_Sfs,
                   zepsSubCRev_16sc_ISfs);
  checkScaledForms(16, reversed(difference), zepsSubCRev_32s_Sfs, zepsSubCRev_32s_ISfs, zepsSubCRev_32sc_Sfs,
                   zepsSubCRev_32sc_ISfs);
}

TEST(ScaledSum, HalfOfTheWidestDifferenceSaturates) {
  // INT16_MAX - INT16_MIN is 65535, and half of it is 32767.5. Rounded up to 32768 it would not
  // fit, so the result must stop at 32767 rather than wrap.
  EXPECT_EQ(result(zepsSub_16s_Sfs, INT16_MIN, INT16_MAX, 1), INT16_MAX);
  EXPECT_EQ(result(zepsSub_32s_Sfs, INT32_MIN, INT32_MAX, 1), INT32_MAX);
}

TEST(ScaledSum, AddCOf64BitsInEveryMode) {
  for (ZepsRoundMode mode : {RoundZero, RoundNear, RoundFin}) {
    forEachScale(32,
                 [&](auto& shapes, int n) { Forms(shapes, false, sum, n, mode)(zepsAddC_64s_Sfs, zepsAddC_64u_Sfs); });
  }
}

TEST(ScaledSum, AddCOf64BitsRoundsInAnUnknownMode) {
  for (ZepsRoundMode mode : {-1, 3}) {
    // 5 / 2 and 10 / 4 are both 2.5, yet they give 2 and 3: in these modes the result depends on
    // the scale factor as well as on the quotient.
    EXPECT_EQ(result(zepsAddC_64u_Sfs, 5, 0, 1, mode), 2);
    EXPECT_EQ(result(zepsAddC_64u_Sfs, 10, 0, 2, mode), 3);
    EXPECT_EQ(result(zepsAddC_64u_Sfs, 0, uint64_t{1} << 63, 64, mode), 1);
    // The sum 2^65 - 2 needs 65 bits. With its carry the quotient is just below 1; without it, it
    // would be just below one half.
    EXPECT_EQ(result(zepsAddC_64u_Sfs, UINT64_MAX, UINT64_MAX, 65, mode), 1);
    EXPECT_EQ(result(zepsAddC_64u_Sfs, uint64_t{1} << 63, uint64_t{1} << 63, 65, mode), 0);
    // Negative halves differ too: -2^63 / 2^64 gives -1, but -2^64 / 2^65 gives 0.
    EXPECT_EQ(result(zepsAddC_64s_Sfs, INT64_MIN, 0, 64, mode), -1);
    EXPECT_EQ(result(zepsAddC_64s_Sfs, INT64_MIN, INT64_MIN, 65, mode), 0);
  }
}

TEST(UnscaledSum, SaturatesOrWidens) {
  const auto saturatedDifference = [](int16_t a, int16_t b) { return difference(a, b, 0); };
  // T comes from the second operand alone, so the first may be of a narrower type, as in
  // zepsAdd_16s32s_I.
  checkForms([]<class T>(auto a, T b) { return exactScaled<T>(Int128{a} + b, 0); }, zepsAdd_16s, zepsAdd_16s_I,
             zepsAdd_16u, zepsAdd_32u, zepsAdd_32u_I, zepsAdd_16s32s_I, zepsAddC_16s_I);
  checkForms(reversed(saturatedDifference), zepsSub_16s, zepsSub_16s_I);
  checkForms(saturatedDifference, zepsSubC_16s_I);
  // Small integers are promoted to int before the addition, so 255 + 255 = 510 is exact, and a sum
  // of two int16_t, at most 65536 in magnitude, is exact in float too.
  checkForms(std::plus{}, zepsAdd_8u16u, zepsAdd_16s32f);
  checkForms(reversed(std::minus{}), zepsSub_16s32f);
}

/// `op`, but a real constant of 0 changes nothing.
template <class Op>
auto unlessZero(Op op) {
  // Returning `a` itself matters for -0.0, which plus 0.0 is +0.0 when rounding to nearest, and
  // for a signaling NaN, which arithmetic would make quiet. The test also holds for b = -0.0, but
  // a NaN constant goes through `op`.
  return [op](auto a, auto b) { return b == 0 ? a : op(a, b); };
}

TEST(FloatSum, IsOneOperationForEachPart) {
  const auto plus = partwise(std::plus{});
  const auto minus = partwise(std::minus{});
  checkForms(plus, zepsAdd_32f, zepsAdd_32f_I, zepsAdd_64f, zepsAdd_64f_I, zepsAdd_32fc, zepsAdd_32fc_I, zepsAdd_64fc,
             zepsAdd_64fc_I);
  checkForms(reversed(minus), zepsSub_32f, zepsSub_32f_I, zepsSub_64f, zepsSub_64f_I, zepsSub_32fc, zepsSub_32fc_I,
             zepsSub_64fc, zepsSub_64fc_I);
  checkForms(unlessZero(plus), zepsAddC_32f, zepsAddC_32f_I, zepsAddC_64f, zepsAddC_64f_I);
  checkForms(unlessZero(minus), zepsSubC_32f, zepsSubC_32f_I, zepsSubC_64f, zepsSubC_64f_I);
  // Complex constants get the plain operation, even when they are zero.
  checkForms(plus, zepsAddC_32fc, zepsAddC_32fc_I, zepsAddC_64fc, zepsAddC_64fc_I);
  checkForms(minus, zepsSubC_32fc, zepsSubC_32fc_I, zepsSubC_64fc, zepsSubC_64fc_I);
  checkForms(reversed(minus), zepsSubCRev_32f, zepsSubCRev_32f_I, zepsSubCRev_64f, zepsSubCRev_64f_I, zepsSubCRev_32fc,
             zepsSubCRev_32fc_I, zepsSubCRev_64fc, zepsSubCRev_64fc_I);
}

// One array serves as source and destination, so each element must be read for both operands
// before it is overwritten.
template <class T>
void checkDoubling(ZepsStatus (*inPlace)(const T*, T*, int)) {
  for (const auto [len, placement] : everyShape()) {
    const auto values = extremesAndNoise<T>(len);
    const GuardedArray<T> array(values, placement);
    ASSERT_EQ(inPlace(array, array, len), StatusOk);
    EXPECT_TRUE(sameBits(array, mapped([](T x) { return partwise(std::plus{})(x, x); }, values)));
  }
}

TEST(FloatSum, InPlaceWithItselfDoubles) {
  checkDoubling(zepsAdd_32fc_I);
  checkDoubling(zepsAdd_64fc_I);
}

TEST(FloatSum, ARealZeroCopiesTheBits) {
  EXPECT_EQ(bits(result(zepsAddC_32f, -0.0f, 0)), 0x80000000);
  // 0x7F800001 is a signaling NaN; a real subtraction would set its quiet bit and give 0x7FC00001.
  EXPECT_EQ(bits(result(zepsSubC_32f, std::bit_cast<float>(0x7F800001), 0)), 0x7F800001);
  EXPECT_EQ(bits(result(zepsAddC_32fc, {-0.0f, 0}, {0, 0}).re), 0);
  // In place, a real zero leaves the array as it is.
  const std::vector<float> singles = {-0.0f, std::bit_cast<float>(0xFF800001)};
  const std::vector<double> doubles = {-0.0, std::bit_cast<double>(0x7FF0000000000001)};
  const GuardedArray<float> single(singles);
  const GuardedArray<double> twice(doubles);
  ASSERT_TRUE(zepsAddC_32f_I(0.0f, single, 2) == StatusOk && zepsSubC_32f_I(-0.0f, single, 2) == StatusOk);
  ASSERT_TRUE(zepsAddC_64f_I(-0.0, twice, 2) == StatusOk && zepsSubC_64f_I(0.0, twice, 2) == StatusOk);
  // Bits are compared because == takes -0.0 for 0.0 and finds a NaN unequal to itself.
  EXPECT_TRUE(sameBits(single, singles));
  EXPECT_TRUE(sameBits(twice, doubles));
}

template <class T>
void checkAbs(ZepsStatus (*separate)(const T*, T*, int), ZepsStatus (*inPlace)(T*, int)) {
  for (const auto [len, placement] : everyShape()) {
    auto values = extremesAndNoise<T>(len);
    if constexpr (std::floating_point<T>) values[len / 2] = -std::numeric_limits<T>::signaling_NaN();
    // The least integer has no positive counterpart, so -32768 gives 32767. -0.0 and NaN both fail
    // x < 0 and pass through with their sign.
    const auto expected = mapped([](T x) { return x == minOf<T> ? maxOf<T> : x < 0 ? T(-x) : x; }, values);
    const GuardedArray<T> src(values, placement), dst(len, placement);
    ASSERT_EQ(separate(src, dst, len), StatusOk);
    // Runs second because it overwrites the source of the call above.
    ASSERT_EQ(inPlace(src, len), StatusOk);
    EXPECT_TRUE(sameBits(dst, expected));
    EXPECT_TRUE(sameBits(src, expected));
  }
}

TEST(Abs, SaturatesIntegersAndKeepsTheSignOfZeroAndNan) {
  checkAbs(zepsAbs_16s, zepsAbs_16s_I);
  checkAbs(zepsAbs_32s, zepsAbs_32s_I);
  checkAbs(zepsAbs_32f, zepsAbs_32f_I);
  checkAbs(zepsAbs_64f, zepsAbs_64f_I);
}

}  // namespace
}  // namespace q3::test
