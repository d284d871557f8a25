/** @file
 *  The FFT, and the DFT of any length. */
#ifndef ZEPS_TRANSFORM_H
#define ZEPS_TRANSFORM_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Specifications
 *  They live in caller memory and cannot be moved. The transforms only read them, so threads may share one.
 *  @{ */
typedef struct FftSpec FftSpec;
typedef struct DftSpec DftSpec;
/** @} */

/** @name FFT sizes
 *  The bytes of the specification, of the buffer that only Init uses, and of the work buffer, for 2^order points. None
 *  of the three needs alignment, and a buffer of size 0 may be null. `C_..fc` is for interleaved complex data, `C_..f`
 * for separate real and imaginary arrays, and `R_` for real data. Give Init the same flag. The hint changes nothing.
 *  @return StatusOk, StatusBadFftOrder, StatusNullPointer or StatusBadNormFlag.
 *  @{ */
ZepsStatus zepsFFTGetSize_C_32fc(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                 int* workSize);
ZepsStatus zepsFFTGetSize_C_64fc(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                 int* workSize);
ZepsStatus zepsFFTGetSize_C_32f(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                int* workSize);
ZepsStatus zepsFFTGetSize_C_64f(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                int* workSize);
ZepsStatus zepsFFTGetSize_R_32f(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                int* workSize);
ZepsStatus zepsFFTGetSize_R_64f(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                int* workSize);
ZepsStatus zepsFFTGetSize_C_16fc(int order, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                 int* workSize);
/** @} */

/** @name FFT Init
 *  Builds a specification in specMemory and stores its address. The order runs from 0 to 28 for single precision, and
 * to 27 for double and half precision. A specification whose Init failed must not be used.
 *
 *  zepsFFTInit_C_16fc() turns flush-to-zero and denormals-are-zero on for the calling thread, and leaves them on.
 *  @return StatusOk, StatusNullPointer, StatusBadFftOrder or StatusBadNormFlag.
 *  @{ */
ZepsStatus zepsFFTInit_C_32fc(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                              uint8_t* initBuffer);
ZepsStatus zepsFFTInit_C_64fc(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                              uint8_t* initBuffer);
ZepsStatus zepsFFTInit_C_32f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                             uint8_t* initBuffer);
ZepsStatus zepsFFTInit_C_64f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                             uint8_t* initBuffer);
ZepsStatus zepsFFTInit_R_32f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                             uint8_t* initBuffer);
ZepsStatus zepsFFTInit_R_64f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                             uint8_t* initBuffer);
ZepsStatus zepsFFTInit_C_16fc(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint hint, uint8_t* specMemory,
                              uint8_t* initBuffer);
/** @} */

/** @name Complex FFT
 *  Forward: dst[k] = sum of src[j] * exp(-2 pi i j k / N). The inverse has the opposite sign. Both are scaled as the
 *  specification's flag asks, and dst may be src. Half-precision data are transformed in single precision.
 *  @return StatusOk, StatusNullPointer, or StatusStateMismatch when the specification is for other data.
 *  @{ */
