// What holds for every kernel of the catalog.
#include "vmath/catalog.hpp"

#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T>
class EveryKernel : public testing::Test {};
using Types = testing::Types<float, double>;
TYPED_TEST_SUITE(EveryKernel, Types);

TYPED_TEST(EveryKernel, StaysWithinItsErrorBound) {
  using T = TypeParam;
  for (const Function<T>& function : catalog<T>()) {
    std::vector<WorstError<T>> worst;
    // The two argument sets use different seeds, so the pairs given to functions of two arguments
    // are not equal. worst gets one entry per kernel, in the order of function.kernels, which the
    // index below depends on.
    measure(function, sampleArguments(function, 100'000, 1), sampleArguments(function, 100'000, 2), worst);
    for (size_t k = 0; k < worst.size(); ++k) {
      EXPECT_LT(worst[k].error, errorBound<T>(function.kernels[k].accuracy))
          << function.kernels[k].name << " at " << std::hexfloat << worst[k].first << ", " << worst[k].second;
    }
  }
}

TYPED_TEST(EveryKernel, GivesEachElementTheResultAndWarningItGetsAlone) {
  using T = TypeParam;
  constexpr int len = 999;
  for (const Function<T>& function : catalog<T>()) {
    // Long ordinary stretches, broken by special values and arguments of any magnitude.
    std::vector<T> first = uniform<T>(len, 0.1, 9, 1), second = uniform<T>(len, 0.1, 9, 2);
    const std::vector<T> special = extremesAndNoise<T>(len), wide = sampleArguments(function, len, 3);
    // Within 256 elements, the first 32 disturb both arguments, the next 32 just the second, and
    // elements 128 to 159 just the first; the rest stay ordinary. Reading backwards for the second
    // avoids pairing a value with itself.
    for (int i = 0; i < len; ++i) {
      if (i % 128 < 32) first[i] = (i % 2 ? special : wide)[i];
      if (i % 256 < 64) second[i] = (i % 3 ? special : wide)[len - 1 - i];
    }
    for (const Kernel<T>& kernel : function.kernels) {
      std::vector<T> alone(len);
      ZepsStatus last = StatusOk;
      for (int i = 0; i < len; ++i) {
        // Keeps the last warning, which the call over the whole array must return too, however
        // many good elements follow it.
        if (const ZepsStatus status = kernel.run(&first[i], &second[i], &alone[i], 1)) last = status;
      }
      // Copied afresh for each kernel, because the run overwrites its first source.
      GuardedArray<T> inPlace(first), other(second);
      EXPECT_EQ(kernel.run(inPlace, other, inPlace, len), last) << kernel.name;
      EXPECT_TRUE(sameBits(inPlace, alone)) << kernel.name;
    }
  }
}

}  // namespace
}  // namespace q3::test
