// Single values that show a product, a sign of zero or a decomposition: infinities that become NaN or stay, and zeros
// of one sign. Each case is worked out by hand from the operations of its pass.
#include <cstring>

#include "engine.hpp"
#include "support/fp_status.hpp"
#include "transform/dft/base_table.hpp"
#include "transform/dft/real_recombine.hpp"

namespace q3::test {
namespace {

template <class T>
constexpr T inf = std::numeric_limits<T>::infinity();

/// A part of an output: NaN of either sign, or these bits.
template <class T>
testing::AssertionResult isPart(T actual, T expected) {
  if (std::isnan(expected) ? std::isnan(actual) : std::memcmp(&actual, &expected, sizeof actual) == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "is " << exact(actual) << ", expected " << exact(expected);
}

/// Inputs `fill` but for the parts `set` (index into the reals, value), and the expected parts of some outputs.
template <class T>
struct ComplexCase {
  Kind kind;
  Direction direction;
  int len;
  T fill;
  std::vector<std::pair<size_t, T>> set;
  std::vector<std::pair<size_t, Complex<T>>> expected;
};

template <class T>
void expectComplex(const ComplexCase<T>& c) {
  SCOPED_TRACE(testing::Message() << "length " << c.len << (c.kind == Kind::Split ? ", split" : "")
                                  << (c.direction == Forward ? ", forward" : ", inverse"));
  std::vector<Complex<T>> x(c.len, {c.fill, c.fill});
  for (auto [at, value] : c.set) asReals(x.data())[at] = value;
  const Dft<T> dft(c.kind, c.len);
  const bool split = c.kind == Kind::Split, forward = c.direction == Forward;
  const auto y = split ? (forward ? dft.template split<Forward>(x) : dft.template split<Inverse>(x))
                       : (forward ? dft.template interleaved<Forward>(x) : dft.template interleaved<Inverse>(x));
  for (auto [k, value] : c.expected) {
    EXPECT_TRUE(isPart(y[k].re, value.re)) << "real part of output " << k;
    EXPECT_TRUE(isPart(y[k].im, value.im)) << "imaginary part of output " << k;
  }
}

TEST(DftStatedValues, FirstPassOfRadix8MultipliesByOneAndMinusI) {
  // N = 24: x[3] = inf lies in column 0 at row 1, which the radix-8 butterfly multiplies by w^0 = (1, +0) before it
  // reaches X[0]: (inf, 0) (1, +0) = (inf, inf * 0) = (inf, NaN).
  constexpr float nan = NAN;
  for (Direction direction : {Forward, Inverse}) {
    expectComplex<float>({Kind::Complex, direction, 24, 0, {{6, inf<float>}}, {{0, {inf<float>, nan}}}});
  }
}

TEST(DftStatedValues, SingleGenericPassesLeaveColumn0OfRowsNotAMultipleOf4Unmultiplied) {
  // N = 34 runs a radix-2 first pass and a radix-17 pass over rows of 2, N = 102 one over rows of 6, whose column 0
  // lies in a vector of four columns. Every input -0 makes row values -0 in column 0, whose output 0 is their sum
  // (-0, -0); a product by (1, -0) would make its imaginary part +0.
  constexpr float z = -0.0f;
  for (Kind kind : {Kind::Complex, Kind::Split}) {
    for (int len : {34, 102}) expectComplex<float>({kind, Forward, len, z, {}, {{0, {z, z}}}});
    // x[1] = (inf, 0) reaches row 1 of both columns. Column 0 takes it as it is, so its outputs, the even ones, are
    // A_k -/+ i B_k with A_k = (inf cos, 0) and B_k = (inf -sin, 0): infinities with the signs of the root, no NaN.
    for (Direction direction : {Forward, Inverse}) {
      std::vector<std::pair<size_t, Complex<float>>> even = {{0, {inf<float>, 0}}};
      for (size_t k = 1; k < 17; ++k) {
        const double angle = 2 * std::numbers::pi * double(k) / 17;
        const float sine = (std::sin(angle) > 0) == (direction == Forward) ? -inf<float> : inf<float>;
        even.push_back({2 * k, {std::cos(angle) > 0 ? inf<float> : -inf<float>, sine}});
      }
      expectComplex<float>({kind, direction, 34, 0, {{2, inf<float>}}, even});
    }
  }
}

/// The direct DFT of a prime length as its kernels form it: the pair sums s_j and differences d_j of inputs j and
/// p - j, then for k = 1 to h = p / 2 the cosine sum A_k = x_0 + sum s_j cos and the sine sum B_k = +0 + sum d_j
/// (-sin), products rounded, and y_k = A_k + i B_k, y_(p - k) = A_k - i B_k forward (the other way round inverse).
/// Single precision sums the odd and the even j apart, and a term left over last. roots[m] is exp(-2 pi i m / p).
template <class T>
std::vector<Complex<T>> directModel(const std::vector<Complex<T>>& x, const std::vector<Complex<T>>& roots,
                                    Direction direction) {
  const size_t p = x.size(), h = p / 2;
  const auto plus = [](Complex<T> a, Complex<T> b) { return Complex<T>{a.re + b.re, a.im + b.im}; };
  const auto times = [](Complex<T> a, T w) { return Complex<T>{a.re * w, a.im * w}; };
  std::vector<Complex<T>> s(h + 1), d(h + 1), y(p);
  y[0] = x[0];
  for (size_t j = 1; j <= h; ++j) {
    s[j] = plus(x[j], x[p - j]), d[j] = {x[j].re - x[p - j].re, x[j].im - x[p - j].im};
    y[0] = plus(y[0], s[j]);
  }
  const auto sum = [&](Complex<T> start, const std::vector<Complex<T>>& terms, auto weight) {
    if (sizeof(T) == 8) {
      for (size_t j = 1; j <= h; ++j) start = plus(start, times(terms[j], weight(j)));
      return start;
    }
    Complex<T> odd = start, even = {0, 0};
    for (size_t j = 1; j + 1 <= h; j += 2) {
      odd = plus(odd, times(terms[j], weight(j))), even = plus(even, times(terms[j + 1], weight(j + 1)));
    }
    odd = plus(odd, even);
    return h % 2 ? plus(odd, times(terms[h], weight(h))) : odd;
  };
  for (size_t k = 1; k <= h; ++k) {
    const Complex<T> a = sum(x[0], s, [&](size_t j) { return roots[j * k % p].re; });
    const Complex<T> b = sum({0, 0}, d, [&](size_t j) { return roots[j * k % p].im; });
    const bool forward = direction == Forward;
    const Complex<T> turned = forward ? Complex<T>{-b.im, b.re} : Complex<T>{b.im, -b.re};
    y[k] = plus(a, turned), y[p - k] = {a.re - turned.re, a.im - turned.im};
  }
  return y;
}

/// Interleaved and split data, in every rounding mode: where g^a lies above p / 2, the sine sums must still be those
/// of p - g^a, whose sums of negated terms round the other way upward and downward.
template <class T>
void expectDirect(size_t p) {
  SCOPED_TRACE(testing::Message() << "length " << p << (sizeof(T) == 8 ? ", double" : ", single"));
  std::vector<Complex<T>> roots(p);
  dft::initTabDftBase<T>(p, roots.data());
  constexpr T z = -T{0};
  const T parts[] = {0, z, 0, z, z, z, inf<T>, -inf<T>};
  std::vector<std::vector<Complex<T>>> inputs;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    inputs.push_back(drawn<Complex<T>>(p, seed, [&](auto& engine) { return parts[engine() % (seed % 2 ? 8 : 6)]; }));
  }
  for (uint64_t seed = 0; seed < 4; ++seed) inputs.push_back(noise<Complex<T>>(p, seed));
  for (Kind kind : {Kind::Complex, Kind::Split}) {
    const Dft<T> dft(kind, int(p));
    const auto transform = [&](const auto& x, Direction direction) {
      if (kind == Kind::Split) {
        return direction == Forward ? dft.template split<Forward>(x) : dft.template split<Inverse>(x);
      }
      return direction == Forward ? dft.template interleaved<Forward>(x) : dft.template interleaved<Inverse>(x);
    };
    for (uint32_t rounding : everyRounding) {
      for (const auto& x : inputs) {
        for (Direction direction : {Forward, Inverse}) {
          const auto [y, expected] = withRounding(rounding, [&] {
            return std::pair{transform(x, direction), directModel<T>(x, roots, direction)};
          });
          for (size_t k = 0; k < p; ++k) {
            ASSERT_TRUE(isPart(y[k].re, expected[k].re) && isPart(y[k].im, expected[k].im))
                << (kind == Kind::Split ? "split, " : "") << (direction == Forward ? "forward" : "inverse")
                << ", rounding " << rounding << ", output " << k << " is " << exact(y[k]) << ", expected "
                << exact(expected[k]);
          }
        }
      }
    }
  }
}

TEST(DftStatedValues, DirectTransformsFormEachOutputPairFromItsOwnSums) {
  // N = 17: the real parts -0 at 0, 1, 2, 7, 8, 9, 10, 15 and 16, the other parts +0. Then s_j = -0 for j = 1, 2, 7,
  // 8, the real part of A_2 is -0, that of B_2 +0, and y_2 = (-0 + -0, ...) = (-0, +0), y_15 = (-0 - -0, ...) = (+0,
  // +0).
  std::vector<std::pair<size_t, double>> zeros;
  for (size_t n : {0, 1, 2, 7, 8, 9, 10, 15, 16}) zeros.push_back({2 * n, -0.0});
  expectComplex<double>({Kind::Complex, Forward, 17, 0, zeros, {{2, {-0.0, 0}}, {15, {0, 0}}}});
  for (size_t p : {17, 19, 23, 29, 31, 37, 43, 47}) expectDirect<float>(p);
  for (size_t p : {17, 19, 23, 29, 31, 37, 53, 59, 61, 89}) expectDirect<double>(p);
}

TEST(DftStatedValues, MiddleBinOfAnOddHalfOfHalfTheLengthIsConjugated) {
  // N = 20: bin 5 pairs with itself in the recombination of the 10 complex values, and is conj(Z[5]). x[0] = inf gives
  // Z[5] = (inf, 0), so X_5 = (inf, -0); the pair formula would multiply the infinity by the table's zeros.
  for (auto [len, bin] : {std::pair{20, 5}, {28, 7}, {36, 9}}) {
    std::vector<double> x(len, 0.0);
    x[0] = inf<double>;
    const auto y = Dft<double>(Kind::Real, len).toPacked<Packing::Ccs>(x);
    EXPECT_TRUE(isPart(y[2 * bin], inf<double>)) << "length " << len;
    EXPECT_TRUE(isPart(y[2 * bin + 1], -0.0)) << "length " << len;
  }
  // Odd samples of alternating sign near the top of the range, even samples 0: Z[N / 4] is N / 2 times i times a
  // sample, whose double the pair formula would take, which overflows. Half the length is 2 (mod 4) at N = 20 and 28,
  // 4 (mod 8) at 24 and 40, 0 (mod 8) at 48 and 240.
  for (size_t len : {20, 24, 28, 40, 48, 240}) {
    std::vector<double> x(len, 0.0);
    for (size_t m = 1; m < len; m += 2) x[m] = (m / 2 % 2 ? -1 : 1) * 1.5e308 / double(len / 2);
    const auto y = Dft<double>(Kind::Real, int(len)).toPacked<Packing::Ccs>(x);
    EXPECT_LT(std::abs(y[len / 2]), 1e300) << "length " << len;
    EXPECT_DOUBLE_EQ(y[len / 2 + 1], -1.5e308) << "length " << len;
    const auto z =
        Dft<float>(Kind::Real, int(len)).toPacked<Packing::Ccs>(mapped([](double v) { return float(v / 5e269); }, x));
    EXPECT_LT(std::abs(z[len / 2]), 1e32f) << "length " << len;
    EXPECT_FLOAT_EQ(z[len / 2 + 1], -3e38f) << "length " << len;
  }
}

TEST(DftStatedValues, InverseRecombinationDoublesTheConjugateOfTheMiddleBin) {
  // Twice the conjugate, even where that doubles to infinity; the pair formula would give NaN.
  for (size_t m : {10, 12, 16, 20, 24, 120}) {
    const auto expectMiddle = [&]<class T>(T) {
      std::vector<T> base(2 * m * 2), table(2 * dft::recombinationEntries<T>(2 * m));
      dft::initTabDftBase<T>(2 * m, reinterpret_cast<Complex<T>*>(base.data()));
      dft::initTabDftRec<Inverse, T>(2 * m, reinterpret_cast<Complex<T>*>(base.data()),
                                     reinterpret_cast<Complex<T>*>(table.data()));
      std::vector<T> spectrum = noise<T>(2 * m), z(2 * m);
      spectrum[m] = T(0.75), spectrum[m + 1] = std::numeric_limits<T>::max();
      dft::recombine<Inverse, T>(spectrum.data(), z.data(), m, reinterpret_cast<Complex<T>*>(table.data()));
      EXPECT_EQ(z[m], T(1.5)) << "m " << m;
      EXPECT_EQ(z[m + 1], -inf<T>) << "m " << m;
    };
    expectMiddle(0.0f);
    expectMiddle(0.0);
  }
}

TEST(DftStatedValues, SingleRealPassesFormTheConjugatedHarmonicsBySubtraction) {
  // Harmonic k m - j of a radix-3 or a generic pass has the imaginary part f - b, or M_1 - L.im, which is +0 where the
  // two are equal; negating b - f would give -0. Two equal samples make such a pair: N = 27 runs radix 3 alone, and
  // N = 289 a generic radix 17.
  const struct {
    int len;
    size_t first, second, zero;
  } cases[] = {{27, 10, 17, 16}, {51, 1, 33, 24}, {51, 1, 33, 30}, {289, 3, 286, 18}};
  for (auto [len, first, second, zero] : cases) {
    std::vector<float> x(len, 0.0f);
    x[first] = x[second] = 1;
    const auto y = Dft<float>(Kind::Real, len).toPacked<Packing::Perm>(x);
    EXPECT_TRUE(isPart(y[zero], 0.0f)) << "length " << len << ", position " << zero;
  }
}

TEST(DftStatedValues, DoubleRadix16FirstPassesKeepTheirDecompositions) {
  // N = 208 = 16 x 13: x[25] = inf is input 1 of column 12, the lone last column of the 13, whose 4 x 4 decomposition
  // multiplies it by W^0 = (1, +0): (inf, 0) (1, +0) has the imaginary part inf * 0.
  constexpr double nan = NAN;
  for (Direction direction : {Forward, Inverse}) {
    expectComplex<double>({Kind::Complex, direction, 208, 0, {{50, inf<double>}}, {{4, {nan, nan}}}});
  }
}

TEST(DftStatedValues, DoubleRadix16PairedColumnsRoundTheirRealProductsInEveryMode) {
  // N = 16 c with an odd c: inputs c and 5 c (or 3 c and 7 c) are m1 and m5 (m3 and m7) of column 0, which the
  // two-column path turns into Re X[1] = G = cs m1 - sn m5 (K = sn m3 - cs m7), the product of m5 (m7) rounded first.
  // Rounded with the negated constant it would have other bits upward and downward: at N = 208, downward, m1 =
  // 0.6776925857619811 and m5 = 1.1088516168445475 give 0.20176716660249336, not 0.2017671666024933.
  const double cs = 0.9238795325112867, sn = 0.3826834323650898;
  const std::pair<double, double> values[] = {{0.6776925857619811, 1.1088516168445475}, {0.3, 0.7}, {-1.9, 0.123}};
  for (int columns : {3, 5, 13}) {
    const Dft<double> dft(Kind::Complex, 16 * columns);
    for (uint32_t rounding : everyRounding) {
      for (const auto& pair : values) {
        const double a = pair.first, b = pair.second;
        for (bool odd : {false, true}) {
          std::vector<Complex<double>> x(16 * columns, {0, 0});
          x[(odd ? 3 : 1) * columns].re = a, x[(odd ? 7 : 5) * columns].re = b;
          withRounding(rounding, [&] {
            const double expected = odd ? std::fma(a, sn, -rounded(cs * b)) : std::fma(a, cs, -rounded(sn * b));
            EXPECT_TRUE(isPart(dft.interleaved<Forward>(x)[1].re, expected))
                << "length " << 16 * columns << ", rounding " << rounding << ", inputs " << a << ", " << b;
          });
        }
      }
    }
  }
}

}  // namespace
}  // namespace q3::test
