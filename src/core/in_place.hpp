// In-place loops that store only what a rule replaces, element by element or in whole groups, so that an array
// with nothing to replace may even lie in memory that the caller cannot write.
#pragma once

#include "simd/load_store.hpp"

namespace q3 {

/// What a rule makes of one vector: the elements that it replaced, and their new lanes. Other lanes may hold anything.
template <Vector V, Vector M>
struct Replacement {
  V lanes;
  M replaced;
};
template <Vector V, Vector M>
Replacement(V, M) -> Replacement<V, M>;

/// A rule that replaces the elements that `op` changes, for integers (a NaN would count as changed).
template <class Op>
auto whereChanged(Op op) {
  return [op](auto x) {
    const auto result = op(x);
    return Replacement{result, result != x};
  };
}

/// Stores the elements of v that `which` selects, and no other byte. Elements of 4 or more bytes only.
template <class T, Vector V, Vector M>
Q3_INLINE void storeWhere(T* to, V v, M which) {
  static_assert(sizeof(T) >= 4);
  if constexpr (sizeof(Lane<M>) == 8) _mm256_maskstore_pd(reinterpret_cast<double*>(to), raw(which), as<double>(v));
  else _mm256_maskstore_ps(reinterpret_cast<float*>(to), raw(which), as<float>(v));
}

/// One bit for each byte of the elements that a rule replaced.
template <Vector M>
Q3_INLINE uint32_t replacedBytes(M replaced) {
  return uint32_t(_mm256_movemask_epi8(raw(replaced)));
}

/// What `rule` makes of x, whole.
template <class Rule, Vector V>
Q3_INLINE V resultOf(const Rule& rule, V x) {
  const auto [v, replaced] = rule(x);
  return replaced ? v : x;
}

/// The lanes loop of map() takes: what `rule` makes of each vector.
template <class Rule>
auto resultsOf(Rule rule) {
  return [rule](auto x) { return resultOf(rule, x); };
}

/// In place, strictly upward: each element that `rule` replaces is stored, and nothing else. Masked stores cost more
/// than plain ones here, even with an empty mask, so blocks of four vectors in which nothing was replaced skip them.
template <class T, class Rule>
Q3_INLINE void replaceEach(Rule rule, T* srcDst, size_t len) {
  constexpr size_t lanes = vectorBytes / sizeof(T), block = 4 * lanes;
  size_t i = 0;
  for (; i + block <= len; i += block) {
    T* at = srcDst + i;
    const auto r0 = rule(load<lanes>(at)), r1 = rule(load<lanes>(at + lanes)), r2 = rule(load<lanes>(at + 2 * lanes)),
               r3 = rule(load<lanes>(at + 3 * lanes));
    if (!any(r0.replaced | r1.replaced | r2.replaced | r3.replaced)) continue;
    storeWhere(at, r0.lanes, r0.replaced);
    storeWhere(at + lanes, r1.lanes, r1.replaced);
    storeWhere(at + 2 * lanes, r2.lanes, r2.replaced);
    storeWhere(at + 3 * lanes, r3.lanes, r3.replaced);
  }
  for (; i + lanes <= len; i += lanes) {
    const auto [v, replaced] = rule(load<lanes>(srcDst + i));
    storeWhere(srcDst + i, v, replaced);
  }
  if (const size_t rest = len - i) {
    const auto [v, replaced] = rule(loadPadded<lanes>(srcDst + i, rest));
    storeWhere(srcDst + i, v, replaced & (decltype(replaced))firstElementsMask<T>(rest));
  }
}

/// How replaceGroups() divides an array: groups of `size` elements (16 or 32 bytes), after a first group of the
/// elements up to a boundary. After the last whole group the rest is one group, or with `halving` several of halving
/// size. With `endsStored` the first and last groups are stored even when nothing in them was replaced.
struct Grouping {
  size_t size;
  bool halving = false, endsStored = false;
};

/// In place, strictly upward, group by group: a group is stored whole when `rule` replaced one of its elements, and
/// not at all otherwise.
template <Grouping grouping, class T, class Rule>
Q3_INLINE void replaceGroups(Rule rule, T* srcDst, size_t len, size_t head) {
  constexpr size_t lanes = vectorBytes / sizeof(T), group = grouping.size;
  static_assert(group == lanes || 2 * group == lanes);
  const auto few = [&](size_t count, bool stored) {
    const auto x = loadPadded<lanes>(srcDst, count);
    const auto [v, replaced] = rule(x);
    if (stored || replacedBytes(replaced) << (32 - count * sizeof(T))) storeFirst(srcDst, replaced ? v : x, count);
    srcDst += count;
    len -= count;
  };
  if (head) few(head, grouping.endsStored);
  // The rules branch on whether they replace anything, so these tests are well predicted.
  for (; len >= lanes; srcDst += lanes, len -= lanes) {
    const auto x = load<lanes>(srcDst);
    const auto [v, replaced] = rule(x);
    const uint32_t bytes = replacedBytes(replaced);
    if constexpr (group == lanes) {
      if (bytes) store(srcDst, replaced ? v : x);
    } else {
      const auto result = replaced ? v : x;
      if (bytes & 0xFFFF) store(srcDst, half<0>(result));
      if (bytes >> 16) store(srcDst + group, half<1>(result));
    }
  }
  if (len >= group) few(group, false);
  if constexpr (grouping.halving)
    for (size_t count = group / 2; count; count /= 2)
      if (len >= count) few(count, false);
  if (len) few(len, grouping.endsStored);
}

}  // namespace q3
