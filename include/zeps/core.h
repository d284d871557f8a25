/** @file
 *  The version record, allocation, and filling, copying, logic and thresholds of vectors. */
#ifndef ZEPS_CORE_H
#define ZEPS_CORE_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** What zepsGetLibVersion() tells about this build. */
typedef struct LibraryVersion {
  int32_t versionMajor;    /**< The first number of versionText. */
  int32_t versionMinor;    /**< Its second number. */
  int32_t versionUpdate;   /**< Its third number. */
  int32_t revision;        /**< Its hexadecimal number. */
  char targetCode[4];      /**< The processor variant, zero-terminated. */
  const char* libraryName; /**< The library and its variant. */
  const char* versionText; /**< The version, for people. */
  const char* buildDate;   /**< The date of the release. */
} LibraryVersion;

/** @return the constant version record. */
const LibraryVersion* zepsGetLibVersion(void);

/** @name Allocation
 *  Room for len elements, aligned to 64 bytes and not initialized. Release it with zepsFree().
 *  @return null when len < 1, when the bytes do not fit the type of len, or when memory is short.
 *  @{ */
uint8_t* zepsMalloc_8u(int len);
int8_t* zepsMalloc_8s(int len);
ZepsComplex8s* zepsMalloc_8sc(int len);
uint16_t* zepsMalloc_16u(int len);
int16_t* zepsMalloc_16s(int len);
ZepsComplex16s* zepsMalloc_16sc(int len);
uint32_t* zepsMalloc_32u(int len);
int32_t* zepsMalloc_32s(int len);
ZepsComplex32s* zepsMalloc_32sc(int len);
float* zepsMalloc_32f(int len);
ZepsComplex32f* zepsMalloc_32fc(int len);
int64_t* zepsMalloc_64s(int len);
ZepsComplex64s* zepsMalloc_64sc(int len);
double* zepsMalloc_64f(int len);
ZepsComplex64f* zepsMalloc_64fc(int len);
uint8_t* zepsMalloc_8u_L(int64_t len);
int8_t* zepsMalloc_8s_L(int64_t len);
ZepsComplex8s* zepsMalloc_8sc_L(int64_t len);
uint16_t* zepsMalloc_16u_L(int64_t len);
int16_t* zepsMalloc_16s_L(int64_t len);
ZepsComplex16s* zepsMalloc_16sc_L(int64_t len);
uint32_t* zepsMalloc_32u_L(int64_t len);
int32_t* zepsMalloc_32s_L(int64_t len);
ZepsComplex32s* zepsMalloc_32sc_L(int64_t len);
float* zepsMalloc_32f_L(int64_t len);
ZepsComplex32f* zepsMalloc_32fc_L(int64_t len);
int64_t* zepsMalloc_64s_L(int64_t len);
ZepsComplex64s* zepsMalloc_64sc_L(int64_t len);
double* zepsMalloc_64f_L(int64_t len);
ZepsComplex64f* zepsMalloc_64fc_L(int64_t len);
/** @} */

/** Releases memory from any zepsMalloc function. Accepts null. */
void zepsFree(void* block);

/** @name Zero
 *  dst[i] = 0.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsZero_8u(uint8_t* dst, int len);
ZepsStatus zepsZero_16s(int16_t* dst, int len);
ZepsStatus zepsZero_16sc(ZepsComplex16s* dst, int len);
ZepsStatus zepsZero_32s(int32_t* dst, int len);
ZepsStatus zepsZero_32sc(ZepsComplex32s* dst, int len);
ZepsStatus zepsZero_32f(float* dst, int len);
ZepsStatus zepsZero_32fc(ZepsComplex32f* dst, int len);
ZepsStatus zepsZero_64s(int64_t* dst, int len);
ZepsStatus zepsZero_64sc(ZepsComplex64s* dst, int len);
ZepsStatus zepsZero_64f(double* dst, int len);
ZepsStatus zepsZero_64fc(ZepsComplex64f* dst, int len);
/** @} */

