// What a failed Init leaves behind, and what Init refuses.
#include <climits>
#include <functional>
#include <span>

#include "plan.hpp"

namespace q3::test {
namespace {

/// A transform on a specification, with arrays a and b of ample room.
using Transform = std::function<ZepsStatus(const void* spec, void* a, void* b, uint8_t* work)>;

// Erases the types of a two-array transform so that all kinds fit one list. The casts restore what
// the function expects, so a wrapper must be given a specification of its own kind; the compiler
// no longer checks that.
template <class E, class Spec>
Transform call(ZepsStatus (*f)(const E*, E*, const Spec*, uint8_t*)) {
  return [=](const void* spec, void* a, void* b, uint8_t* work) {
    return f(static_cast<E*>(a), static_cast<E*>(b), static_cast<const Spec*>(spec), work);
  };
}

// The in-place form works on a alone and ignores b.
template <class E, class Spec>
Transform call(ZepsStatus (*f)(E*, const Spec*, uint8_t*)) {
  return [=](const void* spec, void* a, void*, uint8_t* work) {
    return f(static_cast<E*>(a), static_cast<const Spec*>(spec), work);
  };
}

// The split form needs four arrays, so a and b each serve twice: input from element 0, output from
// element 8192. With 16384 doubles behind each pointer, both halves hold the 4096 points of order
// 12 in either precision.
template <class T, class Spec>
Transform call(ZepsStatus (*f)(const T*, const T*, T*, T*, const Spec*, uint8_t*)) {
  return [=](const void* spec, void* a, void* b, uint8_t* work) {
    T *re = static_cast<T*>(a), *im = static_cast<T*>(b);
    return f(re, im, re + 8192, im + 8192, static_cast<const Spec*>(spec), work);
  };
}

// Split in place, with a as the real and b as the imaginary parts. The missing const on the first
// parameter is what keeps this overload apart from the two-array one: there, const E* cannot match
// a plain T*.
template <class T, class Spec>
Transform call(ZepsStatus (*f)(T*, T*, const Spec*, uint8_t*)) {
  return [=](const void* spec, void* a, void* b, uint8_t* work) {
    return f(static_cast<T*>(a), static_cast<T*>(b), static_cast<const Spec*>(spec), work);
  };
}

/// One kind of specification. init(argument, flag, memory, initBuffer, spec) runs Init and sets spec to what the
/// transforms then take: for an FFT what Init wrote to its output, which it is given holding `spec`.
struct SpecKind {
  const char* name;
  // isHalf marks the kinds that test the flag before writing, for which the tests expect different
  // results.
  bool isFft, isHalf;
  // One pointer type serves all kinds, so every size query listed must share this signature.
  decltype(&zepsFFTGetSize_C_32fc) getSize;
  std::function<ZepsStatus(int, ZepsNormFlag, uint8_t*, uint8_t*, void*&)> init;
  std::vector<Transform> transforms;
  int longArgument;  ///< Long enough to need an initialization buffer.
};

// Wraps an FFT, whose argument is the order. The kind counts as half precision if its name ends in
// "16fc", so the name decides which cases the tests skip. The long argument 12 means 4096 points.
template <class Init>
SpecKind fft(const char* name, decltype(&zepsFFTGetSize_C_32fc) getSize, Init init, std::vector<Transform> transforms) {
  const auto initialize = [=](int order, ZepsNormFlag flag, uint8_t* memory, uint8_t* initBuffer, void*& spec) {
    // Init gets the address of a copy that starts with the caller's value. Copying it back
    // whatever the status lets a test see whether a failing Init wrote its output.
    auto* out = static_cast<FftSpec*>(spec);
    const ZepsStatus status = init(&out, order, flag, HintFast, memory, initBuffer);
    spec = out;
    return status;
  };
  return {name, true, std::string_view(name).ends_with("16fc"), getSize, initialize, transforms, 12};
}

// Wraps a DFT, whose argument is the length itself, with 100 as the long one.
template <class Init>
SpecKind dft(const char* name, decltype(&zepsFFTGetSize_C_32fc) getSize, Init init, std::vector<Transform> transforms) {
  const auto initialize = [=](int len, ZepsNormFlag flag, uint8_t* memory, uint8_t* initBuffer, void*& spec) {
    // A DFT's Init has no output pointer, because the specification is the memory itself. It is
    // set here even if Init then fails, so its value tells nothing about what Init did.
    spec = memory;
    return init(len, flag, HintFast, reinterpret_cast<DftSpec*>(memory), initBuffer);
  };
  return {name, false, std::string_view(name).ends_with("16fc"), getSize, initialize, transforms, 100};
}

// Builds the table on the first call and then hands out the same one. The signature of each
// function selects its `call` overload, so plain, split and in-place forms can stand side by side
// in one list.
const std::vector<SpecKind>& specKinds() {
  static const std::vector<SpecKind> kinds = {
      fft("FFT C_32fc", zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc,
          {call(zepsFFTFwd_CToC_32fc), call(zepsFFTInv_CToC_32fc), call(zepsFFTFwd_CToC_32fc_I),
           call(zepsFFTInv_CToC_32fc_I)}),
      fft("FFT C_32f", zepsFFTGetSize_C_32f, zepsFFTInit_C_32f,
          {call(zepsFFTFwd_CToC_32f), call(zepsFFTInv_CToC_32f), call(zepsFFTFwd_CToC_32f_I),
           call(zepsFFTInv_CToC_32f_I)}),
      fft("FFT R_32f", zepsFFTGetSize_R_32f, zepsFFTInit_R_32f,
          {call(zepsFFTFwd_RToCCS_32f), call(zepsFFTInv_CCSToR_32f), call(zepsFFTFwd_RToPack_32f),
           call(zepsFFTInv_PackToR_32f), call(zepsFFTFwd_RToPerm_32f), call(zepsFFTInv_PermToR_32f),
           call(zepsFFTFwd_RToPerm_32f_I), call(zepsFFTInv_CCSToR_32f_I)}),
      fft("FFT C_64fc", zepsFFTGetSize_C_64fc, zepsFFTInit_C_64fc,
          {call(zepsFFTFwd_CToC_64fc), call(zepsFFTInv_CToC_64fc), call(zepsFFTFwd_CToC_64fc_I),
           call(zepsFFTInv_CToC_64fc_I)}),
      fft("FFT C_64f", zepsFFTGetSize_C_64f, zepsFFTInit_C_64f,
          {call(zepsFFTFwd_CToC_64f), call(zepsFFTInv_CToC_64f), call(zepsFFTFwd_CToC_64f_I),
           call(zepsFFTInv_CToC_64f_I)}),
      fft("FFT R_64f", zepsFFTGetSize_R_64f, zepsFFTInit_R_64f,
          {call(zepsFFTFwd_RToCCS_64f), call(zepsFFTInv_CCSToR_64f), call(zepsFFTFwd_RToPack_64f),
           call(zepsFFTInv_PackToR_64f), call(zepsFFTFwd_RToPerm_64f), call(zepsFFTInv_PermToR_64f),
           call(zepsFFTFwd_RToPack_64f_I), call(zepsFFTInv_PermToR_64f_I)}),
      fft("FFT C_16fc", zepsFFTGetSize_C_16fc, zepsFFTInit_C_16fc,
          {call(zepsFFTFwd_CToC_16fc), call(zepsFFTInv_CToC_16fc)}),
      dft("DFT C_32fc", zepsDFTGetSize_C_32fc, zepsDFTInit_C_32fc,
          {call(zepsDFTFwd_CToC_32fc), call(zepsDFTInv_CToC_32fc)}),
      dft("DFT C_32f", zepsDFTGetSize_C_32f, zepsDFTInit_C_32f, {call(zepsDFTFwd_CToC_32f), call(zepsDFTInv_CToC_32f)}),
      dft("DFT R_32f", zepsDFTGetSize_R_32f, zepsDFTInit_R_32f,
          {call(zepsDFTFwd_RToCCS_32f), call(zepsDFTInv_CCSToR_32f), call(zepsDFTFwd_RToPack_32f),
           call(zepsDFTInv_PackToR_32f), call(zepsDFTFwd_RToPerm_32f), call(zepsDFTInv_PermToR_32f)}),
      dft("DFT C_64fc", zepsDFTGetSize_C_64fc, zepsDFTInit_C_64fc,
          {call(zepsDFTFwd_CToC_64fc), call(zepsDFTInv_CToC_64fc)}),
      dft("DFT C_64f", zepsDFTGetSize_C_64f, zepsDFTInit_C_64f, {call(zepsDFTFwd_CToC_64f), call(zepsDFTInv_CToC_64f)}),
      dft("DFT R_64f", zepsDFTGetSize_R_64f, zepsDFTInit_R_64f,
          {call(zepsDFTFwd_RToCCS_64f), call(zepsDFTInv_CCSToR_64f), call(zepsDFTFwd_RToPack_64f),
           call(zepsDFTInv_PackToR_64f), call(zepsDFTFwd_RToPerm_64f), call(zepsDFTInv_PermToR_64f)}),
      dft("DFT C_16fc", zepsDFTGetSize_C_16fc, zepsDFTInit_C_16fc,
          {call(zepsDFTFwd_CToC_16fc), call(zepsDFTInv_CToC_16fc)}),
  };
  return kinds;
}

/// An Init that fails once it has begun to write, on memory that held a working specification of the same kind.
struct LateFailure {
  // Chooses the kind's long argument over a short one.
  bool longArgument;
  ZepsNormFlag flag;
  // If false, Init gets a null initialization buffer.
  bool initBuffer;
  ZepsStatus status;
};

// The first three rows are refused flags, on a short and on a long argument. The last has a valid
// flag and must be long, because a short argument needs no initialization buffer and would not
// fail without one.
constexpr LateFailure lateFailures[] = {
    {false, 3, true, StatusBadNormFlag},
    {true, 6, true, StatusBadNormFlag},
    {true, 0, true, StatusBadNormFlag},
    {true, NormNone, false, StatusNullPointer},
};

// Builds a specification, proves that it works, then makes a second Init fail on the same memory
// and expects every transform to refuse what is left there.
TEST(FailedInit, LeavesNothingThatATransformTakes) {
  for (const SpecKind& kind : specKinds()) {
    for (const LateFailure& failure : lateFailures) {
      // The half-precision forms test the flag before they write.
      if (kind.isHalf && failure.status == StatusBadNormFlag) continue;
      // The short arguments are order 3, which is 8 points, and DFT length 7.
      const int argument = failure.longArgument ? kind.longArgument : kind.isFft ? 3 : 7;
      SCOPED_TRACE(testing::Message() << kind.name << " of " << argument << ", flag " << failure.flag);
      Sizes sizes;
      ASSERT_EQ(kind.getSize(argument, NormNone, HintFast, &sizes.spec, &sizes.init, &sizes.work), StatusOk);
      // Confirms that the argument is short or long in the sense that matters here. If a long one
      // needed no buffer, the row with the null buffer would test nothing.
      ASSERT_EQ(sizes.init > 0, failure.longArgument);
      // The specification gets exactly its reported size. The other two get at least one byte, so
      // there is an array to pass even where the reported size is 0.
      const GuardedArray<uint8_t> memory(sizes.spec, {1}), initBuffer(std::max(sizes.init, 1)),
          work(std::max(sizes.work, 1));
      const GuardedArray<double> a(16384), b(16384);
      void* spec = nullptr;
      ASSERT_EQ(kind.init(argument, NormNone, memory, initBuffer, spec), StatusOk);
      // Without this success first, a later StatusStateMismatch could just as well come from a
      // specification that never worked.
      for (const Transform& transform : kind.transforms) ASSERT_EQ(transform(spec, a, b, work), StatusOk);

      // Keeps the working pointer, as spec goes back to null to show whether the failing Init sets
      // it.
      void* const built = spec;
      spec = nullptr;
      EXPECT_EQ(kind.init(argument, failure.flag, memory, failure.initBuffer ? initBuffer.data() : nullptr, spec),
                failure.status);
      // An FFT's output is written on a failed commit, and not on a refused flag.
      const bool writesOutput = kind.isFft && !kind.isHalf && failure.status != StatusBadNormFlag;
      // Checked for FFTs alone, since the DFT wrapper sets spec itself. The half-precision FFT is
      // expected to leave it null even when the buffer is missing.
      if (kind.isFft) {
        EXPECT_EQ(spec, writesOutput ? built : nullptr);
      }
      // New arrays, because a and b already hold results. Each transform has to refuse before its
      // first write for these to stay untouched.
      const GuardedArray<double> c(16384), d(16384);
      for (const Transform& transform : kind.transforms) EXPECT_EQ(transform(built, c, d, work), StatusStateMismatch);
      EXPECT_TRUE(c.untouched() && d.untouched());
    }
  }
}

/// Lengths and orders around every limit, and DFT lengths whose sizes would not fit an int.
constexpr int fftOrders[] = {-1, 0, 10, 11, 26, 27, 28, 29, 30, 31, 1 << 30};
constexpr int dftLengths[] = {-1,
                              0,
                              1,
                              100,
                              33390311,
                              (1 << 26) - 1,
                              1 << 26,
                              (1 << 26) + 1,
                              67108859,
                              134217689,
                              (1 << 27) - 1,
                              1 << 27,
                              (1 << 27) + 1,
                              1 << 28,
                              1 << 30,
                              INT_MAX};

// Takes the size query as the model: whatever status it refuses an argument with, Init must return
// too. Accepted arguments are skipped, so Init runs here only where it is expected to fail.
TEST(FailedInit, RefusesWhatTheSizeQueryRefusesAndWritesNothing) {
  int refusals = 0;
  for (const SpecKind& kind : specKinds()) {
    // The two tables differ in length and so in type; the spans give both branches of the
    // conditional one type to loop over.
    for (int argument : kind.isFft ? std::span<const int>(fftOrders) : std::span<const int>(dftLengths)) {
      for (ZepsNormFlag flag : {NormNone, NormBySqrtN}) {
        Sizes sizes;
        const ZepsStatus refusal = kind.getSize(argument, flag, HintFast, &sizes.spec, &sizes.init, &sizes.work);
        if (refusal == StatusOk) continue;
        SCOPED_TRACE(testing::Message() << kind.name << " of " << argument << ", flag " << flag);
        ++refusals;
        // Fresh memory for each refusal ties a stray write to the call that made it. The fixed
        // 4096 bytes need not fit any specification, as nothing may be written.
        const GuardedArray<uint8_t> memory(4096), initBuffer(4096);
        void* spec = nullptr;
        EXPECT_EQ(kind.init(argument, flag, memory, initBuffer, spec), refusal);
        EXPECT_TRUE(memory.untouched());
      }
    }
  }
  // Keeps the test from passing idly if the queries began to accept nearly everything. The loops
  // make 378 queries: 7 FFT kinds by 11 orders and 7 DFT kinds by 16 lengths, each under two
  // flags.
  EXPECT_GT(refusals, 100);

  // The half-precision forms refuse a flag before they write; the others once the descriptor stands.
  const GuardedArray<uint8_t> memory(4096);
  FftSpec* spec = nullptr;
  // Called directly with order 3 and flag 3, and below with length 7 and flag 3, so the flag is
  // the one thing wrong.
  EXPECT_EQ(zepsFFTInit_C_16fc(&spec, 3, 3, HintFast, memory, nullptr), StatusBadNormFlag);
  EXPECT_EQ(zepsDFTInit_C_16fc(7, 3, HintFast, reinterpret_cast<DftSpec*>(memory.data()), nullptr), StatusBadNormFlag);
  EXPECT_EQ(spec, nullptr);
  EXPECT_TRUE(memory.untouched());
}

TEST(FailedInit, NullPointersWriteNothing) {
  const GuardedArray<uint8_t> memory(4096);
  FftSpec* spec = nullptr;
  for (const SpecKind& kind : specKinds()) {
    void* none = nullptr;
    // The FFT wrapper always passes a valid output pointer, so it is the null memory that is
    // refused here. A null output pointer takes the direct calls below.
    EXPECT_EQ(kind.init(kind.isFft ? 3 : 7, NormNone, nullptr, nullptr, none), StatusNullPointer) << kind.name;
  }
  EXPECT_EQ(zepsFFTInit_C_64fc(nullptr, 3, NormNone, HintFast, memory, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsFFTInit_R_32f(nullptr, 3, NormNone, HintFast, memory, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsFFTInit_C_16fc(nullptr, 3, NormNone, HintFast, memory, nullptr), StatusNullPointer);
  // The opposite case: the output pointer is good and the memory missing, and the output must stay
  // null.
  EXPECT_EQ(zepsFFTInit_C_32f(&spec, 3, NormNone, HintFast, nullptr, nullptr), StatusNullPointer);
  EXPECT_EQ(spec, nullptr);
  EXPECT_TRUE(memory.untouched());
}

}  // namespace
}  // namespace q3::test
