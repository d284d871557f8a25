/*
 * Checks what Init makes of its taps and what a state keeps between calls: size and identifier,
 * division by a0, silence towards floating-point traps and flags, the delay line of direct form I,
 * and calls on several channels. The filtering tests build a Filter from a size query, an Init
 * function and taps, run it, and compare the output with a reference, with a filter of normalized
 * taps or with numbers worked by hand. A section's taps are b0 to bn and then a0 to an, and with
 * an api an order of 0 selects biquads. Tests that change the rounding mode or the traps restore
 * them before they report.
 */
#include <cfenv>

#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

/// The reported size and the identifier of a state.
template <class T, class Delay>
std::pair<int, std::string> describe(SizeQuery size, Init<T, Delay> init) {
  // Six equal taps serve both shapes: an order of 1 needs four of them and one biquad needs all
  // six. The 1 is the order for one kind of Init and the number of sections for the other.
  const Filter filter(size, init, std::vector(6, tameTaps<T>(1)[0]), 1);
  const auto* id = reinterpret_cast<const char*>(static_cast<IirState*>(filter));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(id) % 32, 0u);
  // The identifier is the first four bytes of the state, last character first: "II01" lies in
  // memory as 1, 0, I, I.
  return {sizeOf(size, 1), {id[3], id[2], id[1], id[0]}};
}

// Checks an arbitrary order of 1 and then a single biquad for one pair of tap and data types.
template <class T, class Data>
void expectKinds(int size, const char* id, int biquadSize, const char* biquadId) {
  EXPECT_THAT(describe(api<T, Data>.size, api<T, Data>.init), testing::Pair(size, id));
  EXPECT_THAT(describe(api<T, Data>.biquadSize, api<T, Data>.biquadInit), testing::Pair(biquadSize, biquadId));
}

/// tap / a0 as a product with the reciprocal of a0, in double precision for single-precision arbitrary orders.
template <ComplexElement T>
T quotientByReciprocal(T tap, T a0, bool arbitrary) {
  // Taken in double because the square can leave the range of float: a0 = 3e30 gives 9e60.
  const double squared = double(a0.re) * a0.re + double(a0.im) * a0.im;
  // Here the whole product is formed in double and each part is rounded to float once, at the end.
  if (std::same_as<T, ZepsComplex32f> && arbitrary) {
    const double reciprocal = 1 / squared, re = a0.re * reciprocal, im = -a0.im * reciprocal;
    return {Real<T>(re * tap.re - im * tap.im), Real<T>(im * tap.re + re * tap.im)};
  }
  // Here each step rounds in the type of the taps, so the squared magnitude must lie in that
  // type's normal range, as it does for the ordinary scales below.
  const Real<T> re = a0.re / Real<T>(squared), im = -a0.im / Real<T>(squared);
  return {tap.re * re - tap.im * im, im * tap.re + tap.im * re};
}

/// Three times these give a0. Squared, the extreme ones leave the normal range of their type, and the ordinary ones
/// end just inside it.
template <class T>
struct A0Scales;
template <>
struct A0Scales<ZepsComplex32f> {
  // Even at the ends a0 itself is finite and not zero: 3e37 is below the largest float, and 3e-40
  // is a subnormal one.
  static inline const std::vector<ExactComplex> extreme = {1e30,  {0, -1e30}, {6e29, 8e29},    1e37, 1e-20,
                                                           1e-30, {0, 1e-30}, {-6e-31, 8e-31}, 1e-40};
  // The ends, worked out: (3 * 5e18)^2 = 2.25e38 is below the float maximum of about 3.4e38, and
  // (3 * 4e-20)^2 = 1.44e-38 is above the smallest normal float, about 1.18e-38. The last entry
  // has magnitude 4e-20 as well.
  static inline const std::vector<ExactComplex> ordinary = {1,    {0, -1},    {-1e5, 3e4},
                                                            5e18, {0, 4e-20}, {2.4e-20, -3.2e-20}};
};
template <>
struct A0Scales<ZepsComplex64f> {
  static inline const std::vector<ExactComplex> extreme = {1e300,  {0, -1e300}, {6e299, 8e299},    1e307, 1e-155,
                                                           1e-300, {0, 1e-300}, {-6e-301, 8e-301}, 1e-310};
  // Likewise (3 * 3e153)^2 = 8.1e307 stays below about 1.8e308, and (3 * 6e-155)^2 = 3.24e-308
  // stays above about 2.2e-308.
  static inline const std::vector<ExactComplex> ordinary = {1,     {0, -1},     {-1e5, 3e4},
                                                            3e153, {0, 6e-155}, {3.6e-155, -4.8e-155}};
};

