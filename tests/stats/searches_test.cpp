/*
 * Checks minimum and maximum searches, element-wise extremes, the order of the largest element,
 * zero crossings, range counts and nearest-entry lookup. The searches run over shared sets of
 * inputs and are judged by one linear scan, which fixes the rules for ties and NaNs: plain and
 * indexed forms must give its value, and the indexed forms its position too. The other tests use
 * direct counts or small tables of expected results.
 */
#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T>
std::vector<std::vector<T>> searchCases() {
  std::vector<std::vector<T>> cases;
  for (int len : {1, 2, 9, 33, 200, 70001}) {
    // In the constant lists every element ties, so position 0 must win, even when the value is the
    // worst one for the search, such as a minimum over maxOf<T>.
    cases.insert(cases.end(),
                 {noise<T>(len), extremesAndNoise<T>(len), std::vector(len, minOf<T>), std::vector(len, maxOf<T>)});
    if constexpr (std::floating_point<T>) {
      cases.emplace_back(len, NAN);
      cases.emplace_back(len, NAN).back() = -INFINITY;
    }
  }
  return cases;
}

/// The first best key that is not a NaN. `sign` is 1 for the maximum and -1 for the minimum.
template <class T>
void expectBest(const std::vector<T>& x, int sign, bool magnitude, T value, int index = -1) {
  // Integer magnitudes saturate: for int16_t, -32768 counts as 32767, so it ties with 32767 and
  // the earlier of the two wins. The keys are doubles, which hold 32-bit integers exactly.
  const auto key = [&](size_t i) {
    return !magnitude ? x[i] : std::min<double>(std::abs(double(x[i])), std::integral<T> ? maxOf<T> : HUGE_VAL);
  };
  size_t best = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    // The negated comparison is also true when the current best is a NaN, so a leading NaN gives
    // way to the first number. Ties keep the earlier element, and a list of NaNs keeps position 0
    // and a NaN value.
    if (!std::isnan(key(i)) && !(sign * key(i) <= sign * key(best))) best = i;
  }
  EXPECT_THAT(double(value), testing::NanSensitiveDoubleEq(key(best))) << x.size();
  EXPECT_TRUE(index < 0 || size_t(index) == best) << index << " for " << best;
}

template <class T>
void expectSearch(int sign, bool magnitude, ZepsStatus plain(const T*, int, T*),
                  ZepsStatus indexed(const T*, int, T*, int*)) {
  for (const auto& x : searchCases<T>()) {
    const GuardedArray<T> src(x, {x.size() % 2 ? Placement::atPageEnd : 1});
    T value;
    int index;
    ASSERT_EQ(plain(src, x.size(), &value), StatusOk);
    expectBest(x, sign, magnitude, value);
    ASSERT_EQ(indexed(src, x.size(), &value, &index), StatusOk);
    expectBest(x, sign, magnitude, value, index);
    // A single search accepts a null index pointer; the combined minimum and maximum search
    // refuses one.
    EXPECT_EQ(indexed(src, x.size(), &value, nullptr), StatusOk);
  }
}

template <class T>
void expectMinMax(ZepsStatus plain(const T*, int, T*, T*), ZepsStatus indexed(const T*, int, T*, int*, T*, int*)) {
  for (const auto& x : searchCases<T>()) {
    const GuardedArray<T> src = x;
    T low, high;
    int lowAt, highAt;
    ASSERT_EQ(plain(src, x.size(), &low, &high), StatusOk);
    expectBest(x, -1, false, low), expectBest(x, 1, false, high);
    ASSERT_EQ(indexed(src, x.size(), &low, &lowAt, &high, &highAt), StatusOk);
    expectBest(x, -1, false, low, lowAt), expectBest(x, 1, false, high, highAt);
    EXPECT_EQ(indexed(src, x.size(), &low, &lowAt, &high, nullptr), StatusNullPointer);
  }
}

