// What the drivers do not reach: the permutations, the 32-point real kernels and the packed spectra of any length.
#include "engine.hpp"
#include "transform/fft/bit_reversal.hpp"

namespace q3::test {
namespace {

using testing::ElementsAre;
using Table = GuardedArray<uint32_t>;

// In the first table, index 3 is 011, which reversed over three bits is 110 or 6, and doubled
// gives 12. The large table opens with four rows reversed over two bits and multiplied by 4, so
// row 1 gives 8.
TEST(FftBitReversal, BuildsItsTables) {
  const Table normal(9), list(9), large(4 + 5);
  fft::initTabBitRevNorm(32, normal);
  EXPECT_THAT(normal, ElementsAre(0, 8, 4, 12, 2, 10, 6, 14, 0));
  fft::initTabBitRev(32, list);
  EXPECT_THAT(list, ElementsAre(4, 16, 12, 24, 0, 28, 20, 8, 0));
  fft::initTabBitRevLarge(64, 4, large);
  EXPECT_THAT(large, ElementsAre(0, 8, 4, 12, 4, 8, 0, 12, 0));
}

template <class E>
class FftPermutations : public testing::Test {};
using Elements = testing::Types<float, double, ZepsComplex32f, ZepsComplex64f>;
TYPED_TEST_SUITE(FftPermutations, Elements);

TYPED_TEST(FftPermutations, ReverseEveryIndexInPlaceAndOutOfPlace) {
  using E = TypeParam;
  for (int order = 0; order <= 12; ++order) {
    const size_t n = size_t{1} << order;
    const auto x = noise<E>(n);
    std::vector<E> expected(n);
    for (size_t i = 0; i < n; ++i) {
      size_t to = 0;
      // Bit 0 of i lands on the highest bit of the target and so on down: at order 3, i = 3 (011)
      // goes to 6 (110). Order 0 skips the loop and keeps 0.
      for (int bit = 0; bit < order; ++bit) to |= (i >> bit & 1) << (order - 1 - bit);
      expected[to] = x[i];
    }
    const auto expectReversal = [&](auto build, auto permute) {
      const Table table(n / 4 + 1);
      const GuardedArray<E> data(x, {1}), dst(n);
      // Below four points no table is built, yet permute still receives one, so it has to manage
      // there without reading meaningful entries.
      if (n >= 4) build(n, table);
      permute(data, dst, n, table);
      // The in-place call must come second, because it overwrites the input that the call before
      // it reads.
      permute(data, data, n, table);
      EXPECT_TRUE(sameBits(dst, expected));
      EXPECT_TRUE(sameBits(data, expected));
    };
    expectReversal(fft::initTabBitRev, fft::bitRevByList<E>);
    // The table variant is held to lengths from 8 upward, the list variant to lengths from 1.
    if (n >= 8) expectReversal(fft::initTabBitRevNorm, fft::bitRevByTable<E>);
  }
}

template <class T>
class FftPieces : public testing::Test {};
TYPED_TEST_SUITE(FftPieces, Precisions);

TYPED_TEST(FftPieces, RealKernelOf32PointsAgreesWithTheDriver) {
  using T = TypeParam;
  const auto x = noise<T>(32);
  const GuardedArray<T> data(x);
  const double tolerance = 2 * std::numeric_limits<T>::epsilon();
  fft::rFft<Direction::Forward, 32, T>(data, data);
  EXPECT_LT(relativeRmsError(data.values(), exact(Engine<T>(Kind::Real, 5).template toPacked<Packing::Perm>(x))),
            tolerance);
  // This starts from the forward result still in data, so the error of both directions counts
  // against the one tolerance. The factor 1/32 undoes the growth of an unscaled round trip.
  fft::rFft<Direction::Inverse, 32, T>(data, data, T(1) / 32);
  EXPECT_LT(relativeRmsError(data.values(), exact(x)), tolerance);
}

template <Packing packing>
void expectMoves(std::vector<float> perm, const std::vector<float>& packed) {
  const size_t n = perm.size();
  // Ccs is longer than Perm, by one value at odd lengths and two at even ones, so data takes the
  // packed size and perm fills its front.
  const GuardedArray<float> data(packed.size()), apart(n);
  std::ranges::copy(perm, data.begin());
  fft::fromPerm<packing, float>(data, n);
  EXPECT_EQ(data.values(), packed);
  fft::toPerm<packing, float>(data, apart, n);
  EXPECT_EQ(apart.values(), perm);
  fft::toPerm<packing, float>(data, data, n);
  EXPECT_TRUE(std::equal(perm.begin(), perm.end(), data.begin()));
}

TEST(FftPackedSpectra, MoveAtOddAndEvenLengths) {
  expectMoves<Packing::Perm>({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
  expectMoves<Packing::Pack>({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
  expectMoves<Packing::Ccs>({1, 2, 3, 4, 5}, {1, 0, 2, 3, 4, 5});
  expectMoves<Packing::Perm>({1, 6, 2, 3, 4, 5}, {1, 6, 2, 3, 4, 5});
  expectMoves<Packing::Pack>({1, 6, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6});
  // At even length Perm keeps the real last bin, 6, in second place. Ccs moves it to the end and
  // gives it and the first bin a zero imaginary part.
  expectMoves<Packing::Ccs>({1, 6, 2, 3, 4, 5}, {1, 0, 2, 3, 4, 5, 6, 0});
}

}  // namespace
}  // namespace q3::test
