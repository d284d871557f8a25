// The loop for reductions whose result does not depend on their order.
#pragma once

#include "simd/load_store.hpp"

namespace q3 {

/// What fills the last vector: zeros suit a sum, and copies of the last element suit an extreme.
enum class Padding { Zeros, Last };

/// Runs step(accumulator, vectors...) over the sources, in four independent chains that `join` then combines.
template <size_t lanes, Padding padding, class Accumulator, class Step, class Join, class... T>
Q3_INLINE Accumulator reduce(Accumulator start, Step step, Join join, size_t len, const T*... src) {
  Accumulator a = start, b = start, c = start, d = start;
  size_t i = 0;
  for (; i + 4 * lanes <= len; i += 4 * lanes) {
    a = step(a, load<lanes>(src + i)...);
    b = step(b, load<lanes>(src + i + lanes)...);
    c = step(c, load<lanes>(src + i + 2 * lanes)...);
    d = step(d, load<lanes>(src + i + 3 * lanes)...);
  }
  a = join(join(a, b), join(c, d));
  for (; i + lanes <= len; i += lanes) a = step(a, load<lanes>(src + i)...);
  if (i == len) return a;
  if constexpr (padding == Padding::Zeros) return step(a, loadFirst<lanes>(src + i, len - i)...);
  else return step(a, loadPadded<lanes>(src + i, len - i)...);
}

}  // namespace q3
