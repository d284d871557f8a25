/** @file
 *  Correlation, convolution, median filtering and pattern matching. */
#ifndef ZEPS_CORR_H
#define ZEPS_CORR_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Cross-correlation
 *  dst[n] = the sum over j of conj(src1[j]) * src2[j + lowLag + n], which is 0 at the lags without overlap.
 *
 *  algType is a method ORed with a normalization: NormUnscaled, NormBiased, which divides by the shorter length, or
 *  NormUnbiased. On the direct path an output depends only on its own terms, and its bits only on the lengths and the
 *  window, not on where the arrays lie; the FFT path may spread an infinity or a NaN. Where the shorter vector lies
 *  wholly within the longer one, double and complex float outputs add rounded products, float outputs mix rounded
 *  products and fused steps, and the grouping follows the output's place among those lags. Ask for the buffer size with
 * the same arguments and the data type of the call. It is 0 for the direct path, which accepts a null buffer.
 *  @return StatusOk, StatusNullPointer, StatusBadLength for a length below 1 or src1Len + src2Len - 1 above INT_MAX,
 *          StatusBadAlgType, or StatusBadFftOrder when the transform or its buffer would be too large. A call writes
 *          the zeros before it looks at the buffer or the transform, and the plain sums before it refuses an unknown
 *          normalization. The size query writes 0 with StatusBadDataType and StatusBadFftOrder.
 *  @{ */
ZepsStatus zepsCrossCorrNormGetBufferSize(int src1Len, int src2Len, int dstLen, int lowLag, ZepsDataType dataType,
                                          ZepsAlgorithm algType, int* bufferSize);
ZepsStatus zepsCrossCorrNorm_32f(const float* src1, int src1Len, const float* src2, int src2Len, float* dst, int dstLen,
                                 int lowLag, ZepsAlgorithm algType, uint8_t* buffer);
ZepsStatus zepsCrossCorrNorm_64f(const double* src1, int src1Len, const double* src2, int src2Len, double* dst,
                                 int dstLen, int lowLag, ZepsAlgorithm algType, uint8_t* buffer);
ZepsStatus zepsCrossCorrNorm_32fc(const ZepsComplex32f* src1, int src1Len, const ZepsComplex32f* src2, int src2Len,
                                  ZepsComplex32f* dst, int dstLen, int lowLag, ZepsAlgorithm algType, uint8_t* buffer);
ZepsStatus zepsCrossCorrNorm_64fc(const ZepsComplex64f* src1, int src1Len, const ZepsComplex64f* src2, int src2Len,
                                  ZepsComplex64f* dst, int dstLen, int lowLag, ZepsAlgorithm algType, uint8_t* buffer);
/** @} */

/** @name Auto-correlation
 *  dst[k] = the sum over j of conj(src[j]) * src[j + k], which is 0 from lag srcLen on. dst must not overlap src.
 *
 *  algType and the size query are as for the cross-correlation, but the buffer is required on both paths. On the
 *  direct path the imaginary part of a finite lag 0 is exactly 0.
 *  @return StatusOk, StatusNullPointer, StatusBadLength for a length below 1, StatusBadAlgType, or StatusBadFftOrder
 *          when the transform or its buffer would be too large. A call writes the plain sums before it refuses an
 *          unknown normalization. The size query writes 0 with StatusBadDataType and StatusBadFftOrder.
 *  @{ */
ZepsStatus zepsAutoCorrNormGetBufferSize(int srcLen, int dstLen, ZepsDataType dataType, ZepsAlgorithm algType,
                                         int* bufferSize);
ZepsStatus zepsAutoCorrNorm_32f(const float* src, int srcLen, float* dst, int dstLen, ZepsAlgorithm algType,
                                uint8_t* buffer);
ZepsStatus zepsAutoCorrNorm_64f(const double* src, int srcLen, double* dst, int dstLen, ZepsAlgorithm algType,
                                uint8_t* buffer);
ZepsStatus zepsAutoCorrNorm_32fc(const ZepsComplex32f* src, int srcLen, ZepsComplex32f* dst, int dstLen,
                                 ZepsAlgorithm algType, uint8_t* buffer);
ZepsStatus zepsAutoCorrNorm_64fc(const ZepsComplex64f* src, int srcLen, ZepsComplex64f* dst, int dstLen,
                                 ZepsAlgorithm algType, uint8_t* buffer);
/** @} */

/** @name Convolution
 *  dst[n] = the sum over j of src1[j] * src2[n - j], for all src1Len + src2Len - 1 outputs. dst must not overlap a
 *  source.
 *
 *  Only the method in algType counts. On the direct path an output depends only on its own terms, and its bits only
 *  on the lengths; the FFT path may spread an infinity or a NaN. Both require a buffer of the size that the query gives
 * for the same arguments.
 *  @return StatusOk, StatusNullPointer, StatusBadLength for a length below 1 or more than INT_MAX outputs,
 *          StatusBadAlgType, or StatusBadFftOrder when the transform or its buffer would be too large. The size query
 *          writes 0 with StatusBadDataType and StatusBadFftOrder.
 *  @{ */
ZepsStatus zepsConvolveGetBufferSize(int src1Len, int src2Len, ZepsDataType dataType, ZepsAlgorithm algType,
                                     int* bufferSize);
ZepsStatus zepsConvolve_32f(const float* src1, int src1Len, const float* src2, int src2Len, float* dst,
                            ZepsAlgorithm algType, uint8_t* buffer);
ZepsStatus zepsConvolve_64f(const double* src1, int src1Len, const double* src2, int src2Len, double* dst,
                            ZepsAlgorithm algType, uint8_t* buffer);
/** @} */

/** The outputs bias to bias + dstLen - 1 of a convolution, with zeros where it has none. bias may have any value.
 *
 *  src2 points at element `bias` of the second signal, whose len2 elements are thus src2[-bias] to
 *  src2[len2 - 1 - bias]. dst[n] = the sum of src1[k] * src2[n - k] over the terms within both signals; its bits
 *  depend only on the lengths and the bias.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength for a length below 1. */
ZepsStatus zepsConvBiased_32f(const float* src1, int len1, const float* src2, int len2, float* dst, int dstLen,
                              int bias);

/** The bytes of work buffer that a median filter needs: 16 for each sample of the odd mask.
 *  dataType is DataType8u, DataType16s, DataType32s, DataType32f or DataType64f.
 *  @return StatusOk or StatusEvenMask; or, with nothing written, StatusNullPointer, StatusBadMaskSize when maskSize is
 *          outside 1 to 2^27, or StatusBadDataType. */
ZepsStatus zepsFilterMedianGetBufferSize(int maskSize, ZepsDataType dataType, int* bufferSize);

/** @name Median filter
 *  dst[i] = the median of the m samples that end at src[i], where m is maskSize, less one if that is even. dst may be
 *  src. A window that holds a NaN yields one of its own samples; no other window is affected.
 *
 *  dlySrc holds the m - 1 samples before src[0], oldest first; null stands for copies of src[0]. dlyDst, unless null,
 *  receives the last m - 1 samples for the next block. The two may be one array. buffer is required for every mask.
 *  @return StatusOk, or the warning StatusEvenMask; StatusNullPointer, StatusBadLength when len < 1, or
 *          StatusBadMaskSize when maskSize is outside 1 to 2^27.
 *  @{ */
ZepsStatus zepsFilterMedian_8u(const uint8_t* src, uint8_t* dst, int len, int maskSize, const uint8_t* dlySrc,
                               uint8_t* dlyDst, uint8_t* buffer);
ZepsStatus zepsFilterMedian_8u_I(uint8_t* srcDst, int len, int maskSize, const uint8_t* dlySrc, uint8_t* dlyDst,
                                 uint8_t* buffer);
ZepsStatus zepsFilterMedian_16s(const int16_t* src, int16_t* dst, int len, int maskSize, const int16_t* dlySrc,
                                int16_t* dlyDst, uint8_t* buffer);
ZepsStatus zepsFilterMedian_16s_I(int16_t* srcDst, int len, int maskSize, const int16_t* dlySrc, int16_t* dlyDst,
                                  uint8_t* buffer);
ZepsStatus zepsFilterMedian_32s(const int32_t* src, int32_t* dst, int len, int maskSize, const int32_t* dlySrc,
                                int32_t* dlyDst, uint8_t* buffer);
ZepsStatus zepsFilterMedian_32s_I(int32_t* srcDst, int len, int maskSize, const int32_t* dlySrc, int32_t* dlyDst,
                                  uint8_t* buffer);
ZepsStatus zepsFilterMedian_32f(const float* src, float* dst, int len, int maskSize, const float* dlySrc, float* dlyDst,
                                uint8_t* buffer);
ZepsStatus zepsFilterMedian_32f_I(float* srcDst, int len, int maskSize, const float* dlySrc, float* dlyDst,
                                  uint8_t* buffer);
ZepsStatus zepsFilterMedian_64f(const double* src, double* dst, int len, int maskSize, const double* dlySrc,
                                double* dlyDst, uint8_t* buffer);
ZepsStatus zepsFilterMedian_64f_I(double* srcDst, int len, int maskSize, const double* dlySrc, double* dlyDst,
                                  uint8_t* buffer);
/** @} */

/** @name Pattern matching
 *  dst[i * srcLen + j] = the number of bits in which pattern row i and source row j differ, saturated at 65535.
 *
 *  There are srcLen source rows and patternLen pattern rows, each of patternSize bytes. The steps are the bytes from
 *  one row's start to the next, and rows may overlap: a srcStep of 1 tries the patterns at every byte offset. hint is
 *  0, HintFast or HintAccurate, all with the same result. buffer is required, although it is not touched.
 *  @return StatusOk, StatusNullPointer, StatusBadStep for a step below 1, StatusBadLength for a row count below 1 or a
 *          patternSize outside 1 to 65535, or StatusBadArgument for another hint.
 *  @{ */
ZepsStatus zepsPatternMatchGetBufferSize(int srcLen, int patternLen, int patternSize, ZepsHint hint, int* bufferSize);
ZepsStatus zepsPatternMatch_8u16u(const uint8_t* src, int srcStep, int srcLen, const uint8_t* pattern, int patternStep,
                                  int patternLen, int patternSize, uint16_t* dst, ZepsHint hint, uint8_t* buffer);
/** @} */

ZEPS_END_DECLS

#endif
