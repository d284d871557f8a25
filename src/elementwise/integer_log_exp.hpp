// Logarithms and exponentials of integers, with a scale factor.
#pragma once

#include <algorithm>
#include <numbers>

#include "convert/multiplier.hpp"
#include "core/check.hpp"
#include "core/fp_control.hpp"
#include "core/scalar/fixed_point.hpp"
#include "core/scalar/scalar.hpp"
#include "elementwise/blocks.hpp"
#include "elementwise/lanes32.hpp"
#include "simd/cast.hpp"
#include "simd/floating.hpp"

namespace q3 {

/// e^(n / 2), until well beyond the 32-bit integers.
inline constexpr auto halfPowersOfE = wide::tabulate<49>([](int n) { return wide::to<double>(wide::exp(0.5 * n)); });

/// floor(e^(n / 2)), the last integers below the powers, which none of them equals.
inline constexpr auto halfPowerFloors = wide::tabulate<49>([](int n) { return floor(wide::exp(wide::Fixed(n) / 2)); });

/// The number of powers e^(n / 2) below x, for n = first, first + stride, ...: integer comparisons alone.
template <IntVector V>
class PowersBelow {
 public:
  PowersBelow(size_t first, size_t stride) {
    for (size_t n = first; n < halfPowerFloors.size() && halfPowerFloors[n] < maxOf<Lane<V>>; n += stride) {
      floors_[count_++] = splat<V>(Lane<V>(halfPowerFloors[n]));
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

/// min(round(ln x 2^-n), 32767) for x = 1 to 8, for the 16-bit factors n from -14 down. From 8 on every result
/// saturates, and from -16 down every one from 2 on.
constexpr auto fewLogs(int n) {
  std::array<int32_t, 9> logs{};
  for (int x = 1; x <= 8; ++x) logs[x] = int32_t(std::min<int64_t>(floor(ldexp(wide::log(x), -n) + 0.5), 32767));
  return logs;
}
inline constexpr std::array<int32_t, 9> fewLogsAt[] = {fewLogs(-14), fewLogs(-15), fewLogs(-16)};

/// x = 2^E m in single precision, with m within a factor sqrt 2 of 1. The sign of x is ignored, so an element below 1
/// gives some m as well, and an E far below 0.
struct LogParts {
  Vec<int32_t> exponent;
  Vec<float> m;
};

Q3_INLINE LogParts logParts(Vec<int32_t> x) {
  constexpr int32_t lowestM = std::bit_cast<int32_t>(0x1.6a09e4p-1f);
  const Vec<int32_t> bits = toBits(toFloating<float>(x)) & 0x7FFFFFFF, exponent = (bits - lowestM) >> 23;
  return {exponent, as<float>(bits - (exponent << 23))};
}

/// ln x * multiplier = E (multiplier ln 2) + (s multiplier) P(s^2) with P(z) ~ 2 artanh(s) / s and s = (m - 1) / (m +
/// 1), in single precision, limited to the floats of 32 bits.
Q3_INLINE Vec<int32_t> multipliedLog(Vec<int32_t> exponent, Vec<float> s, float multiplier) {
  constexpr float k0 = 0.237624556f, k1 = 0.285253823f, k2 = 0.400005966f, k3 = 0.666666627f;
  const Vec<float> z = s * s, series = 2 + z * (k3 + z * (k2 + z * (k1 + z * k0)));
  const Vec<float> result =
      s * multiplier * series + toFloating<float>(exponent) * (multiplier * std::numbers::ln2_v<float>);
  return roundToInt32(max(min(result, splat(0x1.fffffep30f)), splat(-0x1.fffffep30f)));
}

/// The log of each element with s by its own quotient.
Q3_INLINE Vec<int32_t> multipliedLog(Vec<int32_t> x, float multiplier) {
  const auto [exponent, m] = logParts(x);
  return multipliedLog(exponent, (m - 1) / (m + 1), multiplier);
}

/// s = (m - 1) / (m + 1) for m and its partner four elements away in a block of eight, with the reciprocal that they
/// share: ((m - 1) (partner + 1)) / ((m + 1) (partner + 1)).
Q3_INLINE Vec<float> sharedQuotient(Vec<float> m, Vec<float> partner) {
  const Vec<float> b = partner + 1;
  return ((m - 1) * b) * (1 / ((m + 1) * b));
}

/// dst[i] = log(src[i]), or the type's minimum for an element below 1. The first of those decides the warning. `log`
/// sees every element, the others too.
template <class Log, class T>
ZepsStatus mapPositive(const Log& log, const T* src, T* dst, size_t len) {
  ZepsStatus warning = StatusOk;
  const auto op = [&](Vec<T> x) {
    const auto bad = x < 1;
    if (!any(bad)) [[likely]]
      return log(x);
    if (!warning)
      warning = (laneBits(x == 0) >> std::countr_zero(laneBits(bad)) & 1) ? StatusLogZero : StatusLogNegative;
    return bad ? splat(minOf<T>) : log(x);
  };
  mapUpward(op, dst, len, src);
  return warning;
}

/// The kernel in single precision, in chunks of 256 from the first element. Of a chunk of at least 32 all but the last
/// len % 8 elements go in blocks of eight, whose halves share reciprocals.
template <std::integral T>
ZepsStatus multipliedLogarithm(const T* src, T* dst, size_t len, float multiplier) {
  const auto direct = [=](Vec<T> x) {
    return inLanes32<T>([=](Vec<int32_t> v) { return multipliedLog(v, multiplier); }, x);
  };
  const auto blocks = [=](Vec<T> x) {
    if constexpr (sizeof(T) == 4) {
      const auto [exponent, m] = logParts(x);
      const Vec<float> partner = _mm256_permute2f128_ps(m, m, 1);
      return multipliedLog(exponent, sharedQuotient(m, partner), multiplier);
    } else {
      // Unpacking leaves each element's partner in the same lane of the other half.
      const auto halves = unpack(x);
      const LogParts low = logParts(halves.low), high = logParts(halves.high);
      return saturate<T>(
          Unpacked<Vec<int32_t>>{multipliedLog(low.exponent, sharedQuotient(low.m, high.m), multiplier),
                                 multipliedLog(high.exponent, sharedQuotient(high.m, low.m), multiplier)});
    }
  };
  ZepsStatus warning = StatusOk;
  forEachBlock<256>(len, [&](size_t at, size_t count) {
    const size_t blocked = count >= 32 ? count / 8 * 8 : 0;
    const ZepsStatus first = mapPositive(blocks, src + at, dst + at, blocked);
    const ZepsStatus second = mapPositive(direct, src + at + blocked, dst + at + blocked, count - blocked);
    if (!warning) warning = first ? first : second;
  });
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
  if (sizeof(T) == 2 && scaleFactor <= -14) {
    const auto& logs = fewLogsAt[std::min(-14 - scaleFactor, 2)];
    const auto log = [&](Vec<T> x) {
      return inLanes32<T>(
          [&](Vec<int32_t> v) {
            const Vec<int32_t> index = min(max(v, splat(1)), splat(8));
            return as<int32_t>(_mm256_i32gather_epi32(logs.data(), raw(index), sizeof(int32_t)));
          },
          x);
    };
    return mapPositive(log, src, dst, len);
  }
  // From -32 down, every result but 0 saturates.
  return multipliedLogarithm(src, dst, len, multiplierFor<float>(std::max(scaleFactor, -32)));
}

/// min(floor(e^x 2^-n + 1/2), top) for the x from `first` to `first + span`. Every x below gives 0, every x above the
/// top: with first = floor(n ln 2) - 1, e^(first - n ln 2) < e^-1 and e^(first + span - n ln 2) > e^22 > 2^31, and a
/// first one off in either direction keeps both.
struct ExpWindow {
  static constexpr int span = 24;
  int32_t first;
  int32_t results[span + 1];

  Q3_INLINE Vec<int32_t> operator()(Vec<int32_t> x) const {
    const Vec<int32_t> index = min(max(x, splat(first)), splat(first + span)) - first;
    return as<int32_t>(_mm256_i32gather_epi32(results, raw(index), sizeof(int32_t)));
  }
};

/// e^x for the x that the tables below need, exactly enough for their rule: a unit in e^x 2^-n lies far above the
/// error. Above 43 the numbers outgrow the wide type, and saturate every table.
inline constexpr int smallestTabled = -23, largestTabled = 43;
inline constexpr auto tabledPowersOfE = wide::tabulate<largestTabled - smallestTabled + 1>(
    [](int j) { return wide::exp(wide::Fixed(j + smallestTabled)); });

/// The window of scale factor n, by the rule in wide arithmetic. Its only tie, e^0 2^-1, is exact there.
template <int32_t top>
constexpr ExpWindow exactExpWindow(int n) {
  ExpWindow window{int32_t(floor(wide::ln2 * n)) - 1, {}};
  for (int i = 0; i <= ExpWindow::span; ++i) {
    const int x = window.first + i;
    const wide::Fixed power = tabledPowersOfE[std::clamp(x, smallestTabled, largestTabled) - smallestTabled];
    const bool saturates = x > largestTabled || power >= ldexp(wide::Fixed(top), n);
    window.results[i] = saturates ? top : int32_t(floor(ldexp(power, -n) + 0.5));
  }
  return window;
}

/// One window for each scale factor from -limit to limit, made by the compiler.
template <int limit, int32_t top>
inline constexpr auto exactExpWindows = wide::tabulate<2 * limit + 1>([](int j) {
  return exactExpWindow<top>(j - limit);
});

/// The window of a scale factor beyond the tables, as min(floor(expOne(x) 2^-n + 1/2), top). Where e^x or 2^-n leaves
/// the normal doubles, e^(first - n ln 2) with ln 2 in two parts, times e^(x - first), follows the rule instead.
template <int32_t top>
ExpWindow scalarExpWindow(int n) {
  constexpr double ln2 = std::numbers::ln2, ln2Rest = 0x1.abc9e3b39803fp-56;
  ExpWindow window{int32_t(floorOne(n * ln2)) - 1, {}};
  const double scale = -1022 <= -n && -n <= 1023 ? std::bit_cast<double>(uint64_t(1023 - n) << 52) : 0;
  const double lowest = expOne(fmadd(-double(n), ln2, double(window.first)) - n * ln2Rest);
  for (int i = 0; i <= ExpWindow::span; ++i) {
    const double x = window.first + i;
    const double v = scale != 0 && -708 <= x && x <= 709 ? expOne(x) * scale : lowest * halfPowersOfE[2 * i];
    window.results[i] = int32_t(std::min(v, double(top)) + 0.5);
  }
  return window;
}

template <std::integral T>
ZepsStatus exponential(const T* src, T* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  constexpr int limit = sizeof(T) == 2 ? 16 : 31;
  constexpr int32_t top = maxOf<T>;
  const auto run = [&](const ExpWindow& exp) {
    map([&](Vec<T> x) { return inLanes32<T>([&](Vec<int32_t> v) { return exp(v); }, x); }, dst, size_t(len), src);
    return StatusOk;
  };
  if (-limit <= scaleFactor && scaleFactor <= limit) return run(exactExpWindows<limit, top>[scaleFactor + limit]);
  return run(scalarExpWindow<top>(scaleFactor));
}

}  // namespace q3
