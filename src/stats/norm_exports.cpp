/*
 * Fills the C entry points for the norms of one vector, the norms of a difference of two, and (x -
 * sub) / div. Each function only picks a template: the Norm argument names the norm, and the
 * pointer types choose precision and the real, complex or integer path. checkedNorm() and
 * scaledNorm() check len and the pointers, compute one value and then write it, so a failed check
 * leaves the result alone. normalize() has two overloads, told apart by the trailing scaleFactor.
 */
#include "stats/normalize.hpp"
#include "stats/norms.hpp"
#include "zeps/stats.h"

using namespace q3;
using namespace q3::stats;

// Magnitudes are compared as bit patterns with the sign cleared. A NaN such as 0x7FC00000 ranks
// above infinity, 0x7F800000, so one NaN in src makes the norm NaN.
ZepsStatus zepsNorm_Inf_32f(const float* src, int len, float* norm) { return checkedNorm<Norm::Inf>(norm, len, src); }
ZepsStatus zepsNorm_Inf_64f(const double* src, int len, double* norm) { return checkedNorm<Norm::Inf>(norm, len, src); }
// The largest re^2 + im^2 is found first and a single root follows: 3+4i and 1+2i give max(25, 5),
// then 5.
ZepsStatus zepsNorm_Inf_32fc32f(const ZepsComplex32f* src, int len, float* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src);
}
ZepsStatus zepsNorm_Inf_64fc64f(const ZepsComplex64f* src, int len, double* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src);
}
// distance() yields uint16_t, so -32768 counts as 32768 instead of wrapping. A float holds each
// such value exactly, so this conversion never rounds.
ZepsStatus zepsNorm_Inf_16s32f(const int16_t* src, int len, float* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src);
}
ZepsStatus zepsNorm_Inf_16s32s_Sfs(const int16_t* src, int len, int32_t* norm, int scaleFactor) {
  return scaledNorm<Norm::Inf>(norm, scaleFactor, len, src);
}
ZepsStatus zepsNorm_L1_32f(const float* src, int len, float* norm) { return checkedNorm<Norm::L1>(norm, len, src); }
ZepsStatus zepsNorm_L1_64f(const double* src, int len, double* norm) { return checkedNorm<Norm::L1>(norm, len, src); }
// Only the last folding is in double: the magnitudes and the running sums are floats.
// zepsNorm_L1_64fc64f adds in double throughout, so the two can differ on the same values.
ZepsStatus zepsNorm_L1_32fc64f(const ZepsComplex32f* src, int len, double* norm) {
  return checkedNorm<Norm::L1>(norm, len, src);
}
ZepsStatus zepsNorm_L1_64fc64f(const ZepsComplex64f* src, int len, double* norm) {
  return checkedNorm<Norm::L1>(norm, len, src);
}
ZepsStatus zepsNorm_L1_16s32f(const int16_t* src, int len, float* norm) {
  return checkedNorm<Norm::L1>(norm, len, src);
}
ZepsStatus zepsNorm_L1_16s32s_Sfs(const int16_t* src, int len, int32_t* norm, int scaleFactor) {
  return scaledNorm<Norm::L1>(norm, scaleFactor, len, src);
}
ZepsStatus zepsNorm_L1_16s64s_Sfs(const int16_t* src, int len, int64_t* norm, int scaleFactor) {
  return scaledNorm<Norm::L1>(norm, scaleFactor, len, src);
}
ZepsStatus zepsNorm_L2_32f(const float* src, int len, float* norm) { return checkedNorm<Norm::L2>(norm, len, src); }
ZepsStatus zepsNorm_L2_64f(const double* src, int len, double* norm) { return checkedNorm<Norm::L2>(norm, len, src); }
ZepsStatus zepsNorm_L2_32fc64f(const ZepsComplex32f* src, int len, double* norm) {
  return checkedNorm<Norm::L2>(norm, len, src);
}
ZepsStatus zepsNorm_L2_64fc64f(const ZepsComplex64f* src, int len, double* norm) {
  return checkedNorm<Norm::L2>(norm, len, src);
}
ZepsStatus zepsNorm_L2_16s32f(const int16_t* src, int len, float* norm) {
  return checkedNorm<Norm::L2>(norm, len, src);
}
// The root is scaled as a double, clamped to the range of int32_t and then truncated: {3, 4} gives
// 5 at factor 0, 2 at factor 1 (from 2.5) and 2147483647 at factor -30.
ZepsStatus zepsNorm_L2_16s32s_Sfs(const int16_t* src, int len, int32_t* norm, int scaleFactor) {
  return scaledNorm<Norm::L2>(norm, scaleFactor, len, src);
}
ZepsStatus zepsNorm_L2Sqr_16s64s_Sfs(const int16_t* src, int len, int64_t* norm, int scaleFactor) {
  return scaledNorm<Norm::L2Sqr>(norm, scaleFactor, len, src);
}

