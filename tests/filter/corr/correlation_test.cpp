// Correlation and convolution. The data are small integers, so the direct sums are exact in any order.
#include <immintrin.h>

#include <cfenv>
#include <cmath>
#include <optional>
#include <span>

#include "support/estimates.hpp"
#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T, ZepsDataType code, auto cross, auto self, auto convolution = nullptr>
struct Form {
  using Element = T;
  static constexpr auto type = code;
  static constexpr auto crossCorrelate = cross;
  static constexpr auto autoCorrelate = self;
  static constexpr auto convolve = convolution;
};
using Form32f = Form<float, DataType32f, zepsCrossCorrNorm_32f, zepsAutoCorrNorm_32f, zepsConvolve_32f>;
using Form64f = Form<double, DataType64f, zepsCrossCorrNorm_64f, zepsAutoCorrNorm_64f, zepsConvolve_64f>;
using Form32fc = Form<ZepsComplex32f, DataType32fc, zepsCrossCorrNorm_32fc, zepsAutoCorrNorm_32fc>;
using Form64fc = Form<ZepsComplex64f, DataType64fc, zepsCrossCorrNorm_64fc, zepsAutoCorrNorm_64fc>;

template <class F>
struct Correlation : testing::Test {};
using AllForms = testing::Types<Form32f, Form64f, Form32fc, Form64fc>;
TYPED_TEST_SUITE(Correlation, AllForms);

template <class F>
struct Convolution : testing::Test {};
using RealForms = testing::Types<Form32f, Form64f>;
TYPED_TEST_SUITE(Convolution, RealForms);

/// Each side of the vector widths, and pairs for whole and sectioned transforms in both orders.
constexpr int lengths[] = {1, 2, 3, 5, 8, 13, 20, 33, 64, 150};

template <class T>
std::vector<T> smallIntegers(size_t len, uint64_t seed) {
  return drawn<T>(len, seed, [](auto& engine) { return int(engine() % 15) - 7; });
}

template <class T>
using Exact = decltype(exact(T{}));

template <class T>
std::vector<Exact<T>> exactLags(const std::vector<T>& a, const std::vector<T>& b, int64_t lowLag, int count, int norm) {
  std::vector<Exact<T>> lags(count);
  for (int n = 0; n < count; ++n) {
    long double terms = 0;
    for (int64_t j = 0, k = lowLag + n; j < std::ssize(a); ++j, ++k) {
      if (k < 0 || k >= std::ssize(b)) continue;
      if constexpr (ComplexElement<T>) lags[n] += std::conj(exact(a[j])) * exact(b[k]);
      else lags[n] += exact(a[j]) * exact(b[k]);
      ++terms;
    }
    if (terms && norm) lags[n] /= norm == NormUnbiased ? terms : std::min(a.size(), b.size());
  }
  return lags;
}

template <class T>
std::vector<Exact<T>> exactConvolution(const std::vector<T>& a, const std::vector<T>& b, int64_t first, int count) {
  return exactLags<T>({a.rbegin(), a.rend()}, b, first - (std::ssize(a) - 1), count, NormUnscaled);
}

/// The relative error of a normalized direct sum: two roundings, and where single-precision lags are divided through
/// an estimate r = (1 + d) / n and one Newton step, also d^2, and d times a rounding.
template <class T>
long double normalizationError(int algType) {
  const long double epsilon = std::numeric_limits<Real<T>>::epsilon();
  if (sizeof(Real<T>) == 4 && (algType & 0xFF00) == NormUnbiased)
    return (1 + estimateError) * epsilon + estimateError * estimateError;
  return epsilon;
}

/// Direct sums are exact and their normalization rounds as above. A transform errs in proportion to the whole result.
template <class T>
testing::AssertionResult agree(const GuardedArray<T>& dst, const std::vector<Exact<T>>& expected, int algType) {
  const long double epsilon = std::numeric_limits<Real<T>>::epsilon();
  const std::vector<T> actual = dst.values();
  for (size_t i = 0; i < actual.size(); ++i) {
    const auto bound = algType & AlgorithmFft ? 4096 * epsilon
                       : algType >> 8         ? normalizationError<T>(algType) * std::abs(expected[i])
                                              : 0;
    if (exact(actual[i]) == expected[i] || (std::isfinite(bound) && std::abs(exact(actual[i]) - expected[i]) <= bound))
      continue;
    return testing::AssertionFailure() << "output " << i << " is " << exact(actual[i]) << ", not " << expected[i];
  }
  return testing::AssertionSuccess();
}

Placement nextPlacement() {
  static size_t turn = 0;
  return placements[++turn % 7 % std::size(placements)];
}

template <class F, class T>
void expectCross(const std::vector<T>& a, const std::vector<T>& b, int lowLag, int count, int algType) {
  const Placement place = nextPlacement();
  int size;
  ASSERT_EQ(zepsCrossCorrNormGetBufferSize(a.size(), b.size(), count, lowLag, F::type, algType, &size), StatusOk);
  GuardedArray<uint8_t> buffer(size, place);
  GuardedArray<T> src1(a, place), src2(b, place), dst(count, place);
  ASSERT_EQ(
      F::crossCorrelate(src1, a.size(), src2, b.size(), dst, count, lowLag, algType, size ? buffer.data() : nullptr),
      StatusOk);
  EXPECT_TRUE(agree(dst, exactLags(a, b, lowLag, count, algType & 0xFF00), algType))
      << a.size() << " by " << b.size() << ", " << count << " lags from " << lowLag << ", algType " << algType;
}

template <class F, class T>
void expectAuto(const std::vector<T>& x, int count, int algType) {
  const Placement place = nextPlacement();
  int size;
  ASSERT_EQ(zepsAutoCorrNormGetBufferSize(x.size(), count, F::type, algType, &size), StatusOk);
  GuardedArray<T> src(x, place), dst(count, place);
  ASSERT_EQ(F::autoCorrelate(src, x.size(), dst, count, algType, GuardedArray<uint8_t>(size, place)), StatusOk);
  EXPECT_TRUE(agree(dst, exactLags(x, x, 0, count, algType & 0xFF00), algType))
      << count << " lags of " << x.size() << ", algType " << algType;
}

template <class F, class T>
void expectConvolution(const std::vector<T>& a, const std::vector<T>& b, int method) {
  const Placement place = nextPlacement();
  int size;
  ASSERT_EQ(zepsConvolveGetBufferSize(a.size(), b.size(), F::type, method | 0x300, &size), StatusOk);
  GuardedArray<T> src1(a, place), src2(b, place), dst(a.size() + b.size() - 1, place);
  ASSERT_EQ(F::convolve(src1, a.size(), src2, b.size(), dst, method | 0x300, GuardedArray<uint8_t>(size, place)),
            StatusOk);
  EXPECT_TRUE(agree(dst, exactConvolution(a, b, 0, dst.size()), method))
      << a.size() << " by " << b.size() << ", method " << method;
}

