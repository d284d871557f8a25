// The resamplers' lowpass filter: a sinc under a Kaiser window.
#pragma once

#include "generate/sample.hpp"

namespace q3::generate {

/// The resamplers take every other hint for the fast one.
constexpr bool isAccurate(ZepsHint hint) { return hint == HintAccurate; }

/// 16-bit data get 16-bit taps, unless the hint asks for accuracy.
template <class T>
constexpr bool hasShortTaps(ZepsHint hint) {
  return std::integral<T> && !isAccurate(hint);
}

class WindowedSinc {
 public:
  /// Above 713 the Bessel function overflows.
  static bool accepts(float cutoff, float alpha) { return cutoff > 0 && cutoff <= 1 && alpha >= 1 && alpha <= 713; }

  /// On a grid of `pointsPerSample`, for points 0 to lastPoint.
  WindowedSinc(int pointsPerSample, int64_t lastPoint, float cutoff, float alpha)
      : step_(pi / pointsPerSample),
        lastPoint_(double(lastPoint)),
        cutoff_(cutoff),
        alpha_(alpha),
        peak_(bessel(alpha)) {}

  double operator()(int64_t point) const {
    if (point == 0) return cutoff_;
    const double angle = double(point) * step_, x = double(point) / lastPoint_;
    return bessel(alpha_ * sqrtOne(fnmadd(x, x, 1.0))) * (sinOne(angle * cutoff_) / angle) / peak_;
  }

 private:
  /// I0 by its power series.
  static double bessel(double z) {
    double sum = 1, term = 1;
    for (int k = 1; term >= sum * 1e-21; ++k) {
      const double factor = z / (2 * k);
      sum += term *= factor * factor;
    }
    return sum;
  }

  double step_, lastPoint_, cutoff_, alpha_, peak_;
};

}  // namespace q3::generate
