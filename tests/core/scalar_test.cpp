/*
 * Measures the scalar math functions against the long double C library, whose wider significand on
 * x86 lets its result serve as the exact one. The argument lists combine hand-picked edges with
 * seeded random values, and isAccurate judges each result in units in the last place. Functions of
 * two arguments are tried on all pairs within a list.
 */
#include "core/scalar/scalar.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <random>

namespace q3 {
namespace {

constexpr double infinity = INFINITY;

/// Special values, both sides of every change of path, and the angle that lies closest to a multiple of pi / 2.
std::vector<double> edgeArguments() {
  std::vector<double> all = {NAN};
  // Each entry yields itself and its two neighbouring doubles, with both signs. The lower
  // neighbour of infinity is the largest finite double.
  for (double x : {0.0,
                   0x1p-1022,
                   0x1p-124,
                   0x1p-55,
                   0x1p-32,
                   0x1p-29,
                   0x1p-28,
                   0x1p-6,
                   0.5,
                   0.75,
                   1.0,
                   1.501953125,
                   std::numbers::pi / 2,
                   2.0,
                   3.0,
                   std::numbers::pi,
                   64.0,
                   640.0,
                   709.782712893384,
                   740.0,
                   745.2,
                   992.0,
                   1023.0,
                   1024.0,
                   1074.0,
                   12800.0,
                   90112.0,
                   1e15,
                   0x1p53,
                   0x1p56,
                   1e22,
                   0x1p124,
                   6381956970095103 * 0x1p797,
                   infinity})
    for (double near : {std::nextafter(x, 0), x, std::nextafter(x, infinity)}) all.insert(all.end(), {near, -near});
  return all;
}

/// Values of both signs, spread evenly over the binary exponents from low to high.
std::vector<double> randomArguments(int low, int high, size_t count) {
  // Seeding with the count gives the same values on every run.
  std::mt19937_64 random(count);
  std::vector<double> all(count);
  // Drawing the exponent on its own gives small and large magnitudes equal weight. A uniform draw
  // over the whole range would land almost wholly near the top.
  for (double& x : all)
    x = std::ldexp(std::uniform_real_distribution(1.0, 2.0)(random), std::uniform_int_distribution(low, high)(random)) *
        (random() & 1 ? 1 : -1);
  return all;
}

testing::AssertionResult isAccurate(double actual, long double exact, double ulps = 0.55) {
  const auto rounded = double(exact);
  // Zero is tested on exact, not on rounded, so a result that underflows still goes through the
  // tolerance.
  const bool special = !std::isfinite(rounded) || exact == 0;
  // Any NaN matches a NaN, while zeros and infinities must match in every bit, sign included.
  // Otherwise the unit is 2^(exponent - 52), held at 2^-1074 for subnormals: near 1.5 the default
  // allows an error of 0.55 * 2^-52.
  const bool good = std::isnan(rounded) ? std::isnan(actual)
                    : special
                        ? std::bit_cast<uint64_t>(actual) == std::bit_cast<uint64_t>(rounded)
                        : std::abs(actual - exact) <= std::ldexp(1.0L * ulps, std::max(std::ilogb(exact) - 52, -1074));
  if (good) return testing::AssertionSuccess();
  return testing::AssertionFailure() << testing::PrintToString(actual) << " for " << exact;
}

TEST(ScalarMath, FunctionsOfOneArgumentAreAccurateEverywhere) {
  const struct {
    const char* name;
    double (*function)(double);
    long double (*reference)(long double);
  } cases[] = {{"sin", sinOne, sinl}, {"cos", cosOne, cosl},    {"tan", tanOne, tanl},       {"exp", expOne, expl},
               {"log", logOne, logl}, {"sqrt", sqrtOne, sqrtl}, {"floor", floorOne, floorl}, {"fabs", fabsOne, fabsl}};
  for (const auto& arguments : {edgeArguments(), randomArguments(-8, 17, 30000), randomArguments(-1074, 1023, 10000)})
    for (const auto& [name, function, reference] : cases)
      for (double x : arguments) ASSERT_TRUE(isAccurate(function(x), reference(x))) << name << ' ' << x;
}

TEST(ScalarMath, FunctionsOfTwoArgumentsAreAccurateEverywhere) {
  for (const auto& arguments : {edgeArguments(), randomArguments(-6, 9, 300)})
    for (double a : arguments)
      for (double b : arguments) {
        ASSERT_TRUE(isAccurate(powOne(a, b), powl(a, b))) << "pow " << a << ' ' << b;
        ASSERT_TRUE(isAccurate(atan2One(a, b), atan2l(a, b), 1)) << "atan2 " << a << ' ' << b;
      }
}

TEST(ScalarMath, PowersNearOneSurviveHugeExponents) {
  for (double offset : randomArguments(-50, -2, 5000)) {
    // This y puts x^y near 2^1000, so a relative error in the logarithm grows about 693 times in
    // the result. Offsets of at least 2^-50 keep x from rounding to 1, where log2 would be 0.
    const double x = 1 + offset, y = 1000 / std::log2(x);
    ASSERT_TRUE(isAccurate(powOne(x, y), powl(x, y))) << x;
  }
}

}  // namespace
}  // namespace q3
