// Every kernel with its reference. catalog_test.cpp tests all that stand here, and worst_errors.cpp surveys them.
#pragma once

#include "vmath/harness.hpp"

namespace q3::test {

template <class T>
void addTrigonometric(std::vector<Function<T>>& functions) {
  auto sines = atEachAccuracy<T>("sin", [](auto a, auto x, auto, T* dst, int len) {  //
    return vmath::sin<T, a()>(x, dst, len);
  });
  auto cosines = atEachAccuracy<T>("cos", [](auto a, auto x, auto, T* dst, int len) {  //
    return vmath::cos<T, a()>(x, dst, len);
  });
  const auto sinesOfPairs = atEachAccuracy<T>("sinCos.sin", [](auto a, auto x, auto, T* dst, int len) {
    return vmath::sinCos<T, a()>(x, dst, std::vector<T>(std::max(len, 1)).data(), len);
  });
  const auto cosinesOfPairs = atEachAccuracy<T>("sinCos.cos", [](auto a, auto x, auto, T* dst, int len) {
    return vmath::sinCos<T, a()>(x, std::vector<T>(std::max(len, 1)).data(), dst, len);
  });
  sines.insert(sines.end(), sinesOfPairs.begin(), sinesOfPairs.end());
  cosines.insert(cosines.end(), cosinesOfPairs.begin(), cosinesOfPairs.end());
  functions.push_back({[](auto x, auto) { return std::sin(x); }, sines});
  functions.push_back({[](auto x, auto) { return std::cos(x); }, cosines});

  functions.push_back(
      {[](auto x, auto) { return std::atan(x); }, atEachAccuracy<T>("atan", [](auto a, auto x, auto, T* dst, int len) {
         return vmath::atan<T, a()>(x, dst, len);
       })});
  functions.push_back(
      {.reference = [](auto y, auto x) { return std::atan2(y, x); },
       .kernels = atEachAccuracy<T>(
           "atan2", [](auto a, auto y, auto x, T* dst, int len) { return vmath::atan2<T, a()>(y, x, dst, len); }),
       .arguments = 2});
}

template <class T>
std::vector<Function<T>> catalog() {
  std::vector<Function<T>> functions;
  addTrigonometric(functions);
  return functions;
}

}  // namespace q3::test
