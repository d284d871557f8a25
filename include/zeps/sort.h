/** @file
 *  Sorting and top-K selection. */
#ifndef ZEPS_SORT_H
#define ZEPS_SORT_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Quicksort
 *  Sorts in place and needs no buffer. -0 and +0 count as equal, and NaNs go to the end in both directions.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsSortAscend_8u_I(uint8_t* srcDst, int len);
ZepsStatus zepsSortAscend_16u_I(uint16_t* srcDst, int len);
ZepsStatus zepsSortAscend_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsSortAscend_32s_I(int32_t* srcDst, int len);
ZepsStatus zepsSortAscend_32f_I(float* srcDst, int len);
ZepsStatus zepsSortAscend_64f_I(double* srcDst, int len);
ZepsStatus zepsSortDescend_8u_I(uint8_t* srcDst, int len);
ZepsStatus zepsSortDescend_16u_I(uint16_t* srcDst, int len);
ZepsStatus zepsSortDescend_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsSortDescend_32s_I(int32_t* srcDst, int len);
ZepsStatus zepsSortDescend_32f_I(float* srcDst, int len);
ZepsStatus zepsSortDescend_64f_I(double* srcDst, int len);
/** @} */

/** @name Quicksort with indices
 *  Sorts as above, and sets dstIndex[k] to the position that the key now at k came from. The sort is not stable.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsSortIndexAscend_8u_I(uint8_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexAscend_16u_I(uint16_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexAscend_16s_I(int16_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexAscend_32s_I(int32_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexAscend_32f_I(float* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexAscend_64f_I(double* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexDescend_8u_I(uint8_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexDescend_16u_I(uint16_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexDescend_16s_I(int16_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexDescend_32s_I(int32_t* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexDescend_32f_I(float* srcDst, int* dstIndex, int len);
ZepsStatus zepsSortIndexDescend_64f_I(double* srcDst, int* dstIndex, int len);
/** @} */

/** @name Buffer size of the radix sort
 *  The `_L` query serves the `_L` sorts, and accepts only their types.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, StatusBadDataType (the size is then 0), or
 *  StatusSizeOverflow when the size does not fit its type.
 *  @{ */
ZepsStatus zepsSortRadixGetBufferSize(int len, ZepsDataType dataType, int* bufferSize);
ZepsStatus zepsSortRadixGetBufferSize_L(int64_t len, ZepsDataType dataType, int64_t* bufferSize);
/** @} */

/** @name Radix sort
 *  Sorts in place, in time linear in len. Floating values are ordered by their bits: negative NaNs, the numbers with
 *  -0 before +0, positive NaNs. Descending order is the exact reverse. The buffer needs no alignment and no clearing.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsSortRadixAscend_8u_I(uint8_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_16u_I(uint16_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_16s_I(int16_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_32u_I(uint32_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_32s_I(int32_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_32f_I(float* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_64u_I(uint64_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_64s_I(int64_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_64f_I(double* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_8u_I(uint8_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_16u_I(uint16_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_16s_I(int16_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_32u_I(uint32_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_32s_I(int32_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_32f_I(float* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_64u_I(uint64_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_64s_I(int64_t* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_64f_I(double* srcDst, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_32s_I_L(int32_t* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_32f_I_L(float* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_64u_I_L(uint64_t* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_64s_I_L(int64_t* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixAscend_64f_I_L(double* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_32s_I_L(int32_t* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_32f_I_L(float* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_64u_I_L(uint64_t* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_64s_I_L(int64_t* srcDst, int64_t len, uint8_t* buffer);
ZepsStatus zepsSortRadixDescend_64f_I_L(double* srcDst, int64_t len, uint8_t* buffer);
/** @} */

/** @name Buffer size of the radix index sort
 *  The `_L` query serves the `_L` sorts, and accepts only their types.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, StatusBadDataType (the size is then 0), or
 *  StatusSizeOverflow when the size does not fit its type.
 *  @{ */
ZepsStatus zepsSortRadixIndexGetBufferSize(int len, ZepsDataType dataType, int* bufferSize);
ZepsStatus zepsSortRadixIndexGetBufferSize_L(int64_t len, ZepsDataType dataType, int64_t* bufferSize);
/** @} */

/** @name Radix index sort
 *  Sets dstIndex[k] to the number of the key that comes k-th in the radix sort's order, and moves no key. Key i lies
 *  i * srcStrideBytes bytes from src; the stride may be negative. Equal keys keep their order in both directions.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1 or the stride is shorter than a key.
 *  @{ */
ZepsStatus zepsSortRadixIndexAscend_8u(const uint8_t* src, int srcStrideBytes, int* dstIndex, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_16u(const uint16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_16s(const int16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_32u(const uint32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_32s(const int32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_32f(const float* src, int srcStrideBytes, int* dstIndex, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_64u(const uint64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_64s(const int64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_64f(const double* src, int srcStrideBytes, int* dstIndex, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_8u(const uint8_t* src, int srcStrideBytes, int* dstIndex, int len,
                                        uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_16u(const uint16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_16s(const int16_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_32u(const uint32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_32s(const int32_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_32f(const float* src, int srcStrideBytes, int* dstIndex, int len, uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_64u(const uint64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_64s(const int64_t* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_64f(const double* src, int srcStrideBytes, int* dstIndex, int len,
                                         uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_64u_L(const uint64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                          uint8_t* buffer);
ZepsStatus zepsSortRadixIndexAscend_64s_L(const int64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                          uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_64u_L(const uint64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                           uint8_t* buffer);
ZepsStatus zepsSortRadixIndexDescend_64s_L(const int64_t* src, int64_t srcStrideBytes, int64_t* dstIndex, int64_t len,
                                           uint8_t* buffer);
/** @} */

/** @name Top-K selection
 *  Keeps a list of the dstLen largest values of a stream, largest first, each with its index. Among equal values the
 *  earlier comes first.
 *
 *  Init empties the list: every entry gets the type's lowest finite value and the index -1, and only a greater value
 *  displaces it. Each later call merges in one block, whose element j lies j * srcStrideBytes bytes from src and has
 *  the index srcIndex + j.
 *
 *  With `hint` 0 or 1, NaNs are ignored and -0 equals +0. With 2, floating values rank as in the radix sort.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when a length or the stride is below 1, or StatusBadArgument
 * for another hint. The size query tests srcLen before its pointer, and can also return StatusBadDataType and
 *  StatusSizeOverflow.
 *  @{ */
ZepsStatus zepsTopKGetBufferSize(int64_t srcLen, int64_t dstLen, ZepsDataType dataType, int hint, int64_t* bufferSize);
ZepsStatus zepsTopKInit_32s(int32_t* dstValue, int64_t* dstIndex, int64_t dstLen);
ZepsStatus zepsTopKInit_32f(float* dstValue, int64_t* dstIndex, int64_t dstLen);
ZepsStatus zepsTopK_32s(const int32_t* src, int64_t srcIndex, int64_t srcStrideBytes, int64_t srcLen, int32_t* dstValue,
                        int64_t* dstIndex, int64_t dstLen, int hint, uint8_t* buffer);
ZepsStatus zepsTopK_32f(const float* src, int64_t srcIndex, int64_t srcStrideBytes, int64_t srcLen, float* dstValue,
                        int64_t* dstIndex, int64_t dstLen, int hint, uint8_t* buffer);
/** @} */

ZEPS_END_DECLS

#endif
