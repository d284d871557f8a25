#include <cfenv>
#include <random>

#include "core/fp_control.hpp"
#include "elementwise/unary.hpp"
#include "support/estimates.hpp"
#include "support/fp_status.hpp"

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

/// The library takes -0 for a positive imaginary part.
template <class Z>
ExactComplex exactRoot(Z z) {
  return std::sqrt(ExactComplex(z.re, z.im + 0.0L));
}

/// Whether the halved-parts formula holds for z: both parts halve exactly, and (re / 2)^2 + (im / 2)^2 is normal in
/// the current rounding mode. Rounding down or toward zero, a sum that overflows gives the largest number.
template <class Z>
bool formulaHolds(Z z) {
  using Limits = std::numeric_limits<Real<Z>>;
  const Real<Z> a = z.re / 2, b = z.im / 2, s = a * a + b * b;
  const bool toMax = std::fegetround() == FE_DOWNWARD || std::fegetround() == FE_TOWARDZERO;
  return 2 * a == z.re && 2 * b == z.im && s >= Limits::min() && s < (toMax ? Limits::max() : Limits::infinity());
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
  // Double precision and the elements that single precision takes wider stay within 3 units. A Newton step leaves
  // 1.5 d^2 of an estimate's error d, up to 3.375 * 2^-24 within the promise; t takes that of 1 / sqrt(|a| + h) and
  // half that of h, through a square root, 5.07 units in all, and the roundings on the way add at most 4.5 more. The
  // ends of the promise come to 7.9.
  const auto expectWithinBound = [](const std::vector<Complex<T>>& z, const std::vector<Complex<T>>& roots,
                                    double bound) {
    const auto expected = mapped(exactRoot<Complex<T>>, z);
    const auto re = [](auto w) { return w.re; };
    const auto im = [](auto w) { return w.im; };
    EXPECT_LE(worstError(mapped(re, roots), mapped([](auto w) { return w.real(); }, expected)), bound);
    EXPECT_LE(worstError(mapped(im, roots), mapped([](auto w) { return w.imag(); }, expected)), bound);
  };
  if constexpr (std::same_as<T, float>) {
    std::vector<Complex<T>> estimated, wide;
    for (Complex<T> z : values) (formulaHolds(z) ? estimated : wide).push_back(z);
    expectWithinBound(estimated, root(estimated).values, 7.9);
    expectWithinBound(wide, root(wide).values, 3);
    for (Estimates estimates : allowedEstimates()) {
      SCOPED_TRACE(testing::Message() << estimates);
      const auto modelled = mapped([=](Complex<T> z) { return estimatedComplexRoot(z, estimates); }, estimated);
      expectWithinBound(estimated, modelled, 7.9);
    }
  } else {
    expectWithinBound(values, root(values).values, 3);
  }
}

const std::vector<ZepsComplex64f> squares = {{3, 4},  {3, -4},    {-3, 4}, {-3, -4},
                                             {-4, 0}, {-4, -0.0}, {0, 0},  {-0.0, -0.0}};
const std::vector<ZepsComplex64f> rootsOfSquares = {{2, 1}, {2, -1}, {1, 2}, {1, -2}, {0, 2}, {0, 2}, {0, 0}, {0, 0}};

/// The principal root in double precision as the formula takes it: with a = re / 2 and b = im / 2, t = sqrt(|a| +
/// sqrt(a^2 + b^2)) and u = |b| (1 / t), the reciprocal that of 1 where |a| + sqrt(a^2 + b^2) = 0.
ZepsComplex64f formulaRoot(ZepsComplex64f z) {
  const double a = 0.5 * z.re, b = 0.5 * z.im, c = std::abs(a) + std::sqrt(a * a + b * b), t = std::sqrt(c);
  const double u = rounded(std::abs(b) * (1 / (c == 0 ? 1 : t))), rootIm = z.re < 0 ? t : u;
  return {z.re < 0 ? u : t, z.im < 0 ? -rootIm : rootIm};
}

