/*
 * Fills the C entry points that search vectors: least and greatest values with or without their
 * positions, elementwise minima and maxima, zero crossings, counts in a range and nearest table
 * entries. Each function forwards to one template and returns its status unchanged, so the checks
 * and the results are decided there. The direction is a Min or Max argument, Magnitude turns the
 * comparison to absolute values, and the pointers carry the element type. What has to be kept
 * right here is the tag and the order of the arguments, since many wrong choices would still
 * compile.
 */
#include "stats/counting.hpp"
#include "stats/extremes.hpp"
#include "zeps/stats.h"

using namespace q3;
using namespace q3::stats;

// The tag alone separates these four from the Max group below: both call extreme() with the same
// arguments, so a wrong tag gives no compile error, only the opposite end of the data.
ZepsStatus zepsMin_16s(const int16_t* src, int len, int16_t* value) { return extreme<Min>(src, len, value); }
ZepsStatus zepsMin_32s(const int32_t* src, int len, int32_t* value) { return extreme<Min>(src, len, value); }
ZepsStatus zepsMin_32f(const float* src, int len, float* value) { return extreme<Min>(src, len, value); }
ZepsStatus zepsMin_64f(const double* src, int len, double* value) { return extreme<Min>(src, len, value); }
ZepsStatus zepsMax_16s(const int16_t* src, int len, int16_t* value) { return extreme<Max>(src, len, value); }
ZepsStatus zepsMax_32s(const int32_t* src, int len, int32_t* value) { return extreme<Max>(src, len, value); }
ZepsStatus zepsMax_32f(const float* src, int len, float* value) { return extreme<Max>(src, len, value); }
ZepsStatus zepsMax_64f(const double* src, int len, double* value) { return extreme<Max>(src, len, value); }
// The extra pointer selects the form of extreme() that reports a position too. The index is an int
// for each element type, which is wide enough because len is an int as well.
ZepsStatus zepsMinIndx_16s(const int16_t* src, int len, int16_t* value, int* index) {
  return extreme<Min>(src, len, value, index);
}
// With int32_t being int on the usual x86 platforms, value and index have the same type here, and
// the compiler can't notice if they trade places.
ZepsStatus zepsMinIndx_32s(const int32_t* src, int len, int32_t* value, int* index) {
  return extreme<Min>(src, len, value, index);
}
ZepsStatus zepsMinIndx_32f(const float* src, int len, float* value, int* index) {
  return extreme<Min>(src, len, value, index);
}
ZepsStatus zepsMinIndx_64f(const double* src, int len, double* value, int* index) {
  return extreme<Min>(src, len, value, index);
}
ZepsStatus zepsMaxIndx_16s(const int16_t* src, int len, int16_t* value, int* index) {
  return extreme<Max>(src, len, value, index);
}
ZepsStatus zepsMaxIndx_32s(const int32_t* src, int len, int32_t* value, int* index) {
  return extreme<Max>(src, len, value, index);
}
ZepsStatus zepsMaxIndx_32f(const float* src, int len, float* value, int* index) {
  return extreme<Max>(src, len, value, index);
}
ZepsStatus zepsMaxIndx_64f(const double* src, int len, double* value, int* index) {
  return extreme<Max>(src, len, value, index);
}
// Unlike the calls to extreme() in this file, this group also covers unsigned elements, so
// minMax() has to respect the signedness of its type: compared as signed bytes, 200 would read as
// -56 and fall below 100.
ZepsStatus zepsMinMax_8u(const uint8_t* src, int len, uint8_t* least, uint8_t* greatest) {
  return minMax(src, len, least, greatest);
}
ZepsStatus zepsMinMax_16u(const uint16_t* src, int len, uint16_t* least, uint16_t* greatest) {
  return minMax(src, len, least, greatest);
}
ZepsStatus zepsMinMax_16s(const int16_t* src, int len, int16_t* least, int16_t* greatest) {
  return minMax(src, len, least, greatest);
}
ZepsStatus zepsMinMax_32u(const uint32_t* src, int len, uint32_t* least, uint32_t* greatest) {
  return minMax(src, len, least, greatest);
}
ZepsStatus zepsMinMax_32s(const int32_t* src, int len, int32_t* least, int32_t* greatest) {
  return minMax(src, len, least, greatest);
}
ZepsStatus zepsMinMax_32f(const float* src, int len, float* least, float* greatest) {
  return minMax(src, len, least, greatest);
}
ZepsStatus zepsMinMax_64f(const double* src, int len, double* least, double* greatest) {
  return minMax(src, len, least, greatest);
}
// Each value pointer is followed by its own index pointer, and minMaxIndx() takes them in the same
// order. The two indices share a type, so grouping values first and indices last would need a
// change on both sides.
ZepsStatus zepsMinMaxIndx_8u(const uint8_t* src, int len, uint8_t* least, int* leastIndex, uint8_t* greatest,
                             int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}
ZepsStatus zepsMinMaxIndx_16u(const uint16_t* src, int len, uint16_t* least, int* leastIndex, uint16_t* greatest,
                              int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}
