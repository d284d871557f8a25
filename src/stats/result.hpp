// From a reduction to the caller's result.
#pragma once

#include "core/check.hpp"
#include "core/scale.hpp"

namespace q3::stats {

/// The whole of most functions here: the checks, then one value.
template <class Result, class Compute, class... T>
ZepsStatus report(Result* result, int len, Compute compute, const T*... src) {
  if (auto error = check(len, src..., result)) return error;
  write(result, compute());
  return StatusOk;
}

/// v * 2^-scaleFactor, limited to the range of Out, for a v that is 0 or lies between 2^-100 and 2^100.
template <std::integral Out>
double scaledIntoRange(double v, int scaleFactor) {
  const auto factor = std::bit_cast<double>(uint64_t(1023 - std::clamp(scaleFactor, -200, 1023)) << 52);
  return std::clamp<double>(v * factor, minOf<Out>, maxOf<Out>);
}

/// The same, rounded in the current mode.
template <std::integral Out>
Out scaledFromDouble(double v, int scaleFactor) {
  return Out(_mm_cvtsd_si32(_mm_set_sd(scaledIntoRange<Out>(v, scaleFactor))));
}

/// op applied to a real, or to both parts of a complex value.
template <class Out, class T, class Op>
Out eachPart(T value, Op op) {
  if constexpr (ComplexElement<T>) return {Real<Out>(op(value.re)), Real<Out>(op(value.im))};
  else return Out(op(value));
}

}  // namespace q3::stats
