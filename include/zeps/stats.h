/** @file
 *  Sums, means, dot products, norms and searches. Each floating-point reduction adds in an order fixed by its
 *  lengths, so the same data give the same bits at any address. */
#ifndef ZEPS_STATS_H
#define ZEPS_STATS_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Sum
 *  HintFast sums single-precision data in that precision, 8,192 at a time; otherwise sums are formed in double
 *  precision. Integer sums are exact before they are scaled.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsSum_32f(const float* src, int len, float* sum, ZepsHint hint);
ZepsStatus zepsSum_64f(const double* src, int len, double* sum);
ZepsStatus zepsSum_32fc(const ZepsComplex32f* src, int len, ZepsComplex32f* sum, ZepsHint hint);
ZepsStatus zepsSum_64fc(const ZepsComplex64f* src, int len, ZepsComplex64f* sum);
ZepsStatus zepsSum_16s_Sfs(const int16_t* src, int len, int16_t* sum, int scaleFactor);
ZepsStatus zepsSum_16s32s_Sfs(const int16_t* src, int len, int32_t* sum, int scaleFactor);
ZepsStatus zepsSum_32s_Sfs(const int32_t* src, int len, int32_t* sum, int scaleFactor);
ZepsStatus zepsSum_16sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex16s* sum, int scaleFactor);
ZepsStatus zepsSum_16sc32sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex32s* sum, int scaleFactor);
/** @} */

/** @name Mean
 *  The sum, as above, divided by len. With a positive scale factor zepsMean_32s_Sfs() first rounds the mean to an
 *  integer, and then the scaled mean with ties away from zero.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsMean_32f(const float* src, int len, float* mean, ZepsHint hint);
ZepsStatus zepsMean_64f(const double* src, int len, double* mean);
ZepsStatus zepsMean_32fc(const ZepsComplex32f* src, int len, ZepsComplex32f* mean, ZepsHint hint);
ZepsStatus zepsMean_64fc(const ZepsComplex64f* src, int len, ZepsComplex64f* mean);
ZepsStatus zepsMean_16s_Sfs(const int16_t* src, int len, int16_t* mean, int scaleFactor);
ZepsStatus zepsMean_16sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex16s* mean, int scaleFactor);
ZepsStatus zepsMean_32s_Sfs(const int32_t* src, int len, int32_t* mean, int scaleFactor);
/** @} */

/** @name Standard deviation
 *  The sample deviation, with the divisor len - 1, from the sum and the sum of squares in one pass. Accuracy suffers
 *  when the mean is far larger than the deviation. A NaN or an infinity gives NaN. zepsMeanStdDev_32f() ignores its
 *  hint.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 2.
 *  @{ */
ZepsStatus zepsStdDev_32f(const float* src, int len, float* deviation, ZepsHint hint);
ZepsStatus zepsStdDev_64f(const double* src, int len, double* deviation);
ZepsStatus zepsStdDev_16s_Sfs(const int16_t* src, int len, int16_t* deviation, int scaleFactor);
ZepsStatus zepsStdDev_16s32s_Sfs(const int16_t* src, int len, int32_t* deviation, int scaleFactor);
ZepsStatus zepsMeanStdDev_32f(const float* src, int len, float* mean, float* deviation, ZepsHint hint);
ZepsStatus zepsMeanStdDev_64f(const double* src, int len, double* mean, double* deviation);
ZepsStatus zepsMeanStdDev_16s_Sfs(const int16_t* src, int len, int16_t* mean, int16_t* deviation, int scaleFactor);
ZepsStatus zepsMeanStdDev_16s32s_Sfs(const int16_t* src, int len, int32_t* mean, int32_t* deviation, int scaleFactor);
/** @} */

