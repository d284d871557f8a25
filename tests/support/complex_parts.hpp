// Sums and differences of complex values part by part, in their own precision, as vector lanes form them.
#pragma once

#include "simd/element.hpp"

namespace q3::test {

template <ComplexElement Z>
Z operator+(Z a, Z b) {
  return {a.re + b.re, a.im + b.im};
}

template <ComplexElement Z>
Z operator-(Z a, Z b) {
  return {a.re - b.re, a.im - b.im};
}

}  // namespace q3::test
