#include <immintrin.h>

#include <optional>
#include <random>

#include "forms.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

using testing::Each;
using testing::ElementsAre;

const auto ieeeQuotient = [](auto b, auto a) { return a / (b == 0 ? 0 : b); };

template <class T>
std::vector<T> quotients(ZepsStatus (*divide)(const T*, const T*, T*, int), const std::vector<T>& divisors,
                         const std::vector<T>& dividends, ZepsStatus status = StatusOk) {
  const GuardedArray<T> src1(divisors), src2(dividends), dst(divisors.size());
  EXPECT_EQ(divide(src1, src2, dst, dst.size()), status);
  return dst.values();
}

float estimate(float x) { return _mm256_cvtss_f32(_mm256_rcp_ps(_mm256_set1_ps(x))); }

/// The IEEE quotient where the estimate of 1 / b is not a normal number, or the refined quotient of a finite dividend
/// leaves the range.
float mended(float q, float r, float b, float a) {
  return std::isnormal(r) && (std::isfinite(q) || !std::isfinite(a)) ? q : a / b;
}

/// a / b by the estimate and one third-order step, refining the reciprocal first in blocks of 16.
std::vector<float> estimatedQuotients(const std::vector<float>& b, const std::vector<float>& a) {
  std::vector<float> q(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == 0) {
      q[i] = a[i] == 0 || a[i] != a[i] ? std::bit_cast<float>(0x7FBFFFFF) : std::copysign(INFINITY, a[i]);
      continue;
    }
    const float r = estimate(b[i]), e = std::fma(-r, r == 0 ? 0 : b[i], 1.0f);
    const float first = a[i] * r;
    q[i] = i < b.size() / 16 * 16 ? a[i] * std::fma(e, std::fma(e, r, r), r)
           : std::isinf(a[i])     ? first
                                  : std::fma(e, std::fma(e, first, first), first);
    q[i] = mended(q[i], r, b[i], a[i]);
  }
  return q;
}

/// v / x without fused operations: blocks of eight refine r v, and each four with a zero divisor, and the groups of
/// four, two and one at the end, refine r.
std::vector<float> reversedQuotients(const std::vector<float>& x, float v) {
  std::vector<float> q(x.size());
  const auto group = [&](size_t from, size_t count, bool block) {
    const bool zero = std::any_of(&x[from], &x[from + count], [](float d) { return d == 0; });
    for (size_t i = from; i < from + count; ++i) {
      if (zero) {
        q[i] = x[i] == 0 ? (v > 0 ? INFINITY : v < 0 ? -INFINITY : NAN) : x[i] != x[i] ? NAN : v / x[i];
        continue;
      }
      const float r = estimate(x[i]), product = (r == 0 ? 0 : x[i]) * r, e = 1 - product, t = r * v;
      const float stated = block ? t + (e * t + t) * e : v * (r + (e * r + r) * e);
      // An infinite constant keeps the NaN of infinity times an estimate of 0.
      q[i] = r == 0 && std::isinf(v) ? stated : mended(stated, r, x[i], v);
    }
  };
  size_t i = 0;
  for (; i + 8 <= x.size(); i += 8) {
    if (std::any_of(&x[i], &x[i + 8], [](float d) { return d == 0; })) group(i, 4, false), group(i + 4, 4, false);
    else group(i, 8, true);
  }
  for (size_t count = 4; count; count /= 2)
    if (x.size() - i >= count) group(i, count, false), i += count;
  return q;
}

/// Divisors and dividends with zeros, infinities, NaN, subnormal and huge divisors among noise.
template <class T>
std::pair<std::vector<T>, std::vector<T>> divisionData(int len, int seed) {
  auto b = noise<T>(len, seed), a = noise<T>(len, seed + 1);
  const T specials[] = {0,        -T(0),      INFINITY, -INFINITY, NAN, std::numeric_limits<T>::denorm_min(),
                        maxOf<T>, T(0x1p126), 3};
  for (int i = 0; i < len; i += 5) b[i] = specials[(i + seed) % std::size(specials)];
  for (int i = 2; i < len; i += 7) a[i] = specials[(i + seed) % std::size(specials)];
  return {b, a};
}

TEST(RealQuotient, InSinglePrecisionRefinesTheEstimate) {
  EXPECT_TRUE(sameBits(quotients(zepsDiv_32f, {2, 0, -0.0f, 0, 0}, {1, 5, 5, -5, 0}, StatusDivByZeroWarning),
                       {0.5f, INFINITY, INFINITY, -INFINITY, std::bit_cast<float>(0x7FBFFFFF)}));
  EXPECT_THAT(quotients(zepsDiv_32f, std::vector(40, 2.0f), std::vector(40, INFINITY)), Each(INFINITY));
  // The estimate of a subnormal divisor is infinite, and that of a huge one 0: they get the IEEE quotient.
  EXPECT_THAT(quotients(zepsDiv_32f, {1e38f, 1e-40f}, {1e38f, 1e-40f}), Each(1));
  for (int seed : {1, 3})
    for (const auto [len, placement] : everyShape()) {
      const auto [b, a] = divisionData<float>(len, seed);
      const auto expected = estimatedQuotients(b, a);
      const ZepsStatus status = std::ranges::count(b, 0) ? StatusDivByZeroWarning : StatusOk;
      const GuardedArray<float> src1(b, placement), src2(a, placement), dst(len, placement), srcDst(a, placement);
      ASSERT_EQ(zepsDiv_32f(src1, src2, dst, len), status);
      ASSERT_EQ(zepsDiv_32f_I(src1, srcDst, len), status);
      ASSERT_TRUE(sameBits(dst, expected)) << len;
      ASSERT_TRUE(sameBits(srcDst, expected)) << len;
    }
}

TEST(RealQuotient, OfAConstantRefinesTheEstimateInGroups) {
  const std::vector<float> x = {0, -0.0f, 4};
  EXPECT_TRUE(sameBits(mapped([&](float v) { return result(zepsDivCRev_32f, x[0], v); }, std::vector{1.0f, -2.0f}),
                       {INFINITY, -INFINITY}));
  const GuardedArray<float> src(x), dst(3);
  ASSERT_EQ(zepsDivCRev_32f(src, 1, dst, 3), StatusDivByZeroWarning);
  EXPECT_TRUE(sameBits(dst, {INFINITY, INFINITY, 0.25f}));
  const auto infinityOver = [](float x) { return bits(result(zepsDivCRev_32f, x, INFINITY)); };
  EXPECT_THAT(mapped(infinityOver, std::vector{0x1p126f, -3e38f, 0x1p125f}),
              ElementsAre(0xFFC00000, 0xFFC00000, 0x7F800000));
  for (int seed : {1, 3})
    for (float v : {1.0f, -0.7f, 3e38f, 0.0f, NAN, INFINITY, -INFINITY})
      for (const auto [len, placement] : everyShape()) {
        const auto x = divisionData<float>(len, seed).first;
        const auto expected = reversedQuotients(x, v);
        const ZepsStatus status = std::ranges::count(x, 0) ? StatusDivByZeroWarning : StatusOk;
        const GuardedArray<float> src(x, placement), dst(len, placement), srcDst(x, placement);
        ASSERT_EQ(zepsDivCRev_32f(src, v, dst, len), status);
        ASSERT_EQ(zepsDivCRev_32f_I(v, srcDst, len), status);
        ASSERT_TRUE(sameBits(dst, expected)) << len << ", " << v;
        ASSERT_TRUE(sameBits(srcDst, expected)) << len << ", " << v;
      }
}

