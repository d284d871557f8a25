/*
 * Checks generators of random numbers, tones, triangles, ramps and chirps against references
 * computed here in scalar code. The smooth signals are compared within a tolerance, tones and
 * triangles over two calls that hand the phase on. The ramps and several random sequences are
 * compared bit for bit, so their models follow the order of the roundings. Where the rounding mode
 * varies, the tested function runs under mxcsrAfter. Random states live in raw guarded bytes, and
 * init has to come before the first successful fill.
 */
#include <cfenv>
#include <numbers>

#include "support/fp_status.hpp"
#include "support/testing.hpp"

namespace q3::test {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

/// len values, drawn in uneven calls from a state of the reported size at an odd address.
template <class T, class State>
std::vector<T> draw(ZepsStatus getSize(int*), ZepsStatus init(State*, T, T, unsigned), ZepsStatus fill(T*, int, State*),
                    std::type_identity_t<T> a, std::type_identity_t<T> b, unsigned seed, int len) {
  int size;
  getSize(&size);
  const GuardedArray<uint8_t> memory(size, {1});
  const GuardedArray<T> values(len);
  auto* state = reinterpret_cast<State*>(memory.data());
  // Bytes that init has not yet written must be refused, so this check has to come before init.
  EXPECT_EQ(fill(values, 1, state), StatusStateMismatch);
  init(state, a, b, seed);
  // The old count is added to done before the next one is worked out, so the calls take 1, 4, 13,
  // 39 and so on, and the last is cut to what is left: a len of 4 is drawn as 1 and 3.
  for (int done = 0, count = 1; done < len; done += count, count = std::min(3 * count + done % 2, len - done)) {
    EXPECT_EQ(fill(values + done, count, state), StatusOk);
  }
  return values.values();
}

/// Whether one call draws the same values as calls of one element each.
template <class T, class State>
testing::AssertionResult drawsAlike(ZepsStatus getSize(int*), ZepsStatus init(State*, T, T, unsigned),
                                    ZepsStatus fill(T*, int, State*), std::type_identity_t<T> a,
                                    std::type_identity_t<T> b) {
  constexpr int len = 1001;
  int size;
  getSize(&size);
  const GuardedArray<uint8_t> memory(size), singleMemory(size);
  auto *state = reinterpret_cast<State*>(memory.data()), *singleState = reinterpret_cast<State*>(singleMemory.data());
  // Equal seeds leave the cutting of the calls as the one difference between the two sequences.
  init(state, a, b, 7), init(singleState, a, b, 7);
  const GuardedArray<T> values(len), singles(len);
  fill(values, len, state);
  for (int i = 0; i < len; ++i) fill(singles + i, 1, singleState);
  return sameBits(values, singles.values());
}

/// Compares each part with wave(phase of the sample, whether imaginary), over two calls that share the phase.
template <class T, class P>
void expectWave(P rFreq, double tolerance, auto generate, auto wave) {
  for (int len : {1, 3, 21, 2500}) {
    // The second call goes on from the phase that the first one stored, so a wrong phase also
    // shows in its samples.
    P phase = 1;
    for (int call = 0; call < 2; ++call) {
      const long double start = phase;
      const GuardedArray<T> dst(len);
      ASSERT_EQ(generate(dst.data(), len, &phase), StatusOk);
      // Complex elements are walked as reals: with two parts, i = 5 is the imaginary part of
      // sample 2. The angle is worked out afresh from start for each sample, so the reference
      // gathers no drift.
      for (size_t i = 0; i < len * partsOf<T>; ++i) {
        ASSERT_NEAR(asReals(dst.data())[i], wave(start + 2 * pi * rFreq * (i / partsOf<T>), i % partsOf<T>), tolerance)
            << i << " of " << len;
      }
      // The phase comes back reduced to one turn: from 1, with rFreq 0.0913 and 21 samples, 13.05
      // becomes about 0.48.
      EXPECT_NEAR(phase, std::fmod(start + 2 * pi * rFreq * len, 2 * pi), 1e-6);
    }
  }
}

template <class T, class R, class P>
void expectTone(ZepsStatus tone(T*, int, R, P, P*, ZepsHint), double tolerance) {
  for (ZepsHint hint : {HintFast, HintAccurate}) {
    expectWave<T>(
        P(0.0913), tolerance, [=](T* dst, int len, P* phase) { return tone(dst, len, 1000, P(0.0913), phase, hint); },
        [](long double angle, bool imaginary) { return 1000 * (imaginary ? std::sin(angle) : std::cos(angle)); });
  }
}

template <class T, class R, class P>
void expectTriangle(ZepsStatus triangle(T*, int, R, P, P, P*), double tolerance) {
  for (P rFreq : {0.0, 0.0137, 0.4321}) {
    // An asym of 3 leaves the rising edge a width of about 0.14, and -pi leaves the falling edge
    // almost none. Single precision stops at -3, because the single nearest to -pi lies beyond it
    // and is refused as StatusBadTriangleAsym.
    for (P asym : {0.0, 3.0, sizeof(P) == 8 ? -std::numbers::pi : -3.0}) {
      expectWave<T>(
          rFreq, tolerance, [=](T* dst, int len, P* phase) { return triangle(dst, len, 1000, rFreq, asym, phase); },
          [=](long double angle, bool imaginary) {
            // The imaginary part runs (3 pi + asym) / 2 ahead; with asym 0 that is three quarters
            // of a turn, which makes a sine of a cosine.
            angle = std::fmod(angle + imaginary * (3 * pi + asym) / 2, 2 * pi);
            // The wave falls from 1 to -1 over pi + asym, then climbs back over pi - asym. With
            // asym 0 it crosses 0 at pi / 2 and at 3 pi / 2.
            return 1000 * (angle < pi + asym ? 1 - 2 * angle / (pi + asym) : 2 * (angle - pi - asym) / (pi - asym) - 1);
          });
    }
  }
}

template <class T>
void expectJaehne(ZepsStatus jaehne(T*, int, T), double tolerance) {
  for (int len : {1, 2, 303}) {
    const GuardedArray<T> dst(len);
    ASSERT_EQ(jaehne(dst, len, 100), StatusOk);
    // Unsigned forms are raised by the magnitude, which gives 0 to 200 here, except at length 1,
    // whose one element is 0. The product starts in long double, so n * n is not formed in int.
    for (int n = 0; n < len; ++n)
      ASSERT_NEAR(dst[n], 100 * ((std::unsigned_integral<T> && len > 1) + std::sin(pi / 2 * n * n / len)), tolerance);
  }
}

/// The ramp as its method builds it, for an aligned array: the integer elements beyond the range in the ramp's
/// direction are the bound, by counts in single precision, which give back the elements that lie a unit or more
/// inside the range from either bound; the rest come from running sums in P, lanes filling 16 bytes
/// that advance through a head up to the first 16-byte boundary, four vectors of lanes stepped by four vectors' worth,
/// and a tail that adds slope by slope. Unsigned integers are converted about the middle of their range.
template <class T, class P>
std::vector<T> steppedRamp(int len, P offset, P slope) {
  std::vector<T> y(len);
  constexpr P low = std::is_floating_point_v<T> ? 0 : P(minOf<T>), high = std::is_floating_point_v<T> ? 0 : P(maxOf<T>);
  // For uint16_t this is 32768: sums run that much lower, are clamped to -32768..32767, rounded,
  // and moved back up as integers. The shift changes how the sums round, so the model needs it to
  // match bit for bit.
  constexpr P middle = std::is_unsigned_v<T> && sizeof(T) > 1 ? P(maxOf<T> / 2 + 1) : 0;
  const auto convert = [&](P v) {
    if constexpr (std::is_floating_point_v<T>) return T(v);
    else return T(int64_t(std::nearbyint(std::clamp(v, low - middle, high - middle))) + int64_t(middle));
  };
  // Writes n elements from index at, the first of them worth start. The lanes hold bare multiples
  // of slope until the head is done; adding start to them sooner would round differently.
  const auto kernel = [&](int at, int n, P start) {
    constexpr int lanes = 16 / sizeof(P);
    start -= middle;
    std::vector<P> lane(lanes), sums(4 * lanes);
    for (int l = 0; l < lanes; ++l) lane[l] = slope * P(l);
    // Element 0 counts as aligned: an int16_t at index 3 lies at byte 6, so 10 bytes, or 5
    // elements, go before the next boundary.
    for (int head = std::min(n, (16 - at * int(sizeof(T)) % 16) % 16 / int(sizeof(T))); head > 0; --head, --n) {
      y[at++] = convert(lane[0] + start);
      for (P& l : lane) l += slope;
    }
    for (int k = 0; k < 4 * lanes; ++k) sums[k] = k < lanes ? lane[k] : sums[k - lanes] + slope * P(lanes);
    for (P& sum : sums) sum += start;
    // With float sums a pass writes 16 elements and then adds 16 slopes to each sum at once.
    // Afterwards sums[0] belongs to the next element, where the tail takes over.
    for (; n >= 4 * lanes; n -= 4 * lanes) {
      for (P& sum : sums) y[at++] = convert(sum), sum += slope * P(4 * lanes);
    }
    for (P v = sums[0]; n > 0; --n, v += slope) y[at++] = convert(v);
  };
  if (std::is_floating_point_v<T>) return kernel(0, len, offset), y;
  if (slope == 0) {
    // A constant is rounded half away from zero, by adding a half and cutting the fraction: 2.5
    // becomes 3 and -7.5 becomes -8.
    const P rounded = offset + (offset > 0 ? P(0.5) : offset < 0 ? P(-0.5) : P(0));
    return std::vector<T>(len, T(std::clamp(rounded, low, high)));
  }
  // The reciprocal is rounded to single even where P is double, so the counts below can be off;
  // ends corrects them.
  const P inverse = P(float(1 / slope));
  const auto count = [](P x) { return float(x) <= 0 ? 0 : float(x) >= 0x1p31f ? INT_MAX : int64_t(float(x)); };
  // With slope 1, offset -7.5 and a lower bound of 0 this gives 8.5, so elements 0 to 7 take the
  // bound. With offset 253 and an upper bound of 255 it gives 3, so the bound is written from
  // element 3 on.
  const int64_t lowCount = count(std::fma(inverse, low - offset, P(1))),
                highCount = count(std::fma(inverse, high - offset, P(1)));
  int64_t n = len, at = 0;
  // The ramp runs towards the far bound, which fills from index farCount on, and starts at the
  // near bound, which fills the first nearCount elements. The far end is settled first, because it
  // shortens n, and n caps the near run.
  const auto ends = [&](int64_t farCount, T far, int64_t nearCount, T near) {
    const auto value = [&](int64_t i) { return i ? std::fma(slope, P(i), offset) : offset; };
    const auto aboveLow = [&](int64_t i) { return value(i) >= low + 1; };
    const auto belowHigh = [&](int64_t i) { return value(i) <= high - 1; };
    while (farCount < n && (slope > 0 ? belowHigh(farCount) : aboveLow(farCount))) ++farCount;
    if (farCount < n) std::fill(y.begin() + farCount, y.begin() + n, far), n = farCount;
    at = std::max<int64_t>(std::min(nearCount, n), 0);
    while (at > 0 && (slope > 0 ? aboveLow(at - 1) : belowHigh(at - 1))) --at;
    if (at > 0) {
      std::fill(y.begin(), y.begin() + at, near), n -= at;
      // The kernel starts its lanes afresh at the first element inside the range, so offset has to
      // become that element's value.
      offset = std::fma(slope, P(at), offset);
    }
  };
  if (slope > 0) ends(highCount, maxOf<T>, lowCount, minOf<T>);
  else if (slope < 0) ends(lowCount, minOf<T>, highCount, maxOf<T>);
  if (n > 0) kernel(int(at), int(n), offset);
  return y;
}

template <class T, class P>
void expectSteppedRamp(ZepsStatus slope(T*, int, P, P)) {
  // Many lengths lie on or beside multiples of 16, where the four-vector loop hands over to the
  // tail.
  std::vector<int> lens = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 255, 256, 257, 1000};
  for (uint32_t rounding : everyRounding) {
    for (P offset : {P(0), P(-0.0), P(0.3), P(-7.5), P(100.25), P(300), P(-40000.5), P(70000), P(3e9)}) {
      for (P step : {P(0.1), P(-0.1), P(1), P(-1), P(0.37), P(-123.456), P(1e-4), P(2e7), P(-3e8)}) {
        for (int len : lens) {
          const GuardedArray<T> dst(len);
          std::vector<T> expected;
          mxcsrAfter(rounding, [&] { slope(dst, len, offset, step), expected = steppedRamp<T>(len, offset, step); });
          ASSERT_TRUE(sameBits(dst, expected))
              << offset << " + " << step << " n, " << len << " long, mode " << rounding;
        }
      }
    }
  }
}

}  // namespace

