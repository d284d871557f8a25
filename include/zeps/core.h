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
 *  write one element at a time from dst[0] up, and for 64f, which writes from dst[len - 1] down. In place, the middle
 *  element of an odd length is not written, so one element writes nothing.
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

/** @name Bit-string copies
 *  Copies len bits and keeps the destination bits around them. An offset names a bit of the first byte and acts
 *  modulo 8. zepsCopyLE_1u numbers the bits of a byte from 0x80 down, zepsCopyBE_1u from 0x01 up. The strings must not
 *  overlap.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1 or an offset is negative.
 *  @{ */
ZepsStatus zepsCopyLE_1u(const uint8_t* src, int srcBitOffset, uint8_t* dst, int dstBitOffset, int len);
ZepsStatus zepsCopyBE_1u(const uint8_t* src, int srcBitOffset, uint8_t* dst, int dstBitOffset, int len);
/** @} */

/** @name Bitwise logic on two vectors
 *  dst[i] = src1[i] op src2[i]; in place, srcDst[i] = srcDst[i] op src[i]. dst may be either source.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsAnd_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len);
ZepsStatus zepsAnd_8u_I(const uint8_t* src, uint8_t* srcDst, int len);
ZepsStatus zepsAnd_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len);
ZepsStatus zepsAnd_16u_I(const uint16_t* src, uint16_t* srcDst, int len);
ZepsStatus zepsAnd_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len);
ZepsStatus zepsAnd_32u_I(const uint32_t* src, uint32_t* srcDst, int len);
ZepsStatus zepsOr_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len);
ZepsStatus zepsOr_8u_I(const uint8_t* src, uint8_t* srcDst, int len);
ZepsStatus zepsOr_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len);
ZepsStatus zepsOr_16u_I(const uint16_t* src, uint16_t* srcDst, int len);
ZepsStatus zepsOr_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len);
ZepsStatus zepsOr_32u_I(const uint32_t* src, uint32_t* srcDst, int len);
ZepsStatus zepsXor_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len);
ZepsStatus zepsXor_8u_I(const uint8_t* src, uint8_t* srcDst, int len);
ZepsStatus zepsXor_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len);
ZepsStatus zepsXor_16u_I(const uint16_t* src, uint16_t* srcDst, int len);
ZepsStatus zepsXor_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len);
ZepsStatus zepsXor_32u_I(const uint32_t* src, uint32_t* srcDst, int len);
/** @} */

/** @name Bitwise logic with a constant
 *  dst[i] = src[i] op value. dst may be src.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsAndC_8u(const uint8_t* src, uint8_t value, uint8_t* dst, int len);
ZepsStatus zepsAndC_8u_I(uint8_t value, uint8_t* srcDst, int len);
ZepsStatus zepsAndC_16u(const uint16_t* src, uint16_t value, uint16_t* dst, int len);
ZepsStatus zepsAndC_16u_I(uint16_t value, uint16_t* srcDst, int len);
ZepsStatus zepsAndC_32u(const uint32_t* src, uint32_t value, uint32_t* dst, int len);
ZepsStatus zepsAndC_32u_I(uint32_t value, uint32_t* srcDst, int len);
ZepsStatus zepsOrC_8u(const uint8_t* src, uint8_t value, uint8_t* dst, int len);
ZepsStatus zepsOrC_8u_I(uint8_t value, uint8_t* srcDst, int len);
ZepsStatus zepsOrC_16u(const uint16_t* src, uint16_t value, uint16_t* dst, int len);
ZepsStatus zepsOrC_16u_I(uint16_t value, uint16_t* srcDst, int len);
ZepsStatus zepsOrC_32u(const uint32_t* src, uint32_t value, uint32_t* dst, int len);
ZepsStatus zepsOrC_32u_I(uint32_t value, uint32_t* srcDst, int len);
ZepsStatus zepsXorC_8u(const uint8_t* src, uint8_t value, uint8_t* dst, int len);
ZepsStatus zepsXorC_8u_I(uint8_t value, uint8_t* srcDst, int len);
ZepsStatus zepsXorC_16u(const uint16_t* src, uint16_t value, uint16_t* dst, int len);
ZepsStatus zepsXorC_16u_I(uint16_t value, uint16_t* srcDst, int len);
ZepsStatus zepsXorC_32u(const uint32_t* src, uint32_t value, uint32_t* dst, int len);
ZepsStatus zepsXorC_32u_I(uint32_t value, uint32_t* srcDst, int len);
/** @} */

