// The radix sorts: one count of all digits, then a stable scatter for each digit from the lowest.
#pragma once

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
  static constexpr size_t of(Key key, int digit) { return key >> firstBit(digit) & (values(digit) - 1); }

  /// The histograms lie back to back.
  static constexpr size_t histogramAt(int digit) { return digit ? histogramAt(digit - 1) + values(digit - 1) : 0; }

  /// Calls body(digit) for each digit, as a compile-time constant.
  template <int digit = 0, class Body>
  Q3_INLINE static void forEach(Body&& body) {
    body(std::integral_constant<int, digit>{});
    if constexpr (digit + 1 < count) forEach<digit + 1>(body);
  }
};

template <class Item, class PlaceOf>
void scatter(const Item* from, Item* to, size_t len, PlaceOf placeOf) {
#pragma GCC unroll 4
  for (size_t i = 0; i < len; ++i) {
    const Item item = read(from + i);
    write(to + placeOf(item), item);
  }
}

/// Sorts `items` stably by keyOf(item). The buffer holds the histograms, then a second array of items.
template <class Counter, class Item, class KeyOf>
void sortByDigits(Item* items, size_t len, KeyOf keyOf, uint8_t* buffer) {
  using D = Digits<decltype(keyOf(*items))>;
  constexpr size_t counterCount = D::histogramAt(D::count);
  auto* counters = reinterpret_cast<Unaligned<Counter>*>(buffer);
  Item *from = items, *to = reinterpret_cast<Item*>(counters + counterCount);

  zero(counters, counterCount);
  for (size_t i = 0; i < len; ++i) {
    const auto key = keyOf(read(items + i));
    D::forEach([&](auto digit) {
      constexpr size_t histogram = D::histogramAt(digit);
      ++counters[histogram + D::of(key, digit)].value;
    });
  }

  D::forEach([&](auto digit) {
    auto* next = counters + D::histogramAt(digit);
    const bool allAlike = next[D::of(keyOf(read(from)), digit)].value == len;
    if (allAlike) return;
    Counter below = 0;
    for (size_t value = 0; value < D::values(digit); ++value) {
      const Counter count = next[value].value;
      next[value].value = below;
      below += count;
    }
    scatter(from, to, len, [=](Item item) { return next[D::of(keyOf(item), digit)].value++; });
    std::swap(from, to);
  });
  if (from != items) copy(from, items, len);
}

/// As above, with 32-bit counters wherever they can count that far.
template <class Item, class Length, class KeyOf>
void sortByKey(Item* items, Length len, KeyOf keyOf, uint8_t* buffer) {
  if constexpr (sizeof(Length) > sizeof(uint32_t)) {
    if (len > maxOf<uint32_t>) return sortByDigits<uint64_t>(items, len, keyOf, buffer);
  }
  sortByDigits<uint32_t>(items, len, keyOf, buffer);
}

template <Order order, class T, class Length>
ZepsStatus radixSort(T* srcDst, Length len, uint8_t* buffer) {
  if (auto error = check(len, srcDst, buffer)) return error;
  // The items travel as integers, which spares floating values a trip between register files.
  using Bits = UInt<sizeof(T)>;
  if constexpr (sizeof(T) == 1) countingSort<order>(srcDst, len);
  else
    sortByKey(
        reinterpret_cast<Bits*>(srcDst), len, [](Bits bits) { return sortKey<order>(std::bit_cast<T>(bits)); }, buffer);
  return StatusOk;
}

template <Order order, class T, class Index>
ZepsStatus radixSortIndex(const T* src, Index strideBytes, Index* dstIndex, Index len, uint8_t* buffer) {
  if (auto error = check(len, src, dstIndex, buffer)) return error;
  if (-Index{sizeof(T)} < strideBytes && strideBytes < Index{sizeof(T)}) return StatusBadLength;
  for (Index i = 0; i < len; ++i) write(dstIndex + i, i);
  sortByKey(
      dstIndex, len, [keys = Strided<T>{src, strideBytes}](Index i) { return sortKey<order>(keys[i]); }, buffer);
  return StatusOk;
}

}  // namespace q3::sort
