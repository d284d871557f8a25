// Integer lanes: widening, saturation and saturating arithmetic.
#pragma once

#include "simd/load_store.hpp"
#include "simd/shuffle.hpp"

namespace q3 {

/// The integer type of twice the width and the same signedness.
template <class T>
using Wider = std::conditional_t<std::is_signed_v<T>, Int<2 * sizeof(T)>, UInt<2 * sizeof(T)>>;

/// A vector's lanes at twice their width, in the order that the unpack and pack instructions leave them. Widening
/// this way and narrowing again never crosses the middle of a register.
template <class V>
struct Unpacked {
  V low, high;

  friend Unpacked operator+(Unpacked a, Unpacked b) { return {a.low + b.low, a.high + b.high}; }
  friend Unpacked operator-(Unpacked a, Unpacked b) { return {a.low - b.low, a.high - b.high}; }
};

/// `op` applied to both vectors of Halves or Unpacked.
template <class Op, template <class> class Pair, class V, class... More>
Q3_INLINE auto both(Op op, Pair<V> first, More... more) {
  return Pair<decltype(op(first.low, more.low...))>{op(first.low, more.low...), op(first.high, more.high...)};
}

/// Lanes of type Wide with the given lower and upper halves.
template <class Wide, IntVector V>
Q3_INLINE Unpacked<Vec<Wide>> interleave(V lower, V upper) {
  static_assert(sizeof(Wide) == 2 * sizeof(Lane<V>));
  return {as<Wide>(zipLow(lower, upper)), as<Wide>(zipHigh(lower, upper))};
}

/// The values of v in signed lanes of twice the width.
template <IntVector V>
Q3_INLINE auto unpack(V v) {
  using Wide = Int<2 * sizeof(Lane<V>)>;
  if constexpr (std::is_signed_v<Lane<V>>) return interleave<Wide>(v, (V)(v < 0));
  else return interleave<Wide>(v, V{});
}

/// The exact products, in lanes of twice the width.
template <IntVector V>
Q3_INLINE Unpacked<Vec<Wider<Lane<V>>>> widenedProduct(V a, V b) {
  using T = Lane<V>;
  using Wide = Wider<T>;
  if constexpr (sizeof(T) == 1) {
    return both([](auto x, auto y) { return as<Wide>(x) * as<Wide>(y); }, unpack(a), unpack(b));
  } else if constexpr (sizeof(T) == 2) {
    const __m256i upper = std::is_signed_v<T> ? _mm256_mulhi_epi16(raw(a), raw(b)) : _mm256_mulhi_epu16(raw(a), raw(b));
    return interleave<Wide>(as<T>(_mm256_mullo_epi16(raw(a), raw(b))), as<T>(upper));
  } else {
    const auto product = [](auto x, auto y) {
      return as<Wide>(std::is_signed_v<T> ? _mm256_mul_epi32(raw(x), raw(y)) : _mm256_mul_epu32(raw(x), raw(y)));
    };
    return both(product, interleave<Wide>(a, a), interleave<Wide>(b, b));
  }
}

/// A short vector extended, in order, to a full Vec<To>.
template <std::integral To, IntVector V>
Q3_INLINE Vec<To> widen(V v) {
  static_assert(lanesOf<V> == lanesOf<Vec<To>>);
  __m128i x;
  if constexpr (sizeof v == 16) x = raw(v);
  else x = _mm_cvtsi64_si128(std::bit_cast<UInt<sizeof v>>(v));
  constexpr bool sign = std::is_signed_v<Lane<V>>;
  constexpr int from = bitsOf<Lane<V>>, to = bitsOf<To>;
  if constexpr (from == 8 && to == 16) return as<To>(sign ? _mm256_cvtepi8_epi16(x) : _mm256_cvtepu8_epi16(x));
  if constexpr (from == 8 && to == 32) return as<To>(sign ? _mm256_cvtepi8_epi32(x) : _mm256_cvtepu8_epi32(x));
  if constexpr (from == 8 && to == 64) return as<To>(sign ? _mm256_cvtepi8_epi64(x) : _mm256_cvtepu8_epi64(x));
  if constexpr (from == 16 && to == 32) return as<To>(sign ? _mm256_cvtepi16_epi32(x) : _mm256_cvtepu16_epi32(x));
  if constexpr (from == 16 && to == 64) return as<To>(sign ? _mm256_cvtepi16_epi64(x) : _mm256_cvtepu16_epi64(x));
  if constexpr (from == 32 && to == 64) return as<To>(sign ? _mm256_cvtepi32_epi64(x) : _mm256_cvtepu32_epi64(x));
}

/// Narrows to half the width, limiting each lane to the range of To.
template <std::integral To, IntVector V>
Q3_INLINE Vec<To> saturate(Unpacked<V> v) {
  static_assert(sizeof(Lane<V>) == 2 * sizeof(To));
  constexpr bool sign = std::is_signed_v<To>;
  if constexpr (sizeof(To) == 4) {
    // There is no pack instruction for 64 bits. A lane fits when its upper half only extends the lower one.
    const Vec<float> a = as<float>(v.low), b = as<float>(v.high);
    const auto lower = as<int32_t>(unzip<0>(a, b)), upper = as<int32_t>(unzip<1>(a, b));
    const Vec<int32_t> zeros{}, negative = std::is_signed_v<Lane<V>> ? upper >> 31 : zeros;
    const auto fits =
        sign && std::is_signed_v<Lane<V>> ? upper == lower >> 31 : (upper | (sign ? lower >> 31 : zeros)) == 0;
    return as<To>(fits ? lower : negative ^ int32_t(maxOf<To>));
  } else {
    // The pack instructions read their lanes as signed.
    if constexpr (std::is_unsigned_v<Lane<V>>) v = both([](V x) { return min(x, splat<V>(maxOf<To>)); }, v);
    const __m256i a = raw(v.low), b = raw(v.high);
    if constexpr (sizeof(To) == 1) return as<To>(sign ? _mm256_packs_epi16(a, b) : _mm256_packus_epi16(a, b));
    else return as<To>(sign ? _mm256_packs_epi32(a, b) : _mm256_packus_epi32(a, b));
  }
}

template <std::integral To, IntVector V>
Q3_INLINE Vec<To> saturate(Halves<V> v) {
  return as<To>(_mm256_permute4x64_epi64(raw(saturate<To>(Unpacked<V>{v.low, v.high})), _MM_SHUFFLE(3, 1, 2, 0)));
}

/// a + b and a - b, modulo the lane's range.
template <IntVector V>
Q3_INLINE V wrappingAdd(V a, V b) {
  return (V)(as<UInt<sizeof(Lane<V>)>>(a) + as<UInt<sizeof(Lane<V>)>>(b));
}

template <IntVector V>
Q3_INLINE V wrappingSub(V a, V b) {
  return (V)(as<UInt<sizeof(Lane<V>)>>(a) - as<UInt<sizeof(Lane<V>)>>(b));
}

/// Where low <= v < high, for signed lanes and 0 < low < high, by one comparison.
template <IntVector V>
Q3_INLINE V within(V v, Lane<V> low, Lane<V> high) {
  return wrappingSub(splat<V>(minOf<Lane<V>> + (high - 1)), v) < splat<V>(minOf<Lane<V>> + (high - low));
}

template <IntVector V>
Q3_INLINE V saturatingAdd(V a, V b) {
  if constexpr (std::same_as<V, Vec<uint8_t>>) return (V)_mm256_adds_epu8(raw(a), raw(b));
  if constexpr (std::same_as<V, Vec<uint16_t>>) return (V)_mm256_adds_epu16(raw(a), raw(b));
  if constexpr (std::same_as<V, Vec<int16_t>>) return (V)_mm256_adds_epi16(raw(a), raw(b));
  if constexpr (std::same_as<V, Vec<uint32_t>>) return a + min(~a, b);
  if constexpr (std::same_as<V, Vec<int32_t>>) {
    const V sum = wrappingAdd(a, b);
    return ((sum ^ a) & (sum ^ b)) < 0 ? (a >> 31) ^ INT32_MAX : sum;
  }
}

template <IntVector V>
Q3_INLINE V saturatingSub(V a, V b) {
  if constexpr (std::same_as<V, Vec<uint8_t>>) return (V)_mm256_subs_epu8(raw(a), raw(b));
  if constexpr (std::same_as<V, Vec<uint16_t>>) return (V)_mm256_subs_epu16(raw(a), raw(b));
  if constexpr (std::same_as<V, Vec<int16_t>>) return (V)_mm256_subs_epi16(raw(a), raw(b));
  if constexpr (std::same_as<V, Vec<int32_t>>) {
    const V difference = wrappingSub(a, b);
    return ((a ^ b) & (a ^ difference)) < 0 ? (a >> 31) ^ INT32_MAX : difference;
  }
}

/// Lane i holds the sum of lanes 0 to i, wrapping: sums within each half, then the lower half's total added to the
/// upper half.
Q3_INLINE Vec<uint32_t> inclusiveSums(Vec<uint32_t> v) {
  v += as<uint32_t>(_mm256_slli_si256(raw(v), 4));
  v += as<uint32_t>(_mm256_slli_si256(raw(v), 8));
  const __m256i lowerTotal = _mm256_shuffle_epi32(raw(v), 0xFF);
  return v + as<uint32_t>(_mm256_permute2x128_si256(lowerTotal, lowerTotal, 0x08));
}

/// The last lane of v in every lane.
Q3_INLINE Vec<uint32_t> spreadLastLane(Vec<uint32_t> v) {
  return as<uint32_t>(_mm256_permutevar8x32_epi32(raw(v), _mm256_set1_epi32(7)));
}

}  // namespace q3
