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

/// The same of elements from loadCrossed(), in element order.
template <FloatVector V>
Q3_INLINE V sumOfCrossedSquares(Halves<V> z) {
  const V low = z.low * z.low, high = z.high * z.high;
  return unzip<0>(low, high) + unzip<1>(low, high);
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

/// sqrt s = s r (1 + e/2 + 3e^2/8) with r the processor's estimate of 1 / sqrt s and e = 1 - s r^2: within 2 ulp for
/// normal s, and nothing for zeros, subnormals and infinities.
Q3_INLINE Vec<float> refinedRoot(Vec<float> s) {
  const Vec<float> r0 = _mm256_rsqrt_ps(s), e = fnmadd(r0, r0 * s, splat(1.0f));
  return s * fmadd(fmadd(e, splat(0.375f), splat(0.5f)), r0 * e, r0);
}

/// The refined roots of a group of sums, or the correctly rounded ones where one of them is below 2.0000000102e-38,
/// infinite or NaN.
template <class... V>
Q3_INLINE void rootsOfSums(V&... s) {
  // As unsigned integers, the bits of an ordinary sum less those of the least one lie below the span up to infinity.
  // Moved by 2^31, both compare as signed integers: one integer step in place of one of two comparisons of floats,
  // and one comparison for the group, of its largest.
  constexpr uint32_t least = std::bit_cast<uint32_t>(0x1.b38fbap-126f),
                     span = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()) - least;
  const auto moved = [](Vec<float> x) { return as<int32_t>(as<uint32_t>(toBits(x)) + ((1u << 31) - least)); };
  const auto largest = [](auto first, auto... rest) {
    ((first = max(first, rest)), ...);
    return first;
  };
  if (all(splat(std::bit_cast<int32_t>(span + (1u << 31))) > largest(moved(s)...))) [[likely]]
    ((s = refinedRoot(s)), ...);
  else ((s = sqrt(s)), ...);
}

/// Takes the roots of `len` sums in place as the square root of floats does for a short group.
inline void rootsInPlace(float* sums, size_t len) {
  Mask<Vec<float>> negative{};
  mapUpward<16>([&](Halves<Vec<float>> x) { return rootGroup(x, negative); }, sums, len, sums);
}

/// fma(im, im, re * re), the sum of the sections that end an array.
template <FloatVector V>
Q3_INLINE V fusedSumOfSquares(Halves<V> z) {
  return fmadd(part<1>(z), part<1>(z), part<0>(z) * part<0>(z));
}

/// Blocks of 16 elements from the first, with rounded squares and refined roots; the rest with the fused sum and the
/// roots of the square root of floats. A subnormal sum keeps its root in either.
inline ZepsStatus magnitude(float* dst, int len, const ZepsComplex32f* src) {
  if (auto error = check(len, src, dst)) return error;
  return withMagnitudeFlags([=] {
    const size_t whole = size_t(len) / 16 * 16, rest = len - whole;
    for (size_t i = 0; i < whole; i += 16) {
      Vec<float> low = sumOfCrossedSquares(loadCrossed(src + i)), high = sumOfCrossedSquares(loadCrossed(src + i + 8));
      rootsOfSums(low, high);
      store(dst + i, low);
      store(dst + i + 8, high);
    }
    map([](Halves<Vec<float>> z) { return fusedSumOfSquares(z); }, dst + whole, rest, src + whole);
    rootsInPlace(dst + whole, rest);
    return StatusOk;
  });
}

inline ZepsStatus magnitude(double* dst, int len, const ZepsComplex64f* src) {
  return vmath::magnitude<double, vmath::Accuracy::low>(src, dst, len);
}

/// Steps of 8 floats or 4 doubles from the first element with fma(re, re, im * im), and the rest with fma(im, im, re *
/// re). Float steps take refined roots, doubles and the rest the roots of the square root functions.
template <std::floating_point T>
ZepsStatus magnitude(T* dst, int len, const T* srcRe, const T* srcIm) {
  if (auto error = check(len, srcRe, srcIm, dst)) return error;
  constexpr size_t step = lanesOf<Vec<T>>;
  const size_t whole = size_t(len) / step * step, rest = len - whole;
  const auto run = [=] {
    mapUpward(
        [](Vec<T> re, Vec<T> im) {
          Vec<T> s = fmadd(re, re, im * im);
          if constexpr (std::same_as<T, float>) rootsOfSums(s);
          else s = sqrt(s);
          return s;
        },
        dst, whole, srcRe, srcIm);
    map([](Vec<T> re, Vec<T> im) { return fmadd(im, im, re * re); }, dst + whole, rest, srcRe + whole, srcIm + whole);
    if constexpr (std::same_as<T, float>) rootsInPlace(dst + whole, rest);
    else rootsOfDoubles(dst + whole, dst + whole, rest);
    return StatusOk;
  };
  // Doubles leave the control register alone.
  if constexpr (std::same_as<T, float>) return withMagnitudeFlags(run);
  else return run();
}

/// re^2 + im^2 exactly, rounded once to a float.
Q3_INLINE Vec<float> exactSumOfSquares(Pairs z) { return unsignedToFloat(dot(z, z)); }

/// From separate parts: blocks of 16 from the first element with fma(re, re, round(im * im)) and refined roots, 0
/// for a zero sum; the rest with the exact sum and the roots of the square root of floats.
inline ZepsStatus magnitude16s(float* dst, int len, const int16_t* srcRe, const int16_t* srcIm) {
  if (auto error = check(len, srcRe, srcIm, dst)) return error;
  return withMagnitudeFlags([=] {
    const size_t whole = size_t(len) / 16 * 16, rest = len - whole;
    const auto root = [](Pairs z) {
      const auto [re, im] = widenedParts(z);
      const Vec<float> x = toFloating<float>(re), y = toFloating<float>(im), s = fmadd(x, x, y * y);
      return s == 0 ? splat(0.0f) : refinedRoot(s);
    };
    checkedMapPairs(root, dst, whole, srcRe, srcIm);
    checkedMapPairs(exactSumOfSquares, dst + whole, rest, srcRe + whole, srcIm + whole);
    rootsInPlace(dst + whole, rest);
    return StatusOk;
  });
}

/// From complex elements, blocks of 1024: in each, the groups of 16 with the exact sum, then the groups of 4 with
/// fma(im, im, round(re * re)), then the last 0 to 3 with both squares rounded; the square root of floats takes the
/// roots of the block. Its flags are those of that square root.
inline ZepsStatus magnitude16s(float* dst, int len, const ZepsComplex16s* src) {
  if (auto error = check(len, src, dst)) return error;
  return withoutTraps(realRootFlags, [=] {
    forEachBlock<1024>(len, [=](size_t at, size_t count) {
      const size_t sixteens = count / 16 * 16, fours = (count - sixteens) / 4 * 4, last = count - sixteens - fours;
      const auto fused = [](Pairs z) {
        const auto [re, im] = widenedParts(z);
        const Vec<float> x = toFloating<float>(re), y = toFloating<float>(im);
        return fmadd(y, y, x * x);
      };
      const auto rounded = [](Pairs z) {
        const auto [re, im] = widenedParts(z);
        const Vec<float> x = toFloating<float>(re), y = toFloating<float>(im);
        return x * x + y * y;
      };
      checkedMapPairs(exactSumOfSquares, dst + at, sixteens, src + at);
      checkedMapPairs(fused, dst + at + sixteens, fours, src + at + sixteens);
      checkedMapPairs(rounded, dst + at + sixteens + fours, last, src + at + sixteens + fours);
      rootsInPlace(dst + at, count);
    });
    return StatusOk;
  });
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
