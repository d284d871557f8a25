// The hyperbolic sine and cosine. With |x| = u + r, where u is a multiple of ln 2 / steps:
//
//   sinh(u + r) = sinh u cosh r + cosh u sinh r        cosh(u + r) = cosh u cosh r + sinh u sinh r
//
// Enhanced performance is the same as low accuracy.
#include "vmath/exp_reduce.hpp"
#include "vmath/frame.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;
using V = Vec<double>;

/// e^u / 2 and e^-u / 2, whose sum is cosh u and whose difference is sinh u.
template <class T>
struct HalfExponentials {
  T rising, falling, risingLo, fallingLo;
};

template <size_t steps>
constexpr auto halfExponentials = wide::tabulatePowersOfTwo<steps>([](Fixed power) {
  const DoubleDouble up = hiLo(power / 2), down = hiLo(0.5 / power);
  return HalfExponentials<double>{up.hi, down.hi, up.lo, down.lo};
});

/// Scaled on the exponent fields. A rising low part of zero comes out harmlessly tiny; a falling one that would wrap
/// around is dropped.
template <size_t steps>
HalfExponentials<V> halfExponentialsAt(Rounded<V> n) {
  const auto row = lookUpRows(halfExponentials<steps>.data(), n.lowBits % steps);
  const auto octave = n.lowBits / steps;
  const V fallingLo =
      select(abs(row.fallingLo) >= addToExponent(V{}, octave), addToExponent(row.fallingLo, -octave), 0.0);
  return {addToExponent(row.rising, octave), addToExponent(row.falling, -octave), addToExponent(row.risingLo, octave),
          fallingLo};
}

/// A row of the short tables: one value of their own, and e^-u / 2.
template <class T>
struct WithFalling {
  T value, falling;
};

constexpr auto risingAndFalling = wide::tabulatePowersOfTwo<256>([](Fixed power) {
  return WithFalling<double>{to(power / 2), to(0.5 / power)};
});

constexpr auto sinhAndFalling = wide::tabulatePowersOfTwo<128>([](Fixed power) {
  return WithFalling<double>{to(power / 2 - 0.5 / power), to(0.5 / power)};
});

/// sinh r = r + r^3 (c[0] + c[1] r^2 + ...)
template <size_t N>
V smallSinh(V r, const std::array<double, N>& c) {
  return fma(r * r * horner(r * r, c), r, r);
}

/// cosh r - 1 = r^2 (c[0] + c[1] r^2 + ...)
template <size_t N>
V smallCoshMinus1(V r, const std::array<double, N>& c) {
  return r * r * horner(r * r, c);
}

constexpr std::array shortCoshSeries = {0x1.ffffffffffdbdp-2, 0x1.55555cf16d299p-5};

V accurateCosh(V a) {
  constexpr int steps = 128;
  const Rounded n = countSteps<steps>(a);
  const V r = subtractSteps<steps>(a, n);
  const auto [rising, falling, risingLo, fallingLo] = halfExponentialsAt<steps>(n);
  const V even =
      fma(smallCoshMinus1(r, std::array{0x1.fffffffffff58p-2, 0x1.55555acca171dp-5}), rising + falling, risingLo);
  const V rest = fma(smallSinh(r, std::array{0x1.55555555555e6p-3, 0x1.1111121a1cf67p-7}), rising - falling, even);
  return (rest + falling) + rising;
}

V quickCosh(V a) {
  constexpr int steps = risingAndFalling.size();
  const Rounded n = countSteps<steps>(a);
  const V r = subtractSteps<steps>(a, n, std::array{0x1.62e42fefcp-1, -0x1.c610ca86c3899p-37});
  const auto row = lookUpRows(risingAndFalling.data(), n.lowBits % steps);
  const auto octave = n.lowBits / steps;
  const V rising = addToExponent(row.value, octave), falling = addToExponent(row.falling, -octave);
  const V coshU = rising + falling, odd = smallSinh(r, std::array{0x1.5555570813e14p-3}) * (rising - falling);
  return fma(smallCoshMinus1(r, shortCoshSeries), coshU, odd) + coshU;
}