/** @name Bitwise complement
 *  dst[i] = ~src[i]. dst may be src.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsNot_8u(const uint8_t* src, uint8_t* dst, int len);
ZepsStatus zepsNot_8u_I(uint8_t* srcDst, int len);
ZepsStatus zepsNot_16u(const uint16_t* src, uint16_t* dst, int len);
ZepsStatus zepsNot_16u_I(uint16_t* srcDst, int len);
ZepsStatus zepsNot_32u(const uint32_t* src, uint32_t* dst, int len);
ZepsStatus zepsNot_32u_I(uint32_t* srcDst, int len);
/** @} */

/** @name Shifts
 *  Shifts every element by count bits; bits shifted out are lost. Right shifts of signed types copy the sign bit, so a
 *  count of the element's width or more leaves 0 or -1 there, and 0 elsewhere. dst may be src. Other overlap is allowed
 *  only in zepsRShiftC_16s and zepsRShiftC_32s, which act as if on one element at a time from the first.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusBadShift when count < 0.
 *  @{ */
ZepsStatus zepsLShiftC_8u(const uint8_t* src, int count, uint8_t* dst, int len);
ZepsStatus zepsLShiftC_8u_I(int count, uint8_t* srcDst, int len);
ZepsStatus zepsLShiftC_16u(const uint16_t* src, int count, uint16_t* dst, int len);
ZepsStatus zepsLShiftC_16u_I(int count, uint16_t* srcDst, int len);
ZepsStatus zepsLShiftC_16s(const int16_t* src, int count, int16_t* dst, int len);
ZepsStatus zepsLShiftC_16s_I(int count, int16_t* srcDst, int len);
ZepsStatus zepsLShiftC_32s(const int32_t* src, int count, int32_t* dst, int len);
ZepsStatus zepsLShiftC_32s_I(int count, int32_t* srcDst, int len);
ZepsStatus zepsRShiftC_8u(const uint8_t* src, int count, uint8_t* dst, int len);
ZepsStatus zepsRShiftC_8u_I(int count, uint8_t* srcDst, int len);
ZepsStatus zepsRShiftC_16u(const uint16_t* src, int count, uint16_t* dst, int len);
ZepsStatus zepsRShiftC_16u_I(int count, uint16_t* srcDst, int len);
ZepsStatus zepsRShiftC_16s(const int16_t* src, int count, int16_t* dst, int len);
ZepsStatus zepsRShiftC_16s_I(int count, int16_t* srcDst, int len);
ZepsStatus zepsRShiftC_32s(const int32_t* src, int count, int32_t* dst, int len);
ZepsStatus zepsRShiftC_32s_I(int count, int32_t* srcDst, int len);
/** @} */

/** @name Limiting to a level
 *  LT and CompareLess raise the elements below the level to it; GT and CompareGreater lower those above it.
 *  A NaN element, and a zero at a zero level, becomes the level, except in the 32f_I forms, which keep it. The 32f_I
 *  and 32s_I forms store only the elements they replace.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusBadArgument for any other comparison.
 *  @{ */
ZepsStatus zepsThreshold_16s(const int16_t* src, int16_t* dst, int len, int16_t level, ZepsComparison comparison);
ZepsStatus zepsThreshold_16s_I(int16_t* srcDst, int len, int16_t level, ZepsComparison comparison);
ZepsStatus zepsThreshold_32f(const float* src, float* dst, int len, float level, ZepsComparison comparison);
ZepsStatus zepsThreshold_32f_I(float* srcDst, int len, float level, ZepsComparison comparison);
ZepsStatus zepsThreshold_64f(const double* src, double* dst, int len, double level, ZepsComparison comparison);
ZepsStatus zepsThreshold_64f_I(double* srcDst, int len, double level, ZepsComparison comparison);
ZepsStatus zepsThreshold_LT_16s(const int16_t* src, int16_t* dst, int len, int16_t level);
ZepsStatus zepsThreshold_LT_16s_I(int16_t* srcDst, int len, int16_t level);
ZepsStatus zepsThreshold_LT_32s(const int32_t* src, int32_t* dst, int len, int32_t level);
ZepsStatus zepsThreshold_LT_32s_I(int32_t* srcDst, int len, int32_t level);
ZepsStatus zepsThreshold_LT_32f(const float* src, float* dst, int len, float level);
ZepsStatus zepsThreshold_LT_32f_I(float* srcDst, int len, float level);
ZepsStatus zepsThreshold_LT_64f(const double* src, double* dst, int len, double level);
ZepsStatus zepsThreshold_LT_64f_I(double* srcDst, int len, double level);
ZepsStatus zepsThreshold_GT_16s(const int16_t* src, int16_t* dst, int len, int16_t level);
ZepsStatus zepsThreshold_GT_16s_I(int16_t* srcDst, int len, int16_t level);
ZepsStatus zepsThreshold_GT_32s(const int32_t* src, int32_t* dst, int len, int32_t level);
ZepsStatus zepsThreshold_GT_32s_I(int32_t* srcDst, int len, int32_t level);
ZepsStatus zepsThreshold_GT_32f(const float* src, float* dst, int len, float level);
ZepsStatus zepsThreshold_GT_32f_I(float* srcDst, int len, float level);
ZepsStatus zepsThreshold_GT_64f(const double* src, double* dst, int len, double level);
ZepsStatus zepsThreshold_GT_64f_I(double* srcDst, int len, double level);
/** @} */