/// The formula's bits, in every rounding mode, for the elements where it holds among parts over the whole range,
/// subnormal ones included.
template <class Z, class Formula>
void expectTheFormulaWhereItHolds(Unary<Z> root, Formula formula, const std::vector<Z>& examples) {
  using Limits = std::numeric_limits<Real<Z>>;
  auto values = drawn<Z>(3000, 2, [](auto& engine) {
    constexpr int lowest = Limits::min_exponent - Limits::digits;
    return std::ldexp(int32_t(engine()) * Real<Z>(0x1p-31), lowest + int(engine() % (Limits::max_exponent - lowest)));
  });
  values.insert(values.end(), examples.begin(), examples.end());
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    std::vector<Z> normal;
    std::copy_if(values.begin(), values.end(), std::back_inserter(normal), formulaHolds<Z>);
    ASSERT_GT(normal.size(), 1000u);
    for (size_t len : {size_t{1}, size_t{7}, normal.size()}) {
      const std::vector<Z> some(normal.end() - len, normal.end());
      EXPECT_TRUE(sameBits(root(some).values, mapped(formula, some))) << "mode " << mode << ", length " << len;
    }
  }
}

/// Elements with a part whose halved square overflows. Rounding down or toward zero, the sum of such squares is the
/// largest finite number rather than infinity.
template <class T>
void expectRootsOfLargeElements(Unary<Complex<T>> root) {
  using Limits = std::numeric_limits<T>;
  auto values = drawn<Complex<T>>(500, 3, [](auto& engine) {
    const T fraction = (engine() % 2 ? -0.5 : 0.5) * (1 + T(engine() >> 11) * T(0x1p-53));
    return std::ldexp(fraction, Limits::max_exponent / 2 + 2 + int(engine() % (Limits::max_exponent / 2 - 1)));
  });
  for (size_t i = 0; i < values.size(); i += 3) values[i].im = T(0.25) * T(i % 2 ? -1 : 1) * T(i);
  const auto expected = mapped(exactRoot<Complex<T>>, values);
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const auto roots = [&] {
      const RoundingMode rounding(mode);
      return root(values).values;
    }();
    EXPECT_LE(worstError(mapped([](auto z) { return z.re; }, roots), mapped([](auto z) { return z.real(); }, expected)),
              3)
        << "mode " << mode;
    EXPECT_LE(worstError(mapped([](auto z) { return z.im; }, roots), mapped([](auto z) { return z.imag(); }, expected)),
              3)
        << "mode " << mode;
  }
}

/// Elements with a part that is an odd multiple of the smallest subnormal number, so that its half rounds: the
/// examples, and odd subnormal imaginary parts beside real parts from 2^lowest to 2^(lowest + 15), where the squares
/// of the halves stay normal. In every rounding mode, each part of their roots lies within a unit of the true one.
template <class Z>
void expectRootsOfPartsThatHalveInexactly(Unary<Z> root, std::vector<Z> values, int lowest) {
  using T = Real<Z>;
  using Limits = std::numeric_limits<T>;
  std::mt19937_64 engine(4);
  for (int i = 0; i < 400; ++i) {
    const T re = std::ldexp(1 + T(engine() >> (65 - Limits::digits)) * Limits::epsilon(), lowest + int(engine() % 15));
    const T im = T(2 * (engine() >> (66 - Limits::digits)) + 1) * Limits::denorm_min();
    values.push_back({engine() % 2 ? re : -re, engine() % 2 ? im : -im});
  }
  const auto expected = mapped(exactRoot<Z>, values);
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const auto roots = [&] {
      const RoundingMode rounding(mode);
      return root(values).values;
    }();
    EXPECT_LE(worstError(mapped([](Z w) { return w.re; }, roots), mapped([](auto w) { return w.real(); }, expected)), 1)
        << "mode " << mode;
    EXPECT_LE(worstError(mapped([](Z w) { return w.im; }, roots), mapped([](auto w) { return w.imag(); }, expected)), 1)
        << "mode " << mode;
  }
}

