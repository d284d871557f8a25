/*
 * Exposes element-wise subtraction of two arrays, or of an array and a constant, as one plain
 * function per element type and form. Each function is a single call to a helper, mostly an
 * overloaded one that the pointer types resolve, and returns that helper's status unchanged. No
 * argument is tested and no element is touched at this level. In-place forms hand the same pointer
 * over as a source and as the destination, so the helpers have to accept that overlap. Nothing is
 * kept between calls.
 */
#include "arith/add_int.hpp"
#include "arith/arith_float.hpp"
#include "zeps/arith.h"

using namespace q3::arith;

// The order of the sources matters, since subtraction does not commute. Both have the same type,
// so exchanging them still compiles and flips the sign of the result.
ZepsStatus zepsSub_32f(const float* src1, const float* src2, float* dst, int len) {
  return checkedSub(src1, src2, dst, len);
}
// srcDst takes the place of both src2 and dst, so each of its elements must be read before the
// result overwrites it. src keeps the first place, as in zepsSub_32f.
ZepsStatus zepsSub_32f_I(const float* src, float* srcDst, int len) { return checkedSub(src, srcDst, srcDst, len); }
ZepsStatus zepsSub_64f(const double* src1, const double* src2, double* dst, int len) {
  return checkedSub(src1, src2, dst, len);
}
ZepsStatus zepsSub_64f_I(const double* src, double* srcDst, int len) { return checkedSub(src, srcDst, srcDst, len); }
// len counts complex elements, so a length of 4 covers 8 floats in each array.
ZepsStatus zepsSub_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  return checkedSub(src1, src2, dst, len);
}
ZepsStatus zepsSub_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len) {
  return checkedSub(src, srcDst, srcDst, len);
}
ZepsStatus zepsSub_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len) {
  return checkedSub(src1, src2, dst, len);
}
ZepsStatus zepsSub_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len) {
  return checkedSub(src, srcDst, srcDst, len);
}

