/*
 * Forwards element-wise products, products with a constant, and multiply-accumulate calls to the
 * q3::arith helpers, returning their status unchanged. Overload resolution on the pointer types
 * and on the presence of a scale factor picks the arithmetic, so editing a parameter type here can
 * silently select another algorithm. Where a scale factor is taken, the exact result is divided by
 * 2^scaleFactor, so a negative factor multiplies, and is then rounded and saturated to the
 * destination type. In-place forms hand one array to the helper as both an input and the
 * destination. No state is kept between calls.
 */
#include "arith/arith_float.hpp"
#include "arith/arith_int64.hpp"
#include "arith/mul_int.hpp"
#include "arith/mul_to_int16.hpp"
#include "zeps/arith.h"

using namespace q3::arith;

ZepsStatus zepsMul_32f(const float* src1, const float* src2, float* dst, int len) {
  return checkedMul(src1, src2, dst, len);
}
// The array being overwritten is passed as the second factor as well as the destination, so its
// old contents are an input and must be set before the call.
ZepsStatus zepsMul_32f_I(const float* src, float* srcDst, int len) { return checkedMul(src, srcDst, srcDst, len); }
ZepsStatus zepsMul_64f(const double* src1, const double* src2, double* dst, int len) {
  return checkedMul(src1, src2, dst, len);
}
ZepsStatus zepsMul_64f_I(const double* src, double* srcDst, int len) { return checkedMul(src, srcDst, srcDst, len); }
ZepsStatus zepsMul_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  return checkedMul(src1, src2, dst, len);
}
ZepsStatus zepsMul_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len) {
  return checkedMul(src, srcDst, srcDst, len);
}
ZepsStatus zepsMul_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len) {
  return checkedMul(src1, src2, dst, len);
}
ZepsStatus zepsMul_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len) {
  return checkedMul(src, srcDst, srcDst, len);
}
// The real array has to stay the first operand: the result is complex, so in the in-place form
// below only the complex second operand can double as the destination.
ZepsStatus zepsMul_32f32fc(const float* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  return checkedMul(src1, src2, dst, len);
}
ZepsStatus zepsMul_32f32fc_I(const float* src, ZepsComplex32f* srcDst, int len) {
  return checkedMul(src, srcDst, srcDst, len);
}

// The literal 0 is the scale factor. It selects the integer form, in which a product too large for
// 16 bits saturates: 200 * 200 = 40000 is stored as 32767.
ZepsStatus zepsMul_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) {
  return checkedMul(src1, src2, dst, len, 0);
}
ZepsStatus zepsMul_16s_I(const int16_t* src, int16_t* srcDst, int len) {
  return checkedMul(src, srcDst, srcDst, len, 0);
}
// The largest product is 255 * 255 = 65025. At scale factor 16 it is 0.99 and rounds to 1; at 17
// it is 0.496 and rounds to 0, so from 17 up the destination is zeroed without reading the
// sources.
ZepsStatus zepsMul_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsMul_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedMul(src, srcDst, srcDst, len, scaleFactor);
}
// Scale factors 1 to 15 take a dedicated unsigned route that shifts, narrows and only then adds
// the rounding carry; other factors use the general scale stage. Halves go to the even neighbour:
// 3 * 3 at scale factor 1 is 4.5 and gives 4.
ZepsStatus zepsMul_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsMul_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedMul(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsMul_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsMul_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor) {
  return checkedMul(src, srcDst, srcDst, len, scaleFactor);
}
// The non-template int32_t overload wins here. Scale factors -31 to 62, except 0, are computed in
// double with rounding forced to nearest, whatever mode the caller has set. A product needing more
// than 53 bits is therefore rounded once to a double and again to an integer. The remaining
// factors use exact 64-bit products.
ZepsStatus zepsMul_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsMul_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor) {
  return checkedMul(src, srcDst, srcDst, len, scaleFactor);
}
// An imaginary part is a sum of two products and reaches 2^31 when all four factors are -32768.
// That does not fit the 32-bit intermediate, so 2^31 - 1 stands in for it and still yields the
// same scaled result.
ZepsStatus zepsMul_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsMul_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedMul(src, srcDst, srcDst, len, scaleFactor);
}
// Complex elements do not match the int32_t overload, so these products stay in 64-bit integers at
// every scale factor instead of passing through double.
ZepsStatus zepsMul_32sc_Sfs(const ZepsComplex32s* src1, const ZepsComplex32s* src2, ZepsComplex32s* dst, int len,
                            int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsMul_32sc_ISfs(const ZepsComplex32s* src, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedMul(src, srcDst, srcDst, len, scaleFactor);
}
// The unsigned array must come first, because the mixed product corrects only its first operand.
// For 65535 * -2 the signed multiply sees -1 * -2 = 2, with upper half 0; adding -2 to that half
// gives 0xFFFE0002, which is -131070.
ZepsStatus zepsMul_16u16s_Sfs(const uint16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}
// Shares its path with zepsAddProduct_16s32s_Sfs, using a constant addend of 0. At scale factor 0
// nothing saturates, since the largest product is 2^30.
ZepsStatus zepsMul_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int32_t* dst, int len, int scaleFactor) {
  return checkedMul(src1, src2, dst, len, scaleFactor);
}

