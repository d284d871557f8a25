// sin(a + r) = sin a cos r + cos a sin r, with a = k pi / 64 from a table and short polynomials in r.
#include "core/scalar/reduce_angle.hpp"
#include "core/scalar/scalar.hpp"

namespace q3 {
namespace {
using namespace scalar;

constexpr auto sines = wide::tabulate<128>([](int k) { return wide::split(sin(wide::pi * k / 64)); });

/// sin(x + quarterTurns pi / 2). Worst error seen: 0.501 ulp.
double turnedSine(double x, unsigned quarterTurns) {
  if (!isFinite(x)) return x * -0.0;
  const auto [k, r, rLow] = magnitudeBelow(x, 90112) ? reduceModerateAngle<64>(x) : reduceHugeAngle<64>(x);
  const auto [sine, sineLow] = sines[(k + 32 * quarterTurns) % 128];
  const auto [cosine, cosineLow] = sines[(k + 32 * quarterTurns + 32) % 128];

  // sin r = r + r z sinTail and cos r = 1 + z cosTail.
  const double z = r * r;
  const double sinTail = fmadd(z, fmadd(z, -0.00019840937837243923, 0.008333333332083356), -0.16666666666666652);
  const double cosTail = fmadd(z, fmadd(z, -0.001388859008578828, 0.0416666666554169), -0.49999999999999867);

  const double head = fmadd(r, cosine, sine), headError = fmadd(r, cosine, sine - head);
  const double lowParts = fmadd(rLow, fmadd(-r, sine, cosine), fmadd(r, cosineLow, sineLow)) + headError;
  return head + fmadd(z, fmadd(sine, cosTail, r * cosine * sinTail), lowParts);
}

}  // namespace

double sinOne(double x) {
  return magnitudeBelow(x, 0x1p-32) ? __builtin_copysign(fmadd(x, -0x1p-64, x), x) : turnedSine(x, 0);
}

double cosOne(double x) { return magnitudeBelow(x, 0x1p-32) ? fmadd(-x, x, 1.0) : turnedSine(x, 1); }

}  // namespace q3