TYPED_TEST(Correlation, CrossGivesEveryWindowOfLags) {
  using T = typename TypeParam::Element;
  int turn = 0;
  for (int n1 : lengths)
    for (int n2 : lengths)
      for (auto [lowLag, count] :
           {std::pair{-n1 - 2, n1 + n2 + 5}, {-n1 / 2, 7}, {n2 / 3, n2}, {(n2 - n1) / 2, 1}, {-n1 / 3, n1}})
        for (int method : {AlgorithmDirect, AlgorithmFft})
          expectCross<TypeParam>(smallIntegers<T>(n1, 1), smallIntegers<T>(n2, 2), lowLag, count,
                                 method | ++turn % 3 << 8);
  for (int lowLag : {INT_MIN, INT_MAX})
    expectCross<TypeParam>(smallIntegers<T>(5, 1), smallIntegers<T>(8, 2), lowLag, 9, AlgorithmFft);
}

TYPED_TEST(Correlation, AutoGivesTheLeadingLagsThenZeros) {
  for (int len : lengths)
    for (int count : {1, len / 2 + 1, len + 3})
      for (int method : {AlgorithmDirect, AlgorithmFft})
        for (int norm : {NormUnscaled, NormBiased, NormUnbiased})
          expectAuto<TypeParam>(smallIntegers<typename TypeParam::Element>(len, 3), count, method | norm);
}

TEST(SinglePrecisionCorrelation, AutoUnbiasedRefinesAnEstimateInWholeGroups) {
  // Groups of 8 real or 4 complex lags: y = r x from the processor's estimate r of 1 / d, then y - (r d - 1) y, fused.
  // The lags left over are divided (real) or multiplied by 1 / d (complex).
  const auto refined = [](float x, float d, Estimates estimates = processorEstimates) {
    const float r = estimates.reciprocal(d), y = r * x;
    return std::fma(-std::fma(r, d, -1.0f), y, y);
  };
  // The bound that the other tests take holds for every estimate within the promise.
  const long double bound = normalizationError<float>(NormUnbiased);
  for (Estimates estimates : allowedEstimates())
    for (float d = 1; d <= 200; ++d)
      for (float x : {1.0f, -3.0f, 7.0f, 161.0f, -4097.0f, 65535.0f, 0x1p23f - 1}) {
        const long double quotient = (long double)x / d;
        ASSERT_LE(std::abs(refined(x, d, estimates) - quotient), bound * std::abs(quotient))
            << x << " / " << d << " from " << estimates;
      }
  const auto expectLags = [&](auto autoCorrelate, auto element, int group) {
    using T = decltype(element);
    for (int len : {9, 51, 100})
      for (int count : {1, 7, 8, 9, 21, len}) {
        const auto x = noise<T>(len, count);
        GuardedArray<T> plain(count), scaled(count, {20});
        GuardedArray<uint8_t> buffer(64);
        ASSERT_EQ(autoCorrelate(x.data(), len, plain, count, AlgorithmDirect, buffer), StatusOk);
        ASSERT_EQ(autoCorrelate(x.data(), len, scaled, count, AlgorithmDirect | NormUnbiased, buffer), StatusOk);
        std::vector<T> expected = plain.values();
        const int lags = std::min(len, count);
        for (int k = 0; k < lags; ++k) {
          const float d = len - k;
          for (float& part : std::span(reinterpret_cast<float*>(&expected[k]), sizeof(T) / 4)) {
            part = k < lags / group * group ? refined(part, d) : ComplexElement<T> ? part * (1 / d) : part / d;
          }
        }
        EXPECT_TRUE(sameBits(scaled, expected)) << count << " lags of " << len;
      }
  };
  expectLags(zepsAutoCorrNorm_32f, 0.0f, 8);
  expectLags(zepsAutoCorrNorm_32fc, ZepsComplex32f{}, 4);
}

TYPED_TEST(Correlation, SectionsOfTheLongerVectorFirstAreReversedThenConjugated) {
  // The sections are those of the vectors exchanged, whose lags are the negated ones. Zeros show the signs.
  using T = typename TypeParam::Element;
  for (auto [lowLag, count] : {std::pair{-39, 47}, {-30, 12}, {-5, 9}}) {
    const auto a = smallIntegers<T>(40, 4), b = count == 47 ? std::vector<T>(8) : smallIntegers<T>(8, 5);
    int size, exchangedSize;
    zepsCrossCorrNormGetBufferSize(40, 8, count, lowLag, TypeParam::type, AlgorithmFft, &size);
    zepsCrossCorrNormGetBufferSize(8, 40, count, 1 - lowLag - count, TypeParam::type, AlgorithmFft, &exchangedSize);
    GuardedArray<uint8_t> buffer(std::max(size, exchangedSize));
    GuardedArray<T> dst(count, {8}), exchanged(count);
    ASSERT_EQ(TypeParam::crossCorrelate(a.data(), 40, b.data(), 8, dst, count, lowLag, AlgorithmFft, buffer), StatusOk);
    ASSERT_EQ(TypeParam::crossCorrelate(b.data(), 8, a.data(), 40, exchanged, count, 1 - lowLag - count, AlgorithmFft,
                                        buffer),
              StatusOk);
    const std::vector<T> values = exchanged.values();
    std::vector<T> expected(values.rbegin(), values.rend());
    if constexpr (ComplexElement<T>) {
      for (T& z : expected) z.im = -z.im;
    }
    EXPECT_TRUE(sameBits(dst, expected)) << count << " lags from " << lowLag;
  }
}

TYPED_TEST(Correlation, DirectEnergyIsReal) {
  using T = typename TypeParam::Element;
  T lags[5];
  uint8_t buffer[64];
  for (int count : {1, 5}) {
    ASSERT_EQ(TypeParam::autoCorrelate(noise<T>(77).data(), 77, lags, count, AlgorithmDirect, buffer), StatusOk);
    EXPECT_EQ(std::imag(exact(lags[0])), 0);
  }
}

TYPED_TEST(Convolution, GivesTheWholeResult) {
  using T = typename TypeParam::Element;
  for (int n1 : lengths)
    for (int n2 : lengths)
      for (int method : {AlgorithmDirect, AlgorithmFft})
        expectConvolution<TypeParam>(smallIntegers<T>(n1, 1), smallIntegers<T>(n2, 2), method);
  expectConvolution<TypeParam>(smallIntegers<T>(4097, 1), smallIntegers<T>(10, 2), AlgorithmAuto);
}

TYPED_TEST(Convolution, DirectPathsKeepAnInfinityToItsOwnOutputs) {
  using T = typename TypeParam::Element;
  for (int at = 0; at < 80; ++at) {
    std::vector<T> x(60, 1), h(20, 2);
    (at < 60 ? x[at] : h[at - 60]) = INFINITY;
    expectConvolution<TypeParam>(x, h, AlgorithmDirect);
    expectCross<TypeParam>(x, h, -59, 79, AlgorithmDirect);
    expectAuto<TypeParam>(x, 60, AlgorithmDirect | NormBiased);
  }
}

