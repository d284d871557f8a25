/*
 * Binds the C entry points for transforms of any accepted length to the shared templates, and
 * those on 16-bit floats to binary16. A caller asks GetSize for three byte counts, lets Init fill
 * the specification memory, then passes that specification and a work buffer to the transforms.
 * Names with 32fc or 64fc take interleaved complex data, C with 32f or 64f takes split arrays, and
 * R takes real data. GetSize, Init and transform must agree in precision and kind. The Direct
 * functions at the end need neither specification nor work buffer.
 */
#include "transform/api/half_precision.hpp"
#include "transform/api/transform.hpp"

using namespace q3::transform;
using enum Direction;

// The hint has no parameter name and is dropped here, as in the other GetSize and Init functions,
// so its value cannot affect the sizes or the result.
ZepsStatus zepsDFTGetSize_C_32fc(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dftGetSize<float, Kind::Complex>(len, flag, specSize, initSize, workSize);
}
ZepsStatus zepsDFTGetSize_C_64fc(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dftGetSize<double, Kind::Complex>(len, flag, specSize, initSize, workSize);
}
ZepsStatus zepsDFTGetSize_C_32f(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dftGetSize<float, Kind::Split>(len, flag, specSize, initSize, workSize);
}
ZepsStatus zepsDFTGetSize_C_64f(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dftGetSize<double, Kind::Split>(len, flag, specSize, initSize, workSize);
}
ZepsStatus zepsDFTGetSize_R_32f(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dftGetSize<float, Kind::Real>(len, flag, specSize, initSize, workSize);
}
ZepsStatus zepsDFTGetSize_R_64f(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dftGetSize<double, Kind::Real>(len, flag, specSize, initSize, workSize);
}
// Reports the single-precision sizes plus a 48-byte header and 16 bytes of work per point, so a
// length of 100 adds 1600 bytes of work. The init size stays as it is. If a sum would not fit an
// int, the outputs are left alone and StatusBadLength is returned.
ZepsStatus zepsDFTGetSize_C_16fc(int len, ZepsNormFlag flag, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return binary16::dftGetSize(len, flag, specSize, initSize, workSize);
}

// Unlike the FFT Init, this builds the specification at the very pointer the caller passes, so
// that pointer is also the one for the transforms.
ZepsStatus zepsDFTInit_C_32fc(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return dftInit<float, Kind::Complex>(len, flag, spec, initBuffer);
}
ZepsStatus zepsDFTInit_C_64fc(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return dftInit<double, Kind::Complex>(len, flag, spec, initBuffer);
}
ZepsStatus zepsDFTInit_C_32f(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return dftInit<float, Kind::Split>(len, flag, spec, initBuffer);
}
ZepsStatus zepsDFTInit_C_64f(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return dftInit<double, Kind::Split>(len, flag, spec, initBuffer);
}
ZepsStatus zepsDFTInit_R_32f(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return dftInit<float, Kind::Real>(len, flag, spec, initBuffer);
}
ZepsStatus zepsDFTInit_R_64f(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return dftInit<double, Kind::Real>(len, flag, spec, initBuffer);
}
// Puts a header at spec and a single-precision specification 48 bytes after it. The header points
// to that inner part, so a byte copy of the specification would still refer to the original
// memory. If the inner Init fails, the identifier is zeroed and later transforms answer
// StatusStateMismatch.
ZepsStatus zepsDFTInit_C_16fc(int len, ZepsNormFlag flag, ZepsHint, DftSpec* spec, uint8_t* initBuffer) {
  return binary16::dftInit(len, flag, spec, initBuffer);
}

ZepsStatus zepsDFTFwd_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const DftSpec* spec, uint8_t* work) {
  return cToC<Forward>(src, dst, spec, work);
}
// Real and imaginary parts are separate arrays, so this goes with a specification from
// zepsDFTInit_C_32f, not from the 32fc one.
ZepsStatus zepsDFTFwd_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const DftSpec* spec,
                               uint8_t* work) {
  return splitCToC<Forward>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
ZepsStatus zepsDFTFwd_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const DftSpec* spec, uint8_t* work) {
  return cToC<Forward>(src, dst, spec, work);
}
ZepsStatus zepsDFTFwd_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const DftSpec* spec, uint8_t* work) {
  return splitCToC<Forward>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
// Widens src to single precision behind the inner work area, transforms it into a second block
// there, and narrows that into dst. A null work pointer is therefore refused even if the inner
// transform needs no work memory. All of src is read before dst is written.
ZepsStatus zepsDFTFwd_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const DftSpec* spec, uint8_t* work) {
  return binary16::cToC(Forward, src, dst, spec, work);
}
ZepsStatus zepsDFTInv_CToC_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, const DftSpec* spec, uint8_t* work) {
  return cToC<Inverse>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_CToC_32f(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const DftSpec* spec,
                               uint8_t* work) {
  return splitCToC<Inverse>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
ZepsStatus zepsDFTInv_CToC_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, const DftSpec* spec, uint8_t* work) {
  return cToC<Inverse>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_CToC_64f(const double* srcRe, const double* srcIm, double* dstRe, double* dstIm,
                               const DftSpec* spec, uint8_t* work) {
  return splitCToC<Inverse>(srcRe, srcIm, dstRe, dstIm, spec, work);
}
ZepsStatus zepsDFTInv_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, const DftSpec* spec, uint8_t* work) {
  return binary16::cToC(Inverse, src, dst, spec, work);
}

// The packing is fixed by the function called, not by Init, so one real specification serves CCS,
// Pack and Perm alike.
ZepsStatus zepsDFTFwd_RToCCS_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsDFTFwd_RToPack_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsDFTFwd_RToPerm_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Perm>(src, dst, spec, work);
}
ZepsStatus zepsDFTFwd_RToCCS_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsDFTFwd_RToPack_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsDFTFwd_RToPerm_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work) {
  return rToPacked<Packing::Perm>(src, dst, spec, work);
}
// Nothing in the arguments records how src was packed, so the caller must pick the inverse that
// matches the layout of the data.
ZepsStatus zepsDFTInv_CCSToR_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_PackToR_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_PermToR_32f(const float* src, float* dst, const DftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Perm>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_CCSToR_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Ccs>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_PackToR_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Pack>(src, dst, spec, work);
}
ZepsStatus zepsDFTInv_PermToR_64f(const double* src, double* dst, const DftSpec* spec, uint8_t* work) {
  return packedToR<Packing::Perm>(src, dst, spec, work);
}

// Sums each bin straight from its definition, without scaling. Lengths are powers of two from 4 to
// 4096, or 12 m with m at most 273 and no prime factor above 5: 60 = 12 * 5 is accepted, 84 = 12 *
// 7 gives StatusBadLength. Bins are written 256 at a time and each pass rereads all of src, so
// above 256 points dst must not overlap src.
ZepsStatus zepsDFTFwd_Direct_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, int len) {
  return binary16::direct(Forward, src, dst, len);
}
// Also unscaled: a forward and then an inverse transform of length 4 return about four times the
// input.
ZepsStatus zepsDFTInv_Direct_CToC_16fc(const ZepsComplex16f* src, ZepsComplex16f* dst, int len) {
  return binary16::direct(Inverse, src, dst, len);
}
