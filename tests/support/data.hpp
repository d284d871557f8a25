// Test data. It depends on the seed alone, so every failure repeats.
#pragma once

#include <random>
#include <vector>

#include "simd/element.hpp"

namespace q3::test {

/// Each side of one, two and four vectors of every element size, and one length well into the unrolled loops.
inline constexpr int lengthsAroundVectorWidth[] = {1,  2,  3,  4,  5,  7,  8,  9,   15, 16,
                                                   17, 31, 32, 33, 63, 64, 65, 129, 333};

/// len elements with each part drawn by part(engine).
template <class T, class Draw>
std::vector<T> drawn(size_t len, uint64_t seed, Draw part) {
  std::mt19937_64 engine(seed * 1000003 + len);
  std::vector<T> values(len);
  for (size_t i = 0; i < len * partsOf<T>; ++i) asReals(values.data())[i] = Real<T>(part(engine));
  return values;
}

/// Every part uniform between low and high.
template <class T>
std::vector<T> uniform(size_t len, double low, double high, uint64_t seed = 1) {
  return drawn<T>(len, seed, [=](auto& engine) { return low + (high - low) * (double(engine() >> 11) * 0x1p-53); });
}

/// Uniform over an integer type's range, or over [-1, 1).
template <class T>
std::vector<T> noise(size_t len, uint64_t seed = 1) {
  if constexpr (std::floating_point<Real<T>>) return uniform<T>(len, -1, 1, seed);
  else return drawn<T>(len, seed, [](auto& engine) { return engine(); });
}

/// The type's extreme and special values, mixed with noise; for integers, noise of every magnitude.
template <class T>
std::vector<T> extremesAndNoise(size_t len, uint64_t seed = 1) {
  using R = Real<T>;
  using Limits = std::numeric_limits<R>;
  std::vector<R> extremes = {0, 1, R(-1), 2, 3, minOf<R>, maxOf<R>};
  if constexpr (std::integral<R>) extremes.insert(extremes.end(), {minOf<R> + 1, maxOf<R> - 1, maxOf<R> / 2 + 1});
  else
    extremes.insert(extremes.end(), {-R{0}, Limits::min(), Limits::denorm_min(), Limits::infinity(),
                                     -Limits::infinity(), Limits::quiet_NaN()});
  return drawn<T>(len, seed, [&](auto& engine) -> R {
    const uint64_t choice = engine(), bits = engine();
    if (choice % 3 == 0) return extremes[bits % extremes.size()];
    if constexpr (std::integral<R>) return R(bits) >> (choice % 3 == 1 ? 0 : choice / 3 % bitsOf<R>);
    else return R(int64_t(bits)) * R(0x1p-60);
  });
}

}  // namespace q3::test
