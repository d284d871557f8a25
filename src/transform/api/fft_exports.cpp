/*
 * Binds the C entry points for power-of-two transforms to the shared templates, and those on
 * 16-bit floats to binary16. The length is given as an order, so order 10 means 1024 points.
 * GetSize reports the memory needed, Init builds a specification inside the caller's memory and
 * hands back a pointer to it, and the transforms take that pointer with a work buffer. Functions
 * ending in _I overwrite their input with the result. Precision and kind must stay the same from
 * GetSize through Init to the transform.
 */
#include "transform/api/half_precision.hpp"
#include "transform/api/transform.hpp"

using namespace q3::transform;
using enum Direction;

// The unnamed hint is ignored here and in the other GetSize and Init functions, so passing a
// different one to Init than to GetSize does no harm. The order and the flag do reach the template
// and should be the same in both calls.
ZepsStatus zepsFFTGetSize_C_32fc(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return fftGetSize<float, Kind::Complex>(order, flag, specSize, initSize, workSize);
}
ZepsStatus zepsFFTGetSize_C_64fc(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return fftGetSize<double, Kind::Complex>(order, flag, specSize, initSize, workSize);
}
// C with a plain 32f means split data, with real and imaginary parts in arrays of their own. It is
// a different kind from 32fc, so its sizes must be queried separately.
ZepsStatus zepsFFTGetSize_C_32f(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return fftGetSize<float, Kind::Split>(order, flag, specSize, initSize, workSize);
}
ZepsStatus zepsFFTGetSize_C_64f(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return fftGetSize<double, Kind::Split>(order, flag, specSize, initSize, workSize);
}
ZepsStatus zepsFFTGetSize_R_32f(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return fftGetSize<float, Kind::Real>(order, flag, specSize, initSize, workSize);
}
ZepsStatus zepsFFTGetSize_R_64f(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return fftGetSize<double, Kind::Real>(order, flag, specSize, initSize, workSize);
}
// Adds a 24-byte header and 8 bytes of work per point to the single-precision sizes: order 10 adds
// 8192 bytes of work. Orders outside 0 to 30 give StatusBadFftOrder. At order 28 the added work
// alone is 2^31 bytes, which no int holds, so 27 is the highest order that can succeed.
ZepsStatus zepsFFTGetSize_C_16fc(int order, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return binary16::fftGetSize(order, flag, specSize, initSize, workSize);
}

// Two pointers are involved: specMemory is the caller's block, and spec receives the address to
// use from then on. Pass the transforms the pointer stored in spec rather than specMemory. The
// block has to outlive every transform that uses it.
ZepsStatus zepsFFTInit_C_32fc(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                              uint8_t* initBuffer) {
  return fftInit<float, Kind::Complex>(spec, order, flag, specMemory, initBuffer);
}
ZepsStatus zepsFFTInit_C_64fc(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                              uint8_t* initBuffer) {
  return fftInit<double, Kind::Complex>(spec, order, flag, specMemory, initBuffer);
}
ZepsStatus zepsFFTInit_C_32f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                             uint8_t* initBuffer) {
  return fftInit<float, Kind::Split>(spec, order, flag, specMemory, initBuffer);
}
ZepsStatus zepsFFTInit_C_64f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                             uint8_t* initBuffer) {
  return fftInit<double, Kind::Split>(spec, order, flag, specMemory, initBuffer);
}
ZepsStatus zepsFFTInit_R_32f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                             uint8_t* initBuffer) {
  return fftInit<float, Kind::Real>(spec, order, flag, specMemory, initBuffer);
}
ZepsStatus zepsFFTInit_R_64f(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                             uint8_t* initBuffer) {
  return fftInit<double, Kind::Real>(spec, order, flag, specMemory, initBuffer);
}
// The header goes to specMemory, the single-precision specification 24 bytes after it, and spec is
// set only on success. Once the pointers, order range and flag have passed their checks, the call
// switches on flush-to-zero and denormals-are-zero, which then also affect the caller's own
// arithmetic. The half-precision DFT Init makes no such calls itself.
ZepsStatus zepsFFTInit_C_16fc(FftSpec** spec, int order, ZepsNormFlag flag, ZepsHint, uint8_t* specMemory,
                              uint8_t* initBuffer) {
  return binary16::fftInit(spec, order, flag, specMemory, initBuffer);
}

