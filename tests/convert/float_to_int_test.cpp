#include <functional>

#include "convert/conversion.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr int factors[] = {INT_MIN, -1024, -1023, -1009, -128, -127, -9,   -1,   0,
                           1,       7,     126,   127,   128,  150,  1023, 1075, INT_MAX};

/// Values that the factor turns into ties, bounds and their neighbours, and the type's extremes.
template <class T>
std::vector<T> awkwardValues(int scaleFactor) {
  std::vector<T> values = extremesAndNoise<T>(200);
  for (int bits : {0, 1, 2, 7, 8, 15, 16, 22, 23, 24, 31, 32, 51, 52, 53, 62, 63}) {
    for (T offset : {-1.5, -1.0, -0.5, 0.0, 0.5}) {
      const T x = std::ldexp(std::ldexp(T{1}, bits) + offset, std::clamp(scaleFactor, -2000, 2000));
      for (T near : {std::nextafter(x, T{0}), x, std::nextafter(x, T{infinity})})
        values.insert(values.end(), {near, -near});
    }
  }
  values.push_back(-std::numeric_limits<T>::quiet_NaN());
  return values;
}

/// The multiplier of each family, where it is not simply 2^-scaleFactor.
template <class From, class To>
long double multiplier(int scaleFactor, ZepsRoundMode mode) {
  const auto limited = [=](int low, int high) { return std::ldexp(1.0L, -std::clamp(scaleFactor, low, high)); };
  if (sizeof(To) == 8) return scaleFactor < -1023 ? 0x1p2000L : limited(-1023, 2000);
  if (sizeof(From) == 8) return limited(-1008, 1022);
  if (mode == RoundFin && (sizeof(To) == 1 || std::same_as<To, uint16_t>))
    return scaleFactor < -127 ? maxOf<float> : limited(-127, 2000);
  return scaleFactor >= 127 ? 0x1p-2000L : limited(-127, 127);
}

/// Whether the family's single-precision multiplier is 0, so that an infinity becomes the processor's default NaN,
/// whose sign bit is set.
template <class From, class To>
bool multipliesByZero(int scaleFactor, ZepsRoundMode mode) {
  if (sizeof(From) == 8 || sizeof(To) == 8) return false;
  if (mode == RoundFin && (sizeof(To) == 1 || std::same_as<To, uint16_t>)) return scaleFactor >= 150;
  return scaleFactor >= 127;
}

template <class From, class To, class Length>
void expectRounds(ZepsStatus call(const From*, To*, Length, ZepsRoundMode, int), To nanOtherwise, To nanFin) {
  for (int factor : factors) {
    const auto values = awkwardValues<From>(factor);
    for (ZepsRoundMode mode : allModes) {
      const auto rule = [=, scale = multiplier<From, To>(factor, mode),
                         byZero = multipliesByZero<From, To>(factor, mode)](From x) -> To {
        if (byZero && std::isinf(x)) x = -std::numeric_limits<From>::quiet_NaN();
        if (!std::isnan(x)) return roundedWithin(x * scale, mode, minOf<To>, maxOf<To>);
        if (sizeof(From) == 4 && sizeof(To) == 4 && !std::signbit(x)) return maxOf<To>;
        return mode == RoundFin ? nanFin : nanOtherwise;
      };
      ASSERT_TRUE(follows(rule, values, call, mode, factor)) << "factor " << factor << ", mode " << mode;
    }
  }
}

}  // namespace

TEST(FloatToInteger, RoundsAndSaturates) {
  expectRounds<float, uint8_t>(zepsConvert_32f8u_Sfs, 0, 255);
  expectRounds<float, int8_t>(zepsConvert_32f8s_Sfs, -128, 127);
  expectRounds<float, uint16_t>(zepsConvert_32f16u_Sfs, 0, 0);
  expectRounds<float, int16_t>(zepsConvert_32f16s_Sfs, -32768, -32768);
  expectRounds<float, int32_t>(zepsConvert_32f32s_Sfs, INT32_MIN, INT32_MIN);
  expectRounds<double, uint8_t>(zepsConvert_64f8u_Sfs, 0, 255);
  expectRounds<double, int8_t>(zepsConvert_64f8s_Sfs, -128, 127);
  expectRounds<double, uint16_t>(zepsConvert_64f16u_Sfs, 0, 65535);
  expectRounds<double, int16_t>(zepsConvert_64f16s_Sfs, -32768, 32767);
  expectRounds<double, int32_t>(zepsConvert_64f32s_Sfs, INT32_MIN, INT32_MAX);
  expectRounds<double, int64_t>(zepsConvert_64f64s_Sfs, INT64_MIN, INT64_MIN);
}

