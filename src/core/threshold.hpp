// Thresholds of real vectors. What becomes of NaN and of signed zeros differs from one function to the next and is
// part of the interface: the operand order of each min, max and comparison below is deliberate.
#pragma once

#include "core/check.hpp"
#include "core/in_place.hpp"
#include "simd/floating.hpp"

namespace q3 {

constexpr bool isComparison(ZepsComparison comparison) {
  return comparison == CompareLess || comparison == CompareGreater;
}

/// The checks of the thresholds whose level is a magnitude. NaN and -0 pass.
template <class Level>
ZepsStatus checkMagnitudeLevel(const void* src, const void* dst, int len, Level level) {
  if (auto error = check(len, src, dst)) return error;
  return level < 0 ? StatusNegativeLevel : StatusOk;
}

/// An element that is neither below nor above the level (NaN, or a zero at a zero level) becomes the level.
template <class T>
Q3_INLINE ZepsStatus threshold(const T* src, T* dst, int len, T level, ZepsComparison comparison) {
  if (auto error = check(len, src, dst)) return error;
  if (!isComparison(comparison)) return StatusBadArgument;
  const auto raise = [](auto x, auto limit) { return max(x, limit); };
  const auto lower = [](auto x, auto limit) { return min(x, limit); };
  if (comparison == CompareLess) map(raise, dst, len, src, Constant{level});
  else map(lower, dst, len, src, Constant{level});
  return StatusOk;
}

/// In place, only the elements beyond the level are replaced, and only they are stored. For single precision that
/// leaves NaN and ties, which out of place become the level. Single precision and 32-bit integers only.
template <class T>
ZepsStatus thresholdInPlace(T* srcDst, int len, T level, ZepsComparison comparison) {
  if (auto error = check(len, srcDst)) return error;
  if (!isComparison(comparison)) return StatusBadArgument;
  const Vec<T> limit = splat(level);
  if (comparison == CompareLess) replaceEach([=](auto x) { return Replacement{limit, x < limit}; }, srcDst, len);
  else replaceEach([=](auto x) { return Replacement{limit, x > limit}; }, srcDst, len);
  return StatusOk;
}

template <class T>
ZepsStatus thresholdLTVal(const T* src, T* dst, int len, T level, T value) {
  return checkedMap([=](auto x) { return level <= x ? x : splat(value); }, dst, len, src);
}

template <class T>
ZepsStatus thresholdGTVal(const T* src, T* dst, int len, T level, T value) {
  return checkedMap([=](auto x) { return x > level ? splat(value) : x; }, dst, len, src);
}

/// Stores only the elements it replaces.
inline ZepsStatus thresholdGTValInPlace(float* srcDst, int len, float level, float value) {
  if (auto error = check(len, srcDst)) return error;
  replaceEach([=](auto x) { return Replacement{splat(value), x > level}; }, srcDst, len);
  return StatusOk;
}

inline ZepsStatus thresholdGTValOrNan(const float* src, float* dst, int len, float level, float value) {
  return checkedMap([=](auto x) { return x <= level ? x : splat(value); }, dst, len, src);
}

/// In place, 32-bit integers store only the elements they change.
template <bool inPlace = false, class T>
ZepsStatus thresholdLTValGTVal(const T* src, T* dst, int len, T lowLevel, T lowValue, T highLevel, T highValue) {
  if (auto error = check(len, src, dst)) return error;
  if (lowLevel > highLevel) return StatusBadLevelOrder;
  const auto op = [=](auto x) { return lowLevel <= x ? (x > highLevel ? splat(highValue) : x) : splat(lowValue); };
  if constexpr (inPlace && std::same_as<T, int32_t>) replaceEach(whereChanged(op), dst, len);
  else map(op, dst, len, src);
  return StatusOk;
}

/// x with a magnitude of at least `level`.
template <Vector V>
Q3_INLINE V raisedMagnitude(V x, V level) {
  if constexpr (FloatVector<V>) {
    // Compared as integers, NaN is the greatest magnitude and stays.
    return (V)(max(toBits(abs(x)), toBits(level)) | toBits(signOf(x)));
  } else {
    // Without signs, the values to keep are those from level up to -level. At level 0 they end at -1.
    using U = UInt<sizeof(Lane<V>)>;
    return (V)min(max(as<U>(x), as<U>(level)), -as<U>(max(level, splat<V>(1))));
  }
}

template <class T>
ZepsStatus thresholdLTAbs(const T* src, T* dst, int len, T level) {
  if (auto error = checkMagnitudeLevel(src, dst, len, level)) return error;
  map([=](auto x) { return raisedMagnitude(x, splat(level)); }, dst, len, src);
  return StatusOk;
}

/// 16-bit integers return at once at level 0; 32-bit integers store only the elements they change.
template <class T>
ZepsStatus thresholdLTAbsInPlace(T* srcDst, int len, T level) {
  if (auto error = checkMagnitudeLevel(srcDst, srcDst, len, level)) return error;
  const auto op = [=](auto x) { return raisedMagnitude(x, splat(level)); };
  if constexpr (std::same_as<T, int32_t>) replaceEach(whereChanged(op), srcDst, len);
  else if (!std::same_as<T, int16_t> || level != 0) map(op, srcDst, len, srcDst);
  return StatusOk;
}

template <class T>
ZepsStatus thresholdGTAbs(const T* src, T* dst, int len, T level) {
  if (auto error = checkMagnitudeLevel(src, dst, len, level)) return error;
  const Vec<T> high = splat(level), low = -high;
  if constexpr (std::same_as<T, double>) map([=](auto x) { return min(high, max(low, x)); }, dst, len, src);
  else map([=](auto x) { return max(min(x, high), low); }, dst, len, src);
  return StatusOk;
}

template <class T>
ZepsStatus thresholdLTAbsVal(const T* src, T* dst, int len, T level, T value) {
  if constexpr (std::floating_point<T>) {
    return checkedMap([=](auto x) { return abs(x) < level ? splat(value) : x; }, dst, len, src);
  } else {
    // -level < x < level as one comparison: the addition turns the interval to the bottom of the range.
    using U = UInt<sizeof(T)>;
    const U width = level > 0 ? U(2 * U(level) - 1) : 0, turn = U(U(minOf<T>) + U(level) - 1);
    const auto end = T(U(minOf<T>) + width);
    return checkedMap([=](auto x) { return as<T>(as<U>(x) + turn) < end ? splat(value) : x; }, dst, len, src);
  }
}

}  // namespace q3
