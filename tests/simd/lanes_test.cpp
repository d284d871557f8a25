#include "simd/complex.hpp"
#include "simd/map.hpp"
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

TEST(Lanes, SplatKeepsTheSignOfZero) { EXPECT_EQ(laneBits(splat(-0.0f)), 0xFFu); }

TEST(Lanes, MasksAndFolds) {
  const auto indices = laneIndices<Vec<int16_t>>;
  EXPECT_EQ(laneBits((indices == 2) | (indices == 9)), 0x204u);
  EXPECT_TRUE(any(indices == 15) && all(indices < 16) && !all(indices < 15) && !any(indices > 15));
  EXPECT_EQ(foldLanes(std::plus{}, indices), 120);
}

}  // namespace q3::test