/// Whether each call of `root` on z, alone and among ordinary elements, out of place and in place, raises the flag.
template <class Z>
std::vector<bool> eachCallRaises(int flag, Unary<Z> root, Z z) {
  std::vector<Z> values(11, Z{3, -4});
  values[5] = z;
  std::vector<bool> raised;
  for (size_t len : {size_t{1}, values.size()}) {
    std::vector<Z> src(values.begin() + 5 * (len == 1), values.begin() + 5 * (len == 1) + len), dst(len);
    std::feclearexcept(FE_ALL_EXCEPT);
    root.call(src.data(), dst.data(), len);
    raised.push_back(std::fetestexcept(flag));
    std::feclearexcept(FE_ALL_EXCEPT);
    root.inPlace(src.data(), len);
    raised.push_back(std::fetestexcept(flag));
  }
  return raised;
}

/// Whether any of those calls raises the flag.
template <class Z>
bool raises(int flag, Unary<Z> root, Z z) {
  return std::ranges::count(eachCallRaises(flag, root, z), true) > 0;
}

/// Elements outside the formula's range whose roots are finite and normal raise neither overflow nor underflow, in
/// any rounding mode; one whose root rounds to a subnormal number raises underflow.
template <class Z>
void expectOrdinaryRootsToRaiseNoFlag(Unary<Z> root, const std::vector<Z>& ordinary, Z subnormalRoot) {
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    for (Z z : ordinary)
      EXPECT_FALSE(raises(FE_OVERFLOW | FE_UNDERFLOW, root, z)) << z.re << ", " << z.im << ", mode " << mode;
    EXPECT_TRUE(raises(FE_UNDERFLOW, root, subnormalRoot)) << "mode " << mode;
  }
}

/// Elements with a zero imaginary part and a real part that halves inexactly. In every rounding mode the root's zero
/// part is +0, as the formula gives it, and the other one lies within a unit of sqrt |re|. Where the caller reads
/// subnormal numbers as zero, the same holds for those of `readAsZeroIm`, whose imaginary parts are subnormal.
template <class Z>
void expectZeroPartsToBePlusZero(Unary<Z> root, const std::vector<Z>& zeroIm, const std::vector<Z>& readAsZeroIm) {
  using T = Real<Z>;
  const auto expectRoots = [](const std::vector<Z>& z, const std::vector<Z>& roots, uint32_t mode) {
    for (size_t i = 0; i < z.size(); ++i) {
      const T zeroPart = z[i].re < 0 ? roots[i].re : roots[i].im, otherPart = z[i].re < 0 ? roots[i].im : roots[i].re;
      EXPECT_TRUE(zeroPart == 0 && !std::signbit(zeroPart))
          << exact(z[i]) << " gives " << exact(roots[i]) << ", mode " << mode;
      EXPECT_LE(ulpError(otherPart, std::sqrt(std::abs(exact(z[i].re)))), 1) << exact(z[i]) << ", mode " << mode;
    }
  };
  for (uint32_t rounding : everyRounding) {
    Outcome<Z> roots, readAsZero;
    mxcsrFrom(mxcsr::masks | rounding, [&] { roots = root(zeroIm); });
    mxcsrFrom(mxcsr::masks | mxcsr::denormalsAreZero | rounding, [&] { readAsZero = root(readAsZeroIm); });
    expectRoots(zeroIm, roots.values, rounding);
    expectRoots(readAsZeroIm, readAsZero.values, rounding);
  }
}

/// Elements with a root part below the normal range. No root part is an exact subnormal number, so each call raises
/// underflow, in every rounding mode, and the parts lie within a unit of the true ones.
template <class Z>
void expectSubnormalPartsToRaiseUnderflow(Unary<Z> root, const std::vector<Z>& values) {
  using T = Real<Z>;
  const auto expected = mapped(exactRoot<Z>, values);
  for (const ExactComplex& w : expected) {
    const long double smaller = std::min(std::abs(w.real()), std::abs(w.imag()));
    ASSERT_TRUE(smaller > 0 && smaller < std::numeric_limits<T>::min()) << w;
  }
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    for (Z z : values)
      EXPECT_THAT(eachCallRaises(FE_UNDERFLOW, root, z), testing::Each(true)) << exact(z) << ", mode " << mode;
    const auto roots = root(values).values;
    EXPECT_LE(worstError(mapped([](Z w) { return w.re; }, roots), mapped([](auto w) { return w.real(); }, expected)), 1)
        << "mode " << mode;
    EXPECT_LE(worstError(mapped([](Z w) { return w.im; }, roots), mapped([](auto w) { return w.imag(); }, expected)), 1)
        << "mode " << mode;
  }
}

