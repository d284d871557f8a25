// Interleaved pairs as two separate values. V is a vector or a single element, so one formula serves a loop and its
// tail.
#pragma once

#include "simd/load_store.hpp"
#include "simd/shuffle.hpp"

namespace q3::xform {

/// The even and the odd elements; of complex data, the real and the imaginary parts.
template <class V>
struct Pairs {
  V first, second;
};

template <class V, class T>
Q3_INLINE V loadAs(const T* from) {
  return read(reinterpret_cast<const V*>(from));
}

template <class V, class T>
Q3_INLINE void storeAs(T* to, V v) {
  write(reinterpret_cast<V*>(to), v);
}

template <class V, class T>
Q3_INLINE Pairs<V> loadPairs(const T* from) {
  constexpr size_t group = 16 / sizeof(T);
  if constexpr (!Vector<V>) {
    return {read(from), read(from + 1)};
  } else if constexpr (sizeof(V) == 16) {
    const V a = load<group>(from), b = load<group>(from + group);
    return {unzip<0>(a, b), unzip<1>(a, b)};
  } else {
    const V a = join(load<group>(from), load<group>(from + 2 * group));
    const V b = join(load<group>(from + group), load<group>(from + 3 * group));
    return {unzip<0>(a, b), unzip<1>(a, b)};
  }
}

/// first0 second0 first1 second1 ...
template <Vector V>
Q3_INLINE Halves<V> interleaved(V first, V second) {
  const V low = zipLow(first, second), high = zipHigh(first, second);
  if constexpr (sizeof(V) == 16) return {low, high};
  else return {lowHalves(low, high), highHalves(low, high)};
}

template <class V, class T>
Q3_INLINE void storePairs(T* to, V first, V second) {
  if constexpr (Vector<V>) store(to, interleaved(first, second));
  else write(to, first), write(to + 1, second);
}

template <class V>
Q3_INLINE V reversed(V v) {
  if constexpr (Vector<V>) return permute(v, [](size_t i) { return lanesOf<V> - 1 - i; });
  else return v;
}

/// last[0], last[-1], ...
template <class V, class T>
Q3_INLINE V loadDownward(const T* last) {
  return reversed(loadAs<V>(last + 1 - sizeof(V) / sizeof(T)));
}

template <class V, class T>
Q3_INLINE void storeDownward(T* last, V v) {
  storeAs(last + 1 - sizeof(V) / sizeof(T), reversed(v));
}

/// The pair at `last`, then those before it.
template <class V, class T>
Q3_INLINE Pairs<V> loadPairsDownward(const T* last) {
  auto [first, second] = loadPairs<V>(last + 2 - 2 * sizeof(V) / sizeof(T));
  return {reversed(first), reversed(second)};
}

template <class V, class T>
Q3_INLINE void storePairsDownward(T* last, V first, V second) {
  storePairs(last + 2 - 2 * sizeof(V) / sizeof(T), reversed(first), reversed(second));
}

/// body(k, V{}) from begin up to end, with V a whole vector of T while one fits, and then T itself.
template <class T, class Body>
void sweep(size_t begin, size_t end, Body body) {
  size_t k = begin;
  for (; k + lanesOf<Vec<T>> <= end; k += lanesOf<Vec<T>>) body(k, Vec<T>{});
  for (; k < end; ++k) body(k, T{});
}

}  // namespace q3::xform
