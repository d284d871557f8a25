// Convolution of real vectors. T is float or double.
#pragma once

#include "filter/corr/algorithm.hpp"
#include "filter/corr/sliding.hpp"

namespace q3::corr {

ZepsStatus convolveBufferSize(int len1, int len2, ZepsDataType type, Algorithm algorithm, int* bufferSize);

template <class T>
ZepsStatus convolve(Signal<T> src1, Signal<T> src2, T* dst, Algorithm algorithm, uint8_t* buffer);

/// src2.data points at element `bias` of its signal.
ZepsStatus convolveBiased(Signal<float> src1, Signal<float> src2, float* dst, int dstLen, int bias);

}  // namespace q3::corr
