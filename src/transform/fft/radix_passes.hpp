// The twiddled passes of a decimation-in-time FFT, on cells.
//
// A pass of radix r joins r neighbouring transforms of length `span`, which lie in bit-reversed order. Its twiddles
// are one record for each cell of indices k < span: the cells of w^k, w^2k, ..., w^(r-1)k, where w is the root
// exp(-2 pi i / (r * span)). That makes (r - 1) * span values, so they can start at element `span` of one table.
#pragma once

#include <algorithm>

#include "transform/fft/bit_reversal.hpp"
#include "transform/fft/plan.hpp"
#include "transform/fft/unit_circle.hpp"

namespace q3::fft {

/// The part of the data that goes through all its passes while it is in the first-level cache: 16 KiB.
template <class T>
constexpr size_t blockLength = 256 * cellWidth<T>;

/// x * w. The products with w.re are rounded; those with w.im are fused.
template <class V>
Q3_INLINE Parts<V> twiddled(Parts<V> x, Parts<V> w) {
  return {fnmadd(w.im, x.im, w.re * x.re), fmadd(w.im, x.re, w.re * x.im)};
}

/// One cell of butterflies, whose inputs and outputs lie a stride apart. twiddle(m) is the cell of w^mk.
template <size_t radix, class In, class Out, class Twiddle, class Rotations>
Q3_INLINE void passStep(In src, size_t srcStride, Out dst, size_t dstStride, Twiddle twiddle, Rotations rotations) {
  const auto input = [&](size_t m) {
    auto x = (src + reversedIndices<radix>[m] * srcStride).cell();
    return m ? twiddled(x, twiddle(m)) : x;
  };
  auto y = passButterfly<radix, Direction::Forward>(input, rotations);
  // A sum and its difference are stored together, which frees their operands.
  unroll<radix / 2>([&](size_t k) {
    (dst + k * dstStride).setCell(y[k]);
    (dst + (k + radix / 2) * dstStride).setCell(y[k + radix / 2]);
  });
}

/// `count` neighbouring butterflies.
template <size_t radix, class In, class Out, class T, class Rotations = PassRotations<T>>
Q3_INLINE void passRun(In src, size_t srcStride, Out dst, size_t dstStride, size_t count, Cells<const T> twiddles,
                       Rotations rotations = {}) {
  for (size_t k = 0; k < count; k += cellWidth<T>) {
    const auto twiddle = [&](size_t m) { return (twiddles + (radix - 1) * k + (m - 1) * cellWidth<T>).cell(); };
    passStep<radix>(src + k, srcStride, dst + k, dstStride, twiddle, rotations);
  }
}

/// A pass over `count` elements, in place.
template <size_t radix, class T, class Rotations = PassRotations<T>>
[[gnu::noinline]] Q3_FLATTEN void pass(Cells<T> data, size_t count, size_t span, Cells<const T> twiddles,
                                       Rotations rotations = {}) {
  for (size_t group = 0; group < count; group += radix * span) {
    passRun<radix>(data + group, span, data + group, span, span, twiddles, rotations);
  }
}

/// As pass<4>, for a block of many groups: a record stays in registers while it serves them all.
template <class T>
[[gnu::noinline]] Q3_FLATTEN void passByRecords(Cells<T> data, size_t count, size_t span, Cells<const T> twiddles) {
  for (size_t k = 0; k < span; k += cellWidth<T>) {
    auto record = arrayOf<3>([&](size_t i) { return (twiddles + 3 * k + i * cellWidth<T>).cell(); });
    const auto twiddle = [&](size_t m) { return record[m - 1]; };
    for (size_t i = k; i < count; i += 4 * span)
      passStep<4>(data + i, span, data + i, span, twiddle, PassRotations<T>{});
  }
}

/// The pass that has one group, and writes it in the layout of dst.
template <size_t radix, class T, class Out>
[[gnu::noinline]] Q3_FLATTEN void lastPass(Cells<T> src, Out dst, size_t span, Cells<const T> twiddles) {
  passRun<radix>(src, span, dst, span, span, twiddles);
}

/// The passes after the first, for one order.
template <class T>
struct Passes {
  PassPlan<T> plan;
  Cells<const T> twiddles;

  /// Takes the first pass's output in `data` to the whole transform, times `scale`, in dst. dst may lie over data.
  template <class Out>
  void finish(Cells<T> data, Out dst, T scale) const {
    const size_t span = plan.spanMaking(plan.length);
    join(data, plan.length, span);
    const auto last = [&](auto out) {
      if (plan.radixAt(span) == 8) lastPass<8>(data, out, span, twiddles + span);
      else lastPass<4>(data, out, span, twiddles + span);
    };
    if (scale == 1) last(dst);
    else last(Scaled<Out, T>{dst, scale});
  }

 private:
  /// Makes transforms of `length` out of `count` elements. It goes depth first, which suits every level of cache.
  void join(Cells<T> data, size_t count, size_t length) const {
    const size_t piece = std::max(length, blockLength<T>);
    if (count <= blockLength<T>) {
      for (size_t span = plan.firstSpan; span < length; span *= plan.radixAt(span)) run(data, count, span);
    } else if (count > piece) {
      for (size_t i = 0; i < count; i += piece) join(data + i, piece, length);
    } else {
      join(data, count, plan.spanMaking(length));
      run(data, count, plan.spanMaking(length));
    }
  }

  void run(Cells<T> data, size_t count, size_t span) const {
    if (plan.radixAt(span) == 8) pass<8>(data, count, span, twiddles + span);
    else if (count >= 16 * span) passByRecords(data, count, span, twiddles + span);
    else pass<4>(data, count, span, twiddles + span);
  }
};

}  // namespace q3::fft
