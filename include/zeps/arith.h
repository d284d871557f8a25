/** @file
 *  Elementwise addition, subtraction, multiplication and division.
 *
 *  Every function returns StatusNullPointer for a null array and then StatusBadLength when len < 1, writing nothing,
 *  and otherwise StatusOk unless its family says more. A destination may be a source of its own type, but must not
 *  overlap one in any other way. In the `_I` forms srcDst is both the last source and the destination.
 *
 *  scaled(x) is the exact x * 2^-scaleFactor, rounded to nearest with ties to even and saturated to the destination's
 *  type, for each part of a complex x. Every int is a valid scale factor, and a form without one uses 0. Floating
 *  results follow IEEE arithmetic in the caller's rounding mode. */
#ifndef ZEPS_ARITH_H
#define ZEPS_ARITH_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Absolute value
 *  dst[i] = |src[i]|. The least integer gives the greatest. A floating -0 stays -0, and a NaN keeps all its bits.
 *  @{ */
ZepsStatus zepsAbs_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsAbs_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsAbs_32s(const int32_t* src, int32_t* dst, int len);
ZepsStatus zepsAbs_32s_I(int32_t* srcDst, int len);
ZepsStatus zepsAbs_32f(const float* src, float* dst, int len);
ZepsStatus zepsAbs_32f_I(float* srcDst, int len);
ZepsStatus zepsAbs_64f(const double* src, double* dst, int len);
ZepsStatus zepsAbs_64f_I(double* srcDst, int len);
/** @} */

/** @name Floating addition
 *  dst[i] = src1[i] + src2[i]. The complex forms check len before the pointers, and return StatusBadLength from
 *  len = 2^30 on.
 *  @{ */
ZepsStatus zepsAdd_32f(const float* src1, const float* src2, float* dst, int len);
ZepsStatus zepsAdd_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsAdd_64f(const double* src1, const double* src2, double* dst, int len);
ZepsStatus zepsAdd_64f_I(const double* src, double* srcDst, int len);
ZepsStatus zepsAdd_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len);
ZepsStatus zepsAdd_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsAdd_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len);
ZepsStatus zepsAdd_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Integer addition
 *  dst[i] = scaled(src1[i] + src2[i]). The complex forms check len before the pointers.
 *  @{ */
ZepsStatus zepsAdd_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len);
ZepsStatus zepsAdd_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len);
ZepsStatus zepsAdd_16s_I(const int16_t* src, int16_t* srcDst, int len);
ZepsStatus zepsAdd_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len);
ZepsStatus zepsAdd_32u_I(const uint32_t* src, uint32_t* srcDst, int len);
ZepsStatus zepsAdd_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsAdd_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAdd_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsAdd_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAdd_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsAdd_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAdd_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsAdd_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAdd_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsAdd_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsAdd_32sc_Sfs(const ZepsComplex32s* src1, const ZepsComplex32s* src2, ZepsComplex32s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsAdd_32sc_ISfs(const ZepsComplex32s* src, ZepsComplex32s* srcDst, int len, int scaleFactor);
ZepsStatus zepsAdd_16s32s_I(const int16_t* src, int32_t* srcDst, int len);
ZepsStatus zepsAdd_64s_Sfs(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, int scaleFactor);
/** @} */

/** @name Addition into a wider type
 *  dst[i] = src1[i] + src2[i], exactly.
 *  @{ */
ZepsStatus zepsAdd_8u16u(const uint8_t* src1, const uint8_t* src2, uint16_t* dst, int len);
ZepsStatus zepsAdd_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len);
/** @} */

/** @name Floating addition of a constant
 *  dst[i] = src[i] + val. A real val of zero copies the bits.
 *  @{ */
ZepsStatus zepsAddC_32f(const float* src, float val, float* dst, int len);
ZepsStatus zepsAddC_32f_I(float val, float* srcDst, int len);
ZepsStatus zepsAddC_64f(const double* src, double val, double* dst, int len);
ZepsStatus zepsAddC_64f_I(double val, double* srcDst, int len);
ZepsStatus zepsAddC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len);
ZepsStatus zepsAddC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsAddC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len);
ZepsStatus zepsAddC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Integer addition of a constant
 *  dst[i] = scaled(src[i] + val).
 *  @{ */
ZepsStatus zepsAddC_16s_I(int16_t val, int16_t* srcDst, int len);
ZepsStatus zepsAddC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsAddC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsAddC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsAddC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddC_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsAddC_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsAddC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddC_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsAddC_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor);
/** @} */