ZepsStatus zepsFFTFwd_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_32fc_I(ZepsComplex32f* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const FftSpec* spec,
                               uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_32f_I(float* srcDstRe, float* srcDstIm, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_64fc_I(ZepsComplex64f* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_64f_I(double* srcDstRe, double* srcDstIm, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_32fc_I(ZepsComplex32f* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const FftSpec* spec,
                               uint8_t* work);
ZepsStatus zepsFFTInv_CToC_32f_I(float* srcDstRe, float* srcDstIm, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_64fc_I(ZepsComplex64f* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_64f_I(double* srcDstRe, double* srcDstIm, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const FftSpec* spec, uint8_t* work);
/** @} */

/** @name Real FFT
 *  Between N reals and the lower half of their spectrum, bins R0 to R(N/2), in one of three layouts:
 *
 *      CCS   R0, 0, R1, I1, ..., R(N/2), 0     N + 2 values
 *      Pack  R0, R1, I1, ..., R(N/2)           N values
 *      Perm  R0, R(N/2), R1, I1, ...           N values
 *
 *  dst may be src if it has room for the layout.
 *  @return StatusOk, StatusNullPointer, or StatusStateMismatch when the specification is for other data.
 *  @{ */
ZepsStatus zepsFFTFwd_RToCCS_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToCCS_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPack_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPack_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPerm_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPerm_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToCCS_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToCCS_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPack_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPack_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPerm_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTFwd_RToPerm_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CCSToR_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CCSToR_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PackToR_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PackToR_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PermToR_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PermToR_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CCSToR_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_CCSToR_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PackToR_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PackToR_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PermToR_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work);
ZepsStatus zepsFFTInv_PermToR_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work);
/** @} */

/** @name DFT sizes
 *  As the FFT's, for any length below 2^27 in single and 2^26 in double precision, and for the FFT's lengths. Lengths
 *  with small prime factors are fastest.
 *  @return StatusOk, StatusNullPointer, StatusBadNormFlag, StatusBadLength for a length out of range or a size above
 *  INT_MAX, or StatusTransformFailed when no method can take the length.
 *  @{ */
ZepsStatus zepsDFTGetSize_C_32fc(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                 int* workSize);
ZepsStatus zepsDFTGetSize_C_64fc(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                 int* workSize);
ZepsStatus zepsDFTGetSize_C_32f(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDFTGetSize_C_64f(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDFTGetSize_R_32f(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDFTGetSize_R_64f(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDFTGetSize_C_16fc(int len, ZepsNormFlag flag, ZepsHint hint, int* specSize, int* initSize,
                                 int* workSize);
/** @} */

/** @name DFT Init
 *  Builds a specification in the memory at `spec`. Pass the same pointer to the transforms.
 *  @return StatusOk, StatusNullPointer, StatusBadLength, StatusBadNormFlag or StatusTransformFailed.
 *  @{ */
ZepsStatus zepsDFTInit_C_32fc(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
ZepsStatus zepsDFTInit_C_64fc(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
ZepsStatus zepsDFTInit_C_32f(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
ZepsStatus zepsDFTInit_C_64f(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
ZepsStatus zepsDFTInit_R_32f(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
ZepsStatus zepsDFTInit_R_64f(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
ZepsStatus zepsDFTInit_C_16fc(int len, ZepsNormFlag flag, ZepsHint hint, DftSpec* spec, uint8_t* initBuffer);
/** @} */

/** @name Complex DFT
 *  As the complex FFT. dst may be src.
 *  @return StatusOk, StatusNullPointer, or StatusStateMismatch when the specification is for other data.
 *  @{ */
ZepsStatus zepsDFTFwd_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const DftSpec* spec,
                               uint8_t* work);
ZepsStatus zepsDFTFwd_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const DftSpec* spec,
                               uint8_t* work);
ZepsStatus zepsDFTInv_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const DftSpec* spec, uint8_t* work);
/** @} */

/** @name Real DFT
 *  As the real FFT. An odd length has no R(N/2): CCS then holds N + 1 values, and Perm equals Pack.
 *  @return StatusOk, StatusNullPointer, or StatusStateMismatch when the specification is for other data.
 *  @{ */
ZepsStatus zepsDFTFwd_RToCCS_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_RToPack_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_RToPerm_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_RToCCS_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_RToPack_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTFwd_RToPerm_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_CCSToR_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_PackToR_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_PermToR_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_CCSToR_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_PackToR_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work);
ZepsStatus zepsDFTInv_PermToR_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work);
/** @} */

/** @name Direct half-precision DFT
 *  The unscaled sums, term by term, in time proportional to len^2. It needs no specification. The arrays must not
 * overlap.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength unless len is a power of two from 4 to 4096, or 12 m for an
 * m up to 273 with no prime factor above 5.
 *  @{ */
ZepsStatus zepsDFTFwd_Direct_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, int len);
ZepsStatus zepsDFTInv_Direct_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, int len);
/** @} */

ZEPS_END_DECLS

#endif
