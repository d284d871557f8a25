// The special cases of the power, and the exponents that have a method of their own.
#include <immintrin.h>

#include "vmath/worked_values.hpp"

namespace q3::test {
namespace {

using namespace vmath;
using enum Accuracy;

constexpr double infinite = inf<double>, nan = quietNan<double>;

/// powx as a function of (src, dst, len).
template <Accuracy accuracy>
auto toThePower(double y) {
  // Captures y by value, so the returned function can outlive this call and has the (src, dst,
  // len) shape that expectWorked drives.
  return [y](const double* src, double* dst, int len) { return powx<double, accuracy>(src, dst, len, y); };
}

TEST(Powx, GivesTheSpecialValuesAtEveryLevel) {
  // An exponent of zero gives 1 even for a NaN, and an exponent of 1 passes a signalling NaN
  // through unquieted. Overflow and underflow raise no status. Odd exponents keep the sign of the
  // base, even in a result of zero: (-2)^-1077 is -0. The largest odd double is 2^53 - 1, so 1e308
  // counts as even and (-1)^1e308 is 1.
  const std::pair<double, std::vector<Worked<double>>> exponents[] = {
      {-0.0, {{nan, 1}, {0, 1}}},
      {1, {{signallingNan<double>, signallingNan<double>}, {-0.0, -0.0}}},
      {2, {{1e200, infinite}, {-3, 9}}},
      {3, {{-2, -8}, {10, 1000}, {-0.0, -0.0}, {-infinite, -infinite}}},
      {-2, {{0, infinite, StatusDomainError}, {1e-200, infinite}, {-0.5, 4}}},
      {-3, {{-0.0, -infinite, StatusDomainError}, {-infinite, -0.0}, {-1, -1}}},
      {2.5,
       {{1, 1},
        {-1, -nan, StatusDomainError},
        {-infinite, infinite},
        {-0.0, 0},
        {signallingNan<double>, quietedNan<double>}}},
      {0.25, {{0x1p-1072, 0x1p-268}}},
      {400, {{10, infinite}, {0.1, 0}}},
      {1022, {{2, 0x1p1022}, {0.5, 0x1p-1022}}},
      {-1025, {{-2, -0x1p-1025}}},
      {-1073, {{-2, -0x1p-1073}}},
      {-1077, {{-2, -0.0}}},
      {0x1p53 - 1, {{-1, -1}, {-2, -infinite}}},
      {1e308, {{1, 1}, {-1, 1}, {-2, infinite}, {1 - 0x1p-53, 0}}},
      {1e-308, {{0x1p-1074, 1}}},
      {infinite, {{1, 1}, {-1, 1}, {0.5, 0}, {-2, infinite}, {0, 0}}},
      {-infinite, {{0.5, infinite}, {2, 0}, {-0.0, infinite, StatusDomainError}}},
      {signallingNan<double>, {{1, 1}, {2, quietedNan<double>}, {-nan, -nan}}},
      // These keep the special values of the root or the reciprocal.
      {0.5, {{-0.0, -0.0}, {-infinite, nan, StatusDomainError}}},
      {1.5, {{-infinite, nan, StatusDomainError}}},
      {-0.5, {{-0.0, -infinite, StatusSingularity}}},
      {-1, {{0, infinite, StatusSingularity}}},
  };
  for (const auto& [y, rows] : exponents) {
    SCOPED_TRACE(y);
    expectWorked(toThePower<low>(y), rows);
    expectWorked(toThePower<high>(y), rows);
    expectWorked(toThePower<enhanced>(y), rows);
  }
}

TEST(Powx, MultipliesOutSmallIntegerPowersBelowHighAccuracy) {
  for (double x : uniform<double>(20, 1, 2)) {
    double product = x;
    for (int n = 2; n <= 9; ++n) {
      // Multiplied from left to right, one rounding per step, so n = 4 means ((x * x) * x) * x.
      // Squaring x * x could differ in the last bit.
      product *= x;
      expectWorked<double>(toThePower<low>(n), {{x, product}});
      expectWorked<double>(toThePower<enhanced>(n), {{x, product}});
    }
  }
}

TEST(Powx, TakesRealCubeRootsOnlyAtEnhancedPerformance) {
  // The double 1.0 / 3 is not exactly a third, so by the strict rule a negative base has no real
  // power, as the other two levels report.
  for (const auto& [y, root] : {std::pair{1.0 / 3, -10.0}, {2.0 / 3, 100.0}, {-1.0 / 3, -0x1.9999999999999p-4}}) {
    expectWorked<double>(toThePower<enhanced>(y), {{-1000, root}});
    expectWorked<double>(toThePower<low>(y), {{-1000, -nan, StatusDomainError}});
    expectWorked<double>(toThePower<high>(y), {{-1000, -nan, StatusDomainError}});
  }
}

TEST(Powx, TellsASubnormalExponentFromZeroInAnyMode) {
  const uint32_t mode = _mm_getcsr();
  // In this mode a floating-point comparison finds 2^-1074 equal to 0. A kernel testing y that way
  // would return 0^0 = 1 instead of 0.
  _mm_setcsr(mode | _MM_DENORMALS_ZERO_ON);
  double value = 0;
  powx<double, high>(&value, &value, 1, 0x1p-1074);
  _mm_setcsr(mode);
  EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace q3::test