TEST(RealQuotient, ZeroByZeroHasFixedBits) {
  EXPECT_EQ(bits(result(zepsDiv_32f, 0, 0)), 0x7FBFFFFF);
  EXPECT_EQ(bits(result(zepsDiv_32f, -0.0f, NAN)), 0x7FBFFFFF);
  EXPECT_EQ(bits(result(zepsDivCRev_32f, 0, 0)), 0x7FC00000);
  const auto grouped = quotients(zepsDiv_64f, std::vector(9, 0.0), std::vector(9, -0.0), StatusDivByZeroWarning);
  EXPECT_EQ(bits(grouped[7]), 0xFFF8000000000000);
  EXPECT_EQ(bits(grouped[8]), 0x7FF8000000000000);
}

/// The stated steps of a group of eight divisors x: in lane k, near = x_k x_k+4 and far = x_k+2 x_k+6, their product
/// and its reciprocal, and from these the reciprocal c_j of each divisor. `shared` says whether both products are
/// normal; otherwise only the products are formed.
struct GroupSteps {
  double near[2], far[2], product[2], inverse[2], c[8];
  bool shared;
};

/// Classes of doubles by their bits, as comparisons would raise flags: denormal for a subnormal, invalid for NaN.
uint64_t magnitude(double x) { return bits(x) & ~bits(-0.0); }
bool finite(double x) { return magnitude(x) < bits(HUGE_VAL); }
bool normal(double x) { return finite(x) && magnitude(x) >= bits(DBL_MIN); }

GroupSteps groupSteps(const double* x) {
  GroupSteps steps{};
  for (int k = 0; k < 2; ++k) {
    steps.near[k] = x[k] * x[k + 4], steps.far[k] = x[k + 2] * x[k + 6];
    steps.product[k] = steps.near[k] * steps.far[k];
  }
  steps.shared = normal(steps.product[0]) && normal(steps.product[1]);
  for (int k = 0; k < 2 && steps.shared; ++k) {
    steps.inverse[k] = 1 / steps.product[k];
    const double nearInverse = steps.far[k] * steps.inverse[k], farInverse = steps.near[k] * steps.inverse[k];
    steps.c[k] = x[k + 4] * nearInverse, steps.c[k + 4] = x[k] * nearInverse;
    steps.c[k + 2] = x[k + 6] * farInverse, steps.c[k + 6] = x[k + 2] * farInverse;
  }
  return steps;
}

/// The product c a coarsened to a multiple of four units, or the IEEE quotient at the two largest finite magnitudes,
/// which coarsening would take to infinity, and where a product of finite factors overflows.
double sharedQuotient(double c, double b, double a) {
  const double product = c * a;
  const bool nan = magnitude(a) > bits(HUGE_VAL), overflows = !finite(product) && finite(c) && finite(a);
  const double coarse = std::bit_cast<double>((bits(product) + (nan ? 0 : 2)) & ~uint64_t{3});
  return overflows || (finite(product) && !finite(coarse)) ? a / b : coarse;
}

/// a / b in groups of eight from the first element where the two lane products of their divisors are normal, and
/// the IEEE quotient elsewhere.
std::vector<double> groupedQuotients(const std::vector<double>& b, const std::vector<double>& a) {
  const auto alone = [](double x, double y, bool grouped) {
    if (x != 0) return y / x;
    if (y == 0 || y != y) return grouped ? std::bit_cast<double>(bits(y) | bits(quietNan<double>)) : quietNan<double>;
    return std::copysign(INFINITY, y);
  };
  std::vector<double> q(b.size());
  for (size_t i = 0; i < b.size(); ++i) q[i] = alone(b[i], a[i], i < b.size() / 8 * 8);
  for (size_t i = 0; i + 8 <= b.size(); i += 8) {
    const GroupSteps steps = groupSteps(&b[i]);
    for (int j = 0; j < 8 && steps.shared; ++j) q[i + j] = sharedQuotient(steps.c[j], b[i + j], a[i + j]);
  }
  return q;
}

TEST(RealQuotient, GroupsOfEightDoublesShareTheirDivisions) {
  const auto reciprocals = quotients(zepsDiv_64f, {1, 2, 3, 4, 5, 6, 7, 8, 3}, std::vector(9, 1.0));
  EXPECT_THAT(
      mapped(bits<double>, reciprocals),
      ElementsAre(0x3FF0000000000000, 0x3FE0000000000000, 0x3FD5555555555558, 0x3FD0000000000000, 0x3FC999999999999C,
                  0x3FC5555555555554, 0x3FC2492492492494, 0x3FC0000000000000, 0x3FD5555555555555));
  EXPECT_THAT(quotients(zepsDiv_64f, std::vector(8, 10.0), std::vector(8, 3.0)), Each(0.30000000000000004));
  for (int seed : {1, 3})
    for (const auto [len, placement] : everyShape()) {
      auto [b, a] = divisionData<double>(len, seed);
      // Groups of ordinary divisors, with NaN, infinite and the largest dividends among them.
      if (seed == 3)
        std::replace_if(
            b.begin(), b.end(), [](double x) { return !std::isnormal(x); }, 0.75);
      for (int i = 4; i < len; i += 11) a[i] = std::bit_cast<double>(0x7FEFFFFFFFFFFFFE) * (i % 2 ? 0.75 : -0.75);
      const auto q = groupedQuotients(b, a);
      const ZepsStatus status = std::ranges::count(b, 0) ? StatusDivByZeroWarning : StatusOk;
      const GuardedArray<double> src1(b, placement), src2(a, placement), dst(len, placement), srcDst(a, placement);
      ASSERT_EQ(zepsDiv_64f(src1, src2, dst, len), status);
      ASSERT_EQ(zepsDiv_64f_I(src1, srcDst, len), status);
      ASSERT_TRUE(sameBits(dst, q)) << len;
      ASSERT_TRUE(sameBits(srcDst, q)) << len;
    }
}