/** @name 64-bit addition of a constant
 *  dst[i] = scaled(src[i] + val), rounded by roundMode. An unknown mode acts as RoundNear at the scale factors 1 and
 *  65, and as RoundFin between them.
 *  @{ */
ZepsStatus zepsAddC_64u_Sfs(const uint64_t* src, uint64_t val, uint64_t* dst, uint32_t len, int scaleFactor,
                            ZepsRoundMode roundMode);
ZepsStatus zepsAddC_64s_Sfs(const int64_t* src, int64_t val, int64_t* dst, uint32_t len, int scaleFactor,
                            ZepsRoundMode roundMode);
/** @} */

/** @name Floating subtraction
 *  dst[i] = src2[i] - src1[i], or srcDst[i] - src[i]. Note the operand order. The complex forms check len before the
 *  pointers, and return StatusBadLength from len = 2^30 on.
 *  @{ */
ZepsStatus zepsSub_32f(const float* src1, const float* src2, float* dst, int len);
ZepsStatus zepsSub_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsSub_64f(const double* src1, const double* src2, double* dst, int len);
ZepsStatus zepsSub_64f_I(const double* src, double* srcDst, int len);
ZepsStatus zepsSub_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len);
ZepsStatus zepsSub_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsSub_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len);
ZepsStatus zepsSub_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Integer subtraction
 *  dst[i] = scaled(src2[i] - src1[i]), or scaled(srcDst[i] - src[i]). Note the operand order. The complex forms check
 *  len before the pointers. The difference in single precision is exact.
 *  @{ */
ZepsStatus zepsSub_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len);
ZepsStatus zepsSub_16s_I(const int16_t* src, int16_t* srcDst, int len);
ZepsStatus zepsSub_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsSub_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSub_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSub_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSub_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSub_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSub_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsSub_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSub_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsSub_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsSub_32sc_Sfs(const ZepsComplex32s* src1, const ZepsComplex32s* src2, ZepsComplex32s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsSub_32sc_ISfs(const ZepsComplex32s* src, ZepsComplex32s* srcDst, int len, int scaleFactor);
ZepsStatus zepsSub_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len);
/** @} */

/** @name Floating subtraction of a constant
 *  dst[i] = src[i] - val. A real val of zero copies the bits.
 *  @{ */
ZepsStatus zepsSubC_32f(const float* src, float val, float* dst, int len);
ZepsStatus zepsSubC_32f_I(float val, float* srcDst, int len);
ZepsStatus zepsSubC_64f(const double* src, double val, double* dst, int len);
ZepsStatus zepsSubC_64f_I(double val, double* srcDst, int len);
ZepsStatus zepsSubC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len);
ZepsStatus zepsSubC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsSubC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len);
ZepsStatus zepsSubC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Integer subtraction of a constant
 *  dst[i] = scaled(src[i] - val).
 *  @{ */
ZepsStatus zepsSubC_16s_I(int16_t val, int16_t* srcDst, int len);
ZepsStatus zepsSubC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubC_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubC_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsSubC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubC_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsSubC_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor);
/** @} */

/** @name Floating subtraction from a constant
 *  dst[i] = val - src[i].
 *  @{ */
ZepsStatus zepsSubCRev_32f(const float* src, float val, float* dst, int len);
ZepsStatus zepsSubCRev_32f_I(float val, float* srcDst, int len);
ZepsStatus zepsSubCRev_64f(const double* src, double val, double* dst, int len);
ZepsStatus zepsSubCRev_64f_I(double val, double* srcDst, int len);
ZepsStatus zepsSubCRev_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len);
ZepsStatus zepsSubCRev_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsSubCRev_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len);
ZepsStatus zepsSubCRev_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Integer subtraction from a constant
 *  dst[i] = scaled(val - src[i]).
 *  @{ */
ZepsStatus zepsSubCRev_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                                int scaleFactor);
ZepsStatus zepsSubCRev_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsSubCRev_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                                int scaleFactor);
ZepsStatus zepsSubCRev_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor);
/** @} */

