// The reciprocal.
#include "vmath/frame.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;
using V = Vec<double>;

/// High accuracy divides. The others sum 1 / x = y (1 + e + e^2 + ...), where y is an estimate and e = 1 - x y.
///
/// Worst errors: 0.500 ulp (high), 0.522 ulp (low), 2^-34.89 (enhanced).
template <Accuracy accuracy>
struct Inverse {
  Fast<double> fast(V x) const {
    if constexpr (accuracy == high) return {1 / x, x == 0};
    const V y = wideReciprocalEstimate(x), e = fma(-x, y, 1);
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
