// Three-byte integers. In a register they take 32-bit lanes, so the lane loops handle them eight at a time.
#pragma once

#include "simd/load_store.hpp"

namespace q3 {

template <class Lane32>
struct Packed24 {
  uint8_t bytes[3];
};

using Int24 = Packed24<int32_t>;
using UInt24 = Packed24<uint32_t>;

template <class T>
concept PackedElement = std::same_as<T, Int24> || std::same_as<T, UInt24>;

template <>
inline constexpr int32_t minOf<Int24> = -0x800000;
template <>
inline constexpr int32_t maxOf<Int24> = 0x7FFFFF;
template <>
inline constexpr int32_t minOf<UInt24> = 0;
template <>
inline constexpr int32_t maxOf<UInt24> = 0xFFFFFF;

/// An array of bytes as the array of triples that it holds.
template <PackedElement T, class Byte>
auto* asPacked(Byte* bytes) {
  return reinterpret_cast<std::conditional_t<std::is_const_v<Byte>, const T, T>*>(bytes);
}

/// The number of elements that the lane loops take at once.
template <class From, class To>
constexpr size_t conversionStep = PackedElement<From> || PackedElement<To> ? 8 : vectorBytes / sizeof(To);

/// Eight values, from exactly 24 bytes. Unsigned ones fit the signed lanes too.
template <size_t lanes, class T>
requires(lanes == 8) Q3_INLINE Vec<int32_t> load(const Packed24<T>* from) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(from);
  // Each triple goes to the top of its lane; the upper four begin 4 bytes into their half.
  const auto spread = permute(join(load<16>(bytes), load<16>(bytes + 8)),
                              [](size_t i) { return (i < 16 ? 0 : 8) + i / 4 * 3 + (i % 4 ? i % 4 - 1 : 0); });
  return as<int32_t>(as<T>(spread) >> 8);
}

/// Stores the low three bytes of each lane.
template <class T, Vector V>
Q3_INLINE void store(Packed24<T>* to, V v) {
  const auto triples = permute(as<uint8_t>(v), [](size_t i) { return i % 16 < 12 ? i + i % 16 / 3 : i; });
  const auto packed = permute(as<uint32_t>(triples), [](size_t i) { return i < 6 ? i + i / 3 : i; });
  auto* bytes = reinterpret_cast<uint8_t*>(to);
  store(bytes, half<0>(packed));
  store(bytes + 16, half<0>(as<uint64_t>(half<1>(packed))));
}

template <size_t lanes, class T>
Q3_INLINE Vec<int32_t> loadPadded(const Packed24<T>* from, size_t count) {
  Packed24<T> padded[lanes] = {};
  moveFewBytes<vectorBytes>(from, padded, count * sizeof *from);
  return load<lanes>(padded);
}

template <class T, class V>
Q3_INLINE void storeFirst(Packed24<T>* to, V v, size_t count) {
  Packed24<T> whole[lanesOf<V>];
  store(whole, v);
  moveFewBytes<vectorBytes>(whole, to, count * sizeof *to);
}

}  // namespace q3