/** @name Floating multiplication
 *  dst[i] = src1[i] * src2[i]. With a from the first array, a complex product is re = fma(a.re, b.re, -(a.im * b.im))
 *  and im = fma(a.re, b.im, a.im * b.re), so exchanging the arrays can change the last bit.
 *  @{ */
ZepsStatus zepsMul_32f(const float* src1, const float* src2, float* dst, int len);
ZepsStatus zepsMul_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsMul_64f(const double* src1, const double* src2, double* dst, int len);
ZepsStatus zepsMul_64f_I(const double* src, double* srcDst, int len);
ZepsStatus zepsMul_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len);
ZepsStatus zepsMul_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsMul_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len);
ZepsStatus zepsMul_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len);
ZepsStatus zepsMul_32f32fc(const float* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len);
ZepsStatus zepsMul_32f32fc_I(const float* src, ZepsComplex32f* srcDst, int len);
/** @} */

/** @name Integer multiplication
 *  dst[i] = scaled(src1[i] * src2[i]). The real 32s forms round the product to the nearest double first, so a result
 *  can be one off when the product exceeds 2^53.
 *  @{ */
ZepsStatus zepsMul_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len);
ZepsStatus zepsMul_16s_I(const int16_t* src, int16_t* srcDst, int len);
ZepsStatus zepsMul_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsMul_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMul_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMul_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMul_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMul_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMul_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsMul_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMul_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsMul_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsMul_32sc_Sfs(const ZepsComplex32s* src1, const ZepsComplex32s* src2, ZepsComplex32s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsMul_32sc_ISfs(const ZepsComplex32s* src, ZepsComplex32s* srcDst, int len, int scaleFactor);
ZepsStatus zepsMul_16u16s_Sfs(const uint16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMul_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int32_t* dst, int len, int scaleFactor);
/** @} */

/** @name Multiplication into a wider type
 *  dst[i] = src1[i] * src2[i], exactly, or rounded once to single precision.
 *  @{ */
ZepsStatus zepsMul_8u16u(const uint8_t* src1, const uint8_t* src2, uint16_t* dst, int len);
ZepsStatus zepsMul_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len);
/** @} */

/** @name Floating multiplication by a constant
 *  dst[i] = val * src[i], where a complex val is the factor a of zepsMul_32fc(). A real val of 1 copies the bits, and a
 *  real zero of either sign writes +0, over infinities and NaNs too.
 *  @{ */
ZepsStatus zepsMulC_32f(const float* src, float val, float* dst, int len);
ZepsStatus zepsMulC_32f_I(float val, float* srcDst, int len);
ZepsStatus zepsMulC_32f_L(const float* src, float val, float* dst, int64_t len);
ZepsStatus zepsMulC_64f(const double* src, double val, double* dst, int len);
ZepsStatus zepsMulC_64f_I(double val, double* srcDst, int len);
ZepsStatus zepsMulC_64f_L(const double* src, double val, double* dst, int64_t len);
ZepsStatus zepsMulC_64f_I_L(double val, double* srcDst, int64_t len);
ZepsStatus zepsMulC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len);
ZepsStatus zepsMulC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsMulC_32fc_L(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int64_t len);
ZepsStatus zepsMulC_32fc_I_L(ZepsComplex32f val, ZepsComplex32f* srcDst, int64_t len);
ZepsStatus zepsMulC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len);
ZepsStatus zepsMulC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len);
ZepsStatus zepsMulC_64fc_L(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int64_t len);
ZepsStatus zepsMulC_64fc_I_L(ZepsComplex64f val, ZepsComplex64f* srcDst, int64_t len);
/** @} */

/** @name Integer multiplication by a constant
 *  dst[i] = scaled(src[i] * val).
 *  @{ */