/** @name Replacement beyond a level
 *  LTVal writes value for the elements below the level, GTVal for those above it. A NaN element is replaced by LTVal
 *  and by zepsThreshold_GTVal_32f; the other GTVal forms keep it. zepsThreshold_GTVal_32f_I stores only the elements
 *  it replaces.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsThreshold_LTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value);
ZepsStatus zepsThreshold_LTVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value);
ZepsStatus zepsThreshold_LTVal_32f(const float* src, float* dst, int len, float level, float value);
ZepsStatus zepsThreshold_LTVal_32f_I(float* srcDst, int len, float level, float value);
ZepsStatus zepsThreshold_LTVal_64f(const double* src, double* dst, int len, double level, double value);
ZepsStatus zepsThreshold_LTVal_64f_I(double* srcDst, int len, double level, double value);
ZepsStatus zepsThreshold_GTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value);
ZepsStatus zepsThreshold_GTVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value);
ZepsStatus zepsThreshold_GTVal_32f(const float* src, float* dst, int len, float level, float value);
ZepsStatus zepsThreshold_GTVal_32f_I(float* srcDst, int len, float level, float value);
ZepsStatus zepsThreshold_GTVal_64f(const double* src, double* dst, int len, double level, double value);
ZepsStatus zepsThreshold_GTVal_64f_I(double* srcDst, int len, double level, double value);
/** @} */

/** @name Replacement outside a range
 *  Writes lowValue for the elements below lowLevel and for NaN, and highValue for the elements above highLevel. The
 *  32s_I form stores only the elements it changes.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusBadLevelOrder when lowLevel > highLevel.
 *  @{ */
ZepsStatus zepsThreshold_LTValGTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t lowLevel, int16_t lowValue,
                                        int16_t highLevel, int16_t highValue);
ZepsStatus zepsThreshold_LTValGTVal_16s_I(int16_t* srcDst, int len, int16_t lowLevel, int16_t lowValue,
                                          int16_t highLevel, int16_t highValue);
ZepsStatus zepsThreshold_LTValGTVal_32s(const int32_t* src, int32_t* dst, int len, int32_t lowLevel, int32_t lowValue,
                                        int32_t highLevel, int32_t highValue);
ZepsStatus zepsThreshold_LTValGTVal_32s_I(int32_t* srcDst, int len, int32_t lowLevel, int32_t lowValue,
                                          int32_t highLevel, int32_t highValue);
ZepsStatus zepsThreshold_LTValGTVal_32f(const float* src, float* dst, int len, float lowLevel, float lowValue,
                                        float highLevel, float highValue);
ZepsStatus zepsThreshold_LTValGTVal_32f_I(float* srcDst, int len, float lowLevel, float lowValue, float highLevel,
                                          float highValue);
ZepsStatus zepsThreshold_LTValGTVal_64f(const double* src, double* dst, int len, double lowLevel, double lowValue,
                                        double highLevel, double highValue);
ZepsStatus zepsThreshold_LTValGTVal_64f_I(double* srcDst, int len, double lowLevel, double lowValue, double highLevel,
                                          double highValue);
/** @} */

/** @name Limiting the magnitude
 *  LTAbs raises the magnitudes below the level to it and GTAbs lowers those above it, keeping the sign; an integer 0
 *  counts as positive. NaN elements are kept, except by the 32f forms of GTAbs, which turn NaN into the level and at
 *  level 0 write -0.0 throughout. zepsThreshold_LTAbs_32s_I stores only the elements it replaces, and
 *  zepsThreshold_LTAbs_16s_I at level 0 writes nothing.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusNegativeLevel when level < 0.
 *  @{ */
