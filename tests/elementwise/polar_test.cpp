#include <cfenv>

#include "core/fp_control.hpp"
#include "elementwise/unary.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

using Z16 = ZepsComplex16s;

template <class Z>
GuardedArray<Real<Z>> partsOfAll(const std::vector<Z>& values, Real<Z> Z::*part) {
  return mapped([=](Z z) { return z.*part; }, values);
}

/// The results of a function that takes the parts in two arrays.
template <class Z, class Out, class... Option>
std::vector<Out> runSplit(ZepsStatus call(const Real<Z>*, const Real<Z>*, Out*, int, Option...),
                          const std::vector<Z>& values, Option... option) {
  const GuardedArray<Out> dst(values.size());
  EXPECT_EQ(call(partsOfAll(values, &Z::re), partsOfAll(values, &Z::im), dst, values.size(), option...), StatusOk);
  return dst.values();
}

/// The results of both forms of a 16-bit function, which must agree.
template <class Out, class... Option>
std::vector<Out> runBoth(ZepsStatus split(const int16_t*, const int16_t*, Out*, int, Option...),
                         ZepsStatus interleaved(const Z16*, Out*, int, Option...), const std::vector<Z16>& values,
                         Option... option) {
  const auto results = run(interleaved, values, option...).values;
  EXPECT_TRUE(sameBits(runSplit(split, values, option...), results));
  return results;
}

constexpr auto power = [](auto z) { return exact(z.re) * z.re + exact(z.im) * z.im; };
constexpr auto modulus = [](auto z) { return std::sqrt(power(z)); };
constexpr auto angle = [](auto z) { return std::atan2(exact(z.im), exact(z.re)); };
constexpr auto roundedPower = [](auto z) { return z.re * z.re + z.im * z.im; };

template <class T, class Z>
void expectPolarRoundTrip(ZepsStatus toPolar(const Z*, T*, T*, int),
                          ZepsStatus splitToPolar(const T*, const T*, T*, T*, int),
                          ZepsStatus toCart(const T*, const T*, Z*, int),
                          ZepsStatus toSplitCart(const T*, const T*, T*, T*, int)) {
  for (int len : {1, 9, 513, 1100}) {
    const auto values = noise<Z>(len);
    const GuardedArray<T> magn(len), phase(len);
    const auto expectPolar = [&](ZepsStatus status) {
      EXPECT_EQ(status, StatusOk);
      EXPECT_LE(worstError(magn.values(), mapped(modulus, values)), 4);
      EXPECT_LE(worstError(phase.values(), mapped(angle, values)), 4);
    };
    expectPolar(toPolar(GuardedArray(values), magn, phase, len));
    expectPolar(splitToPolar(partsOfAll(values, &Z::re), partsOfAll(values, &Z::im), magn, phase, len));
    const GuardedArray<Z> back(len);
    ASSERT_EQ(toCart(magn, phase, back, len), StatusOk);
    EXPECT_LE(relativeRmsError(back.values(), exact(values)), 4 * std::numeric_limits<T>::epsilon());
    ASSERT_EQ(toSplitCart(magn, phase, phase, magn, len), StatusOk);
    EXPECT_TRUE(sameBits(phase, partsOfAll(back.values(), &Z::re).values()));
    EXPECT_TRUE(sameBits(magn, partsOfAll(back.values(), &Z::im).values()));
  }
}

}  // namespace

/// sqrt s from the estimate r of 1 / sqrt s, by default this processor's, and e = 1 - s r^2, as s r (1 + e/2 + 3e^2/8).
float refinedRoot(float s, Estimates estimates = processorEstimates) {
  const float r0 = estimates.inverseSqrt(s), e = std::fma(-r0, r0 * s, 1.0f);
  return s * std::fma(std::fma(e, 0.375f, 0.5f), r0 * e, r0);
}

