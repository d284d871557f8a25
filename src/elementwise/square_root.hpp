// Square roots of real, complex and integer elements.
#pragma once

#include "convert/multiplier.hpp"
#include "elementwise/integer_root.hpp"
#include "elementwise/lanes32.hpp"
#include "elementwise/parts.hpp"
#include "elementwise/quiet.hpp"

namespace q3 {

template <std::floating_point T>
ZepsStatus squareRoot(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return withoutTraps(mxcsr::flags & ~mxcsr::invalidFlag, [=] {
    Mask<Vec<T>> negative{};
    const auto root = [&](Vec<T> x) {
      negative |= x < 0;
      return sqrt(x);
    };
    mapUpward(root, dst, len, src);
    return any(negative) ? StatusSqrtNegative : StatusOk;
  });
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

inline ZepsStatus squareRoot(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  const auto narrow = [](auto part) { return toFloating<float>(part); };
  return checkedMapParts([=](Vec<float> re, Vec<float> im) { return widenedRoot(re, im, narrow); }, src, dst, len);
}

inline ZepsStatus squareRoot(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  const auto root = [](Vec<double> re, Vec<double> im) {
    // Where the squares would leave the normal range, t comes from z times an even power of two.
    const Vec<double> size = max(abs(re), abs(im));
    const Vec<double> scale = size > 0x1p500 ? splat(0x1p-300) : size < 0x1p-500 ? splat(0x1p300) : splat(1.0);
    const Vec<double> unscale = as<double>(2 * toBits(splat(1.0)) - toBits(scale));
    const Vec<double> t = largerRootPart(re * (scale * scale), im * (scale * scale)) * unscale;
    return arrangedRoot(re, im, t, abs(im) * (0.5 / nonzero(t)));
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
