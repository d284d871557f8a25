// Exact sums of integers.
#pragma once

#include <algorithm>
#include <functional>

#include "simd/integer.hpp"
#include "simd/reduce.hpp"

namespace q3::stats {

/// The sum of all 32-bit lanes of term(vectors...), which must be 0 for zeros. Instead of widening, a lane keeps its
/// sum modulo 2^32 and the sum of its upper halves, which together give the whole.
template <class Term, class First, class... More>
int64_t exactSum(Term term, size_t len, const First* first, const More*... more) {
  struct Sums {
    Vec<uint32_t> wrapped;
    Vec<int32_t> upper;
  };
  const auto join = [](Sums a, Sums b) { return Sums{a.wrapped + b.wrapped, a.upper + b.upper}; };
  const auto step = [=](Sums sums, auto... x) {
    const Vec<int32_t> v = term(x...);
    return join(sums, {as<uint32_t>(v), v >> 16});
  };
  constexpr size_t lanes = vectorBytes / sizeof(First), block = 4096 * lanes;
  int64_t total = 0;
  for (size_t i = 0; i < len; i += block) {
    Sums sums = reduce<lanes, Padding::Zeros>(Sums{}, step, join, std::min(block, len - i), first + i, (more + i)...);
    const int64_t upper = foldLanes(std::plus{}, sums.upper) * int64_t{65536};
    total += upper + uint32_t(foldLanes(std::plus{}, sums.wrapped) - upper);
  }
  return total;
}

/// a0 b0 + a1 b1, a2 b2 + a3 b3, ..., modulo 2^32.
Q3_INLINE Vec<int32_t> pairProducts(Vec<int16_t> a, Vec<int16_t> b) {
  return as<int32_t>(_mm256_madd_epi16(raw(a), raw(b)));
}

/// The sum of the products of the 16-bit lanes of a and arrange(b). A pair of them can reach 2^31, which only fits its
/// lane when negated.
template <class A, class B, class Arrange = std::identity>
int64_t exactProducts(const A* a, const B* b, size_t len, Arrange arrange = {}) {
  return -exactSum([=](auto x, auto y) { return wrappingSub(Vec<int32_t>{}, pairProducts(x, arrange(y))); }, len, a, b);
}

template <class T>
auto exactSumOf(const T* src, size_t len) {
  const auto weighted = [=](ZepsComplex16s weights) {
    return exactSum([=](auto x) { return pairProducts(as<int16_t>(x), splat(weights)); }, len, src);
  };
  if constexpr (std::same_as<T, int32_t>) return exactSum(std::identity{}, len, src);
  else if constexpr (std::same_as<T, int16_t>) return weighted({1, 1});
  else return ZepsComplex64s{weighted({1, 0}), weighted({0, 1})};
}

}  // namespace q3::stats
