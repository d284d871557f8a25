// Complex transforms that do not fit the cache. They sweep the data once for the first pass, in tiles; once for the
// leaves, which each fit the cache; and once for each level of the plan, a few columns at a time.
#pragma once

#include "transform/fft/fft.hpp"
#include "transform/fft/first_pass.hpp"

namespace q3::fft {

/// The last pass of a level, for one cell of butterflies. v is w^k and z is w^2k.
template <class T, class Out>
Q3_INLINE void lastColumnStep(Cells<T> src, size_t srcStride, Out dst, size_t dstStride, Cell<T> v, Cell<T> z) {
  const auto pair = [&](size_t row) {
    Cell<T> a = (src + row * srcStride).cell(), b = twiddled((src + (row + 1) * srcStride).cell(), z);
    return std::array{a + b, a - b};
  };
  auto [a, b] = pair(0);
  auto [c, d] = pair(2);
  Cell<T> vc = twiddled(c, v);
  dst.setCell(a + vc);
  (dst + 2 * dstStride).setCell(a - vc);
  auto [y1, y3] = plusMinusTurned<Direction::Forward>(b, twiddled(d, v));
  (dst + dstStride).setCell(y1);
  (dst + 3 * dstStride).setCell(y3);
}

/// Joins the rows of a level. The rows lie a power of two apart and would evict each other from the cache, so each
/// group of columns stays in `work` between its first pass and its last.
template <size_t rows, class In, class Out, class T>
[[gnu::noinline]] Q3_FLATTEN void joinColumns(In src, Out dst, size_t rowLength, Cells<const T> twiddles,
                                              Cells<T> work) {
  constexpr size_t width = tileSide<T>, radix = rows == 16 ? 4 : 8, quarter = rows / 4;
  const auto take = [&](size_t count) { return std::exchange(twiddles, twiddles + count); };
  for (size_t column = 0; column < rowLength; column += width) {
    auto first = take((radix - 1) * width);
    for (size_t row = 0; row < rows; row += radix) {
      passRun<radix>(src + row * rowLength + column, rowLength, work + row * width, width, width, first,
                     ColumnRotations<T>{});
    }
    if constexpr (rows == 256) pass<8>(work, rows * width, 8 * width, take(7 * 8 * width), ColumnRotations<T>{});
    // The table covers half of the last pass. The twiddles of the other half are an eighth of a turn further on.
    for (size_t row = 0; row < quarter / 2; ++row) {
      for (size_t k = 0; k < width; k += cellWidth<T>) {
        const auto step = [&](size_t at, Cell<T> v, Cell<T> z) {
          lastColumnStep(work + at * width + k, quarter * width, dst + at * rowLength + column + k, quarter * rowLength,
                         v, z);
        };
        Cell<T> v = take(cellWidth<T>).cell(), z = take(cellWidth<T>).cell();
        step(row, v, z);
        step(row + quarter / 2, Cell<T>{v.re + v.im, v.im - v.re} * rootHalf<T>, {z.im, -z.re});
      }
    }
  }
}

/// Copies a tile, whose rows lie `stride` apart, into an interleaved buffer.
template <class In, class T>
[[gnu::noinline]] Q3_FLATTEN void gatherTile(In src, size_t stride, T* tile) {
  for (size_t row = 0; row < tileSide<T>; ++row) {
    unroll<tileSide<T>, cellWidth<T> / 2>(
        [&](size_t i) { store(tile + 2 * (row * tileSide<T> + i), (src + row * stride + i).values()); });
  }
}

/// The first pass over a gathered tile, into the partner tile, whose rows lie `stride` apart.
template <Direction direction, class Out, class T>
[[gnu::noinline]] Q3_FLATTEN void firstPassOfTile(const T* tile, Out dst, size_t stride, const T* twiddles) {
  constexpr size_t side = tileSide<T>, span = PassPlan<T>(highestPassOrder<T>).firstSpan;
  constexpr size_t cells = side / cellWidth<T>, groups = side / span;
  for (size_t row = 0; row < cells; ++row) {
    for (size_t group = 0; group < groups; ++group) {
      const size_t from = reversedIndices<groups>[group] * side + reversedIndices<cells>[row] * cellWidth<T>;
      firstStep<span>(Interleaved<const T, direction>{tile} + from, groups * side, dst + row * stride + group * span,
                      cells * stride, twiddles);
    }
  }
}

/// One call of a large transform. Its intermediate results lie in dst.
template <class T>
class LargeTransform {
 public:
  LargeTransform(const FftEngineSpec<T>& spec, int order, T scale, Cells<T> work)
      : spec_(spec),
        top_{order},
        leaf_{PassPlan<T>(passOrder<T>(order)), {spec.twiddles}},
        scale_(scale),
        work_(work) {}

  template <class In, class Out>
  void run(In src, Out dst) const {
    firstPass(src, dst.asCells(), isInPlace(src, dst));
    transformLevel(top_, dst.asCells(), dst);
  }

 private:
  /// Bit reversal pairs the tiles off. In place, both tiles of a pair are gathered before either is overwritten.
  template <class In, class Out>
  void firstPass(In src, Out dst, bool inPlace) const {
    constexpr size_t side = tileSide<T>;
    const size_t stride = top_.length() / side;
    T *tile = work_.data, *otherTile = (work_ + side * side).data;
    for (size_t start = 0; start < stride; start += side) {
      const size_t partner = spec_.bitRevTable[start / side];
      if (inPlace && partner < start) continue;
      const bool exchange = inPlace && partner > start;
      if (exchange) gatherTile(src + start, stride, otherTile);
      gatherTile(src + partner, stride, tile);
      firstPassOfTile<In::direction>(tile, dst + start, stride, spec_.twiddles);
      if (exchange) firstPassOfTile<In::direction>(otherTile, dst + partner, stride, spec_.twiddles);
    }
  }

  /// dst is the same memory as data, in the layout that the result should have.
  template <class Data, class Out>
  void transformLevel(Level<T> level, Data data, Out dst) const {
    for (size_t i = 0; i < level.length(); i += level.rowLength()) {
      if (level.hasLeaves()) leaf_.finish(alignedCells(data + i), data + i, scale_);
      else transformLevel(level.next(), data + i, data + i);
    }
    const Cells<const T> twiddles{spec_.stepTwiddles[level.depth]};
    if (level.rows() == 16) joinColumns<16>(data, dst, level.rowLength(), twiddles, work_);
    else joinColumns<256>(data, dst, level.rowLength(), twiddles, work_);
  }

  /// A leaf as its passes want it: where it is, or else copied to the work buffer.
  template <class Data>
  Cells<T> alignedCells(Data leaf) const {
    if constexpr (std::same_as<Data, Cells<T>>) {
      if (isAligned(leaf)) return leaf;
    }
    for (size_t i = 0; i < leaf_.plan.length; i += cellWidth<T>) (work_ + i).setCell((leaf + i).cell());
    return work_;
  }

  const FftEngineSpec<T>& spec_;
  Level<T> top_;
  Passes<T> leaf_;
  T scale_;
  Cells<T> work_;
};

}  // namespace q3::fft
