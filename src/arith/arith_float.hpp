// Floating-point sums, differences and products, behind their checks and shortcuts.
#pragma once

#include "arith/arith.hpp"

namespace q3::arith {

template <class T>
concept FloatElement = std::floating_point<Real<T>>;

/// Two complex arrays are combined as arrays of their parts, whose count must fit an int too. The length comes first.
template <class Op, FloatElement T>
ZepsStatus checkedPartwise(Op op, const T* a, const T* b, T* dst, int len) {
  if (ComplexElement<T> && len < 1) return StatusBadLength;
  return checkedMap(op, asReals(dst), int(unsigned(len) * partsOf<T>), asReals(a), asReals(b));
}

template <FloatElement T>
ZepsStatus checkedAdd(const T* src1, const T* src2, T* dst, int len) {
  return checkedPartwise(std::plus{}, src1, src2, dst, len);
}

template <FloatElement T>
ZepsStatus checkedSub(const T* src1, const T* src2, T* dst, int len) {
  return checkedPartwise(std::minus{}, src2, src1, dst, len);
}

/// op(src[i], val), where a real 0 leaves every bit as it is.
template <class Op, FloatElement T>
ZepsStatus checkedOffset(Op op, const T* src, T val, T* dst, int len) {
  if constexpr (!ComplexElement<T>) {
    if (val == 0) return src == dst ? check(len, dst) : checkedCopy(src, dst, len);
  }
  return checkedMap(op, dst, len, src, Constant{val});
}

template <FloatElement T>
ZepsStatus checkedAddC(const T* src, T val, T* dst, int len) {
  return checkedOffset(std::plus{}, src, val, dst, len);
}

template <FloatElement T>
ZepsStatus checkedSubC(const T* src, T val, T* dst, int len) {
  return checkedOffset(std::minus{}, src, val, dst, len);
}

template <FloatElement T>
ZepsStatus checkedSubCRev(const T* src, T val, T* dst, int len) {
  return checkedMap(std::minus{}, dst, len, Constant{val}, src);
}

/// The maximum instruction returns its second operand for zeros and NaNs, so these keep their sign.
template <std::floating_point T>
ZepsStatus checkedAbs(const T* src, T* dst, int len) {
  return checkedMap([](Vec<T> x) { return max(-x, x); }, dst, len, src);
}

template <FloatElement T>
ZepsStatus checkedMul(const T* src1, const T* src2, T* dst, int len) {
  return checkedMap(Product<T>{}, dst, len, firstFactors(src1), src2);
}

inline ZepsStatus checkedMul(const float* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  const auto product = [](Vec<float, 4> factor, Vec<float> z) {
    return _mm256_permutevar8x32_ps(_mm256_castps128_ps256(factor), raw(laneIndices<Vec<int32_t>> / 2)) * z;
  };
  return checkedMap(product, dst, len, src1, src2);
}

template <FloatElement T>
Q3_FLATTEN ZepsStatus checkedMulC(const T* src, T val, T* dst, int64_t len) {
  if (auto error = check(len, src, dst)) return error;
  mulC(src, val, dst, len);
  return StatusOk;
}

template <FloatElement T>
ZepsStatus checkedAddProduct(const T* src1, const T* src2, T* srcDst, int len) {
  return checkedMap(ProductPlus<T>{}, srcDst, len, firstFactors(src1), src2, srcDst);
}

template <std::floating_point T>
ZepsStatus checkedAddProductC(const T* src, T val, T* srcDst, int len) {
  if (auto error = check(len, src, srcDst)) return error;
  addProductC(src, val, srcDst, len);
  return StatusOk;
}

}  // namespace q3::arith