// Two sources run through the same kernels as one. Floats are subtracted in their own precision
// before the magnitude is taken, so infinities of equal sign at one position give a NaN, and with
// it a NaN norm.
ZepsStatus zepsNormDiff_Inf_32f(const float* src1, const float* src2, int len, float* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_Inf_64f(const double* src1, const double* src2, int len, double* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_Inf_32fc32f(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, float* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_Inf_64fc64f(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, double* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_Inf_16s32f(const int16_t* src1, const int16_t* src2, int len, float* norm) {
  return checkedNorm<Norm::Inf>(norm, len, src1, src2);
}
// The distance from -32768 to 32767 is 65535, which still fits uint16_t; a signed 16-bit
// subtraction would wrap to -1.
ZepsStatus zepsNormDiff_Inf_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* norm,
                                       int scaleFactor) {
  return scaledNorm<Norm::Inf>(norm, scaleFactor, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_32f(const float* src1, const float* src2, int len, float* norm) {
  return checkedNorm<Norm::L1>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_64f(const double* src1, const double* src2, int len, double* norm) {
  return checkedNorm<Norm::L1>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_32fc64f(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, double* norm) {
  return checkedNorm<Norm::L1>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_64fc64f(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, double* norm) {
  return checkedNorm<Norm::L1>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_16s32f(const int16_t* src1, const int16_t* src2, int len, float* norm) {
  return checkedNorm<Norm::L1>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* norm,
                                      int scaleFactor) {
  return scaledNorm<Norm::L1>(norm, scaleFactor, len, src1, src2);
}
ZepsStatus zepsNormDiff_L1_16s64s_Sfs(const int16_t* src1, const int16_t* src2, int len, int64_t* norm,
                                      int scaleFactor) {
  return scaledNorm<Norm::L1>(norm, scaleFactor, len, src1, src2);
}
ZepsStatus zepsNormDiff_L2_32f(const float* src1, const float* src2, int len, float* norm) {
  return checkedNorm<Norm::L2>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L2_64f(const double* src1, const double* src2, int len, double* norm) {
  return checkedNorm<Norm::L2>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L2_32fc64f(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, double* norm) {
  return checkedNorm<Norm::L2>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L2_64fc64f(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, double* norm) {
  return checkedNorm<Norm::L2>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L2_16s32f(const int16_t* src1, const int16_t* src2, int len, float* norm) {
  return checkedNorm<Norm::L2>(norm, len, src1, src2);
}
ZepsStatus zepsNormDiff_L2_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* norm,
                                      int scaleFactor) {
  return scaledNorm<Norm::L2>(norm, scaleFactor, len, src1, src2);
}
// The sum comes from three exact passes, x^2 + y^2 - 2xy: x = 3 and y = 5 give 9 + 25 - 30 = 4.
// Even 2^31 - 1 elements that all differ by 65535 stay below 2^63.
ZepsStatus zepsNormDiff_L2Sqr_16s64s_Sfs(const int16_t* src1, const int16_t* src2, int len, int64_t* norm,
                                         int scaleFactor) {
  return scaledNorm<Norm::L2Sqr>(norm, scaleFactor, len, src1, src2);
}

// A div smaller in magnitude than the least normal float, zero included, returns
// StatusDivideByZero and leaves dst untouched. Short and long vectors round differently, so
// splitting one long call into short ones can change the last bits.
ZepsStatus zepsNormalize_32f(const float* src, float* dst, int len, float sub, float div) {
  return normalize(src, dst, len, sub, div);
}
ZepsStatus zepsNormalize_32f_I(float* srcDst, int len, float sub, float div) {
  return normalize(srcDst, srcDst, len, sub, div);
}
ZepsStatus zepsNormalize_64f(const double* src, double* dst, int len, double sub, double div) {
  return normalize(src, dst, len, sub, div);
}
ZepsStatus zepsNormalize_64f_I(double* srcDst, int len, double sub, double div) {
  return normalize(srcDst, srcDst, len, sub, div);
}
ZepsStatus zepsNormalize_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, ZepsComplex32f sub, float div) {
  return normalize(src, dst, len, sub, div);
}
ZepsStatus zepsNormalize_32fc_I(ZepsComplex32f* srcDst, int len, ZepsComplex32f sub, float div) {
  return normalize(srcDst, srcDst, len, sub, div);
}
ZepsStatus zepsNormalize_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, ZepsComplex64f sub, double div) {
  return normalize(src, dst, len, sub, div);
}
ZepsStatus zepsNormalize_64fc_I(ZepsComplex64f* srcDst, int len, ZepsComplex64f sub, double div) {
  return normalize(srcDst, srcDst, len, sub, div);
}
// The size of 2^-scaleFactor / div picks the path: div 1 at factor 18 lies below 2^-17 and zeroes
// dst, div 2 at factor -9 gives 256 and the fused kernel, and div 1 at factor -9 reaches 512 and
// takes the exact difference.
ZepsStatus zepsNormalize_16s_Sfs(const int16_t* src, int16_t* dst, int len, int16_t sub, int div, int scaleFactor) {
  return normalize(src, dst, len, sub, div, scaleFactor);
}
ZepsStatus zepsNormalize_16s_ISfs(int16_t* srcDst, int len, int16_t sub, int div, int scaleFactor) {
  return normalize(srcDst, srcDst, len, sub, div, scaleFactor);
}
// One real div serves both parts. The fused kernel multiplies a complex sub by the reciprocal but
// divides a real one, so a part may round differently from the same numbers in
// zepsNormalize_16s_Sfs.
ZepsStatus zepsNormalize_16sc_Sfs(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, ZepsComplex16s sub, int div,
                                  int scaleFactor) {
  return normalize(src, dst, len, sub, div, scaleFactor);
}
ZepsStatus zepsNormalize_16sc_ISfs(ZepsComplex16s* srcDst, int len, ZepsComplex16s sub, int div, int scaleFactor) {
  return normalize(srcDst, srcDst, len, sub, div, scaleFactor);
}
