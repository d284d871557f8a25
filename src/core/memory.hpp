// Filling and copying. The kernels accept a length of 0.
#pragma once

#include <algorithm>

#include "core/check.hpp"

namespace q3 {

/// Repeats `pattern` from dst on. Its first `period` bytes, a power of two of them, repeat in it, and `count` is a
/// multiple of `period`. It takes 16 bytes so that no caller needs to align its stack for the argument.
void fillBytes(Vec<uint8_t, 16> pattern, size_t period, void* dst, size_t count);

/// Zeros, by the processor's string store above `stringThreshold` bytes.
void zeroBytes(void* dst, size_t count, size_t stringThreshold);

/// Zero of elements of `bytes` bytes goes to the string store beyond this many bytes.
constexpr size_t stringThreshold(size_t bytes) { return bytes == 1 ? 32 << 10 : 2 << 20; }

/// Copies as if through a temporary buffer, however the ranges overlap.
void moveBytes(const void* from, void* to, size_t count);

template <class T>
Vec<uint8_t, 16> pattern(T value) {
  return as<uint8_t>(splat<Vec<Real<T>, 16 / sizeof(Real<T>)>>(value));
}

template <class T>
void zero(T* dst, size_t len) {
  zeroBytes(dst, len * sizeof(T), stringThreshold(sizeof(T)));
}

template <class T>
void set(std::type_identity_t<T> value, T* dst, size_t len) {
  fillBytes(pattern<T>(value), sizeof(T), dst, len * sizeof(T));
}

/// The arrays may overlap in any way.
template <class T>
void copy(const T* src, T* dst, size_t len) {
  moveBytes(src, dst, len * sizeof(T));
}

/// Whether two arrays share memory without being the same.
template <class T>
bool partlyOverlap(const T* a, const T* b, size_t len) {
  const size_t distance = std::max(uintptr_t(a), uintptr_t(b)) - std::min(uintptr_t(a), uintptr_t(b));
  return distance < len * sizeof(T) && distance != 0;
}

/// The checks of an exported fill of elements of `bytes` bytes, and the fill, in the one call that the exported
/// function ends in.
template <size_t bytes>
ZepsStatus checkedFillBytes(Vec<uint8_t, 16> pattern, void* dst, int len);
template <size_t bytes>
ZepsStatus checkedZeroBytes(void* dst, int len);

template <class T>
ZepsStatus checkedZero(T* dst, int len) {
  return checkedZeroBytes<sizeof(T)>(dst, len);
}

template <class T>
ZepsStatus checkedSet(T value, T* dst, int len) {
  return checkedFillBytes<sizeof(T)>(pattern<T>(value), dst, len);
}

template <class T>
ZepsStatus checkedCopy(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  copy(src, dst, len);
  return StatusOk;
}

}  // namespace q3