TEST(BiasedConvolution, IsAWindowOfTheConvolution) {
  for (int n1 : lengths)
    for (int n2 : lengths)
      for (auto [bias, count] :
           {std::pair{-3, n1 + n2 + 6}, {0, n1}, {n1 - 1, 40}, {n2, 3}, {INT_MIN, 4}, {INT_MAX, 4}}) {
        const auto h = smallIntegers<float>(n1, 1), y = smallIntegers<float>(n2, 2);
        const Placement place = nextPlacement();
        GuardedArray<float> src1(h, place), src2(y, place), dst(count, place);
        ASSERT_EQ(zepsConvBiased_32f(src1, n1, src2.data() + bias, n2, dst, count, bias), StatusOk);
        EXPECT_TRUE(agree(dst, exactConvolution(h, y, bias, count), AlgorithmDirect))
            << n1 << " by " << n2 << " from " << bias;
      }
}

/// Output n of a chain: +0, then fused steps over taps[0], taps[1], ..., leaving out a tap that finds no sample.
template <class T>
T fusedChain(const std::vector<T>& x, const std::vector<T>& h, int64_t n, const std::vector<int64_t>& taps) {
  T sum = 0;
  for (int64_t j : taps) {
    if (j >= 0 && j < std::ssize(h) && n - j >= 0 && n - j < std::ssize(x)) sum = std::fma(h[j], x[n - j], sum);
  }
  return sum;
}

/// The direct single-precision convolution of x by h (not longer), written out block by block: the head from its
/// top, the middle and the tail upward, each block with its own order of taps.
std::vector<float> convolutionByBlocks(const std::vector<float>& x, const std::vector<float>& h) {
  const int64_t n = x.size(), m = h.size(), r = m - 1, flat = n - m + 1;
  std::vector<float> y(n + m - 1);
  std::vector<int64_t> upward, downward, plain;
  for (int64_t g = 0; g < m; g += 4) upward.insert(upward.end(), {g, g + 2, g + 1, g + 3});
  for (int64_t g = m - 4; g >= m % 4; g -= 4) downward.insert(downward.end(), {g + 3, g + 1, g + 2, g});
  for (int64_t j = m % 4 - 1; j >= 0; --j) downward.push_back(j);
  for (int64_t j = m - 1; j >= 0; --j) plain.push_back(j);
  const auto block = [&](int64_t first, int64_t count, const std::vector<int64_t>& taps) {
    for (int64_t i = first; i < first + count; ++i) y[i] = fusedChain(x, h, i, taps);
  };
  // Lane k of a masked block's step with sample or tap offset k.
  const auto masked = [&](int64_t first, int64_t count, auto tapOf) {
    for (int64_t i = first; i < first + count; ++i) {
      std::vector<int64_t> taps;
      for (int64_t k : {2, 0, 1, 3, 4, 5, 6}) taps.push_back(tapOf(i, k));
      y[i] = fusedChain(x, h, i, taps);
    }
  };

  for (int64_t top = r; top - 16 >= r % 16; top -= 16) block(top - 16, 16, upward);
  if (r % 16 >= 8) block(r % 8, 8, upward);
  masked(0, r % 8, [](int64_t i, int64_t k) { return i - k; });

  int64_t at = m - 1, left = flat;
  for (; left > 16; left -= 16, at += 16) block(at, 16, downward);
  if (left >= 9) block(at, 8, downward), at += 8, left -= 8;
  if (left >= 5) block(at, 4, downward), at += 4, left -= 4;
  block(at, left, plain);

  at = n;
  for (int64_t q = 0; q < r / 16; ++q, at += 16) block(at, 16, downward);
  if (r % 16 >= 8) block(at, 8, downward), at += 8;
  masked(at, r % 8, [&](int64_t i, int64_t k) { return i - n + 1 + k; });
  if (r % 8 == 2) y[at] = fusedChain(x, h, at, {m - 1, m - 2});
  return y;
}

TEST(DirectConvolution, SumsSinglePrecisionInTheOrderOfItsBlocks) {
  struct Lengths {
    int longer, shorter;
  };
  std::vector<Lengths> cases = {{1, 1}, {300, 1}, {7, 7}, {40, 40}, {4096, 48}};
  for (int m : {3, 8, 9, 11, 16, 17, 19, 24, 25, 32, 33}) cases.push_back({300, m});
  for (int flat : {4, 5, 8, 9, 12, 13, 16, 17}) cases.push_back({10 + flat - 1, 10});
  for (auto [longer, shorter] : cases) {
    // The shorter vector is the taps whichever comes first, and with equal lengths the second.
    for (bool shorterFirst : {true, false}) {
      const auto a = noise<float>(shorterFirst ? shorter : longer, 1),
                 b = noise<float>(shorterFirst ? longer : shorter, 2);
      const std::vector<float> expected = a.size() < b.size() ? convolutionByBlocks(b, a) : convolutionByBlocks(a, b);
      const Placement place = nextPlacement();
      GuardedArray<float> src1(a, place), src2(b, place), dst(expected.size(), place);
      uint8_t buffer[64];
      ASSERT_EQ(zepsConvolve_32f(src1, src1.size(), src2, src2.size(), dst, AlgorithmDirect, buffer), StatusOk);
      EXPECT_TRUE(sameBits(dst, expected)) << longer << " by " << shorter;
    }
  }
}

/// a + b of those that are present.
template <class T>
std::optional<T> operator+(std::optional<T> a, std::optional<T> b) {
  if (a && b) return *a + *b;
  return a ? a : b;
}

/// Adds the convolution of x by h to y as the double-precision kernel does: plain loops below 8 samples, otherwise a
/// pass over the outputs for each group of four taps, new = ((p3 + p2) + old) + (p0 + p1), and one for the last one
/// to three taps. Products without a sample, and those beyond the last tap, drop out of that formula.
void addConvolutionByPasses(const std::vector<double>& x, const std::vector<double>& h, double* y) {
  const int64_t n = x.size(), m = h.size();
  if (n < 8) {
    for (int64_t j = 0; j < m; ++j)
      for (int64_t i = 0; i < n; ++i) y[i + j] += x[i] * h[j];
    return;
  }
  for (int64_t t = 0; t < m; t += 4) {
    const int64_t taps = std::min<int64_t>(4, m - t);
    for (int64_t i = 0; i < n + taps - 1; ++i) {
      std::optional<double> p[4];
      for (int64_t k = 0; k < taps; ++k)
        if (i - k >= 0 && i - k < n) p[k] = h[t + k] * x[i - k];
      y[t + i] = *(((p[3] + p[2]) + std::optional{y[t + i]}) + (p[0] + p[1]));
    }
  }
}

