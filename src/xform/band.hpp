// The bands of the wavelet filter banks: an offset delay, then an FIR filter that halves or doubles the rate.
#pragma once

#include <functional>

#include "simd/cast.hpp"
#include "xform/delay_ring.hpp"

namespace q3::xform {

struct Band {
  float* taps;  ///< In the order that the kernels meet them: the oldest sample's first.
  int tapsLen;
  uint32_t phase;
  DelayRing history;  ///< What the filter has seen.
  DelayRing delayed;  ///< What has entered the band and not yet reached the filter.

  bool valid() const {
    return taps && tapsLen > 0 && phase <= 1 && history.length() > 0 && history.valid() && delayed.valid();
  }

  /// How many of a block's samples at the higher rate have windows that may reach into the history. The sample after
  /// them is in phase.
  size_t headLength(size_t len) const { return std::min<size_t>(tapsLen - ((tapsLen & 1) ^ phase), len); }

  /// The sum of `count` taps times the newest samples of the history: single-precision products, added in double.
  float historySum(const float* weights, size_t count) const {
    const float* window = history.newest(count);
    Halves<Vec<double>> lanes{};
    size_t j = 0;
    for (; j + 8 <= count; j += 8) lanes = both(std::plus{}, lanes, toDoubles(load(weights + j) * load(window + j)));
    double sum = j ? foldLanes(std::plus{}, lanes.low + lanes.high) : 0;
    for (; j < count; ++j) sum += weights[j] * readAlone(window + j);
    return float(sum);
  }
};

/// y[k] = the sum of h[i] x[2k - offset - i]. The phase is the parity of the next block's samples that get an output.
struct ConvDown2Band : Band {
  static constexpr uint32_t firstIdentifier = 45;

  /// What a size query counts for one band, which is more than it uses.
  static int64_t reportedSize(int64_t tapsLen, int64_t offset);

  ConvDown2Band(Arena& arena, const float* h, int len, int offset);

  /// The samples of the history that later outputs need.
  size_t liveHistory() const { return std::max(tapsLen - 1 - int(phase), 0); }

  /// From 2 * count samples to count outputs, in the order of a dst on a 16-byte boundary, wherever it lies.
  void run(const float* src, float* dst, size_t count);

 private:
  /// dst[0] is output `at` of the call.
  size_t filter(const float* src, size_t len, float* dst, size_t at);
};

enum class Output { write, add };

/// y[2k + offset + i] gets h[i] x[k]. The phase is the parity of the outputs that inputs fall on. The taps are stored
/// as the even ones, then the odd ones.
struct Up2ConvBand : Band {
  static constexpr uint32_t firstIdentifier = 54;

  static int64_t reportedSize(int64_t tapsLen, int64_t offset);

  Up2ConvBand(Arena& arena, const float* h, int len, int offset);

  size_t liveHistory() const { return (tapsLen + phase - 1) / 2; }

  /// From count inputs to 2 * count outputs, in the order of a dst on a 16-byte boundary, wherever it lies.
  template <Output>
  void run(const float* src, float* dst, size_t count);

 private:
  /// dst[0] is output `at` of the call.
  template <Output>
  void filter(const float* src, float* dst, size_t count, size_t at);
};

}  // namespace q3::xform
