// Where the complex square roots' halved-parts formula holds, decided without raising a flag.
#pragma once

#include "core/fp_control.hpp"
#include "core/scalar/double_bits.hpp"
#include "elementwise/parts.hpp"
#include "simd/floating.hpp"

namespace q3 {

/// `v` in the lanes of `take` and `otherwise` in the others, hidden from the compiler, which could otherwise fold the
/// choice into the arithmetic that follows and so compute the lanes left out, raising their flags.
template <FloatVector V>
Q3_INLINE V onlyWhere(Mask<V> take, V v, V otherwise = V{}) {
  return opaque(take ? v : otherwise);
}

/// A part that is an odd multiple of the smallest subnormal number: halving it rounds.
template <FloatVector V>
Q3_INLINE Mask<V> halvesInexactly(V part) {
  using T = Lane<V>;
  using Bits = Int<sizeof(T)>;
  constexpr Bits exponentAboveItsLowestBit =
      std::bit_cast<Bits>(std::numeric_limits<T>::infinity()) & ~std::bit_cast<Bits>(std::numeric_limits<T>::min());
  return (toBits(part) & (exponentAboveItsLowestBit | 1)) == 1;
}

/// Where the halved-parts formula holds: no part halves inexactly, and (re / 2)^2 + (im / 2)^2, rounded as the formula
/// rounds it, is a normal number (rounding down or toward zero, a sum that overflows gives the largest number rather
/// than infinity), or z = 0. No lane raises a flag on the way that its root would not.
template <std::floating_point T>
class HalvedSquares {
  using V = Vec<T>;
  static constexpr int e = std::numeric_limits<T>::max_exponent / 2;
  static constexpr T twoTo(int n) { return T(scalar::addToExponent(1, n)); }

 public:
  /// In the current rounding mode. Rounding down or toward zero, a sum that overflows gives the largest number.
  HalvedSquares() {
    const uint32_t csr = _mm_getcsr(), rounding = csr & mxcsr::rounding;
    toLargest_ = rounding == mxcsr::downward || rounding == mxcsr::towardZero;
    flushes_ = csr & (mxcsr::flushToZero | mxcsr::denormalsAreZero);
  }

  /// Whether some element may lie outside the range where the formula holds in every rounding mode: z = 0, and the
  /// elements whose larger part lies in [2^(4 - e), 2^(e - 4)] and whose smaller one is 0 or at least twice the
  /// smallest normal number. The magnitudes are compared as integers, a range by one signed comparison of the
  /// distance from its start, offset by the sign bit. One test of every lane then passes those that lie inside with
  /// no tiny part, and those whose larger part has no bit set, z = 0, which needs no comparison of its own.
  Q3_INLINE bool mayLeave(V re, V im) const {
    using Bits = Mask<V>;
    using Signed = Lane<Bits>;
    using Unsigned = std::make_unsigned_t<Signed>;
    constexpr Unsigned sign = Unsigned(1) << (8 * sizeof(T) - 1), low = std::bit_cast<Unsigned>(twoTo(4 - e));
    constexpr Unsigned high = std::bit_cast<Unsigned>(twoTo(e - 4));
    constexpr Unsigned least = std::bit_cast<Unsigned>(twoTo(std::numeric_limits<T>::min_exponent));
    const auto distance = [](Bits v, Unsigned start) { return as<Signed>(as<Unsigned>(v) + (sign - start)); };
    const Bits x = toBits(abs(re)), y = toBits(abs(im)), larger = max(x, y), smaller = min(x, y);
    const Bits inside = Signed(high - low + 1 + sign) > distance(larger, low);
    const Bits tiny = Signed(least - 1 + sign) > distance(smaller, 1);
    return !_mm256_testc_si256(_mm256_andnot_si256(raw(tiny), raw(inside)), raw(larger));
  }

