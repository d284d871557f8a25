// One notation for real and complex taps, as single values and as vectors of whole elements.
#pragma once

#include "simd/complex.hpp"
#include "simd/load_store.hpp"
#include "simd/unroll.hpp"

namespace q3::iir {

template <ComplexElement Z>
constexpr Z operator+(Z a, Z b) {
  return {a.re + b.re, a.im + b.im};
}

template <ComplexElement Z>
constexpr Z operator-(Z a, Z b) {
  return {a.re - b.re, a.im - b.im};
}

template <ComplexElement Z>
constexpr Z operator*(Z a, Real<Z> b) {
  return {a.re * b, a.im * b};
}

template <class T>
constexpr bool isZero(T x) {
  if constexpr (ComplexElement<T>) return x.re == 0 && x.im == 0;
  else return x == 0;
}

/// T in double precision.
template <class T>
using Precise = std::conditional_t<ComplexElement<T>, ZepsComplex64f, double>;

/// The single-precision type of data for taps of type T.
template <class T>
using Single = std::conditional_t<ComplexElement<T>, ZepsComplex32f, float>;

/// x in another precision.
template <class To, class From>
constexpr To rounded(From x) {
  if constexpr (ComplexElement<From>) return {Real<To>(x.re), Real<To>(x.im)};
  else return To(x);
}

/// The number of elements in a vector.
template <class T>
constexpr size_t width = vectorBytes / sizeof(T);

/// tap * v, with every real product rounded.
template <class T>
Q3_INLINE Vec<T> product(Vec<T> tap, Vec<T> v) {
  if constexpr (ComplexElement<T>) return addsub(v * dupReal(tap), swapParts(v) * dupImag(tap));
  else return tap * v;
}

/// (-tap.im, tap.im) in each element, as values of their own, so that their products are never taken for negated
/// products.
template <FloatVector V>
Q3_INLINE V signedImag(V tap) {
  return opaque(flipSign(dupImag(tap), splat<V>(Complex<Lane<V>>{-0.0, 0.0})));
}

/// Complex tap * v as (v.re tap.re + v.im (-tap.im), v.im tap.re + v.re tap.im): the product of the negated imaginary
/// part is added, where subtracting the product of the imaginary part would round the other way upward or downward.
template <FloatVector V>
Q3_INLINE V productOfNegatedImag(V tap, V v) {
  return v * dupReal(tap) + swapParts(v) * signedImag(tap);
}

/// The same with d joining the products of tap.re first: (v.re tap.re + d.re) + v.im (-tap.im), and so on.
template <FloatVector V>
Q3_INLINE V productOfNegatedImagOnto(V tap, V v, V d) {
  return (v * dupReal(tap) + d) + swapParts(v) * signedImag(tap);
}

/// Complex a * b + d, where d joins the products with a.re before those with a.im do.
template <FloatVector V>
Q3_INLINE V productOnto(V a, V b, V d) {
  return addsub(b * dupReal(a) + d, swapParts(b) * dupImag(a));
}

/// -a as a value of its own. The compiler would otherwise take a product of it for the negated product of a, which
/// rounds the other way when the rounding is directed.
template <class T>
Q3_INLINE T negated(T a) {
  if constexpr (ComplexElement<T>) return {opaque(-a.re), opaque(-a.im)};
  else return opaque(-a);
}

template <class T>
Q3_INLINE Vec<T> broadcast(const T* from) {
  return splat(read(from));
}

template <class T>
Q3_INLINE T firstOf(Vec<T> v) {
  if constexpr (ComplexElement<T>) return {v[0], v[1]};
  else return v[0];
}

/// Through a vector, because g++ 12 fuses the formula in scalars even when it is told not to.
template <ComplexElement Z>
Q3_INLINE Z operator*(Z a, Z b) {
  return firstOf<Z>(product<Z>(splat(a), splat(b)));
}

}  // namespace q3::iir
