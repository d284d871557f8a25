// Resampling by a fixed ratio. An output falls on one of outRate phases between two input samples, and is the dot
// product of the samples around it with that phase's row of a filter bank.
#pragma once

#include <numeric>

#include "core/arena.hpp"
#include "core/memory.hpp"
#include "generate/windowed_sinc.hpp"
#include "simd/cast.hpp"
#include "stats/stats.hpp"
#include "zeps/generate.h"

namespace q3::generate {

/// Lies at the caller's pointer, at any address. The rows follow at the next multiple of 64.
struct FilterBank {
  int inRate, outRate;  ///< In lowest terms.
  int halfLen;          ///< A row has twice as many taps. Phase 0 has one more, in front.
  bool accurate, shortTaps;
  int64_t windowEnd;  ///< The point at which the window reaches 0. Normally outRate * halfLen.

  template <class T>
  static FilterBank of(int inRate, int outRate, int filterLen, ZepsHint hint) {
    const int common = std::gcd(inRate, outRate), down = inRate / common, up = outRate / common;
    const int halfLen = int(alignUp(filterLen, 4) / 2);
    // Reckoned in single precision from the filter's length at the lower rate, times the larger of the two.
    const double ratio = double(up) / down;
    const int64_t taps = 2 * int64_t{halfLen};
    const float reach = ratio < 1 ? float(ratio * double(taps)) : float(taps);
    const auto windowEnd = int64_t(fmadd(0.5f, reach, float(5e-6)) * float(std::max(up, down)));
    return {down, up, halfLen, isAccurate(hint), hasShortTaps<T>(hint), windowEnd};
  }
  static FilterBank in(const ResamplePolyphaseFixedSpec* spec) {
    return read(reinterpret_cast<const FilterBank*>(spec));
  }

  int64_t stride() const { return shortTaps ? alignUp(2 * int64_t{halfLen} + 1, 8) : 2 * int64_t{halfLen} + 4; }

  /// Callers see this number, so it stays although it counts tables that are not needed. Init asks for a little less.
  Int128 size(bool forInit = false) const {
    const Int128 taps = Int128{outRate} * stride(), points = windowEnd;
    return 2 * alignUp(outRate, 8) + 8 * int64_t{outRate & ~3} - (forInit ? 8 + 2 * shortTaps : 0) +
           (shortTaps ? 100 + 2 * taps + 10 * points : 88 + 4 * taps + 8 * points);
  }

  /// The point of the filter that entry i of the point table holds: the centre, the points of phase 0, then those of
  /// each further phase in groups of halfLen in order of distance, as far as the window's end, which comes last.
  /// Beyond it, -1: no point.
  int64_t pointAt(int64_t i) const {
    if (i == windowEnd || i == windowEnd + 1) return windowEnd;
    if (i > windowEnd || i >= int64_t{outRate} * halfLen) return -1;
    return i < halfLen ? i * outRate : i / halfLen + i % halfLen * outRate;
  }

  /// Whether the point table holds point j.
  bool inTable(int64_t j) const {
    if (j == windowEnd) return true;
    const int64_t entry = j % outRate ? j % outRate * halfLen + j / outRate : j / outRate;
    return j < int64_t{outRate} * halfLen && entry < windowEnd;
  }

