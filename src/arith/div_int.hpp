// Integer quotients of up to 32 bits, formed in floating point.
//
// For 8-bit and 16-bit results a true division is exact: a quotient a / b that is not itself a multiple of one half
// is further from the nearest than 1 / 2a of its size, which is more than the division can err in any rounding mode.
#pragma once

#include "arith/mul_int.hpp"

namespace q3::arith {

/// 2^-scaleFactor, with the factor raised to `saturating`. Above `last` it is 0, and so is every result, in any mode.
template <std::floating_point F>
constexpr F limitedScale(int scaleFactor, int saturating, int last) {
  return scaleFactor > last ? 0 : scaleOf<F>(std::max(scaleFactor, saturating));
}

/// The largest scale factor at which a quotient of this dividend can still round to nearest as nonzero.
template <class Dividend>
constexpr int lastQuotientScale = std::numeric_limits<Dividend>::digits;

/// Rounds to a whole number whatever the current mode, and raises the inexact flag as a conversion would.
template <ZepsRoundMode mode>
struct RoundIn {
  template <FloatVector V>
  Q3_INLINE V operator()(V x) const {
    constexpr int control = mode == RoundNear ? _MM_FROUND_TO_NEAREST_INT : _MM_FROUND_TO_ZERO;
    if constexpr (mode == RoundFin) x += copySign(splat<V>(0.5), x);
    if constexpr (std::same_as<V, Vec<float>>) return _mm256_round_ps(x, control);
    else return _mm256_round_pd(x, control);
  }
};

/// dst[i] = round(dividend[i] * scale / divisor[i]), saturated. Either operand may be a Constant.
template <std::floating_point F, class Round, class T, class Divisor, class Dividend>
Q3_FLATTEN ZepsStatus divideIn(F scale, Round round, Divisor divisor, Dividend dividend, T* dst, size_t len) {
  using V = Vec<F>;
  Mask<V> zeros{};
  const auto quotient = [&zeros, scale, round](V b, V a) {
    // A zero divisor acts as a tiny positive one, which saturates all but 0.
    const Mask<V> isZero = b == 0;
    zeros |= isZero;
    return round(a * (isZero ? splat<V>(0x1p32) : splat<V>(scale)) / (isZero ? splat<V>(1) : b));
  };
  mapUpward<viaFloatLanes>(viaFloat<F, T>(quotient), dst, len, divisor, dividend);
  return any(zeros) ? StatusDivByZeroWarning : StatusOk;
}

/// As divideIn(), in single precision while the scaled dividends, of type Wide, stay below 2^20 or need only 8 bits.
template <class Wide, class Round, class T, class Divisor, class Dividend>
ZepsStatus divide(Round round, Divisor divisor, Dividend dividend, T* dst, size_t len, int scaleFactor,
                  int last = lastQuotientScale<Wide>) {
  constexpr int saturating = -2 * bitsOf<T>;
  if constexpr (sizeof(Wide) <= 2) {
    if (sizeof(Wide) == 1 || scaleFactor >= -4) {
      return divideIn(limitedScale<float>(scaleFactor, saturating, last), round, divisor, dividend, dst, len);
    }
  }
  return divideIn(limitedScale<double>(scaleFactor, saturating, last), round, divisor, dividend, dst, len);
}

/// The quotients where every nonzero one saturates: 0 for a zero dividend, else the bound of the quotient's sign, with
/// a zero divisor taken as positive. With `vanishing`, where every quotient by a nonzero divisor rounds to 0, only the
/// zero divisors give their bounds. There is nothing to round, and no flag to raise. The divisor may be a Constant.
template <bool vanishing = false, std::integral T, class Divisor, std::integral Dividend>
Q3_FLATTEN ZepsStatus saturatedQuotients(Divisor divisor, const Dividend* dividend, T* dst, size_t len) {
  constexpr size_t lanes = vectorBytes / sizeof(Dividend);
  using V = Vec<Dividend, lanes>;
  Mask<V> zeros{};
  const auto quotient = [&zeros](auto narrow, V a) {
    const V b = __builtin_convertvector(narrow, V);
    const Mask<V> isZero = b == 0;
    zeros |= isZero;
    V bound = splat<V>(maxOf<T>);
    if constexpr (std::is_signed_v<T>) bound = (a ^ b) < 0 ? splat<V>(minOf<T>) : bound;
    return __builtin_convertvector(a == 0 || (vanishing && !isZero) ? V{} : bound, Vec<T, lanes>);
  };
  mapUpward<lanes>(quotient, dst, len, divisor, dividend);
  return any(zeros) ? StatusDivByZeroWarning : StatusOk;
}

/// Below this scale factor every nonzero quotient saturates, and none is formed. A quotient by a divisor of T is at
/// least 2^(1 - bits) in magnitude; the wider dividends take the 16-bit quotients one factor further.
template <class T, class Dividend = T>
constexpr int leastQuotientScale = 1 - 2 * bitsOf<T> + std::is_signed_v<T> + (sizeof(Dividend) > sizeof(T));

/// Quotients of 32-bit dividends by 16-bit divisors in blocks of four, where each two share one division:
/// scale / b0 = b2 (scale / (b0 b2)), scale / b2 = b0 (scale / (b0 b2)), and likewise for b1 and b3. The products of
/// the divisors are exact, but the extra roundings can move an exact half. The elements after the last whole block
/// are divided alone.
Q3_FLATTEN inline ZepsStatus divideInPairs(const int16_t* divisor, const int32_t* dividend, int16_t* dst, size_t len,
                                           int scaleFactor) {
  using V = Vec<double>;
  const V scale = splat<V>(scaleOf<double>(scaleFactor));
  Mask<V> zeros{};
  const auto block = [&zeros, scale](V b, V a) {
    // A zero divisor takes part as 1, and its quotient saturates by the sign of its dividend.
    const Mask<V> isZero = b == 0;
    zeros |= isZero;
    const V divisors = isZero ? splat<V>(1) : b, partners = swapHalves(divisors);
    return isZero ? a * 0x1p32 : partners * (scale / (divisors * partners)) * a;
  };
  const size_t blocks = len & ~size_t{3};
  mapUpward<viaFloatLanes>(viaFloat<double, int16_t>(block), dst, blocks, divisor, dividend);
  const ZepsStatus rest =
      divideIn(scale[0], std::identity{}, divisor + blocks, dividend + blocks, dst + blocks, len - blocks);
  return any(zeros) ? StatusDivByZeroWarning : rest;
}

/// Where the last bits of an estimate decide a quotient, one unit in the last place is added and the two lowest bits
/// are cleared, which moves a value from one unit below to two above a multiple of four units onto it. An exact half
/// of a quotient below 2^20 is such a multiple.
Q3_INLINE Vec<float> snapped(Vec<float> q) { return as<float>((toBits(q) + 1) & ~3); }

/// 16-bit quotients at the scale factors where they are formed in single precision: r, the estimate of 1 / 65536 b
/// with one Newton step r (2 - 65536 b r), times 65536 a and 2^-scaleFactor, snapped. A zero divisor acts as
/// 2^-scaleFactor, which saturates all but 0.
Q3_FLATTEN inline ZepsStatus divideEstimated(const int16_t* divisor, const int16_t* dividend, int16_t* dst, size_t len,
                                             int scaleFactor) {
  using V = Vec<float>;
  // Scaling by powers of two is exact here, so 65536 and 2^-scaleFactor make one factor of the dividend.
  const float scale = scaleOf<float>(scaleFactor), dividendScale = 0x1p16f * scale;
  Mask<V> zeros{};
  const auto quotient = [&zeros, scale, dividendScale](Vec<int16_t, viaFloatLanes> b, Vec<int16_t, viaFloatLanes> a) {
    const Vec<int32_t> upper = widen<int32_t>(b) << 16;
    const Mask<V> isZero = upper == 0;
    zeros |= isZero;
    const V d = isZero ? splat<V>(scale) : toFloating<float>(upper), r = _mm256_rcp_ps(d);
    const V q = snapped((2 - d * r) * r * (toFloating<float>(a) * dividendScale));
    return narrowed<int16_t>(roundToInt32(limited<int16_t>(q)));
  };
  mapUpward<viaFloatLanes>(quotient, dst, len, divisor, dividend);
  return any(zeros) ? StatusDivByZeroWarning : StatusOk;
}

/// The scale factors at which 16s quotients come from the estimate.
constexpr int firstEstimatedScale = -5, lastEstimatedScale = 15;

template <std::integral T, std::integral Wide>
ZepsStatus checkedDiv(const T* src1, const Wide* src2, T* dst, int len, int scaleFactor) {
  if (auto error = check(len, src1, src2, dst)) return error;
  if (scaleFactor < leastQuotientScale<T, Wide>) return saturatedQuotients(src1, src2, dst, len);
  if constexpr (sizeof(Wide) > sizeof(T)) {
    if (scaleFactor <= lastQuotientScale<Wide>) return divideInPairs(src1, src2, dst, len, scaleFactor);
  }
  if constexpr (std::same_as<T, int16_t> && std::same_as<Wide, int16_t>) {
    if (scaleFactor >= firstEstimatedScale && scaleFactor <= lastEstimatedScale)
      return divideEstimated(src1, src2, dst, len, scaleFactor);
  }
  // 32s quotients are still formed at 32, where they are at most one half and only a directed mode rounds them up.
  constexpr int last = lastQuotientScale<Wide> + (sizeof(T) == 4);
  return divide<Wide>(std::identity{}, src1, src2, dst, len, scaleFactor, last);
}

/// Shorter 16u vectors are divided element by element.
constexpr int estimatedLength = 15;

/// Rounded to nearest 16u quotients at scale factors -4 to 15, where the divisor d = b 2^n and the dividend
/// x = a 2^-n (for n < 0) stay below 2^31 and 2^20: in blocks of eight, the estimate r of 1 / d refined twice with
/// e = 1 - d r, fused, as y = x r (1 + e) (1 + e^2), snapped; which is exact. A zero divisor acts as 2^-16 + 2^-32,
/// which saturates all but 0. The last elements are divided.
Q3_FLATTEN inline ZepsStatus divideEstimatedToNearest(const uint16_t* divisor, const uint16_t* dividend, uint16_t* dst,
                                                      size_t len, int scaleFactor) {
  using V = Vec<float>;
  const float divisorScale = scaleOf<float>(-std::max(scaleFactor, 0)),
              dividendScale = scaleOf<float>(std::min(scaleFactor, 0));
  Mask<V> zeros{};
  const auto quotient = [&zeros, divisorScale, dividendScale](V b, V a) {
    const Mask<V> isZero = b == 0;
    zeros |= isZero;
    const V d = isZero ? splat<V>(0x1p-16f + 0x1p-32f) : b * divisorScale, x = a * dividendScale;
    const V r = _mm256_rcp_ps(d), e = fnmadd(d, r, splat<V>(1)), first = r * x, second = fmadd(e, first, first);
    return snapped(fmadd(e * e, second, second));
  };
  const size_t blocks = len / viaFloatLanes * viaFloatLanes;
  mapUpward<viaFloatLanes>(viaFloat<float, uint16_t>(quotient), dst, blocks, divisor, dividend);
  const ZepsStatus rest = divide<uint16_t>(RoundIn<RoundNear>{}, divisor + blocks, dividend + blocks, dst + blocks,
                                           len - blocks, scaleFactor, bitsOf<uint16_t>);
  return any(zeros) ? StatusDivByZeroWarning : rest;
}

template <std::integral T>
ZepsStatus checkedDivRound(const T* src1, const T* src2, T* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  if (auto error = check(len, src1, src2, dst)) return error;
  if (uint32_t(mode) > RoundFin) return StatusRoundModeUnsupported;
  if (scaleFactor < leastQuotientScale<T>) return saturatedQuotients(src1, src2, dst, len);
  // Above 8 and 16 every quotient is below one half, and rounds to 0 in every mode.
  if (scaleFactor > bitsOf<T>) return saturatedQuotients<true>(src1, src2, dst, len);
  // RoundFin takes -32768 / 2^16 to -1, so signed quotients last one factor longer here.
  const auto run = [=](auto round) { return divide<T>(round, src1, src2, dst, len, scaleFactor, bitsOf<T>); };
  // A call that has to set the rounding control loads the caller's whole word back, flags and all.
  if (mode == RoundZero)
    return withMxcsr(mxcsr::towardZero, mxcsr::rounding, [=] { return run(RoundIn<RoundZero>{}); });
  if (mode == RoundNear) {
    if constexpr (std::same_as<T, uint16_t>) {
      if (len >= estimatedLength && scaleFactor >= -4 && scaleFactor <= 15) {
        return withMxcsr(mxcsr::toNearest, mxcsr::rounding,
                         [=] { return divideEstimatedToNearest(src1, src2, dst, len, scaleFactor); });
      }
    }
    return withMxcsr(mxcsr::toNearest, mxcsr::rounding, [=] { return run(RoundIn<RoundNear>{}); });
  }
  return run(RoundIn<RoundFin>{});
}

/// val / x in blocks of eight from the estimate r of 1 / x refined twice without fused operations, with
/// e = 1 - x r, as q0 = val r, q1 = q0 + e q0 and q1 + e^2 q1; the last elements are divided. Quotients that are not
/// exact halves come out exactly rounded; an exact half goes the way of the estimate. A zero element gives 65535.
Q3_FLATTEN inline ZepsStatus divideEstimatedInto(const uint16_t* src, uint16_t val, uint16_t* dst, size_t len) {
  using V = Vec<float>;
  Mask<V> zeros{};
  const auto quotient = [&zeros, v = float(val)](V x) {
    const Mask<V> isZero = x == 0;
    zeros |= isZero;
    const V divisor = isZero ? splat<V>(1) : x, r = _mm256_rcp_ps(divisor), e = 1 - divisor * r;
    const V first = v * r, second = first + e * first;
    return isZero ? splat<V>(maxOf<uint16_t>) : second + e * e * second;
  };
  const size_t blocks = len / viaFloatLanes * viaFloatLanes;
  mapUpward<viaFloatLanes>(viaFloat<float, uint16_t>(quotient), dst, blocks, src);
  const ZepsStatus rest = divideIn(1.0f, std::identity{}, src + blocks, Constant{val}, dst + blocks, len - blocks);
  return any(zeros) ? StatusDivByZeroWarning : rest;
}

inline ZepsStatus checkedDivCRev(const uint16_t* src, uint16_t val, uint16_t* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  // A val of 0 gives 0 everywhere, zero elements included.
  if (val == 0) return divideIn(1.0f, std::identity{}, src, Constant{val}, dst, len);
  return divideEstimatedInto(src, val, dst, len);
}

/// Multiplies by the reciprocal, rounded to F, which decides the exact halves.
template <std::floating_point F, class T>
Q3_FLATTEN ZepsStatus divideByReciprocal(const T* src, T val, T* dst, size_t len, int scaleFactor) {
  const F reciprocal = limitedScale<F>(scaleFactor, -2 * bitsOf<T>, lastQuotientScale<T>) / val;
  map<viaFloatLanes>(viaFloat<F, T>([reciprocal](Vec<F> x) { return x * reciprocal; }), dst, len, src);
  return StatusOk;
}

template <std::integral T>
ZepsStatus checkedDivC(const T* src, T val, T* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  if (val == 0) return StatusDivideByZero;
  if (scaleFactor < leastQuotientScale<T>) return saturatedQuotients(Constant{val}, src, dst, len);
  // Above these every quotient is at most one half, and the source is not read.
  if (scaleFactor > lastQuotientScale<T>) {
    zero(dst, len);
    return StatusOk;
  }
  if constexpr (std::same_as<T, uint8_t>) return divide<T>(std::identity{}, Constant{val}, src, dst, len, scaleFactor);
  else if constexpr (std::same_as<T, int16_t>) return divideByReciprocal<float>(src, val, dst, len, scaleFactor);
  else if (val == 1) return checkedMulC(src, val, dst, len, scaleFactor);
  else return divideByReciprocal<double>(src, val, dst, len, scaleFactor);
}

/// pairSums() as doubles. The negated sums do not wrap.
Q3_INLINE Halves<Vec<double>> exactPairSums(Vec<int16_t> a, Vec<int16_t> b) {
  return both(std::negate{}, toDoubles(wrappingSub(Vec<int32_t>{}, pairSums(a, b))));
}

/// dividend * conj(divisor), which is exact, times the rounded scale / |divisor|^2. The divisor may be a Constant.
template <class Divisor>
Q3_FLATTEN ZepsStatus divideComplex(Divisor divisor, const ZepsComplex16s* dividend, ZepsComplex16s* dst, size_t len,
                                    int scaleFactor, int last) {
  using V = Vec<double>;
  const V scale = splat(limitedScale<double>(scaleFactor, -46, last));
  Vec<int32_t> zeros{};
  const auto quotient = [&zeros, scale](Vec<int16_t> b, Vec<int16_t> a) {
    zeros |= as<int32_t>(b) == 0;
    // The numerators of a zero divisor are 0 already.
    const auto factor = both([scale](V norm) { return scale / max(norm, splat(1.0)); }, exactPairSums(b, b));
    const auto part = [factor](Halves<V> numerator) {
      return roundedHalves(both([](V x, V y) { return limited<int16_t>(x * y); }, numerator, factor));
    };
    const auto re = part(exactPairSums(b, a)), im = part(toDoubles(pairDifferences(swapParts(a), b)));
    return as<int16_t>((re & 0xFFFF) | as<int32_t>(as<uint32_t>(im) << 16));
  };
  mapUpward(quotient, dst, len, divisor, dividend);
  return any(zeros) ? StatusDivByZeroWarning : StatusOk;
}

inline ZepsStatus checkedDiv(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                             int scaleFactor) {
  if (auto error = check(len, src1, src2, dst)) return error;
  return divideComplex(src1, src2, dst, len, scaleFactor, 32);
}

inline ZepsStatus checkedDivC(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                              int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  if (val.re == 0 && val.im == 0) return StatusDivideByZero;
  if (scaleFactor > lastQuotientScale<int16_t>) {
    zero(dst, len);
    return StatusOk;
  }
  return divideComplex(Constant{val}, src, dst, len, scaleFactor, lastQuotientScale<int16_t>);
}

}  // namespace q3::arith