/// Builds a state with invalid, division by zero and overflow unmasked, from clear flags, and then with flags already
/// raised: Init must neither trap nor raise a flag, and must leave the caller's flags and masks as they were.
template <class T, class Delay>
void expectQuietInit(SizeQuery size, Init<T, Delay> init, const Polynomial& taps, int count, const std::string& where) {
  // The two sets are disjoint, so a flag that Init raises among the first cannot pass for one that
  // was there before.
  constexpr int traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW, earlier = FE_UNDERFLOW | FE_INEXACT;
  // Rounded before the flags are cleared and the traps enabled, since narrowing a tap such as
  // 1e300 to float would itself overflow.
  const std::vector<T> rounded = roundedTo<T>(taps);
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fenv_t caller;
  std::fegetenv(&caller);
  feenableexcept(traps);
  // A trap would end the test with a signal here. The temporary filter is also destroyed within
  // this statement, so the flags read next cover its whole life.
  const ZepsStatus trapped = Filter(size, init, rounded, count).status();
  const int raised = std::fetestexcept(FE_ALL_EXCEPT), unmasked = fegetexcept();
  // Masks the exceptions again and clears the flags, which gives the second build its own starting
  // point.
  std::fesetenv(&caller);
  std::feraiseexcept(earlier);
  const ZepsStatus masked = Filter(size, init, rounded, count).status();
  const int kept = std::fetestexcept(FE_ALL_EXCEPT);
  // The caller's environment comes back before the expectations, so that their own arithmetic and
  // printing neither trap nor leave flags.
  std::fesetenv(&caller);
  EXPECT_EQ(trapped, StatusOk) << where;
  EXPECT_EQ(masked, StatusOk) << where;
  EXPECT_EQ(raised, 0) << where;
  EXPECT_EQ(unmasked, traps) << where;
  EXPECT_EQ(kept, earlier) << where;
}

/// Sections that Init cannot weigh by the gain of their feedback: poles on the circle, outside it, far outside it, a
/// design that rounding to floats makes unstable, and NaN.
const std::vector<std::pair<std::string, Polynomial>> unweighable = {{"integrator", {1, 0, 1, -1}},
                                                                     {"poles at +-i", {1, 0, 0, 1, 0, 1}},
                                                                     {"pole at 3", {1, 0, 1, -3}},
                                                                     {"pole at -1e300", {1, 0, 1, 1e300}},
                                                                     {"Butterworth 8 at 0.01", Design{8, 0.01}.taps()},
                                                                     {"NaN", {1, NAN, 0, 1, -0.5, 0.25}}};

template <class T>
struct ComplexTaps : testing::Test {};
using ComplexTypes = testing::Types<ZepsComplex32f, ZepsComplex64f>;
TYPED_TEST_SUITE(ComplexTaps, ComplexTypes);

}  // namespace

TEST(State, HasTheSizeAndIdentifierOfItsKind) {
  // The arguments are the size and identifier for order 1, then those for one biquad.
  expectKinds<float, float>(5480, "II01", 4920, "II02");
  expectKinds<ZepsComplex32f, ZepsComplex32f>(12144, "II03", 10496, "II04");
  expectKinds<float, int16_t>(8936, "II05", 9016, "II06");
  expectKinds<ZepsComplex32f, ZepsComplex16s>(17968, "II07", 18688, "II08");
  expectKinds<double, double>(9936, "II13", 9472, "II14");
  expectKinds<ZepsComplex64f, ZepsComplex64f>(21072, "II15", 19232, "II16");
  expectKinds<double, float>(18128, "II17", 17664, "II18");
  expectKinds<ZepsComplex64f, ZepsComplex32f>(34976, "II19", 35616, "II20");
  expectKinds<double, int32_t>(18128, "II21", 17664, "II22");
  expectKinds<ZepsComplex64f, ZepsComplex32s>(34976, "II23", 35616, "II24");
  expectKinds<double, int16_t>(18128, "II25", 17664, "II26");
  expectKinds<ZepsComplex64f, ZepsComplex16s>(34976, "II27", 35616, "II28");
  EXPECT_THAT(describe(zepsIIRGetStateSize_BiQuad_DF1_32f, zepsIIRInit_BiQuad_DF1_32f), testing::Pair(624, "II29"));
  EXPECT_THAT(describe(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s),
              testing::Pair(16864, "II30"));
}

