#include "convert/conversion.hpp"
#include "support/fp_status.hpp"

namespace q3::test {
namespace {

template <class T>
std::vector<int> usefulFactors() {
  std::vector<int> factors = {INT_MIN, INT_MAX};
  for (int factor = -bitsOf<T> / 2 - 9; factor <= bitsOf<T> + 2; ++factor) factors.push_back(factor);
  return factors;
}

/// A mixture, and the ties of the factor with their neighbours.
template <class T>
std::vector<T> valuesAndTies(int factor) {
  std::vector<T> values = sizeof(T) == 1 ? testValues<T>() : extremesAndNoise<T>(600, factor);
  if (factor < 1 || factor > bitsOf<T>) return values;
  for (Int128 odd : {-255, -5, -3, -1, 1, 3, 5, 255})
    for (int offset : {-1, 0, 1}) values.push_back(T((odd << (factor - 1)) + offset));
  // Where 64-bit values round to the ends of the 32-bit range, or just beyond.
  if constexpr (sizeof(T) == 8) {
    for (Int128 end : {Int128{1} << 31, -(Int128{1} << 31)})
      for (Int128 odd : {-3, -1, 1, 3})
        for (int offset : {-1, 0, 1}) {
          const Int128 v = (end << factor) + (odd << (factor - 1)) + offset;
          if (v >= minOf<T> && v <= maxOf<T>) values.push_back(T(v));
        }
  }
  return values;
}

template <class From, class To>
void expectScales(ZepsStatus call(const From*, To*, int, ZepsRoundMode, int)) {
  for (int factor : usefulFactors<From>()) {
    for (ZepsRoundMode mode : {0, 1, 2, -1}) {
      const auto rule = [=](From x) { return exactScaled<To>(x, std::min(factor, 63), mode); };
      ASSERT_TRUE(follows(rule, valuesAndTies<From>(factor), call, mode, factor)) << factor << ", mode " << mode;
    }
  }
}

template <class From, class To>
void expectSaturates(ZepsStatus call(const From*, To*, int)) {
  EXPECT_TRUE(follows([](From x) { return exactScaled<To>(x, 0); }, testValues<From>(), call));
}

template <class From, class To, class Length>
void expectCasts(ZepsStatus call(const From*, To*, Length)) {
  for (int rounding : {FE_DOWNWARD, FE_UPWARD, FE_TONEAREST}) {
    std::fesetround(rounding);
    EXPECT_TRUE(follows([](From x) { return x; }, testValues<From>(), call)) << rounding;
  }
}

template <class From, class To>
void expectMultiplies(ZepsStatus call(const From*, To*, int, int), int lowest, int highest) {
  for (int factor : {INT_MIN, lowest, lowest + 1, -127, -1, 0, 3, 127, 149, highest - 1, highest, INT_MAX}) {
    const auto rule = [=](From x) { return std::ldexp(To(x), -std::clamp(factor, lowest, highest)); };
    EXPECT_TRUE(follows(rule, extremesAndNoise<From>(300), call, factor)) << factor;
  }
}

template <class T>
void expectSwaps(int width, ZepsStatus call(const T*, T*, int), ZepsStatus inPlace(T*, int)) {
  for (int len : lengthsAroundVectorWidth) {
    const auto values = noise<T>(len * width / sizeof(T));
    auto expected = values;
    auto* bytes = reinterpret_cast<uint8_t*>(expected.data());
    for (int i = 0; i < len; ++i) std::reverse(bytes + i * width, bytes + (i + 1) * width);
    for (Placement placement : placements) {
      const GuardedArray<T> src(values, placement), dst(values.size(), placement);
      ASSERT_TRUE(call(src, dst, len) == StatusOk && inPlace(src, len) == StatusOk);
      ASSERT_TRUE(sameBits(dst, expected));
      ASSERT_TRUE(sameBits(src, expected));
    }
  }
  const GuardedArray<T> untouched(width);
  EXPECT_EQ(inPlace(nullptr, 0), StatusNullPointer);
  EXPECT_EQ(call(nullptr, untouched, 1), StatusNullPointer);
  EXPECT_EQ(call(untouched, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(call(untouched, untouched, 0), StatusBadLength);
  EXPECT_EQ(inPlace(untouched, -1), StatusBadLength);
  EXPECT_TRUE(untouched.untouched());
}

}  // namespace

TEST(IntegerToInteger, Saturates) {
  expectSaturates(zepsConvert_8s8u);
  expectSaturates(zepsConvert_8s16s);
  expectSaturates(zepsConvert_16s32s);
  expectSaturates(zepsConvert_32s16s);
}

TEST(IntegerToInteger, ScalesInEveryMode) {
  expectScales(zepsConvert_8u8s_Sfs);
  expectScales(zepsConvert_16s8s_Sfs);
  expectScales(zepsConvert_64s32s_Sfs);
}

TEST(IntegerToInteger, Scales32BitsToNearest) {
  for (int factor : usefulFactors<int32_t>()) {
    const auto values = valuesAndTies<int32_t>(factor);
    const auto unsignedValues = valuesAndTies<uint32_t>(factor);
    const auto to16s = [=](int32_t x) { return exactScaled<int16_t>(x, factor); };
    const auto to24s = [=](int32_t x) { return std::clamp(exactScaled<int>(x, factor), -0x800000, 0x7FFFFF); };
    const auto to24u = [=](uint32_t x) { return factor >= 32 ? 0 : std::min(exactScaled<int>(x, factor), 0xFFFFFF); };
    const int len = values.size();
    ASSERT_TRUE(follows(to16s, values, zepsConvert_32s16s_Sfs, factor)) << factor;
    ASSERT_TRUE(converts(zepsConvert_32s24s_Sfs, len, values, triples(mapped(to24s, values)), factor)) << factor;
    ASSERT_TRUE(converts(zepsConvert_32u24u_Sfs, len, unsignedValues, triples(mapped(to24u, unsignedValues)), factor))
        << factor;
  }
}

TEST(Packed24, WidensExactly) {
  const auto signedValues = mapped([](int32_t x) { return x >> 8; }, testValues<int32_t>());
  const auto unsignedValues = mapped([](uint32_t x) { return x & 0xFFFFFF; }, signedValues);
  const auto bytes = triples(signedValues);
  const auto toFloat = [](float x) { return x; };
  const int len = signedValues.size();
  EXPECT_TRUE(converts(zepsConvert_24s32s, len, bytes, signedValues));
  EXPECT_TRUE(converts(zepsConvert_24u32u, len, bytes, unsignedValues));
  EXPECT_TRUE(converts(zepsConvert_24s32f, len, bytes, mapped(toFloat, signedValues)));
  EXPECT_TRUE(converts(zepsConvert_24u32f, len, bytes, mapped(toFloat, unsignedValues)));
}

TEST(ToFloating, RoundsInTheCallersMode) {
  expectCasts(zepsConvert_8u32f);
  expectCasts(zepsConvert_8s32f);
  expectCasts(zepsConvert_16u32f);
  expectCasts(zepsConvert_16s32f);
  expectCasts(zepsConvert_32s32f);
  expectCasts(zepsConvert_32s64f);
  expectCasts(zepsConvert_64s64f);
  expectCasts(zepsConvert_32f64f);
}

TEST(ToFloating, KeepsDoublesFiniteInEveryMode) {
  constexpr double largest = maxOf<float>, tie = largest + 0x1p103;
  std::vector<double> values = testValues<double>();
  // Around the largest float and the tie above it, and in the floats' subnormal range.
  for (double x : {largest, std::nextafter(largest, 0.0), std::nextafter(largest, tie), std::nextafter(tie, 0.0), tie,
                   std::nextafter(tie, largest * 2), largest * 2, 0x1p-126, 0x1.8p-149, 0x1p-150, 0x1.0000001p-150,
                   1e-40, 0x1p-1022, 0x1p-1074})
    values.insert(values.end(), {x, -x});
  const auto rule = [](double x) { return std::clamp<double>(x, minOf<float>, maxOf<float>); };
  for (uint32_t rounding : {mxcsr::toNearest, mxcsr::upward, mxcsr::downward, mxcsr::towardZero})
    for (uint32_t denormals :
         {0u, mxcsr::denormalsAreZero, mxcsr::flushToZero, mxcsr::denormalsAreZero | mxcsr::flushToZero}) {
      const uint32_t controls = mxcsr::rounding | mxcsr::denormalsAreZero | mxcsr::flushToZero;
      EXPECT_TRUE(withMxcsr(rounding | denormals, controls, [&] { return follows(rule, values, zepsConvert_64f32f); }))
          << std::hex << (rounding | denormals);
    }
}

TEST(ToFloating, LimitsDoublesFirstAndKeepsTheFlagsOfTheConversions) {
  constexpr uint32_t denormalFlag = 0x0002, underflowFlag = 0x0010, inexactMask = 0x1000;
  constexpr uint32_t tiny = underflowFlag | mxcsr::inexactFlag, inexact = mxcsr::inexactFlag;
  constexpr double largest = maxOf<float>, nan = std::numeric_limits<double>::quiet_NaN();
  // The flags with no denormal control, under denormals-are-zero and under flush-to-zero.
  const struct {
    std::vector<double> values;
    uint32_t flags, zeroDenormals, flush;
  } cases[] = {{{0.1, 1e300}, inexact, inexact, inexact},
               {{1e300, -HUGE_VAL, 2.0, -3.0}, 0, 0, 0},
               {{1e-50, -1e300}, tiny, tiny, tiny},
               // Rounds to the largest float, which the limits make exact.
               {{std::nextafter(largest + 0x1p103, 0.0), -largest, HUGE_VAL}, 0, 0, 0},
               {{std::nextafter(largest, 0.0), 2.0}, inexact, inexact, inexact},
               {{nan, 2.0}, mxcsr::invalidFlag, mxcsr::invalidFlag, mxcsr::invalidFlag},
               {{1e-310, 2.0}, denormalFlag | tiny, 0, denormalFlag | tiny},
               {{0x1p-149, -2.0}, 0, 0, tiny}};
  const auto limited = [=](double x) { return float(std::clamp(x, -largest, largest)); };
  for (const auto& [values, flags, zeroDenormals, flush] : cases)
    for (size_t len : {values.size(), size_t{19}, size_t{2500}}) {
      // A long array holds the values only at its end, behind exact ones.
      std::vector<double> src(len, 1.0);
      for (size_t i = 0; i < len; ++i)
        if (len < 100 || i + values.size() >= len) src[i] = values[i % values.size()];
      const GuardedArray<double> doubles(src);
      const GuardedArray<float> floats(len);
      for (uint32_t rounding : everyRounding)
        for (const auto& [denormals, expected] :
             {std::pair(0u, flags), {mxcsr::denormalsAreZero, zeroDenormals}, {mxcsr::flushToZero, flush}}) {
          EXPECT_EQ(mxcsrAfter(rounding | denormals, [&] { zepsConvert_64f32f(doubles, floats, len); }),
                    mxcsr::masks | rounding | denormals | expected)
              << std::hex << rounding << " " << denormals << ", " << values[0] << " first, " << std::dec << len
              << " elements";
          std::vector<float> reference;
          mxcsrAfter(rounding | denormals, [&] { reference = mapped(limited, src); });
          EXPECT_TRUE(sameBits(floats, reference));
        }
    }

  // A destination over the source, and a caller who lets an overflow or an inexact result trap, in long arrays.
  std::vector<double> src;
  for (int i = 0; i < 600; ++i) src.insert(src.end(), {1e300, -HUGE_VAL, 2.0, 0.5});
  const GuardedArray<double> doubles(src);
  zepsConvert_64f32f(doubles, reinterpret_cast<float*>(doubles.data()), src.size());
  std::vector<float> over(src.size());
  std::memcpy(over.data(), doubles.data(), over.size() * sizeof(float));
  EXPECT_TRUE(sameBits(over, mapped(limited, src)));
  for (uint32_t unmasked : {mxcsr::overflowMask, inexactMask}) {
    const GuardedArray<double> source(src);
    const GuardedArray<float> floats(src.size());
    const uint32_t saved = _mm_getcsr();
    _mm_setcsr(mxcsr::masks & ~unmasked);
    isolated([&] { return zepsConvert_64f32f(source, floats, src.size()); });
    const uint32_t after = _mm_getcsr();
    _mm_setcsr(saved);
    EXPECT_EQ(after & mxcsr::flags, 0u);
  }
}

TEST(ToFloating, Builds16BitScalesByHalvingOrDoublingInTheCurrentMode) {
  const auto values = extremesAndNoise<int16_t>(40);
  for (uint32_t rounding : everyRounding)
    for (int factor : {INT_MIN, -300, -129, -128, -127, -1, 1, 126, 127, 149, 150, 151, 300, INT_MAX}) {
      testing::AssertionResult result = testing::AssertionSuccess();
      mxcsrAfter(rounding, [&] {
        // Past the range of float each further step changes nothing, so a thousand stand for any number of them.
        volatile float scale = 1;
        for (int64_t step = 0; step < std::min<int64_t>(std::abs(int64_t{factor}), 1000); ++step)
          scale = scale * (factor > 0 ? 0.5f : 2.0f);
        const auto product = [&](int16_t x) { return x == 0 ? 0.0f : x * scale; };
        result = converts(zepsConvert_16s32f_Sfs, values.size(), values, mapped(product, values), factor);
      });
      EXPECT_TRUE(result) << std::hex << rounding << std::dec << ", factor " << factor;
    }
}

TEST(ToFloating, LimitsTheScaleFactor) {
  expectMultiplies(zepsConvert_32s32f_Sfs, -96, 126);
  expectMultiplies(zepsConvert_16s64f_Sfs, -1008, 1022);
  expectMultiplies(zepsConvert_32s64f_Sfs, -992, 1022);
  for (int factor : {INT_MIN, -128, -127, -1, 0, 126, 127, 149, 150, INT_MAX}) {
    const auto rule = [=](float x) { return factor >= 150 ? x * 0 : std::ldexp(x, -std::max(factor, -200)); };
    EXPECT_TRUE(follows(rule, extremesAndNoise<int16_t>(300), zepsConvert_16s32f_Sfs, factor)) << factor;
  }
}

TEST(SwapBytes, ReversesEachElement) {
  expectSwaps(2, zepsSwapBytes_16u, zepsSwapBytes_16u_I);
  expectSwaps(3, zepsSwapBytes_24u, zepsSwapBytes_24u_I);
  expectSwaps(4, zepsSwapBytes_32u, zepsSwapBytes_32u_I);
  expectSwaps(8, zepsSwapBytes_64u, zepsSwapBytes_64u_I);
}

TEST(Convert, RefusesBadArguments) {
  const GuardedArray<int16_t> src(1);
  const GuardedArray<float> dst(1);
  EXPECT_EQ(zepsConvert_16s32f(nullptr, dst, 0), StatusNullPointer);
  EXPECT_EQ(zepsConvert_16s32f(src, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(zepsConvert_16s32f(src, dst, 0), StatusBadLength);
  EXPECT_EQ(zepsConvert_16s32f_Sfs(src, dst, -1, 0), StatusBadLength);
  EXPECT_TRUE(dst.untouched());
}

}  // namespace q3::test
