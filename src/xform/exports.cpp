/*
 * Binds the C-style entry points of the Hilbert, Goertzel and Haar transforms to overloaded
 * templates, where the argument types pick the version for the sample format. The Hilbert
 * transform works in stages: query the sizes, initialize a specification, then run with that
 * specification and a buffer. The Goertzel and Haar functions take no specification and need no
 * earlier call.
 */
#include "xform/goertzel.hpp"
#include "xform/haar.hpp"
#include "xform/hilbert.hpp"

using namespace q3::xform;

// The sample type is spelled out because the arguments here are the same for both precisions. The
// hint is ignored, as in the Init functions.
ZepsStatus zepsHilbertGetSize_32f32fc(int len, ZepsHint, int* specSize, int* bufferSize) {
  return hilbertGetSize<float>(len, specSize, bufferSize);
}
ZepsStatus zepsHilbertGetSize_64f64fc(int len, ZepsHint, int* specSize, int* bufferSize) {
  return hilbertGetSize<double>(len, specSize, bufferSize);
}
ZepsStatus zepsHilbertInit_32f32fc(int len, ZepsHint, HilbertSpec* spec, uint8_t* buffer) {
  return hilbertInit<float>(len, spec, buffer);
}
ZepsStatus zepsHilbertInit_64f64fc(int len, ZepsHint, HilbertSpec* spec, uint8_t* buffer) {
  return hilbertInit<double>(len, spec, buffer);
}

// The precision follows from src and dst, while HilbertSpec is one type for both. The compiler
// therefore cannot catch a specification initialized for the other precision; the caller has to
// keep them paired.
ZepsStatus zepsHilbert_32f32fc(const float* src, ZepsComplex32f* dst, const HilbertSpec* spec, uint8_t* buffer) {
  return hilbert(src, dst, spec, buffer);
}
ZepsStatus zepsHilbert_64f64fc(const double* src, ZepsComplex64f* dst, const HilbertSpec* spec, uint8_t* buffer) {
  return hilbert(src, dst, spec, buffer);
}

ZepsStatus zepsGoertz_32f(const float* src, int len, ZepsComplex32f* value, float frequency) {
  return goertzel(src, len, value, frequency);
}
ZepsStatus zepsGoertz_32fc(const ZepsComplex32f* src, int len, ZepsComplex32f* value, float frequency) {
  return goertzel(src, len, value, frequency);
}
// The frequency is double here and float in the 32-bit and 16-bit versions.
ZepsStatus zepsGoertz_64f(const double* src, int len, ZepsComplex64f* value, double frequency) {
  return goertzel(src, len, value, frequency);
}
ZepsStatus zepsGoertz_64fc(const ZepsComplex64f* src, int len, ZepsComplex64f* value, double frequency) {
  return goertzel(src, len, value, frequency);
}
// The trailing scale factor belongs to the integer versions, whose result is stored as 16-bit
// integers.
ZepsStatus zepsGoertz_16s_Sfs(const int16_t* src, int len, ZepsComplex16s* value, float frequency, int scaleFactor) {
  return goertzel(src, len, value, frequency, scaleFactor);
}
ZepsStatus zepsGoertz_16sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex16s* value, float frequency,
                               int scaleFactor) {
  return goertzel(src, len, value, frequency, scaleFactor);
}

ZepsStatus zepsWTHaarFwd_32f(const float* src, int len, float* dstLow, float* dstHigh) {
  return haarFwd(src, len, dstLow, dstHigh);
}
ZepsStatus zepsWTHaarFwd_64f(const double* src, int len, double* dstLow, double* dstHigh) {
  return haarFwd(src, len, dstLow, dstHigh);
}
ZepsStatus zepsWTHaarFwd_16s_Sfs(const int16_t* src, int len, int16_t* dstLow, int16_t* dstHigh, int scaleFactor) {
  return haarFwd(src, len, dstLow, dstHigh, scaleFactor);
}
// The length comes last here but second in the forward calls, and the low band precedes the high
// one in both. The bands share a pointer type, so swapping them would still compile.
ZepsStatus zepsWTHaarInv_32f(const float* srcLow, const float* srcHigh, float* dst, int len) {
  return haarInv(srcLow, srcHigh, dst, len);
}
ZepsStatus zepsWTHaarInv_64f(const double* srcLow, const double* srcHigh, double* dst, int len) {
  return haarInv(srcLow, srcHigh, dst, len);
}
ZepsStatus zepsWTHaarInv_16s_Sfs(const int16_t* srcLow, const int16_t* srcHigh, int16_t* dst, int len,
                                 int scaleFactor) {
  return haarInv(srcLow, srcHigh, dst, len, scaleFactor);
}
