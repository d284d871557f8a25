/*
 * Compares the zepsSumLn functions bit for bit with a model in scalar code. modelSumLn cuts the
 * input into blocks, hands them to the block function for the element type and adds the results in
 * double. A block function multiplies significands in a fixed lane order, adds exponents as
 * integers and passes both to blockLog, or reports a code for a zero, negative or non-finite
 * element. The rounding mode is shared state: it is set around model and library call alike and
 * put back afterwards.
 */
#include <cfenv>
#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

// A model of the sums of logarithms, one element and one rounding at a time: blocks of 512, a product of
// significands and a sum of exponents for each, and the table-driven logarithm of each block.

enum Code { Ordinary = 0, Zero = 2, Negative = 4, NotFinite = 8 };

struct Outcome {
  Code code = Ordinary;
  double value = 0;
};

double fromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

struct Row {
  double r, high, low;
};

/// r = 1 / (1 + j / 64) to a multiple of 2^-12; -ln r rounded to a double, split at 2^-42, except in four rows.
/// Made before the tests change the rounding mode.
const std::vector<Row> rows = [] {
  std::vector<Row> table;
  for (int j = 0; j <= 64; ++j) {
    const long n = std::lround(4096.0 * 64 / (64 + j));
    const double value = double(std::log(4096.0L / n)), high = std::trunc(value * 0x1p42) * 0x1p-42;
    table.push_back({n / 4096.0, high, value - high});
  }
  table[1] = {table[1].r, fromBits(0x3F8FBEA8B13C0017), fromBits(0x3CDEC927B17E4E08)};
  table[2] = {table[2].r, fromBits(0x3F9F7A9B16780006), fromBits(0x3D242AD9271BE7DD)};
  table[32] = {table[32].r, fromBits(0x3FD9F123F4BF6806), fromBits(0x3D36892015F2401B)};
  table[64] = {0.5, fromBits(0x3FE62E42FEFA37FD), fromBits(0x3D2EF35793C7672E)};
  return table;
}();

// ln(p 2^e) for positive finite p, as t ln 2 - ln r + ln(1 + u), where m is the significand of p
// in [1, 2) and u = m r - 1 is small. The order of operations must stay, since the tests compare
// the last bit.
double blockLog(double p, int64_t e) {
  int exponent;
  const double m = 2 * std::frexp(p, &exponent);
  const int64_t t = exponent - 1 + e;
  // From 2^42 on a double moves in steps of 2^-10, so the sum holds 1024 (m - 1) + 10, rounded in
  // the current mode, in its low bits. Dropping four bits gives j: m = 1.5 gives 522 and row 32,
  // and m just below 2 gives about 1034 and row 64.
  const int j = int((std::bit_cast<uint64_t>(m + fromBits(0x428FFFFFFFFFF814)) & 0x7F0) >> 4);
  const Row table = rows[j], ln2 = rows[64];
  // mHigh keeps 31 fraction bits and r is a multiple of 2^-12, so mHigh * r fits a double and a is
  // exact. Rounding is left to b, the small part of u.
  const double mHigh = fromBits(std::bit_cast<uint64_t>(m) & 0x7FFFFFFFFFE00000), mLow = m - mHigh;
  const double a = mHigh * table.r - 1, b = mLow * table.r, u = b + a;
  // True for j = 0 with t = 0 and for j = 64 with t = -1, the values around 1 from above and
  // below. There the row's logarithm and t ln 2 cancel, and b joins the high part.
  const bool near = 16 * j + 1024 * t == 0;
  const double high = ((table.high + a) + double(t) * ln2.high) + (near ? b : 0);
  const double low = (table.low + double(t) * ln2.low) + (near ? 0 : b);
  const double u2 = u * u, u5 = (u2 * u2) * u;
  // p0 + p1 approximates ln(1 + u) - u: p1 holds the terms from u^2 to u^4, p0 those from u^5 to
  // u^7. The u itself enters through a and b.
  const double p0 =
      ((fromBits(0x3FC24998090DC54A) * u + fromBits(0xBFC555C54DD57D7C)) * u + fromBits(0x3FC9999998867A5E)) * u5;
  const double p1 = ((-0.25 * u + fromBits(0x3FD555555555554F)) * u - 0.5) * u2;
  return ((p0 + p1) + low) + high;
}

