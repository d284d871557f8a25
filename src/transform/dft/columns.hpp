// Neighbouring columns of a row, as the low lanes of a vector.
//
// A width is a Width<n>, known at compile time, or a size_t for a masked access. Lanes beyond it read as zero.
#pragma once

#include "transform/dft/dft_spec.hpp"

namespace q3::dft {

using fft::Split;

template <size_t n>
using Width = Index<n>;

/// The elements in a whole vector.
template <class E>
constexpr Width<vectorBytes / sizeof(E)> fullWidth;

/// body(width, first) for as many whole vectors of E as fit between begin and end, then for ever narrower pieces down
/// to `narrowest`.
template <class E, size_t narrowest = 1, size_t width = fullWidth<E>>
void forEachPiece(size_t begin, size_t end, auto body) {
  if constexpr (width == fullWidth<E>) {
    for (; begin + width <= end; begin += width) body(Width<width>{}, begin);
  } else if (begin + width <= end) {
    body(Width<width>{}, std::exchange(begin, begin + width));
  }
  if constexpr (width > narrowest) forEachPiece<E, narrowest, width / 2>(begin, end, body);
}

/// A vector of 4, 8 or 16 bytes as the low lanes of a V.
template <Vector V, Vector Short>
V widened(Short v) {
  if constexpr (sizeof v == sizeof(V)) return v;
  else if constexpr (sizeof v == 4) return widened<V>((Vec<Lane<V>, 4>)_mm_set_ss(v[0]));
  else if constexpr (sizeof v == 8) return widened<V>(as<Lane<V>>(_mm_set_sd(std::bit_cast<double>(v))));
  else return (V)_mm256_zextps128_ps256(as<float>(v));
}

template <class E, size_t n>
Vec<E> loadColumns(const E* src, Width<n>) {
  if constexpr (n == fullWidth<E>) return loadOnce(src);
  else return widened<Vec<E>>(load<n>(src));
}

template <class E>
Vec<E> loadColumns(const E* src, size_t width) {
  return loadFirst(src, width);
}

template <class T, size_t n>
Vec<T> loadColumns(Split<const T> src, Width<n>) {
  if constexpr (n == 1) return Vec<T>{read(src.re), read(src.im)};
  else return widened<Vec<T>>(src.template values<n>());
}

template <class T>
Vec<T> loadColumns(Split<const T> src, size_t width) {
  const auto alternating = [](size_t i) { return i / 2 + i % 2 * lanesOf<Vec<T>>; };
  return permute(loadFirst(src.re, width), loadFirst(src.im, width), alternating);
}

template <class E, Vector V, size_t n>
void storeColumns(E* dst, V v, Width<n> width) {
  if constexpr (n * sizeof(E) == sizeof v) store(dst, v);
  else if constexpr (sizeof v == vectorBytes) storeColumns(dst, half<0>(v), width);
  else if constexpr (n * sizeof(E) == 8) write(reinterpret_cast<double*>(dst), as<double>(v)[0]);
  else write(dst, v[0]);
}

template <class E>
void storeColumns(E* dst, Vec<E> v, size_t width) {
  storeFirst(dst, v, width);
}

template <class T, Vector V, size_t n>
void storeColumns(Split<T> dst, V v, Width<n>) {
  if constexpr (n == 1) write(dst.re, v[0]), write(dst.im, v[1]);
  else if constexpr (2 * n == lanesOf<V>) dst.setValues(v);
  else dst.setValues(half<0>(v));
}

/// The first n complex columns in reverse order.
template <Vector V, size_t n>
V reversedColumns(V z, Width<n>) {
  return permute(z, [](size_t i) { return i ^ (2 * n - 2); });
}

/// spreadParts(loadColumns(src, width)). A whole vector of complex floats comes from loads that duplicate its parts,
/// which take no shuffle.
template <class E, size_t n>
SpreadParts<Vec<E>> spreadColumns(const E* src, Width<n> width) {
  if constexpr (n == fullWidth<E>) return loadSpread(src);
  else return spreadParts(loadColumns(src, width));
}

template <class T, size_t n>
SpreadParts<Vec<T>> spreadColumns(Split<const T> src, Width<n> width) {
  return spreadParts(loadColumns(src, width));
}

/// z w with all four products rounded.
template <Vector V>
V unfusedProduct(V z, SpreadParts<V> w) {
  return addsub(z * w.re, swapParts(z) * w.im);
}

template <Vector V>
V unfusedProduct(V z, V w) {
  return unfusedProduct(z, spreadParts(w));
}

}  // namespace q3::dft
