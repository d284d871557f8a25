/*
 * Compares the float and complex kernels add, mul, mulC and, for real elements, addProductC with
 * exact arithmetic on small integers, at lengths 0, 1 and 37.
 */
#include "arith/arith.hpp"
#include "support/testing.hpp"

namespace q3::test {

template <class T>
struct FloatKernels : testing::Test {};
using Elements = testing::Types<float, double, ZepsComplex32f, ZepsComplex64f>;
TYPED_TEST_SUITE(FloatKernels, Elements);

TYPED_TEST(FloatKernels, AreExactOnSmallIntegersAndAcceptNoElements) {
  using T = TypeParam;
  // Values lie in -100..99, so even a complex product stays within 20000 and is exact in a float.
  const auto whole = [](auto& engine) { return int(engine() % 200) - 100; };
  for (size_t len : {0, 1, 37}) {
    const auto a = drawn<T>(len, 1, whole), b = drawn<T>(len, 2, whole);
    const GuardedArray<T> src1(a), src2(b), dst(len);
    add<T>(src1, src2, dst, len);
    EXPECT_EQ(exact(dst.values()), mapped(std::plus{}, exact(a), exact(b)));
    mul<T>(src1, src2, dst, len);
    EXPECT_EQ(exact(dst.values()), mapped(std::multiplies{}, exact(a), exact(b)));
    const T val = drawn<T>(1, 3, whole)[0];
    mulC<T>(src1, val, dst, len);
    EXPECT_EQ(exact(dst.values()), mapped([=](T x) { return exact(x) * exact(val); }, a));
    if constexpr (!ComplexElement<T>) {
      // Runs last because it adds into src2, which the calls above read as a source.
      addProductC<T>(src1, val, src2, len);
      EXPECT_EQ(src2.values(), mapped([=](T x, T sum) { return sum + val * x; }, a, b));
    }
  }
}

}  // namespace q3::test
