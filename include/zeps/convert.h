/** @file
 *  Conversion between element types, and byte order.
 *
 *  Every function returns StatusOk, StatusNullPointer, or StatusBadLength when len < 1, and writes nothing when it
 *  fails. Saturation and special values are not reported. Arrays must not overlap, except where stated. */
#ifndef ZEPS_CONVERT_H
#define ZEPS_CONVERT_H

#include "types.h"

ZEPS_BEGIN_DECLS

/** @name Single precision to integers
 *  dst[i] = saturate(round(src[i] * 2^-scaleFactor)). An unknown mode acts as RoundFin. The thread's rounding mode does
 *  not matter, and no element leaves the invalid-operation flag. dst may be the address of src.
 *
 *  RoundNear runs with rounding to nearest and RoundFin to `16s` and `32s` with rounding toward zero; a caller with
 *  another rounding control, or whose elements raised the invalid-operation flag, gets its whole MXCSR back, and any
 *  other caller keeps the inexact flag that rounding raised. RoundZero leaves the rounding control alone. These modes
 *  mask the invalid-operation exception while they run. RoundFin to `8u`, `8s` and `16u` runs under the caller's
 *  exception masks, so that a NaN, and in `16u` a value from 2^31 on, traps where the caller unmasked that exception;
 *  it gives every caller its rounding control back and the flags that rounding raised, unless an element raised the
 *  invalid-operation flag, which takes them all back. The caller's denormals-are-zero setting stays as it was.
 *
 *  A factor below -127 acts as -127, and from 127 on every finite element gives 0; only RoundFin to `8u`, `8s` and
 *  `16u` scales exactly there, and multiplies by the largest float from -128 down. An infinity gives the bound of its
 *  sign, except where the multiplier 2^-scaleFactor is 0 (from 127 on, from 150 on where RoundFin scales exactly):
 *  infinity times 0 is a NaN with the sign bit set, which converts as a NaN. A NaN gives the lower bound, but the
 *  upper one with RoundFin to `8u` and `8s`, and the bound of its sign bit in `32s`.
 *  @{ */
