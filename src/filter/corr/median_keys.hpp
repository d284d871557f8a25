// The running median of a larger number of integers, from a window that is kept in order without a branch. Equal
// integers cannot be told apart, so it gives the same outputs as a window kept in order by searches.
#pragma once

#include "core/memory.hpp"

namespace q3::corr {

/// An even number of keys, at least a vector of them, in ascending order between two sentinels.
template <class Key>
class KeyWindow {
 public:
  /// Starts as `size` copies of one key. The memory holds size + 2 keys.
  KeyWindow(void* memory, size_t size, Key key) : keys_(static_cast<Key*>(memory) + 1), size_(size) {
    write(keys_ - 1, minOf<Key>);
    set(key, keys_, size);
    write(keys_ + size, maxOf<Key>);
  }

  /// The median of these keys and one more.
  Key medianWith(Key key) const {
    return std::min(std::max(key, read(keys_ + size_ / 2 - 1)), read(keys_ + size_ / 2));
  }

  /// Rewrites every position from itself and its two neighbours, which needs no search and no unpredictable branch.
  void replace(Key leaving, Key entering) const {
    if (leaving == entering) return;
    using V = Vec<Key>;
    constexpr size_t lanes = lanesOf<V>;
    const auto updated = [out = splat(leaving), in = splat(entering)](const Key* at) {
      V before = loadOnce(at - 1), here = loadOnce(at), after = loadOnce(at + 1);
      // Once the leaving key is gone, these two are the keys on either side of the position.
      V lower = before < out ? before : here, upper = here < out ? here : after;
      return min(max(in, lower), upper);
    };
    // Each vector is stored only after its neighbours have been read.
    Key *at = keys_, *lastAt = keys_ + size_ - lanes;
    V pending = updated(at), last = updated(lastAt);
    for (; at + lanes < lastAt; at += lanes) store(at, std::exchange(pending, updated(at + lanes)));
    store(at, pending);
    store(lastAt, last);
  }

 private:
  Key* keys_;
  size_t size_;
};

/// `history` holds the mask - 1 samples before src, and `memory` has room for mask + 1 keys. Runs downward, so that dst
/// may be src and the samples that enter the window are still in place.
template <std::integral T>
void medianByKeys(const T* history, const T* src, T* dst, ptrdiff_t len, ptrdiff_t mask, void* memory) {
  using Key = Int<std::max<size_t>(sizeof(T), 4)>;
  const auto key = [=](ptrdiff_t i) { return Key(read(i < 0 ? history + (mask - 1 + i) : src + i)); };

  // For output i the window holds the mask - 1 samples before sample i.
  const auto oldest = key(len - mask);
  const KeyWindow window(memory, mask - 1, oldest);
  for (ptrdiff_t i = len - mask + 1; i < len - 1; ++i) window.replace(oldest, key(i));

  for (ptrdiff_t i = len - 1; i >= 0; --i) {
    write(dst + i, T(window.medianWith(key(i))));
    if (i > 0) window.replace(key(i - 1), key(i - mask));
  }
}

}  // namespace q3::corr