TEST(FloatToInteger, PacksInto24Bits) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  for (int factor : factors) {
    const long double scale = factor >= 127 ? 0 : std::ldexp(1.0L, -std::clamp(factor, -127, 127));
    const auto all = awkwardValues<float>(factor);
    for (size_t len : {size_t{1}, size_t{9}, size_t{127}, size_t{128}, size_t{135}, size_t{136}, all.size()}) {
      // Specials in the blocks, on both sides of the tail's edge and at the end.
      std::vector<float> values(all.begin(), all.begin() + len);
      const size_t edge = len - 8 - len % 8;
      for (size_t at : {size_t{0}, len / 2, edge - 1, edge, edge + 1, len - 1})
        if (at < len) values[at] = (at % 3 == 0 ? nan : at % 3 == 1 ? -nan : at % 2 ? infinity : -infinity);
      const auto expected = [&](int low, int high) {
        std::vector<int> results;
        for (size_t i = 0; i < len; ++i) {
          const long double y = std::isinf(values[i]) && scale == 0 ? nan : values[i] * scale;
          const int nanResult = len < 128 ? low : i < edge ? high : 0;
          results.push_back(std::isnan(y) ? nanResult : roundedWithin(y, RoundNear, low, high));
        }
        return triples(results);
      };
      for (const Placement placement : {Placement{Placement::atPageEnd}, Placement{1}}) {
        const GuardedArray<float> src(values, placement);
        const GuardedArray<uint8_t> unsignedDst(3 * len, placement), signedDst(3 * len, placement);
        ASSERT_EQ(zepsConvert_32f24u_Sfs(src, unsignedDst, len, factor), StatusOk);
        ASSERT_EQ(zepsConvert_32f24s_Sfs(src, signedDst, len, factor), StatusOk);
        EXPECT_TRUE(sameBits(unsignedDst, expected(0, 0xFFFFFF))) << factor << ", " << len;
        EXPECT_TRUE(sameBits(signedDst, expected(-0x800000, 0x7FFFFF))) << factor << ", " << len;
      }
    }
  }
}

TEST(FloatToInteger, IgnoresAndPreservesTheCallersControlWord) {
  const float singles[] = {0.49999997f, 2.5f, 3.5f, -2.5f, -0.7f, -infinity, NAN};
  const double doubles[] = {0.49999999999999994, 2.5, 3.5, -2.5, -0.7, -infinity, NAN};
  const std::vector<int> expected[] = {{0, 2, 3, -2, 0}, {0, 2, 4, -2, -1}, {0, 3, 4, -3, -1}};
  for (uint32_t rounding : {mxcsr::toNearest, mxcsr::upward, mxcsr::downward, mxcsr::towardZero}) {
    for (ZepsRoundMode mode : allModes) {
      int8_t bytes[7];
      int32_t words[7];
      int64_t longs[7];
      // Half away from zero into 8s and 32s traps on an invalid element where the caller unmasked that exception.
      const int len = mode == RoundFin ? 5 : 7;
      const uint32_t word = rounding | mxcsr::denormalsAreZero | (mxcsr::masks & ~mxcsr::invalidMask);
      const uint32_t after = withMxcsr(word, mxcsr::controls | mxcsr::flags, [&] {
        zepsConvert_32f8s_Sfs(singles, bytes, len, mode, 0);
        zepsConvert_64f32s_Sfs(doubles, words, len, mode, 0);
        zepsConvert_64f64s_Sfs(doubles, longs, 7, mode, 0);
        return _mm_getcsr();
      });
      EXPECT_EQ(after & (mxcsr::controls | mxcsr::invalidFlag), word);
      EXPECT_EQ(std::vector<int>(bytes, bytes + 5), expected[mode]);
      EXPECT_EQ(std::vector<int>(words, words + 5), expected[mode]);
      EXPECT_EQ(std::vector<int>(longs, longs + 5), expected[mode]);
    }
  }
}

