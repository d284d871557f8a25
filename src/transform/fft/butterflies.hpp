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

/// z, with nothing the compiler knows of it.
template <class Z>
Q3_INLINE Z shielded(Z z) {
  if constexpr (Vector<Z>) return opaque(z);
  else return {opaque(z.re), opaque(z.im)};
}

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

/// The DFT of 8 points from those of its even and odd inputs. Rotations give the factors of the odd inputs' eighth and
/// three eighths of a turn, (1 + q) / sqrt(2) and -(1 - q) / sqrt(2): each product with a factor is rounded before the
/// sum and difference that make the rotation. A negative factor of three eighths is the rotation's own, and its result
/// is added; a positive one makes the negated rotation, which is subtracted.
template <Direction direction, class Rotations, class Input>
Q3_INLINE auto butterfly8(Input x, Rotations) {
  auto odd = butterfly<4, direction>([&](size_t i) { return x(2 * i + 1); });
  // The compiler must not move the sign of a negative factor out of its products, which would round them the other
  // way upward and downward.
  auto p = odd[1] * Rotations::eighth, q = shielded(odd[3] * Rotations::threeEighths);
  auto odd1 = plusMinusTurned<direction>(p, p)[0], odd3 = plusMinusTurned<direction>(q, q)[1];
  auto even = butterfly<4, direction>([&](size_t i) { return x(2 * i); });
  auto [y2, y6] = plusMinusTurned<direction>(even[2], odd[2]);
  auto [y3, y7] = [&] {
    if constexpr (Rotations::threeEighths < 0) return std::array{even[3] + odd3, even[3] - odd3};
    else return std::array{even[3] - odd3, even[3] + odd3};
  }();
  return std::array{even[0] + odd[0], even[1] + odd1, y2, y3, even[0] - odd[0], even[1] - odd1, y6, y7};
}

/// The butterfly of a pass of radix 4 or 8.
template <size_t radix, Direction direction, class Input, class Rotations>
Q3_INLINE auto passButterfly(Input x, Rotations rotations) {
  if constexpr (radix == 4) return butterfly<4, direction>(x);
  else return butterfly8<direction>(x, rotations);
}

}  // namespace q3::fft
