// Complex numbers in interleaved lanes: real parts in the even ones, imaginary parts in the odd ones.
#pragma once

#include "simd/floating.hpp"
#include "simd/load_store.hpp"

namespace q3 {

// Of one element, real or complex.

template <class T>
constexpr T conjugate(T x) {
  if constexpr (ComplexElement<T>) return {x.re, -x.im};
  else return x;
}

template <class T>
constexpr Real<T> squaredMagnitude(T x) {
  if constexpr (ComplexElement<T>) return x.re * x.re + x.im * x.im;
  else return x * x;
}

template <class T>
constexpr bool isFinite(T x) {
  if constexpr (ComplexElement<T>) return isFinite(x.re) && isFinite(x.im);
  else return __builtin_isfinite(x);
}

/// a / b = a conj(b) / |b|^2 in the next wider type, whose range no finite operands can leave on the way.
template <ComplexElement T>
T widerQuotient(T b, T a) {
  using F = Real<T>;
  using Wide = std::conditional_t<std::same_as<F, float>, double, long double>;
  const Wide re = b.re, im = b.im, norm = re * re + im * im;
  return {F((re * a.re + im * a.im) / norm), F((re * a.im - im * a.re) / norm)};
}

// Of lanes.

/// (im, re)
template <Vector V>
Q3_INLINE V swapParts(V z) {
  return permute(z, [](size_t i) { return i ^ 1; });
}

/// The complex elements of z in reverse order.
template <Vector V>
Q3_INLINE V reversedElements(V z) {
  return permute(z, [](size_t i) { return i ^ (lanesOf<V> - 2); });
}

/// (re, re)
template <Vector V>
Q3_INLINE V dupReal(V z) {
  return permute(z, [](size_t i) { return i & ~size_t{1}; });
}

/// (im, im)
template <Vector V>
Q3_INLINE V dupImag(V z) {
  return permute(z, [](size_t i) { return i | 1; });
}

template <FloatVector V>
Q3_INLINE V conj(V z) {
  return flipSign(z, splat<V>(Complex<Lane<V>>{0.0, -0.0}));
}

/// a - b in the real lanes and a + b in the imaginary ones.
Q3_INLINE Vec<float, 4> addsub(Vec<float, 4> a, Vec<float, 4> b) { return _mm_addsub_ps(a, b); }
Q3_INLINE Vec<double, 2> addsub(Vec<double, 2> a, Vec<double, 2> b) { return _mm_addsub_pd(a, b); }
Q3_INLINE Vec<float> addsub(Vec<float> a, Vec<float> b) { return _mm256_addsub_ps(a, b); }
Q3_INLINE Vec<double> addsub(Vec<double> a, Vec<double> b) { return _mm256_addsub_pd(a, b); }

/// a * b - c in the real lanes and a * b + c in the imaginary ones, rounded once.
template <FloatVector V>
Q3_INLINE V fmaddsub(V a, V b, V c) {
  if constexpr (std::same_as<V, Vec<float, 4>>) return _mm_fmaddsub_ps(a, b, c);
  else if constexpr (std::same_as<V, Vec<double, 2>>) return _mm_fmaddsub_pd(a, b, c);
  else if constexpr (std::same_as<V, Vec<float>>) return _mm256_fmaddsub_ps(a, b, c);
  else return _mm256_fmaddsub_pd(a, b, c);
}

/// a * b + c in the real lanes and a * b - c in the imaginary ones, rounded once.
template <FloatVector V>
Q3_INLINE V fmsubadd(V a, V b, V c) {
  if constexpr (std::same_as<V, Vec<float, 4>>) return _mm_fmsubadd_ps(a, b, c);
  else if constexpr (std::same_as<V, Vec<double, 2>>) return _mm_fmsubadd_pd(a, b, c);
  else if constexpr (std::same_as<V, Vec<float>>) return _mm256_fmsubadd_ps(a, b, c);
  else return _mm256_fmsubadd_pd(a, b, c);
}

/// Complex elements as dupReal() and dupImag() of their lanes.
template <FloatVector V>
struct SpreadParts {
  V re, im;
};

template <FloatVector V>
Q3_INLINE SpreadParts<V> spreadParts(V z) {
  return {dupReal(z), dupImag(z)};
}

template <FloatVector V>
Q3_INLINE SpreadParts<V> spreadParts(SpreadParts<V> z) {
  return z;
}

// A Spread array is read by loads that duplicate lanes, with the vector at `from` as their memory operand: they take
// no shuffle, where some cores have a single shuffle port. The compiler would merge two loads of one address into a
// register and shuffle that.

Q3_INLINE Vec<float> realsTwice(const Complex<float>* from) {
  Vec<float> v;
  asm("vmovsldup %1, %0" : "=x"(v) : "m"(*reinterpret_cast<const __m256_u*>(from)));
  return v;
}

Q3_INLINE Vec<float> imagsTwice(const Complex<float>* from) {
  Vec<float> v;
  asm("vmovshdup %1, %0" : "=x"(v) : "m"(*reinterpret_cast<const __m256_u*>(from)));
  return v;
}

template <size_t lanes>
Q3_INLINE SpreadParts<Vec<float>> load(Spread<Complex<float>> from) {
  static_assert(lanes == 4);
  return {realsTwice(from.at), imagsTwice(from.at)};
}

template <size_t lanes, class T>
Q3_INLINE SpreadParts<Vec<T>> loadPadded(Spread<T> from, size_t count) {
  return spreadParts(loadPadded<lanes>(from.at, count));
}

/// An array whose elements a product takes spread, as the lane loops read it. Complex doubles have no load that
/// duplicates imaginary parts, and their loads of real parts measured slower on cores with two shuffle ports.
template <class T>
Q3_INLINE auto firstFactors(const T* array) {
  if constexpr (std::same_as<T, Complex<float>>) return Spread<T>{array};
  else return array;
}

/// The vector of complex elements at `at`, spread as firstFactors() would read it.
template <ComplexElement Z>
Q3_INLINE SpreadParts<Vec<Z>> loadSpread(const Z* at) {
  if constexpr (std::same_as<Z, Complex<float>>) return load<4>(Spread<Z>{at});
  else return spreadParts(load(at));
}

/// a * b. The products with b.im are rounded; those with b.re are fused.
template <FloatVector V>
Q3_INLINE V complexProduct(V a, SpreadParts<V> b) {
  return fmaddsub(a, b.re, swapParts(a) * b.im);
}

template <FloatVector V>
Q3_INLINE V complexProduct(V a, V b) {
  return complexProduct(a, spreadParts(b));
}

}  // namespace q3