TEST(RealQuotient, AGroupWhoseDivisorsMultiplyOutOfTheNormalRangeGetsIeeeQuotients) {
  const auto expectIeee = [](const std::vector<double>& b, const std::vector<double>& a) {
    const ZepsStatus status = std::ranges::count(b, 0) ? StatusDivByZeroWarning : StatusOk;
    EXPECT_TRUE(sameBits(quotients(zepsDiv_64f, b, a, status), mapped(ieeeQuotient, b, a)));
  };
  const std::vector ones(8, 1.0), threes(8, 3.0);
  const auto with = [](std::vector<double> values, int i, double value) { return values[i] = value, values; };
  expectIeee({1e-160, 1, 1e-150, 1, 1e-160, 1, 1e-10, 1}, ones);
  expectIeee({1, 1e160, 1, 1e150, 1, 1e-10, 1, 1e10}, threes);
  for (int i = 0; i < 8; ++i)
    for (double divisor : {0.0, 1e-310, -1e307, HUGE_VAL, double(NAN)}) expectIeee(with(threes, i, divisor), ones);
}

/// Units in the last place between two doubles of one sign.
int64_t unitsApart(double x, double y) { return std::abs(int64_t(bits(std::abs(x)) - bits(std::abs(y)))); }

/// A product on the way may leave the range although the lane products stay normal, and take a shared reciprocal far
/// from the true one. The elements whose quotients that leaves off divide; the others keep the shared quotients.
TEST(RealQuotient, AStrayReciprocalDividesOnlyTheQuotientsItPutsOff) {
  const double subnormal = 0x0.00000002df06ep-1022;
  const std::vector<double> beyondSubnormal = {3, 0x1.8p+300, 5, 1.25, 7, subnormal, 0x1.3p-2, 0x1.1p+3};
  const struct {
    std::vector<double> divisors, dividends;
    std::vector<int> divided;
  } cases[] = {
      // The reciprocal of the subnormal divisor overflows, as its quotient does.
      {beyondSubnormal,
       {0x1.5555p+10, 0x1.3p+597, 0x1.77p-310, 0x1.9abcdef012345p-40, -0x1.fedcba9876543p+100, 0x1.0a21a201f6888p+629,
        0x1.23456789abcdep-43, 0x1.1111111111111p-802},
       {}},
      // Zero times that infinite reciprocal.
      {beyondSubnormal, {1, 2, 3, 4, 5, -0.0, 7, 8}, {5}},
      {{1e-160, 1, 1e150, 1, 1e-160, 1, 1e150, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 4}},
      {{0x1p-1032, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10}, {3 * 0x1p-1032, 1, 1, 1, 1, 1, 1, 1}, {0}},
  };
  // Each case alone, and all of them in one array, beside an ordinary group and before three last elements.
  std::vector<std::vector<double>> divisors, dividends;
  std::vector<std::vector<int>> divided;
  std::vector<double> allDivisors, allDividends;
  std::vector<int> dividedInAll;
  const auto add = [&](const std::vector<double>& x, const std::vector<double>& y, const std::vector<int>& mended) {
    for (int i : mended) dividedInAll.push_back(allDivisors.size() + i);
    allDivisors.insert(allDivisors.end(), x.begin(), x.end());
    allDividends.insert(allDividends.end(), y.begin(), y.end());
  };
  for (const auto& [x, y, mended] : cases) {
    divisors.push_back(x), dividends.push_back(y), divided.push_back(mended);
    add(x, y, mended);
    if (divisors.size() == 2) add({1, 2, 3, 4, 5, 6, 7, 8}, std::vector(8, 3.0), {});
  }
  add({3, 5, 7}, {1, 1, 1}, {});
  divisors.push_back(allDivisors), dividends.push_back(allDividends), divided.push_back(dividedInAll);
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO})
    for (size_t k = 0; k < divisors.size(); ++k) {
      const RoundingMode rounding(mode);
      const std::vector<double>&b = divisors[k], &a = dividends[k];
      std::vector<double> expected = groupedQuotients(b, a);
      for (int i : divided[k]) expected[i] = a[i] / b[i];
      const int len = b.size();
      for (Placement placement : placements) {
        const GuardedArray<double> src1(b, placement), src2(a, placement), dst(len, placement), srcDst(a, placement);
        const GuardedArray<double> overDivisors(b, placement);
        ASSERT_EQ(zepsDiv_64f(src1, src2, dst, len), StatusOk);
        ASSERT_EQ(zepsDiv_64f_I(src1, srcDst, len), StatusOk);
        // Each group is read before it is written, the divisors too.
        ASSERT_EQ(zepsDiv_64f(overDivisors, src2, overDivisors, len), StatusOk);
        EXPECT_TRUE(sameBits(dst, expected)) << "mode " << mode << ", case " << k;
        EXPECT_TRUE(sameBits(srcDst, expected)) << "mode " << mode << ", case " << k;
        EXPECT_TRUE(sameBits(overDivisors, expected)) << "mode " << mode << ", case " << k;
      }
    }
}

/// Groups of divisors from most of the range, whose products often leave it, and normal quotients: a quotient within
/// four units of the IEEE one is kept, and one that is infinite or NaN where the IEEE one is finite, or far from it,
/// divides.
TEST(RealQuotient, AGroupWithAStrayReciprocalKeepsTheQuotientsThatAreRight) {
  std::mt19937 random(7);
  const auto within = [&random](int exponents) {
    return [&random, exponents] {
      const double x =
          std::ldexp(std::uniform_real_distribution(1.0, 2.0)(random), int(random() % (2 * exponents + 1)) - exponents);
      return random() % 2 ? x : -x;
    };
  };
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    int kept = 0, divided = 0, mixed = 0;
    for (int group = 0; group < 4000; ++group) {
      std::vector<double> b(8), a(8);
      std::ranges::generate(b, within(700));
      std::ranges::generate(a, within(200));
      const auto q = quotients(zepsDiv_64f, b, a), stated = groupedQuotients(b, a);
      int keptHere = 0, dividedHere = 0;
      for (int i = 0; i < 8; ++i) {
        const double ieee = a[i] / b[i];
        const bool off = (!std::isfinite(stated[i]) && std::isfinite(ieee)) || unitsApart(stated[i], ieee) > 32;
        if (sameBits(std::vector{q[i]}, {stated[i]}) && !off) ++keptHere;
        else if (sameBits(std::vector{q[i]}, {ieee}) && unitsApart(stated[i], ieee) > 4) ++dividedHere;
        else ADD_FAILURE() << "group " << group << ", element " << i << ": " << q[i] << " for " << stated[i];
      }
      kept += keptHere, divided += dividedHere, mixed += keptHere && dividedHere;
    }
    EXPECT_GT(kept, 25000) << mode;
    EXPECT_GT(divided, 40) << mode;
    EXPECT_GT(mixed, 20) << mode;
  }
}

