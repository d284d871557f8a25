#include <numbers>
#include <numeric>
#include <tuple>

#include "support/testing.hpp"

namespace q3::test {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

template <class T>
void expectSampling(ZepsStatus up(const T*, int, T*, int*, int, int*),
                    ZepsStatus down(const T*, int, T*, int*, int, int*)) {
  for (int len : {1, 2, 37, 1100}) {
    for (int factor : {1, 2, 5}) {
      for (int start = 0; start < factor; ++start) {
        const auto x = extremesAndNoise<T>(len);
        std::vector<T> spread(len * factor), kept;
        for (int i = 0; i < len; ++i) spread[i * factor + start] = x[i];
        for (int i = start; i < len; i += factor) kept.push_back(x[i]);
        const GuardedArray<T> src = x, more(spread.size()), fewer(kept.size());
        int count, phase = start;
        ASSERT_EQ(up(src, len, more, &count, factor, &phase), StatusOk);
        ASSERT_TRUE(sameBits(more, spread) && count == len * factor && phase == start);
        ASSERT_EQ(down(src, len, fewer, &count, factor, &phase), StatusOk);
        ASSERT_TRUE(sameBits(fewer, kept) && count == int(kept.size()) && phase == start + count * factor - len);
      }
    }
  }
}

/// The lowpass at `distance` samples, for a window that reaches `reach` samples. Not normalized.
double lowpass(double distance, double reach) {
  const double x = distance / reach, angle = std::numbers::pi * distance;
  if (std::abs(x) > 1) return 0;
  return (distance ? std::sin(0.875 * angle) / angle : 0.875) * std::cyl_bessel_i(0, 12 * std::sqrt(1 - x * x));
}

/// Compares outputs from `start` on, `step` apart, with the direct convolution. The filter reaches `reach` input
/// samples, and its edge is `narrowing` times the input's.
template <class T>
void expectResampled(const std::vector<T>& x, const T* y, int count, double start, double step, double reach,
                     double narrowing, double tolerance) {
  double gain = 0;
  for (int k = -100; k <= 100; ++k) gain += lowpass(k, reach * narrowing);
  for (int i = 0; i < count; ++i) {
    double sum = 0;
    for (size_t k = 0; k < x.size(); ++k)
      sum += x[k] * lowpass((k - (start + i * step)) * narrowing, reach * narrowing);
    ASSERT_NEAR(y[i], 0.5 * narrowing * sum / gain, tolerance) << i << " at step " << step;
  }
}

template <class T>
void expectAnyRatio(auto getSize, auto init,
                    ZepsStatus run(const T*, int, T*, double, float, double*, int*, const ResamplePolyphaseSpec*),
                    double tolerance) {
  const auto x = noise<T>(130);
  for (ZepsHint hint : {HintFast, HintAccurate}) {
    int size, count;
    ASSERT_EQ(getSize(16, 512, &size, hint), StatusOk);
    const GuardedArray<uint8_t> memory(size, {1});
    auto* spec = reinterpret_cast<ResamplePolyphaseSpec*>(memory.data());
    ASSERT_EQ(init(16, 512, 0.875, 12, spec, hint), StatusOk);
    for (double factor : {0.37, 1.0, 2.9}) {
      for (double start : {-3.25, 0.0}) {
        const GuardedArray<T> y(200);
        double time = start;
        ASSERT_EQ(run(x.data() + 40, 50, y, factor, 0.5, &time, &count, spec), StatusOk);
        EXPECT_NEAR(time, start + count / factor, 1e-9);
        EXPECT_TRUE(time >= int(start) + 50 && time < int(start) + 50.001 + 1 / factor);
        expectResampled(x, y.data(), count, 40 + start, 1 / factor, 8 / std::min(factor, 1.0), std::min(factor, 1.0),
                        tolerance);
      }
    }
    for (auto [factor, start] :
         {std::pair{1e300, 0.0}, {1e9, 0.0}, {1e-300, 0.0}, {NAN, 0.0}, {1.0, NAN}, {1.0, 2147483640.0}}) {
      EXPECT_EQ(run(x.data(), 50, GuardedArray<T>(0), factor, 1, &start, &count, spec), StatusBadArgument);
    }
  }
}

class Bank {
 public:
  Bank(auto getSize, auto init, int inRate, int outRate, int filterLen, ZepsHint hint)
      : memory_((getSize(inRate, outRate, filterLen, &size, &len, &filters, hint), size), {1}) {
    EXPECT_EQ(init(inRate, outRate, filterLen, 0.875, 12, *this, hint), StatusOk);
  }
  operator ResamplePolyphaseFixedSpec*() const { return reinterpret_cast<ResamplePolyphaseFixedSpec*>(memory_.data()); }

