// The block road of double-precision taps: the numerators of a run, its first outputs from the delay line, the
// others through the recursion table, and the delay line rebuilt from the run's last samples.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// Whether every section is accurate enough in the numerator and recursion passes: whether the largest sum of the
/// magnitudes of the weights of the past outputs in one output of a step of the recursion is below limit / sqrt(g),
/// where g is the power gain of the feedback on white noise. Rounding those weights moves the poles, the more so the
/// larger they are, and the feedback amplifies what that does. False above maxBlockOrder.
template <class T>
bool isAccurateInPasses(const State<T>& state, double limit);

/// Whether real taps give every weight of every section's recursion table exactly, as products of small integers do:
/// the passes then move no pole. Always false for complex taps, which the probe weighs as far as the circle.
template <class T>
bool hasExactWeights(const State<T>& state);

/// One run of at most maxBlockLen samples, and of more than four per order or section, through the passes of each
/// section. x holds the inputs, widened; the outputs go to y, which may be x.
template <class T>
void filterInWidePasses(State<T>& state, T* x, T* y, size_t len);

/// Section s of a cascade of double taps over such a run, of u to y, which may be u, as filterInWidePasses() takes
/// it. Serves direct form I, whose driver keeps the last samples of each section.
void biquadInWidePasses(State<double>& state, size_t s, const double* u, double* y, size_t len);

}  // namespace q3::iir
