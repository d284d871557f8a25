/*
 * Checks products of packed spectra and the expansion of a half spectrum to all its bins. Both
 * start from symmetricSpectrum, and packed lays the bins out as the Perm or Pack input. Products
 * are computed on full complex bins with a stated order of rounding, packed again and compared bit
 * for bit, so a different choice of fused operation would show. A separate test watches the
 * floating-point flags, and the expansion test also covers source and destination sharing memory.
 */
#include <cmath>

#include "support/fp_status.hpp"
#include "support/testing.hpp"

namespace q3::test {
namespace {

enum Format { perm, pack };

/// A random spectrum of len real samples.
template <class Z>
std::vector<Z> symmetricSpectrum(int len, uint64_t seed) {
  std::vector<Z> bins = noise<Z>(len, seed);
  // Bin len - k is the conjugate of bin k, and the bins that are their own mirror, 0 and for even
  // len also len / 2, must be real. For len 4, bins 0 and 2 get a zero imaginary part and bin 3
  // mirrors bin 1.
  for (int k = 0; 2 * k <= len; ++k) {
    if (k == 0 || 2 * k == len) bins[k].im = 0;
    else bins[len - k] = {bins[k].re, -bins[k].im};
  }
  return bins;
}

// Stores one half of the spectrum as exactly len reals, leaving out the imaginary parts of the
// self-mirrored bins. Needs at least one bin.
template <class Z>
std::vector<Real<Z>> packed(Format format, const std::vector<Z>& bins) {
  const size_t len = bins.size();
  std::vector<Real<Z>> reals = {bins[0].re};
  for (size_t k = 1; 2 * k < len; ++k) reals.insert(reals.end(), {bins[k].re, bins[k].im});
  // The formats differ only in where the middle bin goes. For len 4, Perm is r0, r2, r1, i1 and
  // Pack is r0, r1, i1, r2; for odd len there is no middle bin and both are alike.
  if (len % 2 == 0) reals.insert(format == perm ? reals.begin() + 1 : reals.end(), bins[len / 2].re);
  return reals;
}

template <class T>
using Product = ZepsStatus(const T*, const T*, T*, int);
// The second array is both an operand and the destination.
template <class T>
using InPlace = ZepsStatus(const T*, T*, int);

template <class T>
void expectProducts(Product<T> mulPerm, InPlace<T> mulPermI, Product<T> mulPack, InPlace<T> mulPackI,
                    InPlace<T> mulConjI) {
  using Z = Complex<T>;
  using std::fma;
  const auto unfused = [](Z x, Z y) { return Z{x.re * y.re - x.im * y.im, x.im * y.re + x.re * y.im}; };
  // One product of each part is rounded before the fma and the other enters exactly. Swapping x
  // and y leaves the real part alone but changes which product of the imaginary part is rounded
  // first, so the two orders can differ in the last bit.
  const auto fused = [](Z x, Z y) { return Z{fma(x.re, y.re, -(x.im * y.im)), fma(x.im, y.re, x.re * y.im)}; };
  // This is x times the conjugate of y, so in the in-place call the array that is overwritten is
  // the conjugated one.
  const auto conjugate = [](Z x, Z y) { return Z{fma(x.im, y.im, x.re * y.re), fma(x.im, y.re, -(x.re * y.im))}; };
  for (int len : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 18, 19, 128, 333, 334}) {
    for (Placement placement : {Placement{}, Placement{0}, Placement{1}}) {
      const auto x = symmetricSpectrum<Z>(len, 1), y = symmetricSpectrum<Z>(len, 2);
      // An out-of-place product into its second source is the in-place one, which rounds differently in Pack.
      const auto gives = [&](Format format, auto call, const std::vector<Z>& expected,
                             const std::vector<Z>& intoSecond = {}) {
        const auto array = [&](const std::vector<Z>& bins) { return GuardedArray<T>(packed(format, bins), placement); };
        const GuardedArray<T> a = array(x), b = array(y), dst(len, placement);
        // The number of arguments tells the in-place functions from the others. In the other
        // branch the order matters: dst is filled while a and b are intact, then b is overwritten,
        // so the last call needs a fresh copy of y before it writes over a.
        if constexpr (std::invocable<decltype(call), T*, T*, int>)
          return call(a, b, len) == StatusOk && sameBits(b, packed(format, expected));
        else
          return call(a, b, dst, len) == StatusOk && sameBits(dst, packed(format, expected)) &&
                 call(a, b, b, len) == StatusOk && sameBits(b, packed(format, intoSecond)) &&
                 call(a, array(y), a, len) == StatusOk && sameBits(a, packed(format, expected));
      };
      // Without fusing, swapping the operands gives the same bits, so one expected result serves
      // both destinations.
      EXPECT_TRUE(gives(perm, mulPerm, mapped(unfused, x, y), mapped(unfused, x, y))) << len;
      EXPECT_TRUE(gives(perm, mulPermI, mapped(unfused, x, y))) << len;
      EXPECT_TRUE(gives(pack, mulPack, mapped(fused, x, y), mapped(fused, y, x))) << len;
      EXPECT_TRUE(gives(pack, mulPackI, mapped(fused, y, x))) << len;
      EXPECT_TRUE(gives(pack, mulConjI, mapped(conjugate, x, y))) << len;
      // One array for both operands: the imaginary parts are the rounding errors of re * im, not zeros.
      const GuardedArray<T> both(packed(pack, x), placement);
      EXPECT_TRUE(mulConjI(both, both, len) == StatusOk && sameBits(both, packed(pack, mapped(conjugate, x, x))))
          << len;
    }
  }
}

/// x = (inf, 3, ...) times y = (2, 0, ...) in Perm: the reals are one product each, inf and 0, which raise no flag.
/// Taken together as a complex product, inf * 0 would be invalid.
template <class T>
void expectRealsAlone(Product<T> mulPerm, InPlace<T> mulPermI) {
  for (int len : {2, 4, 18}) {
    // Small integers keep each product and sum exact, so the expected values hold in every
    // rounding mode and not even the inexact flag may appear.
    std::vector<T> x(len), y(len, 1), expected(len);
    // Each pair is (1 + 2i)(1 + i) = -1 + 3i.
    for (int i = 0; i < len; ++i) x[i] = i % 2 ? 2 : 1, expected[i] = i % 2 ? 3 : -1;
    x[0] = INFINITY, x[1] = 3, y[0] = 2, y[1] = 0;
    expected[0] = INFINITY, expected[1] = 0;
    for (uint32_t rounding : everyRounding) {
      // Built anew for each rounding mode, since mulPermI overwrites srcDst.
      const GuardedArray<T> a(x), b(y), dst(len), srcDst(y);
      EXPECT_EQ(mxcsrAfter(rounding, [&] { mulPerm(a, b, dst, len); }), mxcsr::masks | rounding) << len;
      EXPECT_EQ(mxcsrAfter(rounding, [&] { mulPermI(a, srcDst, len); }), mxcsr::masks | rounding) << len;
      EXPECT_TRUE(sameBits(dst, expected) && sameBits(srcDst, expected)) << len;
    }
  }
}

/// half(bins) is the packed input for the spectrum `bins`.
template <class Z, class Source, class Half>
void expectExpands(Half half, ZepsStatus expand(const Source*, Z*, int), ZepsStatus inPlace(Z*, int)) {
  for (int len : {1, 2, 3, 4, 5, 8, 9, 10, 11, 64, 333, 334}) {
    auto bins = symmetricSpectrum<Z>(len, 1);
    // CCS keeps the imaginary parts of X(0) and X(len / 2); the others always write +0 there.
    if (ComplexElement<Source>) {
      bins[0].im = 7;
      if (len % 2 == 0) bins[len / 2].im = 8;
    }
    // A stored +0 is mirrored as -0.
    if (len > 2) bins[1].im = 0, bins[len - 1].im = -Real<Z>{0};
    const GuardedArray<Source> src(half(bins));
    const GuardedArray<Z> dst(len), srcDst(len, {1}), aliased(len);
    // The packed input goes at the front of an array large enough for all the bins, as the
    // in-place form expects it.
    for (Z* array : {srcDst.data(), aliased.data()})
      std::memcpy(static_cast<void*>(array), src.values().data(), src.size() * sizeof(Source));
    ASSERT_TRUE(expand(src, dst, len) == StatusOk && inPlace(srcDst, len) == StatusOk);
    // The out-of-place function gets the same address twice. In Pack, bin k is read from reals 2k
    // - 1 and 2k but written to 2k and 2k + 1, so a plain loop upwards would overwrite the real
    // part of bin k + 1 before reading it.
    ASSERT_EQ(expand(reinterpret_cast<const Source*>(aliased.data()), aliased, len), StatusOk);
    EXPECT_TRUE(sameBits(dst, bins)) << len;
    EXPECT_TRUE(sameBits(srcDst, bins)) << len;
    EXPECT_TRUE(sameBits(aliased, bins)) << len;
  }
}

}  // namespace

