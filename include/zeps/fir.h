/** @file
 *  FIR filters and their design. */
#ifndef ZEPS_FIR_H
#define ZEPS_FIR_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Objects in caller memory
 *  They may lie at any address, and cannot be moved. Filtering only reads a specification, so threads may share one.
 *  @{ */
typedef struct FirSrSpec FirSrSpec;
typedef struct FirMrSpec FirMrSpec;
typedef struct FirSparseState FirSparseState;
typedef struct FirLmsState FirLmsState;
/** @} */

/** @name Single-rate filter: sizes and Init
 *  tapsType is DataType32f, DataType64f, DataType32fc or DataType64fc. The `32f_32fc` forms have real taps on complex
 *  data. specSize is the bytes for Init, which copies the taps, and bufferSize those of each filtering call's work
 *  buffer, whatever the block length. AlgorithmAuto takes the FFT for long filters on long blocks, call by call.
 *  @return StatusOk, StatusBadLength when tapsLen < 1, StatusBadDataType, StatusNullPointer, StatusBadAlgType or
 *  StatusStateTooLarge, tested in that order.
 *  @{ */
ZepsStatus zepsFIRSRGetSize(int tapsLen, ZepsDataType tapsType, int* specSize, int* bufferSize);
ZepsStatus zepsFIRSRGetSize32f_32fc(int tapsLen, int* specSize, int* bufferSize);
ZepsStatus zepsFIRSRInit_32f(const float* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec);
ZepsStatus zepsFIRSRInit_64f(const double* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec);
ZepsStatus zepsFIRSRInit_32fc(const ZepsComplex32f* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec);
ZepsStatus zepsFIRSRInit_64fc(const ZepsComplex64f* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec);
ZepsStatus zepsFIRSRInit32f_32fc(const float* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec);
/** @} */

/** @name Single-rate filter
 *  dst[n] = sum of taps[k] * src[n - k], for numIters samples. dlySrc holds the tapsLen - 1 samples before src, oldest
 *  first, and dlyDst receives those for the next call. A null dlySrc stands for zeros and a null dlyDst is left out.
 *  dst may be src, and dlyDst may be dlySrc. The delay line is written before the outputs, so when dlyDst is dst, dst
 *  ends with the outputs; in place, when dst is dlySrc, and in the 16-bit forms it is written last, after them.
 *
 *  On the direct path an infinite or NaN sample reaches only the outputs whose taps meet it; the order of each sum
 *  follows the output's place in the block, so a stream cut into blocks gives the outputs of one call up to rounding,
 *  and the same delay line. The FFT spreads such a sample over a whole block. The 16-bit forms take a `32f` or
 *  `32fc` specification, always filter directly, round to nearest and saturate.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when numIters < 1.
 *  @{ */
ZepsStatus zepsFIRSR_32f(const float* src, float* dst, int numIters, const FirSrSpec* spec, const float* dlySrc,
                         float* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRSR_64f(const double* src, double* dst, int numIters, const FirSrSpec* spec, const double* dlySrc,
                         double* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRSR_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirSrSpec* spec,
                          const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRSR_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int numIters, const FirSrSpec* spec,
                          const ZepsComplex64f* dlySrc, ZepsComplex64f* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRSR32f_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirSrSpec* spec,
                             const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRSR_16s(const int16_t* src, int16_t* dst, int numIters, const FirSrSpec* spec, const int16_t* dlySrc,
                         int16_t* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRSR_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int numIters, const FirSrSpec* spec,
                          const ZepsComplex16s* dlySrc, ZepsComplex16s* dlyDst, uint8_t* buffer);
/** @} */

/** @name Multi-rate filter: sizes and Init
 *  The filter spreads the input over every upFactor-th position from upPhase on, filters that, and keeps every
 *  downFactor-th result from downPhase on.
 *  @return StatusOk, StatusBadFirTapCount when tapsLen < 1, StatusBadMultirateFactor, StatusBadMultiratePhase unless
 *  each phase is from 0 to below its factor, StatusNullPointer, StatusBadDataType, StatusNoMemory when 4 * upFactor *
 *  downFactor + downPhase reaches INT_MAX, or StatusStateTooLarge.
 *  @{ */
ZepsStatus zepsFIRMRGetSize(int tapsLen, int upFactor, int downFactor, ZepsDataType tapsType, int* specSize,
                            int* bufferSize);
ZepsStatus zepsFIRMRGetSize32f_32fc(int tapsLen, int upFactor, int downFactor, int* specSize, int* bufferSize);
ZepsStatus zepsFIRMRInit_32f(const float* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase,
                             FirMrSpec* spec);
ZepsStatus zepsFIRMRInit_64f(const double* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase,
                             FirMrSpec* spec);
ZepsStatus zepsFIRMRInit_32fc(const ZepsComplex32f* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                              int downPhase, FirMrSpec* spec);
ZepsStatus zepsFIRMRInit_64fc(const ZepsComplex64f* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                              int downPhase, FirMrSpec* spec);
ZepsStatus zepsFIRMRInit32f_32fc(const float* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                                 int downPhase, FirMrSpec* spec);
/** @} */

/** @name Multi-rate filter
 *  Each iteration takes downFactor inputs and gives upFactor outputs. The delay lines are as above, but hold
 *  ceil(tapsLen / upFactor) samples. dst may be src, if the array holds the longer of input and output. The last bits
 *  of the results may depend on how a stream is cut. With both factors 1 this is the single-rate filter with
 *  AlgorithmAuto, and the oldest sample of the delay line means nothing. The 16-bit forms are as above.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when numIters < 1, or StatusStateMismatch.
 *  @{ */
ZepsStatus zepsFIRMR_32f(const float* src, float* dst, int numIters, const FirMrSpec* spec, const float* dlySrc,
                         float* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRMR_64f(const double* src, double* dst, int numIters, const FirMrSpec* spec, const double* dlySrc,
                         double* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRMR_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirMrSpec* spec,
                          const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRMR_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int numIters, const FirMrSpec* spec,
                          const ZepsComplex64f* dlySrc, ZepsComplex64f* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRMR32f_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirMrSpec* spec,
                             const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRMR_16s(const int16_t* src, int16_t* dst, int numIters, const FirMrSpec* spec, const int16_t* dlySrc,
                         int16_t* dlyDst, uint8_t* buffer);
ZepsStatus zepsFIRMR_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int numIters, const FirMrSpec* spec,
                          const ZepsComplex16s* dlySrc, ZepsComplex16s* dlyDst, uint8_t* buffer);
/** @} */

/** @name Sparse filter
 *  dst[n] = sum of taps[k] * src[n - positions[k]]. The positions rise strictly from 0 or more, and the last is the
 *  order. The delay line holds `order` samples, newest first; null stands for zeros. dst must not overlap src. The
 *  results do not depend on how a stream is cut.
 *  @return StatusOk, StatusNullPointer, StatusBadFirTapCount when nzTapsLen (or the order given to the size query) is
 *  below 1, StatusBadSparseTaps, StatusStateTooLarge, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsFIRSparseGetStateSize_32f(int nzTapsLen, int order, int* size);
ZepsStatus zepsFIRSparseInit_32f(FirSparseState** state, const float* taps, const int* positions, int nzTapsLen,
                                 const float* dlyLine, uint8_t* memory);
ZepsStatus zepsFIRSparse_32f(const float* src, float* dst, int len, FirSparseState* state);
ZepsStatus zepsFIRSparseSetDlyLine_32f(FirSparseState* state, const float* dlyLine);
ZepsStatus zepsFIRSparseGetDlyLine_32f(const FirSparseState* state, float* dlyLine);
ZepsStatus zepsFIRSparseGetStateSize_32fc(int nzTapsLen, int order, int* size);
ZepsStatus zepsFIRSparseInit_32fc(FirSparseState** state, const ZepsComplex32f* taps, const int* positions,
                                  int nzTapsLen, const ZepsComplex32f* dlyLine, uint8_t* memory);
ZepsStatus zepsFIRSparse_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, FirSparseState* state);
ZepsStatus zepsFIRSparseSetDlyLine_32fc(FirSparseState* state, const ZepsComplex32f* dlyLine);
ZepsStatus zepsFIRSparseGetDlyLine_32fc(const FirSparseState* state, ZepsComplex32f* dlyLine);
/** @} */

/** @name Adaptive filter
 *  Least mean squares: dst[n] is the output y of the current taps, and then taps[k] += 2 mu (ref[n] - y) src[n - k].
 *  The delay line is a ring of tapsLen samples with the oldest at dlyIndex, which is taken modulo tapsLen, and is 0
 *  after filtering. Null taps or a null delay line stand for zeros. The results do not depend on how a stream is cut.
 *  16-bit outputs round in the thread's rounding mode and saturate, and NaN gives -32768; the taps adapt to y
 *  unrounded.
 *  @return StatusOk, StatusNullPointer, StatusBadFirTapCount when tapsLen < 1, StatusStateTooLarge, StatusBadLength
 *  when len < 1, or StatusStateMismatch.
 *  @{ */
ZepsStatus zepsFIRLMSGetStateSize_32f(int tapsLen, int dlyIndex, int* size);
ZepsStatus zepsFIRLMSInit_32f(FirLmsState** state, const float* taps, int tapsLen, const float* dlyLine, int dlyIndex,
                              uint8_t* memory);
ZepsStatus zepsFIRLMS_32f(const float* src, const float* ref, float* dst, int len, float mu, FirLmsState* state);
ZepsStatus zepsFIRLMSGetTaps_32f(const FirLmsState* state, float* taps);
ZepsStatus zepsFIRLMSSetDlyLine_32f(FirLmsState* state, const float* dlyLine, int dlyIndex);
ZepsStatus zepsFIRLMSGetDlyLine_32f(const FirLmsState* state, float* dlyLine, int* dlyIndex);
ZepsStatus zepsFIRLMSGetStateSize32f_16s(int tapsLen, int dlyIndex, int* size);
ZepsStatus zepsFIRLMSInit32f_16s(FirLmsState** state, const float* taps, int tapsLen, const int16_t* dlyLine,
                                 int dlyIndex, uint8_t* memory);
ZepsStatus zepsFIRLMS32f_16s(const int16_t* src, const int16_t* ref, int16_t* dst, int len, float mu,
                             FirLmsState* state);
ZepsStatus zepsFIRLMSGetTaps32f_16s(const FirLmsState* state, float* taps);
ZepsStatus zepsFIRLMSSetDlyLine32f_16s(FirLmsState* state, const int16_t* dlyLine, int dlyIndex);
ZepsStatus zepsFIRLMSGetDlyLine32f_16s(const FirLmsState* state, int16_t* dlyLine, int* dlyIndex);
/** @} */

/** The window of a design. Any other value applies none. */
typedef int ZepsWindowType;
enum { WinTypeBartlett = 0, WinTypeBlackmanOpt = 1, WinTypeHamming = 2, WinTypeHann = 3 };

/** @name Design
 *  Linear-phase taps by the window method. Frequencies are relative to the sampling rate, and the buffer has the size
 *  that zepsFIRGenGetBufferSize gives. A nonzero doNormal scales to a gain of 1: at frequency 0, at the Nyquist
 *  frequency for the highpass, and in the middle of the bandpass. A highpass of even length is antisymmetric, and a
 *  bandstop of even length also stops the Nyquist frequency.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when tapsLen < 5, when the buffer size exceeds INT_MAX, or
 *  unless 0 < rFreq < 0.5 and 0 < rLowFreq < rHighFreq < 0.5, or StatusDivideByZero when that gain is 0; the taps are
 *  then complete but not scaled.
 *  @{ */
ZepsStatus zepsFIRGenGetBufferSize(int tapsLen, int* size);
ZepsStatus zepsFIRGenLowpass_64f(double rFreq, double* taps, int tapsLen, ZepsWindowType winType, int doNormal,
                                 uint8_t* buffer);
ZepsStatus zepsFIRGenHighpass_64f(double rFreq, double* taps, int tapsLen, ZepsWindowType winType, int doNormal,
                                  uint8_t* buffer);
ZepsStatus zepsFIRGenBandpass_64f(double rLowFreq, double rHighFreq, double* taps, int tapsLen, ZepsWindowType winType,
                                  int doNormal, uint8_t* buffer);
ZepsStatus zepsFIRGenBandstop_64f(double rLowFreq, double rHighFreq, double* taps, int tapsLen, ZepsWindowType winType,
                                  int doNormal, uint8_t* buffer);
/** @} */

ZEPS_END_DECLS

#endif