template <class T>
void expectCrossings(ZepsStatus crossings(const T*, uint32_t, float*, ZepsZeroCrossingType)) {
  const auto sign = [](T v) { return v < 0 ? -1 : v != 0; };
  for (int len : lengthsAroundVectorWidth) {
    const auto x = extremesAndNoise<T>(len);
    float expected[3] = {}, result;
    for (int i = 1; i < len; ++i) {
      // From 1 to 0 the product and the sign bit count nothing, and the sign difference counts one
      // half. From +0.0 to -0.0 only the sign bit counts.
      expected[ZeroCrossingProduct] += x[i - 1] * x[i] < 0;
      expected[ZeroCrossingSignBit] += std::signbit(x[i - 1]) != std::signbit(x[i]);
      expected[ZeroCrossingSignDiff] += std::abs(sign(x[i - 1]) - sign(x[i])) / 2.0;
    }
    for (int type = 0; type < 3; ++type) {
      ASSERT_EQ(crossings(GuardedArray<T>(x), len, &result, type), StatusOk);
      // The integer form drops a half crossing left over in the total.
      EXPECT_EQ(result, std::integral<T> ? std::floor(expected[type]) : expected[type]) << type << " " << len;
    }
    EXPECT_EQ(crossings(x.data(), len, &result, 3), StatusBadZeroCrossingType);
  }
}

}  // namespace

TEST(Search, FindsTheFirstExtremeAndSkipsNans) {
  expectSearch(-1, false, zepsMin_16s, zepsMinIndx_16s);
  expectSearch(-1, false, zepsMin_32s, zepsMinIndx_32s);
  expectSearch(-1, false, zepsMin_32f, zepsMinIndx_32f);
  expectSearch(-1, false, zepsMin_64f, zepsMinIndx_64f);
  expectSearch(1, false, zepsMax_16s, zepsMaxIndx_16s);
  expectSearch(1, false, zepsMax_32s, zepsMaxIndx_32s);
  expectSearch(1, false, zepsMax_32f, zepsMaxIndx_32f);
  expectSearch(1, false, zepsMax_64f, zepsMaxIndx_64f);
  expectSearch(-1, true, zepsMinAbs_16s, zepsMinAbsIndx_16s);
  expectSearch(-1, true, zepsMinAbs_32s, zepsMinAbsIndx_32s);
  expectSearch(-1, true, zepsMinAbs_32f, zepsMinAbsIndx_32f);
  expectSearch(-1, true, zepsMinAbs_64f, zepsMinAbsIndx_64f);
  expectSearch(1, true, zepsMaxAbs_16s, zepsMaxAbsIndx_16s);
  expectSearch(1, true, zepsMaxAbs_32s, zepsMaxAbsIndx_32s);
  expectSearch(1, true, zepsMaxAbs_32f, zepsMaxAbsIndx_32f);
  expectSearch(1, true, zepsMaxAbs_64f, zepsMaxAbsIndx_64f);
  expectMinMax(zepsMinMax_8u, zepsMinMaxIndx_8u);
  expectMinMax(zepsMinMax_16u, zepsMinMaxIndx_16u);
  expectMinMax(zepsMinMax_16s, zepsMinMaxIndx_16s);
  expectMinMax(zepsMinMax_32u, zepsMinMaxIndx_32u);
  expectMinMax(zepsMinMax_32s, zepsMinMaxIndx_32s);
  expectMinMax(zepsMinMax_32f, zepsMinMaxIndx_32f);
  expectMinMax(zepsMinMax_64f, zepsMinMaxIndx_64f);
}

TEST(Every, StoresTheSecondOperandForNansAndEqualZeros) {
  // The first operand is taken only when it compares strictly better, so a NaN on either side
  // yields the second. In the in-place form the second operand is also the destination.
  const std::vector<float> a = {1, 5, NAN, 2, 0.0, -0.0}, b = {3, 4, 7, NAN, -0.0, 0.0};
  const GuardedArray<float> larger(6), smaller = b;
  zepsMaxEvery_32f(a.data(), b.data(), larger, 6);
  zepsMinEvery_32f_I(a.data(), smaller, 6);
  EXPECT_TRUE(sameBits(larger, {3, 5, 7, NAN, -0.0, 0.0}));
  EXPECT_TRUE(sameBits(smaller, {1, 4, 7, NAN, -0.0, 0.0}));
}

