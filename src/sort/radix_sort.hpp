// The radix sorts: one count of all digits, then a stable scatter for each digit from the lowest.
#pragma once

#include "simd/integer.hpp"
#include "sort/counting_sort.hpp"

namespace q3::sort {

/// A counter in the caller's buffer, which may lie at any byte address.
template <class T>
struct [[gnu::packed]] Unaligned {
  T value;
};

/// Keys of up to 16 bits have digits of 8 bits; longer ones have 11, 11 and 10 in each 32.
template <std::unsigned_integral Key>
struct Digits {
  static constexpr int count = sizeof(Key) <= 2 ? sizeof(Key) : sizeof(Key) / 4 * 3;

  static constexpr int firstBit(int digit) { return sizeof(Key) <= 2 ? 8 * digit : digit / 3 * 32 + digit % 3 * 11; }
  static constexpr size_t values(int digit) { return size_t{1} << (firstBit(digit + 1) - firstBit(digit)); }
  /// The digit of a key, or of each key in a vector.
  template <class K>
  static constexpr K of(K key, int digit) {
    return key >> firstBit(digit) & Key(values(digit) - 1);
  }

  /// The histograms lie back to back.
  static constexpr size_t histogramAt(int digit) { return digit ? histogramAt(digit - 1) + values(digit - 1) : 0; }

  /// Calls body(digit) for each digit, as a compile-time constant.
  template <int digit = 0, class Body>
  Q3_INLINE static void forEach(Body&& body) {
    body(std::integral_constant<int, digit>{});
    if constexpr (digit + 1 < count) forEach<digit + 1>(body);
  }
};

/// Counts the digits of every key in its histogram, and hands each key to keep(i, key). Where keyOf takes a vector of
/// items, it forms the keys and their digits a vector at a time, which takes a fifth off the pass.
template <class D, class Counter, class Item, class KeyOf, class Keep>
void countDigits(const Item* items, size_t len, KeyOf keyOf, Keep keep, Unaligned<Counter>* counters) {
  const auto count = [&](size_t i, auto key) {
    keep(i, key);
    D::forEach([&](auto digit) {
      constexpr size_t histogram = D::histogramAt(digit);
      if constexpr (Vector<decltype(key)>) {
        const auto digits = D::of(key, digit);
        for (size_t lane = 0; lane < lanesOf<decltype(key)>; ++lane) ++counters[histogram + digits[lane]].value;
      } else {
        ++counters[histogram + D::of(key, digit)].value;
      }
    });
  };
  size_t i = 0;
  if constexpr (std::invocable<KeyOf, Vec<Item>>) {
    for (; i + lanesOf<Vec<Item>> <= len; i += lanesOf<Vec<Item>>) count(i, keyOf(load(items + i)));
  }
  for (; i < len; ++i) count(i, keyOf(read(items + i)));
}

/// Replaces each of `values` counts, a multiple of eight, by the sum of those before it. 32-bit counts go eight at a
/// time: the sums within a vector do not wait for the total below it, which then costs one addition.
template <class Counter>
void countBelow(Unaligned<Counter>* counts, size_t values) {
  if constexpr (sizeof(Counter) == sizeof(uint32_t)) {
    Vec<uint32_t> below{};
    for (size_t value = 0; value < values; value += lanesOf<Vec<uint32_t>>) {
      auto* at = reinterpret_cast<uint32_t*>(counts + value);
      const Vec<uint32_t> count = load(at), upTo = inclusiveSums(count);
      store(at, below + upTo - count);
      below += spreadLastLane(upTo);
    }
  } else {
    Counter below = 0;
    for (size_t value = 0; value < values; ++value) {
      const Counter count = counts[value].value;
      counts[value].value = below;
      below += count;
    }
  }
}

/// Moves each item in index order to the running position of its digit, which it advances, and stores out(item)
/// there. Where neither the digit's values nor the items fit the first-level cache, a store whose line is not in the
/// cache holds up the stores behind it, so the pass fetches the line that the item `ahead` will go to. At 2048 values
/// that takes a quarter off the pass at ten thousand random keys, and two thirds at a million.
template <size_t values, class Counter, class Item, class DigitOf, class Out>
void scatter(const Item* from, Item* to, size_t len, Unaligned<Counter>* next, DigitOf digitOf, Out out) {
  constexpr size_t ahead = 64, cacheBytes = 32 << 10;
  const auto place = [&](size_t i) {
    const Item item = read(from + i);
    write(to + next[digitOf(item)].value++, out(item));
  };
  size_t i = 0;
  if (values > 256 && len * sizeof(Item) > cacheBytes) {
#pragma GCC unroll 4
    for (; i < len - ahead; ++i) {
      __builtin_prefetch(to + next[digitOf(read(from + i + ahead))].value, 1);
      place(i);
    }
  }
  for (; i < len; ++i) place(i);
}

/// Scatters the items by each digit from the lowest, back and forth between `from` and `spare`, and returns where
/// they end, or null where every digit has a single value. A digit whose keys all share one value would move
/// nothing, so its pass is left out. The last pass stores last(item).
template <class D, class Counter, class Item, class DigitOf, class Last>
Item* scatterByDigits(Item* from, Item* spare, size_t len, Unaligned<Counter>* counters, DigitOf digitOf, Last last) {
  bool moves[D::count];
  int passes = 0;
  D::forEach([&, first = read(from)](auto digit) {
    passes += moves[digit] = counters[D::histogramAt(digit) + digitOf(first, digit)].value != len;
  });
  if (!passes) return nullptr;
  Item* to = spare;
  D::forEach([&](auto digit) {
    if (!moves[digit]) return;
    auto* next = counters + D::histogramAt(digit);
    countBelow(next, D::values(digit));
    const auto digitOfItem = [=](Item item) { return digitOf(item, digit); };
    constexpr size_t values = D::values(digit);
    if (--passes) scatter<values>(from, to, len, next, digitOfItem, std::identity{});
    else scatter<values>(from, to, len, next, digitOfItem, last);
    std::swap(from, to);
  });
  return from;
}

/// The histograms at the front of the buffer, and the spare array of items after them.
template <class D, class Counter, class Item>
struct Workspace {
  explicit Workspace(uint8_t* buffer) : counters(reinterpret_cast<Unaligned<Counter>*>(buffer)) {
    zero(counters, counterCount);
  }

