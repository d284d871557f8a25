/*
 * Checks the Haar transforms bit for bit against formulas that each test passes in as lambdas. One
 * driver works out the expected bands and the expected joined signal together, then runs forward
 * and inverse on separate inputs, so that an error in one direction cannot cancel an error in the
 * other.
 */
#include "support/testing.hpp"

namespace q3::test {
namespace {

/// Both directions at every length, against the rules for one pair and for a lone last value.
template <class T>
void expectHaar(auto forward, auto inverse, auto split, auto join, auto lone, auto... scaleFactor) {
  for (int len : lengthsAroundVectorWidth) {
    const auto x = std::integral<T> ? extremesAndNoise<T>(len) : uniform<T>(len, -0.3, 7);
    // The inverse is fed the same values as the forward call, cut into two bands: at length 5 the
    // low band takes the first three and the high band the last two.
    const std::vector<T> front(x.begin(), x.end() - len / 2), back(x.end() - len / 2, x.end());
    std::vector<T> low(front.size()), high(back.size()), joined(len);
    for (int k = 0; k < len / 2; ++k) {
      std::tie(low[k], high[k]) = split(x[2 * k], x[2 * k + 1]);
      std::tie(joined[2 * k], joined[2 * k + 1]) = join(front[k], back[k]);
    }
    if (len % 2) low.back() = lone(x.back()), joined.back() = lone(front.back());
    for (Placement at : {Placement{}, {1}}) {
      const GuardedArray<T> dstLow(low.size(), at), dstHigh(high.size(), at), dst(len, at);
      ASSERT_EQ(forward(GuardedArray<T>(x, at), len, dstLow, dstHigh, scaleFactor...), StatusOk);
      ASSERT_EQ(inverse(GuardedArray<T>(front, at), GuardedArray<T>(back, at), dst, len, scaleFactor...), StatusOk);
      EXPECT_TRUE(sameBits(dstLow, low));
      EXPECT_TRUE(sameBits(dstHigh, high));
      EXPECT_TRUE(sameBits(dst, joined));
    }
  }
  const GuardedArray<T> x(1);
  // The high band of a single sample is empty, yet its pointer must not be null.
  EXPECT_EQ(forward(x, 1, x, nullptr, scaleFactor...), StatusNullPointer);
  EXPECT_EQ(inverse(x, x, x, 0, scaleFactor...), StatusBadLength);
}

TEST(Haar, FloatingLowBandIsTheFirstSamplePlusTheHighBand) {
  // Spelled a + (b - a) / 2 because the comparison is by bits and (a + b) / 2 may round otherwise.
  // The pair 1, 4 gives 2.5 and 1.5, which join turns back into 1 and 4.
  const auto split = [](auto a, auto b) { return std::pair{a + (b - a) / 2, (b - a) / 2}; };
  const auto join = [](auto low, auto high) { return std::pair{low - high, low + high}; };
  expectHaar<float>(zepsWTHaarFwd_32f, zepsWTHaarInv_32f, split, join, std::identity{});
  expectHaar<double>(zepsWTHaarFwd_64f, zepsWTHaarInv_64f, split, join, std::identity{});
}

TEST(Haar, ShortsRoundToEvenAndSaturate) {
  for (int scale : {INT_MIN, -17, -16, -15, -2, -1, 0, 1, 7, 15, 16, 17, 31, INT_MAX}) {
    SCOPED_TRACE(scale);
    const auto whole = [=](int v) { return exactScaled<int16_t>(v, scale); };
    // Halving is one more step of scale: at scale 0 the pair 1, 2 has the sum 3, and 1.5 rounds to
    // 2. The cap keeps INT_MAX + 1 from overflowing.
    const auto halved = [=](int v) { return exactScaled<int16_t>(v, std::min(scale, 99) + 1); };
    const auto split = [=](int a, int b) { return std::pair{halved(a + b), halved(b - a)}; };
    const auto join = [=](int low, int high) { return std::pair{whole(low - high), whole(low + high)}; };
    expectHaar<int16_t>(zepsWTHaarFwd_16s_Sfs, zepsWTHaarInv_16s_Sfs, split, join, whole, scale);
  }
}

}  // namespace
}  // namespace q3::test
