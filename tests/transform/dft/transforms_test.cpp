/*
 * Checks complex, split and real DFTs for accuracy, scaling and refusal of a missing work buffer.
 * The fixture takes each transform as a callable: expectResult runs it under three arrangements,
 * comparing the first run with the exact values and the others with the first run's bits.
 * expectBothWays builds on it, feeding the rounded exact spectrum to the inverse, so an error in
 * the forward transform cannot hide one in the inverse. The scaling test instead compares the
 * library with its own unscaled output.
 */
#include "engine.hpp"
#include "support/exact_fft.hpp"

namespace q3::test {
namespace {

using enum Packing;

std::vector<int> lengths() {
  std::vector<int> all = {
      143, 169, 176, 208,  242,  286,  338,  484,  1859,         // Every fixed radix first, in between and last.
      289, 323, 596, 1156, 1424, 5491, 7921,                     // Large and repeated radices.
      500, 510, 525, 960,  2000, 2001, 5103, 6561, 7168, 12288,  // Each side of going depth first.
      256, 291, 604, 1031, 4097, 9409};                          // The FFT, and Bluestein's inner lengths.
  for (int len = 1; len <= 130; ++len) all.push_back(len);
  return all;
}

template <class T>
class DftTransforms : public testing::Test {
 protected:
  static constexpr double tolerance = 3 * std::numeric_limits<T>::epsilon();

  /// run({}) is accurate, and has the same bits in place and at an odd address.
  template <class Run, class Exact>
  static void expectResult(Run run, const std::vector<Exact>& expected) {
    const auto y = run(Arrangement{});
    EXPECT_LT(relativeRmsError(y, expected), tolerance);
    EXPECT_TRUE(sameBits(run(Arrangement{true, {0}}), y));
    EXPECT_TRUE(sameBits(run(Arrangement{false, {1}}), y));
  }

