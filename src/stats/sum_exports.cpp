/*
 * Supplies the bodies of the exported functions for sums, means, standard deviations, sums of
 * logarithms, window sums and dot products, each a single call of a template in q3::stats. No
 * argument is checked here, and the template's status goes back to the caller unchanged. The
 * pointer types select the template's element and result types, so a changed parameter type can
 * change the algorithm that runs, not just a conversion. No state is kept here between calls.
 */
#include "stats/deviation.hpp"
#include "stats/dot_product.hpp"
#include "stats/sum_log.hpp"
#include "stats/sums.hpp"
#include "zeps/stats.h"

using namespace q3;
using namespace q3::stats;

// The parameter sum hides the function template of that name, so the qualifier is needed: without
// it the call would name the pointer. HintFast adds in single-precision lanes, other hints in
// double ones.
ZepsStatus zepsSum_32f(const float* src, int len, float* sum, ZepsHint hint) { return stats::sum(src, len, sum, hint); }
// With no hint to pass, the default HintFast applies. It costs no precision, since doubles are
// added in double lanes under either choice.
ZepsStatus zepsSum_64f(const double* src, int len, double* sum) { return stats::sum(src, len, sum); }
// Without HintFast the partial sums are doubles, but the elements still go through the vector
// chains of laneSum, not through plainSum as real floats do.
ZepsStatus zepsSum_32fc(const ZepsComplex32f* src, int len, ZepsComplex32f* sum, ZepsHint hint) {
  return stats::sum(src, len, sum, hint);
}
ZepsStatus zepsSum_64fc(const ZepsComplex64f* src, int len, ZepsComplex64f* sum) { return stats::sum(src, len, sum); }
// Scaling happens once, on the finished 64-bit sum, so running values outside int16_t do no harm:
// 30000 + 30000 - 30000 with factor 0 gives 30000.
ZepsStatus zepsSum_16s_Sfs(const int16_t* src, int len, int16_t* sum, int scaleFactor) {
  return scaledSum(src, len, sum, scaleFactor);
}
ZepsStatus zepsSum_16s32s_Sfs(const int16_t* src, int len, int32_t* sum, int scaleFactor) {
  return scaledSum(src, len, sum, scaleFactor);
}
// A 32-bit source is scaled in integers instead of through a double. Fewer than 2^31 elements of
// magnitude at most 2^31 stay below 2^62, which fits int64_t but not always the 53 bits of a
// double.
ZepsStatus zepsSum_32s_Sfs(const int32_t* src, int len, int32_t* sum, int scaleFactor) {
  return scaledSum(src, len, sum, scaleFactor);
}
// The real and imaginary parts are summed and scaled separately, both with the same factor.
ZepsStatus zepsSum_16sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex16s* sum, int scaleFactor) {
  return scaledSum(src, len, sum, scaleFactor);
}
ZepsStatus zepsSum_16sc32sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex32s* sum, int scaleFactor) {
  return scaledSum(src, len, sum, scaleFactor);
}

// As with sum, the parameter mean hides the template, hence the qualifier.
ZepsStatus zepsMean_32f(const float* src, int len, float* mean, ZepsHint hint) {
  return stats::mean(src, len, mean, hint);
}
ZepsStatus zepsMean_64f(const double* src, int len, double* mean) { return stats::mean(src, len, mean); }
ZepsStatus zepsMean_32fc(const ZepsComplex32f* src, int len, ZepsComplex32f* mean, ZepsHint hint) {
  return stats::mean(src, len, mean, hint);
}
ZepsStatus zepsMean_64fc(const ZepsComplex64f* src, int len, ZepsComplex64f* mean) {
  return stats::mean(src, len, mean);
}
ZepsStatus zepsMean_16s_Sfs(const int16_t* src, int len, int16_t* mean, int scaleFactor) {
  return scaledMean(src, len, mean, scaleFactor);
}
ZepsStatus zepsMean_16sc_Sfs(const ZepsComplex16s* src, int len, ZepsComplex16s* mean, int scaleFactor) {
  return scaledMean(src, len, mean, scaleFactor);
}
// A negative factor keeps digits that plain integer division would drop: a sum of 5 over 2
// elements with factor -1 gives 5, not twice the rounded mean 2.
ZepsStatus zepsMean_32s_Sfs(const int32_t* src, int len, int32_t* mean, int scaleFactor) {
  return scaledMean(src, len, mean, scaleFactor);
}

