/*
 * Checks a streaming top-k merge that keeps a descending list of values and their indices. The
 * init call fills the list, then each block is merged into it with a buffer sized by a query for
 * that block, so the list is the state carried between calls. A model that sorts the whole stream
 * at once gives the expected list. Separate tests cover zeros of both signs, blocks longer than
 * 2^24 elements, buffer sizes and the order of argument checks.
 */
#include <compare>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// Feeds a stream in uneven blocks, and compares with one stable sort of the empty list followed by the stream.
template <class T, class Init, class Merge>
void expectTopK(ZepsDataType type, Init init, Merge merge) {
  constexpr int streamLen = 3000;
  for (int hint : {0, 2}) {
    for (int k : {1, 4, 100, 4000}) {
      for (int step : {1, 2}) {
        auto stream = extremesAndNoise<T>(streamLen * step, k);
        // For int32_t quiet_NaN() is 0, so this plants a zero. For float it is a NaN with the sign
        // set, which the model leaves out at hint 0 and ranks below every number at hint 2.
        stream[7 * step] = -std::numeric_limits<T>::quiet_NaN();
        const GuardedArray<T> src = stream, values(k, {1});
        const GuardedArray<int64_t> indices(k, {3});
        ASSERT_EQ(init(values, indices, k), StatusOk);
        int64_t at = 0, size;
        std::vector<T> zeroLevel(streamLen);
        // The block lengths must add up to streamLen, or the model would cover elements that were
        // never merged.
        for (int len : {1, 2, 70, 1, 2000, 3, 923}) {
          // The direct mode gives the zeros of a block the value of its first.
          int64_t zero = at;
          while (zero < at + len && stream[zero * step] != 0) ++zero;
          for (int64_t i = at; i < at + len; ++i) zeroLevel[i] = zero < at + len ? stream[zero * step] : 0;
          ASSERT_EQ(zepsTopKGetBufferSize(len, k, type, hint, &size), StatusOk);
          const GuardedArray<uint8_t> buffer(size, {1});
          // The source pointer advances in elements, but the stride is passed in bytes.
          ASSERT_EQ(merge(src + at * step, at + 50, step * sizeof(T), len, values, indices, k, hint, buffer), StatusOk);
          at += len;
        }

        // The k initial entries come first, so a stream value equal to minOf<T> never displaces
        // one. With k = 4000 and only 3000 elements, some of them stay in the result with index
        // -1.
        std::vector<std::pair<T, int64_t>> all(k, {minOf<T>, -1});
        for (int i = 0; i < streamLen; ++i) {
          const T value = stream[i * step];
          if (hint == 2) all.emplace_back(value, i + 50);
          else if (!std::isnan(value)) all.emplace_back(value == 0 ? zeroLevel[i] : value, i + 50);
        }
        std::ranges::stable_sort(all, [=](auto a, auto b) {
          return hint == 2 ? std::strong_order(a.first, b.first) > 0 : a.first > b.first;
        });
        all.resize(k);
        ASSERT_TRUE(sameBits(values, mapped([](auto entry) { return entry.first; }, all))) << hint;
        ASSERT_TRUE(sameBits(indices, mapped([](auto entry) { return entry.second; }, all))) << hint;
      }
    }
  }
}

}  // namespace

TEST(TopK, EqualsTheHeadOfAStableSortOfTheStream) {
  expectTopK<int32_t>(DataType32s, zepsTopKInit_32s, zepsTopK_32s);
  expectTopK<float>(DataType32f, zepsTopKInit_32f, zepsTopK_32f);
}

