/** @file
 *  Signal generators, windows and resampling. */
#ifndef ZEPS_GENERATE_H
#define ZEPS_GENERATE_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Objects in caller memory
 *  They may lie at any address.
 *  @{ */
typedef struct RandUniformState RandUniformState;
typedef struct RandGaussState RandGaussState;
typedef struct ResamplePolyphaseSpec ResamplePolyphaseSpec;
typedef struct ResamplePolyphaseFixedSpec ResamplePolyphaseFixedSpec;
/** @} */

/** @name Uniform random values
 *  Values between low and high, both included. The sequence depends on the seed alone, not on how it is cut into calls.
 *  It is not fit for cryptography.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusStateMismatch for a state of another
 *  type.
 *  @{ */
ZepsStatus zepsRandUniformGetSize_8u(int* size);
ZepsStatus zepsRandUniformGetSize_16s(int* size);
ZepsStatus zepsRandUniformGetSize_32f(int* size);
ZepsStatus zepsRandUniformGetSize_64f(int* size);
ZepsStatus zepsRandUniformInit_8u(RandUniformState* state, uint8_t low, uint8_t high, unsigned seed);
ZepsStatus zepsRandUniformInit_16s(RandUniformState* state, int16_t low, int16_t high, unsigned seed);
ZepsStatus zepsRandUniformInit_32f(RandUniformState* state, float low, float high, unsigned seed);
ZepsStatus zepsRandUniformInit_64f(RandUniformState* state, double low, double high, unsigned seed);
ZepsStatus zepsRandUniform_8u(uint8_t* dst, int len, RandUniformState* state);
ZepsStatus zepsRandUniform_16s(int16_t* dst, int len, RandUniformState* state);
ZepsStatus zepsRandUniform_32f(float* dst, int len, RandUniformState* state);
ZepsStatus zepsRandUniform_64f(double* dst, int len, RandUniformState* state);
/** @} */

/** @name Gaussian random values
 *  As above, with a normal distribution. Integers saturate.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusStateMismatch for a state of another
 *  type.
 *  @{ */
ZepsStatus zepsRandGaussGetSize_8u(int* size);
ZepsStatus zepsRandGaussGetSize_16s(int* size);
ZepsStatus zepsRandGaussGetSize_32f(int* size);
ZepsStatus zepsRandGaussGetSize_64f(int* size);
ZepsStatus zepsRandGaussInit_8u(RandGaussState* state, uint8_t mean, uint8_t stdDev, unsigned seed);
ZepsStatus zepsRandGaussInit_16s(RandGaussState* state, int16_t mean, int16_t stdDev, unsigned seed);
ZepsStatus zepsRandGaussInit_32f(RandGaussState* state, float mean, float stdDev, unsigned seed);
ZepsStatus zepsRandGaussInit_64f(RandGaussState* state, double mean, double stdDev, unsigned seed);
ZepsStatus zepsRandGauss_8u(uint8_t* dst, int len, RandGaussState* state);
ZepsStatus zepsRandGauss_16s(int16_t* dst, int len, RandGaussState* state);
ZepsStatus zepsRandGauss_32f(float* dst, int len, RandGaussState* state);
ZepsStatus zepsRandGauss_64f(double* dst, int len, RandGaussState* state);
/** @} */

/** @name Tone
 *  dst[n] = magn * cos(2 pi rFreq n + *phase), with the sine as the imaginary part. *phase then advances to where the
 *  next call continues. HintFast runs a vector recurrence that starts afresh every 1,024 samples (2,048 for doubles);
 *  other hints run one recurrence in double precision.
 *  @return the first of StatusNullPointer for phase, StatusBadToneMagnitude when magn <= 0, StatusBadToneFrequency
 *  when rFreq < 0 or rFreq >= 0.5 (1 for complex tones), StatusBadTonePhase when *phase < 0 or *phase >= 2 pi,
 *  StatusNullPointer for dst and StatusBadLength; or StatusOk. A NaN passes these tests.
 *  @{ */
ZepsStatus zepsTone_16s(int16_t* dst, int len, int16_t magn, float rFreq, float* phase, ZepsHint hint);
ZepsStatus zepsTone_16sc(ZepsComplex16s* dst, int len, int16_t magn, float rFreq, float* phase, ZepsHint hint);
ZepsStatus zepsTone_32f(float* dst, int len, float magn, float rFreq, float* phase, ZepsHint hint);
ZepsStatus zepsTone_32fc(ZepsComplex32f* dst, int len, float magn, float rFreq, float* phase, ZepsHint hint);
ZepsStatus zepsTone_64f(double* dst, int len, double magn, double rFreq, double* phase, ZepsHint hint);
ZepsStatus zepsTone_64fc(ZepsComplex64f* dst, int len, double magn, double rFreq, double* phase, ZepsHint hint);
/** @} */

/** @name Triangle
 *  A wave that falls from magn at phase 0 to -magn at pi + asym, and rises again until 2 pi. The imaginary part is the
 *  same wave from the middle of its rising edge. *phase advances as for the tone.
 *  @return as for the tone, with the StatusBadTriangle statuses; rFreq must be below 0.5, and StatusBadTriangleAsym,
 *  when asym < -pi or asym >= pi, comes before the test of the phase.
 *  @{ */
ZepsStatus zepsTriangle_16s(int16_t* dst, int len, int16_t magn, float rFreq, float asym, float* phase);
ZepsStatus zepsTriangle_16sc(ZepsComplex16s* dst, int len, int16_t magn, float rFreq, float asym, float* phase);
ZepsStatus zepsTriangle_32f(float* dst, int len, float magn, float rFreq, float asym, float* phase);
ZepsStatus zepsTriangle_32fc(ZepsComplex32f* dst, int len, float magn, float rFreq, float asym, float* phase);
ZepsStatus zepsTriangle_64f(double* dst, int len, double magn, double rFreq, double asym, double* phase);
ZepsStatus zepsTriangle_64fc(ZepsComplex64f* dst, int len, double magn, double rFreq, double asym, double* phase);
/** @} */

/** @name Ramp
 *  dst[n] = offset + slope * n. Integers saturate and round in the current rounding mode, or halves away from zero
 *  when slope is 0; a NaN gives 0.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 1.
 *  @{ */
ZepsStatus zepsVectorSlope_8u(uint8_t* dst, int len, float offset, float slope);
ZepsStatus zepsVectorSlope_16u(uint16_t* dst, int len, float offset, float slope);
ZepsStatus zepsVectorSlope_16s(int16_t* dst, int len, float offset, float slope);
ZepsStatus zepsVectorSlope_32u(uint32_t* dst, int len, double offset, double slope);
ZepsStatus zepsVectorSlope_32s(int32_t* dst, int len, double offset, double slope);
ZepsStatus zepsVectorSlope_32f(float* dst, int len, float offset, float slope);
ZepsStatus zepsVectorSlope_64f(double* dst, int len, double offset, double slope);
/** @} */

/** @name Jaehne vector
 *  The chirp dst[n] = magn * sin(pi n^2 / (2 len)). The unsigned forms add magn and saturate. A length of 1 gives 0.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusNegativeMagnitude.
 *  @{ */
ZepsStatus zepsVectorJaehne_8u(uint8_t* dst, int len, uint8_t magn);
ZepsStatus zepsVectorJaehne_16u(uint16_t* dst, int len, uint16_t magn);
ZepsStatus zepsVectorJaehne_16s(int16_t* dst, int len, int16_t magn);
ZepsStatus zepsVectorJaehne_32s(int32_t* dst, int len, int32_t magn);
ZepsStatus zepsVectorJaehne_32f(float* dst, int len, float magn);
ZepsStatus zepsVectorJaehne_64f(double* dst, int len, double magn);
/** @} */

/** @name Bartlett window
 *  Every window multiplies src by a symmetric w(n) of the same length, leaves the centre of an odd length as it is, and
 *  saturates integers. dst may be src. This one rises in a straight line from 0 at both ends to 1 at the centre.
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 3.
 *  @{ */
ZepsStatus zepsWinBartlett_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsWinBartlett_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsWinBartlett_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsWinBartlett_16sc_I(ZepsComplex16s* srcDst, int len);
ZepsStatus zepsWinBartlett_32f(const float* src, float* dst, int len);
ZepsStatus zepsWinBartlett_32f_I(float* srcDst, int len);
ZepsStatus zepsWinBartlett_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsWinBartlett_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsWinBartlett_64f(const double* src, double* dst, int len);
ZepsStatus zepsWinBartlett_64f_I(double* srcDst, int len);
ZepsStatus zepsWinBartlett_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsWinBartlett_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Hann window
 *  w(n) = 0.5 - 0.5 cos(x), with x = 2 pi n / (len - 1).
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 3.
 *  @{ */
ZepsStatus zepsWinHann_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsWinHann_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsWinHann_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsWinHann_16sc_I(ZepsComplex16s* srcDst, int len);
ZepsStatus zepsWinHann_32f(const float* src, float* dst, int len);
ZepsStatus zepsWinHann_32f_I(float* srcDst, int len);
ZepsStatus zepsWinHann_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsWinHann_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsWinHann_64f(const double* src, double* dst, int len);
ZepsStatus zepsWinHann_64f_I(double* srcDst, int len);
ZepsStatus zepsWinHann_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsWinHann_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Hamming window
 *  w(n) = 0.54 - 0.46 cos(x).
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 3.
 *  @{ */
ZepsStatus zepsWinHamming_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsWinHamming_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsWinHamming_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsWinHamming_16sc_I(ZepsComplex16s* srcDst, int len);
ZepsStatus zepsWinHamming_32f(const float* src, float* dst, int len);
ZepsStatus zepsWinHamming_32f_I(float* srcDst, int len);
ZepsStatus zepsWinHamming_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsWinHamming_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsWinHamming_64f(const double* src, double* dst, int len);
ZepsStatus zepsWinHamming_64f_I(double* srcDst, int len);
ZepsStatus zepsWinHamming_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsWinHamming_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Blackman windows
 *  w(n) = (alpha + 1) / 2 - 0.5 cos(x) - alpha / 2 cos(2x). The standard window has alpha = -0.16, and the optimal one
 *  -0.25 / cos^2(pi / (len - 1)).
 *  @return StatusOk, StatusNullPointer, or StatusBadLength when len < 3. The optimal forms need 4, and test that first.
 *  @{ */
ZepsStatus zepsWinBlackman_16s(const int16_t* src, int16_t* dst, int len, float alpha);
ZepsStatus zepsWinBlackman_16s_I(int16_t* srcDst, int len, float alpha);
ZepsStatus zepsWinBlackman_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, float alpha);
ZepsStatus zepsWinBlackman_16sc_I(ZepsComplex16s* srcDst, int len, float alpha);
ZepsStatus zepsWinBlackman_32f(const float* src, float* dst, int len, float alpha);
ZepsStatus zepsWinBlackman_32f_I(float* srcDst, int len, float alpha);
ZepsStatus zepsWinBlackman_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float alpha);
ZepsStatus zepsWinBlackman_32fc_I(ZepsComplex32f* srcDst, int len, float alpha);
ZepsStatus zepsWinBlackman_64f(const double* src, double* dst, int len, double alpha);
ZepsStatus zepsWinBlackman_64f_I(double* srcDst, int len, double alpha);
ZepsStatus zepsWinBlackman_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double alpha);
ZepsStatus zepsWinBlackman_64fc_I(ZepsComplex64f* srcDst, int len, double alpha);
ZepsStatus zepsWinBlackmanStd_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsWinBlackmanStd_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsWinBlackmanStd_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsWinBlackmanStd_16sc_I(ZepsComplex16s* srcDst, int len);
ZepsStatus zepsWinBlackmanStd_32f(const float* src, float* dst, int len);
ZepsStatus zepsWinBlackmanStd_32f_I(float* srcDst, int len);
ZepsStatus zepsWinBlackmanStd_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsWinBlackmanStd_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsWinBlackmanStd_64f(const double* src, double* dst, int len);
ZepsStatus zepsWinBlackmanStd_64f_I(double* srcDst, int len);
ZepsStatus zepsWinBlackmanStd_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsWinBlackmanStd_64fc_I(ZepsComplex64f* srcDst, int len);
ZepsStatus zepsWinBlackmanOpt_16s(const int16_t* src, int16_t* dst, int len);
ZepsStatus zepsWinBlackmanOpt_16s_I(int16_t* srcDst, int len);
ZepsStatus zepsWinBlackmanOpt_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len);
ZepsStatus zepsWinBlackmanOpt_16sc_I(ZepsComplex16s* srcDst, int len);
ZepsStatus zepsWinBlackmanOpt_32f(const float* src, float* dst, int len);
ZepsStatus zepsWinBlackmanOpt_32f_I(float* srcDst, int len);
ZepsStatus zepsWinBlackmanOpt_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len);
ZepsStatus zepsWinBlackmanOpt_32fc_I(ZepsComplex32f* srcDst, int len);
ZepsStatus zepsWinBlackmanOpt_64f(const double* src, double* dst, int len);
ZepsStatus zepsWinBlackmanOpt_64f_I(double* srcDst, int len);
ZepsStatus zepsWinBlackmanOpt_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len);
ZepsStatus zepsWinBlackmanOpt_64fc_I(ZepsComplex64f* srcDst, int len);
/** @} */

