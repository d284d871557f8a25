/*
 * Checks allocation, pointer alignment, processor queries and denormal modes through the public
 * functions, with one independent test for each.
 */
#include "zidezor.h"

#include <immintrin.h>
#include <unistd.h>

#include "support/testing.hpp"

namespace q3::test {

TEST(Zidezor, AllocatesAlignedBlocksAndRefusesImpossibleOnes) {
  for (int size : {1, 63, 100000}) {
    auto* block = static_cast<char*>(zepMalloc(size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    block[size - 1] = 1;
    zepFree(block);
  }
  // Rounding INT64_MAX up to a multiple of 64 would overflow, while INT64_MAX - 63 already is one
  // and is simply too large.
  for (int64_t size : {int64_t{0}, int64_t{-1}, INT64_MAX, INT64_MAX - 63}) EXPECT_EQ(zepMalloc_L(size), nullptr);
  zepFree(nullptr);
}

TEST(Zidezor, AlignsUpward) {
  alignas(64) char bytes[65];
  EXPECT_EQ(zepAlignPtr(bytes, 64), bytes);
  EXPECT_EQ(zepAlignPtr(bytes + 1, 32), bytes + 32);
  EXPECT_EQ(zepAlignPtr(bytes + 63, 64), bytes + 64);
}

TEST(Zidezor, KnowsTheProcessor) {
  int size = 0;
  ASSERT_EQ(zepGetMaxCacheSizeB(&size), 0);
  EXPECT_GE(size, sysconf(_SC_LEVEL2_CACHE_SIZE));
  EXPECT_NE(zepGetMaxCacheSizeB(nullptr), 0);
  EXPECT_TRUE(ownGetFeature(ZepFeatureHalfConversion));
  // No feature uses the top bit, so a mask with it cannot be satisfied.
  EXPECT_FALSE(ownGetFeature(uint64_t{1} << 63));
}

TEST(Zidezor, SwitchesOneDenormalModeAtATime) {
  const unsigned before = _mm_getcsr();
  zepSetFlushToZero(1);
  zepSetDenormAreZeros(1);
  // Bit 0x8000 flushes results to zero and 0x0040 treats denormal inputs as zero. Both must be off
  // at the start.
  EXPECT_EQ(_mm_getcsr(), before | 0x8040);
  zepSetFlushToZero(0);
  EXPECT_EQ(_mm_getcsr(), before | 0x0040);
  zepSetDenormAreZeros(0);
  EXPECT_EQ(_mm_getcsr(), before);
}

}  // namespace q3::test