TEST(PackedSpectrum, MultipliesWithTheStatedRounding) {
  expectProducts<float>(zepsMulPerm_32f, zepsMulPerm_32f_I, zepsMulPack_32f, zepsMulPack_32f_I, zepsMulPackConj_32f_I);
  expectProducts<double>(zepsMulPerm_64f, zepsMulPerm_64f_I, zepsMulPack_64f, zepsMulPack_64f_I, zepsMulPackConj_64f_I);
}

TEST(PackedSpectrum, MultipliesPermRealsAloneSoThatTheyRaiseNoOtherFlag) {
  expectRealsAlone<float>(zepsMulPerm_32f, zepsMulPerm_32f_I);
  expectRealsAlone<double>(zepsMulPerm_64f, zepsMulPerm_64f_I);
}

TEST(PackedSpectrum, ExpandsEachFormat) {
  const auto asPerm = [](const auto& bins) { return packed(perm, bins); };
  const auto asPack = [](const auto& bins) { return packed(pack, bins); };
  // CCS keeps bins 0 to len / 2 as complex values: three bins for len 4 and also for len 5.
  const auto asCcs = [](const auto& bins) { return std::vector(bins.begin(), bins.begin() + bins.size() / 2 + 1); };
  expectExpands(asPerm, zepsConjPerm_32fc, zepsConjPerm_32fc_I);
  expectExpands(asPerm, zepsConjPerm_64fc, zepsConjPerm_64fc_I);
  expectExpands(asPack, zepsConjPack_32fc, zepsConjPack_32fc_I);
  expectExpands(asPack, zepsConjPack_64fc, zepsConjPack_64fc_I);
  expectExpands(asCcs, zepsConjCcs_32fc, zepsConjCcs_32fc_I);
  expectExpands(asCcs, zepsConjCcs_64fc, zepsConjCcs_64fc_I);
}

}  // namespace q3::test
