// Columns of the first passes that multiply by every twiddle, 1 and -i too, on values whose results show it.
#include <cstring>

#include "engine.hpp"
#include "support/complex_parts.hpp"
#include "support/fp_status.hpp"
#include "transform/dft/pfa/radix.hpp"

namespace q3::test {
namespace {

template <class T>
using Column = std::vector<Complex<T>>;

/// z times -i, or times +i for the inverse.
template <class Z>
Z quarterTurn(Direction direction, Z z) {
  return direction == Forward ? Z{z.im, -z.re} : Z{-z.im, z.re};
}

/// a b, rounded where the compiler cannot move a negation of it into the product, which would round it the other way
/// upward and downward.
template <class T>
T rounded(T a, T b) {
  return opaque(a * b);
}

/// z w, the product of the imaginary parts or the cross product rounded and the other fused; the inverse takes the
/// conjugate of w.
template <class Z>
Z product(Direction direction, Z z, Z w) {
  if (direction == Forward) return {std::fma(z.re, w.re, -rounded(z.im, w.im)), std::fma(z.im, w.re, z.re * w.im)};
  return {std::fma(z.re, w.re, z.im * w.im), std::fma(z.im, w.re, -rounded(z.re, w.im))};
}

/// z w with both cross products rounded, the inverse by the conjugate of w as the forward transform by w: its cross
/// products are those by the negated sine.
template <class Z>
Z productOfNegatedSine(Direction direction, Z z, Z w) {
  const auto sine = direction == Forward ? w.im : -w.im;
  return {std::fma(z.re, w.re, -rounded(z.im, sine)), std::fma(z.im, w.re, rounded(z.re, sine))};
}

/// The four-point DFT of x[0], x[s], x[2 s], x[3 s].
template <class Z>
std::vector<Z> radix4(Direction direction, const Z* x, size_t s) {
  const Z u = x[0] + x[2 * s], v = x[0] - x[2 * s], g = x[s] + x[3 * s], e = x[s] - x[3 * s];
  return {u + g, v + quarterTurn(direction, e), u - g, v - quarterTurn(direction, e)};
}

/// Radix 8 as two four-point halves and the twiddles of a stored table, conjugated for the inverse.
template <class T>
Column<T> eight(Direction direction, const Column<T>& x) {
  const T r = T(0.7071067811865476);
  const Complex<T> twiddles[] = {{1, 0}, {r, -r}, {0, -1}, {-r, -r}};
  const Column<T> even = radix4(direction, &x[0], 2), odd = radix4(direction, &x[1], 2);
  Column<T> y(8);
  for (size_t k = 0; k < 4; ++k) {
    const Complex<T> t = product(direction, odd[k], twiddles[k]);
    y[k] = even[k] + t, y[k + 4] = even[k] - t;
  }
  return y;
}

/// A lone column of radix 8 in double precision: the inverse is the forward result with outputs 1 to 7 reversed.
Column<double> loneEight(Direction direction, const Column<double>& x) {
  Column<double> y = eight<double>(Forward, x);
  if (direction == Inverse) std::reverse(y.begin() + 1, y.end());
  return y;
}

/// Radix 16 four by four, every twiddle of the rows 1 to 3 multiplied, each the nearest value. With `negatedSines`, the
/// inverse's cross products are those by the negated sines, as a lone column of double precision rounds them.
template <class T, bool negatedSines = false>
Column<T> sixteen(Direction direction, const Column<T>& x) {
  const auto twiddle = [](size_t k) -> Complex<T> {
    constexpr long double pi = 3.141592653589793238462643383279502884L;
    if (k % 4 == 0) return k == 0 ? Complex<T>{1, 0} : k == 4 ? Complex<T>{0, -1} : Complex<T>{-1, 0};
    return {T(std::cos(pi * k / 8)), -T(std::sin(pi * k / 8))};
  };
  std::array<Column<T>, 4> rows;
  for (size_t r = 0; r < 4; ++r) {
    rows[r] = radix4(direction, &x[r], 4);
    if (r)
      for (size_t q = 0; q < 4; ++q) {
        rows[r][q] = negatedSines ? productOfNegatedSine(direction, rows[r][q], twiddle(r * q))
                                  : product(direction, rows[r][q], twiddle(r * q));
      }
  }
  Column<T> y(16);
  for (size_t q = 0; q < 4; ++q) {
    const Complex<T> column[] = {rows[0][q], rows[1][q], rows[2][q], rows[3][q]};
    const Column<T> z = radix4(direction, column, 1);
    for (size_t k = 0; k < 4; ++k) y[q + 4 * k] = z[k];
  }
  return y;
}

/// Radix 16 with real coefficients alone: a radix-2 stage, the even half as sums and differences with u = h (f1 - f3)
/// and v = h (f1 + f3), and the odd half turned by real products of its differences, each pair of products as one
/// rounded product and a fused step, H = -(sn m1 + cs m5) and L = -(cs m3 + sn m7) negated once rounded. The outputs
/// k and 16 - k are a -/+ i b forward and change places inverse.
Column<double> realSixteen(Direction direction, const Column<double>& x) {
  using Z = Complex<double>;
  const double h = 0.7071067811865476, cs = 0.9238795325112867, sn = 0.3826834323650898;
  const auto times = [](double w, Z z) { return Z{rounded(w, z.re), rounded(w, z.im)}; };
  const auto negated = [](Z z) { return Z{-opaque(z.re), -opaque(z.im)}; };
  const auto fused = [](double w, Z z, Z c) { return Z{std::fma(w, z.re, c.re), std::fma(w, z.im, c.im)}; };
  Z p[8], m[8];
  for (size_t r = 0; r < 8; ++r) p[r] = x[r] + x[r + 8], m[r] = x[r] - x[r + 8];
  const Z e0 = p[0] + p[4], e1 = p[0] - p[4], e2 = p[2] + p[6], e3 = p[2] - p[6];
  const Z f0 = p[1] + p[5], f1 = p[1] - p[5], f2 = p[3] + p[7], f3 = p[3] - p[7];
  const Z u = times(h, f1 - f3), v = times(h, f1 + f3), m26 = m[2] - m[6], n26 = m[2] + m[6];
  const Z P = fused(h, m26, m[0]), Q = fused(-h, m26, m[0]), S = fused(-h, n26, negated(m[4]));
  const Z T = fused(h, n26, negated(m[4]));
  const Z G = fused(cs, m[1], negated(times(sn, m[5]))), H = negated(fused(sn, m[1], times(cs, m[5])));
  const Z K = fused(sn, m[3], negated(times(cs, m[7]))), L = negated(fused(cs, m[3], times(sn, m[7])));
  Column<double> y(16);
  y[0] = (e0 + e2) + (f0 + f2), y[8] = (e0 + e2) - (f0 + f2);
  const auto pair = [&](size_t k, Z a, Z b, bool minusFirst) {
    const Z minus = {a.re + b.im, a.im - b.re}, plus = {a.re - b.im, a.im + b.re};
    const bool forward = direction == Forward;
    y[k] = minusFirst == forward ? minus : plus, y[16 - k] = minusFirst == forward ? plus : minus;
  };
  pair(4, e0 - e2, f0 - f2, true);
  pair(2, e1 + u, e3 + v, true);
  pair(6, e1 - u, e3 - v, false);
  pair(1, (P + G) + K, (S + H) + L, false);
  pair(3, (Q - H) + L, (K - G) - T, false);
  pair(5, (Q + H) - L, (T + K) - G, false);
  pair(7, (P - G) - K, (H + L) - S, false);
  return y;
}

/// Columns of zeros, infinities and ones, a vector of them at a time, in both directions and every rounding mode.
/// Infinities show where a product is formed, columns of almost only negative zeros the signs that it gives, and the
/// directed modes which products are rounded.
template <class T, size_t p, dft::Position position, Column<T> (*reference)(Direction, const Column<T>&)>
void expectColumns() {
  using Radix = dft::FixedRadix<p, T>;
  constexpr size_t width = sizeof(Vec<T>) / sizeof(Complex<T>);
  constexpr T inf = std::numeric_limits<T>::infinity(), z = -T{0};
  const std::vector<T> palettes[] = {{0, z, 0, z, 0, z, 1, -1, inf, -inf}, {z, z, z, z, z, z, z, z, z, z, 1, -1}};
  std::vector<Complex<T>> x;
  for (const auto& parts : palettes) {
    const auto columns =
        drawn<Complex<T>>(p * width * 500, p, [&](auto& engine) { return parts[engine() % parts.size()]; });
    x.insert(x.end(), columns.begin(), columns.end());
  }
  const auto same = [](T a, T b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); };
  for (uint32_t rounding : everyRounding) {
    for (Direction direction : {Forward, Inverse}) {
      for (size_t first = 0; first < x.size(); first += p * width) {
        typename Radix::Rows rows;
        for (size_t j = 0; j < p; ++j) std::memcpy(&rows[j], &x[first + j * width], sizeof rows[j]);
        withRounding(rounding, [&] {
          if (direction == Forward) Radix{}.template transform<Forward, position>(rows);
          else Radix{}.template transform<Inverse, position>(rows);
        });
        for (size_t c = 0; c < width; ++c) {
          Column<T> column(p);
          for (size_t j = 0; j < p; ++j) column[j] = x[first + j * width + c];
          const Column<T> expected = withRounding(rounding, [&] { return reference(direction, column); });
          for (size_t k = 0; k < p; ++k) {
            Complex<T> actual;
            std::memcpy(&actual, reinterpret_cast<const Complex<T>*>(&rows[k]) + c, sizeof actual);
            ASSERT_TRUE(same(actual.re, expected[k].re) && same(actual.im, expected[k].im))
                << (direction == Forward ? "forward" : "inverse") << " output " << k << " is " << exact(actual)
                << ", expected " << exact(expected[k]) << ", rounding " << rounding;
          }
        }
      }
    }
  }
}

TEST(FirstPass, ColumnsMultiplyByOneAndMinusIAsByTheOtherTwiddles) {
  using enum dft::Position;
  const std::pair<const char*, void (*)()> cases[] = {
      {"lone column of radix 8, double", expectColumns<double, 8, Lone, loneEight>},
      {"split radix 8, single", expectColumns<float, 8, Split, eight<float>>},
      {"split radix 8, double", expectColumns<double, 8, Split, eight<double>>},
      {"split radix 16, single", expectColumns<float, 16, Split, sixteen<float>>},
      {"split radix 16, double", expectColumns<double, 16, Split, sixteen<double>>},
      {"interleaved radix 8, single", expectColumns<float, 8, Lone, eight<float>>},
      {"lone column of radix 16, double", expectColumns<double, 16, Lone, sixteen<double, true>>},
      {"paired columns of radix 16, double", expectColumns<double, 16, Paired, realSixteen>},
      {"interleaved radix 16, single", expectColumns<float, 16, Lone, sixteen<float>>},
  };
  for (const auto& [name, expectSame] : cases) {
    SCOPED_TRACE(name);
    expectSame();
  }
}

}  // namespace
}  // namespace q3::test
