// Reciprocals of elements whose magnitude is first raised to a level. Single precision takes the processor's estimates
// with one Newton step, double precision one division for several elements; a group that holds a special value
// divides instead. Where an estimate, a shared product or its reciprocal leaves the range although the result does
// not, a real element or group divides, and a complex element is computed in a wider type.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>

#include "core/complex_range.hpp"
#include "core/fp_control.hpp"
#include "core/threshold.hpp"
#include "simd/shuffle.hpp"

namespace q3 {
namespace inverse {

/// Where |x| is normal and below `limit`. Comparing the bits rejects NaN too.
template <FloatVector V>
Q3_INLINE Mask<V> normalBelow(V x, Lane<V> limit) {
  using Bits = Lane<Mask<V>>;
  return within(toBits(abs(x)), std::bit_cast<Bits>(std::numeric_limits<Lane<V>>::min()), std::bit_cast<Bits>(limit));
}

template <FloatVector V>
constexpr Lane<V> infinity = std::numeric_limits<Lane<V>>::infinity();

/// 1 / y = r (2 - y r), r the estimate. An estimate of 0 or infinity, which the step cannot mend, gives way to a
/// division.
Q3_INLINE Vec<float> newtonReciprocal(Vec<float> y, Vec<float> r) {
  const Vec<float> refined = r * (2 - y * r);
  const Mask<Vec<float>> fine = normalBelow(r, infinity<Vec<float>>);
  if (all(fine)) [[likely]]
    return refined;
  return fine ? refined : 1 / y;
}

Q3_INLINE Vec<float> newtonReciprocal(Vec<float> y) { return newtonReciprocal(y, _mm256_rcp_ps(y)); }

/// Eight lanes, or the lanes of a four, two or one padded with 2 at level 0: if any of them is zero, infinite or NaN,
/// all divide.
Q3_INLINE Vec<float> plainGroup(Vec<float> x, Mask<Vec<float>>& zeros) {
  const Vec<float> r = _mm256_rcp_ps(x), product = x * r;
  if (any(product != product)) [[unlikely]] {
    zeros |= x == 0;
    return 1 / x;
  }
  return newtonReciprocal(x, r);
}

/// copysign(max(|x|, level), x), where a NaN x gives the level and a NaN level NaN.
Q3_INLINE Vec<float> floored(Vec<float> x, Vec<float> level) { return copySign(max(abs(x), level), x); }

/// Returns whether it met a zero element at level 0.
inline bool reciprocals(const float* src, float* dst, size_t len, float level) {
  using V = Vec<float>;
  const size_t groups = len / 8 * 8;
  Mask<V> zeros{};
  if (level != 0) {
    const V limit = splat<V>(level);
    // An infinite or NaN lane sends a group of eight to division; the last elements take the estimate lane by lane.
    mapUpward(
        [limit](V x) {
          const V y = floored(x, limit);
          return all(abs(y) < infinity<V>) ? newtonReciprocal(y) : 1 / y;
        },
        dst, groups, src);
    mapUpward([limit](V x) { return newtonReciprocal(floored(x, limit)); }, dst + groups, len - groups, src + groups);
    return false;
  }
  mapUpward([&zeros](V x) { return plainGroup(x, zeros); }, dst, groups, src);
  // Groups of four, two and one, whose other lanes hold 2.
  for (size_t i = groups, group = 4; group; group /= 2) {
    if (len - i < group) continue;
    alignas(32) float x[8] = {2, 2, 2, 2, 2, 2, 2, 2}, y[8];
    std::memcpy(x, src + i, group * sizeof(float));
    store(y, plainGroup(load<8>(x), zeros));
    std::memcpy(dst + i, y, group * sizeof(float));
    i += group;
  }
  return any(zeros);
}

using Doubles = Vec<double>;

/// Where the true product a b reaches 2^emax, beyond which a rounding toward an end clamps it to the largest value.
/// (a / 2) b then reaches 2^(emax - 1), and below it does not, in every rounding that gives a b the largest value.
template <FloatVector V>
Q3_INLINE Mask<V> reachesTop(V a, V b) {
  constexpr Lane<V> halfTop = std::same_as<Lane<V>, float> ? Lane<V>(0x1p127) : Lane<V>(0x1p1023);
  return abs(a * Lane<V>(0.5) * b) >= halfTop;
}

/// Where p, a product a b, lies at the largest value by its rounding alone, which a test that takes that value as
/// clamped finds in its rare path. The test's product is formed only where one lies there, so that it raises no flag
/// elsewhere.
template <FloatVector V>
Q3_INLINE Mask<V> unclampedTop(V p, V a, V b) {
  const Mask<V> atTop = abs(p) == maxOf<Lane<V>>;
  return any(atTop) ? atTop & ~reachesTop(a, b) : atTop;
}

/// Where a product in a shared division neither left the range, nor lost more than two bits to its subnormal end, nor
/// reached the largest double, as a clamp by a rounding toward an end does: its magnitude lies above 2^-1024 and below
/// that, or `withTop` at most that, as where the rounding is to nearest, which clamps nothing. Where all of them are,
/// each quotient lies within a few units of the divided one. Zeros, infinities and NaN fail.
template <bool withTop = false>
Q3_INLINE Mask<Doubles> ordinaryProduct(Doubles p) {
  using Bits = Lane<Mask<Doubles>>;
  return within(toBits(abs(p)), std::bit_cast<Bits>(0x1p-1024) + 1, std::bit_cast<Bits>(maxOf<double>) + withTop);
}

/// The same, where a product at the largest value is ordinary unless it was clamped: p = a b.
Q3_INLINE Mask<Doubles> ordinaryOrUnclamped(Doubles p, Doubles a, Doubles b) {
  return ordinaryProduct(p) | unclampedTop(p, a, b);
}

/// Whether P, EF and GH of a group of eight all pass `test`, which is given each with its factors.
template <class Test>
Q3_INLINE bool ordinaryProducts(Halves<Doubles> x, Test test) {
  const Doubles ef = x.low * swapHalves(x.low), gh = x.high * swapHalves(x.high);
  // EF and GH hold each of their products twice, so one test serves both.
  return all(test(ef * gh, ef, gh) &
             test(lowHalves(ef, gh), lowHalves(x.low, x.high), lowHalves(swapHalves(x.low), swapHalves(x.high))));
}

/// The same for a group that the plain test failed, where products at the largest value count unless clamped.
[[gnu::cold, gnu::noinline]] inline bool ordinaryUnlessClamped(Halves<Doubles> x) {
  return ordinaryProducts(x, ordinaryOrUnclamped);
}

/// 1 / x for eight elements from one division: with E, F, G and H the pairs (x0, x1) to (x6, x7), 1 / E = F GH / P
/// and so on, P = EF GH. A group whose products are not all ordinary, as with any zero element, is shown to
/// `dividing` and divides each element. Without `factorTests` only P is tested, which suffices where the rounding is
/// to nearest and EF and GH cannot fall below the range: any overflow of theirs reaches P.
template <bool factorTests, class Dividing>
Q3_INLINE Halves<Doubles> fourWay(Halves<Doubles> x, Dividing dividing) {
  const Doubles ef = x.low * swapHalves(x.low), gh = x.high * swapHalves(x.high), product = ef * gh;
  bool ordinary;
  if constexpr (factorTests) {
    const auto plain = [](Doubles p, Doubles, Doubles) { return ordinaryProduct(p); };
    ordinary = ordinaryProducts(x, plain) || ordinaryUnlessClamped(x);
  } else {
    ordinary = all(ordinaryProduct<true>(product));
  }
  if (!ordinary) [[unlikely]] {
    dividing(x);
    return {1 / x.low, 1 / x.high};
  }
  const Doubles shared = 1 / product;
  return {swapHalves(x.low) * (gh * shared), swapHalves(x.high) * (ef * shared)};
}

inline bool reciprocals(const double* src, double* dst, size_t len, double level) {
  using V = Doubles;
  const size_t groups = len / 8 * 8;
  size_t rest = groups;
  Mask<V> zeros{};
  if (level != 0) {
    const V limit = splat<V>(level);
    // max(|x|, L) is positive, so the sign of x goes in by a bitwise or.
    const auto y = [limit](V x) { return as<double>(toBits(max(abs(x), limit)) | toBits(signOf(x))); };
    // Factors of at least 2^-511 give pair products in the normal range, and rounding to nearest takes one that
    // overflows to infinity, which P shows.
    const auto groupsOf = [&]<bool factorTests>() {
      const auto dividing = [](Halves<V>) {};
      mapUpward<8>(
          [&](Halves<V> x) {
            return fourWay<factorTests>(Halves<V>{y(x.low), y(x.high)}, dividing);
          },
          dst, groups, src);
    };
    if (level >= 0x1p-511 && (_mm_getcsr() & mxcsr::rounding) == mxcsr::toNearest) groupsOf.operator()<false>();
    else groupsOf.operator()<true>();
    // A group of four shares one division between two pairs.
    if (len - rest >= 4) {
      const V yy = y(load<4>(src + rest)), product = yy * swapHalves(yy);
      store(dst + rest, all(ordinaryProduct(product)) || all(ordinaryOrUnclamped(product, yy, swapHalves(yy)))
                            ? swapHalves(yy) * (1 / product)
                            : 1 / yy);
      rest += 4;
    }
    map([&](V x) { return 1 / y(x); }, dst + rest, len - rest, src + rest);
    return false;
  }
  const auto dividing = [&zeros](Halves<V> x) { zeros |= (x.low == 0) | (x.high == 0); };
  mapUpward<8>([&](Halves<V> x) { return fourWay<true>(x, dividing); }, dst, groups, src);
  mapUpward(
      [&](V x) {
        zeros |= x == 0;
        return 1 / x;
      },
      dst + rest, len - rest, src + rest);
  return any(zeros);
}

/// (re, 0 - im), the conjugate whose imaginary part is +0 for a zero one.
template <FloatVector V>
Q3_INLINE V conjugated(V z) {
  using T = Complex<Lane<V>>;
  return splat(T{1, 0}) != 0 ? z : 0 - z;
}

/// The real lanes of each element.
template <FloatVector V>
Q3_INLINE Mask<V> realLanes() {
  using T = Complex<Lane<V>>;
  return toBits(splat(T{1, 0})) != 0;
}

namespace exact {

/// A whole number below 2^384, in limbs of 64 bits from the lowest.
using Limbs = std::array<uint64_t, 6>;

inline Limbs limbs(UInt128 x) { return {uint64_t(x), uint64_t(x >> 64)}; }

inline Limbs power(int exponent) {
  Limbs x{};
  x[size_t(exponent / 64)] = uint64_t{1} << exponent % 64;
  return x;
}

/// x y, for a product below 2^384.
inline Limbs operator*(const Limbs& x, const Limbs& y) {
  Limbs product{};
  for (size_t i = 0; i < x.size(); ++i) {
    UInt128 carry = 0;
    for (size_t j = 0; i + j < x.size(); ++j) {
      carry += UInt128{x[i]} * y[j] + product[i + j];
      product[i + j] = uint64_t(carry);
      carry >>= 64;
    }
  }
  return product;
}

/// Whether x < y.
inline bool below(const Limbs& x, const Limbs& y) {
  return std::lexicographical_compare(x.rbegin(), x.rend(), y.rbegin(), y.rend());
}

/// Whether |p| / d lies within the largest value M, where p is a part of z, n = |z|^2 and d = n, or sqrt(n) level
/// `belowLevel`. As |p| <= |z|, it is at most 1 / max(|re|, |im|), or 1 / level below it, so it can reach M only where
/// both parts, and below the level the level too, are subnormal: whole numbers a, b, l of the least unit u. Then with
/// S = a^2 + b^2 and M u = (2^digits - 1) 2^-s, the square of |p| <= M d reads (a_p 2^s)^2 <= (2^digits - 1)^2 S^2, or
/// (2^digits - 1)^2 S l^2 below the level: whole numbers below 2^320 for doubles.
template <std::floating_point T>
bool inverseWithinRange(T part, Complex<T> z, T level, bool belowLevel) {
  using Limits = std::numeric_limits<T>;
  using Bits = UInt<sizeof(T)>;
  constexpr int s = 2 * Limits::digits - Limits::max_exponent - Limits::min_exponent;
  const auto units = [](T x) { return std::bit_cast<Bits>(x) & std::numeric_limits<Bits>::max() >> 1; };
  const Bits a = units(z.re), b = units(z.im), l = units(level), least = std::bit_cast<Bits>(Limits::min());
  if (a >= least || b >= least || (belowLevel && l >= least)) return true;
  const Limbs largest = limbs((UInt128{1} << Limits::digits) - 1), sum = limbs(UInt128{a} * a + UInt128{b} * b),
              scaledPart = limbs(units(part)) * power(s);
  const Limbs bound = largest * largest * sum * (belowLevel ? limbs(UInt128{l} * l) : sum);
  return !below(bound, scaledPart * scaledPart);
}

}  // namespace exact

/// conj(z) / (|z| max(|z|, level)) for any z but zero.
template <std::floating_point T>
Complex<T> wideInverse(Complex<T> z, T level) {
  const WiderRange<T> re = z.re, im = z.im, limit = level, n = re * re + im * im;
  // An infinite element must give zeros, not infinity / infinity.
  const auto finite = [](WiderRange<T> part) { return std::clamp<WiderRange<T>>(part, minOf<T>, maxOf<T>); };
  const bool belowLevel = !(squaredMagnitudeOrder(z.re, z.im, level) >= 0);
  const auto divisor = belowLevel ? wideSqrt(n) * limit : n;
  // A quotient past the largest value lies a few of its units from the true one, which may still lie within.
  const auto narrowed = [&](WiderRange<T> quotient, T part) {
    if (__builtin_isgreater(std::abs(quotient), WiderRange<T>(maxOf<T>)) &&
        exact::inverseWithinRange(part, z, level, belowLevel)) [[unlikely]]
      return narrowedWithin<T>(quotient, maxOf<T>);
    return T(quotient);
  };
  return {narrowed(finite(re) / divisor, z.re), narrowed((0 - finite(im)) / divisor, z.im)};
}

/// Four complex floats: the estimate of 1 / n with a Newton step, and below the level that of 1 / sqrt(n L2) with one,
/// 0.5 s (3 - m s s) for m = n L2. A zero element gives infinity by the sign of re at level 0, and 1 / L by it above.
template <bool atZeroLevel>
Q3_INLINE Vec<float> complexReciprocals(Vec<float> z, float level, float squaredLevel, Mask<Vec<float>>& anyZeros) {
  using V = Vec<float>;
  const Mask<V> zeros = zeroElements(z);
  const V n = squaredMagnitudes(z), square = splat<V>(squaredLevel);
  const Mask<V> marked = atZeroLevel ? Mask<V>{} : ~(square <= n);
  V conjugate = conjugated(z), factor, estimate;
  const auto newton = [&estimate](V x) {
    estimate = _mm256_rcp_ps(x);
    return estimate * (2 - x * estimate);
  };
  if (atZeroLevel || !any(marked)) {
    anyZeros |= zeros;
    factor = newton(zeros ? splat<V>(2) : n);
    conjugate = conjugate * factor;
    conjugate = zeros & realLanes<V>() ? as<float>(toBits(conjugate) | toBits(splat(infinity<V>))) : conjugate;
  } else {
    // n L2 in that order: a NaN level must leave a NaN element its own NaN.
    const V replaced = zeros ? splat<V>(1) : n, m = productInOrder(replaced, square), s = _mm256_rsqrt_ps(m);
    factor = marked ? 0.5f * s * (3 - m * s * s) : newton(replaced);
    conjugate = zeros & realLanes<V>() ? as<float>(toBits(conjugate) | toBits(splat<V>(1))) : conjugate;
    conjugate = conjugate * factor;
  }
  // Where the square of the level leaves the range, a zero element still gives 1 / L by the sign of re.
  if (!atZeroLevel && any(zeros) && !__builtin_isnormal(squaredLevel) && level == level) [[unlikely]]
    conjugate = zeros ? (realLanes<V>() ? copySign(splat(1 / level), z) : V{}) : conjugate;
  // Squared magnitudes out of the normal range or so large that their estimate is 0; at or above the level those
  // whose estimate is not normal, as the promised error allows just below 2^126, and below it their products with L2
  // that are not normal or were clamped to the largest float.
  const V product = marked ? n * square : estimate;
  const Mask<V> rare = ~zeros & (n == n) & (~normalBelow(n, 0x1p126f) | ~normalBelow(product, maxOf<float>));
  if (!any(rare)) [[likely]]
    return conjugate;
  const Mask<V> unclamped = ~normalBelow(n, 0x1p126f) ? Mask<V>{} : unclampedTop(product, n, square);
  return recompute(conjugate, rare & ~unclamped, z,
                   [level](Complex<float> element) { return wideInverse(element, level); });
}

inline bool reciprocals(const ZepsComplex32f* src, ZepsComplex32f* dst, size_t len, float level) {
  Mask<Vec<float>> zeros{};
  if (level == 0) {
    mapUpward([&](Vec<float> z) { return complexReciprocals<true>(z, level, 0, zeros); }, dst, len, src);
    return any(zeros);
  }
  const float squaredLevel = squareOf(level, rangeTop<float>());
  mapUpward([&](Vec<float> z) { return complexReciprocals<false>(z, level, squaredLevel, zeros); }, dst, len, src);
  return false;
}

/// Whether the product of the squared magnitudes n of a pair, which failed the plain test, is normal and unclamped.
[[gnu::cold, gnu::noinline]] inline bool pairUnclamped(Doubles n) {
  const Doubles product = n * swapHalves(n);
  return all(normalBelow(product, maxOf<double>) | unclampedTop(product, n, swapHalves(n)));
}

/// (re, 0 - im) / n, with the reciprocals of n from `reciprocal`. A zero element gives infinity by the sign of re at
/// level 0; above it, (1 / level, +0), taking n as 1. Below the level the quotient is multiplied by sqrt(n) / level.
/// Other elements whose n lies below `least` or overflowed, by the rangeTop() of the call, are computed in a wider
/// type.
template <class Reciprocal>
Q3_INLINE Doubles complexReciprocals(Doubles z, double level, double inverseLevel, double least, double top,
                                     Reciprocal reciprocal, Mask<Doubles>& anyZeros) {
  using V = Doubles;
  const Mask<V> zeros = zeroElements(z);
  anyZeros |= zeros;
  const V n = squaredMagnitudes(z), replaced = zeros ? splat<V>(1) : n;
  V result = reciprocal(n, replaced);
  if (level == 0) {
    result = conjugated(z) * result;
    result = zeros & realLanes<V>() ? as<double>(toBits(result) | toBits(splat(infinity<V>))) : result;
  } else {
    const V conjugate = zeros ? splat(Complex<double>{1, 0}) : conjugated(z);
    result = conjugate * result;
    const Mask<V> marked = ~(splat<V>(squareOf(level, top)) <= n);
    result = marked ? result * (sqrt(replaced) * inverseLevel) : result;
  }
  // Where the square of the level leaves the range, a zero element still gives (1 / L, +0).
  if (level != 0 && any(zeros) && !__builtin_isnormal(level * level) && level == level) [[unlikely]]
    result = zeros ? (realLanes<V>() ? splat<V>(inverseLevel) : V{}) : result;
  const Mask<V> rare = ~zeros & ((n < least) | (n >= top));
  if (!any(rare)) [[likely]]
    return result;
  return recompute(result, withoutRoundedTops(rare, z, n, top), z,
                   [level](Complex<double> element) { return wideInverse(element, level); });
}

inline bool reciprocals(const ZepsComplex64f* src, ZepsComplex64f* dst, size_t len, double level) {
  using V = Doubles;
  Mask<V> zeros{};
  const double inverseLevel = level == 0 ? 0 : 1 / level;
  // Squared magnitudes that left the range although the element is not zero, or overflowed; and far below a large level
  // those whose sqrt(n) / L falls below 2^-1024, where it loses more than two bits to the subnormal range, or all of
  // them. Below a level of 2^513 that bound lies below the normal range, and forming it would take a slow subnormal
  // product.
  const double least = level >= 0x1p513 ? level * 0x1p-1024 * (level * 0x1p-1024) : std::numeric_limits<double>::min();
  const auto divided = [](V, V n) { return 1 / n; };
  const double top = rangeTop<double>();
  // At level 0 four elements share one division: 1 / w0 = w2 (w1 w3) / P with P = (w0 w2)(w1 w3), and so on.
  // Above it two: 1 / w0 = w1 / (w0 w1). A product whose exponent is all zeros or all ones divides each element, and
  // so does one that a rounding toward an end clamped to the largest double. Squares and their products are not
  // negative, so only one at `top` can have been, and its factors tell.
  const size_t shared = level == 0 ? len / 4 * 4 : len / 2 * 2;
  if (level == 0) {
    mapUpward<4>(
        [&](Halves<V> z) {
          const V a = squaredMagnitudes(z.low), b = squaredMagnitudes(z.high), ab = a * b,
                  product = ab * swapHalves(ab);
          // The partial products must be normal too, and none may be clamped; each lane of ab holds one of its two
          // products, and each of the others the product, so that one test serves all three.
          const V tested = realLanes<V>() ? ab : product;
          if (!all(normalBelow(tested, top)) &&
              !all(normalBelow(tested, maxOf<double>) |
                   unclampedTop(tested, realLanes<V>() ? a : ab, realLanes<V>() ? b : swapHalves(ab)))) [[unlikely]]
            return Halves<V>{complexReciprocals(z.low, 0, 0, least, top, divided, zeros),
                             complexReciprocals(z.high, 0, 0, least, top, divided, zeros)};
          const V factor = swapHalves(ab) * (1 / product);
          return Halves<V>{complexReciprocals(
                               z.low, 0, 0, least, top, [&](V, V) { return b * factor; }, zeros),
                           complexReciprocals(
                               z.high, 0, 0, least, top, [&](V, V) { return a * factor; }, zeros)};
        },
        dst, shared, src);
  } else {
    mapUpward(
        [&](V z) {
          const auto pair = [top](V n, V replaced) {
            const V product = n * swapHalves(n);
            const bool shared = all(normalBelow(product, top)) || pairUnclamped(n);
            return shared ? swapHalves(n) * (1 / product) : 1 / replaced;
          };
          return complexReciprocals(z, level, inverseLevel, least, top, pair, zeros);
        },
        dst, shared, src);
  }
  mapUpward([&](V z) { return complexReciprocals(z, level, inverseLevel, least, top, divided, zeros); }, dst + shared,
            len - shared, src + shared);
  return level == 0 && any(zeros);
}

}  // namespace inverse

/// The checks, then the kernel. A NaN level acts as 0 in double precision.
template <class T>
ZepsStatus invertAboveLevel(const T* src, T* dst, int len, Real<T> level) {
  if (auto error = checkMagnitudeLevel(src, dst, len, level)) return error;
  if (std::same_as<Real<T>, double> && level != level) level = 0;
  return inverse::reciprocals(src, dst, size_t(len), level) ? StatusInvZeroWarning : StatusOk;
}

/// For real elements no exception traps, and none leaves its flag, not even those that the test of a NaN or subnormal
/// level raises, except that in double precision an inexact flag raised alone stays. Complex elements leave the
/// control register alone.
template <class T>
ZepsStatus thresholdLTInv(const T* src, T* dst, int len, Real<T> level) {
  if constexpr (ComplexElement<T>) {
    return invertAboveLevel(src, dst, len, level);
  } else {
    constexpr uint32_t hiddenFlags = std::same_as<T, float> ? mxcsr::flags : mxcsr::flags & ~mxcsr::inexactFlag;
    const ScopedMxcsr guard(mxcsr::masks, mxcsr::masks, hiddenFlags);
    return isolated([=] { return invertAboveLevel(src, dst, len, level); });
  }
}

}  // namespace q3
