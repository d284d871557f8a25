// atan(y / x) = atan c + atan((y - c x) / (x + c y)), with c near y / x from a table; very flat and very steep angles
// need no table. Worst error seen: 0.533 ulp.
#include "core/scalar/double_bits.hpp"
#include "core/scalar/fixed_point.hpp"
#include "core/scalar/scalar.hpp"

namespace q3 {
namespace {
using namespace scalar;

constexpr wide::Split<> pi = wide::split(wide::pi), halfPi = wide::split(wide::pi / 2);

/// The ratios from 2^-6 to 2^6 fall into 32 intervals an octave, numbered by their exponent and five fraction bits.
constexpr uint64_t intervalOf(double ratio) { return (patternOf(ratio) - patternOf(0x1p-6)) >> 47; }
constexpr double centreOf(uint64_t interval) { return fromPattern(patternOf(0x1p-6) + ((2 * interval + 1) << 46)); }

/// atan c for positive x, and atan c - pi for negative x.
constexpr auto angles = wide::tabulate<intervalOf(0x1p6)>([](int interval) {
  const wide::Fixed angle = wide::atan(centreOf(uint64_t(interval)));
  return std::array{wide::split(angle), wide::split(angle - wide::pi)};
});

double estimateInverse(double x) { return reciprocalEstimate(float(x)); }

/// atan s - s + low, for |s| <= 2^-6.
double tail(double s, double low) {
  const double z = s * s;
  return fmadd(s * z, fmadd(fmadd(z, -0.14280290495935058, 0.19999999172480074), z, -0.3333333333329293), low);
}

// The three ranges of the ratio, each for y > 0.

double flatAngle(double y, double x, double ratio) {
  constexpr double slopeCorrection = -3.0824133034579303e-18;
  const auto [turn, turnLow] = x < 0 ? pi : wide::Split<>{};
  const double s = y / x;
  if (ratio < 0x1p-28) return (fmadd(s, slopeCorrection, s) + turnLow) + turn;
  return (tail(s, fmadd(estimateInverse(x), fmadd(-s, x, y), fmadd(s, slopeCorrection, turnLow))) + s) + turn;
}

double middleAngle(double y, double x, double ratio) {
  const uint64_t interval = intervalOf(ratio);
  const auto [angle, angleLow] = angles[interval][x < 0];
  const double c = centreOf(interval), s = fmadd(-c, fabsOne(x), y) / fmadd(c, y, fabsOne(x));
  const double head = s + angle;
  return timesSignOf(head + tail(s, (s - (head - angle)) + angleLow), x);
}

double steepAngle(double y, double x, double ratio) {
  if (ratio >= 0x1p56) return halfPi.high;
  const double s = x / y, head = halfPi.high - s;
  return head - tail(s, fmadd(estimateInverse(y), fmadd(-s, y, x), (s - (halfPi.high - head)) - halfPi.low));
}

/// The x87 instruction takes any arguments, and gives the IEEE angles for zeros and infinities.
double x87Atan2(long double y, long double x) {
  asm("fpatan" : "+t"(x) : "u"(y) : "st(1)");
  return double(x);
}

}  // namespace

double atan2One(double y, double x) {
  const double height = fabsOne(y), width = fabsOne(x);
  if (!within(height, 0x1p-124, 0x1p124) || !within(width, 0x1p-124, 0x1p124)) return x87Atan2(y, x);
  const double ratio = height * estimateInverse(width);
  if (ratio < 0x1p-6) return timesSignOf(flatAngle(height, x, ratio), y);
  return timesSignOf(ratio < 0x1p6 ? middleAngle(height, x, ratio) : steepAngle(height, x, ratio), y);
}

}  // namespace q3