  template <Packing packing>
  static void expectBothWays(const Dft<T>& real, const std::vector<T>& x, const std::vector<ExactComplex>& spectrum) {
    const auto y = packed<packing>(spectrum);
    expectResult([&](Arrangement how) { return real.template toPacked<packing>(x, how); }, y);
    auto rounded = mapped([](long double v) { return T(v); }, y);
    // In Ccs these slots hold the imaginary parts of bin 0 and, for even lengths, of bin n / 2:
    // length 6 sets indices 1 and 7, length 5 only index 1. The inverse must keep the NaN out of
    // its output.
    if (packing == Ccs) rounded[1] = rounded[x.size() % 2 ? 1 : x.size() + 1] = NAN;
    // Without a norm flag the inverse returns n times the input.
    expectResult([&](Arrangement how) { return real.template fromPacked<packing>(rounded, how); },
                 mapped([&](T v) { return exact(v) * x.size(); }, x));
  }
};
TYPED_TEST_SUITE(DftTransforms, Precisions);

TYPED_TEST(DftTransforms, ComplexAndSplitMatchTheDefinition) {
  for (int len : lengths()) {
    SCOPED_TRACE(len);
    const Dft<TypeParam> complex(Kind::Complex, len), split(Kind::Split, len);
    const auto x = noise<Complex<TypeParam>>(len);
    auto y = exactDft(exact(x));
    this->expectResult([&](Arrangement how) { return complex.template interleaved<Forward>(x, how); }, y);
    this->expectResult([&](Arrangement how) { return split.template split<Forward>(x, how); }, y);
    // Inverse bin k is forward bin n - k, and bin 0 stays: for length 4 the order becomes 0, 3, 2,
    // 1. Length 1 reverses an empty range.
    std::reverse(y.begin() + 1, y.end());
    this->expectResult([&](Arrangement how) { return complex.template interleaved<Inverse>(x, how); }, y);
    this->expectResult([&](Arrangement how) { return split.template split<Inverse>(x, how); }, y);
  }
}

TYPED_TEST(DftTransforms, RealMatchesTheDefinitionInEveryPacking) {
  for (int points : lengths()) {
    // Doubling gives an even real length whose half is each listed length.
    for (int len : {points, 2 * points}) {
      SCOPED_TRACE(len);
      const Dft<TypeParam> real(Kind::Real, len);
      const auto x = noise<TypeParam>(len);
      const auto spectrum = exactDft(mapped([](TypeParam v) { return ExactComplex(v); }, x));
      this->template expectBothWays<Perm>(real, x, spectrum);
      this->template expectBothWays<Pack>(real, x, spectrum);
      this->template expectBothWays<Ccs>(real, x, spectrum);
    }
  }
}

/// The scale is one product after the transform, except in those short kernels that take it in earlier.
TYPED_TEST(DftTransforms, EachDirectionScalesAsItsFlagAsks) {
  using T = TypeParam;
  for (int len : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 34, 45, 64, 97, 100, 194}) {
    // Plain and scaled results are comparable only because noise gives the same values for the
    // same length on every call.
    const auto results = [&](ZepsNormFlag flag) {
      const Dft<T> complex(Kind::Complex, len, flag), split(Kind::Split, len, flag), real(Kind::Real, len, flag);
      const auto z = noise<Complex<T>>(len);
      const auto x = noise<T>(len);
      // Reads each re and im as consecutive scalars, so that all six results have one type.
      const auto flat = [&](const std::vector<Complex<T>>& v) { return std::vector(&v[0].re, &v[0].re + 2 * len); };
      // Even indices must stay forward and odd ones inverse, since the choice of scale below goes
      // by i % 2.
      return std::array{flat(complex.template interleaved<Forward>(z)),
                        flat(complex.template interleaved<Inverse>(z)),
                        flat(split.template split<Forward>(z)),
                        flat(split.template split<Inverse>(z)),
                        real.template toPacked<Ccs>(x),
                        real.template fromPacked<Pack>(x)};
    };
    const auto plain = results(NormNone);
    for (ZepsNormFlag flag : {NormForwardByN, NormInverseByN, NormBySqrtN}) {
      const auto scaled = results(flag);
      for (size_t i = 0; i < plain.size(); ++i) {
        // At length 4, NormInverseByN expects 1 at even i and 1/4 at odd i, while NormBySqrtN
        // expects 1/2 at both.
        const T scale = flag == NormBySqrtN                                 ? T(1 / std::sqrt(len))
                        : flag == (i % 2 ? NormInverseByN : NormForwardByN) ? 1 / T(len)
                                                                            : 1;
        // The product is rounded in T before it is widened, as a final scaling step would round
        // it, so a bound of 0 can hold.
        const auto expected = mapped([=](T v) { return exact(v * scale); }, plain[i]);
        // Up to 16 points only interleaved results can be exact: length 12 in both precisions, 10
        // in double alone, 8 and 16 in neither.
        const bool scalesLast = len > 16 || (i < 2 && len % 8 && (sizeof(T) == 8 || len % 4 != 2));
        EXPECT_LE(relativeRmsError(scaled[i], expected), scalesLast ? 0 : this->tolerance)
            << "length " << len << ", flag " << flag << ", transform " << i;
      }
    }
  }
}

TYPED_TEST(DftTransforms, RefuseAMissingWorkBufferAndWriteNothing) {
  using T = TypeParam;
  const GuardedArray<Complex<T>> z(256), w(256);
  // x has room for the 258 reals of Ccs at length 256, y for two split halves of 256.
  const GuardedArray<T> x(258), y(512);
  for (int len : {17, 45, 97, 100, 256}) {
    const Dft<T> complex(Kind::Complex, len), split(Kind::Split, len), real(Kind::Real, len);
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((dft::cToC<Forward, T>(z, w, complex.spec, nullptr)), StatusNullPointer);
    EXPECT_EQ((dft::splitCToC<Inverse, T>(x, x, y, y + len, split.spec, nullptr)), StatusNullPointer);
    EXPECT_EQ((dft::rToPacked<Ccs, T>(x, y, real.spec, nullptr)), StatusNullPointer);
    EXPECT_EQ((dft::packedToR<Pack, T>(x, y, real.spec, nullptr)), StatusNullPointer);
  }
  // The outputs are shared by all lengths, so one check at the end catches a write by any call.
  EXPECT_TRUE(w.untouched() && y.untouched());
}

}  // namespace
}  // namespace q3::test