ZepsStatus zepsMinMaxIndx_16s(const int16_t* src, int len, int16_t* least, int* leastIndex, int16_t* greatest,
                              int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}
ZepsStatus zepsMinMaxIndx_32u(const uint32_t* src, int len, uint32_t* least, int* leastIndex, uint32_t* greatest,
                              int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}
// All four outputs are int pointers here, so any permutation of them compiles; the order least,
// leastIndex, greatest, greatestIndex is kept by hand.
ZepsStatus zepsMinMaxIndx_32s(const int32_t* src, int len, int32_t* least, int* leastIndex, int32_t* greatest,
                              int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}
ZepsStatus zepsMinMaxIndx_32f(const float* src, int len, float* least, int* leastIndex, float* greatest,
                              int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}
ZepsStatus zepsMinMaxIndx_64f(const double* src, int len, double* least, int* leastIndex, double* greatest,
                              int* greatestIndex) {
  return minMaxIndx(src, len, least, leastIndex, greatest, greatestIndex);
}

// Magnitude is the second template argument, after the direction; without it the call still
// compiles and compares signed values. For {-7, 3} the signed minimum is -7, while by magnitude 3
// is the smaller.
ZepsStatus zepsMinAbs_16s(const int16_t* src, int len, int16_t* value) {
  return extreme<Min, Magnitude>(src, len, value);
}
ZepsStatus zepsMinAbs_32s(const int32_t* src, int len, int32_t* value) {
  return extreme<Min, Magnitude>(src, len, value);
}
ZepsStatus zepsMinAbs_32f(const float* src, int len, float* value) { return extreme<Min, Magnitude>(src, len, value); }
ZepsStatus zepsMinAbs_64f(const double* src, int len, double* value) {
  return extreme<Min, Magnitude>(src, len, value);
}
// The value has the type of the source, and int16_t ends at 32767, one short of the magnitude of
// -32768. A change to this path needs that input among its tests, and INT32_MIN for the 32-bit
// form.
ZepsStatus zepsMaxAbs_16s(const int16_t* src, int len, int16_t* value) {
  return extreme<Max, Magnitude>(src, len, value);
}
ZepsStatus zepsMaxAbs_32s(const int32_t* src, int len, int32_t* value) {
  return extreme<Max, Magnitude>(src, len, value);
}
ZepsStatus zepsMaxAbs_32f(const float* src, int len, float* value) { return extreme<Max, Magnitude>(src, len, value); }
ZepsStatus zepsMaxAbs_64f(const double* src, int len, double* value) {
  return extreme<Max, Magnitude>(src, len, value);
}
ZepsStatus zepsMinAbsIndx_16s(const int16_t* src, int len, int16_t* value, int* index) {
  return extreme<Min, Magnitude>(src, len, value, index);
}
ZepsStatus zepsMinAbsIndx_32s(const int32_t* src, int len, int32_t* value, int* index) {
  return extreme<Min, Magnitude>(src, len, value, index);
}
ZepsStatus zepsMinAbsIndx_32f(const float* src, int len, float* value, int* index) {
  return extreme<Min, Magnitude>(src, len, value, index);
}
ZepsStatus zepsMinAbsIndx_64f(const double* src, int len, double* value, int* index) {
  return extreme<Min, Magnitude>(src, len, value, index);
}
// The position belongs to the element that wins by magnitude: in {-7, 3} that is the -7, where
// zepsMaxIndx_16s would pick the 3.
ZepsStatus zepsMaxAbsIndx_16s(const int16_t* src, int len, int16_t* value, int* index) {
  return extreme<Max, Magnitude>(src, len, value, index);
}
ZepsStatus zepsMaxAbsIndx_32s(const int32_t* src, int len, int32_t* value, int* index) {
  return extreme<Max, Magnitude>(src, len, value, index);
}
ZepsStatus zepsMaxAbsIndx_32f(const float* src, int len, float* value, int* index) {
  return extreme<Max, Magnitude>(src, len, value, index);
}
ZepsStatus zepsMaxAbsIndx_64f(const double* src, int len, double* value, int* index) {
  return extreme<Max, Magnitude>(src, len, value, index);
}