/// The refined roots of groups of `group` sums from `first` to `end`, or the exact ones where a sum of the group is
/// below 2.0000000102e-38, infinite or NaN.
void refineGroups(std::vector<float>& sums, size_t first, size_t end, size_t group) {
  for (size_t at = first; at < end; at += group) {
    const bool ordinary = std::all_of(sums.begin() + at, sums.begin() + at + group,
                                      [](float s) { return s >= 0x1.b38fbap-126f && s < INFINITY; });
    for (size_t i = at; i < at + group; ++i) sums[i] = ordinary ? refinedRoot(sums[i]) : std::sqrt(sums[i]);
  }
}

/// The roots of the sums from `first` on as the square root of floats takes them.
void rootTail(std::vector<float>& sums, size_t first) {
  const auto roots = modelRoots(std::vector(sums.begin() + first, sums.end()));
  std::copy(roots.begin(), roots.end(), sums.begin() + first);
}

/// Each kernel's sections: the main part from the first element, by its step, and the rest.
std::vector<float> modelMagnitudes(const std::vector<ZepsComplex32f>& z, bool interleaved) {
  const size_t step = interleaved ? 16 : 8, whole = z.size() / step * step;
  std::vector<float> s(z.size());
  for (size_t i = 0; i < z.size(); ++i) {
    if (i >= whole) s[i] = std::fma(z[i].im, z[i].im, z[i].re * z[i].re);
    else s[i] = interleaved ? z[i].re * z[i].re + z[i].im * z[i].im : std::fma(z[i].re, z[i].re, z[i].im * z[i].im);
  }
  refineGroups(s, 0, whole, step);
  rootTail(s, whole);
  return s;
}

std::vector<double> modelMagnitudes(const std::vector<ZepsComplex64f>& z) {
  const size_t whole = z.size() / 4 * 4;
  return mapped(
      [&, i = size_t{0}](ZepsComplex64f v) mutable {
        return std::sqrt(i++ < whole ? std::fma(v.re, v.re, v.im * v.im) : std::fma(v.im, v.im, v.re * v.re));
      },
      z);
}

/// From separate 16-bit parts: blocks of 16 from the first element, and the rest as exact sums.
std::vector<float> modelSplitMagnitudes(const std::vector<Z16>& z) {
  const size_t whole = z.size() / 16 * 16;
  std::vector<float> s(z.size());
  for (size_t i = 0; i < z.size(); ++i) {
    const float x = z[i].re, y = z[i].im, fused = std::fma(x, x, y * y);
    s[i] = i < whole ? (fused == 0 ? 0 : refinedRoot(fused)) : float(power(z[i]));
  }
  rootTail(s, whole);
  return s;
}

/// From complex 16-bit elements: blocks of 1024, in each the groups of 16 as exact sums, the groups of 4 with the
/// square of the real part rounded, and the rest with both rounded; then the roots of the block.
std::vector<float> modelInterleavedMagnitudes(const std::vector<Z16>& z) {
  std::vector<float> roots;
  for (size_t at = 0; at < z.size(); at += 1024) {
    const size_t count = std::min<size_t>(1024, z.size() - at), sixteens = count / 16 * 16;
    const size_t fours = sixteens + (count - sixteens) / 4 * 4;
    std::vector<float> s;
    for (size_t i = 0; i < count; ++i) {
      const float x = z[at + i].re, y = z[at + i].im;
      s.push_back(i < sixteens ? float(power(z[at + i])) : i < fours ? std::fma(y, y, x * x) : x * x + y * y);
    }
    const auto blockRoots = modelRoots(s);
    roots.insert(roots.end(), blockRoots.begin(), blockRoots.end());
  }
  return roots;
}

