// Butterworth and Chebyshev filters.
#pragma once

#include "zeps/iir.h"

namespace q3::iir {

enum class Band { lowpass, highpass };

ZepsStatus getDesignBufferSize(int order, int* size);
// Fills taps with order + 1 numerator, then order + 1 denominator coefficients; rFreq must lie
// strictly between 0 and 0.5.
ZepsStatus design(Band band, double rFreq, double rp, int order, double* taps, ZepsIirFilterType filterType,
                  void* buffer);

}  // namespace q3::iir
