// The block road of complex single-precision taps: the numerators of a run, its first outputs from the delay line,
// the others through the recursion table four at a time, and the delay line rebuilt from the run's last samples.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// One run of at most maxBlockLen samples, and of more than four per order or section, of x to y, which may be x.
/// Cascades take their sections up to four at a time, in chunks as even as can be, and overlap them; where that meets
/// an infinite or NaN numerator, the sections go one at a time.
void filterInComplexPasses(State<ZepsComplex32f>& state, const ZepsComplex32f* x, ZepsComplex32f* y, size_t len);

}  // namespace q3::iir
