// The conversions behind their argument checks.
#pragma once

#include "convert/convert.hpp"

namespace q3 {

// The number of options picks the convert() overload: none for a plain conversion, a lone
// scaleFactor for integers to floating point, a mode and a scaleFactor for rounded results.
template <class From, class To, std::integral Length, class... Option>
ZepsStatus checkedConvert(const From* src, To* dst, Length len, Option... option) {
  // Tested in the caller's own length type, since an int of -1 would turn into a huge size_t in
  // convert().
  if (auto error = check(len, src, dst)) return error;
  convert(src, dst, len, option...);
  return StatusOk;
}

/// Refuses an unknown rounding mode, which checkedConvert() takes for RoundFin.
template <class To, std::integral Length>
ZepsStatus strictConvert(const double* src, To* dst, Length len, ZepsRoundMode mode, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  // Relies on RoundZero and RoundFin being the lowest and highest modes.
  if (mode < RoundZero || mode > RoundFin) return StatusBadRoundMode;
  convert(src, dst, len, mode, scaleFactor);
  return StatusOk;
}

template <class From>
ZepsStatus checkedToHalf(const From* src, ZepsHalf* dst, int len, ZepsRoundMode mode) {
  if (auto error = check(len, src, dst)) return error;
  // convertToHalf() truncates for every mode but RoundNear, so RoundFin would otherwise truncate
  // silently.
  if (mode == RoundFin) return StatusRoundModeUnsupported;
  convertToHalf(src, dst, len, mode);
  return StatusOk;
}

inline ZepsStatus checkedFromHalf(const ZepsHalf* src, float* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  convertFromHalf(src, dst, len);
  return StatusOk;
}

inline ZepsStatus checkedFromHalf(const ZepsHalf* src, int16_t* dst, int len, ZepsRoundMode mode, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  // Comes after the argument check, so a bad argument is reported ahead of the mode.
  if (mode == RoundFin) return StatusRoundModeUnsupported;
  convertFromHalf(src, dst, len, mode, scaleFactor);
  return StatusOk;
}

template <class T>
ZepsStatus checkedSwapBytes(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  swapBytes(src, dst, len);
  return StatusOk;
}

}  // namespace q3