TEST(DirectConvolution, AddsDoublePrecisionInPassesOfFourTaps) {
  struct Case {
    int longer, shorter, method;
  };
  std::vector<Case> cases = {{4097, 10, AlgorithmAuto}, {5000, 10, AlgorithmAuto}, {5000, 10, AlgorithmDirect}};
  for (int longer : {1, 2, 7, 8, 9, 30})
    for (int shorter : {1, 2, 3, 4, 5, 6, 7, 13})
      if (shorter <= longer) cases.push_back({longer, shorter, AlgorithmDirect});
  for (auto [longer, shorter, method] : cases) {
    for (bool shorterFirst : {true, false}) {
      const auto a = noise<double>(shorterFirst ? shorter : longer, 1);
      const auto b = noise<double>(shorterFirst ? longer : shorter, 2);
      const auto& x = a.size() < b.size() ? b : a;
      const auto& h = a.size() < b.size() ? a : b;
      // Asked to choose, the direct path takes a long signal in chunks, each of which adds to what the last left.
      std::vector<double> expected(longer + shorter - 1);
      const int64_t chunk = method == AlgorithmAuto ? 4096 : longer;
      for (int64_t at = 0; at < longer; at += chunk) {
        const std::vector<double> part(x.begin() + at, x.begin() + std::min<int64_t>(at + chunk, longer));
        addConvolutionByPasses(part, h, expected.data() + at);
      }
      const Placement place = nextPlacement();
      GuardedArray<double> src1(a, place), src2(b, place), dst(expected.size(), place);
      uint8_t buffer[64];
      ASSERT_EQ(zepsConvolve_64f(src1, src1.size(), src2, src2.size(), dst, method, buffer), StatusOk);
      EXPECT_TRUE(sameBits(dst, expected)) << longer << " by " << shorter << ", method " << method;
    }
  }
}

/// The direct auto-correlation as its kernels sum: each real sum of lag k in chains of fused steps from +0, chain r
/// taking the terms n = r mod P upward, then p0 + p1, or (p0 + p1) + (p2 + p3) for the four chains of single
/// precision. Complex lags keep re re, im im, re im and im re apart and end as (re re + im im, re im - im re); in
/// double precision their chains stop before the last one or two terms, which are then added to the whole sums. A
/// last single-precision lag left alone by blocks of 8 and 4 rounds the products of its whole steps of 32 terms.
template <class T>
std::vector<T> autoCorrelationByChains(const std::vector<T>& x, int64_t lags) {
  using R = Real<T>;
  const int64_t len = x.size(), chains = std::same_as<T, float> ? 4 : 2;
  std::vector<T> dst(lags);
  for (int64_t k = 0; k < lags; ++k) {
    const int64_t terms = len - k, chained = std::same_as<T, ZepsComplex64f> ? (terms - 1) / 2 * 2 : terms;
    const int64_t rounded = std::same_as<T, float> && lags % 4 == 1 && k == lags - 1 ? terms / 32 * 32 : 0;
    const auto sum = [&](auto a, auto b) {
      R p[4] = {};
      for (int64_t n = 0; n < chained; ++n) {
        R& chain = p[n % chains];
        chain = n < rounded ? chain + a(x[n]) * b(x[n + k]) : std::fma(a(x[n]), b(x[n + k]), chain);
      }
      R whole = chains == 4 ? (p[0] + p[1]) + (p[2] + p[3]) : p[0] + p[1];
      for (int64_t n = chained; n < terms; ++n) whole = std::fma(a(x[n]), b(x[n + k]), whole);
      return whole;
    };
    if constexpr (ComplexElement<T>) {
      const auto re = [](T z) { return z.re; };
      const auto im = [](T z) { return z.im; };
      dst[k] = {sum(re, re) + sum(im, im), sum(re, im) - sum(im, re)};
    } else {
      dst[k] = sum(std::identity{}, std::identity{});
    }
  }
  return dst;
}

TYPED_TEST(Correlation, DirectAutoSumsEachLagInChainsOfAlternateTerms) {
  using T = typename TypeParam::Element;
  for (int len : {1, 2, 3, 4, 5, 7, 8, 9, 31, 33, 64, 100, 257})
    for (int lags : {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 21, 40, len}) {
      if (lags > len) continue;
      const auto x = noise<T>(len, 4);
      const Placement place = nextPlacement();
      GuardedArray<T> src(x, place), dst(lags, place);
      uint8_t buffer[64];
      ASSERT_EQ(TypeParam::autoCorrelate(src, len, dst, lags, AlgorithmDirect, buffer), StatusOk);
      EXPECT_TRUE(sameBits(dst, autoCorrelationByChains(x, lags))) << lags << " lags of " << len;
    }
}

/// Term j of output t of a single-precision triangle, p1[t + j] * p2[j], goes by fused steps to chain (t + j) mod 4;
/// the output is (s0 + s1) + (s2 + s3). Where rounded(j) holds, the product is rounded and then added.
float triangleByChains(const float* p1, const float* p2, int64_t terms, int64_t t, auto rounded) {
  float s[4] = {};
  for (int64_t j = 0; j < terms; ++j) {
    float& chain = s[(t + j) % 4];
    chain = rounded(j) ? chain + p1[t + j] * p2[j] : std::fma(p1[t + j], p2[j], chain);
  }
  return (s[0] + s[1]) + (s[2] + s[3]);
}

/// Output t of a triangle of `count` outputs over `len` terms, with x = p1[t + j] and h = p2[j], and conj on p1 for
/// the rising run (`first`), on p2 for the falling one.
template <class T>
T triangleOutput(const T* p1, const T* p2, int64_t len, int64_t count, int64_t t, bool first) {
  const int64_t terms = len - t;
  if constexpr (std::same_as<T, float>) {
    // The falling run rounds the last product of the first output of a block of 4 and of a last pair or three when
    // it has 4i + 1 terms, and sums a last single output in its own way.
    const bool groupHead = (count % 8 >= 4 && t == count / 8 * 8) || (count % 4 >= 2 && t == count / 4 * 4);
    if (!first && groupHead && terms % 4 == 1)
      return triangleByChains(p1, p2, terms, t, [&](int64_t j) { return j == terms - 1; });
    if (!first && count % 4 == 1 && t == count - 1) {
      return triangleByChains(p1, p2, terms, t,
                              [&](int64_t j) { return j < terms / 32 * 32 || (terms % 4 == 1 && j == terms - 1); });
    }
    return triangleByChains(p1, p2, terms, t, [](int64_t) { return false; });
  } else if constexpr (!ComplexElement<T>) {
    T s = 0;
    for (int64_t j = 0; j < terms; ++j) s = s + p1[t + j] * p2[j];
    return s;
  } else {
    T s = {0, 0};
    for (int64_t j = 0; j < terms; ++j) {
      const T x = p1[t + j], h = p2[j];
      if (std::same_as<T, ZepsComplex64f> && len >= 3 && count >= 3) {
        // Whole terms conj(a) * b, a the factor that is conjugated.
        const T a = first ? x : h, b = first ? h : x;
        s = {(a.re * b.re + a.im * b.im) + s.re, (a.re * b.im - a.im * b.re) + s.im};
      } else {
        s.re = (s.re + h.re * x.re) + h.im * x.im;
        s.im = first ? (s.im - h.re * x.im) + h.im * x.re : (s.im + h.re * x.im) - h.im * x.re;
      }
    }
    return s;
  }
}

