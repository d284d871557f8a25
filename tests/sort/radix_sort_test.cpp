/*
 * Checks in-place and index radix sorts against a stable comparison sort of the same keys. In the
 * tests by element type, each key set goes through a size query and then an ascending and a
 * descending call, with a buffer of exactly the reported size, and the result must match the model
 * bit for bit. Other tests drive the internal sorts with 64-bit counters, and pin down buffer
 * sizes, overflow limits and the order of argument checks.
 */
#include "sort/radix_sort.hpp"

#include <compare>
#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// Sets of keys: any bits at all, extremes with repeats, keys that differ in their lowest digit alone, and keys that
/// share it, whose sorts leave out a pass. The longest lie past the length from which the passes fetch ahead.
template <class T>
std::vector<std::vector<T>> keySets() {
  std::vector<std::vector<T>> sets;
  for (int len : {1, 2, 7, 300, 5001, 20000}) {
    const auto bits = noise<UInt<sizeof(T)>>(len);
    sets.push_back(mapped([](auto b) { return std::bit_cast<T>(b); }, bits));
    sets.push_back(extremesAndNoise<T>(len));
    sets.push_back(mapped([](auto b) { return std::bit_cast<T>(decltype(b)(b % 100)); }, bits));
    // The shift clears the low 11 bits. For 8-bit keys nothing is left, so all keys become zero,
    // and an index sort must return 0, 1, 2 and so on in both directions.
    sets.push_back(mapped([](auto b) { return std::bit_cast<T>(decltype(b)(b << 11)); }, bits));
  }
  return sets;
}

// Returns the positions of the keys in sorted order. Descending order swaps the operands of the
// comparison and does not reverse the result, so equal keys keep rising positions: keys 5, 7, 5
// give 0, 2, 1 ascending and 1, 0, 2 descending.
template <class Index, class T>
std::vector<Index> stableOrder(const std::vector<T>& keys, bool ascending) {
  std::vector<Index> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  // std::strong_order is a total order for floating point too: -0.0 comes before +0.0, and NaNs
  // get a place by their sign instead of breaking the strict weak ordering that stable_sort needs.
  std::ranges::stable_sort(
      order, [&](Index i, Index j) { return std::strong_order(keys[ascending ? i : j], keys[ascending ? j : i]) < 0; });
  return order;
}

// Length is int or int64_t, deduced from the functions passed. A failed ASSERT returns from this
// helper alone, so the calling test still goes on with the next element type.
template <class T, class Length>
void expectSorts(ZepsDataType type, ZepsStatus query(Length, ZepsDataType, Length*),
                 ZepsStatus ascend(T*, Length, uint8_t*), ZepsStatus descend(T*, Length, uint8_t*)) {
  for (const auto& keys : keySets<T>()) {
    Length len = keys.size(), size;
    ASSERT_EQ(query(len, type, &size), StatusOk);
    for (bool ascending : {true, false}) {
      // The sort overwrites its keys, so each direction starts from a fresh copy, at a placement
      // of its own.
      const GuardedArray<T> sorted(keys, {ascending ? 1 : Placement::atPageEnd});
      const GuardedArray<uint8_t> buffer(size, {3});
      ASSERT_EQ((ascending ? ascend : descend)(sorted, len, buffer), StatusOk);
      // Keys that tie in the strong order have the same bits, so stability cannot show here; the
      // index sorts check it.
      ASSERT_TRUE(sameBits(sorted, mapped([&](int i) { return keys[i]; }, stableOrder<int>(keys, ascending)))) << type;
    }
  }
}

template <class T, class Index>
void expectIndexSorts(ZepsDataType type, ZepsStatus query(Index, ZepsDataType, Index*),
                      ZepsStatus ascend(const T*, Index, Index*, Index, uint8_t*),
                      ZepsStatus descend(const T*, Index, Index*, Index, uint8_t*)) {
  for (const auto& keys : keySets<T>()) {
    Index len = keys.size(), size;
    ASSERT_EQ(query(len, type, &size), StatusOk);
    for (Index stride : {Index{sizeof(T)}, -Index{sizeof(T) + 3}}) {
      // Records lie abs(stride) bytes apart, and the last one needs room for its key alone. With
      // 4-byte keys and stride -7, three records take 2 * 7 + 4 = 18 bytes; the first key is at
      // byte 14 and the others follow at 7 and 0.
      const GuardedArray<uint8_t> records((len - 1) * std::abs(stride) + sizeof(T)), buffer(size, {3});
      uint8_t* first = stride > 0 ? records.begin() : records.end() - sizeof(T);
      for (Index i = 0; i < len; ++i) std::memcpy(first + i * stride, &keys[i], sizeof(T));
      for (bool ascending : {true, false}) {
        const GuardedArray<Index> index(len);
        ASSERT_EQ((ascending ? ascend : descend)(reinterpret_cast<T*>(first), stride, index, len, buffer), StatusOk);
        ASSERT_TRUE(sameBits(index, stableOrder<Index>(keys, ascending))) << type;
      }
    }
  }
}