TEST(State, SizesGrowAsPromised) {
  // Each entry is a query, an order or number of sections, and the size. A higher order may need
  // less memory: order 8 of 32f takes 6584 bytes and order 9 only 5192. A buffer sized for one
  // order therefore cannot be assumed to fit a lower one.
  const std::tuple<SizeQuery, int, int> cases[] = {
      {zepsIIRGetStateSize_32f, 8, 6584},
      {zepsIIRGetStateSize_32f, 9, 5192},
      {zepsIIRGetStateSize32f_16s, 9, 9288},
      {zepsIIRGetStateSize_32fc, 8, 16592},
      {zepsIIRGetStateSize_32fc, 9, 11248},
      {zepsIIRGetStateSize_64f, 8, 11120},
      {zepsIIRGetStateSize_64f, 9, 9936},
      {zepsIIRGetStateSize_64fc, 8, 25776},
      {zepsIIRGetStateSize_64fc, 9, 20880},
      {zepsIIRGetStateSize64fc_32fc, 9, 37408},
      {zepsIIRGetStateSize_BiQuad_32f, 3, 5288},
      {zepsIIRGetStateSize_BiQuad_32fc, 3, 12960},
      {zepsIIRGetStateSize_BiQuad_64f, 3, 10096},
      {zepsIIRGetStateSize_BiQuad_64fc, 3, 21504},
      {zepsIIRGetStateSize_BiQuad_DF1_32f, 3, 688},
      {zepsIIRGetStateSize64f_BiQuad_DF1_32s, 3, 17552},
      {zepsIIRIIRGetStateSize_32f, 4, 14360},
      {zepsIIRIIRGetStateSize_32f, 9, 13852},
      {zepsIIRIIRGetStateSize_64f, 1, 9936 + 16488},
      {zepsIIRIIRGetStateSize64f_32f, 1, 18128 + 8248},
  };
  for (auto [query, count, size] : cases) EXPECT_EQ(sizeOf(query, count), size);
}

// In doubles 49 * (1 / 49) is 0.9999999999999999, while 49 / 49 is exactly 1, so the first output
// tells the two ways of dividing apart.
TEST(State, MultipliesByTheRoundedReciprocalOfA0) {
  const Filter filter(api<double>, {49, 0, 49, 0}, 1);
  EXPECT_EQ(filtered(api<double>, filter, {1})[0], 0.9999999999999999);
}

template <class A>
struct RealTaps : testing::Test {};
using RealApis = testing::Types<Api<float, float>, Api<double, double>, Api<double, float>, Api<float, int16_t>,
                                Api<double, int16_t>, Api<double, int32_t>>;
TYPED_TEST_SUITE(RealTaps, RealApis);

template <class Kind>
struct QuietInit : testing::Test {};
TYPED_TEST_SUITE(QuietInit, Apis);

TYPED_TEST(QuietInit, OfEveryKindNeverTrapsNorRaisesAFlag) {
  constexpr const auto& kind = api<typename TypeParam::Tap, typename TypeParam::Data>;
  for (const auto& [name, taps] : unweighable) {
    // An order of n has 2n + 2 taps: 4 taps give order 1, 6 give order 2 and 18 give order 8.
    const int order = int(taps.size() / 2 - 1);
    expectQuietInit(kind.size, kind.init, taps, order, name);
    // Only six taps have the shape of a biquad section.
    if (order != 2) continue;
    expectQuietInit(kind.biquadSize, kind.biquadInit, taps, 1, name + " as a biquad");
    // The same section twice, so that Init also meets these taps in a cascade.
    Polynomial cascade = taps;
    cascade.insert(cascade.end(), taps.begin(), taps.end());
    expectQuietInit(kind.biquadSize, kind.biquadInit, cascade, 2, name + " in two biquads");
  }
}