/// Flushing subnormal numbers to zero or reading them as zero, the formula takes a sum of subnormal squares as 0, so
/// that elements with them take the wide roots, which lie within 3 units of the true ones.
template <class Z>
void expectRootsWhereSubnormalsFlush(Unary<Z> root, const std::vector<Z>& values) {
  const auto expected = mapped(exactRoot<Z>, values);
  for (uint32_t flushing : {mxcsr::flushToZero, mxcsr::denormalsAreZero}) {
    Outcome<Z> roots;
    mxcsrFrom(mxcsr::masks | flushing, [&] { roots = root(values); });
    EXPECT_LE(
        worstError(mapped([](Z w) { return w.re; }, roots.values), mapped([](auto w) { return w.real(); }, expected)),
        3)
        << flushing;
    EXPECT_LE(
        worstError(mapped([](Z w) { return w.im; }, roots.values), mapped([](auto w) { return w.imag(); }, expected)),
        3)
        << flushing;
  }
}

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

TEST(SquareRoot, ComplexRootsTakeTheFormulaWhereverItHolds) {
  expectTheFormulaWhereItHolds<ZepsComplex32f>(
      {zepsSqrt_32fc, zepsSqrt_32fc_I}, [](ZepsComplex32f z) { return estimatedComplexRoot(z); },
      {{11, 0x2p-149f}, {-11, -0x2p-149f}, {0x1p-60f, 0x4p-149f}, {-0x1p-60f, -0x4p-149f}, {0x1p-130f, 0x1p-62f}});
  expectTheFormulaWhereItHolds<ZepsComplex64f>(
      {zepsSqrt_64fc, zepsSqrt_64fc_I}, formulaRoot,
      {{0x1.f0066673e00cdp-508, 0x1.f4d060b864fbbp-529}, {-0x1p-509, 0x2p-1074}, {0x1.fffp510, -0x1p510}});
  const std::vector<ZepsComplex64f> z = {{0x1.f0066673e00cdp-508, 0x1.f4d060b864fbbp-529}};
  EXPECT_TRUE(sameBits(run(zepsSqrt_64fc, z).values, {{0x1.64588ce15631ap-254, 0x1.67c94be2e66b6p-276}}));
}

TEST(SquareRoot, ComplexRootsOfLargeElementsAreAccurateInEveryRoundingMode) {
  expectRootsOfLargeElements<float>({zepsSqrt_32fc, zepsSqrt_32fc_I});
  expectRootsOfLargeElements<double>({zepsSqrt_64fc, zepsSqrt_64fc_I});
}

TEST(SquareRoot, ComplexRootsOfPartsThatHalveInexactly) {
  expectRootsOfPartsThatHalveInexactly<ZepsComplex32f>(
      {zepsSqrt_32fc, zepsSqrt_32fc_I},
      {{2.610919e-19f, -1e-45f}, {1e-15f, -1e-45f}, {0x1p-149f, -0x1p-149f}, {-0x3p-149f, 0x1p-140f}}, -62);
  expectRootsOfPartsThatHalveInexactly<ZepsComplex64f>({zepsSqrt_64fc, zepsSqrt_64fc_I},
                                                       {{-3.0304756152229204e-154, 5e-324},
                                                        {1e-150, -1.5e-323},
                                                        {0x1p-1074, -0x1p-1074},
                                                        {-0x3p-1074, 0x1p-960},
                                                        {0x1p-1000, 0x5p-1074},
                                                        {-0x1p+1000, -0x3p-1074}},
                                                       -509);
}