/** @name Kaiser window
 *  w(n) = I0(alpha sqrt(n (len - 1 - n))) / I0(beta), to about five digits. Note that alpha is per sample: the usual
 *  parameter is beta = |alpha| (len - 1) / 2.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when len < 1, or StatusBadKaiserAlpha when beta exceeds 38 for
 *  single-precision data or 308 for the others.
 *  @{ */
ZepsStatus zepsWinKaiser_16s(const int16_t* src, int16_t* dst, int len, float alpha);
ZepsStatus zepsWinKaiser_16s_I(int16_t* srcDst, int len, float alpha);
ZepsStatus zepsWinKaiser_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, float alpha);
ZepsStatus zepsWinKaiser_16sc_I(ZepsComplex16s* srcDst, int len, float alpha);
ZepsStatus zepsWinKaiser_32f(const float* src, float* dst, int len, float alpha);
ZepsStatus zepsWinKaiser_32f_I(float* srcDst, int len, float alpha);
ZepsStatus zepsWinKaiser_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float alpha);
ZepsStatus zepsWinKaiser_32fc_I(ZepsComplex32f* srcDst, int len, float alpha);
ZepsStatus zepsWinKaiser_64f(const double* src, double* dst, int len, double alpha);
ZepsStatus zepsWinKaiser_64f_I(double* srcDst, int len, double alpha);
ZepsStatus zepsWinKaiser_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double alpha);
ZepsStatus zepsWinKaiser_64fc_I(ZepsComplex64f* srcDst, int len, double alpha);
/** @} */

