// Filter design by the window method.
#pragma once

#include "zeps/fir.h"

namespace q3::fir {

enum class Band { Lowpass, Highpass, Bandpass, Bandstop };

/// A lowpass or highpass has its one edge as both `low` and `high`.
ZepsStatus design(Band band, double low, double high, double* taps, int tapsLen, ZepsWindowType window, bool normalize,
                  uint8_t* buffer);

ZepsStatus designGetBufferSize(int tapsLen, int* size);

}  // namespace q3::fir
