/** @file
 *  Element types, and the enumerations that several families share.
 *
 *  A suffix names the element type: `8u` to `64s` are the `<stdint.h>` integers, `16f`, `32f` and `64f` are ZepsHalf,
 *  float and double, a further `c` makes them complex, `24u` and `24s` are packed little-endian triples of bytes, and
 *  `1u` is a string of bits. */
#ifndef ZEPS_TYPES_H
#define ZEPS_TYPES_H

#include <stdint.h>

#include "status.h"

/** @cond */
/* clang-format off */
#ifdef __cplusplus
#define ZEPS_BEGIN_DECLS extern "C" { _Pragma("GCC visibility push(default)")
#define ZEPS_END_DECLS _Pragma("GCC visibility pop") }
#else
#define ZEPS_BEGIN_DECLS _Pragma("GCC visibility push(default)")
#define ZEPS_END_DECLS _Pragma("GCC visibility pop")
#endif
/** @endcond */

/** The bits of an IEEE half-precision number. */
typedef uint16_t ZepsHalf;

/** @name Complex elements
 *  @{ */
typedef struct ZepsComplex8s { int8_t re, im; } ZepsComplex8s;
typedef struct ZepsComplex16s { int16_t re, im; } ZepsComplex16s;
typedef struct ZepsComplex32s { int32_t re, im; } ZepsComplex32s;
typedef struct ZepsComplex64s { int64_t re, im; } ZepsComplex64s;
typedef struct ZepsComplex16f { ZepsHalf re, im; } ZepsComplex16f;
typedef struct ZepsComplex32f { float re, im; } ZepsComplex32f;
typedef struct ZepsComplex64f { double re, im; } ZepsComplex64f;
/** @} */
/* clang-format on */

/* The enumerated arguments are ints, because functions give a meaning or a status to every value. */

/** How a value becomes an integer. */
typedef int ZepsRoundMode;
enum {
  RoundZero = 0, /**< Toward zero. */
  RoundNear = 1, /**< To nearest, ties to even. */
  RoundFin = 2   /**< To nearest, ties away from zero. */
};

/** A preference for speed or accuracy. Every value other than HintFast acts as HintAccurate. */
typedef int ZepsHint;
enum { HintFast = 1, HintAccurate = 2 };

/** Names an element type to a function that serves several. */
typedef int ZepsDataType;
enum {
  DataType8u = 1,
  DataType16u = 5,
  DataType16s = 7,
  DataType32u = 9,
  DataType32s = 11,
  DataType32f = 13,
  DataType32fc = 14,
  DataType64u = 15,
  DataType64s = 17,
  DataType64f = 19,
  DataType64fc = 20,
};

/** The side of a level that a threshold acts on. */
typedef int ZepsComparison;
enum { CompareLess = 0, CompareGreater = 4 };

/** The method of a FIR filter, correlation or convolution. For a correlation, a normalization may be ORed in. */
typedef int ZepsAlgorithm;
enum {
  AlgorithmAuto = 0,   /**< Whichever is faster at the given lengths. */
  AlgorithmDirect = 1, /**< The defining sums. */
  AlgorithmFft = 2,    /**< Products of spectra. */
  NormUnscaled = 0,    /**< The plain sums. */
  NormBiased = 0x100,  /**< Divide every lag by the signal length. */
  NormUnbiased = 0x200 /**< Divide each lag by the number of its terms. */
};

/** The scaling of a transform of length N and of its inverse. */
typedef int ZepsNormFlag;
enum {
  NormForwardByN = 1, /**< The forward transform divides by N. */
  NormInverseByN = 2, /**< The inverse transform divides by N. */
  NormBySqrtN = 4,    /**< Both divide by the square root of N. */
  NormNone = 8        /**< Neither is scaled. */
};

#endif