ZepsStatus zepsMulC_16s_I(int16_t val, int16_t* srcDst, int len);
ZepsStatus zepsMulC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsMulC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMulC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMulC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMulC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMulC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMulC_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsMulC_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsMulC_32s_Sfs_L(const int32_t* src, int32_t val, int32_t* dst, int64_t len, int scaleFactor);
ZepsStatus zepsMulC_32s_ISfs_L(int32_t val, int32_t* srcDst, int64_t len, int scaleFactor);
ZepsStatus zepsMulC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsMulC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsMulC_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsMulC_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor);
/** @} */

/** @name 64-bit multiplication by a constant
 *  srcDst[i] = scaled(srcDst[i] * val), rounded from the whole 128-bit product. A double val is taken exactly; an
 *  infinity counts as 2^1024, and a NaN as negative and larger.
 *  @{ */
ZepsStatus zepsMulC_64s_ISfs(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor);
ZepsStatus zepsMulC_64f64s_ISfs(double val, int64_t* srcDst, uint32_t len, int scaleFactor);
/** @} */

/** @name Multiplication by a constant into 16 bits
 *  dst[i] = src[i] * val in single precision, rounded and saturated. The Sfs form limits scaleFactor to -127..126,
 *  folds it into val in the current mode, then rounds to nearest in any mode and stores 32767 for NaN. The faster
 *  Low form rounds in the current mode and stores -32768 for NaN and for products of 2^31 or more.
 *  @{ */
ZepsStatus zepsMulC_32f16s_Sfs(const float* src, float val, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMulC_Low_32f16s(const float* src, float val, int16_t* dst, int len);
/** @} */

/** @name Floating multiply-accumulate
 *  srcDst[i] += src1[i] * src2[i], or val * src[i], rounded once. For complex a, b and c from the three arrays, re =
 *  fma(a.re, b.re, c.re) - a.im * b.im and im = fma(a.re, b.im, c.im) + a.im * b.re.
 *  @{ */
ZepsStatus zepsAddProduct_32f(const float* src1, const float* src2, float* srcDst, int len);
ZepsStatus zepsAddProduct_64f(const double* src1, const double* src2, double* srcDst, int len);
ZepsStatus zepsAddProduct_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsAddProduct_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* srcDst, int len);
ZepsStatus zepsAddProductC_32f(const float* src, float val, float* srcDst, int len);
ZepsStatus zepsAddProductC_64f(const double* src, double val, double* srcDst, int len);
/** @} */

/** @name Integer multiply-accumulate
 *  srcDst[i] = scaled(src1[i] * src2[i] + srcDst[i]): the whole sum is scaled. With 32-bit sources it is rounded to the
 *  nearest double first.
 *  @{ */
ZepsStatus zepsAddProduct_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddProduct_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsAddProduct_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int32_t* srcDst, int len,
                                     int scaleFactor);
/** @} */

