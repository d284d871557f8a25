// The running median of a larger number of floating-point samples, from a window that is kept in order. Samples compare
// as numbers: -0 equals +0, and a NaN is neither below nor above anything.
#pragma once

#include <bit>

#include "core/memory.hpp"

namespace q3::corr {

/// value as a lane of S, or in all of them.
template <class S, class W>
Q3_INLINE S shapedAs(W value) {
  if constexpr (Vector<S>) return splat<S>(value);
  else return value;
}

/// The first position in [from, to) whose sample satisfies `is`, or `to`. `is` takes a sample or a vector of them.
template <class W, class Is>
Q3_INLINE ptrdiff_t firstWhere(const W* samples, ptrdiff_t from, ptrdiff_t to, Is is) {
  constexpr ptrdiff_t lanes = lanesOf<Vec<W>>;
  for (; from + lanes <= to; from += lanes) {
    if (const uint32_t hits = laneBits(is(load(samples + from)))) return from + std::countr_zero(hits);
  }
  while (from < to && !is(read(samples + from))) ++from;
  return from;
}

/// The last position in [from, to) whose sample satisfies `is`, or from - 1.
template <class W, class Is>
Q3_INLINE ptrdiff_t lastWhere(const W* samples, ptrdiff_t from, ptrdiff_t to, Is is) {
  constexpr ptrdiff_t lanes = lanesOf<Vec<W>>;
  for (; to - lanes >= from; to -= lanes) {
    if (const uint32_t hits = laneBits(is(load(samples + to - lanes)))) return to - lanes + std::bit_width(hits) - 1;
  }
  while (to > from && !is(read(samples + to - 1))) --to;
  return to - 1;
}

/// samples[from - 1 .. to - 2] = samples[from .. to - 1]. Each vector is read before the one below it is written.
template <class W>
Q3_INLINE void shiftDown(W* samples, ptrdiff_t from, ptrdiff_t to) {
  constexpr ptrdiff_t lanes = lanesOf<Vec<W>>;
  for (; from + lanes <= to; from += lanes) store(samples + from - 1, load(samples + from));
  for (; from < to; ++from) write(samples + from - 1, read(samples + from));
}

/// samples[from + 1 .. to] = samples[from .. to - 1], from the top down.
template <class W>
Q3_INLINE void shiftUp(W* samples, ptrdiff_t from, ptrdiff_t to) {
  constexpr ptrdiff_t lanes = lanesOf<Vec<W>>;
  for (; to - lanes >= from; to -= lanes) store(samples + to - lanes + 1, load(samples + to - lanes));
  for (; to > from; --to) write(samples + to, read(samples + to - 1));
}

/// Sorts a run of samples without NaN in place. Its zeros take, in order, the signs of those in arrival[0 .. n - 1].
template <class W>
void sortRun(W* run, ptrdiff_t len, const W* arrival, ptrdiff_t n) {
  const auto swap = [=](ptrdiff_t i, ptrdiff_t j) {
    const W a = read(run + i);
    write(run + i, read(run + j)), write(run + j, a);
  };
  const auto siftDown = [=](ptrdiff_t root, ptrdiff_t size) {
    for (ptrdiff_t child; (child = 2 * root + 1) < size; root = child) {
      if (child + 1 < size && read(run + child) < read(run + child + 1)) ++child;
      if (!(read(run + root) < read(run + child))) return;
      swap(root, child);
    }
  };
  for (ptrdiff_t i = len / 2 - 1; i >= 0; --i) siftDown(i, len);
  for (ptrdiff_t size = len - 1; size > 0; --size) swap(0, size), siftDown(0, size);
  ptrdiff_t zero = firstWhere(run, 0, len, [](auto s) { return !(s < shapedAs<decltype(s)>(0)); });
  for (ptrdiff_t i = 0; i < n; ++i) {
    if (read(arrival + i) == 0) write(run + zero++, read(arrival + i));
  }
}

/// Sorts n samples in place as an exchange sort that swaps neighbours only when the first is greater does: no sample
/// moves across a NaN, and equal ones (-0 and +0) keep the order in which `arrival` holds them.
template <class W>
void sortByExchanges(W* samples, const W* arrival, ptrdiff_t n) {
  for (ptrdiff_t first = 0, end; first < n; first = end + 1) {
    end = firstWhere(samples, first, n, [](auto s) { return s != s; });
    sortRun(samples + first, end - first, arrival + first, end - first);
  }
}

/// A window of samples in ascending order, and the same samples in the order of their arrival. The sample that leaves
/// is the first one equal to it, and one that enters goes past those below it upward or past those above it
/// downward, each found by a linear search. NaNs are kept above all other samples, so that a window without NaN has
/// its median in the middle.
template <class W>
class SortedWindow {
 public:
  /// The memory holds 2 size samples, and the last size of them are the first window, oldest first.
  SortedWindow(void* memory, ptrdiff_t size)
      : sorted_(static_cast<W*>(memory)), arrivals_(sorted_ + size), size_(size) {}

  W* arrivals() const { return arrivals_; }

  /// Orders the first window, which holds copies of one sample when `arbitrary` is false, and returns its median.
  W start(bool arbitrary) {
    copy(arrivals_, sorted_, size_);
    if (!arbitrary) {
      nans_ = median() != median() ? size_ : 0;
      return median();
    }
    sortByExchanges(sorted_, arrivals_, size_);
    const W first = median();
    for (ptrdiff_t i = 0; i < size_; ++i) nans_ += read(arrivals_ + i) != read(arrivals_ + i);
    if (nans_) {
      // That order leaves NaNs where they were. From now on they lie above everything else.
      ptrdiff_t numbers = 0, nans = size_;
      for (ptrdiff_t i = 0; i < size_; ++i) {
        const W sample = read(arrivals_ + i);
        write(sorted_ + (sample == sample ? numbers++ : --nans), sample);
      }
      sortRun(sorted_, numbers, arrivals_, size_);
    }
    return first;
  }

  W median() const { return read(sorted_ + size_ / 2); }

  /// The oldest sample leaves and `entering` takes its place.
  void replace(W entering) {
    const W leaving = read(arrivals_ + oldest_);
    write(arrivals_ + oldest_, entering);
    oldest_ = oldest_ + 1 == size_ ? 0 : oldest_ + 1;

    // A NaN equals nothing, not even itself: the lowest NaN leaves in its place, and one that enters goes to the top.
    const bool leavingNan = leaving != leaving, enteringNan = entering != entering;
    const ptrdiff_t k =
        leavingNan ? size_ - nans_
                   : firstWhere(sorted_, 0, size_, [=](auto s) { return s == shapedAs<decltype(s)>(leaving); });
    nans_ += enteringNan - leavingNan;
    if (entering >= leaving || enteringNan) {
      const ptrdiff_t p = enteringNan ? size_ : firstWhere(sorted_, k + 1, size_, [=](auto s) {
        return !(s < shapedAs<decltype(s)>(entering));
      });
      shiftDown(sorted_, k + 1, p);
      write(sorted_ + p - 1, entering);
    } else {
      const ptrdiff_t p = lastWhere(sorted_, 0, k, [=](auto s) { return !(s > shapedAs<decltype(s)>(entering)); });
      shiftUp(sorted_, p + 1, k);
      write(sorted_ + p + 1, entering);
    }
  }

 private:
  W *sorted_, *arrivals_;
  ptrdiff_t size_, oldest_ = 0, nans_ = 0;
};

}  // namespace q3::corr
