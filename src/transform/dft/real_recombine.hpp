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

/// D times the entry of bin k, with d = Re D, e = Im D and (w1, w2) = exp(-2 pi i k / n). Doubles fuse one product
/// of each part and round the one in parentheses: forward (e A + (B d), e B - (A d)), inverse (d w2 - (e w1),
/// d w1 + (e w2)), from the entries (B, A) and (w2, w1). Floats round the FFT engine's products.
template <Direction direction, Vector V>
Q3_INLINE V recombinationProduct(V d, V entry) {
  static_assert(sizeof(Lane<V>) == 8);
  const V re = dupReal(d), im = dupImag(d);
  if constexpr (direction == Inverse) return fmaddsub(re, entry, im * swapParts(entry));
  else return fmsubadd(im, swapParts(entry), re * entry);
}

template <Direction direction, Vector V>
Q3_INLINE V recombinationProduct(V d, SpreadParts<V> entry) {
  return fft::recombinationProduct<direction>(d, entry);
}

/// The entries of a vector of bins from `at` on, as the product takes them.
template <Direction direction, class T>
Q3_INLINE auto entriesAt(const Complex<T>* at) {
  if constexpr (sizeof(T) == 8) return load(asReals(at));
  else return fft::factorsAt<direction>(asReals(at));
}

/// Elements f from k up and g from m - k down, recombined with the entries of bin k.
template <Direction direction, Vector V>
Q3_INLINE std::array<V, 2> recombined(V f, V g, auto entries) {
  return fft::recombinedBy<direction>(f, g, [&](V d) { return recombinationProduct<direction>(d, entries); });
}

/// The factors of the bins 1 to n / 4, from the base table of n.
template <Direction direction, class T>
void initTabDftRec(size_t n, const Complex<T>* base, Complex<T>* table) {
  map([](Vec<T> w) { return fft::recombinationFactor<direction>(w); }, table, n / 4, base + 1);
}

/// Elements 1 to m - 1 of one spectrum from those of the other, where recombined(k) gives the vectors of elements from
/// k up and from m - k down. dst may be src.
template <Direction direction, class T>
Q3_INLINE void recombineFrom(const T* src, T* dst, size_t m, auto recombined) {
  constexpr size_t width = fullWidth<Complex<T>>;
  // The innermost vectors overlap their neighbours, so they are read before anything is stored.
  const size_t innermost = m / 2 - (width - 1);
  auto last = recombined(innermost);
  // Where m is even, the middle element, which pairs with itself, is only conjugated, and doubled by the inverse: the
  // formula of a pair would double its imaginary part, which may overflow, and then multiply it by a zero. It is the
  // first of the upper vector, which takes it before it is stored, so that nothing writes over it later.
  if (m % 2 == 0) {
    using V = Vec<T>;
    const V middle = loadColumns(reinterpret_cast<const Complex<T>*>(src + m), Width<1>{});
    const V changed = direction == Forward ? conj(middle) : middle * splat<V>(Complex<T>{2, -2});
    last[1] = permute(changed, last[1], [](size_t lane) { return lane < 2 ? lane : lanesOf<V> + lane; });
  }
  for (size_t k = 1; k < innermost; k += width) fft::storeRecombined(dst, m, k, recombined(k));
  fft::storeRecombined(dst, m, innermost, last);
}

/// A vector of complex values, loaded one value at a time, in loads that the compiler may not merge.
template <class T>
Q3_INLINE Vec<T> valueByValue(const T* from) {
  if constexpr (sizeof(T) == 8) {
    return join(loadOnce<2>(from), loadOnce<2>(from + 2));
  } else {
    const auto value = [&](size_t i) { return readAlone(reinterpret_cast<const double*>(from + 2 * i)); };
    return as<T>(generateLanes<Vec<double>>(value));
  }
}

/// The forward recombination of the spectrum that a short kernel has just stored, read one value at a time. A load
/// of a whole vector of them waits until all its stores have reached the cache; a load for each value takes it from
/// its store as soon as that is made. The inverse reads the caller's spectrum, stored long before, and keeps its
/// vector loads. Out of line, so that it neither enlarges nor moves the loop for longer spectra.
template <class T>
[[gnu::noinline]] void recombineShortForward(const T* src, T* dst, size_t m, const Complex<T>* table) {
  recombineFrom<Forward>(src, dst, m, [&](size_t k) {
    const auto upper = reversedElements(valueByValue(src + 2 * (m - k + 1) - fft::cellWidth<T>));
    return recombined<Forward>(valueByValue(src + 2 * k), upper, entriesAt<Forward, T>(table + k - 1));
  });
}

/// Elements 1 to m - 1 of one spectrum from those of the other. dst may be src.
template <Direction direction, class T>
void recombine(const T* src, T* dst, size_t m, const Complex<T>* table) {
  if constexpr (direction == Forward) {
    if (m <= longestSmall) return recombineShortForward(src, dst, m, table);
  }
  recombineFrom<direction>(src, dst, m, [&](size_t k) {
    const auto [f, g] = fft::endsOf(src, m, k);
    return recombined<direction>(f, g, entriesAt<direction, T>(table + k - 1));
  });
}

}  // namespace q3::dft
