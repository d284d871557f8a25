// Integer products of up to 32 bits: one exact product for each type, feeding the scale stage.
#pragma once

#include "arith/add_int.hpp"
#include "arith/via_float.hpp"
#include "core/fp_control.hpp"
#include "core/memory.hpp"
#include "simd/complex.hpp"
#include "simd/shuffle.hpp"

namespace q3::arith {

/// a0 b0 + a1 b1 for each pair of lanes. Only 2^31, from four times -32768, wraps.
Q3_INLINE Vec<int32_t> pairSums(Vec<int16_t> a, Vec<int16_t> b) {
  return as<int32_t>(_mm256_madd_epi16(raw(a), raw(b)));
}

/// a0 b0 - a1 b1 for each pair, as a0 b0 + ~a1 b1 + b1, because -32768 has no negative. It always fits.
Q3_INLINE Vec<int32_t> pairDifferences(Vec<int16_t> a, Vec<int16_t> b) {
  return wrappingAdd(pairSums(a ^ splat(ZepsComplex16s{0, -1}), b), as<int32_t>(b) >> 16);
}

/// The imaginary part of a product wraps to the least value when all four factors are least. The greatest value
/// stands in for it: one less than exact, it gives the same result at every scale.
template <IntVector V>
Q3_INLINE V unwrapped(V im) {
  return wrappingAdd(im, V(im == minOf<Lane<V>>));
}

/// The parts of the products of elements T, in lanes of twice the width.
template <class T>
Q3_INLINE auto exactProduct(Vec<T> a, Vec<T> b) {
  if constexpr (std::same_as<T, ZepsComplex16s>) {
    const auto re = pairDifferences(a, b), im = unwrapped(pairSums(a, swapParts(b)));
    return Unpacked<Vec<int32_t>>{zipLow(re, im), zipHigh(re, im)};
  } else if constexpr (std::same_as<T, ZepsComplex32s>) {
    const auto realTimes = [](Vec<T> x, Vec<T> y) { return as<int64_t>(_mm256_mul_epi32(raw(x), raw(y))); };
    const Vec<T> aSwapped = swapParts(a), bSwapped = swapParts(b);
    const auto re = realTimes(a, b) - realTimes(aSwapped, bSwapped);
    const auto im = unwrapped(wrappingAdd(realTimes(a, bSwapped), realTimes(aSwapped, b)));
    return Unpacked<Vec<int64_t>>{zipLow(re, im), zipHigh(re, im)};
  } else {
    return widenedProduct(a, b);
  }
}

/// Read as signed, a lane of `a` with its top bit set is 2^16 too small, which takes b from the upper half.
template <std::same_as<int16_t> T>
Q3_INLINE auto exactProduct(Vec<uint16_t> a, Vec<int16_t> b) {
  const auto upper = wrappingAdd(as<T>(_mm256_mulhi_epi16(raw(a), raw(b))), b & (as<T>(a) >> 15));
  return interleave<int32_t>(as<T>(a * as<uint16_t>(b)), upper);
}

/// Eight products, in order.
Q3_INLINE Vec<int32_t> productsInOrder(Vec<int16_t, 8> a, Vec<int16_t, 8> b) {
  const auto padded = [](auto x) { return as<int16_t>(widen<int32_t>(as<uint16_t>(x))); };
  return pairSums(padded(a), padded(b));
}

/// a * b / 2^shift, rounded and saturated, for 0 < shift < 16. An unsigned quotient saturates only upward, so its
/// carry can wait until it is narrow again.
Q3_INLINE auto roundedUnsignedProduct(int shift) {
  using V = Vec<uint16_t>;
  return [shift, down = ShiftDown<V>(shift)](V a, V b) {
    const V quotient =
        saturate<uint16_t>(both([shift](auto p) { return as<int32_t>(p >> shift); }, widenedProduct(a, b)));
    return saturatingAdd(quotient, -down.carry(quotient, a * b));
  };
}

/// The largest magnitude of a product of an A and a B, or of a part of a complex product.
template <class A, class B>
constexpr UInt128 largestProduct() {
  using RealA = Real<A>;
  using RealB = Real<B>;
  const auto magnitude = [](Int128 x) { return UInt128(x < 0 ? -x : x); };
  const UInt128 least = magnitude(Int128{minOf<RealA>} * minOf<RealB>);
  const UInt128 most =
      std::max({least, magnitude(Int128{maxOf<RealA>} * maxOf<RealB>), magnitude(Int128{minOf<RealA>} * maxOf<RealB>),
                magnitude(Int128{maxOf<RealA>} * minOf<RealB>)});
  return ComplexElement<A> ? 2 * most : most;
}

/// Above this scale factor every product of an A and a B rounds to 0: a magnitude of at most 2^k is at most one half
/// at k + 1, and the even 0 takes the half.
template <class A, class B>
constexpr int lastNonzeroScale = 128 - std::countl_zero(largestProduct<A, B>() - 1);

/// dst[i] = a[i] * b[i] under the scale-factor rule. The second operand may be a Constant. Where every result is 0
/// nothing is read.
template <class T, class A, class B>
Q3_FLATTEN ZepsStatus checkedProduct(A a, B b, T* dst, int64_t len, int scaleFactor) {
  if (auto error = check(len, a, b, dst)) return error;
  using First = std::remove_cvref_t<decltype(*a)>;
  if (scaleFactor > lastNonzeroScale<First, T>) {
    zero(dst, len);
    return StatusOk;
  }
  if constexpr (std::same_as<T, uint16_t>) {
    if (scaleFactor > 0 && scaleFactor < 16) return checkedMap(roundedUnsignedProduct(scaleFactor), dst, len, a, b);
  }
  withScale<Real<T>, Wider<Real<T>>>(scaleFactor, [=](auto scale) {
    map([scale](auto x, auto y) { return scale(exactProduct<T>(x, y)); }, dst, len, a, b);
  });
  return StatusOk;
}

/// exact(src[i]...) rounded to a double, then scaled and rounded to an integer, both to nearest in any mode.
template <class Op, class... Source>
ZepsStatus checkedViaDouble(Op exact, int32_t* dst, int len, int scaleFactor, Source... src) {
  if (auto error = check(len, src..., dst)) return error;
  const double scale = scaleOf<double>(std::clamp(scaleFactor, -32, 64));
  const auto scaled = viaFloat<double, int32_t>([=](auto... x) { return exact(x...) * scale; });
  withRounding(mxcsr::toNearest, [=] { map(scaled, dst, len, src...); });
  return StatusOk;
}

template <IntElement First, IntElement T>
ZepsStatus checkedMul(const First* src1, const T* src2, T* dst, int len, int scaleFactor) {
  return checkedProduct(src1, src2, dst, len, scaleFactor);
}

/// Without a scale, and where every product saturates or rounds to 0, the exact products need no floating point.
inline ZepsStatus checkedMul(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor) {
  if (scaleFactor == 0 || scaleFactor < -31 || scaleFactor > lastNonzeroScale<int32_t, int32_t>)
    return checkedProduct(src1, src2, dst, len, scaleFactor);
  return checkedViaDouble(std::multiplies{}, dst, len, scaleFactor, src1, src2);
}

/// A real 0 gives zeros without reading the source. A 1 at scale 0 leaves an array that is its own destination
/// untouched, except one of 16s, which is copied onto itself.
template <IntElement T>
ZepsStatus checkedMulC(const T* src, T val, T* dst, int64_t len, int scaleFactor) {
  if constexpr (!ComplexElement<T>) {
    const bool untouched = val == 1 && scaleFactor == 0 && src == dst && !std::same_as<T, int16_t>;
    if (val == 0 || untouched) {
      if (auto error = check(len, src, dst)) return error;
      if (val == 0) zero(dst, len);
      return StatusOk;
    }
  }
  return checkedProduct(src, Constant{val}, dst, len, scaleFactor);
}

/// dst[i] = src1[i] * src2[i] + addend[i] under the scale-factor rule. The addend may be a Constant.
template <class Addend>
Q3_FLATTEN ZepsStatus checkedWideProductSum(const int16_t* src1, const int16_t* src2, Addend addend, int32_t* dst,
                                            int len, int scaleFactor) {
  if (auto error = check(len, src1, src2, dst)) return error;
  // A sum with an addend of 32 bits lies within 2^31 + 2^30.
  if (scaleFactor > (std::is_pointer_v<Addend> ? 32 : lastNonzeroScale<int16_t, int16_t>)) {
    zero(dst, len);
    return StatusOk;
  }
  withScaledSum<Plus, int32_t>(scaleFactor, [=](auto sum) {
    map([sum](auto a, auto b, auto c) { return sum(productsInOrder(a, b), c); }, dst, len, src1, src2, addend);
  });
  return StatusOk;
}

inline ZepsStatus checkedMul(const int16_t* src1, const int16_t* src2, int32_t* dst, int len, int scaleFactor) {
  return checkedWideProductSum(src1, src2, Constant<int32_t>{0}, dst, len, scaleFactor);
}

inline ZepsStatus checkedAddProduct(const int16_t* src1, const int16_t* src2, int32_t* srcDst, int len,
                                    int scaleFactor) {
  return checkedWideProductSum(src1, src2, srcDst, srcDst, len, scaleFactor);
}

Q3_FLATTEN inline ZepsStatus checkedAddProduct(const int16_t* src1, const int16_t* src2, int16_t* srcDst, int len,
                                               int scaleFactor) {
  using V = Vec<int16_t>;
  if (auto error = check(len, src1, src2, srcDst)) return error;
  // The sums lie within 2^30 + 2^15.
  if (scaleFactor > 31) {
    zero(srcDst, len);
    return StatusOk;
  }
  withScale<int16_t, int32_t>(scaleFactor, [=](auto scale) {
    const auto productPlus = [scale](V a, V b, V c) {
      const V one = splat<V>(1);
      return scale(
          Unpacked<Vec<int32_t>>{pairSums(zipLow(a, c), zipLow(b, one)), pairSums(zipHigh(a, c), zipHigh(b, one))});
    };
    map(productPlus, srcDst, len, src1, src2, srcDst);
  });
  return StatusOk;
}

/// Where every sum rounds to 0 or every nonzero one saturates, the exact sums need no floating point.
Q3_FLATTEN inline ZepsStatus checkedAddProduct(const int32_t* src1, const int32_t* src2, int32_t* srcDst, int len,
                                               int scaleFactor) {
  // The sums lie within 2^62 + 2^31.
  constexpr int vanishing = 64, saturating = -31;
  if (scaleFactor < vanishing && scaleFactor > saturating) {
    const auto productPlus = [](auto a, auto b, auto c) { return fmadd(a, b, c); };
    return checkedViaDouble(productPlus, srcDst, len, scaleFactor, src1, src2, srcDst);
  }
  if (auto error = check(len, src1, src2, srcDst)) return error;
  if (scaleFactor >= vanishing) {
    zero(srcDst, len);
    return StatusOk;
  }
  const auto bound = [up = SaturatingShiftUp<int32_t>(scaleFactor)](Vec<int32_t> a, Vec<int32_t> b, Vec<int32_t> c) {
    return up(saturate<int32_t>(widenedProduct(a, b) + unpack(c)));
  };
  map(bound, srcDst, len, src1, src2, srcDst);
  return StatusOk;
}

}  // namespace q3::arith
