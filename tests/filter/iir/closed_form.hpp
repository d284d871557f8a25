// Butterworth and Chebyshev filters from their poles in closed form, for tests and benchmarks.
#pragma once

#include <numbers>

#include "support/reference.hpp"

namespace q3::test {

using Polynomial = std::vector<ExactComplex>;

struct Design {
  int order;
  double cutoff;
  double ripple = 0;  ///< In dB; 0 for Butterworth.
  bool highpass = false;

  /// Poles k and order - 1 - k are conjugates.
  ExactComplex pole(int k) const {
    constexpr long double pi = std::numbers::pi_v<long double>;
    const long double angle = pi / 2 + pi * (2 * k + 1) / (2 * order), warped = std::tan(pi * cutoff);
    ExactComplex s = std::polar(1.0L, angle);
    if (ripple) {
      const long double mu = std::asinh(1 / std::sqrt(std::pow(10.0L, ripple / 10.0L) - 1)) / order;
      s = {s.real() * std::sinh(mu), s.imag() * std::cosh(mu)};
    }
    s = highpass ? warped / s : warped * s;
    return (1.0L + s) / (1.0L - s);
  }

  /// b0 to bN, then a0 to aN.
  Polynomial taps() const {
    std::vector<ExactComplex> poles;
    for (int k = 0; k < order; ++k) poles.push_back(pole(k));
    return withPoles(poles, order % 2 ? 1 : std::pow(10.0L, -ripple / 20.0L));
  }

  /// For an even order, the same poles two at a time.
  Polynomial biquads() const {
    Polynomial all;
    for (int k = 0; k < order / 2; ++k) {
      const Polynomial section = withPoles({pole(k), pole(order - 1 - k)}, 1);
      all.insert(all.end(), section.begin(), section.end());
    }
    return all;
  }

 private:
  Polynomial withPoles(const std::vector<ExactComplex>& poles, ExactComplex gain) const {
    const long double passed = highpass ? -1 : 1;
    Polynomial b = {1}, a = {1};
    for (ExactComplex pole : poles) {
      b.push_back(0), a.push_back(0);
      for (size_t j = a.size() - 1; j > 0; --j) b[j] += passed * b[j - 1], a[j] -= pole * a[j - 1];
      gain *= (1.0L - pole * passed) / 2.0L;
    }
    for (ExactComplex& tap : b) tap *= gain;
    b.insert(b.end(), a.begin(), a.end());
    return b;
  }
};

/// Rounded to T. A real T takes the real parts.
template <class T>
std::vector<T> roundedTo(const Polynomial& values) {
  const auto round = [](ExactComplex z) {
    if constexpr (ComplexElement<T>) return T{Real<T>(z.real()), Real<T>(z.imag())};
    else return T(z.real());
  };
  return mapped(round, values);
}

}  // namespace q3::test
