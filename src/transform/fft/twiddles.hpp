// The builders of a specification's twiddle tables. Every twiddle is sampled from one base table.
#pragma once

#include "simd/map.hpp"
#include "transform/fft/plan.hpp"
#include "transform/fft/real_recombine.hpp"
#include "transform/fft/unit_circle.hpp"
#include "vmath/vmath.hpp"

namespace q3::fft {

/// Up to this order the base table is a constant.
constexpr int fixedBaseOrder = 10;

/// The base table for an order. Above fixedBaseOrder it is computed into the 2^order / 4 + 1 values of `sines`.
template <class T>
BaseTable<T> initTabTwdBase(int order, T* sines) {
  if (order <= fixedBaseOrder) return {quarterSines<T, fixedBaseOrder>.data(), fixedBaseOrder};
  // The upper half is taken as cosines, so that no angle exceeds pi / 4.
  const int quarter = 1 << (order - 2), eighth = quarter / 2;
  const double step = std::numbers::pi / 2 / quarter;
  for (int k = 0; k <= quarter; ++k) sines[k] = T(std::min(k, quarter - k) * step);
  vmath::sin<T, vmath::Accuracy::high>(sines, sines, eighth + 1);
  vmath::cos<T, vmath::Accuracy::high>(sines + eighth + 1, sines + eighth + 1, eighth);
  return {sines, order};
}

/// Appends roots of unity to a table, a vector of them at a time. At compile time, one at a time.
template <class T>
struct TwiddleWriter {
  static constexpr size_t lanes = cellWidth<T>;

  BaseTable<T> base;
  T* next;

  static Parts<Vec<T>> inCellOrder(Parts<Vec<T>> z) {
    constexpr auto order = [](size_t lane) { return elementInLane<T>(lane); };
    return {permute(z.re, order), permute(z.im, order)};
  }

  /// w^k, where w = exp(-2 pi i / n).
  constexpr void value(size_t k, size_t n) {
    const auto [re, im] = base.root(k, n);
    *next++ = re, *next++ = im;
  }

  /// w^k for `count` indices k from `first` on, `step` apart.
  constexpr void values(size_t first, size_t count, size_t step, size_t n) {
    if (std::is_constant_evaluated()) {
      for (size_t i = 0; i < count; ++i) value(first + i * step, n);
      return;
    }
    const int shift = base.order - std::countr_zero(n);
    T* out = next;  // The stores cannot change a local pointer.
    base.sample(first << shift, step << shift, count / lanes, [&](size_t j, Parts<Vec<T>> z) {
      // Zipping a cell gives its elements in order.
      const auto [re, im] = inCellOrder(z);
      store(out + 2 * lanes * j, zipLow(re, im));
      store(out + 2 * lanes * j + lanes, zipHigh(re, im));
    });
    next += count / lanes * 2 * lanes;
    for (size_t i = count / lanes * lanes; i < count; ++i) value(first + i * step, n);
  }

