// Results of the roots, the reciprocals and the magnitude that are known to the last bit.
#include "vmath/worked_values.hpp"

namespace q3::test {
namespace {

using namespace vmath;
using enum Accuracy;

constexpr double infinite = inf<double>, nan = quietNan<double>, tiniest = 0x1p-1074, largest = maxOf<double>;
// A row shared by most tests below: a NaN passes without a status, is quieted and keeps its
// negative sign, even where the function's other results are never negative.
constexpr Worked<double> nanStaysItself = {-signallingNan<double>, -quietedNan<double>};

TEST(Cbrt, GivesTheSpecialValuesOfFloatsAtEveryLevel) {
  for (auto function : {cbrt<float, low>, cbrt<float, high>, cbrt<float, enhanced>}) {
    // Subnormal arguments have normal roots, so they must not be flushed: -2^-147 gives exactly
    // -2^-49, since 147 is divisible by 3. The root of 2^-149 is not a power of two and has to be
    // rounded.
    expectWorked<float>(function, {{-0.0f, -0.0f},
                                   {-0x1p-147f, -0x1p-49f},
                                   {0x1p-149f, 1.1190347e-15f},
                                   {1000, 10},
                                   {-inf<float>, -inf<float>},
                                   {-signallingNan<float>, -quietedNan<float>}});
  }
}

TEST(Cbrt, KeepsTheLastBitsOfEachLevel) {
  constexpr float top = maxOf<float>;
  expectUlpsOff<float>(cbrt<float, low>, cbrtl, {{-8, 0}, {27, -2}, {2, -1}, {0x1p-126f, 0}, {top, 1}});
  expectUlpsOff<float>(cbrt<float, high>, cbrtl, {{-8, 0}, {27, 0}, {2, 0}, {0.75, 0}, {0x1p-126f, 0}, {top, 0}});
  // The counts look large but are small in relative terms: 224 ulp at 2 is 224 * 2^-23, about
  // 2.7e-5, against the 2^-11 this level allows.
  expectUlpsOff<float>(cbrt<float, enhanced>, cbrtl, {{-8, 224}, {27, 118}, {2, 281}, {top, 91}});
  // The value for 1 is off by 2.3e-9, within the relative 2^-26 (1.5e-8) of this level. Exact
  // cubes therefore need not give exact roots, although 1000 does, and so does -2^-1074 with
  // -2^-358.
  expectWorked<double>(cbrt<double, enhanced>, {{1, 1.000000002343774},
                                                {-27, -3.0000000008832344},
                                                {1000, 10},
                                                {-0.0, -0.0},
                                                {-tiniest, -1.7031839360032603e-108},
                                                {-infinite, -infinite},
                                                nanStaysItself});
}

TEST(Cbrt, IsAccurateForSubnormalDoubles) {
  // Ordinary arguments may be off by about 1e-9 at this level, but subnormal ones must agree with
  // cbrtl to the last bit.
  for (double x : uniform<double>(200, 0, 0x1p-1022)) expectUlpsOff<double>(cbrt<double, enhanced>, cbrtl, {{x, 0}});
}

TEST(InverseCbrt, GivesTheWorkedValues) {
  // The root of -8 gives -0.5 with a relative error near 1e-10, and 1000 gives the double just
  // below the one nearest to 0.1. Zero is a singularity with the sign of the argument, and
  // infinity returns a signed zero.
  expectWorked<double>(inverseCbrt<double, enhanced>, {{-8, -0x1.ffffffff11604p-2},
                                                       {27, 0x1.555555554960ep-2},
                                                       {1000, 0x1.9999999999999p-4},
                                                       {0x1p-1022, 0x1.965fea53197e6p340},
                                                       {-tiniest, -0x1p358},
                                                       {0x0.99ed7fbf95219p-1022, 0x1.e177dfdffe5c9p340},
                                                       {-0.0, -infinite, StatusSingularity},
                                                       {-infinite, -0.0},
                                                       nanStaysItself});
}

TEST(Pow2o3, GivesTheWorkedValues) {
  // The power is a square, so -8, -0 and -infinity all give results without a sign. For the
  // largest double, squaring first would overflow; the true result is only near 2^682.67. At the
  // other end, 2^-1074 gives exactly 2^-716.
  expectWorked<double>(pow2o3<double, enhanced>, {{-8, 4.000000006589743},
                                                  {largest, 3.185251336871556e205},
                                                  {0x1p-1022, 7.910967888305012e-206},
                                                  {-tiniest, 0x1p-716},
                                                  {-0.0, 0},
                                                  {-infinite, infinite},
                                                  nanStaysItself});
}

TEST(Sqrt, GivesTheSpecialValuesAtEveryLevel) {
  for (auto function : {sqrt<double, low>, sqrt<double, high>, sqrt<double, enhanced>}) {
    // Negative zero is its own root and no error, but the smallest negative subnormal already is
    // one. The exponents of the two powers of two are even, so their roots are exact.
    expectWorked<double>(function, {{-0.0, -0.0},
                                    {tiniest, 0x1p-537},
                                    {0x1p1022, 0x1p511},
                                    {infinite, infinite},
                                    {-tiniest, nan, StatusDomainError},
                                    {-infinite, nan, StatusDomainError},
                                    nanStaysItself});
  }
}

TEST(Sqrt, IsExactForSquaresAtHighAccuracy) {
  // In steps of a quarter, a root below 100 needs at most 9 bits, its square 18 and its cube 27.
  // All are exact in a double, so any difference is the kernel's own error.
  for (double root = 1; root < 100; root += 0.25) {
    expectWorked<double>(sqrt<double, high>, {{root * root, root}});
    expectWorked<double>(pow3o2<double, high>, {{root * root, root * root * root}});
  }
}

TEST(InverseSqrt, GivesTheSpecialValuesAtEveryLevel) {
  for (auto function : {inverseSqrt<double, low>, inverseSqrt<double, high>, inverseSqrt<double, enhanced>}) {
    // The sign of the NaN is part of the expected bits: -1 gives a positive one, -infinity a
    // negative one. The reciprocal root of the largest double lies 2^-54 above 2^-512 in relative
    // terms and rounds to that power. That of 2^-1074 is exactly 2^537.
    expectWorked<double>(function, {{-0.0, -infinite, StatusSingularity},
                                    {-1, nan, StatusDomainError},
                                    {-infinite, -nan, StatusDomainError},
                                    {infinite, 0},
                                    {tiniest, 0x1p537},
                                    {largest, 0x1p-512},
                                    {0x0.82cf9df583d65p-1022, 0x1.6620ab446f6ecp511},
                                    {0x1.2d035cb7d06e3p1022, 0x1.d82b31d6eb7e1p-512},
                                    nanStaysItself});
  }
}

TEST(Pow3o2, OverflowsAndUnderflowsWithoutWarning) {
  for (auto function : {pow3o2<double, low>, pow3o2<double, high>, pow3o2<double, enhanced>}) {
    // The limit for overflow is 2^(2/3 * 1024), about 2^682.67, and its two neighbours give the
    // largest double and infinity. At the lower end 0x1.ffp-717 still gives 2^-1074 and the next
    // double down gives 0. Between them, 2^-700 gives the subnormal 2^-1050 exactly.
    expectWorked<double>(function, {{-0.0, 0},
                                    {-tiniest, nan, StatusDomainError},
                                    {-infinite, nan, StatusDomainError},
                                    {0x1.965fea53d6e3cp682, largest},
                                    {0x1.965fea53d6e3dp682, infinite},
                                    {0x1p-700, 0x1p-1050},
                                    {0x1.ffp-717, tiniest},
                                    {0x1.fefffffffffffp-717, 0},
                                    nanStaysItself});
  }
}

TEST(Inverse, GivesTheSpecialValuesAtEveryLevel) {
  for (auto function : {inverse<double, low>, inverse<double, high>, inverse<double, enhanced>}) {
    // Only zero raises a status. 1 / 2^-1074 is beyond the largest double and becomes infinity
    // silently, while -2^1023 has a subnormal reciprocal that must not be flushed.
    expectWorked<double>(function, {{-0.0, -infinite, StatusSingularity},
                                    {-infinite, -0.0},
                                    {tiniest, infinite},
                                    {0x1p-1022, 0x1p1022},
                                    {-0x1p1023, -0x1p-1023},
                                    nanStaysItself});
  }
}

TEST(Magnitude, NeitherOverflowsNorUnderflowsOnTheWay) {
  // Multiples of the triangle 3, 4, 5 have exact results, although the squares would overflow at
  // 2^700 and vanish at 2^-1070. For two smallest subnormals the result is 1.41 units, rounded to
  // one. Infinity wins over a quiet NaN, and of two NaNs the signalling one is returned, quieted.
  const struct {
    ZepsComplex64f z;
    double result;
  } rows[] = {{{-0.0, -0.0}, 0},
              {{0x3p700, -0x4p700}, 0x5p700},
              {{0x4p-1070, 0x3p-1070}, 0x5p-1070},
              {{tiniest, tiniest}, tiniest},
              {{1, largest}, largest},
              {{largest, largest}, infinite},
              {{nan, -infinite}, infinite},
              {{infinite, nan}, infinite},
              {{1, signallingNan<double>}, quietedNan<double>},
              {{signallingNan<double>, 1}, quietedNan<double>},
              {{signallingNan<double>, nan}, quietedNan<double>}};
  for (auto function : {magnitude<double, low>, magnitude<double, high>, magnitude<double, enhanced>}) {
    for (const auto& [z, result] : rows) {
      std::vector<double> actual(1);
      // The status is StatusOk for every row, including the one where two finite parts give
      // infinity.
      EXPECT_EQ(function(&z, actual.data(), 1), StatusOk);
      EXPECT_TRUE(sameBits(actual, {result})) << z.re << ", " << z.im;
    }
  }
}

}  // namespace
}  // namespace q3::test
