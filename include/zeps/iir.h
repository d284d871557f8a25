/** @file
 *  IIR filters and their design.
 *
 *  A name with two types gives that of the taps first, and that of the data last: zepsIIR64f_32f() filters floats with
 *  double taps. The arithmetic and the delay line have the type of the taps. */
#ifndef ZEPS_IIR_H
#define ZEPS_IIR_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** A filter and its memory of a stream. It lies in the buffer given to Init, cannot be moved or copied, and serves one
 *  call at a time. Init takes any taps, stable or not, without a trap, and leaves the thread's floating-point flags and
 *  masks as it found them. */
typedef struct IirState IirState;

/** The same for a sparse filter. No function can tell if it is given anything else. */
typedef struct ZepsIirSparseState ZepsIirSparseState;

/** The analog prototype of a design. */
typedef int ZepsIirFilterType;
enum {
  FilterTypeButterworth = 0, /**< As flat as possible. */
  FilterTypeChebyshev1 = 1   /**< Steeper, with equal ripples in the passband. */
};

/** @name State sizes
 *  The bytes that the Init function of the same name needs, at any alignment.
 *  @return StatusOk, StatusNullPointer, StatusBadIirOrder when order or numBq is below 1, or StatusStateTooLarge.
 *  @{ */
ZepsStatus zepsIIRGetStateSize_32f(int order, int* size);
ZepsStatus zepsIIRGetStateSize_32fc(int order, int* size);
ZepsStatus zepsIIRGetStateSize_64f(int order, int* size);
ZepsStatus zepsIIRGetStateSize_64fc(int order, int* size);
ZepsStatus zepsIIRGetStateSize64f_32f(int order, int* size);
ZepsStatus zepsIIRGetStateSize64fc_32fc(int order, int* size);
ZepsStatus zepsIIRGetStateSize32f_16s(int order, int* size);
ZepsStatus zepsIIRGetStateSize32fc_16sc(int order, int* size);
ZepsStatus zepsIIRGetStateSize64f_16s(int order, int* size);
ZepsStatus zepsIIRGetStateSize64fc_16sc(int order, int* size);
ZepsStatus zepsIIRGetStateSize64f_32s(int order, int* size);
ZepsStatus zepsIIRGetStateSize64fc_32sc(int order, int* size);
ZepsStatus zepsIIRGetStateSize_BiQuad_32f(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize_BiQuad_32fc(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize_BiQuad_64f(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize_BiQuad_64fc(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64f_BiQuad_32f(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64fc_BiQuad_32fc(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize32f_BiQuad_16s(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize32fc_BiQuad_16sc(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64f_BiQuad_16s(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64fc_BiQuad_16sc(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64f_BiQuad_32s(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64fc_BiQuad_32sc(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize_BiQuad_DF1_32f(int numBq, int* size);
ZepsStatus zepsIIRGetStateSize64f_BiQuad_DF1_32s(int numBq, int* size);
/** @} */

/** @name Filters of any order
 *  Builds in buffer the state of a0 y[n] + ... + aN y[n-N] = b0 x[n] + ... + bN x[n-N], with N = order, in transposed
 *  direct form II. taps holds b0 to bN, then a0 to aN; each is multiplied by the rounded 1 / a0. dlyLine holds
 *  N values, or is null for zeros. Narrow filters of high order are far more accurate as biquads.
 *  @return StatusOk, StatusNullPointer, StatusBadIirOrder, StatusStateTooLarge, or StatusDivideByZero when a0 is 0.
 *  *state has then been stored, but must not be used for filtering.
 *  @{ */
ZepsStatus zepsIIRInit_32f(IirState** state, const float* taps, int order, const float* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit_32fc(IirState** state, const ZepsComplex32f* taps, int order, const ZepsComplex32f* dlyLine,
                            uint8_t* buffer);
ZepsStatus zepsIIRInit_64f(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit_64fc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                            uint8_t* buffer);
ZepsStatus zepsIIRInit64f_32f(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit64fc_32fc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                                uint8_t* buffer);
ZepsStatus zepsIIRInit32f_16s(IirState** state, const float* taps, int order, const float* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit32fc_16sc(IirState** state, const ZepsComplex32f* taps, int order, const ZepsComplex32f* dlyLine,
                                uint8_t* buffer);
ZepsStatus zepsIIRInit64f_16s(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit64fc_16sc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                                uint8_t* buffer);
ZepsStatus zepsIIRInit64f_32s(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit64fc_32sc(IirState** state, const ZepsComplex64f* taps, int order, const ZepsComplex64f* dlyLine,
                                uint8_t* buffer);
/** @} */

/** @name Cascades of biquads
 *  As above, for numBq sections of order 2 in series. For each section, taps holds b0, b1, b2, a0, a1, a2 and dlyLine
 *  two values. A b0 of 0 gives StatusDivideByZero too.
 *  @{ */
ZepsStatus zepsIIRInit_BiQuad_32f(IirState** state, const float* taps, int numBq, const float* dlyLine,
                                  uint8_t* buffer);
ZepsStatus zepsIIRInit_BiQuad_32fc(IirState** state, const ZepsComplex32f* taps, int numBq,
                                   const ZepsComplex32f* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit_BiQuad_64f(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                  uint8_t* buffer);
ZepsStatus zepsIIRInit_BiQuad_64fc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                   const ZepsComplex64f* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit64f_BiQuad_32f(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                     uint8_t* buffer);
ZepsStatus zepsIIRInit64fc_BiQuad_32fc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                       const ZepsComplex64f* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit32f_BiQuad_16s(IirState** state, const float* taps, int numBq, const float* dlyLine,
                                     uint8_t* buffer);
ZepsStatus zepsIIRInit32fc_BiQuad_16sc(IirState** state, const ZepsComplex32f* taps, int numBq,
                                       const ZepsComplex32f* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit64f_BiQuad_16s(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                     uint8_t* buffer);
ZepsStatus zepsIIRInit64fc_BiQuad_16sc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                       const ZepsComplex64f* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRInit64f_BiQuad_32s(IirState** state, const double* taps, int numBq, const double* dlyLine,
                                     uint8_t* buffer);
ZepsStatus zepsIIRInit64fc_BiQuad_32sc(IirState** state, const ZepsComplex64f* taps, int numBq,
                                       const ZepsComplex64f* dlyLine, uint8_t* buffer);
/** @} */

/** @name Cascades of biquads in direct form I
 *  As above, but dlyLine holds x[n-2], x[n-1], y[n-2], y[n-1] for each section.
 *
 *  The 32f form accepts a b0 of 0, and rounds every operation of b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] -
 *  a2 y[n-2] from left to right.
 *  @{ */
ZepsStatus zepsIIRInit_BiQuad_DF1_32f(IirState** state, const float* taps, int numBq, const float* dlyLine,
                                      uint8_t* buffer);
ZepsStatus zepsIIRInit64f_BiQuad_DF1_32s(IirState** state, const double* taps, int numBq, const int32_t* dlyLine,
                                         uint8_t* buffer);
/** @} */

/** @name Delay lines
 *  Replace or read, between any two calls, the memory of a state of the same types, laid out as for its Init. Setting a
 *  null dlyLine clears it.
 *
 *  A 32s state in direct form I has its own pair. It keeps doubles, which the getter rounds to nearest and saturates.
 *  @return StatusOk, StatusNullPointer or StatusStateMismatch.
 *  @{ */
ZepsStatus zepsIIRSetDlyLine_32f(IirState* state, const float* dlyLine);
ZepsStatus zepsIIRSetDlyLine_32fc(IirState* state, const ZepsComplex32f* dlyLine);
ZepsStatus zepsIIRSetDlyLine_64f(IirState* state, const double* dlyLine);
ZepsStatus zepsIIRSetDlyLine_64fc(IirState* state, const ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRSetDlyLine64f_32f(IirState* state, const double* dlyLine);
ZepsStatus zepsIIRSetDlyLine64fc_32fc(IirState* state, const ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRSetDlyLine32f_16s(IirState* state, const float* dlyLine);
ZepsStatus zepsIIRSetDlyLine32fc_16sc(IirState* state, const ZepsComplex32f* dlyLine);
ZepsStatus zepsIIRSetDlyLine64f_16s(IirState* state, const double* dlyLine);
ZepsStatus zepsIIRSetDlyLine64fc_16sc(IirState* state, const ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRSetDlyLine64f_32s(IirState* state, const double* dlyLine);
ZepsStatus zepsIIRSetDlyLine64fc_32sc(IirState* state, const ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRSetDlyLine64f_DF1_32s(IirState* state, const int32_t* dlyLine);
ZepsStatus zepsIIRGetDlyLine_32f(const IirState* state, float* dlyLine);
ZepsStatus zepsIIRGetDlyLine_32fc(const IirState* state, ZepsComplex32f* dlyLine);
ZepsStatus zepsIIRGetDlyLine_64f(const IirState* state, double* dlyLine);
ZepsStatus zepsIIRGetDlyLine_64fc(const IirState* state, ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRGetDlyLine64f_32f(const IirState* state, double* dlyLine);
ZepsStatus zepsIIRGetDlyLine64fc_32fc(const IirState* state, ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRGetDlyLine32f_16s(const IirState* state, float* dlyLine);
ZepsStatus zepsIIRGetDlyLine32fc_16sc(const IirState* state, ZepsComplex32f* dlyLine);
ZepsStatus zepsIIRGetDlyLine64f_16s(const IirState* state, double* dlyLine);
ZepsStatus zepsIIRGetDlyLine64fc_16sc(const IirState* state, ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRGetDlyLine64f_32s(const IirState* state, double* dlyLine);
ZepsStatus zepsIIRGetDlyLine64fc_32sc(const IirState* state, ZepsComplex64f* dlyLine);
ZepsStatus zepsIIRGetDlyLine64f_DF1_32s(const IirState* state, int32_t* dlyLine);
/** @} */

/** @name Filtering
 *  Filters the next len samples of a stream with a state of the same types and of any structure. dst may be src.
 *
 *  How a stream is cut into calls can change the last bits of the outputs. It never does for orders 1 to 8 on data of
 *  the taps' type, nor for 32f in direct form I. An infinite or NaN input affects no earlier output.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusStateMismatch.
 *  @{ */
ZepsStatus zepsIIR_32f(const float* src, float* dst, int len, IirState* state);
ZepsStatus zepsIIR_32f_I(float* srcDst, int len, IirState* state);
ZepsStatus zepsIIR_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, IirState* state);
ZepsStatus zepsIIR_32fc_I(ZepsComplex32f* srcDst, int len, IirState* state);
ZepsStatus zepsIIR_64f(const double* src, double* dst, int len, IirState* state);
ZepsStatus zepsIIR_64f_I(double* srcDst, int len, IirState* state);
ZepsStatus zepsIIR_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, IirState* state);
ZepsStatus zepsIIR_64fc_I(ZepsComplex64f* srcDst, int len, IirState* state);
ZepsStatus zepsIIR64f_32f(const float* src, float* dst, int len, IirState* state);
ZepsStatus zepsIIR64f_32f_I(float* srcDst, int len, IirState* state);
ZepsStatus zepsIIR64fc_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, IirState* state);
ZepsStatus zepsIIR64fc_32fc_I(ZepsComplex32f* srcDst, int len, IirState* state);
/** @} */

/** @name Filtering integers
 *  As above, with dst[n] = saturate(round(y[n] * 2^-scaleFactor)) in the thread's rounding mode. NaN gives the largest
 *  integer. Scaling, rounding and saturation never feed back into the filter.
 *  @{ */
ZepsStatus zepsIIR32f_16s_Sfs(const int16_t* src, int16_t* dst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR32f_16s_ISfs(int16_t* srcDst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR32fc_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, IirState* state,
                                int scaleFactor);
ZepsStatus zepsIIR32fc_16sc_ISfs(ZepsComplex16s* srcDst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR64f_16s_Sfs(const int16_t* src, int16_t* dst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR64f_16s_ISfs(int16_t* srcDst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR64fc_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, IirState* state,
                                int scaleFactor);
ZepsStatus zepsIIR64fc_16sc_ISfs(ZepsComplex16s* srcDst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR64f_32s_Sfs(const int32_t* src, int32_t* dst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR64f_32s_ISfs(int32_t* srcDst, int len, IirState* state, int scaleFactor);
ZepsStatus zepsIIR64fc_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s* dst, int len, IirState* state,
                                int scaleFactor);
ZepsStatus zepsIIR64fc_32sc_ISfs(ZepsComplex32s* srcDst, int len, IirState* state, int scaleFactor);
/** @} */

/** @name Filtering several channels
 *  Filters len samples of each channel in turn, with its own state and scale factor. All states must have the same
 *  structure; the 32f forms take cascades only.
 *  @return StatusOk, StatusNullPointer, StatusBadLength, StatusBadChannelCountP (32f) or StatusBadChannelCount (32s)
 *  when channels < 1, or StatusStateMismatch. If one channel is at fault, those before it have been filtered.
 *  @{ */
ZepsStatus zepsIIR_32f_P(const float* const* src, float* const* dst, int len, int channels, IirState* const* states);
ZepsStatus zepsIIR_32f_IP(float* const* srcDst, int len, int channels, IirState* const* states);
ZepsStatus zepsIIR64f_32s_PSfs(const int32_t* const* src, int32_t* const* dst, int len, int channels,
                               IirState* const* states, const int* scaleFactors);
ZepsStatus zepsIIR64f_32s_IPSfs(int32_t* const* srcDst, int len, int channels, IirState* const* states,
                                const int* scaleFactors);
/** @} */

/** @name Zero-phase states
 *  As for a filter of any order. The delay line is that for a signal that starts at 1: filtering multiplies it by the
 *  first sample. A null dlyLine selects the filter's steady state. Any other serves the forward pass of one call only.
 *  @return as the plain functions do. Init also gives StatusDivideByZero when a0 to aN sum to 0.
 *  @{ */
ZepsStatus zepsIIRIIRGetStateSize_32f(int order, int* size);
ZepsStatus zepsIIRIIRGetStateSize_64f(int order, int* size);
ZepsStatus zepsIIRIIRGetStateSize64f_32f(int order, int* size);
ZepsStatus zepsIIRIIRInit_32f(IirState** state, const float* taps, int order, const float* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRIIRInit_64f(IirState** state, const double* taps, int order, const double* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRIIRInit64f_32f(IirState** state, const double* taps, int order, const double* dlyLine,
                                 uint8_t* buffer);
ZepsStatus zepsIIRIIRSetDlyLine_32f(IirState* state, const float* dlyLine);
ZepsStatus zepsIIRIIRSetDlyLine_64f(IirState* state, const double* dlyLine);
ZepsStatus zepsIIRIIRSetDlyLine64f_32f(IirState* state, const double* dlyLine);
ZepsStatus zepsIIRIIRGetDlyLine_32f(const IirState* state, float* dlyLine);
ZepsStatus zepsIIRIIRGetDlyLine_64f(const IirState* state, double* dlyLine);
ZepsStatus zepsIIRIIRGetDlyLine64f_32f(const IirState* state, double* dlyLine);
/** @} */

/** @name Zero-phase filtering
 *  Filters a whole signal forward and then backward, which cancels the phase shift and squares the magnitude response.
 *  Against transients, each end is first extended by an odd reflection of 3 * order samples. dst may be src.
 *  @return StatusOk, StatusNullPointer, StatusStateMismatch unless a zero-phase Init built the state, or
 *  StatusInputTooShort when len <= 3 * order.
 *  @{ */
ZepsStatus zepsIIRIIR_32f(const float* src, float* dst, int len, IirState* state);
ZepsStatus zepsIIRIIR_32f_I(float* srcDst, int len, IirState* state);
ZepsStatus zepsIIRIIR_64f(const double* src, double* dst, int len, IirState* state);
ZepsStatus zepsIIRIIR_64f_I(double* srcDst, int len, IirState* state);
ZepsStatus zepsIIRIIR64f_32f(const float* src, float* dst, int len, IirState* state);
ZepsStatus zepsIIRIIR64f_32f_I(float* srcDst, int len, IirState* state);
/** @} */

/** @name Sparse filters
 *  y[n] = the sum of b[j] x[n - p[j]] over nFir taps, plus the sum of a[j] y[n - q[j]] over nIir taps. Note the sign.
 *  The terms are added in that order with fused multiply-add, each sum from its largest delay down, so outputs do not
 *  depend on how a stream is cut into calls. src and dst must not overlap.
 *
 *  taps holds b, then a, and positions p, then q. Both increase strictly, p from 0 or more to firLastPos and q from
 *  1 or more to iirLastPos. dlyLine holds x[-1] to x[-firLastPos], then y[-1] to y[-iirLastPos], or is null for zeros.
 *  @return StatusOk, StatusNullPointer, StatusBadLength, StatusBadIirOrder when nFir or nIir is below 1 (the size query
 *  accepts nIir = 0), StatusBadSparseTaps for other positions, or StatusStateTooLarge.
 *  @{ */
ZepsStatus zepsIIRSparseGetStateSize_32f(int nFir, int nIir, int firLastPos, int iirLastPos, int* size);
ZepsStatus zepsIIRSparseInit_32f(ZepsIirSparseState** state, const float* taps, const int32_t* positions, int nFir,
                                 int nIir, const float* dlyLine, uint8_t* buffer);
ZepsStatus zepsIIRSparse_32f(const float* src, float* dst, int len, ZepsIirSparseState* state);
/** @} */

/** @name Design
 *  Writes the 2 * (order + 1) taps of a filter of order 1 to 12, as the Init functions take them, with a0 = 1.
 *  buffer is scratch of the reported size, at any alignment.
 *
 *  rFreq, in cycles per sample, lies strictly between 0 and 0.5. It is the half-power point of a Butterworth filter,
 *  which ignores rp. For a Chebyshev filter it is the edge of a passband that ripples between 0 and -rp dB, with
 *  0 < rp <= 29.
 *  @return StatusOk, StatusNullPointer, StatusBadCutoff, StatusBadDesignOrder, StatusBadArgument for an unknown
 *  filterType, or StatusBadPassbandDeviation, also for an rp below about 5e-16.
 *  @{ */
ZepsStatus zepsIIRGenGetBufferSize(int order, int* size);
ZepsStatus zepsIIRGenLowpass_64f(double rFreq, double rp, int order, double* taps, ZepsIirFilterType filterType,
                                 uint8_t* buffer);
ZepsStatus zepsIIRGenHighpass_64f(double rFreq, double rp, int order, double* taps, ZepsIirFilterType filterType,
                                  uint8_t* buffer);
/** @} */

ZEPS_END_DECLS

#endif