/// x = m 2^e with m in [1, 2) for doubles and in [0.5, 1) for floats, subnormals included.
template <class T>
std::pair<T, int> split(T x) {
  int e;
  const T m = std::frexp(x, &e);
  if constexpr (std::same_as<T, double>) return {2 * m, e - 1};
  else return {m, e};
}

/// The minimum instruction's rule: the second operand when either is NaN or both are zeros.
double laneMinimum(double kept, double x) {
  return std::isnan(kept) || std::isnan(x) || (kept == 0 && x == 0) ? x : kept < x ? kept : x;
}

// The sign bit counts for -0.0 and NaNs too. A +0 needs no flag: it stays the minimum of its lane
// unless a negative, a -0.0 or a NaN displaces it, and those are flagged.
bool special(double x) { return std::signbit(x) || !std::isfinite(x); }

Outcome doubleBlock(const double* x, size_t n) {
  // Whole sixteens go into lanes, and eight more if at least nine remain: 25 elements give 24 in
  // lanes and one alone, 24 give 16 and eight alone.
  const size_t vectors = n / 16 * 16 + (n % 16 >= 9 ? 8 : 0);
  // Significands lie below 2, so the product of a block of 512 stays below 2^512 and cannot
  // overflow.
  double a[4] = {1, 1, 1, 1}, b[4] = {1, 1, 1, 1}, lowest[4] = {1, 1, 1, 1};
  const auto m = [&](size_t i) { return split(x[i]).first; };
  size_t i = 0;
  for (; i + 16 <= vectors; i += 16)
    for (int k = 0; k < 4; ++k) {
      a[k] = (m(i + k) * m(i + 4 + k)) * a[k];
      b[k] = (m(i + 8 + k) * m(i + 12 + k)) * b[k];
    }
  if (i < vectors)
    for (int k = 0; k < 4; ++k) a[k] = a[k] * (m(i + k) * m(i + 4 + k));
  int64_t e = 0;
  bool anySpecial = false;
  for (size_t k = 0; k < vectors; ++k) {
    lowest[k % 4] = laneMinimum(lowest[k % 4], x[k]);
    anySpecial |= special(x[k]);
    e += split(x[k]).second;
  }
  double c[4];
  for (int k = 0; k < 4; ++k) c[k] = a[k] * b[k];
  double p = (c[1] * c[3]) * (c[0] * c[2]);
  // An element outside the lanes is tested on the spot and decides before them: with 0 first and
  // -1 ninth among nine elements, the block is Negative.
  for (size_t k = vectors; k < n; ++k) {
    if (std::signbit(x[k])) return {Negative};
    if (x[k] == 0) return {Zero};
    if (!std::isfinite(x[k])) return {NotFinite};
    p *= m(k);
    e += split(x[k]).second;
  }
  // Across lanes a zero is looked for before a negative. anySpecial comes last, for infinities,
  // NaNs and negatives that a later NaN wiped out of their lane's minimum.
  for (double v : lowest)
    if (v == 0 && !std::signbit(v)) return {Zero};
  for (double v : lowest)
    if (std::signbit(v)) return {Negative};
  if (anySpecial) return {NotFinite};
  return {Ordinary, blockLog(p, e)};
}

