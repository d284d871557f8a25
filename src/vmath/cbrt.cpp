// The cube root, its reciprocal and its square. All are real for negative arguments.
#include "vmath/frame.hpp"
#include "vmath/inverse_root.hpp"
#include "vmath/midpoint_power.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;

// Marks zeros, subnormals, infinities and NaNs. The special stages below rely on this: once zero
// and the non-finite values are dealt with, they take x to be subnormal.
template <FloatVector V>
Mask<V> notNormal(V x) {
  return outside(abs(x), smallestNormal<Lane<V>>, infinity<Lane<V>>);
}

Vec<float> accurateCbrt(Vec<float> x) { return MidpointPower<float, 1, 3>(x).accurate(binomialSeries<float, 1, 3, 4>); }

// The scaling can be undone exactly because 126 is divisible by 3: (2^126)^(1/3) = 2^42. Even the
// smallest subnormal, 2^-149, becomes the normal number 2^-23, and its root stays normal after the
// last product.
float subnormalCbrt(float x) { return accurateCbrt(splat(x * 0x1p126f))[0] * 0x1p-42f; }

/// hi + lo again, with a high part of 26 bits.
DoubleDouble shorten(double hi, double lo) {
  const auto [head, tail] = split(hi);
  return {head, lo + tail};
}

/// The cube root of m in [1, 2) is t^2 m (1 - r)^(-2/3), where t estimates its reciprocal and r = 1 - t^3 m.
DoubleDouble cbrtOfSignificand(double m) {
  // Row j serves m from 1 + j / 32 up to the next row, so m = 1.5 reads row 16, and m = 2 would
  // read past the end. Seeds of 8 bits keep t * t exact.
  static constexpr auto seeds = tabulate<32>(
      [](int j) { return to(roundToBits(wide::inverseRoot(1 + j / 32.0, 3), 8, wide::Rounding::towardZero)); });
  constexpr DoubleDouble twoThirds = {2.0 / 3, 0x1p-53 / 3};
  // For 1 - r in place of 1 + r every term is positive, hence abs(). Entry 0, the 2/3, is skipped
  // because twoThirds supplies it with more precision than one double has.
  constexpr auto series = tabulate<11>([](int k) { return abs(binomialSeries<double, -2, 3, 12>[k + 1]); });

  const double t = seeds[int(32 * (m - 1))];
  // This factor leaves the head 10 bits. Together with the 16 of t * t that makes 26, so base.hi
  // is exact, and so is 1 - base.hi * t in a single fma.
  const auto [mHead, mTail] = split(m, 0x1p43 + 1);
  const DoubleDouble base = {t * t * mHead, t * t * mTail};
  const DoubleDouble r = shorten(fma(-base.hi, t, 1), -t * base.lo);

  // (1 - r)^(-2/3) = 1 + r slope
  const auto [slope, slopeError] = twoSum((r.hi + r.lo) * horner(r.hi + r.lo, series), twoThirds.hi);
  const DoubleDouble growth = productOfShort(shorten(slope, slopeError + twoThirds.lo), r);
  const DoubleDouble gain = productOfShort(shorten(growth.hi, growth.lo), base);
  const auto [sum, sumError] = twoSum(base.hi, gain.hi);
  const auto [head, tail] = shorten(sum, sumError);
  return {head, base.lo + (gain.lo + tail)};
}

// Works on |x|; special() restores the sign. The exponent is split as 3 third + octave: 2^-1073
// gives third = -358 and octave = 1. The division has to floor, since a negative remainder would
// index outside cbrtOfOctave.
double subnormalCbrt(double x) {
  constexpr DoubleDouble cbrtOfOctave[] = {
      {1, 0}, {0x1.428a2f8p0, 0x1.8d728ae223ddbp-28}, {0x1.965feap0, 0x1.4f5b8f20ac166p-26}};
  const auto [m, exponent] = unscale(x);
  const auto [third, octave] = floorDivide(exponent, 3);
  const auto [hi, lo] = productOfShort(cbrtOfSignificand(m), cbrtOfOctave[octave]);
  return (hi + lo) * powerOfTwo(third);
}

/// Worst errors:
///
///            high        low         enhanced
///   float    0.512 ulp   2.852 ulp   2^-15.19
///   double                           2^-28.67
template <class T, Accuracy accuracy>
struct Cbrt {
  static Vec<T> ofMagnitude(Vec<T> x) {
    if constexpr (accuracy == high) return accurateCbrt(x);
    else if constexpr (accuracy == low)
      return MidpointPower<T, 1, 3>(x).quick(std::array{0x1.555922p-2f, -0x1.c752c4p-4f});
    else return MidpointPower<T, 1, 3>(x).quick(binomialSeries<T, 1, 3, byType<T>(1, 3)>);
  }

  Fast<T> fast(Vec<T> x) const { return {flipSign(ofMagnitude(x), signOf(x)), notNormal(x)}; }

  // x + x keeps the sign of a zero or an infinity and passes a NaN on.
  Special<T> special(T x) const { return {x == 0 || !isFinite(x) ? x + x : T(timesSignOf(subnormalCbrt(x), x))}; }
};

/// Worst error: 2^-33.10.
struct InverseCbrt {
  Fast<double> fast(Vec<double> x) const {
    constexpr std::array series = {-0x1.5555555555555p-2, 0x1.c71c71c71c71cp-3, -0x1.61f9add3c0ca3p-3,
                                   0x1.26fabb85d0196p-3};
    return {flipSign(MidpointPower<double, -1, 3>(x).quick(series), signOf(x)), notNormal(x)};
  }

  Special<double> special(double x) const {
    // 1 / x is an infinity with the sign of the zero. The same quotient below turns infinities
    // into signed zeros, without a warning.
    if (x == 0) return {1 / x, StatusSingularity};
    return {isFinite(x) ? timesSignOf(inverseRoot<3>(x), x) : 1 / x};
  }
};

/// Worst error: 2^-29.18.
struct Pow2o3 {
  using Power = MidpointPower<double, 2, 3>;

  // Unlike the two kernels above, this one puts no sign back, because the square of a real root is
  // never negative.
  Fast<double> fast(Vec<double> x) const { return {Power(x).quick(binomialSeries<double, 2, 3, 3>), notNormal(x)}; }

  Special<double> special(double x) const {
    if (x == 0 || !isFinite(x)) return {x * x};
    // 99 is a multiple of 3, so the factor comes out as (2^99)^(2/3) = 2^66.
    return {Power(splat(x * 0x1p99)).accurate(binomialSeries<double, 2, 3, 8>)[0] * 0x1p-66};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus cbrt(const T* src, T* dst, int len) {
  return run(Cbrt<T, accuracy>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus inverseCbrt(const T* src, T* dst, int len) {
  // The kernel ignores both template parameters, which fits only the double, enhanced
  // instantiation below.
  return run(InverseCbrt{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus pow2o3(const T* src, T* dst, int len) {
  return run(Pow2o3{}, dst, len, src);
}

template ZepsStatus cbrt<float, low>(const float*, float*, int);
template ZepsStatus cbrt<float, high>(const float*, float*, int);
template ZepsStatus cbrt<float, enhanced>(const float*, float*, int);
template ZepsStatus cbrt<double, enhanced>(const double*, double*, int);
template ZepsStatus inverseCbrt<double, enhanced>(const double*, double*, int);
template ZepsStatus pow2o3<double, enhanced>(const double*, double*, int);

}  // namespace q3::vmath
