/*
 * Gives each pairing of element type and data layout a plain function name that forwards to one of
 * the templates in q3 and returns its status unchanged. Overload resolution there picks the kernel
 * from the pointer types: two source arrays mean separate real and imaginary parts, a single one
 * means interleaved complex elements. The sources move to the end of the magnitude, power and
 * phase calls, where the templates can take one or two of them as a pack. Argument checks,
 * blocking and saturation happen behind these calls.
 */
#include "elementwise/polar.hpp"
#include "zeps/elementwise.h"

ZepsStatus zepsMagnitude_32f(const float* srcRe, const float* srcIm, float* dst, int len) {
  return q3::magnitude(dst, len, srcRe, srcIm);
}
ZepsStatus zepsMagnitude_32fc(const ZepsComplex32f* src, float* dst, int len) { return q3::magnitude(dst, len, src); }
ZepsStatus zepsMagnitude_64f(const double* srcRe, const double* srcIm, double* dst, int len) {
  return q3::magnitude(dst, len, srcRe, srcIm);
}
ZepsStatus zepsMagnitude_64fc(const ZepsComplex64f* src, double* dst, int len) { return q3::magnitude(dst, len, src); }
ZepsStatus zepsMagnitude_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) {
  return q3::magnitude16s(dst, len, srcRe, srcIm);
}
ZepsStatus zepsMagnitude_16sc32f(const ZepsComplex16s* src, float* dst, int len) {
  return q3::magnitude16s(dst, len, src);
}

// len and scaleFactor are both int, so exchanging them in the forwarded call would still compile.
ZepsStatus zepsMagnitude_16s_Sfs(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, int scaleFactor) {
  return q3::scaledMagnitude(scaleFactor, dst, len, srcRe, srcIm);
}
ZepsStatus zepsMagnitude_16sc_Sfs(const ZepsComplex16s* src, int16_t* dst, int len, int scaleFactor) {
  return q3::scaledMagnitude(scaleFactor, dst, len, src);
}
ZepsStatus zepsMagnitude_32sc_Sfs(const ZepsComplex32s* src, int32_t* dst, int len, int scaleFactor) {
  return q3::scaledMagnitude(scaleFactor, dst, len, src);
}

ZepsStatus zepsPowerSpectr_32f(const float* srcRe, const float* srcIm, float* dst, int len) {
  return q3::powerSpectrum(dst, len, srcRe, srcIm);
}
ZepsStatus zepsPowerSpectr_32fc(const ZepsComplex32f* src, float* dst, int len) {
  return q3::powerSpectrum(dst, len, src);
}
ZepsStatus zepsPowerSpectr_64f(const double* srcRe, const double* srcIm, double* dst, int len) {
  return q3::powerSpectrum(dst, len, srcRe, srcIm);
}
ZepsStatus zepsPowerSpectr_64fc(const ZepsComplex64f* src, double* dst, int len) {
  return q3::powerSpectrum(dst, len, src);
}
ZepsStatus zepsPowerSpectr_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) {
  return q3::powerSpectrum16s(dst, len, srcRe, srcIm);
}
ZepsStatus zepsPowerSpectr_16sc32f(const ZepsComplex16s* src, float* dst, int len) {
  return q3::powerSpectrum16s(dst, len, src);
}
ZepsStatus zepsPowerSpectr_16s_Sfs(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, int scaleFactor) {
  return q3::scaledPowerSpectrum(scaleFactor, dst, len, srcRe, srcIm);
}
ZepsStatus zepsPowerSpectr_16sc_Sfs(const ZepsComplex16s* src, int16_t* dst, int len, int scaleFactor) {
  return q3::scaledPowerSpectrum(scaleFactor, dst, len, src);
}

// The parts go on as real, imaginary, and phase() turns them round for atan2. Exchanged here they
// would still compile, but (1, 0) would give pi / 2 instead of 0.
ZepsStatus zepsPhase_32f(const float* srcRe, const float* srcIm, float* dst, int len) {
  return q3::phase(dst, len, srcRe, srcIm);
}
// The elements are split block by block into local arrays that go through the two-array phase().
ZepsStatus zepsPhase_32fc(const ZepsComplex32f* src, float* dst, int len) { return q3::phase(dst, len, src); }
ZepsStatus zepsPhase_64f(const double* srcRe, const double* srcIm, double* dst, int len) {
  return q3::phase(dst, len, srcRe, srcIm);
}
ZepsStatus zepsPhase_64fc(const ZepsComplex64f* src, double* dst, int len) { return q3::phase(dst, len, src); }
// phase() deduces one floating-point type from source and destination, so 16-bit sources with a
// float result need phase16s().
ZepsStatus zepsPhase_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len) {
  return q3::phase16s(dst, len, srcRe, srcIm);
}
ZepsStatus zepsPhase_16sc32f(const ZepsComplex16s* src, float* dst, int len) { return q3::phase16s(dst, len, src); }

