// One transform, set up for both the engine and FFTW: out of place, with a CCS spectrum for real data.
#pragma once

#include <fftw3.h>

#include "support/contest.hpp"
#include "transform/fft/fft.hpp"

namespace q3::bench {

using fft::Direction, fft::Kind;

template <class T, Kind kind, Direction direction>
class Rivals {
 public:
  explicit Rivals(int order)
      : length_(1 << order), values_(kind == Kind::Real ? length_ + 2 : 2 * length_), src_(values_), dst_(values_) {
    int specSize, initSize, workSize;
    fft::getSize<T>(kind, order, NormNone, &specSize, &initSize, &workSize);
    memory_.resize(specSize);
    work_.resize(workSize);
    fft::init(kind, &spec_, order, NormNone, HintFast, memory_.data(), std::vector<uint8_t>(initSize).data());
    if constexpr (single) plan_ = plan(fftwf_plan_dft_1d, fftwf_plan_dft_r2c_1d, fftwf_plan_dft_c2r_1d);
    else plan_ = plan(fftw_plan_dft_1d, fftw_plan_dft_r2c_1d, fftw_plan_dft_c2r_1d);
    setInput(noise<T>(values_));
  }
  ~Rivals() {
    if constexpr (single) fftwf_destroy_plan(plan_);
    else fftw_destroy_plan(plan_);
  }

  ZepsStatus ours() {
    if constexpr (kind == Kind::Complex) {
      return fft::cToC<direction>(viewed<Complex<T>>(src_), viewed<Complex<T>>(dst_), spec_, work_.data());
    } else if constexpr (direction == Direction::Forward) {
      return fft::rToPacked<fft::Packing::Ccs, T>(src_, dst_, spec_, work_.data());
    } else {
      return fft::packedToR<fft::Packing::Ccs, T>(src_, dst_, spec_, work_.data());
    }
  }

  void peer() {
    if constexpr (single) fftwf_execute(plan_);
    else fftw_execute(plan_);
  }

  void setInput(const std::vector<T>& values) { std::ranges::copy(values, src_.data()); }
  std::vector<T> output() const { return {dst_.data(), dst_ + values_}; }

 private:
  static constexpr bool single = sizeof(T) == 4;

  template <class E>
  static E* viewed(T* array) {
    return reinterpret_cast<E*>(array);
  }

  auto plan(auto complex, auto fromReal, auto toReal) {
    constexpr bool forward = direction == Direction::Forward;
    constexpr unsigned flags = FFTW_MEASURE | FFTW_PRESERVE_INPUT;
    const auto src = viewed<T[2]>(src_), dst = viewed<T[2]>(dst_);
    if (kind == Kind::Complex) return complex(length_, src, dst, forward ? FFTW_FORWARD : FFTW_BACKWARD, flags);
    return forward ? fromReal(length_, src_, dst, flags) : toReal(length_, src, dst_, flags);
  }

  int length_, values_;
  Array<T> src_, dst_;
  std::vector<uint8_t> memory_, work_;
  fft::FftEngineSpec<T>* spec_;
  std::conditional_t<single, fftwf_plan, fftw_plan> plan_;
};

}  // namespace q3::bench
