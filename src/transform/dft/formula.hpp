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

/// A weight that is the constant 1 costs nothing: the compiler drops the product. The operands of an addition are kept
/// from the compiler, which would otherwise move the sign of a negative weight from a product into the addition, where
/// the product rounds the other way upward and downward.
template <Formula formula, size_t begin = 0, size_t end = formula.size, class V, size_t n>
V evaluate(const std::array<V, n>& values, const std::array<V, n>& weights) {
  constexpr size_t last = formula.operandBefore(end), j = formula.text[last] - '0';
  if constexpr (last == begin && formula.text[begin] == '(') {
    return evaluate<formula, begin + 1, end - 1>(values, weights);
  } else if constexpr (last == begin) {
    return values[j] * weights[j];
  } else if constexpr (formula.text[last - 1] == '+') {
    return opaque(evaluate<formula, begin, last - 1>(values, weights)) +
           opaque(evaluate<formula, last, end>(values, weights));
  } else {
    return fmadd(values[j], weights[j], evaluate<formula, begin, last>(values, weights));
  }
}

}  // namespace q3::dft