// No scale argument is passed. The difference of two int16_t values can reach 65535 in magnitude,
// as 32767 - (-32768) does, which the destination type cannot hold, so the helper decides what is
// stored then.
ZepsStatus zepsSub_16s(const int16_t* src1, const int16_t* src2, int16_t* dst, int len) {
  return checkedSub(src1, src2, dst, len);
}
ZepsStatus zepsSub_16s_I(const int16_t* src, int16_t* srcDst, int len) { return checkedSub(src, srcDst, srcDst, len); }
// scaleFactor comes directly after len. Both are int, so exchanging them compiles silently.
ZepsStatus zepsSub_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor) {
  return checkedSub(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsSub_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedSub(src, srcDst, srcDst, len, scaleFactor);
}
// Differences run from -65535 to 65535 while the destination holds 0 to 65535. The uint16_t
// pointers alone tell the helper that the elements are unsigned.
ZepsStatus zepsSub_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor) {
  return checkedSub(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsSub_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedSub(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSub_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor) {
  return checkedSub(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsSub_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor) {
  return checkedSub(src, srcDst, srcDst, len, scaleFactor);
}
// A difference may need 33 bits here: 2147483647 - (-2147483648) is 4294967295. Formed in int32_t,
// it would overflow before any scaling could bring it back into range.
ZepsStatus zepsSub_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor) {
  return checkedSub(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsSub_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor) {
  return checkedSub(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSub_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor) {
  return checkedSub(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsSub_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedSub(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSub_32sc_Sfs(const ZepsComplex32s* src1, const ZepsComplex32s* src2, ZepsComplex32s* dst, int len,
                            int scaleFactor) {
  return checkedSub(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsSub_32sc_ISfs(const ZepsComplex32s* src, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedSub(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSub_16s32f(const int16_t* src1, const int16_t* src2, float* dst, int len) {
  // The sources go in reverse order because std::minus takes its second operand from its first,
  // which makes src1 the subtrahend: 5 in src1 and 3 in src2 give -2. A difference lies between
  // -65535 and 65535, beyond int16_t but exact in float.
  return checkedWidening(std::minus{}, src2, src1, dst, len);
}

ZepsStatus zepsSubC_32f(const float* src, float val, float* dst, int len) { return checkedSubC(src, val, dst, len); }
// The caller gives val first, while the helper wants the source first. val arrives by value, so
// passing srcDst[0] as the constant uses the original first element throughout, even after that
// slot is overwritten.
ZepsStatus zepsSubC_32f_I(float val, float* srcDst, int len) { return checkedSubC(srcDst, val, srcDst, len); }
ZepsStatus zepsSubC_64f(const double* src, double val, double* dst, int len) { return checkedSubC(src, val, dst, len); }
ZepsStatus zepsSubC_64f_I(double val, double* srcDst, int len) { return checkedSubC(srcDst, val, srcDst, len); }
ZepsStatus zepsSubC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len) {
  return checkedSubC(src, val, dst, len);
}
ZepsStatus zepsSubC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len) {
  return checkedSubC(srcDst, val, srcDst, len);
}
ZepsStatus zepsSubC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len) {
  return checkedSubC(src, val, dst, len);
}
ZepsStatus zepsSubC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len) {
  return checkedSubC(srcDst, val, srcDst, len);
}

// This form takes no scale, so 0 is written out for the helper. That makes it the same call as
// zepsSubC_16s_ISfs with a scaleFactor of 0.
ZepsStatus zepsSubC_16s_I(int16_t val, int16_t* srcDst, int len) { return checkedSubC(srcDst, val, srcDst, len, 0); }
// val has the element type, so a wider argument is reduced at the call, before the helper sees it:
// 300 arrives as 44.
ZepsStatus zepsSubC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor) {
  return checkedSubC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedSubC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor) {
  return checkedSubC(src, val, dst, len, scaleFactor);
}
// A negative constant cannot be expressed: -1 arrives as 65535.
ZepsStatus zepsSubC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedSubC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor) {
  return checkedSubC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor) {
  return checkedSubC(srcDst, val, srcDst, len, scaleFactor);
}
// The constant, len and scaleFactor are all 32-bit integers here, so the compiler cannot catch
// them in the wrong order.
ZepsStatus zepsSubC_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor) {
  return checkedSubC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubC_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor) {
  return checkedSubC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor) {
  return checkedSubC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedSubC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubC_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                             int scaleFactor) {
  return checkedSubC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubC_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedSubC(srcDst, val, srcDst, len, scaleFactor);
}

// The Rev functions take the same arguments as their zepsSubC counterparts and differ only in the
// helper they name, so checkedSubC written here by mistake would compile just as well.
ZepsStatus zepsSubCRev_32f(const float* src, float val, float* dst, int len) {
  return checkedSubCRev(src, val, dst, len);
}
// As in zepsSubC_32f_I, the value and the pointer change places on the way to the helper.
ZepsStatus zepsSubCRev_32f_I(float val, float* srcDst, int len) { return checkedSubCRev(srcDst, val, srcDst, len); }
ZepsStatus zepsSubCRev_64f(const double* src, double val, double* dst, int len) {
  return checkedSubCRev(src, val, dst, len);
}
ZepsStatus zepsSubCRev_64f_I(double val, double* srcDst, int len) { return checkedSubCRev(srcDst, val, srcDst, len); }
ZepsStatus zepsSubCRev_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len) {
  return checkedSubCRev(src, val, dst, len);
}
ZepsStatus zepsSubCRev_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len) {
  return checkedSubCRev(srcDst, val, srcDst, len);
}
ZepsStatus zepsSubCRev_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len) {
  return checkedSubCRev(src, val, dst, len);
}
ZepsStatus zepsSubCRev_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len) {
  return checkedSubCRev(srcDst, val, srcDst, len);
}

ZepsStatus zepsSubCRev_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor) {
  return checkedSubCRev(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedSubCRev(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor) {
  return checkedSubCRev(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedSubCRev(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor) {
  return checkedSubCRev(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor) {
  return checkedSubCRev(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_32s_Sfs(const int32_t* src, int32_t val, int32_t* dst, int len, int scaleFactor) {
  return checkedSubCRev(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_32s_ISfs(int32_t val, int32_t* srcDst, int len, int scaleFactor) {
  return checkedSubCRev(srcDst, val, srcDst, len, scaleFactor);
}
// Both parts of an element share one scaleFactor.
ZepsStatus zepsSubCRev_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                                int scaleFactor) {
  return checkedSubCRev(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedSubCRev(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsSubCRev_32sc_Sfs(const ZepsComplex32s* src, ZepsComplex32s val, ZepsComplex32s* dst, int len,
                                int scaleFactor) {
  return checkedSubCRev(src, val, dst, len, scaleFactor);
}
// The complex constant is copied at the call, so it may be taken from srcDst itself.
ZepsStatus zepsSubCRev_32sc_ISfs(ZepsComplex32s val, ZepsComplex32s* srcDst, int len, int scaleFactor) {
  return checkedSubCRev(srcDst, val, srcDst, len, scaleFactor);
}
