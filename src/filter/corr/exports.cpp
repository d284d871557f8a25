/*
 * Maps the flat zeps signatures onto the functions of q3::corr and returns their status unchanged,
 * with no checks and no state of its own. The typed variants of a family call one function name,
 * and the pointer types select the element type. Where a call takes a work buffer, the family's
 * GetBufferSize function is called first, with the same lengths, mask or algorithm, and the caller
 * allocates the bytes it reports. A median over a signal that arrives in pieces continues through
 * delay arrays that the caller keeps between calls.
 */
#include "filter/corr/convolve.hpp"
#include "filter/corr/correlate.hpp"
#include "filter/corr/median.hpp"
#include "filter/corr/pattern_match.hpp"
#include "zeps/corr.h"

using namespace q3::corr;

// The lag window is part of the size query as well as of the sums, so ask again when dstLen or
// lowLag changes.
ZepsStatus zepsCrossCorrNormGetBufferSize(int src1Len, int src2Len, int dstLen, int lowLag, ZepsDataType dataType,
                                          ZepsAlgorithm algType, int* bufferSize) {
  return crossCorrelateBufferSize(src1Len, src2Len, dstLen, lowLag, dataType, algType, bufferSize);
}
ZepsStatus zepsCrossCorrNorm_32f(const float* src1, int src1Len, const float* src2, int src2Len, float* dst, int dstLen,
                                 int lowLag, ZepsAlgorithm algType, uint8_t* buffer) {
  // The braces join each pointer to its length. A braced list gives template deduction no type,
  // whereas the plain dst pointer does.
  return crossCorrelate({src1, src1Len}, {src2, src2Len}, dst, dstLen, lowLag, algType, buffer);
}
ZepsStatus zepsCrossCorrNorm_64f(const double* src1, int src1Len, const double* src2, int src2Len, double* dst,
                                 int dstLen, int lowLag, ZepsAlgorithm algType, uint8_t* buffer) {
  return crossCorrelate({src1, src1Len}, {src2, src2Len}, dst, dstLen, lowLag, algType, buffer);
}
ZepsStatus zepsCrossCorrNorm_32fc(const ZepsComplex32f* src1, int src1Len, const ZepsComplex32f* src2, int src2Len,
                                  ZepsComplex32f* dst, int dstLen, int lowLag, ZepsAlgorithm algType, uint8_t* buffer) {
  return crossCorrelate({src1, src1Len}, {src2, src2Len}, dst, dstLen, lowLag, algType, buffer);
}
ZepsStatus zepsCrossCorrNorm_64fc(const ZepsComplex64f* src1, int src1Len, const ZepsComplex64f* src2, int src2Len,
                                  ZepsComplex64f* dst, int dstLen, int lowLag, ZepsAlgorithm algType, uint8_t* buffer) {
  return crossCorrelate({src1, src1Len}, {src2, src2Len}, dst, dstLen, lowLag, algType, buffer);
}

ZepsStatus zepsAutoCorrNormGetBufferSize(int srcLen, int dstLen, ZepsDataType dataType, ZepsAlgorithm algType,
                                         int* bufferSize) {
  return autoCorrelateBufferSize(srcLen, dstLen, dataType, algType, bufferSize);
}
ZepsStatus zepsAutoCorrNorm_32f(const float* src, int srcLen, float* dst, int dstLen, ZepsAlgorithm algType,
                                uint8_t* buffer) {
  return autoCorrelate({src, srcLen}, dst, dstLen, algType, buffer);
}
ZepsStatus zepsAutoCorrNorm_64f(const double* src, int srcLen, double* dst, int dstLen, ZepsAlgorithm algType,
                                uint8_t* buffer) {
  return autoCorrelate({src, srcLen}, dst, dstLen, algType, buffer);
}
ZepsStatus zepsAutoCorrNorm_32fc(const ZepsComplex32f* src, int srcLen, ZepsComplex32f* dst, int dstLen,
                                 ZepsAlgorithm algType, uint8_t* buffer) {
  return autoCorrelate({src, srcLen}, dst, dstLen, algType, buffer);
}
ZepsStatus zepsAutoCorrNorm_64fc(const ZepsComplex64f* src, int srcLen, ZepsComplex64f* dst, int dstLen,
                                 ZepsAlgorithm algType, uint8_t* buffer) {
  return autoCorrelate({src, srcLen}, dst, dstLen, algType, buffer);
}