TEST(DirectFormAndZeroPhase, InitNeverTrapsNorRaisesAFlag) {
  for (const auto& [name, taps] : unweighable) {
    const int order = int(taps.size() / 2 - 1);
    if (order == 2) {
      expectQuietInit(zepsIIRGetStateSize_BiQuad_DF1_32f, zepsIIRInit_BiQuad_DF1_32f, taps, 1, name);
      expectQuietInit(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s, taps, 1, name);
    }
    // No steady state with a pole at 1.
    if (name == "integrator") continue;
    expectQuietInit(zepsIIRIIRGetStateSize_32f, zepsIIRIIRInit_32f, taps, order, name + ", zero phase");
    expectQuietInit(zepsIIRIIRGetStateSize_64f, zepsIIRIIRInit_64f, taps, order, name + ", zero phase");
    expectQuietInit(zepsIIRIIRGetStateSize64f_32f, zepsIIRIIRInit64f_32f, taps, order, name + ", zero phase");
  }
}

// For float, a0 is 3 * 2^-147, or 12 steps of the smallest subnormal, and its half is 6 steps, so
// both are exact. The reciprocal, about 2^145.4, is beyond the float maximum near 2^128. The same
// taps written with a0 = 1 must give equal outputs.
TYPED_TEST(RealTaps, DivideBySubnormalA0InTheWiderType) {
  using T = typename TypeParam::Tap;
  using Data = typename TypeParam::Data;
  constexpr TypeParam api = q3::test::api<T, Data>;
  // 1 / a0 overflows, yet b0 / a0 = 1 and a1 / a0 = -0.5 exactly: y = x + 0.5 y[-1].
  const T a0 = std::ldexp(T(3), std::numeric_limits<T>::min_exponent - 22), half = a0 / 2;
  const auto input = uniform<Data>(200, -1000, 1000);
  // The 0 selects biquads, whose single section has the tap layout of order 2.
  for (int order : {1, 9, 0}) {
    const size_t n = order ? order : 2;
    // All other taps stay zero, so every order computes the same first-order recursion.
    std::vector<T> tiny(2 * n + 2), unit(2 * n + 2);
    tiny[0] = a0, tiny[n + 1] = a0, tiny[n + 2] = -half;
    unit[0] = 1, unit[n + 1] = 1, unit[n + 2] = -0.5;
    const auto expected = filtered(api, Filter(api, unit, order), input);
    EXPECT_EQ(filtered(api, Filter(api, tiny, order), input), expected) << order;
  }
  // Makes the same comparison for the direct-form functions, which take one section of six taps.
  const auto sameAsUnit = [&](auto size, auto init) {
    const std::vector<T> unit = {1, 0, 0, 1, -0.5, 0}, tiny = {a0, 0, 0, a0, -half, 0};
    return filtered(api, Filter(size, init, tiny, 1), input) == filtered(api, Filter(size, init, unit, 1), input);
  };
  if constexpr (std::same_as<T, float> && std::same_as<Data, float>) {
    EXPECT_TRUE(sameAsUnit(zepsIIRGetStateSize_BiQuad_DF1_32f, zepsIIRInit_BiQuad_DF1_32f));
  }
  if constexpr (std::same_as<Data, int32_t>) {
    EXPECT_TRUE(sameAsUnit(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s));
  }
}

