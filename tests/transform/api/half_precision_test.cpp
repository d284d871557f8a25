/*
 * Compares the half-precision FFT and DFT with a reference DFT of the same drawn signal, then pins
 * what they refuse, the sizes they report and what they do to the processor's floating-point
 * control register. Results are decoded from their bits into wide numbers before any comparison,
 * so the check adds no half-precision rounding of its own. Some calls switch on flush-to-zero and
 * denormals-are-zero and leave them on, so the tests that look at or provoke this hold a guard for
 * the register.
 */
#include "core/fp_control.hpp"
#include "plan.hpp"
#include "support/exact_fft.hpp"

namespace q3::test {
namespace {

/// Finite halves only.
long double valueOf(ZepsHalf h) {
  // A nonzero exponent implies a leading 1024; a zero one means a subnormal, which shares the
  // scale of exponent 1. So 0x3C00 has exponent 15 and gives 1024 * 2^-10 = 1, and 0x0001 gives
  // 2^-24.
  const int exponent = h >> 10 & 31, fraction = h & 1023;
  return (h >> 15 ? -1 : 1) *
         std::ldexp((long double)(exponent ? 1024 + fraction : fraction), std::max(exponent, 1) - 25);
}

std::vector<ExactComplex> valuesOf(const std::vector<ZepsComplex16f>& halves, bool conjugated) {
  return mapped([=](auto z) { return ExactComplex(valueOf(z.re), conjugated ? -valueOf(z.im) : valueOf(z.im)); },
                halves);
}

/// The inverse transform is the forward one between conjugates.
void expectTransform(int len, Direction direction, double bound, auto transform) {
  // The mask keeps the sign, the fraction and the lowest exponent bit, and 0x3800 sets the rest of
  // the exponent to 14. Exponents are then 14 or 15, so magnitudes lie from 0.5 up to 2, with no
  // subnormals, infinities or NaNs.
  const auto signal = drawn<ZepsComplex16f>(len, 1, [](auto& engine) { return (engine() & 0x87FF) | 0x3800; });
  const GuardedArray<ZepsComplex16f> src = signal, dst(len);
  ASSERT_EQ(transform(src, dst), StatusOk);
  const bool inverse = direction == Direction::Inverse;
  // Double holds each finite half exactly, and its complex type has the re and im that the error
  // measure reads.
  const auto actual = mapped(
      [](auto z) {
        return ZepsComplex64f{double(z.real()), double(z.imag())};
      },
      valuesOf(dst.values(), inverse));
  EXPECT_LE(relativeRmsError(actual, exactDft(valuesOf(signal, inverse))), bound) << len;
}

template <class Spec>
void expectBothDirections(Family<Spec> family, int len, auto forward, auto inverse) {
  for (int offset : {1, 48}) {
    const Plan plan(family, len, NormNone, {offset});
    // 0x1p-11 is the largest relative error of a single correct rounding to half precision, so the
    // whole transform may add hardly more than its final rounding does.
    expectTransform(len, Direction::Forward, 0x1p-11,
                    [&](auto& src, auto& dst) { return forward(src, dst, plan.spec, plan.work()); });
    expectTransform(len, Direction::Inverse, 0x1p-11,
                    [&](auto& src, auto& dst) { return inverse(src, dst, plan.spec, plan.work()); });
  }
}

}  // namespace

TEST(HalfPrecision, FftIsAccurateAndLeavesFlushToZeroOn) {
  constexpr uint32_t modes = mxcsr::flushToZero | mxcsr::denormalsAreZero;
  const ScopedMxcsr restore(0, modes);
  for (int len : {1, 64, 2048}) {
    expectBothDirections<FftSpec>({zepsFFTGetSize_C_16fc, zepsFFTInit_C_16fc}, len, zepsFFTFwd_CToC_16fc,
                                  zepsFFTInv_CToC_16fc);
  }
  EXPECT_EQ(_mm_getcsr() & modes, modes);
  // Also after a failure that follows the checks of the order and the flag.
  const GuardedArray<uint8_t> memory(64);
  FftSpec* spec;
  for (int order : {28, 29, 30}) {
    // Clearing the bits first means that only the failing Init can have set them again.
    _mm_setcsr(_mm_getcsr() & ~modes);
    EXPECT_EQ(zepsFFTInit_C_16fc(&spec, order, NormNone, 0, memory, memory), StatusBadFftOrder);
    EXPECT_EQ(_mm_getcsr() & modes, modes) << order;
  }
  // Order 31 and flag 0 are turned away before the register is touched, so the bits stay clear.
  // Order 29 with flag 0 reports the flag, which places that check ahead of the one that refuses
  // order 29 above.
  _mm_setcsr(_mm_getcsr() & ~modes);
  EXPECT_EQ(zepsFFTInit_C_16fc(&spec, 31, NormNone, 0, memory, memory), StatusBadFftOrder);
  EXPECT_EQ(zepsFFTInit_C_16fc(&spec, 29, ZepsNormFlag(0), 0, memory, memory), StatusBadNormFlag);
  EXPECT_EQ(_mm_getcsr() & modes, 0u);
  EXPECT_TRUE(memory.untouched());
}

TEST(HalfPrecision, DftIsAccurate) {
  for (int len : {1, 7, 256, 1000}) {
    expectBothDirections<DftSpec>({zepsDFTGetSize_C_16fc, zepsDFTInit_C_16fc}, len, zepsDFTFwd_CToC_16fc,
                                  zepsDFTInv_CToC_16fc);
  }
}

TEST(HalfPrecision, DirectDftTakesItsSixtyFourLengths) {
  for (int len : {4, 60, 72, 300}) {
    expectTransform(len, Direction::Forward, 0x1p-11,
                    [=](auto& src, auto& dst) { return zepsDFTFwd_Direct_CToC_16fc(src, dst, len); });
    expectTransform(len, Direction::Inverse, 0x1p-11,
                    [=](auto& src, auto& dst) { return zepsDFTInv_Direct_CToC_16fc(src, dst, len); });
  }
  // As long as the largest length tried, since each accepted length is really transformed.
  std::vector<ZepsComplex16f> src(8192), dst(8192);
  int accepted = 0;
  for (int len = -1; len <= 8192; ++len)
    accepted += zepsDFTFwd_Direct_CToC_16fc(src.data(), dst.data(), len) == StatusOk;
  EXPECT_EQ(accepted, 64);
}

TEST(HalfPrecision, RefusesSizesThatWouldWrapAndWritesNothing) {
  const ScopedMxcsr restore(0, mxcsr::flushToZero | mxcsr::denormalsAreZero);
  Sizes s;
  const GuardedArray<uint8_t> memory(4096);
  auto* dftSpec = reinterpret_cast<DftSpec*>(memory.data());
  FftSpec* fftSpec;
  // The null pointer is reported although order 31 is refused as well.
  EXPECT_EQ(zepsFFTGetSize_C_16fc(31, NormNone, 0, nullptr, &s.init, &s.work), StatusNullPointer);
  EXPECT_EQ(zepsFFTGetSize_C_16fc(28, NormNone, 0, &s.spec, &s.init, &s.work), StatusBadFftOrder);
  EXPECT_EQ(zepsFFTInit_C_16fc(&fftSpec, 28, NormNone, 0, memory, memory), StatusBadFftOrder);
  for (int len : {100000000, 1 << 27}) {
    EXPECT_EQ(zepsDFTGetSize_C_16fc(len, NormNone, 0, &s.spec, &s.init, &s.work), StatusBadLength);
    EXPECT_EQ(zepsDFTInit_C_16fc(len, NormNone, 0, dftSpec, memory), StatusBadLength);
  }
  // The refused queries left all three sizes at their initial -1.
  EXPECT_EQ(s, Sizes{});
  EXPECT_TRUE(memory.untouched());
  // The arrays are null too, so the specification is judged before them.
  EXPECT_EQ(zepsDFTFwd_CToC_16fc(nullptr, nullptr, dftSpec, nullptr), StatusStateMismatch);
}

TEST(HalfPrecision, SizeQueriesAddTheirBytesWhenTheSinglePrecisionQueryRefuses) {
  const auto sizesAfter = [](auto query, int len, ZepsNormFlag flag, ZepsStatus expected) {
    // Three different starting values make visible which output a query adds to, and how much,
    // even when it returns an error.
    Sizes s = {1000, 2000, 3000};
    EXPECT_EQ(query(len, flag, 0, &s.spec, &s.init, &s.work), expected) << len;
    return s;
  };
  // 8 * 2^order is a 32-bit sum, which is 0 from order 29 on.
  for (int order : {29, 30}) {
    EXPECT_EQ(sizesAfter(zepsFFTGetSize_C_16fc, order, NormNone, StatusBadFftOrder), (Sizes{1024, 2000, 3000}));
    EXPECT_EQ(sizesAfter(zepsFFTGetSize_C_16fc, order, ZepsNormFlag(3), StatusBadNormFlag), (Sizes{1000, 2000, 3000}));
  }
  EXPECT_EQ(sizesAfter(zepsFFTGetSize_C_16fc, 31, NormNone, StatusBadFftOrder), (Sizes{1000, 2000, 3000}));
  EXPECT_EQ(sizesAfter(zepsFFTGetSize_C_16fc, 5, ZepsNormFlag(0), StatusBadNormFlag), (Sizes{1000, 2000, 3000}));
  // The DFT adds 48 bytes to the specification and 16 per point to the work buffer. For 2^27 + 1
  // points that is 2^31 + 16, which comes out negative as an int.
  EXPECT_EQ(sizesAfter(zepsDFTGetSize_C_16fc, (1 << 27) + 1, NormNone, StatusBadLength),
            (Sizes{1048, 2000, int(3000 + 16 + 0x80000000u)}));
  // Unlike the FFT, the DFT has added its bytes by the time the flag is refused: 3000 + 16 * 100 =
  // 4600.
  EXPECT_EQ(sizesAfter(zepsDFTGetSize_C_16fc, 100, ZepsNormFlag(3), StatusBadNormFlag), (Sizes{1048, 2000, 4600}));
  EXPECT_EQ(sizesAfter(zepsDFTGetSize_C_16fc, 0, NormNone, StatusBadLength), (Sizes{1000, 2000, 3000}));
}

}  // namespace q3::test
