// What a specification holds, and the limits that choose its method.
#pragma once

#include "transform/fft/fft.hpp"

namespace q3::dft {

using fft::Direction;
using fft::Kind;
using fft::Packing;
using enum Direction;

/// All that the two precisions differ in, apart from the order of some sums.
struct Limits {
  int direct;     ///< The longest direct transform.
  int group;      ///< Where this divides the length, the largest factor may reach largestRadix instead of `direct`.
  int leaf;       ///< The longest block that runs pass by pass rather than depth first.
  int bluestein;  ///< The longest transform by convolution.
  int length;     ///< The longest length that is not a power of two.
};

template <class T>
constexpr Limits limits = sizeof(T) == 8 ? Limits{90, 2, 500, (1 << 25) - 1, (1 << 26) - 1}
                                         : Limits{50, 4, 2000, (1 << 26) - 1, (1 << 27) - 1};

constexpr int longestSmall = 16;
constexpr int largestRadix = 149;

/// Whether a factor is a prime that has no butterfly of its own.
constexpr bool isGeneric(int radix) { return radix > 16; }

enum class Method {
  Small,        ///< One straight-line kernel, up to longestSmall.
  Fft,          ///< Powers of two.
  PrimeFactor,  ///< One pass for each factor of the length.
  Direct,       ///< The defining sums, for short primes.
  Bluestein     ///< A convolution, for everything else.
};

/// A twiddled pass. In each block it joins `radix` rows, each a transform of length `rest`, column by column.
template <class T>
struct PrimeFactStep {
  int radix, rest;
  int before;              ///< The product of the radices of the earlier steps.
  int blockCount;          ///< The blocks in one leaf.
  Complex<T>* radixTable;  ///< For a generic radix.
  Complex<T>* twiddles;
};

template <class T>
struct DftEngineSpec {
  uint32_t id;  ///< Tells the kind and the precision.
  int len;
  bool fwdScaled, invScaled;
  T scale;
  ZepsHint hint;
  int workSize;

  /// Real data of an even length are transformed as half as many complex values, unless Small or Fft takes them whole.
  /// `method` and `points` describe that inner transform.
  Method method;
  int points;
  Complex<T>*fwdRecTable, *invRecTable;

  fft::FftEngineSpec<T>* fftSpec;

  Complex<T>* dirTable;

  int convLen;
  Complex<T>*chirp, *convFilter;
  DftEngineSpec* convSpec;

  /// Steps lastStep down to 0 follow the first pass, whose radix and radix table stand in step lastStep + 1.
  int lastStep;
  int* orderTable;
  PrimeFactStep<T> steps[20];

  bool scales(Direction direction) const { return direction == Forward ? fwdScaled : invScaled; }
};

}  // namespace q3::dft
