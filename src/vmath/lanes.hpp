// The small steps that the vector-math formulas are made of.
#pragma once

#include <array>

#include "simd/floating.hpp"
#include "simd/integer.hpp"
#include "vmath/vmath.hpp"

namespace q3::vmath {

/// The number of stored significand bits: 23 or 52.
template <class T>
constexpr int fractionBits = std::numeric_limits<T>::digits - 1;

template <class T>
constexpr T infinity = std::numeric_limits<T>::infinity();

/// The first value for a float and the second for a double. They may be of different types.
template <class T>
constexpr auto byType(auto forFloat, auto forDouble) {
  if constexpr (std::same_as<T, float>) return forFloat;
  else return forDouble;
}

/// pi / 2 rounded, and what the double lacks of it.
template <class T>
constexpr T halfPi = T(0x1.921fb54442d18p0);
constexpr double halfPiLo = 0x1.1a62633145c07p-54;

/// The value for an accuracy. They may be of different types.
template <Accuracy accuracy>
constexpr auto byAccuracy(auto low, auto high, auto enhanced) {
  return std::get<int(accuracy)>(std::tuple{low, high, enhanced});
}

/// The bits of each lane as an unsigned integer, which wraps around and shifts zeros in.
template <Vector V>
Q3_INLINE auto unsignedBits(V v) {
  return as<UInt<sizeof(Lane<V>)>>(v);
}

/// A vector or scalar as it is, or a scalar in every lane of the vector V.
template <class V, class X>
Q3_INLINE V spread(X x) {
  if constexpr (Vector<V> && !Vector<X>) return splat<V>(x);
  else return x;
}

/// a * b + c, rounded once. Beside a vector a, the others may be scalars.
template <class V>
Q3_INLINE V fma(V a, auto b, auto c) {
  return fmadd(a, spread<V>(b), spread<V>(c));
}

/// a in the lanes where the top bit of the mask is set, b in the others. One of them may be a scalar.
template <Vector M>
Q3_INLINE auto select(M mask, auto a, auto b) {
  using V = std::conditional_t<Vector<decltype(a)>, decltype(a), decltype(b)>;
  const V x = spread<V>(a), y = spread<V>(b);
  if constexpr (sizeof(Lane<V>) == 4) return (V)_mm256_blendv_ps(as<float>(y), as<float>(x), as<float>(mask));
  else return (V)_mm256_blendv_pd(as<double>(y), as<double>(x), as<double>(mask));
}

/// v in the lanes of a mask of whole lanes, +0 in the others.
template <FloatVector V>
Q3_INLINE V keep(Mask<V> mask, V v) {
  return (V)(mask & toBits(v));
}

/// c[first] + c[first + stride] x + c[first + 2 stride] x^2 + ..., by Horner's rule with fused steps.
template <size_t first = 0, size_t stride = 1, class V, class T, size_t N>
Q3_INLINE V horner(V x, const std::array<T, N>& c) {
  if constexpr (first + stride >= N) return spread<V>(c[first]);
  else return fma(horner<first + stride, stride>(x, c), x, c[first]);
}

/// c[0] + c[1] x + c[2] x^2 + ..., as two independent chains in x^2.
template <class V, class T, size_t N>
Q3_INLINE V evenOdd(V x, const std::array<T, N>& c) {
  const V square = x * x;
  return fma(x, horner<1, 2>(square, c), horner<0, 2>(square, c));
}

/// Adding this rounds a smaller number to an integer, and leaves that integer in the low bits of the sum.
template <class T>
constexpr T roundingShifter = T(UInt<8>{3} << (fractionBits<T> - 1));

template <FloatVector V>
struct Rounded {
  V value;
  Vec<UInt<sizeof(Lane<V>)>> lowBits;  ///< The same integer in two's complement, beneath meaningless high bits.
};

/// The integer nearest to the exact product x * scale, ties to even.
template <FloatVector V>
Q3_INLINE Rounded<V> roundedProduct(V x, Lane<V> scale) {
  const V shifted = fma(x, scale, roundingShifter<Lane<V>>);
  return {shifted - roundingShifter<Lane<V>>, unsignedBits(shifted)};
}

/// a - n * c, for a constant c given as a sum of ever smaller parts. This is Cody and Waite's reduction.
template <size_t part = 0, class V, class T, size_t N>
Q3_INLINE V subtractMultiple(V a, V n, const std::array<T, N>& c) {
  if constexpr (part == N) return a;
  else return subtractMultiple<part + 1>(fma(n, -c[part], a), n, c);
}

/// The processor's estimate of 1 / d, good to 11 bits. It is zero from about 2^126 on.
template <FloatVector V>
Q3_INLINE V reciprocalEstimate(V d) {
  if constexpr (std::same_as<V, Vec<float>>) return _mm256_rcp_ps(d);
  else return _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(d)));
}

