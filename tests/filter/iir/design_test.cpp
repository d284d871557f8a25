/*
 * Checks the IIR design functions against rounded known taps, against taps computed independently
 * from the poles, and for the order of their argument checks. The first two go through one helper
 * that turns a design into a generator call in guarded memory. The last test calls the eigenvalue
 * solver directly with a matrix it cannot finish.
 */
#include "filter/iir/closed_form.hpp"
#include "filter/iir/design/matrix.hpp"
#include "support/testing.hpp"

namespace q3::test {
namespace {

std::vector<double> designed(Design d) {
  int size = 0;
  EXPECT_EQ(zepsIIRGenGetBufferSize(d.order, &size), StatusOk);
  const GuardedArray<double> taps(2 * d.order + 2, {1});
  const auto generate = d.highpass ? zepsIIRGenHighpass_64f : zepsIIRGenLowpass_64f;
  const ZepsIirFilterType type = d.ripple ? FilterTypeChebyshev1 : FilterTypeButterworth;
  // Butterworth gets NaN as its ripple, so a generator that used the value there would fail or
  // spoil the taps.
  EXPECT_EQ(generate(d.cutoff, d.ripple ? d.ripple : NAN, d.order, taps, type, GuardedArray<uint8_t>(size, {1})),
            StatusOk);
  return taps.values();
}

}  // namespace

TEST(Design, GivesKnownFilters) {
  const std::pair<Design, std::vector<double>> cases[] = {
      {{1, 0.25, 0, true}, {0.5, -0.5, 1, 0}},
      {{4, 0.2}, {0.046583, 0.186332, 0.279497, 0.186332, 0.046583, 1, -0.782095, 0.679979, -0.182676, 0.030119}},
      {{2, 0.25, 1}, {0.307043, 0.614086, 0.307043, 1, 0.064064, 0.313968}},
      {{3, 0.1, 0.5, true}, {0.518248, -1.554743, 1.554743, -0.518248, 1, -1.745575, 1.172348, -0.228059}},
  };
  for (const auto& [design, taps] : cases) {
    // The expected taps are rounded to six decimals, so they may be off by 5e-7 themselves.
    EXPECT_THAT(designed(design), testing::Pointwise(testing::DoubleNear(6e-7), taps));
  }
}

TEST(Design, AgreesWithThePolesInClosedForm) {
  for (int order = 1; order <= 12; ++order) {
    for (double cutoff : {1e-6, 0.01, 0.1, 0.25, 0.37, 0.49, 0.4999999}) {
      for (double ripple : {0.0, 0.01, 1.0, 29.0}) {
        for (bool highpass : {false, true}) {
          const Design design = {order, cutoff, ripple, highpass};
          const auto taps = designed(design);
          ASSERT_LT(relativeRmsError(taps, design.taps()), 1e-11) << order << " " << cutoff << " " << ripple;
          EXPECT_EQ(taps[order + 1], 1);
          // The zeros all lie at z = -1, or at z = 1 for a highpass, so the numerator mirrors
          // exactly, with a sign change for odd highpass orders: 0.518248 against -0.518248 at
          // order 3.
          for (int j = 0; j <= order; ++j) EXPECT_EQ(taps[j], (highpass && order % 2 ? -1 : 1) * taps[order - j]);
        }
      }
    }
  }
}

TEST(Design, ChecksArgumentsInOrder) {
  const GuardedArray<double> taps(26);
  const GuardedArray<uint8_t> buffer(16800);
  for (auto generate : {zepsIIRGenLowpass_64f, zepsIIRGenHighpass_64f}) {
    // Most calls here break a later rule too, so the status shows which check comes first:
    // pointers, cutoff, order, type, then ripple.
    EXPECT_EQ(generate(0, 1, 2, nullptr, 0, buffer), StatusNullPointer);
    EXPECT_EQ(generate(0, 1, 2, taps, 0, nullptr), StatusNullPointer);
    for (double cutoff : {0.0, 0.5, double(NAN)}) EXPECT_EQ(generate(cutoff, 1, 0, taps, 0, buffer), StatusBadCutoff);
    for (int order : {0, 13}) EXPECT_EQ(generate(0.1, 1, order, taps, 5, buffer), StatusBadDesignOrder);
    for (int type : {-1, 2}) EXPECT_EQ(generate(0.1, 100, 4, taps, type, buffer), StatusBadArgument);
    for (double rp : {-1.0, 0.0, 1e-16, 29.001, double(NAN)}) {
      EXPECT_EQ(generate(0.1, rp, 4, taps, FilterTypeChebyshev1, buffer), StatusBadPassbandDeviation);
    }
  }
  EXPECT_TRUE(taps.untouched() && buffer.untouched());

  int size = 0;
  EXPECT_EQ(zepsIIRGenGetBufferSize(0, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsIIRGenGetBufferSize(13, &size), StatusBadDesignOrder);
  EXPECT_EQ(zepsIIRGenGetBufferSize(1, &size), StatusOk);
  EXPECT_EQ(size, 16800);
}

TEST(Eigenvalues, GiveUpOnAMatrixThatNeverDeflates) {
  // A cyclic permutation: its eigenvalues all have magnitude 1, and an unshifted QR step gives the
  // same matrix back.
  iir::Matrix cycle = {3, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
  ZepsComplex64f values[3];
  EXPECT_FALSE(iir::eigenvalues(cycle, values));
}

}  // namespace q3::test