/// Div_64f by the stated steps and the mend, with no zero divisor, and the flags of what it keeps: each group's lane
/// products and their reciprocal, the reciprocals c of a group that shares its division (and where a divisor lies
/// beyond 2^+-255, their test against 1 / b), and for each element its shared quotient, or where c strays more than
/// 2^-49 and puts that quotient off (NaN for a dividend that is not, infinite where a / b is finite, more than four
/// units from it), a / b alone. The last elements divide.
/// Each rounding mode, as the C library and the MXCSR name it.
const std::pair<int, uint32_t> modes[] = {{FE_TONEAREST, mxcsr::toNearest},
                                          {FE_DOWNWARD, mxcsr::downward},
                                          {FE_UPWARD, mxcsr::upward},
                                          {FE_TOWARDZERO, mxcsr::towardZero}};

struct Modelled {
  std::vector<double> q;
  uint32_t flags;
};

/// Forms again what Div_64f keeps of the stated steps, and the divisions that replace the others, for their flags.
void replayKept(const std::vector<double>& b, const std::vector<double>& a, const std::vector<bool>& tested,
                const std::vector<bool>& divides) {
  // Each step is formed and stored, so that it raises its flags.
  const auto form = [](double step) { rounded(step); };
  for (size_t i = 0; i < b.size(); i += 8) {
    const bool grouped = i + 8 <= b.size();
    const GroupSteps steps = grouped ? groupSteps(&b[i]) : GroupSteps{};
    for (int k = 0; k < 2 && grouped; ++k) {
      form(steps.near[k]);
      form(steps.far[k]);
      form(steps.product[k]);
      if (steps.shared) form(steps.inverse[k]);
    }
    for (size_t j = 0; j < 8 && i + j < b.size(); ++j) {
      const double x = b[i + j], y = a[i + j];
      if (!steps.shared || divides[i + j]) {
        form(y / x);
        continue;
      }
      form(steps.c[j]);
      if (tested[i]) form(std::fma(steps.c[j], x, -1));
      form(sharedQuotient(steps.c[j], x, y));
    }
  }
}

Modelled modelled(const std::vector<double>& b, const std::vector<double>& a, uint32_t rounding) {
  Modelled model{groupedQuotients(b, a), 0};
  std::vector<bool> tested(b.size()), divides(b.size());
  for (size_t i = 0; i + 8 <= b.size(); i += 8) {
    tested[i] =
        !std::all_of(&b[i], &b[i + 8], [](double x) { return std::abs(x) >= 0x1p-255 && std::abs(x) < 0x1p255; });
    const GroupSteps steps = groupSteps(&b[i]);
    for (int j = 0; j < 8 && steps.shared; ++j) {
      const double x = b[i + j], y = a[i + j], s = model.q[i + j], ieee = y / x;
      const bool strays = !(std::abs(std::fma(steps.c[j], x, -1)) <= 0x1p-49);
      const bool off = y == y && ((!std::isfinite(s) && std::isfinite(ieee)) || unitsApart(s, ieee) > 4);
      if (strays && off) divides[i + j] = true, model.q[i + j] = ieee;
    }
  }
  model.flags = mxcsrAfter(rounding, [&] { replayKept(b, a, tested, divides); }) & mxcsr::flags;
  return model;
}

/// Div_64f and Div_64f_I of a over b as the model gives them: the quotients, the flags, and a trap where invalid is
/// raised and unmasked. Returns the model.
Modelled expectAsModelled(const std::vector<double>& b, const std::vector<double>& a, uint32_t rounding) {
  const Modelled model = modelled(b, a, rounding);
  const int len = b.size();
  const GuardedArray<double> src1(b), src2(a), dst(len), srcDst(a);
  const auto divide = [&] { zepsDiv_64f(src1, src2, dst, len); };
  EXPECT_EQ(mxcsrAfter(rounding, divide) & mxcsr::flags, model.flags) << rounding;
  EXPECT_EQ(trapsOnInvalid(rounding, divide), bool(model.flags & mxcsr::invalidFlag)) << rounding;
  EXPECT_TRUE(sameBits(dst, model.q)) << rounding;
  EXPECT_EQ(mxcsrAfter(rounding, [&] { zepsDiv_64f_I(src1, srcDst, len); }) & mxcsr::flags, model.flags);
  EXPECT_TRUE(sameBits(srcDst, model.q)) << rounding;
  return model;
}

using Cases = std::vector<std::pair<std::vector<double>, std::vector<double>>>;

/// Every case as the model gives it, in each rounding mode. `count` tells how many of a case's elements show what a
/// test looks for; `expect` takes the mode, its MXCSR rounding and their sum, while the mode still holds.
template <class Count, class Expect>
void expectAllAsModelled(const Cases& cases, Count count, Expect expect) {
  for (const auto& [mode, rounding] : modes) {
    const RoundingMode scope(mode);
    int total = 0;
    for (const auto& [b, a] : cases) total += count(b, a, expectAsModelled(b, a, rounding));
    expect(mode, rounding, total);
  }
}

