// The block road of real single-precision taps: the numerators of a block, its first outputs from the delay line, the
// others through the recursion table four at a time, and the delay line from the block's last samples.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// One block of at most maxBlockLen samples of floats through an arbitrary order or a cascade, sample by sample when
/// it is no longer than four samples per order or section. dst may be src. 16-bit data take it widened to floats.
void filterBlock(State<float>& state, const float* src, float* dst, size_t len);

}  // namespace q3::iir