/** @name Floating division
 *  dst[i] = src2[i] / src1[i], or srcDst[i] / src[i]. Note the operand order. 32f refines the processor's reciprocal
 *  estimate by one third-order step, to within about a unit in the last place: the reciprocal in blocks of 16, the
 *  quotient in the last elements. A subnormal or huge divisor, whose estimate is infinite or 0, and a quotient that the
 *  step takes out of the range get the IEEE quotient instead. 64f shares one division among the four divisors of each
 *  lane of a group of eight elements, wherever the two products are normal, and rounds those quotients to a multiple of
 *  four units in the last place (but for the two largest finite magnitudes and products that overflow, which take the
 *  IEEE quotient); the other groups and the last elements get the IEEE quotient. Where a reciprocal formed from the
 *  shared one strays more than 2^-49 from the true one, its element gets the IEEE quotient if its own would be NaN for
 *  a dividend that is not, infinite where the IEEE one is finite, or more than four units from it; the shared quotient
 *  that this replaces raises no flag, though the reciprocals that decide it still do. Complex quotients, measured over
 *  operands from the whole range, lie within 5.3 units in the last place of their magnitude rounding to nearest and
 *  10.7 in a directed mode; where both parts of dividend * conj(divisor) lie below the normal range (by at most three
 *  bits, as below), the digits lost there take that to 19.6 and 36.1. In 64fc, where the squared magnitudes of a pair
 *  multiply to 2^1022 or more, the shared reciprocal of that product is subnormal, and the pair's quotients lie up to
 *  about 12 units from the true ones.
 *
 *  A zero divisor of either sign gives the infinity of the dividend's sign, or NaN for a dividend of 0 or NaN (in 32f
 *  the pattern 0x7FBFFFFF). A complex divisor counts as zero only when both its parts are zero, and gives NaN in both
 *  parts: the default NaN, or the numerator's own where that part of dividend * conj(divisor) is NaN already; 64fc
 *  gives the default NaN to both parts of the last element of an odd length whose squared magnitude is NaN. Where a
 *  step leaves the range so that a complex quotient would come out far from the true one, that quotient is formed in
 *  a wider type: a squared magnitude that is not normal or overflows, one whose estimate is not normal in single
 *  precision (from about 2^126 on), and a part of dividend * conj(divisor) that overflows, or one of whose products
 *  overflows (in a directed mode that product stands at the largest finite value, and the sum may land just below
 *  it), or that, together with the other part, lies more than three bits below the normal range. A 64fc pair whose
 *  squared magnitudes multiply to a unit in the last place or more past the largest finite value in a directed mode,
 *  which leaves the product there, keeps its shared quotients but for the parts more than four units in the last place
 *  from the true ones, or not finite where those are: these come from the element divided alone, as in a pair whose
 *  product is not normal.
 *  @return StatusDivByZeroWarning, with every element written, when a divisor is zero.
 *  @{ */
ZepsStatus zepsDiv_32f(const float* src1, const float* src2, float* dst, int len);
ZepsStatus zepsDiv_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsDiv_64f(const double* src1, const double* src2, double* dst, int len);
ZepsStatus zepsDiv_64f_I(const double* src, double* srcDst, int len);
ZepsStatus zepsDiv_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len);
ZepsStatus zepsDiv_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsDiv_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len);
ZepsStatus zepsDiv_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Floating division by a constant
 *  dst[i] = src[i] * (1 / val), with the shortcuts of zepsMulC_32f(): an infinite real val writes +0. When the
 *  reciprocal of a real val would leave the range, each element is divided instead, unless a directed mode leaves it
 *  at the largest finite value within a unit in the last place of the true one, as for val = 2^-1024 (2^-128 in 32f)
 *  of either sign. A complex val is taken as conj(val) * (1 / |val|^2); where that squared magnitude is not normal or
 *  reaches the largest finite value, each element is divided in a wider type.
 *  @return StatusDivideByZero, with nothing written, when val is zero (both parts, for a complex val).
 *  @{ */
ZepsStatus zepsDivC_32f(const float* src, float val, float* dst, int len);
ZepsStatus zepsDivC_32f_I(float val, float* srcDst, int len);
ZepsStatus zepsDivC_64f(const double* src, double val, double* dst, int len);
ZepsStatus zepsDivC_64f_I(double val, double* srcDst, int len);
ZepsStatus zepsDivC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len);
ZepsStatus zepsDivC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len);
ZepsStatus zepsDivC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len);
ZepsStatus zepsDivC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Integer division
 *  dst[i] = scaled(src2[i] / src1[i]), or scaled(srcDst[i] / src[i]). Note the operand order. The quotient is formed in
 *  floating point and rounded in the current mode. 32s rounds it to a double first, 32s16s shares one division between
 *  each two elements of a block of four, and 16sc multiplies by a rounded reciprocal, so there a half can miss its
 *  even neighbour. 16s at scale factors -5 to 15 takes the processor's reciprocal estimate with one Newton step and
 *  moves a quotient from a unit in the last place below to two above a multiple of four units onto it, so there a
 *  half can go either way, and in a directed mode a whole quotient can go to the next. 16sc gives that quotient at
 * every scale, also below -32, where a small quotient need not saturate.
 *
 *  A zero divisor gives the end of the range on the dividend's side, or 0 for a dividend of 0; a complex one gives (0,
 *  0).
 *  @return StatusDivByZeroWarning, with every element written, when a divisor is zero.
 *  @{ */
ZepsStatus zepsDiv_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsDiv_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDiv_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsDiv_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDiv_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsDiv_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDiv_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsDiv_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDiv_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor);
ZepsStatus zepsDiv_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor);
ZepsStatus zepsDiv_32s16s_Sfs(const int16_t* src1, const int32_t* src2, int16_t* dst, int len, int scaleFactor);
/** @} */

