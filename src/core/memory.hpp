// Filling and copying. The kernels accept a length of 0.
#pragma once

#include <algorithm>

#include "core/check.hpp"

namespace q3 {

/// Repeats `pattern`, whose period divides `count`, from dst on. It takes 16 bytes so that no caller needs to align
/// its stack for the argument.
void fillBytes(Vec<uint8_t, 16> pattern, void* dst, size_t count);

/// Zeros, by the processor's string store above `stringThreshold` bytes.
void zeroBytes(void* dst, size_t count, size_t stringThreshold);

/// Copies as if through a temporary buffer, however the ranges overlap.
void moveBytes(const void* from, void* to, size_t count);

template <class T>
void zero(T* dst, size_t len) {
  const size_t count = len * sizeof(T), stringThreshold = sizeof(T) == 1 ? 32 << 10 : 2 << 20;
  if (count <= stringThreshold) return fillBytes(Vec<uint8_t, 16>{}, dst, count);
  zeroBytes(dst, count, stringThreshold);
}

template <class T>
void set(std::type_identity_t<T> value, T* dst, size_t len) {
  fillBytes(as<uint8_t>(splat<Vec<Real<T>, 16 / sizeof(Real<T>)>>(value)), dst, len * sizeof(T));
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

template <class T>
ZepsStatus checkedZero(T* dst, int len) {
  if (auto error = check(len, dst)) return error;
  zero(dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus checkedSet(T value, T* dst, int len) {
  if (auto error = check(len, dst)) return error;
  set(value, dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus checkedCopy(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  copy(src, dst, len);
  return StatusOk;
}

}  // namespace q3
