#include <bit>
#include <cfenv>
#include <optional>

#include "elementwise/unary.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

template <class T>
void expectFollows(Unary<T> function, long double rule(long double), double low, double high) {
  const auto values = uniform<T>(333, low, high);
  const auto [results, status] = function(values);
  EXPECT_LE(worstError(results, mapped(rule, values)), 4);
  EXPECT_EQ(status, StatusOk);
}

template <class T>
void expectElementary(Unary<T> exp, Unary<T> ln, Unary<T> atan) {
  expectFollows(exp, expl, -80, 80);
  expectFollows(ln, logl, 0.001, 100);
  expectFollows(atan, atanl, -20, 20);
  EXPECT_EQ(exp({-800, 800, INFINITY}).status, StatusOverflow);
  EXPECT_EQ(exp({800, -800, 1}).status, StatusUnderflow);
  EXPECT_EQ(ln({1, 0, -1}).status, StatusLogNegative);
  EXPECT_EQ(ln({-1, -0.0, NAN}).status, StatusLogZero);
}

template <class T>
void expectScaledExponentials(Unary<T, int> exp) {
  auto factors = factorsFrom(-40, 40);
  factors.insert(factors.end(), {-47000, -1100, -200, 200, 1100, 47000, 1'000'000});
  for (int factor : factors) {
    const long double logOfScale = factor * std::numbers::ln2_v<long double>;
    std::vector<T> values = {minOf<T>, 0, maxOf<T>};
    for (int offset = -5; offset < 30; ++offset) values.push_back(exactScaled<T>(Int128(logOfScale) + offset, 0));
    // Far out, the reference itself is good for only a few digits, so it keeps to the small results.
    if (std::abs(logOfScale) > 1e4) values.resize(15);
    const auto rule = [=](T x) -> T {
      const long double v = std::abs(logOfScale) < 1e3 ? std::ldexp(expl(x), -factor) : expl(x - logOfScale);
      return std::min<long double>(std::floor(v + 0.5L), maxOf<T>);
    };
    const auto [results, status] = exp(values, factor);
    ASSERT_TRUE(sameBits(results, mapped(rule, values))) << factor;
    ASSERT_EQ(status, StatusOk);
  }
}

/// ln x * 2^-scaleFactor for x >= 1, as the single-precision kernel forms it, one rounding at a time. With x = 2^e m
/// and m within a factor sqrt 2 of 1, that is (s 2^-n) P(s^2) + e (2^-n ln 2) for s = (m - 1) / (m + 1). In a block
/// of eight, s comes from a reciprocal shared with the partner four elements away: ((m - 1) b) (1 / ((m + 1) b)) with
/// b = m' + 1, m' from the partner's magnitude.
long literalLog(int32_t x, int scaleFactor, std::optional<int32_t> partner = {}) {
  const auto single = [](uint32_t bits) { return std::bit_cast<float>(bits); };
  const auto split = [&](int32_t v) {
    const uint32_t bits = std::bit_cast<uint32_t>(float(v)) & 0x7FFFFFFF, fraction = bits & 0x7FFFFF;
    const bool halved = fraction >= 0x3504F2;
    return std::pair{single((halved ? 0x3F000000 : 0x3F800000) | fraction),
                     float(int(bits >> 23) - (halved ? 126 : 127))};
  };
  const float k0 = single(0x3E7353DA), k1 = single(0x3E920CCA), k2 = single(0x3ECCCD95), k3 = single(0x3F2AAAAA);
  const float ln2 = single(0x3F317218), multiplier = std::ldexp(1.0f, -scaleFactor);
  const auto [m, e] = split(x);
  const float b = partner ? split(*partner).first + 1 : 0;
  const float s = partner ? ((m - 1) * b) * (1 / ((m + 1) * b)) : (m - 1) / (m + 1);
  const float z = s * s, p = 2 + z * (k3 + z * (k2 + z * (k1 + z * k0)));
  return std::lrint(std::min(s * multiplier * p + e * (multiplier * ln2), 0x1.fffffep30f));
}

