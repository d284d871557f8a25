// Loads and stores at any byte address, whole and partial.
#pragma once

#include "simd/vec.hpp"

namespace q3 {

/// More consecutive elements than a register holds. The compiler's own wider vectors would go through memory.
template <class V>
struct Halves {
  V low, high;
};

/// An operand with the same value at every index. It can stand wherever a lane loop takes a source array.
template <class T>
struct Constant {
  T value;

  Constant operator+(size_t) const { return *this; }
};
template <class T>
Constant(T) -> Constant<T>;

/// An array of complex floats that a lane loop reads as SpreadParts (simd/complex.hpp).
template <class T>
struct Spread {
  const T* at;

  Spread operator+(size_t n) const { return {at + n}; }
};

/// `lanes` elements: a Vec, or Halves when they exceed one.
template <size_t lanes, class T>
Q3_INLINE auto load(const T* from) {
  if constexpr (lanes * sizeof(T) <= vectorBytes) return read(reinterpret_cast<const Vec<T, lanes>*>(from));
  else return Halves<decltype(load<lanes / 2>(from))>{load<lanes / 2>(from), load<lanes / 2>(from + lanes / 2)};
}

template <size_t lanes, class T>
Q3_INLINE auto load(Constant<T> from) {
  if constexpr (lanes * sizeof(T) <= vectorBytes) return splat<Vec<T, lanes>>(from.value);
  else return Halves<decltype(load<lanes / 2>(from))>{load<lanes / 2>(from), load<lanes / 2>(from)};
}

template <class T>
Q3_INLINE Vec<T> load(const T* from) {
  return load<vectorBytes / sizeof(T)>(from);
}

/// Keeps a loaded value in a register. The compiler would otherwise repeat the load at each use.
template <Vector V>
Q3_INLINE V inRegister(V v) {
  asm("" : "+x"(v));
  return v;
}

/// As load(), into a register.
template <size_t lanes = 0, class T>
Q3_INLINE auto loadOnce(const T* from) {
  return inRegister(load<(lanes ? lanes : vectorBytes / sizeof(T))>(from));
}

/// The half vector at `from` in both halves of a vector, by a load that takes no shuffle.
template <std::floating_point T>
Q3_INLINE Vec<T> loadTwice(const T* from) {
  if constexpr (std::same_as<T, float>) return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(from));
  else return _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(from));
}

/// As read(), but never merged with its neighbours into a wider load, which would stall behind narrower stores.
template <std::floating_point T>
Q3_INLINE T readAlone(const T* from) {
  T value = read(from);
  asm("" : "+x"(value));
  return value;
}

template <class T, Vector V>
Q3_INLINE void store(T* to, V v) {
  write(reinterpret_cast<V*>(to), v);
}

template <class T, class V>
Q3_INLINE void store(T* to, Halves<V> v) {
  store(to, v.low);
  store(to + sizeof(V) / sizeof(T), v.high);
}

/// Copies at most `limit` bytes, a power of two, as one piece from the front and one from the back. Both are read
/// before either is written, so the ranges may overlap.
template <size_t limit>
Q3_INLINE void moveFewBytes(const void* from, void* to, size_t count) {
  constexpr size_t piece = (limit + 1) / 2;
  const auto* src = static_cast<const uint8_t*>(from);
  auto* dst = static_cast<uint8_t*>(to);
  if (count >= piece) {
    const auto front = load<piece>(src), back = load<piece>(src + count - piece);
    store(dst, front);
    store(dst + count - piece, back);
  } else if constexpr (piece > 1) {
    moveFewBytes<piece>(from, to, count);
  }
}

/// Selects the first `count` elements of a Vec<T>, as 32-bit lanes.
template <class T>
Q3_INLINE __m256i firstElementsMask(size_t count) {
  return raw(laneIndices<Vec<int32_t>> < int32_t(count * sizeof(T) / 4));
}

/// The first `count` (0 to `lanes`) elements, then zeros. Reads nothing beyond them.
template <size_t lanes, class T>
Q3_INLINE auto loadFirst(const T* from, size_t count) {
  if constexpr (sizeof(T) >= 4 && lanes * sizeof(T) == vectorBytes) {
    return as<T>(_mm256_maskload_ps(reinterpret_cast<const float*>(from), firstElementsMask<T>(count)));
  } else {
    decltype(load<lanes>(from)) v{};
    moveFewBytes<sizeof v>(from, &v, count * sizeof(T));
    return v;
  }
}

template <class T>
Q3_INLINE Vec<T> loadFirst(const T* from, size_t count) {
  return loadFirst<vectorBytes / sizeof(T)>(from, count);
}

/// The first `count` (1 to `lanes`) elements, then copies of the last. Such padding raises no exception flag and no
/// warning that the data would not.
template <size_t lanes, class T>
Q3_INLINE auto loadPadded(const T* from, size_t count) {
  auto v = load<lanes>(Constant{read(from + count - 1)});
  if constexpr (sizeof(T) >= 4 && sizeof v == vectorBytes) {
    return as<T>(
        _mm256_blendv_ps(as<float>(v), as<float>(loadFirst(from, count)), as<float>(firstElementsMask<T>(count))));
  } else {
    moveFewBytes<sizeof v>(from, &v, count * sizeof(T));
    return v;
  }
}

template <size_t lanes, class T>
Q3_INLINE auto loadPadded(Constant<T> from, size_t) {
  return load<lanes>(from);
}

/// Stores the first `count` elements of a Vec or Halves, from none to all. Writes nothing beyond them.
template <class T, class V>
Q3_INLINE void storeFirst(T* to, V v, size_t count) {
  if constexpr (sizeof(T) >= 4 && sizeof(V) == vectorBytes) {
    _mm256_maskstore_ps(reinterpret_cast<float*>(to), firstElementsMask<T>(count), as<float>(v));
  } else {
    moveFewBytes<sizeof(V)>(&v, to, count * sizeof(T));
  }
}

}  // namespace q3