TEST(SquareRoot, ComplexZeroPartsArePlusZeroInEveryRoundingMode) {
  expectZeroPartsToBePlusZero<ZepsComplex32f>(
      {zepsSqrt_32fc, zepsSqrt_32fc_I},
      {{0x1p-149f, 0}, {-0x1p-149f, 0}, {0x3p-149f, -0.0f}, {-0x1.000002p-126f, 0}, {-0x1.fffffep-126f, -0.0f}},
      {{2, 0x1p-149f}, {-2, -0x3p-149f}, {-0x1p-100f, 0x3p-149f}});
  expectZeroPartsToBePlusZero<ZepsComplex64f>({zepsSqrt_64fc, zepsSqrt_64fc_I},
                                              {{5e-324, 0},
                                               {-0x1.0000000000001p-1022, 0},
                                               {0x3p-1074, -0.0},
                                               {-0x3p-1074, -0.0},
                                               {0x1.fffffffffffffp-1022, 0},
                                               {-0x0.fffffffffffffp-1022, -0.0}},
                                              {{2, 0x1p-1074}, {-2, -0x3p-1074}, {-0x1p-1000, 0x3p-1074}});
}

TEST(SquareRoot, ComplexRootPartsBelowTheNormalRangeRaiseUnderflow) {
  // Among them the roots whose double parts round exactly to 2^-149 or 2^-142 before they are narrowed.
  const std::vector<ZepsComplex32f> floats = {
      {-2.25f, 0x1.8p-148f}, {2.25f, -0x1.8p-148f}, {-0x1p-16f, 0x1p-149f}, {2.25f, 0x1.000002p-126f}, {1, 0x1p-149f}};
  expectSubnormalPartsToRaiseUnderflow<ZepsComplex32f>({zepsSqrt_32fc, zepsSqrt_32fc_I}, floats);
  EXPECT_TRUE(sameBits(run(zepsSqrt_32fc, std::vector{floats.front()}).values, {{0x1p-149f, 1.5f}}));
  // Beside a larger part, through exact steps from a sum or quotient that rounded, and beyond the formula's range.
  expectSubnormalPartsToRaiseUnderflow<ZepsComplex64f>({zepsSqrt_64fc, zepsSqrt_64fc_I},
                                                       {{-13, 0x1.853748cc8018dp-1022},
                                                        {4, 0x1.0000000000001p-1022},
                                                        {4, -0x1.0000000000001p-1022},
                                                        {0x1p-1, 0x1.0000000000001p-1022},
                                                        {0x1p600, 0x1.8p-749},
                                                        {-0x1p600, -0x1.8p-749},
                                                        {1, 0x1p-1074}});
}

TEST(SquareRoot, ComplexRootsWhereTheCallerFlushesSubnormalNumbers) {
  expectRootsWhereSubnormalsFlush<ZepsComplex32f>({zepsSqrt_32fc, zepsSqrt_32fc_I},
                                                  {{0x1p-67f, 0x1.fffffep-63f}, {-0x1p-70f, -0x1.8p-63f}});
  expectRootsWhereSubnormalsFlush<ZepsComplex64f>({zepsSqrt_64fc, zepsSqrt_64fc_I},
                                                  {{0x1p-520, 0x1.fffffffffffffp-511}, {-0x1p-530, -0x1.8p-511}});
}

TEST(SquareRoot, OrdinaryComplexRootsRaiseNoOverflowOrUnderflow) {
  expectOrdinaryRootsToRaiseNoFlag<ZepsComplex32f>(
      {zepsSqrt_32fc, zepsSqrt_32fc_I},
      {{1e30f, 0}, {1e-30f, 0}, {-3e38f, 1}, {1e-44f, -2e-45f}, {2.610919e-19f, -1e-45f}, {1e-15f, -1e-45f}},
      {1, 0x1p-149f});
  expectOrdinaryRootsToRaiseNoFlag<ZepsComplex64f>({zepsSqrt_64fc, zepsSqrt_64fc_I},
                                                   {{1e300, 0},
                                                    {1e-200, 0},
                                                    {-1e300, 1},
                                                    {1e300, -1e-150},
                                                    {1e-320, 1e-321},
                                                    {-3.0304756152229204e-154, 5e-324},
                                                    {1e-150, -1.5e-323}},
                                                   {1, 0x1p-1074});
}

}  // namespace q3::test
