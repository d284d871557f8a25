// The poles of an analog prototype become a state matrix. That is scaled to the cutoff and made discrete, and its
// eigenvalues are the poles of the filter. The zeros are known, so the rest of the state-space model is never needed.
#include "filter/iir/design/design.hpp"

#include <numbers>

#include "core/arena.hpp"
#include "core/check.hpp"
#include "core/scalar/scalar.hpp"
#include "filter/iir/arithmetic.hpp"
#include "filter/iir/design/matrix.hpp"
#include "vmath/vmath.hpp"

namespace q3::iir {
namespace {

using std::numbers::pi;
using Pole = ZepsComplex64f;
using Poles = std::array<Pole, maxDesignOrder>;
constexpr auto high = vmath::Accuracy::high;

struct Workspace {
  Matrix a, b, inverse, scratch;
};

constexpr int bufferSize = 16800;
static_assert(sizeof(Workspace) + alignof(Workspace) <= bufferSize);

constexpr bool isDesignOrder(int order) { return order >= 1 && order <= maxDesignOrder; }

double apply(ZepsStatus function(const double*, double*, int), double x) {
  function(&x, &x, 1);
  return x;
}

// A prototype has its cutoff at one radian per second. Its poles k and order - 1 - k are conjugates.

double poleAngle(int k, int order) { return fmadd((2 * k + 1) * pi, 1.0 / (2 * order), pi / 2); }

Poles butterworthPoles(int order) {
  Poles poles;
  poles[order / 2] = {-1, 0};
  for (int k = 0; k < order / 2; ++k) {
    poles[k] = {cosOne(poleAngle(k, order)), sinOne(poleAngle(k, order))};
    poles[order - 1 - k] = conjugate(poles[k]);
  }
  return poles;
}

/// The epsilon of |H|^2 = 1 / (1 + epsilon^2 T(w)^2), for a ripple of rp dB.
double rippleFactor(double rp) {
  double power = 10;
  vmath::powx<double, high>(&power, &power, 1, rp * 0.1);
  return apply(vmath::sqrt<double, high>, power - 1);
}

/// On an ellipse with the half axes sinh(mu) and cosh(mu), for mu = asinh(1 / epsilon) / order.
Poles chebyshevPoles(int order, double epsilon) {
  const double t = 1 / epsilon;
  const double mu = apply(vmath::ln<double, high>, t + apply(vmath::sqrt<double, high>, fmadd(t, t, 1.0))) / order;
  const double width = apply(vmath::sinh<double, high>, mu), height = apply(vmath::cosh<double, high>, mu);
  Poles poles;
  for (int k = 0; k < order; ++k) {
    double angle = poleAngle(k, order), sine, cosine;
    vmath::sinCos<double, high>(&angle, &sine, &cosine, 1);
    poles[k] = {width * cosine, height * sine};
  }
  return poles;
}

/// A chain of sections, each driving the next: the real pole if there is one, then the pairs from left to right, each
/// in companion form balanced by its natural frequency.
void setStateMatrix(const Poles& poles, int order, Matrix& a) {
  fill(a, order, [](int, int) { return 0; });
  if (order % 2) a[0][0] = poles[order / 2].re;
  double drive = 1;
  for (int s = order % 2, k = order / 2 - 1; s < order; s += 2, --k) {
    const Pole p = poles[k], q = poles[order - 1 - k];
    const double square = fmsub(p.re, q.re, p.im * q.im), frequency = sqrtOne(square);
    if (s > 0) a[s][s - 1] = drive;
    drive = 1 / frequency;
    a[s][s] = p.re + q.re;
    a[s][s + 1] = -drive * square;
    a[s + 1][s] = frequency;
  }
}

/// With M = cutoff A for a lowpass and cutoff / A for a highpass, the bilinear transform is (I - M)^-1 (I + M).
bool findDigitalPoles(Band band, double cutoff, Workspace& w, Poles& poles) {
  const int order = w.a.n;
  if (band == Band::highpass && !invert(w.a, w.inverse, w.scratch)) return false;
  const Matrix& prototype = band == Band::highpass ? w.inverse : w.a;
  fill(w.b, order, [&](int i, int j) { return (i == j) + cutoff * prototype[i][j]; });
  fill(w.a, order, [&](int i, int j) { return (i == j) - cutoff * prototype[i][j]; });
  if (!invert(w.a, w.inverse, w.scratch)) return false;
  multiply(w.inverse, w.b, w.a);
  return eigenvalues(w.a, poles.data());
}

/// The coefficients of the product of 1 - root(m) / z over m < order.
template <class Root>
auto expand(int order, Root root) {
  std::array<decltype(root(0)), maxDesignOrder + 1> polynomial{};
  asReals(polynomial.data())[0] = 1;
  for (int m = 0; m < order; ++m) {
    for (int j = m + 1; j > 0; --j) polynomial[j] = polynomial[j] - polynomial[j - 1] * root(m);
  }
  return polynomial;
}

/// The response is `gain` at z = passed, which is 1 or -1, and all zeros lie opposite.
void writeTaps(const Poles& poles, int order, double passed, double gain, double* taps) {
  const auto a = expand(order, [&](int m) { return poles[order - 1 - m]; });
  const auto b = expand(order, [&](int) { return -passed; });
  double aSum = 0, bSum = 0, power = 1;
  for (int j = 0; j <= order; ++j, power *= passed) {
    aSum += a[j].re * power;
    bSum += b[j] * power;
  }
  for (int j = 0; j <= order; ++j) {
    write(taps + j, b[j] * (aSum * gain) * (1 / bSum));
    write(taps + order + 1 + j, a[j].re);
  }
}

}  // namespace

ZepsStatus getDesignBufferSize(int order, int* size) {
  if (!size) return StatusNullPointer;
  if (!isDesignOrder(order)) return StatusBadDesignOrder;
  write(size, bufferSize);
  return StatusOk;
}

ZepsStatus design(Band band, double rFreq, double rp, int order, double* taps, ZepsIirFilterType filterType,
                  void* buffer) {
  if (anyNull(taps, buffer)) return StatusNullPointer;
  if (!(rFreq > 0 && rFreq < 0.5)) return StatusBadCutoff;
  if (!isDesignOrder(order)) return StatusBadDesignOrder;

  Poles poles;
  double gain = 1;
  if (filterType == FilterTypeButterworth) {
    poles = butterworthPoles(order);
  } else if (filterType == FilterTypeChebyshev1) {
    const double epsilon = rp > 0 && rp <= 29 ? rippleFactor(rp) : 0;
    if (epsilon == 0) return StatusBadPassbandDeviation;
    poles = chebyshevPoles(order, epsilon);
    // An even order starts its passband at the bottom of a ripple.
    if (order % 2 == 0) gain = powOne(10, rp * -0.05);
  } else {
    return StatusBadArgument;
  }

  Workspace& workspace = *Arena(buffer, alignof(Workspace)).take<Workspace>();
  setStateMatrix(poles, order, workspace.a);
  if (!findDigitalPoles(band, tanOne(rFreq * pi), workspace, poles)) return StatusBadArgument;
  writeTaps(poles, order, band == Band::lowpass ? 1 : -1, gain, taps);
  return StatusOk;
}

}  // namespace q3::iir