  template <class Tap>
  static Tap* rows(const ResamplePolyphaseFixedSpec* spec) {
    return reinterpret_cast<Tap*>(alignUp(reinterpret_cast<uintptr_t>(spec) + sizeof(FilterBank), 64));
  }
};

constexpr double shortTapUnit = 16384;

template <class T>
ZepsStatus fixedGetSize(int inRate, int outRate, int filterLen, int* size, int* roundedLen, int* numFilters,
                        ZepsHint hint) {
  if (auto error = check(std::min({inRate, outRate, filterLen}), size, roundedLen, numFilters)) return error;
  const auto bank = FilterBank::of<T>(inRate, outRate, filterLen, hint);
  if (bank.size() >= maxOf<int>) return StatusBadArgument;
  write(size, int(bank.size())), write(roundedLen, 2 * bank.halfLen), write(numFilters, bank.outRate);
  return StatusOk;
}

/// Row 0 takes the centre, the points of phase 0 on both sides and the window's end at both ends; row p the group of
/// phase p on its left, and that of phase outRate - p on its right. Taps that the table does not reach are 0.
template <class Tap>
void fillBank(FilterBank bank, const WindowedSinc& filter, double gain, Tap* rows) {
  const int64_t half = bank.halfLen, stride = bank.stride();
  // One more, which whole-bank copies reach.
  zero(rows, bank.outRate * stride + 1);
  const auto tap = [&](int64_t entry) {
    const int64_t point = bank.pointAt(entry);
    return point < 0 ? Tap{} : toSample<Tap>(filter(point) * gain * (bank.shortTaps ? shortTapUnit : 1));
  };
  for (int64_t m = 0; m < half; ++m) rows[half - m] = rows[half + m] = tap(m);
  rows[0] = rows[2 * half] = tap(bank.windowEnd);
  for (int64_t phase = 1; phase < bank.outRate; ++phase) {
    for (int64_t i = 0; i < half; ++i) {
      const Tap value = tap(phase * half + i);
      rows[phase * stride + half - 1 - i] = value;
      rows[(bank.outRate - phase) * stride + half + i] = value;
    }
  }
}

template <class T>
ZepsStatus fixedInit(int inRate, int outRate, int filterLen, float cutoff, float alpha,
                     ResamplePolyphaseFixedSpec* spec, ZepsHint hint) {
  if (auto error = check(std::min({inRate, outRate, filterLen}), spec)) return error;
  const auto bank = FilterBank::of<T>(inRate, outRate, filterLen, hint);
  if (!WindowedSinc::accepts(cutoff, alpha) || bank.size(true) >= maxOf<int>) return StatusBadArgument;

  // The taps at whole samples of the lower rate sum to 1.
  const int period = std::max(bank.inRate, bank.outRate);
  const WindowedSinc filter(period, bank.windowEnd, cutoff, alpha);
  double side = 0;
  if (bank.outRate >= bank.inRate) {
    for (int64_t m = 1; m < bank.halfLen; ++m) side += filter(m * bank.outRate);
    side += filter(bank.windowEnd);
  } else {
    const int64_t last = std::max(bank.windowEnd, int64_t{bank.outRate} * bank.halfLen - 1);
    for (int64_t point = period; point <= last; point += period) side += bank.inTable(point) ? filter(point) : 0;
  }
  const double gain = 1 / (cutoff + 2 * side);
  if (bank.shortTaps) fillBank(bank, filter, gain, FilterBank::rows<int16_t>(spec));
  else fillBank(bank, filter, gain, FilterBank::rows<float>(spec));
  write(reinterpret_cast<FilterBank*>(spec), bank);
  return StatusOk;
}

/// Gets the filters, or sets them when the caller's array is const.
template <class T>
ZepsStatus accessFixedFilter(T* filters, int step, int numFilters, const ResamplePolyphaseFixedSpec* spec) {
  using Tap = std::remove_const_t<T>;
  if (auto error = check(std::min(step, numFilters), spec, filters)) return error;
  const auto bank = FilterBank::in(spec);
  if (numFilters > bank.outRate || bank.shortTaps != std::integral<Tap>) return StatusBadArgument;
  const auto transfer = [&](int64_t row, int64_t at, int64_t count) {
    Tap* taps = FilterBank::rows<Tap>(spec) + row * bank.stride();
    if constexpr (std::is_const_v<T>) copy(filters + at, taps, count);
    else copy(taps, filters + at, count);
  };
  // Both ways take one tap more than the rows hold: the next row's first, or the one after the bank.
  if (step == bank.stride()) return transfer(0, 0, int64_t{numFilters} * step + 1), StatusOk;
  const int64_t taps = std::min(2 * bank.halfLen + 4, step);
  transfer(0, 0, taps + 1);
  for (int64_t row = 1; row < numFilters; ++row) transfer(row, row * step + 1, taps);
  return StatusOk;
}

/// Products in single precision and sums in double, but for the last few products, which are exact.
inline double mixedDotProd(const int16_t* x, const float* taps, size_t len) {
  Vec<double> sums = {};
  size_t i = 0;
  for (; i + 4 <= len; i += 4)
    sums += toFloating<double>(__builtin_convertvector(load<4>(x + i), Vec<float, 4>) * load<4>(taps + i));
  double sum = foldLanes(std::plus{}, sums);
  for (; i < len; ++i) sum += double(read(x + i)) * taps[i];
  return sum;
}

template <class T>
ZepsStatus resampleFixed(const T* src, int len, T* dst, float gain, double* time, int* outLen,
                         const ResamplePolyphaseFixedSpec* spec) {
  if (auto error = check(len, spec, src, dst, outLen, time)) return error;
  const double start = read(time);
  if (!(start >= 0 && start < 0x1p31)) return StatusBadArgument;
  const auto bank = FilterBank::in(spec);
  const int64_t phases = bank.outRate, whole = int64_t(start), stride = bank.stride();
  const double fraction = start - double(whole);
  const auto firstPhase = int64_t(fmadd(fraction, double(phases), 0.5));
  const int64_t count = (len * phases - firstPhase + bank.inRate - 1) / bank.inRate;
  if (!fitsInt(count)) return StatusBadArgument;
  const double scale = (bank.shortTaps ? 1 / shortTapUnit : 1) * gain * std::min(1.0, double(phases) / bank.inRate);

  const auto run = [&]<class Sum, class Tap>(Sum dot(const T*, const Tap*, size_t)) {
    const Tap* rows = FilterBank::rows<Tap>(spec);
    const int64_t samplesPerOutput = bank.inRate / phases, phasesPerOutput = bank.inRate % phases;
    int64_t sample = whole, phase = firstPhase;
    for (int64_t i = 0; i < count; ++i, sample += samplesPerOutput, phase += phasesPerOutput) {
      const bool carry = phase >= phases;
      sample += carry, phase -= carry ? phases : 0;
      const T* window = src + (sample - bank.halfLen + (phase != 0));
      write(dst + i, toSample<T>(double(dot(window, rows + phase * stride, 2 * bank.halfLen + (phase == 0))) * scale));
    }
  };
  if constexpr (std::integral<T>) bank.accurate ? run(mixedDotProd) : run(stats::dotProd<int64_t, T, T>);
  else bank.accurate ? run(stats::dotProd<double, T, T>) : run(stats::dotProd<float, T, T>);
  write(outLen, int(count));
  write(time, double(whole * phases + count * bank.inRate) / double(phases) + fraction);
  return StatusOk;
}

}  // namespace q3::generate