TEST(RandUniform, FollowsItsSequenceWithinItsBounds) {
  const auto floats = std::bind_front(draw<float, RandUniformState>, zepsRandUniformGetSize_32f,
                                      zepsRandUniformInit_32f, zepsRandUniform_32f);
  EXPECT_TRUE(sameBits(floats(-0x1p31, 0x1p31, 0, 4), {-2143376656.f, -1588453546.f, -1238212167.f, -415855842.f}));
  EXPECT_TRUE(sameBits(floats(-0x1p31, 0x1p31, 1, 4), {1676100226.f, -1588522615.f, -1713702600.f, 59565502.f}));
  // The bounds are given in reverse, and no single lies between them, so a draw has to be one of
  // the two.
  EXPECT_THAT(floats(16777218, 16777216, 5, 100), testing::Each(testing::AnyOf(16777216, 16777218)));

  // The width, 2e308, exceeds the largest double. A quarter of the range lies between 0 and 5e307,
  // hence about 1000 of the 4000 draws.
  const auto wide =
      draw(zepsRandUniformGetSize_64f, zepsRandUniformInit_64f, zepsRandUniform_64f, -1e308, 1e308, 5, 4000);
  EXPECT_NEAR(std::ranges::count_if(wide, [](double v) { return v > 0 && v < 5e307; }), 1000, 100);
  const auto bytes = draw(zepsRandUniformGetSize_8u, zepsRandUniformInit_8u, zepsRandUniform_8u, 250, 255, 5, 200);
  EXPECT_TRUE(std::ranges::min(bytes) == 250 && std::ranges::max(bytes) == 255);
}

