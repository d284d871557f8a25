// Tables of arguments whose results are known to the last bit.
#pragma once

#include "support/testing.hpp"
#include "vmath/harness.hpp"

namespace q3::test {

template <class T>
struct Worked {
  T argument, result;
  ZepsStatus status = StatusOk;
};

template <class T>
constexpr T inf = std::numeric_limits<T>::infinity();

/// The positive quiet NaN. The processor's default NaN is its negative.
template <class T>
constexpr T quietNan = std::numeric_limits<T>::quiet_NaN();

/// A NaN with a payload, before and after it is made quiet.
template <class T>
constexpr T signallingNan = std::numeric_limits<T>::signaling_NaN();
template <class T>
constexpr T quietedNan = std::bit_cast<T>(std::bit_cast<UInt<sizeof(T)>>(signallingNan<T>) |
                                          std::bit_cast<UInt<sizeof(T)>>(quietNan<T>));

/// Checks each row, bit for bit, with function(src, dst, len).
template <class T>
void expectWorked(auto function, const std::vector<Worked<T>>& rows) {
  for (const auto [argument, result, status] : rows) {
    std::vector<T> actual(1);
    EXPECT_EQ(function(&argument, actual.data(), 1), status) << "at " << testing::PrintToString(argument);
    EXPECT_TRUE(sameBits(actual, {result})) << std::hexfloat << actual[0] << " for " << result << " at " << argument;
  }
}

using Reference = long double (*)(long double);

template <class T>
T nearestTo(Reference reference, T argument) {
  return T(reference(argument));
}

/// Checks that each argument's result lies the given number of steps further from zero than the correctly rounded one.
template <class T>
void expectUlpsOff(auto function, Reference reference, const std::vector<std::pair<T, int>>& rows) {
  for (const auto& [argument, ulps] : rows) {
    const auto nearest = std::bit_cast<Int<sizeof(T)>>(nearestTo(reference, argument));
    expectWorked<T>(function, {{argument, std::bit_cast<T>(nearest + ulps)}});
  }
}

template <class T>
ZepsStatus statusAt(auto function, T argument) {
  return function(&argument, &argument, 1);
}

}  // namespace q3::test
