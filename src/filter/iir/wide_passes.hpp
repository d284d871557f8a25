// The block road of double-precision taps: the numerators of a run, its first outputs from the delay line, the
// others through the recursion table, and the delay line rebuilt from the run's last samples.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// One run of at most maxBlockLen samples, and of more than four per order or section, through the passes of each
/// section. x holds the inputs, widened; the outputs go to y, which may be x.
template <class T>
void filterInWidePasses(State<T>& state, T* x, T* y, size_t len);

/// Section s of a cascade of double taps over such a run, of u to y, which may be u, as filterInWidePasses() takes
/// it. Serves direct form I, whose driver keeps the last samples of each section.
void biquadInWidePasses(State<double>& state, size_t s, const double* u, double* y, size_t len);

}  // namespace q3::iir