TEST(RandUniform, DrawsTheSameSequenceInOneCallAsStepByStep) {
  EXPECT_TRUE(drawsAlike(zepsRandUniformGetSize_32f, zepsRandUniformInit_32f, zepsRandUniform_32f, -1, 1));
  EXPECT_TRUE(drawsAlike(zepsRandUniformGetSize_64f, zepsRandUniformInit_64f, zepsRandUniform_64f, -1, 1));
  EXPECT_TRUE(drawsAlike(zepsRandGaussGetSize_32f, zepsRandGaussInit_32f, zepsRandGauss_32f, 0, 1));
}

TEST(RandUniform, ConvertsTheWideWordsToNearestInEveryMode) {
  // The 64-bit combined generator, step by step.
  constexpr uint64_t a = 6364136223846793005, b = 1442695040888963407;
  uint64_t c = 1131199209, x0 = 5, x1 = x0 * a + b, x2 = x1 * a + b, carry = ~uint64_t{0};
  std::vector<double> words;
  for (int i = 0; i < 300; ++i) {
    // The new word is the difference of those two and three steps back. A negative result takes 18
    // off this word and, through a carry of -1, one off the next.
    uint64_t t = x1 - x2 + carry;
    carry = int64_t(t) < 0 ? ~uint64_t{0} : 0;
    t -= carry & 18;
    x2 = x1, x1 = x0, x0 = t, c = c * a + b;
    words.push_back(double(int64_t(t + c)));
  }
  const GuardedArray<uint8_t> memory(80, {1});
  auto* state = reinterpret_cast<RandUniformState*>(memory.data());
  // Init runs again for each mode, so that all of them start from the first word.
  for (uint32_t rounding : everyRounding) {
    // Bounds of -1 and 1 make the value the word times 2^-63 exactly.
    zepsRandUniformInit_64f(state, -1, 1, 5);
    const GuardedArray<double> values(300);
    mxcsrAfter(rounding, [&] { zepsRandUniform_64f(values, 300, state); });
    EXPECT_TRUE(sameBits(values, mapped([](double w) { return w * 0x1p-63; }, words))) << rounding;
  }
}

