// The reciprocal.
#include "vmath/exponent.hpp"
#include "vmath/frame.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;
using V = Vec<double>;

/// High accuracy divides. The others sum 1 / x = y (1 + e + e^2 + ...), where y is an estimate and e = 1 - x y.
template <Accuracy accuracy>
struct Inverse {
  Fast<double> fast(V x) const {
    if constexpr (accuracy == high) return {1 / x, x == 0};
    // Taking the bits of x from those of its significand m leaves the sign and exponent that turn 1 / m into 1 / x.
    const V m = significand(x), estimate = leadingBits<21>(reciprocalEstimate(leadingBits<21>(m)));
    const V y = (V)(unsignedBits(estimate) + (unsignedBits(m) - unsignedBits(x))), e = fma(-x, y, 1);
    V sum = fma(e, e, e);
    if constexpr (accuracy == low) sum = fma(e, fma(e, sum, e), e);
    return {fma(y, sum, y), outside(abs(x), 0x1p-1021, 0x1p1022)};
  }

  Special<double> special(double x) const { return {1 / x, x == 0 ? StatusSingularity : StatusOk}; }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus inverse(const T* src, T* dst, int len) {
  return run(Inverse<accuracy>{}, dst, len, src);
}

template ZepsStatus inverse<double, low>(const double*, double*, int);
template ZepsStatus inverse<double, high>(const double*, double*, int);
template ZepsStatus inverse<double, enhanced>(const double*, double*, int);

}  // namespace q3::vmath
