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

/** @name Magnitude
 *  dst[i] = sqrt(re^2 + im^2). The sum is formed in the precision of dst, so it can overflow or underflow. Only
 *  zepsMagnitude_64fc() guards against that; it is within 4 ulp, and checks the length before the pointers.
 *
 *  The others go in blocks from the first element, 16 elements for `32fc` and 16-bit parts, 8 for `32f`, 4 for `64f`,
 *  with the rest of the array after them; `16sc32f` takes blocks of 1024. How each square rounds depends on the
 *  section, and so may the last bit. Single-precision blocks take the root from the processor's reciprocal-square-root
 *  estimate and one correction, within 2 ulp, and the correctly rounded root for a block with a zero, subnormal,
 *  infinite or NaN sum; the rest takes the roots that zepsSqrt_32f() and zepsSqrt_64f() give. A subnormal sum
 *  keeps its root in every section. The single-precision forms but `16sc32f` mask every exception and leave only the
 *  overflow and inexact flags that they raise.
 *  @{ */
ZepsStatus zepsMagnitude_32f(const float* srcRe, const float* srcIm, float* dst, int len);
ZepsStatus zepsMagnitude_32fc(const ZepsComplex32f* src, float* dst, int len);
ZepsStatus zepsMagnitude_64f(const double* srcRe, const double* srcIm, double* dst, int len);
ZepsStatus zepsMagnitude_64fc(const ZepsComplex64f* src, double* dst, int len);
ZepsStatus zepsMagnitude_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len);
ZepsStatus zepsMagnitude_16sc32f(const ZepsComplex16s* src, float* dst, int len);
/** @} */

/** @name Magnitude with a scale factor
 *  dst[i] = saturate(round(sqrt(re^2 + im^2) * 2^-scaleFactor)), ties to even. The 16-bit results are exact; the 32-bit
 *  ones come from the sum in double precision and its root as zepsSqrt_64f() takes it.
 *  @{ */