TEST(Magnitude, FloatingSumsRoundAsStated) {
  const auto fusedPower = [](auto z) { return std::fma(z.im, z.im, z.re * z.re); };
  for (int len : {1, 7, 8, 15, 16, 17, 33, 333}) {
    auto singles = noise<ZepsComplex32f>(len);
    singles[0] = singles[len - 1] = {1e-20f, 0};
    singles[len / 2] = {1e20f, 0};
    const auto doubles = noise<ZepsComplex64f>(len);
    EXPECT_TRUE(sameBits(run(zepsPowerSpectr_32fc, singles).values, mapped(roundedPower, singles)));
    EXPECT_TRUE(sameBits(run(zepsPowerSpectr_64fc, doubles).values, mapped(roundedPower, doubles)));
    EXPECT_TRUE(sameBits(runSplit(zepsPowerSpectr_32f, singles), mapped(fusedPower, singles)));
    EXPECT_TRUE(sameBits(runSplit(zepsPowerSpectr_64f, doubles), mapped(roundedPower, doubles)));
    EXPECT_TRUE(sameBits(run(zepsMagnitude_32fc, singles).values, modelMagnitudes(singles, true))) << len;
    EXPECT_TRUE(sameBits(runSplit(zepsMagnitude_32f, singles), modelMagnitudes(singles, false))) << len;
    EXPECT_TRUE(sameBits(runSplit(zepsMagnitude_64f, doubles), modelMagnitudes(doubles))) << len;

    // The squares may overflow or underflow, but never trap, and only the overflow stays visible.
    std::feclearexcept(FE_ALL_EXCEPT);
    const int raised = withMxcsr(0, mxcsr::overflowMask, [&] {
      run(zepsMagnitude_32fc, singles);
      runSplit(zepsMagnitude_32f, singles);
      return std::fetestexcept(FE_OVERFLOW | FE_UNDERFLOW);
    });
    EXPECT_EQ(raised, FE_OVERFLOW);
  }
}

// A group of 16 complex or 8 split elements takes the square root wherever one of its sums is special, whichever lane
// it is in: zeros, subnormal sums, sums on either side of the least ordinary one, infinities and NaNs.
TEST(Magnitude, OneSpecialSumSendsItsWholeGroupToTheSquareRoot) {
  std::vector<float> parts = {0, 1e-20f, 1e20f, INFINITY, NAN, -NAN};
  float below = std::sqrt(0x1.b38fbap-126f), above = below;
  for (int k = 0; k < 4; ++k)
    parts.insert(parts.end(), {below = std::nextafter(below, 0.0f), above = std::nextafter(above, 1.0f)});
  for (float part : parts) {
    for (int at = 0; at < 32; ++at) {
      auto z = noise<ZepsComplex32f>(32);
      z[at] = {part, 0};
      EXPECT_TRUE(sameBits(run(zepsMagnitude_32fc, z).values, modelMagnitudes(z, true))) << part << " at " << at;
      EXPECT_TRUE(sameBits(runSplit(zepsMagnitude_32f, z), modelMagnitudes(z, false))) << part << " at " << at;
    }
  }
}

// The series leaves a third-order term of the estimate's error, so the refined roots of the magnitudes stay within
// 2 units of the true roots of their sums whatever the processor's estimates.
TEST(Magnitude, RefinedRootsHoldTheirBoundForEveryEstimate) {
  const auto sums = drawn<float>(20'000, 5, [](auto& engine) {
    return std::ldexp(1 + float(engine() % (1 << 23)) * 0x1p-23f, int(engine() % 250) - 124);
  });
  const auto exactRoots = mapped([](float s) { return std::sqrt((long double)s); }, sums);
  for (Estimates estimates : allowedEstimates())
    EXPECT_LE(worstError(mapped([=](float s) { return refinedRoot(s, estimates); }, sums), exactRoots), 2) << estimates;
}

TEST(Magnitude, SubnormalSumsKeepTheirRootsAtEveryPosition) {
  // With one part 0 every section forms the same sum.
  for (const ZepsComplex32f z : {ZepsComplex32f{1e-20f, 0}, {0, -3e-21f}, {-7e-22f, 0}}) {
    const float root = std::sqrt(z.re * z.re + z.im * z.im);
    ASSERT_GT(root, 0);
    for (int len : {1, 15, 16, 17, 43, 100}) {
      const std::vector<ZepsComplex32f> values(len, z);
      EXPECT_THAT(run(zepsMagnitude_32fc, values).values, testing::Each(root)) << len;
      const GuardedArray<float> magn(len), phase(len);
      ASSERT_EQ(zepsCartToPolar_32fc(GuardedArray(values), magn, phase, len), StatusOk);
      EXPECT_THAT(magn.values(), testing::Each(root)) << len;
    }
  }
}