/// Outputs of the full-overlap lags from lag a on, output t being the sum over j below `terms` of the term of
/// samples[t + j] (or samples[j - t] `backward`) and weights[j]. The run is cut as a kernel that stores aligned vectors
/// cuts it in arrays from zepsMalloc, whose samples and outputs lie at these offsets; float: single outputs, pairs
/// and blocks; double: a head output, passes of four terms and one output alone; complex float: passes of two terms,
/// in one order where samples and outputs are aligned and in another elsewhere and for one output alone.
template <class T>
std::vector<T> fullRunByParts(const T* samples, const T* weights, int64_t terms, int64_t count, bool backward,
                              int64_t samplesOffset, int64_t dstOffset) {
  const auto x = [&](int64_t t, int64_t j) { return backward ? samples[j - t] : samples[t + j]; };
  std::vector<T> y(count);
  if constexpr (std::same_as<T, float>) {
    enum Kind { single, pair, block };
    std::vector<Kind> kinds;
    const auto put = [&](Kind kind, int64_t n) { kinds.insert(kinds.end(), n, kind); };
    const int64_t head = -dstOffset & 3;
    if (!backward) {
      int64_t r = count - 3, h = std::min(head, r);
      if (h > 0) put(single, h), r -= h;
      for (; r >= 16; r -= 16) put(block, 16);
      if (r >= 8) put(block, 8), r -= 8;
      if (r >= 2) put(pair, r / 2 * 2), r %= 2;
      put(single, count - kinds.size());
    } else {
      const int64_t h = std::min(head, count), reserve = std::min(count - h, int64_t{4});
      put(single, h + reserve);
      int64_t r = count - h - reserve;
      for (; r >= 16; r -= 16) put(block, 16);
      if (r >= 8) put(block, 8), r -= 8;
      for (; r >= 2; r -= 2) put(pair, 2);
      put(single, r);
    }
    for (int64_t t = 0; t < count; ++t) {
      float a = 0;
      int64_t j = 0;
      if (kinds[t] == single) {
        for (; j < terms / 8 * 8; ++j) a = a + x(t, j) * weights[j];
      } else if (kinds[t] == block) {
        for (; j + 4 <= terms; j += 4) {
          a = a + std::fma(x(t, j), weights[j], x(t, j + 2) * weights[j + 2]);
          a = a + std::fma(x(t, j + 1), weights[j + 1], x(t, j + 3) * weights[j + 3]);
        }
      }
      for (; j < terms; ++j) a = std::fma(x(t, j), weights[j], a);
      y[t] = a;
    }
  } else if constexpr (std::same_as<T, double>) {
    const bool head = (backward ? dstOffset + count : dstOffset) % 2 != 0, lone = (count - head) % 2 != 0;
    const int64_t headAt = backward ? count - 1 : 0, loneAt = backward ? 0 : count - 1;
    for (int64_t t = 0; t < count; ++t) {
      const auto p = [&](int64_t j) { return x(t, j) * weights[j]; };
      double d = 0;
      int64_t j = 0;
      if (head && t == headAt) {
        double e = 0, o = 0;
        for (; j + 4 <= terms; j += 4) e = (e + p(j)) + p(j + 2), o = (o + p(j + 1)) + p(j + 3);
        if (terms - j >= 2) e = e + p(j), o = o + p(j + 1), j += 2;
        if (j < terms) e = e + p(j);
        y[t] = e + o;
        continue;
      }
      for (; j + 4 <= terms; j += 4) d = ((p(j + 2) + p(j + 1)) + p(j + 3)) + (p(j) + d);
      if (terms - j == 1) d = d + p(j);
      if (terms - j == 2) d = (p(j) + d) + p(j + 1);
      if (terms - j == 3 && lone && t == loneAt) d = ((d + p(j)) + p(j + 1)) + p(j + 2);
      else if (terms - j == 3) d = (p(j + 2) + p(j + 1)) + (p(j) + d);
      y[t] = d;
    }
  } else {
    const bool aligned = backward ? (samplesOffset - (count - 1)) % 2 == 0 && (dstOffset + count - 2) % 2 == 0
                                  : samplesOffset % 2 == 0 && dstOffset % 2 == 0;
    const bool lone = count % 2 != 0;
    for (int64_t t = 0; t < count; ++t) {
      const bool pairOrder = aligned && !(lone && t == (backward ? 0 : count - 1));
      // R with the real part of the weight, S with the imaginary part; the sample is conjugated backward. A product is
      // negated once rounded, which the compiler must not turn into a product of a negated factor.
      const auto negated = [](float product) {
        asm("" : "+x"(product));
        return -product;
      };
      const auto r = [&](int64_t j) {
        const ZepsComplex32f v = x(t, j);
        return std::pair{v.re * weights[j].re, backward ? negated(v.im * weights[j].re) : v.im * weights[j].re};
      };
      const auto s = [&](int64_t j) {
        const ZepsComplex32f v = x(t, j);
        return std::pair{v.im * weights[j].im, backward ? v.re * weights[j].im : negated(v.re * weights[j].im)};
      };
      float d[2] = {0, 0};
      int64_t j = 0;
      for (; j + 2 <= terms; j += 2) {
        const auto [r0re, r0im] = r(j);
        const auto [r1re, r1im] = r(j + 1);
        const auto [s0re, s0im] = s(j);
        const auto [s1re, s1im] = s(j + 1);
        const float r0[] = {r0re, r0im}, r1[] = {r1re, r1im}, s0[] = {s0re, s0im}, s1[] = {s1re, s1im};
        for (int c = 0; c < 2; ++c)
          d[c] = pairOrder ? ((r1[c] + s0[c]) + s1[c]) + (r0[c] + d[c]) : (((r0[c] + r1[c]) + s0[c]) + s1[c]) + d[c];
      }
      if (j < terms) {
        const auto [r0re, r0im] = r(j);
        const auto [s0re, s0im] = s(j);
        d[0] = (d[0] + r0re) + s0re, d[1] = (d[1] + r0im) + s0im;
      }
      y[t] = {d[0], d[1]};
    }
  }
  return y;
}