TYPED_TEST(ComplexTaps, AreDividedByA0AcrossTheWholeRange) {
  using T = TypeParam;
  constexpr bool single = std::same_as<T, ZepsComplex32f>;
  const auto input = noise<T>(40);
  // An order of 0 means biquads.
  for (auto [order, sections] : {std::pair{3, 1}, {10, 1}, {0, 2}}) {
    const size_t n = order ? order : 2;
    const Polynomial tame = exactComplex(tameTaps<T>(n, sections));
    for (bool ordinary : {false, true})
      for (ExactComplex scale : ordinary ? A0Scales<T>::ordinary : A0Scales<T>::extreme) {
        Polynomial scaled = tame;
        // Puts 3 in the a0 slot of each section and multiplies everything by the scale, which
        // cancels in the division. With n = 2 the sections are blocks of six and the a0 slots are
        // 3 and 9.
        for (size_t k = 0; k < tame.size(); ++k) scaled[k] = (k % (2 * n + 2) == n + 1 ? 3.0L : tame[k]) * scale;
        // The reference works from these rounded taps, so the rounding of the taps themselves does
        // not count as an error of the filter.
        const auto taps = roundedTo<T>(scaled);
        const auto actual = filtered(api<T>, Filter(api<T>, taps, order), input);
        const auto expected = reference(exact(taps), n, exact(input));
        long double error = 0, peak = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
          const long double distance = std::abs(exact(actual[i]) - expected[i]);
          // Written as a negation so that a NaN distance is taken over too; an error that ends as
          // NaN fails the bound below.
          if (!(distance <= error)) error = distance;
          peak = std::max(peak, std::abs(expected[i]));
        }
        // The error is measured against the largest output, as single outputs may be close to
        // zero.
        EXPECT_LE(error / peak, 4 * std::numeric_limits<Real<T>>::epsilon()) << order << ", a0 = 3 * " << scale;

        // Ordinary a0, and any a0 of a single-precision arbitrary order, keep the product with the reciprocal.
        if (!ordinary && !(single && order)) continue;
        std::vector<T> normalized = taps;
        for (size_t k = 0; k < taps.size(); ++k) {
          // The a0 of the section that holds tap k: for n = 2 and k = 8 this is 8 - 2 + 3 = 9.
          const size_t a0 = k - k % (2 * n + 2) + n + 1;
          // With a0 = 1 Init's own division changes nothing, so this filter runs on exactly the
          // quotients computed here. A nonzero order selects the arbitrary-order formula.
          normalized[k] = k == a0 ? T{1, 0} : quotientByReciprocal(taps[k], taps[a0], order);
        }
        EXPECT_TRUE(sameBits(actual, filtered(api<T>, Filter(api<T>, normalized, order), input)))
            << order << ", a0 = 3 * " << scale;
      }
  }
}

/// The sections of float taps in direct form I, one after the other, each output from the left:
/// y = (((b0 x + b1 x1) + b2 x2) - a1 y1) - a2 y2. Kept apart, so that its sums round in the mode of the caller.
[[gnu::noinline]] void directForm(const std::vector<float>& taps, std::vector<float>& dlyLine,
                                  std::vector<float>& signal) {
  // Each section has four past values, oldest first: two inputs, then two outputs. It runs over
  // the whole signal in place before the next section starts. The a0 at t[3] is not read, so it
  // has to be 1.
  for (size_t s = 0; s < dlyLine.size() / 4; ++s) {
    const float* t = &taps[6 * s];
    float* d = &dlyLine[4 * s];
    for (float& x : signal) {
      const float y = t[0] * x + t[1] * d[1] + t[2] * d[0] - t[4] * d[3] - t[5] * d[2];
      // The input moves into the history before x is overwritten: d[1] takes x and its old value
      // moves to d[0]. The output then becomes the next section's input.
      d[0] = std::exchange(d[1], x), d[2] = std::exchange(d[3], y), x = y;
    }
  }
}

/// In every rounding mode: rounded upward or downward, a subtracted product differs from an added product of a
/// negated tap.
TEST(DirectForm, RoundsFloatsInExactlyOneOrder) {
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (int sections : {1, 3, 8, 11, 17}) {
      // Two feedback taps within 0.45 add up to at most 0.9, which keeps each section stable in
      // every mode.
      auto taps = uniform<float>(6 * sections, -0.45, 0.45);
      for (int s = 0; s < sections; ++s) taps[6 * s + 3] = 1;
      // A leading b0 of 0 is accepted for floats, whereas the integer variant refuses it with
      // StatusDivideByZero.
      taps[0] = 0;
      // expected starts as the input, and directForm() turns it into the output in place. The
      // filter must therefore run first, and must be given past before directForm() advances it.
      auto past = noise<float>(4 * sections), expected = noise<float>(1500);
      const Filter filter(zepsIIRGetStateSize_BiQuad_DF1_32f, zepsIIRInit_BiQuad_DF1_32f, taps, sections, past.data());
      // Set only after Init, so the mode governs just the filter's calls and the model.
      std::fesetround(mode);
      const auto actual = filtered(api<float>, filter, expected, unevenCuts);
      directForm(taps, past, expected);
      std::fesetround(FE_TONEAREST);
      EXPECT_TRUE(sameBits(actual, expected)) << sections << " sections, mode " << mode;
      // The delay line has the layout of the model's history and must match it after the last
      // call.
      const GuardedArray<float> dlyLine(past.size());
      ASSERT_EQ(zepsIIRGetDlyLine_32f(filter, dlyLine), StatusOk);
      EXPECT_TRUE(sameBits(dlyLine, past)) << sections << " sections, mode " << mode;
    }
  }
}