TEST(FloatToInteger, KeepsTheFlagsOfItsFrame) {
  constexpr uint32_t inexact = mxcsr::inexactFlag;
  const float inexactFloats[] = {2.7f, -3.2f}, ties[] = {2.5f, -0.5f}, withNan[] = {2.7f, NAN};
  const double inexactDoubles[] = {2.7, -3.2};
  int16_t shorts[2];
  int32_t words[2];
  // -infinity raises the invalid flag, 1.5 the inexact one.
  const ZepsHalf halves[] = {0xFC00, 0x3E00};
  for (uint32_t rounding : everyRounding) {
    const bool nearest = rounding == mxcsr::toNearest, towardZero = rounding == mxcsr::towardZero;
    const auto flagsAfter = [=](auto call) { return mxcsrAfter(rounding, call) & mxcsr::flags; };
    // Truncation leaves the rounding control alone, and the reloaded word comes only with an invalid flag.
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f16s_Sfs(inexactFloats, shorts, 2, RoundZero, 0); }), inexact);
    EXPECT_EQ(flagsAfter([&] { zepsConvert_64f32s_Sfs(inexactDoubles, words, 2, RoundZero, 0); }), inexact);
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f16s_Sfs(withNan, shorts, 2, RoundZero, 0); }), 0u);
    // Rounding to nearest needs that control, half away from zero in 16s and 32s the one toward zero: a caller with
    // another gets its whole word back.
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f16s_Sfs(inexactFloats, shorts, 2, RoundNear, 0); }),
              nearest ? inexact : 0);
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f32s_Sfs(inexactFloats, words, 2, RoundFin, 0); }),
              towardZero ? inexact : 0);
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f16s_Sfs(ties, shorts, 2, RoundFin, 0); }), 0u);
    EXPECT_THAT(std::vector<int>(shorts, shorts + 2), testing::ElementsAre(3, -1));
    // Floats to 8u, 8s and 16u, and doubles to 32s, round half away from zero one lane at a time under truncation, and
    // give every caller its controls back with the flags raised, unless one is the invalid flag.
    uint8_t unsignedBytes[2];
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f8u_Sfs(inexactFloats, unsignedBytes, 2, RoundFin, 0); }), inexact);
    EXPECT_EQ(flagsAfter([&] { zepsConvert_64f32s_Sfs(inexactDoubles, words, 2, RoundFin, 0); }), inexact);
    EXPECT_EQ(flagsAfter([&] { zepsConvert_32f8u_Sfs(withNan, unsignedBytes, 2, RoundFin, 0); }), 0u);
    EXPECT_THAT(std::vector<int>(unsignedBytes, unsignedBytes + 2), testing::ElementsAre(3, 255));
    // Doubles to at most 16 bits with RoundFin neither read nor change the control register: the flags of an
    // overflowing product stay, and ties go away from zero under every rounding control, with no flag for a NaN.
    const double huge[] = {1e300, -1e300};
    EXPECT_EQ(flagsAfter([&] { zepsConvert_64f16s_Sfs(huge, shorts, 2, RoundFin, -1000); }),
              mxcsr::overflowFlag | inexact);
    EXPECT_THAT(std::vector<int>(shorts, shorts + 2), testing::ElementsAre(32767, -32768));
    const double awkward[] = {2.5, -2.5, 0.49999999999999994, NAN};
    int8_t bytes[4];
    EXPECT_EQ(flagsAfter([&] { zepsConvert_64f8s_Sfs(awkward, bytes, 4, RoundFin, 0); }), 0u);
    EXPECT_THAT(std::vector<int>(bytes, bytes + 4), testing::ElementsAre(3, -3, 0, 127));
    // Halves keep every flag but invalid.
    EXPECT_EQ(flagsAfter([&] { zepsConvert_16f16s_Sfs(halves, shorts, 2, RoundNear, 0); }), inexact);
    EXPECT_THAT(std::vector<int>(shorts, shorts + 2), testing::ElementsAre(-32768, 2));
  }
}