Outcome floatBlock(const float* src, size_t n, bool paired) {
  const size_t groups = (n + 15) / 16;
  std::vector<float> x(src, src + n);
  // A one splits into 0.5 and exponent 1, which cancel exactly in blockLog, so the padding does
  // not change the logarithm.
  x.resize(16 * groups, 1.0f);
  double p[4] = {1, 1, 1, 1};
  int64_t e = 0;
  int32_t lowest[8], highest[8];
  // Compared as signed integers, the bits sort the kinds: +0 is 0, infinity and positive NaNs lie
  // above 0x7F7FFFFF, the largest finite float, and whatever has its sign bit set is below 0.
  std::fill_n(lowest, 8, 0x7F7FFFFF), std::fill_n(highest, 8, 0x7F7FFFFF);
  for (size_t i = 0; i < x.size(); ++i) {
    lowest[i % 8] = std::min(lowest[i % 8], std::bit_cast<int32_t>(x[i]));
    highest[i % 8] = std::max(highest[i % 8], std::bit_cast<int32_t>(x[i]));
  }
  // A zero shows only in a lane without a negative, whose minimum would hide it. The order of the
  // tests matters: in separate lanes, -1 with infinity is NotFinite and -1 with 0 is Zero.
  if (std::ranges::count(lowest, 0)) return {Zero};
  if (std::ranges::any_of(highest, [](int32_t v) { return v > 0x7F7FFFFF; })) return {NotFinite};
  if (std::ranges::any_of(lowest, [](int32_t v) { return v < 0; })) return {Negative};
  const auto m = [&](size_t i) { return split(x[i]).first; };
  for (size_t g = 0; g < x.size(); g += 16)
    for (int k = 0; k < 4; ++k) {
      if (paired) {
        const float c0 = m(g + k) * m(g + 8 + k), c1 = m(g + 4 + k) * m(g + 12 + k);
        p[k] = (p[k] * double(c0)) * double(c1);
      } else {
        p[k] = p[k] * (double(m(g + k)) * double(m(g + 4 + k)));
        p[k] = p[k] * (double(m(g + 8 + k)) * double(m(g + 12 + k)));
      }
    }
  for (float v : x) e += split(v).second;
  return {Ordinary, blockLog((p[1] * p[3]) * (p[0] * p[2]), e)};
}

/// float(a b) * float(c d), each step rounded.
float fourElementValue(int a, int b, int c, int d) { return float(a * b) * float(c * d); }

Outcome longInt16Block(const int16_t* x, size_t n) {
  float f[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  int lowest[16];
  std::fill_n(lowest, 16, 1);
  int64_t e = 0;
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 16; ++k) lowest[k] = std::min({lowest[k], int{x[i + k]}, int{x[i + 16 + k]}});
    for (int k = 0; k < 8; ++k) {
      const float v = fourElementValue(x[i + 2 * k + 1], x[i + 16 + 2 * k + 1], x[i + 2 * k], x[i + 16 + 2 * k]);
      f[k] *= split(v).first, e += split(v).second;
    }
  }
  double rest = 1;
  // A remainder of 17 to 31 gives up a group of sixteen, with partners 8 apart instead of 16; a
  // remainder of 16 goes one by one. So 145 elements are 128, 16 and 1. Special elements found
  // from here on win over those in lowest.
  if (n - i >= 17) {
    for (int k = 0; k < 8; ++k)
      if (std::min(x[i + k], x[i + 8 + k]) == 0) return {Zero};
    for (int k = 0; k < 16; ++k)
      if (x[i + k] < 0) return {Negative};
    double m[4];
    for (int k = 0; k < 4; ++k) {
      const float v = fourElementValue(x[i + 2 * k + 1], x[i + 8 + 2 * k + 1], x[i + 2 * k], x[i + 8 + 2 * k]);
      m[k] = split(v).first, e += split(v).second;
    }
    rest = (m[1] * m[3]) * (m[0] * m[2]);
    i += 16;
  }
  double d[4];
  for (int k = 0; k < 4; ++k) d[k] = double(f[k]) * double(f[k + 4]);
  double p = ((d[1] * d[3]) * (d[0] * d[2])) * rest;
  for (; i < n; ++i) {
    if (x[i] < 0) return {Negative};
    if (x[i] == 0) return {Zero};
    p *= split(float(x[i])).first, e += split(float(x[i])).second;
  }
  if (std::ranges::count(lowest, 0)) return {Zero};
  if (std::ranges::any_of(lowest, [](int v) { return v < 0; })) return {Negative};
  return {Ordinary, blockLog(p, e)};
}

