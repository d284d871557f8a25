/** @file
 *  The status that functions return. */
#ifndef ZEPS_STATUS_H
#define ZEPS_STATUS_H

/** 0 is success. A negative value is an error: nothing was written, unless the function says otherwise. A positive
 *  value is a warning about the data: the results are complete.
 *
 *  Functions check their pointers first, then the length, then other values, then an object's kind, and return the
 *  first failure. */
typedef enum ZepsStatus {
  StatusOk = 0, /**< Success. */

  StatusTransformFailed = -2,        /**< The transform could not be set up or run. */
  StatusSizeOverflow = -4,           /**< A buffer size does not fit a signed 64-bit integer. */
  StatusBadArgument = -5,            /**< An argument has a value that the function does not accept. */
  StatusBadLength = -6,              /**< A length is below 1, or a transform length is out of range. */
  StatusBadZeroCrossingType = -7,    /**< The zero-crossing type is not one of the accepted codes. */
  StatusNullPointer = -8,            /**< A required pointer is null. */
  StatusNoMemory = -9,               /**< The memory that an object needs does not fit the size range. */
  StatusDivideByZero = -10,          /**< A constant divisor or a leading tap is zero. */
  StatusStateMismatch = -13,         /**< The object is not of the kind that the function expects. */
  StatusBadRoundMode = -14,          /**< The rounding-mode argument is not 0, 1 or 2. */
  StatusBadStep = -16,               /**< A step is below 1. */
  StatusBadFftOrder = -17,           /**< The FFT order is out of range. */
  StatusBadNormFlag = -18,           /**< The normalization flag is not one of the accepted flags. */
  StatusBadLevelOrder = -19,         /**< The lower threshold level is above the upper one. */
  StatusNegativeLevel = -20,         /**< A threshold level that must not be negative is negative. */
  StatusBadIirOrder = -25,           /**< The IIR order is below 1. */
  StatusBadFirTapCount = -26,        /**< The FIR tap count is below 1. */
  StatusBadRelFrequency = -27,       /**< A relative frequency is out of range. */
  StatusBadMultiratePhase = -28,     /**< A multi-rate phase is out of range. */
  StatusBadMultirateFactor = -29,    /**< A multi-rate factor is below 1. */
  StatusBadSamplePhase = -30,        /**< A sampling phase is out of range. */
  StatusBadSampleFactor = -31,       /**< A sampling factor is below 1. */
  StatusBadShift = -32,              /**< A shift count is negative. */
  StatusBadMaskSize = -33,           /**< A mask or window size is not accepted. */
  StatusBadWaveletOffset = -35,      /**< A wavelet filter offset is out of range. */
  StatusNegativeMagnitude = -38,     /**< A magnitude is negative. */
  StatusBadKaiserAlpha = -39,        /**< The Kaiser window parameter is too large for the length. */
  StatusBadTriangleAsym = -40,       /**< The triangle asymmetry is out of range. */
  StatusBadTrianglePhase = -41,      /**< The triangle phase is out of range. */
  StatusBadTriangleFrequency = -42,  /**< The triangle frequency is out of range. */
  StatusBadTriangleMagnitude = -43,  /**< The triangle magnitude is out of range. */
  StatusBadTonePhase = -44,          /**< The tone phase is out of range. */
  StatusBadToneFrequency = -45,      /**< The tone frequency is out of range. */
  StatusBadToneMagnitude = -46,      /**< The tone magnitude is out of range. */
  StatusBadChannelCount = -47,       /**< The number of channels is below 1. */
  StatusBadChannelCountP = -53,      /**< The number of channels is below 1 (zepsIIR_32f_P). */
  StatusBadDataType = -59,           /**< A data-type code argument is not one the function accepts. */
  StatusBadSparseTaps = -194,        /**< Sparse tap positions are not accepted. */
  StatusBadDesignOrder = -206,       /**< The filter design order is out of range. */
  StatusBadCutoff = -208,            /**< The design cutoff frequency is out of range. */
  StatusBadPassbandDeviation = -209, /**< The passband deviation of a Chebyshev design is out of range. */
  StatusRoundModeUnsupported = -213, /**< A rounding mode that the function does not support. */
  StatusBadAlgType = -228,           /**< The algorithm-type argument is not accepted. */
  StatusStateTooLarge = -232,        /**< A computed state size does not fit 32 bits. */
  StatusInputTooShort = -234,        /**< The input is too short for the filter. */

  StatusDivByZeroWarning = 2, /**< A divisor was zero; the function defines the result. */
  StatusSqrtNegative = 3,     /**< A square root of a negative value was met. */
  StatusInvZeroWarning = 4,   /**< An inverse threshold with level 0 met a zero element. */
  StatusEvenMask = 5,         /**< An even median mask size was met and reduced by one. */
  StatusLogZero = 7,          /**< A logarithm of zero was met. */
  StatusLogNegative = 8,      /**< A logarithm of a negative value was met. */
  StatusNonFinite = 9,        /**< An element whose magnitude is not finite was met. */
  StatusOverflow = 12,        /**< An element overflowed in the exponential. */
  StatusUnderflow = 17        /**< An element underflowed in the exponential. */
} ZepsStatus;

#endif
