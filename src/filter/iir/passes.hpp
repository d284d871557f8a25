// The passes of a run in the type of the taps, whatever the taps.
#pragma once

#include "filter/iir/block_road.hpp"
#include "filter/iir/complex_passes.hpp"
#include "filter/iir/wide_passes.hpp"

namespace q3::iir {

/// One run of at most maxBlockLen samples, and of more than four per order or section, through the passes of each
/// section, of x to y, which may be x. Real float taps take the road of float data, and double taps the passes of
/// their own.
template <class T>
void inPasses(State<T>& state, T* x, T* y, size_t len) {
  if constexpr (std::same_as<Real<T>, double>) filterInWidePasses(state, x, y, len);
  else if constexpr (!ComplexElement<T>) filterBlock(state, x, y, len);
  else filterInComplexPasses(state, x, y, len);
}

}  // namespace q3::iir
