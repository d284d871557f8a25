// Every exact sum or product fits 128 bits, which no vector lane holds.
#include "arith/arith_int64.hpp"

#include "core/check.hpp"
#include "core/scale.hpp"

namespace q3::arith {
namespace {

/// Beyond these scale factors every nonzero product saturates, or rounds to 0.
constexpr int64_t saturatingScale = -63, vanishingScale = 127;

/// srcDst[i] = val * srcDst[i], the exact product scaled.
void mulC64(int64_t val, int64_t* srcDst, size_t len, int64_t scaleFactor) {
  if (val == 1 && scaleFactor == 0) return;  // nothing to write
  const int shift = int(std::clamp(scaleFactor, saturatingScale, vanishingScale));
  for (size_t i = 0; i < len; ++i) write(srcDst + i, scaled<int64_t>(Int128{val} * read(srcDst + i), shift));
}

/// For a quotient that fits 64 bits. The operator would import a routine of the compiler's runtime library.
uint64_t narrowQuotient(UInt128 dividend, uint64_t divisor) {
  auto low = uint64_t(dividend), high = uint64_t(dividend >> 64);
  asm volatile("divq %2" : "+a"(low), "+d"(high) : "r"(divisor) : "cc");
  return low;
}

}  // namespace

ZepsStatus checkedAdd64(const int64_t* src1, const int64_t* src2, int64_t* dst, int len, int scaleFactor) {
  if (auto error = check(len, src1, src2, dst)) return error;
  for (int i = 0; i < len; ++i) write(dst + i, scaled<int64_t>(Int128{read(src1 + i)} + read(src2 + i), scaleFactor));
  return StatusOk;
}

template <class T>
ZepsStatus checkedAddC64(const T* src, T val, T* dst, uint32_t len, int scaleFactor, ZepsRoundMode mode) {
  if (auto error = check(len, src, dst)) return error;
  if (mode < RoundZero || mode > RoundFin) mode = scaleFactor == 1 || scaleFactor == 65 ? RoundNear : RoundFin;
  for (size_t i = 0; i < len; ++i) write(dst + i, scaled<T>(Int128{read(src + i)} + val, scaleFactor, mode));
  return StatusOk;
}

template ZepsStatus checkedAddC64(const int64_t*, int64_t, int64_t*, uint32_t, int, ZepsRoundMode);
template ZepsStatus checkedAddC64(const uint64_t*, uint64_t, uint64_t*, uint32_t, int, ZepsRoundMode);

ZepsStatus checkedMulC64(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor) {
  if (auto error = check(len, srcDst)) return error;
  mulC64(val, srcDst, len, scaleFactor);
  return StatusOk;
}

/// |val| = significand * 2^(exponent - 1075), where a subnormal has the exponent 1 and no leading bit.
ZepsStatus checkedMulC64(double val, int64_t* srcDst, uint32_t len, int scaleFactor) {
  if (auto error = check(len, srcDst)) return error;
  constexpr int64_t leadingBit = int64_t{1} << 52;
  const auto bits = std::bit_cast<int64_t>(val);
  const int64_t exponent = bits >> 52 & 0x7FF, significand = (bits & (leadingBit - 1)) + (exponent ? leadingBit : 0);
  const bool negative = bits < 0 || __builtin_isnan(val);
  mulC64(negative ? -significand : significand, srcDst, len, scaleFactor + (1075 - std::max<int64_t>(exponent, 1)));
  return StatusOk;
}

/// Multiplies by 2^(62 + k) / val, rounded, for the least k with 2^k >= |val|: a reciprocal of 63 bits.
ZepsStatus checkedDivC64(int64_t val, int64_t* srcDst, uint32_t len, int scaleFactor) {
  if (auto error = check(len, srcDst)) return error;
  if (val == 0) {
    mulC64(1, srcDst, len, saturatingScale);
    return StatusDivByZeroWarning;
  }
  if (val == 1 || val == -1) {
    mulC64(val, srcDst, len, scaleFactor);
    return StatusOk;
  }
  const uint64_t magnitude = val < 0 ? -uint64_t(val) : val;
  const int64_t shift = 62 + std::bit_width(magnitude - 1);
  const auto reciprocal = int64_t((narrowQuotient(UInt128{2} << shift, magnitude) + 1) / 2);
  mulC64(val < 0 ? -reciprocal : reciprocal, srcDst, len, scaleFactor + shift);
  return StatusOk;
}

}  // namespace q3::arith
