// The processor's reciprocal and reciprocal-square-root estimates, and the others that the instruction set allows.
// The instructions promise only a relative error of at most 1.5 * 2^-12, and processors of different makers give
// different bits within it. A test takes this processor's bits from the instruction itself, and checks a claimed
// bound or exact result on a model of the kernel run with each of `allowedEstimates()`, so that it holds on every
// processor and not only on the one at hand.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace q3::test {

/// The promised bound on the relative error of an estimate.
inline constexpr double estimateError = 0x1.8p-12;

/// One way to estimate: this processor's instruction, or the exact value times 1 + shift (|shift| at most the
/// promise), rounded toward the exact value. Zeros, infinities, NaNs and the flushed ends stay the processor's. A
/// nonzero `scatter` takes the shift, the promise's -1, 0 or 1 times, from a hash of the argument, as a processor's
/// error varies from one argument to the next; a kernel whose steps take several estimates then meets errors of
/// either sign together.
struct Estimates {
  double shift = NAN;
  uint32_t scatter = 0;

  float reciprocal(float x) const { return reciprocal(x, _mm256_cvtss_f32(_mm256_rcp_ps(_mm256_set1_ps(x)))); }
  float inverseSqrt(float x) const { return inverseSqrt(x, _mm256_cvtss_f32(_mm256_rsqrt_ps(_mm256_set1_ps(x)))); }

  /// The same, where a kernel takes this processor's estimate from another form of the instruction.
  float reciprocal(float x, float processors) const { return moved(processors, 1 / (long double)x); }
  float inverseSqrt(float x, float processors) const { return moved(processors, 1 / std::sqrt((long double)x)); }

  friend std::ostream& operator<<(std::ostream& out, Estimates e) {
    if (e.scatter) return out << "estimates scattered over the promise, seed " << e.scatter;
    if (std::isnan(e.shift)) return out << "this processor's estimates";
    return out << "estimates off by " << e.shift / estimateError << " * 1.5 * 2^-12";
  }

 private:
  float moved(float processors, long double exact) const {
    if ((std::isnan(shift) && !scatter) || !std::isnormal(processors)) return processors;
    const uint64_t hash = (std::bit_cast<uint32_t>(float(exact)) ^ scatter) * 0x9E3779B97F4A7C15u;
    const double by = scatter ? estimateError * (int(hash >> 62) % 3 - 1) : shift;
    float estimate = float(exact * (1 + (long double)by));
    while (std::abs(estimate - exact) > estimateError * std::abs(exact))
      estimate = std::nextafter(estimate, float(exact));
    return std::isnormal(estimate) ? estimate : processors;
  }
};

/// This processor's estimates, those at either end of the promise and a few between them, and some scattered.
inline std::vector<Estimates> allowedEstimates() {
  std::vector<Estimates> all = {{}};
  for (double step : {-1.0, -0.75, -0.5, -0.25, 0.0, 0.25, 0.5, 0.75, 1.0}) all.push_back({step * estimateError});
  for (uint32_t seed : {1u, 2u, 3u, 4u}) all.push_back({NAN, seed});
  return all;
}

inline const Estimates processorEstimates{};

}  // namespace q3::test
