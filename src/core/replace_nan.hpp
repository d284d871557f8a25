// NaN replacement.
#pragma once

#include <algorithm>

#include "core/check.hpp"
#include "simd/floating.hpp"

namespace q3 {

/// Stores only where it found a NaN, and compares bit patterns so that a signalling NaN raises no exception.
template <class T>
ZepsStatus replaceNan(T* srcDst, int len, T value) {
  if (auto error = check(len, srcDst)) return error;
  constexpr size_t lanes = lanesOf<Vec<T>>;
  const auto isNan = [](Vec<T> x) { return toBits(abs(x)) > toBits(splat(std::numeric_limits<T>::infinity())); };
  const auto replace = [=](T* at, size_t count) {
    const Vec<T> x = loadFirst(at, count);
    if (any(isNan(x))) storeFirst(at, isNan(x) ? splat(value) : x, count);
  };
  size_t rest = len;
  for (; rest >= 2 * lanes; rest -= 2 * lanes, srcDst += 2 * lanes) {
    const Vec<T> first = load(srcDst), second = load(srcDst + lanes);
    if (!any(isNan(first) | isNan(second))) continue;
    store(srcDst, isNan(first) ? splat(value) : first);
    store(srcDst + lanes, isNan(second) ? splat(value) : second);
  }
  replace(srcDst, std::min(rest, lanes));
  if (rest > lanes) replace(srcDst + lanes, rest - lanes);
  return StatusOk;
}

}  // namespace q3
