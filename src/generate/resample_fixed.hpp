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

  template <class T>
  static FilterBank of(int inRate, int outRate, int filterLen, ZepsHint hint) {
    const int common = std::gcd(inRate, outRate);
    return {inRate / common, outRate / common, int(alignUp(filterLen, 4) / 2), isAccurate(hint), hasShortTaps<T>(hint)};
  }
  static FilterBank in(const ResamplePolyphaseFixedSpec* spec) {
    return read(reinterpret_cast<const FilterBank*>(spec));
  }

  int64_t stride() const { return shortTaps ? alignUp(2 * int64_t{halfLen} + 1, 8) : 2 * int64_t{halfLen} + 4; }
  int64_t lastPoint() const { return int64_t{outRate} * halfLen; }

  /// Callers see this number, so it stays although it counts tables that are not needed.
  Int128 size() const {
    const Int128 taps = Int128{outRate} * stride(), points = lastPoint();
    return 2 * alignUp(outRate, 8) + 8 * int64_t{outRate & ~3} +
           (shortTaps ? 100 + 2 * taps + 10 * points : 88 + 4 * taps + 8 * points);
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

template <class Tap>
void fillBank(FilterBank bank, const WindowedSinc& filter, double gain, Tap* rows) {
  zero(rows, bank.outRate * bank.stride());
  const auto put = [&](int64_t phase, int64_t tap, double value) {
    rows[phase * bank.stride() + tap] = toSample<Tap>(value);
  };
  for (int64_t point = 0; point <= bank.lastPoint(); ++point) {
    const double value = filter(point) * gain * (bank.shortTaps ? shortTapUnit : 1);
    const int64_t phase = point % bank.outRate, samples = point / bank.outRate;
    put(phase, bank.halfLen - samples - (phase != 0), value);
    put(phase ? bank.outRate - phase : 0, bank.halfLen + samples, value);
  }
}

template <class T>
ZepsStatus fixedInit(int inRate, int outRate, int filterLen, float cutoff, float alpha,
                     ResamplePolyphaseFixedSpec* spec, ZepsHint hint) {
  if (auto error = check(std::min({inRate, outRate, filterLen}), spec)) return error;
  const auto bank = FilterBank::of<T>(inRate, outRate, filterLen, hint);
  if (!WindowedSinc::accepts(cutoff, alpha) || bank.size() >= maxOf<int>) return StatusBadArgument;

  // The taps at whole samples of the lower rate sum to 1.
  const int period = std::max(bank.inRate, bank.outRate);
  const WindowedSinc filter(period, bank.lastPoint(), cutoff, alpha);
  double side = 0;
  for (int64_t point = period; point <= bank.lastPoint(); point += period) side += filter(point);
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
  if (step == bank.stride()) return transfer(0, 0, int64_t{numFilters} * step), StatusOk;
  const int64_t taps = std::min(2 * bank.halfLen + 4, step);
  transfer(0, 0, std::min(taps + 1, bank.stride()));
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
