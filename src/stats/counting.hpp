// Zero crossings, counts in a range, and the nearest entry of a table.
#pragma once

#include "simd/floating.hpp"
#include "stats/exact_sum.hpp"
#include "stats/result.hpp"
#include "zeps/stats.h"

namespace q3::stats {

/// Counts in the lanes of term(vectors...), which holds 0, -1 or -2 as a sum of masks does.
template <class Term, class T, class... More>
int64_t countOf(Term term, size_t len, const T* src, const More*... more) {
  const auto widened = [=](auto... v) {
    if constexpr (sizeof(T) == 2) return pairProducts(term(v...), splat<int16_t>(1));
    else return term(v...);
  };
  return -exactSum(widened, len, src, more...);
}

template <class T>
ZepsStatus zeroCrossing(const T* src, uint32_t len, float* result, ZepsZeroCrossingType type) {
  if (auto error = check(len, src, result)) return error;
  using V = Vec<T>;
  const auto overPairs = [=](auto term) { return countOf(term, len - 1, src, src + 1); };
  const auto negativeProduct = [](V a, V b) {
    if constexpr (FloatVector<V>) return a * b < 0;
    else return as<T>(_mm256_mulhi_epi16(raw(a), raw(b))) < 0;
  };
  const auto signBitChange = [](V a, V b) { return ((Mask<V>)a ^ (Mask<V>)b) < 0; };
  // A step of the sign function is a change of "negative" plus a change of "not positive". A NaN is neither.
  const auto signStep = [](V a, V b) { return ((a < 0) ^ (b < 0)) + ((a <= 0) ^ (b <= 0)); };
  switch (type) {
    case ZeroCrossingProduct: write(result, float(overPairs(negativeProduct))); break;
    case ZeroCrossingSignBit: write(result, float(overPairs(signBitChange))); break;
    case ZeroCrossingSignDiff: {
      const int64_t steps = overPairs(signStep);
      write(result, std::integral<T> ? float(steps / 2) : float(steps) * 0.5f);
      break;
    }
    default: return StatusBadZeroCrossingType;
  }
  return StatusOk;
}

/// The count is cleared before counting, so a count that lies in the source is counted as 0.
inline ZepsStatus countInRange(const int32_t* src, int len, int* count, int32_t lower, int32_t upper) {
  using V = Vec<int32_t>;
  if (auto error = check(len, src, count)) return error;
  write(count, 0);
  const auto step = [=](V counts, V v) { return counts - ((v > lower) & (v < upper)); };
  const int padding = lower < 0 && upper > 0 ? -len & 7 : 0;
  write(count, int(foldLanes(std::plus{}, as<uint32_t>(reduce<8, Padding::Zeros>(V{}, step, std::plus{}, len, src))) -
                   padding));
  return StatusOk;
}

/// A value halfway between two entries takes the lower.
inline int nearestIndex(int value, const uint16_t* table, int tableLen) {
  const auto entry = [=](int i) { return int{read(table + i)}; };
  if (tableLen == 1 || value <= entry(0)) return 0;
  if (value >= entry(tableLen - 1)) return tableLen - 1;
  int below = 0;
  for (int span = tableLen - 1; span > 1;) {
    const int half = span / 2;
    if (value < entry(below + half)) span = half;
    else below += half, span -= half;
  }
  return below + (value - entry(below) > entry(below + 1) - value);
}

inline ZepsStatus findNearest(const uint16_t* values, uint16_t* nearest, int* indices, int len, const uint16_t* table,
                              int tableLen) {
  if (auto error = check(std::min(len, tableLen), values, nearest, indices, table)) return error;
  for (int i = 0; i < len; ++i) {
    const int index = nearestIndex(read(values + i), table, tableLen);
    write(nearest + i, read(table + index)), write(indices + i, index);
  }
  return StatusOk;
}

}  // namespace q3::stats