TEST(Magnitude, OnlyComplexDoublesScaleTheirSquares) {
  const std::vector<ZepsComplex64f> doubles = {{1e200, 0}, {-INFINITY, NAN}, {3e-200, -4e-200}};
  const std::vector<ZepsComplex32f> singles = {{1e20f, 0}, {-INFINITY, NAN}, {3e-30f, -4e-30f}};
  using testing::ElementsAre, testing::IsNan;
  const GuardedArray<double> magnitudes(doubles.size());
  ASSERT_EQ(zepsMagnitude_64fc(GuardedArray(doubles), magnitudes, doubles.size()), StatusOk);
  EXPECT_THAT(magnitudes.values(), ElementsAre(1e200, INFINITY, testing::DoubleNear(5e-200, 1e-214)));
  EXPECT_THAT(runSplit(zepsMagnitude_64f, doubles), ElementsAre(INFINITY, IsNan(), 0));
  EXPECT_THAT(run(zepsMagnitude_32fc, singles).values, ElementsAre(INFINITY, IsNan(), 0));
  EXPECT_THAT(runSplit(zepsMagnitude_32f, singles), ElementsAre(INFINITY, IsNan(), 0));
}

TEST(Magnitude, Of16BitPartsTakesTheSumsOfEachSection) {
  const auto values = testValues<Z16>();
  const auto powers = mapped([](Z16 z) { return float(power(z)); }, values);
  EXPECT_TRUE(sameBits(runBoth(zepsPowerSpectr_16s32f, zepsPowerSpectr_16sc32f, values), powers));
  EXPECT_TRUE(sameBits(runSplit(zepsMagnitude_16s32f, values), modelSplitMagnitudes(values)));
  EXPECT_TRUE(sameBits(run(zepsMagnitude_16sc32f, values).values, modelInterleavedMagnitudes(values)));
  for (int len : {1, 15, 16, 17, 21, 1029}) {
    const std::vector<Z16> some(values.begin(), values.begin() + len);
    EXPECT_TRUE(sameBits(runSplit(zepsMagnitude_16s32f, some), modelSplitMagnitudes(some))) << len;
    EXPECT_TRUE(sameBits(run(zepsMagnitude_16sc32f, some).values, modelInterleavedMagnitudes(some))) << len;
  }
  for (int factor : factorsFrom(-17, 33)) {
    const auto truncated = [=](Z16 z) { return exactScaled<int16_t>(power(z), factor, RoundZero); };
    const auto rounded = [=](Z16 z) { return scaledReal<int16_t>(modulus(z), factor); };
    ASSERT_TRUE(
        sameBits(runBoth(zepsPowerSpectr_16s_Sfs, zepsPowerSpectr_16sc_Sfs, values, factor), mapped(truncated, values)))
        << factor;
    ASSERT_TRUE(
        sameBits(runBoth(zepsMagnitude_16s_Sfs, zepsMagnitude_16sc_Sfs, values, factor), mapped(rounded, values)))
        << factor;
  }
}

TEST(Magnitude, Of32BitPartsGoesThroughDoubles) {
  auto values = testValues<ZepsComplex32s>();
  values[9] = {0, 0};
  // The roots of groups of four from the first element come from the estimate unless a sum is 0; the last 0 to 3
  // elements take the correctly rounded root.
  std::vector<double> roots = mapped([](auto z) { return 1.0 * z.re * z.re + 1.0 * z.im * z.im; }, values);
  for (size_t at = 0; at < roots.size(); at += 4) {
    const size_t end = std::min(at + 4, roots.size());
    const bool ordinary =
        end - at == 4 && std::find(roots.begin() + at, roots.begin() + end, 0.0) == roots.begin() + end;
    for (size_t i = at; i < end; ++i) roots[i] = ordinary ? estimatedRoot(roots[i]) : std::sqrt(roots[i]);
  }
  for (int factor : {INT_MIN, -3, 0, 1, 2, 31, INT_MAX}) {
    const auto rule = [=](double root) { return scaledReal<int32_t>(root, factor); };
    EXPECT_TRUE(sameBits(run(zepsMagnitude_32sc_Sfs, values, factor).values, mapped(rule, roots))) << factor;
  }
}

