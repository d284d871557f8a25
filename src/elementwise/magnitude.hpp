// Magnitudes and power spectra, from one array of complex elements or two arrays of their parts.
#pragma once

#include "convert/convert.hpp"
#include "elementwise/blocks.hpp"
#include "elementwise/integer_root.hpp"
#include "elementwise/parts.hpp"
#include "elementwise/quiet.hpp"
#include "elementwise/square_root.hpp"
#include "vmath/vmath.hpp"

namespace q3 {

/// re^2 + im^2 with both squares rounded.
template <FloatVector V>
Q3_INLINE V sumOfSquares(Halves<V> z) {
  const V low = z.low * z.low, high = z.high * z.high;
  return swapMiddleQuarters(unzip<0>(low, high) + unzip<1>(low, high));
}

template <ComplexElement Z>
ZepsStatus powerSpectrum(Real<Z>* dst, int len, const Z* src) {
  return checkedMap([](auto z) { return sumOfSquares(z); }, dst, len, src);
}

inline ZepsStatus powerSpectrum(float* dst, int len, const float* srcRe, const float* srcIm) {
  return checkedMap([](Vec<float> re, Vec<float> im) { return fmadd(im, im, re * re); }, dst, len, srcRe, srcIm);
}

inline ZepsStatus powerSpectrum(double* dst, int len, const double* srcRe, const double* srcIm) {
  return checkedMap([](Vec<double> re, Vec<double> im) { return re * re + im * im; }, dst, len, srcRe, srcIm);
}

template <class... Source>
ZepsStatus powerSpectrum16s(float* dst, int len, Source... src) {
  return checkedMapPairs([](Pairs z) { return unsignedToFloat(dot(z, z)); }, dst, len, src...);
}

/// Unlike the usual rule, this truncates.
template <class... Source>
ZepsStatus scaledPowerSpectrum(int scaleFactor, int16_t* dst, int len, Source... src) {
  const auto down = splat(std::max(scaleFactor, 0)), up = splat(-std::clamp(scaleFactor, -15, 0));
  const auto power = [=](Pairs z) {
    const auto quotient = as<uint32_t>(_mm256_srlv_epi32(raw(dot(z, z)), raw(down)));
    return as<int32_t>(min(quotient, splat(32767u))) << up;
  };
  return checkedMapPairs(power, dst, len, src...);
}

inline ZepsStatus magnitude(float* dst, int len, const ZepsComplex32f* src) {
  if (auto error = check(len, src, dst)) return error;
  return withMagnitudeFlags([=] { return checkedMap([](auto z) { return sqrt(sumOfSquares(z)); }, dst, len, src); });
}

inline ZepsStatus magnitude(double* dst, int len, const ZepsComplex64f* src) {
  return vmath::magnitude<double, vmath::Accuracy::low>(src, dst, len);
}

template <std::floating_point T>
ZepsStatus magnitude(T* dst, int len, const T* srcRe, const T* srcIm) {
  if (auto error = check(len, srcRe, srcIm, dst)) return error;
  const auto run = [=] {
    return checkedMap([](Vec<T> re, Vec<T> im) { return sqrt(fmadd(re, re, im * im)); }, dst, len, srcRe, srcIm);
  };
  // Doubles leave the control register alone.
  if constexpr (std::same_as<T, float>) return withMagnitudeFlags(run);
  else return run();
}

/// From separate parts with the flags of the other single-precision magnitudes; from complex elements with those of
/// the in-place square root, which takes the roots of their sums.
template <class... Source>
ZepsStatus magnitude16s(float* dst, int len, Source... src) {
  if (auto error = check(len, src..., dst)) return error;
  const auto run = [=] {
    return checkedMapPairs([](Pairs z) { return sqrt(unsignedToFloat(dot(z, z))); }, dst, len, src...);
  };
  if constexpr (sizeof...(Source) == 2) return withMagnitudeFlags(run);
  else return withoutTraps(realRootFlags, run);
}

template <class... Source>
ZepsStatus scaledMagnitude(int scaleFactor, int16_t* dst, int len, Source... src) {
  return checkedMapPairs([root = IntegerRoot(scaleFactor)](Pairs z) { return root(dot(z, z)); }, dst, len, src...);
}

inline ZepsStatus scaledMagnitude(int scaleFactor, int32_t* dst, int len, const ZepsComplex32s* src) {
  if (auto error = check(len, src, dst)) return error;
  forEachBlock<blockLength<double>>(len, [=](size_t at, size_t count) {
    alignas(vectorBytes) double roots[blockLength<double>];
    map([](Vec<int32_t> z) { return sumOfSquares(toDoubles(z)); }, roots, count, src + at);
    rootsOfDoubles(roots, roots, count);
    convert(roots, dst + at, count, RoundNear, scaleFactor);
  });
  return StatusOk;
}

}  // namespace q3
