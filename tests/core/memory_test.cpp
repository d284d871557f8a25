#include "support/testing.hpp"
#include "zidezor.h"

/// Takes the place of zidezor's answer, so that a few megabytes are enough to bypass the cache.
int zepGetMaxCacheSizeB(int* size) {
  *size = 3 << 20;
  return 0;
}

namespace q3::test {
namespace {

/// Byte counts for every kind of store, the last of them beyond the largest cache.
std::vector<size_t> byteCounts() {
  std::vector<size_t> counts = {32767, 32768, 40001, (2 << 20) + 48, (4 << 20) + 80};
  for (size_t count = 1; count < 600; ++count) counts.push_back(count);
  return counts;
}

template <class T>
void expectFills(ZepsStatus set(T, T*, int), ZepsStatus zero(T*, int)) {
  const T value = noise<T>(1)[0];
  for (size_t bytes : byteCounts()) {
    const int len = (bytes + sizeof(T) - 1) / sizeof(T);
    for (Placement placement : {Placement{}, Placement{3}}) {
      const GuardedArray<T> dst(len, placement);
      const auto isAll = [&](T x) {
        const auto* first = reinterpret_cast<const char*>(dst.data());
        return !std::memcmp(first, &x, sizeof x) && !std::memcmp(first, first + sizeof x, (len - 1) * sizeof x);
      };
      ASSERT_TRUE(set(value, dst, len) == StatusOk && isAll(value)) << len;
      ASSERT_TRUE(zero(dst, len) == StatusOk && isAll(T{})) << len;
    }
  }
}

}  // namespace

TEST(Fill, WritesEveryElementOfEachWidth) {
  expectFills(zepsSet_8u, zepsZero_8u);
  expectFills(zepsSet_16s, zepsZero_16s);
  expectFills(zepsSet_16sc, zepsZero_16sc);
  expectFills(zepsSet_64f, zepsZero_64f);
  expectFills(zepsSet_64fc, zepsZero_64fc);
}

TEST(Fill, KeepsTheBitsOfASignallingNan) {
  const float nan = std::numeric_limits<float>::signaling_NaN();
  const GuardedArray<float> dst(9);
  zepsSet_32f(nan, dst, 9);
  EXPECT_TRUE(sameBits(dst, std::vector(9, nan)));
}

TEST(Copy, CopiesAtEveryDistanceWithinAPage) {
  for (size_t len : byteCounts()) {
    const GuardedArray<uint8_t> src = noise<uint8_t>(len);
    for (Placement placement : {Placement{}, Placement{0}, Placement{2001}}) {
      const GuardedArray<uint8_t> dst(len, placement);
      ASSERT_EQ(zepsCopy_8u(src, dst, len), StatusOk);
      ASSERT_EQ(zepsCopy_8u(dst, dst, len), StatusOk);
      ASSERT_EQ(std::memcmp(src, dst, len), 0) << len;
    }
  }
}

TEST(Move, ActsAsACopyThroughATemporary) {
  for (int len : {1, 7, 64, 128, 129, 200, 500, 20000}) {
    for (int distance : {1, 15, 33, 64, 190, 2048}) {
      for (auto [from, to] : {std::pair{0, distance}, {distance, 0}}) {
        auto expected = noise<int16_t>(len + distance);
        const GuardedArray<int16_t> array = expected;
        std::memmove(&expected[to], &expected[from], len * sizeof(int16_t));
        ASSERT_EQ(zepsMove_16s(array + from, array + to, len), StatusOk);
        ASSERT_TRUE(sameBits(array, expected)) << from << " to " << to;
      }
    }
  }
}

TEST(Memory, ChecksPointersBeforeTheLength) {
  const GuardedArray<float> array(4);
  EXPECT_EQ(zepsZero_32f(nullptr, 0), StatusNullPointer);
  EXPECT_EQ(zepsCopy_32f(nullptr, array, 0), StatusNullPointer);
  EXPECT_EQ(zepsMove_32f(array, nullptr, 4), StatusNullPointer);
  EXPECT_EQ(zepsSet_32f(1, array, 0), StatusBadLength);
  EXPECT_EQ(zepsZero_32f(array, -1), StatusBadLength);
  EXPECT_TRUE(array.untouched());
}

}  // namespace q3::test