TEST(FloatToInteger, RoundsHalfAwayIntoNarrowTypesUnderTheCallersMasks) {
  // Floats to 8u, 8s and 16u, and doubles to 32s, round half away from zero a lane at a time under the caller's
  // exception masks, so a NaN traps there, and so do floats of 2^31 and more into 16u, which are bounded from below
  // only. The other kernels mask the invalid exception.
  const float floats[] = {2.5f, -0.7f, NAN, -0.7f, 3e9f};
  const double doubles[] = {2.5, -0.7, NAN};
  const float *plain = floats, *withNan = floats + 1, *huge = floats + 3;
  uint8_t unsignedBytes[2];
  int8_t bytes[2];
  uint16_t unsignedShorts[2];
  int16_t shorts[2];
  int32_t words[2];
  const struct {
    std::function<void(const float*)> call;
    bool byLane, trapsOnHuge;
  } singles[] = {
      {[&](const float* x) { zepsConvert_32f8u_Sfs(x, unsignedBytes, 2, RoundFin, 0); }, true, false},
      {[&](const float* x) { zepsConvert_32f8s_Sfs(x, bytes, 2, RoundFin, 0); }, true, false},
      {[&](const float* x) { zepsConvert_32f16u_Sfs(x, unsignedShorts, 2, RoundFin, 0); }, true, true},
      {[&](const float* x) { zepsConvert_32f16s_Sfs(x, shorts, 2, RoundFin, 0); }, false, false},
      {[&](const float* x) { zepsConvert_32f8u_Sfs(x, unsignedBytes, 2, RoundNear, 0); }, false, false},
      {[&](const float* x) { zepsConvert_32f16u_Sfs(x, unsignedShorts, 2, RoundZero, 0); }, false, false},
  };
  const struct {
    std::function<void(const double*)> call;
    bool byLane;
  } fromDoubles[] = {
      {[&](const double* x) { zepsConvert_64f32s_Sfs(x, words, 2, RoundFin, 0); }, true},
      {[&](const double* x) { zepsConvert_64f32s_Sfs(x, words, 2, RoundNear, 0); }, false},
      {[&](const double* x) { zepsConvert_64f16s_Sfs(x, shorts, 2, RoundFin, 0); }, false},
  };
  for (uint32_t rounding : everyRounding) {
    // Masked, an invalid element takes back every flag of the call, but not the caller's denormals-are-zero setting.
    const uint32_t word = mxcsr::masks | mxcsr::denormalsAreZero | rounding;
    for (size_t i = 0; i < std::size(singles); ++i) {
      const auto& call = singles[i].call;
      const bool byLane = singles[i].byLane, trapsOnHuge = singles[i].trapsOnHuge;
      EXPECT_FALSE(trapsOnInvalid(rounding, [&] { call(plain); })) << i;
      EXPECT_EQ(trapsOnInvalid(rounding, [&] { call(withNan); }), byLane) << i;
      EXPECT_EQ(trapsOnInvalid(rounding, [&] { call(huge); }), trapsOnHuge) << i;
      if (!byLane) continue;
      EXPECT_EQ(mxcsrFrom(word, [&] { call(plain); }), word | mxcsr::inexactFlag) << i;
      EXPECT_EQ(mxcsrFrom(word, [&] { call(withNan); }), word) << i;
      EXPECT_EQ(mxcsrFrom(word, [&] { call(huge); }), trapsOnHuge ? word : word | mxcsr::inexactFlag) << i;
    }
    for (size_t i = 0; i < std::size(fromDoubles); ++i) {
      const auto& call = fromDoubles[i].call;
      const bool byLane = fromDoubles[i].byLane;
      EXPECT_FALSE(trapsOnInvalid(rounding, [&] { call(doubles); })) << i;
      EXPECT_EQ(trapsOnInvalid(rounding, [&] { call(doubles + 1); }), byLane) << i;
      if (byLane) {
        EXPECT_EQ(mxcsrFrom(word, [&] { call(doubles + 1); }), word);
      }
    }
    zepsConvert_32f8s_Sfs(plain, bytes, 2, RoundFin, 0);
    zepsConvert_32f16u_Sfs(huge, unsignedShorts, 2, RoundFin, 0);
    zepsConvert_64f32s_Sfs(doubles, words, 2, RoundFin, 0);
    EXPECT_THAT(std::vector<int>(bytes, bytes + 2), testing::ElementsAre(3, -1));
    EXPECT_THAT(std::vector<int>(unsignedShorts, unsignedShorts + 2), testing::ElementsAre(0, 65535));
    EXPECT_THAT(std::vector<int>(words, words + 2), testing::ElementsAre(3, -1));
  }
}