/** @name Sum of logarithms
 *  The sum of ln(src[i]), block by block: each block of 512 elements multiplies its significands and takes one
 *  logarithm. The first block that holds an element that is not positive and finite decides the result instead, by
 *  whichever of its special elements the block's tests meet first, which need not be the first in index order: +0
 *  gives -infinity and StatusLogZero, anything with the sign bit set NaN and StatusLogNegative, and +infinity or NaN
 *  gives NaN and StatusOk.
 *  @return those, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsSumLn_32f(const float* src, int len, float* sum);
ZepsStatus zepsSumLn_64f(const double* src, int len, double* sum);
ZepsStatus zepsSumLn_32f64f(const float* src, int len, double* sum);
ZepsStatus zepsSumLn_16s32f(const int16_t* src, int len, float* sum);
/** @} */

/** @name Sliding sum
 *  dst[i] = src[i] + ... + src[i + windowSize - 1], exact and then rounded once. src holds len + windowSize - 1
 *  elements.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusBadMaskSize when windowSize < 1.
 *  @{ */
ZepsStatus zepsSumWindow_8u32f(const uint8_t* src, float* dst, int len, int windowSize);
ZepsStatus zepsSumWindow_16s32f(const int16_t* src, float* dst, int len, int windowSize);
/** @} */

/** @name Dot product
 *  The sum of src1[i] * src2[i], with nothing conjugated. Floating forms accumulate in the precision of the result.
 *  Sums of 16-bit products are exact; with a 32-bit source they are formed in double precision, and the scale factor is
 *  limited to -31..93. zepsDotProd_16s32s_Sfs takes a scale factor above 31 as 31.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsDotProd_32f(const float* src1, const float* src2, int len, float* result);
ZepsStatus zepsDotProd_64f(const double* src1, const double* src2, int len, double* result);
ZepsStatus zepsDotProd_32f64f(const float* src1, const float* src2, int len, double* result);
ZepsStatus zepsDotProd_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, ZepsComplex32f* result);
ZepsStatus zepsDotProd_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, ZepsComplex64f* result);
ZepsStatus zepsDotProd_32fc64fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len,
                                ZepsComplex64f* result);
ZepsStatus zepsDotProd_32f32fc(const float* src1, const ZepsComplex32f* src2, int len, ZepsComplex32f* result);
ZepsStatus zepsDotProd_64f64fc(const double* src1, const ZepsComplex64f* src2, int len, ZepsComplex64f* result);
ZepsStatus zepsDotProd_32f32fc64fc(const float* src1, const ZepsComplex32f* src2, int len, ZepsComplex64f* result);
ZepsStatus zepsDotProd_16s32f(const int16_t* src1, const int16_t* src2, int len, float* result);
ZepsStatus zepsDotProd_16s64s(const int16_t* src1, const int16_t* src2, int len, int64_t* result);
ZepsStatus zepsDotProd_16sc64sc(const ZepsComplex16s* src1, const ZepsComplex16s* src2, int len,
                                ZepsComplex64s* result);
ZepsStatus zepsDotProd_16s16sc64sc(const int16_t* src1, const ZepsComplex16s* src2, int len, ZepsComplex64s* result);
ZepsStatus zepsDotProd_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* result, int scaleFactor);
ZepsStatus zepsDotProd_16s32s32s_Sfs(const int16_t* src1, const int32_t* src2, int len, int32_t* result,
                                     int scaleFactor);
ZepsStatus zepsDotProd_32s_Sfs(const int32_t* src1, const int32_t* src2, int len, int32_t* result, int scaleFactor);
/** @} */

