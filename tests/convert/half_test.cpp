#include "convert/conversion.hpp"
#include "support/fp_status.hpp"
#include "zidezor.h"

static bool useHardware = true;

/// Takes the place of zidezor's answer, so that both paths run.
int ownGetFeature(uint64_t) { return useHardware; }

namespace q3::test {
namespace {

constexpr int sign = 0x8000, infinity = 0x7C00, quiet = 0x0200;

float decoded(ZepsHalf h) {
  const int exponent = h >> 10 & 31, fraction = h & 1023;
  float magnitude = exponent ? std::ldexp(1024 + fraction, exponent - 25) : std::ldexp(fraction, -24);
  if (exponent == 31) magnitude = std::bit_cast<float>(0x7F800000 | (fraction ? fraction | quiet : 0) << 13);
  return h & sign ? -magnitude : magnitude;
}

ZepsHalf encoded(float x, ZepsRoundMode mode) {
  if (std::signbit(x)) return encoded(-x, mode) | sign;
  if (std::isinf(x)) return infinity;
  if (std::isnan(x)) return mode == RoundNear && !useHardware ? 0x7FFF : (std::bit_cast<int>(x) >> 13 & 0x7FFF) | quiet;
  const int exponent = std::max(std::ilogb(x), -14);
  const double units = std::ldexp(double{x}, 10 - exponent);
  const int bits = (exponent + 14) * 1024 + int(mode == RoundNear ? std::nearbyint(units) : units);
  return std::min(bits, mode == RoundNear ? infinity : infinity - 1);
}

class Half : public testing::TestWithParam<bool> {
  void SetUp() override { useHardware = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(WithAndWithoutHardware, Half, testing::Bool());

}  // namespace

TEST_P(Half, WidensExactlyEvenWhenDenormalsAreZero) {
  const auto values = testValues<ZepsHalf>();
  const auto expected = mapped(decoded, values);
  const ScopedMxcsr guard(mxcsr::denormalsAreZero, mxcsr::denormalsAreZero);
  EXPECT_TRUE(converts(zepsConvert_16f32f, values.size(), values, expected));
}

TEST_P(Half, RoundsFloatsAndIntegersOnce) {
  std::vector<float> values = testValues<float>();
  for (int h = 0; h < infinity; ++h) {
    const float tie = h + 1 < infinity ? (decoded(h) + decoded(h + 1)) / 2 : 65520;
    values.insert(values.end(), {decoded(h), std::nextafter(tie, 0.0f), tie, -tie, -std::nextafter(tie, 1e9f)});
  }
  values.push_back(-std::numeric_limits<float>::signaling_NaN());
  for (ZepsRoundMode mode : {0, 1, 3}) {
    const auto rule = [=](float x) { return encoded(x, mode); };
    EXPECT_TRUE(follows(rule, values, zepsConvert_32f16f, mode)) << mode;
    EXPECT_TRUE(follows(rule, testValues<int16_t>(), zepsConvert_16s16f, mode)) << mode;
  }
}

TEST_P(Half, ScalesToIntegers) {
  for (int factor : {INT_MIN, -39, -38, -24, -14, 0, 1, 16, 17, INT_MAX}) {
    for (ZepsRoundMode mode : {RoundZero, RoundNear}) {
      const auto rule = [=, scale = std::ldexp(1.0L, -std::clamp(factor, -200, 200))](ZepsHalf h) {
        return (h & ~sign) > infinity ? 0 : roundedWithin(decoded(h) * scale, mode, -32768, 32767);
      };
      EXPECT_TRUE(follows(rule, testValues<ZepsHalf>(), zepsConvert_16f16s_Sfs, mode, factor)) << factor << ' ' << mode;
    }
  }
}

TEST_P(Half, ScalesToIntegersUnderTheCallersMasks) {
  // -infinity rounds out of range in floating point; 1.5 and 2^-24 leave fractions at both factors.
  const ZepsHalf halves[] = {0xFC00, 0x3E00, 0x0001, 0x7E00};
  int16_t shorts[4];
  for (uint32_t rounding : everyRounding) {
    for (ZepsRoundMode mode : {RoundZero, RoundNear}) {
      const auto converting = [&](int factor) {
        return [=, &shorts] { zepsConvert_16f16s_Sfs(halves, shorts, 4, mode, factor); };
      };
      // The processor's conversion traps where the caller unmasked invalid operations; the software path never does.
      EXPECT_EQ(trapsOnInvalid(rounding, converting(0)), GetParam());
      // From the factor -15 down the halves scale in integers alone: no flag, no trap.
      EXPECT_EQ(mxcsrAfter(rounding, converting(-15)), mxcsr::masks | rounding);
      EXPECT_THAT(shorts, testing::ElementsAre(-32768, 32767, 0, 0));
      EXPECT_FALSE(trapsOnInvalid(rounding, converting(-15)));
    }
  }
}

TEST(HalfArguments, RoundFinIsRefusedLast) {
  const GuardedArray<ZepsHalf> halves(1);
  const GuardedArray<int16_t> integers(1);
  EXPECT_EQ(zepsConvert_16s16f(integers, halves, 1, RoundFin), StatusRoundModeUnsupported);
  EXPECT_EQ(zepsConvert_16f16s_Sfs(halves, integers, 1, RoundFin, 0), StatusRoundModeUnsupported);
  EXPECT_EQ(zepsConvert_16f16s_Sfs(halves, integers, 0, RoundFin, 0), StatusBadLength);
  EXPECT_EQ(zepsConvert_32f16f(nullptr, halves, 0, RoundFin), StatusNullPointer);
  EXPECT_EQ(zepsConvert_16f32f(halves, nullptr, 1), StatusNullPointer);
  EXPECT_TRUE(halves.untouched() && integers.untouched());
}

}  // namespace q3::test
