// The single-rate filter, directly or by overlap-save. Tap is the type of the taps, and T that of the working samples.
#pragma once

#include "arith/arith.hpp"
#include "core/flip.hpp"
#include "elementwise/elementwise.hpp"
#include "filter/fir/direct_kernel.hpp"
#include "filter/fir/spec.hpp"
#include "filter/fir/stage.hpp"
#include "transform/api/transform.hpp"

namespace q3::fir {

/// The transform runs on elements of the taps' type. Real taps on complex data take the data as a stream of reals,
/// and have a zero after each tap.
template <class Tap, class T>
struct SingleRateLayout {
  static constexpr auto kind = ComplexElement<Tap> ? fft::Kind::Complex : fft::Kind::Real;
  static constexpr int64_t spread = sizeof(T) / sizeof(Tap);

  int64_t tapsLen;
  int order = std::bit_width(uint64_t(spread * tapsLen)) + 1;
  int64_t spectrumBytes = int64_t{sizeof(Tap)} << order;
  int fftSpecSize = 0, fftInitSize = 0, fftWorkSize = 0;
  bool hasFft = transform::fftGetSize<Real<Tap>, kind>(order, NormInverseByN, &fftSpecSize, &fftInitSize,
                                                       &fftWorkSize) == StatusOk;

  /// Callers see these numbers, so they stay although the taps need less.
  int64_t tapBytes() const {
    if constexpr (std::same_as<Tap, float>) return 32 * (tapsLen & ~7) + 512;
    else if constexpr (std::same_as<Tap, double>) return alignUp(std::max(32 * tapsLen, 16 * (tapsLen & ~1) + 32), 64);
    else return alignUp(4 * tapsLen * sizeof(Tap), 64);
  }