/// The in-place forms with 64-bit lengths take 64-bit counters beyond 2^32 elements: that sort, at lengths that fit
/// here, in the buffer that the query reports.
template <class T>
void expectWideCounterSorts(ZepsDataType type) {
  using Bits = UInt<sizeof(T)>;
  for (const auto& keys : keySets<T>()) {
    int64_t size;
    ASSERT_EQ(zepsSortRadixGetBufferSize_L(keys.size(), type, &size), StatusOk);
    const GuardedArray<Bits> sorted(mapped([](T key) { return std::bit_cast<Bits>(key); }, keys));
    // The two functions must undo each other, since the sorted array has to hold the original
    // element bits. The temporary buffer lives until the end of the full expression, which covers
    // the whole sort.
    sort::sortKeys<uint64_t>(
        sorted.data(), keys.size(), [](auto bits) { return sort::sortKeyOfBits<sort::Order::descend, T>(bits); },
        [](Bits key) { return sort::bitsOfSortKey<sort::Order::descend, T>(key); }, GuardedArray<uint8_t>(size));
    const auto expected = mapped([&](int i) { return std::bit_cast<Bits>(keys[i]); }, stableOrder<int>(keys, false));
    ASSERT_TRUE(sameBits(sorted, expected)) << type << " at " << keys.size();
  }
}

}  // namespace

TEST(RadixSort, OrdersEveryBitPattern) {
  expectSorts(DataType8u, zepsSortRadixGetBufferSize, zepsSortRadixAscend_8u_I, zepsSortRadixDescend_8u_I);
  expectSorts(DataType16u, zepsSortRadixGetBufferSize, zepsSortRadixAscend_16u_I, zepsSortRadixDescend_16u_I);
  expectSorts(DataType16s, zepsSortRadixGetBufferSize, zepsSortRadixAscend_16s_I, zepsSortRadixDescend_16s_I);
  expectSorts(DataType32u, zepsSortRadixGetBufferSize, zepsSortRadixAscend_32u_I, zepsSortRadixDescend_32u_I);
  expectSorts(DataType32s, zepsSortRadixGetBufferSize, zepsSortRadixAscend_32s_I, zepsSortRadixDescend_32s_I);
  expectSorts(DataType32f, zepsSortRadixGetBufferSize, zepsSortRadixAscend_32f_I, zepsSortRadixDescend_32f_I);
  expectSorts(DataType64u, zepsSortRadixGetBufferSize, zepsSortRadixAscend_64u_I, zepsSortRadixDescend_64u_I);
  expectSorts(DataType64s, zepsSortRadixGetBufferSize, zepsSortRadixAscend_64s_I, zepsSortRadixDescend_64s_I);
  expectSorts(DataType64f, zepsSortRadixGetBufferSize, zepsSortRadixAscend_64f_I, zepsSortRadixDescend_64f_I);
  expectSorts(DataType32s, zepsSortRadixGetBufferSize_L, zepsSortRadixAscend_32s_I_L, zepsSortRadixDescend_32s_I_L);
  expectSorts(DataType32f, zepsSortRadixGetBufferSize_L, zepsSortRadixAscend_32f_I_L, zepsSortRadixDescend_32f_I_L);
  expectSorts(DataType64u, zepsSortRadixGetBufferSize_L, zepsSortRadixAscend_64u_I_L, zepsSortRadixDescend_64u_I_L);
  expectSorts(DataType64s, zepsSortRadixGetBufferSize_L, zepsSortRadixAscend_64s_I_L, zepsSortRadixDescend_64s_I_L);
  expectSorts(DataType64f, zepsSortRadixGetBufferSize_L, zepsSortRadixAscend_64f_I_L, zepsSortRadixDescend_64f_I_L);
}

TEST(RadixSort, WideCountersFitTheReportedBuffer) {
  auto keys = noise<uint32_t>(1000);
  int64_t size;
  ASSERT_EQ(zepsSortRadixGetBufferSize_L(1000, DataType32f, &size), StatusOk);
  // The copy must come before keys is sorted below, as keys then serves as the expected result.
  const GuardedArray<uint32_t> sorted = keys;
  sort::sortByDigits<uint64_t>(
      sorted.data(), 1000, [](uint32_t key) { return key; }, GuardedArray<uint8_t>(size));
  std::ranges::sort(keys);
  EXPECT_TRUE(sameBits(sorted, keys));
}

TEST(RadixSort, WideCountersSortInPlace) {
  expectWideCounterSorts<float>(DataType32f);
  expectWideCounterSorts<double>(DataType64f);
}