ZepsStatus zepsFFTFwd_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const FftSpec* spec, uint8_t* work) {
  return cToC<Forward>(src, dst, spec, work);
}
// inPlace gets the out-of-place transform together with the one array that is both its source and
// its destination.
ZepsStatus zepsFFTFwd_CToC_32fc_I(ZepsComplex32f* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(cToC<Forward>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const FftSpec* spec,
                               uint8_t* work) {
  return splitCToC<Forward>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
// With two arrays to pass, the split form skips inPlace and names each array twice, once as source
// and once as destination.
ZepsStatus zepsFFTFwd_CToC_32f_I(float* srcDstRe, float* srcDstIm, const FftSpec* spec, uint8_t* work) {
  return splitCToC<Forward>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, spec, work);
}
// The element type is deduced from the pointers, so the body matches the 32fc one. The
// specification must still come from zepsFFTInit_C_64fc.
ZepsStatus zepsFFTFwd_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const FftSpec* spec, uint8_t* work) {
  return cToC<Forward>(src, dst, spec, work);
}
ZepsStatus zepsFFTFwd_CToC_64fc_I(ZepsComplex64f* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(cToC<Forward>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const FftSpec* spec, uint8_t* work) {
  return splitCToC<Forward>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
ZepsStatus zepsFFTFwd_CToC_64f_I(double* srcDstRe, double* srcDstIm, const FftSpec* spec, uint8_t* work) {
  return splitCToC<Forward>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, spec, work);
}
// Widens src into the work buffer behind the inner transform's area, transforms it there in place,
// and narrows the result into dst. As src is read completely before dst is written, both may be
// the same array. A specification whose identifier is not the FFT one, such as a half-precision
// DFT's, gives StatusStateMismatch.
ZepsStatus zepsFFTFwd_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const FftSpec* spec, uint8_t* work) {
  return binary16::cToC(Forward, src, dst, spec, work);
}
// Takes the same specification as the forward function. Only the template argument sets the
// direction, so one Init serves both.
ZepsStatus zepsFFTInv_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const FftSpec* spec, uint8_t* work) {
  return cToC<Inverse>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_CToC_32fc_I(ZepsComplex32f* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(cToC<Inverse>, srcDst, spec, work);
}
ZepsStatus zepsFFTInv_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const FftSpec* spec,
                               uint8_t* work) {
  return splitCToC<Inverse>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
ZepsStatus zepsFFTInv_CToC_32f_I(float* srcDstRe, float* srcDstIm, const FftSpec* spec, uint8_t* work) {
  return splitCToC<Inverse>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, spec, work);
}
ZepsStatus zepsFFTInv_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const FftSpec* spec, uint8_t* work) {
  return cToC<Inverse>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_CToC_64fc_I(ZepsComplex64f* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(cToC<Inverse>, srcDst, spec, work);
}
ZepsStatus zepsFFTInv_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const FftSpec* spec, uint8_t* work) {
  return splitCToC<Inverse>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
ZepsStatus zepsFFTInv_CToC_64f_I(double* srcDstRe, double* srcDstIm, const FftSpec* spec, uint8_t* work) {
  return splitCToC<Inverse>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, spec, work);
}
// Here the direction is an ordinary argument, and binary16::cToC picks the matching
// single-precision transform at run time. Work memory is as necessary as in the forward case,
// since it holds the widened data.
ZepsStatus zepsFFTInv_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const FftSpec* spec, uint8_t* work) {
  return binary16::cToC(Inverse, src, dst, spec, work);
}

// The packing is a template argument and no part of the specification, so one from
// zepsFFTInit_R_32f serves all three layouts in both directions.
ZepsStatus zepsFFTFwd_RToCCS_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Ccs>(src, dst, spec, work);
}
// The real input is lost, as the packed spectrum takes its place.
ZepsStatus zepsFFTFwd_RToCCS_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(rToPacked<Packing::Ccs>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPack_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPack_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(rToPacked<Packing::Pack>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPerm_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Perm>(src, dst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPerm_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(rToPacked<Packing::Perm>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_RToCCS_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsFFTFwd_RToCCS_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(rToPacked<Packing::Ccs>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPack_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPack_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(rToPacked<Packing::Pack>, srcDst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPerm_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Perm>(src, dst, spec, work);
}
ZepsStatus zepsFFTFwd_RToPerm_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(rToPacked<Packing::Perm>, srcDst, spec, work);
}
// The layout of src is taken on trust from the function name, so data written by RToPack or
// RToPerm must go to the inverse of the same name.
ZepsStatus zepsFFTInv_CCSToR_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_CCSToR_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(packedToR<Packing::Ccs>, srcDst, spec, work);
}
ZepsStatus zepsFFTInv_PackToR_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_PackToR_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(packedToR<Packing::Pack>, srcDst, spec, work);
}
ZepsStatus zepsFFTInv_PermToR_32f(const float* src, float* dst, const FftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Perm>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_PermToR_32f_I(float* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(packedToR<Packing::Perm>, srcDst, spec, work);
}
// Needs a specification from zepsFFTInit_R_64f, the same one that the double-precision forward
// functions use.
ZepsStatus zepsFFTInv_CCSToR_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_CCSToR_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(packedToR<Packing::Ccs>, srcDst, spec, work);
}
ZepsStatus zepsFFTInv_PackToR_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsFFTInv_PackToR_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(packedToR<Packing::Pack>, srcDst, spec, work);
}
ZepsStatus zepsFFTInv_PermToR_64f(const double* src, double* dst, const FftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Perm>(src, dst, spec, work);
}
// Reverses zepsFFTFwd_RToPerm_64f_I on the same array, apart from rounding and scaling, and
// destroys the packed spectrum in doing so.
ZepsStatus zepsFFTInv_PermToR_64f_I(double* srcDst, const FftSpec* spec, uint8_t* work) {
  return inPlace(packedToR<Packing::Perm>, srcDst, spec, work);
}
