#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

struct Shape {
  int taps, up = 1, upPhase = 0, down = 1, downPhase = 0;
};

/// With small integers every direct sum is exact.
template <class T>
std::vector<T> smallIntegers(size_t len, uint64_t seed) {
  return drawn<T>(len, seed, [](auto& engine) { return int(engine() % 15) - 7; });
}

/// Zero-stuffs, convolves and decimates. x starts with `history` samples of delay line.
template <class Tap, class Data>
auto byDefinition(Shape s, const std::vector<Tap>& h, const std::vector<Data>& x, int history) {
  std::vector<decltype(exact(Data{}))> y((x.size() - history) / s.down * s.up);
  for (int64_t m = 0; m < int64_t(y.size()); ++m) {
    for (int t = 0; t < s.taps; ++t) {
      const int64_t position = m * s.down + s.downPhase - t - s.upPhase;
      if (position % s.up == 0) y[m] += exact(h[t]) * exact(x[history + position / s.up]);
    }
  }
  return y;
}

/// Streams uneven blocks with one array as both delay lines, every other block in place.
template <class Tap, class Data, class Spec>
void expectStream(Shape s, int history, int specSize, int bufferSize, double tolerance, auto init,
                  ZepsStatus filter(const Data*, Data*, int, const Spec*, const Data*, Data*, uint8_t*)) {
  SCOPED_TRACE(testing::Message() << s.taps << " taps, up " << s.up << ", down " << s.down);
  const auto h = smallIntegers<Tap>(s.taps, 1);
  const GuardedArray<uint8_t> memory(specSize, {1}), buffer(bufferSize, {1});
  auto* spec = reinterpret_cast<Spec*>(memory.data());
  ASSERT_EQ(init(GuardedArray<Tap>(h, {1}).data(), spec), StatusOk);

  const int longBlock = 4500 / std::max(s.up, s.down) + 2;
  const auto x = smallIntegers<Data>(history + (120 + 2 * longBlock) * s.down, 2);
  const GuardedArray<Data> delayLine({x.begin(), x.begin() + history}, {1});
  std::vector<Data> y;
  auto next = x.begin() + history;
  bool inPlace = false;
  for (int iterations : {1, 2, longBlock, longBlock, 17, 100}) {
    std::vector<Data> block(next, next + iterations * s.down);
    next += block.size();
    if ((inPlace = !inPlace)) block.resize(iterations * std::max(s.up, s.down));
    const GuardedArray<Data> src = block, other(iterations * s.up);
    Data* dst = inPlace ? src.data() : other.data();
    ASSERT_EQ(filter(src, dst, iterations, spec, delayLine, delayLine, buffer), StatusOk);
    y.insert(y.end(), dst, dst + iterations * s.up);
  }
  EXPECT_LE(relativeRmsError(y, byDefinition(s, h, x, history)), tolerance);
}

