// The running median of 3, 5, 7 or 9 samples, by networks of minima and maxima.
#pragma once

#include "core/memory.hpp"

namespace q3::corr {

inline constexpr size_t largestNetwork = 9;

template <Vector V>
Q3_INLINE V medianOfThree(V a, V b, V c) {
  return min(max(a, c), max(b, min(a, c)));
}

template <Vector V>
struct Sorted {
  V low, middle, high;
};

template <Vector V>
Q3_INLINE Sorted<V> sorted(V a, V b, V c) {
  V low = min(a, b), high = max(a, b), other = max(low, c);
  return {min(low, c), min(high, other), max(high, other)};
}

/// Lane i is the median of window[i .. i + mask - 1].
template <size_t mask, class T>
Q3_INLINE Vec<T> medians(const T* window) {
  using V = Vec<T>;
  V a = loadOnce(window), b = loadOnce(window + 1), c = loadOnce(window + 2);
  if constexpr (mask == 3) return medianOfThree(a, b, c);

  // Of five or seven, it is the median of one sample and the middle two of the others.
  V d = loadOnce(window + 3), e = loadOnce(window + 4);
  V innerLow = max(min(a, b), min(c, d)), innerHigh = min(max(a, b), max(c, d));
  if constexpr (mask == 5) return medianOfThree(innerLow, innerHigh, e);

  V f = loadOnce(window + 5), g = loadOnce(window + 6);
  if constexpr (mask == 7) {
    V otherLow = max(min(e, f), min(min(a, b), min(c, d))), otherHigh = min(max(e, f), max(max(a, b), max(c, d)));
    return medianOfThree(min(max(innerLow, otherLow), max(innerHigh, otherHigh)),
                         max(min(innerLow, otherLow), min(innerHigh, otherHigh)), g);
  }

  // Of three sorted triples, it is the median of the largest low, the middle middle and the smallest high.
  Sorted<V> p = sorted(a, b, c), q = sorted(d, e, f), r = sorted(g, loadOnce(window + 7), loadOnce(window + 8));
  return medianOfThree(max(max(p.low, q.low), r.low), medianOfThree(p.middle, q.middle, r.middle),
                       min(min(p.high, q.high), r.high));
}

/// `history` holds the mask - 1 samples before src. Runs downward, so that dst may be src.
template <size_t mask, class T>
void medianByNetwork(const T* history, const T* src, T* dst, size_t len) {
  constexpr size_t lanes = vectorBytes / sizeof(T), delay = mask - 1;
  for (; len >= delay + lanes; len -= lanes) store(dst + len - lanes, medians<mask>(src + len - lanes - delay));

  // The first windows reach into the history.
  T start[2 * (delay + lanes)] = {};
  std::memcpy(start, history, delay * sizeof(T));
  copy(src, start + delay, len);
  for (size_t i = 0; i < len; i += lanes) storeFirst(dst + i, medians<mask>(start + i), std::min(lanes, len - i));
}

}  // namespace q3::corr