TEST(Magnitude, LeavesTheFlagsOfItsKernel) {
  constexpr uint32_t denormal = 0x02, underflow = 0x10, overflow = mxcsr::overflowFlag, inexact = mxcsr::inexactFlag;
  constexpr uint32_t invalid = mxcsr::invalidFlag, masks = mxcsr::masks;
  // sqrt 2 is inexact, and the squares of 1e-30 underflow.
  const std::vector<ZepsComplex32f> plain(9, {1, 1}), tiny(9, {1e-30f, 1});
  const std::vector<Z16> pairs(9, {1, 1});
  const auto floats = [](const std::vector<ZepsComplex32f>& z) {
    return [&z] {
      float dst[9];
      zepsMagnitude_32fc(z.data(), dst, 9);
      zepsMagnitude_32f(&z[0].re, &z[0].im, dst, 1);
    };
  };
  const auto splitPairs = [&] {
    float dst[9];
    zepsMagnitude_16s32f(&pairs[0].re, &pairs[0].im, dst, 1);
  };
  const auto interleavedPairs = [&] {
    float dst[9];
    zepsMagnitude_16sc32f(pairs.data(), dst, 9);
  };
  for (uint32_t rounding : everyRounding) {
    // Only a new inexact flag: the caller's word stays whole.
    EXPECT_EQ(mxcsrFrom(masks | rounding | denormal | underflow, floats(plain)),
              masks | rounding | denormal | underflow | inexact);
    // More than that: the caller's denormal, overflow, underflow and inexact flags give way to the call's overflow
    // and inexact flags.
    EXPECT_EQ(mxcsrFrom(masks | rounding | denormal | overflow | invalid, floats(tiny)),
              masks | rounding | invalid | overflow | inexact);
    EXPECT_EQ(mxcsrFrom(rounding | denormal | overflow, floats(plain)), rounding | inexact);
    EXPECT_EQ(mxcsrFrom(rounding | underflow, splitPairs), rounding | inexact);
    // The complex 16-bit form keeps every flag of the caller's.
    EXPECT_EQ(mxcsrFrom(rounding | underflow, interleavedPairs), rounding | underflow | inexact);
  }
}

/// 1 / v from the reciprocal estimate r and one Newton step.
float refinedReciprocal(float v, Estimates estimates) {
  const float r = estimates.reciprocal(v);
  return r * (2 - v * r);
}

/// The rational phase of the 16-bit kernels: t = |im| / |re| and u = t or 1 / t by refined estimates, atan u = u P /
/// Q with 1 / Q estimated as well, then the octant's reflections.
float rationalPhaseModel(Z16 z, Estimates estimates = processorEstimates) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float re = z.re, im = z.im;
  if (re == 0) return im == 0 ? 0 : std::copysign(pi / 2, im);
  const auto reciprocal = [=](float v) { return refinedReciprocal(v, estimates); };
  const float t = reciprocal(std::abs(re)) * std::abs(im), u = t <= 1 ? t : reciprocal(t), s = u * u;
  const float p = ((0.00856118929f * s + 0.280504555f) * s + 1.12023401f) * s + 1;
  const float q = ((0.0490175895f * s + 0.565030992f) * s + 1.45356715f) * s + 1;
  const float a = p * u * reciprocal(q), theta = t <= 1 ? a : pi / 2 - a;
  return std::copysign(re < 0 ? pi - theta : theta, im);
}

/// The phase without a factor: (pi / 4) (|re| - |im|) / (|re| + |im|) from a diagonal, by a refined estimate.
int16_t linearPhaseModel(Z16 z, Estimates estimates = processorEstimates) {
  const float re = z.re, im = z.im, a = std::abs(re), b = std::abs(im) + 1e-10f, d = re < 0 ? b - a : a - b;
  const float v = refinedReciprocal(b + a, estimates) * d * float(std::numbers::pi / 4);
  const float angle = (re < 0 ? float(3 * std::numbers::pi / 4) : float(std::numbers::pi / 4)) - v;
  return re == 0 ? (im == 0 ? 0 : im < 0 ? -2 : 2) : int16_t(std::lrint(std::copysign(angle, im)));
}