ZepsStatus zepsThreshold_LTAbs_16s(const int16_t* src, int16_t* dst, int len, int16_t level);
ZepsStatus zepsThreshold_LTAbs_16s_I(int16_t* srcDst, int len, int16_t level);
ZepsStatus zepsThreshold_LTAbs_32s(const int32_t* src, int32_t* dst, int len, int32_t level);
ZepsStatus zepsThreshold_LTAbs_32s_I(int32_t* srcDst, int len, int32_t level);
ZepsStatus zepsThreshold_LTAbs_32f(const float* src, float* dst, int len, float level);
ZepsStatus zepsThreshold_LTAbs_32f_I(float* srcDst, int len, float level);
ZepsStatus zepsThreshold_LTAbs_64f(const double* src, double* dst, int len, double level);
ZepsStatus zepsThreshold_LTAbs_64f_I(double* srcDst, int len, double level);
ZepsStatus zepsThreshold_GTAbs_16s(const int16_t* src, int16_t* dst, int len, int16_t level);
ZepsStatus zepsThreshold_GTAbs_16s_I(int16_t* srcDst, int len, int16_t level);
ZepsStatus zepsThreshold_GTAbs_32s(const int32_t* src, int32_t* dst, int len, int32_t level);
ZepsStatus zepsThreshold_GTAbs_32s_I(int32_t* srcDst, int len, int32_t level);
ZepsStatus zepsThreshold_GTAbs_32f(const float* src, float* dst, int len, float level);
ZepsStatus zepsThreshold_GTAbs_32f_I(float* srcDst, int len, float level);
ZepsStatus zepsThreshold_GTAbs_64f(const double* src, double* dst, int len, double level);
ZepsStatus zepsThreshold_GTAbs_64f_I(double* srcDst, int len, double level);
/** @} */

/** @name Replacement of small magnitudes
 *  Writes value for the elements with |x| < level. NaN elements are kept, and a negative level replaces nothing.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsThreshold_LTAbsVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value);
ZepsStatus zepsThreshold_LTAbsVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value);
ZepsStatus zepsThreshold_LTAbsVal_32s(const int32_t* src, int32_t* dst, int len, int32_t level, int32_t value);
ZepsStatus zepsThreshold_LTAbsVal_32s_I(int32_t* srcDst, int len, int32_t level, int32_t value);
ZepsStatus zepsThreshold_LTAbsVal_32f(const float* src, float* dst, int len, float level, float value);
ZepsStatus zepsThreshold_LTAbsVal_32f_I(float* srcDst, int len, float level, float value);
ZepsStatus zepsThreshold_LTAbsVal_64f(const double* src, double* dst, int len, double level, double value);
ZepsStatus zepsThreshold_LTAbsVal_64f_I(double* srcDst, int len, double level, double value);
/** @} */

/** @name Limiting complex magnitudes
 *  LT and CompareLess scale the elements with |z| < level up to that magnitude, keeping the phase; zero becomes
 *  (level, 0). GT and CompareGreater scale those with |z| > level down; at level 0 they write zeros over every element
 *  without a NaN part. Every other element, one with a NaN part included, keeps its bits, except in 32fc: there the
 *  factor comes from the processor's reciprocal-square-root estimate with one Newton step, and in each group of four
 *  elements from the first (then of two and one) that holds an element beyond the level, every other element is
 *  multiplied by the same formula for the level itself, within a unit in the last place of 1, and a zero element
 *  becomes (re + level, im) times it. Floating results are within a few units in the last place for all finite
 *  elements and levels. 16sc rounds each part away from zero under LT and toward zero under GT. In place, nothing is
 *  stored to a group of elements in which none is scaled.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, StatusBadArgument for any other comparison, or
 *          StatusNegativeLevel when level < 0.
 *  @{ */
ZepsStatus zepsThreshold_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level,
                              ZepsComparison comparison);
ZepsStatus zepsThreshold_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level, ZepsComparison comparison);
ZepsStatus zepsThreshold_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level,
                              ZepsComparison comparison);
ZepsStatus zepsThreshold_32fc_I(ZepsComplex32f* srcDst, int len, float level, ZepsComparison comparison);
ZepsStatus zepsThreshold_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level,
                              ZepsComparison comparison);
ZepsStatus zepsThreshold_64fc_I(ZepsComplex64f* srcDst, int len, double level, ZepsComparison comparison);
ZepsStatus zepsThreshold_LT_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level);
ZepsStatus zepsThreshold_LT_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level);
ZepsStatus zepsThreshold_LT_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level);
ZepsStatus zepsThreshold_LT_32fc_I(ZepsComplex32f* srcDst, int len, float level);
ZepsStatus zepsThreshold_LT_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level);
ZepsStatus zepsThreshold_LT_64fc_I(ZepsComplex64f* srcDst, int len, double level);
ZepsStatus zepsThreshold_GT_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level);
ZepsStatus zepsThreshold_GT_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level);
ZepsStatus zepsThreshold_GT_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level);
ZepsStatus zepsThreshold_GT_32fc_I(ZepsComplex32f* srcDst, int len, float level);
ZepsStatus zepsThreshold_GT_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level);
ZepsStatus zepsThreshold_GT_64fc_I(ZepsComplex64f* srcDst, int len, double level);
/** @} */