/** @name Norms
 *  Inf is the largest magnitude, L1 the sum of the magnitudes, L2Sqr the sum of their squares and L2 its root. Floating
 *  data are squared and summed in their own precision, and overflow there even where the result is a double. A NaN
 *  gives NaN. The scaled forms truncate.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsNorm_Inf_32f(const float* src, int len, float* norm);
ZepsStatus zepsNorm_Inf_64f(const double* src, int len, double* norm);
ZepsStatus zepsNorm_Inf_32fc32f(const ZepsComplex32f* src, int len, float* norm);
ZepsStatus zepsNorm_Inf_64fc64f(const ZepsComplex64f* src, int len, double* norm);
ZepsStatus zepsNorm_Inf_16s32f(const int16_t* src, int len, float* norm);
ZepsStatus zepsNorm_Inf_16s32s_Sfs(const int16_t* src, int len, int32_t* norm, int scaleFactor);
ZepsStatus zepsNorm_L1_32f(const float* src, int len, float* norm);
ZepsStatus zepsNorm_L1_64f(const double* src, int len, double* norm);
ZepsStatus zepsNorm_L1_32fc64f(const ZepsComplex32f* src, int len, double* norm);
ZepsStatus zepsNorm_L1_64fc64f(const ZepsComplex64f* src, int len, double* norm);
ZepsStatus zepsNorm_L1_16s32f(const int16_t* src, int len, float* norm);
ZepsStatus zepsNorm_L1_16s32s_Sfs(const int16_t* src, int len, int32_t* norm, int scaleFactor);
ZepsStatus zepsNorm_L1_16s64s_Sfs(const int16_t* src, int len, int64_t* norm, int scaleFactor);
ZepsStatus zepsNorm_L2_32f(const float* src, int len, float* norm);
ZepsStatus zepsNorm_L2_64f(const double* src, int len, double* norm);
ZepsStatus zepsNorm_L2_32fc64f(const ZepsComplex32f* src, int len, double* norm);
ZepsStatus zepsNorm_L2_64fc64f(const ZepsComplex64f* src, int len, double* norm);
ZepsStatus zepsNorm_L2_16s32f(const int16_t* src, int len, float* norm);
ZepsStatus zepsNorm_L2_16s32s_Sfs(const int16_t* src, int len, int32_t* norm, int scaleFactor);
ZepsStatus zepsNorm_L2Sqr_16s64s_Sfs(const int16_t* src, int len, int64_t* norm, int scaleFactor);
/** @} */

/** @name Norms of a difference
 *  As above, of src1 - src2. Differences of integers are exact.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsNormDiff_Inf_32f(const float* src1, const float* src2, int len, float* norm);
ZepsStatus zepsNormDiff_Inf_64f(const double* src1, const double* src2, int len, double* norm);
ZepsStatus zepsNormDiff_Inf_32fc32f(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, float* norm);
ZepsStatus zepsNormDiff_Inf_64fc64f(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, double* norm);
ZepsStatus zepsNormDiff_Inf_16s32f(const int16_t* src1, const int16_t* src2, int len, float* norm);
ZepsStatus zepsNormDiff_Inf_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* norm,
                                       int scaleFactor);
ZepsStatus zepsNormDiff_L1_32f(const float* src1, const float* src2, int len, float* norm);
ZepsStatus zepsNormDiff_L1_64f(const double* src1, const double* src2, int len, double* norm);
ZepsStatus zepsNormDiff_L1_32fc64f(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, double* norm);
ZepsStatus zepsNormDiff_L1_64fc64f(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, double* norm);
ZepsStatus zepsNormDiff_L1_16s32f(const int16_t* src1, const int16_t* src2, int len, float* norm);
ZepsStatus zepsNormDiff_L1_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* norm,
                                      int scaleFactor);
ZepsStatus zepsNormDiff_L1_16s64s_Sfs(const int16_t* src1, const int16_t* src2, int len, int64_t* norm,
                                      int scaleFactor);
ZepsStatus zepsNormDiff_L2_32f(const float* src1, const float* src2, int len, float* norm);
ZepsStatus zepsNormDiff_L2_64f(const double* src1, const double* src2, int len, double* norm);
ZepsStatus zepsNormDiff_L2_32fc64f(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, double* norm);
ZepsStatus zepsNormDiff_L2_64fc64f(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, double* norm);
ZepsStatus zepsNormDiff_L2_16s32f(const int16_t* src1, const int16_t* src2, int len, float* norm);
ZepsStatus zepsNormDiff_L2_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* norm,
                                      int scaleFactor);
ZepsStatus zepsNormDiff_L2Sqr_16s64s_Sfs(const int16_t* src1, const int16_t* src2, int len, int64_t* norm,
                                         int scaleFactor);
/** @} */