ZepsStatus zepsConvert_32f8u_Sfs(const float* src, uint8_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_32f8s_Sfs(const float* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_32f16u_Sfs(const float* src, uint16_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_32f16s_Sfs(const float* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_32f32s_Sfs(const float* src, int32_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
/** @} */

/** @name Double precision to integers
 *  As from single precision, with the factor limited to -1008..1022. A NaN gives the upper bound with RoundFin, and the
 *  lower bound otherwise. RoundFin rounds by exact steps that neither read nor change MXCSR, so the flags that the
 *  scaling raises stay; only a signaling NaN raises the invalid-operation flag.
 *  @{ */
ZepsStatus zepsConvert_64f8u_Sfs(const double* src, uint8_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_64f8s_Sfs(const double* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_64f16u_Sfs(const double* src, uint16_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_64f16s_Sfs(const double* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
/** @} */

/** @name Double precision to wide integers
 *  As to the narrow ones, except that in `64s` a NaN always gives the lower bound and the factor has no limit: above
 *  1074 every finite element gives 0, and below -1023 every nonzero one saturates. RoundFin to `32s` traps and leaves
 *  the flags as RoundFin from single precision to `8u` does. `64s` rounds by exact steps in every mode, which neither
 *  read nor change MXCSR: every flag that an element raises stays (inexact for a fraction rounded off, those of an
 *  overflowing product), and only a signaling NaN raises the invalid-operation flag, or traps where the caller unmasked
 *  it.
 *  @return also StatusBadRoundMode for an unknown mode.
 *  @{ */
ZepsStatus zepsConvert_64f32s_Sfs(const double* src, int32_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_64f64s_Sfs(const double* src, int64_t* dst, uint32_t len, ZepsRoundMode mode, int scaleFactor);
/** @} */

/** @name Between integers
 *  dst[i] = saturate(src[i])
 *  @{ */
ZepsStatus zepsConvert_8s8u(const int8_t* src, uint8_t* dst, int len);
ZepsStatus zepsConvert_8s16s(const int8_t* src, int16_t* dst, int len);
ZepsStatus zepsConvert_16s32s(const int16_t* src, int32_t* dst, int len);
ZepsStatus zepsConvert_32s16s(const int32_t* src, int16_t* dst, int len);
/** @} */

/** @name Between integers, with a scale factor
 *  dst[i] = saturate(round(src[i] * 2^-scaleFactor)). An unknown mode acts as RoundFin; without a mode, ties go to
 * even. From `64s`, a factor above 63 acts as 63.
 *  @{ */
ZepsStatus zepsConvert_8u8s_Sfs(const uint8_t* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_16s8s_Sfs(const int16_t* src, int8_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
ZepsStatus zepsConvert_32s16s_Sfs(const int32_t* src, int16_t* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_64s32s_Sfs(const int64_t* src, int32_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
/** @} */

/** @name To floating point
 *  dst[i] = src[i], rounded where necessary in the thread's rounding mode. zepsConvert_64f32f() turns infinities and
 *  values out of range into the largest float of their sign, and its dst may be the address of src.
 *  @{ */
ZepsStatus zepsConvert_8u32f(const uint8_t* src, float* dst, int len);
ZepsStatus zepsConvert_8s32f(const int8_t* src, float* dst, int len);
ZepsStatus zepsConvert_16u32f(const uint16_t* src, float* dst, int len);
ZepsStatus zepsConvert_16s32f(const int16_t* src, float* dst, int len);
ZepsStatus zepsConvert_32s32f(const int32_t* src, float* dst, int len);
ZepsStatus zepsConvert_32s64f(const int32_t* src, double* dst, int len);
ZepsStatus zepsConvert_64s64f(const int64_t* src, double* dst, uint32_t len);
ZepsStatus zepsConvert_32f64f(const float* src, double* dst, int len);
ZepsStatus zepsConvert_64f32f(const double* src, float* dst, int len);
/** @} */

/** @name To floating point, with a scale factor
 *  dst[i] = src[i] * 2^-scaleFactor. The factor is limited to -96..126 for `32s32f`, -1008..1022 for `16s64f` and
 *  -992..1022 for `32s64f`, which keeps every product normal. `16s32f` has no limit: from 150 on it gives zeros, and
 *  from -128 down every nonzero element gives an infinity, while a zero stays 0 where the infinite factor would make
 *  it NaN.
 *  @{ */
ZepsStatus zepsConvert_16s32f_Sfs(const int16_t* src, float* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_32s32f_Sfs(const int32_t* src, float* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_16s64f_Sfs(const int16_t* src, double* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_32s64f_Sfs(const int32_t* src, double* dst, int len, int scaleFactor);
/** @} */

/** @name Half precision
 *  RoundNear rounds to nearest, ties to even, and overflows to infinity. Every other mode but RoundFin rounds toward
 *  zero, and stops at 65504. Subnormal halves count by their value in every denormal mode, and are rounded once. A
 *  processor without the half-precision conversion instructions takes a software path with the same results.
 *  zepsConvert_16f16s_Sfs()
 *  multiplies by 2^-scaleFactor, rounds and saturates, and turns a NaN into 0. It runs under the caller's exception
 *  masks, so that -infinity and a signaling NaN trap where the caller unmasked invalid operations, and leaves every
 *  flag that it raises but the invalid-operation one. From the factor -15 down it scales in integers alone, with no
 *  flag and no trap.
 *  @return also StatusRoundModeUnsupported for RoundFin.
 *  @{ */
ZepsStatus zepsConvert_16s16f(const int16_t* src, ZepsHalf* dst, int len, ZepsRoundMode mode);
ZepsStatus zepsConvert_32f16f(const float* src, ZepsHalf* dst, int len, ZepsRoundMode mode);
ZepsStatus zepsConvert_16f32f(const ZepsHalf* src, float* dst, int len);
ZepsStatus zepsConvert_16f16s_Sfs(const ZepsHalf* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor);
/** @} */

/** @name From packed 24-bit integers
 *  dst[i] = src[i], exactly. src holds 3 * len bytes.
 *  @{ */
ZepsStatus zepsConvert_24u32u(const uint8_t* src, uint32_t* dst, int len);
ZepsStatus zepsConvert_24s32s(const uint8_t* src, int32_t* dst, int len);
ZepsStatus zepsConvert_24u32f(const uint8_t* src, float* dst, int len);
ZepsStatus zepsConvert_24s32f(const uint8_t* src, float* dst, int len);
/** @} */

/** @name To packed 24-bit integers
 *  dst[i] = saturate(round(src[i] * 2^-scaleFactor)), ties to even. dst takes 3 * len bytes. Integers give 0 from the
 *  factor 32 on. For floats a factor below -127 acts as -127, and from 127 on the multiplier is 0: finite elements give
 *  0 and infinities count as NaN. A NaN gives a bound that depends on its place: the lower one when len < 128; in
 * longer arrays the upper one, but 0 among the last 8 + len % 8 elements.
 *  @{ */
ZepsStatus zepsConvert_32u24u_Sfs(const uint32_t* src, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_32s24s_Sfs(const int32_t* src, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_32f24u_Sfs(const float* src, uint8_t* dst, int len, int scaleFactor);
ZepsStatus zepsConvert_32f24s_Sfs(const float* src, uint8_t* dst, int len, int scaleFactor);
/** @} */

/** @name Byte order
 *  Reverses the bytes of each element. dst may be src.
 *  @{ */
ZepsStatus zepsSwapBytes_16u(const uint16_t* src, uint16_t* dst, int len);
ZepsStatus zepsSwapBytes_16u_I(uint16_t* srcDst, int len);
ZepsStatus zepsSwapBytes_24u(const uint8_t* src, uint8_t* dst, int len);
ZepsStatus zepsSwapBytes_24u_I(uint8_t* srcDst, int len);
ZepsStatus zepsSwapBytes_32u(const uint32_t* src, uint32_t* dst, int len);
ZepsStatus zepsSwapBytes_32u_I(uint32_t* srcDst, int len);
ZepsStatus zepsSwapBytes_64u(const uint64_t* src, uint64_t* dst, int len);
ZepsStatus zepsSwapBytes_64u_I(uint64_t* srcDst, int len);
/** @} */

ZEPS_END_DECLS

#endif
