// The wavelet banks against plain loops, which find their history in front of the block.
#include "support/contest.hpp"

namespace q3::bench {
namespace {

// The length of one band. The signal has two samples for each band value, so 4,096.
constexpr int bandLength = 2048;

// Output k reads x[2k] back to x[2k - taps + 1]. The first output thus needs taps - 1 values in
// front of x: 31 of them for 32 taps.
PLAIN_LOOP void plainAnalysis(const float* x, const float* g, const float* h, int taps, float* low, float* high,
                              int len) {
  for (int k = 0; k < len; ++k) {
    float a = 0, b = 0;
    for (int i = 0; i < taps; ++i) a += g[i] * x[2 * k - i], b += h[i] * x[2 * k - i];
    low[k] = a, high[k] = b;
  }
}

// Acts as if a zero followed each band value, and skips the products with those zeros. Even
// outputs use the even taps and odd outputs the odd ones.
PLAIN_LOOP void plainSynthesis(const float* low, const float* high, const float* g, const float* h, int taps, float* x,
                               int len) {
  for (int t = 0; t < 2 * len; ++t) {
    float sum = 0;
    // For t = 5 and 4 taps, this takes tap 1 with band value 2, then tap 3 with band value 1. Near
    // the start k turns negative and reads the history.
    for (int i = t % 2, k = t / 2; i < taps; i += 2, --k) sum += g[i] * low[k] + h[i] * high[k];
    x[t] = sum;
  }
}

/// The signals have `margin` values of history.
struct Data {
  // Must be at least taps - 1, the farthest that the plain loops reach back. The largest tap count
  // here, 32, needs 31.
  static constexpr int margin = 64;

  Data(int taps, auto getSize) : g(noise<float>(taps)), h(noise<float>(taps, 2)), memory(stateSize(taps, getSize)) {}

  // Static because it runs in the constructor's initializer list, before the object is complete.
  static int stateSize(int taps, auto getSize) {
    int size;
    getSize(DataType32f, taps, 0, taps, 0, &size);
    return size;
  }

  const Array<float> g, h, signal{noise<float>(margin + 2 * bandLength)}, lowBand{noise<float>(margin + bandLength)},
      highBand{noise<float>(margin + bandLength, 2)};
  const Array<uint8_t> memory;
  // These point past the history, so indices down to -margin are valid. They must stay declared
  // after the arrays, since members are initialized in that order.
  float *x = signal + margin, *low = lowBand + margin, *high = highBand + margin;
};

const Suite suite([] {
  const std::vector<int> tapCounts = {2, 4, 8, 9, 16, 32};
  workloads("WTFwd_32f by taps", tapCounts, [](Contest& contest, int taps) {
    const Data d(taps, zepsWTFwdGetSize);
    auto* state = reinterpret_cast<WtFwdState*>(d.memory.data());
    zepsWTFwdInit_32f(state, d.g, taps, 0, d.h, taps, 0);
    // Both contenders write the same two bands from the same signal. In the inverse below, both
    // write the signal from the bands.
    contest.run([&] { return zepsWTFwd_32f(d.x, d.low, d.high, bandLength, state); },
                {{"plain loop", [&] { plainAnalysis(d.x, d.g, d.h, taps, d.low, d.high, bandLength); }}});
  });
  workloads("WTInv_32f by taps", tapCounts, [](Contest& contest, int taps) {
    const Data d(taps, zepsWTInvGetSize);
    auto* state = reinterpret_cast<WtInvState*>(d.memory.data());
    zepsWTInvInit_32f(state, d.g, taps, 0, d.h, taps, 0);
    contest.run([&] { return zepsWTInv_32f(d.low, d.high, bandLength, d.x, state); },
                {{"plain loop", [&] { plainSynthesis(d.low, d.high, d.g, d.h, taps, d.x, bandLength); }}});
  });
});

}  // namespace
}  // namespace q3::bench