TEST(RandGauss, RoundsTheWaitingValueInTheModeOfTheCallThatWritesIt) {
  const GuardedArray<uint8_t> memory(64, {1});
  auto* state = reinterpret_cast<RandGaussState*>(memory.data());
  zepsRandGaussInit_8u(state, 100, 30, 3);
  uint8_t first, second;
  zepsRandGauss_8u(&first, 1, state);
  // The value left waiting by the first call is rounded in this one, upward.
  mxcsrAfter(mxcsr::upward, [&] { zepsRandGauss_8u(&second, 1, state); });
  EXPECT_EQ(second, 112);

  // Cut after one value or not, calls in one mode write the same values.
  const auto cut = [&]<class T, class State>(ZepsStatus init(State*, T, T, unsigned), ZepsStatus fill(T*, int, State*),
                                             T mean, T stdDev, uint32_t rounding, bool once) {
    const GuardedArray<uint8_t> bytes(80);
    auto* gauss = reinterpret_cast<State*>(bytes.data());
    init(gauss, mean, stdDev, 11);
    const GuardedArray<T> values(41);
    // With once, the first value is drawn in the default mode, and the next call begins with a
    // waiting value. That is why element 0 is left out of the result.
    if (once) fill(values, 1, gauss);
    mxcsrAfter(rounding, [&] { fill(values + once, 20 - once, gauss); });
    mxcsrAfter(rounding, [&] { fill(values + 20, 21, gauss); });
    const std::vector<T> all = values.values();
    return std::vector<T>(all.begin() + 1, all.end());
  };
  for (uint32_t rounding : {mxcsr::upward, mxcsr::downward, mxcsr::towardZero}) {
    EXPECT_EQ(cut(zepsRandGaussInit_8u, zepsRandGauss_8u, uint8_t{120}, uint8_t{40}, rounding, true),
              cut(zepsRandGaussInit_8u, zepsRandGauss_8u, uint8_t{120}, uint8_t{40}, rounding, false));
    EXPECT_EQ(cut(zepsRandGaussInit_16s, zepsRandGauss_16s, int16_t{-3}, int16_t{700}, rounding, true),
              cut(zepsRandGaussInit_16s, zepsRandGauss_16s, int16_t{-3}, int16_t{700}, rounding, false));
    EXPECT_TRUE(sameBits(cut(zepsRandGaussInit_32f, zepsRandGauss_32f, 0.1f, 3.0f, rounding, true),
                         cut(zepsRandGaussInit_32f, zepsRandGauss_32f, 0.1f, 3.0f, rounding, false)));
  }
}

