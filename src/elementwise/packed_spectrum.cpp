/*
 * Multiplies half spectra of real signals element by element, and expands one into the full
 * complex spectrum. Positions turns a layout and a length into offsets, which both jobs rely on,
 * so len must be at least 1. The three products differ only in the lambda they hand to
 * multiplySpectra, which treats the real elements apart from the complex pairs.
 */
#include "core/memory.hpp"
#include "elementwise/elementwise.hpp"
#include "simd/complex.hpp"

namespace q3 {
namespace {

/// Where Perm and Pack keep X(1) ... X(pairs) and, for an even length, the real X(len / 2). X(0) comes first.
struct Positions {
  // For len = 8 there are 3 pairs: Perm has the middle at 1 and the pairs from 2, Pack the pairs
  // from 1 and the middle at 7. An odd length has no middle, and both layouts then agree.
  Positions(SpectrumLayout layout, size_t len)
      : even(len % 2 == 0),
        pairs((len - 1) / 2),
        firstPair(layout == SpectrumLayout::perm && even ? 2 : 1),
        middle(layout == SpectrumLayout::perm ? 1 : len - 1) {}

  bool even;
  size_t pairs, firstPair, middle;
};

template <class T, class Product>
void multiplySpectra(SpectrumLayout layout, Product product, const T* x, const T* y, T* dst, size_t len) {
  using Z = Complex<T>;
  const Positions at(layout, len);
  // Each real is one product, and raises no exception of a complex one.
  const T first = read(x) * read(y), middle = at.even ? read(x + at.middle) * read(y + at.middle) : 0;
  const auto op = [=](Vec<T> a, Vec<T> b) { return product(inRegister(a), inRegister(b)); };
  const auto multiply = [=](T* out, const T* a, const T* b, size_t pairs) {
    map(op, reinterpret_cast<Z*>(out), pairs, reinterpret_cast<const Z*>(a), reinterpret_cast<const Z*>(b));
  };
  // Two leading reals keep aligned arrays aligned if they ride along as a pair in the first vector, as zeros.
  constexpr size_t vector = lanesOf<Vec<T>>;
  size_t from = at.firstPair;
  if (from == 2 && len >= vector) {
    T a[vector], b[vector];
    // Copies, so the inputs stay intact and lanes 0 and 1 multiply zeros instead of the two reals.
    for (size_t i = 0; i < vector; ++i) a[i] = i < 2 ? 0 : read(x + i), b[i] = i < 2 ? 0 : read(y + i);
    multiply(dst, a, b, vector / 2);
    from = vector;
  }
  multiply(dst + from, x + from, y + from, (len - from) / 2);
  // Written last because the padded first vector leaves zeros here; computed first because dst may
  // be an input.
  write(dst, first);
  if (at.even) write(dst + at.middle, middle);
}

}  // namespace

template <std::floating_point T>
void mulPerm(const T* x, const T* y, T* dst, size_t len) {
  const auto product = [](Vec<T> a, Vec<T> b) { return addsub(a * dupReal(b), swapParts(a) * dupImag(b)); };
  multiplySpectra(SpectrumLayout::perm, product, x, y, dst, len);
}

template <std::floating_point T>
void mulPack(const T* x, const T* y, T* dst, size_t len) {
  // The factors commute, so a dst equal to y can become the first one.
  if (dst == y) std::swap(x, y);
  multiplySpectra(
      SpectrumLayout::pack, [](Vec<T> a, Vec<T> b) { return complexProduct(a, b); }, x, y, dst, len);
}

template <std::floating_point T>
void mulPackConj(const T* x, const T* y, T* dst, size_t len) {
  // x times the conjugate of y: even lanes add, giving ai bi + ar br, and odd lanes subtract,
  // giving ai br - ar bi. Swapping x and y would conjugate the result.
  const auto product = [](Vec<T> a, Vec<T> b) { return fmsubadd(dupImag(a), swapParts(b), dupReal(a) * b); };
  multiplySpectra(SpectrumLayout::pack, product, x, y, dst, len);
}

template <ComplexElement Z>
void expandSpectrum(SpectrumLayout layout, const Real<Z>* src, Z* dst, size_t len) {
  const Positions at(layout, len);
  if (layout != SpectrumLayout::ccs) {
    // In place, this order reads everything before it is overwritten.
    if (at.even) write(dst + len / 2, {read(src + at.middle), 0});
    // For Pack the pairs move up by one real, so source and destination overlap in place. With len
    // = 8 this overwrites real 7, the middle just read, and frees real 1 for the zero written
    // next.
    copy(src + at.firstPair, asReals(dst + 1), 2 * at.pairs);
    write(dst, {read(src), 0});
  } else if (src != asReals(dst)) {
    copy(src, asReals(dst), 2 * (len / 2 + 1));
  }
  // X(len - k) is the conjugate of X(k): for len = 8, elements 1 to 3 fill 7 down to 5, and 4
  // stays.
  conjugateFlipped(dst + 1, dst + len - at.pairs, at.pairs);
}

template void mulPerm(const float*, const float*, float*, size_t);
template void mulPack(const float*, const float*, float*, size_t);
template void mulPackConj(const float*, const float*, float*, size_t);
template void expandSpectrum(SpectrumLayout, const float*, ZepsComplex32f*, size_t);

template void mulPerm(const double*, const double*, double*, size_t);
template void mulPack(const double*, const double*, double*, size_t);
template void mulPackConj(const double*, const double*, double*, size_t);
template void expandSpectrum(SpectrumLayout, const double*, ZepsComplex64f*, size_t);

}  // namespace q3
