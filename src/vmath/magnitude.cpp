// The magnitude of a complex number: the square root of s = re^2 + im^2.
#include "vmath/exponent.hpp"
#include "vmath/frame.hpp"
#include "vmath/table_rules.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;
using V = Vec<double>;

/// big^2 + small^2. The heads of both are so short, and so close in size, that the high part is exact.
HiLo<V> sumOfSquares(V re, V im) {
  const V big = max(abs(re), abs(im)), small = min(abs(im), abs(re));  // In this order a NaN survives.
  const auto distant = as<int32_t>(as<uint32_t>(big) - as<uint32_t>(small)) > 6 << 20;
  const V bigHi = leadingBits<7>(big), smallHi = select(distant, 0.0, leadingBits<7>(small)), smallLo = small - smallHi;
  return {fma(smallHi, smallHi, bigHi * bigHi),
          fma(smallLo, smallHi, fma(smallLo, small, (big - bigHi) * (bigHi + big)))};
}

/// 1 / sqrt f to 11 binary places, at 256 points in each octave of [1, 4).
constexpr auto inverseRootSeeds = tabulate<512>(
    [](int i) { return to(roundToMultiple(wide::inverseRoot((1 + i / 256) * (1 + i % 256 / 256.0), 2), -11)); });

/// The square root of hi + lo, for a sum well inside the normal range.
double rootOfSum(double hi, double lo) {
  const auto [m, k] = unscale(hi + lo);
  const double seed = inverseRootSeeds[256 * (k & 1) + int(256 * (m - 1))];
  double root = m * (1 + (k & 1)) * seed, halfInverse = 0.5 * seed;
  for (int step = 0; step < 3; ++step) {
    const double error = fma(-root, halfInverse, 0.5);
    halfInverse = fma(halfInverse, error, halfInverse), root = fma(root, error, root);
  }
  const auto [head, tail] = split(root);
  const double scale = powerOfTwo(-(k & ~1));
  const double residual = fma(scale, lo, fma(-tail, tail, fma(tail, -2 * head, fma(scale, hi, -head * head))));
  return fma(halfInverse, residual, root) * powerOfTwo(k >> 1);
}

/// For finite parts, not both zero. Scales them so that their squares neither overflow nor underflow.
double scaledMagnitude(double big, double small) {
  const int field = biasedExponent(big), shift = (field >= 25 ? 1025 : 1002) - field;
  big *= powerOfTwo(shift), small *= powerOfTwo(shift);
  const auto [bigHi, bigLo] = split(big);
  const auto [smallHi, smallLo] =
      biasedExponent(big) - biasedExponent(small) <= 6 ? split(small) : DoubleDouble{0, small};
  const double lo = fma(smallHi, smallLo, fma(bigLo, bigHi + big, small * smallLo));
  return rootOfSum(fma(bigHi, bigHi, smallHi * smallHi), lo) * powerOfTwo(-shift);
}

/// sqrt s = s y (1 + e)^(-1/2), where y estimates 1 / sqrt s and e = s y^2 - 1.
///
/// Worst errors: 0.838 ulp (high), 1.186 ulp (low), 2^-34.43 (enhanced).
template <Accuracy accuracy>
struct Magnitude {
  static constexpr auto series = byAccuracy<accuracy>(std::array{-1.0 / 2, 3.0 / 8, -5.0 / 16, 35.0 / 128},
                                                      std::array{-1.0 / 2, 3.0 / 8, -5.0 / 16, 35.0 / 128, -63.0 / 256},
                                                      std::array{-1.0 / 2, 3.0 / 8});

  static Mask<V> isRare(V s) { return outside(s, 0x1p-67, 0x1.00001p66); }

  Fast<double> fast(V re, V im) const {
    if constexpr (accuracy == high) {
      const auto [hi, lo] = sumOfSquares(re, im);
      const V s = hi + lo, y = inverseSqrtEstimate(s), e = fma(y * y, lo, fma(y * y, hi, -1));
      return {fma(y, hi, fma(y, lo, s * (e * horner(e, series) * y))), isRare(s)};
    } else {
      const V s = fma(re, re, im * im), y = inverseSqrtEstimate(s), e = fma(y * y, s, -1);
      return {fma(s, y, s * (e * horner(e, series) * y)), isRare(s)};
    }
  }

  Special<double> special(double re, double im) const {
    const double a = abs(re), b = abs(im);
    if (a == infinity<double> || b == infinity<double>) return {infinity<double>};
    if (!isFinite(re)) return {re * re};
    if (!isFinite(im)) return {im * im};
    return {a == 0 && b == 0 ? 0 : scaledMagnitude(std::max(a, b), std::min(a, b))};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus magnitude(const Complex<T>* src, T* dst, int len) {
  return run(Magnitude<accuracy>{}, dst, len, src);
}

template ZepsStatus magnitude<double, low>(const ZepsComplex64f*, double*, int);
template ZepsStatus magnitude<double, high>(const ZepsComplex64f*, double*, int);
template ZepsStatus magnitude<double, enhanced>(const ZepsComplex64f*, double*, int);

}  // namespace q3::vmath
