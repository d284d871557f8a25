#include "simd/map.hpp"

#include "simd/integer.hpp"
#include "support/testing.hpp"

namespace q3::test {

template <class T>
struct LaneLoop : testing::Test {};
using Widths = testing::Types<uint8_t, uint16_t, float, double>;
TYPED_TEST_SUITE(LaneLoop, Widths);

TYPED_TEST(LaneLoop, TouchesExactlyItsElementsInPlace) {
  using T = TypeParam;
  const auto op = [](auto a, auto b, auto c) { return decltype(a)(a - b + c); };
  for (size_t len = 0; len < 170; ++len) {
    for (Placement placement : placements) {
      const auto a = noise<T>(len, 1), b = noise<T>(len, 2);
      const GuardedArray<T> src(a, placement), anyOrder(b, placement), upward(b, placement);
      map(op, anyOrder.data(), len, src.data(), anyOrder.data(), Constant<T>{3});
      mapUpward(op, upward.data(), len, src.data(), upward.data(), Constant<T>{3});
      const auto expected = mapped([&](T x, T y) { return op(x, y, T{3}); }, a, b);
      ASSERT_TRUE(sameBits(anyOrder, expected));
      ASSERT_TRUE(sameBits(upward, expected));
    }
  }
}

TYPED_TEST(LaneLoop, PartialLoadsPadWithZerosOrTheLastElement) {
  using T = TypeParam;
  constexpr size_t lanes = lanesOf<Vec<T>>;
  for (size_t count = 1; count <= lanes; ++count) {
    const GuardedArray<T> src = noise<T>(count);
    const Vec<T> zeros = loadFirst(src.data(), count), padded = loadPadded<lanes>(src.data(), count);
    for (size_t i = 0; i < lanes; ++i) {
      EXPECT_EQ(zeros[i], i < count ? src[i] : 0);
      EXPECT_EQ(padded[i], src[std::min(i, count - 1)]);
    }
  }
}

TEST(LaneLoop, WidensAndNarrowsInOrder) {
  for (int len : lengthsAroundVectorWidth) {
    const auto bytes = extremesAndNoise<int8_t>(len);
    const GuardedArray<int8_t> narrow = bytes;
    const GuardedArray<int32_t> wide(len);
    map([](auto v) { return widen<int32_t>(v) * 300; }, wide.data(), len, narrow.data());
    const auto expected = mapped([](int8_t x) { return x * 300; }, bytes);
    ASSERT_TRUE(sameBits(wide, expected));

    auto* inPlace = reinterpret_cast<int16_t*>(wide.data());
    mapUpward([](auto v) { return saturate<int16_t>(v); }, inPlace, len, wide.data());
    EXPECT_TRUE(sameBits({inPlace, inPlace + len}, mapped([](int x) { return exactScaled<int16_t>(x, 0); }, expected)));
  }
}

}  // namespace q3::test
