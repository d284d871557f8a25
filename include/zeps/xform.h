/** @file
 *  The DCT and the Hilbert, Goertzel and wavelet transforms. */
#ifndef ZEPS_XFORM_H
#define ZEPS_XFORM_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Specifications and states
 *  They live in caller memory and cannot be moved. Threads may share a specification, but not a state.
 *  @{ */
typedef struct DctSpec DctSpec;
typedef struct HilbertSpec HilbertSpec;
typedef struct WtFwdState WtFwdState;
typedef struct WtInvState WtInvState;
/** @} */

/** @name DCT sizes
 *  The bytes of the specification, of the buffer that only Init uses, and of the work buffer. None of the three needs
 *  alignment, and a buffer of size 0 may be null. Both directions have the same sizes. The hint changes nothing.
 *  In double precision len may reach 2^26 as a power of two and 2^24 - 1 otherwise; in single precision 2^27 and
 *  2^25 - 1.
 *  @return StatusOk, StatusBadLength (tested first) or StatusNullPointer.
 *  @{ */
ZepsStatus zepsDCTFwdGetSize_32f(int len, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDCTFwdGetSize_64f(int len, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDCTInvGetSize_32f(int len, ZepsHint hint, int* specSize, int* initSize, int* workSize);
ZepsStatus zepsDCTInvGetSize_64f(int len, ZepsHint hint, int* specSize, int* initSize, int* workSize);
/** @} */

/** @name DCT Init
 *  Builds a specification for one length and direction in specMemory, and on success stores its address. The transforms
 *  take that address, not specMemory.
 *  @return StatusOk, StatusBadLength (tested first) or StatusNullPointer.
 *  @{ */
ZepsStatus zepsDCTFwdInit_32f(DctSpec** spec, int len, ZepsHint hint, uint8_t* specMemory, uint8_t* initBuffer);
ZepsStatus zepsDCTFwdInit_64f(DctSpec** spec, int len, ZepsHint hint, uint8_t* specMemory, uint8_t* initBuffer);
ZepsStatus zepsDCTInvInit_32f(DctSpec** spec, int len, ZepsHint hint, uint8_t* specMemory, uint8_t* initBuffer);
ZepsStatus zepsDCTInvInit_64f(DctSpec** spec, int len, ZepsHint hint, uint8_t* specMemory, uint8_t* initBuffer);
/** @} */

/** @name DCT
 *  The orthonormal DCT-II, X[k] = s(k) * sum of x[n] cos(pi (2n + 1) k / 2N) with s(0) = sqrt(1 / N) and
 *  s(k) = sqrt(2 / N), and its inverse, the DCT-III. dst may be src. Powers of two are the fastest lengths.
 *  @return StatusOk, StatusNullPointer, or StatusStateMismatch for a specification of another direction or precision.
 *          A null work buffer is tested last, and is accepted for the lengths 1, 2, 4 and 8.
 *  @{ */
ZepsStatus zepsDCTFwd_32f(const float* src, float* dst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTFwd_32f_I(float* srcDst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTFwd_64f(const double* src, double* dst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTFwd_64f_I(double* srcDst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTInv_32f(const float* src, float* dst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTInv_32f_I(float* srcDst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTInv_64f(const double* src, double* dst, const DctSpec* spec, uint8_t* work);
ZepsStatus zepsDCTInv_64f_I(double* srcDst, const DctSpec* spec, uint8_t* work);
/** @} */

/** @name Hilbert transform set-up
 *  GetSize reports the bytes of the specification and of the buffer, which both Init and the transform use. Neither
 *  needs alignment. The hint changes nothing. If Init fails past its first checks, the transform refuses the object.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1, the DFT refuses it or a size exceeds 2^31 - 1.
 *  @{ */
ZepsStatus zepsHilbertGetSize_32f32fc(int len, ZepsHint hint, int* specSize, int* bufferSize);
ZepsStatus zepsHilbertGetSize_64f64fc(int len, ZepsHint hint, int* specSize, int* bufferSize);
ZepsStatus zepsHilbertInit_32f32fc(int len, ZepsHint hint, HilbertSpec* spec, uint8_t* buffer);
ZepsStatus zepsHilbertInit_64f64fc(int len, ZepsHint hint, HilbertSpec* spec, uint8_t* buffer);
/** @} */

/** @name Hilbert transform
 *  The analytic signal of len real samples: its real parts are the samples, up to rounding, and its imaginary parts
 *  their discrete Hilbert transform.
 *  @return StatusOk, StatusNullPointer or StatusStateMismatch.
 *  @{ */
ZepsStatus zepsHilbert_32f32fc(const float* src, ZepsComplex32f* dst, const HilbertSpec* spec, uint8_t* buffer);
ZepsStatus zepsHilbert_64f64fc(const double* src, ZepsComplex64f* dst, const HilbertSpec* spec, uint8_t* buffer);
/** @} */

/** @name Goertzel transform
 *  The sum of src[n] e^(-2 pi i f n) at one frequency f, in cycles per sample. The double-precision forms return that
 *  sum times e^(2 pi i f len), which is the same at the DFT's bins f = k / len.
 *  The `32f` and `16s` forms give the samples an imaginary part of 1.0e-7, which adds up to about len * 1.0e-7.
 *  The 16-bit forms sum in single precision, then scale by 2^-scaleFactor, round to nearest even and saturate.
 *  A NaN frequency gives NaN, or (32767, 32767).
 *  @return StatusOk, StatusNullPointer, StatusBadLength, or StatusBadRelFrequency when f < 0 or f >= 1.
 *  @{ */
ZepsStatus zepsGoertz_32f(const float* src, int len, ZepsComplex32f* value, float frequency);
ZepsStatus zepsGoertz_32fc(const ZepsComplex32f* src, int len, ZepsComplex32f* value, float frequency);
ZepsStatus zepsGoertz_64f(const double* src, int len, ZepsComplex64f* value, double frequency);
ZepsStatus zepsGoertz_64fc(const ZepsComplex64f* src, int len, ZepsComplex64f* value, double frequency);
ZepsStatus zepsGoertz_16s_Sfs(const int16_t* src, int len, ZepsComplex16s* value, float frequency, int scaleFactor);
ZepsStatus zepsGoertz_16sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex16s* value, float frequency,
                               int scaleFactor);
/** @} */

/** @name Haar wavelet
 *  Forward: high[k] = (x[2k + 1] - x[2k]) / 2 and low[k] = x[2k] + high[k], the mean of the pair.
 *  Inverse: x[2k] = low[k] - high[k] and x[2k + 1] = low[k] + high[k].
 *  len counts the samples of x. An odd last sample is the last value of the low band and has none in the high band.
 *  The 16-bit forms scale each exact result by 2^-scaleFactor, round to nearest even and saturate.
 *  @return StatusOk, StatusNullPointer or StatusBadLength.
 *  @{ */
ZepsStatus zepsWTHaarFwd_32f(const float* src, int len, float* dstLow, float* dstHigh);
ZepsStatus zepsWTHaarFwd_64f(const double* src, int len, double* dstLow, double* dstHigh);
ZepsStatus zepsWTHaarFwd_16s_Sfs(const int16_t* src, int len, int16_t* dstLow, int16_t* dstHigh, int scaleFactor);
ZepsStatus zepsWTHaarInv_32f(const float* srcLow, const float* srcHigh, float* dst, int len);
ZepsStatus zepsWTHaarInv_64f(const double* srcLow, const double* srcHigh, double* dst, int len);
ZepsStatus zepsWTHaarInv_16s_Sfs(const int16_t* srcLow, const int16_t* srcHigh, int16_t* dst, int len, int scaleFactor);
/** @} */

/** @name Wavelet filter bank sizes
 *  The bytes of a state, which needs no alignment, for bands of the given tap counts and offsets. `type` is that of the
 *  full-rate signal: DataType8u, DataType16u, DataType16s or DataType32f.
 *  @return StatusOk, StatusNullPointer, StatusBadDataType, StatusBadLength when a tap count is below 1,
 *          StatusBadWaveletOffset when an offset is below -1, or StatusStateTooLarge above 2^31 - 1 bytes.
 *          A bad tap count or offset still stores a size, of a state without bands.
 *  @{ */
ZepsStatus zepsWTFwdGetSize(ZepsDataType type, int lenLow, int offsLow, int lenHigh, int offsHigh, int* size);
ZepsStatus zepsWTInvGetSize(ZepsDataType type, int lenLow, int offsLow, int lenHigh, int offsHigh, int* size);
/** @} */

/** @name Wavelet filter bank Init
 *  Copies the taps into the state and clears its history. Only the functions with the same suffix accept the state.
 *  @return StatusOk, StatusNullPointer, or a failure of the size query, which leaves a state that nothing accepts.
 *  @{ */
ZepsStatus zepsWTFwdInit_32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                             int lenHigh, int offsHigh);
ZepsStatus zepsWTFwdInit_8u32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                               int lenHigh, int offsHigh);
ZepsStatus zepsWTFwdInit_16u32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh);
ZepsStatus zepsWTFwdInit_16s32f(WtFwdState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh);
ZepsStatus zepsWTInvInit_32f(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                             int lenHigh, int offsHigh);
ZepsStatus zepsWTInvInit_32f8u(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                               int lenHigh, int offsHigh);
ZepsStatus zepsWTInvInit_32f16u(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh);
ZepsStatus zepsWTInvInit_32f16s(WtInvState* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh,
                                int lenHigh, int offsHigh);
/** @} */

/** @name Wavelet analysis
 *  Splits the next 2 * dstLen samples of a stream x into dstLen values of each band. With a band's taps h and offset d,
 *  y[k] = sum of h[i] x[2k - d - i]. The last bits depend on the block lengths, not on the destinations' addresses.
 *  @return StatusOk, StatusNullPointer, StatusStateMismatch or, tested last, StatusBadLength.
 *  @{ */
ZepsStatus zepsWTFwd_32f(const float* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state);
ZepsStatus zepsWTFwd_8u32f(const uint8_t* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state);
ZepsStatus zepsWTFwd_16u32f(const uint16_t* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state);
ZepsStatus zepsWTFwd_16s32f(const int16_t* src, float* dstLow, float* dstHigh, int dstLen, WtFwdState* state);
/** @} */

/** @name Wavelet synthesis
 *  Joins the next srcLen values of each band into 2 * srcLen samples. With a band's taps h and offset d, its value u[k]
 *  adds h[i] u[k] to sample 2k + |d| + i, so an offset of -1 acts as 1. Integer samples are rounded to nearest even and
 *  saturated. The last bits depend on the block lengths, not on the destination's address.
 *  @return StatusOk, StatusNullPointer, StatusStateMismatch or, tested last, StatusBadLength.
 *  @{ */
ZepsStatus zepsWTInv_32f(const float* srcLow, const float* srcHigh, int srcLen, float* dst, WtInvState* state);
ZepsStatus zepsWTInv_32f8u(const float* srcLow, const float* srcHigh, int srcLen, uint8_t* dst, WtInvState* state);
ZepsStatus zepsWTInv_32f16u(const float* srcLow, const float* srcHigh, int srcLen, uint16_t* dst, WtInvState* state);
ZepsStatus zepsWTInv_32f16s(const float* srcLow, const float* srcHigh, int srcLen, int16_t* dst, WtInvState* state);
/** @} */

/** @name Wavelet delay lines
 *  Replace or copy out each band's latest inputs, oldest first. With n taps and offset d there are max(n - 1 + d, 0) of
 *  them in analysis and (n - 1 + |d|) / 2 in synthesis. Even an empty line needs a pointer.
 *  @return StatusOk, StatusNullPointer or StatusStateMismatch. The state is tested before the lines.
 *  @{ */
ZepsStatus zepsWTFwdSetDlyLine_32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTFwdSetDlyLine_8u32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTFwdSetDlyLine_16u32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTFwdSetDlyLine_16s32f(WtFwdState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTInvSetDlyLine_32f(WtInvState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTInvSetDlyLine_32f8u(WtInvState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTInvSetDlyLine_32f16u(WtInvState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTInvSetDlyLine_32f16s(WtInvState* state, const float* dlyLow, const float* dlyHigh);
ZepsStatus zepsWTFwdGetDlyLine_32f(const WtFwdState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTFwdGetDlyLine_8u32f(const WtFwdState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTFwdGetDlyLine_16u32f(const WtFwdState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTFwdGetDlyLine_16s32f(const WtFwdState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTInvGetDlyLine_32f(const WtInvState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTInvGetDlyLine_32f8u(const WtInvState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTInvGetDlyLine_32f16u(const WtInvState* state, float* dlyLow, float* dlyHigh);
ZepsStatus zepsWTInvGetDlyLine_32f16s(const WtInvState* state, float* dlyLow, float* dlyHigh);
/** @} */

ZEPS_END_DECLS

#endif
