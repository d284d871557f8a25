#include "vmath/pow_scalar.hpp"

#include "core/scalar/scalar.hpp"
#include "vmath/log_table.hpp"

namespace q3::vmath {
namespace {

/// The reciprocal of `point` times `factor`, and -log2 of what that leaves without the factor, less `octaves`.
constexpr LogRow levelRow(double point, double factor, int bits, int octaves = 0) {
  const Fixed reciprocal = roundToBits(Fixed(factor) / point, bits), exact = -log2(reciprocal / factor) - octaves;
  const auto [hi, lo] = hiLo(exact, roundToMultiple(exact, -42));
  return {to(reciprocal), hi, lo};
}

// Three levels bring a significand ever closer to 1. From its middle row on, the first counts it as halved. The upper
// rows of the others are for numbers just below 1, whose bits weigh half as much.
constexpr int firstHalvingRow = 16;
constexpr auto firstLevel = tabulate<33>([](int j) { return levelRow(1 + j / 32.0, 1, 15, j >= firstHalvingRow); });
constexpr auto secondLevel =
    tabulate<33>([](int j) { return levelRow(1 + (j <= 14 ? j * 0x1p-9 : (j - 32) * 0x1p-10), 1, 15); });
constexpr auto thirdLevel =
    tabulate<129>([](int j) { return levelRow(1 + (j <= 60 ? j * 0x1p-15 : (j - 128) * 0x1p-16), shortLog2OfE, 23); });

/// The `width` bits of m that end at the given binary place, rounded up by the next bit.
int rowOf(double m, int place, int width) { return int((patternOf(m) >> (51 - place)) % (2 << width) + 1) / 2; }

/// log2 |x|, for a finite x that is not zero.
DoubleDouble log2Of(double x) {
  constexpr std::array series = {0x1.9c3a6966457e8p-24, -0x1.62e4346694107p-2, 0x1.47fd462b6dee1p-3,
                                 -0x1.550472a9012d8p-4};
  const auto [m, exponent] = unscale(x);
  const int firstRow = rowOf(m, 5, 5);
  const LogRow a = firstLevel[firstRow];
  const double m1 = m * a.reciprocal;
  const LogRow b = secondLevel[rowOf(m1, 9, 5)];
  const double m2 = m1 * b.reciprocal;
  const LogRow c = thirdLevel[rowOf(m2, 15, 7)];
  const double m3 = m2 * c.reciprocal;

  const double uHi = m3 - shortLog2OfE, uLo = fma(a.reciprocal * b.reciprocal * c.reciprocal, m, -m3), u = uHi + uLo;
  const DoubleDouble linear = fastTwoSum(((exponent + (firstRow >= firstHalvingRow) + a.hi) + b.hi) + c.hi, uHi);
  const DoubleDouble curved = fastTwoSum(linear.hi, u * horner(u, series));
  const DoubleDouble whole = fastTwoSum(curved.hi, ((b.lo + c.lo) + a.lo) + (linear.lo + uLo));
  return {whole.hi, curved.lo + whole.lo};
}

/// 2^(hi + lo), for |hi| < 2^20.
double exp2Of(double hi, double lo) {
  constexpr std::array series = {ln2<double>, 0x1.ebfbdff82c58fp-3, 0x1.c6b08d704a0cp-5, 0x1.3b2ab6fba4e77p-7,
                                 0x1.5d87fe78a6731p-10};
  const int n = nearestInt(hi * powSteps);
  const auto [octave, row] = floorDivide(n, powSteps);
  const double r = lo + (hi - double(n) / powSteps);
  const DoubleDouble power = splitPowersOfTwo<powSteps>[row];
  const auto [m, error] = fastTwoSum(power.hi, power.hi * (r * horner(r, series)) + power.lo);

  const int exponent = octave + unscale(m).exponent;
  if (exponent >= -1022 || exponent < -1032) return timesPowerOfTwo(m, octave);
  // The head of a large subnormal result is scaled down exactly, so that only its tail is rounded.
  const auto [head, tail] = split(m);
  return timesPowerOfTwo(head, octave) + timesPowerOfTwo(error + tail, octave);
}

/// |x|^y, for finite operands that are not zero.
double finitePow(double x, double y) {
  const DoubleDouble log = log2Of(x);
  const double estimate = y * log.hi;
  if (abs(estimate) >= 2048) return estimate > 0 ? infinity<double> : 0;
  const auto [hi, lo] = productOfShort(split(y), split(log.hi));
  return exp2Of(hi, lo + log.lo * y);
}

}  // namespace

Special<double> scalarPow(double x, double y) {
  if (x == 1 || y == 0) return {1};
  if (x != x) return {x + x};
  if (y != y) return {y + y};
  const double sign = isInteger(y) && !isInteger(y / 2) ? timesSignOf(1.0, x) : 1;
  if (x == 0) return y > 0 ? Special<double>{sign * 0} : Special<double>{sign * infinity<double>, StatusDomainError};
  if (x == -1 && isInteger(y)) return {sign};
  if (!isFinite(x) || !isFinite(y)) return {sign * ((abs(x) > 1) == (y > 0) ? infinity<double> : 0)};
  if (x < 0 && !isInteger(y)) return {-quietNan<double>, StatusDomainError};
  return {sign * finitePow(x, y)};
}

}  // namespace q3::vmath
