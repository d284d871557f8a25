// Logarithms and exponentials of integers, with a scale factor.
#pragma once

#include <algorithm>
#include <numbers>

#include "convert/multiplier.hpp"
#include "core/check.hpp"
#include "core/fp_control.hpp"
#include "core/scalar/fixed_point.hpp"
#include "core/scalar/scalar.hpp"
#include "elementwise/lanes32.hpp"
#include "simd/cast.hpp"
#include "simd/floating.hpp"

namespace q3 {

/// e^(n / 2), until well beyond the 32-bit integers.
inline constexpr auto halfPowersOfE = wide::tabulate<49>([](int n) { return wide::to<double>(wide::exp(0.5 * n)); });

/// The number of powers e^(n / 2) below x, for n = first, first + stride, ...
template <IntVector V>
class PowersBelow {
 public:
  PowersBelow(size_t first, size_t stride) {
    for (size_t n = first; n < halfPowersOfE.size() && halfPowersOfE[n] < maxOf<Lane<V>>; n += stride) {
      floors_[count_++] = splat<V>(halfPowersOfE[n]);
    }
  }

  Q3_INLINE V operator()(V x) const {
    V below{};
    for (size_t i = 0; i < count_; ++i) below -= x > floors_[i];
    return below;
  }

 private:
  V floors_[21];
  size_t count_ = 0;
};

/// ln x * multiplier in single precision, for x >= 1. With x = 2^E m and m within a factor sqrt 2 of 1,
/// ln x = E ln 2 + 2 artanh s for s = (m - 1) / (m + 1).
Q3_INLINE Vec<int32_t> multipliedLog(Vec<int32_t> x, float multiplier) {
  constexpr int32_t lowestM = std::bit_cast<int32_t>(0x1.6a09e4p-1f);
  constexpr float k0 = 0.237624556f, k1 = 0.285253823f, k2 = 0.400005966f, k3 = 0.666666627f;
  const Vec<int32_t> bits = toBits(toFloating<float>(x)), exponent = (bits - lowestM) >> 23;
  const Vec<float> m = as<float>(bits - (exponent << 23)), s = (m - 1) / (m + 1), z = s * s;
  const Vec<float> series = 2 + z * (k3 + z * (k2 + z * (k1 + z * k0)));
  const Vec<float> result =
      s * multiplier * series + toFloating<float>(exponent) * (multiplier * std::numbers::ln2_v<float>);
  return roundToInt32(min(result, splat(0x1.fffffep30f)));
}

/// dst[i] = log(src[i]), or the type's minimum for an element below 1. The first of those decides the warning.
template <class Log, class T>
ZepsStatus mapPositive(const Log& log, const T* src, T* dst, size_t len) {
  ZepsStatus warning = StatusOk;
  const auto op = [&](Vec<T> x) {
    const auto bad = x < 1;
    if (!any(bad)) [[likely]]
      return log(x);
    if (!warning)
      warning = (laneBits(x == 0) >> std::countr_zero(laneBits(bad)) & 1) ? StatusLogZero : StatusLogNegative;
    return bad ? splat(minOf<T>) : log(max(x, splat(T{1})));
  };
  mapUpward(op, dst, len, src);
  return warning;
}

template <std::integral T>
ZepsStatus logarithm(const T* src, T* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  if (scaleFactor >= 0) {
    // The result reaches k at ln x = (k - 1/2) 2^n. For 32 bits it is rounded first and then shifted: ln x = k 2^n -
    // 1/2.
    const size_t stride = size_t{2} << std::min(scaleFactor, 6);
    return mapPositive(PowersBelow<Vec<T>>(sizeof(T) == 2 ? stride / 2 : stride - 1, stride), src, dst, len);
  }
  // From -32 down, every result but 0 saturates.
  const float multiplier = multiplierFor<float>(std::max(scaleFactor, -32));
  const auto log = [=](Vec<T> x) {
    return inLanes32<T>([=](Vec<int32_t> v) { return multipliedLog(v, multiplier); }, x);
  };
  // The few 16-bit results that are left from -14 down do not follow the caller's rounding mode.
  const uint32_t fixedFields = sizeof(T) == 2 && scaleFactor <= -14 ? mxcsr::rounding : 0;
  return withMxcsr(mxcsr::toNearest, fixedFields, [=] { return mapPositive(log, src, dst, len); });
}

/// min(floor(e^x 2^-scaleFactor + 1/2), INT32_MAX), looked up among the few x between 0 and saturation.
class ScaledExp {
 public:
  explicit ScaledExp(int scaleFactor) {
    // e^x 2^-n = e^(x - n ln 2), and the difference survives its cancellation thanks to a ln 2 in two parts.
    constexpr double ln2 = std::numbers::ln2, ln2Rest = 0x1.abc9e3b39803fp-56;
    const double n = scaleFactor;
    first_ = int32_t(floorOne(n * ln2)) - 1;
    const double lowest = expOne(fmadd(-n, ln2, double(first_)) - n * ln2Rest);
    for (int i = 0; i <= span; ++i) results_[i] = int32_t(std::min(lowest * halfPowersOfE[2 * i] + 0.5, 0x1p31 - 1));
    // The only tie, e^0 / 2, is not left to the last bit of a product.
    if (scaleFactor == 1) results_[-first_] = 1;
  }

  Q3_INLINE Vec<int32_t> operator()(Vec<int32_t> x) const {
    const Vec<int32_t> index = min(max(x, splat(first_)), splat(first_ + span)) - first_;
    return as<int32_t>(_mm256_i32gather_epi32(results_, raw(index), sizeof(int32_t)));
  }

 private:
  static constexpr int span = 24;
  int32_t first_, results_[span + 1];
};

template <std::integral T>
ZepsStatus exponential(const T* src, T* dst, int len, int scaleFactor) {
  const ScaledExp exp(scaleFactor);
  return checkedMap([&](Vec<T> x) { return inLanes32<T>([&](Vec<int32_t> v) { return exp(v); }, x); }, dst, len, src);
}

}  // namespace q3
