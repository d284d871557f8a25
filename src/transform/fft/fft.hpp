// The power-of-two FFT engine, as other areas see it. T is float or double throughout.
//
// Ask getSize(), provide the three blocks at any address, call init(), then run any number of transforms. A built
// specification is only read, so threads may share it. It holds pointers into itself and cannot be moved.
//
// Also for other areas: the kernels cFft, crFft and rFft, which need no specification, and fromPerm() and toPerm().
#pragma once

#include "transform/fft/fixed_complex.hpp"
#include "transform/fft/fixed_real.hpp"
#include "transform/fft/packed_spectrum.hpp"

namespace q3::fft {

/// The data that a specification transforms.
enum class Kind { Complex, Split, Real };

constexpr bool isNormFlag(ZepsNormFlag flag) {
  return flag == NormForwardByN || flag == NormInverseByN || flag == NormBySqrtN || flag == NormNone;
}

/// The order at which the data take 2 GiB.
template <class T>
constexpr int highestOrder(Kind kind) {
  return (sizeof(T) == 4 ? 28 : 27) + (kind == Kind::Real);
}

template <class T>
struct FftEngineSpec {
  uint32_t identifier;  ///< Tells the kind and the precision.
  int order;            ///< log2 of the length; for real data, of the number of reals.
  int fwdScaled, invScaled;
  T scale;
  ZepsHint hint;
  int workSize;  ///< Bytes, without the slack for alignment.
  uint32_t* bitRevTable;
  T* twiddles;  ///< Of the whole transform, or of a large transform's leaves.
  T* realRecTwiddles;
  T* ccsRecTwiddles;
  T* stepTwiddles[3];  ///< For each level of a large transform.
};

/// The bytes of the specification, the init buffer and the work buffer for 2^order points.
template <class T>
ZepsStatus getSize(Kind kind, int order, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize);

/// Builds a specification at the first multiple of 64 in specMemory. initBuffer is needed from order 11 on, and only
/// during this call.
template <class T>
ZepsStatus init(Kind kind, FftEngineSpec<T>** spec, int order, ZepsNormFlag flag, ZepsHint hint, void* specMemory,
                void* initBuffer);

/// The work size that getSize() reported for a specification. StatusStateMismatch if it is not of this kind.
template <class T>
ZepsStatus getBufSize(Kind kind, const FftEngineSpec<T>* spec, int* workSize);

// The transforms scale as the specification's flag asks, and dst may be src. They check only that `work` is not null
// where the work size is above 0.
//
// A transform of a few points takes a few nanoseconds, and a path that straddles one more line of code costs a good
// part of that. So the transforms, like the fixed kernels they call, start a 64-byte line, which holds their whole
// short road.

template <Direction direction, class T>
[[gnu::aligned(64)]] ZepsStatus cToC(const Complex<T>* src, Complex<T>* dst, const FftEngineSpec<T>* spec,
                                     uint8_t* work);

template <Direction direction, class T>
[[gnu::aligned(64)]] ZepsStatus splitCToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                                          const FftEngineSpec<T>* spec, uint8_t* work);

/// Forward, from reals to a packed spectrum.
template <Packing packing, class T>
[[gnu::aligned(64)]] ZepsStatus rToPacked(const T* src, T* dst, const FftEngineSpec<T>* spec, uint8_t* work);

/// Inverse, from a packed spectrum to reals.
template <Packing packing, class T>
[[gnu::aligned(64)]] ZepsStatus packedToR(const T* src, T* dst, const FftEngineSpec<T>* spec, uint8_t* work);

}  // namespace q3::fft