/// The mend divides where a shared reciprocal puts a quotient off, and the shared quotient that it replaces raises
/// no flag: where it is infinity times zero, nothing traps.
TEST(RealQuotient, AMendedQuotientRaisesOnlyTheFlagsOfItsDivision) {
  std::mt19937 random(11);
  const auto power = [&random](int from, int count) {
    return std::ldexp(1 + int(random() % 8) / 8.0, from + int(random() % count)) * (random() % 5 ? 1 : -1);
  };
  Cases cases = {
      {{0x1p-530, 2, 0x1p500, 3, 0x1p-530, 5, 0x1p500, 7}, {0, 1, 1, 1, 1, 1, 1, 1}},
      {{0x1p-530, 2, 0x1p500, 3, 0x1p-530, 5, 0x1p500, 7, 3, 5}, {-0.0, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {{0x1p-1032, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10}, {0, 1, 1, 1, 1, 1, 1, 1}},
  };
  // Groups of tiny, huge and ordinary divisors whose products leave the range on the way, zero dividends among them.
  for (int group = 0; group < 1000; ++group) {
    std::vector<double> b(8), a(8);
    for (int j = 0; j < 8; ++j) {
      const int kind = random() % 4;
      b[j] = kind == 0 ? power(-560, 60) : kind == 1 ? power(470, 60) : kind == 2 ? power(-700, 1400) : power(0, 3);
      a[j] = random() % 4 == 0 ? 0.0 : power(-200, 400);
    }
    cases.emplace_back(b, a);
  }
  expectAllAsModelled(
      cases,
      [](const auto& b, const auto& a, const Modelled& model) { return !sameBits(model.q, groupedQuotients(b, a)); },
      [](int, uint32_t rounding, int mended) { EXPECT_GT(mended, 30) << rounding; });
}

/// A shared product that overflows may stand for a finite quotient a few units below the largest value; there the
/// element divides, and raises what the product and the division raise.
TEST(RealQuotient, ASharedProductThatOverflowsGivesTheFiniteQuotient) {
  Cases cases = {
      {{0x1.999999999999ap-1, -0x1.fffffffffffffp-1, 0x1.0000000000001p-1, -0x1.8p-1, 0x1.3333333333333p-2,
        -0x1.ccccccccccccdp-1, 0x1.3333333333333p-1, -0x1.6666666666666p-1},
       {0x1.9999999999997p+1023, 0x1.ffffffffffffbp+1023, 0x1.ffffffffffffcp+1022, 0x1.7fffffffffffap+1023,
        0x1.333333333332cp+1022, 0x1.cccccccccccc5p+1023, 0x1.333333333332ap+1023, 0x1.6666666666664p+1023}},
  };
  // Quotients within 24 units of the largest value, over divisors below 1, and a few last elements.
  std::mt19937_64 random(5);
  for (int group = 0; group < 400; ++group) {
    std::vector<double> b, a;
    for (int j = 0; j < 8 + group % 3; ++j) {
      const double d = std::uniform_real_distribution(0.25, 1.0)(random);
      b.push_back(random() % 2 ? d : -d);
      a.push_back(std::bit_cast<double>(bits(DBL_MAX) - random() % 24) * d * (random() % 2 ? 1 : -1));
    }
    cases.emplace_back(b, a);
  }
  const auto overflows = [](const auto& b, const auto& a, const Modelled& model) {
    for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(finite(model.q[i]), finite(a[i] / b[i])) << i;
    const GroupSteps steps = groupSteps(b.data());
    int overflowing = 0;
    for (int j = 0; j < 8; ++j) overflowing += !finite(steps.c[j] * a[j]);
    return overflowing;
  };
  expectAllAsModelled(cases, overflows, [&](int mode, uint32_t rounding, int overflowing) {
    if (mode == FE_TONEAREST) {
      EXPECT_EQ(quotients(zepsDiv_64f, cases[0].first, cases[0].second)[7], -0x1.ffffffffffffdp+1023);
    }
    // Rounding toward zero, an overflow stands at the largest value.
    if (mode != FE_TOWARDZERO) {
      EXPECT_GT(overflowing, 20) << rounding;
    }
  });
}

/// A quiet NaN passes through the stated steps without raising invalid, and the tests for the rare lanes, which see
/// it in the quotient, and for a zero divisor beside it raise none either: nothing traps. Nor does a constant divisor
/// that is NaN or infinite.
TEST(RealQuotient, AQuietNanOperandRaisesNoInvalid) {
  for (uint32_t rounding : everyRounding)
    for (int len : {1, 7, 8, 16, 17, 33}) {
      std::vector<float> b(len, 3), a(len, 1);
      a[len / 2] = NAN;
      const GuardedArray<float> src1(b), src2(a), dst(len);
      std::vector<double> doubles(a.begin(), a.end()), threes(len, 3), zeroFirst = threes;
      zeroFirst[0] = 0;
      const GuardedArray<double> doubleSrc1(threes), doubleSrc2(doubles), doubleDst(len), zeroSrc1(zeroFirst);
      const std::function<void()> calls[] = {[&] { zepsDiv_32f(src1, src2, dst, len); },
                                             [&] { zepsDivCRev_32f(src1, NAN, dst, len); },
                                             [&] { zepsDiv_64f(doubleSrc1, doubleSrc2, doubleDst, len); },
                                             [&] { zepsDiv_64f(zeroSrc1, doubleSrc2, doubleDst, len); },
                                             [&] { zepsDivC_32f(src1, NAN, dst, len); },
                                             [&] { zepsDivC_32f(src1, INFINITY, dst, len); },
                                             [&] { zepsDivC_64f(doubleSrc1, NAN, doubleDst, len); },
                                             [&] { zepsDivC_64f(doubleSrc1, INFINITY, doubleDst, len); }};
      for (size_t k = 0; k < std::size(calls); ++k) {
        EXPECT_FALSE(mxcsrAfter(rounding, calls[k]) & mxcsr::invalidFlag) << "call " << k << ", length " << len;
        EXPECT_FALSE(trapsOnInvalid(rounding, calls[k])) << "call " << k << ", length " << len;
      }
    }
}

TEST(RealQuotient, ByAConstantMultipliesByAFiniteReciprocal) {
  const auto expected = [](auto x, auto val) {
    return std::isinf(val) ? 0 : std::isinf(1 / val) ? x / val : x * (1 / val);
  };
  checkForms(expected, zepsDivC_32f, zepsDivC_32f_I, zepsDivC_64f, zepsDivC_64f_I);
  EXPECT_EQ(result(zepsDivC_32f, 1e-40f, 1e-40f), 1);
  EXPECT_EQ(result(zepsDivC_64f, 0, -1e-310), 0);
  EXPECT_EQ(bits(result(zepsDivC_32f, NAN, INFINITY)), 0);
}

/// In a directed mode 1 / val may overflow to the largest finite value, which lies within a unit in the last place of
/// 1 / 2^-1024 (1 / 2^-128 in float) and stands for it, but not for 1 / 2^-1025.
TEST(RealQuotient, ByAConstantMultipliesByTheLargestValueWhereItIsWithinAUnitOfTheReciprocal) {
  const auto check = [](auto divideC, auto val, bool far) {
    using T = decltype(val);
    const std::vector<T> x = {0.3, -0.7, 1.2345, -0x1.fffffp-1, T(1e-30), 2, 0, INFINITY};
    const T reciprocal = 1 / val;
    const auto expected = mapped([&](T y) { return far || std::isinf(reciprocal) ? y / val : y * reciprocal; }, x);
    const GuardedArray<T> src(x), dst(x.size());
    ASSERT_EQ(divideC(src, val, dst, x.size()), StatusOk);
    EXPECT_TRUE(sameBits(dst, expected)) << val;
  };
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    for (int sign : {1, -1}) {
      check(zepsDivC_64f, sign * 0x1p-1024, false), check(zepsDivC_32f, sign * 0x1p-128f, false);
      check(zepsDivC_64f, sign * 0x1p-1025, true), check(zepsDivC_32f, sign * 0x1p-129f, true);
    }
  }
}

template <class T>
struct ComplexQuotient : testing::Test {
  template <class Single, class Double>
  static auto pick(Single single, Double doubled) {
    return std::get<std::same_as<T, ZepsComplex64f>>(std::pair(single, doubled));
  }

  static void expectClose(T actual, T b, T a) {
    const ExactComplex expected = exact(a) / exact(b);
    EXPECT_LE(std::abs(exact(actual) - expected), 5 * std::numeric_limits<Real<T>>::epsilon() * std::abs(expected))
        << exact(a) << " / " << exact(b);
  }

  /// Divisors and dividends whose squared magnitude, its reciprocal, the numerator or the product of two squared
  /// magnitudes leaves the normal range. In the last three one product of a numerator part overflows and the other,
  /// small and of the other sign, brings a directed sum just below the largest finite value.
  static std::vector<std::pair<T, T>> extremes() {
    const Real<T> large = std::sqrt(maxOf<Real<T>>), small = std::sqrt(std::numeric_limits<Real<T>>::min()) / 100;
    const Real<T> pairedOut = std::pow(maxOf<Real<T>>, Real<T>(0.3)), top = maxOf<Real<T>>;
    return {{{9 * large, 0}, {9 * large, 0}}, {{large / 2, large / 2}, {3, -large}},
            {{small, -small}, {2, 3}},        {{4, 3}, {top, 1}},
            {{-3, 0.5}, {-top / 2, 7}},       {{pairedOut, -pairedOut / 3}, {3, -2}},
            {{4, 0x1p-10}, {top, -1}},        {{4, 0x1p-10}, {1, top}},
            {{-4, 0x1p-10}, {top, 1}}};
  }
};
using ComplexTypes = testing::Types<ZepsComplex32f, ZepsComplex64f>;
TYPED_TEST_SUITE(ComplexQuotient, ComplexTypes);

TYPED_TEST(ComplexQuotient, IsCloseInEveryForm) {
  using T = TypeParam;
  for (const auto [len, placement] : everyShape()) {
    const auto b = noise<T>(len, 1), a = noise<T>(len, 2), q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), b, a);
    const GuardedArray<T> divisors(b, placement), inPlace(a, placement), src(a, placement), dst(len, placement);
    ASSERT_EQ(this->pick(zepsDiv_32fc_I, zepsDiv_64fc_I)(divisors, inPlace, len), StatusOk);
    ASSERT_EQ(this->pick(zepsDivC_32fc, zepsDivC_64fc)(src, b[0], dst, len), StatusOk);
    ASSERT_EQ(this->pick(zepsDivC_32fc_I, zepsDivC_64fc_I)(b[0], src, len), StatusOk);
    const auto byConstant = dst.values();
    EXPECT_TRUE(sameBits(inPlace, q));
    EXPECT_TRUE(sameBits(src, byConstant));
    for (int i = 0; i < len; ++i) this->expectClose(q[i], b[i], a[i]), this->expectClose(byConstant[i], b[0], a[i]);
  }
}

