// Resampling by any ratio: the filter is read at any position by interpolating in a fine table of its right half.
#pragma once

#include <functional>

#include "core/arena.hpp"
#include "core/check.hpp"
#include "generate/windowed_sinc.hpp"
#include "zeps/generate.h"

namespace q3::generate {

/// Lies at the caller's pointer, at any address. The table follows, and then the doubles from which Init makes it.
struct PolyphaseHeader {
  static constexpr int64_t reservedBytes = 64;

  int pointsPerSample;
  int tableLen;  ///< Without the copy of the last value that follows.
  float tableGain;
  bool shortTaps;
};

// GetSize and Init both take their offsets from here, so Init stays within the bytes the caller
// was asked for.
struct PolyphaseLayout {
  int64_t lastPoint, scratchAt, size;

  /// False for a filter too short or too long.
  template <class T>
  bool compute(float window, int pointsPerSample, ZepsHint hint) {
    const float points = window * 0.5f * float(pointsPerSample);
    // The negation makes a NaN window fail too. The upper bound must hold before the cast to
    // int64_t.
    if (!(window >= 2.0 / pointsPerSample && points <= 268435453.0)) return false;
    lastPoint = int64_t(points);
    // Entries 0 to lastPoint and the copy make lastPoint + 2. A window of 16 with 512 points gives
    // lastPoint 4096 and, as floats, 16392 bytes, rounded up to 16448.
    scratchAt = PolyphaseHeader::reservedBytes + alignUp((hasShortTaps<T>(hint) ? 2 : 4) * (lastPoint + 2), 64);
    size = scratchAt + alignUp(8 * (lastPoint + 2), 64);
    return fitsInt(size);
  }
};

template <class T>
ZepsStatus polyphaseGetSize(float window, int pointsPerSample, int* size, ZepsHint hint) {
  if (auto error = check(pointsPerSample, size)) return error;
  PolyphaseLayout layout;
  if (!layout.compute<T>(window, pointsPerSample, hint)) return StatusBadArgument;
  write(size, int(layout.size));
  return StatusOk;
}

// The gain and the largest tap are known only after the whole half is computed, so a first pass
// keeps doubles in the scratch part and a second scales them into the table.
template <class T>
ZepsStatus polyphaseInit(float window, int pointsPerSample, float cutoff, float alpha, ResamplePolyphaseSpec* spec,
                         ZepsHint hint) {
  if (auto error = check(pointsPerSample, spec)) return error;
  PolyphaseLayout layout;
  if (!layout.compute<T>(window, pointsPerSample, hint) || !WindowedSinc::accepts(cutoff, alpha))
    return StatusBadArgument;
  auto* memory = reinterpret_cast<uint8_t*>(spec);
  auto* values = reinterpret_cast<double*>(memory + layout.scratchAt);
  const int64_t last = layout.lastPoint;

  // The taps at whole samples sum to 1.
  const WindowedSinc filter(pointsPerSample, last, cutoff, alpha);
  double side = 0, largest = 0;
  for (int64_t j = 0; j <= last; ++j) {
    write(values + j, filter(j));
    largest = std::max(largest, abs(read(values + j)));
    if (j > 0 && j % pointsPerSample == 0) side += read(values + j);
  }
  // cutoff stands for the centre tap, which counts once, and side for each of the two wings. With
  // cutoff 0.9 and side 0.04 the sum is 0.98.
  const double unitGain = 1 / (cutoff + 2 * side);
  largest *= abs(unitGain);

  const bool shortTaps = hasShortTaps<T>(hint);
  uint8_t* table = memory + PolyphaseHeader::reservedBytes;
  // One step past last repeats the final value, so that interpolation may read entry j + 1 at the
  // last point.
  for (int64_t j = 0; j <= last + 1; ++j) {
    const double tap = read(values + std::min(j, last)) * unitGain;
    // The largest tap becomes 16383 in magnitude: if it is 0.9, a tap of 0.3 is stored as 5461.
    // tableGain undoes this.
    if (shortTaps) write(reinterpret_cast<int16_t*>(table) + j, toSample<int16_t>(tap * (16383 / largest)));
    else write(reinterpret_cast<float*>(table) + j, float(tap));
  }
  write(reinterpret_cast<PolyphaseHeader*>(spec),
        {pointsPerSample, int(last + 1), shortTaps ? float(largest * (1.0 / 16383)) : 1, shortTaps});
  return StatusOk;
}

/// The filter applied to the samples on one side of an output.
template <class Tap>
struct HalfFilter {
  const Tap* table;
  int64_t len, pointsPerSample;