TEST(RandGauss, AppliesThePolarMethodToTheUniformSequence) {
  const auto u = draw(zepsRandUniformGetSize_32f, zepsRandUniformInit_32f, zepsRandUniform_32f, -1, 1, 9, 1000);
  std::vector<double> normal;
  for (size_t i = 0; i < u.size(); i += 2) {
    const double s = double(u[i]) * u[i] + double(u[i + 1]) * u[i + 1], f = std::sqrt(-2 * std::log(s) / s);
    // Pairs outside the unit circle are dropped, and the second coordinate of a kept pair gives
    // the first value. About pi / 4 of the 500 pairs stay, some 785 values, which covers the 501
    // compared.
    if (s < 1) normal.insert(normal.end(), {f * u[i + 1], f * u[i]});
  }
  const auto doubles = draw(zepsRandGaussGetSize_64f, zepsRandGaussInit_64f, zepsRandGauss_64f, 3, 2, 9, 501);
  const auto bytes = draw(zepsRandGaussGetSize_8u, zepsRandGaussInit_8u, zepsRandGauss_8u, 250, 20, 9, 501);
  for (int i = 0; i < 501; ++i) {
    ASSERT_NEAR(doubles[i], 3 + 2 * normal[i], 1e-4) << i;
    // The mean lies 12.5 deviations above 0, so the model clamps at the upper bound alone.
    ASSERT_NEAR(bytes[i], std::min(250 + 20 * normal[i], 255.0), 0.501) << i;
  }
}

TEST(Tone, MatchesTheCosineAndContinuesFromItsPhase) {
  expectTone(zepsTone_64f, 1e-8), expectTone(zepsTone_64fc, 1e-8);
  expectTone(zepsTone_32f, 0.02), expectTone(zepsTone_32fc, 0.02);
  expectTone(zepsTone_16s, 0.6), expectTone(zepsTone_16sc, 0.6);
}