/// The direct cross-correlation as its kernels sum: a window's part in the rising run by the first triangle, from the
/// part's last lag b downward (p1 = src1 - b, p2 = src2, len1 + b terms at most), and its part in the falling run by
/// the last triangle from the part's first lag a (p1 = src2 + a, p2 = src1, len2 - a terms at most), and its part in
/// the flat run by fullRunByParts; double-precision complex data add the flat run's whole terms in ascending order of
/// src2.
template <class T>
std::vector<std::optional<T>> crossByRuns(const std::vector<T>& a, const std::vector<T>& b, int64_t lowLag, int count) {
  const int64_t len1 = a.size(), len2 = b.size(), shorter = std::min(len1, len2), longer = std::max(len1, len2);
  std::vector<std::optional<T>> lags(count);
  std::vector<int64_t> rising, falling, flat;
  for (int64_t n = 0; n < count; ++n) {
    const int64_t e = lowLag + n + len1 - 1;
    if (e >= 0 && e < shorter - 1) rising.push_back(n);
    if (e >= longer - 1 && e < len1 + len2 - 1) falling.push_back(n);
    if constexpr (!std::same_as<T, ZepsComplex64f>) {
      if (e >= shorter - 1 && e < longer - 1) flat.push_back(n);
    } else {
      if (e < shorter - 1 || e >= longer - 1) continue;
      T s = {0, 0};
      for (int64_t j = 0; j < len2; ++j) {
        const int64_t i = j - (lowLag + n);
        if (i < 0 || i >= len1) continue;
        s = {(a[i].re * b[j].re + a[i].im * b[j].im) + s.re, (a[i].re * b[j].im - a[i].im * b[j].re) + s.im};
      }
      lags[n] = s;
    }
  }
  // Double triangles of seven terms and four outputs or more take the output of the most terms by even and odd terms
  // where it stands apart from pairs of outputs on 16-byte boundaries.
  const auto evenOdd = [](const double* x, const double* h, int64_t terms) {
    double e = 0, o = 0;
    int64_t j = 0;
    for (; j + 4 <= terms; j += 4)
      e = (e + x[j] * h[j]) + x[j + 2] * h[j + 2], o = (o + x[j + 1] * h[j + 1]) + x[j + 3] * h[j + 3];
    if (terms - j >= 2) e = e + x[j] * h[j], o = o + x[j + 1] * h[j + 1], j += 2;
    if (j < terms) e = e + x[j] * h[j];
    return e + o;
  };
  if (!rising.empty()) {
    const int64_t last = lowLag + rising.back(), runCount = rising.size();
    for (int64_t t = 0; t < runCount; ++t)
      lags[rising.back() - t] = triangleOutput(a.data() - last, b.data(), len1 + last, runCount, t, true);
    if constexpr (std::same_as<T, double>) {
      if (len1 + last >= 7 && runCount >= 4 && rising.back() % 2 == 0)
        lags[rising.back()] = evenOdd(a.data() - last, b.data(), len1 + last);
    }
  }
  if constexpr (!std::same_as<T, ZepsComplex64f>) {
    if (!flat.empty()) {
      const int64_t first = lowLag + flat.front(), runCount = flat.size();
      const std::vector<T> sums =
          len1 <= len2 ? fullRunByParts(b.data() + first, a.data(), len1, runCount, false, first, flat[0])
                       : fullRunByParts(a.data() - first, b.data(), len2, runCount, true, -first, flat[0]);
      for (int64_t t = 0; t < runCount; ++t) lags[flat[t]] = sums[t];
    }
  }
  if (!falling.empty()) {
    const int64_t first = lowLag + falling.front(), runCount = falling.size();
    for (int64_t t = 0; t < runCount; ++t)
      lags[falling.front() + t] = triangleOutput(b.data() + first, a.data(), len2 - first, runCount, t, false);
    if constexpr (std::same_as<T, double>) {
      if (len2 - first >= 7 && runCount >= 4 && falling.front() % 2 != 0)
        lags[falling.front()] = evenOdd(b.data() + first, a.data(), len2 - first);
    }
  }
  return lags;
}

TYPED_TEST(Correlation, DirectCrossSumsItsEdgesInTheirOwnOrders) {
  using T = typename TypeParam::Element;
  for (int shorter : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 17, 20, 33, 40})
    for (int longer : {shorter, shorter + 5})
      for (bool shorterFirst : {true, false}) {
        const int len1 = shorterFirst ? shorter : longer, len2 = shorterFirst ? longer : shorter;
        const auto a = noise<T>(len1, 5), b = noise<T>(len2, 6);
        // The falling run begins at lag max(len2 - len1, 0); windows from there end it early.
        const int fallingFrom = std::max(len2 - len1, 0);
        for (auto [lowLag, count] : {std::pair{1 - len1, len1 + len2 - 1},
                                     {-len1 / 2, std::max(1, len1 / 2 + len2 - 3)},
                                     {len2 - 3, 3},
                                     {fallingFrom, 5},
                                     {fallingFrom, 9}}) {
          const Placement place = nextPlacement();
          GuardedArray<T> src1(a, place), src2(b, place), dst(count, place);
          uint8_t buffer[64];
          ASSERT_EQ(TypeParam::crossCorrelate(src1, len1, src2, len2, dst, count, lowLag, AlgorithmDirect, buffer),
                    StatusOk);
          const std::vector<T> actual = dst.values();
          const std::vector<std::optional<T>> expected = crossByRuns(a, b, lowLag, count);
          for (int n = 0; n < count; ++n) {
            if (!expected[n]) continue;
            EXPECT_TRUE(sameBits(std::vector{actual[n]}, std::vector{*expected[n]}))
                << len1 << " by " << len2 << ", lag " << lowLag + n << " of " << lowLag << " + " << count;
          }
        }
      }
}

TYPED_TEST(Correlation, DirectCrossSumsFullOverlapsByTheirPlaceInTheRun) {
  using T = typename TypeParam::Element;
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    for (int shorter : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31})
      for (int more : {1, 2, 3, 4, 5, 19, 20, 43})
        for (bool shorterFirst : {true, false}) {
          const int longer = shorter + more, len1 = shorterFirst ? shorter : longer,
                    len2 = shorterFirst ? longer : shorter;
          const auto a = noise<T>(len1, 7), b = noise<T>(len2, 8);
          // Windows from within the run, and from before it, so that the run starts at every offset in the outputs.
          const int from = shorterFirst ? 0 : -more;
          for (int skip = 0; skip < 4 && skip < more; ++skip)
            for (int lead : {0, 1, 2, 3}) {
              const int lowLag = from + skip - std::min(lead, shorter - 1);
              const int count = std::min(more - skip + 2, len2 - lowLag);
              const Placement place = nextPlacement();
              GuardedArray<T> src1(a, place), src2(b, place), dst(count, place);
              const RoundingMode rounding(mode);
              ASSERT_EQ(TypeParam::crossCorrelate(src1, len1, src2, len2, dst, count, lowLag, AlgorithmDirect, nullptr),
                        StatusOk);
              const std::vector<T> actual = dst.values();
              const std::vector<std::optional<T>> expected = crossByRuns(a, b, lowLag, count);
              for (int n = 0; n < count; ++n) {
                ASSERT_TRUE(expected[n] && sameBits(std::vector{actual[n]}, std::vector{*expected[n]}))
                    << len1 << " by " << len2 << ", lag " << lowLag + n << " of " << lowLag << " + " << count
                    << ", rounding " << mode;
              }
            }
        }
}

TEST(DirectCorrelation, RoundsEachDoubleProductOfAFullOverlap) {
  const double a[] = {1, 1 + 0x1p-30}, b[] = {-(1 + 0x1p-29), 1 + 0x1p-30, 0};
  double lag0 = 1;
  ASSERT_EQ(zepsCrossCorrNorm_64f(a, 2, b, 3, &lag0, 1, 0, AlgorithmDirect, nullptr), StatusOk);
  EXPECT_EQ(lag0, 0);
}

/// p_a ⊕ p_b ⊕ ... of output n, p_k = h[k] * x[n - k]: the first product rounded, the others fused in turn. A tap
/// above n has no sample where x is the start of a signal (`causal`), and is left out.
std::optional<float> fused(const float* h, const float* x, int64_t n, std::initializer_list<int64_t> taps,
                           bool causal = false) {
  std::optional<float> sum;
  for (int64_t k : taps) {
    if (causal && k > n) continue;
    sum = sum ? std::fma(h[k], x[n - k], *sum) : h[k] * x[n - k];
  }
  return sum;
}

