// A notation for the order in which a short weighted sum is rounded.
//
// The digit j stands for the product values[j] * weights[j]. `+` adds two rounded operands, a digit that follows
// without one is fused onto the sum so far, and parentheses group. So "21+0" is fma(v1, w1, v2 * w2) + v0 * w0.
#pragma once

#include <array>

#include "simd/floating.hpp"

namespace q3::dft {

struct Formula {
  char text[24] = {};
  size_t size = 0;

  constexpr Formula() = default;
  constexpr Formula(const char* symbols) {
    while (*symbols) append(*symbols++);
  }

  constexpr Formula& append(char symbol) {
    text[size++] = symbol;
    return *this;
  }

  /// Where the digit or the parenthesis that ends before `end` begins.
  constexpr size_t operandBefore(size_t end) const {
    int depth = 0;
    do {
      --end;
      depth += (text[end] == ')') - (text[end] == '(');
    } while (depth > 0);
    return end;
  }
};

/// The weights of a total, every one 1.
template <class V>
struct Ones {
  V operator[](size_t) const { return V{} + 1; }
};

template <Formula formula, size_t begin, size_t end, class V, size_t n, class Weights>
V addend(const std::array<V, n>& values, const Weights& weights);

/// A weight that is the constant 1 costs nothing: the compiler drops the product.
template <Formula formula, size_t begin = 0, size_t end = formula.size, class V, size_t n, class Weights>
V evaluate(const std::array<V, n>& values, const Weights& weights) {
  constexpr size_t last = formula.operandBefore(end), j = formula.text[last] - '0';
  if constexpr (last == begin && formula.text[begin] == '(') {
    return evaluate<formula, begin + 1, end - 1>(values, weights);
  } else if constexpr (last == begin) {
    return values[j] * weights[j];
  } else if constexpr (formula.text[last - 1] == '+') {
    return addend<formula, begin, last - 1>(values, weights) + addend<formula, last, end>(values, weights);
  } else {
    return fmadd(values[j], weights[j], evaluate<formula, begin, last>(values, weights));
  }
}

/// An operand of a sum. A product added as it is stays as rounded: with a negative weight, a compiler would subtract
/// the product with the weight's magnitude, which rounds the other way when the rounding is directed. Term 0, x[0] in
/// every order, and the terms of a total are taken as they are.
template <Formula formula, size_t begin, size_t end, class V, size_t n, class Weights>
V addend(const std::array<V, n>& values, const Weights& weights) {
  const V value = evaluate<formula, begin, end>(values, weights);
  if constexpr (end - begin == 1 && formula.text[begin] != '0' && !std::same_as<Weights, Ones<V>>) return opaque(value);
  else return value;
}

}  // namespace q3::dft