// Here the operation is passed as an object, Min{}, not as a template argument, and the
// destination and length come before the sources. The result is a whole vector: {1, 9} and {4, 2}
// give {1, 2}.
ZepsStatus zepsMinEvery_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, uint32_t len) {
  return checkedMap(Min{}, dst, len, src1, src2);
}
ZepsStatus zepsMinEvery_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, uint32_t len) {
  return checkedMap(Min{}, dst, len, src1, src2);
}
ZepsStatus zepsMinEvery_32f(const float* src1, const float* src2, float* dst, uint32_t len) {
  return checkedMap(Min{}, dst, len, src1, src2);
}
ZepsStatus zepsMinEvery_64f(const double* src1, const double* src2, double* dst, uint32_t len) {
  return checkedMap(Min{}, dst, len, src1, src2);
}
// The in-place form passes srcDst twice, as destination and as second source, so its old contents
// are an operand and are then overwritten. src stays the first operand; for floats, swapping the
// two could change what a NaN or a pair of zeros of opposite sign yields.
ZepsStatus zepsMinEvery_8u_I(const uint8_t* src, uint8_t* srcDst, int len) {
  return checkedMap(Min{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMinEvery_16u_I(const uint16_t* src, uint16_t* srcDst, int len) {
  return checkedMap(Min{}, srcDst, len, src, srcDst);
}
// The signed integer types appear in the in-place form only, for Min and for Max alike.
ZepsStatus zepsMinEvery_16s_I(const int16_t* src, int16_t* srcDst, int len) {
  return checkedMap(Min{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMinEvery_32s_I(const int32_t* src, int32_t* srcDst, int len) {
  return checkedMap(Min{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMinEvery_32f_I(const float* src, float* srcDst, int len) {
  return checkedMap(Min{}, srcDst, len, src, srcDst);
}
// The length is unsigned here, as in the three-pointer forms, while the other in-place functions
// take an int. A caller's -1 therefore arrives as 4294967295 and can't be recognized as negative.
ZepsStatus zepsMinEvery_64f_I(const double* src, double* srcDst, uint32_t len) {
  return checkedMap(Min{}, srcDst, len, src, srcDst);
}
// The Max group mirrors the Min group above, signature for signature, so a change to one normally
// belongs in both.
ZepsStatus zepsMaxEvery_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, uint32_t len) {
  return checkedMap(Max{}, dst, len, src1, src2);
}
ZepsStatus zepsMaxEvery_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, uint32_t len) {
  return checkedMap(Max{}, dst, len, src1, src2);
}
ZepsStatus zepsMaxEvery_32f(const float* src1, const float* src2, float* dst, uint32_t len) {
  return checkedMap(Max{}, dst, len, src1, src2);
}
ZepsStatus zepsMaxEvery_64f(const double* src1, const double* src2, double* dst, uint32_t len) {
  return checkedMap(Max{}, dst, len, src1, src2);
}
ZepsStatus zepsMaxEvery_8u_I(const uint8_t* src, uint8_t* srcDst, int len) {
  return checkedMap(Max{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMaxEvery_16u_I(const uint16_t* src, uint16_t* srcDst, int len) {
  return checkedMap(Max{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMaxEvery_16s_I(const int16_t* src, int16_t* srcDst, int len) {
  return checkedMap(Max{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMaxEvery_32s_I(const int32_t* src, int32_t* srcDst, int len) {
  return checkedMap(Max{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMaxEvery_32f_I(const float* src, float* srcDst, int len) {
  return checkedMap(Max{}, srcDst, len, src, srcDst);
}
ZepsStatus zepsMaxEvery_64f_I(const double* src, double* srcDst, uint32_t len) {
  return checkedMap(Max{}, srcDst, len, src, srcDst);
}

// One int describes the whole vector, whatever the element type; neither the greatest value nor
// its position is handed back.
ZepsStatus zepsMaxOrder_16s(const int16_t* src, int len, int* order) { return maxOrder(src, len, order); }
ZepsStatus zepsMaxOrder_32s(const int32_t* src, int len, int* order) { return maxOrder(src, len, order); }
ZepsStatus zepsMaxOrder_32f(const float* src, int len, int* order) { return maxOrder(src, len, order); }
ZepsStatus zepsMaxOrder_64f(const double* src, int len, int* order) { return maxOrder(src, len, order); }

// The result is a float although it is a count, and a float holds each whole number only up to
// 2^24 = 16777216, while len may go up to 2^32 - 1. The type is passed on unchecked, so
// zeroCrossing() has to deal with unknown values.
ZepsStatus zepsZeroCrossing_32f(const float* src, uint32_t len, float* crossings, ZepsZeroCrossingType type) {
  return zeroCrossing(src, len, crossings, type);
}
ZepsStatus zepsZeroCrossing_16s32f(const int16_t* src, uint32_t len, float* crossings, ZepsZeroCrossingType type) {
  return zeroCrossing(src, len, crossings, type);
}

// The bounds follow the output pointer and share one type, so exchanging lower and upper would go
// unnoticed by the compiler.
ZepsStatus zepsCountInRange_32s(const int32_t* src, int len, int* count, int32_t lower, int32_t upper) {
  return countInRange(src, len, count, lower, upper);
}

// A search for one value is the batch search with a length of 1: value is a by-value parameter, so
// its address serves as an array of one element, and nearest and index are arrays of one too. That
// address is valid only until the function returns, so findNearest() must not keep it.
ZepsStatus zepsFindNearestOne_16u(uint16_t value, uint16_t* nearest, int* index, const uint16_t* table, int tableLen) {
  return findNearest(&value, nearest, index, 1, table, tableLen);
}
// There are two independent lengths: len counts the values as well as the entries written to
// nearest and indices, and tableLen counts the table alone.
ZepsStatus zepsFindNearest_16u(const uint16_t* values, uint16_t* nearest, int* indices, int len, const uint16_t* table,
                               int tableLen) {
  return findNearest(values, nearest, indices, len, table, tableLen);
}
