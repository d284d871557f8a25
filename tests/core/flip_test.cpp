/*
 * Checks array reversal, out of place and in place, at each length from 1 to 199 and at each
 * placement. Further tests pin down two finer points: a lone element is not rewritten, and partly
 * overlapping arrays give the result of a definite element order.
 */
#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T>
void expectReversal(ZepsStatus (*flip)(const T*, T*, int), ZepsStatus (*flipInPlace)(T*, int)) {
  for (Placement placement : placements)
    for (int len = 1; len < 200; ++len) {
      const std::vector<T> values = extremesAndNoise<T>(len), reversed(values.rbegin(), values.rend());
      const GuardedArray<T> src(values, placement), dst(len);
      ASSERT_EQ(flip(nullptr, dst, 0), StatusNullPointer);
      ASSERT_EQ(flip(src, dst, 0), StatusBadLength);
      ASSERT_EQ(flip(src, dst, len), StatusOk);
      // Has to come after the out-of-place call, because it reverses src itself.
      ASSERT_EQ(flipInPlace(src, len), StatusOk);
      ASSERT_TRUE(sameBits(dst, reversed));
      ASSERT_TRUE(sameBits(src, reversed));
    }
}

TEST(Flip, ReversesEveryLength) {
  expectReversal(zepsFlip_8u, zepsFlip_8u_I);
  expectReversal(zepsFlip_16u, zepsFlip_16u_I);
  expectReversal(zepsFlip_32f, zepsFlip_32f_I);
  expectReversal(zepsFlip_64f, zepsFlip_64f_I);
  expectReversal(zepsFlip_32fc, zepsFlip_32fc_I);
  expectReversal(zepsFlip_64fc, zepsFlip_64fc_I);
}

TEST(Flip, InPlaceWritesNothingAtLengthOne) {
  const auto expectNoStore = [](auto flipInPlace, auto value) {
    for (Placement placement : placements) {
      const GuardedArray<decltype(value)> array(std::vector{value}, placement);
      // From here a store faults, even one that puts the same value back.
      array.makeReadOnly();
      EXPECT_EQ(flipInPlace(array, 1), StatusOk);
    }
  };
  expectNoStore(zepsFlip_8u_I, uint8_t{7});
  expectNoStore(zepsFlip_16u_I, uint16_t{7});
  expectNoStore(zepsFlip_32f_I, 7.0f);
  expectNoStore(zepsFlip_64f_I, 7.0);
  expectNoStore(zepsFlip_32fc_I, ZepsComplex32f{7, 8});
  expectNoStore(zepsFlip_64fc_I, ZepsComplex64f{7, 8});
}

TEST(Flip, PartlyOverlappingArraysFollowTheElementOrder) {
  double reals[] = {1, 2, 3, 4, 5};
  ASSERT_EQ(zepsFlip_64f(reals, reals + 1, 4), StatusOk);
  // The destination is filled from its last element down: 1, 2 and 3 go in first, then reals[1]
  // reads reals[3], which is already 2 instead of 4.
  EXPECT_THAT(reals, testing::ElementsAre(1, 2, 3, 2, 1));

  std::vector<ZepsComplex32f> pairs = {{1, -1}, {2, -2}, {3, -3}, {4, -4}, {5, -5}};
  ASSERT_EQ(zepsFlip_32fc(&pairs[0], &pairs[1], 4), StatusOk);
  // Here the destination is filled upward: pairs[1] takes 4 first, so pairs[3] later reads 4 from
  // it instead of 2.
  EXPECT_TRUE(sameBits(pairs, {{1, -1}, {4, -4}, {3, -3}, {4, -4}, {1, -1}}));
}

}  // namespace
}  // namespace q3::test
