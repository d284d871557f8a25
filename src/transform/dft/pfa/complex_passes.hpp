// The passes of a complex transform, and their driver. Between the passes the data are interleaved.
#pragma once

#include "transform/dft/pfa/first_pass.hpp"

namespace q3::dft {

/// As loadColumns(), but whole vectors of interleaved columns in a plain load, which a sum can take from memory. It
/// suits kernels that load their rows more than once.
template <class E, size_t n>
Vec<E> loadColumnsPlainly(const E* src, Width<n> width) {
  if constexpr (n == fullWidth<E>) return load(src);
  else return loadColumns(src, width);
}

template <class T, size_t n>
Vec<T> loadColumnsPlainly(Split<const T> src, Width<n> width) {
  return loadColumns(src, width);
}

/// The first pass, from src into `area`. It and the twiddled passes start a 64-byte line, so that where their loops
/// fall does not move with the size of the kernels before them.
template <Direction direction, class Radix, class T, class In>
[[gnu::noinline, gnu::aligned(64)]] Q3_FLATTEN void cDftPrime(Radix radix, const DftEngineSpec<T>& spec, In src,
                                                              Complex<T>* area) {
  const PrimeFactStep<T>& last = spec.steps[spec.lastStep];
  const size_t columns = spec.steps[spec.lastStep + 1].before;
  ColumnPlaces order(spec);
  Complex<T> spare[std::tuple_size_v<typename Radix::Rows>];
  const auto run = [&]<Position position>(size_t begin, size_t end) {
    forEachColumnVector(begin, end, order, area, spare, [&](auto width, size_t column, const auto& places) {
      if constexpr (Radix::loadsPairedRows && position == Position::Paired) {
        const auto row = [&](size_t r) { return loadColumnsPlainly(src + (r * columns + column), width); };
        scatterRows<Complex<T>>(radix, realCoefficients16<direction>(row), places);
      } else {
        typename Radix::Rows x;
        radix.forEachRow([&](size_t row) { x[row] = loadColumns(src + (row * columns + column), width); });
        radix.template transform<direction, position, Pass::First>(x);
        scatterRows<Complex<T>>(radix, x, places);
      }
    });
  };
  size_t firstLone = 0;
  if constexpr (Radix::loneDiffers && std::is_pointer_v<In>) {
    // The columns that make the last row of an odd radix in the next pass count as lone.
    firstLone = columns - last.radix % 2 * last.before;
    run.template operator()<Position::Paired>(0, firstLone);
  }
  run.template operator()<std::is_pointer_v<In> ? Position::Lone : Position::Split>(firstLone, columns);
}

/// The real and the imaginary parts of `width` twiddles, each in both lanes. The loads do that without a shuffle.
template <class E, size_t width>
fft::Parts<Vec<E>> loadTwiddles(const E* w, Width<width>) {
  if constexpr (sizeof(Real<E>) == 4) {
    const Vec<E> both = widened<Vec<E>>(load<width>(w));
    return {_mm256_moveldup_ps(both), _mm256_movehdup_ps(both)};
  } else {
    // The second load passes the twiddles by one double, which it drops. Every table has room beyond its last.
    return {_mm256_movedup_pd(load(asReals(w))), _mm256_movedup_pd(load(asReals(w) + 1))};
  }
}

/// x w, or x conj w for the inverse. The unfused inverse negates the rounded cross products, which a compiler would
/// otherwise move into the multiplication, where it rounds the other way upward and downward.
template <Direction direction, bool fused, Vector V>
V twiddled(V x, fft::Parts<V> w) {
  const V cross = swapParts(x) * w.im;
  if constexpr (!fused) return addsub(x * w.re, direction == Forward ? cross : -opaque(cross));
  else return direction == Forward ? fmaddsub(x, w.re, cross) : fmsubadd(x, w.re, cross);
}

/// `width` columns of a twiddled pass, whose rows lie m apart. With `keepsFirst` the first column is not multiplied.
template <Direction direction, Position position, bool keepsFirst, class Radix, class E, class Out>
void twiddledColumns(Radix radix, auto width, const E* src, Out dst, size_t m, const E* twiddles) {
  constexpr bool unfused =
      Radix::generic || (sizeof(Real<E>) == 8 && direction == Forward && position == Position::Paired);
  typename Radix::Rows x;
  const auto load = [&](size_t row) {
    x[row] = loadColumns(src + row * m, width);
    if (position == Position::Lone) return;
    const Vec<E> product = twiddled<direction, !unfused>(x[row], loadTwiddles(twiddles + (row - 1) * width, width));
    using V = Vec<E>;
    if constexpr (keepsFirst) x[row] = permute(x[row], product, [](size_t i) { return i < 2 ? i : i + lanesOf<V>; });
    else x[row] = product;
  };
  // Row 0 is never multiplied, so the loop over the others does not test for it.
  x[0] = loadColumns(src, width);
  radix.forEachRow(load, 1);
  radix.template transformInto<direction, position>(
      x, [&](size_t row, auto value) { storeColumns(dst + row * m, value, width); });
}

/// A twiddled pass over neighbouring blocks, whose rows have an odd or an even length. dst may be src.
template <Direction direction, bool odd, class Radix, class T, class Out>
[[gnu::noinline, gnu::aligned(64)]] Q3_FLATTEN void cDftFact(Radix radix, const PrimeFactStep<T>& step,
                                                             const Complex<T>* src, Out dst, size_t blocks) {
  const size_t m = step.rest, block = radix.size * m;
  const size_t end = !odd && Radix::evenEndDiffers ? m - m % 4 : m;
  const Complex<T>* twiddles = step.twiddles;
  // Column 0, whose twiddles are 1, is not multiplied where rows are odd, nor by a generic radix in single precision
  // where they are not a multiple of 4 long.
  constexpr bool mayKeepColumn0 = !odd && Radix::generic && sizeof(T) == 4;
  const bool keepsColumn0 = mayKeepColumn0 && m % 4;
  constexpr Position position = odd ? Position::Paired : Position::Even;
  for (; blocks; --blocks, src += block, dst = dst + block) {
    const auto columns = [&]<Position at, bool keepsFirst = false>(auto width, size_t j) {
      twiddledColumns<direction, at, keepsFirst>(radix, width, src + j, dst + j, m,
                                                 twiddles + (j ? j - odd : 0) * (radix.size - 1));
    };
    size_t begin = odd;
    if constexpr (odd) columns.template operator()<Position::Lone>(Width<1>{}, 0);
    if constexpr (mayKeepColumn0) {
      // Column 0 lies in the first piece, which alone is compiled with the blend that keeps it. The pieces after it
      // are those of the whole row.
      if (keepsColumn0) {
        begin = std::min<size_t>(end, fullWidth<Complex<T>>);
        if (begin == fullWidth<Complex<T>>) columns.template operator()<position, true>(fullWidth<Complex<T>>, 0);
        else columns.template operator()<position, true>(Width<2>{}, 0);
      }
    }
    forEachPiece<Complex<T>, 2>(begin, end,
                                [&](auto width, size_t j) { columns.template operator()<position>(width, j); });
    if constexpr (!odd && Radix::evenEndDiffers) {
      if (end < m) columns.template operator()<Position::EvenEnd>(Width<2>{}, end);
    }
  }
}

/// How a generic radix sums, unless the rows of a twiddled pass are a multiple of limits.group long.
template <class T>
constexpr Summation usualSummation = sizeof(T) == 8 ? Summation::Chain : Summation::TwoChains;

template <Direction direction, class T, class Out>
void twiddledPass(const PrimeFactStep<T>& step, const Complex<T>* src, Out dst, size_t blocks) {
  constexpr Summation grouped = sizeof(T) == 8 ? Summation::StartLast : Summation::Chain;
  const Summation summation = step.rest % limits<T>.group ? usualSummation<T> : grouped;
  const auto oddRows = [&](auto radix) { cDftFact<direction, true>(radix, step, src, dst, blocks); };
  const auto evenRows = [&](auto radix) { cDftFact<direction, false>(radix, step, src, dst, blocks); };
  if (step.rest % 2) withRadix<3, 5, 7, 11, 13>(step, summation, oddRows);
  else if constexpr (std::is_pointer_v<Out>) withRadix<3, 4, 5, 7, 11, 13>(step, summation, evenRows);
  else withRadix<3, 5, 7, 11, 13>(step, summation, evenRows);  // Step 0 has an odd radix.
}

template <Direction direction, class T, class In, class Out>
void cDftPrimeFact(const DftEngineSpec<T>& spec, In src, Out dst, Complex<T>* work) {
  Complex<T>* area = work;
  if constexpr (std::is_pointer_v<Out>) area = src == dst ? work : dst;
  withRadix<2, 3, 4, 5, 6, 7, 8, 11, 13, 16>(spec.steps[spec.lastStep + 1], usualSummation<T>,
                                             [&](auto radix) { cDftPrime<direction>(radix, spec, src, area); });
  forEachInnerPass<false>(spec, 0, 0, [&](int step, size_t offset, size_t blocks) {
    twiddledPass<direction>(spec.steps[step], area + offset, area + offset, blocks);
  });
  twiddledPass<direction>(spec.steps[0], area, dst, 1);
}

}  // namespace q3::dft
