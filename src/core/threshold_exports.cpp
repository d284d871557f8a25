/*
 * Maps a flat set of exported functions onto overloaded and templated kernels in namespace q3,
 * with one kernel call per function, and returns the kernel's status unchanged. The suffix gives
 * the element: 16s and 32s are signed integers, 32f and 64f are float and double, and a final c
 * means a complex pair of them; _I marks the form that overwrites its input. Nothing here tests a
 * pointer, length or level, and no state is kept, so checks and arithmetic both belong to the
 * kernels. What is decided here is the kernel, the comparison and the template arguments. These
 * differ between element types in places that otherwise look alike, so a change to one kernel need
 * not reach every variant of an operation.
 */
#include "core/replace_nan.hpp"
#include "core/threshold.hpp"
#include "core/threshold_complex.hpp"
#include "core/threshold_inverse.hpp"
#include "zeps/core.h"

// The comparison is a run-time argument here and is handed on untested, so a value the kernel does
// not support has to be dealt with there. The pointer types select the element type. Among real
// elements 16s, 32f and 64f have this form; 32s is exported only with a fixed comparison.
ZepsStatus zepsThreshold_16s(const int16_t* src, int16_t* dst, int len, int16_t level, ZepsComparison comparison) {
  return q3::threshold(src, dst, len, level, comparison);
}
// The buffer goes in as both source and destination, so the kernel must accept complete overlap:
// it has to read an element, or a whole vector group, before it stores to the same place.
ZepsStatus zepsThreshold_16s_I(int16_t* srcDst, int len, int16_t level, ZepsComparison comparison) {
  return q3::threshold(srcDst, srcDst, len, level, comparison);
}
ZepsStatus zepsThreshold_32f(const float* src, float* dst, int len, float level, ZepsComparison comparison) {
  return q3::threshold(src, dst, len, level, comparison);
}
// Unlike 16s and 64f, which pass the pointer twice to q3::threshold, this goes to
// thresholdInPlace. A change of behaviour in one of the two kernels must be matched in the other,
// or the float results will depend on whether the caller works in place.
ZepsStatus zepsThreshold_32f_I(float* srcDst, int len, float level, ZepsComparison comparison) {
  return q3::thresholdInPlace(srcDst, len, level, comparison);
}
ZepsStatus zepsThreshold_64f(const double* src, double* dst, int len, double level, ZepsComparison comparison) {
  return q3::threshold(src, dst, len, level, comparison);
}
ZepsStatus zepsThreshold_64f_I(double* srcDst, int len, double level, ZepsComparison comparison) {
  return q3::threshold(srcDst, srcDst, len, level, comparison);
}
// The LT and GT forms only fix the comparison: zepsThreshold_LT_16s(src, dst, 100, 5) makes the
// same kernel call as zepsThreshold_16s(src, dst, 100, 5, CompareLess), so results and status
// agree by construction.
ZepsStatus zepsThreshold_LT_16s(const int16_t* src, int16_t* dst, int len, int16_t level) {
  return q3::threshold(src, dst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_16s_I(int16_t* srcDst, int len, int16_t level) {
  return q3::threshold(srcDst, srcDst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_32s(const int32_t* src, int32_t* dst, int len, int32_t level) {
  return q3::threshold(src, dst, len, level, CompareLess);
}
// 32s takes the thresholdInPlace route, as 32f does.
ZepsStatus zepsThreshold_LT_32s_I(int32_t* srcDst, int len, int32_t level) {
  return q3::thresholdInPlace(srcDst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_32f(const float* src, float* dst, int len, float level) {
  return q3::threshold(src, dst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_32f_I(float* srcDst, int len, float level) {
  return q3::thresholdInPlace(srcDst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_64f(const double* src, double* dst, int len, double level) {
  return q3::threshold(src, dst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_64f_I(double* srcDst, int len, double level) {
  return q3::threshold(srcDst, srcDst, len, level, CompareLess);
}
// Only the last argument tells this group from the LT one. A CompareLess pasted here would still
// compile and would show up only in the results.
ZepsStatus zepsThreshold_GT_16s(const int16_t* src, int16_t* dst, int len, int16_t level) {
  return q3::threshold(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_16s_I(int16_t* srcDst, int len, int16_t level) {
  return q3::threshold(srcDst, srcDst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_32s(const int32_t* src, int32_t* dst, int len, int32_t level) {
  return q3::threshold(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_32s_I(int32_t* srcDst, int len, int32_t level) {
  return q3::thresholdInPlace(srcDst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_32f(const float* src, float* dst, int len, float level) {
  return q3::threshold(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_32f_I(float* srcDst, int len, float level) {
  return q3::thresholdInPlace(srcDst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_64f(const double* src, double* dst, int len, double level) {
  return q3::threshold(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_64f_I(double* srcDst, int len, double level) {
  return q3::threshold(srcDst, srcDst, len, level, CompareGreater);
}

// Level and value are neighbours of the same type, so swapping them compiles without complaint;
// the order is level first, here and in the kernel call. The direction is part of the kernel's
// name instead of an argument, so LTVal and GTVal reach separate functions.
ZepsStatus zepsThreshold_LTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value) {
  return q3::thresholdLTVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value) {
  return q3::thresholdLTVal(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_32f(const float* src, float* dst, int len, float level, float value) {
  return q3::thresholdLTVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_32f_I(float* srcDst, int len, float level, float value) {
  return q3::thresholdLTVal(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_64f(const double* src, double* dst, int len, double level, double value) {
  return q3::thresholdLTVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_64f_I(double* srcDst, int len, double level, double value) {
  return q3::thresholdLTVal(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value) {
  return q3::thresholdGTVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value) {
  return q3::thresholdGTVal(srcDst, srcDst, len, level, value);
}
// Float has its own kernels for this operation: thresholdGTValOrNan here and thresholdGTValInPlace
// below, where 16s and 64f use thresholdGTVal for both forms. Do not carry over assumptions about
// NaN elements from the double version, and test both float forms after changing either kernel.
ZepsStatus zepsThreshold_GTVal_32f(const float* src, float* dst, int len, float level, float value) {
  return q3::thresholdGTValOrNan(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_32f_I(float* srcDst, int len, float level, float value) {
  return q3::thresholdGTValInPlace(srcDst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_64f(const double* src, double* dst, int len, double level, double value) {
  return q3::thresholdGTVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_64f_I(double* srcDst, int len, double level, double value) {
  return q3::thresholdGTVal(srcDst, srcDst, len, level, value);
}

// Each level is followed by its own value. The arguments 0, 1, 10, 9 pair level 0 with value 1 and
// level 10 with value 9; listing both levels first would compile and pair 0 with 10. Whether
// lowLevel may exceed highLevel is not tested here, so that decision is the kernel's.
ZepsStatus zepsThreshold_LTValGTVal_16s(const int16_t* src, int16_t* dst, int len, int16_t lowLevel, int16_t lowValue,
                                        int16_t highLevel, int16_t highValue) {
  return q3::thresholdLTValGTVal(src, dst, len, lowLevel, lowValue, highLevel, highValue);
}
ZepsStatus zepsThreshold_LTValGTVal_16s_I(int16_t* srcDst, int len, int16_t lowLevel, int16_t lowValue,
                                          int16_t highLevel, int16_t highValue) {
  return q3::thresholdLTValGTVal(srcDst, srcDst, len, lowLevel, lowValue, highLevel, highValue);
}
ZepsStatus zepsThreshold_LTValGTVal_32s(const int32_t* src, int32_t* dst, int len, int32_t lowLevel, int32_t lowValue,
                                        int32_t highLevel, int32_t highValue) {
  return q3::thresholdLTValGTVal(src, dst, len, lowLevel, lowValue, highLevel, highValue);
}
// Among the in-place forms of this operation only the 32s one passes the template argument true;
// the others call the same instantiation as their out-of-place forms. Dropping it would still
// compile but would select a different instantiation.
ZepsStatus zepsThreshold_LTValGTVal_32s_I(int32_t* srcDst, int len, int32_t lowLevel, int32_t lowValue,
                                          int32_t highLevel, int32_t highValue) {
  return q3::thresholdLTValGTVal<true>(srcDst, srcDst, len, lowLevel, lowValue, highLevel, highValue);
}
ZepsStatus zepsThreshold_LTValGTVal_32f(const float* src, float* dst, int len, float lowLevel, float lowValue,
                                        float highLevel, float highValue) {
  return q3::thresholdLTValGTVal(src, dst, len, lowLevel, lowValue, highLevel, highValue);
}
ZepsStatus zepsThreshold_LTValGTVal_32f_I(float* srcDst, int len, float lowLevel, float lowValue, float highLevel,
                                          float highValue) {
  return q3::thresholdLTValGTVal(srcDst, srcDst, len, lowLevel, lowValue, highLevel, highValue);
}
ZepsStatus zepsThreshold_LTValGTVal_64f(const double* src, double* dst, int len, double lowLevel, double lowValue,
                                        double highLevel, double highValue) {
  return q3::thresholdLTValGTVal(src, dst, len, lowLevel, lowValue, highLevel, highValue);
}
ZepsStatus zepsThreshold_LTValGTVal_64f_I(double* srcDst, int len, double lowLevel, double lowValue, double highLevel,
                                          double highValue) {
  return q3::thresholdLTValGTVal(srcDst, srcDst, len, lowLevel, lowValue, highLevel, highValue);
}

ZepsStatus zepsThreshold_LTAbs_16s(const int16_t* src, int16_t* dst, int len, int16_t level) {
  return q3::thresholdLTAbs(src, dst, len, level);
}
// The LTAbs in-place forms use a separate kernel for each of the four element types, so an edit to
// thresholdLTAbs does not by itself change them.
ZepsStatus zepsThreshold_LTAbs_16s_I(int16_t* srcDst, int len, int16_t level) {
  return q3::thresholdLTAbsInPlace(srcDst, len, level);
}
ZepsStatus zepsThreshold_LTAbs_32s(const int32_t* src, int32_t* dst, int len, int32_t level) {
  return q3::thresholdLTAbs(src, dst, len, level);
}
ZepsStatus zepsThreshold_LTAbs_32s_I(int32_t* srcDst, int len, int32_t level) {
  return q3::thresholdLTAbsInPlace(srcDst, len, level);
}
ZepsStatus zepsThreshold_LTAbs_32f(const float* src, float* dst, int len, float level) {
  return q3::thresholdLTAbs(src, dst, len, level);
}
ZepsStatus zepsThreshold_LTAbs_32f_I(float* srcDst, int len, float level) {
  return q3::thresholdLTAbsInPlace(srcDst, len, level);
}
ZepsStatus zepsThreshold_LTAbs_64f(const double* src, double* dst, int len, double level) {
  return q3::thresholdLTAbs(src, dst, len, level);
}
ZepsStatus zepsThreshold_LTAbs_64f_I(double* srcDst, int len, double level) {
  return q3::thresholdLTAbsInPlace(srcDst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_16s(const int16_t* src, int16_t* dst, int len, int16_t level) {
  return q3::thresholdGTAbs(src, dst, len, level);
}
// Here, in contrast to LTAbs, one kernel serves both forms and must therefore work with identical
// pointers.
ZepsStatus zepsThreshold_GTAbs_16s_I(int16_t* srcDst, int len, int16_t level) {
  return q3::thresholdGTAbs(srcDst, srcDst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_32s(const int32_t* src, int32_t* dst, int len, int32_t level) {
  return q3::thresholdGTAbs(src, dst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_32s_I(int32_t* srcDst, int len, int32_t level) {
  return q3::thresholdGTAbs(srcDst, srcDst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_32f(const float* src, float* dst, int len, float level) {
  return q3::thresholdGTAbs(src, dst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_32f_I(float* srcDst, int len, float level) {
  return q3::thresholdGTAbs(srcDst, srcDst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_64f(const double* src, double* dst, int len, double level) {
  return q3::thresholdGTAbs(src, dst, len, level);
}
ZepsStatus zepsThreshold_GTAbs_64f_I(double* srcDst, int len, double level) {
  return q3::thresholdGTAbs(srcDst, srcDst, len, level);
}

// One kernel serves all eight functions of this group, in place or not. Level and value again
// share a type, so only their order keeps them apart.
ZepsStatus zepsThreshold_LTAbsVal_16s(const int16_t* src, int16_t* dst, int len, int16_t level, int16_t value) {
  return q3::thresholdLTAbsVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_16s_I(int16_t* srcDst, int len, int16_t level, int16_t value) {
  return q3::thresholdLTAbsVal(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_32s(const int32_t* src, int32_t* dst, int len, int32_t level, int32_t value) {
  return q3::thresholdLTAbsVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_32s_I(int32_t* srcDst, int len, int32_t level, int32_t value) {
  return q3::thresholdLTAbsVal(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_32f(const float* src, float* dst, int len, float level, float value) {
  return q3::thresholdLTAbsVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_32f_I(float* srcDst, int len, float level, float value) {
  return q3::thresholdLTAbsVal(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_64f(const double* src, double* dst, int len, double level, double value) {
  return q3::thresholdLTAbsVal(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTAbsVal_64f_I(double* srcDst, int len, double level, double value) {
  return q3::thresholdLTAbsVal(srcDst, srcDst, len, level, value);
}

// The level is a single real number of the component type, not a complex one, so one limit applies
// to the element as a whole call argument rather than one per component.
ZepsStatus zepsThreshold_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level,
                              ZepsComparison comparison) {
  return q3::thresholdComplex(src, dst, len, level, comparison);
}
// In-place complex calls pass true as the first template argument besides giving the pointer
// twice. The two belong together, and the out-of-place forms leave the argument at its default.
ZepsStatus zepsThreshold_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level, ZepsComparison comparison) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, comparison);
}
ZepsStatus zepsThreshold_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level,
                              ZepsComparison comparison) {
  return q3::thresholdComplex(src, dst, len, level, comparison);
}
ZepsStatus zepsThreshold_32fc_I(ZepsComplex32f* srcDst, int len, float level, ZepsComparison comparison) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, comparison);
}
ZepsStatus zepsThreshold_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level,
                              ZepsComparison comparison) {
  return q3::thresholdComplex(src, dst, len, level, comparison);
}
ZepsStatus zepsThreshold_64fc_I(ZepsComplex64f* srcDst, int len, double level, ZepsComparison comparison) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, comparison);
}
ZepsStatus zepsThreshold_LT_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level) {
  return q3::thresholdComplex(src, dst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level) {
  return q3::thresholdComplex(src, dst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_32fc_I(ZepsComplex32f* srcDst, int len, float level) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level) {
  return q3::thresholdComplex(src, dst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_LT_64fc_I(ZepsComplex64f* srcDst, int len, double level) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, CompareLess);
}
ZepsStatus zepsThreshold_GT_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level) {
  return q3::thresholdComplex(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level) {
  return q3::thresholdComplex(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_32fc_I(ZepsComplex32f* srcDst, int len, float level) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level) {
  return q3::thresholdComplex(src, dst, len, level, CompareGreater);
}
ZepsStatus zepsThreshold_GT_64fc_I(ZepsComplex64f* srcDst, int len, double level) {
  return q3::thresholdComplex<true>(srcDst, srcDst, len, level, CompareGreater);
}

// The comparison is a template argument here, fixed at compile time, whereas thresholdComplex
// takes it as an ordinary argument. The replacement is a whole complex number, although the level
// stays real.
ZepsStatus zepsThreshold_LTVal_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level,
                                    ZepsComplex16s value) {
  return q3::thresholdComplexVal<CompareLess>(src, dst, len, level, value);
}
// The in-place argument true comes second, after the comparison, not first as in thresholdComplex.
ZepsStatus zepsThreshold_LTVal_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level, ZepsComplex16s value) {
  return q3::thresholdComplexVal<CompareLess, true>(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level,
                                    ZepsComplex32f value) {
  return q3::thresholdComplexVal<CompareLess>(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_32fc_I(ZepsComplex32f* srcDst, int len, float level, ZepsComplex32f value) {
  return q3::thresholdComplexVal<CompareLess, true>(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level,
                                    ZepsComplex64f value) {
  return q3::thresholdComplexVal<CompareLess>(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_LTVal_64fc_I(ZepsComplex64f* srcDst, int len, double level, ZepsComplex64f value) {
  return q3::thresholdComplexVal<CompareLess, true>(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len, int16_t level,
                                    ZepsComplex16s value) {
  return q3::thresholdComplexVal<CompareGreater>(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_16sc_I(ZepsComplex16s* srcDst, int len, int16_t level, ZepsComplex16s value) {
  return q3::thresholdComplexVal<CompareGreater, true>(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level,
                                    ZepsComplex32f value) {
  return q3::thresholdComplexVal<CompareGreater>(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_32fc_I(ZepsComplex32f* srcDst, int len, float level, ZepsComplex32f value) {
  return q3::thresholdComplexVal<CompareGreater, true>(srcDst, srcDst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level,
                                    ZepsComplex64f value) {
  return q3::thresholdComplexVal<CompareGreater>(src, dst, len, level, value);
}
ZepsStatus zepsThreshold_GTVal_64fc_I(ZepsComplex64f* srcDst, int len, double level, ZepsComplex64f value) {
  return q3::thresholdComplexVal<CompareGreater, true>(srcDst, srcDst, len, level, value);
}

// At level 0.5, 0.25 is raised to 0.5 and gives 2, -0.25 gives -2, and -4 gives about -0.25, as
// float results come from a refined estimate. Zero gives 2 or -2 by its sign, with StatusOk. At
// level 0 a zero gives an infinity of its sign and the call returns StatusInvZeroWarning, though
// all the other elements are still inverted. A NaN level is not replaced by 0 as it is for double,
// so the results become NaN.
ZepsStatus zepsThreshold_LTInv_32f(const float* src, float* dst, int len, float level) {
  return q3::thresholdLTInv(src, dst, len, level);
}
// A failed check returns before the kernel runs. StatusInvZeroWarning, by contrast, comes after
// the whole buffer has been overwritten, so the caller cannot retry with another level on the
// original data.
ZepsStatus zepsThreshold_LTInv_32f_I(float* srcDst, int len, float level) {
  return q3::thresholdLTInv(srcDst, srcDst, len, level);
}
// Elements share divisions: at a nonzero level 15 elements are handled as 8, 4 and 3, and only the
// last 3 divide singly. For four elements 0.25, -4, 2, 1 at level 0.5, the raised values 0.5, -4,
// 2, 1 have pair products -2 and 2; multiplying each partner by the reciprocal of its product
// gives 2, -0.25, 0.5, 1. The last bits of a result can thus depend on its position and
// neighbours, so do not compare with 1 / x bit for bit.
ZepsStatus zepsThreshold_LTInv_64f(const double* src, double* dst, int len, double level) {
  return q3::thresholdLTInv(src, dst, len, level);
}
ZepsStatus zepsThreshold_LTInv_64f_I(double* srcDst, int len, double level) {
  return q3::thresholdLTInv(srcDst, srcDst, len, level);
}
// The result is the conjugate divided by |z| max(|z|, level), which keeps the direction of 1 / z.
// For 3 + 4i at level 1 the divisor is 25, giving about (0.12, -0.16); at level 10 it is 5 times
// 10, giving about (0.06, -0.08).
ZepsStatus zepsThreshold_LTInv_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, float level) {
  return q3::thresholdLTInv(src, dst, len, level);
}
// Elements whose squares leave the usable range are recomputed from the loaded z, not from the
// quotient formed so far. In-place use relies on that, since source and destination are the same
// memory.
ZepsStatus zepsThreshold_LTInv_32fc_I(ZepsComplex32f* srcDst, int len, float level) {
  return q3::thresholdLTInv(srcDst, srcDst, len, level);
}
// A zero element at a nonzero level gives (1 / level, 0) whatever the sign of its real part, while
// the 32fc form gives -1 / level for a real part of -0. At level 0 both give an infinity with the
// sign of the real part, and the warning status.
ZepsStatus zepsThreshold_LTInv_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len, double level) {
  return q3::thresholdLTInv(src, dst, len, level);
}
// At level 0 four elements share one division, and at other levels two do. A zero among them makes
// the shared product 0, so that group divides element by element instead of spreading the infinity
// to its neighbours.
ZepsStatus zepsThreshold_LTInv_64fc_I(ZepsComplex64f* srcDst, int len, double level) {
  return q3::thresholdLTInv(srcDst, srcDst, len, level);
}

// Exported in place only; a caller who needs the original must copy it first. The pointer type
// picks the float or double version of the kernel.
ZepsStatus zepsReplaceNAN_32f_I(float* srcDst, int len, float value) { return q3::replaceNan(srcDst, len, value); }
ZepsStatus zepsReplaceNAN_64f_I(double* srcDst, int len, double value) { return q3::replaceNan(srcDst, len, value); }
