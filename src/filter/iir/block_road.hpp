// The block road of real single-precision taps: the numerators of a block, its first outputs from the delay line, the
// others through the recursion table four at a time, and the delay line from the block's last samples.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// The longest block that the road takes.
constexpr size_t maxBlockLen = 1024;

/// The highest order of a block longer than four samples per order.
constexpr size_t maxBlockOrder = maxBlockLen / 4 - 1;

/// Whether an arbitrary order is accurate enough on the road: whether the largest sum of the magnitudes of the
/// weights of the past outputs in one of the four outputs of its recursion table is below limit / sqrt(g), where g
/// is the power gain of the feedback on white noise. Rounding those weights moves the poles, the more so the larger
/// they are, and the feedback amplifies what that does. False above maxBlockOrder.
bool isAccurateInPasses(Section<float> section, double limit);

/// One block of at most maxBlockLen samples of floats through an arbitrary order or a cascade, sample by sample when
/// it is no longer than four samples per order or section. dst may be src. 16-bit data take it widened to floats.
void filterBlock(State<float>& state, const float* src, float* dst, size_t len);

}  // namespace q3::iir
