/*
 * Compares chosen rows of three sine tables with literal values, so that a change in the rounding
 * of a single field is caught.
 */
#include "vmath/sine_table.hpp"

#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T>
void expectRow(vmath::SineRow<T> row, std::array<T, 4> expected) {
  EXPECT_THAT((std::array{row.cosLo, row.cosLead, row.sinHi, row.sinLo}), testing::ElementsAreArray(expected));
}

// The tables round differently, in ways that hardly ever reach a result.
TEST(SineTable, RoundsEachFieldByItsOwnRule) {
  expectRow(vmath::floatSines[1], {-0x1.3bcfbep-12f, 1, 0x1.92156p-6f, -0x1.0b933p-31f});
  // An eighth of a turn: the cosine is cosLead + cosLo, here 1 - 0.2929 = 0.7071, while
  // doubleSines[64] splits the same cosine as 0.5 + 0.2071.
  expectRow(vmath::floatSines[32], {-0x1.2bec34p-2f, 1, 0x1.6a09e6p-1f, 0x1.9fcef4p-27f});
  expectRow(vmath::floatSines[33], {0x1.842dd6p-3f, 0.5, 0x1.72d084p-1f, -0x1.02000ep-26f});
  expectRow(vmath::floatSines[65], {0x1.b7aa82p-8f, -0.03125, 0x1.ffd886p-1f, 0x1.099a1ap-30f});
  expectRow(vmath::floatSines[128], {0, -1, 0, 0});
  expectRow(vmath::doubleSines[64], {0x1.a827999fcef32p-3, 0.5, 0x1.6a09e667f3bcdp-1, -0x1.bdd34p-55});
  expectRow(vmath::doubleSines[129], {0x1.b78b80c84e1eep-9, -0.015625, 0x1.fff62169b92dbp-1, 0x1.5dda3cp-55});
  expectRow(vmath::doubleSines[384], {0, 0, -1, 0});
  expectRow(vmath::doubleSines[511], {-0x1.3bd2c8da49511p-14, 1, -0x1.921d1fcdec784p-7, -0x1.9878eap-61});
  // The same angle as doubleSines[64], since 8/64 = 64/512 of a turn, but sinLo keeps one more
  // digit here.
  expectRow(vmath::coarseSines[8], {0x1.a827999fcef32p-3, 0.5, 0x1.6a09e667f3bcdp-1, -0x1.bdd342p-55});
  expectRow(vmath::coarseSines[17], {0x1.ba1650f592f5p-6, -0.125, 0x1.fd88da3d12526p-1, -0x1.87df64p-55});
}

}  // namespace
}  // namespace q3::test