TEST(Phase, Of16BitPartsTakeTheEstimates) {
  const auto values = testValues<Z16>();
  const auto phases = runBoth(zepsPhase_16s32f, zepsPhase_16sc32f, values);
  EXPECT_TRUE(sameBits(phases, mapped([](Z16 z) { return rationalPhaseModel(z); }, values)));
  // With exact reciprocals the roundings leave 3.2 units at most here. A refined reciprocal errs by -d^2 for an
  // estimate's error d, 2.25 units at most within the promise, and two of them add up in a phase (those of t and of
  // 1 / t cancel), so 8 units hold on every processor.
  constexpr double bound = 8;
  EXPECT_LE(worstError(phases, mapped(angle, values)), bound);
  for (Estimates estimates : allowedEstimates()) {
    const auto modelled = mapped([=](Z16 z) { return rationalPhaseModel(z, estimates); }, values);
    EXPECT_LE(worstError(modelled, mapped(angle, values)), bound) << estimates;
  }
  for (int factor : {-28, -14, -1, 1, 2}) {
    const auto expected = mapped([=](float v) { return scaledReal<int16_t>(v, factor); }, phases);
    EXPECT_TRUE(sameBits(runBoth(zepsPhase_16s_Sfs, zepsPhase_16sc_Sfs, values, factor), expected)) << factor;
  }
  EXPECT_TRUE(sameBits(runBoth(zepsPhase_16s_Sfs, zepsPhase_16sc_Sfs, values, 0),
                       mapped([](Z16 z) { return linearPhaseModel(z); }, values)));
  // From -30 down every nonzero phase saturates, and from 3 on every one is 0.
  for (int factor : {INT_MIN, -128, -30, 3, INT_MAX}) {
    const auto expected = mapped(
        [=](Z16 z) -> int16_t {
          if (factor > 0) return 0;
          return z.im < 0 ? -32768 : z.im == 0 && z.re >= 0 ? 0 : 32767;
        },
        values);
    EXPECT_TRUE(sameBits(runBoth(zepsPhase_16s_Sfs, zepsPhase_16sc_Sfs, values, factor), expected)) << factor;
  }
}

/// The flags that the float phases of 16-bit parts leave, inexact aside. Groups of four from the first element, and
/// then the last 0 to 3 elements one by one, form 1 / t when one of their t exceeds 1, and a t = 0 among them counts
/// as raising invalid (1 / 0, refined). An invalid flag at the end, the caller's too, goes with the underflow flag.
uint32_t modelPhaseFlags(const std::vector<Z16>& z, uint32_t before) {
  constexpr uint32_t invalid = mxcsr::invalidFlag, underflow = 0x10;
  std::vector<float> t(z.size());
  // t as the kernel forms it, under the caller's rounding; re = 0 counts as |re| = 1.
  mxcsrFrom(before, [&] {
    for (size_t i = 0; i < z.size(); ++i)
      t[i] = refinedReciprocal(z[i].re == 0 ? 1.0f : std::abs(float(z[i].re)), processorEstimates) *
             std::abs(float(z[i].im));
  });
  bool raised = false;
  for (size_t at = 0; at + 4 <= z.size(); at += 4) {
    const auto first = t.begin() + at, end = first + 4;
    raised |= std::any_of(first, end, [](float v) { return v > 1; }) && std::find(first, end, 0.0f) != end;
  }
  const uint32_t after = before | (raised ? invalid : 0);
  return after & invalid ? after & ~(invalid | underflow) : after;
}