  int size = 0, len = 0, filters = 0;

 private:
  GuardedArray<uint8_t> memory_;
};

template <class T>
void expectFixedRatio(auto getSize, auto init,
                      ZepsStatus run(const T*, int, T*, float, double*, int*, const ResamplePolyphaseFixedSpec*),
                      double tolerance) {
  for (ZepsHint hint : {HintFast, HintAccurate}) {
    for (auto [inRate, outRate] : {std::pair{1, 1}, {2, 3}, {44100, 48000}, {48000, 44100}, {5, 2}}) {
      const Bank bank(getSize, init, inRate, outRate, 21, hint);
      const auto x = noise<T>(60 + bank.len);
      const int expected = (60 * outRate + inRate - 1) / inRate;
      const GuardedArray<T> src = x, y(expected);
      double time = 12;
      int count;
      ASSERT_EQ(run(src, 60, y, 0.5, &time, &count, bank), StatusOk);
      ASSERT_EQ(count, expected);
      const double step = double(inRate) / outRate;
      EXPECT_NEAR(time, 12 + count * step, 1e-12);
      expectResampled(x, y.data(), count, 12, step, 12, std::min(1 / step, 1.0), tolerance);
      EXPECT_EQ(run(src, 60, y, 1, &(time = -0.5), &count, bank), StatusBadArgument);
      if (outRate > inRate) {
        EXPECT_EQ(run(src, INT_MAX, y, 1, &(time = 0), &count, bank), StatusBadArgument) << "more outputs than an int";
      }
    }
  }
}

}  // namespace

TEST(Sampling, MovesBitsForEveryElementSize) {
  expectSampling(zepsSampleUp_16s, zepsSampleDown_16s), expectSampling(zepsSampleUp_16sc, zepsSampleDown_16sc);
  expectSampling(zepsSampleUp_64f, zepsSampleDown_64f), expectSampling(zepsSampleUp_64fc, zepsSampleDown_64fc);
  float x[2] = {};
  int count, phase = 1;
  EXPECT_EQ(zepsSampleDown_32f(x, 2, x, &count, 0, &phase), StatusBadSampleFactor);
  EXPECT_EQ(zepsSampleUp_32f(x, 2, x, &count, 1, &phase), StatusBadSamplePhase);
  EXPECT_TRUE(zepsSampleDown_32f(x, 2, x, &count, INT_MAX, &phase) == StatusOk && count == 1 && phase == INT_MAX - 1);
}

// A 16-bit tap is off by up to 2^-15, and so moves an output by up to one unit.

TEST(Resample, AnyRatioMatchesTheWindowedSinc) {
  expectAnyRatio(zepsResamplePolyphaseGetSize_32f, zepsResamplePolyphaseInit_32f, zepsResamplePolyphase_32f, 1e-5);
  expectAnyRatio(zepsResamplePolyphaseGetSize_16s, zepsResamplePolyphaseInit_16s, zepsResamplePolyphase_16s, 4);
}

TEST(Resample, FixedRatioMatchesTheWindowedSinc) {
  expectFixedRatio(zepsResamplePolyphaseFixedGetSize_32f, zepsResamplePolyphaseFixedInit_32f,
                   zepsResamplePolyphaseFixed_32f, 1e-6);
  expectFixedRatio(zepsResamplePolyphaseFixedGetSize_16s, zepsResamplePolyphaseFixedInit_16s,
                   zepsResamplePolyphaseFixed_16s, 4);
}