/// Outputs whose taps all find samples, x pointing at the sample of output 0: the trees of 5, 7, 11 and 17 taps
/// when the outputs are a multiple of 4; otherwise blocks, then the last (outputs - e) mod 4 + e alone, where e is 1
/// when both counts are multiples of 4. A block output takes the taps from the top, tap k to sum (taps - 1 - k) mod 4,
/// then (a0 + a1) + (a2 + a3) and the lowest taps downward; one alone takes them to lane (taps - 1 - k) mod 8, then
/// ((l0 + l4) + (l2 + l6)) + ((l1 + l5) + (l3 + l7)) and the lowest downward.
std::vector<float> inRangeByTrees(const float* h, int64_t taps, const float* x, int64_t outputs) {
  std::vector<float> y(outputs);
  for (int64_t n = 0; n < outputs; ++n) {
    const auto f = [&](std::initializer_list<int64_t> list) { return *fused(h, x, n, list); };
    const auto tail = [&](float sum, int64_t from) {
      for (int64_t k = from - 1; k >= 0; --k) sum = std::fma(h[k], x[n - k], sum);
      return sum;
    };
    if (outputs % 4 == 0 && taps == 5) y[n] = f({3, 2}) + f({0, 4, 1});
    else if (outputs % 4 == 0 && taps == 7) y[n] = f({0, 1}) + (f({2, 6, 3}) + f({5, 4}));
    else if (outputs % 4 == 0 && taps == 11) y[n] = (f({7, 8}) + f({3, 5})) + ((f({1, 2}) + f({0, 9})) + f({6, 10, 4}));
    else if (outputs % 4 == 0 && taps == 17) {
      const float s1 = f({14, 16}) + f({13, 15}), s2 = f({10, 12}) + f({9, 11}), s3 = f({6, 8}) + f({5, 7}),
                  s4 = f({2, 0}) + f({3, 4});
      y[n] = std::fma(h[1], x[n - 1], s3) + ((s1 + s2) + s4);
    } else {
      const int64_t e = taps % 4 == 0 && outputs % 4 == 0, inBlocks = (outputs - e) / 4 * 4;
      const int64_t width = n < inBlocks ? 4 : 8;
      float a[8] = {};
      for (int64_t k = taps - 1; k >= taps % width; --k) {
        float& sum = a[(taps - 1 - k) % width];
        sum = std::fma(h[k], x[n - k], sum);
      }
      const float whole = width == 4 ? (a[0] + a[1]) + (a[2] + a[3])
                                     : ((a[0] + a[4]) + (a[2] + a[6])) + ((a[1] + a[5]) + (a[3] + a[7]));
      y[n] = tail(whole, taps % width);
    }
  }
  return y;
}

/// The causal part of two vectors of one length, a multiple of 4: with len mod 8 = 4 the first four outputs are
/// (p3 ⊕ p2) + (p0 ⊕ p1); then each block of 8 from o (0 or 4) adds its own group of eight taps as
/// ((p6 ⊕ p7) + (p4 ⊕ p5)) + ((p2 ⊕ p3) + (p0 ⊕ p1)), the lower groups downward, each as its first half and then its
/// second, and with o = 4 taps 0 to 3 as one sum. `swapped` pairs the lower groups' top taps as p7 ⊕ p6.
std::vector<float> equalLengthsByGroups(const float* h, const float* x, int64_t len, bool swapped) {
  std::vector<float> y(len);
  const int64_t o = len % 8;
  const auto f = [&](int64_t n, int64_t a, int64_t b) { return fused(h, x, n, {a, b}, true); };
  for (int64_t n = 0; n < o; ++n) y[n] = *(f(n, 3, 2) + f(n, 0, 1));
  for (int64_t first = o; first < len; first += 8)
    for (int64_t n = first; n < first + 8; ++n) {
      float sum = *((f(n, first + 6, first + 7) + f(n, first + 4, first + 5)) +
                    (f(n, first + 2, first + 3) + f(n, first, first + 1)));
      for (int64_t g = first - 8; g >= o; g -= 8) {
        sum += *((swapped ? f(n, g + 7, g + 6) : f(n, g + 6, g + 7)) + f(n, g + 4, g + 5));
        sum += *(f(n, g + 2, g + 3) + f(n, g, g + 1));
      }
      if (o) sum += *(f(n, 2, 3) + f(n, 0, 1));
      y[n] = sum;
    }
  return y;
}

TEST(BiasedConvolution, SumsInRangeAndEqualLengthsInFixedTrees) {
  for (int taps : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 16, 17, 20, 31})
    for (int outputs : {1, 3, 4, 5, 8, 9, 12, 16, 40, 41}) {
      // The window lies inside the second signal, with a sample to spare at each end.
      const int bias = taps, len2 = bias + outputs + 1;
      const auto h = noise<float>(taps, 7), y = noise<float>(len2, 8);
      const Placement place = nextPlacement();
      GuardedArray<float> src1(h, place), src2(y, place), dst(outputs, place);
      ASSERT_EQ(zepsConvBiased_32f(src1, taps, src2.data() + bias, len2, dst, outputs, bias), StatusOk);
      EXPECT_TRUE(sameBits(dst, inRangeByTrees(h.data(), taps, y.data() + bias, outputs)))
          << taps << " taps, " << outputs << " outputs";
    }
  // An infinity reaches only the outputs whose sums contain it.
  for (int at = 0; at < 24; ++at) {
    std::vector<float> h(12, 2), y(12, 1);
    (at < 12 ? y[at] : h[at - 12]) = INFINITY;
    GuardedArray<float> dst(12);
    ASSERT_EQ(zepsConvBiased_32f(h.data(), 12, y.data(), 12, dst, 12, 0), StatusOk);
    EXPECT_TRUE(agree(dst, exactConvolution(h, y, 0, 12), AlgorithmDirect)) << "infinity at " << at;
  }
  for (int len : {4, 8, 12, 16, 40, 64, 68, 160}) {
    const auto h = noise<float>(len, 7), y = noise<float>(len, 8);
    const Placement place = nextPlacement();
    GuardedArray<float> src1(h, place), src2(y, place), dst(len, place);
    ASSERT_EQ(zepsConvBiased_32f(src1, len, src2, len, dst, len, 0), StatusOk);
    EXPECT_TRUE(sameBits(dst, equalLengthsByGroups(h.data(), y.data(), len, len == 40))) << "length " << len;
  }
}

/// The status of a size query, and what it leaves of -1.
std::pair<int, int> ask(auto query, auto... arguments) {
  int size = -1;
  const ZepsStatus status = query(arguments..., &size);
  return {status, size};
}

using testing::Gt, testing::Pair;
constexpr auto crossSize = zepsCrossCorrNormGetBufferSize;
constexpr auto autoSize = zepsAutoCorrNormGetBufferSize;
constexpr auto convolveSize = zepsConvolveGetBufferSize;

