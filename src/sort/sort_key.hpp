#pragma once

#include "simd/vec.hpp"

namespace q3::sort {

enum class Order { ascend, descend };

/// Signed integers that compare as the values with these bits do. For floating types that is the IEEE total order:
/// negative NaNs, the numbers with -0 before +0, positive NaNs. Takes a scalar or a vector.
template <class T, class Bits>
Q3_INLINE Bits comparable(Bits bits) {
  using Signed = Int<sizeof(T)>;
  if constexpr (std::floating_point<T>) return bits ^ ((bits >> (bitsOf<T> - 1)) & maxOf<Signed>);
  else if constexpr (std::unsigned_integral<T>) return bits ^ minOf<Signed>;
  else return bits;
}

/// The unsigned key whose ascending order puts values in `order`.
template <Order order, class T>
Q3_INLINE UInt<sizeof(T)> sortKey(T value) {
  using Signed = Int<sizeof(T)>;
  return comparable<T>(std::bit_cast<Signed>(value)) ^ (order == Order::ascend ? minOf<Signed> : maxOf<Signed>);
}

/// The same key from the bits of a value of type T, and the bits back from the key, for one value or a vector. Each
/// takes the order's flip and the total order's, which undoes itself.
template <Order order, class T, class Bits>
Q3_INLINE Bits sortKeyOfBits(Bits bits) {
  using Signed = Int<sizeof(T)>;
  constexpr Signed flip = order == Order::ascend ? minOf<Signed> : maxOf<Signed>;
  if constexpr (Vector<Bits>) return as<Lane<Bits>>(comparable<T>(as<Signed>(bits)) ^ flip);
  else return Bits(comparable<T>(Signed(bits)) ^ flip);
}

template <Order order, class T, class Bits>
Q3_INLINE Bits bitsOfSortKey(Bits key) {
  using Signed = Int<sizeof(T)>;
  constexpr Signed flip = order == Order::ascend ? minOf<Signed> : maxOf<Signed>;
  return Bits(comparable<T>(Signed(Signed(key) ^ flip)));
}

/// Keys that lie a number of bytes apart, such as one field of an array of records.
template <class T>
struct Strided {
  const T* first;
  int64_t strideBytes;

  const T* at(int64_t i) const {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(first) + i * strideBytes);
  }
  T operator[](int64_t i) const { return read(at(i)); }
};

}  // namespace q3::sort
