// Correlation and convolution as products of spectra, with the transform built anew in the caller's buffer.
#pragma once

#include "arith/arith.hpp"
#include "core/arena.hpp"
#include "elementwise/elementwise.hpp"
#include "filter/corr/sliding.hpp"
#include "transform/api/transform.hpp"

namespace q3::corr {

/// The smallest order, from 1 on, whose transform holds `len` values.
constexpr int orderFor(int64_t len) { return std::bit_width(uint64_t(std::max<int64_t>(len, 2) - 1)); }

/// How a pair of vectors is transformed: whole, or the longer one in sections when it is much longer.
struct FftPlan {
  bool sectioned;
  int order;

  FftPlan(int64_t len1, int64_t len2) {
    const int64_t shorter = std::min(len1, len2), longer = std::max(len1, len2);
    sectioned = longer >= 3 * shorter;
    order = sectioned ? orderFor(2 * shorter) + 1 : orderFor(len1 + len2 - 1);
  }
};

/// A transform and its one or two data arrays. Once init() has succeeded, nothing can fail.
template <Operation operation, class T>
class Workspace {
 public:
  /// Lays out the buffer without touching it, or only measures when it is null.
  Workspace(int order, uint8_t* buffer, int arrays = 2) : order_(order) {
    int specSize, initSize, workSize;
    status_ = transform::fftGetSize<Real<T>, kind>(order, NormInverseByN, &specSize, &initSize, &workSize);
    if (status_) return;
    Arena arena(buffer);
    specMemory_ = arena.take<uint8_t>(specSize);
    initBuffer_ = arena.take<uint8_t>(initSize);
    work_ = arena.take<uint8_t>(workSize);
    data_ = arena.take<T>(arrays * len());
    bytes_ = arena.required();
    if (!fitsInt(bytes_)) status_ = StatusBadFftOrder;
  }

  ZepsStatus reportSize(int* bufferSize) const {
    if (!status_) write(bufferSize, int(bytes_));
    return status_;
  }

  ZepsStatus init() {
    if (status_) return status_;
    return transform::fftInit<Real<T>, kind>(&spec_, order_, NormInverseByN, specMemory_, initBuffer_);
  }

  int64_t len() const { return int64_t{1} << order_; }

  /// The spectrum of the taps, by which filter() multiplies. It lies in the last of two arrays.
  void setTaps(Signal<T> taps) const {
    forward(taps, 0, response());
    if constexpr (ComplexElement<T>) conjugate(response(), response(), len());
  }

  /// The circular correlation or convolution of the taps with `lead` zeros, the signal and more zeros.
  const T* filter(Signal<T> signal, int64_t lead) const {
    forward(signal, lead, data_);
    if constexpr (ComplexElement<T>) mul(data_, response(), data_, len());
    else if constexpr (operation == Operation::correlation) mulPackConj(data_, response(), data_, len());
    else mulPerm(response(), data_, data_, len());
    return inverse();
  }

  /// The circular correlation of a signal with itself. A real one needs only one array.
  const T* correlateWithItself(Signal<T> signal) const {
    forward(signal, 0, data_);
    if constexpr (ComplexElement<T>) {
      conjugate(data_, response(), len());
      mul(response(), data_, data_, len());
    } else {
      mulPackConj(data_, data_, data_, len());
    }
    return inverse();
  }

 private:
  static constexpr auto kind = ComplexElement<T> ? fft::Kind::Complex : fft::Kind::Real;
  static constexpr auto packing = operation == Operation::correlation ? fft::Packing::Pack : fft::Packing::Perm;

  T* response() const { return data_ + len(); }

  void forward(Signal<T> signal, int64_t lead, T* array) const {
    zero(array, lead);
    copy(signal.data, array + lead, signal.len);
    zero(array + lead + signal.len, len() - lead - signal.len);
    if constexpr (ComplexElement<T>) transform::cToC<fft::Direction::Forward>(array, array, spec_, work_);
    else transform::rToPacked<packing>(array, array, spec_, work_);
  }

  const T* inverse() const {
    if constexpr (ComplexElement<T>) transform::cToC<fft::Direction::Inverse>(data_, data_, spec_, work_);
    else transform::packedToR<packing>(data_, data_, spec_, work_);
    return data_;
  }

  int order_;
  ZepsStatus status_;
  int64_t bytes_ = 0;
  uint8_t *specMemory_ = nullptr, *initBuffer_ = nullptr, *work_ = nullptr;
  T* data_ = nullptr;
  FftSpec* spec_ = nullptr;
};

/// The window, which lies within the result. Sections need taps that are shorter than the signal.
template <Operation operation, class T>
ZepsStatus byFft(Sliding<operation, T> problem, Window<T> window, FftPlan plan, uint8_t* buffer) {
  constexpr bool correlating = operation == Operation::correlation;
  Workspace<operation, T> space(plan.order, buffer);
  if (auto error = space.init()) return error;
  space.setTaps(problem.taps);

  const int64_t overlap = problem.taps.len - 1;
  if (!plan.sectioned) {
    copy(space.filter(problem.signal, correlating ? overlap : 0) + window.first, window.dst, window.len);
    return StatusOk;
  }

  // Overlap-save. The circular product wraps in its last outputs for a correlation and in its first for a convolution.
  const int64_t step = space.len() - overlap;
  for (int64_t e = window.first; e < window.end(); e += step) {
    const int64_t from = std::max<int64_t>(e - overlap, 0), to = std::min(e + step, problem.signal.len);
    const int64_t before = e - from;
    const T* result = space.filter({problem.signal.data + from, to - from}, correlating ? overlap - before : 0);
    const Window<T> section = window.part(e, e + step);
    copy(result + (correlating ? 0 : before), section.dst, section.len);
  }
  return StatusOk;
}

}  // namespace q3::corr
