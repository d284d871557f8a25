#include <algorithm>
#include <cmath>

#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T, ZepsDataType code, auto apart, auto inPlace>
struct Form {
  using Sample = T;
  static constexpr auto type = code;
  static constexpr auto filter = apart;
  static constexpr auto filterInPlace = inPlace;
};

template <class F>
struct Median : testing::Test {};
using Forms = testing::Types<Form<uint8_t, DataType8u, zepsFilterMedian_8u, zepsFilterMedian_8u_I>,
                             Form<int16_t, DataType16s, zepsFilterMedian_16s, zepsFilterMedian_16s_I>,
                             Form<int32_t, DataType32s, zepsFilterMedian_32s, zepsFilterMedian_32s_I>,
                             Form<float, DataType32f, zepsFilterMedian_32f, zepsFilterMedian_32f_I>,
                             Form<double, DataType64f, zepsFilterMedian_64f, zepsFilterMedian_64f_I>>;
TYPED_TEST_SUITE(Median, Forms);

/// `signal` starts with the history. A window with a NaN may yield any of its samples. -0 and +0 are one value, and
/// a zero may keep the sign of one that has left.
template <class T>
testing::AssertionResult areMedians(const std::vector<T>& out, const std::vector<T>& signal, size_t mask) {
  for (size_t i = 0; i < out.size(); ++i) {
    std::vector<T> window(signal.begin() + i, signal.begin() + i + mask);
    bool right = std::ranges::any_of(window, [&](T x) { return std::memcmp(&x, &out[i], sizeof x) == 0; }) ||
                 (out[i] == 0 && std::ranges::count(window, 0));
    if (std::ranges::none_of(window, [](T x) { return std::isnan(x); })) {
      std::ranges::nth_element(window, window.begin() + mask / 2);
      right &= out[i] == window[mask / 2];
    }
    if (!right) return testing::AssertionFailure() << "output " << i << " is " << +out[i];
  }
  return testing::AssertionSuccess();
}

TYPED_TEST(Median, YieldsTheMiddleOfEachWindowAndTheDelayLine) {
  using T = typename TypeParam::Sample;
  int trial = 0;
  for (int maskSize : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 17, 19, 35, 101})
    for (int len : lengthsAroundVectorWidth)
      for (bool delayed : {false, true}) {
        SCOPED_TRACE(testing::Message() << "mask " << maskSize << ", len " << len << ", delayed " << delayed);
        const int mask = maskSize - (maskSize % 2 == 0), delay = mask - 1;
        const ZepsStatus status = mask == maskSize ? StatusOk : StatusEvenMask;
        const Placement place = placements[++trial / 2 % std::size(placements)];
        auto signal = trial % 5 < 2 ? extremesAndNoise<T>(delay + len, trial) : noise<T>(delay + len, trial);
        if (!delayed) std::fill_n(signal.begin(), delay, signal[delay]);
        const std::vector<T> history(signal.begin(), signal.begin() + delay), last(signal.end() - delay, signal.end());

        int size;
        ASSERT_EQ(zepsFilterMedianGetBufferSize(maskSize, TypeParam::type, &size), status);
        ASSERT_EQ(size, 16 * mask);
        GuardedArray<uint8_t> buffer(size, place);
        GuardedArray<T> src({signal.begin() + delay, signal.end()}, place), dst(len, place), line(history, place);
        const T* dlySrc = delayed ? line.data() : nullptr;

        ASSERT_EQ(TypeParam::filter(src, dst, len, maskSize, dlySrc, nullptr, buffer), status);
        ASSERT_TRUE(areMedians(dst.values(), signal, mask));
        ASSERT_EQ(TypeParam::filterInPlace(src, len, maskSize, dlySrc, line, buffer), status);
        ASSERT_TRUE(sameBits(src, dst.values()));
        ASSERT_TRUE(sameBits(line, last));
      }
}

/// The window kept in order by exchanges and linear searches, in which -0 and +0 are equal and keep their places.
template <class T>
std::vector<T> exchangedMedians(const std::vector<T>& history, const std::vector<T>& src) {
  const size_t mask = history.size() + 1;
  std::vector<T> ring = history, out;
  ring.push_back(src[0]);
  std::vector<T> sorted = ring;
  for (size_t pass = 0; pass + 1 < mask; ++pass) {
    for (size_t i = 0; i + 1 < mask - pass; ++i) {
      if (sorted[i] > sorted[i + 1]) std::swap(sorted[i], sorted[i + 1]);
    }
  }
  out.push_back(sorted[mask / 2]);
  for (size_t i = 1, j = 0; i < src.size(); ++i, j = (j + 1) % mask) {
    const T old = std::exchange(ring[j], src[i]), entering = src[i];
    ptrdiff_t k = std::ranges::find(sorted, old) - sorted.begin(), p;
    if (entering >= old) {
      for (p = k + 1; p < ptrdiff_t(mask) && sorted[p] < entering; ++p) sorted[p - 1] = sorted[p];
      sorted[p - 1] = entering;
    } else {
      for (p = k - 1; p >= 0 && sorted[p] > entering; --p) sorted[p + 1] = sorted[p];
      sorted[p + 1] = entering;
    }
    out.push_back(sorted[mask / 2]);
  }
  return out;
}