TEST(RadixIndexSort, IsStableInBothDirectionsAtAnyStride) {
  expectIndexSorts(DataType8u, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_8u,
                   zepsSortRadixIndexDescend_8u);
  expectIndexSorts(DataType16u, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_16u,
                   zepsSortRadixIndexDescend_16u);
  expectIndexSorts(DataType16s, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_16s,
                   zepsSortRadixIndexDescend_16s);
  expectIndexSorts(DataType32u, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_32u,
                   zepsSortRadixIndexDescend_32u);
  expectIndexSorts(DataType32s, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_32s,
                   zepsSortRadixIndexDescend_32s);
  expectIndexSorts(DataType32f, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_32f,
                   zepsSortRadixIndexDescend_32f);
  expectIndexSorts(DataType64u, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_64u,
                   zepsSortRadixIndexDescend_64u);
  expectIndexSorts(DataType64s, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_64s,
                   zepsSortRadixIndexDescend_64s);
  expectIndexSorts(DataType64f, zepsSortRadixIndexGetBufferSize, zepsSortRadixIndexAscend_64f,
                   zepsSortRadixIndexDescend_64f);
  expectIndexSorts(DataType64u, zepsSortRadixIndexGetBufferSize_L, zepsSortRadixIndexAscend_64u_L,
                   zepsSortRadixIndexDescend_64u_L);
  expectIndexSorts(DataType64s, zepsSortRadixIndexGetBufferSize_L, zepsSortRadixIndexAscend_64s_L,
                   zepsSortRadixIndexDescend_64s_L);
}

TEST(RadixSort, ReportsItsSizes) {
  const struct {
    ZepsDataType type;
    int sort, index;
  } cases[] = {{DataType8u, 1025, 1060},    {DataType16s, 2114, 2116},   {DataType32f, 20580, 20580},
               {DataType64u, 82312, 41156}, {DataType64f, 41160, 41156}, {DataType32fc, 0, 0}};
  for (auto [type, sortSize, indexSize] : cases) {
    // Starts at -1 to show that the query writes the size even when it refuses the data type, in
    // which case it stores 0.
    int size = -1;
    EXPECT_EQ(zepsSortRadixGetBufferSize(1, type, &size), sortSize ? StatusOk : StatusBadDataType);
    EXPECT_EQ(size, sortSize);
    zepsSortRadixIndexGetBufferSize(1, type, &size);
    EXPECT_EQ(size, indexSize);
  }
}

TEST(RadixSort, RefusesSizesThatWouldWrap) {
  int size = 0;
  // The size is 4 bytes per key plus 20576: 4 * 536865767 + 20576 = 2147483644. One more key would
  // make 2147483648, which is INT_MAX + 1.
  EXPECT_EQ(zepsSortRadixGetBufferSize(536865767, DataType32s, &size), StatusOk);
  EXPECT_EQ(zepsSortRadixGetBufferSize(536865768, DataType32s, &size), StatusSizeOverflow);
  EXPECT_EQ(zepsSortRadixIndexGetBufferSize(INT_MAX, DataType8u, &size), StatusSizeOverflow);
  // Both refusals leave the size from the last successful query in place, unlike a bad data type,
  // which stores 0.
  EXPECT_EQ(size, 2147483644);
  int64_t longSize = 0;
  EXPECT_EQ(zepsSortRadixGetBufferSize_L(1152921504606834631, DataType64f, &longSize), StatusOk);
  EXPECT_EQ(zepsSortRadixIndexGetBufferSize_L(1152921504606834632, DataType64u, &longSize), StatusSizeOverflow);
  // This is 2^63 - 8, so another 8-byte key would reach 2^63, past the range of int64_t.
  EXPECT_EQ(longSize, 9223372036854775800);
  EXPECT_EQ(zepsSortRadixIndexGetBufferSize_L(1, DataType64f, &longSize), StatusBadDataType);
}

TEST(RadixSort, ChecksItsArguments) {
  const GuardedArray<int32_t> array(4);
  const GuardedArray<uint8_t> buffer(4);
  // A null pointer is reported ahead of a length of zero.
  EXPECT_EQ(zepsSortRadixAscend_32s_I(array, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsSortRadixAscend_32s_I_L(array, -1, buffer), StatusBadLength);
  // A stride shorter than the 4-byte key, in either direction, would make keys overlap; it is
  // refused as a bad length.
  for (int stride : {-3, 0, 3})
    EXPECT_EQ(zepsSortRadixIndexAscend_32s(array, stride, array, 2, buffer), StatusBadLength);
  EXPECT_EQ(zepsSortRadixGetBufferSize(0, 2, array), StatusBadLength);
  // The array served as keys, as index and as size output, so one check covers every place where a
  // refused call could have written to it.
  EXPECT_TRUE(array.untouched() && buffer.untouched());
}

}  // namespace q3::test
