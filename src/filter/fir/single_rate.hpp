// The single-rate filter, directly or by overlap-save. Tap is the type of the taps, and T that of the working samples.
#pragma once

#include "arith/arith.hpp"
#include "core/flip.hpp"
#include "elementwise/elementwise.hpp"
#include "filter/fir/direct_kernel.hpp"
#include "filter/fir/single_rate_kernels.hpp"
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

/// The single-rate filter of one kind: Tap the taps, T the working samples, and Element what the transform takes.
template <class Tap, class T>
class SingleRate {
 public:
  using Element = std::conditional_t<ComplexElement<Tap> || !ComplexElement<T>, T, Real<T>>;
  static constexpr size_t spread = sizeof(T) / sizeof(Element);
  /// Calls in place go in chunks of this many bytes of output, and 16-bit data in chunks of half as many.
  static constexpr size_t chunkBytes = 32768;

  SingleRate(Spec<Tap>& spec, uint8_t* buffer)
      : spec_(spec),
        history_(spec.tapsLen - 1),
        window_(reinterpret_cast<T*>(buffer)),
        delay_(reinterpret_cast<T*>(buffer + alignUp(2 * int64_t{sizeof(T)} * spec.tapsLen, 64))),
        chunkOutput_(reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(delay_) +
                                          alignUp(2 * int64_t{sizeof(T)} * history_, 64))) {}

  size_t history() const { return history_; }
  T* delayArea() const { return delay_; }
  T* chunkOutput() const { return chunkOutput_; }

  /// Filters len samples. The next delay line is written before any output, from a delay source that the output does
  /// not overlap; null stands for zeros, or for none. src and dst must not be the same.
  void direct(const T* src, const T* dlySrc, T* dlyDst, T* dst, size_t len) const {
    nextDelayLine(src, dlySrc, dlyDst, len);
    // The first outputs look back into the delay line, the others only into src.
    const size_t head = std::min(history_, len);
    fillOrZero(dlySrc, window_, history_);
    copy(src, window_ + history_, head);
    if (head > 0) kernel(window_, dst, head, 0);
    if (len > head) kernel(src, dst + history_, len - head, history_);
  }

  /// The same by overlap-save, with the grid of blocks starting at src. work holds a block and the transform's work.
  void byFft(const T* src, const T* dlySrc, T* dlyDst, T* dst, size_t len, uint8_t* work) const {
    auto* block = reinterpret_cast<Element*>(work);
    uint8_t* fftWork = work + sizeof(Element) * spec_.fftLen;
    const size_t n = len * spread, history = history_ * spread, fftLen = spec_.fftLen, fresh = fftLen - history;
    const auto* x = reinterpret_cast<const Element*>(src);
    auto* y = reinterpret_cast<Element*>(dst);
    fillOrZero(reinterpret_cast<const Element*>(dlySrc), block, history);
    nextDelayLine(src, dlySrc, dlyDst, len);
    copy(x, block + history, std::min(n, fresh));
    zero(block + history + std::min(n, fresh), fresh - std::min(n, fresh));
    convolve(block, block, fftWork);
    copy(block + history, y, std::min(n, fresh));
    for (size_t s = fresh; s < n; s += fresh) {
      const size_t left = n - s;
      if (left >= fftLen) {
        convolve(x + s - history, block, fftWork);
      } else {
        const size_t samples = std::min(left + history, fftLen);
        copy(x + s - history, block, samples);
        zero(block + samples, fftLen - samples);
        convolve(block, block, fftWork);
      }
      copy(block + history, y + s, std::min(left, fresh));
    }
  }

 private:
  /// The last `history` samples of the delay line followed by src.
  void nextDelayLine(const T* src, const T* dlySrc, T* dlyDst, size_t len) const {
    if (!dlyDst) return;
    const size_t old = history_ - std::min(history_, len);
    if (dlySrc) copy(dlySrc + history_ - old, dlyDst, old);
    else zero(dlyDst, old);
    copy(src + len - (history_ - old), dlyDst + old, history_ - old);
  }

  template <class E>
  static void fillOrZero(const E* from, E* to, size_t len) {
    if (from) copy(from, to, len);
    else zero(to, len);
  }

  void convolve(const Element* from, Element* to, uint8_t* fftWork) const {
    convolveBlock(spec_, reinterpret_cast<const Tap*>(from), reinterpret_cast<Tap*>(to), fftWork);
  }

  /// `dstPhase` is how many elements dst lies past the output of the first kernel call, whose place decides how
  /// the kernels group their sums. Both calls then give the results that arrays aligned as zepsMalloc aligns them do.
  void kernel(const T* window, T* dst, size_t len, size_t dstPhase) const {
    const Tap* rev = spec_.taps();
    const size_t tapsLen = spec_.tapsLen;
    if constexpr (std::same_as<Tap, float> && std::same_as<T, float>)
      direct::real32(rev, window, dst, len, tapsLen, dstPhase);
    else if constexpr (std::same_as<Tap, float>) direct::realOnComplex32(rev, window, dst, len, tapsLen, dstPhase);
    else if constexpr (std::same_as<Tap, double>) direct::real64(rev, window, dst, len, tapsLen, dstPhase);
    else if constexpr (std::same_as<Tap, ZepsComplex32f>) direct::complex32(rev, window, dst, len, tapsLen, dstPhase);
    else direct::complex64(rev, window, dst, len, tapsLen, dstPhase);
  }

  Spec<Tap>& spec_;
  size_t history_;
  T *window_, *delay_, *chunkOutput_;
};