/// Groups of sixteen, then elements alone, the lane in front rotating by one after each.
Outcome shortInt16Block(const int16_t* x, size_t n) {
  float f[4] = {1, 1, 1, 1};
  int64_t e = 0;
  size_t turn = 0;
  // The first special element in array order decides here, unlike in the other block functions.
  const auto firstSpecial = [&](size_t from, size_t to) -> std::optional<Outcome> {
    for (size_t k = from; k < to; ++k) {
      if (x[k] == 0) return Outcome{Zero};
      if (x[k] < 0) return Outcome{Negative};
    }
    return {};
  };
  const auto alone = [&](int16_t v) {
    f[turn % 4] *= split(float(v)).first, e += split(float(v)).second;
    turn++;
  };
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    if (auto found = firstSpecial(i, i + 16)) return *found;
    for (size_t k = 0; k < 4; ++k) {
      const float v = fourElementValue(x[i + 2 * k + 1], x[i + 8 + 2 * k + 1], x[i + 2 * k], x[i + 8 + 2 * k]);
      f[(turn + k) % 4] *= split(v).first, e += split(v).second;
    }
  }
  if (auto found = firstSpecial(i, n)) return *found;
  for (; i < n; ++i) alone(x[i]);
  // The rotation swaps factors but keeps lanes 0 and 2 paired, and 1 and 3, so the product has the
  // same value for any turn.
  const auto at = [&](size_t position) { return double(f[(turn + position) % 4]); };
  return {Ordinary, blockLog((at(0) * at(2)) * (at(1) * at(3)), e)};
}

/// Not inlined, so that it runs in the mode of the call.
template <class T, class Out>
[[gnu::noinline]] std::pair<ZepsStatus, Out> modelSumLn(const std::vector<T>& x) {
  double total = 0;
  using Limits = std::numeric_limits<Out>;
  for (size_t i = 0; i < x.size();) {
    const size_t left = x.size() - i;
    size_t count = std::min<size_t>(left, 512);
    Outcome block;
    // Integers choose the form by what is left: 600 elements are a long block of 512 and a short
    // one of 88, 700 are two long ones.
    if constexpr (std::same_as<T, double>) block = doubleBlock(&x[i], count);
    else if constexpr (std::same_as<T, float>) block = floatBlock(&x[i], count, std::same_as<Out, float>);
    else if (left <= 127) block = shortInt16Block(&x[i], count = left);
    else block = longInt16Block(&x[i], count);
    // The first block with a special element ends the sum, whatever was added before. The NaN has
    // its sign set for a negative element and clear for a non-finite one.
    if (block.code == Zero) return {StatusLogZero, -Limits::infinity()};
    if (block.code == Negative) return {StatusLogNegative, -Limits::quiet_NaN()};
    if (block.code == NotFinite) return {StatusOk, Limits::quiet_NaN()};
    total += block.value;
    i += count;
  }
  return {StatusOk, Out(total)};
}

/// Positive values of many magnitudes, now and then a subnormal one.
template <class T>
std::vector<T> positive(size_t len, uint64_t seed) {
  return drawn<T>(len, seed, [](auto& engine) -> T {
    const uint64_t bits = engine();
    if constexpr (std::integral<T>) return T(1 + bits % 32767);
    else if (bits % 97 == 0) return std::numeric_limits<T>::denorm_min() * T(1 + bits % 1000);
    else return T(std::ldexp(1.0 + double(bits >> 40) * 0x1p-24, int(bits % 80) - 40));
  });
}

