// The arithmetic that every transform is made of.
//
// A complex operand is either a vector of interleaved values, or Parts. A butterfly asks for its inputs one by one,
// through x(index), so that each is loaded and twiddled only when a register is free for it.
#pragma once

#include <array>

#include "simd/complex.hpp"
#include "simd/unroll.hpp"

namespace q3::fft {

/// The sign of the exponent: negative forward, positive inverse.
enum class Direction { Forward, Inverse };

/// One complex number, or a vector of real parts and a vector of imaginary parts.
template <class V>
struct Parts {
  V re, im;

  friend Parts operator+(Parts a, Parts b) { return {a.re + b.re, a.im + b.im}; }
  friend Parts operator-(Parts a, Parts b) { return {a.re - b.re, a.im - b.im}; }
  friend Parts operator*(Parts z, std::floating_point auto factor) { return {z.re * factor, z.im * factor}; }
};

/// The factor of a transform that is not scaled. It costs nothing.
struct Unscaled {
  template <class Z>
  friend Z operator*(Z z, Unscaled) {
    return z;
  }
};

/// a + qb and a - qb, where q is a quarter turn: -i forward, i inverse.
template <Direction direction, class Z>
Q3_INLINE std::array<Z, 2> plusMinusTurned(Z a, Z b) {
  Z minusI, plusI;
  if constexpr (Vector<Z>) {
    constexpr Z signs = splat<Z>(Complex<Lane<Z>>{1, -1});
    minusI = fmadd(swapParts(b), signs, a), plusI = fnmadd(swapParts(b), signs, a);
  } else {
    minusI = {a.re + b.im, a.im - b.re}, plusI = {a.re - b.im, a.im + b.re};
  }
  if constexpr (direction == Direction::Forward) return {minusI, plusI};
  else return {plusI, minusI};
}

/// The DFT of 1, 2 or 4 points. `scale` multiplies the first sums and differences.
template <size_t n, Direction direction, class Input, class Scale = Unscaled>
Q3_INLINE auto butterfly(Input x, Scale scale = {}) requires(n <= 4) {
  const auto pair = [&](size_t i) {
    auto a = x(i), b = x(i + n / 2);
    return std::array{(a + b) * scale, (a - b) * scale};
  };
  if constexpr (n == 1) return std::array{x(0) * scale};
  if constexpr (n == 2) return pair(0);
  if constexpr (n == 4) {
    auto [a, b] = pair(0);
    auto [c, d] = pair(1);
    auto [y1, y3] = plusMinusTurned<direction>(b, d);
    return std::array{a + c, y1, a - c, y3};
  }
}

/// The DFT of 8 points from those of its even and odd inputs.
template <Direction direction, class Input, class T>
Q3_INLINE auto butterfly8(Input x, T rootHalf) {
  auto odd = butterfly<4, direction>([&](size_t i) { return x(2 * i + 1); });
  // An eighth of a turn is (1 + q) / sqrt(2), and three eighths are -(1 - q) / sqrt(2).
  auto p = odd[1] * rootHalf, q = odd[3] * rootHalf;
  auto odd1 = plusMinusTurned<direction>(p, p)[0], odd3 = plusMinusTurned<direction>(q, q)[1];
  auto even = butterfly<4, direction>([&](size_t i) { return x(2 * i); });
  auto [y2, y6] = plusMinusTurned<direction>(even[2], odd[2]);
  return std::array{even[0] + odd[0], even[1] + odd1, y2, even[3] - odd3,
                    even[0] - odd[0], even[1] - odd1, y6, even[3] + odd3};
}

/// The butterfly of a pass of radix 4 or 8.
template <size_t radix, Direction direction, class Input, class T>
Q3_INLINE auto passButterfly(Input x, T rootHalf) {
  if constexpr (radix == 4) return butterfly<4, direction>(x);
  else return butterfly8<direction>(x, rootHalf);
}

}  // namespace q3::fft