template <class Tap, class SingleRate, class MultiRate>
void expectFilters(ZepsDataType type, ZepsStatus initSr(const Tap*, int, ZepsAlgorithm, FirSrSpec*),
                   SingleRate singleRate, ZepsStatus initMr(const Tap*, int, int, int, int, int, FirMrSpec*),
                   MultiRate multiRate) {
  constexpr double fftError = 4 * std::numeric_limits<Real<Tap>>::epsilon();
  int spec, buffer;
  for (int taps : {1, 4, 19, 64, 300}) {
    ASSERT_EQ(type ? zepsFIRSRGetSize(taps, type, &spec, &buffer) : zepsFIRSRGetSize32f_32fc(taps, &spec, &buffer),
              StatusOk);
    for (ZepsAlgorithm algorithm : {AlgorithmAuto, AlgorithmDirect, AlgorithmFft}) {
      const auto init = [=](const Tap* h, FirSrSpec* memory) { return initSr(h, taps, algorithm, memory); };
      expectStream<Tap>({taps}, taps - 1, spec, buffer, algorithm == AlgorithmDirect ? 0 : fftError, init, singleRate);
    }
  }
  for (Shape s : {Shape{9},
                  {1, 3, 2, 1, 0},
                  {5, 3, 1, 4, 1},
                  {31, 1, 0, 2, 1},
                  {40, 4, 3, 1, 0},
                  {23, 7, 6, 5, 0},
                  {3, 1, 0, 50, 49},
                  {700, 2, 0, 3, 2},
                  {200, 150, 149, 7, 3},
                  {30, 5000, 7, 1, 0},
                  {30, 1, 0, 5000, 7}}) {
    ASSERT_EQ(type ? zepsFIRMRGetSize(s.taps, s.up, s.down, type, &spec, &buffer)
                   : zepsFIRMRGetSize32f_32fc(s.taps, s.up, s.down, &spec, &buffer),
              StatusOk);
    const auto init = [=](const Tap* h, FirMrSpec* memory) {
      return initMr(h, s.taps, s.up, s.upPhase, s.down, s.downPhase, memory);
    };
    expectStream<Tap>(s, (s.taps + s.up - 1) / s.up, spec, buffer, 0, init, multiRate);
  }
}

/// Room for any of the small filters below.
struct Memory {
  GuardedArray<uint8_t> spec = GuardedArray<uint8_t>(1 << 16), buffer = GuardedArray<uint8_t>(1 << 17);
  FirSrSpec* single = reinterpret_cast<FirSrSpec*>(spec.data());
  FirMrSpec* multi = reinterpret_cast<FirMrSpec*>(spec.data());
};

}  // namespace

TEST(Fir, StreamsMatchTheDefinition) {
  expectFilters(DataType32f, zepsFIRSRInit_32f, zepsFIRSR_32f, zepsFIRMRInit_32f, zepsFIRMR_32f);
  expectFilters(DataType64f, zepsFIRSRInit_64f, zepsFIRSR_64f, zepsFIRMRInit_64f, zepsFIRMR_64f);
  expectFilters(DataType32fc, zepsFIRSRInit_32fc, zepsFIRSR_32fc, zepsFIRMRInit_32fc, zepsFIRMR_32fc);
  expectFilters(DataType64fc, zepsFIRSRInit_64fc, zepsFIRSR_64fc, zepsFIRMRInit_64fc, zepsFIRMR_64fc);
  expectFilters(0, zepsFIRSRInit32f_32fc, zepsFIRSR32f_32fc, zepsFIRMRInit32f_32fc, zepsFIRMR32f_32fc);
  expectFilters(DataType32f, zepsFIRSRInit_32f, zepsFIRSR_16s, zepsFIRMRInit_32f, zepsFIRMR_16s);
  expectFilters(DataType32fc, zepsFIRSRInit_32fc, zepsFIRSR_16sc, zepsFIRMRInit_32fc, zepsFIRMR_16sc);
}

TEST(Fir, AStreamCutIntoBlocksGivesTheSameResultsUpToRounding) {
  constexpr int len = 765;
  const Memory m;
  const auto taps = noise<float>(52), x = noise<float>(len, 2);
  std::vector<float> lastDelayLine;
  const auto inBlocksOf = [&](int block, ZepsAlgorithm algorithm) {
    std::vector<float> y(len), delayLine(51);
    zepsFIRSRInit_32f(taps.data(), 52, algorithm, m.single);
    for (int at = 0; at < len; at += block)
      zepsFIRSR_32f(&x[at], &y[at], std::min(block, len - at), m.single, delayLine.data(), delayLine.data(), m.buffer);
    lastDelayLine = delayLine;
    return y;
  };
  const auto direct = inBlocksOf(len, AlgorithmDirect);
  const std::vector<float> tail(x.end() - 51, x.end());
  EXPECT_EQ(lastDelayLine, tail);
  for (int block : {1, 45, 255}) {
    // Below 256 samples the automatic choice filters directly, with the sums of direct filtering.
    EXPECT_TRUE(sameBits(inBlocksOf(block, AlgorithmAuto), inBlocksOf(block, AlgorithmDirect))) << block;
    EXPECT_LE(relativeRmsError(inBlocksOf(block, AlgorithmAuto), direct), 1e-6) << block;
    EXPECT_EQ(lastDelayLine, tail);
  }
  EXPECT_FALSE(sameBits(inBlocksOf(256, AlgorithmAuto), inBlocksOf(256, AlgorithmDirect))) << "This is for the FFT.";
}

