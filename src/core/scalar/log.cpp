// ln x = e ln 2 - ln R + ln(1 + t) for x = m 2^e, R an 8-bit reciprocal of m and t = m R - 1. Worst error seen: 0.507
// ulp.
#include "core/scalar/double_bits.hpp"
#include "core/scalar/fixed_point.hpp"
#include "core/scalar/scalar.hpp"

namespace q3 {
namespace {
using namespace scalar;

constexpr double ln2High = 0.6931471805601177, ln2Low = -1.7239444212694711e-13;

/// -ln R for R = (128 + i) / 256. Built on the two-part ln 2, so that it cancels exactly just below x = 1.
constexpr auto logarithms = wide::tabulate<129>([](int i) {
  const wide::Fixed value = i == 128 ? 0 : wide::Fixed(ln2High) + ln2Low - log(wide::Fixed(128 + i) / 128);
  return wide::split(value, roundToMultiple(value, -41));
});

/// ln(x 2^scale) for a positive normal x.
double logOfNormal(double x, int scale) {
  const int exponent = int(patternOf(x) >> 52) - 1023;
  const double e = exponent + scale, m = addToExponent(x, -exponent);
  const auto leadingBits = float(fromPattern(patternOf(m) >> 29 << 29));
  const uint32_t rounded = (std::bit_cast<uint32_t>(reciprocalEstimate(leadingBits)) + 0x8000) >> 16;
  const auto [high, low] = logarithms[rounded - (std::bit_cast<uint32_t>(0.5f) >> 16)];

  const double t = fmadd(m, double(std::bit_cast<float>(rounded << 16)), -1.0), t2 = t * t;
  const double upper =
      fmadd(fmadd(t, 0.14286170642368742, -0.1666706597871615), t2, fmadd(t, 0.19999999993983653, -0.2499999999635547));
  const double tail = fmadd(upper, t2, fmadd(t, 0.3333333333333336, -0.5000000000000001));
  const double base = fmadd(e, ln2High, high), head = base + t, headError = t - (head - base);
  return head + fmadd(t2, tail, fmadd(e, ln2Low, low) + headError);
}

}  // namespace

double logOne(double x) {
  if (isPositiveNormal(x)) return logOfNormal(x, 0);
  if (x == 0) return -1 / fabsOne(x);
  if (isPositiveNormal(x * 0x1p64)) return logOfNormal(x * 0x1p64, -64);
  return sqrtOne(x);  // infinity stays; a negative number or NaN gives NaN
}

}  // namespace q3
