// Arithmetic on 64-bit integers.
#pragma once

#include "zeps/types.h"

namespace q3::arith {

// Scales the exact 128-bit sum, so 2^62 + 2^62 at scaleFactor 1 gives 2^62.
ZepsStatus checkedAdd64(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, int scaleFactor);

/// T is int64_t or uint64_t.
template <class T>
ZepsStatus checkedAddC64(const T* src, T val, T* dst, uint32_t len, int scaleFactor, ZepsRoundMode mode);

ZepsStatus checkedMulC64(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor);
// At scaleFactor 0 a NaN saturates nonzero elements, as a huge negative factor would.
ZepsStatus checkedMulC64(double val, int64_t* srcDst, uint32_t len, int scaleFactor);
// A val of 0 saturates nonzero elements by their sign, keeps zeros and returns
// StatusDivByZeroWarning.
ZepsStatus checkedDivC64(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor);

}  // namespace q3::arith
