// Cross- and auto-correlation. T is float, double or one of their complex types.
#pragma once

#include "filter/corr/algorithm.hpp"
#include "filter/corr/sliding.hpp"

namespace q3::corr {

ZepsStatus crossCorrelateBufferSize(int len1, int len2, int dstLen, int lowLag, ZepsDataType type, Algorithm algorithm,
                                    int* bufferSize);

template <class T>
ZepsStatus crossCorrelate(Signal<T> src1, Signal<T> src2, T* dst, int dstLen, int lowLag, Algorithm algorithm,
                          uint8_t* buffer);

ZepsStatus autoCorrelateBufferSize(int srcLen, int dstLen, ZepsDataType type, Algorithm algorithm, int* bufferSize);

template <class T>
ZepsStatus autoCorrelate(Signal<T> src, T* dst, int dstLen, Algorithm algorithm, uint8_t* buffer);

}  // namespace q3::corr
