// What the tests of the conversions share.
#pragma once

#include <cfenv>
#include <cmath>

#include "core/fp_control.hpp"
#include "support/testing.hpp"

namespace q3::test {

constexpr ZepsRoundMode allModes[] = {RoundZero, RoundNear, RoundFin};

/// v rounded by the mode and limited to low..high. A long double holds every value on the way exactly.
inline long double roundedWithin(long double v, ZepsRoundMode mode, long double low, long double high) {
  v = std::clamp(v, low, high);
  return mode == RoundZero ? std::trunc(v) : mode == RoundNear ? std::nearbyint(v) : std::round(v);
}

/// Every value of an 8-bit or 16-bit type, or a mixture of a wider one.
template <class T>
std::vector<T> testValues() {
  if constexpr (sizeof(T) > 2) return extremesAndNoise<T>(3001);
  else return drawn<T>(size_t{1} << bitsOf<T>, 0, [next = std::make_shared<int>()](auto&) { return ++*next; });
}

/// The low three bytes of each value.
template <class T>
std::vector<uint8_t> triples(const std::vector<T>& values) {
  std::vector<uint8_t> bytes;
  for (T v : values) bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
  return bytes;
}

/// Whether call(src, dst, len, option...) gives `expected`, on all `len` elements and on short stretches.
template <class From, class To, class Call, class... Option>
testing::AssertionResult converts(Call call, int len, const std::vector<From>& values, const std::vector<To>& expected,
                                  Option... option) {
  for (int count : {len, 1, 3, 7, 9, 31, 33}) {
    const auto tail = [=](const auto& all) { return std::vector(all.end() - all.size() / len * count, all.end()); };
    const Placement placement{count == 9 ? 1 : Placement::atPageEnd};
    const GuardedArray<From> src(tail(values), placement);
    const GuardedArray<To> dst(tail(expected).size(), placement);
    if (call(src, dst, count, option...) != StatusOk) return testing::AssertionFailure() << "refused";
    if (auto same = sameBits(dst, tail(expected)); !same) return same;
  }
  return testing::AssertionSuccess();
}

/// The same for the usual case of one array element for each value, with results given by rule(value).
template <class From, class To, class Length, class... Option, class Rule>
testing::AssertionResult follows(Rule rule, const std::vector<From>& values,
                                 ZepsStatus call(const From*, To*, Length, Option...),
                                 std::type_identity_t<Option>... option) {
  return converts(call, values.size(), values, mapped([&](From x) { return To(rule(x)); }, values), option...);
}

}  // namespace q3::test
