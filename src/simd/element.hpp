// What generic code knows about an element type.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>

#include "zeps/types.h"

/// For the pieces of a kernel, which must melt into their loop. Sanitized builds compile far faster without it.
#ifdef Q3_SANITIZED
#define Q3_INLINE inline
#else
#define Q3_INLINE [[gnu::always_inline]] inline
#endif

/// For a kernel whose pieces include lambdas, which Q3_INLINE cannot mark: everything it calls melts into it.
#ifdef Q3_SANITIZED
#define Q3_FLATTEN
#else
#define Q3_FLATTEN [[gnu::flatten]]
#endif

namespace q3 {

using Int128 = __int128;
using UInt128 = unsigned __int128;

template <class T>
concept ComplexElement = requires(T z) {
  z.re, z.im;
};

namespace detail {

template <class T>
auto partOf(T x) {
  if constexpr (ComplexElement<T>) return x.re;
  else return x;
}

template <size_t bytes, class... BySize>
using OfSize = std::tuple_element_t<__builtin_ctz(bytes), std::tuple<BySize...>>;

}  // namespace detail

/// The type of an element's real part: float for both float and ZepsComplex32f.
template <class T>
using Real = decltype(detail::partOf(T{}));

/// The number of reals in an element.
template <class T>
constexpr size_t partsOf = ComplexElement<T> ? 2 : 1;

/// The public complex type with parts of type T.
template <class T>
using Complex =
    std::conditional_t<std::floating_point<T>, detail::OfSize<sizeof(T), void, void, ZepsComplex32f, ZepsComplex64f>,
                       detail::OfSize<sizeof(T), ZepsComplex8s, ZepsComplex16s, ZepsComplex32s, ZepsComplex64s>>;

template <size_t bytes>
using Int = detail::OfSize<bytes, int8_t, int16_t, int32_t, int64_t, Int128>;

template <size_t bytes>
using UInt = detail::OfSize<bytes, uint8_t, uint16_t, uint32_t, uint64_t, UInt128>;

template <class T>
constexpr int bitsOf = 8 * sizeof(T);

template <class T>
constexpr T minOf = std::numeric_limits<T>::lowest();

template <class T>
constexpr T maxOf = std::numeric_limits<T>::max();

template <std::floating_point T>
constexpr T quietNan = std::numeric_limits<T>::quiet_NaN();

/// An array of elements as the array of their parts.
template <class T>
auto* asReals(T* array) {
  return reinterpret_cast<std::conditional_t<std::is_const_v<T>, const Real<T>, Real<T>>*>(array);
}

/// *from, at any byte address.
template <class T>
Q3_INLINE T read(const T* from) {
  T value;
  std::memcpy(&value, static_cast<const void*>(from), sizeof value);
  return value;
}

/// *to = value, at any byte address.
template <class T>
Q3_INLINE void write(T* to, std::type_identity_t<T> value) {
  std::memcpy(static_cast<void*>(to), &value, sizeof value);
}

}  // namespace q3
