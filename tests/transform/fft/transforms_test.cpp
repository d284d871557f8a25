/*
 * Runs whole transforms and compares them with extended-precision references. Engine supplies the
 * spec and work buffer, and its helpers run one input in several memory arrangements. Up to the
 * first large order the reference is a full exact transform; above it an impulse is used, whose
 * bins are known roots of unity. Further tests cover scaling, values near the top of the range and
 * refusal without a work buffer.
 */
#include "engine.hpp"
#include "support/exact_fft.hpp"
#include "transform/fft/real_recombine.hpp"

namespace q3::test {
namespace {

using enum Direction;
using enum Packing;

template <class T>
class FftTransforms : public testing::Test {
 protected:
  /// Every order has its own plan. The last is the first large one.
  static constexpr int lastOrder = sizeof(T) == 8 ? 18 : 19;

  /// The error of an FFT grows as the root of the order.
  static double tolerance(int order) { return 0.5 * std::numeric_limits<T>::epsilon() * std::sqrt(order + 2); }

  /// run({}) is accurate, and has the same bits in place and at an odd address.
  template <class Run, class Exact>
  static void expectResult(Run run, const std::vector<Exact>& expected, int order) {
    // Accuracy is measured on this run alone. The other arrangements must match it bit for bit, so
    // they inherit the bound.
    const auto y = run(Arrangement{});
    EXPECT_LT(relativeRmsError(y, expected), tolerance(order));
    EXPECT_TRUE(sameBits(run(Arrangement{true, {0}}), y));
    EXPECT_TRUE(sameBits(run(Arrangement{false, {1}}), y));
  }
};
TYPED_TEST_SUITE(FftTransforms, Precisions);

TYPED_TEST(FftTransforms, ComplexAndSplitMatchTheDefinition) {
  for (int order = 0; order <= this->lastOrder; ++order) {
    SCOPED_TRACE(order);
    const Engine<TypeParam> complex(Kind::Complex, order), split(Kind::Split, order);
    const auto x = noise<Complex<TypeParam>>(complex.length);
    auto y = exactFft(exact(x));
    this->expectResult([&](Arrangement how) { return complex.template interleaved<Forward>(x, how); }, y, order);
    this->expectResult([&](Arrangement how) { return split.template split<Forward>(x, how); }, y, order);
    // The unscaled inverse of the same input is the forward spectrum with bin k and bin n - k
    // exchanged: for four points y0, y1, y2, y3 becomes y0, y3, y2, y1. Bin 0 stays, and for one
    // point the range is empty. The forward checks have to be finished before this.
    std::reverse(y.begin() + 1, y.end());
    this->expectResult([&](Arrangement how) { return complex.template interleaved<Inverse>(x, how); }, y, order);
    this->expectResult([&](Arrangement how) { return split.template split<Inverse>(x, how); }, y, order);
  }
}

TYPED_TEST(FftTransforms, RealMatchesTheDefinitionInEveryPacking) {
  using T = TypeParam;
  // A real transform goes through a complex one of half the length, so its first large plan comes
  // one order later.
  for (int order = 0; order <= this->lastOrder + 1; ++order) {
    SCOPED_TRACE(order);
    const Engine<T> real(Kind::Real, order);
    const auto x = noise<T>(real.length);
    const auto spectrum = exactFft(mapped([](T v) { return ExactComplex(v); }, x));
    // Without scaling, forward then inverse multiplies by the length: at order 3 each sample must
    // come back as 8 times itself. The product is formed in extended precision.
    const auto timesLength = mapped([&](T v) { return exact(v) * real.length; }, x);
    const auto expectBothWays = [&]<Packing packing>() {
      const auto y = packed<packing>(spectrum);
      this->expectResult([&](Arrangement how) { return real.template toPacked<packing>(x, how); }, y, order);
      auto rounded = mapped([](long double v) { return T(v); }, y);
      // These two slots hold the imaginary parts of the first and last bins, which are zero for
      // real data. NaN there would spread into the output if the inverse read them. At length 1
      // both names mean the same slot.
      if (packing == Ccs) rounded[1] = rounded.back() = NAN;
      this->expectResult([&](Arrangement how) { return real.template fromPacked<packing>(rounded, how); }, timesLength,
                         order);
    };
    // The packing cannot be deduced from an argument, so the lambda's call operator is named to
    // pass it.
    expectBothWays.template operator()<Perm>();
    expectBothWays.template operator()<Pack>();
    expectBothWays.template operator()<Ccs>();
  }
}

TYPED_TEST(FftTransforms, EachDirectionScalesAsItsFlagAsks) {
  using T = TypeParam;
  for (int order : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, this->lastOrder}) {
    const auto results = [&](ZepsNormFlag flag) {
      const Engine<T> complex(Kind::Complex, order, flag), split(Kind::Split, order, flag),
          real(Kind::Real, order, flag);
      const auto z = noise<Complex<T>>(complex.length);
      const auto x = noise<T>(real.length);
      const auto widened = [](const std::vector<T>& v) { return mapped([](T re) { return Complex<T>{re, 0}; }, v); };
      // Forward results sit at even indices and inverse ones at odd indices; the choice of divisor
      // below relies on this. Real results are widened to complex so that all six fit one array
      // type.
      return std::array{complex.template interleaved<Forward>(z), complex.template interleaved<Inverse>(z),
                        split.template split<Forward>(z),         split.template split<Inverse>(z),
                        widened(real.template toPacked<Perm>(x)), widened(real.template fromPacked<Perm>(x))};
    };
    const auto plain = results(NormNone);
    const long double n = 1 << order;
    for (ZepsNormFlag flag : {NormForwardByN, NormInverseByN, NormBySqrtN}) {
      const auto scaled = results(flag);
      for (size_t i = 0; i < plain.size(); ++i) {
        // At order 3, NormInverseByN divides the odd entries by 8 and leaves the even ones as they
        // are, while NormBySqrtN divides both by the root of 8.
        const long double divisor = flag == NormBySqrtN                                 ? std::sqrt(n)
                                    : flag == (i % 2 ? NormInverseByN : NormForwardByN) ? n
                                                                                        : 1;
        const auto expected = mapped([&](Complex<T> v) { return exact(v) / divisor; }, plain[i]);
        // Dividing by a power of two is exact, so the error must be zero. The exception is the
        // root at odd orders: order 4 gives 4, but order 3 gives an irrational factor that rounds.
        EXPECT_LE(relativeRmsError(scaled[i], expected),
                  flag == NormBySqrtN && order % 2 ? 2 * this->tolerance(order) : 0)
            << "order " << order << ", flag " << flag << ", transform " << i;
      }
    }
  }
}

/// Bin n / 4 pairs with itself in the recombination and is the conjugate of the middle of the half-length spectrum.
/// Odd samples of alternating sign near the top of the range make that middle i times their sum: the formula of a
/// pair would double it, which overflows, and give NaN.
TYPED_TEST(FftTransforms, MiddleBinNearTheTopOfTheRangeIsTheConjugate) {
  using T = TypeParam;
  const T top = sizeof(T) == 8 ? T(1.5e308) : T(3e38);
  for (int order = 5; order <= this->lastOrder + 1; ++order) {
    const size_t n = size_t{1} << order;
    std::vector<T> x(n, 0);
    // There are n / 2 odd samples of size top / (n / 2), so their magnitudes add up to top and no
    // further. At bin n / 4 the factors of samples 1 and 3 are -i and i, which the alternating
    // signs turn into equal terms, for a sum of -i * top.
    for (size_t m = 1; m < n; m += 2) x[m] = (m / 2 % 2 ? -top : top) / T(n / 2);
    for (bool inPlace : {false, true}) {
      const auto y = Engine<T>(Kind::Real, order).template toPacked<Perm>(x, {inPlace});
      EXPECT_LT(std::abs(y[n / 2]), top * 1e-6) << "order " << order;
      EXPECT_EQ(y[n / 2 + 1], -top) << "order " << order;
    }
  }
}

/// The inverse recombination makes twice the conjugate of the middle bin, even where that doubles to infinity.
TYPED_TEST(FftTransforms, InverseRecombinationDoublesTheConjugateOfTheMiddleBin) {
  using T = TypeParam;
  const T inf = std::numeric_limits<T>::infinity();
  for (int order : {5, 8, 12, sizeof(T) == 8 ? 17 : 19}) {
    const size_t n = size_t{1} << order;
    const Engine<T> engine(Kind::Real, order);
    std::vector<T> spectrum = noise<T>(n);
    // Bin n / 4 lies at n / 2 and n / 2 + 1 in Perm. Twice the conjugate of (0.75, max) is 1.5 and
    // minus infinity.
    spectrum[n / 2] = T(0.75), spectrum[n / 2 + 1] = std::numeric_limits<T>::max();
    std::vector<T> z(n);
    fft::recombine<Inverse>(spectrum.data(), z.data(), n / 2, engine.spec->ccsRecTwiddles);
    EXPECT_EQ(z[n / 2], T(1.5)) << "order " << order;
    EXPECT_EQ(z[n / 2 + 1], -inf) << "order " << order;
  }
}

TYPED_TEST(FftTransforms, RefuseAMissingWorkBufferAndWriteNothing) {
  using T = TypeParam;
  const Engine<T> complex(Kind::Complex, 7), split(Kind::Split, 7), real(Kind::Real, 8);
  const GuardedArray<Complex<T>> z(128), w(128);
  // Ccs needs two values more than the 256 real samples.
  const GuardedArray<T> x(258), y(258);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((fft::cToC<Forward, T>(z, w, complex.spec, nullptr)), StatusNullPointer);
  EXPECT_EQ((fft::splitCToC<Inverse, T>(x, x, y, y + 128, split.spec, nullptr)), StatusNullPointer);
  EXPECT_EQ((fft::rToPacked<Ccs, T>(x, y, real.spec, nullptr)), StatusNullPointer);
  EXPECT_EQ((fft::packedToR<Pack, T>(x, y, real.spec, nullptr)), StatusNullPointer);
  EXPECT_TRUE(w.untouched() && y.untouched());
}

/// Transforms an impulse in place, and compares a sample of the bins.
template <class T>
void expectImpulseResponse(int order) {
  const Engine<T> engine(Kind::Complex, order, NormForwardByN);
  const size_t n = engine.length, at = 0x5A7C3B1 % n;
  const GuardedArray<Complex<T>> data(n);
  std::fill(data.begin(), data.end(), Complex<T>{});
  // Division by n in the forward direction brings this down to 1, so each bin has magnitude 1 and
  // the bound below works as a relative one.
  data[at].re = T(n);
  ASSERT_EQ((fft::cToC<Forward, T>(data, data, engine.spec, engine.work())), StatusOk);
  // The step is odd and n a power of two, so the sample does not keep to one set of columns.
  for (size_t k = 0; k < n; k += 1021) {
    ASSERT_LT(std::abs(exact(data[k]) - exactRoot(k * at, n)), 8 * std::numeric_limits<T>::epsilon()) << "bin " << k;
  }
}

TYPED_TEST(FftTransforms, LargeOrdersTurnAnImpulseIntoRootsOfUnity) {
  for (int order = this->lastOrder + 1; order <= this->lastOrder + 4; ++order) expectImpulseResponse<TypeParam>(order);
}

TEST(FftTwoLevels, TurnAnImpulseIntoRootsOfUnity) {
#ifdef Q3_SANITIZED
  // The skip returns from the test, so the transform below is not run in such a build.
  GTEST_SKIP() << "The first order with two levels takes 1.7 GB.";
#endif
  expectImpulseResponse<double>(26);
}

}  // namespace
}  // namespace q3::test