// The phase in radians is multiplied by 2^-scaleFactor, rounded and saturated. At -13, pi becomes
// 25736, while at -14 it would be 51472 and is stored as 32767. From 3 up every result is 0, since
// pi / 8 is already below one half.
ZepsStatus zepsPhase_16s_Sfs(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, int scaleFactor) {
  return q3::scaledPhase(scaleFactor, dst, len, srcRe, srcIm);
}
ZepsStatus zepsPhase_16sc_Sfs(const ZepsComplex16s* src, int16_t* dst, int len, int scaleFactor) {
  return q3::scaledPhase(scaleFactor, dst, len, src);
}

// The magnitudes are written before the phases read the source, so dstMagn must not overlap either
// source array.
ZepsStatus zepsCartToPolar_32f(const float* srcRe, const float* srcIm, float* dstMagn, float* dstPhase, int len) {
  return q3::cartToPolar(dstMagn, dstPhase, len, srcRe, srcIm);
}
ZepsStatus zepsCartToPolar_32fc(const ZepsComplex32f* src, float* dstMagn, float* dstPhase, int len) {
  return q3::cartToPolar(dstMagn, dstPhase, len, src);
}
ZepsStatus zepsCartToPolar_64f(const double* srcRe, const double* srcIm, double* dstMagn, double* dstPhase, int len) {
  return q3::cartToPolar(dstMagn, dstPhase, len, srcRe, srcIm);
}
ZepsStatus zepsCartToPolar_64fc(const ZepsComplex64f* src, double* dstMagn, double* dstPhase, int len) {
  return q3::cartToPolar(dstMagn, dstPhase, len, src);
}
// Unlike the floating-point forms, an error from the magnitudes returns before any phase is
// computed.
ZepsStatus zepsCartToPolar_16sc_Sfs(const ZepsComplex16s* src, int16_t* dstMagn, int16_t* dstPhase, int len,
                                    int magnScaleFactor, int phaseScaleFactor) {
  return q3::cartToPolar16s(src, dstMagn, dstPhase, len, magnScaleFactor, phaseScaleFactor);
}

// Both outputs of a block are computed in local arrays before either is stored, so dstRe and dstIm
// may be the source arrays themselves, in either order.
ZepsStatus zepsPolarToCart_32f(const float* srcMagn, const float* srcPhase, float* dstRe, float* dstIm, int len) {
  return q3::polarToCart(srcMagn, srcPhase, dstRe, dstIm, len);
}
// A complex block takes twice the bytes of a source block, so a dst that starts at a source array
// would overwrite elements not yet read.
ZepsStatus zepsPolarToCart_32fc(const float* srcMagn, const float* srcPhase, ZepsComplex32f* dst, int len) {
  return q3::polarToCart(srcMagn, srcPhase, dst, len);
}
ZepsStatus zepsPolarToCart_64f(const double* srcMagn, const double* srcPhase, double* dstRe, double* dstIm, int len) {
  return q3::polarToCart(srcMagn, srcPhase, dstRe, dstIm, len);
}
ZepsStatus zepsPolarToCart_64fc(const double* srcMagn, const double* srcPhase, ZepsComplex64f* dst, int len) {
  return q3::polarToCart(srcMagn, srcPhase, dst, len);
}
// The factors scale the inputs down by 2^factor, so undoing zepsCartToPolar_16sc_Sfs takes the
// negated factors: a phase of 1 stored as 8192 at -13 is read back with 13.
ZepsStatus zepsPolarToCart_16sc_Sfs(const int16_t* srcMagn, const int16_t* srcPhase, ZepsComplex16s* dst, int len,
                                    int magnScaleFactor, int phaseScaleFactor) {
  return q3::polarToCart16s(srcMagn, srcPhase, dst, len, magnScaleFactor, phaseScaleFactor);
}