/// Runs filter(src, dlySrc, dlyDst, dst, count) on chunks of `chunk` samples through the delay area, which makes any
/// of the arrays safe to share: the outputs of a chunk go out after its inputs are in, and the delay line last.
template <class Data, class T, class Filter>
void inChunks(const Data* src, Data* dst, size_t len, size_t chunk, size_t history, const Data* dlySrc, Data* dlyDst,
              T* current, T* results, Filter filter) {
  T* next = current + history;
  if (dlySrc) transfer(dlySrc, current, history);
  else zero(current, history);
  for (size_t first = 0; first < len; first += chunk) {
    const size_t count = std::min(chunk, len - first);
    filter(src + first, current, next, results, count);
    copy(next, current, history);
    transfer(results, dst + first, count);
  }
  if (dlyDst) transfer(current, dlyDst, history);
}

template <class T>
bool overlap(const T* a, size_t aLen, const T* b, size_t bLen) {
  return uintptr_t(a) < uintptr_t(b + bLen) && uintptr_t(b) < uintptr_t(a + aLen);
}

template <class Tap, class Data>
ZepsStatus singleRate(const Data* src, Data* dst, int len, const void* memory, const Data* dlySrc, Data* dlyDst,
                      uint8_t* buffer) {
  using T = Working<Data>;
  if (auto error = check(len, memory, src, dst, buffer)) return error;
  const SingleRate<Tap, T> filter(*Spec<Tap>::in(memory), buffer);
  const size_t history = filter.history();
  T* delay = filter.delayArea();

  if constexpr (!std::same_as<Data, T>) {
    // 16-bit samples go through the buffer in floats: converted, filtered straight from there, converted back.
    T* input = filter.chunkOutput();
    T* output = input + filter.chunkBytes / 2 / sizeof(T);
    inChunks(src, dst, len, filter.chunkBytes / 2 / sizeof(T), history, dlySrc, dlyDst, delay, output,
             [&](const Data* from, const T* current, T* next, T* results, size_t count) {
               transfer(from, input, count);
               filter.direct(input, current, next, results, count);
             });
    return StatusOk;
  } else {
    const bool byFft = takesFft<Data>(*Spec<Tap>::in(memory), len);
    T* results = filter.chunkOutput();
    auto* fftBlock = reinterpret_cast<uint8_t*>(results) + filter.chunkBytes;
    const auto run = [&](const T* from, const T* current, T* next, T* to, size_t count, uint8_t* work) {
      if (byFft) filter.byFft(from, current, next, to, count, work);
      else filter.direct(from, current, next, to, count);
    };
    // A source that is also the next delay line would be overwritten before it is read.
    if (src == dst || dst == dlySrc || (dlyDst && overlap(dlyDst, history, src, len))) {
      inChunks(src, dst, len, filter.chunkBytes / sizeof(T), history, dlySrc, dlyDst, delay, results,
               [&](const T* from, const T* current, T* next, T* to, size_t count) {
                 run(from, current, next, to, count, fftBlock);
               });
      return StatusOk;
    }
    if (dlyDst == dlySrc || (dlyDst && dlySrc && overlap(dlyDst, history, dlySrc, history))) {
      if (dlySrc) copy(dlySrc, delay, history);
      else zero(delay, history);
      dlySrc = delay;
    }
    run(src, dlySrc, dlyDst, dst, len, buffer);
    return StatusOk;
  }
}

}  // namespace q3::fir
