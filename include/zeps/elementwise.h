/** @file
 *  Elementary functions and operations on complex vectors and packed spectra.
 *
 *  Unless stated otherwise, a function returns StatusOk, StatusNullPointer, or StatusBadLength when len < 1, and writes
 *  nothing when it fails; and its arrays must not overlap. */
#ifndef ZEPS_ELEMENTWISE_H
#define ZEPS_ELEMENTWISE_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Conjugation
 *  dst[i] = conj(src[i]). Floating parts only have their sign bit inverted; -32768 becomes 32767. dst may be src.
 *  @{ */
ZepsStatus zepsConj_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsConj_16sc_I(ZepsComplex16s* srcDst, int len);
ZepsStatus zepsConj_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsConj_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsConj_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsConj_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Conjugation in reverse order
 *  dst[i] = conj(src[len - 1 - i])
 *  @{ */
ZepsStatus zepsConjFlip_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsConjFlip_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsConjFlip_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
/** @} */

/** @name Real and imaginary parts
 *  Copies one part of each element, or both, bit for bit.
 *  @{ */
ZepsStatus zepsReal_16sc(const ZepsComplex16s* src, int16_t* dstRe, int len);
ZepsStatus zepsImag_16sc(const ZepsComplex16s* src, int16_t* dstIm, int len);
ZepsStatus zepsCplxToReal_16sc(const ZepsComplex16s* src, int16_t* dstRe, int16_t* dstIm, int len);
ZepsStatus zepsReal_32fc(const ZepsComplex32f* src, float* dstRe, int len);
ZepsStatus zepsImag_32fc(const ZepsComplex32f* src, float* dstIm, int len);
ZepsStatus zepsCplxToReal_32fc(const ZepsComplex32f* src, float* dstRe, float* dstIm, int len);
ZepsStatus zepsReal_64fc(const ZepsComplex64f* src, double* dstRe, int len);
ZepsStatus zepsImag_64fc(const ZepsComplex64f* src, double* dstIm, int len);
ZepsStatus zepsCplxToReal_64fc(const ZepsComplex64f* src, double* dstRe, double* dstIm, int len);
/** @} */

/** @name Complex elements from their parts
 *  dst[i] = (srcRe[i], srcIm[i]). One source may be null, and then stands for zeros.
 *  @return StatusNullPointer for a null dst, else StatusBadLength, else StatusNullPointer when both sources are null.
 *  @{ */
ZepsStatus zepsRealToCplx_16s(const int16_t* srcRe, const int16_t* srcIm, ZepsComplex16s* dst, int len);
ZepsStatus zepsRealToCplx_32f(const float* srcRe, const float* srcIm, ZepsComplex32f* dst, int len);
ZepsStatus zepsRealToCplx_64f(const double* srcRe, const double* srcIm, ZepsComplex64f* dst, int len);
/** @} */

/** @name Products of packed spectra
 *  Multiplies two spectra of len real samples bin by bin. Each takes len reals: for an odd len X0, Re1, Im1, ...; for
 * an even len X0, X(len/2), Re1, Im1, ... in Perm format and X0, Re1, Im1, ..., X(len/2) in Pack format. dst may be
 *  either source. The Perm products fuse no operation. The Pack products do, and their last bits may differ in place.
 *  @{ */
ZepsStatus zepsMulPerm_32f(const float* src1, const float* src2, float* dst, int len);
ZepsStatus zepsMulPerm_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsMulPerm_64f(const double* src1, const double* src2, double* dst, int len);
ZepsStatus zepsMulPerm_64f_I(const double* src, double* srcDst, int len);
ZepsStatus zepsMulPack_32f(const float* src1, const float* src2, float* dst, int len);
ZepsStatus zepsMulPack_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsMulPack_64f(const double* src1, const double* src2, double* dst, int len);
ZepsStatus zepsMulPack_64f_I(const double* src, double* srcDst, int len);
/** @} */

/** @name Product with a conjugate spectrum
 *  srcDst = src * conj(srcDst) in Pack format. Note which operand is conjugated.
 *  @{ */
ZepsStatus zepsMulPackConj_32f_I(const float* src, float* srcDst, int len);
ZepsStatus zepsMulPackConj_64f_I(const double* src, double* srcDst, int len);
/** @} */

/** @name Expansion of packed spectra
 *  Writes all len bins of the spectrum of len real samples, using X(len - k) = conj(X(k)). The source is len reals in
 *  Perm or Pack format, or the first len / 2 + 1 bins (CCS), which are kept as they are. In place, it lies at the start
 *  of an array of len elements; dst may also be the address of src.
 *  @{ */
ZepsStatus zepsConjPerm_32fc(const float* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsConjPerm_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsConjPerm_64fc(const double* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsConjPerm_64fc_I(ZepsComplex64f* srcDst, int len);
ZepsStatus zepsConjPack_32fc(const float* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsConjPack_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsConjPack_64fc(const double* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsConjPack_64fc_I(ZepsComplex64f* srcDst, int len);
ZepsStatus zepsConjCcs_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsConjCcs_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsConjCcs_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsConjCcs_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

ZEPS_END_DECLS

#endif