/** @name Up- and down-sampling
 *  Neither filters, and the arrays must not overlap. Up: each sample becomes `factor` outputs, all zero but the one at
 *  *phase. Down: keeps src[*phase], src[*phase + factor], ..., and sets *phase for the next block. *dstLen receives the
 *  number of outputs.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when srcLen < 1, StatusBadSampleFactor when factor < 1, or
 *  StatusBadSamplePhase unless 0 <= *phase < factor.
 *  @{ */
ZepsStatus zepsSampleUp_16s(const int16_t* src, int srcLen, int16_t* dst, int* dstLen, int factor, int* phase);
ZepsStatus zepsSampleUp_16sc(const ZepsComplex16s* src, int srcLen, ZepsComplex16s* dst, int* dstLen, int factor,
                             int* phase);
ZepsStatus zepsSampleUp_32f(const float* src, int srcLen, float* dst, int* dstLen, int factor, int* phase);
ZepsStatus zepsSampleUp_32fc(const ZepsComplex32f* src, int srcLen, ZepsComplex32f* dst, int* dstLen, int factor,
                             int* phase);
ZepsStatus zepsSampleUp_64f(const double* src, int srcLen, double* dst, int* dstLen, int factor, int* phase);
ZepsStatus zepsSampleUp_64fc(const ZepsComplex64f* src, int srcLen, ZepsComplex64f* dst, int* dstLen, int factor,
                             int* phase);