TEST(DirectForm, CarriesIntegersUnroundedFromCallToCall) {
  for (int sections : {1, 2, 5}) {
    const auto taps = tameTaps<double>(2, sections);
    auto past = uniform<int32_t>(4 * sections, -1e6, 1e6);
    const auto input = uniform<int32_t>(1500, -1e6, 1e6);
    const Filter filter(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s, taps, sections,
                        past.data());
    // A scale factor of -8 multiplies the outputs by 256, which exposes differences far smaller
    // than one unit of the integers.
    const auto actual = filtered(api<double, int32_t>, filter, input, unevenCuts, -8);

    auto signal = exact(input), d = exact(past);
    for (int s = 0; s < sections; ++s) {
      const double* t = &taps[6 * s];
      // The references tie the history to d, so after the loop d holds the final delay line, which
      // is compared at the end.
      long double &x2 = d[4 * s], &x1 = d[4 * s + 1], &y2 = d[4 * s + 2], &y1 = d[4 * s + 3];
      for (long double& x : signal) {
        // Nothing is rounded to an integer between sections or calls; that happens only where
        // outputs or the delay line are handed over. These taps may have an a0 other than 1, hence
        // the division.
        const long double y = (t[0] * x + t[1] * x1 + t[2] * x2 - t[4] * y1 - t[5] * y2) / t[3];
        x2 = std::exchange(x1, x), y2 = std::exchange(y1, y), x = y;
      }
    }
    EXPECT_EQ(actual, mapped([](long double y) { return int32_t(std::lrint(y * 256)); }, signal));
    // The delay line comes back rounded but without the scale factor. Reusing past is possible
    // because d took its copy earlier.
    ASSERT_EQ(zepsIIRGetDlyLine64f_DF1_32s(filter, past.data()), StatusOk);
    EXPECT_EQ(past, mapped([](long double y) { return int32_t(std::lrint(y)); }, d));
  }
}

TEST(DirectForm, ExchangesIntegersThroughItsOwnFunctions) {
  const auto build = [](double b0) {
    return Filter(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s,
                  std::vector<double>{b0, 0, 0, 1, 0, 0}, 1);
  };
  EXPECT_EQ(build(0).status(), StatusDivideByZero);
  const Filter filter = build(2.5), transposed(api<double, int32_t>, tameTaps<double>(2), 0);
  // The outputs are 2.5 and 2.5e9. On reading the delay line, the first rounds to the even 2 and
  // the second saturates at INT_MAX.
  filtered(api<double, int32_t>, filter, {1, 1000000000});
  std::vector<int32_t> past(4);
  // The comma makes the call fill past before past is returned by value; its status is dropped.
  const auto get = [&] { return zepsIIRGetDlyLine64f_DF1_32s(filter, past.data()), past; };
  EXPECT_THAT(get(), testing::ElementsAre(1, 1000000000, 2, INT_MAX));
  EXPECT_EQ(zepsIIRSetDlyLine64f_DF1_32s(filter, std::vector{4, 3, 2, 1}.data()), StatusOk);
  EXPECT_THAT(get(), testing::ElementsAre(4, 3, 2, 1));
  // A null pointer resets the history to zeros instead of being refused.
  EXPECT_EQ(zepsIIRSetDlyLine64f_DF1_32s(filter, nullptr), StatusOk);
  EXPECT_THAT(get(), testing::Each(0));

  // Each pair of delay line functions accepts only its own form, although both states hold biquads
  // of the same types.
  EXPECT_EQ(zepsIIRSetDlyLine64f_32s(filter, nullptr), StatusStateMismatch);
  EXPECT_EQ(zepsIIRSetDlyLine64f_DF1_32s(transposed, nullptr), StatusStateMismatch);
  EXPECT_EQ(zepsIIRGetDlyLine64f_DF1_32s(transposed, past.data()), StatusStateMismatch);
  // The null pointer is reported ahead of the mismatch.
  EXPECT_EQ(zepsIIRGetDlyLine64f_DF1_32s(transposed, nullptr), StatusNullPointer);
}