/** @name Replacement by complex magnitude
 *  LTVal writes value where re^2 + im^2 < level^2, and GTVal where it is greater or NaN. The squares are exact for
 *  16sc; 32fc and 64fc compare the true magnitude for every finite element and level. In place, 64fc stores only the
 *  elements it replaces.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusNegativeLevel when level < 0.
 *  @{ */
ZepsStatus zepsThreshold_LTVal_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level,
                                    ZepsComplex16s value);
ZepsStatus zepsThreshold_LTVal_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level, ZepsComplex16s value);
ZepsStatus zepsThreshold_LTVal_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level,
                                    ZepsComplex32f value);
ZepsStatus zepsThreshold_LTVal_32fc_I(ZepsComplex32f* srcDst, int len, float level, ZepsComplex32f value);
ZepsStatus zepsThreshold_LTVal_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level,
                                    ZepsComplex64f value);
ZepsStatus zepsThreshold_LTVal_64fc_I(ZepsComplex64f* srcDst, int len, double level, ZepsComplex64f value);
ZepsStatus zepsThreshold_GTVal_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level,
                                    ZepsComplex16s value);
ZepsStatus zepsThreshold_GTVal_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level, ZepsComplex16s value);
ZepsStatus zepsThreshold_GTVal_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level,
                                    ZepsComplex32f value);
ZepsStatus zepsThreshold_GTVal_32fc_I(ZepsComplex32f* srcDst, int len, float level, ZepsComplex32f value);
ZepsStatus zepsThreshold_GTVal_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level,
                                    ZepsComplex64f value);
ZepsStatus zepsThreshold_GTVal_64fc_I(ZepsComplex64f* srcDst, int len, double level, ZepsComplex64f value);
/** @} */

/** @name Reciprocals with a floor
 *  dst[i] = 1 / src[i], after a magnitude below the level is raised to it with its sign or phase kept; an infinite
 *  element gives zero. Single precision takes the processor's reciprocal estimate with one Newton step (below the
 *  level, complex elements that of the reciprocal square root), within about a unit in the last place. Double
 *  precision shares one division among eight real elements, four complex ones at level 0 and two above it. Real
 *  elements go in groups of eight from the first; a group divides each element where one of them is zero, infinite
 *  or NaN at level 0, or infinite once raised above it, so the last bits of a result can depend on its neighbours.
 *  A single-precision element whose estimate is not normal divides alone, and a double-precision group divides where a
 *  product in its shared division leaves the range, loses more than two bits to its subnormal end or is clamped to its
 *  top by a rounding toward an end, so that each result lies within a few units of its quotient. Complex elements whose
 *  squared magnitude leaves the range, or whose scale to the level falls below it, are computed in a wider type. Above
 *  level 0 a real NaN gives 1 / level with its sign. A NaN level gives NaN in 32f and 32fc and acts as 0 in 64f and
 *  64fc. The real forms give the exception flags back as they were, except that 64f leaves an inexact flag that it
 *  raised alone; the complex forms leave those they raise.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, StatusNegativeLevel when level < 0, or
 *          StatusInvZeroWarning when the level is 0 and a zero element gave an infinity.
 *  @{ */
ZepsStatus zepsThreshold_LTInv_32f(const float* src, float* dst, int len, float level);
ZepsStatus zepsThreshold_LTInv_32f_I(float* srcDst, int len, float level);
ZepsStatus zepsThreshold_LTInv_64f(const double* src, double* dst, int len, double level);
ZepsStatus zepsThreshold_LTInv_64f_I(double* srcDst, int len, double level);
ZepsStatus zepsThreshold_LTInv_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level);
ZepsStatus zepsThreshold_LTInv_32fc_I(ZepsComplex32f* srcDst, int len, float level);
ZepsStatus zepsThreshold_LTInv_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level);
ZepsStatus zepsThreshold_LTInv_64fc_I(ZepsComplex64f* srcDst, int len, double level);
/** @} */

/** @name NaN replacement
 *  Writes value over every NaN, quiet or signalling, without raising an exception. A vector without NaN is only read.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsReplaceNAN_32f_I(float* srcDst, int len, float value);
ZepsStatus zepsReplaceNAN_64f_I(double* srcDst, int len, double value);
/** @} */

ZEPS_END_DECLS

#endif
