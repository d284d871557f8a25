// The references for Fourier transforms.
#pragma once

#include <numbers>

#include "support/reference.hpp"

namespace q3::test {

/// exp(-2 pi i k / n)
inline ExactComplex exactRoot(size_t k, size_t n) {
  return std::polar(1.0L, -2 * std::numbers::pi_v<long double> * (k % n) / n);
}

/// The forward transform of a power-of-two length, by the textbook recursion.
inline std::vector<ExactComplex> exactFft(const std::vector<ExactComplex>& x) {
  std::vector<ExactComplex> roots(x.size() / 2), y(x.size());
  for (size_t k = 0; k < roots.size(); ++k) roots[k] = exactRoot(k, x.size());
  const auto transform = [&](auto self, const ExactComplex* in, ExactComplex* out, size_t stride) -> void {
    const size_t half = x.size() / stride / 2;
    if (half == 0) return void(*out = *in);
    self(self, in, out, 2 * stride);
    self(self, in + stride, out + half, 2 * stride);
    for (size_t k = 0; k < half; ++k) {
      const ExactComplex even = out[k], odd = out[half + k] * roots[k * stride];
      out[k] = even + odd;
      out[half + k] = even - odd;
    }
  };
  transform(transform, x.data(), y.data(), 1);
  return y;
}

/// The forward transform of any length by its definition, split at the least factor to keep it quick.
inline std::vector<ExactComplex> exactDft(const std::vector<ExactComplex>& x) {
  const size_t n = x.size();
  if (n == 1) return x;
  size_t p = 2;
  while (n % p) ++p;
  std::vector<ExactComplex> roots(n), y(n), part(n / p);
  for (size_t k = 0; k < n; ++k) roots[k] = exactRoot(k, n);
  for (size_t r = 0; r < p; ++r) {
    for (size_t j = 0; j < n / p; ++j) part[j] = x[r + p * j];
    const auto spectrum = exactDft(part);
    for (size_t k = 0; k < n; ++k) y[k] += spectrum[k % (n / p)] * roots[r * k % n];
  }
  return y;
}

}  // namespace q3::test
