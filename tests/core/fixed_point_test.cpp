/*
 * Checks fixed-point constants, functions and rounding in two ways: against double results from
 * the C library, and through identities that reach digits a double cannot hold. Agreement at full
 * width is judged by one absolute tolerance.
 */
#include "core/scalar/fixed_point.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/scalar/inverse_two_pi.hpp"

namespace q3::wide {
namespace {

bool agree(Fixed a, Fixed b) { return abs(a - b) < ldexp(Fixed(1), -175); }

TEST(FixedPoint, ConstantsHaveTheirPublishedDigits) {
  EXPECT_TRUE(agree(pi, 3 + Fixed::fraction(0x243F6A8885A308D3, 0x13198A2E03707344, 0xA4093822299F31D0)));
  EXPECT_TRUE(agree(ln2, Fixed::fraction(0xB17217F7D1CF79AB, 0xC9E3B39803F2F6AF, 0x40F343267298B62D)));
  // 1/pi divided by 16 is 1/(2 pi) moved three bits right, so the 64-bit windows start at -3, 61
  // and 125.
  EXPECT_TRUE(
      agree(ldexp(inversePi, -4), Fixed::fraction(inverseTwoPiBits(-3), inverseTwoPiBits(61), inverseTwoPiBits(125))));
}

TEST(FixedPoint, FunctionsMatchTheCLibraryAndInvertEachOtherAtFullWidth) {
  for (double x = 0.01; x < 7; x *= 1.07) {
    SCOPED_TRACE(x);
    EXPECT_DOUBLE_EQ(to(wide::sin(-x)), std::sin(-x));
    EXPECT_DOUBLE_EQ(to(wide::cos(x)), std::cos(x));
    EXPECT_DOUBLE_EQ(to(wide::exp(-x)), std::exp(-x));
    EXPECT_DOUBLE_EQ(to(wide::log2(x)), std::log2(x));
    EXPECT_TRUE(agree(exp(wide::log(x)), x));
    EXPECT_TRUE(agree(sin(wide::atan(-x)) / cos(wide::atan(x)), -x));
    EXPECT_TRUE(agree(wide::sqrt(x) * wide::sqrt(x), x));
    EXPECT_TRUE(agree(wide::cbrt(x) * wide::cbrt(x) * wide::cbrt(x), x));
  }
}

TEST(FixedPoint, RoundsExactValuesExactlyAndTiesToEven) {
  EXPECT_EQ(to(cbrt(Fixed(125) / 64), Rounding::towardZero), 1.25);
  EXPECT_EQ(to(sin(pi * 3 / 3)), 0);
  EXPECT_EQ(split(sin(pi / 6)).low, 0);
  EXPECT_EQ(to(Fixed(-4) / 5, Rounding::towardZero), -0x1.9999999999999p-1);
  EXPECT_EQ(to(roundToMultiple(2.5, 0)), 2);
  // With two significant bits, -3.5 ties between -3 and -4, and 4 has the even significand.
  EXPECT_EQ(to(roundToBits(-3.5, 2)), -4);
  // 1 + 2^-24 is a tie between two floats that 2^-100 breaks upward. Rounding to double first
  // would lose it and give 1.
  EXPECT_EQ(to<float>(Fixed(1 + 0x1p-24) + 0x1p-100), 1 + 0x1p-23f);

  constexpr auto powers = tabulatePowersOfTwo<64>([](Fixed power) { return split(power); });
  // Entry 32 of 64 is 2^(32/64), the square root of 2. The low part is negative because high was
  // rounded up.
  EXPECT_EQ(powers[32].high, 0x1.6a09e667f3bcdp0);
  EXPECT_EQ(powers[32].low, -0x1.bdd3413b26456p-54);
}

}  // namespace
}  // namespace q3::wide
