/*
 * Checks scaling by a power of two, with rounding and saturation, against the reference
 * `exactScaled`. The reference is first pinned to hand-worked values; vector kernels and the
 * scalar `scaled` must then match it bit for bit or value for value, over the same sweep of
 * factors.
 */
#include "core/scale.hpp"

#include "simd/map.hpp"
#include "support/testing.hpp"

namespace q3::test {

// For 8 bits this gives -9 to 17 and the two int extremes: shifts past the width of the type, and
// past that of a double-width product, in either direction.
std::vector<int> everyUsefulFactor(int bits) {
  std::vector<int> factors = {INT_MIN, INT_MAX};
  for (int factor = -bits - 1; factor <= 2 * bits + 1; ++factor) factors.push_back(factor);
  return factors;
}

TEST(ScaleRule, ReferenceGivesKnownValues) {
  // Ties go to the even neighbour by default: 5 / 2 = 2.5 gives 2, and -7 / 2 = -3.5 gives -4.
  EXPECT_EQ(exactScaled<int16_t>(5, 1), 2);
  EXPECT_EQ(exactScaled<int16_t>(-7, 1), -4);
  EXPECT_EQ(exactScaled<int16_t>(11, 2), 3);
  EXPECT_EQ(exactScaled<int16_t>(-5, 1, RoundFin), -3);
  EXPECT_EQ(exactScaled<int16_t>(-7, 1, RoundZero), -3);
  EXPECT_EQ(exactScaled<int16_t>(1, -15), 32767);
  EXPECT_EQ(exactScaled<uint8_t>(-1, INT_MIN), 0);
}

template <class T>
struct ScaleRule : testing::Test {};
using Outputs = testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t>;
TYPED_TEST_SUITE(ScaleRule, Outputs);

TYPED_TEST(ScaleRule, VectorProductsAndDifferences) {
  using T = TypeParam;
  // An odd length is no multiple of a vector width, so a remainder is left too.
  constexpr size_t len = 999;
  const auto a = extremesAndNoise<T>(len, 1), b = extremesAndNoise<T>(len, 2);
  const GuardedArray<T> dst(len);
  for (int factor : everyUsefulFactor(bitsOf<T>)) {
    withScale<T, Wider<T>>(factor, [&](auto scale) {
      map([=](auto x, auto y) { return scale(widenedProduct(x, y)); }, dst.data(), len, a.data(), b.data());
    });
    ASSERT_TRUE(sameBits(dst, mapped([=](T x, T y) { return exactScaled<T>(Int128{x} * y, factor); }, a, b))) << factor;

    // The intermediate is signed even for unsigned T, as a difference may be negative: 0 - 255 =
    // -255 for uint8_t.
    withScale<T, Int<2 * sizeof(T)>>(factor, [&](auto scale) {
      map([=](auto x, auto y) { return scale(unpack(x) - unpack(y)); }, dst.data(), len, a.data(), b.data());
    });
    ASSERT_TRUE(sameBits(dst, mapped([=](T x, T y) { return exactScaled<T>(Int128{x} - y, factor); }, a, b))) << factor;
  }
}

TEST(ScaleRule, ScalarsInEveryMode) {
  const auto a = extremesAndNoise<int64_t>(300, 1), b = extremesAndNoise<int64_t>(300, 2);
  for (int factor : everyUsefulFactor(64)) {
    for (ZepsRoundMode mode : {RoundZero, RoundNear, RoundFin}) {
      // The largest product, INT64_MIN squared, is 2^126 and fits Int128.
      for (Int128 v : mapped([](int64_t x, int64_t y) { return Int128{x} * y; }, a, b)) {
        ASSERT_EQ(scaled<int64_t>(v, factor, mode), exactScaled<int64_t>(v, factor, mode)) << factor;
        ASSERT_EQ(scaled<uint64_t>(v, factor, mode), exactScaled<uint64_t>(v, factor, mode)) << factor;
        ASSERT_EQ(scaled<int16_t>(v, factor, mode), exactScaled<int16_t>(v, factor, mode)) << factor;
      }
    }
  }
}

}  // namespace q3::test
