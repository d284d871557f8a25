// Square roots of real, complex and integer elements.
#pragma once

#include "convert/multiplier.hpp"
#include "elementwise/halved_squares.hpp"
#include "elementwise/integer_root.hpp"
#include "elementwise/lanes32.hpp"
#include "elementwise/parts.hpp"
#include "elementwise/quiet.hpp"

namespace q3 {

/// sqrt x = x r (1 + e/2 + 3e^2/8 + ...) with r the processor's estimate of 1 / sqrt x and e = 1 - x r^2, which is
/// NaN for an infinite or NaN x. Within 2 ulp of the correctly rounded root for positive normal x.
Q3_INLINE Vec<float> estimatedRoot(Vec<float> x, Vec<float>& residual) {
  const Vec<float> r = _mm256_rsqrt_ps(x);
  residual = fnmadd(r * x, r, splat(1.0f));
  return fmadd(residual * r, fmadd(residual, splat(0.375f), splat(0.5f)), r) * x;
}

/// The roots of a group of 16 elements. A group that holds anything but positive normal numbers takes the exact
/// roots, and notes its negative elements.
Q3_INLINE Halves<Vec<float>> rootGroup(Halves<Vec<float>> x, Mask<Vec<float>>& negative) {
  Vec<float> lowResidual, highResidual;
  const Halves<Vec<float>> estimated{estimatedRoot(x.low, lowResidual), estimatedRoot(x.high, highResidual)};
  const auto special = [](Vec<float> v, Vec<float> residual) {
    return (toBits(v) < std::bit_cast<int32_t>(0x1p-126f)) | (residual != residual);
  };
  if (!any(special(x.low, lowResidual) | special(x.high, highResidual))) [[likely]]
    return estimated;
  negative |= (x.low < 0) | (x.high < 0);
  return {sqrt(x.low), sqrt(x.high)};
}

inline ZepsStatus squareRoot(const float* src, float* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return withoutTraps(realRootFlags, [=] {
    Mask<Vec<float>> negative{};
    // Groups of 16 from the first element; the last one's missing elements take copies of its last.
    mapUpward<16>([&](Halves<Vec<float>> x) { return rootGroup(x, negative); }, dst, len, src);
    return any(negative) ? StatusSqrtNegative : StatusOk;
  });
}

/// sqrt x for 2^-1022 < x < infinity. With x = m 2^2k and m in [0.5, 2): a Newton step for 1 / sqrt m in single
/// precision from the processor's estimate and one in double, a last one for sqrt m itself, and then 2^k.
Q3_INLINE Vec<double> estimatedRoot(Vec<double> x) {
  const Vec<int64_t> bits = toBits(x);
  const Vec<double> m = as<double>((bits & 0x001FFFFFFFFFFFFF) | 0x3FE0000000000000);
  // The exponents differ by 2k, in the upper words alone.
  const Vec<int64_t> halfExponent = as<int64_t>(as<int32_t>(bits - toBits(m)) >> 1);
  const __m128 narrowM = _mm256_cvtpd_ps(m), r0 = _mm_rsqrt_ps(narrowM);
  const __m128 r1 = (r0 * r0 * narrowM - 3.0f) * (r0 * -0.5f);
  const Vec<double> wideR1 = _mm256_cvtps_pd(r1), r2 = (wideR1 * wideR1 * m - 3) * (wideR1 * -0.5);
  const Vec<double> y = m * r2, root = (r2 * y - 3) * (y * -0.5);
  return as<double>(toBits(root) + halfExponent);
}

/// Groups of four from the first element, each by the estimate unless it holds something else than numbers above
/// 2^-1022; the last 0 to 3 elements exactly. Whether an element was negative.
inline bool rootsOfDoubles(const double* src, double* dst, size_t len) {
  Mask<Vec<double>> negative{};
  const auto group = [&](Vec<double> x) {
    if (all((x > 0x1p-1022) & (x < std::numeric_limits<double>::infinity()))) [[likely]]
      return estimatedRoot(x);
    negative |= x < 0;
    return sqrt(x);
  };
  const auto exact = [&](Vec<double> x) {
    negative |= x < 0;
    return sqrt(x);
  };
  const size_t whole = len / 4 * 4;
  mapUpward(group, dst, whole, src);
  mapUpward(exact, dst + whole, len - whole, src + whole);
  return any(negative);
}

inline ZepsStatus squareRoot(const double* src, double* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return withoutTraps(mxcsr::flags & ~mxcsr::invalidFlag,
                      [=] { return rootsOfDoubles(src, dst, len) ? StatusSqrtNegative : StatusOk; });
}

template <std::integral In, std::integral Out>
ZepsStatus squareRoot(const In* src, Out* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  Vec<int32_t> signs{};
  const auto lanes = [&, root = IntegerRoot(scaleFactor)](Vec<int32_t> x) {
    if constexpr (std::is_signed_v<In>) signs |= x, x = max(x, Vec<int32_t>{});
    return root(x);
  };
  mapUpward([&](auto x) { return inLanes32<Out>(lanes, x); }, dst, len, src);
  return laneBits(signs) ? StatusSqrtNegative : StatusOk;
}

// The principal root of z has the parts t = sqrt((|z| + |re|) / 2) and u = |im| / 2t, neither of which cancels.

template <FloatVector V>
Q3_INLINE V largerRootPart(V re, V im) {
  const V a = re / 2, b = im / 2;
  return sqrt(abs(a) + sqrt(a * a + b * b));
}

/// t as a divisor. It is 0 only for z = 0, where the dividend is 0 too.
template <FloatVector V>
Q3_INLINE V nonzero(V t) {
  return max(splat(std::numeric_limits<Lane<V>>::min()), t);
}

template <FloatVector V>
Q3_INLINE Parts<V> arrangedRoot(V re, V im, V t, V u) {
  const V rootIm = re < 0 ? t : u;
  return {re < 0 ? u : t, im < 0 ? -rootIm : rootIm};
}

/// For parts whose squares stay in the normal range. Each part is within 2 epsilon, and exact whenever it can be.
template <FloatVector V>
Q3_INLINE Parts<V> principalRoot(V re, V im) {
  const V t = largerRootPart(re, im);
  return arrangedRoot(re, im, t, abs(im) / 2 / nonzero(t));
}

/// The roots of eight narrower elements in double precision. narrow() takes Halves of one part.
template <Vector V, class Narrow>
Q3_INLINE Parts<V> widenedRoot(V re, V im, Narrow narrow) {
  const auto [low, high] = both([](auto x, auto y) { return principalRoot(x, y); }, toDoubles(re), toDoubles(im));
  return {narrow(Halves<Vec<double>>{low.re, high.re}), narrow(Halves<Vec<double>>{low.im, high.im})};
}

/// The principal root in single precision, from estimates: with a = re / 2, b = im / 2 and s = a^2 + b^2, one Newton
/// step from the estimate r of 1 / sqrt s gives h = |z| / 2, one from the estimate q of 1 / sqrt(|a| + h) gives q',
/// and t = (|a| + h) q', u = |b| q'. Where s = 0, both parts are 0.
Q3_INLINE Parts<Vec<float>> estimatedComplexRoot(Vec<float> re, Vec<float> im) {
  const Vec<float> a = 0.5f * re, b = 0.5f * im, sum = a * a + b * b;
  const auto zero = sum == 0;
  const Vec<float> s = zero ? splat(3.0f) : sum, r = _mm256_rsqrt_ps(s), g = s * r, h = g * 0.5f * (3 - r * g);
  const Vec<float> c = abs(a) + h, q = _mm256_rsqrt_ps(c), refined = q * 0.5f * (3 - c * q * q);
  const Vec<float> reciprocal = zero ? splat(0.0f) : refined, t = c * reciprocal, u = abs(b) * reciprocal;
  const Vec<float> rootIm = 0 <= re ? u : t;
  return {0 <= re ? t : u, im < 0 ? -rootIm : rootIm};
}

/// Where (|z| / 2)^2 leaves the normal floats, or halving a part rounds it, the estimates fail: there the root comes
/// from double precision.
inline ZepsStatus squareRoot(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  const auto root = [squares = HalvedSquares<float>()](Vec<float> re, Vec<float> im) {
    const auto estimated = [](Vec<float> x, Vec<float> y) { return estimatedComplexRoot(x, y); };
    if (!squares.mayLeave(re, im)) [[likely]]
      return estimated(re, im);
    return eitherRoot(re, im, squares.hold(re, im), estimated, [](Vec<float> x, Vec<float> y) {
      return widenedRoot(x, y, [](auto part) { return toFloating<float>(part); });
    });
  };
  return checkedMapParts(root, src, dst, len);
}

/// The principal root of z from that of z times an even power of two, for the elements outside the formula's range.
/// Next to a finite part above 2^500 or from 2^-200 on, a part below 2^100 or 2^-500 counts as that bound: its square
/// can change the sum only by which way it rounds, and the bound rounds it alike without an underflow. Scaled down, a
/// negative part below 2^-473 has a half that rounds to 0 when rounding upward, and counts as 0; in the other modes
/// that comes to the same. Where the caller flushes subnormal numbers, every part counts as itself.
Q3_INLINE Parts<Vec<double>> rescaledRoot(Vec<double> re, Vec<double> im, bool flushes) {
  const Vec<double> size = max(abs(re), abs(im));
  const Vec<double> scale = size > 0x1p500 ? splat(0x1p-300) : size < 0x1p-200 ? splat(0x1p300) : splat(1.0);
  const Vec<double> unscale = as<double>(2 * toBits(splat(1.0)) - toBits(scale));
  const auto finite = (size < std::numeric_limits<double>::infinity()) & (flushes ? 0 : -1);
  const auto scaledDown = finite & (size > 0x1p500);
  const Vec<double> least = scaledDown                      ? splat(0x1p100)
                            : (finite & (size >= 0x1p-200)) ? splat(0x1p-500)
                                                            : Vec<double>{};
  const Vec<double> vanishing = scaledDown ? splat(-0x1p-473) : Vec<double>{};
  const auto lifted = [=](Vec<double> part) {
    return onlyWhere(~((part < 0) & (part > vanishing)), onlyWhere((abs(part) < least) & (part != 0), least, part));
  };
  const Vec<double> t = largerRootPart(lifted(re) * (scale * scale), lifted(im) * (scale * scale)) * unscale;
  return arrangedRoot(re, im, t, abs(im) * (0.5 / nonzero(t)));
}

/// A part to twice the precision, high + low, and the power of two that it is to be multiplied by.
struct WidePart {
  Vec<double> high, low, scale;
};

/// The parts t and u as the formula arranges them, each rounded once, with the sign of im on the imaginary one. A
/// zero part is +0, as the formula gives it: the residual of an exact 0 may be -0 when rounding downward, and +0 plus
/// -0 would keep that sign, so a zero low word counts as +0.
Q3_INLINE Parts<Vec<double>> roundedOnce(Vec<double> re, Vec<double> im, WidePart t, WidePart u) {
  const auto swapped = re < 0;
  const auto pick = [=](Vec<double> ifSwapped, Vec<double> otherwise) { return swapped ? ifSwapped : otherwise; };
  const auto low = [=](Vec<double> ifSwapped, Vec<double> otherwise) {
    const Vec<double> part = pick(ifSwapped, otherwise);
    return part == 0 ? Vec<double>{} : part;
  };
  const Vec<double> sign = im < 0 ? splat(-0.0) : Vec<double>{};
  return {(pick(u.high, t.high) + low(u.low, t.low)) * pick(u.scale, t.scale),
          (flipSign(pick(t.high, u.high), sign) + flipSign(low(t.low, u.low), sign)) * pick(t.scale, u.scale)};
}

/// The principal root of z where one part lies below 2^-1021 and the other, q, from 2^-900 on. The small part's square
/// and its ratio to q lie far below the last bit there: with r = sqrt(|q|) for a real q, the parts are a little above
/// r and a little below |im| / 2r, and with r = sqrt(|q| / 2) for an imaginary q, a little above and below r. Each is
/// taken to twice the precision from the residuals of r and of the quotient, and rounded once with its sign; where
/// those residuals are 0, a step far below the last bit settles which way. The quotient is taken on |im| 2^700, which
/// keeps it normal.
Q3_INLINE Parts<Vec<double>> rootBesideTinyPart(Vec<double> re, Vec<double> im) {
  using V = Vec<double>;
  const auto realQ = abs(im) < abs(re);
  const V h = max(abs(re), abs(im)) * (realQ ? splat(1.0) : splat(0.5)), r = sqrt(h), residual = fnmadd(r, r, h);
  const V r1 = residual / (2 * r);
  const auto exact = residual == 0;
  const V step = r * 0x1p-60, tLow = exact ? step : r1;
  const V dividend = onlyWhere(realQ, abs(im)) * 0x1p700, divisor = 2 * r, q = dividend / divisor;
  const V remainder = fnmadd(q, divisor, dividend), correction = (remainder - 2 * q * r1) / divisor;
  const V uHigh = realQ ? q : r, uScale = realQ ? splat(0x1p-700) : splat(1.0);
  const V uLow = realQ ? ((exact & (remainder == 0)) ? -(q * 0x1p-60) : correction) : exact ? -step : r1;
  return roundedOnce(re, im, {r, tLow, splat(1.0)}, {uHigh, uLow, uScale});
}

/// The principal root of z where both parts lie below 2^-900, from z 2^1000: |z|^2, |z|, t = sqrt((|re| + |z|) / 2)
/// and u = |im| / 2t, each to twice the precision from the residuals of its products, root or quotient.
Q3_INLINE Parts<Vec<double>> rootOfTinyParts(Vec<double> re, Vec<double> im) {
  using V = Vec<double>;
  const V x = abs(re) * 0x1p1000, y = abs(im) * 0x1p1000, xx = x * x, yy = y * y, sum = xx + yy;
  const V sumLow = ((max(xx, yy) - sum) + min(xx, yy)) + (fmsub(x, x, xx) + fmsub(y, y, yy));
  const V m = sqrt(sum), mLow = (fnmadd(m, m, sum) + sumLow) / (2 * m);
  const V c = x + m, cLow = ((m - c) + x) + mLow, h = c * 0.5, hLow = cLow * 0.5;
  const V t = sqrt(h), tLow = (fnmadd(t, t, h) + hLow) / (2 * t);
  const V divisor = 2 * t, u = y / divisor, uLow = (fnmadd(u, divisor, y) - 2 * u * tLow) / divisor;
  return roundedOnce(re, im, {t, tLow, splat(0x1p-500)}, {u, uLow, splat(0x1p-500)});
}

/// The wide roots, those of elements with a part that halves inexactly among them. Each way runs on harmless
/// elements in place of those it does not take.
Q3_INLINE Parts<Vec<double>> wideRoot(Vec<double> re, Vec<double> im, bool flushes) {
  using V = Vec<double>;
  const V larger = max(abs(re), abs(im));
  const auto inexact = halvesInexactly(re) | halvesInexactly(im);
  if (!any(inexact)) [[likely]]
    return rescaledRoot(re, im, flushes);
  const auto beside = inexact & (larger >= 0x1p-900) & (larger < std::numeric_limits<double>::infinity());
  const auto tiny = inexact & (larger < 0x1p-900), accurate = beside | tiny;
  const Parts<V> rescaled = rescaledRoot(onlyWhere(~accurate, re), onlyWhere(~accurate, im), flushes);
  const Parts<V> besideTiny = rootBesideTinyPart(onlyWhere(beside, re, splat(1.0)), onlyWhere(beside, im));
  const Parts<V> ofTiny = rootOfTinyParts(onlyWhere(tiny, re, splat(0x1p-1000)), onlyWhere(tiny, im));
  return {beside ? besideTiny.re
          : tiny ? ofTiny.re
                 : rescaled.re,
          beside ? besideTiny.im
          : tiny ? ofTiny.im
                 : rescaled.im};
}

/// With a = re / 2 and b = im / 2: t = sqrt(|a| + sqrt(a^2 + b^2)) and u = |b| (1 / t), wherever the formula holds.
/// There t is 0 only for z = 0, where any divisor gives u = 0, as that of 1 does.
inline ZepsStatus squareRoot(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  const auto root = [squares = HalvedSquares<double>()](Vec<double> re, Vec<double> im) {
    const auto stated = [](Vec<double> x, Vec<double> y) {
      const Vec<double> a = 0.5 * x, b = 0.5 * y, c = abs(a) + sqrt(a * a + b * b), t = sqrt(c);
      return arrangedRoot(x, y, t, abs(b) * (1.0 / nonzero(t)));
    };
    if (!squares.mayLeave(re, im)) [[likely]]
      return stated(re, im);
    return eitherRoot(re, im, squares.hold(re, im), stated,
                      [&](auto x, auto y) { return wideRoot(x, y, squares.flushes()); });
  };
  return checkedMapParts(root, src, dst, len);
}

/// The root rounded to integers. |z| may be rounded first: no part crosses a tie by it. Nor can the float root of such
/// a small integer come near one.
Q3_INLINE Parts<Vec<int32_t>> unscaledRoot(Pairs z) {
  const auto [re, im] = widenedParts(z);
  const auto rootOfHalf = [](Vec<int32_t> x) { return roundToInt32(sqrt(toFloating<float>((x + 1) >> 1))); };
  const Vec<int32_t> modulus = IntegerRoot(0)(dot(z, z)), rootIm = rootOfHalf(modulus - re);
  return {rootOfHalf(modulus + re), im < 0 ? -rootIm : rootIm};
}

/// The root times a power of two, rounded. Single precision settles all but the parts that come close to a tie. The
/// power of two commutes with the rounding of every step, so it joins the last ones, which keeps the work that waits
/// on the roots short. Only at the largest multiplier can a part leave the 32-bit range before it is narrowed.
template <bool largestMultiplier>
Q3_INLINE Parts<Vec<int32_t>> multipliedRoot(Pairs z, float multiplier) {
  const auto limited = [](auto x) { return max(min(x, splat<decltype(x)>(32767)), splat<decltype(x)>(-32768)); };
  const auto [re, im] = widenedParts(z);
  const Vec<float> x = toFloating<float>(re), y = toFloating<float>(im), t = largerRootPart(x, y);
  auto [rootRe, rootIm] = arrangedRoot(x, y, t * multiplier, abs(y) / 2 * multiplier / nonzero(t));
  if constexpr (largestMultiplier) rootRe = limited(rootRe), rootIm = limited(rootIm);
  // A part lies within 2^-21 of itself, and these ends, rounded, a little further out. Rounding is monotonic, so
  // where both ends round alike, so does every value between them.
  const auto below = [](Vec<float> part) { return roundToInt32(part * (1 - 0x1.4p-21f)); };
  const auto above = [](Vec<float> part) { return roundToInt32(part * (1 + 0x1.4p-21f)); };
  const Parts<Vec<int32_t>> rounded{below(rootRe), below(rootIm)};
  if (all((rounded.re == above(rootRe)) & (rounded.im == above(rootIm)))) [[likely]]
    return rounded;
  const auto scaled = [=](Vec<double> part) { return roundToInt32(limited(part * multiplier)); };
  return widenedRoot(re, im, [=](auto part) { return join(scaled(part.low), scaled(part.high)); });
}

inline ZepsStatus squareRoot(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int scaleFactor) {
  const auto run = [=](auto root) {
    const auto op = [=](Pairs z) { return saturate<int16_t>(pairedUp(root(z))); };
    return withMxcsr(mxcsr::toNearest, mxcsr::rounding, [=] { return checkedMap(op, dst, len, src); });
  };
  if (scaleFactor == 0) return run([](Pairs z) { return unscaledRoot(z); });
  // From 9 on every part is 0, and from -24 down every nonzero part saturates.
  const int n = std::clamp(scaleFactor, -24, 9);
  const float multiplier = multiplierFor<float>(n);
  if (n == -24) return run([=](Pairs z) { return multipliedRoot<true>(z, multiplier); });
  return run([=](Pairs z) { return multipliedRoot<false>(z, multiplier); });
}

}  // namespace q3