TEST(Channels, FloatsTakeCascadesAndStopAtTheFirstFault) {
  const Filter twice(api<float>, {2, 0, 0, 1, 0, 0}, 0), thrice(api<float>, {3, 0, 0, 1, 0, 0}, 0);
  const Filter arbitrary(api<float>, {1, 0, 1, 0}, 1);
  const Filter direct(zepsIIRGetStateSize_BiQuad_DF1_32f, zepsIIRInit_BiQuad_DF1_32f,
                      std::vector<float>{5, 0, 0, 1, 0, 0}, 1);
  // Two channels of one sample each, next to each other in one array.
  float x[] = {1, 10}, y[] = {0, 0};
  float *src[] = {x, x + 1}, *dst[] = {y, y + 1}, *broken[] = {y, nullptr};
  // Clears the outputs first, so the returned values show which channels ran before a fault. An
  // empty list of states becomes two null pointers.
  const auto run = [&](float** to, int len, int channels, std::array<IirState*, 2> states) {
    y[0] = y[1] = 0;
    const ZepsStatus status = zepsIIR_32f_P(src, to, len, channels, states.data());
    return std::tuple(status, y[0], y[1]);
  };
  using testing::FieldsAre;
  EXPECT_THAT(run(dst, 1, 2, {twice, thrice}), FieldsAre(StatusOk, 2, 30));
  // This call and the next three remove one fault at a time, which fixes the order of the checks:
  // pointer arrays, length, number of channels, then the states.
  EXPECT_THAT(run(nullptr, 0, 0, {}), FieldsAre(StatusNullPointer, 0, 0));
  EXPECT_THAT(run(dst, 0, 0, {}), FieldsAre(StatusBadLength, 0, 0));
  EXPECT_THAT(run(dst, 1, 0, {}), FieldsAre(StatusBadChannelCountP, 0, 0));
  EXPECT_THAT(run(dst, 1, 2, {}), FieldsAre(StatusNullPointer, 0, 0));
  EXPECT_THAT(run(dst, 1, 2, {arbitrary, arbitrary}), FieldsAre(StatusStateMismatch, 0, 0));
  // The direct-form state is accepted and writes 5 * 1, and the cascade after it is then refused.
  // Outputs of earlier channels are not undone.
  EXPECT_THAT(run(dst, 1, 2, {direct, twice}), FieldsAre(StatusStateMismatch, 5, 0));
  EXPECT_THAT(run(broken, 1, 2, {twice, thrice}), FieldsAre(StatusNullPointer, 2, 0));

  // The states are swapped for the call in place: 1 * 3 and 10 * 2.
  IirState* states[] = {thrice, twice};
  EXPECT_EQ(zepsIIR_32f_IP(src, 1, 2, states), StatusOk);
  EXPECT_THAT(x, testing::ElementsAre(3, 20));
}

TEST(Channels, IntegersTakeAnyOrderAndAScaleFactorEach) {
  // These give x + x[-1] and x - x[-1], so the results depend on the history of each channel.
  const Filter sum(api<double, int32_t>, {1, 1, 1, 0}, 1), difference(api<double, int32_t>, {1, -1, 1, 0}, 1);
  IirState* states[] = {sum, difference};
  int32_t x[] = {4, 8, 4, 12}, y[4], *src[] = {x, x + 2}, *dst[] = {y, y + 2};
  const int scaleFactors[] = {1, -1};
  // The missing scale factors are reported ahead of the length of 0.
  EXPECT_EQ(zepsIIR64f_32s_PSfs(src, dst, 0, 2, states, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsIIR64f_32s_PSfs(src, dst, 2, 0, states, scaleFactors), StatusBadChannelCount);
  EXPECT_EQ(zepsIIR64f_32s_PSfs(src, dst, 2, 2, states, scaleFactors), StatusOk);
  // The sums 4 and 12 are halved by the factor 1, and the differences 4 and 8 are doubled by the
  // factor -1.
  EXPECT_THAT(y, testing::ElementsAre(2, 6, 8, 16));
  EXPECT_EQ(zepsIIR64f_32s_IPSfs(src, 2, 2, states, scaleFactors), StatusOk);
  // The states still hold the last inputs, 8 and 12. The sums are 4 + 8 and 8 + 4, halved to 6 and
  // 6; the differences are 4 - 12 and 12 - 4, doubled to -16 and 16.
  EXPECT_THAT(x, testing::ElementsAre(6, 6, -16, 16));
}

}  // namespace q3::test