template <class T, class Out>
void expectModel(ZepsStatus sumLn(const T*, int, Out*), const std::vector<T>& x, int offset = 0) {
  const GuardedArray<T> src(x, {offset});
  const auto [status, expected] = modelSumLn<T, Out>(x);
  Out result;
  ASSERT_EQ(sumLn(src, int(x.size()), &result), status);
  ASSERT_EQ(std::bit_cast<UInt<sizeof(Out)>>(result), std::bit_cast<UInt<sizeof(Out)>>(expected))
      << exact(result) << ", expected " << exact(expected);
}

constexpr int roundingModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
constexpr int lengths[] = {1,   2,   7,   8,   9,   15,  16,  17,  24,  25,  31,  32,  33,  48,   49,   100, 127,
                           128, 129, 143, 144, 145, 159, 160, 161, 511, 512, 513, 600, 700, 1024, 1041, 1200};

template <class T, class Out>
void expectModelEverywhere(ZepsStatus sumLn(const T*, int, Out*)) {
  for (int mode : roundingModes)
    for (int len : lengths)
      for (int offset : {-1, 0, 1, 2, 8, 14}) {
        SCOPED_TRACE(testing::Message() << len << " elements at " << offset << ", mode " << mode);
        // Data, model and library call all run in this mode. A failed ASSERT in expectModel leaves
        // only that function, so the mode is still put back.
        std::fesetround(mode);
        expectModel(sumLn, positive<T>(len, len + offset));
        std::fesetround(FE_TONEAREST);
      }
}

}  // namespace

TEST(SumLn, MultipliesBlocksOfSignificandsAsStated) {
  expectModelEverywhere(zepsSumLn_64f);
  expectModelEverywhere(zepsSumLn_32f);
  expectModelEverywhere(zepsSumLn_32f64f);
  expectModelEverywhere(zepsSumLn_16s32f);
}

TEST(SumLn, ShortIntegerBlocksGiveEveryAddressTheAlignedBits) {
  // Taken in other groups, these round otherwise in single precision.
  const std::vector<int16_t> x = {32747, 22196, 2710,  6067,  17821, 24553, 32581, 7730, 11725,
                                  6994,  5408,  11443, 13900, 5073,  7224,  5216,  23257};
  for (int offset : {0, 2, 4, 6, 8, 10, 12, 14, Placement::atPageEnd}) {
    SCOPED_TRACE(testing::Message() << "at " << offset);
    expectModel(zepsSumLn_16s32f, x, offset);
  }
}

TEST(SumLn, TakesEveryRowOfTheBlockLogarithm) {
  // 1 + k / 64 takes row k, except that k = 64 gives a significand of 1 and row 0. Row 64 is
  // reached below at k = 21: 1.330078125 * 1.5 = 1.9951171875, whose index is 1029 / 16, cut to
  // 64.
  for (int k = 0; k <= 64; ++k)
    for (double scale : {1.0, 0x1p-7, 0x1p300}) {
      expectModel(zepsSumLn_64f, {(1 + k / 64.0) * scale});
      expectModel(zepsSumLn_64f, {(1 + k / 64.0 + 0x1p-9) * scale, 1.5});
    }
  // Close to 1 from either side the small part of u is added elsewhere.
  for (double spread : {0x1p-7, 0x1p-20, 0x1p-30, 0x1p-40})
    for (double x : uniform<double>(300, 1 - spread, 1 + spread)) expectModel(zepsSumLn_64f, {x});
  double sum;
  // For 2 the significand is 1 and t is 1, so the result is the sum of row 64's two parts. The
  // double nearest to ln 2 ends in 39EF, three units higher.
  zepsSumLn_64f(std::vector<double>{2}.data(), 1, &sum);
  EXPECT_EQ(std::bit_cast<uint64_t>(sum), 0x3FE62E42FEFA39ECu);
  zepsSumLn_64f(std::vector<double>{1, 1, 1}.data(), 3, &sum);
  EXPECT_EQ(sum, 0);
}

