// The square root, its reciprocal and its cube. All refine the processor's estimate y of 1 / sqrt x.
#include "core/scalar/scalar.hpp"
#include "vmath/frame.hpp"
#include "vmath/inverse_root.hpp"
#include "vmath/midpoint_power.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;
using V = Vec<double>;

/// The estimate is of single precision, so it sees x = 4^n f as the float f in [1, 4).
V seed(V x) {
  const auto n = ((unsignedBits(x) >> 52) + 1) / 2 - 512;
  return addToExponent(inverseSqrtEstimate(leadingBits<24>(addToExponent(x, -2 * n))), -n);
}

/// (1 - e)^(-1/2) for e = 1 - x y^2, which turns y into 1 / sqrt x. High accuracy leaves out the leading 1.
template <Accuracy accuracy>
V correction(V x, V y) {
  constexpr std::array series = {1.0, 0x1.ffffffffffe71p-2, 0x1.80000000000f6p-2, 0x1.40000b13001d9p-2,
                                 0x1.1800032338cbbp-2};
  const V e = fma(-x, y * y, 1);
  if constexpr (accuracy == high) return e * horner<1>(e, series);
  else if constexpr (accuracy == low) return horner(e, series);
  else return horner(e, std::array{0x1.fffffffffff4fp-1, 0x1.000004379adb7p-1, 0x1.80000c4cd9197p-2});
}

/// Worst errors: 0.529 ulp (high), 2.008 ulp (low), 2^-34.92 (enhanced).
template <Accuracy accuracy>
struct Sqrt {
  Fast<double> fast(V x) const {
    const V y = seed(x), c = correction<accuracy>(x, y);
    return {accuracy == high ? fma(x, y, x * (y * c)) : y * (x * c), outside(x, smallestNormal<double>, 0x1p1022)};
  }

  Special<double> special(double x) const {
    if (x < 0) return {quietNan<double>, StatusDomainError};
    return {sqrtOne(x)};
  }
};

/// Worst errors: 0.529 ulp (high), 1.518 ulp (low), 2^-34.92 (enhanced).
template <Accuracy accuracy>
struct InverseSqrt {
  Fast<double> fast(V x) const {
    const V y = seed(x), c = correction<accuracy>(x, y);
    return {accuracy == high ? fma(c, y, y) : y * c, outside(x, accuracy == high ? 0x1p-970 : 0x1p-1020, 0x1p1022)};
  }

  Special<double> special(double x) const {
    if (x == 0) return {1 / x, StatusSingularity};
    if (x < 0) return {isFinite(x) ? quietNan<double> : -quietNan<double>, StatusDomainError};
    return {isFinite(x) ? inverseRoot<2>(x) : 1 / x};
  }
};

/// x sqrt x, by Newton's iteration on both the root and half its reciprocal.
///
/// Worst errors: 0.997 ulp (high), 2.261 ulp (low), 2^-34.43 (enhanced). The first is for a result just below the
/// smallest subnormal, which comes out as zero.
template <Accuracy accuracy>
struct Pow3o2 {
  static V ordinary(V x) {
    const V y = seed(x);
    V root = x * y, halfInverse = 0.5 * y;
    const auto error = [&] { return fma(-halfInverse, root, 0.5); };
    const auto refine = [&](V step) {
      root = fma(step, root, root), halfInverse = fma(step, halfInverse, halfInverse);
    };
    refine(error() * fma(error(), 1.5, 1));
    if constexpr (accuracy != enhanced) refine(error());
    if constexpr (accuracy != high) return x * root;
    else return fma(x, root, fma(-root, root, x) * (x * halfInverse));
  }

  Fast<double> fast(V x) const { return {ordinary(x), outside(x, 0x1p-646, 0x1.00001p681)}; }

  Special<double> special(double x) const {
    constexpr std::array series = {1.5,
                                   0.375,
                                   -0x1.000000000024ep-4,
                                   0x1.80000000016f2p-6,
                                   -0x1.7fffffa12d892p-7,
                                   0x1.bffffed69dbfdp-8,
                                   -0x1.20126fdb2336dp-8,
                                   0x1.8c275dde58ddep-9};
    constexpr double firstNonzero = 0x1.ffp-717, firstOverflow = 0x1.965fea53d6e3dp682;
    const auto fromTable = [&](double z) { return MidpointPower<double, 3, 2>(splat(z)).accurate(series)[0]; };
    if (x < 0) return {quietNan<double>, StatusDomainError};
    if (!(x >= firstNonzero && x < firstOverflow)) return {x * x};
    return {x < 0x1p-680 ? fromTable(x * 0x1p60) * 0x1p-90 : fromTable(x)};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus sqrt(const T* src, T* dst, int len) {
  return run(Sqrt<accuracy>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus inverseSqrt(const T* src, T* dst, int len) {
  return run(InverseSqrt<accuracy>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus pow3o2(const T* src, T* dst, int len) {
  return run(Pow3o2<accuracy>{}, dst, len, src);
}

template ZepsStatus sqrt<double, low>(const double*, double*, int);
template ZepsStatus sqrt<double, high>(const double*, double*, int);
template ZepsStatus sqrt<double, enhanced>(const double*, double*, int);

template ZepsStatus inverseSqrt<double, low>(const double*, double*, int);
template ZepsStatus inverseSqrt<double, high>(const double*, double*, int);
template ZepsStatus inverseSqrt<double, enhanced>(const double*, double*, int);

template ZepsStatus pow3o2<double, low>(const double*, double*, int);
template ZepsStatus pow3o2<double, high>(const double*, double*, int);
template ZepsStatus pow3o2<double, enhanced>(const double*, double*, int);

}  // namespace q3::vmath
