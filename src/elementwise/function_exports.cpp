/*
 * Gives squares, roots, exponentials, logarithms and arctangents their C entry points. Each one
 * forwards to an overloaded function in q3, and the pointer types together with the presence of
 * scaleFactor choose the overload. Nothing is checked or translated here: the status that the q3
 * function returns goes straight to the caller. The forms ending in _I or _ISfs pass srcDst as
 * both source and destination, so the functions behind them must accept equal pointers.
 */
#include "elementwise/elementary.hpp"
#include "elementwise/integer_log_exp.hpp"
#include "elementwise/square.hpp"
#include "elementwise/square_root.hpp"
#include "zeps/elementwise.h"

ZepsStatus zepsSqr_32f(const float* src, float* dst, int len) { return q3::square(src, dst, len); }
ZepsStatus zepsSqr_32f_I(float* srcDst, int len) { return q3::square(srcDst, srcDst, len); }
ZepsStatus zepsSqr_64f(const double* src, double* dst, int len) { return q3::square(src, dst, len); }
ZepsStatus zepsSqr_64f_I(double* srcDst, int len) { return q3::square(srcDst, srcDst, len); }
ZepsStatus zepsSqr_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) { return q3::square(src, dst, len); }
ZepsStatus zepsSqr_32fc_I(ZepsComplex32f* srcDst, int len) { return q3::square(srcDst, srcDst, len); }
ZepsStatus zepsSqr_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) { return q3::square(src, dst, len); }
ZepsStatus zepsSqr_64fc_I(ZepsComplex64f* srcDst, int len) { return q3::square(srcDst, srcDst, len); }

