// Results of the exponential, the logarithm and the hyperbolic functions that are known to the last bit.
#include <numbers>

#include "support/estimates.hpp"
#include "vmath/log_table.hpp"
#include "vmath/worked_values.hpp"

namespace q3::test {
namespace {

using namespace vmath;
using enum Accuracy;

// The float limits come in neighbouring pairs, one argument on each side, so a threshold moved by
// a single float fails. Infinite arguments give their limits without a warning, and a signalling
// NaN comes back quieted with its sign kept.
TEST(Exp, WarnsExactlyBeyondTheNormalRange) {
  for (auto function : {exp<float, low>, exp<float, high>, exp<float, enhanced>}) {
    // Subnormal results are rounded, not flushed: e^-100 is about 3.72e-44, or 26.55 times 2^-149,
    // hence 27 units. The last result above zero belongs to -0x1.9fe368p6, just above ln(2^-150) =
    // -103.97208; the next float down falls under half the smallest subnormal and gives 0.
    expectWorked<float>(function, {{0, 1},
                                   {-0.0f, 1},
                                   {0x1.62e43p6f, inf<float>, StatusOverflow},
                                   {-100, 27 * 0x1p-149f, StatusUnderflow},
                                   {-0x1.9fe368p6f, 0x1p-149f, StatusUnderflow},
                                   {-0x1.9fe36ap6f, 0, StatusUnderflow},
                                   {inf<float>, inf<float>},
                                   {-inf<float>, 0},
                                   {-signallingNan<float>, -quietedNan<float>}});
    EXPECT_EQ(statusAt(function, 0x1.62e42ep6f), StatusOk);
    // The underflow warning follows the result, not the argument's size: ln(2^-126) is about
    // -87.336545, which lies between this argument and the next one. The first still has a normal
    // result, the second a subnormal one.
    EXPECT_EQ(statusAt(function, -0x1.5d589ep6f), StatusOk);
    EXPECT_EQ(statusAt(function, -0x1.5d58ap6f), StatusUnderflow);
  }
  for (auto function : {exp<double, low>, exp<double, high>, exp<double, enhanced>}) {
    // The same limits for doubles: overflow starts past 709.7827, subnormal results past -708.3964
    // = ln(2^-1022), and zero past -745.1332 = ln(2^-1075). A subnormal result must still be the
    // correctly rounded one at every level, as the row for -720 demands.
    expectWorked<double>(function, {{0, 1},
                                    {-0.0, 1},
                                    {0x1.62e42fefa39efp9, nearestTo(expl, 0x1.62e42fefa39efp9)},
                                    {0x1.62e42fefa39fp9, inf<double>, StatusOverflow},
                                    {-0x1.6232bdd7abcd2p9, nearestTo(expl, -0x1.6232bdd7abcd2p9)},
                                    {-0x1.6232bdd7abcd3p9, nearestTo(expl, -0x1.6232bdd7abcd3p9), StatusUnderflow},
                                    {-720, nearestTo(expl, -720.0), StatusUnderflow},
                                    {-0x1.74910d52d3051p9, 0x1p-1074, StatusUnderflow},
                                    {-0x1.74910d52d3052p9, 0, StatusUnderflow},
                                    {inf<double>, inf<double>},
                                    {-inf<double>, 0},
                                    {-signallingNan<double>, -quietedNan<double>}});
  }
}

TEST(Exp, KeepsTheLastBitsOfEachLevel) {
  // Neighbouring floats on either side of 126 ln 2, about 87.336545. -limit is the last negative
  // argument with a normal result, and the rows also try the positive side, where the result stays
  // finite.
  constexpr float limit = 0x1.5d589ep6f, beyond = 0x1.5d58ap6f;
  expectUlpsOff<float>(exp<float, low>, expl, {{1, 1}, {-1, 1}, {limit, 0}, {-limit, 0}, {beyond, 1}});
  expectUlpsOff<float>(exp<float, high>, expl,
                       {{1, 0}, {-1, 0}, {-limit, 0}, {beyond, 0}, {88.5, 0}, {0x1.62e42ep6f, 0}});
  // Large counts are normal at this level, whose bound is relative: 371 ulp at e is 371 * 2^-22 /
  // 2.718, about 3.3e-5, against the 2^-11 (4.9e-4) of errorBound.
  expectUlpsOff<float>(exp<float, enhanced>, expl, {{1, -371}, {-1, 14}, {limit, -4}, {-limit, 2}, {beyond, 1}});
  expectUlpsOff<double>(exp<double, low>, expl, {{1, 1}});
  expectUlpsOff<double>(exp<double, high>, expl, {{1, 0}});
}

template <class T>
void expectLogarithmsOfSpecialValues() {
  using Limits = std::numeric_limits<T>;
  for (auto function : {ln<T, low>, ln<T, high>, ln<T, enhanced>}) {
    // Zero of either sign is a singularity, while anything below it, down to the smallest negative
    // subnormal, is a domain error. A kernel that treated subnormals as zero would confuse the
    // two.
    expectWorked<T>(function, {{1, 0},
                               {0, -inf<T>, StatusSingularity},
                               {-T{0}, -inf<T>, StatusSingularity},
                               {-1, quietNan<T>, StatusDomainError},
                               {-Limits::denorm_min(), quietNan<T>, StatusDomainError},
                               {-inf<T>, quietNan<T>, StatusDomainError},
                               {inf<T>, inf<T>},
                               {-signallingNan<T>, -quietedNan<T>}});
    // Even the enhanced level must hit these to the last bit. The last three arguments are
    // subnormal: their exponent bits are all zero, so the magnitude has to come from the leading
    // bit of the fraction instead.
    expectUlpsOff<T>(function, logl,
                     {{2, 0},
                      {0.5, 0},
                      {Limits::max(), 0},
                      {Limits::min(), 0},
                      {Limits::denorm_min(), 0},
                      {Limits::min() * T(0.7), 0},
                      {Limits::min() - Limits::denorm_min(), 0}});
  }
}

TEST(Ln, GivesTheSpecialValuesAtEveryLevel) {
  expectLogarithmsOfSpecialValues<float>();
  expectLogarithmsOfSpecialValues<double>();
}

TEST(Ln, KeepsTheLastBitsOfEachLevel) {
  constexpr float e = std::numbers::e_v<float>;
  expectUlpsOff<float>(ln<float, low>, logl, {{e, 0}, {0.75, -2}, {10, 0}});
  expectUlpsOff<float>(ln<float, high>, logl, {{e, 1}, {0.75, -1}, {10, 0}});
  expectUlpsOff<float>(ln<float, enhanced>, logl, {{e, 111}, {10, -92}});
  // Next to 1 the series h - h^2/2 gives the answers. For h = 2^-52 it is 2^-52 - 2^-105, which
  // fits in 53 bits. For h = -2^-53 the square adds only 2^-107, a quarter of an ulp, and is
  // rounded away.
  for (auto function : {ln<double, low>, ln<double, high>})
    expectWorked<double>(function, {{1 + 0x1p-52, 0x1p-52 - 0x1p-105}, {1 - 0x1p-53, -0x1p-53}});
}

// The double logarithm takes its table row from the reciprocal estimate. Just above 1 an estimate near the end of
// the promise would pick a row whose logarithm t cancels: the bound holds for every estimate all the same.
TEST(Ln, DoublesKeepTheirBoundWithEveryEstimate) {
  std::vector<double> x = uniform<double>(20'000, 0.5, 2, 1);
  // Adds 80,000 arguments close to 1, on both sides, to the 20,000 spread over the whole range.
  // Here the logarithm is small, so a cancellation costs the most relative accuracy.
  for (double y : uniform<double>(40'000, 0x1p-14, 0x1p-8, 2)) x.insert(x.end(), {1 + y, 1 - y / 2});
  for (Estimates estimates : allowedEstimates()) {
    const auto estimate = [=](__m128 m) {
      alignas(16) float lanes[4];
      _mm_store_ps(lanes, m);
      // The processor's own estimate goes in with the argument, and what estimates.reciprocal
      // returns is what the kernel sees. The instruction promises only a relative error, so
      // processors may differ in the bits they return.
      for (float& lane : lanes) lane = estimates.reciprocal(lane, _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(lane))));
      return _mm_load_ps(lanes);
    };
    double worstLow = 0, worstEnhanced = 0;
    for (double v : x) {
      const long double exact = logl(v);
      // The kernel is called directly, since the public function offers no way to replace the
      // estimate. All lanes hold v, so lane 0 speaks for them all.
      worstLow = std::max(worstLow, errorOf<double>(low, vmath::plainLog<4>(splat(v), estimate)[0], exact));
      worstEnhanced =
          std::max(worstEnhanced, errorOf<double>(enhanced, vmath::plainLog<2>(splat(v), estimate)[0], exact));
    }
    // Checked once per set of estimates, so a failure names the set. The limits are 4 ulp for
    // plainLog<4> and a relative 2^-26 for plainLog<2>.
    EXPECT_LT(worstLow, errorBound<double>(low)) << estimates;
    EXPECT_LT(worstEnhanced, errorBound<double>(enhanced)) << estimates;
  }
}

// Neighbours on either side of ln(2^1025), about 710.4758. e^x alone overflows from 709.7827 on,
// so between the two the kernel has to halve before the exponential grows too large.
constexpr double lastFiniteCosh = 0x1.633ce8fb9f87dp9, firstInfiniteCosh = 0x1.633ce8fb9f87ep9;

TEST(Cosh, GivesTheSpecialValuesAtEveryLevel) {
  for (auto function : {cosh<double, low>, cosh<double, high>, cosh<double, enhanced>}) {
    expectWorked<double>(function, {{-0.0, 1},
                                    {0x1p-1074, 1},
                                    {-707.7001953125, nearestTo(coshl, 707.7001953125)},
                                    {lastFiniteCosh, nearestTo(coshl, lastFiniteCosh)},
                                    {-firstInfiniteCosh, inf<double>, StatusOverflow},
                                    {-inf<double>, inf<double>},
                                    {signallingNan<double>, quietedNan<double>}});
  }
}

// Sinh is odd, so the sign survives in zeros, overflow and infinities. For 2^-1074 a plain e^x -
// e^-x would cancel to 0; the result must be the argument itself. The overflow limit is that of
// cosh, because e^-x no longer counts at this size.
TEST(Sinh, GivesTheSpecialValuesAtEveryLevel) {
  for (auto function : {sinh<double, low>, sinh<double, high>, sinh<double, enhanced>}) {
    expectWorked<double>(function, {{-0.0, -0.0},
                                    {0x1p-1074, 0x1p-1074},
                                    {-707.7001953125, nearestTo(sinhl, -707.7001953125)},
                                    {lastFiniteCosh, nearestTo(sinhl, lastFiniteCosh)},
                                    {-firstInfiniteCosh, -inf<double>, StatusOverflow},
                                    {-inf<double>, -inf<double>},
                                    {signallingNan<double>, quietedNan<double>}});
  }
}

}  // namespace
}  // namespace q3::test
