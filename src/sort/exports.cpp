/*
 * Binds each exported sort name to a template in q3::sort, with the order fixed by the name and
 * the element type deduced from the pointer. The functions hold no logic or state of their own:
 * the quicksort, radix and size templates check the arguments and return the status passed on
 * here. Quicksorts work in place without a buffer. Radix sorts need one from the caller, sized
 * beforehand by the query of the same family, length type and element type. Plain radix sorts
 * reorder the values, while radix index sorts leave src alone and write only the order.
 */
#include "sort/buffer_size.hpp"
#include "sort/quick_sort.hpp"
#include "sort/radix_sort.hpp"
#include "sort/top_k.hpp"
#include "zeps/sort.h"

using namespace q3::sort;

// From 128 elements on, bytes go to countingSort, and shorter arrays to the quicksort. Equal bytes
// cannot be told apart, so the switch does not show in the result.
ZepsStatus zepsSortAscend_8u_I(uint8_t* srcDst, int len) { return quickSort<Order::ascend>(srcDst, len); }
ZepsStatus zepsSortAscend_16u_I(uint16_t* srcDst, int len) { return quickSort<Order::ascend>(srcDst, len); }
ZepsStatus zepsSortAscend_16s_I(int16_t* srcDst, int len) { return quickSort<Order::ascend>(srcDst, len); }
ZepsStatus zepsSortAscend_32s_I(int32_t* srcDst, int len) { return quickSort<Order::ascend>(srcDst, len); }
// NaNs are first exchanged to the end, because they compare false with every pivot; only the keys
// before them are sorted. -0 and +0 compare equal, so their relative order depends on the exact
// exchanges.
ZepsStatus zepsSortAscend_32f_I(float* srcDst, int len) { return quickSort<Order::ascend>(srcDst, len); }
ZepsStatus zepsSortAscend_64f_I(double* srcDst, int len) { return quickSort<Order::ascend>(srcDst, len); }
ZepsStatus zepsSortDescend_8u_I(uint8_t* srcDst, int len) { return quickSort<Order::descend>(srcDst, len); }
ZepsStatus zepsSortDescend_16u_I(uint16_t* srcDst, int len) { return quickSort<Order::descend>(srcDst, len); }
ZepsStatus zepsSortDescend_16s_I(int16_t* srcDst, int len) { return quickSort<Order::descend>(srcDst, len); }
ZepsStatus zepsSortDescend_32s_I(int32_t* srcDst, int len) { return quickSort<Order::descend>(srcDst, len); }
// NaNs end up last in descending order too, since moveNansToEnd ignores the order: {NaN, 1, 3}
// first becomes {3, 1, NaN}, and then only the first two keys are sorted.
ZepsStatus zepsSortDescend_32f_I(float* srcDst, int len) { return quickSort<Order::descend>(srcDst, len); }
ZepsStatus zepsSortDescend_64f_I(double* srcDst, int len) { return quickSort<Order::descend>(srcDst, len); }