  static constexpr size_t counterCount = D::histogramAt(D::count);
  Unaligned<Counter>* counters;
  Item* spare = reinterpret_cast<Item*>(counters + counterCount);
};

/// Sorts items that are their own keys: toKey, which also takes a vector, and fromKey map an item to its key and
/// back. The read pass stores the keys where an odd number of passes brings them back to `items`, which spares a
/// copy.
template <class Counter, class Item, class ToKey, class FromKey>
void sortKeys(Item* items, size_t len, ToKey toKey, FromKey fromKey, uint8_t* buffer) {
  using D = Digits<Item>;
  const Workspace<D, Counter, Item> work(buffer);
  Item *keys = D::count % 2 ? work.spare : items, *other = D::count % 2 ? items : work.spare;
  const auto keep = [keys](size_t i, auto key) {
    if constexpr (Vector<decltype(key)>) store(keys + i, key);
    else write(keys + i, key);
  };
  countDigits<D>(items, len, toKey, keep, work.counters);
  const auto digitOf = [](Item key, int digit) { return D::of(key, digit); };
  Item* sorted = scatterByDigits<D>(keys, other, len, work.counters, digitOf, fromKey);
  // Equal keys throughout: the values are in order already, or stand as keys in their place.
  if (!sorted && keys == items)
    for (size_t i = 0; i < len; ++i) write(items + i, fromKey(read(items + i)));
  if (sorted && sorted != items) copy(sorted, items, len);
}

/// Sorts `items` stably by keyOf(item).
template <class Counter, class Item, class KeyOf>
void sortByDigits(Item* items, size_t len, KeyOf keyOf, uint8_t* buffer) {
  using D = Digits<decltype(keyOf(*items))>;
  const Workspace<D, Counter, Item> work(buffer);
  const auto keepNone = [](size_t, auto) {};
  countDigits<D>(items, len, keyOf, keepNone, work.counters);
  const auto digitOf = [keyOf](Item item, int digit) { return D::of(keyOf(item), digit); };
  Item* sorted = scatterByDigits<D>(items, work.spare, len, work.counters, digitOf, std::identity{});
  if (sorted && sorted != items) copy(sorted, items, len);
}

/// Runs `sort` with 32-bit counters wherever they can count that far.
template <class Length>
void withCounters(Length len, auto sort) {
  if constexpr (sizeof(Length) > sizeof(uint32_t)) {
    if (len > maxOf<uint32_t>) return sort(uint64_t{});
  }
  sort(uint32_t{});
}

template <Order order, class T, class Length>
ZepsStatus radixSort(T* srcDst, Length len, uint8_t* buffer) {
  if (auto error = check(len, srcDst, buffer)) return error;
  if constexpr (sizeof(T) == 1) {
    countingSort<order>(srcDst, len);
  } else {
    // The items travel as integers, which spares floating values a trip between register files.
    using Bits = UInt<sizeof(T)>;
    const auto toKey = [](auto bits) { return sortKeyOfBits<order, T>(bits); };
    const auto fromKey = [](Bits key) { return bitsOfSortKey<order, T>(key); };
    withCounters(len, [&](auto counter) {
      sortKeys<decltype(counter)>(reinterpret_cast<Bits*>(srcDst), size_t(len), toKey, fromKey, buffer);
    });
  }
  return StatusOk;
}

template <Order order, class T, class Index>
ZepsStatus radixSortIndex(const T* src, Index strideBytes, Index* dstIndex, Index len, uint8_t* buffer) {
  if (auto error = check(len, src, dstIndex, buffer)) return error;
  if (-Index{sizeof(T)} < strideBytes && strideBytes < Index{sizeof(T)}) return StatusBadLength;
  for (Index i = 0; i < len; ++i) write(dstIndex + i, i);
  const auto keyOf = [keys = Strided<T>{src, strideBytes}](Index i) { return sortKey<order>(keys[i]); };
  withCounters(len, [&](auto counter) { sortByDigits<decltype(counter)>(dstIndex, size_t(len), keyOf, buffer); });
  return StatusOk;
}

}  // namespace q3::sort