ZepsStatus zepsSampleDown_16s(const int16_t* src, int srcLen, int16_t* dst, int* dstLen, int factor, int* phase);
ZepsStatus zepsSampleDown_16sc(const ZepsComplex16s* src, int srcLen, ZepsComplex16s* dst, int* dstLen, int factor,
                               int* phase);
ZepsStatus zepsSampleDown_32f(const float* src, int srcLen, float* dst, int* dstLen, int factor, int* phase);
ZepsStatus zepsSampleDown_32fc(const ZepsComplex32f* src, int srcLen, ZepsComplex32f* dst, int* dstLen, int factor,
                               int* phase);
ZepsStatus zepsSampleDown_64f(const double* src, int srcLen, double* dst, int* dstLen, int factor, int* phase);
ZepsStatus zepsSampleDown_64fc(const ZepsComplex64f* src, int srcLen, ZepsComplex64f* dst, int* dstLen, int factor,
                               int* phase);
/** @} */

/** @name Resampling by any ratio
 *  The filter is a sinc, `window` input samples wide, with its edge at `cutoff` (above 0, up to 1) times the Nyquist
 *  frequency, under a Kaiser window of parameter `alpha` (1 to 713). It is tabulated at pointsPerSample. 16-bit data
 *  get 16-bit taps unless the hint is HintAccurate.
 *
 *  A call writes gain times the signal at *time, *time + 1 / factor, ..., while that is below trunc(*time) + len;
 *  src[k] lies at time k. It stores the next time and the number of outputs, at most ceil(len * factor) + 1 from a time
 *  of 0 or more. Each output reads the samples within window / 2 + 1 / pointsPerSample of its time, or that distance
 *  divided by a factor below 1, and the caller must make them readable even before src or beyond len.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when pointsPerSample, len or factor is not positive, or
 *  StatusBadArgument for a parameter, time or count out of range.
 *  @{ */