  /// For each cell of `count` indices k from `first` on: the cells of w^k, w^2k, ..., w^(powers k).
  constexpr void records(size_t first, size_t count, size_t powers, size_t n) {
    if (std::is_constant_evaluated()) {
      for (size_t k = first; k < first + count; k += lanes) {
        for (size_t m = 1; m <= powers; ++m, next += 2 * lanes) {
          for (size_t lane = 0; lane < lanes; ++lane) {
            const auto [re, im] = base.root(m * (k + elementInLane<T>(lane)), n);
            next[lane] = re, next[lanes + lane] = im;
          }
        }
      }
      return;
    }
    const int shift = base.order - std::countr_zero(n);
    T* out = next;
    for (size_t m = 1; m <= powers; ++m) {
      base.sample(m * first << shift, m << shift, count / lanes, [&](size_t j, Parts<Vec<T>> z) {
        const auto [re, im] = inCellOrder(z);
        store(out + 2 * lanes * (j * powers + m - 1), re);
        store(out + 2 * lanes * (j * powers + m - 1) + lanes, im);
      });
    }
    next += count * powers * 2;
  }
};

/// The twiddles of all passes of a plan: plan.length complex values.
template <class T>
constexpr void initTabTwdPasses(PassPlan<T> plan, BaseTable<T> base, T* table) {
  TwiddleWriter<T> out{base, table};
  if (plan.firstSpan == 16) {
    for (size_t i = 4; i < 16; ++i) out.value(i / 4 * (i % 4), 16);
  }
  out.next = table + 2 * plan.firstSpan;
  for (size_t span = plan.firstSpan; span < plan.length; span *= plan.radixAt(span)) {
    out.records(0, span, plan.radixAt(span) - 1, plan.radixAt(span) * span);
  }
}

/// The twiddles of a level's column passes, in the order of their use: under level.length() / 2 complex values.
template <class T>
void initTabTwdStep(Level<T> level, BaseTable<T> base, T* table) {
  TwiddleWriter<T> out{base, table};
  const size_t n = level.length(), rowLength = level.rowLength(), radix = level.rows() == 16 ? 4 : 8;
  for (size_t column = 0; column < rowLength; column += tileSide<T>) {
    for (size_t span = rowLength; span < n / 4; span *= radix) {
      for (size_t k = column; k < span; k += rowLength) out.records(k, tileSide<T>, radix - 1, radix * span);
    }
    for (size_t k = column; k < n / 8; k += rowLength) out.records(k, tileSide<T>, 2, n);
  }
}

/// One direction's recombination table for n reals. The forward factors round a sum, in the mode of the call.
template <Direction direction, class T>
constexpr void initTabTwdRec(size_t n, BaseTable<T> base, T* table) {
  TwiddleWriter<T> out{base, table};
  if (hasTwoLevels<T>(n)) {
    out.values(1, fineRoots<T>, 1, n);
    out.values(0, n / 4 / fineRoots<T>, fineRoots<T>, n);
    return;
  }
  out.values(1, n / 4, 1, n);
  if constexpr (direction == Direction::Inverse) {
    // The roots with their parts exchanged: no rounding, so a table made when the library is built serves every mode.
    if (std::is_constant_evaluated()) {
      for (T* w = table; w < table + n / 2; w += 2) std::swap(w[0], w[1]);
      return;
    }
  }
  map([](Vec<T> w) { return recombinationFactor<direction>(w); }, table, n / 2, table);
}

/// The tables of the orders whose base table is the fixed one, made when the library is built.
template <class T>
struct FixedTables {
  static constexpr BaseTable<T> base = {quarterSines<T, fixedBaseOrder>.data(), fixedBaseOrder};
  static constexpr int lowestPassOrder = highestFixedOrder + 1, lowestRealOrder = highestFixedRealOrder + 1;

  template <int order>
  static constexpr auto passTable = [] {
    std::array<T, 2 << order> table{};
    initTabTwdPasses(PassPlan<T>(order), base, table.data());
    return table;
  }();

  /// The inverse recombination's. The forward one rounds a sum in the mode of Init, and is formed there.
  template <int order>
  static constexpr auto recTable = [] {
    std::array<T, 2 * recombinationEntries<T>(1 << order)> table{};
    initTabTwdRec<Direction::Inverse>(1 << order, base, table.data());
    return table;
  }();

  /// By order, from the lowest.
  static constexpr auto passTables =
      arrayOf<fixedBaseOrder - highestFixedOrder>([](auto i) { return passTable<lowestPassOrder + i()>.data(); });
  static constexpr auto recTables =
      arrayOf<fixedBaseOrder - highestFixedRealOrder>([](auto i) { return recTable<lowestRealOrder + i()>.data(); });
};

/// initTabTwdPasses(), or a copy of what it made when the library was built.
template <class T>
void writePassTwiddles(PassPlan<T> plan, BaseTable<T> base, T* table) {
  if (base.order != fixedBaseOrder) return initTabTwdPasses(plan, base, table);
  // The same elements: the 16-point table of floats, and the records from element firstSpan on.
  const T* made = FixedTables<T>::passTables[std::countr_zero(plan.length) - FixedTables<T>::lowestPassOrder];
  if (plan.firstSpan == 16) std::copy_n(made, 24, table);
  std::copy(made + 2 * plan.firstSpan, made + 2 * plan.length, table + 2 * plan.firstSpan);
}

/// Both recombination tables, by initTabTwdRec(). For the fixed base, the inverse table is a copy of what it made when
/// the library was built, and the forward one is formed from that copy, since its sums round in the mode of Init.
template <class T>
void writeRecTwiddles(size_t n, BaseTable<T> base, T* forward, T* inverse) {
  if (base.order != fixedBaseOrder) {
    initTabTwdRec<Direction::Forward>(n, base, forward);
    return initTabTwdRec<Direction::Inverse>(n, base, inverse);
  }
  const size_t values = 2 * recombinationEntries<T>(n);
  std::copy_n(FixedTables<T>::recTables[std::countr_zero(n) - FixedTables<T>::lowestRealOrder], values, inverse);
  map([](Vec<T> f) { return forwardFactor(f); }, forward, values, inverse);
}

}  // namespace q3::fft