TEST(CorrelationSizes, SwitchToTheFftAtTheThresholds) {
  struct Thresholds {
    int type, cross, self;
  };
  for (auto [type, cross, self] : {Thresholds{DataType32f, 384, 1200},
                                   {DataType32fc, 256, 128},
                                   {DataType64f, 512, 1200},
                                   {DataType64fc, 512, 128}}) {
    // Only the lags with overlap count, weighted by the ratio of the lengths.
    EXPECT_THAT(ask(crossSize, 1000, 2000, 2 * cross + 9, -1009, type, 0x10000), Pair(StatusOk, 0));
    EXPECT_THAT(ask(crossSize, 1000, 2000, 2 * cross, 0, type, 0x10000), Pair(StatusOk, Gt(64)));
    EXPECT_THAT(ask(autoSize, 5000, self - 1, type, AlgorithmAuto), Pair(StatusOk, 64));
    EXPECT_THAT(ask(autoSize, self, 5000, type, AlgorithmAuto), Pair(StatusOk, Gt(64)));
  }
  EXPECT_THAT(ask(convolveSize, 63, 5000, DataType32f, AlgorithmAuto), Pair(StatusOk, 64));
  EXPECT_THAT(ask(convolveSize, 64, 448, DataType32f, AlgorithmAuto), Pair(StatusOk, 64));
  // The specification, the work buffer and two arrays for sections of 256 values.
  constexpr int spec = 9 * 256 + 2048, work = 4 * 256 + 128;
  EXPECT_THAT(ask(convolveSize, 64, 449, DataType32f, AlgorithmAuto), Pair(StatusOk, spec + work + 2 * 256 * 4 + 64));
}

TEST(CorrelationSizes, RefuseBadAndOversizedProblems) {
  EXPECT_EQ(crossSize(0, 1, 1, 0, DataType32f, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(autoSize(0, 1, DataType32f, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(convolveSize(0, 1, DataType32f, 0, nullptr), StatusNullPointer);
  for (int len : {0, INT_MAX}) {
    EXPECT_THAT(ask(crossSize, len, 2, 1, 0, DataType32f, 3), Pair(StatusBadLength, -1));
    EXPECT_THAT(ask(convolveSize, 2, len, DataType32f, 3), Pair(StatusBadLength, -1));
  }
  EXPECT_THAT(ask(autoSize, 1, 0, DataType32f, 3), Pair(StatusBadLength, -1));
  for (int algType : {3, 0x300}) {
    EXPECT_THAT(ask(crossSize, 1, 1, 1, 0, DataType64u, algType), Pair(StatusBadAlgType, -1));
    EXPECT_THAT(ask(autoSize, 1, 1, DataType64u, algType), Pair(StatusBadAlgType, -1));
  }
  EXPECT_THAT(ask(convolveSize, 1, 1, DataType64u, 3), Pair(StatusBadAlgType, -1));
  EXPECT_THAT(ask(crossSize, 1, 1, 1, 0, DataType64u, 0), Pair(StatusBadDataType, 0));
  EXPECT_THAT(ask(autoSize, 1, 1, DataType16s, 0), Pair(StatusBadDataType, 0));
  EXPECT_THAT(ask(convolveSize, 1, 1, DataType32fc, 0), Pair(StatusBadDataType, 0));

  // The first has a transform but too large a buffer, the second has no transform.
  for (int len : {1 << 26, 1 << 30}) {
    EXPECT_THAT(ask(crossSize, len, len, 1, 0, DataType64f, AlgorithmFft), Pair(StatusBadFftOrder, 0));
    EXPECT_THAT(ask(autoSize, len, 1, DataType32fc, AlgorithmFft), Pair(StatusBadFftOrder, 0));
    EXPECT_THAT(ask(convolveSize, len, len, DataType64f, AlgorithmFft), Pair(StatusBadFftOrder, 0));
    GuardedArray<double> x(1);
    GuardedArray<ZepsComplex32f> z(1);
    GuardedArray<uint8_t> buffer(64);
    EXPECT_EQ(zepsCrossCorrNorm_64f(x, len, x, len, x, 1, 0, AlgorithmFft, buffer), StatusBadFftOrder);
    EXPECT_EQ(zepsAutoCorrNorm_32fc(z, len, z, 1, AlgorithmFft, buffer), StatusBadFftOrder);
    EXPECT_EQ(zepsConvolve_64f(x, len, x, len, x, AlgorithmFft, buffer), StatusBadFftOrder);
    EXPECT_TRUE(x.untouched() && z.untouched() && buffer.untouched());
  }
}

TEST(CorrelationArguments, EarlyFailuresWriteNothing) {
  const float x[] = {1, 2};
  GuardedArray<float> dst(3);
  uint8_t buffer[64];
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, 0, nullptr, 2, dst, 3, 0, 0, buffer), StatusNullPointer);
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, 2, x, 2, dst, 0, 0, 3, buffer), StatusBadLength);
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, INT_MAX, x, 2, dst, 3, 0, 3, buffer), StatusBadLength);
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, 2, x, 2, dst, 3, 0, 0x103, buffer), StatusBadAlgType);
  EXPECT_EQ(zepsAutoCorrNorm_32f(x, 0, dst, 3, AlgorithmDirect, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsAutoCorrNorm_32f(x, 0, dst, 3, 3, buffer), StatusBadLength);
  EXPECT_EQ(zepsAutoCorrNorm_32f(x, 2, dst, 3, 3, buffer), StatusBadAlgType);
  EXPECT_EQ(zepsConvolve_32f(x, 0, x, 2, dst, AlgorithmDirect, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsConvolve_32f(x, 2, x, INT_MAX, dst, 3, buffer), StatusBadLength);
  EXPECT_EQ(zepsConvolve_32f(x, 2, x, 2, dst, 3, buffer), StatusBadAlgType);
  EXPECT_EQ(zepsConvBiased_32f(x, 0, nullptr, 2, dst, 3, 0), StatusNullPointer);
  EXPECT_EQ(zepsConvBiased_32f(x, 2, x, 0, dst, 3, 0), StatusBadLength);
  EXPECT_TRUE(dst.untouched());
}

TEST(CorrelationArguments, LateFailuresLeaveWhatWasWritten) {
  using testing::ElementsAre;
  const float x[] = {1, 2};
  float dst[] = {9, 9, 9};
  uint8_t buffer[64];
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, 2, x, 2, dst, 3, 0, AlgorithmFft, nullptr), StatusNullPointer);
  EXPECT_THAT(dst, ElementsAre(9, 9, 0));
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, 2, x, 2, dst, 3, -1, 0x300, nullptr), StatusBadAlgType);
  EXPECT_THAT(dst, ElementsAre(2, 5, 2));
  EXPECT_EQ(zepsAutoCorrNorm_32f(x, 2, dst, 3, 0x300, buffer), StatusBadAlgType);
  EXPECT_THAT(dst, ElementsAre(5, 2, 0));
  EXPECT_EQ(zepsCrossCorrNorm_32f(x, 2, x, 2, dst, 3, 2, 0x300 | AlgorithmFft, nullptr), StatusOk);
  EXPECT_THAT(dst, ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace q3::test