/// The partner of element i in its block of eight, if it is in one: chunks of 256 from the first element, and in a
/// chunk of at least 32 all but the last count % 8 elements.
template <class T>
std::optional<int32_t> partnerOf(const std::vector<T>& values, size_t i) {
  const size_t chunk = i / 256 * 256, count = std::min<size_t>(256, values.size() - chunk), at = i - chunk;
  if (count < 32 || at >= count / 8 * 8) return {};
  return values[at % 8 < 4 ? i + 4 : i - 4];
}

template <class T>
void expectScaledLogarithms(Unary<T, int> ln) {
  auto values = testValues<T>();
  for (int k = 1; k <= 21; ++k) values.insert(values.end(), {T(int(expl(k - 0.5L))), T(int(expl(k - 0.5L)) + 1)});
  const auto logs = mapped([](T x) { return x < 1 ? 0 : logl(x); }, values);
  for (int factor : factorsFrom(-33, 7)) {
    const auto results = ln(values, factor).values;
    for (size_t i = 0; i < values.size(); ++i) {
      double expected = std::min<T>(scaledReal<T>(logs[i], factor), T(std::min<int>(maxOf<T>, 2147483520))), slack = 0;
      if (values[i] < 1) expected = minOf<T>;
      else if (factor > 0 && sizeof(T) == 4) expected = scaledReal<T>(logs[i], 0) >> std::min(factor, 31);
      else if (factor < 0 && expected != maxOf<T>) {
        // Single precision may move a result, but only across a nearby rounding boundary.
        if (expected < 2147483520)
          expected = std::ldexp(logs[i], -std::max(factor, -99)), slack = 0.5 + expected * 0x1p-22;
      }
      if (std::abs(results[i] - expected) > slack) FAIL() << values[i] << " at " << factor << " gives " << results[i];
      // Each of its steps decides the last bit, and so where a result crosses a rounding boundary.
      if (factor < 0 && factor > INT_MIN && values[i] >= 1 &&
          results[i] != std::min<long>(literalLog(values[i], factor, partnerOf(values, i)), maxOf<T>))
        FAIL() << values[i] << " at " << factor << " gives " << results[i] << " in place of the kernel's result";
    }
    std::vector<T> mixed(40, 5);
    EXPECT_EQ(ln(mixed, factor).status, StatusOk);
    mixed[18] = 0, mixed[19] = mixed[39] = -1;
    EXPECT_EQ(ln(mixed, factor).status, StatusLogZero);
    mixed[17] = -3;
    EXPECT_EQ(ln(mixed, factor).status, StatusLogNegative);
  }
}

}  // namespace

TEST(Elementary, FloatingFormsReportTheLastSpecialElement) {
  expectElementary<float>({zepsExp_32f, zepsExp_32f_I}, {zepsLn_32f, zepsLn_32f_I}, {zepsArctan_32f, zepsArctan_32f_I});
  expectElementary<double>({zepsExp_64f, zepsExp_64f_I}, {zepsLn_64f, zepsLn_64f_I},
                           {zepsArctan_64f, zepsArctan_64f_I});
}

TEST(Elementary, CubeRoots) {
  const auto values = uniform<float>(333, -1e6, 1e6);
  EXPECT_LE(worstError(run(zepsCubrt_32f, values).values, mapped(cbrtl, values)), 4);
  std::vector<int32_t> cubes;
  for (int k = -1290; k <= 1290; ++k) cubes.push_back(k * k * k);
  for (int factor : {0, -5}) {
    const auto rule = [=](int32_t x) { return scaledReal<int16_t>(cbrtl(x), factor); };
    EXPECT_TRUE(sameBits(run(zepsCubrt_32s16s_Sfs, cubes, factor).values, mapped(rule, cubes)));
  }
}

TEST(Elementary, IntegerExponentialsFollowTheRuleAtEveryFactor) {
  expectScaledExponentials<int16_t>({zepsExp_16s_Sfs, zepsExp_16s_ISfs});
  expectScaledExponentials<int32_t>({zepsExp_32s_Sfs, zepsExp_32s_ISfs});
}

