// The algorithm-type argument, and the checks that correlation and convolution share.
#pragma once

#include "core/arena.hpp"
#include "core/check.hpp"

namespace q3::corr {

/// What convolution and auto-correlation report for their direct paths, which require a buffer but do not use it.
inline constexpr int unusedBufferSize = 64;

struct Algorithm {
  int method, normalization;

  Algorithm(ZepsAlgorithm type) : method(type & 0xFF), normalization(type & 0xFF00) {}

  bool knownMethod() const { return method <= AlgorithmFft; }
  bool knownNormalization() const { return normalization <= NormUnbiased; }
  bool usesFft(bool problemIsLarge) const { return method == AlgorithmAuto ? problemIsLarge : method == AlgorithmFft; }
};

/// Whether both lengths are positive and that of their whole result is an int.
constexpr bool arePairLengths(int64_t len1, int64_t len2) { return len1 >= 1 && len2 >= 1 && fitsInt(len1 + len2 - 1); }

}  // namespace q3::corr