/** @name Set
 *  dst[i] = value, bit for bit.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsSet_8u(uint8_t value, uint8_t* dst, int len);
ZepsStatus zepsSet_16s(int16_t value, int16_t* dst, int len);
ZepsStatus zepsSet_16sc(ZepsComplex16s value, ZepsComplex16s* dst, int len);
ZepsStatus zepsSet_32s(int32_t value, int32_t* dst, int len);
ZepsStatus zepsSet_32sc(ZepsComplex32s value, ZepsComplex32s* dst, int len);
ZepsStatus zepsSet_32f(float value, float* dst, int len);
ZepsStatus zepsSet_32fc(ZepsComplex32f value, ZepsComplex32f* dst, int len);
ZepsStatus zepsSet_64s(int64_t value, int64_t* dst, int len);
ZepsStatus zepsSet_64sc(ZepsComplex64s value, ZepsComplex64s* dst, int len);
ZepsStatus zepsSet_64f(double value, double* dst, int len);
ZepsStatus zepsSet_64fc(ZepsComplex64f value, ZepsComplex64f* dst, int len);
/** @} */

/** @name Copy
 *  dst[i] = src[i], bit for bit. The arrays are identical or do not overlap.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsCopy_8u(const uint8_t* src, uint8_t* dst, int len);
ZepsStatus zepsCopy_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsCopy_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsCopy_32s(const int32_t* src, int32_t* dst, int len);
ZepsStatus zepsCopy_32sc(const ZepsComplex32s* src, ZepsComplex32s* dst, int len);
ZepsStatus zepsCopy_32f(const float* src, float* dst, int len);
ZepsStatus zepsCopy_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsCopy_64s(const int64_t* src, int64_t* dst, int len);
ZepsStatus zepsCopy_64sc(const ZepsComplex64s* src, ZepsComplex64s* dst, int len);
ZepsStatus zepsCopy_64f(const double* src, double* dst, int len);
ZepsStatus zepsCopy_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
/** @} */

/** @name Move
 *  dst[i] = src[i], as if through a temporary array: the two may overlap in any way.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsMove_8u(const uint8_t* src, uint8_t* dst, int len);
ZepsStatus zepsMove_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsMove_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsMove_32s(const int32_t* src, int32_t* dst, int len);
ZepsStatus zepsMove_32sc(const ZepsComplex32s* src, ZepsComplex32s* dst, int len);
ZepsStatus zepsMove_32f(const float* src, float* dst, int len);
ZepsStatus zepsMove_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsMove_64s(const int64_t* src, int64_t* dst, int len);
ZepsStatus zepsMove_64sc(const ZepsComplex64s* src, ZepsComplex64s* dst, int len);
ZepsStatus zepsMove_64f(const double* src, double* dst, int len);
ZepsStatus zepsMove_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
/** @} */

/** @name Reversal
 *  dst[i] = src[len - 1 - i], bit for bit. dst may be src. Other overlap is allowed only for 32fc and 64fc, which then
 *  write one element at a time from dst[0] up, and for 64f, which writes from dst[len - 1] down.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsFlip_8u(const uint8_t* src, uint8_t* dst, int len);
ZepsStatus zepsFlip_8u_I(uint8_t* srcDst, int len);
ZepsStatus zepsFlip_16u(const uint16_t* src, uint16_t* dst, int len);
ZepsStatus zepsFlip_16u_I(uint16_t* srcDst, int len);
ZepsStatus zepsFlip_32f(const float* src, float* dst, int len);
ZepsStatus zepsFlip_32f_I(float* srcDst, int len);
ZepsStatus zepsFlip_64f(const double* src, double* dst, int len);
ZepsStatus zepsFlip_64f_I(double* srcDst, int len);
ZepsStatus zepsFlip_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsFlip_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsFlip_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsFlip_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

ZEPS_END_DECLS

#endif
