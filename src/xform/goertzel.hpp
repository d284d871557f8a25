// One value of the Fourier transform at any frequency.
#pragma once

#include <algorithm>
#include <array>
#include <numbers>

#include "core/check.hpp"
#include "simd/cast.hpp"
#include "simd/complex.hpp"
#include "vmath/vmath.hpp"
#include "xform/pairs.hpp"

namespace q3::xform {

/// The cosine and the sine of an angle.
template <class T>
struct Angle {
  T c, s;
};

template <vmath::Accuracy accuracy>
Angle<double> angleOf(double frequency) {
  const double w = frequency * (2 * std::numbers::pi);
  Angle<double> angle;
  vmath::sinCos<double, accuracy>(&w, &angle.s, &angle.c, 1);
  return angle;
}

/// The recurrence s[n] = x[n] + 2 cos(w) s[n-1] - s[n-2], then e^(iw) s[N-1] - s[N-2].
template <class E>
ZepsComplex64f goertzelRecurrence(const E* src, size_t len, Angle<double> w) {
  using V = std::conditional_t<ComplexElement<E>, Vec<double, 2>, double>;
  const V twoCos = (w.c + w.c) - V{};
  V s1{}, s2{};
#pragma GCC unroll 8
  for (size_t n = 0; n < len; ++n) s2 = std::exchange(s1, fmadd(twoCos, s1, loadAs<V>(src + n) - s2));
  if constexpr (ComplexElement<E>) {
    return {fnmadd(w.s, s1[1], fmsub(w.c, s1[0], s2[0])), fmadd(w.s, s1[0], fmsub(w.c, s1[1], s2[1]))};
  } else {
    return {fmsub(w.c, s1, s2), w.s * s1};
  }
}

/// The imaginary part that real samples get in single precision.
inline constexpr float imaginaryOffset = 1.0e-7f;

/// Four samples as real and imaginary parts.
template <class E>
Q3_INLINE Pairs<Vec<float, 4>> loadGroup(const E* from) {
  using V = Vec<float, 4>;
  if constexpr (std::same_as<E, ZepsComplex32f>) {
    return loadPairs<V>(asReals(from));
  } else if constexpr (std::same_as<E, ZepsComplex16s>) {
    const Vec<float> parts = toFloating<float>(load<4>(from));
    return {unzip<0>(half<0>(parts), half<1>(parts)), unzip<1>(half<0>(parts), half<1>(parts))};
  } else {
    return {__builtin_convertvector(load<4>(from), V), splat<V>(imaginaryOffset)};
  }
}

/// a e^(-iw) + x, all fused.
template <class V>
Q3_INLINE Pairs<V> hornerStep(Pairs<V> a, Angle<V> w, Pairs<V> x) {
  return {fmadd(w.s, a.second, fmadd(w.c, a.first, x.first)), fnmadd(w.s, a.first, fmadd(w.c, a.second, x.second))};
}

/// The angles w, 2w, 3w and 4w, at their own index.
inline std::array<Angle<float>, 5> multiplesOf(Angle<double> w) {
  const auto [c, s] = w;
  const double c2 = 2 * c * c - 1, s2 = 2 * c * s;
  const auto rounded = [](double cosine, double sine) { return Angle<float>{float(cosine), float(sine)}; };
  return {rounded(1, 0), rounded(c, s), rounded(c2, s2), rounded((4 * (c * c) - 3) * c, (3 - 4 * (s * s)) * s),
          rounded(fmsub(c2, 2 * c2, 1.0), 2 * c2 * s2)};
}

/// The sum of x[n] e^(-iwn), by Horner's rule in e^(-4iw) on four interleaved branches. The len % 4 leading samples
/// join at the end.
template <class E>
ZepsComplex32f goertzelHorner(const E* src, size_t len, Angle<double> angle) {
  using V = Vec<float, 4>;
  using Z = Pairs<float>;
  const auto w = multiplesOf(angle);
  Pairs<V> branches{};
  for (size_t end = len; end >= 4; end -= 4) {
    branches = hornerStep(branches, {splat<V>(w[4].c), splat<V>(w[4].s)}, loadGroup(src + end - 4));
  }

  const auto branch = [&](int k) { return Z{branches.first[k], branches.second[k]}; };
  const auto sample = [&](int n, float imaginary = 0) {
    const E x = read(src + n);
    if constexpr (ComplexElement<E>) return Z{float(x.re), float(x.im)};
    else return Z{float(x), imaginary};
  };
  // Branch k times e^(-iw steps).
  const auto turned = [&](int k, int steps) {
    const auto [re, im] = branch(k);
    const auto [c, s] = w[steps];
    return Z{fmadd(s, im, c * re), fnmadd(s, re, c * im)};
  };
  // One more step of branch k, unfused, that takes in sample n; then times e^(-iwn).
  const auto extended = [&](int k, int n) {
    const Z a = branch(k), x = sample(n, std::same_as<E, float> ? imaginaryOffset : 0);
    const float re = w[4].c * a.first + x.first + w[4].s * a.second;
    const float im = w[4].c * a.second + x.second - w[4].s * a.first;
    const auto [c, s] = w[n];
    return n == 0 ? Z{re, im} : Z{fmadd(c, re, s * im), fmsub(c, im, s * re)};
  };
  const auto sum = [](Z a, Z b, Z c, Z d) {
    return ZepsComplex32f{(a.first + b.first) + (c.first + d.first), (a.second + b.second) + (c.second + d.second)};
  };

  if (len % 4 == 0) return sum(branch(0), turned(2, 2), turned(1, 1), turned(3, 3));
  if (len % 4 == 2) return sum(extended(2, 0), turned(0, 2), extended(3, 1), turned(1, 3));
  if (len % 4 == 3) return sum(extended(2, 1), turned(0, 3), extended(3, 2), hornerStep(branch(1), w[4], sample(0)));
  const ZepsComplex32f rest = sum(turned(0, 1), turned(2, 3), turned(1, 2), turned(3, 4));
  return {rest.re + sample(0).first, rest.im + sample(0).second};
}

/// saturate(round(x * 2^-scaleFactor)) in any rounding mode. NaN gives 32767.
inline int16_t scaledToShort(float x, int scaleFactor) {
  x *= std::bit_cast<float>((127 - std::clamp(scaleFactor, -127, 126)) << 23);
  const float limited = x < 32767 ? std::max(x, -32768.0f) : 32767;
  return int16_t(_mm_cvtss_f32(_mm_round_ps(_mm_set_ss(limited), _MM_FROUND_TO_NEAREST_INT)));
}

template <class E>
ZepsStatus goertzel(const E* src, int len, Complex<Real<E>>* value, double frequency, int scaleFactor = 0) {
  using enum vmath::Accuracy;
  if (auto error = check(len, src, value)) return error;
  if (frequency < 0 || frequency >= 1) return StatusBadRelFrequency;
  if constexpr (std::same_as<Real<E>, double>) {
    write(value, goertzelRecurrence(src, len, angleOf<high>(frequency)));
  } else if constexpr (std::same_as<Real<E>, float>) {
    write(value, goertzelHorner(src, len, angleOf<low>(frequency)));
  } else {
    const auto [re, im] = goertzelHorner(src, len, angleOf<enhanced>(frequency));
    write(value, {scaledToShort(re, scaleFactor), scaledToShort(im, scaleFactor)});
  }
  return StatusOk;
}

}  // namespace q3::xform
