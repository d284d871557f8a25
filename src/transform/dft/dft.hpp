// The DFT engine for any length, as other areas see it. T is float or double throughout.
//
// Ask getSize(), provide the three blocks, call init(), then run any number of transforms. A built specification is
// only read, so threads may share it. It holds pointers into itself and cannot be moved.
#pragma once

#include "transform/dft/dft_spec.hpp"

namespace q3::dft {

/// The bytes of the specification, the init buffer and the work buffer. Each that is not 0 includes 64 for alignment.
template <class T>
ZepsStatus getSize(Kind kind, int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize);

/// Builds a specification at `spec`, which the caller has aligned to 64 bytes. initBuffer may lie at any address, and
/// is needed only during this call.
template <class T>
ZepsStatus init(Kind kind, DftEngineSpec<T>* spec, int len, ZepsNormFlag flag, ZepsHint hint, void* initBuffer);

// The transforms scale as the specification's flag asks, and dst may be src. They check only that `work` is not null
// where the work size is above 0. Factors above 13 take up to 12 KiB of stack.

template <Direction direction, class T>
ZepsStatus cToC(const Complex<T>* src, Complex<T>* dst, const DftEngineSpec<T>* spec, uint8_t* work);

template <Direction direction, class T>
ZepsStatus splitCToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const DftEngineSpec<T>* spec, uint8_t* work);

/// Forward, from reals to a packed spectrum.
template <Packing packing, class T>
ZepsStatus rToPacked(const T* src, T* dst, const DftEngineSpec<T>* spec, uint8_t* work);

/// Inverse, from a packed spectrum to reals.
template <Packing packing, class T>
ZepsStatus packedToR(const T* src, T* dst, const DftEngineSpec<T>* spec, uint8_t* work);

}  // namespace q3::dft
