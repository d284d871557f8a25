/*
 * Checks which status a call with bad arguments returns, and that such a call writes nothing.
 * `call` builds an argument list from a function's parameter types, so one routine can drive
 * functions of many signatures. All their arrays lie in one guarded block, which is inspected once
 * after a series of refused calls.
 */
#include "support/testing.hpp"

namespace q3::test {
namespace {

/// Calls a function with every array in `block`, but for the one at position `nullAt`. The argument after the last
/// array is the length, and every other is `value`.
template <class... Parameter>
ZepsStatus call(ZepsStatus (*function)(Parameter...), const GuardedBlock& block, int nullAt, int len, int value = 0) {
  // `position` is already one past the current parameter when it is stored, so the last pointer
  // leaves the index after its own: for two sources, a destination and a length, 3.
  int lengthAt = 0, position = 0;
  ((++position, lengthAt = std::is_pointer_v<Parameter> ? position : lengthAt), ...);
  // A `nullAt` of -1 matches no position, so all pointers are valid. A complex constant takes
  // `value` as its real part.
  const auto argument = [&]<class P>(P, int at) {
    if constexpr (std::is_pointer_v<P>) return at == nullAt ? nullptr : reinterpret_cast<P>(block.data());
    else if constexpr (ComplexElement<P>) return P{Real<P>(value), 0};
    else return P(at == lengthAt ? len : value);
  };
  // Expands types and positions together; Parameter{} only carries the type.
  const auto withPositions = [&]<size_t... at>(std::index_sequence<at...>) {
    return function(argument(Parameter{}, at)...);
  };
  return withPositions(std::index_sequence_for<Parameter...>{});
}

/// With the constants 0 and 1, which have shortcuts, and with values that choose zero output or saturation as scale
/// factors.
template <class... Parameter>
void checkArguments(ZepsStatus (*function)(Parameter...), ZepsStatus forNullAndNoLength) {
  SCOPED_TRACE(testing::internal::GetTypeName<decltype(function)>());
  // As uint32_t, INT_MIN would become the valid length 2^31, so functions with such a parameter
  // are tried with 0 instead.
  constexpr bool isArray[] = {std::is_pointer_v<Parameter>...},
                 unsignedLength = (std::same_as<Parameter, uint32_t> || ...);
  const GuardedBlock block(16, {});
  for (int value : {0, 1, 50, INT_MIN}) {
    for (int at = 0; at < int(sizeof...(Parameter)); ++at) {
      if (!isArray[at]) continue;
      EXPECT_EQ(call(function, block, at, 1, value), StatusNullPointer);
      // With two faults at once, the status shows which check comes first.
      EXPECT_EQ(call(function, block, at, 0, value), forNullAndNoLength);
    }
    for (int len : {0, unsignedLength ? 0 : INT_MIN}) EXPECT_EQ(call(function, block, -1, len, value), StatusBadLength);
  }
  EXPECT_TRUE(block.untouched());
}

template <class... Function>
void checkEach(ZepsStatus forNullAndNoLength, Function... function) {
  (checkArguments(function, forNullAndNoLength), ...);
}

TEST(Arguments, PointersComeBeforeTheLength) {
  checkEach(StatusNullPointer, zepsAbs_16s, zepsAbs_64f_I, zepsAdd_32f, zepsAdd_8u_Sfs, zepsAdd_16s32s_I, zepsAdd_8u16u,
            zepsAdd_64s_Sfs, zepsAddC_32f, zepsAddC_64f_I, zepsAddC_16sc_Sfs, zepsAddC_64u_Sfs, zepsSub_16s,
            zepsSubCRev_32fc, zepsMul_32fc, zepsMul_32f32fc, zepsMul_16sc_Sfs, zepsMul_32s_Sfs, zepsMul_16s32s_Sfs,
            zepsMulC_64f_L, zepsMulC_16u_Sfs, zepsMulC_64s_ISfs, zepsMulC_64f64s_ISfs, zepsMulC_32f16s_Sfs,
            zepsMulC_Low_32f16s, zepsAddProduct_64fc, zepsAddProductC_32f, zepsAddProduct_16s_Sfs,
            zepsAddProduct_16s32s_Sfs, zepsAddProduct_32s_Sfs, zepsDiv_32f, zepsDiv_64f, zepsDiv_32fc, zepsDiv_64fc,
            zepsDiv_8u_Sfs, zepsDiv_16sc_Sfs, zepsDiv_Round_16u_Sfs, zepsDivC_32f, zepsDivC_64fc, zepsDivC_16s_Sfs,
            zepsDivC_16sc_Sfs, zepsDivC_64s_ISfs, zepsDivCRev_16u, zepsDivCRev_32f);
}

TEST(Arguments, SumsOfComplexArraysCheckTheLengthFirst) {
  checkEach(StatusBadLength, zepsAdd_32fc, zepsSub_64fc_I, zepsAdd_16sc_ISfs, zepsSub_32sc_Sfs);
  const GuardedBlock block(16, {});
  // Twice 2^30 is 2^31, one more than INT_MAX, so the parts of so many complex elements cannot be
  // counted in an int.
  for (int len : {1 << 30, INT_MAX}) {
    EXPECT_EQ(call(zepsAdd_64fc, block, -1, len), StatusBadLength);
    // A null pointer is reported before an excessive length, although a length of 0 is reported
    // before a null pointer above.
    EXPECT_EQ(call(zepsSub_32fc, block, 0, len), StatusNullPointer);
  }
  EXPECT_TRUE(block.untouched());
}

TEST(Arguments, AZeroConstantOrAnUnknownModeWritesNothing) {
  const GuardedBlock block(16, {});
  // Pointers and length are valid here, so only `value` can cause the refusal.
  const auto expectRefused = [&](ZepsStatus status, int value, auto... function) {
    EXPECT_THAT((std::vector{call(function, block, -1, 1, value)...}), testing::Each(status));
  };
  expectRefused(StatusDivideByZero, 0, zepsDivC_32f, zepsDivC_64f_I, zepsDivC_32fc, zepsDivC_8u_Sfs, zepsDivC_16u_ISfs,
                zepsDivC_16s_Sfs, zepsDivC_16sc_Sfs);
  for (int mode : {-1, 3}) {
    expectRefused(StatusRoundModeUnsupported, mode, zepsDiv_Round_8u_Sfs, zepsDiv_Round_16s_ISfs);
    // These two calls fix the order: null pointer, then length, then mode.
    EXPECT_EQ(call(zepsDiv_Round_16u_Sfs, block, -1, 0, mode), StatusBadLength);
    EXPECT_EQ(call(zepsDiv_Round_16u_ISfs, block, 1, 0, mode), StatusNullPointer);
  }
  EXPECT_TRUE(block.untouched());
}

}  // namespace
}  // namespace q3::test
