// Between the spectrum of n reals and that of the same data as m = n / 2 complex values, for any m from 8 on. The
// formulas are those of the FFT engine's recombination.
#pragma once

#include "transform/dft/columns.hpp"
#include "transform/fft/real_recombine.hpp"

namespace q3::dft {

/// The entries reserved for one direction's table.
template <class T>
constexpr int64_t recombinationEntries(int64_t n) {
  return (n + 3) / 4 + (sizeof(T) == 8);
}

/// The factors of the bins 1 to n / 4, from the base table of n.
template <Direction direction, class T>
void initTabDftRec(size_t n, const Complex<T>* base, Complex<T>* table) {
  map([](Vec<T> w) { return fft::recombinationFactor<direction>(w); }, table, n / 4, base + 1);
}

/// Elements 1 to m - 1 of one spectrum from those of the other. dst may be src.
template <Direction direction, class T>
void recombine(const Complex<T>* src, Complex<T>* dst, size_t m, const Complex<T>* table) {
  constexpr size_t width = fullWidth<Complex<T>>;
  const auto pairsAt = [=](size_t k) {
    const auto mirrored = [](Vec<T> z) { return conj(reversedColumns(z, fullWidth<Complex<T>>)); };
    const Vec<T> f = loadOnce(src + k), g = mirrored(load(src + m - k - (width - 1)));
    const Vec<T> product = complexProduct(f - g, load(table + k - 1));
    constexpr bool forward = direction == Forward;
    return std::array{(forward ? g : f + g) + product, mirrored((forward ? f : f + g) - product)};
  };
  const auto put = [=](size_t k, const std::array<Vec<T>, 2>& pairs) {
    store(dst + k, pairs[0]);
    store(dst + m - k - (width - 1), pairs[1]);
  };
  // The innermost vectors overlap their neighbours, so they are read before anything is stored.
  const size_t innermost = m / 2 - (width - 1);
  auto last = pairsAt(innermost);
  for (size_t k = 1; k < innermost; k += width) put(k, pairsAt(k));
  put(innermost, last);
}

}  // namespace q3::dft