/** @name Integer division with a rounding mode
 *  As zepsDiv_16s_Sfs(), but the exact scaled quotient is rounded by roundMode, whatever the current mode.
 *  @return StatusRoundModeUnsupported for an unknown mode; StatusDivByZeroWarning, with every element written, when a
 *  divisor is zero.
 *  @{ */
ZepsStatus zepsDiv_Round_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len,
                                ZepsRoundMode roundMode, int scaleFactor);
ZepsStatus zepsDiv_Round_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, ZepsRoundMode roundMode,
                                 int scaleFactor);
ZepsStatus zepsDiv_Round_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len,
                                 ZepsRoundMode roundMode, int scaleFactor);
ZepsStatus zepsDiv_Round_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, ZepsRoundMode roundMode,
                                  int scaleFactor);
ZepsStatus zepsDiv_Round_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len,
                                 ZepsRoundMode roundMode, int scaleFactor);
ZepsStatus zepsDiv_Round_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, ZepsRoundMode roundMode,
                                  int scaleFactor);
/** @} */

/** @name Integer division by a constant
 *  dst[i] = scaled(src[i] / val), rounded in the current mode. All but 8u multiply by a reciprocal rounded in that mode
 *  (a float for 16s, else a double), so a quotient at or near a half can go to the other neighbour (183 / 122 gives 1
 *  in 16s), and in a directed mode a whole one can go to the next (3 / 3 gives 2 rounding upward). A 16u val of 1 only
 *  scales, with ties to even in any mode. 16sc gives the quotient by the rounded reciprocal at every scale, also below
 *  -16, where a small quotient need not saturate.
 *  @return StatusDivideByZero, with nothing written, when val is zero.
 *  @{ */
ZepsStatus zepsDivC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsDivC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDivC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsDivC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDivC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsDivC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsDivC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor);
ZepsStatus zepsDivC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor);
/** @} */

/** @name 64-bit division by a constant
 *  srcDst[i] = scaled(srcDst[i] / val), through a reciprocal of 63 bits, so a quotient at or near a half can go to the
 *  other neighbour.
 *  @return StatusDivByZeroWarning when val is zero. Every nonzero element then saturates by its sign.
 *  @{ */
ZepsStatus zepsDivC_64s_ISfs(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor);
/** @} */

/** @name Division of a constant
 *  dst[i] = val / src[i]. 16u refines the reciprocal estimate twice, without fused operations, in blocks of eight
 *  from the first element and divides the last elements, so in a block a half can go either way, and in a directed
 *  mode a whole quotient can go to the next; a zero element gives 65535, or 0 for a val of 0.
 *
 *  32f refines the reciprocal estimate by a third-order step without fused operations, applying val last in groups of
 *  four and first in blocks of eight, and takes the IEEE quotient where zepsDiv_32f() does, but for an infinite val
 *  over an element whose estimate is 0 (from about 2^126 on), which gives the NaN of infinity times 0. In a group of
 *  four elements with a zero one, the others get the IEEE quotient; a zero element gives the infinity of val's sign,
 *  or the default NaN 0x7FC00000 for a val of 0 or NaN.
 *  @return StatusDivByZeroWarning, with every element written, when a divisor is zero.
 *  @{ */
ZepsStatus zepsDivCRev_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len);
ZepsStatus zepsDivCRev_16u_I(uint16_t val, uint16_t* srcDst, int len);
ZepsStatus zepsDivCRev_32f(const float* src, float val, float* dst, int len);
ZepsStatus zepsDivCRev_32f_I(float val, float* srcDst, int len);
/** @} */

ZEPS_END_DECLS

#endif