V accurateSinh(V a) {
  constexpr int steps = 16;
  constexpr std::array sinhSeries = {0x1.5555555555ca6p-3, 0x1.111110edc6edap-7, 0x1.a026d06015ec6p-13};
  constexpr std::array coshSeries = {0.5, 0x1.5555555554b4cp-5, 0x1.6c16c1902580bp-10, 0x1.a01ac1b806259p-16};
  // One step up, a negative r would cancel half of sinh u. The series alone reach that far.
  const Rounded n = countSteps<steps>(select(countSteps<steps>(a).value == 1, 0.0, a));
  const V r = subtractSteps<steps>(a, n);
  const auto [rising, falling, risingLo, fallingLo] = halfExponentialsAt<steps>(n);
  const auto [sinhU, error] = fastTwoSum(rising, -falling);
  const V even = fma(smallCoshMinus1(r, coshSeries), sinhU, (risingLo + error) - fallingLo);
  return sinhU + fma(rising + falling, smallSinh(r, sinhSeries), even);
}

/// With u = k ln 2 + v, sinh u and cosh u are 2^k sinh v + (2^k -+ 2^-k) e^-v / 2: nothing cancels for k = 0.
V quickSinh(V a) {
  constexpr int steps = sinhAndFalling.size();
  const Rounded n = countSteps<steps>(a);
  const V r = subtractSteps<steps>(a, n);
  const auto row = lookUpRows(sinhAndFalling.data(), n.lowBits % steps);
  const auto octave = n.lowBits / steps;
  const V lead = addToExponent(row.value, octave);
  const V up = addToExponent(row.falling, octave), down = addToExponent(row.falling, -octave);
  const V sinhU = (up - down) + lead, coshU = (up + down) + lead;
  const V sinhR = smallSinh(r, std::array{0x1.55555555554adp-3, 0x1.111115712f425p-7});
  return sinhU + fma(coshU, sinhR, smallCoshMinus1(r, shortCoshSeries) * sinhU);
}

/// Up to here e^-u / 2 is a normal number.
constexpr double ordinaryLimit = 0x1.61d99ffffffffp9;

/// Either function of a finite a so large that both are e^a / 2.
Special<double> halfOfExp(double a, bool fused) {
  if (a >= 0x1.633ce8fb9f87ep9) return {infinity<double>, StatusOverflow};
  const ScalarExp e(a, fused);
  const auto [hi, lo] = splitPowersOfTwo<ScalarExp::steps>[e.row];
  return {timesPowerOfTwo(hi + (hi * e.excess + lo), e.octave - 1)};
}

/// Worst errors: 0.750 ulp if accurate, 1.506 ulp otherwise.
template <bool accurate>
struct Cosh {
  Fast<double> fast(V x) const {
    return {accurate ? accurateCosh(abs(x)) : quickCosh(abs(x)), exceeds(abs(x), ordinaryLimit)};
  }

  Special<double> special(double x) const {
    if (!isFinite(x)) return {x * x};
    return halfOfExp(abs(x), false);
  }
};

/// Worst errors: 0.871 ulp if accurate, 1.885 ulp otherwise.
template <bool accurate>
struct Sinh {
  Fast<double> fast(V x) const {
    return {flipSign(accurate ? accurateSinh(abs(x)) : quickSinh(abs(x)), signOf(x)),
            exceeds(abs(x), accurate ? 0x1.4ee33ffffffffp9 : ordinaryLimit)};
  }

  Special<double> special(double x) const {
    if (!isFinite(x)) return {x + x};
    const auto [magnitude, status] = halfOfExp(abs(x), true);
    return {timesSignOf(magnitude[0], x), status};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus cosh(const T* src, T* dst, int len) {
  return run(Cosh<accuracy == high>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus sinh(const T* src, T* dst, int len) {
  return run(Sinh<accuracy == high>{}, dst, len, src);
}

template ZepsStatus cosh<double, low>(const double*, double*, int);
template ZepsStatus cosh<double, high>(const double*, double*, int);
template ZepsStatus cosh<double, enhanced>(const double*, double*, int);

template ZepsStatus sinh<double, low>(const double*, double*, int);
template ZepsStatus sinh<double, high>(const double*, double*, int);
template ZepsStatus sinh<double, enhanced>(const double*, double*, int);

}  // namespace q3::vmath
