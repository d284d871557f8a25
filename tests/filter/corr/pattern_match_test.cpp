#include <bit>

#include "support/testing.hpp"

namespace q3::test {
namespace {

TEST(PatternMatch, CountsTheDifferingBitsOfEveryPair) {
  constexpr int sources = 5, patterns = 3;
  uint8_t buffer[4];
  for (int size : lengthsAroundVectorWidth)
    for (int srcStep : {1, size + 3})
      for (Placement place : {Placement{}, Placement{0}}) {
        const auto src = noise<uint8_t>((sources - 1) * srcStep + size), pattern = noise<uint8_t>(patterns * size, 2);
        std::vector<uint16_t> expected(patterns * sources);
        for (int i = 0; i < patterns; ++i)
          for (int j = 0; j < sources; ++j)
            for (int k = 0; k < size; ++k)
              expected[i * sources + j] += std::popcount<uint8_t>(pattern[i * size + k] ^ src[j * srcStep + k]);

        GuardedArray<uint16_t> dst(expected.size(), place);
        ASSERT_EQ(zepsPatternMatch_8u16u(GuardedArray(src, place), srcStep, sources, GuardedArray(pattern, place), size,
                                         patterns, size, dst, size % 3, buffer),
                  StatusOk);
        EXPECT_TRUE(sameBits(dst, expected)) << "size " << size << ", step " << srcStep;
      }
}

TEST(PatternMatch, SaturatesInsteadOfReportingAMatch) {
  const std::vector<uint8_t> zeros(65535, 0), ones(65535, 255);
  uint8_t buffer[4];
  for (auto [size, expected] : {std::pair{8191, 65528}, {8192, 65535}, {65535, 65535}}) {
    uint16_t distance;
    ASSERT_EQ(zepsPatternMatch_8u16u(zeros.data(), 1, 1, ones.data(), 1, 1, size, &distance, 0, buffer), StatusOk);
    EXPECT_EQ(distance, expected);
  }
}

TEST(PatternMatch, ChecksItsArgumentsInOrder) {
  uint8_t row[4] = {};
  GuardedArray<uint16_t> dst(1);
  EXPECT_EQ(zepsPatternMatch_8u16u(row, 0, 1, row, 1, 1, 1, dst, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsPatternMatch_8u16u(row, 0, 0, row, 1, 1, 1, dst, 0, row), StatusBadStep);
  EXPECT_EQ(zepsPatternMatch_8u16u(row, 1, 1, row, 0, 1, 1, dst, 0, row), StatusBadStep);
  EXPECT_EQ(zepsPatternMatch_8u16u(row, 1, 1, row, 1, 0, 1, dst, 3, row), StatusBadLength);
  EXPECT_EQ(zepsPatternMatch_8u16u(row, 1, 1, row, 1, 1, 65536, dst, 0, row), StatusBadLength);
  EXPECT_EQ(zepsPatternMatch_8u16u(row, 1, 1, row, 1, 1, 1, dst, -1, row), StatusBadArgument);
  EXPECT_TRUE(dst.untouched());

  int size = -1;
  EXPECT_EQ(zepsPatternMatchGetBufferSize(0, 1, 1, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsPatternMatchGetBufferSize(0, 1, 1, 0, &size), StatusBadLength);
  EXPECT_EQ(zepsPatternMatchGetBufferSize(1, 1, 0, 0, &size), StatusBadLength);
  EXPECT_EQ(zepsPatternMatchGetBufferSize(1, 1, 1, 3, &size), StatusBadArgument);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(zepsPatternMatchGetBufferSize(9, 9, 65535, HintFast, &size), StatusOk);
  EXPECT_EQ(size, 4);
}

}  // namespace
}  // namespace q3::test
