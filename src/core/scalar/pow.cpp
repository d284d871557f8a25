// x^y = 2^(y log2 x), with the logarithm and the product carried in two parts. Worst error seen: 0.510 ulp.
#include "core/scalar/power_of_two.hpp"
#include "core/scalar/scalar.hpp"

namespace q3 {
namespace {
using namespace scalar;
using Pair = wide::Split<>;

/// An 8-bit reciprocal of 1 + j / 128, and its negated logarithm.
struct Reciprocal {
  double value;
  Pair log2;
};

constexpr auto reciprocals = wide::tabulate<128>([](int j) {
  const wide::Fixed value = j == 127 ? 0.5 : roundToMultiple(wide::Fixed(128) / (128 + j), -8);
  const wide::Fixed logarithm = -log2(value);
  return Reciprocal{to(value), wide::split(logarithm, roundToMultiple(logarithm, -40))};
});

constexpr auto powers = powersOfTwo<128>(wide::Rounding::nearest);

/// log2(x 2^scale) for a positive normal x.
Pair log2Pair(double x, int scale) {
  // log2(1 + t) = p1 t + p2 t^2 + ... + p9 t^9.
  constexpr double p1 = 1.4426950408889634, p1Low = 2.035527417494173e-17;
  constexpr double p2 = -0.7213475204444817, p2Low = -1.0107240334000139e-17;
  constexpr double p3 = 0.4808983469629878, p4 = -0.3606737602222562, p5 = 0.2885390081778253;
  constexpr double p6 = -0.2404491725744602, p7 = 0.20609929024234264, p8 = -0.18035669405180624;
  constexpr double p9 = 0.16032146466245167;

  // x = m 2^e with 1 - 2^-9 <= m < 2 - 2^-8; `position` counts 512 to the octave.
  const int position = int(int64_t(patternOf(x) - patternOf(1 - 0x1p-9)) >> 43), e = position >> 9;
  const Reciprocal& reciprocal = reciprocals[position >> 2 & 127];
  const double t = fmadd(addToExponent(x, -e), reciprocal.value, -1.0), t2 = t * t;
  const double base = (e + scale) + reciprocal.log2.high;
  const double linear = fmadd(t, p1, base), linearError = fmadd(t, p1, base - linear);

  if (position < -254 || position > 258) {
    const double tail =
        fmadd(fmadd(fmadd(p9, t, p8), t2, fmadd(p7, t, p6)), t2 * t2, fmadd(fmadd(p5, t, p4), t2, fmadd(p3, t, p2)));
    return {linear, fmadd(t2, tail, fmadd(t, p1Low, reciprocal.log2.low) + linearError)};
  }
  // Near 1 the logarithm is small, so the square belongs in the high part too.
  const double high = fmadd(p2, t2, linear), highError = fmadd(p2, t2, linear - high);
  double tail = p9;
  for (double p : {p8, p7, p6, p5, p4, p3, p2Low, p1Low}) tail = fmadd(tail, t, p);
  return {high, fmadd(t, tail, fmadd(p2, fmadd(t, t, -t2), reciprocal.log2.low + linearError + highError))};
}

/// y times a logarithm, as value = k / 128 + r.
struct Product {
  double value;
  int k;
  double r;
};

Product multiply(double y, Pair logarithm) {
  constexpr double shifter = 0x1.8p45;
  const double leading = y * logarithm.high, value = fmadd(y, logarithm.low, leading);
  const double error = fmadd(y, logarithm.high, -leading) + fmadd(y, logarithm.low, leading - value);
  const double shifted = value + shifter;
  return {value, int32_t(patternOf(shifted)), (value - (shifted - shifter)) + error};
}

/// The product may leave the range when the power does not, and k needs rounding to nearest.
Product multiplyQuietly(double y, Pair logarithm) {
  const ScopedMxcsr guard(mxcsr::masks | mxcsr::flushToZero, mxcsr::controls, mxcsr::flags);
  return isolated([=] { return multiply(y, logarithm); });
}

/// For finite x > 0 and finite y.
double positivePower(double x, double y) {
  const Pair logarithm = isPositiveNormal(x) ? log2Pair(x, 0) : log2Pair(x * 0x1p128, -128);
  const auto [value, k, r] = multiplyQuietly(y, logarithm);
  if (magnitudeBelow(value, 0x1p-56)) return 1 + value;
  if (!magnitudeBelow(value, 1100)) return beyondRange(value > 0);
  const PowerOfTwo power = powers[k & 127];
  const double r2 = r * r;
  const double tail = fmadd(fmadd(r, 0.0013333562801027398, 0.009618132633217303), r2,
                            fmadd(r, 0.055504108664817364, 0.24022650695908054));
  const double p = fmadd(r2, tail, fmadd(r, 0.6931471805599453, power.correction));
  return magnitudeBelow(value, 992) ? scaleUp(power.value, p, k >> 7) : scaleUpNearLimits(power.value, p, k >> 7);
}

/// For x >= 0 and y != 0.
double unsignedPower(double x, double y) {
  if (x == 1) return 1;
  if (!isFinite(y)) return (x > 1) == (y > 0) ? infinity : 0;
  if (x == 0 || x == infinity) return y > 0 ? x : 1 / x;
  return positivePower(x, y);
}

}  // namespace

double powOne(double base, double exponent) {
  if (base == 1 || exponent == 0) return 1;
  if (__builtin_isunordered(base, exponent)) return base + exponent;
  if (!(patternOf(base) & signBit)) return unsignedPower(base, exponent);
  if (base < 0 && isFinite(base) && !isInteger(exponent)) return sqrtOne(base);  // NaN, with the invalid flag
  const double magnitude = unsignedPower(-base, exponent);
  return isInteger(exponent) && !isInteger(exponent / 2) ? -magnitude : magnitude;
}

}  // namespace q3
