// The floating-point arithmetic that other areas build on. T is float, double or one of their complex types.
// Every kernel accepts a length of 0, and its destination may be any of its sources.
#pragma once

#include <functional>

#include "core/memory.hpp"
#include "simd/complex.hpp"

namespace q3 {

/// a * b on the lanes of elements T. Of a complex product, the terms with a.im are rounded and those with a.re fused.
template <class T>
struct Product {
  Q3_INLINE Vec<T> operator()(Vec<T> a, Vec<T> b) const {
    if constexpr (ComplexElement<T>) return complexProduct(b, a);
    else return a * b;
  }

  Q3_INLINE Vec<T> operator()(SpreadParts<Vec<T>> a, Vec<T> b) const { return complexProduct(b, a); }
};

/// a * b + c on the lanes of elements T. Only a.re of a complex a is fused with c.
template <class T>
struct ProductPlus {
  Q3_INLINE Vec<T> operator()(Vec<T> a, Vec<T> b, Vec<T> c) const {
    if constexpr (ComplexElement<T>) return (*this)(spreadParts(a), b, c);
    else return fmadd(a, b, c);
  }

  Q3_INLINE Vec<T> operator()(SpreadParts<Vec<T>> a, Vec<T> b, Vec<T> c) const {
    return addsub(fmadd(a.re, b, c), a.im * swapParts(b));
  }
};

template <class T>
void add(const T* src1, const T* src2, T* dst, size_t len) {
  map(std::plus{}, dst, len, src1, src2);
}

/// src1 holds the first factors of Product.
template <class T>
void mul(const T* src1, const T* src2, T* dst, size_t len) {
  map(Product<T>{}, dst, len, firstFactors(src1), src2);
}

/// val is the first factor of Product. A real 1 copies the bits, and a real 0 of either sign writes +0 over anything.
template <class T>
void mulC(const T* src, std::type_identity_t<T> val, T* dst, size_t len) {
  if constexpr (!ComplexElement<T>) {
    if (val == 1) return src == dst ? void() : copy(src, dst, len);
    if (val == 0) return zero(dst, len);
  }
  map(Product<T>{}, dst, len, Constant{val}, src);
}

/// srcDst[i] += val * src[i], rounded once.
template <std::floating_point T>
void addProductC(const T* src, std::type_identity_t<T> val, T* srcDst, size_t len) {
  map(ProductPlus<T>{}, srcDst, len, Constant{val}, src, srcDst);
}

}  // namespace q3
