// The two passes of the row-batch backend: networks of butterflies on vectors of four interleaved complex floats.
#pragma once

#include "core/scalar/fixed_point.hpp"
#include "transform/fft/fixed_complex.hpp"

namespace q3::transform::rows {

using fft::Direction, fft::plusMinusTurned;
using Element = ZepsComplex32f;
using V = Vec<Element>;
constexpr size_t width = 4;

/// A vector that still has to be multiplied by `factor`. The butterfly that consumes it does that for free.
struct Pending {
  V value, factor;
};

/// A turn in tangent form: the larger of its cosine and sine, and the other divided by that.
struct Turn {
  bool steep;
  float factor, tangent;
};

template <size_t m, size_t n>
constexpr Turn turn = [] {
  const auto [sin, cos] = wide::sinCos(wide::pi * int(2 * m) / int(n));
  const bool steep = (8 * m + n - 1) / (2 * n) % 2;
  return Turn{steep, wide::to<float>(steep ? sin : cos), wide::to<float>(steep ? cos / sin : sin / cos)};
}();

/// z times the m-th power of the direction's n-th root of unity.
template <Direction direction, size_t m, size_t n>
auto turned(V z) {
  // swapParts(z) * quarter is z turned by a quarter.
  constexpr V quarter = splat<V>(direction == Direction::Forward ? Element{1, -1} : Element{-1, 1});
  if constexpr (m == 0) {
    return z;
  } else if constexpr (4 * m == n) {
    return Pending{swapParts(z), quarter};
  } else {
    constexpr V factor = splat<V>(turn<m, n>.factor), tangent = splat<V>(turn<m, n>.tangent);
    if constexpr (!turn<m, n>.steep) return Pending{fmadd(swapParts(z), tangent * quarter, z), factor};
    else if constexpr (direction == Direction::Forward) return Pending{fmsubadd(z, tangent, swapParts(z)), factor};
    else return Pending{fmaddsub(z, tangent, swapParts(z)), factor};
  }
}

inline std::array<V, 2> plusMinus(V a, V b) { return {a + b, a - b}; }
inline std::array<V, 2> plusMinus(V a, Pending b) {
  return {fmadd(b.value, b.factor, a), fnmadd(b.value, b.factor, a)};
}
inline std::array<V, 2> plusMinus(Pending a, Pending b) { return plusMinus(a.value * a.factor, b); }

/// The DFT of 4 or 8 inputs x(Index), each a V or Pending.
template <size_t n, Direction direction, class Input>
std::array<V, n> shortDft(Input x) {
  auto pairs = arrayOf<n / 2>([&]<size_t i>(Index<i>) { return plusMinus(x(Index<i>{}), x(Index<i + n / 2>{})); });
  if constexpr (n == 4) {
    auto [y1, y3] = plusMinusTurned<direction>(pairs[0][1], pairs[1][1]);
    return {pairs[0][0] + pairs[1][0], y1, pairs[0][0] - pairs[1][0], y3};
  } else {
    constexpr V rootHalf = splat<V>(turn<1, 8>.factor);
    auto even = shortDft<4, direction>([&](size_t i) { return pairs[i][0]; });
    auto u = plusMinus(pairs[0][1], Pending{pairs[1][1] - pairs[3][1], rootHalf});
    auto z = plusMinus(pairs[2][1], Pending{pairs[1][1] + pairs[3][1], rootHalf});
    auto [y1, y7] = plusMinusTurned<direction>(u[0], z[0]);
    auto [y5, y3] = plusMinusTurned<direction>(u[1], z[1]);
    return {even[0], y1, even[1], y3, even[2], y5, even[3], y7};
  }
}

/// The first stage of a network of n points: DFTs of `inner` evenly spaced inputs. Returns the second stage, a function
/// that gives outputs k, k + inner, k + 2 inner, ... for an Index k.
template <size_t n, size_t inner, Direction direction, class Input>
auto network(Input x) {
  constexpr size_t groups = n / inner;
  return [first = arrayOf<groups>([&](size_t a) {
            return shortDft<inner, direction>([&](size_t i) { return x(a + groups * i); });
          })]<size_t k>(Index<k>) {
    if constexpr (groups == 1) return std::array{first[0][k]};
    else
      return shortDft<groups, direction>([&]<size_t a>(Index<a>) { return turned<direction, a * k, n>(first[a][k]); });
  };
}

/// Transforms each column of an n1 by n2 matrix, and writes it as a row of dst.
template <Direction direction, size_t n1, size_t n2>
Q3_FLATTEN void cDftBatchCompactTrans(const Element* src, Element* dst) {
  constexpr size_t inner = n1 == 16 ? 4 : 8;
#pragma GCC unroll 1
  for (size_t column = 0; column < n2; column += width) {
    auto outputs = network<n1, inner, direction>([&](size_t row) { return loadOnce(src + row * n2 + column); });
    unroll<inner, width>([&]<size_t k>(Index<k>) {
      auto y = arrayOf<width>([&]<size_t i>(Index<i>) { return outputs(Index<k + i>{}); });
      unroll<n1 / inner>([&](size_t j) {
        auto square = fft::fixed::transposed(arrayOf<width>([&](size_t i) { return y[i][j]; }).data());
        unroll<width>([&](size_t i) { store(dst + (column + i) * n1 + j * inner + k, square[i]); });
      });
    });
  }
}

/// The factors of four neighbouring columns in one row: each cosine twice, and each sine with both signs.
struct Twiddle {
  V cos, sin;
};

/// Multiplies rows 1 and up of an n2 by n1 matrix by their twiddles, and transforms each column.
template <Direction direction, size_t n1, size_t n2>
Q3_FLATTEN void coDftTwidCompact(const Element* src, Element* dst, const Twiddle* twiddles) {
  constexpr size_t inner = 4;
#pragma GCC unroll 1
  for (size_t column = 0; column < n1; column += width, twiddles += n2 - 1) {
    auto outputs = network<n2, inner, direction>([&](size_t row) {
      V x = loadOnce(src + row * n1 + column);
      if (row == 0) return x;
      V cos = twiddles[row - 1].cos, cross = swapParts(x) * twiddles[row - 1].sin;
      return direction == Direction::Forward ? fmsub(x, cos, cross) : fmadd(x, cos, cross);
    });
    unroll<inner>([&](auto k) {
      auto y = outputs(k);
      unroll<n2 / inner>([&](size_t j) { store(dst + (j * inner + k) * n1 + column, y[j]); });
    });
  }
}

}  // namespace q3::transform::rows
