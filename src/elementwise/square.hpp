// Squares of real, complex and integer elements.
#pragma once

#include "core/scale.hpp"
#include "elementwise/parts.hpp"
#include "simd/complex.hpp"

namespace q3 {

template <class T>
ZepsStatus square(const T* src, T* dst, int len) {
  using V = Vec<T>;
  if constexpr (ComplexElement<T>) {
    return checkedMapParts([](V re, V im) { return Parts<V>{fmsub(re, re, im * im), re * (im + im)}; }, src, dst, len);
  } else {
    return checkedMap([](V x) { return x * x; }, dst, len, src);
  }
}

Q3_INLINE Unpacked<Vec<int32_t>> exactComplexSquare(Pairs z) {
  constexpr Pairs real = splat<Pairs>(ZepsComplex16s{-1, 0});
  const Vec<int32_t> re = dot(z & real, z) - dot(z & ~real, z), im = dot(z, swapParts(z));
  // 2 re im can wrap at 2^31. One less gives the same result at every scale factor.
  return pairedUp({re, im ^ (im == INT32_MIN)});
}

template <class T>
ZepsStatus square(const T* src, T* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  withScale<Real<T>, Wider<Real<T>>>(scaleFactor, [=](auto scale) {
    const auto op = [=](Vec<T> x) {
      if constexpr (ComplexElement<T>) return scale(exactComplexSquare(x));
      else return scale(widenedProduct(x, x));
    };
    map(op, dst, len, src);
  });
  return StatusOk;
}

}  // namespace q3
