// The transforms of half-precision complex data.
#pragma once

#include "transform/api/transform.hpp"

namespace q3::transform::binary16 {

ZepsStatus fftGetSize(int order, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize);
ZepsStatus fftInit(FftSpec** spec, int order, ZepsNormFlag flag, uint8_t* specMemory, uint8_t* initBuffer);
ZepsStatus dftGetSize(int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize);
ZepsStatus dftInit(int len, ZepsNormFlag flag, DftSpec* spec, uint8_t* initBuffer);

/// Converts to single precision in the work buffer, transforms there and converts back.
template <Specification Spec>
ZepsStatus cToC(Direction direction, const ZepsComplex16f* src, ZepsComplex16f* dst, const Spec* spec, uint8_t* work);

/// The defining sums, term by term.
ZepsStatus direct(Direction direction, const ZepsComplex16f* src, ZepsComplex16f* dst, int len);

}  // namespace q3::transform::binary16
