// Between the spectrum X of n reals and the spectrum Z of the same data as m = n / 2 complex values.
//
// With F and G the elements k and m - k of one spectrum, D = F - conj G and w = exp(-2 pi i k / n):
//
//   forward  X[k]   = conj G + D f        X[m - k]   = conj(F - D f)             f = (1 - i w) / 2 = B - i A
//   inverse  2 Z[k] = F + conj G + D f    2 Z[m - k] = conj(F + conj G - D f)    f = i conj w
//
// with A = cos / 2 and B = 1/2 - sin / 2. For k = 1 to m / 2, the forward table holds (B, A) and the inverse one f.
// For a long transform each holds instead a fine and a coarse table of roots, and w is the product of one from each.
#pragma once

#include "transform/fft/views.hpp"

namespace q3::fft {

/// The entries of the fine table, which are the w of k = 1 on: 8 KiB.
template <class T>
constexpr size_t fineRoots = 4096 / sizeof(T);

template <class T>
constexpr bool hasTwoLevels(size_t n) {
  return n > (sizeof(T) == 8 ? 1 << 16 : 1 << 18);
}

/// The complex entries of one direction's table for n reals.
template <class T>
constexpr size_t recombinationEntries(size_t n) {
  return hasTwoLevels<T>(n) ? fineRoots<T> + n / 4 / fineRoots<T> : n / 4;
}

/// The forward entry (B, A) from the inverse one, f = i conj w = (-sin, cos): f / 2 + (1/2, -0), rounded once in the
/// mode of the call.
template <Vector V>
Q3_INLINE V forwardFactor(V f) {
  using Pair = Complex<Lane<V>>;
  return fmadd(f, splat<V>(Pair{0.5, 0.5}), splat<V>(Pair{0.5, -0.0}));
}

/// The entry of a table from w: f, or forward (B, A).
template <Direction direction, Vector V>
Q3_INLINE V recombinationFactor(V w) {
  if constexpr (direction == Direction::Inverse) return swapParts(w);
  else return forwardFactor(swapParts(w));
}

/// D f from an entry of a table. Forward, the products of A are rounded and those of B fused: (B Re D + A Im D,
/// B Im D - A Re D), so that no product is taken with -A, which would round the other way upward and downward.
/// Inverse, f = (-sin, cos), and the products of the cosine are rounded.
template <Direction direction, Vector V>
Q3_INLINE V recombinationProduct(V d, SpreadParts<V> factor) {
  if constexpr (direction == Direction::Inverse) return complexProduct(d, factor);
  else return fmsubadd(d, factor.re, swapParts(d) * factor.im);
}

/// Elements f from k up and g from m - k down, recombined, where times(D) is D f.
template <Direction direction, Vector V, class Times>
Q3_INLINE std::array<V, 2> recombinedBy(V f, V g, Times times) {
  constexpr V conjugating = splat(Complex<Lane<V>>{1, -1});
  const V product = times(addsub(f, g)), sum = fmadd(g, conjugating, f);
  constexpr bool forward = direction == Direction::Forward;
  return {forward ? fmadd(g, conjugating, product) : sum + product,
          reversedElements(fnmadd(product, conjugating, conj(forward ? f : sum)))};
}

/// Elements f from k up and g from m - k down, recombined with an entry of a table.
template <Direction direction, Vector V>
Q3_INLINE std::array<V, 2> recombined(V f, V g, SpreadParts<V> factor) {
  return recombinedBy<direction>(f, g, [&](V d) { return recombinationProduct<direction>(d, factor); });
}

/// A vector of elements from k up and one of those from m - k down.
template <class T>
Q3_INLINE std::array<Vec<T>, 2> endsOf(const T* src, size_t m, size_t k) {
  return {loadOnce(src + 2 * k), reversedElements(load(src + 2 * (m - k + 1) - cellWidth<T>))};
}

/// A vector of elements from k up and one of those from m - k down, recombined.
template <Direction direction, class T>
Q3_INLINE std::array<Vec<T>, 2> recombined(const T* src, size_t m, size_t k, SpreadParts<Vec<T>> factor) {
  const auto [f, g] = endsOf(src, m, k);
  return recombined<direction>(f, g, factor);
}

template <class T>
Q3_INLINE void storeRecombined(T* dst, size_t m, size_t k, std::array<Vec<T>, 2> ends) {
  store(dst + 2 * k, ends[0]);
  store(dst + 2 * (m - k + 1) - cellWidth<T>, ends[1]);
}

template <Direction direction, class T>
Q3_INLINE void recombineStep(const T* src, T* dst, size_t m, size_t k, SpreadParts<Vec<T>> factor) {
  storeRecombined(dst, m, k, recombined<direction>(src, m, k, factor));
}

/// Element 0 of the half-length spectrum and the pair X[0], X[n/2] are each other's sum and difference.
template <class T>
void writeSumAndDifference(T* dst, T a, T b) {
  write(dst, a + b);
  write(dst + 1, a - b);
}

/// The entries of a table from `at` on, spread. Those of the inverse of floats come from loads that duplicate their
/// parts. In the forward direction, such loads measured slower on transforms of 32 to 256 reals.
template <Direction direction, class T>
Q3_INLINE SpreadParts<Vec<T>> factorsAt(const T* at) {
  if constexpr (sizeof(T) == 4 && direction == Direction::Inverse) {
    return loadSpread(reinterpret_cast<const Complex<T>*>(at));
  } else {
    return spreadParts(load(at));
  }
}

/// Element m / 2, which pairs with itself: the conjugate of its source, doubled by the inverse. The formula of a pair
/// would double the imaginary part, which may overflow, and then multiply it by a zero.
template <Direction direction, class T>
Q3_INLINE Complex<T> middleElement(const T* src, size_t m) {
  const Complex<T> z = read(reinterpret_cast<const Complex<T>*>(src) + m / 2);
  if constexpr (direction == Direction::Forward) return {z.re, -z.im};
  else return {2 * z.re, -2 * z.im};
}

/// Elements 1 to m - 1 of one spectrum from those of the other, for m >= 16. dst may be src.
template <Direction direction, class T>
void recombine(const T* src, T* dst, size_t m, const T* table) {
  constexpr size_t step = cellWidth<T> / 2, fine = fineRoots<T>;
  const Complex<T> middle = middleElement<direction>(src, m);
  if (!hasTwoLevels<T>(2 * m)) {
    for (size_t i = 0; i < m / 2; i += step)
      recombineStep<direction>(src, dst, m, i + 1, factorsAt<direction>(table + 2 * i));
  } else {
    for (size_t first = 0; first < m / 2; first += fine) {
      const auto coarse = splat(read(reinterpret_cast<const Complex<T>*>(table) + fine + first / fine));
      for (size_t i = 0; i < fine; i += step) {
        const Vec<T> w = complexProduct(load(table + 2 * i), coarse);
        recombineStep<direction>(src, dst, m, first + i + 1, spreadParts(recombinationFactor<direction>(w)));
      }
    }
  }
  write(reinterpret_cast<Complex<T>*>(dst) + m / 2, middle);
}

}  // namespace q3::fft