/// In a directed mode an overflow gives the largest finite value rather than infinity.
TYPED_TEST(ComplexQuotient, SurvivesOperandsThatLeaveTheRangeInAnyPositionAndMode) {
  using T = TypeParam;
  constexpr int len = 11;
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    for (const auto& [divisor, dividend] : this->extremes()) {
      this->expectClose(result(this->pick(zepsDivC_32fc, zepsDivC_64fc), dividend, divisor), divisor, dividend);
      for (int at = 0; at < len; ++at) {
        auto b = noise<T>(len, 1), a = noise<T>(len, 2);
        b[at] = divisor, a[at] = dividend;
        const auto q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), b, a);
        for (int i = 0; i < len; ++i) this->expectClose(q[i], b[i], a[i]);
      }
      const auto q =
          quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), std::vector(len, divisor), std::vector(len, dividend));
      for (int i = 0; i < len; ++i) this->expectClose(q[i], divisor, dividend);
    }
  }
}

TYPED_TEST(ComplexQuotient, OnlyADivisorWithBothPartsZeroCountsAsZero) {
  using T = TypeParam;
  constexpr int len = 11;
  constexpr auto nan = std::numeric_limits<Real<T>>::quiet_NaN();
  for (T zero : {T{0, 0}, T{-0.0, 0}, T{0, -0.0}}) {
    auto a = noise<T>(len, 2);
    EXPECT_EQ(this->pick(zepsDivC_32fc_I, zepsDivC_64fc_I)(zero, a.data(), len), StatusDivideByZero);
    for (int at = 0; at < len; ++at) {
      auto b = noise<T>(len, 1);
      b[at] = zero;
      const auto q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), b, a, StatusDivByZeroWarning);
      for (int i = 0; i < len; ++i) {
        if (i == at) EXPECT_TRUE(sameBits(std::vector{q[i]}, std::vector{T{nan, nan}}));
        else this->expectClose(q[i], b[i], a[i]);
      }
    }
  }
  // A part whose numerator is NaN keeps it: a NaN dividend part's own, or the default NaN of 0 * infinity.
  const Real<T> payload = std::bit_cast<Real<T>>(this->pick(0x7F812345u, uint64_t{0x7FF0000000012345}));
  // Of the two products, each 0 or NaN, the first that is NaN, as the processor's sum or difference takes it.
  const auto numeratorOr = [](Real<T> x, Real<T> y) { return x != x ? x : y != y ? y : nan; };
  for (T a : {T{payload, 1}, T{1, -payload}, T{INFINITY, 2}, T{3, -INFINITY}, T{payload, INFINITY}}) {
    for (T zero : {T{0, 0}, T{-0.0, -0.0}}) {
      const T expected = {numeratorOr(zero.re * a.re, a.im * zero.im), numeratorOr(zero.re * a.im, zero.im * a.re)};
      const auto q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), {T{1, 2}, zero, zero}, {T{1, 2}, a, a},
                               StatusDivByZeroWarning);
      EXPECT_TRUE(sameBits(std::vector{q[1], q[2]}, std::vector{expected, expected})) << exact(a);
    }
  }
  // Squared magnitudes that vanish in the element's type.
  const Real<T> tiny = this->pick(1e-30f, 1e-200);
  const T divisor = {tiny, tiny}, dividend = {tiny, 0}, half = {0.5, -0.5};
  EXPECT_TRUE(sameBits(quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), {divisor}, {dividend}), {half}));
  EXPECT_TRUE(sameBits(std::vector{result(this->pick(zepsDivC_32fc, zepsDivC_64fc), dividend, divisor)}, {half}));
}

