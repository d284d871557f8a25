// The sines and cosines that are left to scalar code.
#pragma once

#include "vmath/frame.hpp"

namespace q3::vmath {

/// The sine and cosine of an infinity, which are the default NaN, or of a NaN.
template <size_t N, class T>
Special<T, N> sinCosOfNonFinite(T x) {
  Special<T, N> result{.value = {}, .status = x == x ? StatusDomainError : StatusOk};
  std::ranges::fill(result.value, x * 0);
  return result;
}

/// {sin x, cos x} for a finite |x| >= 2^23, within 0.51 ulp.
std::array<double, 2> sinCosOfLarge(double x);

}  // namespace q3::vmath