// No output length is passed, here or to the two convolutions that use the buffer.
ZepsStatus zepsConvolveGetBufferSize(int src1Len, int src2Len, ZepsDataType dataType, ZepsAlgorithm algType,
                                     int* bufferSize) {
  return convolveBufferSize(src1Len, src2Len, dataType, algType, bufferSize);
}
ZepsStatus zepsConvolve_32f(const float* src1, int src1Len, const float* src2, int src2Len, float* dst,
                            ZepsAlgorithm algType, uint8_t* buffer) {
  // Nothing here carries the capacity of dst, so the caller must provide for the whole result: a
  // full convolution of lengths 4 and 3 has 4 + 3 - 1 = 6 values.
  return convolve({src1, src1Len}, {src2, src2Len}, dst, algType, buffer);
}
ZepsStatus zepsConvolve_64f(const double* src1, int src1Len, const double* src2, int src2Len, double* dst,
                            ZepsAlgorithm algType, uint8_t* buffer) {
  return convolve({src1, src1Len}, {src2, src2Len}, dst, algType, buffer);
}
// Takes dstLen but neither a buffer nor an algorithm, so no size query precedes it.
ZepsStatus zepsConvBiased_32f(const float* src1, int len1, const float* src2, int len2, float* dst, int dstLen,
                              int bias) {
  return convolveBiased({src1, len1}, {src2, len2}, dst, dstLen, bias);
}

// An even mask is rounded down and still gets a size: maskSize 4 counts as 3, writes 16 * 3 = 48
// and returns StatusEvenMask, which is a warning and not a failure. The type is checked but does
// not alter the size.
ZepsStatus zepsFilterMedianGetBufferSize(int maskSize, ZepsDataType dataType, int* bufferSize) {
  return medianBufferSize(maskSize, dataType, bufferSize);
}
// A null buffer is refused for every mask, even the small ones that keep their history on the
// stack. dlySrc holds the odd mask less one samples that precede src; when it is null, src[0] is
// repeated in their place. dlyDst may be null, and a mask of 1 or 2 leaves it unwritten.
ZepsStatus zepsFilterMedian_8u(const uint8_t* src, uint8_t* dst, int len, int maskSize, const uint8_t* dlySrc,
                               uint8_t* dlyDst, uint8_t* buffer) {
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_8u_I(uint8_t* srcDst, int len, int maskSize, const uint8_t* dlySrc, uint8_t* dlyDst,
                                 uint8_t* buffer) {
  // Passing one pointer twice works because the delay line is saved before any output is written,
  // so dlyDst receives input samples and not medians. With a mask of 1 the equal pointers also
  // skip the copy.
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}
// To filter in pieces, pass the dlyDst of one call as the dlySrc of the next; they may be the same
// array. If a piece is shorter than the delay, older samples are kept: with mask 5 and len 2,
// dlyDst gets the last two of the four old samples, then the two new ones.
ZepsStatus zepsFilterMedian_16s(const int16_t* src, int16_t* dst, int len, int maskSize, const int16_t* dlySrc,
                                int16_t* dlyDst, uint8_t* buffer) {
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_16s_I(int16_t* srcDst, int len, int maskSize, const int16_t* dlySrc, int16_t* dlyDst,
                                  uint8_t* buffer) {
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_32s(const int32_t* src, int32_t* dst, int len, int maskSize, const int32_t* dlySrc,
                                int32_t* dlyDst, uint8_t* buffer) {
  // Above the network sizes the buffer holds the history and then the ordered keys with two
  // sentinels. For mask 101 that is 100 * 4 + 102 * 4 = 808 bytes of the 1616 reported.
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_32s_I(int32_t* srcDst, int len, int maskSize, const int32_t* dlySrc, int32_t* dlyDst,
                                  uint8_t* buffer) {
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}
// Larger masks take a different path from the integers: a sorted window that runs upward and
// follows the samples in order of arrival.
ZepsStatus zepsFilterMedian_32f(const float* src, float* dst, int len, int maskSize, const float* dlySrc, float* dlyDst,
                                uint8_t* buffer) {
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_32f_I(float* srcDst, int len, int maskSize, const float* dlySrc, float* dlyDst,
                                  uint8_t* buffer) {
  // In the sorted window src[i] is read before output i is stored, so overwriting the input as it
  // goes loses nothing.
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_64f(const double* src, double* dst, int len, int maskSize, const double* dlySrc,
                                double* dlyDst, uint8_t* buffer) {
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_64f_I(double* srcDst, int len, int maskSize, const double* dlySrc, double* dlyDst,
                                  uint8_t* buffer) {
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}

ZepsStatus zepsPatternMatchGetBufferSize(int srcLen, int patternLen, int patternSize, ZepsHint hint, int* bufferSize) {
  return patternMatchBufferSize(srcLen, patternLen, patternSize, hint, bufferSize);
}
// Source and pattern each carry their own step and length, while patternSize is passed once and
// applies apart from both.
ZepsStatus zepsPatternMatch_8u16u(const uint8_t* src, int srcStep, int srcLen, const uint8_t* pattern, int patternStep,
                                  int patternLen, int patternSize, uint16_t* dst, ZepsHint hint, uint8_t* buffer) {
  return patternMatch({src, srcStep, srcLen}, {pattern, patternStep, patternLen}, patternSize, dst, hint, buffer);
}