/// Divisors and dividends whose parts range from the least subnormal to the largest finite value, and 0.
TYPED_TEST(ComplexQuotient, IsCloseAtBothEndsOfTheRangeWhereverTheQuotientIsNormal) {
  using T = TypeParam;
  using R = Real<T>;
  using Limits = std::numeric_limits<R>;
  std::vector<R> parts = {0, Limits::denorm_min(), 5 * Limits::denorm_min(), Limits::min() / 3, Limits::max()};
  for (int e = Limits::min_exponent - 2; e < Limits::max_exponent;
       e += (Limits::max_exponent - Limits::min_exponent) / 13)
    parts.push_back(std::ldexp(R(1.3), e));
  std::vector<T> operands;
  for (R re : parts)
    for (R im : parts) operands.insert(operands.end(), {T{re, im}, T{-im, re}});

  // The quotient in long double, where it is finite and normal in the element's type.
  const auto expected = [](T b, T a) -> std::optional<ExactComplex> {
    if (b.re == 0 && b.im == 0) return {};
    const ExactComplex q = exact(a) / exact(b);
    const long double size = std::abs(q);
    return size >= Limits::min() && size <= Limits::max() ? std::optional(q) : std::nullopt;
  };
  const auto close = [](T actual, ExactComplex q) {
    return std::abs(exact(actual) - q) <= 5 * Limits::epsilon() * std::abs(q);
  };
  std::vector<T> divisors, dividends;
  for (T b : operands)
    for (T a : operands) divisors.push_back(b), dividends.push_back(a);
  const auto q = quotients(this->pick(zepsDiv_32fc, zepsDiv_64fc), divisors, dividends, StatusDivByZeroWarning);
  int far = 0;
  for (size_t i = 0; i < q.size(); ++i) {
    const auto e = expected(divisors[i], dividends[i]);
    if (e && !close(q[i], *e) && far++ < 5)
      ADD_FAILURE() << exact(dividends[i]) << " / " << exact(divisors[i]) << " gives " << exact(q[i]);
  }
  EXPECT_EQ(far, 0);

  const GuardedArray<T> src(operands), dst(operands.size());
  for (T b : operands) {
    if (b.re == 0 && b.im == 0) continue;
    ASSERT_EQ(this->pick(zepsDivC_32fc, zepsDivC_64fc)(src, b, dst, dst.size()), StatusOk);
    const auto byConstant = dst.values();
    for (size_t i = 0; i < operands.size(); ++i) {
      const auto e = expected(b, operands[i]);
      if (e && !close(byConstant[i], *e) && far++ < 5)
        ADD_FAILURE() << "by a constant: " << exact(operands[i]) << " / " << exact(b) << " gives "
                      << exact(byConstant[i]);
    }
  }
  EXPECT_EQ(far, 0);
}

TYPED_TEST(ComplexQuotient, ByAConstantMultipliesByTheConjugateOverTheSquaredMagnitude) {
  using T = TypeParam;
  auto a = noise<T>(19, 2), vals = noise<T>(8, 1);
  // Squared magnitudes in the last binade but one and the last, whose reciprocals lose a bit or two.
  vals.push_back({this->pick(1.2e19f, 1.3e154), 0});
  vals.push_back({this->pick(-0x1.3p63f, 0x1.1p511), this->pick(0x1.5p62f, -0x1.7p510)});
  a[3] = {this->pick(1.3e19f, 1.2345), 0.5};
  for (const T val : vals) {
    const Real<T> norm = val.re * val.re + val.im * val.im, reciprocal = 1 / norm;
    const T w = {val.re * reciprocal, -(val.im * reciprocal)};
    const auto expected = mapped(
        [w](T x) {
          return T{std::fma(w.re, x.re, -(w.im * x.im)), std::fma(w.re, x.im, w.im * x.re)};
        },
        a);
    const GuardedArray<T> src(a), dst(a.size());
    ASSERT_EQ(this->pick(zepsDivC_32fc, zepsDivC_64fc)(src, val, dst, a.size()), StatusOk);
    EXPECT_TRUE(sameBits(dst, expected));
  }
}

TEST(ComplexSingleQuotient, RefinesTheEstimateOfTheSquaredMagnitudeOnce) {
  constexpr size_t len = 23;
  auto b = noise<ZepsComplex32f>(len, 1), a = noise<ZepsComplex32f>(len, 2);
  // Tiny dividends whose numerators stay normal, or lose no more than three bits below the normal range.
  b[3] = {0x1.5p10f, -0x1.3p9f}, a[3] = {0x1.234568p-70f, -0x1.9abcdep-71f};
  b[12] = {0x1.1p-20f, 3e-7f}, a[12] = {0x1.8p-100f, 0x1.1p-101f};
  b[9] = {0x1p-20f, 0}, a[9] = {0x1.3c083p-109f, 0x1.666666p-110f};
  // Numerator parts that are finite although their magnitudes add up past the range.
  b[10] = {0.5349783503483541f, 1.359658824160893f}, a[10] = {-1.5e38f, 1.35e38f};
  // Squared magnitudes just below 2^126, where the estimate may already be subnormal, which reads as 0.
  for (size_t i : {5, 6, 7, 15, 16, 20}) b[i] = {0x1.8p62f + i * 0x1p42f, 0x1p61f - i * 0x1p45f};
  b[21] = a[21] = {0x1.fffff0p62f, 0};
  const auto q = quotients(zepsDiv_32fc, b, a);
  for (size_t i = 0; i < len; ++i) {
    const ZepsComplex32f d = b[i], x = a[i];
    const float norm = d.re * d.re + d.im * d.im, re = d.re * x.re + x.im * d.im, im = d.re * x.im - d.im * x.re;
    const float estimate = _mm256_cvtss_f32(_mm256_rcp_ps(_mm256_set1_ps(norm)));
    const float reciprocal = (2 - norm * estimate) * estimate;
    if (std::isnormal(estimate)) {
      EXPECT_TRUE(sameBits(std::vector{q[i]}, std::vector{ZepsComplex32f{re * reciprocal, im * reciprocal}})) << i;
    } else {
      EXPECT_NEAR(std::abs(exact(q[i]) - exact(x) / exact(d)) / std::abs(exact(x) / exact(d)), 0, 0x1p-21) << i;
    }
  }
}

