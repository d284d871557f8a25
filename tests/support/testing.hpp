// What every test includes. Tests live in namespace q3::test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>

#include "support/data.hpp"
#include "support/guarded_array.hpp"
#include "support/reference.hpp"
#include "zeps.h"

namespace q3::test {

/// Whether two arrays agree bit for bit. Shows the first element that differs.
template <class T>
testing::AssertionResult sameBits(const std::vector<T>& actual, const std::vector<T>& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " elements, expected " << expected.size();
  }
  for (size_t i = 0; i < actual.size(); ++i) {
    if (std::memcmp(&actual[i], &expected[i], sizeof(T)) == 0) continue;
    return testing::AssertionFailure() << "element " << i << " of " << actual.size() << " is " << exact(actual[i])
                                       << ", expected " << exact(expected[i]);
  }
  return testing::AssertionSuccess();
}

template <class T>
testing::AssertionResult sameBits(const GuardedArray<T>& actual, const std::vector<T>& expected) {
  return sameBits(actual.values(), expected);
}

/// x as rounded, for models of directed rounding: a value that no negation can move into, where it would round the
/// product or sum that gave x the other way.
template <class T>
T rounded(T x) {
  volatile T value = x;
  return value;
}

/// Sets a rounding mode, one of the FE_ modes, for its lifetime.
struct RoundingMode {
  explicit RoundingMode(int mode) { std::fesetround(mode); }
  ~RoundingMode() { std::fesetround(FE_TONEAREST); }
};

}  // namespace q3::test
