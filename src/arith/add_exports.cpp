/*
 * Defines the C entry points for element-wise absolute value, addition of two arrays and addition
 * of a constant to an array. Each function only forwards its arguments to a checked helper in
 * q3::arith and returns that helper's status unchanged, so argument tests and arithmetic happen
 * there. The argument types pick the helper's variant, and an extra scaleFactor argument picks the
 * scaled one. In-place forms reuse the same helpers by passing srcDst both as a source and as the
 * destination. No state is kept between calls.
 */
#include "arith/add_int.hpp"
#include "arith/arith_float.hpp"
#include "arith/arith_int64.hpp"
#include "zeps/arith.h"

using namespace q3::arith;

// Nothing here says extern "C", so C linkage can only come from an earlier declaration in an
// included header. A definition whose parameters differ from that declaration would become a
// separate C++ overload, and the declared symbol would stay undefined.
ZepsStatus zepsAbs_16s(const int16_t* src, int16_t* dst, int len) { return checkedAbs(src, dst, len); }
// Source and destination are the same array here, so checkedAbs must read an element before it
// overwrites it and may not assume that the two do not overlap.
ZepsStatus zepsAbs_16s_I(int16_t* srcDst, int len) { return checkedAbs(srcDst, srcDst, len); }
ZepsStatus zepsAbs_32s(const int32_t* src, int32_t* dst, int len) { return checkedAbs(src, dst, len); }
ZepsStatus zepsAbs_32s_I(int32_t* srcDst, int len) { return checkedAbs(srcDst, srcDst, len); }
ZepsStatus zepsAbs_32f(const float* src, float* dst, int len) { return checkedAbs(src, dst, len); }
ZepsStatus zepsAbs_32f_I(float* srcDst, int len) { return checkedAbs(srcDst, srcDst, len); }
ZepsStatus zepsAbs_64f(const double* src, double* dst, int len) { return checkedAbs(src, dst, len); }
ZepsStatus zepsAbs_64f_I(double* srcDst, int len) { return checkedAbs(srcDst, srcDst, len); }

ZepsStatus zepsAdd_32f(const float* src1, const float* src2, float* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
// The destination coincides with the second operand: srcDst[i] becomes src[i] + srcDst[i]. Every
// in-place addition below keeps this order, so checkedAdd has to accept dst equal to src2.
ZepsStatus zepsAdd_32f_I(const float* src, float* srcDst, int len) { return checkedAdd(src, srcDst, srcDst, len); }
ZepsStatus zepsAdd_64f(const double* src1, const double* src2, double* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
ZepsStatus zepsAdd_64f_I(const double* src, double* srcDst, int len) { return checkedAdd(src, srcDst, srcDst, len); }
ZepsStatus zepsAdd_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
ZepsStatus zepsAdd_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len) {
  return checkedAdd(src, srcDst, srcDst, len);
}
ZepsStatus zepsAdd_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
ZepsStatus zepsAdd_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len) {
  return checkedAdd(src, srcDst, srcDst, len);
}

