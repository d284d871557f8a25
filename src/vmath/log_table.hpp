// The table logarithms that the logarithm and the power share.
//
// With c near 1 / m, ln m = -ln c + ln(1 + t) for a small t = m c - 1, and -ln c comes from a table.
#pragma once

#include "vmath/exp_reduce.hpp"

namespace q3::vmath {

/// A reciprocal with few significant bits, and minus its logarithm in two parts.
struct LogRow {
  double reciprocal, hi, lo;
};

/// The reciprocals of the vector path are r / 1024, for the integers r = 512 + row up to 1024.
constexpr size_t logRows = 513;
constexpr int firstReciprocal = 512;

struct LogReduction {
  Vec<double> r, t;
  Vec<uint32_t, 4> row;
};

/// The processor's estimates of 1 / m, in single precision.
inline constexpr auto processorReciprocals = [](__m128 m) { return _mm_rcp_ps(m); };

/// Takes r from an estimate of 1 / m, which within the promised 1.5 * 2^-12 puts it within 0.875 of 1 / m and |t|
/// below 2^-9.5. Just above x = 1 an estimate that low could pick the row of 1023, whose logarithm t would cancel
/// and cost the low accuracy its bound; there, up to 1 + 2^-11, the row is that of 1024, and t = m - 1 exactly.
template <class Estimate = decltype(processorReciprocals)>
Q3_INLINE LogReduction reduceLog(Vec<double> x, Estimate estimate = processorReciprocals) {
  const Vec<double> m = significand(x, 0x1p-10);
  const __m128 narrow = _mm256_cvtpd_ps(m), nextToOne = _mm_cmplt_ps(narrow, _mm_set1_ps(0x1.002p-10f));
  const __m128i integer = _mm_cvtps_epi32(_mm_blendv_ps(estimate(narrow), _mm_set1_ps(1024), nextToOne));
  const Vec<double> r = _mm256_cvtepi32_pd(integer);
  return {r, fma(m, r, -1), as<uint32_t>(integer) - firstReciprocal};
}

/// c in ln(1 + t) = t + t^2 (c[0] + c[1] t + ...)
inline constexpr std::array logSeries = {-0x1.ffffffffff81fp-2, 0x1.55555555543c5p-2, -0x1.0000148058ee1p-2,
                                         0x1.9999cacdb4d0ap-3};

/// ln(1 + t) - t, from the first terms of that series.
template <size_t terms>
Q3_INLINE Vec<double> logCurvature(Vec<double> t) {
  const auto [c0, c1, c2, c3] = logSeries;
  if constexpr (terms == 2) return t * t * fma(t, c1, c0);
  else if constexpr (terms == 3) return t * t * horner(t, std::array{c0, c1, c2});
  else return t * t * fma(t * t, fma(t, c3, c2), fma(t, c1, c0));
}

/// Up to this r the significand is above sqrt 2 and counts as halved, so that nothing large cancels just below 1.
constexpr int lastHalvingReciprocal = 724;

extern const std::array<double, logRows> plainLogs;

/// ln x for a positive normal x, without extra precision.
template <size_t terms, class Estimate = decltype(processorReciprocals)>
Q3_INLINE Vec<double> plainLog(Vec<double> x, Estimate estimate = processorReciprocals) {
  const auto [r, t, row] = reduceLog(x, estimate);
  const Vec<double> exponent = exponentField(x) - select(r > lastHalvingReciprocal, splat(1023.0), 1022.0);
  return exponent * ln2<double> + ((t + logCurvature<terms>(t)) + lookUp(plainLogs.data(), row));
}

}  // namespace q3::vmath
