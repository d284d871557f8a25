// The linear ramp, and the Jaehne chirp, whose frequency is one.
#pragma once

#include "convert/convert.hpp"
#include "core/fp_control.hpp"
#include "core/memory.hpp"
#include "generate/sample.hpp"
#include "vmath/vmath.hpp"

namespace q3::generate {

template <class T, std::floating_point P>
ZepsStatus vectorSlope(T* dst, int len, P offset, P slope) {
  if (auto error = check(len, dst)) return error;
  if (std::integral<T> && slope == 0) return set(toSample<T>(offset), dst, len), StatusOk;
  using V = Vec<double>;
  V n = laneIndices<V>;
  const auto next = [&] {
    const V y = fmadd(splat<V>(slope), std::exchange(n, n + 4), splat<V>(offset));
    if constexpr (std::floating_point<T>) {
      return __builtin_convertvector(y, Vec<T, 4>);
    } else {
      // Rounded in the caller's mode, the integer then lies exactly in the low bits of the sum.
      const V limited = y == y ? min(max(y, splat<V>(minOf<T>)), splat<V>(maxOf<T>)) : V{};
      return __builtin_convertvector(toBits(V(_mm256_round_pd(limited, _MM_FROUND_CUR_DIRECTION)) + 0x1.8p52),
                                     Vec<T, 4>);
    }
  };
  if constexpr (std::same_as<T, uint32_t>) {
    // This form keeps the invalid flag that a NaN or infinite ramp raises from its caller.
    const ScopedMxcsr guard(0, 0, mxcsr::invalidFlag);
    isolated([&] { mapUpward<4>(next, dst, len); });
  } else {
    mapUpward<4>(next, dst, len);
  }
  return StatusOk;
}

/// magn sin(pi n^2 / (2 len)), raised by magn for unsigned types.
template <class T>
ZepsStatus vectorJaehne(T* dst, int len, T magn) {
  if (auto error = check(len, dst)) return error;
  if (double(magn) < 0) return StatusNegativeMagnitude;
  if (len == 1) return write(dst, 0), StatusOk;

  using F = std::conditional_t<std::same_as<T, double> || std::same_as<T, int32_t>, double, float>;
  constexpr bool isDouble = std::same_as<F, double>;
  constexpr auto accuracy = std::floating_point<T> ? vmath::Accuracy::high : vmath::Accuracy::low;
  constexpr int block = 1024 / sizeof(F);
  const F rate = isDouble ? pi / 2 * (1.0 / len) : F(pi / 2 / len);
  const Vec<F> height = splat<Vec<F>>(magn);
  for (int first = 0, count; first < len; first += count) {
    count = std::min(block, len - first);
    F wave[block];
    for (int i = 0; i < count; ++i) wave[i] = F(first + i) * F(first + i) * rate;
    if constexpr (isDouble) {
      // What is left after the groups of four rounds its angle differently.
      for (int i = count / 4 * 4; i < count; ++i) wave[i] = F(first + i) * F(first + i) * (pi / 2) * (1.0 / len);
    }
    vmath::sin<F, accuracy>(wave, wave, count);
    const auto scaled = [=](Vec<F> s) { return std::unsigned_integral<T> ? fmadd(s, height, height) : s * height; };
    if constexpr (std::floating_point<T>) {
      map(scaled, dst + first, count, wave);
    } else {
      map(scaled, wave, count, wave);
      convert(wave, dst + first, count);
    }
  }
  return StatusOk;
}

}  // namespace q3::generate