/** @name Normalization
 *  dst[i] = (src[i] - sub) / div. The floating forms multiply by the reciprocal, so the last bits can differ from a
 *  division. The integer forms multiply by 2^-scaleFactor / div in single precision, in one fused operation with a
 *  rounded offset, or, for multipliers of 2^9 and more and factors below -16, from the exact difference; they round in
 *  the current rounding mode, and a result can lie a unit from the rounded true quotient.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusDivideByZero when div is 0 or subnormal.
 *  @{ */
ZepsStatus zepsNormalize_32f(const float* src, float* dst, int len, float sub, float div);
ZepsStatus zepsNormalize_32f_I(float* srcDst, int len, float sub, float div);
ZepsStatus zepsNormalize_64f(const double* src, double* dst, int len, double sub, double div);
ZepsStatus zepsNormalize_64f_I(double* srcDst, int len, double sub, double div);
ZepsStatus zepsNormalize_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, ZepsComplex32f sub, float div);
ZepsStatus zepsNormalize_32fc_I(ZepsComplex32f* srcDst, int len, ZepsComplex32f sub, float div);
ZepsStatus zepsNormalize_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, ZepsComplex64f sub, double div);
ZepsStatus zepsNormalize_64fc_I(ZepsComplex64f* srcDst, int len, ZepsComplex64f sub, double div);
ZepsStatus zepsNormalize_16s_Sfs(const int16_t* src, int16_t* dst, int len, int16_t sub, int div, int scaleFactor);
ZepsStatus zepsNormalize_16s_ISfs(int16_t* srcDst, int len, int16_t sub, int div, int scaleFactor);
ZepsStatus zepsNormalize_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, ZepsComplex16s sub, int div,
                                  int scaleFactor);
ZepsStatus zepsNormalize_16sc_ISfs(ZepsComplex16s* srcDst, int len, ZepsComplex16s sub, int div, int scaleFactor);
/** @} */