// No scale factor is needed, because 255 * 255 = 65025 still fits in 16 unsigned bits.
ZepsStatus zepsMul_8u16u(const uint8_t* src1, const uint8_t* src2, uint16_t* dst, int len) {
  return checkedWidening(std::multiplies{}, src1, src2, dst, len);
}
// A float carries 24 significant bits, so large products cannot all be stored exactly: 32767 *
// 32767 = 1073676289 is odd and needs 30.
ZepsStatus zepsMul_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len) {
  return checkedWidening(std::multiplies{}, src1, src2, dst, len);
}

ZepsStatus zepsMulC_32f(const float* src, float val, float* dst, int len) { return checkedMulC(src, val, dst, len); }
// The in-place constant forms take the value first, while checkedMulC wants source, value,
// destination, hence the reordering.
ZepsStatus zepsMulC_32f_I(float val, float* srcDst, int len) { return checkedMulC(srcDst, val, srcDst, len); }
// The 64-bit length admits arrays of more than 2^31 - 1 elements and must reach the helper without
// being narrowed to int.
ZepsStatus zepsMulC_32f_L(const float* src, float val, float* dst, int64_t len) {
  return checkedMulC(src, val, dst, len);
}
ZepsStatus zepsMulC_64f(const double* src, double val, double* dst, int len) { return checkedMulC(src, val, dst, len); }
ZepsStatus zepsMulC_64f_I(double val, double* srcDst, int len) { return checkedMulC(srcDst, val, srcDst, len); }
ZepsStatus zepsMulC_64f_L(const double* src, double val, double* dst, int64_t len) {
  return checkedMulC(src, val, dst, len);
}
ZepsStatus zepsMulC_64f_I_L(double val, double* srcDst, int64_t len) { return checkedMulC(srcDst, val, srcDst, len); }
ZepsStatus zepsMulC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len) {
  return checkedMulC(src, val, dst, len);
}
ZepsStatus zepsMulC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len) {
  return checkedMulC(srcDst, val, srcDst, len);
}
ZepsStatus zepsMulC_32fc_L(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int64_t len) {
  return checkedMulC(src, val, dst, len);
}
ZepsStatus zepsMulC_32fc_I_L(ZepsComplex32f val, ZepsComplex32f* srcDst, int64_t len) {
  return checkedMulC(srcDst, val, srcDst, len);
}
ZepsStatus zepsMulC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len) {
  return checkedMulC(src, val, dst, len);
}
ZepsStatus zepsMulC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len) {
  return checkedMulC(srcDst, val, srcDst, len);
}
ZepsStatus zepsMulC_64fc_L(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int64_t len) {
  return checkedMulC(src, val, dst, len);
}
ZepsStatus zepsMulC_64fc_I_L(ZepsComplex64f val, ZepsComplex64f* srcDst, int64_t len) {
  return checkedMulC(srcDst, val, srcDst, len);
}

