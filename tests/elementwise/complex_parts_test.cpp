/*
 * Checks conjugation, splitting into real and imaginary parts, and merging them back, for 16-bit
 * integer, float and double complex types. Expected arrays are computed element by element from
 * the same random and extreme values, then compared bit for bit, so signs of zero and NaN bits
 * count. The split results feed the merge checks, which makes those a round trip. A last test
 * fixes which error wins when several arguments are bad.
 */
#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class Z>
void expectConjugates(ZepsStatus conj(const Z*, Z*, int), ZepsStatus inPlace(Z*, int),
                      ZepsStatus flip(const Z*, Z*, int)) {
  // Negating an imaginary part of -32768 gives 32768, which int16_t cannot hold, so integers go
  // through exactScaled. For floating types the minus sign also turns 0 into -0.
  const auto rule = [](Z z) {
    if constexpr (std::integral<Real<Z>>) return Z{z.re, exactScaled<Real<Z>>(-z.im, 0)};
    else return Z{z.re, -z.im};
  };
  for (int len : lengthsAroundVectorWidth) {
    for (Placement placement : {Placement{}, Placement{0}, Placement{1}}) {
      const auto values = extremesAndNoise<Z>(len), expected = mapped(rule, values);
      const GuardedArray<Z> src(values, placement), dst(len, placement), flipped(len, placement);
      // The in-place call must come last: it overwrites src, which the other two still read as the
      // original values.
      ASSERT_TRUE(conj(src, dst, len) == StatusOk && flip(src, flipped, len) == StatusOk &&
                  inPlace(src, len) == StatusOk);
      ASSERT_TRUE(sameBits(dst, expected));
      ASSERT_TRUE(sameBits(src, expected));
      // The flipped form also reverses the order: z0, z1, z2 give the conjugates of z2, z1, z0.
      ASSERT_TRUE(sameBits(flipped, std::vector(expected.rbegin(), expected.rend())));
    }
  }
}

template <class Z, class T>
void expectSplitsAndMerges(ZepsStatus real(const Z*, T*, int), ZepsStatus imag(const Z*, T*, int),
                           ZepsStatus split(const Z*, T*, T*, int), ZepsStatus merge(const T*, const T*, Z*, int)) {
  for (int len : {1, 3, 4, 7, 8, 15, 16, 17, 333, 4099}) {
    const auto values = extremesAndNoise<Z>(len);
    const auto reals = mapped([](Z z) { return z.re; }, values), imags = mapped([](Z z) { return z.im; }, values);
    const GuardedArray<Z> src(values), dst(len);
    const GuardedArray<T> re(len), im(len), one(len);
    ASSERT_TRUE(real(src, one, len) == StatusOk && sameBits(one, reals)) << len;
    ASSERT_TRUE(imag(src, one, len) == StatusOk && sameBits(one, imags)) << len;
    ASSERT_TRUE(split(src, re, im, len) == StatusOk && sameBits(re, reals) && sameBits(im, imags)) << len;
    // Uses re and im as split has just left them, so this must restore the source exactly.
    ASSERT_TRUE(merge(re, im, dst, len) == StatusOk && sameBits(dst, values)) << len;
    // A null pointer for one part stands for zeros in that part; the next line does the same for
    // the real part.
    ASSERT_TRUE(merge(re, nullptr, dst, len) == StatusOk && sameBits(dst, mapped([](T x) { return Z{x, 0}; }, reals)));
    ASSERT_TRUE(merge(nullptr, im, dst, len) == StatusOk && sameBits(dst, mapped([](T y) { return Z{0, y}; }, imags)));
  }
}

}  // namespace

TEST(ComplexParts, Conjugates) {
  expectConjugates(zepsConj_16sc, zepsConj_16sc_I, zepsConjFlip_16sc);
  expectConjugates(zepsConj_32fc, zepsConj_32fc_I, zepsConjFlip_32fc);
  expectConjugates(zepsConj_64fc, zepsConj_64fc_I, zepsConjFlip_64fc);
}

TEST(ComplexParts, SplitsAndMerges) {
  expectSplitsAndMerges(zepsReal_16sc, zepsImag_16sc, zepsCplxToReal_16sc, zepsRealToCplx_16s);
  expectSplitsAndMerges(zepsReal_32fc, zepsImag_32fc, zepsCplxToReal_32fc, zepsRealToCplx_32f);
  expectSplitsAndMerges(zepsReal_64fc, zepsImag_64fc, zepsCplxToReal_64fc, zepsRealToCplx_64f);
}

TEST(ComplexParts, RefusesBadArgumentsInOrder) {
  const GuardedArray<ZepsComplex32f> z(1);
  const GuardedArray<float> x(1);
  EXPECT_EQ(zepsCplxToReal_32fc(z, x, nullptr, 1), StatusNullPointer);
  // The length is bad too, so this shows that the pointer is checked first.
  EXPECT_EQ(zepsImag_32fc(z, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(zepsConj_32fc_I(z, 0), StatusBadLength);
  EXPECT_EQ(zepsRealToCplx_32f(x, x, nullptr, 0), StatusNullPointer);
  // Two null sources are an error only after the length has passed: length 0 is reported here, and
  // the same call with length 1 reports the null pointers. A null destination, as in the call
  // above, still comes before the length.
  EXPECT_EQ(zepsRealToCplx_32f(nullptr, nullptr, z, 0), StatusBadLength);
  EXPECT_EQ(zepsRealToCplx_32f(nullptr, nullptr, z, 1), StatusNullPointer);
  EXPECT_EQ(zepsConjPack_32fc(x, z, -1), StatusBadLength);
  EXPECT_EQ(zepsMulPerm_32f(nullptr, nullptr, nullptr, 1), StatusNullPointer);
  EXPECT_TRUE(z.untouched() && x.untouched());
}

}  // namespace q3::test
