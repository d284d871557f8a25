// Integer sums and differences of up to 32 bits. The exact result has one bit more than its lane, but half of it
// fits, so the common scale factors need no wider lanes.
#pragma once

#include <functional>

#include "core/check.hpp"
#include "core/scale.hpp"

namespace q3::arith {

template <class T>
concept IntElement = std::integral<Real<T>>;

/// An exact result x as floor(x / 2) and its low bits.
template <class V>
struct Split {
  V halved, lowBits;
};

struct Plus : std::plus<> {
  template <class V>
  Q3_INLINE static V saturating(V a, V b) {
    return saturatingAdd(a, b);
  }

  /// a + b = 2 (a & b) + (a ^ b)
  template <class V>
  Q3_INLINE static Split<V> split(V a, V b) {
    return {(a & b) + ((a ^ b) >> 1), wrappingAdd(a, b)};
  }
};

struct Minus : std::minus<> {
  template <class V>
  Q3_INLINE static V saturating(V a, V b) {
    return saturatingSub(a, b);
  }

  /// a - b = (a ^ b) - 2 (~a & b). A negative difference of unsigned lanes ends as 0 at every scale.
  template <class V>
  Q3_INLINE static Split<V> split(V a, V b) {
    if constexpr (std::is_signed_v<Lane<V>>) return {((a ^ b) >> 1) - (~a & b), wrappingSub(a, b)};
    else return {saturatingSub(a, b) >> 1, saturatingSub(a, b)};
  }
};

/// Op(a, b) / 2^shift, ties to even, for 0 < shift < the width of T.
template <class Op, class T>
Q3_INLINE auto roundedSum(int shift) {
  using V = Vec<T>;
  return [shift, down = ShiftDown<V>(shift)](V a, V b) {
    const auto [halved, lowBits] = Op::split(a, b);
    const V quotient = halved >> (shift - 1), carry = down.carry(quotient, lowBits);
    // Half of max - min is the one result that rounds up out of the range.
    if constexpr (std::same_as<Op, Minus> && std::is_signed_v<T>) return max(quotient, wrappingSub(quotient, carry));
    else return quotient - carry;
  };
}

/// Calls loop(combine), where combine(a, b) is Op(a, b) on two Vec<T> under the scale-factor rule.
template <class Op, class T, class Loop>
Q3_INLINE void withScaledSum(int scaleFactor, Loop loop) {
  using V = Vec<T>;
  if (scaleFactor == 0) return loop([](V a, V b) { return Op::saturating(a, b); });
  if (scaleFactor < 0) {
    return loop([up = SaturatingShiftUp<T>(scaleFactor)](V a, V b) { return up(Op::saturating(a, b)); });
  }
  if constexpr (sizeof(T) > 1) {  // There is no shift of bytes.
    if (scaleFactor < bitsOf<T>) return loop(roundedSum<Op, T>(scaleFactor));
  }
  // From two bits above the width on, every result is 0.
  const ShiftDown<Vec<Int<2 * sizeof(T)>>> down(std::min(scaleFactor, bitsOf<T> + 2));
  loop([down](V a, V b) { return saturate<T>(both(down, Op{}(unpack(a), unpack(b)))); });
}

/// dst[i] = Op(a[i], b[i]) under the scale-factor rule. Either operand may be a Constant.
template <class Op, class T, class A, class B>
Q3_FLATTEN ZepsStatus checkedSum(A a, B b, T* dst, int64_t len, int scaleFactor) {
  if (auto error = check(len, a, b, dst)) return error;
  withScaledSum<Op, Real<T>>(scaleFactor, [=](auto combine) { map(combine, dst, len, a, b); });
  return StatusOk;
}

/// Two complex arrays are combined as arrays of their parts. Their length is checked first.
template <class Op, class T>
ZepsStatus checkedPartwiseSum(const T* a, const T* b, T* dst, int len, int scaleFactor) {
  if (ComplexElement<T> && len < 1) return StatusBadLength;
  return checkedSum<Op>(asReals(a), asReals(b), asReals(dst), int64_t{len} * int{partsOf<T>}, scaleFactor);
}

template <IntElement T>
ZepsStatus checkedAdd(const T* src1, const T* src2, T* dst, int len, int scaleFactor) {
  return checkedPartwiseSum<Plus>(src1, src2, dst, len, scaleFactor);
}

template <IntElement T>
ZepsStatus checkedSub(const T* src1, const T* src2, T* dst, int len, int scaleFactor) {
  return checkedPartwiseSum<Minus>(src2, src1, dst, len, scaleFactor);
}

template <IntElement T>
ZepsStatus checkedAddC(const T* src, T val, T* dst, int len, int scaleFactor) {
  return checkedSum<Plus>(src, Constant{val}, dst, len, scaleFactor);
}

template <IntElement T>
ZepsStatus checkedSubC(const T* src, T val, T* dst, int len, int scaleFactor) {
  return checkedSum<Minus>(src, Constant{val}, dst, len, scaleFactor);
}

template <IntElement T>
ZepsStatus checkedSubCRev(const T* src, T val, T* dst, int len, int scaleFactor) {
  return checkedSum<Minus>(Constant{val}, src, dst, len, scaleFactor);
}

/// The forms without a scale factor. The first source may be narrower than the second.
template <std::integral Narrow, std::integral T>
ZepsStatus checkedAdd(const Narrow* src1, const T* src2, T* dst, int len) {
  const auto sum = [](auto a, Vec<T> b) {
    if constexpr (std::same_as<Narrow, T>) return saturatingAdd(a, b);
    else return saturatingAdd(widen<T>(a), b);
  };
  return checkedMap(sum, dst, len, src1, src2);
}

template <std::integral T>
ZepsStatus checkedSub(const T* src1, const T* src2, T* dst, int len) {
  return checkedMap([](Vec<T> a, Vec<T> b) { return saturatingSub(a, b); }, dst, len, src2, src1);
}

/// op(a[i], b[i]) in lanes as wide as Out, which hold it exactly, and then converted to Out.
template <class Op, std::integral T, class Out>
ZepsStatus checkedWidening(Op op, const T* a, const T* b, Out* dst, int len) {
  const auto widened = [op](auto x, auto y) {
    return __builtin_convertvector(op(widen<Wider<T>>(x), widen<Wider<T>>(y)), Vec<Out>);
  };
  return checkedMap(widened, dst, len, a, b);
}

/// The magnitude of the least value saturates.
template <std::signed_integral T>
ZepsStatus checkedAbs(const T* src, T* dst, int len) {
  const auto magnitude = [](Vec<T> x) {
    const Vec<T> negatable = max(x, splat<Vec<T>>(-maxOf<T>));
    return negatable < 0 ? -negatable : negatable;
  };
  return checkedMap(magnitude, dst, len, src);
}

}  // namespace q3::arith
