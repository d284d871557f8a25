#include <cfenv>

#include "core/fp_control.hpp"
#include "elementwise/unary.hpp"
#include "support/estimates.hpp"

namespace q3::test {
namespace {

using Z16 = ZepsComplex16s;

template <class T>
void expectScaledSquares(Unary<T, int> square) {
  const auto values = extremesAndNoise<T>(1003);
  for (int factor : factorsFrom(-17, 34)) {
    const auto rule = [=](T x) {
      if constexpr (std::integral<T>) return exactScaled<T>(Int128{x} * x, factor);
      else
        return T{exactScaled<int16_t>(x.re * x.re - x.im * x.im, factor),
                 exactScaled<int16_t>(2L * x.re * x.im, factor)};
    };
    ASSERT_TRUE(sameBits(square(values, factor).values, mapped(rule, values))) << factor;
  }
}

template <class T>
void expectSquares(Unary<T> real, Unary<Complex<T>> complex) {
  const auto rule = [](Complex<T> z) { return Complex<T>{std::fma(z.re, z.re, -(z.im * z.im)), 2 * z.re * z.im}; };
  for (int len : {1, 7, 333}) {
    EXPECT_TRUE(sameBits(real(noise<T>(len)).values, mapped([](T x) { return x * x; }, noise<T>(len))));
    EXPECT_TRUE(sameBits(complex(noise<Complex<T>>(len)).values, mapped(rule, noise<Complex<T>>(len))));
  }
}

template <class Out, class In, class Root>
void expectScaledRoots(Root root, const std::vector<In>& values) {
  const auto exactRoots = mapped([](In x) { return std::sqrt(std::max(exact(x), 0.0L)); }, values);
  for (int factor : factorsFrom(-17, 18)) {
    const auto [roots, status] = root(values, factor);
    ASSERT_TRUE(sameBits(roots, mapped([=](long double v) { return scaledReal<Out>(v, factor); }, exactRoots)))
        << factor;
    ASSERT_EQ(status, std::is_signed_v<In> ? StatusSqrtNegative : StatusOk);
    ASSERT_EQ(root(std::vector<In>{0, 4}, factor).status, StatusOk);
  }
}

template <class T>
void expectRealRoots(Unary<T> root) {
  using Limits = std::numeric_limits<T>;
  for (int len : {1, 3, 4, 5, 15, 16, 17, 31, 33, 200, 1029}) {
    // Positive normal numbers over the whole range, and a few others, among them the smallest normal number.
    auto values = drawn<T>(
        len, len, [](auto& engine) { return std::ldexp(T(1) + T(engine() % 4096) / 4096, int(engine() % 250) - 125); });
    const T others[] = {-1, -0.0, 0, Limits::infinity(), Limits::quiet_NaN(), Limits::denorm_min(), Limits::min()};
    for (int i = 0; i < len; i += 41) values[(i * 7) % len] = others[(i / 41) % std::size(others)];
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto [roots, status] = withMxcsr(0, mxcsr::invalidMask, [&] { return root(values); });
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
    EXPECT_TRUE(sameBits(roots, modelRoots(values))) << len;
    EXPECT_EQ(status, std::find(values.begin(), values.end(), T(-1)) != values.end() ? StatusSqrtNegative : StatusOk);
    std::vector<T> positive, theirRoots;
    for (int i = 0; i < len; ++i)
      if (values[i] > 0 && values[i] < Limits::infinity())
        positive.push_back(values[i]), theirRoots.push_back(roots[i]);
    if (!positive.empty()) {
      // The series leaves a third-order term of the estimate's error, so the bound holds for every estimate.
      const auto exactRoots = mapped([](T x) { return std::sqrt((long double)x); }, positive);
      EXPECT_LE(worstError(theirRoots, exactRoots), 2);
      for (Estimates estimates : allowedEstimates())
        EXPECT_LE(worstError(modelRoots(positive, estimates), exactRoots), 2) << estimates;
    }
  }
  EXPECT_EQ(root({-0.0, -NAN, 4}).status, StatusOk);
  EXPECT_EQ(root({-0.0, -NAN, 4, 9, 16, -1e-30}).status, StatusSqrtNegative);
}

/// One lane of the principal root from the estimates, by default this processor's.
ZepsComplex32f estimatedComplexRoot(ZepsComplex32f z, Estimates estimates = processorEstimates) {
  const float a = 0.5f * z.re, b = 0.5f * z.im, sum = a * a + b * b, s = sum == 0 ? 3 : sum;
  const float r = estimates.inverseSqrt(s), g = s * r, h = g * 0.5f * (3 - r * g), c = std::abs(a) + h;
  const float q = estimates.inverseSqrt(c);
  const float reciprocal = sum == 0 ? 0 : q * 0.5f * (3 - c * q * q), t = c * reciprocal, u = std::abs(b) * reciprocal;
  const float rootIm = 0 <= z.re ? u : t;
  return {0 <= z.re ? t : u, z.im < 0 ? -rootIm : rootIm};
}

/// Whether the single-precision kernel takes the estimates for z: (|z| / 2)^2 is a normal float, or z is 0, and
/// halving either part is exact.
bool takesTheEstimates(ZepsComplex32f z) {
  const float a = 0.5f * z.re, b = 0.5f * z.im, s = a * a + b * b;
  const auto halvesExactly = [](float part) { return std::abs(part) >= 0x1p-125f || part == 0; };
  return ((std::isnormal(s) && s < INFINITY) || (z.re == 0 && z.im == 0)) && halvesExactly(z.re) && halvesExactly(z.im);
}

/// The library takes -0 for a positive imaginary part.
template <class Z>
ExactComplex exactRoot(Z z) {
  return std::sqrt(ExactComplex(z.re, z.im + 0.0L));
}

template <class T>
void expectComplexRoots(Unary<Complex<T>> root) {
  using Limits = std::numeric_limits<T>;
  auto values = drawn<Complex<T>>(5000, 1, [](auto& engine) {
    constexpr int lowest = Limits::min_exponent - Limits::digits;
    const T fraction = int32_t(engine()) * T(0x1p-31);
    return std::ldexp(fraction, lowest + int(engine() % (Limits::max_exponent - lowest)));
  });
  for (T x : {T{0}, Limits::denorm_min(), Limits::min(), T{3}, Limits::max()})
    values.insert(values.end(), {{x, x}, {-x, x}, {-x, -x}, {-x, -0.0}, {x, 0}, {0, -x}});
  // Double precision divides, within 3 units. In single precision a Newton step leaves 1.5 d^2 of an estimate's error
  // d, up to 3.375 * 2^-24 within the promise; t takes that of 1 / sqrt(|a| + h) and half that of h, through a
  // square root, 5.07 units in all, and the roundings on the way add at most 4.5 more. The ends of the promise come
  // to 7.9.
  const double bound = std::same_as<T, float> ? 10 : 3;
  const auto expectWithinBound = [&](const std::vector<Complex<T>>& z, const std::vector<Complex<T>>& roots) {
    const auto expected = mapped(exactRoot<Complex<T>>, z);
    const auto re = [](auto w) { return w.re; };
    const auto im = [](auto w) { return w.im; };
    EXPECT_LE(worstError(mapped(re, roots), mapped([](auto w) { return w.real(); }, expected)), bound);
    EXPECT_LE(worstError(mapped(im, roots), mapped([](auto w) { return w.imag(); }, expected)), bound);
  };
  expectWithinBound(values, root(values).values);
  if constexpr (std::same_as<T, float>) {
    std::erase_if(values, [](Complex<T> z) { return !takesTheEstimates(z); });
    for (Estimates estimates : allowedEstimates()) {
      SCOPED_TRACE(testing::Message() << estimates);
      expectWithinBound(values, mapped([=](Complex<T> z) { return estimatedComplexRoot(z, estimates); }, values));
    }
  }
}

const std::vector<ZepsComplex64f> squares = {{3, 4},  {3, -4},    {-3, 4}, {-3, -4},
                                             {-4, 0}, {-4, -0.0}, {0, 0},  {-0.0, -0.0}};
const std::vector<ZepsComplex64f> rootsOfSquares = {{2, 1}, {2, -1}, {1, 2}, {1, -2}, {0, 2}, {0, 2}, {0, 0}, {0, 0}};

}  // namespace

TEST(Square, FloatingElements) {
  expectSquares<float>({zepsSqr_32f, zepsSqr_32f_I}, {zepsSqr_32fc, zepsSqr_32fc_I});
  expectSquares<double>({zepsSqr_64f, zepsSqr_64f_I}, {zepsSqr_64fc, zepsSqr_64fc_I});
}

TEST(Square, IntegersFollowTheScaleRule) {
  expectScaledSquares<uint8_t>({zepsSqr_8u_Sfs, zepsSqr_8u_ISfs});
  expectScaledSquares<uint16_t>({zepsSqr_16u_Sfs, zepsSqr_16u_ISfs});
  expectScaledSquares<int16_t>({zepsSqr_16s_Sfs, zepsSqr_16s_ISfs});
  expectScaledSquares<Z16>({zepsSqr_16sc_Sfs, zepsSqr_16sc_ISfs});
}

TEST(SquareRoot, RealsTakeTheEstimateWhereTheyCanAndNeverTrap) {
  expectRealRoots<float>({zepsSqrt_32f, zepsSqrt_32f_I});
  expectRealRoots<double>({zepsSqrt_64f, zepsSqrt_64f_I});
}

TEST(SquareRoot, ComplexPartsAreAccurateOverTheWholeRange) {
  expectComplexRoots<float>({zepsSqrt_32fc, zepsSqrt_32fc_I});
  expectComplexRoots<double>({zepsSqrt_64fc, zepsSqrt_64fc_I});
}

TEST(SquareRoot, ComplexFloatsTakeTheEstimates) {
  for (int len : {1, 7, 8, 9, 100}) {
    auto values = drawn<ZepsComplex32f>(
        len, len, [](auto& engine) { return std::ldexp(int32_t(engine()) * 0x1p-31f, int(engine() % 120) - 60); });
    values[len / 2] = {0, -0.0f};
    EXPECT_TRUE(sameBits(Unary{zepsSqrt_32fc, zepsSqrt_32fc_I}(values).values,
                         mapped([](ZepsComplex32f z) { return estimatedComplexRoot(z); }, values)))
        << len;
  }
}

// Rounding to the nearest makes the double roots of squares exact. The estimates leave float roots several units
// away, so those are exact only where this processor's estimates make them so; signs and zeros come out alike.
TEST(SquareRoot, ComplexRootsOfSquares) {
  EXPECT_TRUE(sameBits(Unary{zepsSqrt_64fc, zepsSqrt_64fc_I}(squares).values, rootsOfSquares));
  std::vector<ZepsComplex32f> floatSquares;
  for (ZepsComplex64f z : squares) floatSquares.push_back({float(z.re), float(z.im)});
  EXPECT_TRUE(sameBits(Unary{zepsSqrt_32fc, zepsSqrt_32fc_I}(floatSquares).values,
                       mapped([](ZepsComplex32f z) { return estimatedComplexRoot(z); }, floatSquares)));
}

TEST(SquareRoot, IntegersAreExactlyRounded) {
  expectScaledRoots<uint8_t>(Unary{zepsSqrt_8u_Sfs, zepsSqrt_8u_ISfs}, testValues<uint8_t>());
  expectScaledRoots<uint16_t>(Unary{zepsSqrt_16u_Sfs, zepsSqrt_16u_ISfs}, testValues<uint16_t>());
  expectScaledRoots<int16_t>(Unary{zepsSqrt_16s_Sfs, zepsSqrt_16s_ISfs}, testValues<int16_t>());
  std::vector<int32_t> values = testValues<int32_t>();
  for (int32_t k = 0; k < 46340; k += 16)
    values.insert(values.end(), {k * k - 1, k * k, k * k + 1, k * k + k, k * k + k + 1, k * k + 2 * k + 1});
  expectScaledRoots<int16_t>([](const auto& x, int factor) { return run(zepsSqrt_32s16s_Sfs, x, factor); }, values);
}

TEST(SquareRoot, ComplexIntegersAreExactlyRounded) {
  auto values = extremesAndNoise<Z16>(20003);
  for (int re = 0; re < 50; ++re)
    for (int im = -50; im < 50; im += 7) values.push_back({int16_t(re * re - im * im), int16_t(2 * re * im)});
  const auto exactRoots = mapped(exactRoot<Z16>, values);
  auto factors = factorsFrom(-25, 10);
  factors.insert(factors.end(), {-505, -513});
  for (int factor : factors) {
    const auto rule = [=](ExactComplex w) {
      return Z16{scaledReal<int16_t>(w.real(), factor), scaledReal<int16_t>(w.imag(), factor)};
    };
    const Unary root{zepsSqrt_16sc_Sfs, zepsSqrt_16sc_ISfs};
    ASSERT_TRUE(sameBits(root(values, factor).values, mapped(rule, exactRoots))) << factor;
  }
}

}  // namespace q3::test