/** @name Minimum and maximum
 *  The smallest or largest element, and the position of its first occurrence. NaNs are skipped; a vector of nothing
 *  else gives NaN and position 0. `index` may be null, but the pointers of zepsMinMaxIndx may not.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsMin_16s(const int16_t* src, int len, int16_t* value);
ZepsStatus zepsMin_32s(const int32_t* src, int len, int32_t* value);
ZepsStatus zepsMin_32f(const float* src, int len, float* value);
ZepsStatus zepsMin_64f(const double* src, int len, double* value);
ZepsStatus zepsMax_16s(const int16_t* src, int len, int16_t* value);
ZepsStatus zepsMax_32s(const int32_t* src, int len, int32_t* value);
ZepsStatus zepsMax_32f(const float* src, int len, float* value);
ZepsStatus zepsMax_64f(const double* src, int len, double* value);
ZepsStatus zepsMinIndx_16s(const int16_t* src, int len, int16_t* value, int* index);
ZepsStatus zepsMinIndx_32s(const int32_t* src, int len, int32_t* value, int* index);
ZepsStatus zepsMinIndx_32f(const float* src, int len, float* value, int* index);
ZepsStatus zepsMinIndx_64f(const double* src, int len, double* value, int* index);
ZepsStatus zepsMaxIndx_16s(const int16_t* src, int len, int16_t* value, int* index);
ZepsStatus zepsMaxIndx_32s(const int32_t* src, int len, int32_t* value, int* index);
ZepsStatus zepsMaxIndx_32f(const float* src, int len, float* value, int* index);
ZepsStatus zepsMaxIndx_64f(const double* src, int len, double* value, int* index);
ZepsStatus zepsMinMax_8u(const uint8_t* src, int len, uint8_t* least, uint8_t* greatest);
ZepsStatus zepsMinMax_16u(const uint16_t* src, int len, uint16_t* least, uint16_t* greatest);
ZepsStatus zepsMinMax_16s(const int16_t* src, int len, int16_t* least, int16_t* greatest);
ZepsStatus zepsMinMax_32u(const uint32_t* src, int len, uint32_t* least, uint32_t* greatest);
ZepsStatus zepsMinMax_32s(const int32_t* src, int len, int32_t* least, int32_t* greatest);
ZepsStatus zepsMinMax_32f(const float* src, int len, float* least, float* greatest);
ZepsStatus zepsMinMax_64f(const double* src, int len, double* least, double* greatest);
ZepsStatus zepsMinMaxIndx_8u(const uint8_t* src, int len, uint8_t* least, int* leastIndex, uint8_t* greatest,
                             int* greatestIndex);
ZepsStatus zepsMinMaxIndx_16u(const uint16_t* src, int len, uint16_t* least, int* leastIndex, uint16_t* greatest,
                              int* greatestIndex);
ZepsStatus zepsMinMaxIndx_16s(const int16_t* src, int len, int16_t* least, int* leastIndex, int16_t* greatest,
                              int* greatestIndex);
ZepsStatus zepsMinMaxIndx_32u(const uint32_t* src, int len, uint32_t* least, int* leastIndex, uint32_t* greatest,
                              int* greatestIndex);
ZepsStatus zepsMinMaxIndx_32s(const int32_t* src, int len, int32_t* least, int* leastIndex, int32_t* greatest,
                              int* greatestIndex);
ZepsStatus zepsMinMaxIndx_32f(const float* src, int len, float* least, int* leastIndex, float* greatest,
                              int* greatestIndex);
ZepsStatus zepsMinMaxIndx_64f(const double* src, int len, double* least, int* leastIndex, double* greatest,
                              int* greatestIndex);
/** @} */

/** @name Smallest and largest magnitude
 *  As above, of |src[i]|. The most negative integer counts as the most positive.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsMinAbs_16s(const int16_t* src, int len, int16_t* value);
ZepsStatus zepsMinAbs_32s(const int32_t* src, int len, int32_t* value);
ZepsStatus zepsMinAbs_32f(const float* src, int len, float* value);
ZepsStatus zepsMinAbs_64f(const double* src, int len, double* value);
ZepsStatus zepsMaxAbs_16s(const int16_t* src, int len, int16_t* value);
ZepsStatus zepsMaxAbs_32s(const int32_t* src, int len, int32_t* value);
ZepsStatus zepsMaxAbs_32f(const float* src, int len, float* value);
ZepsStatus zepsMaxAbs_64f(const double* src, int len, double* value);
ZepsStatus zepsMinAbsIndx_16s(const int16_t* src, int len, int16_t* value, int* index);
ZepsStatus zepsMinAbsIndx_32s(const int32_t* src, int len, int32_t* value, int* index);
ZepsStatus zepsMinAbsIndx_32f(const float* src, int len, float* value, int* index);
ZepsStatus zepsMinAbsIndx_64f(const double* src, int len, double* value, int* index);
ZepsStatus zepsMaxAbsIndx_16s(const int16_t* src, int len, int16_t* value, int* index);
ZepsStatus zepsMaxAbsIndx_32s(const int32_t* src, int len, int32_t* value, int* index);
ZepsStatus zepsMaxAbsIndx_32f(const float* src, int len, float* value, int* index);
ZepsStatus zepsMaxAbsIndx_64f(const double* src, int len, double* value, int* index);
/** @} */