ZepsStatus zepsStdDev_32f(const float* src, int len, float* deviation, ZepsHint hint) {
  return stdDev(src, len, deviation, hint);
}
ZepsStatus zepsStdDev_64f(const double* src, int len, double* deviation) { return stdDev(src, len, deviation); }
ZepsStatus zepsStdDev_16s_Sfs(const int16_t* src, int len, int16_t* deviation, int scaleFactor) {
  return stdDev(src, len, deviation, scaleFactor);
}
ZepsStatus zepsStdDev_16s32s_Sfs(const int16_t* src, int len, int32_t* deviation, int scaleFactor) {
  return stdDev(src, len, deviation, scaleFactor);
}
// The hint is part of the signature but has no effect: it is unnamed and not passed on, so its
// value cannot change the results.
ZepsStatus zepsMeanStdDev_32f(const float* src, int len, float* mean, float* deviation, ZepsHint) {
  return meanStdDev(src, len, mean, deviation);
}
ZepsStatus zepsMeanStdDev_64f(const double* src, int len, double* mean, double* deviation) {
  return meanStdDev(src, len, mean, deviation);
}
// One factor is handed over for both results; a caller cannot scale the mean and the deviation
// differently.
ZepsStatus zepsMeanStdDev_16s_Sfs(const int16_t* src, int len, int16_t* mean, int16_t* deviation, int scaleFactor) {
  return meanStdDev(src, len, mean, deviation, scaleFactor);
}
ZepsStatus zepsMeanStdDev_16s32s_Sfs(const int16_t* src, int len, int32_t* mean, int32_t* deviation, int scaleFactor) {
  return meanStdDev(src, len, mean, deviation, scaleFactor);
}

// A float result lets neighbouring significand vectors be multiplied in single precision first,
// which rounds but needs fewer conversions to double.
ZepsStatus zepsSumLn_32f(const float* src, int len, float* sum) { return sumLn(src, len, sum); }
ZepsStatus zepsSumLn_64f(const double* src, int len, double* sum) { return sumLn(src, len, sum); }
// The double result selects the unpaired products: two 24-bit significands multiply exactly within
// the 53 bits of a double.
ZepsStatus zepsSumLn_32f64f(const float* src, int len, double* sum) { return sumLn(src, len, sum); }
// The number of elements left picks the method for each block: 600 elements are one long block of
// 512 and then a short one of 88.
ZepsStatus zepsSumLn_16s32f(const int16_t* src, int len, float* sum) { return sumLn(src, len, sum); }

// The source must hold len + windowSize - 1 elements, because len counts results: 3 results with a
// window of 2 read 4 elements.
ZepsStatus zepsSumWindow_8u32f(const uint8_t* src, float* dst, int len, int windowSize) {
  return sumWindow(src, dst, len, windowSize);
}
ZepsStatus zepsSumWindow_16s32f(const int16_t* src, float* dst, int len, int windowSize) {
  return sumWindow(src, dst, len, windowSize);
}

ZepsStatus zepsDotProd_32f(const float* src1, const float* src2, int len, float* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_64f(const double* src1, const double* src2, int len, double* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_32f64f(const float* src1, const float* src2, int len, double* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_32fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len, ZepsComplex32f* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_64fc(const ZepsComplex64f* src1, const ZepsComplex64f* src2, int len, ZepsComplex64f* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_32fc64fc(const ZepsComplex32f* src1, const ZepsComplex32f* src2, int len,
                                ZepsComplex64f* result) {
  return checkedDotProd(src1, src2, len, result);
}
// The real vector has to be src1. A caller with the complex one first can swap them, as the
// products commute.
ZepsStatus zepsDotProd_32f32fc(const float* src1, const ZepsComplex32f* src2, int len, ZepsComplex32f* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_64f64fc(const double* src1, const ZepsComplex64f* src2, int len, ZepsComplex64f* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_32f32fc64fc(const float* src1, const ZepsComplex32f* src2, int len, ZepsComplex64f* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_16s32f(const int16_t* src1, const int16_t* src2, int len, float* result) {
  return checkedDotProd(src1, src2, len, result);
}
// No scale factor is needed: a product is at most 2^30 in magnitude, so fewer than 2^31 of them
// stay below 2^61.
ZepsStatus zepsDotProd_16s64s(const int16_t* src1, const int16_t* src2, int len, int64_t* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_16sc64sc(const ZepsComplex16s* src1, const ZepsComplex16s* src2, int len,
                                ZepsComplex64s* result) {
  return checkedDotProd(src1, src2, len, result);
}
ZepsStatus zepsDotProd_16s16sc64sc(const int16_t* src1, const ZepsComplex16s* src2, int len, ZepsComplex64s* result) {
  return checkedDotProd(src1, src2, len, result);
}
// Two products of -32768 by -32768 already make 2^31, one more than int32_t holds, so this
// narrower result comes with a scale factor.
ZepsStatus zepsDotProd_16s32s_Sfs(const int16_t* src1, const int16_t* src2, int len, int32_t* result, int scaleFactor) {
  return scaledDotProd(src1, src2, len, result, scaleFactor);
}
ZepsStatus zepsDotProd_16s32s32s_Sfs(const int16_t* src1, const int32_t* src2, int len, int32_t* result,
                                     int scaleFactor) {
  return scaledDotProd(src1, src2, len, result, scaleFactor);
}
ZepsStatus zepsDotProd_32s_Sfs(const int32_t* src1, const int32_t* src2, int len, int32_t* result, int scaleFactor) {
  return scaledDotProd(src1, src2, len, result, scaleFactor);
}