TEST(Tone, SaturatesAtFullScaleAndChecksItsRangesFirst) {
  const GuardedArray<int16_t> dst(501);
  float phase = 0;
  // Sample 500 lies 0.062 * 500 = 31 whole turns on, so it is the full magnitude and must not wrap
  // to -32768.
  zepsTone_16s(dst, 501, 32767, 0.062f, &phase, HintFast);
  EXPECT_EQ(dst[500], 32767);

  // This single lies just above 2 pi. Every argument is bad at first, and mending them one by one
  // shows the order of the checks: magnitude, frequency, then phase, all before the null pointer
  // and the length. A frequency of 0.5 passes in the complex form.
  phase = 6.2831855f;
  EXPECT_EQ(zepsTone_16s(nullptr, 0, 0, 0.5f, &phase, 0), StatusBadToneMagnitude);
  EXPECT_EQ(zepsTone_16s(nullptr, 0, 1, 0.5f, &phase, 0), StatusBadToneFrequency);
  EXPECT_EQ(zepsTone_16sc(nullptr, 0, 1, 0.5f, &phase, 0), StatusBadTonePhase);
  EXPECT_EQ(zepsTriangle_32f(nullptr, 0, 1, 0.1f, -3.1415927f, &phase), StatusBadTriangleAsym);
  phase = 1;
  EXPECT_EQ(zepsTone_16s(dst, 0, 1, 0.1f, &phase, 0), StatusBadLength);
  EXPECT_EQ(phase, 1);
}

TEST(Triangle, MatchesItsEdgesHoweverSteep) {
  expectTriangle(zepsTriangle_64f, 1e-6), expectTriangle(zepsTriangle_64fc, 1e-6);
  expectTriangle(zepsTriangle_32f, 1e-4), expectTriangle(zepsTriangle_32fc, 1e-4);
  expectTriangle(zepsTriangle_16s, 0.5001), expectTriangle(zepsTriangle_16sc, 0.5001);
}

TEST(VectorSlope, SumsRunningLanesInTheFormsPrecision) {
  expectSteppedRamp(zepsVectorSlope_8u), expectSteppedRamp(zepsVectorSlope_16u), expectSteppedRamp(zepsVectorSlope_16s);
  expectSteppedRamp(zepsVectorSlope_32u), expectSteppedRamp(zepsVectorSlope_32s);
  expectSteppedRamp(zepsVectorSlope_32f), expectSteppedRamp(zepsVectorSlope_64f);

  const GuardedArray<float> floats(100);
  const GuardedArray<double> doubles(100);
  const GuardedArray<int16_t> shorts(100);
  const GuardedArray<int32_t> words(100);
  zepsVectorSlope_32f(floats, 100, 0, 0.1f), zepsVectorSlope_64f(doubles, 100, 0, 0.1);
  zepsVectorSlope_16s(shorts, 100, 0, 0.1f), zepsVectorSlope_32s(words, 100, 0, 0.1);
  // These values tell running sums from products: 7 * 0.1 gives 0.7f in single precision and
  // 0.7000000000000001 in double. Word 55 sums to a little under 5.5, where an exact 5.5 would
  // round to 6.
  EXPECT_TRUE(floats[7] == 0.70000005f && doubles[7] == 0.7 && shorts[5] == 0 && words[55] == 5);
}

TEST(VectorSlope, RoundsEachElementOnItsOwn) {
  using testing::ElementsAre;
  const GuardedArray<uint8_t> bytes(5);
  const auto ramp = [&](float offset, float slope) {
    return zepsVectorSlope_8u(bytes, 5, offset, slope), bytes.values();
  };
  EXPECT_THAT(ramp(2.5, 0), testing::Each(3));
  // Halves go to even on a sloping ramp, so 2.5 and 1.5 both give 2, while the constant ramp above
  // gives 3.
  EXPECT_THAT(ramp(2.5, -1), ElementsAre(2, 2, 0, 0, 0));
  EXPECT_THAT(ramp(253, 1), ElementsAre(253, 254, 255, 255, 255));
  EXPECT_THAT(ramp(7, NAN), testing::Each(0));

  int32_t signedWords[9];
  // Element 8 is 8 * 2^28 = 2^31, one more than INT_MAX.
  zepsVectorSlope_32s(signedWords, 9, 0, 0x1p28);
  EXPECT_EQ(signedWords[8], INT_MAX);
  // A running sum in single precision that 16 slopes at a time cannot move.
  const GuardedArray<float> slow(1001);
  // Singles near 1e6 lie 0.0625 apart, so adding 0.016 is less than half a step and is lost.
  zepsVectorSlope_32f(slow, 1001, 1e6, 0.001);
  EXPECT_EQ(slow[1000], 1e6);
}

