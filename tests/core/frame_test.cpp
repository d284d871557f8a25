/*
 * Checks the library's version record, allocation limits, arena layout and floating-point mode
 * guards, each in a test that stands alone.
 */
#include "core/arena.hpp"
#include "core/fp_control.hpp"
#include "support/testing.hpp"

namespace q3::test {

TEST(Version, NamesTheBuild) {
  const LibraryVersion* version = zepsGetLibVersion();
  EXPECT_EQ(version->versionMajor, 2022);
  EXPECT_STREQ(version->targetCode, "q3");
  EXPECT_STREQ(version->libraryName, "zepSP AVX2 (q3)");
}

TEST(Malloc, GivesRoomForWholeElements) {
  ZepsComplex64f* array = zepsMalloc_64fc(5);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(zepsZero_64fc(array, 5), StatusOk);
  zepsFree(array);
}

TEST(Malloc, RefusesByteCountsThatDoNotFit) {
  // With 4-byte floats, 0x20000000 elements need 2^31 bytes, just past INT_MAX, and 0x40000001
  // need 2^32 + 4, which would wrap to 4.
  for (int len : {0, -1, 0x20000000, 0x40000001}) EXPECT_EQ(zepsMalloc_32f(len), nullptr);
  for (int64_t len : {0L, 1L << 59, (1L << 60) + 1}) EXPECT_EQ(zepsMalloc_64fc_L(len), nullptr);
}

TEST(Arena, MeasuredSizeHoldsThePiecesAtAnyAddress) {
  const auto layOut = [](Arena& arena) { return std::pair{arena.take<char>(3), arena.take<double>(9)}; };
  Arena measure;
  // A dry run without memory. Its required() sizes the block below, so both runs must take the
  // same pieces in the same order.
  layOut(measure);
  for (Placement placement : placements) {
    const GuardedArray<uint8_t> block(measure.required(), placement);
    Arena arena(block);
    const auto [text, numbers] = layOut(arena);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(numbers) % 64, 0u);
    EXPECT_EQ(static_cast<void*>(text + 64), numbers);
    std::fill_n(numbers, 9, 1.0);
  }
}

TEST(Arena, SizesNeverWrap) {
  Arena arena;
  for (int i = 0; i < 20; ++i) arena.take<ZepsComplex64f>(INT64_MAX);
  EXPECT_FALSE(fitsInt(arena.required()));
}

TEST(FpControl, GuardsApplyTheirModeAndRestoreTheCallers) {
  // Volatile keeps the compiler from working out the differences ahead of the mode change.
  volatile float one = 1, tiny = 0x1p-30f;
  const uint32_t before = _mm_getcsr();
  // The exact 1 - 2^-30 rounds to 1 in the nearest mode, but toward zero it drops to the next
  // float below 1.
  EXPECT_EQ(withMxcsr(mxcsr::towardZero, mxcsr::rounding, [&] { return one - tiny; }), 1 - 0x1p-24f);
  EXPECT_EQ(_mm_getcsr(), before);

  const uint16_t x87Before = ScopedX87::controlWord();
  {
    const ScopedX87 singlePrecision(0, ScopedX87::precision);
    // Precision bits of 0 select a 24-bit significand, so the difference rounds to 1.
    EXPECT_EQ(isolated([&] { return static_cast<long double>(one) - tiny; }), 1);
  }
  EXPECT_EQ(ScopedX87::controlWord(), x87Before);
}

}  // namespace q3::test
