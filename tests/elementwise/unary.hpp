// What the tests of the one-argument functions share.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <numeric>

#include "support/estimates.hpp"
#include "support/testing.hpp"

namespace q3::test {

/// Both extremes, and every factor from low to high.
inline std::vector<int> factorsFrom(int low, int high) {
  std::vector<int> factors(high - low + 1);
  std::iota(factors.begin(), factors.end(), low);
  factors.insert(factors.end(), {INT_MIN, INT_MAX});
  return factors;
}

/// saturate(round(v * 2^-scaleFactor)), ties to even.
template <class T>
T scaledReal(long double v, int scaleFactor) {
  return std::nearbyint(std::clamp<long double>(std::ldexp(v, -std::max(scaleFactor, -999)), minOf<T>, maxOf<T>));
}

/// Every value of an 8-bit or 16-bit type, or a mixture of a wider one. The count leaves a partial vector.
template <class T>
std::vector<T> testValues() {
  if constexpr (sizeof(T) > 2) return extremesAndNoise<T>(5003);
  else return drawn<T>((1 << bitsOf<T>)+3, 0, [next = std::make_shared<int>()](auto&) { return ++*next; });
}

template <class T>
struct Outcome {
  std::vector<T> values;
  ZepsStatus status;
};

template <class In, class Out, class... Option>
Outcome<Out> run(ZepsStatus call(const In*, Out*, int, Option...), const std::vector<In>& values, Option... option) {
  const GuardedArray<In> src(values);
  const GuardedArray<Out> dst(values.size(), {1});
  EXPECT_EQ(call(src, nullptr, 0, option...), StatusNullPointer);
  EXPECT_EQ(call(src, dst, 0, option...), StatusBadLength);
  EXPECT_TRUE(dst.untouched());
  const ZepsStatus status = call(src, dst, values.size(), option...);
  return {dst.values(), status};
}

/// A function and its in-place form, which must agree.
template <class T, class... Option>
struct Unary {
  ZepsStatus (*call)(const T*, T*, int, Option...);
  ZepsStatus (*inPlace)(T*, int, Option...);

  Outcome<T> operator()(const std::vector<T>& values, Option... option) const {
    const Outcome<T> outcome = run(call, values, option...);
    const GuardedArray<T> srcDst(values);
    EXPECT_EQ(inPlace(srcDst, values.size(), option...), outcome.status);
    EXPECT_TRUE(sameBits(srcDst, outcome.values));
    return outcome;
  }
};
template <class T, class... Option>
Unary(ZepsStatus (*)(const T*, T*, int, Option...), auto) -> Unary<T, Option...>;

/// The largest error in ulp.
template <class T>
double worstError(const std::vector<T>& actual, const std::vector<long double>& expected) {
  const auto errors =
      mapped([](T x, long double y) { return x == y   ? 0
                                             : x == x ? ulpError(x, y)
                                                      : 1e9; }, actual, expected);
  return *std::max_element(errors.begin(), errors.end());
}

/// The square root of a float as the kernels take it for an ordinary element, from the estimates, by default this
/// processor's.
inline float estimatedRoot(float x, Estimates estimates = processorEstimates) {
  const float r = estimates.inverseSqrt(x);
  const float e = std::fma(-(r * x), r, 1.0f);
  return std::fma(e * r, std::fma(e, 0.375f, 0.5f), r) * x;
}

/// The square root of a double as the kernels take it for an ordinary element, from the estimates, by default this
/// processor's: x = m 2^2k, two Newton steps for 1 / sqrt m and one for sqrt m.
inline double estimatedRoot(double x, Estimates estimates = processorEstimates) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const double m = std::bit_cast<double>((bits & 0x001FFFFFFFFFFFFF) | 0x3FE0000000000000);
  const int k = (int(bits >> 52) - int(std::bit_cast<uint64_t>(m) >> 52)) / 2;
  const float narrow = float(m), r0 = estimates.inverseSqrt(narrow, _mm_cvtss_f32(_mm_rsqrt_ps(_mm_set1_ps(narrow))));
  const float r1 = (r0 * r0 * narrow - 3.0f) * (r0 * -0.5f);
  const double r2 = (double(r1) * r1 * m - 3) * (r1 * -0.5), y = m * r2;
  return std::ldexp((r2 * y - 3) * (y * -0.5), k);
}

/// Groups of 16 floats, or 4 doubles, from the first element take their exact roots when one element is anything but
/// a positive normal number; the last 0 to 3 doubles always do.
template <class T>
std::vector<T> modelRoots(const std::vector<T>& x, Estimates estimates = processorEstimates) {
  constexpr size_t group = sizeof(T) == 4 ? 16 : 4;
  std::vector<T> roots(x.size());
  for (size_t at = 0; at < x.size(); at += group) {
    const size_t end = std::min(at + group, x.size());
    bool ordinary = sizeof(T) == 4 || end - at == group;
    for (size_t i = at; i < end; ++i) ordinary &= x[i] >= std::numeric_limits<T>::min() && x[i] < INFINITY;
    if (sizeof(T) == 8)
      ordinary &= std::find(x.begin() + at, x.begin() + end, std::numeric_limits<T>::min()) == x.begin() + end;
    for (size_t i = at; i < end; ++i) roots[i] = ordinary ? estimatedRoot(x[i], estimates) : std::sqrt(x[i]);
  }
  return roots;
}

}  // namespace q3::test