TEST(MaxOrder, CountsBitsAndLeavesOutNonFiniteElements) {
  int order;
  for (auto [value, expected] : {std::pair<int16_t, int>{0, 0}, {-1, 1}, {32767, 15}, {-32768, 16}}) {
    zepsMaxOrder_16s(&value, 1, &order);
    EXPECT_EQ(order, expected);
  }
  // A normal value v has order e when 2^(e-1) <= |v| < 2^e, so -0.3 gives -1. The smallest
  // subnormal gives -1022, not the -1073 of that rule. The zero beside the value does not raise a
  // negative order to 0.
  for (auto [value, expected] : {std::pair{-0.0, 0}, {1.0, 1}, {-0.3, -1}, {5e-324, -1022}, {1.7e308, 1024}}) {
    const double x[] = {0, value, NAN, -INFINITY, 0};
    EXPECT_TRUE(zepsMaxOrder_64f(x, 2, &order) == StatusOk && order == expected) << value;
    // The order is still stored along with StatusNonFinite.
    EXPECT_TRUE(zepsMaxOrder_64f(x, 5, &order) == StatusNonFinite && order == expected) << value;
  }
  EXPECT_EQ(zepsMaxOrder_32f(nullptr, 0, &order), StatusBadLength);
}

TEST(Counting, ZeroCrossingsFollowEachDefinition) {
  expectCrossings(zepsZeroCrossing_32f);
  expectCrossings(zepsZeroCrossing_16s32f);
}

TEST(Counting, RangeExcludesBothBounds) {
  for (int len : lengthsAroundVectorWidth) {
    const auto x = extremesAndNoise<int32_t>(len);
    // The last range is inverted, so it must count nothing.
    for (auto range : {std::pair{-1, 3}, {0, INT_MAX}, {INT_MIN, 0}, {5, -5}}) {
      int count;
      zepsCountInRange_32s(GuardedArray<int32_t>(x), len, &count, range.first, range.second);
      EXPECT_EQ(count, std::ranges::count_if(x, [=](int v) { return range.first < v && v < range.second; }));
    }
  }
}

TEST(Counting, ACountInTheSourceIsClearedFirst) {
  std::vector<int32_t> x = {5, 1, 5};
  // The count clears x[0] before the scan: 5, 1, 5 becomes 0, 1, 5, and both 0 and 1 lie between
  // -1 and 3. Without the clearing the result would be 1.
  ASSERT_EQ(zepsCountInRange_32s(x.data(), 3, &x[0], -1, 3), StatusOk);
  EXPECT_EQ(x[0], 2);
  for (int len : lengthsAroundVectorWidth) {
    GuardedArray<int32_t> y(std::vector<int32_t>(len, 7));
    zepsCountInRange_32s(y, len, &y[len / 2], -1, 3);
    EXPECT_EQ(y[len / 2], 1) << len;
  }
}

TEST(FindNearest, TakesTheLowerEntryAtHalfway) {
  const uint16_t table[] = {10, 20, 20, 30}, values[] = {5, 15, 16, 20, 25, 26, 65535};
  uint16_t nearest[7];
  int indices[7];
  ASSERT_EQ(zepsFindNearest_16u(values, nearest, indices, 7, table, 4), StatusOk);
  EXPECT_THAT(nearest, testing::ElementsAre(10, 10, 20, 20, 20, 30, 30));
  // 15 and 25 lie halfway and take the lower entry. Around the repeated 20, the value 16 comes
  // from below and takes index 1, while 20 itself takes the last match, index 2.
  EXPECT_THAT(indices, testing::ElementsAre(0, 0, 1, 2, 2, 3, 3));
  EXPECT_EQ(zepsFindNearestOne_16u(1, nearest, indices, table, 0), StatusBadLength);
}

}  // namespace q3::test
