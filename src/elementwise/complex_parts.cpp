/*
 * Conjugates, reverses, splits and merges complex vectors. Whole-vector steps go either through
 * map or through cover, which finishes with a step that overlaps the one before. The templates are
 * defined here and only declared in the header, so the instantiations at the end decide which
 * element types other sources can link against.
 */
#include "elementwise/elementwise.hpp"
#include "elementwise/parts.hpp"
#include "simd/complex.hpp"

namespace q3 {
namespace {

template <Vector V>
Q3_INLINE V conjugated(V z) {
  if constexpr (FloatVector<V>) return conj(z);
  else {
    // Negates the imaginary lanes as ~y + 1 and leaves the real ones alone: 5 becomes -6, then -5.
    // The subtraction saturates because -32768 has no positive counterpart in int16_t; its
    // complement 32767 stays 32767.
    constexpr V imaginary = splat<V>(Complex<Lane<V>>{0, -1});
    return saturatingSub(z ^ imaginary, imaginary);
  }
}

/// step(at) for stretches of `lanes` elements that cover len >= lanes. The last one overlaps its neighbour.
template <size_t lanes, class Step>
Q3_INLINE void cover(size_t len, Step step) {
#pragma GCC unroll 4
  // With 4 lanes and len 10 the steps start at 0, 4 and 6. Below `lanes`, the unsigned difference
  // would wrap around.
  for (size_t at = 0; at < len - lanes; at += lanes) step(at);
  step(len - lanes);
}

}  // namespace

template <ComplexElement Z>
void conjugate(const Z* src, Z* dst, size_t len) {
  map([](Vec<Z> z) { return conjugated(z); }, dst, len, src);
}

template <ComplexElement Z>
void conjugateFlipped(const Z* src, Z* dst, size_t len) {
  constexpr size_t lanes = vectorBytes / sizeof(Z);
  // Too short for cover, so elements go one at a time.
  if (len < lanes) {
    for (size_t i = 0; i < len; ++i) storeFirst(dst + i, conjugated(splat(read(src + len - 1 - i))), 1);
    return;
  }
  // With 4 lanes and len 10 this loads from 6, 2 and 0 and stores at 0, 4 and 6.
  cover<lanes>(len, [=](size_t at) { store(dst + at, conjugated(reversedElements(load(src + len - lanes - at)))); });
}

template <ComplexElement Z>
void splitComplex(const Z* src, Real<Z>* re, Real<Z>* im, size_t len) {
  constexpr size_t lanes = lanesOf<Vec<Z>>;
  // Wanting both parts, one pass loads each stretch once for the two stores; otherwise each part
  // takes its own pass.
  if (re && im && len >= lanes) {
    return cover<lanes>(len, [=](size_t at) {
      const auto z = load<lanes>(src + at);
      store(re + at, part<0>(z));
      store(im + at, part<1>(z));
    });
  }
  if (re) map([](auto z) { return part<0>(z); }, re, len, src);
  if (im) map([](auto z) { return part<1>(z); }, im, len, src);
}

template <ComplexElement Z>
void mergeComplex(const Real<Z>* re, const Real<Z>* im, Z* dst, size_t len) {
  using V = Vec<Z>;
  const auto merge = [=](auto... source) {
    map<lanesOf<V>>([](V x, V y) { return fromParts(x, y); }, dst, len, source...);
  };
  if (re && im) merge(re, im);
  else if (re) merge(re, Constant<Real<Z>>{});
  else merge(Constant<Real<Z>>{}, im);
}

template void conjugate(const ZepsComplex16s*, ZepsComplex16s*, size_t);
template void conjugateFlipped(const ZepsComplex16s*, ZepsComplex16s*, size_t);
template void splitComplex(const ZepsComplex16s*, int16_t*, int16_t*, size_t);
template void mergeComplex(const int16_t*, const int16_t*, ZepsComplex16s*, size_t);

template void conjugate(const ZepsComplex32f*, ZepsComplex32f*, size_t);
template void conjugateFlipped(const ZepsComplex32f*, ZepsComplex32f*, size_t);
template void splitComplex(const ZepsComplex32f*, float*, float*, size_t);
template void mergeComplex(const float*, const float*, ZepsComplex32f*, size_t);

template void conjugate(const ZepsComplex64f*, ZepsComplex64f*, size_t);
template void conjugateFlipped(const ZepsComplex64f*, ZepsComplex64f*, size_t);
template void splitComplex(const ZepsComplex64f*, double*, double*, size_t);
template void mergeComplex(const double*, const double*, ZepsComplex64f*, size_t);

}  // namespace q3