// The counts of the end runs are single-precision: 1 - 10 / 1e9 rounds to 1, as if element 0 lay below the range.
// An element a unit or more inside it is computed all the same.
TEST(VectorSlope, FillsNoElementThatLiesInsideTheRange) {
  const GuardedArray<uint8_t> bytes(5);
  const GuardedArray<int16_t> shorts(5);
  const GuardedArray<int32_t> words(5);
  const GuardedArray<uint32_t> unsignedWords(6);
  zepsVectorSlope_8u(bytes, 5, 10, 1e9);
  EXPECT_THAT(bytes.values(), testing::ElementsAre(10, 255, 255, 255, 255));
  zepsVectorSlope_8u(bytes, 5, 250, -1e9);
  EXPECT_THAT(bytes.values(), testing::ElementsAre(250, 0, 0, 0, 0));
  zepsVectorSlope_16s(shorts, 5, -32760, 1e12);
  EXPECT_THAT(shorts.values(), testing::ElementsAre(-32760, 32767, 32767, 32767, 32767));
  zepsVectorSlope_32s(words, 5, -2147483600, 1e10);
  EXPECT_THAT(words.values(), testing::ElementsAre(-2147483600, INT_MAX, INT_MAX, INT_MAX, INT_MAX));
  zepsVectorSlope_32u(unsignedWords, 6, 10, 1e9);
  EXPECT_THAT(unsignedWords.values(),
              testing::ElementsAre(10, 1000000010, 2000000010, 3000000010, 4000000010, UINT32_MAX));
  // The count for the lower end is 1 + 0.99999998, which rounds to 2, although element 1 is 20 and
  // has to be computed.
  zepsVectorSlope_32u(unsignedWords, 6, -1e9 + 20, 1e9);
  EXPECT_THAT(unsignedWords.values(), testing::ElementsAre(0, 20, 1000000020, 2000000020, 3000000020, 4000000020));
  // At the far end the rounded reciprocal of the slope makes the count one short: element 30 lies 3 below the bound.
  const GuardedArray<uint32_t> longUnsigned(40);
  zepsVectorSlope_32u(longUnsigned, 40, 288572622, 133546489);
  EXPECT_EQ(longUnsigned.values()[30], 4294967292u);
  EXPECT_EQ(longUnsigned.values()[31], UINT32_MAX);
  const GuardedArray<int32_t> longWords(40);
  // The falling mirror of the case above: element 30 lies 3 above INT_MIN, and element 31 beyond
  // it.
  zepsVectorSlope_32s(longWords, 40, -144286355, -66773243);
  EXPECT_EQ(longWords.values()[30], -2147483645);
  EXPECT_EQ(longWords.values()[31], INT_MIN);
}

TEST(VectorSlope, ConvertsInTheCallersModeAndHidesTheUnsignedInvalidFlag) {
  int32_t words[4];
  std::fesetround(FE_TOWARDZERO);
  // Cutting -0.75 gives 0, where rounding to nearest would give -1.
  zepsVectorSlope_32s(words, 4, -0.75, -1);
  // The mode is restored before the check, so that the test framework and later tests run in the
  // default one.
  std::fesetround(FE_TONEAREST);
  EXPECT_THAT(words, testing::ElementsAre(0, -1, -2, -3));

  uint32_t unsignedWords[4];
  // Both offsets lead to NaN, the second as INFINITY - INFINITY from element 1 on, and the caller
  // must not see the invalid flag.
  for (double offset : {double(NAN), double(INFINITY)}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    zepsVectorSlope_32u(unsignedWords, 4, offset, -INFINITY);
    EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << offset;
  }
}

TEST(VectorJaehne, MatchesTheChirp) {
  expectJaehne(zepsVectorJaehne_64f, 1e-10), expectJaehne(zepsVectorJaehne_32f, 0.01),
      expectJaehne(zepsVectorJaehne_32s, 0.5);
  expectJaehne(zepsVectorJaehne_16s, 0.51), expectJaehne(zepsVectorJaehne_16u, 0.51),
      expectJaehne(zepsVectorJaehne_8u, 0.51);
  float one;
  EXPECT_EQ(zepsVectorJaehne_32f(&one, 1, -1), StatusNegativeMagnitude);
}

}  // namespace q3::test
