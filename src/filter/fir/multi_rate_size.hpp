// The sizes of the multi-rate filter. Callers see these numbers, so they stay although the filter needs far less: its
// taps once, and a buffer of three delay lines, four iterations of input and 64 KiB.
#pragma once

#include "filter/fir/single_rate.hpp"

namespace q3::fir {

// Works out how many bytes the caller must supply for the spec and the work buffer. The typed
// multiRateGetSize validates its arguments, then takes the single-rate sizes when both factors are
// 1 and multiRateSizes otherwise; the overload with a ZepsDataType picks the tap type first. The
// sums run in int64_t, so a total too large for int is still exact when it is tested.
template <class Tap, class T>
Sizes multiRateSizes(int64_t taps, int64_t up, int64_t down) {
  using std::max;
  const auto roundUp = [](int64_t n, int64_t step) { return (n + step - 1) / step * step; };
  const auto align16 = [](int64_t n) { return alignUp(n, 16); };
  // dlyLen is the taps per branch, rounded up: 10 taps with up = 3 give 4.
  const int64_t dlyLen = roundUp(taps, up) / up, span = roundUp(taps + 3 * down, up);
  const int64_t groups = roundUp(dlyLen, down) / down, groupSpan = max(alignUp(dlyLen, 2) * up, span);

  bool denseTaps = false;
  // The comparison is strict: with up = 1 and down = 4, 12 taps give 12 / 24 = 0.5 and are not
  // dense, but 13 are.
  if constexpr (std::floating_point<T>) denseTaps = T(taps) / T(taps + 3 * down) > (up == 1 ? 0.5 : 0.3);
  // The last term pads groups to a multiple of four: 5 groups add 3 * down.
  const int64_t headInLen = roundUp((denseTaps ? span / up : dlyLen) + 1, 4 * down) + 1 + down * (-groups & 3);
  const int64_t line = dlyLen + headInLen + 1, e = sizeof(T), tapBytes = taps * sizeof(Tap);

  int64_t state = 176 + align16(tapBytes) + align16(e * line) + (denseTaps ? align16(4 * up + 4) : 16 * up + 16);
  if constexpr (std::same_as<T, double>) {
    state += 32 * span + max(32 * span, 32768L) + (denseTaps ? 0 : 15);
  } else if constexpr (std::same_as<T, float>) {
    state += 16 * span + max((denseTaps ? 16 : 32) * span, 16384L) - (!denseTaps && up == 1 ? 16 : 0);
  } else if constexpr (ComplexElement<Tap>) {
    state += 8 * e * groupSpan + max(32 * groupSpan, 4096 * e) - (e == 16 ? 1 : 16);
  } else {
    state += 64 + 32 * span + max(32 * span, 32768L) +
             max(16 * up * align16(2 * dlyLen), up == 2 && down == 1 ? 64 * dlyLen + 192 : 0);
  }
  // The final 63 bytes let an arbitrary address move up to a 64-byte boundary.
  return {alignUp(alignUp(tapBytes, 64) + state + 128, 64) + 63,
          alignUp(16 * line, 64) + alignUp(32 * dlyLen, 128) + 65599};
}

// Zero factors pass here; in multiRateInit the phase ranges then reject them.
constexpr ZepsStatus checkFactors(int tapsLen, int up, int down) {
  return tapsLen < 1 ? StatusBadFirTapCount : up < 0 || down < 0 ? StatusBadMultirateFactor : StatusOk;
}

template <class Tap, class T = Tap>
ZepsStatus multiRateGetSize(int tapsLen, int up, int down, int* specSize, int* bufferSize) {
  if (auto error = checkFactors(tapsLen, up, down)) return error;
  if (anyNull(specSize, bufferSize)) return StatusNullPointer;
  if (up == 1 && down == 1) return singleRateGetSize<Tap, T>(tapsLen, specSize, bufferSize);
  // Must precede multiRateSizes, which divides by both factors.
  if (up == 0 || down == 0) return StatusBadMultirateFactor;
  return multiRateSizes<Tap, T>(tapsLen, up, down).report(specSize, bufferSize);
}

inline ZepsStatus multiRateGetSize(int tapsLen, int up, int down, ZepsDataType type, int* specSize, int* bufferSize) {
  if (auto error = checkFactors(tapsLen, up, down)) return error;
  if (anyNull(specSize, bufferSize)) return StatusNullPointer;
  return withTapType(type,
                     [=]<class Tap>(Tap) { return multiRateGetSize<Tap>(tapsLen, up, down, specSize, bufferSize); });
}

}  // namespace q3::fir
