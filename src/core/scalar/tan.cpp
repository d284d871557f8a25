// With y the angle from the nearest multiple of pi / 2, the tangent is y f(y) for f = tan y / y at the even multiples
// and f(y) / y for f = -y cot y at the odd ones. Both f are smooth; a table holds their expansions in steps of pi /
// 128.
#include "core/scalar/reduce_angle.hpp"
#include "core/scalar/scalar.hpp"

namespace q3 {
namespace {
using namespace scalar;

/// The coefficients of a power series, enough for nine derivatives of either f at |y| <= pi / 4.
using Series = std::array<long double, 110>;

constexpr Series quotient(Series a, const Series& b) {
  for (size_t n = 0; n < a.size(); ++n) {
    a[n] /= b[0];
    for (size_t i = 1; n + i < a.size(); ++i) a[n + i] -= a[n] * b[i];
  }
  return a;
}

/// cos y for offset 0 and sin y / y for offset 1, times `first`.
constexpr Series alternatingSeries(long double first, size_t offset) {
  Series c{first};
  for (size_t n = 2; n < c.size(); n += 2) c[n] = -c[n - 2] / ((n + offset) * (n + offset - 1));
  return c;
}

constexpr Series directSeries = quotient(alternatingSeries(1, 1), alternatingSeries(1, 0));
constexpr Series reciprocalSeries = quotient(alternatingSeries(-1, 0), alternatingSeries(1, 1));

/// The series about a, good up to the power 9, by repeated synthetic division.
constexpr Series expandedAbout(Series c, long double a) {
  for (size_t n = 0; n <= 9; ++n)
    for (size_t i = c.size() - 1; i > n; --i) c[i - 1] += a * c[i];
  return c;
}

constexpr bool nearPole(unsigned k) { return (k + 32) & 64; }

/// f(a + r) = s + r p(r), or near a pole s.high + p(r).
struct Row {
  wide::Split<> a, s;
  std::array<double, 8> p;
};

constexpr auto rows = wide::tabulate<128>([](int k) {
  const bool pole = nearPole(unsigned(k));
  const wide::Fixed a = wide::pi * ((k + 32) % 64 - 32) / 128;
  const auto [sine, cosine] = sinCos(a);
  const wide::Fixed direct = a == 0 ? 1 : sine / (a * cosine);
  Row row{wide::split(a), wide::split(pole ? -1 / direct : direct), {}};
  Series c = expandedAbout(pole ? reciprocalSeries : directSeries, row.a.high + static_cast<long double>(row.a.low));
  c[0] = row.s.low;
  // Chebyshev economization folds r^9 into the lower odd powers, for |r| <= pi / 256.
  constexpr double h2 = to(wide::pi * wide::pi / (256 * 256));
  c[7] += c[9] * h2 * 9 / 4, c[5] -= c[9] * h2 * h2 * 27 / 16;
  c[3] += c[9] * h2 * h2 * h2 * 15 / 32, c[1] -= c[9] * h2 * h2 * h2 * h2 * 9 / 256;
  for (size_t n = 0; n < 8; ++n) row.p[n] = double(c[pole ? n : n + 1]);
  return row;
});

/// Worst error seen: 0.522 ulp.
double tangent(ReducedAngle angle) {
  const auto [k, r, rLow] = angle;
  const auto& [a, s, p] = rows[k];
  const double r2 = r * r;
  const double tail = fmadd(fmadd(fmadd(p[7], r, p[6]), r2, fmadd(p[5], r, p[4])), r2 * r2,
                            fmadd(fmadd(p[3], r, p[2]), r2, fmadd(p[1], r, p[0])));
  const double y = r + a.high, yLow = (rLow + a.low) + (r - (y - a.high));
  if (!nearPole(k)) return fmadd(y, s.high, fmadd(r * y, tail, fmadd(s.high, yLow, y * s.low)));
  const double inverse = 1 / y, residual = fmadd(-inverse, yLow, fmadd(-y, inverse, 1.0));
  return fmadd(s.high, inverse, fmadd(s.high, residual, tail) * inverse);
}

}  // namespace

double tanOne(double x) {
  if (magnitudeBelow(x, 0x1p-29)) return x;
  if (!isFinite(x)) return x - x;
  const double size = fabsOne(x);
  return timesSignOf(tangent(size < 12800 ? reduceModerateAngle<128>(size) : reduceHugeAngle<128>(size)), x);
}

}  // namespace q3