TEST(Phase, Of16BitPartsToFloatsRaiseInvalidByGroupsOfFour) {
  constexpr uint32_t invalid = mxcsr::invalidFlag, underflow = 0x10, denormalDivideOverflow = 0x0E;
  // Lanes with t = 0, with t > 1, and with t at most 1, or for |re| = |im| just above 1 in some roundings.
  const Z16 zeros[] = {{6, 0}, {0, 0}, {-3, 0}}, beyond[] = {{2, 9}, {0, 5}, {-1, -32768}};
  const Z16 others[] = {{9, 4}, {3, 3}, {-5, 5}, {7, -7}, {-32768, 1}, {0, 1}, {11, -11}};
  for (int len = 1; len <= 20; ++len)
    for (int zero = 0; zero < len; ++zero)
      // One lane with t = 0 and one with t > 1, or none with t > 1 where the two meet.
      for (int far = 0; far < len; ++far) {
        std::vector<Z16> z(len);
        for (int i = 0; i < len; ++i) z[i] = others[(i + len) % std::size(others)];
        z[zero] = zeros[(zero + far) % std::size(zeros)];
        if (far != zero) z[far] = beyond[(len + far) % std::size(beyond)];
        const Placement at = placements[(zero + far) % 4];
        const GuardedArray<Z16> src(z, at);
        const GuardedArray<int16_t> re(mapped([](Z16 v) { return v.re; }, z), at);
        const GuardedArray<int16_t> im(mapped([](Z16 v) { return v.im; }, z), at);
        for (uint32_t rounding : everyRounding) {
          std::vector<float> expected;
          mxcsrFrom(mxcsr::masks | rounding,
                    [&] { expected = mapped([](Z16 v) { return rationalPhaseModel(v); }, z); });
          // The division by zero is only noted: a caller who unmasked invalid gets no trap.
          EXPECT_FALSE(trapsOnInvalid(rounding,
                                      [&] {
                                        float dst[20];
                                        zepsPhase_16s32f(re, im, dst, len);
                                        zepsPhase_16sc32f(src, dst, len);
                                      }))
              << "len " << len << ", t = 0 at " << zero << ", t > 1 at " << far;
          for (uint32_t flags : {0u, underflow, invalid | underflow, denormalDivideOverflow | underflow}) {
            const uint32_t before = mxcsr::masks | rounding | flags, flagsLeft = modelPhaseFlags(z, before);
            const GuardedArray<float> split(len), interleaved(len);
            const uint32_t afterSplit = mxcsrFrom(before, [&] { zepsPhase_16s32f(re, im, split, len); });
            const uint32_t afterInterleaved = mxcsrFrom(before, [&] { zepsPhase_16sc32f(src, interleaved, len); });
            ASSERT_EQ(afterSplit & ~mxcsr::inexactFlag, flagsLeft)
                << "len " << len << ", t = 0 at " << zero << ", t > 1 at " << far << ", MXCSR " << before;
            ASSERT_EQ(afterInterleaved & ~mxcsr::inexactFlag, flagsLeft)
                << "len " << len << ", t = 0 at " << zero << ", t > 1 at " << far << ", MXCSR " << before;
            ASSERT_TRUE(sameBits(split.values(), expected) && sameBits(interleaved.values(), expected))
                << "len " << len << ", MXCSR " << before;
          }
        }
      }
}

TEST(Phase, Of16BitPartsOnTheAxesIsExact) {
  constexpr float pi = std::numbers::pi_v<float>;
  const std::vector<Z16> values = {{0, 0}, {7, 0}, {0, -3}, {0, 32767}, {-5, 0}, {-32768, 0}};
  EXPECT_TRUE(sameBits(runBoth(zepsPhase_16s32f, zepsPhase_16sc32f, values),
                       std::vector<float>{0, 0, -pi / 2, pi / 2, pi, pi}));
}

TEST(Phase, IsLinearWithoutAFactor) {
  const std::vector<Z16> values = {{100, 52}, {100, 40}, {1, 1},   {-1, 0},  {0, -7},
                                   {0, 0},    {0, 1},    {-9, -8}, {-9, -1}, {5, 0}};
  EXPECT_THAT(runBoth(zepsPhase_16s_Sfs, zepsPhase_16sc_Sfs, values, 0),
              testing::ElementsAre(1, 0, 1, 3, -2, 0, 2, -2, -3, 0));
}