/** @name Elementwise minimum and maximum
 *  dst[i] is the smaller or larger of src1[i] and src2[i]. When they are equal or either is a NaN, it is the second
 *  operand: src2[i], or srcDst[i].
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsMinEvery_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, uint32_t len);
ZepsStatus zepsMinEvery_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, uint32_t len);
ZepsStatus zepsMinEvery_32f(const float* src1, const float* src2, float* dst, uint32_t len);
ZepsStatus zepsMinEvery_64f(const double* src1, const double* src2, double* dst, uint32_t len);
ZepsStatus zepsMinEvery_8u_I(const uint8_t* src, uint8_t* srcDst, int len);
ZepsStatus zepsMinEvery_16u_I(const uint16_t* src, uint16_t* srcDst, int len);
ZepsStatus zepsMinEvery_16s_I(const int16_t* src, int16_t* srcDst, int len);
ZepsStatus zepsMinEvery_32s_I(const int32_t* src, int32_t* srcDst, int len);
ZepsStatus zepsMinEvery_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsMinEvery_64f_I(const double* src, double* srcDst, uint32_t len);
ZepsStatus zepsMaxEvery_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, uint32_t len);
ZepsStatus zepsMaxEvery_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, uint32_t len);
ZepsStatus zepsMaxEvery_32f(const float* src1, const float* src2, float* dst, uint32_t len);
ZepsStatus zepsMaxEvery_64f(const double* src1, const double* src2, double* dst, uint32_t len);
ZepsStatus zepsMaxEvery_8u_I(const uint8_t* src, uint8_t* srcDst, int len);
ZepsStatus zepsMaxEvery_16u_I(const uint16_t* src, uint16_t* srcDst, int len);
ZepsStatus zepsMaxEvery_16s_I(const int16_t* src, int16_t* srcDst, int len);
ZepsStatus zepsMaxEvery_32s_I(const int32_t* src, int32_t* srcDst, int len);
ZepsStatus zepsMaxEvery_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsMaxEvery_64f_I(const double* src, double* srcDst, uint32_t len);
/** @} */

/** @name Order of the maximum
 *  floor(log2(m)) + 1 for the largest finite magnitude m, and 0 when m is 0. Every subnormal m gives -126, or -1022 in
 *  double precision. The floating forms clear the invalid-operation flag.
 *  @return StatusOk, StatusBadLength when len < 1 (tested first), StatusNullPointer, or the warning StatusNonFinite
 *  when an infinity or NaN was left out.
 *  @{ */
ZepsStatus zepsMaxOrder_16s(const int16_t* src, int len, int* order);
ZepsStatus zepsMaxOrder_32s(const int32_t* src, int len, int* order);
ZepsStatus zepsMaxOrder_32f(const float* src, int len, int* order);
ZepsStatus zepsMaxOrder_64f(const double* src, int len, int* order);
/** @} */

/** What counts as a zero crossing between two neighbours. */
typedef int ZepsZeroCrossingType;
enum {
  ZeroCrossingProduct = 0, /**< Their product is negative. */
  ZeroCrossingSignBit = 1, /**< Their sign bits differ. */
  ZeroCrossingSignDiff = 2 /**< Half the difference of their signs, -1, 0 or 1. For integers the total is truncated. */
};

/** @name Zero crossings
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len is 0, or StatusBadZeroCrossingType.
 *  @{ */
ZepsStatus zepsZeroCrossing_32f(const float* src, uint32_t len, float* crossings, ZepsZeroCrossingType type);
ZepsStatus zepsZeroCrossing_16s32f(const int16_t* src, uint32_t len, float* crossings, ZepsZeroCrossingType type);
/** @} */

/** @name Count in a range
 *  The number of elements with lower < src[i] < upper.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsCountInRange_32s(const int32_t* src, int len, int* count, int32_t lower, int32_t upper);
/** @} */

/** @name Nearest entry of a table
 *  For each value, the nearest entry of an ascending table and its index. A value halfway between two takes the lower.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when a length is below 1.
 *  @{ */
ZepsStatus zepsFindNearestOne_16u(uint16_t value, uint16_t* nearest, int* index, const uint16_t* table, int tableLen);
ZepsStatus zepsFindNearest_16u(const uint16_t* values, uint16_t* nearest, int* indices, int len, const uint16_t* table,
                               int tableLen);
/** @} */

ZEPS_END_DECLS

#endif