template <class T>
struct MedianOfFloats : testing::Test {};
using FloatForms = testing::Types<Form<float, DataType32f, zepsFilterMedian_32f, zepsFilterMedian_32f_I>,
                                  Form<double, DataType64f, zepsFilterMedian_64f, zepsFilterMedian_64f_I>>;
TYPED_TEST_SUITE(MedianOfFloats, FloatForms);

TYPED_TEST(MedianOfFloats, KeepsEqualZerosInPlace) {
  using T = typename TypeParam::Sample;
  const auto filter = [](const std::vector<T>& src, const std::vector<T>& history) {
    const int mask = history.empty() ? 11 : int(history.size()) + 1;
    GuardedArray<T> in(src, {1}), out(src.size()), line(history);
    GuardedArray<uint8_t> buffer(16 * mask, {20});
    EXPECT_EQ(TypeParam::filter(in, out, src.size(), mask, history.empty() ? nullptr : line.data(), nullptr, buffer),
              StatusOk);
    return out.values();
  };
  // An entering +0 takes the place of the leaving -0 and leaves the other -0 where they are.
  std::vector<T> zeros(12, T(0));
  zeros[0] = -T(0);
  EXPECT_TRUE(sameBits(filter(zeros, {}), std::vector<T>(12, -T(0))));
  // A NaN stays where it is in the first window, and what follows it is sorted apart.
  const std::vector<T> history = {NAN, 1, 1, 1, 1, 1, 2, 2, 2, 2};
  EXPECT_EQ(filter({2}, history)[0], 1);
  // Sorting keeps +0 before -0, as they came.
  EXPECT_TRUE(sameBits(filter({-1}, {1, 1, 1, 1, 1, 0, -T(0), -1, -1, -1}), {-T(0)}));

  for (int mask : {11, 13, 21, 63})
    for (int trial = 0; trial < 4; ++trial) {
      const auto drawn = uniform<T>(mask - 1 + 300, -2.5, 2.5, trial);
      std::vector<T> signal(drawn.size());
      std::ranges::transform(drawn, signal.begin(),
                             [](T x) { return x > -0.5 && x < 0.5 ? std::copysign(T(0), x) : std::round(x); });
      const std::vector<T> history(signal.begin(), signal.begin() + mask - 1),
          src(signal.begin() + mask - 1, signal.end());
      EXPECT_TRUE(sameBits(filter(src, history), exchangedMedians(history, src))) << mask;
    }
}

TEST(MedianOfFloats, RanksNansOfBothSignsAboveInfinityAndRecovers) {
  std::vector<float> signal = noise<float>(60), dst(50);
  signal[12] = NAN, signal[14] = -NAN, signal[15] = INFINITY, signal[16] = -INFINITY;
  uint8_t buffer[16 * 11];
  ASSERT_EQ(zepsFilterMedian_32f(&signal[10], dst.data(), 50, 11, signal.data(), nullptr, buffer), StatusOk);
  signal[12] = signal[14] = INFINITY;
  EXPECT_TRUE(areMedians(dst, signal, 11));
}

TEST(MedianArguments, AreCheckedInOrderBeforeAnythingIsWritten) {
  GuardedArray<float> src(4), dst(4), line(2);
  GuardedArray<uint8_t> buffer(48);
  constexpr int largest = 1 << 27;
  EXPECT_EQ(zepsFilterMedian_32f(nullptr, dst, 0, 3, nullptr, line, buffer), StatusNullPointer);
  EXPECT_EQ(zepsFilterMedian_32f(src, nullptr, 0, 3, nullptr, line, buffer), StatusNullPointer);
  EXPECT_EQ(zepsFilterMedian_32f(src, dst, 0, 0, nullptr, line, nullptr), StatusBadLength);
  EXPECT_EQ(zepsFilterMedian_32f(src, dst, 4, 0, nullptr, line, nullptr), StatusBadMaskSize);
  EXPECT_EQ(zepsFilterMedian_32f(src, dst, 4, largest + 1, nullptr, line, buffer), StatusBadMaskSize);
  EXPECT_EQ(zepsFilterMedian_32f(src, dst, 4, 1, nullptr, line, nullptr), StatusNullPointer);
  EXPECT_TRUE(dst.untouched() && line.untouched() && buffer.untouched());

  int size = -1;
  EXPECT_EQ(zepsFilterMedianGetBufferSize(0, DataType32f, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsFilterMedianGetBufferSize(0, DataType16u, &size), StatusBadMaskSize);
  EXPECT_EQ(zepsFilterMedianGetBufferSize(largest + 1, DataType8u, &size), StatusBadMaskSize);
  EXPECT_EQ(zepsFilterMedianGetBufferSize(3, DataType32fc, &size), StatusBadDataType);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(zepsFilterMedianGetBufferSize(largest, DataType8u, &size), StatusEvenMask);
  EXPECT_EQ(size, 2147483632);
}

}  // namespace
}  // namespace q3::test