TEST(FloatToInteger, RoundsDoublesTo64BitsWithoutTouchingTheControlRegister) {
  // Every flag that an element raises stays, and only a signaling NaN raises the invalid one, so only that traps.
  const double fractions[] = {2.5, -0.7}, integers[] = {2.0, NAN, -infinity, infinity, 1e300, -1e300};
  const double signaling[] = {1.0, std::numeric_limits<double>::signaling_NaN()};
  const double subnormal = std::numeric_limits<double>::denorm_min();
  const int64_t rounded[][2] = {{2, 0}, {2, -1}, {3, -1}};
  constexpr uint32_t inexact = mxcsr::inexactFlag, overflow = mxcsr::overflowFlag, invalid = mxcsr::invalidFlag;
  constexpr uint32_t denormal = 0x0002, underflow = 0x0010;
  GuardedArray<int64_t> longs(6);
  for (uint32_t rounding : everyRounding) {
    for (ZepsRoundMode mode : allModes) {
      const auto converting = [&](const double* src, uint32_t len, int factor) {
        return [=, &longs] { zepsConvert_64f64s_Sfs(src, longs, len, mode, factor); };
      };
      const uint32_t caller = mxcsr::masks | rounding;
      EXPECT_EQ(mxcsrAfter(rounding, converting(fractions, 2, 0)), caller | inexact);
      EXPECT_THAT(std::vector(longs.begin(), longs.begin() + 2), testing::ElementsAreArray(rounded[mode]));
      EXPECT_EQ(mxcsrAfter(rounding, converting(integers, 6, 0)), caller);
      EXPECT_THAT(longs, testing::ElementsAre(2, INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX, INT64_MIN));
      EXPECT_EQ(mxcsrAfter(rounding, converting(integers + 4, 2, -1000)), caller | overflow | inexact);
      EXPECT_EQ(mxcsrAfter(rounding, converting(signaling, 2, 0)), caller | invalid);
      // Even a factor of 0 multiplies, so a subnormal element raises the denormal flag; halving it underflows.
      EXPECT_EQ(mxcsrAfter(rounding, converting(&subnormal, 1, 0)), caller | denormal | inexact);
      EXPECT_EQ(mxcsrAfter(rounding, converting(&subnormal, 1, 1)), caller | denormal | underflow | inexact);
      EXPECT_FALSE(trapsOnInvalid(rounding, converting(integers, 6, 0)));
      EXPECT_TRUE(trapsOnInvalid(rounding, converting(signaling, 2, 0)));
    }
  }
}

TEST(FloatToInteger, TakesAnUnknownModeForRoundFinOrRefusesIt) {
  const double tie = 2.5;
  for (ZepsRoundMode mode : {-1, 3}) {
    int16_t rounded;
    EXPECT_EQ(zepsConvert_64f16s_Sfs(&tie, &rounded, 1, mode, 0), StatusOk);
    EXPECT_EQ(rounded, 3);
    const GuardedArray<int32_t> words(1);
    const GuardedArray<int64_t> longs(1);
    EXPECT_EQ(zepsConvert_64f32s_Sfs(&tie, words, 1, mode, 0), StatusBadRoundMode);
    EXPECT_EQ(zepsConvert_64f64s_Sfs(&tie, longs, 1u << 31, mode, 0), StatusBadRoundMode);
    EXPECT_EQ(zepsConvert_64f64s_Sfs(&tie, longs, 0, mode, 0), StatusBadLength);
    EXPECT_EQ(zepsConvert_64f32s_Sfs(&tie, words, -1, mode, 0), StatusBadLength);
    EXPECT_EQ(zepsConvert_64f32s_Sfs(nullptr, words, 0, mode, 0), StatusNullPointer);
    EXPECT_TRUE(words.untouched() && longs.untouched());
  }
}

TEST(Narrowing, WorksAtTheAddressOfTheSource) {
  for (int len : lengthsAroundVectorWidth) {
    const auto values = uniform<double>(len, -30000, 30000);
    const GuardedArray<double> array(values);
    auto* singles = reinterpret_cast<float*>(array.data());
    auto* words = reinterpret_cast<int16_t*>(array.data());
    ASSERT_EQ(zepsConvert_64f32f(array, singles, len), StatusOk);
    ASSERT_EQ(zepsConvert_32f16s_Sfs(singles, words, len, RoundZero, 0), StatusOk);
    EXPECT_EQ(std::vector(words, words + len), mapped([](float x) { return int16_t(x); }, values));
  }
}

}  // namespace q3::test