/// Filters in place, and again chunk by chunk out of place with the delay line carried over: the same bits, since
/// calls in place run in chunks of 32768 bytes of output, each with its own grid of transform blocks and the direct
/// sums of a call of its length.
template <class Tap, class Data>
void expectChunksInPlace(ZepsDataType type, ZepsStatus init(const Tap*, int, ZepsAlgorithm, FirSrSpec*),
                         ZepsStatus filter(const Data*, Data*, int, const FirSrSpec*, const Data*, Data*, uint8_t*)) {
  constexpr int tapsLen = 52, len = 20000, chunk = 32768 / sizeof(Data);
  const Memory m;
  int specSize, bufferSize;
  ASSERT_EQ(type ? zepsFIRSRGetSize(tapsLen, type, &specSize, &bufferSize)
                 : zepsFIRSRGetSize32f_32fc(tapsLen, &specSize, &bufferSize),
            StatusOk);
  const GuardedArray<uint8_t> buffer(bufferSize);
  for (ZepsAlgorithm algorithm : {AlgorithmFft, AlgorithmDirect}) {
    ASSERT_EQ(init(noise<Tap>(tapsLen).data(), tapsLen, algorithm, m.single), StatusOk);
    const auto x = noise<Data>(len, 2), delayLine = noise<Data>(tapsLen - 1, 3);
    std::vector<Data> inPlace = x, lastDelay(tapsLen - 1), chunked(len), carried = delayLine;
    ASSERT_EQ(filter(inPlace.data(), inPlace.data(), len, m.single, delayLine.data(), lastDelay.data(), buffer),
              StatusOk);
    for (int at = 0; at < len; at += chunk) {
      const int count = std::min(chunk, len - at);
      ASSERT_EQ(filter(&x[at], &chunked[at], count, m.single, carried.data(), carried.data(), buffer), StatusOk);
    }
    EXPECT_TRUE(sameBits(inPlace, chunked)) << algorithm;
    EXPECT_TRUE(sameBits(lastDelay, carried)) << algorithm;
  }
}

TEST(Fir, CallsInPlaceFilterEachChunkAsACallOfItsOwn) {
  expectChunksInPlace(DataType32f, zepsFIRSRInit_32f, zepsFIRSR_32f);
  expectChunksInPlace(DataType64f, zepsFIRSRInit_64f, zepsFIRSR_64f);
  expectChunksInPlace(DataType32fc, zepsFIRSRInit_32fc, zepsFIRSR_32fc);
  expectChunksInPlace(DataType64fc, zepsFIRSRInit_64fc, zepsFIRSR_64fc);
  expectChunksInPlace(0, zepsFIRSRInit32f_32fc, zepsFIRSR32f_32fc);
}

