/*
 * Checks the bitwise logic, shift and bit copy functions against scalar models that work on one
 * element or one bit at a time. Where a single source is enough, functions are wrapped as a Form
 * and handed to expectRule or expectError, which also try bad pointers and lengths. Two-source
 * logic and bit copies build their own guarded arrays instead.
 */
#include "elementwise_form.hpp"

namespace q3::test {
namespace {

/// The forms of a function whose constant stands before the destination.
template <class T, class C>
Form<T> withConstant(ZepsStatus (*f)(const T*, C, T*, int), C constant) {
  return {[=](const T* src, T* dst, int len) { return f(src, constant, dst, len); }};
}

// Chosen for signatures with a single array. The true flag makes resultsOf pass the source array
// as the destination too.
template <class T, class C>
Form<T> withConstant(ZepsStatus (*f)(C, T*, int), C constant) {
  return {[=](const T*, T* srcDst, int len) { return f(constant, srcDst, len); }, true};
}

template <class T, class Op>
void expectLogic(Op op, ZepsStatus (*vectors)(const T*, const T*, T*, int), auto vectorsInPlace, auto constant,
                 auto constantInPlace) {
  for (int len : lengthsAroundVectorWidth) {
    const std::vector<T> a = noise<T>(len, 1), b = noise<T>(len, 2),
                         expected = mapped([=](T x, T y) { return T(op(x, y)); }, a, b);
    const GuardedArray<T> first(a), second(b, {1}), dst(len);
    ASSERT_EQ(vectors(first, nullptr, dst, 0), StatusNullPointer);
    ASSERT_EQ(vectors(first, second, dst, len), StatusOk);
    // Has to follow the out-of-place call, which still needs the old contents of second.
    ASSERT_EQ(vectorsInPlace(first, second, len), StatusOk);
    ASSERT_TRUE(sameBits(dst, expected));
    ASSERT_TRUE(sameBits(second, expected));
  }
  // Narrowing keeps the low bits, so the pattern becomes 0xA5 for 8 bits and 0x96A5 for 16 bits.
  for (T value : {T(0), T(0x8F3C96A5)})
    expectRule({withConstant(constant, value), withConstant(constantInPlace, value)},
               [=](T x) { return op(x, value); });
}

TEST(Logic, MatchesTheOperators) {
  expectLogic(std::bit_and{}, zepsAnd_8u, zepsAnd_8u_I, zepsAndC_8u, zepsAndC_8u_I);
  expectLogic(std::bit_and{}, zepsAnd_16u, zepsAnd_16u_I, zepsAndC_16u, zepsAndC_16u_I);
  expectLogic(std::bit_and{}, zepsAnd_32u, zepsAnd_32u_I, zepsAndC_32u, zepsAndC_32u_I);
  expectLogic(std::bit_or{}, zepsOr_8u, zepsOr_8u_I, zepsOrC_8u, zepsOrC_8u_I);
  expectLogic(std::bit_or{}, zepsOr_16u, zepsOr_16u_I, zepsOrC_16u, zepsOrC_16u_I);
  expectLogic(std::bit_or{}, zepsOr_32u, zepsOr_32u_I, zepsOrC_32u, zepsOrC_32u_I);
  expectLogic(std::bit_xor{}, zepsXor_8u, zepsXor_8u_I, zepsXorC_8u, zepsXorC_8u_I);
  expectLogic(std::bit_xor{}, zepsXor_16u, zepsXor_16u_I, zepsXorC_16u, zepsXorC_16u_I);
  expectLogic(std::bit_xor{}, zepsXor_32u, zepsXor_32u_I, zepsXorC_32u, zepsXorC_32u_I);
  // Promotion makes ~ yield an int for narrow types, and the rule's return type cuts it back: 0x0F
  // gives 0xFFFFFFF0, then 0xF0.
  expectRule({form(zepsNot_8u), form(zepsNot_8u_I)}, std::bit_not{});
  expectRule({form(zepsNot_16u), form(zepsNot_16u_I)}, std::bit_not{});
  expectRule({form(zepsNot_32u), form(zepsNot_32u_I)}, std::bit_not{});
}

/// A shift is a product with 2^count or a quotient rounded down, modulo 2^width.
template <class T>
void expectShifts(ZepsStatus (*left)(const T*, int, T*, int), auto leftInPlace, auto right, auto rightInPlace) {
  for (int count : {0, 1, 3, 7, 8, 15, 16, 31, 32, INT_MAX}) {
    SCOPED_TRACE(count);
    // The cap keeps the power finite for INT_MAX and changes no result, since 2^32 already moves
    // every bit out of these types: left gives 0, right gives 0 or, for negative values, -1.
    const double power = std::ldexp(1, std::min(count, 32));
    expectRule({withConstant(left, count), withConstant(leftInPlace, count)},
               [=](T x) { return T(Int128(x * power)); });
    // Floor, unlike truncation, matches an arithmetic shift: -5 by 1 is -2.5, which gives -3.
    expectRule({withConstant(right, count), withConstant(rightInPlace, count)},
               [=](T x) { return T(std::floor(x / power)); });
  }
  expectError(withConstant(left, -1), StatusBadShift);
  expectError(withConstant(rightInPlace, INT_MIN), StatusBadShift);
}

TEST(Shift, MatchesPowersOfTwoAtEveryCount) {
  expectShifts(zepsLShiftC_8u, zepsLShiftC_8u_I, zepsRShiftC_8u, zepsRShiftC_8u_I);
  expectShifts(zepsLShiftC_16u, zepsLShiftC_16u_I, zepsRShiftC_16u, zepsRShiftC_16u_I);
  expectShifts(zepsLShiftC_16s, zepsLShiftC_16s_I, zepsRShiftC_16s, zepsRShiftC_16s_I);
  expectShifts(zepsLShiftC_32s, zepsLShiftC_32s_I, zepsRShiftC_32s, zepsRShiftC_32s_I);
}

TEST(Shift, OverlappingSignedArraysGoInAscendingOrder) {
  std::vector<int32_t> values(41, 0), halvings;
  values[0] = INT_MIN;
  // Each step reads the element just written, so the single INT_MIN is halved again and again
  // along the array. From index 31 on the value stays -1, and the cap avoids an undefined shift by
  // 32 or more.
  for (int i = 0; i <= 40; ++i) halvings.push_back(INT_MIN >> std::min(i, 31));
  ASSERT_EQ(zepsRShiftC_32s(&values[0], 1, &values[1], 40), StatusOk);
  EXPECT_EQ(values, halvings);
}

TEST(BitCopy, MatchesABitByBitCopyAndTouchesNoOtherByte) {
  // The mirror turns a bit index into a shift: with 7, index 0 is the top bit of its byte, with 0
  // it is the lowest.
  for (auto [copyBits, mirror] : {std::pair{&zepsCopyLE_1u, 7}, {zepsCopyBE_1u, 0}})
    for (int len : {1, 2, 5, 7, 8, 9, 15, 16, 17, 49, 255, 256, 263, 264, 1500})
      for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 8; ++to) {
          const std::vector<uint8_t> bits = noise<uint8_t>((from + len + 7) / 8, 1);
          // Starts as the destination's own noise, so bits outside the copied range are compared
          // too.
          std::vector<uint8_t> expected = noise<uint8_t>((to + len + 7) / 8, 2);
          const GuardedArray<uint8_t> src(bits), dst(expected);
          for (int i = 0; i < len; ++i) {
            const int bit = bits[(from + i) / 8] >> ((from + i) % 8 ^ mirror) & 1, place = (to + i) % 8 ^ mirror;
            expected[(to + i) / 8] = uint8_t((expected[(to + i) / 8] & ~(1 << place)) | bit << place);
          }
          ASSERT_EQ(copyBits(nullptr, -1, dst, to, len), StatusNullPointer);
          ASSERT_EQ(copyBits(src, -1, dst, to, len), StatusBadLength);
          ASSERT_EQ(copyBits(src, from, dst, -8, len), StatusBadLength);
          // Whole bytes in an offset must not count: from + 8 and to + 16 have to act exactly like
          // from and to.
          ASSERT_EQ(copyBits(src, from + 8, dst, to + 16, len), StatusOk);
          ASSERT_TRUE(sameBits(dst, expected)) << len << " bits from " << from << " to " << to;
        }
}

}  // namespace
}  // namespace q3::test