/// a / b = a conj(b) * k: each two neighbours from the first share k_0 = |b_1|^2 / (|b_0|^2 |b_1|^2) where that
/// product is normal; a last element of an odd length, and the elements of a pair whose product is not, or all of
/// them when `alone`, take k = 1 / |b|^2.
std::vector<ZepsComplex64f> pairQuotients(const std::vector<ZepsComplex64f>& b, const std::vector<ZepsComplex64f>& a,
                                          bool alone = false) {
  const auto norms = mapped([](ZepsComplex64f z) { return z.re * z.re + z.im * z.im; }, b);
  std::vector<ZepsComplex64f> q;
  for (size_t i = 0; i < b.size(); ++i) {
    const double other = (i ^ 1) < b.size() ? norms[i ^ 1] : 1, product = norms[i] * other;
    const double k = std::isnormal(product) && !alone ? other * (1 / product) : 1 / norms[i];
    q.push_back({(b[i].re * a[i].re + a[i].im * b[i].im) * k, (b[i].re * a[i].im - b[i].im * a[i].re) * k});
  }
  return q;
}

TEST(ComplexDoubleQuotient, PairsShareTheirDivision) {
  constexpr size_t len = 23;
  auto b = noise<ZepsComplex64f>(len, 1), a = noise<ZepsComplex64f>(len, 2);
  // Tiny dividends whose numerators stay normal, or lose no more than three bits below the normal range.
  b[3] = {0x1.5p10, -0x1.3p9}, a[3] = {0x1.234568p-520, -0x1.9abcdep-521};
  b[12] = {0x1.1p-100, 3e-31}, a[12] = {0x1.8p-600, 0x1.1p-601};
  b[7] = {0x1p-25, 0}, a[7] = {1.2345 * 0x1p-1000, 0.7 * 0x1p-1000};
  // A squared magnitude in the last binade, whose reciprocal is subnormal, with a partner that keeps the product
  // normal and one that does not.
  b[8] = {1.3e154, 0}, a[8] = {1.2345, 0.5};
  b[14] = b[15] = {1.2e154, 3e153}, a[14] = {-7, 0.25};
  // Numerator parts that are finite although their magnitudes add up past the range.
  b[10] = {0.5349783503483541, 1.359658824160893}, a[10] = {-3.8963653286821746e307, 9.572580008199868e307};
  EXPECT_TRUE(sameBits(quotients(zepsDiv_64fc, b, a), pairQuotients(b, a)));
  // Alone, and by a constant.
  const struct {
    ZepsComplex64f divisor, dividend;
    uint64_t re, im;
  } cases[] = {{{1.3e154, 0}, {1.2345, 0.5}, 0x1FF45F224C44BE3A, 0x1FE0807DA982A654},
               {{0.5349783503483541, 1.359658824160893},
                {-3.8963653286821746e307, 9.572580008199868e307},
                0x7FD23A7F0525343F,
                0x7FD15FDE5D3E2F7F},
               {{0x1p-25, 0}, {1.2345 * 0x1p-1000, 0.7 * 0x1p-1000}, 0x0303C083126E9790, 0x02F6666666666660}};
  for (const auto& c : cases) {
    const ZepsComplex64f q = quotients(zepsDiv_64fc, {c.divisor}, {c.dividend})[0];
    EXPECT_THAT(mapped(bits<double>, std::vector{q.re, q.im}), ElementsAre(c.re, c.im));
  }
}

/// In a directed mode a product of two squared magnitudes that overflows stands at the largest finite value, and its
/// pair shares reciprocals as far from the true ones as the true product lies beyond. A part that this puts more than
/// four units in the last place off comes from its element divided alone; the others keep the shared quotients, as
/// does a pair whose product reaches the largest value without overflowing.
TEST(ComplexDoubleQuotient, APairWhoseProductOverflowsToTheLargestValueDividesOnlyThePartsItPutsOff) {
  const ZepsComplex64f first = {0x1p511, 0};  // |first|^2 = 2^1022
  const struct {
    int mode;
    ZepsComplex64f second;
    bool divided;
  } cases[] = {
      // |second|^2 = 4 - 2^-51, and the product is the largest value itself.
      {FE_TONEAREST, {2 - 0x1p-52, 0x1.4p-26}, false},
      {FE_UPWARD, {2 - 0x1p-52, 0}, false},
      // The true product lies a unit or two beyond, and the shared quotients stay within four units.
      {FE_DOWNWARD, {2 - 0x1p-52, 0x1.8p-26}, false},
      {FE_TOWARDZERO, {2 + 0x1p-51, 0}, false},
      // Far beyond.
      {FE_DOWNWARD, {2 + 0x1p-31, 0}, true},
      {FE_TOWARDZERO, {2 + 0x1p-47, 0}, true},
      {FE_DOWNWARD, {0x1p500, 0x1p499}, true},
  };
  const ZepsComplex64f ordinary = {3, -4}, x = {1.2345, -0.6789}, y = {-0.375, 3.25};
  for (const auto& c : cases) {
    const RoundingMode rounding(c.mode);
    // The pair alone, and between an ordinary pair and an ordinary last element.
    const std::pair<std::vector<ZepsComplex64f>, std::vector<ZepsComplex64f>> arrays[] = {
        {{first, c.second}, {x, y}},
        {{ordinary, ordinary, first, c.second, ordinary}, {{-0.25, 0.5}, {7, 1}, x, y, {2, 2}}}};
    for (const auto& [b, a] : arrays) {
      std::vector<ZepsComplex64f> expected = pairQuotients(b, a);
      const size_t at = b.size() == 2 ? 0 : 2;
      const auto alone = pairQuotients(b, a, true);
      if (c.divided) expected[at] = alone[at], expected[at + 1] = alone[at + 1];
      const auto q = quotients(zepsDiv_64fc, b, a);
      EXPECT_TRUE(sameBits(q, expected)) << "mode " << c.mode << ", " << exact(c.second);
      const GuardedArray<ZepsComplex64f> divisors(b), srcDst(a);
      ASSERT_EQ(zepsDiv_64fc_I(divisors, srcDst, b.size()), StatusOk);
      EXPECT_TRUE(sameBits(srcDst, q));
    }
  }
}

TEST(ComplexDoubleQuotient, ALastElementAloneWithANanSquaredMagnitudeGetsTheDefaultNan) {
  const double payload = std::bit_cast<double>(uint64_t{0x7FF0000000012345});
  for (const ZepsComplex64f divisor : {ZepsComplex64f{payload, 1}, ZepsComplex64f{2, -payload}}) {
    const auto q = quotients(zepsDiv_64fc, {{1, 2}, {3, 4}, divisor}, {{1, 2}, {5, 6}, {-payload, 3}});
    EXPECT_THAT(mapped(bits<double>, std::vector{q[2].re, q[2].im}), Each(bits(quietNan<double>)));
  }
}

}  // namespace
}  // namespace q3::test
