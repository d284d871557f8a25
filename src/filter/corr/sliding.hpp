// The one operation behind correlation and convolution: taps that slide along a signal.
#pragma once

#include <algorithm>

#include "core/memory.hpp"

namespace q3::corr {

enum class Operation { correlation, convolution };

template <class T>
struct Signal {
  const T* data;
  int64_t len;
};

/// The outputs first to first + len - 1 of a whole result.
template <class T>
struct Window {
  T* dst;
  int64_t first, len;

  int64_t end() const { return first + len; }

  /// The part within [from, to). An empty one still points into the window or at its end.
  Window part(int64_t from, int64_t to) const {
    from = std::clamp(from, first, end());
    return {dst ? dst + (from - first) : nullptr, from, std::clamp(to, from, end()) - from};
  }

  /// Clears the outputs that lie outside a result of `total` values, and returns the others.
  Window zeroOutside(int64_t total) const {
    for (Window outside : {part(first, 0), part(total, end())}) {
      if (outside.len) zero(outside.dst, outside.len);
    }
    return part(0, total);
  }
};

/// With m taps, output e is the sum over j of weight(j) * signal[e - (m - 1) + j], as far as the signal reaches.
/// weight(j) is conj(taps[j]) for a correlation and taps[m - 1 - j] for a convolution, which is always real.
template <Operation operation, class T>
struct Sliding {
  Signal<T> taps, signal;

  int64_t total() const { return taps.len + signal.len - 1; }
};

}  // namespace q3::corr