// Integer squares leave their type quickly: 16 * 16 = 256 is already too large for uint8_t. That
// is why the integer forms carry a scaleFactor, which is passed on untouched.
ZepsStatus zepsSqr_8u_Sfs(const uint8_t* src, uint8_t* dst, int len, int scaleFactor) {
  return q3::square(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqr_8u_ISfs(uint8_t* srcDst, int len, int scaleFactor) {
  return q3::square(srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSqr_16u_Sfs(const uint16_t* src, uint16_t* dst, int len, int scaleFactor) {
  return q3::square(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqr_16u_ISfs(uint16_t* srcDst, int len, int scaleFactor) {
  return q3::square(srcDst, srcDst, len, scaleFactor);
}
// For int16_t, 181 * 181 = 32761 still fits and 182 * 182 = 33124 does not.
ZepsStatus zepsSqr_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::square(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqr_16s_ISfs(int16_t* srcDst, int len, int scaleFactor) {
  return q3::square(srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSqr_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int scaleFactor) {
  return q3::square(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqr_16sc_ISfs(ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return q3::square(srcDst, srcDst, len, scaleFactor);
}

// Three arguments select the unscaled overloads; the integer forms below add scaleFactor as the
// fourth.
ZepsStatus zepsSqrt_32f(const float* src, float* dst, int len) { return q3::squareRoot(src, dst, len); }
ZepsStatus zepsSqrt_32f_I(float* srcDst, int len) { return q3::squareRoot(srcDst, srcDst, len); }
ZepsStatus zepsSqrt_64f(const double* src, double* dst, int len) { return q3::squareRoot(src, dst, len); }
ZepsStatus zepsSqrt_64f_I(double* srcDst, int len) { return q3::squareRoot(srcDst, srcDst, len); }

ZepsStatus zepsSqrt_8u_Sfs(const uint8_t* src, uint8_t* dst, int len, int scaleFactor) {
  return q3::squareRoot(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqrt_8u_ISfs(uint8_t* srcDst, int len, int scaleFactor) {
  return q3::squareRoot(srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSqrt_16u_Sfs(const uint16_t* src, uint16_t* dst, int len, int scaleFactor) {
  return q3::squareRoot(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqrt_16u_ISfs(uint16_t* srcDst, int len, int scaleFactor) {
  return q3::squareRoot(srcDst, srcDst, len, scaleFactor);
}
ZepsStatus zepsSqrt_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::squareRoot(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqrt_16s_ISfs(int16_t* srcDst, int len, int scaleFactor) {
  return q3::squareRoot(srcDst, srcDst, len, scaleFactor);
}
// Source and destination differ in element size, so there is no in-place form. The root of the
// largest int32_t is about 46341, more than int16_t can hold, so large inputs depend on
// scaleFactor.
ZepsStatus zepsSqrt_32s16s_Sfs(const int32_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::squareRoot(src, dst, len, scaleFactor);
}

ZepsStatus zepsSqrt_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::squareRoot(src, dst, len);
}
ZepsStatus zepsSqrt_32fc_I(ZepsComplex32f* srcDst, int len) { return q3::squareRoot(srcDst, srcDst, len); }
ZepsStatus zepsSqrt_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::squareRoot(src, dst, len);
}
ZepsStatus zepsSqrt_64fc_I(ZepsComplex64f* srcDst, int len) { return q3::squareRoot(srcDst, srcDst, len); }
ZepsStatus zepsSqrt_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int scaleFactor) {
  return q3::squareRoot(src, dst, len, scaleFactor);
}
ZepsStatus zepsSqrt_16sc_ISfs(ZepsComplex16s* srcDst, int len, int scaleFactor) {
  return q3::squareRoot(srcDst, srcDst, len, scaleFactor);
}

// This overload is a plain function for float, so there is no double form to forward to.
ZepsStatus zepsCubrt_32f(const float* src, float* dst, int len) { return q3::cubeRoot(src, dst, len); }
// The cube root of the largest int32_t is only about 1290, so unlike the square root above it fits
// int16_t without scaling.
ZepsStatus zepsCubrt_32s16s_Sfs(const int32_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::cubeRoot(src, dst, len, scaleFactor);
}

// Any status from vmath::exp reaches the caller as it is, whereas the logarithms below translate
// theirs.
ZepsStatus zepsExp_32f(const float* src, float* dst, int len) { return q3::exponential(src, dst, len); }
ZepsStatus zepsExp_32f_I(float* srcDst, int len) { return q3::exponential(srcDst, srcDst, len); }
ZepsStatus zepsExp_64f(const double* src, double* dst, int len) { return q3::exponential(src, dst, len); }
ZepsStatus zepsExp_64f_I(double* srcDst, int len) { return q3::exponential(srcDst, srcDst, len); }

// The three-argument exponential accepts only floating-point types, so the integer forms need the
// overload with scaleFactor. The range is narrow: e^10 is about 22026 and fits int16_t, while e^11
// is about 59874 and does not.
ZepsStatus zepsExp_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::exponential(src, dst, len, scaleFactor);
}
ZepsStatus zepsExp_16s_ISfs(int16_t* srcDst, int len, int scaleFactor) {
  return q3::exponential(srcDst, srcDst, len, scaleFactor);
}
// In int32_t the last whole exponent whose result fits unscaled is 21, at about 1.32e9; e^22 is
// about 3.58e9.
ZepsStatus zepsExp_32s_Sfs(const int32_t* src, int32_t* dst, int len, int scaleFactor) {
  return q3::exponential(src, dst, len, scaleFactor);
}
ZepsStatus zepsExp_32s_ISfs(int32_t* srcDst, int len, int scaleFactor) {
  return q3::exponential(srcDst, srcDst, len, scaleFactor);
}

// Returns StatusLogZero or StatusLogNegative as a warning after the whole call to the vector math,
// not as an early exit.
ZepsStatus zepsLn_32f(const float* src, float* dst, int len) { return q3::logarithm(src, dst, len); }
// By the time a warning comes back, the kernel has run over srcDst, so a caller that wants to find
// the input behind it must keep a copy.
ZepsStatus zepsLn_32f_I(float* srcDst, int len) { return q3::logarithm(srcDst, srcDst, len); }
ZepsStatus zepsLn_64f(const double* src, double* dst, int len) { return q3::logarithm(src, dst, len); }
ZepsStatus zepsLn_64f_I(double* srcDst, int len) { return q3::logarithm(srcDst, srcDst, len); }

// Unscaled logarithms leave little in an integer: that of 32767 is about 10.4, so scaleFactor
// decides how much of the fraction survives.
ZepsStatus zepsLn_16s_Sfs(const int16_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::logarithm(src, dst, len, scaleFactor);
}
ZepsStatus zepsLn_16s_ISfs(int16_t* srcDst, int len, int scaleFactor) {
  return q3::logarithm(srcDst, srcDst, len, scaleFactor);
}
// Even the largest int32_t has a logarithm of only about 21.5, so the wider type adds room for
// scaled results rather than being needed for the range.
ZepsStatus zepsLn_32s_Sfs(const int32_t* src, int32_t* dst, int len, int scaleFactor) {
  return q3::logarithm(src, dst, len, scaleFactor);
}
ZepsStatus zepsLn_32s_ISfs(int32_t* srcDst, int len, int scaleFactor) {
  return q3::logarithm(srcDst, srcDst, len, scaleFactor);
}

// Arctangents lie between -pi/2 and pi/2 for every real input, and the status is the one that
// vmath::atan gives.
ZepsStatus zepsArctan_32f(const float* src, float* dst, int len) { return q3::arctangent(src, dst, len); }
ZepsStatus zepsArctan_32f_I(float* srcDst, int len) { return q3::arctangent(srcDst, srcDst, len); }
ZepsStatus zepsArctan_64f(const double* src, double* dst, int len) { return q3::arctangent(src, dst, len); }
ZepsStatus zepsArctan_64f_I(double* srcDst, int len) { return q3::arctangent(srcDst, srcDst, len); }
