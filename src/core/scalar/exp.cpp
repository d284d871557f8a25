// e^x = 2^(k/64) e^r with x = k ln 2 / 64 + r. Worst error seen: 0.524 ulp.
#include "core/scalar/power_of_two.hpp"
#include "core/scalar/scalar.hpp"

namespace q3 {
namespace {
using namespace scalar;

constexpr auto powers = powersOfTwo<64>(wide::Rounding::towardZero);

/// e^x = 2^n power e^r.
struct Reduced {
  int n;
  PowerOfTwo power;
  double r;
};

Reduced reduce(double x) {
  constexpr double shifter = 0x1.8p52, stepsPerUnit = 92.33248261689366;
  constexpr double stepHigh = 0.010830424696223417, stepLow = 2.572804622327669e-14;
  const double shifted = fmadd(x, stepsPerUnit, shifter), steps = shifted - shifter;
  const auto k = int32_t(patternOf(shifted));
  return {k >> 6, powers[k & 63], fmadd(-steps, stepLow, fmadd(-steps, stepHigh, x))};
}

/// |x| >= 640, or NaN.
double expOfLarge(double x) {
  if (!isFinite(x)) return x == -infinity ? 0 : x + x;
  if (!magnitudeBelow(x, 1024)) return beyondRange(x > 0);
  const auto [n, power, r] = reduce(x);
  const double r2 = r * r, r3 = r2 * r;
  double p = fmadd(r2, 0.4999999999999999, power.correction + r);
  p = fmadd(r3, fmadd(r, 0.04166666666952449, 0.16666666666523347), p);
  p = fmadd(r3 * r2, fmadd(r, 0.001388874731341548, 0.008333368243348653), p);
  return -894 <= n && n <= 1022 ? scaleUp(power.value, p, n) : scaleUpNearLimits(power.value, p, n);
}

}  // namespace

double expOne(double x) {
  if (magnitudeBelow(x, 0x1p-55)) return x + 1;
  if (!magnitudeBelow(x, 640)) return expOfLarge(x);
  const auto [n, power, r] = reduce(x);
  const double r2 = r * r;
  const double tail = fmadd(r2, fmadd(r, 0.008333343515397208, 0.04166671757732759),
                            fmadd(r, 0.16666666666652805, 0.49999999999962674));
  return scaleUp(power.value, fmadd(r2, tail, power.correction + r), n);
}

}  // namespace q3