TEST(SumLn, TestsTheSpecialElementsOfABlockInTheStatedOrder) {
  float single;
  double wide;
  const std::vector<float> negativeAndInfinity = {-1, INFINITY}, negativeAndZero = {-1, 0};
  EXPECT_EQ(zepsSumLn_32f(negativeAndInfinity.data(), 2, &single), StatusOk);
  EXPECT_EQ(std::bit_cast<uint32_t>(single), 0x7FC00000u);
  EXPECT_EQ(zepsSumLn_32f(negativeAndZero.data(), 2, &single), StatusLogZero);
  EXPECT_EQ(single, -INFINITY);
  const std::vector<double> zeroThenNegative = {0, 1, 1, 1, 1, 1, 1, 1, -1};
  EXPECT_EQ(zepsSumLn_64f(zeroThenNegative.data(), 9, &wide), StatusLogNegative);
  EXPECT_EQ(std::bit_cast<uint64_t>(wide), 0xFFF8000000000000u);

  // Every kind of special element against every other, in every part of a block, and in later blocks.
  const double specials[] = {0, -0.0, -2, INFINITY, -INFINITY, NAN, -NAN};
  for (int len : {1, 2, 9, 17, 25, 40, 128, 150, 161, 530, 1100}) {
    SCOPED_TRACE(testing::Message() << len << " elements");
    auto d = positive<double>(len, len);
    auto f = positive<float>(len, len);
    auto s = positive<int16_t>(len, len);
    for (double first : specials)
      for (double second : specials)
        for (int at : {0, 1, 5, 8, 16, 17, 40, 520}) {
          if (at >= len) continue;
          const int other = (at * 7 + 3) % len;
          std::vector<double> dd = d;
          std::vector<float> ff = f;
          std::vector<int16_t> ss = s;
          dd[at] = first, dd[other] = second, ff[at] = float(first), ff[other] = float(second);
          // clamp lets a NaN through, and converting one to an integer is undefined, so NaNs are
          // replaced first. INFINITY becomes 0 and -INFINITY becomes -5.
          ss[at] = std::isnan(first) ? 0 : int16_t(std::clamp(first, -5.0, 0.0));
          ss[other] = std::isnan(second) ? -3 : int16_t(std::clamp(second, -5.0, 0.0));
          expectModel(zepsSumLn_64f, dd);
          expectModel(zepsSumLn_32f, ff);
          expectModel(zepsSumLn_32f64f, ff);
          expectModel(zepsSumLn_16s32f, ss);
        }
  }
}

TEST(SumLn, StaysCloseToTheLogarithms) {
  // The two parts of ln 2 lie three units in the last place below it, so the bound grows with the exponents.
  for (int len : {1, 6, 513, 3000}) {
    auto x = uniform<double>(len, 0, 1e5);
    x[len / 2] = 1e-320;
    const auto logs = mapped([](long double v) { return std::log(v); }, x);
    const long double expected = std::reduce(logs.begin(), logs.end());
    double sum;
    ASSERT_EQ(zepsSumLn_64f(GuardedArray<double>(x), len, &sum), StatusOk);
    EXPECT_NEAR(sum, expected, 1e-15 * std::abs(expected) + 1e-300) << len;
  }
  std::vector<float> ones(40, 1);
  double sum;
  zepsSumLn_32f64f(ones.data(), 40, &sum);
  EXPECT_EQ(sum, 0);
  const int16_t integers[] = {2, 3, 4, 5, 6};
  float single;
  zepsSumLn_16s32f(integers, 5, &single);
  EXPECT_FLOAT_EQ(single, std::log(720.0));
}

}  // namespace q3::test