  Sizes sizes() const {
    if (!hasFft) return {maxOf<int64_t>, 0};
    const int64_t lines = alignUp(2 * tapsLen * sizeof(T), 64) + alignUp(2 * (tapsLen - 1) * sizeof(T), 64);
    return {tapBytes() + 191 + fftSpecSize + std::max(fftInitSize, fftWorkSize) + spectrumBytes,
            lines + 32768 + spectrumBytes + fftWorkSize};
  }
};

template <class Tap>
void toSpectrum(const Tap* src, Tap* dst, const FftSpec* spec, uint8_t* work) {
  if constexpr (ComplexElement<Tap>) transform::cToC<fft::Direction::Forward>(src, dst, spec, work);
  else transform::rToPacked<fft::Packing::Perm>(src, dst, spec, work);
}

/// The circular convolution of a block with the taps.
template <class Tap>
void convolveBlock(const Spec<Tap>& spec, const Tap* src, Tap* dst, uint8_t* work) {
  toSpectrum(src, dst, spec.fftSpec, work);
  if constexpr (ComplexElement<Tap>) {
    mul(spec.spectrum, dst, dst, spec.fftLen);
    transform::cToC<fft::Direction::Inverse>(dst, dst, spec.fftSpec, work);
  } else {
    mulPerm(spec.spectrum, dst, dst, spec.fftLen);
    transform::packedToR<fft::Packing::Perm>(dst, dst, spec.fftSpec, work);
  }
}

template <class Tap, class T = Tap>
ZepsStatus singleRateGetSize(int tapsLen, int* specSize, int* bufferSize) {
  if (tapsLen < 1) return StatusBadLength;
  if (anyNull(specSize, bufferSize)) return StatusNullPointer;
  return SingleRateLayout<Tap, T>{tapsLen}.sizes().report(specSize, bufferSize);
}

inline ZepsStatus singleRateGetSize(int tapsLen, ZepsDataType type, int* specSize, int* bufferSize) {
  if (tapsLen < 1) return StatusBadLength;
  return withTapType(type, [=]<class Tap>(Tap) { return singleRateGetSize<Tap>(tapsLen, specSize, bufferSize); });
}

template <class Tap, class T = Tap>
ZepsStatus singleRateInit(const Tap* taps, int tapsLen, ZepsAlgorithm algorithm, void* memory) {
  if (tapsLen < 1) return StatusBadLength;
  if (anyNull(taps, memory)) return StatusNullPointer;
  if (algorithm < AlgorithmAuto || algorithm > AlgorithmFft) return StatusBadAlgType;
  const SingleRateLayout<Tap, T> layout{tapsLen};
  if (!layout.sizes().fit()) return StatusStateTooLarge;

  Spec<Tap>& spec = *new (Spec<Tap>::in(memory)) Spec<Tap>{Rate::Single, tapsLen, algorithm};
  flip(taps, spec.taps(), tapsLen);
  if (algorithm == AlgorithmDirect) return StatusOk;

  spec.fftLen = 1 << layout.order;
  spec.spectrum = spec.taps() + layout.tapBytes() / sizeof(Tap);
  auto* fftMemory = reinterpret_cast<uint8_t*>(spec.spectrum + spec.fftLen);
  uint8_t* fftBuffer = fftMemory + layout.fftSpecSize;
  transform::fftInit<Real<Tap>, layout.kind>(&spec.fftSpec, layout.order, NormInverseByN, fftMemory, fftBuffer);
  zero(spec.spectrum, spec.fftLen);
  for (int k = 0; k < tapsLen; ++k) spec.spectrum[k * layout.spread] = read(taps + k);
  toSpectrum(spec.spectrum, spec.spectrum, spec.fftSpec, fftBuffer);
  return StatusOk;
}

/// 16-bit data are always filtered directly.
template <class Data, class Tap>
bool takesFft(const Spec<Tap>& spec, int len) {
  const auto from = [&](int tapsLen, int samples) {
    return spec.algorithm == AlgorithmFft ||
           (spec.algorithm == AlgorithmAuto && spec.tapsLen >= tapsLen && len >= samples);
  };
  if constexpr (std::integral<Real<Data>>) return false;
  else if constexpr (std::same_as<Tap, float>) return from(52, ComplexElement<Data> ? 128 : 256);
  else if constexpr (std::same_as<Tap, double>) return from(34, 512);
  else if constexpr (std::same_as<Tap, ZepsComplex32f>) return from(18, 128);
  else return from(21, 256);
}

template <class Tap, class Data>
ZepsStatus singleRate(const Data* src, Data* dst, int len, const void* memory, const Data* dlySrc, Data* dlyDst,
                      uint8_t* buffer) {
  using T = Working<Data>;
  if (auto error = check(len, memory, src, dst, buffer)) return error;
  Spec<Tap>& spec = *Spec<Tap>::in(memory);
  const bool byFft = takesFft<Data>(spec, len);
  const size_t history = spec.tapsLen - 1;
  const size_t chunk = byFft ? spec.fftLen / SingleRateLayout<Tap, T>::spread - history : 8192 / sizeof(T);

  Arena arena(buffer);
  const Stage<Data> stage = {arena.take<T>(history + chunk), history};
  T* results = arena.take<T>(byFft ? history + chunk : chunk);
  uint8_t* fftWork = arena.take<uint8_t>(0);  // All that is left.
  stage.loadHistory(dlySrc);
  stage.run(src, len, chunk, [&](size_t first, size_t count) {
    if (byFft) {
      // Only the first `history` results have wrapped around.
      zero(stage.samples + history + count, chunk - count);
      convolveBlock(spec, reinterpret_cast<Tap*>(stage.samples), reinterpret_cast<Tap*>(results), fftWork);
      transfer(results + history, dst + first, count);
    } else if constexpr (std::same_as<Data, T>) {
      slide(spec.taps(), spec.tapsLen, stage.samples, dst + first, count);
    } else {
      slide(spec.taps(), spec.tapsLen, stage.samples, results, count);
      transfer(results, dst + first, count);
    }
  });
  stage.storeHistory(dlyDst);
  return StatusOk;
}

}  // namespace q3::fir
