// The roots of unity that every table of a specification is copied or derived from.
#pragma once

#include <numbers>

#include "core/scalar/scalar.hpp"
#include "simd/element.hpp"

namespace q3::dft {

/// base[k] = exp(-2 pi i k / n) for k < n. Only an eighth, a quarter or a half of the circle is evaluated, so the
/// table is exactly symmetric and the points on the axes are exact.
template <class T>
void initTabDftBase(size_t n, Complex<T>* base) {
  const double step = 2 * std::numbers::pi / double(n);
  const size_t evaluated = n / (n % 4 == 0 ? 8 : n % 2 == 0 ? 4 : 2);
  size_t k = 0;
  for (; k <= evaluated; ++k) base[k] = {T(cosOne(double(k) * step)), -T(sinOne(double(k) * step))};
  for (; k <= n / 4; ++k) base[k] = {-base[n / 4 - k].im, -base[n / 4 - k].re};
  for (; k <= n / 2; ++k) base[k] = {-base[n / 2 - k].re, base[n / 2 - k].im};
  for (; k < n; ++k) base[k] = {base[n - k].re, -base[n - k].im};
}

}  // namespace q3::dft