// A val of 0 zeroes the array without reading it. A val of 1 still runs the full pass here,
// whereas the in-place 8u, 16u and 32s forms return right after the argument check at scale factor
// 0.
ZepsStatus zepsMulC_16s_I(int16_t val, int16_t* srcDst, int len) { return checkedMulC(srcDst, val, srcDst, len, 0); }
ZepsStatus zepsMulC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsMulC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsMulC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}
// Unlike zepsMul_32s_Sfs, the constant form has no double route: each product stays an exact
// 64-bit integer until it is scaled.
ZepsStatus zepsMulC_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsMulC_32s_Sfs_L(const int32_t* src, int32_t val, int32_t* dst, int64_t len, int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_32s_ISfs_L(int32_t val, int32_t* srcDst, int64_t len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}
// The shortcuts for 0 and 1 apply to real elements only, so a complex constant always goes through
// the whole product unless the scale factor alone forces zeros.
ZepsStatus zepsMulC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsMulC_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                             int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedMulC(srcDst, val, srcDst, len, scaleFactor);
}

// The length is unsigned, and checkedMulC64 takes the value before the array, the reverse of
// checkedMulC.
ZepsStatus zepsMulC_64s_ISfs(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor) {
  return checkedMulC64(val, srcDst, len, scaleFactor);
}
// The value must stay a double up to the helper; converting it to int64_t would turn 0.5 into 0.
ZepsStatus zepsMulC_64f64s_ISfs(double val, int64_t* srcDst, uint32_t len, int scaleFactor) {
  return checkedMulC64(val, srcDst, len, scaleFactor);
}

ZepsStatus zepsMulC_32f16s_Sfs(const float* src, float val, int16_t* dst, int len, int scaleFactor) {
  return checkedMulC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsMulC_Low_32f16s(const float* src, float val, int16_t* dst, int len) {
  return checkedMulCLow(src, val, dst, len);
}

// The accumulator is both read and written, so it must hold valid values before the first call.
ZepsStatus zepsAddProduct_32f(const float* src1, const float* src2, float* srcDst, int len) {
  return checkedAddProduct(src1, src2, srcDst, len);
}
ZepsStatus zepsAddProduct_64f(const double* src1, const double* src2, double* srcDst, int len) {
  return checkedAddProduct(src1, src2, srcDst, len);
}
ZepsStatus zepsAddProduct_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* srcDst,
                               int len) {
  return checkedAddProduct(src1, src2, srcDst, len);
}
ZepsStatus zepsAddProduct_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* srcDst,
                               int len) {
  return checkedAddProduct(src1, src2, srcDst, len);
}
ZepsStatus zepsAddProductC_32f(const float* src, float val, float* srcDst, int len) {
  return checkedAddProductC(src, val, srcDst, len);
}
ZepsStatus zepsAddProductC_64f(const double* src, double val, double* srcDst, int len) {
  return checkedAddProductC(src, val, srcDst, len);
}

// The addend joins the exact product before scaling, so there is a single rounding. With 300 * 200
// + -5 at scale factor 4, 59995 / 16 = 3749.69 gives 3750.
ZepsStatus zepsAddProduct_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* srcDst, int len, int scaleFactor) {
  return checkedAddProduct(src1, src2, srcDst, len, scaleFactor);
}
// Scale factors -30 to 63 use a fused multiply-add in double. From 64 up every sum rounds to 0. At
// -31 and below a sum of 1 already reaches 2^31 and saturates, so clamping the exact sum to 32
// bits before shifting loses nothing.
ZepsStatus zepsAddProduct_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* srcDst, int len, int scaleFactor) {
  return checkedAddProduct(src1, src2, srcDst, len, scaleFactor);
}
// The 32-bit addend widens the range to 2^31 + 2^30, so results can be nonzero up to scale factor
// 32, where that sum is 0.75 and rounds to 1; the plain product stops at 30.
ZepsStatus zepsAddProduct_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int32_t* srcDst, int len,
                                     int scaleFactor) {
  return checkedAddProduct(src1, src2, srcDst, len, scaleFactor);
}
