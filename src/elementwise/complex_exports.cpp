/*
 * Gives the kernels on complex vectors and packed spectra their C entry points, one per element
 * type. An entry point holds no logic: it names a kernel or layout and hands its arguments to one
 * of the checked helpers, which return an error before the kernel runs or StatusOk after it. The
 * check has to come first because len is an int here and a size_t in the kernels, where a negative
 * value would turn into a huge count. The forms ending in _I pass srcDst as both source and
 * destination, so they exist only where the kernel allows that.
 */
#include "elementwise/checked.hpp"
#include "zeps/elementwise.h"

// checkedCall passes the arrays on in the order given here and appends len, so the order must
// match the kernel's own parameters.
ZepsStatus zepsConj_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return q3::checkedCall(q3::conjugate<ZepsComplex16s>, len, src, dst);
}
// The same pointer goes in twice, which conjugate permits because element i of the result depends
// on element i of the source alone.
ZepsStatus zepsConj_16sc_I(ZepsComplex16s* srcDst, int len) {
  return q3::checkedCall(q3::conjugate<ZepsComplex16s>, len, srcDst, srcDst);
}
ZepsStatus zepsConj_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::checkedCall(q3::conjugate<ZepsComplex32f>, len, src, dst);
}
ZepsStatus zepsConj_32fc_I(ZepsComplex32f* srcDst, int len) {
  return q3::checkedCall(q3::conjugate<ZepsComplex32f>, len, srcDst, srcDst);
}
ZepsStatus zepsConj_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::checkedCall(q3::conjugate<ZepsComplex64f>, len, src, dst);
}
ZepsStatus zepsConj_64fc_I(ZepsComplex64f* srcDst, int len) {
  return q3::checkedCall(q3::conjugate<ZepsComplex64f>, len, srcDst, srcDst);
}

// There is no in-place form: the kernel reads src from its end while it writes dst from its start,
// so in a shared buffer the later steps would read elements already replaced.
ZepsStatus zepsConjFlip_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return q3::checkedCall(q3::conjugateFlipped<ZepsComplex16s>, len, src, dst);
}
ZepsStatus zepsConjFlip_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::checkedCall(q3::conjugateFlipped<ZepsComplex32f>, len, src, dst);
}
ZepsStatus zepsConjFlip_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::checkedCall(q3::conjugateFlipped<ZepsComplex64f>, len, src, dst);
}

// The template argument picks the part, 0 for real and 1 for imaginary. checkedPart checks the one
// destination and gives splitComplex a null pointer for the other, which skips that part.
ZepsStatus zepsReal_16sc(const ZepsComplex16s* src, int16_t* dstRe, int len) {
  return q3::checkedPart<0>(src, dstRe, len);
}
ZepsStatus zepsImag_16sc(const ZepsComplex16s* src, int16_t* dstIm, int len) {
  return q3::checkedPart<1>(src, dstIm, len);
}
// Unlike the kernel, which accepts a null destination, this form sends both destinations through
// the check; a caller that wants one part uses zepsReal or zepsImag.
ZepsStatus zepsCplxToReal_16sc(const ZepsComplex16s* src, int16_t* dstRe, int16_t* dstIm, int len) {
  return q3::checkedCall(q3::splitComplex<ZepsComplex16s>, len, src, dstRe, dstIm);
}
ZepsStatus zepsReal_32fc(const ZepsComplex32f* src, float* dstRe, int len) {
  return q3::checkedPart<0>(src, dstRe, len);
}
ZepsStatus zepsImag_32fc(const ZepsComplex32f* src, float* dstIm, int len) {
  return q3::checkedPart<1>(src, dstIm, len);
}
ZepsStatus zepsCplxToReal_32fc(const ZepsComplex32f* src, float* dstRe, float* dstIm, int len) {
  return q3::checkedCall(q3::splitComplex<ZepsComplex32f>, len, src, dstRe, dstIm);
}
ZepsStatus zepsReal_64fc(const ZepsComplex64f* src, double* dstRe, int len) {
  return q3::checkedPart<0>(src, dstRe, len);
}
ZepsStatus zepsImag_64fc(const ZepsComplex64f* src, double* dstIm, int len) {
  return q3::checkedPart<1>(src, dstIm, len);
}
ZepsStatus zepsCplxToReal_64fc(const ZepsComplex64f* src, double* dstRe, double* dstIm, int len) {
  return q3::checkedCall(q3::splitComplex<ZepsComplex64f>, len, src, dstRe, dstIm);
}