  /// Element by element: the squares of the halves times 2^2e where both parts lie below 2^(4 - e), and times 2^-2e
  /// where one lies above 2^(e - 4), which keeps them normal. The subnormal sums, times 2^2e, take the spacing of the
  /// numbers in [4, 8): each square plus 4, less 4. Next to a large part, one below 2^20 cannot change the sum but
  /// by which way it rounds, and 2^20 in its place rounds it alike.
  Q3_INLINE Mask<V> hold(V re, V im) const {
    const Mask<V> zero = (re == 0) & (im == 0), inexact = halvesInexactly(re) | halvesInexactly(im);
    if (flushes_) return (flushedSumIsNormal(re, im) | zero) & ~inexact;
    const V x = abs(re), y = abs(im), low = splat(twoTo(4 - e)), high = splat(twoTo(e - 4));
    const auto small = (x < low) & (y < low), large = (x > high) | (y > high);
    const auto middle = (x <= high) & (y <= high) & ~small;
    const V up = splat(twoTo(e - 1)), a = onlyWhere(small, re) * up, b = onlyWhere(small, im) * up;
    const V subnormalSpacing = (fmadd(a, a, splat(T(4))) - 4) + (fmadd(b, b, splat(T(4))) - 4);
    const auto lifted = [lift = splat(T(0x1p20))](V part) {
      return onlyWhere((abs(part) < lift) & (part != 0), lift, part);
    };
    const V down = splat(twoTo(-e - 1)), c = lifted(re) * down, d = lifted(im) * down;
    const T scaledLimit = toLargest_ ? 1 - std::numeric_limits<T>::epsilon() / 2 : 1;
    const auto normal = middle | (small & (subnormalSpacing >= 4)) | (large & (c * c + d * d < scaledLimit));
    return (normal | zero) & ~inexact;
  }

  /// Whether the caller flushes subnormal numbers to zero or reads them as zero.
  bool flushes() const { return flushes_; }

 private:
  /// Where the caller flushes subnormal numbers, the sum itself decides, as the formula takes it, flags and all.
  Q3_INLINE Mask<V> flushedSumIsNormal(V re, V im) const {
    const V a = re * T(0.5), b = im * T(0.5), s = a * a + b * b;
    const T overflowed = toLargest_ ? std::numeric_limits<T>::max() : std::numeric_limits<T>::infinity();
    return (s >= std::numeric_limits<T>::min()) & (s < overflowed);
  }

  bool toLargest_ = false, flushes_ = false;
};

/// Raises underflow, and inexact, by a product that rounds below the normal range in the lanes of `where`; the others
/// multiply 0. Nothing else is changed. An underflow can cost a hundred cycles, so where its flag is up already and
/// the exception masked, which makes it change nothing, it is left out. The flag, once up, stays up in the call, so a
/// word read early can only cost time.
template <FloatVector V>
Q3_INLINE void raiseUnderflow(Mask<V> where) {
  constexpr uint32_t underflowFlag = 0x0010, underflowMask = 0x0800;
  if (!any(where) || (_mm_getcsr() & (underflowFlag | underflowMask)) == (underflowFlag | underflowMask)) return;
  using Limits = std::numeric_limits<Lane<V>>;
  const V tiny = onlyWhere(where, splat(Limits::min())) * splat(Limits::epsilon() * Lane<V>(0.75));
  asm volatile("" : : "x"(tiny));
}

/// The lanes that hold a subnormal number. The bits are compared, which DAZ leaves alone.
template <FloatVector V>
Q3_INLINE Mask<V> subnormal(V v) {
  const Mask<V> magnitude = toBits(abs(v));
  return (magnitude > 0) & (magnitude < std::bit_cast<Lane<Mask<V>>>(std::numeric_limits<Lane<V>>::min()));
}

/// The formula's root where it holds, the wide one elsewhere. Each runs only if some element needs it, and then on
/// zeros in place of the elements that it does not take, so that those raise no flags there; elements with a NaN or
/// infinite part run through both and keep the flags that they have always raised.
///
/// No part of a root is an exact subnormal number: were w = x + iy exact with y subnormal, x would have to be above
/// epsilon / 2 for im = 2xy to reach the smallest subnormal number, and then re = x^2 - y^2 would need far more
/// digits than it has. So a wide part that comes out subnormal has rounded, and raises underflow, as the formula's
/// last step does; the wide ways may reach it by exact steps from a value that rounded while still normal.
template <FloatVector V, class Formula, class Wide>
Q3_INLINE Parts<V> eitherRoot(V re, V im, Mask<V> holds, Formula formula, Wide wide) {
  const V infinity = splat(std::numeric_limits<Lane<V>>::infinity());
  const auto forFormula = holds | ~((abs(re) < infinity) & (abs(im) < infinity));
  const Parts<V> stated = any(forFormula) ? formula(onlyWhere(forFormula, re), onlyWhere(forFormula, im)) : Parts<V>{};
  Parts<V> other{};
  if (!all(holds)) {
    other = wide(onlyWhere(~holds, re), onlyWhere(~holds, im));
    raiseUnderflow<V>((subnormal(other.re) | subnormal(other.im)) & ~holds);
  }
  return {holds ? stated.re : other.re, holds ? stated.im : other.im};
}

}  // namespace q3