TEST(Elementary, IntegerExponentialsLeaveTheControlStateAlone) {
  const GuardedArray<int16_t> src16(std::vector<int16_t>{0, 1, 2, 3, -9, 11, 30000, -32768, 7}), dst16(9);
  const GuardedArray<int32_t> src32(std::vector<int32_t>{0, 1, 2, 3, -9, 21, 44, INT_MIN, 7}), dst32(9);
  const auto flagsAfter = [&](uint32_t rounding, int factor) {
    return mxcsrAfter(rounding, [&] {
      zepsExp_16s_Sfs(src16, dst16, 9, factor);
      zepsExp_32s_Sfs(src32, dst32, 9, factor);
      zepsExp_16s_ISfs(dst16, 0, factor);
    });
  };
  for (uint32_t rounding : everyRounding) {
    // The tables need no floating point; beyond them each element's exponential is inexact, and nothing else.
    for (int factor : {-16, -5, -1, 0, 1, 2, 16}) EXPECT_EQ(flagsAfter(rounding, factor), mxcsr::masks | rounding);
    for (int factor : {INT_MIN, -1100, -17, 17, 31, 200, INT_MAX})
      EXPECT_EQ(flagsAfter(rounding, factor) & ~mxcsr::inexactFlag, mxcsr::masks | rounding) << factor;
  }
  EXPECT_EQ(mxcsrAfter(0, [&] { zepsExp_32s_ISfs(dst32, 9, 31); }), mxcsr::masks);
  // A caller who unmasks invalid gets results, not a trap.
  const uint32_t saved = _mm_getcsr();
  _mm_setcsr(mxcsr::masks & ~mxcsr::invalidMask);
  const GuardedArray<int16_t> exps(4);
  const ZepsStatus status = zepsExp_16s_Sfs(src16, exps, 4, 0);
  _mm_setcsr(saved);
  EXPECT_EQ(status, StatusOk);
  EXPECT_THAT(exps.values(), testing::ElementsAre(1, 3, 7, 20));
}

TEST(Elementary, IntegerLogarithmsCompareWithoutFloatingPoint) {
  const GuardedArray<int16_t> src16(std::vector<int16_t>{1, 2, 3, 7, 8, 100, 32767, 0, -3}), dst16(9);
  const GuardedArray<int32_t> src32(std::vector<int32_t>{1, 2, 3, 33, 1000, INT_MAX, 0, -3, 5}), dst32(9);
  for (uint32_t rounding : everyRounding) {
    for (int factor : {-40, -16, -15, -14, 0, 1, 4, 5, 40}) {
      const uint32_t after = mxcsrAfter(rounding, [&] {
        zepsLn_16s_Sfs(src16, dst16, 9, factor);
        if (factor >= 0) zepsLn_32s_Sfs(src32, dst32, 9, factor);
      });
      EXPECT_EQ(after, mxcsr::masks | rounding) << factor;
    }
    mxcsrAfter(rounding, [&] { zepsLn_16s_Sfs(src16, dst16, 9, -14); });
    EXPECT_THAT(dst16.values(), testing::ElementsAre(0, 11357, 18000, 31882, 32767, 32767, 32767, -32768, -32768));
  }
}

TEST(Elementary, IntegerLogarithmsReportTheFirstSpecialElement) {
  expectScaledLogarithms<int16_t>({zepsLn_16s_Sfs, zepsLn_16s_ISfs});
  expectScaledLogarithms<int32_t>({zepsLn_32s_Sfs, zepsLn_32s_ISfs});
  std::fesetround(FE_TOWARDZERO);
  const auto logs = run(zepsLn_16s_Sfs, std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8}, -14).values;
  std::fesetround(FE_TONEAREST);
  EXPECT_THAT(logs, testing::ElementsAre(0, 11357, 18000, 22713, 26369, 29356, 31882, 32767));
}

}  // namespace q3::test