// One source may be null and then counts as zeros, so only dst and len go through the common
// check. checkedMerge returns StatusNullPointer itself if both sources are null.
ZepsStatus zepsRealToCplx_16s(const int16_t* srcRe, const int16_t* srcIm, ZepsComplex16s* dst, int len) {
  return q3::checkedMerge(srcRe, srcIm, dst, len);
}
ZepsStatus zepsRealToCplx_32f(const float* srcRe, const float* srcIm, ZepsComplex32f* dst, int len) {
  return q3::checkedMerge(srcRe, srcIm, dst, len);
}
ZepsStatus zepsRealToCplx_64f(const double* srcRe, const double* srcIm, ZepsComplex64f* dst, int len) {
  return q3::checkedMerge(srcRe, srcIm, dst, len);
}

ZepsStatus zepsMulPerm_32f(const float* src1, const float* src2, float* dst, int len) {
  return q3::checkedCall(q3::mulPerm<float>, len, src1, src2, dst);
}
// srcDst is the kernel's second factor as well as its destination, and src stays the first.
ZepsStatus zepsMulPerm_32f_I(const float* src, float* srcDst, int len) {
  return q3::checkedCall(q3::mulPerm<float>, len, src, srcDst, srcDst);
}
ZepsStatus zepsMulPerm_64f(const double* src1, const double* src2, double* dst, int len) {
  return q3::checkedCall(q3::mulPerm<double>, len, src1, src2, dst);
}
ZepsStatus zepsMulPerm_64f_I(const double* src, double* srcDst, int len) {
  return q3::checkedCall(q3::mulPerm<double>, len, src, srcDst, srcDst);
}
ZepsStatus zepsMulPack_32f(const float* src1, const float* src2, float* dst, int len) {
  return q3::checkedCall(q3::mulPack<float>, len, src1, src2, dst);
}
// With dst equal to y, mulPack is declared to fuse the products with x.re instead of those with
// y.re, so the last bits may differ from those of zepsMulPack_32f.
ZepsStatus zepsMulPack_32f_I(const float* src, float* srcDst, int len) {
  return q3::checkedCall(q3::mulPack<float>, len, src, srcDst, srcDst);
}
ZepsStatus zepsMulPack_64f(const double* src1, const double* src2, double* dst, int len) {
  return q3::checkedCall(q3::mulPack<double>, len, src1, src2, dst);
}
ZepsStatus zepsMulPack_64f_I(const double* src, double* srcDst, int len) {
  return q3::checkedCall(q3::mulPack<double>, len, src, srcDst, srcDst);
}

// The order of the factors matters here: the kernel conjugates its second one, so the result is
// src * conj(srcDst). Swapping the two would conjugate the result.
ZepsStatus zepsMulPackConj_32f_I(const float* src, float* srcDst, int len) {
  return q3::checkedCall(q3::mulPackConj<float>, len, src, srcDst, srcDst);
}
ZepsStatus zepsMulPackConj_64f_I(const double* src, double* srcDst, int len) {
  return q3::checkedCall(q3::mulPackConj<double>, len, src, srcDst, srcDst);
}

// len counts the real samples, and so the complex elements written to dst, not the complex values
// packed in src.
ZepsStatus zepsConjPerm_32fc(const float* src, ZepsComplex32f* dst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::perm, src, dst, len);
}
// The packed half lies at the start of srcDst and the result fills len complex elements, so the
// buffer must have room for all of them. checkedExpand views the source as reals.
ZepsStatus zepsConjPerm_32fc_I(ZepsComplex32f* srcDst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::perm, srcDst, srcDst, len);
}
ZepsStatus zepsConjPerm_64fc(const double* src, ZepsComplex64f* dst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::perm, src, dst, len);
}
ZepsStatus zepsConjPerm_64fc_I(ZepsComplex64f* srcDst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::perm, srcDst, srcDst, len);
}
ZepsStatus zepsConjPack_32fc(const float* src, ZepsComplex32f* dst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::pack, src, dst, len);
}
ZepsStatus zepsConjPack_32fc_I(ZepsComplex32f* srcDst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::pack, srcDst, srcDst, len);
}
ZepsStatus zepsConjPack_64fc(const double* src, ZepsComplex64f* dst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::pack, src, dst, len);
}
ZepsStatus zepsConjPack_64fc_I(ZepsComplex64f* srcDst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::pack, srcDst, srcDst, len);
}
// The source is typed as complex here, unlike in the Perm and Pack forms, but expandSpectrum still
// receives it as reals.
ZepsStatus zepsConjCcs_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::ccs, src, dst, len);
}
ZepsStatus zepsConjCcs_32fc_I(ZepsComplex32f* srcDst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::ccs, srcDst, srcDst, len);
}
ZepsStatus zepsConjCcs_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::ccs, src, dst, len);
}
ZepsStatus zepsConjCcs_64fc_I(ZepsComplex64f* srcDst, int len) {
  return q3::checkedExpand(q3::SpectrumLayout::ccs, srcDst, srcDst, len);
}