TEST(Fir, ADelayLineInTheDestinationIsWrittenBeforeTheOutputs) {
  const Memory m;
  const float taps[] = {1, 2, 3, 4};
  std::vector<float> x(16);
  std::iota(x.begin(), x.end(), 1);
  // dst[n] = sum of (k + 1) x[n - k], exact in floats.
  std::vector<float> y(16);
  for (int n = 0; n < 16; ++n)
    for (int k = 0; k < 4 && k <= n; ++k) y[n] += float(k + 1) * x[n - k];
  for (ZepsAlgorithm algorithm : {AlgorithmDirect, AlgorithmFft}) {
    ASSERT_EQ(zepsFIRSRInit_32f(taps, 4, algorithm, m.single), StatusOk);
    std::vector<float> alone(16), dst(16);
    ASSERT_EQ(zepsFIRSR_32f(x.data(), alone.data(), 16, m.single, nullptr, nullptr, m.buffer), StatusOk);
    if (algorithm == AlgorithmDirect) {
      EXPECT_THAT(alone, testing::ElementsAreArray(y));
    }
    ASSERT_EQ(zepsFIRSR_32f(x.data(), dst.data(), 16, m.single, nullptr, dst.data(), m.buffer), StatusOk);
    EXPECT_TRUE(sameBits(dst, alone)) << algorithm;
    // In place the delay line comes last.
    std::vector<float> both = x;
    ASSERT_EQ(zepsFIRSR_32f(both.data(), both.data(), 16, m.single, nullptr, both.data(), m.buffer), StatusOk);
    EXPECT_THAT(std::vector(both.begin(), both.begin() + 3), testing::ElementsAre(14, 15, 16)) << algorithm;
    EXPECT_TRUE(sameBits(std::vector(both.begin() + 3, both.end()), std::vector(alone.begin() + 3, alone.end())));
  }
}

TEST(Fir, AnInfiniteSampleReachesOnlyItsOwnOutputs) {
  const Memory m;
  const std::vector<float> taps(33, 1);
  std::vector<float> x(300), y(450);
  x[100] = INFINITY;
  const auto nonzero = [&] { return std::ranges::count_if(y, [](float v) { return v != 0; }); };
  zepsFIRSRInit_32f(taps.data(), 33, AlgorithmDirect, m.single);
  zepsFIRSR_32f(x.data(), y.data(), 300, m.single, nullptr, nullptr, m.buffer);
  EXPECT_EQ(nonzero(), 33);
  zepsFIRMRInit_32f(taps.data(), 32, 3, 0, 2, 0, m.multi);
  zepsFIRMR_32f(x.data(), y.data(), 150, m.multi, nullptr, nullptr, m.buffer);
  EXPECT_EQ(nonzero(), 16);
  // Double sums pair each tap with a neighbour, beyond the first and the last tap too.
  for (int tapsLen : {9, 12, 64, 65}) {
    const std::vector<double> ones(tapsLen, 1);
    std::vector<double> u(300), v(300);
    u[100] = INFINITY;
    zepsFIRSRInit_64f(ones.data(), tapsLen, AlgorithmDirect, m.single);
    zepsFIRSR_64f(u.data(), v.data(), 300, m.single, nullptr, nullptr, m.buffer);
    EXPECT_EQ(std::ranges::count(v, INFINITY), tapsLen) << tapsLen;
    EXPECT_EQ(std::ranges::count(v, 0.0), 300 - tapsLen) << tapsLen;
  }
}

TEST(Fir, SumsOfZerosTakeTheSignsOfTheirOrder) {
  const Memory m;
  // Sums that begin with a product of -1.5 and +0 are -0; those that begin at +0 stay +0. Outputs 0 to 6 come from
  // the delay line at an aligned output, output 7 is the head that brings the rest to a multiple of 32 bytes.
  const std::vector<float> taps(8, -1.5), x(40);
  std::vector<float> y(40);
  zepsFIRSRInit_32f(taps.data(), 8, AlgorithmDirect, m.single);
  zepsFIRSR_32f(x.data(), y.data(), 40, m.single, nullptr, nullptr, m.buffer);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(std::signbit(y[i]), i != 7) << i;
  // Filters of 32 taps and more start every sum at +0.
  const std::vector<float> longTaps(40, -1.5);
  zepsFIRSRInit_32f(longTaps.data(), 40, AlgorithmDirect, m.single);
  zepsFIRSR_32f(x.data(), y.data(), 40, m.single, nullptr, nullptr, m.buffer);
  EXPECT_EQ(std::ranges::count_if(y, [](float v) { return std::signbit(v); }), 0);
}

