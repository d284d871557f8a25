// The searches for the smallest and largest elements. They skip NaNs.
#pragma once

#include "core/fp_control.hpp"
#include "simd/floating.hpp"
#include "simd/reduce.hpp"
#include "stats/result.hpp"

namespace q3::stats {

/// The better of two vectors, and the second where the first is a NaN; and the value that nothing is worse than.
struct Min {
  auto operator()(auto a, auto b) const { return min(a, b); }
  template <class T>
  static constexpr T worst = std::floating_point<T> ? std::numeric_limits<T>::infinity() : maxOf<T>;
};
// find() tests for this type by name and treats any other as a minimum, so a third kind of
// comparison would need its own branch there.
struct Max {
  auto operator()(auto a, auto b) const { return max(a, b); }
  template <class T>
  static constexpr T worst = std::floating_point<T> ? -std::numeric_limits<T>::infinity() : minOf<T>;
};

/// The magnitudes of signed integers, in unsigned lanes.
template <IntVector V>
Q3_INLINE auto magnitudes(V v) {
  // The absolute value of -32768 keeps its bits, which read as 32768 in an unsigned lane. Signed
  // lanes would make it negative again.
  if constexpr (sizeof(Lane<V>) == 2) return as<uint16_t>(_mm256_abs_epi16(raw(v)));
  else return as<uint32_t>(_mm256_abs_epi32(raw(v)));
}

/// What a search compares. The most negative integer counts as the most positive.
using Value = std::identity;
struct Magnitude {
  template <Vector V>
  V operator()(V v) const {
    if constexpr (FloatVector<V>) return abs(v);
    else return (V)min(magnitudes(v), splat<decltype(magnitudes(v))>(maxOf<Lane<V>>));
  }
};

template <class Better, class Key, class T>
T bestKey(const T* src, size_t len) {
  // The new key must be the first operand. If it is a NaN, the second, the best so far, is kept,
  // and that never is a NaN because it starts as a number.
  const auto step = [](Vec<T> best, Vec<T> v) { return Better{}(Key{}(v), best); };
  // Zeros as padding would win a minimum over positive elements, so this search does not pad with
  // them.
  return foldLanes(Better{},
                   reduce<lanesOf<Vec<T>>, Padding::Last>(splat(Better::template worst<T>), step, Better{}, len, src));
}

/// The first position with this key, or len.
template <class Key, class T>
size_t positionOf(T key, const T* src, size_t len) {
  constexpr size_t lanes = lanesOf<Vec<T>>;
  for (size_t i = 0; i < len; i += lanes) {
    const Vec<T> v = i + lanes <= len ? load(src + i) : loadPadded<lanes>(src + i, len - i);
    // The lowest set bit belongs to the earliest lane, so the first of several equal keys wins.
    // Matches in lanes 3 and 5 of the vector at 16 give 16 + 3 = 19.
    if (const uint32_t equal = laneBits(Key{}(v) == key)) return i + std::countr_zero(equal);
  }
  return len;
}

// For a search by magnitude, the value is the key that was compared, not the element: -5 is
// reported as 5.
template <class T>
struct Found {
  T value;
  size_t position;
};

/// A best key that is still the starting value may be no element's at all. Then there are only NaNs.
template <class Better, class Key, class T>
T orNan(T best, const T* src, size_t len) {
  // The second pass over the source runs only if the best key never left its start. The minimum of
  // infinity and a NaN finds the infinity at a position and keeps it; two NaNs find nothing.
  const bool none =
      std::floating_point<T> && best == Better::template worst<T> && positionOf<Key>(best, src, len) == len;
  return none ? std::numeric_limits<T>::quiet_NaN() : best;
}

/// Keeps no positions in its loop: only the block that won is searched for one.
template <class Better, class Key, class T>
Found<T> find(const T* src, size_t len) {
  constexpr size_t block = 2048 / sizeof(T);
  T best = Better::template worst<T>;
  size_t start = 0;
  for (size_t i = 0; i < len; i += block) {
    const T candidate = bestKey<Better, Key>(src + i, std::min(block, len - i));
    // The comparison is strict, so on a tie the earlier block stays the winner and the position is
    // that of the first best element.
    if (std::same_as<Better, Max> ? candidate > best : candidate < best) best = candidate, start = i;
  }
  // The search runs to the end of the source, not of the block. If no block beat the starting
  // value, start is still 0, and an element equal to that value may lie in any block.
  const size_t position = start + positionOf<Key>(best, src + start, len - start);
  if (position == len) return {std::numeric_limits<T>::quiet_NaN(), 0};
  return {best, position};
}

/// `index` may be null.
template <class Better, class Key = Value, class T>
ZepsStatus extreme(const T* src, int len, T* value, int* index = nullptr) {
  if (auto error = check(len, src, value)) return error;
  // Without an index, one pass over the whole source replaces the search by blocks.
  if (!index) return write(value, orNan<Better, Key>(bestKey<Better, Key>(src, len), src, len)), StatusOk;
  const Found<T> found = find<Better, Key>(src, len);
  write(value, found.value), write(index, int(found.position));
  return StatusOk;
}

template <class T>
ZepsStatus minMax(const T* src, int len, T* least, T* greatest) {
  if (auto error = check(len, src, least, greatest)) return error;
  using Range = Halves<Vec<T>>;
  const auto join = [](Range a, Range b) { return Range{min(a.low, b.low), max(a.high, b.high)}; };
  // As in bestKey(), the new vector comes first in both comparisons, so a NaN leaves the range as
  // it was.
  const auto step = [=](Range range, Vec<T> v) { return join({v, v}, range); };
  Range range =
      reduce<lanesOf<Vec<T>>, Padding::Last>(Range{splat(Min::worst<T>), splat(Max::worst<T>)}, step, join, len, src);
  // Both results are complete before either is written, since orNan() may read the source again.
  const T low = orNan<Min, Value>(foldLanes(Min{}, range.low), src, len),
          high = orNan<Max, Value>(foldLanes(Max{}, range.high), src, len);
  write(least, low), write(greatest, high);
  return StatusOk;
}

template <class T>
ZepsStatus minMaxIndx(const T* src, int len, T* least, int* leastIndex, T* greatest, int* greatestIndex) {
  if (auto error = check(len, src, least, leastIndex, greatest, greatestIndex)) return error;
  // The status is dropped because the arguments have been checked above. That check has to include
  // the indices, as extreme() takes a null index to mean that none is wanted.
  extreme<Min>(src, len, least, leastIndex);
  return extreme<Max>(src, len, greatest, greatestIndex);
}

template <std::integral T>
ZepsStatus maxOrder(const T* src, int len, int* order) {
  if (len < 1) return StatusBadLength;
  const auto step = [](auto bits, Vec<T> v) { return bits | magnitudes(v); };
  const auto compute = [=] {
    // The OR of all magnitudes has the same highest bit as the largest of them, which is all that
    // counts here. For 5 and -8 it is 0b1101, with a width of 4, the same as for 8 alone. Zeros
    // alone give 0.
    return int(std::bit_width(foldLanes(std::bit_or{}, reduce<lanesOf<Vec<T>>, Padding::Zeros>(
                                                           Vec<UInt<sizeof(T)>>{}, step, std::bit_or{}, len, src))));
  };
  return report(order, len, compute, src);
}

template <std::floating_point T>
ZepsStatus maxOrder(const T* src, int len, int* order) {
  if (len < 1) return StatusBadLength;
  if (anyNull(src, order)) return StatusNullPointer;
  using Limits = std::numeric_limits<T>;
  using Bits = Mask<Vec<T>>;
  struct State {
    Bits largest, nonFinite;
  };
  const auto join = [](State a, State b) { return State{max(a.largest, b.largest), a.nonFinite | b.nonFinite}; };
  const auto step = [=](State state, Vec<T> v) {
    // With the sign cleared, the bits of floats order as integers just as the values do, and
    // infinities and NaNs lie above the largest finite number. They are replaced by 0, so that
    // only finite elements compete for the largest.
    const Bits bits = toBits(abs(v)), nonFinite = bits > toBits(splat(maxOf<T>));
    return join(state, {bits & ~nonFinite, nonFinite});
  };
  State state = reduce<lanesOf<Bits>, Padding::Zeros>(State{}, step, join, len, src);
  const auto largest = foldLanes(Max{}, state.largest);
  // The shift leaves the exponent field, and the order is the smallest power of two above the
  // value. For 5.0f the field is 129, and 129 - 125 - 1 = 3, as 5 < 2^3. Subnormals all give the
  // order of field 0. If no finite element differs from zero, the order is 0.
  write(order, largest ? int(largest >> (Limits::digits - 1)) + Limits::min_exponent - 1 : 0);
  // This also clears an invalid flag that was set before the call. The register is written only if
  // the flag is set.
  if (const uint32_t word = _mm_getcsr(); word & mxcsr::invalidFlag) _mm_setcsr(word & ~mxcsr::invalidFlag);
  // The order has been written even when this reports non-finite elements, and then describes the
  // finite ones.
  return any(state.nonFinite) ? StatusNonFinite : StatusOk;
}

}  // namespace q3::stats