TEST(Resample, AdvancesBeyondSixteenBits) {
  const Bank bank(zepsResamplePolyphaseFixedGetSize_32f, zepsResamplePolyphaseFixedInit_32f, 70000, 1, 4, HintFast);
  const float centreTap[] = {0, 0, 70000, 0, 0};
  zepsResamplePolyphaseSetFixedFilter_32f(centreTap, 4, 1, bank);
  const auto x = noise<float>(140010);
  float y[2];
  double time = 2;
  int count;
  zepsResamplePolyphaseFixed_32f(x.data(), 140000, y, 1, &time, &count, bank);
  EXPECT_FLOAT_EQ(y[1], x[70002]);
}

TEST(Resample, FiltersTravelInBothLayouts) {
  const Bank bank(zepsResamplePolyphaseFixedGetSize_32f, zepsResamplePolyphaseFixedInit_32f, 2, 3, 5, HintFast);
  EXPECT_TRUE(bank.len == 8 && bank.filters == 3 && bank.size == 88 + 16 + 4 * 3 * 12 + 8 * 12);
  const auto packed = noise<float>(3 * 8 + 1);
  ASSERT_EQ(zepsResamplePolyphaseSetFixedFilter_32f(GuardedArray<float>(packed), 8, 3, bank), StatusOk);
  std::vector<float> rows(3 * 12);
  for (int i = 0; i < 25; ++i) rows[i < 9 ? i : (i - 1) / 8 * 12 + (i - 1) % 8] = packed[i];
  // With a step beyond the rows' own, row 0 reaches the first tap of row 1.
  zepsResamplePolyphaseSetFixedFilter_32f(GuardedArray<float>({rows.begin(), rows.begin() + 13}), 20, 1, bank);
  // With the rows' own, the tap after the last row travels too.
  rows.push_back(0);
  const GuardedArray<float> copied(rows.size());
  ASSERT_EQ(zepsResamplePolyphaseGetFixedFilter_32f(copied, 12, 3, bank), StatusOk);
  EXPECT_TRUE(sameBits(copied, rows));
  rows[12] = 5;
  ASSERT_EQ(
      zepsResamplePolyphaseSetFixedFilter_32f(GuardedArray<float>({rows.begin(), rows.begin() + 13}), 12, 1, bank),
      StatusOk);
  const GuardedArray<float> rowAndTap(13);
  ASSERT_EQ(zepsResamplePolyphaseGetFixedFilter_32f(rowAndTap, 20, 1, bank), StatusOk);
  EXPECT_EQ(rowAndTap[12], 5);
  EXPECT_EQ(zepsResamplePolyphaseGetFixedFilter_32f(copied, 12, 4, bank), StatusBadArgument);
  EXPECT_EQ(zepsResamplePolyphaseGetFixedFilter_16s(GuardedArray<int16_t>(0), 8, 1, bank), StatusBadArgument);
}

