// The median filter: its checks, its delay lines and the choice of a kernel.
#pragma once

#include "filter/corr/median_keys.hpp"
#include "filter/corr/median_network.hpp"
#include "filter/corr/median_window.hpp"

namespace q3::corr {

inline constexpr int medianBytesPerSample = 16;

/// Whether the mask is positive and its buffer has a size that can be reported.
constexpr bool isMaskSize(int maskSize) { return maskSize >= 1 && maskSize <= maxOf<int> / medianBytesPerSample + 1; }

constexpr int oddMask(int maskSize) { return (maskSize - 1) | 1; }

constexpr ZepsStatus maskWarning(int maskSize) { return maskSize % 2 ? StatusOk : StatusEvenMask; }

inline ZepsStatus medianBufferSize(int maskSize, ZepsDataType type, int* bufferSize) {
  if (!bufferSize) return StatusNullPointer;
  if (!isMaskSize(maskSize)) return StatusBadMaskSize;
  if (type != DataType8u && type != DataType16s && type != DataType32s && type != DataType32f && type != DataType64f) {
    return StatusBadDataType;
  }
  write(bufferSize, medianBytesPerSample * oddMask(maskSize));
  return maskWarning(maskSize);
}

/// Fills `history` with the `delay` samples before src, then dlyDst with the last ones. dlyDst may be dlySrc.
template <class T>
void exchangeDelay(const T* src, size_t len, const T* dlySrc, T* dlyDst, T* history, size_t delay) {
  if (dlySrc) copy(dlySrc, history, delay);
  else set(read(src), history, delay);
  if (!dlyDst) return;
  const size_t fresh = std::min(len, delay), kept = delay - fresh;
  copy(history + fresh, dlyDst, kept);
  copy(src + len - fresh, dlyDst + kept, fresh);
}

/// Each output after the first, upward: the oldest sample leaves the window and src[i] enters it. dst may be src.
template <std::floating_point T>
void medianBySorting(const T* src, T* dst, size_t len, size_t mask, const T* dlySrc, T* dlyDst, void* buffer) {
  SortedWindow<T> window(buffer, mask);
  exchangeDelay(src, len, dlySrc, dlyDst, window.arrivals(), mask - 1);
  write(window.arrivals() + mask - 1, read(src));
  write(dst, window.start(dlySrc != nullptr));
  for (size_t i = 1; i < len; ++i) {
    window.replace(read(src + i));
    write(dst + i, window.median());
  }
}

template <class T>
ZepsStatus filterMedian(const T* src, T* dst, int len, int maskSize, const T* dlySrc, T* dlyDst, uint8_t* buffer) {
  if (auto error = check(len, src, dst)) return error;
  if (!isMaskSize(maskSize)) return StatusBadMaskSize;
  if (!buffer) return StatusNullPointer;

  const size_t mask = oddMask(maskSize), delay = mask - 1;
  if (mask == 1) {
    if (src != dst) copy(src, dst, len);
  } else if (mask <= largestNetwork) {
    T history[largestNetwork - 1];
    exchangeDelay(src, len, dlySrc, dlyDst, history, delay);
    if (mask == 3) medianByNetwork<3>(history, src, dst, len);
    else if (mask == 5) medianByNetwork<5>(history, src, dst, len);
    else if (mask == 7) medianByNetwork<7>(history, src, dst, len);
    else medianByNetwork<9>(history, src, dst, len);
  } else {
    // With doubles the windows fill the buffer, which leaves no room to align them.
    if constexpr (std::floating_point<T>) {
      medianBySorting(src, dst, len, mask, dlySrc, dlyDst, buffer);
    } else {
      T* history = reinterpret_cast<T*>(buffer);
      exchangeDelay(src, len, dlySrc, dlyDst, history, delay);
      medianByKeys(history, src, dst, len, mask, history + delay);
    }
  }
  return maskWarning(maskSize);
}

}  // namespace q3::corr
