// The quicksorts. Their exact steps decide where equal keys end up, which callers see in the index array and in the
// order of -0 and +0.
#pragma once

#include <algorithm>

#include "sort/counting_sort.hpp"

namespace q3::sort {

template <Order order, class T, bool indexed>
class QuickSort {
 public:
  QuickSort(T* keys, int* indices) : keys_(keys), indices_(indices) {}

  void run(int len) const {
    // The larger part of a split waits and the smaller goes on, so at most log2(len) segments are pending.
    Segment pending[32] = {{0, moveNansToEnd(len) - 1}};
    for (int top = 1; top > 0;) {
      Segment segment = pending[--top];
      while (segment.count() > longestSelection) {
        auto [larger, smaller] = split(segment);
        if (larger.count() < smaller.count()) std::swap(larger, smaller);
        pending[top++] = larger;
        segment = smaller;
      }
      selectionSort(segment);
    }
  }

 private:
  using Position = ptrdiff_t;
  static constexpr Position longestSelection = 9;

  struct Segment {
    Position first, last;

    Position count() const { return last - first + 1; }
  };

  static bool before(T a, T b) { return order == Order::ascend ? a < b : a > b; }

  T key(Position i) const { return read(keys_ + i); }

  void exchange(Position i, Position j) const {
    const auto exchangeIn = [=](auto* array) {
      const auto held = read(array + i);
      write(array + i, read(array + j));
      write(array + j, held);
    };
    exchangeIn(keys_);
    if constexpr (indexed) exchangeIn(indices_);
  }

  /// Without a branch: exchanging an element with itself is cheaper than a wrong guess.
  void putInOrder(Position lower, Position upper) const {
    exchange(lower, lower + (upper - lower) * before(key(upper), key(lower)));
  }

  /// A NaN is neither before nor after a pivot, so no split would get rid of it. Returns the count of other keys.
  Position moveNansToEnd(Position len) const {
    if constexpr (std::floating_point<T>) {
      for (Position i = len - 1; i >= 0; --i) {
        if (key(i) != key(i)) exchange(i, --len);
      }
    }
    return len;
  }

  /// Of several equal extremes, the index sorts move the last to the end and the others the first.
  void selectionSort(Segment segment) const {
    for (auto [first, last] = segment; last > first; --last) {
      Position at = first;
      T extreme = key(first);
      for (Position i = first + 1; i <= last; ++i) {
        const bool replaces = indexed ? !before(key(i), extreme) : before(extreme, key(i));
        at += (i - at) & -Position{replaces};
        extreme = order == Order::ascend ? std::max(extreme, key(i)) : std::min(extreme, key(i));
      }
      exchange(at, last);
    }
  }

  /// Sorts the first, middle and last keys among themselves and returns their median.
  T choosePivot(Segment segment) const {
    const auto [first, last] = segment;
    const Position mid = first + segment.count() / 2;
    if constexpr (std::integral<T>) {
      // The larger key of the two at one end becomes the candidate there.
      if (order == Order::ascend) putInOrder(first + 1, first);
      else putInOrder(last, last - 1);
      putInOrder(first, mid), putInOrder(first, last), putInOrder(mid, last);
    } else {
      putInOrder(first, last), putInOrder(mid, last), putInOrder(first, mid);
    }
    return key(mid);
  }

  /// Puts the keys that come after the pivot behind all others, and returns where they begin. The exchanges are those
  /// of two scans toward each other: the n-th misplaced key from the left with the n-th from the right. Counting
  /// first and collecting the misplaced keys in bit masks finds them without a branch for each key.
  Position partition(Segment segment, T pivot) const {
    uint32_t notAfter = 0;
    for (Position i = segment.first; i <= segment.last; ++i) notAfter += !before(pivot, key(i));
    const Position boundary = segment.first + notAfter;

    const auto misplaced = [&](Position from, Position step, Position available) {
      uint64_t mask = 0;
      for (Position n = std::min<Position>(available, 64) - 1; n >= 0; --n) {
        mask = 2 * mask + (before(pivot, key(from + n * step)) == (step > 0));
      }
      return mask;
    };
    Position left = segment.first - 64, right = segment.last + 64;
    for (uint64_t onLeft = 0, onRight = 0;; onLeft &= onLeft - 1, onRight &= onRight - 1) {
      while (!onLeft) {
        if ((left += 64) >= boundary) return boundary;
        onLeft = misplaced(left, 1, boundary - left);
      }
      while (!onRight) right -= 64, onRight = misplaced(right, -1, right - boundary + 1);
      exchange(left + std::countr_zero(onLeft), right - std::countr_zero(onRight));
    }
  }

  /// The two parts that are left to sort. Keys equal to the pivot just below the boundary belong to neither.
  std::pair<Segment, Segment> split(Segment segment) const {
    const T pivot = choosePivot(segment);
    const Position rightFirst = std::min(partition(segment, pivot), segment.last);
    Position leftLast = rightFirst - 1;
    while (leftLast > segment.first && key(leftLast) == pivot) --leftLast;
    return {{segment.first, leftLast}, {rightFirst, segment.last}};
  }

  T* keys_;
  int* indices_;
};

template <Order order, class T>
ZepsStatus quickSort(T* srcDst, int len) {
  if (auto error = check(len, srcDst)) return error;
  if constexpr (sizeof(T) == 1) {
    if (len >= 128) return countingSort<order>(srcDst, len), StatusOk;
  }
  QuickSort<order, T, false>(srcDst, nullptr).run(len);
  return StatusOk;
}

template <Order order, class T>
ZepsStatus quickSortIndex(T* srcDst, int* dstIndex, int len) {
  if (auto error = check(len, srcDst, dstIndex)) return error;
  for (int i = 0; i < len; ++i) write(dstIndex + i, i);
  QuickSort<order, T, true>(srcDst, dstIndex).run(len);
  return StatusOk;
}

}  // namespace q3::sort
