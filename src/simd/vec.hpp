// The compiler's vector types, and the lanewise operations that have no operator.
#pragma once

#include <immintrin.h>

#include <bit>
#include <utility>

#include "simd/element.hpp"

namespace q3 {

inline constexpr size_t vectorBytes = 32;

namespace detail {

template <class T, size_t lanes>
struct VecOf {
  typedef T type __attribute__((vector_size(lanes * sizeof(T))));
};

}  // namespace detail

/// `lanes` elements in one register. A complex element takes two neighbouring lanes of its real type.
template <class T, size_t lanes = vectorBytes / sizeof(T)>
using Vec = typename detail::VecOf<Real<T>, lanes * partsOf<T>>::type;

template <class V>
concept Vector = !std::is_class_v<V> && !std::is_pointer_v<V> && !std::is_array_v<V> && requires(V v) {
  v[0];
};

template <Vector V>
using Lane = std::remove_cvref_t<decltype(V{}[0])>;

template <Vector V>
constexpr size_t lanesOf = sizeof(V) / sizeof(Lane<V>);

template <class V>
concept FloatVector = Vector<V> && std::floating_point<Lane<V>>;

template <class V>
concept IntVector = Vector<V> && std::integral<Lane<V>>;

/// What comparing two V gives: all ones or all zeros in each lane. `mask ? a : b` selects by it.
template <Vector V>
using Mask = Vec<Int<sizeof(Lane<V>)>, lanesOf<V>>;

/// The same bits as lanes of type T.
template <class T, Vector V>
Q3_INLINE auto as(V v) {
  return (Vec<T, sizeof(V) / sizeof(T)>)v;
}

/// The same bits, as the integer intrinsics take them.
template <Vector V>
Q3_INLINE auto raw(V v) {
  return as<long long>(v);
}

namespace detail {

template <Vector V>
constexpr auto eachLane = std::make_index_sequence<lanesOf<V>>{};

template <class V, class F, size_t... i>
Q3_INLINE constexpr V generate(F lane, std::index_sequence<i...>) {
  return V{Lane<V>(lane(i))...};
}

template <class V, size_t... i>
Q3_INLINE constexpr V alternate(Lane<V> even, Lane<V> odd, std::index_sequence<i...>) {
  return V{(i % 2 ? odd : even)...};
}

template <class V, class F, size_t... i>
Q3_INLINE V permute(V a, V b, F from, std::index_sequence<i...>) {
  return __builtin_shufflevector(a, b, std::integral_constant<int, from(i)>::value...);
}

}  // namespace detail

/// The vector whose lane i is lane(i).
template <Vector V, class F>
Q3_INLINE constexpr V generateLanes(F lane) {
  return detail::generate<V>(lane, detail::eachLane<V>);
}

/// One element, real or complex, in every position.
template <Vector V, class T>
Q3_INLINE constexpr V splat(T value) {
  if constexpr (ComplexElement<T>) return detail::alternate<V>(value.re, value.im, detail::eachLane<V>);
  else return detail::alternate<V>(Lane<V>(value), Lane<V>(value), detail::eachLane<V>);
}

template <class T>
Q3_INLINE constexpr auto splat(T value) requires(!Vector<T>) {
  return splat<Vec<T>>(value);
}

/// 0, 1, 2, ...
template <Vector V>
constexpr V laneIndices = generateLanes<V>([](size_t i) { return i; });

/// The vector whose lane i is lane from(i) of a followed by b, for a lambda `from` without captures.
template <Vector V, class F>
Q3_INLINE V permute(V a, V b, F from) {
  return detail::permute(a, b, from, detail::eachLane<V>);
}

template <Vector V, class F>
Q3_INLINE V permute(V v, F from) {
  return permute(v, v, from);
}

/// Lane j of each 16 bytes of v, in every lane of those 16 bytes.
template <size_t j, Vector V>
Q3_INLINE V spreadLane(V v) {
  constexpr size_t lanes = 16 / sizeof(Lane<V>);
  return permute(v, [](size_t i) { return i / lanes * lanes + j; });
}

/// The lower (0) or upper (1) half of the lanes.
template <size_t which, Vector V>
Q3_INLINE auto half(V v) {
  constexpr size_t lanes = lanesOf<V> / 2;
  if constexpr (sizeof(V) == vectorBytes) {
    return as<Lane<V>>(which ? _mm256_extracti128_si256(raw(v), 1) : _mm256_castsi256_si128(raw(v)));
  } else {
    return generateLanes<Vec<Lane<V>, lanes>>([=](size_t i) { return v[which * lanes + i]; });
  }
}

/// Two 16-byte vectors as one.
template <Vector V>
Q3_INLINE auto join(V low, V high) {
  return as<Lane<V>>(_mm256_set_m128i(raw(high), raw(low)));
}

/// All lanes combined by `op`: the lower half with the upper half, until one lane is left.
template <class Op, Vector V>
Q3_INLINE Lane<V> foldLanes(Op op, V v) {
  if constexpr (lanesOf<V> == 1) return v[0];
  else return foldLanes(op, op(half<0>(v), half<1>(v)));
}

/// Bit i is the top bit of lane i.
template <Vector V>
Q3_INLINE uint32_t laneBits(V mask) {
  if constexpr (sizeof(Lane<V>) == 8) return _mm256_movemask_pd(as<double>(mask));
  else if constexpr (sizeof(Lane<V>) == 4) return _mm256_movemask_ps(as<float>(mask));
  else if constexpr (sizeof(Lane<V>) == 1) return _mm256_movemask_epi8(raw(mask));
  else return _mm_movemask_epi8(_mm_packs_epi16(raw(half<0>(mask)), raw(half<1>(mask))));
}

template <Vector V>
Q3_INLINE bool any(V mask) {
  return _mm256_movemask_epi8(raw(mask)) != 0;
}

template <Vector V>
Q3_INLINE bool all(V mask) {
  return _mm256_movemask_epi8(raw(mask)) == -1;
}

/// a < b ? a : b, so b when either is NaN or both are zeros.
template <Vector V>
Q3_INLINE V min(V a, V b) {
  if constexpr (std::same_as<V, Vec<float>>) return _mm256_min_ps(a, b);
  else if constexpr (std::same_as<V, Vec<double>>) return _mm256_min_pd(a, b);
  else return a < b ? a : b;
}

/// a > b ? a : b, so b when either is NaN or both are zeros.
template <Vector V>
Q3_INLINE V max(V a, V b) {
  if constexpr (std::same_as<V, Vec<float>>) return _mm256_max_ps(a, b);
  else if constexpr (std::same_as<V, Vec<double>>) return _mm256_max_pd(a, b);
  else return a > b ? a : b;
}

}  // namespace q3
