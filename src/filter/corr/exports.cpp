#include "filter/corr/median.hpp"
#include "filter/corr/pattern_match.hpp"
#include "zeps/corr.h"

using namespace q3::corr;

ZepsStatus zepsFilterMedianGetBufferSize(int maskSize, ZepsDataType dataType, int* bufferSize) {
  return medianBufferSize(maskSize, dataType, bufferSize);
}
ZepsStatus zepsFilterMedian_8u(const uint8_t* src, uint8_t* dst, int len, int maskSize, const uint8_t* dlySrc,
                               uint8_t* dlyDst, uint8_t* buffer) {
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_8u_I(uint8_t* srcDst, int len, int maskSize, const uint8_t* dlySrc, uint8_t* dlyDst,
                                 uint8_t* buffer) {
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}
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
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_32s_I(int32_t* srcDst, int len, int maskSize, const int32_t* dlySrc, int32_t* dlyDst,
                                  uint8_t* buffer) {
  return filterMedian(srcDst, srcDst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_32f(const float* src, float* dst, int len, int maskSize, const float* dlySrc, float* dlyDst,
                                uint8_t* buffer) {
  return filterMedian(src, dst, len, maskSize, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFilterMedian_32f_I(float* srcDst, int len, int maskSize, const float* dlySrc, float* dlyDst,
                                  uint8_t* buffer) {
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
ZepsStatus zepsPatternMatch_8u16u(const uint8_t* src, int srcStep, int srcLen, const uint8_t* pattern, int patternStep,
                                  int patternLen, int patternSize, uint16_t* dst, ZepsHint hint, uint8_t* buffer) {
  return patternMatch({src, srcStep, srcLen}, {pattern, patternStep, patternLen}, patternSize, dst, hint, buffer);
}
