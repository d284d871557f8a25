/** @file
 *  Correlation, convolution, median filtering and pattern matching. */
#ifndef ZEPS_CORR_H
#define ZEPS_CORR_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** The bytes of work buffer that a median filter needs: 16 for each sample of the odd mask.
 *  @param dataType DataType8u, DataType16s, DataType32s, DataType32f or DataType64f.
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
