// One transform, set up for both an engine and FFTW: out of place, with a CCS spectrum for real data.
#pragma once

#include <fftw3.h>

#include "support/contest.hpp"
#include "support/reference.hpp"
#include "transform/fft/fft.hpp"

namespace q3::bench {

using fft::Direction, fft::Kind;

/// The type of the specification picks the engine.
template <class T, Kind kind, Direction direction, class Spec>
class Rivals {
 public:
  /// build(memory, work) sizes the two blocks and returns the specification that it has built.
  Rivals(int length, auto build)
      : length_(length), values_(kind == Kind::Real ? 2 * (length / 2 + 1) : 2 * length), src_(values_), dst_(values_) {
    spec_ = build(memory_, work_);
    if constexpr (single) plan_ = plan(fftwf_plan_dft_1d, fftwf_plan_dft_r2c_1d, fftwf_plan_dft_c2r_1d);
    else plan_ = plan(fftw_plan_dft_1d, fftw_plan_dft_r2c_1d, fftw_plan_dft_c2r_1d);
    std::ranges::copy(noise<T>(values_), src_.data());
  }
  ~Rivals() {
    if constexpr (single) fftwf_destroy_plan(plan_);
    else fftw_destroy_plan(plan_);
  }

  ZepsStatus ours() {
    if constexpr (kind == Kind::Complex) {
      return cToC<direction>(viewed<Complex<T>>(src_), viewed<Complex<T>>(dst_), spec_, work_.data());
    } else if constexpr (direction == Direction::Forward) {
      return rToPacked<fft::Packing::Ccs, T>(src_, dst_, spec_, work_.data());
    } else {
      return packedToR<fft::Packing::Ccs, T>(src_, dst_, spec_, work_.data());
    }
  }

  void peer() {
    if constexpr (single) fftwf_execute(plan_);
    else fftw_execute(plan_);
  }

  /// Our relative RMS error on noise over FFTW's, for a forward transform whose true result `exact` gives.
  double errorRatio(auto exact) {
    double ourError = 0, peerError = 0;
    // A short transform has too few values for a steady figure, so it is tried on many signals.
    for (size_t seed = 0; seed * length_ < 16384; ++seed) {
      std::ranges::copy(noise<T>(values_, seed), src_.data());
      std::vector<test::ExactComplex> x(length_);
      for (int i = 0; i < length_; ++i)
        x[i] = kind == Kind::Real ? src_[i] : test::ExactComplex(src_[2 * i], src_[2 * i + 1]);
      const auto spectrum = exact(x);
      const auto* parts = reinterpret_cast<const long double*>(spectrum.data());
      const auto error = [&] {
        return test::relativeRmsError(std::vector(dst_.data(), dst_ + values_), std::vector(parts, parts + values_));
      };
      ours();
      ourError = std::hypot(ourError, error());
      peer();
      peerError = std::hypot(peerError, error());
    }
    return ourError / peerError;
  }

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
  Spec* spec_;
  std::conditional_t<single, fftwf_plan, fftw_plan> plan_;
};

}  // namespace q3::bench
