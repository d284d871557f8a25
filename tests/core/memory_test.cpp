#include <functional>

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
  std::vector<size_t> counts = {32767, 32768, 40001, (1 << 20) + 3, (2 << 20) + 48, (4 << 20) + 80};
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

/// Calls `call` with the direction flag set, against the calling convention, and tells whether it came back set.
template <class Call>
bool callsWithDirectionFlagSet(Call call) {
  asm volatile("std" ::: "memory");
  call();
  const bool set = __builtin_ia32_readeflags_u64() & 0x400;
  asm volatile("cld" ::: "memory");
  return set;
}

TEST(Memory, StringInstructionsRunUpwardWhateverTheDirectionFlag) {
  // Each size reaches a string store or move: zeros beyond 32 KiB and 2 MiB, a pattern beyond 1 MiB, copies of
  // 32 KiB and more between addresses a whole number of pages apart.
  constexpr size_t bytes = 40960, wide = (2 << 20) + 4096, pattern = (1 << 20) + 4096;
  std::vector<uint8_t> memory(5 * wide, 0x11), expected = memory;
  uint8_t *const src = memory.data() + wide, *const dst = src + 2 * wide;
  const std::vector<uint8_t> data = noise<uint8_t>(wide);
  std::copy(data.begin(), data.end(), src);
  std::copy(data.begin(), data.end(), expected.begin() + wide);
  const struct {
    const char* name;
    std::function<void()> call;
    uint8_t value;
    size_t count;
  } cases[] = {
      {"Zero_8u", [&] { zepsZero_8u(dst, bytes); }, 0, bytes},
      {"Zero_16s", [&] { zepsZero_16s(reinterpret_cast<int16_t*>(dst), wide / 2); }, 0, wide},
      {"Set_8u", [&] { zepsSet_8u(0x3C, dst, pattern); }, 0x3C, pattern},
      {"Copy_8u", [&] { zepsCopy_8u(src, dst, bytes); }, 1, bytes},
      {"Move_8u", [&] { zepsMove_8u(src, dst, bytes); }, 1, bytes},
  };
  for (const auto& c : cases) {
    c.call();  // binds the symbol, so that the loader runs with the flag clear
    std::fill(dst - wide, dst + 2 * wide, 0xEE);
    std::vector<uint8_t> written = expected;
    std::fill(written.begin() + 2 * wide, written.end(), 0xEE);
    uint8_t* const to = written.data() + (dst - memory.data());
    if (c.value == 1) std::copy(data.begin(), data.begin() + c.count, to);
    else std::fill(to, to + c.count, c.value);
    EXPECT_TRUE(callsWithDirectionFlagSet(c.call)) << c.name;
    EXPECT_TRUE(memory == written) << c.name;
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
