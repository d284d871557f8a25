// A DFT of any length n as a circular convolution. With the chirp c[j] = exp(-pi i j^2 / n),
//
//   X[k] = c[k] sum over j of (x[j] c[j]) conj c[k - j].
#pragma once

#include "transform/dft/columns.hpp"

namespace q3::dft {

/// The length of the convolution: the least above 2n - 2 that is a power of two from 128 on or, below 8192, such a
/// power times 9/8, 5/4, 3/2 or 25/16.
constexpr int convolutionLength(int n) {
  const int power = int(std::bit_ceil(unsigned(std::max(2 * n - 1, 128))));
  for (int sixteenths : {18, 20, 24, 25}) {
    if (power > 128 && power <= 8192 && power / 32 * sixteenths >= 2 * n - 1) return power / 32 * sixteenths;
  }
  return power;
}

/// Builds the chirp, the inner specification and the filter in their places. `scratch` is the aligned init buffer.
template <class T>
ZepsStatus initDftConv(DftEngineSpec<T>& spec, Complex<T>* scratch);

/// The unscaled transforms of spec.points values. Each has read all of src before it writes to dst.
template <class T>
struct Bluestein {
  const DftEngineSpec<T>& spec;
  Complex<T>* work;  ///< convLen values, and then the work area of their transforms.

  void transform(const Complex<T>* src, Complex<T>* dst, Direction direction) const;
  void transform(Split<const T> src, Split<T> dst, Direction direction) const;

  /// Between an odd number of reals and their half spectrum.
  void transform(const T* src, T* dst, Direction direction) const;
};

}  // namespace q3::dft