/// The same for a d of any exponent: a double's leading fraction bits and its exponent are inverted apart.
template <FloatVector V>
Q3_INLINE V wideReciprocalEstimate(V d) {
  if constexpr (std::same_as<V, Vec<float>>) return reciprocalEstimate(d);
  const auto words = as<uint32_t>(d);
  const auto estimate = unsignedBits(reciprocalEstimate(as<float>((words << 3 & 0x007FFFFF) | 0x3F800000)));
  return (V)(as<uint64_t>((estimate >> 3) - (words & 0xFFF00000) + 0x77F00000) & 0xFFFFFFFF00000000);
}

/// The processor's estimate of 1 / sqrt x, for an x in the range of a float.
Q3_INLINE Vec<double> inverseSqrtEstimate(Vec<double> x) { return _mm256_cvtps_pd(_mm_rsqrt_ps(_mm256_cvtpd_ps(x))); }

/// The top bit is set in the lanes that lie outside [low, high), NaNs included. The bounds are positive, and those of
/// a double have only zeros in their lower 32 bits. Only the top bit of a lane has a meaning.
template <FloatVector V>
Q3_INLINE Mask<V> outside(V x, Lane<V> low, Lane<V> high) {
  // Moves `low` to the most negative integer, so that one signed comparison tests both ends.
  const auto offset = as<uint32_t>(-V{}) - as<uint32_t>(splat<V>(low));
  const auto last = as<uint32_t>(splat<V>(high)) + offset - 1;
  return (Mask<V>)(as<int32_t>(as<uint32_t>(x) + offset) > as<int32_t>(last));
}

/// The lanes in which a magnitude is above the limit, or NaN.
template <FloatVector V>
Q3_INLINE Mask<V> exceeds(V magnitude, Lane<V> limit) {
  return toBits(magnitude) > toBits(splat<V>(limit));
}

/// The vector whose lane i is table[index[i]].
template <IntVector I, class T>
Q3_INLINE Vec<T> lookUp(const T* table, I index) {
  return generateLanes<Vec<T>>([&](size_t i) { return table[index[i]]; });
}

/// Each lane's row of a table, as one row of vectors. A row is an even number of doubles, or a multiple of four floats.
template <template <class> class Row, class T, IntVector I>
Q3_INLINE Row<Vec<T>> lookUpRows(const Row<T>* table, I index) {
  constexpr size_t fields = sizeof(Row<T>) / sizeof(T), side = 16 / sizeof(T);
  static_assert(fields % side == 0);
  std::array<Vec<T>, fields> column;
  for (size_t k = 0; k < fields; k += side) {
    // Each half of the registers holds a square of lanes by fields, which is then transposed.
    const auto piece = [&](size_t lane) { return load<side>(reinterpret_cast<const T*>(table + index[lane]) + k); };
    const auto rows = [&](size_t lane) { return as<int32_t>(join(piece(lane), piece(lane + side))); };
    const auto transpose = [&](size_t to, auto a, auto b) {
      column[to] = as<T>(_mm256_unpacklo_epi64(raw(a), raw(b)));
      column[to + 1] = as<T>(_mm256_unpackhi_epi64(raw(a), raw(b)));
    };
    if constexpr (side == 2) {
      transpose(k, rows(0), rows(1));
    } else {
      const auto a = interleave<int64_t>(rows(0), rows(1)), b = interleave<int64_t>(rows(2), rows(3));
      transpose(k, a.low, b.low);
      transpose(k + 2, a.high, b.high);
    }
  }
  return std::bit_cast<Row<Vec<T>>>(column);
}

}  // namespace q3::vmath