TEST(Phase, RoundsTiesAwayAtTheLastUsefulFactor) {
  std::vector<Z16> values;
  for (int re = 16380; re <= 32767; ++re) values.insert(values.end(), {{int16_t(re), 1}, {int16_t(re), -1}});
  const auto rule = [](Z16 z) { return scaledReal<int16_t>(std::round(float(angle(z)) * 0x1p29f), 0); };
  EXPECT_TRUE(sameBits(run(zepsPhase_16sc_Sfs, values, -29).values, mapped(rule, values)));
}

TEST(Polar, RoundTrips) {
  expectPolarRoundTrip(zepsCartToPolar_32fc, zepsCartToPolar_32f, zepsPolarToCart_32fc, zepsPolarToCart_32f);
  expectPolarRoundTrip(zepsCartToPolar_64fc, zepsCartToPolar_64f, zepsPolarToCart_64fc, zepsPolarToCart_64f);
}

TEST(Polar, ScalesIntegersByEveryPairOfFactors) {
  const struct {
    int16_t magn, phase;
    int magnFactor, phaseFactor;
    Z16 expected;
  } cases[] = {
      {100, 3, 0, 0, {-99, 14}},
      {1000, 6, 0, 2, {71, 997}},
      {5, 0, 1, 0, {2, 0}},
      {32767, 0, -120, 0, {32767, 0}},
      {0, 1, INT_MIN, 0, {0, 0}},
      {1, 4, INT_MIN, 0, {-32768, -32768}},
      {7, 0, 0, INT_MIN, {7, 0}},
      {7, 2, -3, -127, {0, 0}},
      {3, 5, -140, 140, {32767, 0}},
      {32767, 1, INT_MAX, INT_MAX, {0, 0}},
      // The angles' multiplier is 1 / 2^phaseFactor in single precision, 2^-127 at 127 and 0 from 128 on.
      {32767, 32767, -100, 127, {32767, 8}},
      {32767, 32767, -100, 128, {32767, 0}},
      {32767, 32767, -100, 129, {32767, 0}},
      {-32768, 32767, -100, 149, {-32768, 0}},
  };
  constexpr int len = 600;
  for (const auto& c : cases) {
    const GuardedArray<int16_t> magn(std::vector(len, c.magn)), phase(std::vector(len, c.phase));
    const GuardedArray<Z16> dst(len);
    ASSERT_EQ(zepsPolarToCart_16sc_Sfs(magn, phase, dst, len, c.magnFactor, c.phaseFactor), StatusOk);
    EXPECT_TRUE(sameBits(dst, std::vector(len, c.expected))) << c.magnFactor << ", " << c.phaseFactor;
  }
}

TEST(Polar, ChecksEachOutputOnItsOwn) {
  const ZepsComplex32f z = {-2, 0};
  const Z16 pair = {3, 4};
  float x = 0;
  int16_t magn = 0, phase = 0;
  EXPECT_TRUE(zepsCartToPolar_32fc(&z, nullptr, &x, 1) == StatusNullPointer && x == std::numbers::pi_v<float>);
  EXPECT_TRUE(zepsCartToPolar_32f(&z.re, &z.im, &x, nullptr, 1) == StatusNullPointer && x == 2);
  EXPECT_TRUE(zepsCartToPolar_16sc_Sfs(&pair, nullptr, &phase, 1, 0, 0) == StatusNullPointer && phase == 0);
  EXPECT_TRUE(zepsCartToPolar_16sc_Sfs(&pair, &magn, &phase, 1, -1, -4) == StatusOk && magn == 10 && phase == 15);
  EXPECT_EQ(zepsCartToPolar_64fc(nullptr, nullptr, nullptr, 0), StatusBadLength);
  EXPECT_EQ(zepsPhase_32f(nullptr, nullptr, nullptr, 0), StatusBadLength);
  EXPECT_EQ(zepsPhase_32fc(nullptr, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(zepsPolarToCart_32fc(&x, &x, nullptr, 0), StatusNullPointer);
}

}  // namespace q3::test