TEST(Resample, FixedRatioEndsItsWindowAtTheReckonedPoint) {
  // Seven to five reckons the end at 949, one point short of 5 times 190.
  int size, len, filters;
  ASSERT_EQ(zepsResamplePolyphaseFixedGetSize_32f(7, 5, 380, &size, &len, &filters, HintFast), StatusOk);
  EXPECT_TRUE(size == 15408 && len == 380 && filters == 5);
  ASSERT_EQ(zepsResamplePolyphaseFixedGetSize_16s(7, 5, 380, &size, &len, &filters, HintFast), StatusOk);
  EXPECT_EQ(size, 13478);

  // The bank from the point table: point j lies j / 5 input samples from the centre, windowed to 0 at 949.
  constexpr int end = 949, half = 190, phases = 5;
  const auto point = [](long double j) {
    const long double b = pi / 7, y = std::sqrt(std::max(0.0L, 1 - (j / end) * (j / end)));
    return (j ? std::sin(j * b * 0.875L) / (j * b) : 0.875L) * std::cyl_bessel_i(0.0L, 12 * y) /
           std::cyl_bessel_i(0.0L, 12.0L);
  };
  std::vector<long double> table(end + 2);
  for (int i = 0; i <= end; ++i)
    table[i] = point(i == end ? end : i < half ? i * phases : i / half + i % half * phases);
  table[end + 1] = table[end];
  long double sum = table[0];
  for (int j = 7; j <= end; j += 7) sum += 2 * point(j);
  std::vector<long double> bank(filters * len + 1);
  for (int m = 0; m < half; ++m) bank[half - m] = bank[half + m] = table[m];
  bank[0] = bank[2 * half] = table[end];
  for (int p = 1; p < phases; ++p) {
    for (int i = 0; i < half; ++i) {
      bank[p * len + 1 + half - 1 - i] = table[p * half + i];
      bank[(phases - p) * len + 1 + half + i] = table[p * half + i];
    }
  }
  // Elsewhere too the size follows the end reckoned in single precision.
  for (auto [in, out, filterLen] : {std::tuple{7, 5, 380},
                                    {1000003, 2, 64},
                                    {3, 250000, 8},
                                    {48000, 44100, 32},
                                    {5, 7, 379},
                                    {1, 1, 33554436},
                                    {160, 147, 1000}}) {
    const int common = std::gcd(in, out), down = in / common, up = out / common, taps = (filterLen + 3) / 4 * 4;
    const double ratio = double(up) / down;
    const float reach = ratio < 1 ? float(ratio * taps) : float(taps);
    const auto end = int64_t(std::fma(0.5f, reach, 5e-6f) * float(std::max(up, down)));
    const int64_t rows = 2 * ((up + 7) / 8 * 8) + 8 * (up & ~3);
    for (ZepsHint hint : {HintFast, HintAccurate}) {
      int rounded, numFilters;
      ASSERT_EQ(zepsResamplePolyphaseFixedGetSize_32f(in, out, filterLen, &size, &rounded, &numFilters, hint),
                StatusOk);
      EXPECT_EQ(size, 88 + rows + 4 * int64_t{up} * (taps + 4) + 8 * end) << in << " to " << out;
      ASSERT_EQ(zepsResamplePolyphaseFixedGetSize_16s(in, out, filterLen, &size, &rounded, &numFilters, hint),
                StatusOk);
      EXPECT_EQ(size, hint == HintAccurate ? 88 + rows + 4 * int64_t{up} * (taps + 4) + 8 * end
                                           : 100 + rows + 2 * int64_t{up} * ((taps + 8) / 8 * 8) + 10 * end)
          << in << " to " << out;
    }
  }

  const Bank fixed(zepsResamplePolyphaseFixedGetSize_32f, zepsResamplePolyphaseFixedInit_32f, 7, 5, 380, HintFast);
  const GuardedArray<float> taps(bank.size());
  ASSERT_EQ(zepsResamplePolyphaseGetFixedFilter_32f(taps, len, filters, fixed), StatusOk);
  for (size_t i = 0; i < bank.size(); ++i)
    ASSERT_NEAR(taps[i], bank[i] / sum, 1e-6 * std::abs(bank[i] / sum) + 1e-9) << i;
}

TEST(Resample, RefusesParametersOutOfRange) {
  int size = 0;
  for (float window : {NAN, INFINITY, 0.01f, 4e6f})
    EXPECT_EQ(zepsResamplePolyphaseGetSize_32f(window, 100, &size, 0), StatusBadArgument);
  EXPECT_EQ(zepsResamplePolyphaseFixedGetSize_32f(1, 1, INT_MAX, &size, &size, &size, 0), StatusBadArgument);
  EXPECT_EQ(size, 0);
  for (auto [cutoff, alpha] : {std::pair{0.f, 5.f}, {NAN, 5.f}, {1.f, 0.5f}, {1.f, 714.f}, {1.f, NAN}}) {
    EXPECT_EQ(zepsResamplePolyphaseInit_32f(8, 8, cutoff, alpha, reinterpret_cast<ResamplePolyphaseSpec*>(&size), 0),
              StatusBadArgument);
  }
}

}  // namespace q3::test