TEST(Fir, IntegerResultsRoundToEvenAndSaturate) {
  const Memory m;
  const float taps[] = {2.5, 0, 0};
  int16_t x[] = {1, 3, 20000, -20000}, delayLine[3];
  zepsFIRMRInit_32f(taps, 3, 1, 0, 1, 0, m.multi);
  zepsFIRMR_16s(x, x, 4, m.multi, nullptr, delayLine, m.buffer);
  EXPECT_THAT(x, testing::ElementsAre(2, 8, 32767, -32768));
  EXPECT_THAT(delayLine, testing::ElementsAre(20000, 20000, -20000));
}

TEST(Fir, ReportsItsSizes) {
  const struct {
    int taps, up, down, type, spec, buffer;
  } cases[] = {{8, 2, 3, DataType64f, 34047, 66111},
               {8, 2, 3, DataType32f, 17279, 66111},
               {8, 2, 3, DataType64fc, 68927, 66111},
               {8, 2, 3, DataType32fc, 34687, 66111},
               {8, 2, 3, 0, 34623, 66111},
               {9, 2, 7, DataType64f, 34815, 66751},
               {9, 2, 7, DataType32f, 17599, 66751},
               {12, 1, 2, DataType64f, 34303, 66687},
               {6, 1, 2, DataType64f, 33855, 66175},
               {6, 1, 2, DataType32f, 17151, 66175},
               {64, 2, 1, 0, 38783, 67775},
               {4, 1, 1, DataType32f, 512 + 191 + 2192 + 64, 128 + 32768 + 64}};
  for (auto c : cases) {
    int spec, buffer;
    c.type ? zepsFIRMRGetSize(c.taps, c.up, c.down, c.type, &spec, &buffer)
           : zepsFIRMRGetSize32f_32fc(c.taps, c.up, c.down, &spec, &buffer);
    EXPECT_EQ(std::pair(spec, buffer), std::pair(c.spec, c.buffer)) << c.taps << " taps of type " << c.type;
  }
}

TEST(Fir, RefusesBadArgumentsInOrder) {
  const Memory m;
  const float tap = 1;
  int size = 0;
  EXPECT_EQ(zepsFIRSRGetSize(0, DataType16s, nullptr, nullptr), StatusBadLength);
  EXPECT_EQ(zepsFIRSRGetSize(5, DataType16s, nullptr, nullptr), StatusBadDataType);
  EXPECT_EQ(zepsFIRMRGetSize(5, 2, 1, DataType16s, nullptr, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsFIRMRGetSize(5, 0, 1, DataType32f, &size, &size), StatusBadMultirateFactor);
  EXPECT_EQ(zepsFIRMRInit_32f(nullptr, 5, 0, 0, 1, 0, m.multi), StatusBadMultiratePhase);
  EXPECT_EQ(zepsFIRMRInit_32f(&tap, 1, 32768, 0, 32768, 0, m.multi), StatusNoMemory);
  EXPECT_EQ(zepsFIRSRInit_32f(&tap, 1, 0x100, m.single), StatusBadAlgType);
  for (int taps : {1 << 26, INT_MAX}) {
    EXPECT_EQ(zepsFIRSRGetSize(taps, DataType32f, &size, &size), StatusStateTooLarge);
    EXPECT_EQ(zepsFIRSRInit_32f(&tap, taps, AlgorithmDirect, m.single), StatusStateTooLarge);
    EXPECT_EQ(zepsFIRMRGetSize(taps, 2, 1, DataType64f, &size, &size), StatusStateTooLarge);
    EXPECT_EQ(zepsFIRMRInit_32f(&tap, taps, 2, 0, 1, 0, m.multi), StatusStateTooLarge);
  }
  EXPECT_TRUE(size == 0 && m.spec.untouched());
}

}  // namespace q3::test
