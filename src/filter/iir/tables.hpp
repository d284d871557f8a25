// The recursion tables of the passes. Init builds each section's table once, with its taps and in its own rounding
// mode, and every run in the passes reads it from the state, whatever the rounding mode of the call.
#pragma once

#include "filter/iir/recursion.hpp"

namespace q3::iir {

/// The longest block that the passes take.
constexpr size_t maxBlockLen = 1024;

/// The highest order of a block longer than four samples per order.
constexpr size_t maxBlockOrder = maxBlockLen / 4 - 1;

/// The values of a table: the real parts of T, or for complex doubles whole complex weights.
template <class T>
using TableValue = std::conditional_t<std::same_as<T, ZepsComplex64f>, ZepsComplex64f, Real<T>>;

/// The values in the table of a section of this order: for real taps N + 3 groups of four, for complex floats N + 3
/// groups of sixteen, for complex doubles the two weights of each past output.
template <class T>
constexpr size_t tableLength(size_t order) {
  if constexpr (std::same_as<T, ZepsComplex64f>) return 2 * order;
  else if constexpr (ComplexElement<T>) return 16 * (order + 3);
  else return 4 * (order + 3);
}

/// The table of section q, from c(k) = -a(k), as its passes read it. A biquad of a cascade leaves out the zero
/// products of c3 that an arbitrary order of 2 adds.
template <class T>
void buildTable(Section<T> q, bool biquad, TableValue<T>* table);

}  // namespace q3::iir