TEST(TopK, TakesBothZerosAsOneLevelInTheDirectMode) {
  struct Case {
    std::vector<float> block;
    int hint;
    std::vector<float> values;
    std::vector<int64_t> indices;
  };
  const Case cases[] = {
      {{-0.0f, 0.0f, -1}, 0, {-0.0f, -0.0f, -1}, {0, 1, 2}},
      {{-1, 0.0f, -0.0f}, 1, {0.0f, 0.0f, -1}, {1, 2, 0}},
      {{-0.0f, 0.0f, -1}, 2, {0.0f, -0.0f, -1}, {1, 0, 2}},
  };
  for (const auto& [block, hint, values, indices] : cases) {
    GuardedArray<float> list(3);
    GuardedArray<int64_t> index(3);
    int64_t size;
    ASSERT_EQ(zepsTopKGetBufferSize(3, 3, DataType32f, hint, &size), StatusOk);
    zepsTopKInit_32f(list, index, 3);
    ASSERT_EQ(zepsTopK_32f(GuardedArray<float>(block), 0, 4, 3, list, index, 3, hint, GuardedArray<uint8_t>(size)),
              StatusOk);
    EXPECT_TRUE(sameBits(list, values)) << hint;
    EXPECT_THAT(index, testing::ElementsAreArray(indices)) << hint;
  }
  // The level stays one across the pieces of a very long block.
  std::vector<float> longBlock((1 << 24) + 10, -1);
  // The two zeros lie on either side of 2^24. The later one is +0.0 but must come back as -0.0,
  // like the first.
  longBlock[3] = -0.0f, longBlock[(1 << 24) + 5] = 0.0f;
  float list[2];
  int64_t index[2];
  zepsTopKInit_32f(list, index, 2);
  ASSERT_EQ(zepsTopK_32f(longBlock.data(), 0, 4, int64_t(longBlock.size()), list, index, 2, 0,
                         GuardedArray<uint8_t>(2 * 24 + 768)),
            StatusOk);
  EXPECT_TRUE(sameBits(std::vector<float>(list, list + 2), std::vector<float>{-0.0f, -0.0f}));
  EXPECT_THAT(index, testing::ElementsAre(3, (1 << 24) + 5));
}

TEST(TopK, NumbersTheElementsOfAVeryLongBlock) {
  constexpr int64_t len = (1 << 24) + 100;
  std::vector<int32_t> block(len);
  // The rest of the block is zero, so third place goes to the earliest zero, at index 0.
  block[5] = 1, block[len - 2] = 2;
  int32_t values[3];
  int64_t indices[3];
  zepsTopKInit_32s(values, indices, 3);
  ASSERT_EQ(zepsTopK_32s(block.data(), 0, 4, len, values, indices, 3, 0, GuardedArray<uint8_t>(3 * 24 + 768)),
            StatusOk);
  EXPECT_THAT(indices, testing::ElementsAre(len - 2, 5, 0));
}

TEST(TopK, SizesAndChecks) {
  int64_t size = 0;
  EXPECT_EQ(zepsTopKGetBufferSize(3, 10, DataType32s, 1, &size), StatusOk);
  // With hint 1 the size is 24 bytes for each of min(len, k) entries plus 768; here min(3, 10) =
  // 3.
  EXPECT_EQ(size, 3 * 24 + 768);
  EXPECT_EQ(zepsTopKGetBufferSize(100, 10, DataType32f, 2, &size), StatusOk);
  // The query checks the length before the pointer, but the pointer before k.
  EXPECT_EQ(zepsTopKGetBufferSize(0, 1, DataType32s, 0, nullptr), StatusBadLength);
  EXPECT_EQ(zepsTopKGetBufferSize(1, 0, DataType32s, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsTopKGetBufferSize(1, 1, DataType16s, 3, &size), StatusBadDataType);
  EXPECT_EQ(zepsTopKGetBufferSize(1, 1, DataType32s, -1, &size), StatusBadArgument);
  EXPECT_EQ(zepsTopKGetBufferSize(INT64_MAX / 20, 1, DataType32s, 2, &size), StatusSizeOverflow);
  // Left by the query with hint 2, which counts len + k = 110 entries; the refused calls after it
  // did not change it.
  EXPECT_EQ(size, 110 * 24 + 20480);

  float value = 0;
  uint8_t buffer = 0;
  // The merge checks the stride before the hint, and a null buffer before the length.
  EXPECT_EQ(zepsTopK_32f(&value, 0, 0, 1, &value, &size, 1, 3, &buffer), StatusBadLength);
  EXPECT_EQ(zepsTopK_32f(&value, 0, 4, 1, &value, &size, 1, 3, &buffer), StatusBadArgument);
  EXPECT_EQ(zepsTopK_32f(&value, 0, 4, 0, &value, &size, 1, 0, nullptr), StatusNullPointer);
}

}  // namespace q3::test
