// The first pass, which also puts the data into bit-reversed order and into cells.
//
// For each r < n / span, the transform of x[r], x[r + n / span], ... becomes group reversed(r) of the output. A step
// takes a cache line of neighbouring r from each of the `span` rows, so its butterflies work on plain interleaved
// vectors. It then transposes: the r of one step go to groups that lie far apart.
#pragma once

#include "transform/fft/radix_passes.hpp"

namespace q3::fft {

/// Four outputs of a butterfly on interleaved vectors, as two cells: one from the lower halves, one from the upper.
/// y0 and y1 fill the lower half of each cell.
template <Direction direction, class V>
Q3_INLINE std::array<Parts<V>, 2> cellsOf(V y0, V y1, V y2, V y3) {
  auto low = oriented<direction>(unzip<0>(y0, y1), unzip<1>(y0, y1));
  auto high = oriented<direction>(unzip<0>(y2, y3), unzip<1>(y2, y3));
  return {Parts<V>{lowHalves(low.re, high.re), lowHalves(low.im, high.im)},
          Parts<V>{highHalves(low.re, high.re), highHalves(low.im, high.im)}};
}

/// Two transforms of 4 or 8 points.
template <size_t span, class In, class Out>
Q3_INLINE void firstTransforms(In src, size_t srcStride, Out dst, size_t dstStride, const double*) {
  const auto input = [&](size_t row) { return (src + row * srcStride).values(); };
  auto y = passButterfly<span, In::direction>(input, PassRotations<double>{});
  unroll<span, 4>([&](size_t k) {
    auto cells = cellsOf<In::direction>(y[k], y[k + 2], y[k + 1], y[k + 3]);
    (dst + k).setCell(cells[0]);
    (dst + k + 2 * dstStride).setCell(cells[1]);
  });
}

/// Four transforms of 16 points. Four points would not fill a cell of floats, so this includes the pass of span 4,
/// in which a vector holds two transforms in alternate lanes. `twiddles` are its w^k, w^2k and w^3k, interleaved, and
/// loads that duplicate their parts spread them without a shuffle.
template <size_t span, class In, class Out>
Q3_INLINE void firstTransforms(In src, size_t srcStride, Out dst, size_t dstStride, const float* twiddles) {
  auto quarters = arrayOf<4>([&](size_t m) {
    auto y = butterfly<4, In::direction>([&](size_t i) { return (src + (m + 4 * i) * srcStride).values(); });
    return cellsOf<In::direction>(y[0], y[1], y[2], y[3]);
  });
  unroll<2>([&](size_t pair) {
    auto y = butterfly<4, Direction::Forward>([&](size_t m) {
      if (m == 0) return quarters[0][pair];
      const auto* w = reinterpret_cast<const Complex<float>*>(twiddles + 8 * (m - 1));
      return twiddled(quarters[m][pair], {realsTwice(w), imagsTwice(w)});
    });
    unroll<4, 2>([&](size_t k) {
      const Out out = dst + 4 * k + 2 * pair * dstStride;
      out.setCell({unzip<0>(y[k].re, y[k + 1].re), unzip<0>(y[k].im, y[k + 1].im)});
      (out + 4 * dstStride).setCell({unzip<1>(y[k].re, y[k + 1].re), unzip<1>(y[k].im, y[k + 1].im)});
    });
  });
}

/// Transforms a cell's width of neighbouring columns. Column j goes to dst + reversed(j) * dstStride.
template <size_t span, class In, class Out, class T>
Q3_INLINE void firstStep(In src, size_t srcStride, Out dst, size_t dstStride, const T* twiddles) {
  for (size_t i = 0; i < 2; ++i) {
    firstTransforms<span>(src + i * cellWidth<T> / 2, srcStride, dst + i * dstStride, dstStride, twiddles);
  }
}

/// The first pass over n elements. bitRevTable is the normal table.
template <size_t span, class In, class T>
[[gnu::noinline]] Q3_FLATTEN void firstPass(In src, Cells<T> dst, size_t n, const uint32_t* bitRevTable,
                                            const T* twiddles) {
  const size_t dstStride = n / cellWidth<T>, steps = dstStride / span;
  for (size_t step = 0; step < steps; ++step) {
    // Steps i and i + steps / 2 read neighbouring lines, which the processor fetches together.
    const size_t i = step / 2 + step % 2 * (steps / 2);
    firstStep<span>(src + bitRevTable[i] / (span / 2), n / span, dst + i * span, dstStride, twiddles);
  }
}

/// The first pass of a plan.
template <class In, class T>
Q3_INLINE void firstPass(PassPlan<T> plan, In src, Cells<T> dst, const uint32_t* bitRevTable, const T* twiddles) {
  if constexpr (sizeof(T) == 4) firstPass<16>(src, dst, plan.length, bitRevTable, twiddles);
  else if (plan.firstSpan == 8) firstPass<8>(src, dst, plan.length, bitRevTable, twiddles);
  else firstPass<4>(src, dst, plan.length, bitRevTable, twiddles);
}

}  // namespace q3::fft