ZepsStatus zepsMagnitude_16s_Sfs(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMagnitude_16sc_Sfs(const ZepsComplex16s* src, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsMagnitude_32sc_Sfs(const ZepsComplex32s* src, int32_t* dst, int len, int scaleFactor);
/** @} */

/** @name Power spectrum
 *  dst[i] = re^2 + im^2. With a scale factor, dst[i] = saturate(floor((re^2 + im^2) * 2^-scaleFactor)): it truncates.
 *  @{ */
ZepsStatus zepsPowerSpectr_32f(const float* srcRe, const float* srcIm, float* dst, int len);
ZepsStatus zepsPowerSpectr_32fc(const ZepsComplex32f* src, float* dst, int len);
ZepsStatus zepsPowerSpectr_64f(const double* srcRe, const double* srcIm, double* dst, int len);
ZepsStatus zepsPowerSpectr_64fc(const ZepsComplex64f* src, double* dst, int len);
ZepsStatus zepsPowerSpectr_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len);
ZepsStatus zepsPowerSpectr_16sc32f(const ZepsComplex16s* src, float* dst, int len);
ZepsStatus zepsPowerSpectr_16s_Sfs(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsPowerSpectr_16sc_Sfs(const ZepsComplex16s* src, int16_t* dst, int len, int scaleFactor);
/** @} */

/** @name Phase
 *  dst[i] = atan2(im, re) in [-pi, pi], within 4 ulp, or a few ulp from 16-bit parts, whose quotients come from the
 *  processor's reciprocal estimate and one Newton step: their last bits may differ between processors. The phase of
 *  the integer 0 is 0.
 *  zepsPhase_16s32f() and zepsPhase_16sc32f() clear the invalid and underflow flags at the end when the invalid flag
 *  is set, the caller's own included, or when a group of four elements from the first holds one with im = 0 beside
 *  one whose estimated |im| / |re| exceeds 1 (re = 0 counting as |re| = 1). They raise no invalid flag of their own
 *  and never trap.
 *  zepsPhase_32f() and zepsPhase_64f() check the length before the pointers.
 *  @{ */
ZepsStatus zepsPhase_32f(const float* srcRe, const float* srcIm, float* dst, int len);
ZepsStatus zepsPhase_32fc(const ZepsComplex32f* src, float* dst, int len);
ZepsStatus zepsPhase_64f(const double* srcRe, const double* srcIm, double* dst, int len);
ZepsStatus zepsPhase_64fc(const ZepsComplex64f* src, double* dst, int len);
ZepsStatus zepsPhase_16s32f(const int16_t* srcRe, const int16_t* srcIm, float* dst, int len);
ZepsStatus zepsPhase_16sc32f(const ZepsComplex16s* src, float* dst, int len);
/** @} */

/** @name Phase with a scale factor
 *  dst[i] = saturate(round(atan2(im, re) * 2^-scaleFactor)), from the single-precision phase above. The factor 0 rounds
 *  a coarser approximation, so its result can be one off: (100, 52) gives 1. At -29 the phase comes from double
 *  precision, rounded to a float, and ties go away from zero.
 *  @{ */
ZepsStatus zepsPhase_16s_Sfs(const int16_t* srcRe, const int16_t* srcIm, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsPhase_16sc_Sfs(const ZepsComplex16s* src, int16_t* dst, int len, int scaleFactor);
/** @} */

/** @name Cartesian to polar form
 *  The magnitudes and then the phases, as the functions above give them. A null destination gives StatusNullPointer,
 *  but the other one is still written, except after a null dstMagn in zepsCartToPolar_16sc_Sfs().
 *  @{ */
ZepsStatus zepsCartToPolar_32f(const float* srcRe, const float* srcIm, float* dstMagn, float* dstPhase, int len);
ZepsStatus zepsCartToPolar_32fc(const ZepsComplex32f* src, float* dstMagn, float* dstPhase, int len);
ZepsStatus zepsCartToPolar_64f(const double* srcRe, const double* srcIm, double* dstMagn, double* dstPhase, int len);
ZepsStatus zepsCartToPolar_64fc(const ZepsComplex64f* src, double* dstMagn, double* dstPhase, int len);
ZepsStatus zepsCartToPolar_16sc_Sfs(const ZepsComplex16s* src, int16_t* dstMagn, int16_t* dstPhase, int len,
                                    int magnScaleFactor, int phaseScaleFactor);
/** @} */

/** @name Polar to Cartesian form
 *  re = magn * cos(phase) and im = magn * sin(phase). dstRe and dstIm may be the sources. The 16-bit form first
 *  multiplies each source by 2^-factor, computes in single precision, rounds to nearest and saturates; an angle beyond
 *  the single-precision range gives (0, 0).
 *  @{ */
ZepsStatus zepsPolarToCart_32f(const float* srcMagn, const float* srcPhase, float* dstRe, float* dstIm, int len);
ZepsStatus zepsPolarToCart_32fc(const float* srcMagn, const float* srcPhase, ZepsComplex32f* dst, int len);
ZepsStatus zepsPolarToCart_64f(const double* srcMagn, const double* srcPhase, double* dstRe, double* dstIm, int len);
ZepsStatus zepsPolarToCart_64fc(const double* srcMagn, const double* srcPhase, ZepsComplex64f* dst, int len);
ZepsStatus zepsPolarToCart_16sc_Sfs(const int16_t* srcMagn, const int16_t* srcPhase, ZepsComplex16s* dst, int len,
                                    int magnScaleFactor, int phaseScaleFactor);
/** @} */

/** @name Square
 *  dst[i] = src[i]^2. dst may be src.
 *  @{ */
ZepsStatus zepsSqr_32f(const float* src, float* dst, int len);
ZepsStatus zepsSqr_32f_I(float* srcDst, int len);
ZepsStatus zepsSqr_64f(const double* src, double* dst, int len);
ZepsStatus zepsSqr_64f_I(double* srcDst, int len);
ZepsStatus zepsSqr_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsSqr_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsSqr_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsSqr_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Square with a scale factor
 *  dst[i] = saturate(round(src[i]^2 * 2^-scaleFactor)), ties to even. dst may be src.
 *  @{ */
ZepsStatus zepsSqr_8u_Sfs(const uint8_t* src, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsSqr_8u_ISfs(uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSqr_16u_Sfs(const uint16_t* src, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSqr_16u_ISfs(uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSqr_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSqr_16s_ISfs(int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSqr_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int scaleFactor);
ZepsStatus zepsSqr_16sc_ISfs(ZepsComplex16s* srcDst, int len, int scaleFactor);
/** @} */

/** @name Square root
 *  Within 2 ulp of the correctly rounded root, from the processor's reciprocal-square-root estimate: the last bits
 *  may differ between processors. The elements go in groups of 16 floats or 4 doubles from the first; a group that
 *  holds anything but positive normal numbers, and the last 1 to 3 doubles, take the correctly rounded root. A negative
 *  element gives NaN, with no trap and no invalid-operation flag. dst may be src.
 *  @return also the warning StatusSqrtNegative when an element is below 0.
 *  @{ */
ZepsStatus zepsSqrt_32f(const float* src, float* dst, int len);
ZepsStatus zepsSqrt_32f_I(float* srcDst, int len);
ZepsStatus zepsSqrt_64f(const double* src, double* dst, int len);
ZepsStatus zepsSqrt_64f_I(double* srcDst, int len);
/** @} */

/** @name Square root with a scale factor
 *  dst[i] = saturate(round(sqrt(src[i]) * 2^-scaleFactor)), exactly, ties to even. A negative element gives 0. dst may
 * be src.
 *  @return also the warning StatusSqrtNegative when an element is below 0.
 *  @{ */
ZepsStatus zepsSqrt_8u_Sfs(const uint8_t* src, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsSqrt_8u_ISfs(uint8_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSqrt_16u_Sfs(const uint16_t* src, uint16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSqrt_16u_ISfs(uint16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSqrt_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsSqrt_16s_ISfs(int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsSqrt_32s16s_Sfs(const int32_t* src, int16_t* dst, int len, int scaleFactor);
/** @} */

/** @name Complex square root
 *  The root whose real part is not negative. Its imaginary part is negative only when the element's is below 0, so
 *  -4 - 0i gives 2i. dst may be src.
 *
 *  Both halve the parts first, which rounds a subnormal part. Single precision takes the root from the processor's
 *  reciprocal-square-root estimates and double precision from correctly rounded square roots, each part within a few
 *  ulp of that of the element so halved, except where (|z| / 2)^2 leaves the normal numbers: such elements take a root
 *  in double precision, or of z times an even power of two, within a few ulp of their own.
 *
 *  16-bit parts are multiplied by 2^-scaleFactor, rounded with ties to even and saturated. With a factor from -13 to
 *  -23 each part comes from the principal root without the difference |z| - |re|, which at these factors would lose
 *  the smaller part's digits.
 *  @{ */
ZepsStatus zepsSqrt_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsSqrt_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsSqrt_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsSqrt_64fc_I(ZepsComplex64f* srcDst, int len);
ZepsStatus zepsSqrt_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int scaleFactor);
ZepsStatus zepsSqrt_16sc_ISfs(ZepsComplex16s* srcDst, int len, int scaleFactor);
/** @} */

/** @name Cube root
 *  The real cube root, within 4 ulp; dst may be src. The integer form rounds the element to a float, multiplies its
 * root by 2^-scaleFactor, rounds to nearest and saturates.
 *  @{ */
ZepsStatus zepsCubrt_32f(const float* src, float* dst, int len);
ZepsStatus zepsCubrt_32s16s_Sfs(const int32_t* src, int16_t* dst, int len, int scaleFactor);
/** @} */

/** @name Exponential
 *  dst[i] = e^src[i], within 4 ulp. dst may be src.
 *  @return also the warning StatusOverflow or StatusUnderflow, for the last finite element whose result is infinite or
 *  below the normal range.
 *  @{ */
ZepsStatus zepsExp_32f(const float* src, float* dst, int len);
ZepsStatus zepsExp_32f_I(float* srcDst, int len);
ZepsStatus zepsExp_64f(const double* src, double* dst, int len);
ZepsStatus zepsExp_64f_I(double* srcDst, int len);
/** @} */

/** @name Exponential with a scale factor
 *  dst[i] = saturate(floor(e^src[i] * 2^-scaleFactor + 1/2)), without warnings. dst may be src.
 *  @{ */
ZepsStatus zepsExp_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsExp_16s_ISfs(int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsExp_32s_Sfs(const int32_t* src, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsExp_32s_ISfs(int32_t* srcDst, int len, int scaleFactor);
/** @} */

/** @name Natural logarithm
 *  dst[i] = ln src[i], within 4 ulp. A zero gives -infinity and a negative element NaN. dst may be src.
 *  @return also the warning StatusLogZero or StatusLogNegative, for the last such element.
 *  @{ */
ZepsStatus zepsLn_32f(const float* src, float* dst, int len);
ZepsStatus zepsLn_32f_I(float* srcDst, int len);
ZepsStatus zepsLn_64f(const double* src, double* dst, int len);
ZepsStatus zepsLn_64f_I(double* srcDst, int len);
/** @} */

/** @name Natural logarithm with a scale factor
 *  dst[i] = saturate(round(ln src[i] * 2^-scaleFactor)), in single precision for a negative factor, where `32s` stops
 * at 2147483520. For a positive factor `32s` gives floor(round(ln src[i]) * 2^-scaleFactor). An element below 1 gives
 * the type's minimum. dst may be src.
 *
 *  In single precision the elements go in chunks of 256 from the first; in a chunk of at least 32, all but its last
 *  count % 8 go in blocks of eight in which elements four apart share one reciprocal, so the last bit of a result may
 *  depend on its neighbour. The factors from 0 up, and the 16-bit ones from -14 down, need no floating point.
 *  @return also the warning StatusLogZero or StatusLogNegative, for the first such element.
 *  @{ */
ZepsStatus zepsLn_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsLn_16s_ISfs(int16_t* srcDst, int len, int scaleFactor);
ZepsStatus zepsLn_32s_Sfs(const int32_t* src, int32_t* dst, int len, int scaleFactor);
ZepsStatus zepsLn_32s_ISfs(int32_t* srcDst, int len, int scaleFactor);
/** @} */

/** @name Arctangent
 *  dst[i] = atan src[i] in [-pi/2, pi/2], within 4 ulp. dst may be src.
 *  @{ */
ZepsStatus zepsArctan_32f(const float* src, float* dst, int len);
ZepsStatus zepsArctan_32f_I(float* srcDst, int len);
ZepsStatus zepsArctan_64f(const double* src, double* dst, int len);
ZepsStatus zepsArctan_64f_I(double* srcDst, int len);
/** @} */

ZEPS_END_DECLS

#endif