// The integer forms without a scale factor call checkedAdd with four arguments, so the treatment
// of a sum that does not fit, such as 65535 + 1 here, is decided by that variant and not by the
// scaled one.
ZepsStatus zepsAdd_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
ZepsStatus zepsAdd_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
ZepsStatus zepsAdd_16s_I(const int16_t* src, int16_t* srcDst, int len) { return checkedAdd(src, srcDst, srcDst, len); }
ZepsStatus zepsAdd_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) {
  return checkedAdd(src1, src2, dst, len);
}
ZepsStatus zepsAdd_32u_I(const uint32_t* src, uint32_t* srcDst, int len) {
  return checkedAdd(src, srcDst, srcDst, len);
}
// scaleFactor goes through as given, with no range test at this level. It is the fifth argument
// that selects the scaled variant, so dropping it would still compile wherever a four-argument
// variant exists for the type.
ZepsStatus zepsAdd_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor) {
  return checkedAdd(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsAdd_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedAdd(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsAdd_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor) {
  return checkedAdd(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsAdd_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedAdd(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsAdd_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor) {
  return checkedAdd(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsAdd_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor) {
  return checkedAdd(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsAdd_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor) {
  return checkedAdd(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsAdd_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor) {
  return checkedAdd(src, srcDst, srcDst, len, scaleFactor);
}
// One scaleFactor serves the whole call, real and imaginary parts alike.
ZepsStatus zepsAdd_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor) {
  return checkedAdd(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsAdd_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedAdd(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsAdd_32sc_Sfs(const ZepsComplex32s* src1, const ZepsComplex32s* src2, ZepsComplex32s* dst, int len,
                            int scaleFactor) {
  return checkedAdd(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsAdd_32sc_ISfs(const ZepsComplex32s* src, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedAdd(src, srcDst, srcDst, len, scaleFactor);
}
// The operands differ in width: 16-bit values are added into 32-bit totals. The narrow array must
// stay first, because the second source and the destination are the same 32-bit array.
ZepsStatus zepsAdd_16s32s_I(const int16_t* src, int32_t* srcDst, int len) {
  return checkedAdd(src, srcDst, srcDst, len);
}
// Uses a helper of its own. The sum of two 64-bit values can need 65 bits: twice 2^63 - 1 is 2^64
// - 2, which no int64_t holds, even though a positive scale factor could bring the result back
// into range.
ZepsStatus zepsAdd_64s_Sfs(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, int scaleFactor) {
  return checkedAdd64(src1, src2, dst, len, scaleFactor);
}

// No scale factor is needed, since the largest sum, 255 + 255 = 510, fits the 16-bit result.
ZepsStatus zepsAdd_8u16u(const uint8_t* src1, const uint8_t* src2, uint16_t* dst, int len) {
  return checkedWidening(std::plus{}, src1, src2, dst, len);
}
// Sums lie between -65536 and 65534, and a float represents every integer in that range exactly,
// so nothing is rounded.
ZepsStatus zepsAdd_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len) {
  return checkedWidening(std::plus{}, src1, src2, dst, len);
}

ZepsStatus zepsAddC_32f(const float* src, float val, float* dst, int len) { return checkedAddC(src, val, dst, len); }
// The public in-place signature puts val first, while checkedAddC takes source, constant,
// destination. The arguments are therefore reordered here and in the other in-place constant
// forms.
ZepsStatus zepsAddC_32f_I(float val, float* srcDst, int len) { return checkedAddC(srcDst, val, srcDst, len); }
ZepsStatus zepsAddC_64f(const double* src, double val, double* dst, int len) { return checkedAddC(src, val, dst, len); }
ZepsStatus zepsAddC_64f_I(double val, double* srcDst, int len) { return checkedAddC(srcDst, val, srcDst, len); }
ZepsStatus zepsAddC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len) {
  return checkedAddC(src, val, dst, len);
}
ZepsStatus zepsAddC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len) {
  return checkedAddC(srcDst, val, srcDst, len);
}
ZepsStatus zepsAddC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len) {
  return checkedAddC(src, val, dst, len);
}
ZepsStatus zepsAddC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len) {
  return checkedAddC(srcDst, val, srcDst, len);
}

// Passes a scale factor of 0 explicitly, so it gives the same result as zepsAddC_16s_ISfs called
// with 0. The array form zepsAdd_16s_I differs in calling the variant without a scale factor.
ZepsStatus zepsAddC_16s_I(int16_t val, int16_t* srcDst, int len) { return checkedAddC(srcDst, val, srcDst, len, 0); }
ZepsStatus zepsAddC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor) {
  return checkedAddC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsAddC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedAddC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsAddC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor) {
  return checkedAddC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsAddC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedAddC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsAddC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor) {
  return checkedAddC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsAddC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor) {
  return checkedAddC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsAddC_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor) {
  return checkedAddC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsAddC_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor) {
  return checkedAddC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsAddC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor) {
  return checkedAddC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsAddC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedAddC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsAddC_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                             int scaleFactor) {
  return checkedAddC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsAddC_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedAddC(srcDst, val, srcDst, len, scaleFactor);
}

// len is unsigned here, unlike in the other functions of this file: an int of -1 arrives as
// 4294967295 and cannot be recognised as negative. The caller also chooses the rounding. For a
// scaled sum of 2.5, RoundZero and RoundNear give 2 and RoundFin gives 3.
ZepsStatus zepsAddC_64u_Sfs(const uint64_t* src, uint64_t val, uint64_t* dst, uint32_t len, int scaleFactor,
                            ZepsRoundMode roundMode) {
  return checkedAddC64(src, val, dst, len, scaleFactor, roundMode);
}
// For negative results the modes mirror the unsigned case: -2.5 becomes -2 under RoundZero and
// RoundNear, and -3 under RoundFin.
ZepsStatus zepsAddC_64s_Sfs(const int64_t* src, int64_t val, int64_t* dst, uint32_t len, int scaleFactor,
                            ZepsRoundMode roundMode) {
  return checkedAddC64(src, val, dst, len, scaleFactor, roundMode);
}
