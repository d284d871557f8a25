#include "simd/complex.hpp"
#include "simd/map.hpp"
#include "simd/pinned.hpp"
#include "support/testing.hpp"

namespace q3::test {

TEST(Lanes, ComplexProductWithAConjugatedConstant) {
  const GuardedArray<ZepsComplex32f> z = std::vector<ZepsComplex32f>{{1, 2}, {-3, 0}, {0, 5}};
  map([](auto a, auto b) { return complexProduct(a, conj(b)); }, z.data(), 3, z.data(),
      Constant<ZepsComplex32f>{{2, -7}});
  EXPECT_TRUE(sameBits(z, {{-12, 11}, {-6, -21}, {-35, 10}}));
}

TEST(Lanes, FusedOperationsRoundOnce) {
  const auto x = splat(1 + 0x1p-30), one = splat(1.0);
  EXPECT_EQ(fmsub(x, x, one)[3], 0x1p-29 + 0x1p-60);
  EXPECT_EQ(fnmadd(x, x, one)[0], -0x1p-29 - 0x1p-60);
  EXPECT_EQ((x * x - one)[0], 0x1p-29);
}

TEST(Lanes, PinnedStepsKeepTheirOperandsInTheirPlaces) {
  // Of two NaNs, a sum passes on its first operand's.
  const auto first = splat(std::bit_cast<double>(0x7FF8'0000'0000'0001u));
  const auto second = splat(std::bit_cast<double>(0xFFF8'0000'0000'0002u));
  EXPECT_EQ(std::bit_cast<uint64_t>(pinnedSum(first, second)[1]), 0x7FF8'0000'0000'0001u);
  EXPECT_EQ(std::bit_cast<uint64_t>(pinnedSum(second, first)[2]), 0xFFF8'0000'0000'0002u);
  // The fused forms read the destination d and the sources s2 and s3 as d s3 + s2 and s2 s3 + d, and round once.
  const auto d = splat(2.0), s2 = splat(3.0), s3 = splat(5.0), x = splat(1 + 0x1p-30), one = splat(1.0);
  EXPECT_EQ((pinnedFused<132, false>(d, s2, s3)[0]), 13);
  EXPECT_EQ((pinnedFused<132, true>(d, s2, s3)[1]), -7);
  EXPECT_EQ((pinnedFused<231, false>(d, s2, s3)[2]), 17);
  EXPECT_EQ((pinnedFused<231, true>(d, s2, s3)[3]), -13);
  EXPECT_EQ((pinnedFused<132, false>(x, -one, x)[0]), 0x1p-29 + 0x1p-60);
  EXPECT_EQ((pinnedFused<231, true>(one, x, x)[0]), -0x1p-29 - 0x1p-60);
}

TEST(Lanes, SplatKeepsTheSignOfZero) { EXPECT_EQ(laneBits(splat(-0.0f)), 0xFFu); }

TEST(Lanes, MasksAndFolds) {
  const auto indices = laneIndices<Vec<int16_t>>;
  EXPECT_EQ(laneBits((indices == 2) | (indices == 9)), 0x204u);
  EXPECT_TRUE(any(indices == 15) && all(indices < 16) && !all(indices < 15) && !any(indices > 15));
  EXPECT_EQ(foldLanes(std::plus{}, indices), 120);
}

}  // namespace q3::test
