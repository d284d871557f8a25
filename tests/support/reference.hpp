// Slow and obviously right. Nothing here shares code with the library.
#pragma once

#include <complex>
#include <vector>

#include "simd/element.hpp"

namespace q3::test {

/// saturate(round(v * 2^-scaleFactor)), one bit at a time.
template <class Out>
Out exactScaled(Int128 v, int scaleFactor, ZepsRoundMode mode = RoundNear) {
  UInt128 magnitude = v < 0 ? -UInt128(v) : v;
  for (int n = scaleFactor; n < 0 && magnitude != 0 && magnitude >> 100 == 0; ++n) magnitude *= 2;
  bool half = false, beyondHalf = false;
  for (int n = scaleFactor; n > 0 && (magnitude != 0 || half); --n) {
    beyondHalf |= half;
    half = magnitude % 2;
    magnitude /= 2;
  }
  if (half && mode != RoundZero && (mode != RoundNear || beyondHalf || magnitude % 2)) ++magnitude;
  const Int128 result = v < 0 ? -Int128(magnitude) : Int128(magnitude);
  return result < minOf<Out> ? minOf<Out> : result > maxOf<Out> ? maxOf<Out> : Out(result);
}

/// op(first[i], more[i]...) for each i.
template <class Op, class T, class... More>
auto mapped(Op op, const std::vector<T>& first, const More&... more) {
  std::vector<decltype(op(first[0], more[0]...))> results;
  for (size_t i = 0; i < first.size(); ++i) results.push_back(op(first[i], more[i]...));
  return results;
}

using ExactComplex = std::complex<long double>;

/// An element as long double or ExactComplex.
template <class T>
auto exact(T x) {
  if constexpr (ComplexElement<T>) return ExactComplex(x.re, x.im);
  else return static_cast<long double>(x);
}

template <class T>
auto exact(const std::vector<T>& values) {
  return mapped([](T x) { return exact(x); }, values);
}

/// |actual - expected| / |expected| over whole vectors.
template <class T, class Exact>
double relativeRmsError(const std::vector<T>& actual, const std::vector<Exact>& expected) {
  long double error = 0, power = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    error += std::norm(exact(actual.at(i)) - expected[i]);
    power += std::norm(expected[i]);
  }
  return error == 0 ? 0 : double(std::sqrt(error / power));
}

/// The distance from `expected` in units of T's last place there.
template <std::floating_point T>
double ulpError(T actual, long double expected) {
  using Limits = std::numeric_limits<T>;
  const int exponent = std::max(std::ilogb(expected), Limits::min_exponent - 1);
  return double(std::abs(std::ldexp(actual - expected, Limits::digits - 1 - exponent)));
}

}  // namespace q3::test