ZepsStatus zepsResamplePolyphaseGetSize_16s(float window, int pointsPerSample, int* size, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseGetSize_32f(float window, int pointsPerSample, int* size, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseInit_16s(float window, int pointsPerSample, float cutoff, float alpha,
                                         ResamplePolyphaseSpec* spec, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseInit_32f(float window, int pointsPerSample, float cutoff, float alpha,
                                         ResamplePolyphaseSpec* spec, ZepsHint hint);
ZepsStatus zepsResamplePolyphase_16s(const int16_t* src, int len, int16_t* dst, double factor, float gain, double* time,
                                     int* outLen, const ResamplePolyphaseSpec* spec);
ZepsStatus zepsResamplePolyphase_32f(const float* src, int len, float* dst, double factor, float gain, double* time,
                                     int* outLen, const ResamplePolyphaseSpec* spec);
/** @} */

/** @name Resampling by a fixed ratio
 *  As above, with a bank of precomputed filters. The size query also reports filterLen rounded up to a multiple of 4,
 *  and the number of filters: outRate in lowest terms. `cutoff` refers to the lower rate. HintAccurate sums in double
 *  precision.
 *
 *  *time must not be negative. A call writes at most ceil(len * outRate / inRate) outputs, and reads from roundedLen /
 *  2 samples before trunc(*time) to as many after the block.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when a rate or length is below 1, or StatusBadArgument for a
 *  parameter, size, time or count out of range.
 *  @{ */
ZepsStatus zepsResamplePolyphaseFixedGetSize_16s(int inRate, int outRate, int filterLen, int* size, int* roundedLen,
                                                 int* numFilters, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseFixedGetSize_32f(int inRate, int outRate, int filterLen, int* size, int* roundedLen,
                                                 int* numFilters, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseFixedInit_16s(int inRate, int outRate, int filterLen, float cutoff, float alpha,
                                              ResamplePolyphaseFixedSpec* spec, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseFixedInit_32f(int inRate, int outRate, int filterLen, float cutoff, float alpha,
                                              ResamplePolyphaseFixedSpec* spec, ZepsHint hint);
ZepsStatus zepsResamplePolyphaseFixed_16s(const int16_t* src, int len, int16_t* dst, float gain, double* time,
                                          int* outLen, const ResamplePolyphaseFixedSpec* spec);
ZepsStatus zepsResamplePolyphaseFixed_32f(const float* src, int len, float* dst, float gain, double* time, int* outLen,
                                          const ResamplePolyphaseFixedSpec* spec);
/** @} */

/** @name The filters of a fixed ratio
 *  Read or replace the first numFilters filters. Filter 0 has one tap more than the others, so filter k >= 1 starts at
 *  k * step + 1, and with step = roundedLen they lie back to back. A step equal to the bank's own, roundedLen + 4 (for
 *  16-bit taps, roundedLen + 1 rounded up to a multiple of 8), copies whole rows that start at k * step. 16-bit taps
 *  are in units of 2^-14.
 *  @return StatusOk, StatusNullPointer, StatusBadLength when step or numFilters is below 1, or StatusBadArgument when
 *  the bank has fewer filters or taps of another type.
 *  @{ */
ZepsStatus zepsResamplePolyphaseGetFixedFilter_16s(int16_t* filters, int step, int numFilters,
                                                   const ResamplePolyphaseFixedSpec* spec);
ZepsStatus zepsResamplePolyphaseGetFixedFilter_32f(float* filters, int step, int numFilters,
                                                   const ResamplePolyphaseFixedSpec* spec);
ZepsStatus zepsResamplePolyphaseSetFixedFilter_16s(const int16_t* filters, int step, int numFilters,
                                                   ResamplePolyphaseFixedSpec* spec);
ZepsStatus zepsResamplePolyphaseSetFixedFilter_32f(const float* filters, int step, int numFilters,
                                                   ResamplePolyphaseFixedSpec* spec);
/** @} */

ZEPS_END_DECLS

#endif
