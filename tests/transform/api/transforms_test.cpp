/*
 * Runs the exported FFT and DFT functions against a reference DFT in both precisions, then pins
 * finer points: rounding modes, exact symmetry, reported sizes and the order in which arguments
 * are checked. The accuracy tests hand function pointers to a helper for complex, real or split
 * data, which wraps them in a runner of one common shape. A shared loop then builds a plan for
 * each length and flag and calls that runner forward and back, out of place and in place.
 */
#include "plan.hpp"
#include "support/exact_fft.hpp"

namespace q3::test {
namespace {

template <class E, class Spec>
using Transform = ZepsStatus (*)(const E*, E*, const Spec*, uint8_t*);
template <class T, class Spec>
using SplitTransform = ZepsStatus (*)(const T*, const T*, T*, T*, const Spec*, uint8_t*);
// Takes no part in template deduction, so an in-place function may be left out as nullptr while
// the other arguments settle the types.
template <class Spec, class... Array>
using InPlace = std::type_identity_t<ZepsStatus (*)(Array*..., const Spec*, uint8_t*)>;

template <class Exact>
std::vector<Exact> times(long double factor, const std::vector<Exact>& values) {
  return mapped([=](Exact x) { return x * factor; }, values);
}

/// Checks a pair of transforms at many lengths under every flag. `run` takes the plan, a direction, an array as long as
/// the larger side, and whether to work in place.
template <class E, class Spec, class Spectrum, class Run>
void expectTransforms(Family<Spec> family, Spectrum spectrumOf, Run run) {
  std::vector<int> lengths = {1, 2, 8, 64, 128, 256, 512, 1024, 2048, 4096};
  // Only the DFT gets lengths that are not powers of two. The plan finds an FFT's order by
  // counting trailing zero bits, so length 3 would turn into order 0.
  if (!family.isFft) lengths.insert(lengths.end(), {3, 15, 30, 97, 1000});
  for (int len : lengths) {
    const auto signal = noise<E>(len);
    const auto spectrum = spectrumOf(signal);
    for (ZepsNormFlag flag : {NormForwardByN, NormInverseByN, NormBySqrtN, NormNone}) {
      // The factor the forward transform should apply. For 1024 points under NormBySqrtN it is
      // 1/32, and the inverse applies the other 1/32, so the round trip gives the signal back.
      const long double n = len, forward = flag == NormForwardByN ? 1 / n : flag == NormBySqrtN ? 1 / std::sqrt(n) : 1;
      // The flag is fixed at Init, so each flag needs its own plan, which then serves both
      // directions.
      const Plan plan(family, len, flag);
      for (bool inPlace : {false, true}) {
        SCOPED_TRACE(testing::Message() << "length " << len << ", flag " << flag << ", in place " << inPlace);
        // For float this is 4 * 2^-23, about 4.8e-7.
        constexpr double bound = 4 * std::numeric_limits<Real<E>>::epsilon();
        auto data = signal;
        // A Ccs spectrum is longer than its signal, 10 reals for length 8, and the in-place run
        // needs room for it in the same array.
        data.resize(spectrum.size());
        data = run(plan, Direction::Forward, data, inPlace);
        ASSERT_LE(relativeRmsError(data, times(forward, spectrum)), bound);
        // Starts from the forward result and not from the reference, so the errors of both
        // directions have to fit into one bound.
        data = run(plan, Direction::Inverse, data, inPlace);
        // Under NormNone neither direction scales, so the signal returns multiplied by n. The
        // comparison runs over the signal's length and ignores the extra elements of a Ccs array.
        ASSERT_LE(relativeRmsError(data, times(flag == NormNone ? n : 1, exact(signal))), bound);
      }
    }
  }
}

// Makes the runner for transforms with one array on each side.
template <class E, class Spec>
auto oneArray(Transform<E, Spec> forward, Transform<E, Spec> inverse, InPlace<Spec, E> forwardI,
              InPlace<Spec, E> inverseI) {
  return [=](const Plan<Spec>& plan, Direction direction, const std::vector<E>& data, bool inPlace) {
    const auto [twoArrays, one] =
        direction == Direction::Forward ? std::pair{forward, forwardI} : std::pair{inverse, inverseI};
    // dst is a reference, to src itself in place and to the second array otherwise, so the lines
    // below need not know which.
    const GuardedArray<E> src = data, other(data.size()), &dst = inPlace ? src : other;
    // Where no in-place function was given, the in-place run passes the same array as source and
    // destination of the two-array one.
    EXPECT_EQ(inPlace && one ? one(src, plan.spec, plan.work()) : twoArrays(src, dst, plan.spec, plan.work()),
              StatusOk);
    return dst.values();
  };
}

constexpr auto complexSpectrum = [](const auto& signal) { return exactDft(exact(signal)); };

// The family comes as a braced list, from which nothing can be deduced. type_identity_t leaves
// Spec to be found from the transforms.
template <class Z, class Spec>
void expectComplex(std::type_identity_t<Family<Spec>> family, Transform<Z, Spec> forward, Transform<Z, Spec> inverse,
                   InPlace<Spec, Z> forwardI = nullptr, InPlace<Spec, Z> inverseI = nullptr) {
  expectTransforms<Z>(family, complexSpectrum, oneArray(forward, inverse, forwardI, inverseI));
}

// Only the packing has to be named by the caller. For four points Ccs holds R0 0 R1 I1 R2 0, Pack
// holds R0 R1 I1 R2 and Perm holds R0 R2 R1 I1, so the zeros of Ccs are compared as well.
template <Packing packing, class T, class Spec>
void expectReal(std::type_identity_t<Family<Spec>> family, Transform<T, Spec> forward, Transform<T, Spec> inverse,
                InPlace<Spec, T> forwardI = nullptr, InPlace<Spec, T> inverseI = nullptr) {
  const auto spectrum = [](const std::vector<T>& signal) {
    return packed<packing>(exactDft({signal.begin(), signal.end()}));
  };
  expectTransforms<T>(family, spectrum, oneArray(forward, inverse, forwardI, inverseI));
}

// Takes the interleaved signal apart into two arrays and joins the results again, so that split
// transforms face the same reference as interleaved ones.
template <class T, class Spec>
void expectSplit(std::type_identity_t<Family<Spec>> family, SplitTransform<T, Spec> forward,
                 SplitTransform<T, Spec> inverse, InPlace<Spec, T, T> forwardI = nullptr,
                 InPlace<Spec, T, T> inverseI = nullptr) {
  using Z = Complex<T>;
  expectTransforms<Z>(
      family, complexSpectrum, [=](auto& plan, Direction direction, const std::vector<Z>& data, bool inPlace) {
        const auto [fourArrays, two] =
            direction == Direction::Forward ? std::pair{forward, forwardI} : std::pair{inverse, inverseI};
        const GuardedArray<T> re = mapped([](Z z) { return z.re; }, data), im = mapped([](Z z) { return z.im; }, data);
        const GuardedArray<T> otherRe(data.size()), otherIm(data.size()), &dstRe = inPlace ? re : otherRe,
                                                                          &dstIm = inPlace ? im : otherIm;
        // The two-array form overwrites re and im; without one, the four-array form gets them as
        // both source and destination.
        EXPECT_EQ(inPlace && two ? two(re, im, plan.spec, plan.work())
                                 : fourArrays(re, im, dstRe, dstIm, plan.spec, plan.work()),
                  StatusOk);
        return mapped([](T a, T b) { return Z{a, b}; }, dstRe.values(), dstIm.values());
      });
}

/// Element 3 of the Perm spectrum of x[n] = 1 / (n + 1), with Init and the transform in one rounding mode.
template <class T>
T permElement3(Family<FftSpec> family, ZepsStatus forward(const T*, T*, const FftSpec*, uint8_t*), int len, int mode) {
  std::vector<T> x(len);
  // Computed before the rounding mode changes, so the input is the same whatever mode is asked
  // for.
  for (int n = 0; n < len; ++n) x[n] = T(1) / T(n + 1);
  const GuardedArray<T> y(len);
  // Has to come before the plan, so that the factors computed in Init are rounded in this mode
  // too.
  const RoundingMode rounding(mode);
  const Plan<FftSpec> plan(family, len, NormNone);
  EXPECT_EQ(forward(x.data(), y, plan.spec, plan.work()), StatusOk);
  // Perm starts with bin 0 and the middle bin, so element 3 is the imaginary part of bin 1.
  return y.values()[3];
}
}  // namespace

TEST(ExportedFft, EveryFunctionMatchesTheDefinition) {
  expectComplex({zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc}, zepsFFTFwd_CToC_32fc, zepsFFTInv_CToC_32fc,
                zepsFFTFwd_CToC_32fc_I, zepsFFTInv_CToC_32fc_I);
  expectSplit({zepsFFTGetSize_C_32f, zepsFFTInit_C_32f}, zepsFFTFwd_CToC_32f, zepsFFTInv_CToC_32f,
              zepsFFTFwd_CToC_32f_I, zepsFFTInv_CToC_32f_I);
  // The three packings use the same Init, as the packing is chosen by the function called and not
  // stored by the caller.
  expectReal<Packing::Ccs>({zepsFFTGetSize_R_32f, zepsFFTInit_R_32f}, zepsFFTFwd_RToCCS_32f, zepsFFTInv_CCSToR_32f,
                           zepsFFTFwd_RToCCS_32f_I, zepsFFTInv_CCSToR_32f_I);
  expectReal<Packing::Pack>({zepsFFTGetSize_R_32f, zepsFFTInit_R_32f}, zepsFFTFwd_RToPack_32f, zepsFFTInv_PackToR_32f,
                            zepsFFTFwd_RToPack_32f_I, zepsFFTInv_PackToR_32f_I);
  expectReal<Packing::Perm>({zepsFFTGetSize_R_32f, zepsFFTInit_R_32f}, zepsFFTFwd_RToPerm_32f, zepsFFTInv_PermToR_32f,
                            zepsFFTFwd_RToPerm_32f_I, zepsFFTInv_PermToR_32f_I);
  expectComplex({zepsFFTGetSize_C_64fc, zepsFFTInit_C_64fc}, zepsFFTFwd_CToC_64fc, zepsFFTInv_CToC_64fc,
                zepsFFTFwd_CToC_64fc_I, zepsFFTInv_CToC_64fc_I);
  expectSplit({zepsFFTGetSize_C_64f, zepsFFTInit_C_64f}, zepsFFTFwd_CToC_64f, zepsFFTInv_CToC_64f,
              zepsFFTFwd_CToC_64f_I, zepsFFTInv_CToC_64f_I);
  expectReal<Packing::Ccs>({zepsFFTGetSize_R_64f, zepsFFTInit_R_64f}, zepsFFTFwd_RToCCS_64f, zepsFFTInv_CCSToR_64f,
                           zepsFFTFwd_RToCCS_64f_I, zepsFFTInv_CCSToR_64f_I);
  expectReal<Packing::Pack>({zepsFFTGetSize_R_64f, zepsFFTInit_R_64f}, zepsFFTFwd_RToPack_64f, zepsFFTInv_PackToR_64f,
                            zepsFFTFwd_RToPack_64f_I, zepsFFTInv_PackToR_64f_I);
  expectReal<Packing::Perm>({zepsFFTGetSize_R_64f, zepsFFTInit_R_64f}, zepsFFTFwd_RToPerm_64f, zepsFFTInv_PermToR_64f,
                            zepsFFTFwd_RToPerm_64f_I, zepsFFTInv_PermToR_64f_I);
}

TEST(ExportedFft, ShortRealTransformsRoundTheirFactorsInTheModeOfInit) {
  // Compared for exact equality, because a factor rounded the other way may move the result by no
  // more than its last bit, which a tolerance would hide.
  EXPECT_EQ(permElement3<double>({zepsFFTGetSize_R_64f, zepsFFTInit_R_64f}, zepsFFTFwd_RToPerm_64f, 32, FE_UPWARD),
            -0x1.f509f4e72a584p-1);
  EXPECT_EQ(permElement3<float>({zepsFFTGetSize_R_32f, zepsFFTInit_R_32f}, zepsFFTFwd_RToPerm_32f, 64, FE_UPWARD),
            -0x1.22f24p+0f);
}

TEST(ExportedDft, EveryFunctionMatchesTheDefinition) {
  // No in-place functions are passed for the DFT, so its in-place runs go through the ordinary
  // functions with one shared array.
  expectComplex({zepsDFTGetSize_C_32fc, zepsDFTInit_C_32fc}, zepsDFTFwd_CToC_32fc, zepsDFTInv_CToC_32fc);
  expectSplit({zepsDFTGetSize_C_32f, zepsDFTInit_C_32f}, zepsDFTFwd_CToC_32f, zepsDFTInv_CToC_32f);
  expectReal<Packing::Ccs>({zepsDFTGetSize_R_32f, zepsDFTInit_R_32f}, zepsDFTFwd_RToCCS_32f, zepsDFTInv_CCSToR_32f);
  expectReal<Packing::Pack>({zepsDFTGetSize_R_32f, zepsDFTInit_R_32f}, zepsDFTFwd_RToPack_32f, zepsDFTInv_PackToR_32f);
  expectReal<Packing::Perm>({zepsDFTGetSize_R_32f, zepsDFTInit_R_32f}, zepsDFTFwd_RToPerm_32f, zepsDFTInv_PermToR_32f);
  expectComplex({zepsDFTGetSize_C_64fc, zepsDFTInit_C_64fc}, zepsDFTFwd_CToC_64fc, zepsDFTInv_CToC_64fc);
  expectSplit({zepsDFTGetSize_C_64f, zepsDFTInit_C_64f}, zepsDFTFwd_CToC_64f, zepsDFTInv_CToC_64f);
  expectReal<Packing::Ccs>({zepsDFTGetSize_R_64f, zepsDFTInit_R_64f}, zepsDFTFwd_RToCCS_64f, zepsDFTInv_CCSToR_64f);
  expectReal<Packing::Pack>({zepsDFTGetSize_R_64f, zepsDFTInit_R_64f}, zepsDFTFwd_RToPack_64f, zepsDFTInv_PackToR_64f);
  expectReal<Packing::Perm>({zepsDFTGetSize_R_64f, zepsDFTInit_R_64f}, zepsDFTFwd_RToPerm_64f, zepsDFTInv_PermToR_64f);
}

// The inverse of a conjugated signal is the conjugate of its forward transform. Here that must
// hold bit for bit, signs of zeros included, so both directions have to round alike at each step.
TEST(ExportedDft, RowBatchInverseIsTheExactConjugate) {
  const auto conjugate = [](ZepsComplex32f z) { return ZepsComplex32f{z.re, -z.im}; };
  for (int len = 128; len <= 2048; len *= 2) {
    const Plan<DftSpec> plan({zepsDFTGetSize_C_32fc, zepsDFTInit_C_32fc}, len, NormNone);
    // The conjugate is taken before the transforms run, since they overwrite both arrays in place.
    const GuardedArray<ZepsComplex32f> forward = noise<ZepsComplex32f>(len),
                                       inverse = mapped(conjugate, forward.values());
    zepsDFTFwd_CToC_32fc(forward, forward, plan.spec, nullptr);
    zepsDFTInv_CToC_32fc(inverse, inverse, plan.spec, nullptr);
    EXPECT_TRUE(sameBits(inverse, mapped(conjugate, forward.values())));
  }
}

TEST(ExportedSpec, StaysInsideItsReportedSizeAtEveryAddress) {
  for (int offset = 0; offset < 64; ++offset) {
    for (int len : {1, 128, 1024, 2048}) {
      // Building the plan is the whole test: Init runs on memory of just the reported size, and
      // the plan is gone at the end of the statement.
      Plan<FftSpec>({zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc}, len, NormNone, {offset});
      Plan<FftSpec>({zepsFFTGetSize_R_32f, zepsFFTInit_R_32f}, len, NormNone, {offset});
      Plan<DftSpec>({zepsDFTGetSize_C_32fc, zepsDFTInit_C_32fc}, len, NormNone, {offset});
      // One more than each length gives 2, 129, 1025 and 2049 points, which the FFT could not
      // take.
      Plan<DftSpec>({zepsDFTGetSize_C_16fc, zepsDFTInit_C_16fc}, len + 1, NormNone, {offset});
    }
  }
}

TEST(ExportedSpec, ReportsItsSizes) {
  // The Init pointers stay null, as only the size queries are called.
  const Family<FftSpec> complex64{zepsFFTGetSize_C_64fc, {}}, complex32{zepsFFTGetSize_C_32fc, {}},
      real32{zepsFFTGetSize_R_32f, {}};
  // The sizes are pinned to the byte because callers allocate by them. The arguments are lengths,
  // so 128 reaches the FFT query as order 7.
  EXPECT_EQ(complex64.sizes(1, NormNone), (Sizes{2066, 0, 0}));
  EXPECT_EQ(complex64.sizes(128, NormNone), (Sizes{4352, 0, 2176}));
  EXPECT_EQ(real32.sizes(32, NormNone), (Sizes{2336, 0, 0}));
  EXPECT_EQ(real32.sizes(64, NormNone), (Sizes{2624, 0, 384}));
  EXPECT_EQ(complex32.sizes(2048, NormNone), (Sizes{64 + 1152 + 128 + 31744, 0, 64}));
  EXPECT_EQ((Family<DftSpec>{zepsDFTGetSize_C_32fc, {}}.sizes(128, NormNone)), (Sizes{64 + 1152 + 128 + 1920, 0, 0}));
  EXPECT_EQ((Family<DftSpec>{zepsDFTGetSize_R_64f, {}}.sizes(15, NormNone)), (Sizes{64 + 1152 + 128 + 896, 0, 0}));
}

TEST(ExportedSpec, RefusesBadArgumentsInOrder) {
  Sizes s;
  // Each call has several faults, and the status tells which is checked first. Order 31 comes
  // before the null pointer and the null pointer before order 29. Flag 3 comes after order 29 for
  // complex data but before it for real data.
  EXPECT_EQ(zepsFFTGetSize_C_32fc(31, 3, 0, nullptr, &s.init, &s.work), StatusBadFftOrder);
  EXPECT_EQ(zepsFFTGetSize_C_32fc(29, 3, 0, nullptr, &s.init, &s.work), StatusNullPointer);
  EXPECT_EQ(zepsFFTGetSize_C_32fc(29, 3, 0, &s.spec, &s.init, &s.work), StatusBadFftOrder);
  EXPECT_EQ(zepsFFTGetSize_R_32f(29, 3, 0, &s.spec, &s.init, &s.work), StatusBadNormFlag);
  EXPECT_EQ(zepsDFTGetSize_C_64fc((1 << 26) + 1, 3, 0, &s.spec, &s.init, &s.work), StatusBadLength);
  EXPECT_EQ(zepsDFTGetSize_C_64fc(33390311, NormNone, 0, &s.spec, &s.init, &s.work), StatusBadLength);
  EXPECT_EQ(s, Sizes{});
  // This failure does write its outputs, 64 and two zeros, so a caller must go by the status and
  // not by whether the sizes changed.
  EXPECT_EQ(zepsDFTGetSize_C_64fc(1 << 28, NormNone, 0, &s.spec, &s.init, &s.work), StatusTransformFailed);
  EXPECT_EQ(s, (Sizes{64, 0, 0}));

  const GuardedArray<uint8_t> memory(1 << 17);
  FftSpec* spec = nullptr;
  EXPECT_EQ(zepsFFTInit_R_64f(&spec, 28, NormNone, 0, nullptr, nullptr), StatusBadFftOrder);
  EXPECT_EQ(zepsFFTInit_R_64f(&spec, 4, 3, 0, memory, nullptr), StatusBadNormFlag);
  EXPECT_EQ(spec, nullptr);
  // The memory is given, but order 11 also needs an initialization buffer. The output is not
  // checked afterwards, since an Init that fails this late may have set it.
  EXPECT_EQ(zepsFFTInit_C_64fc(&spec, 11, NormNone, 0, memory, nullptr), StatusNullPointer);
}

TEST(ExportedFft, ChecksItsArgumentsInOrder) {
  const Plan<FftSpec> plan({zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc}, 128, NormNone);
  const GuardedArray<ZepsComplex32f> data(128);
  EXPECT_EQ(zepsFFTFwd_CToC_32fc(data, data, nullptr, plan.work()), StatusNullPointer);
  // A specification of this length needs a work buffer, and a missing one is refused before any
  // data is written.
  EXPECT_EQ(zepsFFTFwd_CToC_32fc(data, data, plan.spec, nullptr), StatusNullPointer);
  // A specification of another type is noticed before the null arrays here and in the split
  // in-place form, whereas the interleaved in-place form below reports the null array first.
  EXPECT_EQ(zepsFFTFwd_CToC_64fc(nullptr, nullptr, plan.spec, nullptr), StatusStateMismatch);
  EXPECT_EQ(zepsFFTFwd_CToC_32f_I(nullptr, nullptr, plan.spec, nullptr), StatusStateMismatch);
  EXPECT_EQ(zepsFFTFwd_CToC_64fc_I(nullptr, plan.spec, nullptr), StatusNullPointer);
  // The cast silences the compiler, so it is the content of the specification that tells the DFT
  // it was built for an FFT.
  EXPECT_EQ(zepsDFTFwd_CToC_32fc(data, data, reinterpret_cast<DftSpec*>(plan.spec), nullptr), StatusStateMismatch);
  EXPECT_TRUE(data.untouched());
}

}  // namespace q3::test
