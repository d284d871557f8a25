/*
 * Sparse and adaptive filters are run beside scalar models, and designed taps are compared with
 * ideal responses in closed form. The sparse filter must match its model bit for bit, while the
 * adaptive one is held to tolerances against a recursion in double. Both get their input in calls
 * of unequal length, so the state has to carry the history across the cuts. Each state is built in
 * memory that the test owns, which must stay alive as long as the state is used. Further tests
 * cover refused arguments, saturation and overflow.
 */
#include <numbers>

#include "support/testing.hpp"

namespace q3::test {
namespace {

float multiplyAdd(float t, float s, float sum) { return std::fma(t, s, sum); }
// Each part fuses the product with s.re onto the sum first and then adds or subtracts the product
// with s.im. Another order could change the last bit, and the comparison is exact.
ZepsComplex32f multiplyAdd(ZepsComplex32f t, ZepsComplex32f s, ZepsComplex32f sum) {
  return {std::fma(t.re, s.re, sum.re) - t.im * s.im, std::fma(t.im, s.re, sum.im) + t.re * s.im};
}

template <class T>
void expectSparse(auto getSize, auto init, ZepsStatus filter(const T*, T*, int, FirSparseState*), auto getDlyLine) {
  // {0} gives an order of 0 and thus an empty delay line, and the last set has long gaps between
  // its taps.
  for (const std::vector<int>& positions : {std::vector{0}, {2, 5}, {0, 1, 40, 99}}) {
    const int count = positions.size(), order = positions.back();
    const auto taps = noise<T>(count), x = noise<T>(order + 500);
    int size;
    // An order of 0 is passed as 1, since the size query refuses 0.
    getSize(count, std::max(order, 1), &size);
    const GuardedArray<uint8_t> memory(size, {1});
    // x begins with `order` samples of history. The delay line takes them newest first, so its
    // first element is x[order - 1].
    const GuardedArray<T> src = x, y(500), delayLine({x.rend() - order, x.rend()});
    FirSparseState* state;
    ASSERT_EQ(init(&state, taps.data(), positions.data(), count, delayLine, memory), StatusOk);
    // The calls add up to 500 samples. The one of 5 is far shorter than the longest delay of 99,
    // so old history must survive it.
    for (auto [at, len] : {std::pair{0, 1}, {1, 99}, {100, 5}, {105, 395}})
      ASSERT_EQ(filter(src + order + at, y + at, len, state), StatusOk);

    std::vector<T> expected(500);
    for (int n = 0; n < 500; ++n) {
      // The sum starts at +0 with the largest delay. For positions {2, 5} and n = 0 it takes x[0]
      // and then x[3].
      for (int k = count - 1; k >= 0; --k) expected[n] = multiplyAdd(taps[k], x[order + n - positions[k]], expected[n]);
    }
    EXPECT_TRUE(sameBits(y, expected));
    getDlyLine(state, delayLine);
    EXPECT_TRUE(sameBits(delayLine, {x.rbegin(), x.rbegin() + order}));
  }
}

template <class T>
void expectLms(auto getSize, auto init, ZepsStatus filter(const T*, const T*, T*, int, float, FirLmsState*),
               auto getTaps, auto getDlyLine) {
  constexpr int len = 5000;
  for (int count : {1, 8, 27, 2100}) {
    const auto x = uniform<T>(count + len, -1000, 1000), ref = uniform<T>(len, -1000, 1000, 2);
    // With samples of at most 1000 in size, 2 * mu times the energy of a window is at most 2e-7 *
    // 1e6 = 0.2 for any count. That is well below 2, where the recursion stops settling.
    const float mu = 1e-7f / count;
    auto ring = std::vector(x.begin(), x.begin() + count);
    // The rotation puts the oldest sample, x[0], in the last place. The index -1 given to init has
    // to come back as count - 1, and the first output no longer uses x[0].
    std::rotate(ring.begin(), ring.begin() + 1, ring.end());
    int size, index;
    getSize(count, 0, &size);
    const GuardedArray<uint8_t> memory(size, {1});
    const GuardedArray<T> y(len), delayLine = ring;
    const GuardedArray<float> taps = uniform<float>(count, -0.1, 0.1);
    // The start values are copied now, because getTaps later overwrites the array with the adapted
    // taps.
    std::vector<double> h(taps.begin(), taps.end());
    FirLmsState* state;
    ASSERT_EQ(init(&state, taps, count, delayLine, -1, memory), StatusOk);
    getDlyLine(state, delayLine, &index);
    EXPECT_TRUE(sameBits(delayLine, ring) && index == count - 1);
    for (auto [at, n] : {std::pair{0, 3}, {3, 2070}, {2073, len - 2073}})
      ASSERT_EQ(filter(&x[count + at], &ref[at], y + at, n, mu, state), StatusOk);

    for (int n = 0; n < len; ++n) {
      double output = 0;
      for (int m = 0; m < count; ++m) output += h[m] * x[count + n - m];
      // Rounding to an integer may cost 0.5, and the extra 0.01 covers the difference between
      // float and double.
      ASSERT_NEAR(y[n], output, std::integral<T> ? 0.51 : 0.01) << n << " with " << count;
      // The taps change only after the output is formed, and the error uses the model's unrounded
      // output.
      for (int m = 0; m < count; ++m) h[m] += 2.0 * mu * (ref[n] - output) * x[count + n - m];
    }
    getTaps(state, taps), getDlyLine(state, delayLine, &index);
    EXPECT_LE(relativeRmsError(taps.values(), exact(h)), 1e-5);
    // The line has to come back oldest first from index 0, not rotated as it was given.
    EXPECT_TRUE(sameBits(delayLine, {x.end() - count, x.end()}) && index == 0);
  }
}

constexpr double pi = std::numbers::pi;

// The frequency is in cycles per sample: 0 gives the sum of the taps, and 0.5 the sum with
// alternating signs.
double gainAt(const std::vector<double>& taps, double frequency) {
  std::complex<double> sum;
  for (size_t i = 0; i < taps.size(); ++i) sum += taps[i] * std::polar(1.0, 2 * pi * frequency * i);
  return std::abs(sum);
}

}  // namespace

TEST(FirSparse, AddsFromTheLargestDelayDown) {
  expectSparse(zepsFIRSparseGetStateSize_32f, zepsFIRSparseInit_32f, zepsFIRSparse_32f, zepsFIRSparseGetDlyLine_32f);
  expectSparse(zepsFIRSparseGetStateSize_32fc, zepsFIRSparseInit_32fc, zepsFIRSparse_32fc,
               zepsFIRSparseGetDlyLine_32fc);
}

TEST(FirSparse, RefusesBadPositionsAndSizes) {
  const float taps[] = {1, 1};
  const GuardedArray<uint8_t> memory(256);
  FirSparseState* state;
  int size;
  // The first three pairs have a duplicate, a descending and a negative position. The last is in
  // order but needs too large a state.
  for (auto positions : {std::array{0, 0}, {3, 2}, {-1, 4}, {0, INT_MAX}}) {
    EXPECT_EQ(zepsFIRSparseInit_32f(&state, taps, positions.data(), 2, nullptr, memory),
              positions[1] == INT_MAX ? StatusStateTooLarge : StatusBadSparseTaps);
  }
  EXPECT_EQ(zepsFIRSparseGetStateSize_32f(1, 0, &size), StatusBadFirTapCount);
  EXPECT_EQ(zepsFIRSparseGetStateSize_32fc(1, 1 << 27, &size), StatusStateTooLarge);
  EXPECT_TRUE(memory.untouched());
}

TEST(FirLms, FollowsTheRecursion) {
  expectLms(zepsFIRLMSGetStateSize_32f, zepsFIRLMSInit_32f, zepsFIRLMS_32f, zepsFIRLMSGetTaps_32f,
            zepsFIRLMSGetDlyLine_32f);
  expectLms(zepsFIRLMSGetStateSize32f_16s, zepsFIRLMSInit32f_16s, zepsFIRLMS32f_16s, zepsFIRLMSGetTaps32f_16s,
            zepsFIRLMSGetDlyLine32f_16s);
}

TEST(FirLms, GivesTheSameBitsHoweverTheStreamIsCut) {
  constexpr int len = 600;
  const auto x = noise<float>(len), ref = noise<float>(len, 2);
  const auto inBlocksOf = [&](int block) {
    const GuardedArray<uint8_t> memory(2000);
    std::vector<float> y(len);
    FirLmsState* state;
    zepsFIRLMSInit_32f(&state, nullptr, 27, nullptr, 0, memory);
    // The block is never shortened at the end, so each size used must divide 600.
    for (int at = 0; at < len; at += block) zepsFIRLMS_32f(&x[at], &ref[at], &y[at], block, 0.01f, state);
    return y;
  };
  for (int block : {1, 25, 300}) EXPECT_TRUE(sameBits(inBlocksOf(block), inBlocksOf(len))) << block;
}

TEST(FirLms, SaturatesAndKnowsItsKind) {
  const GuardedArray<uint8_t> memory(20000);
  float tap = 1e10;
  int16_t x[] = {1, -1};
  FirLmsState* state;
  int size;
  zepsFIRLMSInit32f_16s(&state, &tap, 1, nullptr, 0, memory);
  // Source, reference and output are one array. With a single tap and a step of 0, each output is
  // 1e10 times its own sample, which saturates in either direction.
  zepsFIRLMS32f_16s(x, x, x, 2, 0, state);
  EXPECT_THAT(x, testing::ElementsAre(32767, -32768));
  EXPECT_EQ(zepsFIRLMSGetTaps_32f(state, &tap), StatusStateMismatch);
  EXPECT_EQ(zepsFIRLMSGetStateSize_32f(1 << 26, 0, &size), StatusStateTooLarge);
}

TEST(FirLms, LetsAnOverflowReachOnlyTheTaps) {
  // An infinite step makes every tap infinite, and the next output is their sum over a window of ones.
  const auto expectOverflow = [](auto init, auto filter, auto getTaps, auto data) {
    using T = decltype(data);
    for (int tapsLen : {3, 9}) {
      const GuardedArray<uint8_t> memory(20000);
      const std::vector<T> ones(tapsLen, T(1));
      const GuardedArray<T> x = std::vector<T>{1, 1}, ref = std::vector<T>{1, 0}, y(2);
      GuardedArray<float> taps(tapsLen);
      FirLmsState* state;
      ASSERT_EQ(init(&state, nullptr, tapsLen, ones.data(), 0, memory), StatusOk);
      // The taps start at zero, so the error is 1, and 2 * 3e38 exceeds the largest float. One
      // sample per call lets the taps be read before the next output.
      ASSERT_EQ(filter(x, ref, y, 1, 3e38f, state), StatusOk);
      getTaps(state, taps);
      EXPECT_THAT(taps.values(), testing::Each(INFINITY)) << tapsLen;
      ASSERT_EQ(filter(x + 1, ref + 1, y + 1, 1, 3e38f, state), StatusOk);
      EXPECT_EQ(y[1], std::integral<T> ? T(32767) : T(INFINITY)) << tapsLen;
    }
  };
  expectOverflow(zepsFIRLMSInit_32f, zepsFIRLMS_32f, zepsFIRLMSGetTaps_32f, 0.0f);
  expectOverflow(zepsFIRLMSInit32f_16s, zepsFIRLMS32f_16s, zepsFIRLMSGetTaps32f_16s, int16_t{});
}

TEST(FirDesign, GivesTheIdealResponseAndUnitGain) {
  for (int len : {5, 6, 41, 42}) {
    int size;
    zepsFIRGenGetBufferSize(len, &size);
    const GuardedArray<uint8_t> buffer(size, {1});
    const GuardedArray<double> taps(len);
    // At m = 0 the quotient would be 0 / 0, so its limit 2 * f is used. This occurs only for odd
    // lengths.
    const auto sinc = [](double f, double m) { return m ? std::sin(2 * pi * f * m) / (pi * m) : 2 * f; };
    const auto expectDesign = [&](auto design, double reference, auto ideal) {
      ASSERT_EQ(design(taps, len, WinTypeHamming, 0, buffer), StatusOk);
      for (int i = 0; i < len; ++i)
        ASSERT_NEAR(taps[i], ideal((len - 1) / 2.0 - i) * (0.54 - 0.46 * std::cos(2 * pi * i / (len - 1))), 1e-13)
            << len;
      // The last flag is now 1, which asks for taps scaled to a gain of 1 at the reference
      // frequency.
      design(taps, len, -1, 1, buffer);
      EXPECT_NEAR(gainAt(taps.values(), reference), 1, 1e-13) << len;
    };
    expectDesign(std::bind_front(zepsFIRGenLowpass_64f, 0.3), 0, [=](double m) { return sinc(0.3, m); });
    // Symmetric taps of even count have no gain at 0.5, so the even case uses a response that is
    // odd in m. m is then a half-integer and never 0.
    expectDesign(std::bind_front(zepsFIRGenHighpass_64f, 0.2), 0.5, [=](double m) {
      return len % 2 ? sinc(0.5, m) - sinc(0.2, m) : std::cos(2 * pi * 0.2 * m) / (pi * m);
    });
    expectDesign(std::bind_front(zepsFIRGenBandpass_64f, 0.1, 0.3), 0.2,
                 [=](double m) { return sinc(0.3, m) - sinc(0.1, m); });
    // For odd lengths sinc(0.5, m) is 1 at the centre and, up to rounding, 0 elsewhere, so this is
    // the whole input less the band.
    expectDesign(std::bind_front(zepsFIRGenBandstop_64f, 0.1, 0.3), 0,
                 [=](double m) { return sinc(0.5, m) - sinc(0.3, m) + sinc(0.1, m); });
  }
}

TEST(FirDesign, ReportsBadArgumentsAndAGainOfZero) {
  double taps[6];
  uint8_t buffer[80];
  int size;
  EXPECT_EQ(zepsFIRGenLowpass_64f(NAN, taps, 5, 0, 0, buffer), StatusBadLength);
  EXPECT_EQ(zepsFIRGenBandpass_64f(0.2, 0.2, taps, 5, 0, 0, buffer), StatusBadLength);
  EXPECT_EQ(zepsFIRGenGetBufferSize(268435452, &size), StatusBadLength);
  EXPECT_TRUE(zepsFIRGenGetBufferSize(64, &size) == StatusOk && size == 560);
  // Neighbouring edges give the same sinusoid twice, and the two cancel.
  EXPECT_EQ(zepsFIRGenBandpass_64f(0.5 - 0x1p-53, 0.5 - 0x1p-54, taps, 6, WinTypeHann, 1, buffer), StatusDivideByZero);
  // The taps are still written when the scaling fails.
  for (const double tap : taps) EXPECT_EQ(tap, 0);
}

}  // namespace q3::test
