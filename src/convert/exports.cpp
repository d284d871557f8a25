/*
 * Exposes the element conversions and byte swaps as one function per pair of types, each a single
 * call that returns a status. The argument types select the template instance, and the helpers
 * check the arguments before any element is converted. Three-byte integers arrive as plain bytes
 * and are first viewed as packed elements. Forms that write scaled integers without taking a mode
 * pass RoundNear.
 */
#include "convert/checked.hpp"
#include "zeps/convert.h"

// A mode other than RoundNear and RoundZero converts as RoundFin. With scaleFactor 1 an element of
// 5 becomes 2.5, which RoundZero stores as 2 and RoundFin as 3.
ZepsStatus zepsConvert_32f8u_Sfs(const float* src, uint8_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_32f8s_Sfs(const float* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_32f16u_Sfs(const float* src, uint16_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_32f16s_Sfs(const float* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_32f32s_Sfs(const float* src, int32_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}

// For doubles to at most 32 bits, convert() limits the scale factor to -1008 through 1022, so 2000
// acts as 1022.
ZepsStatus zepsConvert_64f8u_Sfs(const double* src, uint8_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_64f8s_Sfs(const double* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_64f16u_Sfs(const double* src, uint16_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_64f16s_Sfs(const double* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}

// Unlike the narrower results above, an unknown mode gives StatusBadRoundMode and leaves dst
// untouched.
ZepsStatus zepsConvert_64f32s_Sfs(const double* src, int32_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::strictConvert(src, dst, len, mode, scaleFactor);
}
// The unsigned length admits more than 2147483647 elements, and the helper's Length parameter
// keeps it from passing through int.
ZepsStatus zepsConvert_64f64s_Sfs(const double* src, int64_t* dst, uint32_t len, ZepsRoundMode mode, int scaleFactor) {
  return q3::strictConvert(src, dst, len, mode, scaleFactor);
}

// No scaling, only saturation: -5 gives 0 here, and 40000 gives 32767 in zepsConvert_32s16s.
ZepsStatus zepsConvert_8s8u(const int8_t* src, uint8_t* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_8s16s(const int8_t* src, int16_t* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_16s32s(const int16_t* src, int32_t* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_32s16s(const int32_t* src, int16_t* dst, int len) { return q3::checkedConvert(src, dst, len); }

ZepsStatus zepsConvert_8u8s_Sfs(const uint8_t* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
ZepsStatus zepsConvert_16s8s_Sfs(const int16_t* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}
// There is no mode parameter, so RoundNear is filled in: with scaleFactor 2 an element of 7 is
// 1.75 and gives 2.
ZepsStatus zepsConvert_32s16s_Sfs(const int32_t* src, int16_t* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, RoundNear, scaleFactor);
}
ZepsStatus zepsConvert_64s32s_Sfs(const int64_t* src, int32_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, mode, scaleFactor);
}

ZepsStatus zepsConvert_8u32f(const uint8_t* src, float* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_8s32f(const int8_t* src, float* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_16u32f(const uint16_t* src, float* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_16s32f(const int16_t* src, float* dst, int len) { return q3::checkedConvert(src, dst, len); }
// A float has 24 significant bits, so integers beyond 2^24 may be rounded: 16777217 has no exact
// float.
ZepsStatus zepsConvert_32s32f(const int32_t* src, float* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_32s64f(const int32_t* src, double* dst, int len) { return q3::checkedConvert(src, dst, len); }
ZepsStatus zepsConvert_64s64f(const int64_t* src, double* dst, uint32_t len) {
  return q3::checkedConvert(src, dst, len);
}
ZepsStatus zepsConvert_32f64f(const float* src, double* dst, int len) { return q3::checkedConvert(src, dst, len); }
// A double beyond the range of float does not become infinity: 1e300 gives the largest float.
ZepsStatus zepsConvert_64f32f(const double* src, float* dst, int len) { return q3::checkedConvert(src, dst, len); }

// A lone scaleFactor selects the overload without a mode, as fractions survive: 3 with scaleFactor
// 1 gives 1.5.
ZepsStatus zepsConvert_16s32f_Sfs(const int16_t* src, float* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, scaleFactor);
}
ZepsStatus zepsConvert_32s32f_Sfs(const int32_t* src, float* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, scaleFactor);
}
ZepsStatus zepsConvert_16s64f_Sfs(const int16_t* src, double* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, scaleFactor);
}
ZepsStatus zepsConvert_32s64f_Sfs(const int32_t* src, double* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, dst, len, scaleFactor);
}

// RoundFin is refused. The mode matters because a half keeps 11 significant bits: 4099 lies
// between 4096 and 4100, so RoundNear gives 4100 and truncation 4096.
ZepsStatus zepsConvert_16s16f(const int16_t* src, ZepsHalf* dst, int len, ZepsRoundMode mode) {
  return q3::checkedToHalf(src, dst, len, mode);
}
ZepsStatus zepsConvert_32f16f(const float* src, ZepsHalf* dst, int len, ZepsRoundMode mode) {
  return q3::checkedToHalf(src, dst, len, mode);
}
ZepsStatus zepsConvert_16f32f(const ZepsHalf* src, float* dst, int len) { return q3::checkedFromHalf(src, dst, len); }
ZepsStatus zepsConvert_16f16s_Sfs(const ZepsHalf* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  return q3::checkedFromHalf(src, dst, len, mode, scaleFactor);
}

// len counts three-byte elements, so 10 of them span 30 bytes. The argument check sees the pointer
// that asPacked() returns.
ZepsStatus zepsConvert_24u32u(const uint8_t* src, uint32_t* dst, int len) {
  return q3::checkedConvert(q3::asPacked<q3::UInt24>(src), dst, len);
}
ZepsStatus zepsConvert_24s32s(const uint8_t* src, int32_t* dst, int len) {
  return q3::checkedConvert(q3::asPacked<q3::Int24>(src), dst, len);
}
ZepsStatus zepsConvert_24u32f(const uint8_t* src, float* dst, int len) {
  return q3::checkedConvert(q3::asPacked<q3::UInt24>(src), dst, len);
}
ZepsStatus zepsConvert_24s32f(const uint8_t* src, float* dst, int len) {
  return q3::checkedConvert(q3::asPacked<q3::Int24>(src), dst, len);
}

// Saturates at three bytes: 16777216 gives 16777215 with scaleFactor 0, but 8388608 with
// scaleFactor 1.
ZepsStatus zepsConvert_32u24u_Sfs(const uint32_t* src, uint8_t* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, q3::asPacked<q3::UInt24>(dst), len, RoundNear, scaleFactor);
}
ZepsStatus zepsConvert_32s24s_Sfs(const int32_t* src, uint8_t* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, q3::asPacked<q3::Int24>(dst), len, RoundNear, scaleFactor);
}
// A NaN converts by position. In arrays of fewer than 128 elements it gives 0; with 130 elements
// the tail is 8 + 130 % 8 = 10, so it gives 16777215 among the first 120 and 0 in the last 10.
// Cutting a long array into several calls can therefore change results.
ZepsStatus zepsConvert_32f24u_Sfs(const float* src, uint8_t* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, q3::asPacked<q3::UInt24>(dst), len, RoundNear, scaleFactor);
}
// The signed bounds for a NaN are -8388608 in short arrays and 8388607 ahead of the tail in long
// ones.
ZepsStatus zepsConvert_32f24s_Sfs(const float* src, uint8_t* dst, int len, int scaleFactor) {
  return q3::checkedConvert(src, q3::asPacked<q3::Int24>(dst), len, RoundNear, scaleFactor);
}

ZepsStatus zepsSwapBytes_16u(const uint16_t* src, uint16_t* dst, int len) {
  return q3::checkedSwapBytes(src, dst, len);
}
// Source and destination coincide, which swapBytes() allows because the elements have equal width.
ZepsStatus zepsSwapBytes_16u_I(uint16_t* srcDst, int len) { return q3::checkedSwapBytes(srcDst, srcDst, len); }
// The middle byte stays in place: 01 02 03 becomes 03 02 01.
ZepsStatus zepsSwapBytes_24u(const uint8_t* src, uint8_t* dst, int len) {
  return q3::checkedSwapBytes(q3::asPacked<q3::UInt24>(src), q3::asPacked<q3::UInt24>(dst), len);
}
ZepsStatus zepsSwapBytes_24u_I(uint8_t* srcDst, int len) {
  return q3::checkedSwapBytes(q3::asPacked<q3::UInt24>(srcDst), q3::asPacked<q3::UInt24>(srcDst), len);
}
ZepsStatus zepsSwapBytes_32u(const uint32_t* src, uint32_t* dst, int len) {
  return q3::checkedSwapBytes(src, dst, len);
}
ZepsStatus zepsSwapBytes_32u_I(uint32_t* srcDst, int len) { return q3::checkedSwapBytes(srcDst, srcDst, len); }
ZepsStatus zepsSwapBytes_64u(const uint64_t* src, uint64_t* dst, int len) {
  return q3::checkedSwapBytes(src, dst, len);
}
ZepsStatus zepsSwapBytes_64u_I(uint64_t* srcDst, int len) { return q3::checkedSwapBytes(srcDst, srcDst, len); }
