// The processor's reciprocal and reciprocal-square-root estimates, and the others that the instruction set allows.
// The instructions promise only a relative error of at most 1.5 * 2^-12, and processors of different makers give
// different bits within it. A test takes this processor's bits from the instruction itself, and checks a claimed
// bound or exact result on a model of the kernel run with each of `allowedEstimates()`, so that it holds on every
// processor and not only on the one at hand.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace q3::test {

/// The promised bound on the relative error of an estimate.
inline constexpr double estimateError = 0x1.8p-12;

/// One way to estimate: this processor's instruction, or the exact value times 1 + shift (|shift| at most the
/// promise), rounded toward the exact value. Zeros, infinities, NaNs and the flushed ends stay the processor's.
struct Estimates {
  double shift = NAN;

  float reciprocal(float x) const { return reciprocal(x, _mm256_cvtss_f32(_mm256_rcp_ps(_mm256_set1_ps(x)))); }
  float inverseSqrt(float x) const { return inverseSqrt(x, _mm256_cvtss_f32(_mm256_rsqrt_ps(_mm256_set1_ps(x)))); }

  /// The same, where a kernel takes this processor's estimate from another form of the instruction.
  float reciprocal(float x, float processors) const { return moved(processors, 1 / (long double)x); }
  float inverseSqrt(float x, float processors) const { return moved(processors, 1 / std::sqrt((long double)x)); }

  friend std::ostream& operator<<(std::ostream& out, Estimates e) {
    if (std::isnan(e.shift)) return out << "this processor's estimates";
    return out << "estimates off by " << e.shift / estimateError << " * 1.5 * 2^-12";
  }

 private:
  float moved(float processors, long double exact) const {
    if (std::isnan(shift) || !std::isnormal(processors)) return processors;
    float estimate = float(exact * (1 + (long double)shift));
    while (std::abs(estimate - exact) > estimateError * std::abs(exact))
      estimate = std::nextafter(estimate, float(exact));
    return std::isnormal(estimate) ? estimate : processors;
  }
};

/// This processor's estimates, those at either end of the promise and a few between them.
inline std::vector<Estimates> allowedEstimates() {
  std::vector<Estimates> all = {{}};
  for (double step : {-1.0, -0.75, -0.5, -0.25, 0.0, 0.25, 0.5, 0.75, 1.0}) all.push_back({step * estimateError});
  return all;
}

inline const Estimates processorEstimates{};

}  // namespace q3::test