  double at(int64_t j) const { return read(table + j); }

  /// At its own width, where all taps share one fraction. The nearest sample is x[0], `distance` away.
  template <class T>
  double plain(const T* x, int direction, double distance) const {
    using V = Vec<double>;
    const double position = distance * double(pointsPerSample);
    // The small addition lifts a position that rounding left just under a point, say 2.999995,
    // onto point 3; r is then slightly negative.
    auto j = int64_t(position + 1e-5);
    const double r = position - double(j);
    V sums = {};
    for (; j + 3 * pointsPerSample < len; j += 4 * pointsPerSample, x += 4 * direction) {
      const auto taps = [&](int next) {
        return generateLanes<V>([&](int64_t k) { return at(j + k * pointsPerSample + next); });
      };
      sums += ((1 - r) * taps(0) + r * taps(1)) * generateLanes<V>([&](int k) { return read(x + k * direction); });
    }
    double sum = foldLanes(std::plus{}, sums);
    for (; j < len; j += pointsPerSample, x += direction) sum += ((1 - r) * at(j) + r * at(j + 1)) * read(x);
    return sum;
  }

  /// Stretched, which lowers its edge: the samples lie `step` points apart.
  template <class T>
  double stretched(const T* x, int direction, double distance, double step) const {
    double sum = 0;
    for (double position = distance * step; position < double(len) - 1e-5; position += step, x += direction) {
      const auto j = int64_t(position);
      sum += (at(j) + (position - double(j)) * (at(j + 1) - at(j))) * read(x);
    }
    return sum;
  }
};

// Outputs lie 1 / factor apart from time up to int(time) + len, counted from src. The filter reads
// on both sides of them, so the caller must keep valid samples before and after that range too.
template <class T>
ZepsStatus resamplePolyphase(const T* src, int len, T* dst, double factor, float gain, double* time, int* outLen,
                             const ResamplePolyphaseSpec* spec) {
  if (auto error = check(len, spec, time, src, dst, outLen)) return error;
  if (factor <= 0) return StatusBadLength;
  const auto header = read(reinterpret_cast<const PolyphaseHeader*>(spec));
  double t = read(time);
  if (!(abs(t) <= maxOf<int>)) return StatusBadArgument;
  const double end = int(t) + double(len), step = 1 / factor, pointStep = header.pointsPerSample * factor;
  // The ceiling plus one, which bounds the count when repeated addition of step drifts: from 8 to
  // 108 at factor 2 it is 201, for 200 outputs.
  const double farthest = std::max(abs(t), abs(end)), mostOutputs = -floorOne((t - end) * factor) + 1;
  // At the farthest position t + step must still differ from t, or the loop would stand still.
  const bool advances = farthest + step > farthest, reachFits = header.tableLen / pointStep <= maxOf<int>;
  if (!(advances && reachFits && end <= maxOf<int> && mostOutputs <= maxOf<int>)) return StatusBadArgument;

  // Below 1 the filter is stretched over about 1 / factor times as many samples, so factor brings
  // the sum back.
  const double scale = factor >= 1 ? header.tableGain * gain : gain * factor * header.tableGain;
  int count = 0;
  const auto run = [&]<class Tap>(Tap) {
    const auto* table = reinterpret_cast<const Tap*>(reinterpret_cast<const uint8_t*>(spec) + header.reservedBytes);
    const HalfFilter<Tap> filter = {table, header.tableLen, header.pointsPerSample};
    for (; t < end && count < mostOutputs; t += step) {
      // At t = 10.25 the left half starts at src[10], 0.25 away, and the right half at src[11],
      // 0.75 away.
      const double whole = floorOne(t), fraction = t - whole;
      const T* x = src + int64_t(whole);
      const double sum = factor >= 1 ? filter.plain(x, -1, fraction) + filter.plain(x + 1, 1, 1 - fraction)
                                     : filter.stretched(x, -1, fraction, pointStep) +
                                           filter.stretched(x + 1, 1, 1 - fraction, pointStep);
      write(dst + count++, toSample<T>(sum * scale));
    }
  };
  if (std::integral<T> && header.shortTaps) run(int16_t{});
  else run(float{});
  // The next output's position, still counted from the same src: a caller that moves src must
  // subtract the shift.
  write(time, t), write(outLen, count);
  return StatusOk;
}

}  // namespace q3::generate
