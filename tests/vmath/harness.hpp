// How the tests and the error survey describe, drive and judge a vector-math kernel.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>

#include "support/data.hpp"
#include "vmath/vmath.hpp"

namespace q3::test {

using vmath::Accuracy;

/// The type in which the C library gives the reference for T.
template <class T>
using Wide = std::conditional_t<std::same_as<T, float>, double, long double>;

/// Any kernel as dst[i] = f(first[i], second[i]). One of a single argument ignores `second`.
template <class T>
struct Kernel {
  std::string name;
  Accuracy accuracy;
  std::function<ZepsStatus(const T* first, const T* second, T* dst, int len)> run;
};

/// A mathematical function and the kernels that compute it.
template <class T>
struct Function {
  std::function<Wide<T>(Wide<T>, Wide<T>)> reference;
  std::vector<Kernel<T>> kernels;
  T low = minOf<T>, high = maxOf<T>;  ///< The arguments for which the error bound holds.
  int arguments = 1;
};

template <Accuracy accuracy>
using Level = std::integral_constant<Accuracy, accuracy>;

/// A kernel from run(Level, first, second, dst, len).
template <class T, Accuracy accuracy>
Kernel<T> kernelAt(const std::string& name, auto run) {
  const char* levels[] = {"low", "high", "enhanced"};
  return {name + (sizeof(T) == 4 ? "/float/" : "/double/") + levels[int(accuracy)], accuracy,
          std::bind_front(run, Level<accuracy>{})};
}

template <class T>
std::vector<Kernel<T>> atEachAccuracy(const std::string& name, auto run) {
  return {kernelAt<T, Accuracy::low>(name, run), kernelAt<T, Accuracy::high>(name, run),
          kernelAt<T, Accuracy::enhanced>(name, run)};
}

/// Arguments in the function's range: a quarter of any magnitude, a quarter up to 2^33, and half between 2^-6 and 2^10.
template <class T>
std::vector<T> sampleArguments(const Function<T>& function, size_t len, uint64_t seed) {
  return drawn<T>(len, seed, [&](auto& engine) {
    for (;;) {
      const auto bits = UInt<sizeof(T)>(engine());
      const uint64_t choice = engine();
      T x = std::bit_cast<T>(bits);
      int exponent;
      if (choice % 4 != 0) x = std::ldexp(std::frexp(x, &exponent), int(choice / 4 % (choice % 4 == 1 ? 39 : 16)) - 5);
      if (x >= function.low && x <= function.high) return x;
    }
  });
}

/// In ulp; for Accuracy::enhanced, relative. An infinity counts as the first power of two beyond the finite numbers.
template <class T>
double errorOf(Accuracy accuracy, T actual, Wide<T> expected) {
  using Limits = std::numeric_limits<T>;
  if (std::isnan(actual) || std::isnan(expected)) return std::isnan(actual) && std::isnan(expected) ? 0 : HUGE_VAL;
  constexpr Wide<T> top = Wide<T>{2} / Limits::min() * 2, bottom = Limits::min();
  const Wide<T> distance = std::abs(std::clamp<Wide<T>>(actual, -top, top) - std::clamp(expected, -top, top));
  const Wide<T> size = std::clamp<Wide<T>>(std::abs(expected), bottom, Limits::max());
  if (accuracy == Accuracy::enhanced) return double(distance / size);
  Wide<T> binade = std::bit_cast<double>(std::bit_cast<uint64_t>(double(size)) >> 52 << 52);
  if (binade > size) binade /= 2;
  return double(distance / binade / Limits::epsilon());
}

template <class T>
double errorBound(Accuracy accuracy) {
  if (accuracy == Accuracy::enhanced) return sizeof(T) == 4 ? 0x1p-11 : 0x1p-26;
  return accuracy == Accuracy::low ? 4 : 1;
}

template <class T>
struct WorstError {
  double error = 0;
  T first = 0, second = 0;
};

/// Raises worst[k] to the largest error of the function's kernel k at these arguments.
template <class T>
void measure(const Function<T>& function, const std::vector<T>& first, const std::vector<T>& second,
             std::vector<WorstError<T>>& worst) {
  std::vector<Wide<T>> expected(first.size());
  std::vector<T> actual(first.size());
  for (size_t i = 0; i < first.size(); ++i) expected[i] = function.reference(first[i], second[i]);
  worst.resize(function.kernels.size());
  for (size_t k = 0; k < worst.size(); ++k) {
    function.kernels[k].run(first.data(), second.data(), actual.data(), int(actual.size()));
    for (size_t i = 0; i < first.size(); ++i) {
      const double error = errorOf(function.kernels[k].accuracy, actual[i], expected[i]);
      if (error > worst[k].error) worst[k] = {error, first[i], second[i]};
    }
  }
}

}  // namespace q3::test
