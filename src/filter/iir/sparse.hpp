// The filter with few taps at long delays.
#pragma once

#include "zeps/iir.h"

namespace q3::iir {

ZepsStatus getSparseSize(int nFir, int nIir, int firLastPos, int iirLastPos, int* size);
ZepsStatus initSparse(ZepsIirSparseState** result, const float* taps, const int32_t* positions, int nFir, int nIir,
                      const float* dlyLine, void* buffer);
ZepsStatus filterSparse(const float* src, float* dst, int len, ZepsIirSparseState* state);

}  // namespace q3::iir