// Sorts srcDst as well as filling dstIndex: the indices start as 0 to len - 1 and follow each
// exchange of keys. Bytes never take the counting sort here, whatever the length, because it
// rewrites values without tracking where they came from.
ZepsStatus zepsSortIndexAscend_8u_I(uint8_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::ascend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexAscend_16u_I(uint16_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::ascend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexAscend_16s_I(int16_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::ascend>(srcDst, dstIndex, len);
}
// Not stable. Ascending {3, 1, 1} gives the indices {2, 1, 0}: moving the 3 to the end brings the
// last 1 to the front. The radix index sort gives {1, 2, 0} for the same keys.
ZepsStatus zepsSortIndexAscend_32s_I(int32_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::ascend>(srcDst, dstIndex, len);
}
// The indices of NaNs travel to the end with them: {NaN, 2, 1} gives the keys {1, 2, NaN} and the
// indices {2, 1, 0}.
ZepsStatus zepsSortIndexAscend_32f_I(float* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::ascend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexAscend_64f_I(double* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::ascend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexDescend_8u_I(uint8_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::descend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexDescend_16u_I(uint16_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::descend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexDescend_16s_I(int16_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::descend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexDescend_32s_I(int32_t* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::descend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexDescend_32f_I(float* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::descend>(srcDst, dstIndex, len);
}
ZepsStatus zepsSortIndexDescend_64f_I(double* srcDst, int* dstIndex, int len) {
  return quickSortIndex<Order::descend>(srcDst, dstIndex, len);
}

// The result covers the histograms at the front of the buffer and a spare array of len elements
// behind them. For 32-bit keys the histograms have 2048 + 2048 + 1024 = 5120 counters of 4 bytes,
// 20480 in all, which fits in the fixed 20576.
ZepsStatus zepsSortRadixGetBufferSize(int len, ZepsDataType dataType, int* bufferSize) {
  return querySize(radixSizes, len, dataType, bufferSize);
}
// Has rows only for 32s, 32f, 64u, 64s and 64f, matching the _L sorts below; other types get size
// 0 and StatusBadDataType. The fixed parts are larger because counters may be 8 bytes wide here:
// 5120 * 8 = 40960 for 32-bit keys, within 57600.
ZepsStatus zepsSortRadixGetBufferSize_L(int64_t len, ZepsDataType dataType, int64_t* bufferSize) {
  return querySize(longRadixSizes, len, dataType, bufferSize);
}

// Bytes are sorted by countingSort with counts on the stack, so the buffer is never written,
// though it still goes through the argument check.
ZepsStatus zepsSortRadixAscend_8u_I(uint8_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// Two 8-bit digits mean two passes, from srcDst to the buffer and back. If all keys share their
// high byte, that pass is left out, the result ends in the buffer and is copied back.
ZepsStatus zepsSortRadixAscend_16u_I(uint16_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// Digits compare as unsigned numbers, so signed values are turned into sort keys while they are
// counted and turned back in the last pass. Between those steps srcDst may hold keys rather than
// values.
ZepsStatus zepsSortRadixAscend_16s_I(int16_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// With three digits, the counting pass already stores the keys in the buffer. The scatters then go
// to srcDst, to the buffer and to srcDst again, so no final copy is needed when all three run.
ZepsStatus zepsSortRadixAscend_32u_I(uint32_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixAscend_32s_I(int32_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// The values are handled as 32-bit integers throughout. Unlike the quicksort, this has no step
// that sets NaNs aside; their place follows from the sort key of their bits.
ZepsStatus zepsSortRadixAscend_32f_I(float* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// Six digits bring the keys back to srcDst. Values all below 2^32 share their upper three digits,
// so just three passes run and the result is copied from the buffer. If all values are equal, no
// pass runs and the keys are converted back in place.
ZepsStatus zepsSortRadixAscend_64u_I(uint64_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixAscend_64s_I(int64_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixAscend_64f_I(double* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// Writes the runs of equal bytes from 255 down to 0.
ZepsStatus zepsSortRadixDescend_8u_I(uint8_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
// Descending order comes from the sort key alone; the digits, passes and buffer use are those of
// the ascending sort.
ZepsStatus zepsSortRadixDescend_16u_I(uint16_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_16s_I(int16_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_32u_I(uint32_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_32s_I(int32_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_32f_I(float* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_64u_I(uint64_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_64s_I(int64_t* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_64f_I(double* srcDst, int len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
// The 64-bit length alone does not widen the counters: up to 4294967295 elements they stay 32 bits
// wide, and beyond that they take 64. The buffer must come from the _L query, whose size allows
// for both.
ZepsStatus zepsSortRadixAscend_32s_I_L(int32_t* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixAscend_32f_I_L(float* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
// The 64-bit keys have 2 * 5120 = 10240 counters, which at 8 bytes each take 81920 of the 98752
// fixed bytes.
ZepsStatus zepsSortRadixAscend_64u_I_L(uint64_t* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixAscend_64s_I_L(int64_t* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixAscend_64f_I_L(double* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::ascend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_32s_I_L(int32_t* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_32f_I_L(float* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_64u_I_L(uint64_t* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_64s_I_L(int64_t* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}
ZepsStatus zepsSortRadixDescend_64f_I_L(double* srcDst, int64_t len, uint8_t* buffer) {
  return radixSort<Order::descend>(srcDst, len, buffer);
}

// Sized by the index, not the key: 1000 keys of 64 bits need 1000 * 4 + 41152 = 45152 bytes. A
// size from zepsSortRadixGetBufferSize follows another table and is not interchangeable.
ZepsStatus zepsSortRadixIndexGetBufferSize(int len, ZepsDataType dataType, int* bufferSize) {
  return querySize(radixIndexSizes, len, dataType, bufferSize);
}
// Knows only 64u and 64s, the two types with an _L index sort. Each element takes 8 bytes for its
// int64_t index.
ZepsStatus zepsSortRadixIndexGetBufferSize_L(int64_t len, ZepsDataType dataType, int64_t* bufferSize) {
  return querySize(longRadixIndexSizes, len, dataType, bufferSize);
}

// Unlike the plain byte sort, this one does use the buffer: its single pass scatters the indices
// there, and they are then copied to dstIndex. A stride of 0 returns StatusBadLength before
// anything is written.
ZepsStatus zepsSortRadixIndexAscend_8u(const uint8_t* src, int srcStrideBytes, int* dstIndex, int len,
                                       uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
// The stride counts bytes, not elements, so densely packed 16-bit keys have a stride of 2. Strides
// of -1, 0 and 1 are refused because neighbouring keys would overlap; negative strides of -2 and
// below pass that check.
ZepsStatus zepsSortRadixIndexAscend_16u(const uint16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexAscend_16s(const int16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
// Only indices move, so keys are read from src again in each pass. dstIndex is filled with 0 to
// len - 1 before the first key is read, hence it must not overlap src.
ZepsStatus zepsSortRadixIndexAscend_32u(const uint32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexAscend_32s(const int32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexAscend_32f(const float* src, int srcStrideBytes, int* dstIndex, int len, uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
// Six passes end in dstIndex itself; a copy from the buffer is needed only when digits shared by
// all keys leave an odd number of passes. If all keys are equal, dstIndex keeps 0 to len - 1.
ZepsStatus zepsSortRadixIndexAscend_64u(const uint64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexAscend_64s(const int64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexAscend_64f(const double* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
// Equal keys keep rising indices in descending order too, because the scatter is stable and only
// the key is reversed: {1, 3, 3} gives {1, 2, 0}.
ZepsStatus zepsSortRadixIndexDescend_8u(const uint8_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_16u(const uint16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_16s(const int16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_32u(const uint32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_32s(const int32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_32f(const float* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_64u(const uint64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_64s(const int64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_64f(const double* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
// Length, stride and indices share one 64-bit type, which makes the items in the buffer 8 bytes
// wide. The int query reserves only 4 bytes for each, so this needs the size from
// zepsSortRadixIndexGetBufferSize_L.
ZepsStatus zepsSortRadixIndexAscend_64u_L(const uint64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                          uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexAscend_64s_L(const int64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                          uint8_t* buffer) {
  return radixSortIndex<Order::ascend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_64u_L(const uint64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                           uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}
ZepsStatus zepsSortRadixIndexDescend_64s_L(const int64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                           uint8_t* buffer) {
  return radixSortIndex<Order::descend>(src, srcStrideBytes, dstIndex, len, buffer);
}

// Lengths and the size are 64-bit in this family, so it has no separate _L variants.
ZepsStatus zepsTopKGetBufferSize(int64_t srcLen, int64_t dstLen, ZepsDataType dataType, int hint, int64_t* bufferSize) {
  return topKBufferSize(srcLen, dstLen, dataType, hint, bufferSize);
}
ZepsStatus zepsTopKInit_32s(int32_t* dstValue, int64_t* dstIndex, int64_t dstLen) {
  return topKInit(dstValue, dstIndex, dstLen);
}
ZepsStatus zepsTopKInit_32f(float* dstValue, int64_t* dstIndex, int64_t dstLen) {
  return topKInit(dstValue, dstIndex, dstLen);
}
// src and dstValue share one element type, while dstIndex is int64_t whatever that type is. As in
// the radix index sorts, the stride is given in bytes.
ZepsStatus zepsTopK_32s(const int32_t* src, int64_t srcIndex, int64_t srcStrideBytes, int64_t srcLen, int32_t* dstValue,
                        int64_t* dstIndex, int64_t dstLen, int hint, uint8_t* buffer) {
  return topK(src, srcIndex, srcStrideBytes, srcLen, dstValue, dstIndex, dstLen, hint, buffer);
}
ZepsStatus zepsTopK_32f(const float* src, int64_t srcIndex, int64_t srcStrideBytes, int64_t srcLen, float* dstValue,
                        int64_t* dstIndex, int64_t dstLen, int hint, uint8_t* buffer) {
  return topK(src, srcIndex, srcStrideBytes, srcLen, dstValue, dstIndex, dstLen, hint, buffer);
}
