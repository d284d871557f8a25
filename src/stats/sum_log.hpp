// The sum of logarithms, as the logarithm of a product that is kept as a significand and an exponent.
#pragma once

#include <numbers>

#include "core/scalar/scalar.hpp"
#include "simd/reduce.hpp"
#include "stats/lanes.hpp"
#include "stats/result.hpp"

namespace q3::stats {

/// For double and int64_t, or for vectors of them.
template <class Significand, class Exponent>
struct LongProduct {
  Significand significand;
  Exponent exponent;

  /// x must be positive and normal. Its significand then lies in [1, 2).
  static LongProduct of(Significand x) {
    const auto bits = std::bit_cast<Exponent>(x);
    return {std::bit_cast<Significand>((bits & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000), (bits >> 52) - 1023};
  }
  friend LongProduct operator*(LongProduct a, LongProduct b) {
    return {a.significand * b.significand, a.exponent + b.exponent};
  }
};
using Product = LongProduct<double, uint64_t>;

/// The product of a multiple of four elements. False when one of them is not a positive normal double.
template <class T>
bool multiplyOrdinary(const T* src, size_t count, Product& product) {
  using Lanes = LongProduct<Doubles, Vec<uint64_t>>;
  struct State {
    Lanes product;
    Mask<Doubles> ordinary;
  };
  const auto join = [](State a, State b) { return State{a.product * b.product, a.ordinary & b.ordinary}; };
  const auto step = [=](State state, auto elements) {
    const Doubles x = toFloating<double>(elements);
    return join(state, {Lanes::of(x), within(toBits(x), 0x0010000000000000, 0x7FF0000000000000)});
  };
  State state = reduce<4, Padding::Last>(State{{splat(1.0), {}}, ~Mask<Doubles>{}}, step, join, count, src);
  if (!all(state.ordinary)) return false;
  product = product * Product{foldLanes(std::multiplies{}, state.product.significand),
                              foldLanes(std::plus{}, state.product.exponent)};
  return true;
}

template <class T, class Out>
ZepsStatus sumLn(const T* src, int len, Out* sum) {
  if (auto error = check(len, src, sum)) return error;
  using Limits = std::numeric_limits<Out>;
  constexpr size_t block = 512;  // So many significands cannot overflow.
  Product product = {1, 0};
  for (size_t i = 0; i < size_t(len);) {
    const size_t end = std::min<size_t>(i + block, len), whole = (end - i) / 4 * 4;
    if (multiplyOrdinary(src + i, whole, product)) i += whole;
    for (; i < end; ++i) {
      const double x = read(src + i);
      if (std::bit_cast<int64_t>(x) < 0) return write(sum, -Limits::quiet_NaN()), StatusLogNegative;
      if (x == 0) return write(sum, -Limits::infinity()), StatusLogZero;
      if (!(x <= maxOf<double>)) return write(sum, Limits::quiet_NaN()), StatusOk;
      product = product * (x < 0x1p-1022 ? Product::of(x * 0x1p64) * Product::of(0x1p-64) : Product::of(x));
    }
    product = Product::of(product.significand) * Product{1, product.exponent};
  }
  // With the significand on either side of 1, a product near 1 loses nothing to cancellation.
  if (product.significand > std::numbers::sqrt2) product = product * Product{0.5, 1};
  write(sum, Out(fmadd(double(int64_t(product.exponent)), std::numbers::ln2, logOne(product.significand))));
  return StatusOk;
}

}  // namespace q3::stats
