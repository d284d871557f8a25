/*
 * Binds the C-style DCT entry points to the templates dctGetSize, dctInit and dct, fixing the
 * sample type and the direction by hand or by the pointer types. A caller asks for the sizes, lets
 * an Init function build the specification in its own memory, and then passes that specification
 * with a work buffer to the transforms. The hint parameters are unnamed and have no effect.
 */
#include "xform/dct.hpp"

using namespace q3::xform;
using enum Direction;

ZepsStatus zepsDCTFwdGetSize_32f(int len, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dctGetSize<float>(len, specSize, initSize, workSize);
}
ZepsStatus zepsDCTFwdGetSize_64f(int len, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dctGetSize<double>(len, specSize, initSize, workSize);
}
ZepsStatus zepsDCTInvGetSize_32f(int len, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dctGetSize<float>(len, specSize, initSize, workSize);
}
ZepsStatus zepsDCTInvGetSize_64f(int len, ZepsHint, int* specSize, int* initSize, int* workSize) {
  return dctGetSize<double>(len, specSize, initSize, workSize);
}

// DctSpec has no sample type, so float or double must be named here; no argument would reveal it.
// The direction matters too: fillTwiddles halves its factors for Inverse, so at 16 points they
// start from 0.3536 forward and 0.1768 back.
ZepsStatus zepsDCTFwdInit_32f(DctSpec** spec, int len, ZepsHint, uint8_t* specMemory, uint8_t* initBuffer) {
  return dctInit<float, Forward>(spec, len, specMemory, initBuffer);
}
ZepsStatus zepsDCTFwdInit_64f(DctSpec** spec, int len, ZepsHint, uint8_t* specMemory, uint8_t* initBuffer) {
  return dctInit<double, Forward>(spec, len, specMemory, initBuffer);
}
ZepsStatus zepsDCTInvInit_32f(DctSpec** spec, int len, ZepsHint, uint8_t* specMemory, uint8_t* initBuffer) {
  return dctInit<float, Inverse>(spec, len, specMemory, initBuffer);
}
ZepsStatus zepsDCTInvInit_64f(DctSpec** spec, int len, ZepsHint, uint8_t* specMemory, uint8_t* initBuffer) {
  return dctInit<double, Inverse>(spec, len, specMemory, initBuffer);
}

ZepsStatus zepsDCTFwd_32f(const float* src, float* dst, const DctSpec* spec, uint8_t* work) {
  return dct<Forward>(src, dst, spec, work);
}
// Passing one pointer twice works because each strategy has read its samples into work or locals
// before it writes to dst.
ZepsStatus zepsDCTFwd_32f_I(float* srcDst, const DctSpec* spec, uint8_t* work) {
  return dct<Forward>(srcDst, srcDst, spec, work);
}
ZepsStatus zepsDCTFwd_64f(const double* src, double* dst, const DctSpec* spec, uint8_t* work) {
  return dct<Forward>(src, dst, spec, work);
}
ZepsStatus zepsDCTFwd_64f_I(double* srcDst, const DctSpec* spec, uint8_t* work) {
  return dct<Forward>(srcDst, srcDst, spec, work);
}
ZepsStatus zepsDCTInv_32f(const float* src, float* dst, const DctSpec* spec, uint8_t* work) {
  return dct<Inverse>(src, dst, spec, work);
}
ZepsStatus zepsDCTInv_32f_I(float* srcDst, const DctSpec* spec, uint8_t* work) {
  return dct<Inverse>(srcDst, srcDst, spec, work);
}
ZepsStatus zepsDCTInv_64f(const double* src, double* dst, const DctSpec* spec, uint8_t* work) {
  return dct<Inverse>(src, dst, spec, work);
}
ZepsStatus zepsDCTInv_64f_I(double* srcDst, const DctSpec* spec, uint8_t* work) {
  return dct<Inverse>(srcDst, srcDst, spec, work);
}
