#include "arith/arith_int64.hpp"
#include "arith/div_float.hpp"
#include "arith/div_int.hpp"
#include "zeps/arith.h"

using namespace q3::arith;

ZepsStatus zepsDiv_32f(const float* src1, const float* src2, float* dst, int len) {
  return checkedDiv(src1, src2, dst, len);
}
ZepsStatus zepsDiv_32f_I(const float* src, float* srcDst, int len) { return checkedDiv(src, srcDst, srcDst, len); }
ZepsStatus zepsDiv_64f(const double* src1, const double* src2, double* dst, int len) {
  return checkedDiv(src1, src2, dst, len);
}
ZepsStatus zepsDiv_64f_I(const double* src, double* srcDst, int len) { return checkedDiv(src, srcDst, srcDst, len); }
ZepsStatus zepsDiv_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  return checkedDiv(src1, src2, dst, len);
}
ZepsStatus zepsDiv_32fc_I(const ZepsComplex32f* src, ZepsComplex32f* srcDst, int len) {
  return checkedDiv(src, srcDst, srcDst, len);
}
ZepsStatus zepsDiv_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len) {
  return checkedDiv(src1, src2, dst, len);
}
ZepsStatus zepsDiv_64fc_I(const ZepsComplex64f* src, ZepsComplex64f* srcDst, int len) {
  return checkedDiv(src, srcDst, srcDst, len);
}

ZepsStatus zepsDivC_32f(const float* src, float val, float* dst, int len) { return checkedDivC(src, val, dst, len); }
ZepsStatus zepsDivC_32f_I(float val, float* srcDst, int len) { return checkedDivC(srcDst, val, srcDst, len); }
ZepsStatus zepsDivC_64f(const double* src, double val, double* dst, int len) { return checkedDivC(src, val, dst, len); }
ZepsStatus zepsDivC_64f_I(double val, double* srcDst, int len) { return checkedDivC(srcDst, val, srcDst, len); }
ZepsStatus zepsDivC_32fc(const ZepsComplex32f* src, ZepsComplex32f val, ZepsComplex32f* dst, int len) {
  return checkedDivC(src, val, dst, len);
}
ZepsStatus zepsDivC_32fc_I(ZepsComplex32f val, ZepsComplex32f* srcDst, int len) {
  return checkedDivC(srcDst, val, srcDst, len);
}
ZepsStatus zepsDivC_64fc(const ZepsComplex64f* src, ZepsComplex64f val, ZepsComplex64f* dst, int len) {
  return checkedDivC(src, val, dst, len);
}
ZepsStatus zepsDivC_64fc_I(ZepsComplex64f val, ZepsComplex64f* srcDst, int len) {
  return checkedDivC(srcDst, val, srcDst, len);
}

ZepsStatus zepsDiv_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len, int scaleFactor) {
  return checkedDiv(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsDiv_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedDiv(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsDiv_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len, int scaleFactor) {
  return checkedDiv(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsDiv_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedDiv(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsDiv_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len, int scaleFactor) {
  return checkedDiv(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsDiv_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, int scaleFactor) {
  return checkedDiv(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsDiv_32s_Sfs(const int32_t* src1, const int32_t* src2, int32_t* dst, int len, int scaleFactor) {
  return checkedDiv(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsDiv_32s_ISfs(const int32_t* src, int32_t* srcDst, int len, int scaleFactor) {
  return checkedDiv(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsDiv_16sc_Sfs(const ZepsComplex16s* src1, const ZepsComplex16s* src2, ZepsComplex16s* dst, int len,
                            int scaleFactor) {
  return checkedDiv(src1, src2, dst, len, scaleFactor);
}
ZepsStatus zepsDiv_16sc_ISfs(const ZepsComplex16s* src, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedDiv(src, srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsDiv_32s16s_Sfs(const int16_t* src1, const int32_t* src2, int16_t* dst, int len, int scaleFactor) {
  return checkedDiv(src1, src2, dst, len, scaleFactor);
}

ZepsStatus zepsDiv_Round_8u_Sfs(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len,
                                ZepsRoundMode roundMode, int scaleFactor) {
  return checkedDivRound(src1, src2, dst, len, roundMode, scaleFactor);
}
ZepsStatus zepsDiv_Round_8u_ISfs(const uint8_t* src, uint8_t* srcDst, int len, ZepsRoundMode roundMode,
                                 int scaleFactor) {
  return checkedDivRound(src, srcDst, srcDst, len, roundMode, scaleFactor);
}
ZepsStatus zepsDiv_Round_16u_Sfs(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len,
                                 ZepsRoundMode roundMode, int scaleFactor) {
  return checkedDivRound(src1, src2, dst, len, roundMode, scaleFactor);
}
ZepsStatus zepsDiv_Round_16u_ISfs(const uint16_t* src, uint16_t* srcDst, int len, ZepsRoundMode roundMode,
                                  int scaleFactor) {
  return checkedDivRound(src, srcDst, srcDst, len, roundMode, scaleFactor);
}
ZepsStatus zepsDiv_Round_16s_Sfs(const int16_t* src1, const int16_t* src2, int16_t* dst, int len,
                                 ZepsRoundMode roundMode, int scaleFactor) {
  return checkedDivRound(src1, src2, dst, len, roundMode, scaleFactor);
}
ZepsStatus zepsDiv_Round_16s_ISfs(const int16_t* src, int16_t* srcDst, int len, ZepsRoundMode roundMode,
                                  int scaleFactor) {
  return checkedDivRound(src, srcDst, srcDst, len, roundMode, scaleFactor);
}

ZepsStatus zepsDivC_8u_Sfs(const uint8_t* src, uint8_t val, uint8_t* dst, int len, int scaleFactor) {
  return checkedDivC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsDivC_8u_ISfs(uint8_t val, uint8_t* srcDst, int len, int scaleFactor) {
  return checkedDivC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsDivC_16u_Sfs(const uint16_t* src, uint16_t val, uint16_t* dst, int len, int scaleFactor) {
  return checkedDivC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsDivC_16u_ISfs(uint16_t val, uint16_t* srcDst, int len, int scaleFactor) {
  return checkedDivC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsDivC_16s_Sfs(const int16_t* src, int16_t val, int16_t* dst, int len, int scaleFactor) {
  return checkedDivC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsDivC_16s_ISfs(int16_t val, int16_t* srcDst, int len, int scaleFactor) {
  return checkedDivC(srcDst, val, srcDst, len, scaleFactor);
}
ZepsStatus zepsDivC_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s val, ZepsComplex16s* dst, int len,
                             int scaleFactor) {
  return checkedDivC(src, val, dst, len, scaleFactor);
}
ZepsStatus zepsDivC_16sc_ISfs(ZepsComplex16s val, ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return checkedDivC(srcDst, val, srcDst, len, scaleFactor);
}

ZepsStatus zepsDivC_64s_ISfs(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor) {
  return checkedDivC64(val, srcDst, len, scaleFactor);
}

ZepsStatus zepsDivCRev_16u(const uint16_t* src, uint16_t val, uint16_t* dst, int len) {
  return checkedDivCRev(src, val, dst, len);
}
ZepsStatus zepsDivCRev_16u_I(uint16_t val, uint16_t* srcDst, int len) {
  return checkedDivCRev(srcDst, val, srcDst, len);
}
ZepsStatus zepsDivCRev_32f(const float* src, float val, float* dst, int len) {
  return checkedDivCRev(src, val, dst, len);
}
ZepsStatus zepsDivCRev_32f_I(float val, float* srcDst, int len) { return checkedDivCRev(srcDst, val, srcDst, len); }
