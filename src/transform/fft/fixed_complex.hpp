// Straight-line complex transforms of 1 to 64 points. They read all of their input before they write.
#pragma once

#include <algorithm>

#include "transform/fft/unit_circle.hpp"
#include "transform/fft/views.hpp"

namespace q3::fft {

constexpr int highestFixedOrder = 6;

namespace fixed {

/// Where a kernel multiplies by its scale. The place shows in the last bits of the results.
enum class Stage { Inputs, FirstSums, SecondSums, Outputs };

template <Stage here, Stage chosen, class Scale>
Q3_INLINE auto scaleAt(Scale scale) {
  if constexpr (here == chosen) return scale;
  else return Unscaled{};
}

/// The DFT of up to 8 points. `scale` multiplies the first sums and differences.
template <size_t n, Direction direction, class T, class Input, class Scale>
Q3_INLINE auto dft(Input x, Scale scale) {
  if constexpr (n <= 4) {
    return butterfly<n, direction>(x, scale);
  } else {
    const auto pair = [&](size_t i) { return butterfly<2, direction>([&](size_t j) { return x(i + 4 * j); }, scale); };
    auto pairs = arrayOf<4>(pair);
    auto even = butterfly<4, direction>([&](size_t i) { return pairs[i][0]; });
    auto d0 = pairs[0][1], p = pairs[1][1] * rootHalf<T>, d2 = pairs[2][1], r = pairs[3][1] * rootHalf<T>;
    auto u = p - r, v = p + r;
    auto [y1, y7] = plusMinusTurned<direction>(d0 + u, d2 + v);
    auto [y5, y3] = plusMinusTurned<direction>(d0 - u, d2 - v);
    return std::array{even[0], y1, even[1], y3, even[2], y5, even[3], y7};
  }
}

/// The two elements of z turned by `first` and `first` + 1 eighths of the circle, adding before it multiplies.
template <Direction direction, size_t first>
Q3_INLINE Vec<float, 4> eighthTurned(Vec<float, 4> z) {
  auto [plus, minus] = plusMinusTurned<direction>(z, z);
  const auto oneOfEach = [](auto a, auto b) { return permute(a, b, [](size_t i) { return i < 2 ? i : i + 4; }); };
  if constexpr (first == 0) return oneOfEach(z, plus * rootHalf<float>);
  else if constexpr (direction == Direction::Forward) return oneOfEach(conj(swapParts(z)), minus * -rootHalf<float>);
  else return oneOfEach(swapParts(conj(z)), minus * -rootHalf<float>);
}

/// How a kernel multiplies z = a + ib by a root c + is, s being the negated sine. Upward and downward, each form has
/// its own last bits.
enum class Twiddles {
  /// (-b s, a s) is rounded, then added to (a c, b c) in one fused step; the inverse subtracts it.
  Exchanged,
  /// (b s, a s) is rounded, then b s is subtracted from a c and a s added to b c, each in one fused step; the inverse
  /// adds b s and subtracts a s. The kernels of split data.
  NegatedSines,
  /// The kernel of 8 interleaved floats, which adds before it multiplies by the odd eighths.
  AddsFirst,
};

/// The elements of z times w^(j * first), w^(j * (first + 1)), ..., where w is the direction's nth root of unity.
/// The rounded products stay as they are: a negation folded into the constants would round them the other way when
/// the rounding is directed.
template <Direction direction, size_t n, size_t j, size_t first, Twiddles form, Vector V>
Q3_INLINE V twiddled(V z) {
  constexpr auto root = [](size_t lane) { return kernelRoot<Lane<V>>(j * (first + lane / 2), n); };
  constexpr V cos = generateLanes<V>([=](size_t i) { return root(i).re; });
  constexpr V sin = generateLanes<V>([=](size_t i) { return i % 2 ? root(i).im : -root(i).im; });
  constexpr V negatedSin = generateLanes<V>([=](size_t i) { return root(i).im; });
  if constexpr (j == 0) return z;
  else if constexpr (form == Twiddles::AddsFirst) return eighthTurned<direction, first>(z);
  else if constexpr (form == Twiddles::NegatedSines && direction == Direction::Forward)
    return fmaddsub(z, cos, opaque(swapParts(z) * negatedSin));
  else if constexpr (form == Twiddles::NegatedSines) return fmsubadd(z, cos, opaque(swapParts(z) * negatedSin));
  else if constexpr (direction == Direction::Forward) return fmadd(z, cos, swapParts(z) * sin);
  else return fmsub(z, cos, opaque(swapParts(z) * sin));
}

/// The transpose of a square of complex values, of which rows[i] is row i.
template <Vector V>
Q3_INLINE auto transposed(const V* rows) {
  if constexpr (lanesOf<V> == 4) {
    return std::array{lowHalves(rows[0], rows[1]), highHalves(rows[0], rows[1])};
  } else {
    auto a = as<double>(rows[0]), b = as<double>(rows[1]), c = as<double>(rows[2]), d = as<double>(rows[3]);
    const V ab0 = (V)zipLow(a, b), ab1 = (V)zipHigh(a, b), cd0 = (V)zipLow(c, d), cd1 = (V)zipHigh(c, d);
    return std::array{lowHalves(ab0, cd0), lowHalves(ab1, cd1), highHalves(ab0, cd0), highHalves(ab1, cd1)};
  }
}

/// With the input as a matrix: transform its columns, twiddle, transform its rows, and read it out by columns.
template <size_t n, Stage stage, Twiddles form, class In, class Out, class Scale>
Q3_INLINE void twoStages(In src, Out dst, Scale scale) {
  using T = typename In::Scalar;
  constexpr Direction direction = In::direction;
  constexpr size_t columns = std::min<size_t>(n / 4, 8), rows = n / columns;
  constexpr size_t width = std::min(cellWidth<T> / 2, columns);

  Vec<T, 2 * width> middle[rows / width][columns];
  unroll<columns, width>([&]<size_t left>(Index<left>) {
    const auto input = [&](size_t row) {
      return (src + row * columns + left).template values<width>() * scaleAt<Stage::Inputs, stage>(scale);
    };
    auto y = dft<rows, direction, T>(input, scaleAt<Stage::FirstSums, stage>(scale));
    unroll<rows, width>([&]<size_t top>(Index<top>) {
      auto square = transposed(&y[top]);
      unroll<width>([&]<size_t i>(Index<i>) {
        middle[top / width][left + i] = twiddled<direction, n, left + i, top, form>(square[i]);
      });
    });
  });
  unroll<rows, width>([&]<size_t top>(Index<top>) {
    const auto input = [&](size_t column) { return middle[top / width][column]; };
    auto y = dft<columns, direction, T>(input, scaleAt<Stage::SecondSums, stage>(scale));
    unroll<columns>([&](size_t i) { (dst + i * rows + top).setValues(y[i] * scaleAt<Stage::Outputs, stage>(scale)); });
  });
}

template <size_t n, Stage stage, Twiddles form, class In, class Out, class Scale = Unscaled>
Q3_INLINE void transform(In src, Out dst, Scale scale = {}) {
  if constexpr (n <= 4) {
    const auto input = [&](size_t i) { return (src + i).template values<1>(); };
    auto y = butterfly<n, In::direction>(input, scaleAt<Stage::FirstSums, stage>(scale));
    unroll<n>([&](size_t i) { (dst + i).setValues(y[i] * scaleAt<Stage::Outputs, stage>(scale)); });
  } else {
    twoStages<n, stage, form>(src, dst, scale);
  }
}

}  // namespace fixed

/// The transform of n interleaved values, times `scale` if one is given. Name the scaling kernel
/// cFft<direction, n, T, T>. The fixed kernels start a line of code, so that where the linker puts them does not
/// decide how many lines the shortest of them span.
template <Direction direction, size_t n, class T, std::same_as<T>... Scale>
[[gnu::aligned(64)]] Q3_FLATTEN void cFft(const Complex<T>* src, Complex<T>* dst, Scale... scale) {
  constexpr bool single = sizeof(T) == 4;
  constexpr auto stage = n >= (single ? 32 : 8) ? fixed::Stage::Inputs : fixed::Stage::Outputs;
  constexpr auto form = single && n == 8 ? fixed::Twiddles::AddsFirst : fixed::Twiddles::Exchanged;
  fixed::transform<n, stage, form>(Interleaved<const T, direction>{asReals(src)},
                                   Interleaved<T, direction>{asReals(dst)}, scale...);
}

/// As cFft, for split data. The inverse is the forward transform with real and imaginary parts exchanged, which
/// turns the forward twiddle products into the inverse ones.
template <Direction direction, size_t n, class T, std::same_as<T>... Scale>
[[gnu::aligned(64)]] Q3_FLATTEN void crFft(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, Scale... scale) {
  constexpr bool single = sizeof(T) == 4;
  constexpr auto stage = n == 4 || (n == 16 && !single) ? fixed::Stage::FirstSums
                         : n >= 32 && single            ? fixed::Stage::SecondSums
                                                        : fixed::Stage::Outputs;
  fixed::transform<n, stage, fixed::Twiddles::NegatedSines>(splitView<direction>(srcRe, srcIm),
                                                            splitView<direction>(dstRe, dstIm), scale...);
}

}  // namespace q3::fft
