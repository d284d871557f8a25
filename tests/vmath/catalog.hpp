// Every kernel with its reference. catalog_test.cpp tests all that stand here, and worst_errors.cpp surveys them.
#pragma once

#include "vmath/harness.hpp"

namespace q3::test {

template <class T>
void addTrigonometric(std::vector<Function<T>>& functions) {
  // The first parameter carries the accuracy in its type, so a() is a constant that can serve as a
  // template argument. Kernels share one signature with two sources; those of one argument leave
  // the second unnamed.
  auto sines = atEachAccuracy<T>("sin", [](auto a, auto x, auto, T* dst, int len) {  //
    return vmath::sin<T, a()>(x, dst, len);
  });
  auto cosines = atEachAccuracy<T>("cos", [](auto a, auto x, auto, T* dst, int len) {  //
    return vmath::cos<T, a()>(x, dst, len);
  });
  const auto sinesOfPairs = atEachAccuracy<T>("sinCos.sin", [](auto a, auto x, auto, T* dst, int len) {
    // sinCos writes two results, and the unwanted one goes to a temporary that lives until the
    // call returns. The minimum of 1 gives it real storage when len is 0 and keeps a negative len
    // from turning into a huge size.
    return vmath::sinCos<T, a()>(x, dst, std::vector<T>(std::max(len, 1)).data(), len);
  });
  const auto cosinesOfPairs = atEachAccuracy<T>("sinCos.cos", [](auto a, auto x, auto, T* dst, int len) {
    return vmath::sinCos<T, a()>(x, std::vector<T>(std::max(len, 1)).data(), dst, len);
  });
  // The paired kernels join the single ones under one reference, so they are measured on the same
  // arguments.
  sines.insert(sines.end(), sinesOfPairs.begin(), sinesOfPairs.end());
  cosines.insert(cosines.end(), cosinesOfPairs.begin(), cosinesOfPairs.end());
  functions.push_back({[](auto x, auto) { return std::sin(x); }, sines});
  functions.push_back({[](auto x, auto) { return std::cos(x); }, cosines});

  functions.push_back(
      {[](auto x, auto) { return std::atan(x); }, atEachAccuracy<T>("atan", [](auto a, auto x, auto, T* dst, int len) {
         return vmath::atan<T, a()>(x, dst, len);
       })});
  // atan2 takes y first, and the reference keeps that order. Setting arguments to 2 declares that
  // the second source matters.
  functions.push_back(
      {.reference = [](auto y, auto x) { return std::atan2(y, x); },
       .kernels = atEachAccuracy<T>(
           "atan2", [](auto a, auto y, auto x, T* dst, int len) { return vmath::atan2<T, a()>(y, x, dst, len); }),
       .arguments = 2});
}

/// A function of one argument from run(Level, src, dst, len).
template <class T>
Function<T> unary(const std::string& name, auto reference, auto run, T low = minOf<T>, T high = maxOf<T>) {
  // Both lambdas copy what they capture, because the returned Function outlives the parameters of
  // this call.
  return {[=](auto x, auto) { return reference(x); },
          atEachAccuracy<T>(name, [=](auto a, auto x, auto, T* dst, int len) { return run(a, x, dst, len); }), low,
          high};
}

template <class T>
void addExponential(std::vector<Function<T>>& functions) {
  // Wide enough to pass both ends of exp: in single it overflows near 88.7 and vanishes near -104,
  // in double near 709.8 and -745.
  constexpr T end = sizeof(T) == 4 ? 110 : 750;
  functions.push_back(unary<T>(
      "exp", [](auto x) { return std::exp(x); }, [](auto a, auto... args) { return vmath::exp<T, a()>(args...); }, -end,
      end));
  // The range starts at 0, since the logarithm of a negative number is NaN.
  functions.push_back(unary<T>(
      "ln", [](auto x) { return std::log(x); }, [](auto a, auto... args) { return vmath::ln<T, a()>(args...); }, 0));
  if constexpr (std::same_as<T, double>) {
    functions.push_back(unary<T>(
        "sinh", sinhl, [](auto a, auto... args) { return vmath::sinh<T, a()>(args...); }, -end, end));
    functions.push_back(unary<T>(
        "cosh", coshl, [](auto a, auto... args) { return vmath::cosh<T, a()>(args...); }, -end, end));
  }
}

// catalog() picks between the two overloads by the element type of its vector.
inline void addPowers(std::vector<Function<float>>& functions) {
  functions.push_back(unary<float>(
      "cbrt", [](auto x) { return std::cbrt(x); },
      [](auto a, auto... args) { return vmath::cbrt<float, a()>(args...); }));
}

/// The roots and reciprocals are reached through the exponents that select them.
inline void addPowers(std::vector<Function<double>>& functions) {
  // The exponent follows src, dst and len in the call to powx. Fractional exponents start at 0, as
  // a negative base would give NaN; -1 and -3 are whole and start at minOf.
  const auto addFixed = [&](const std::string& name, double y, double low) {
    functions.push_back(unary<double>(
        name, [=](auto x) { return powl(x, y); },
        [=](auto a, auto... args) { return vmath::powx<double, a()>(args..., y); }, low));
  };
  addFixed("sqrt", 0.5, 0);
  addFixed("inverseSqrt", -0.5, 0);
  addFixed("pow3o2", 1.5, 0);
  addFixed("inverse", -1, minOf<double>);
  addFixed("powx(-3)", -3, minOf<double>);
  addFixed("powx(1.01)", 1.01, 0);

  const auto addCubeRoot = [&](const std::string& name, int power) {
    const auto run = [=](auto a, auto x, auto, double* dst, int len) {
      return vmath::powx<double, a()>(x, dst, len, power / 3.0);
    };
    // power / 3.0 is not exactly a third or two thirds in binary, so the reference takes the true
    // cube root first: 8 with power 2 gives 2, then 4. These kernels are listed at the enhanced
    // accuracy alone.
    functions.push_back(
        {[=](auto x, auto) { return powl(cbrtl(x), power); }, {kernelAt<double, Accuracy::enhanced>(name, run)}});
  };
  addCubeRoot("cbrt", 1);
  addCubeRoot("inverseCbrt", -1);
  addCubeRoot("pow2o3", 2);

  // powx takes a single exponent per call, so a varying one means a call per element. The last
  // status other than StatusOk is returned: a warning at element 3 survives good results after it.
  const auto eachWithItsExponent = [](auto a, auto x, auto y, double* dst, int len) {
    ZepsStatus last = StatusOk;
    for (int i = 0; i < len; ++i) {
      if (const ZepsStatus status = vmath::powx<double, a()>(x + i, dst + i, 1, y[i])) last = status;
    }
    return last;
  };
  functions.push_back(
      {.reference = powl, .kernels = atEachAccuracy<double>("powx", eachWithItsExponent), .arguments = 2});

  // Gathers the two sources into complex values before the kernel writes, so dst may be the same
  // array as re.
  const auto ofParts = [](auto a, auto re, auto im, double* dst, int len) {
    std::vector<ZepsComplex64f> z(len);
    for (int i = 0; i < len; ++i) z[i] = {re[i], im[i]};
    return vmath::magnitude<double, a()>(z.data(), dst, len);
  };
  functions.push_back({.reference = hypotl, .kernels = atEachAccuracy<double>("magnitude", ofParts), .arguments = 2});
}

template <class T>
std::vector<Function<T>> catalog() {
  std::vector<Function<T>> functions;
  addTrigonometric(functions);
  addExponential(functions);
  addPowers(functions);
  return functions;
}

}  // namespace q3::test
