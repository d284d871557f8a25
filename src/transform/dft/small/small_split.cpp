// The short transforms of split data. They gather the two parts of each value into one vector.
#include "transform/dft/butterflies.hpp"
#include "transform/dft/columns.hpp"
#include "transform/dft/small/small_kernels.hpp"

namespace q3::dft {
namespace {

/// A group of split data. At 11 and 13 the real and imaginary parts of output 0 are summed in different orders.
template <Direction direction, class V, size_t p>
std::array<V, p> splitGroup(const std::array<V, p>& x) {
  auto terms = fold(x);
  auto y = unfold<direction, splitOrder<p>>(terms);
  if constexpr (p > 7) y[0][1] = (total<treeTotal<p>>(terms.sums) + x[0])[1];
  return y;
}

/// The scale multiplies the folded terms, or for a length of 3 the sums and the sine.
template <Direction direction, class V, size_t p>
std::array<V, p> splitGroup(const std::array<V, p>& x, Lane<V> scale) {
  auto terms = fold(x);
  unroll<p / 2 + 1>([&](size_t j) {
    terms.sums[j] *= scale;
    if (p > 3) terms.differences[j] *= scale;
  });
  auto y = unfold<direction, splitOrder<p>>(terms, p > 3 ? 1 : scale);
  y[0] = total<scaledSplitTotal<p>>(terms.sums);
  return y;
}

/// The twiddles of split data, at length 9. Forward, they fuse other products than rotated() does, and subtract the
/// rounded product of the sine, (c u + s v, c v - s u), but at 4, which fuses it: (s v + c u, c v - s u).
template <Direction direction, size_t k, class V>
V splitRotated(V z) {
  using Pair = Complex<Lane<V>>;
  constexpr Pair w = oddRoot<9, Lane<V>>(k);
  if constexpr (k == 0 || direction == Inverse) return rotated<direction, 9, k>(z);
  else if constexpr (k == 4) return fmadd(swapParts(z), splat<V>(Pair{w.im, -w.im}), z * w.re);
  else return fmsubadd(dupImag(z), splat<V>(Pair{w.im, w.re}), opaque(dupReal(z) * splat<V>(Pair{w.re, w.im})));
}

template <Direction direction, size_t n, class T, class... Scale>
Q3_FLATTEN void crDft(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, Scale... scale) {
  using V = OneValue<T>;
  auto x = arrayOf<n>([&](size_t i) { return V{read(srcRe + i), read(srcIm + i)}; });
  auto y = byGroups<direction>(
      x, [&](auto, const auto& inputs) { return splitGroup<direction>(inputs, scale...); },
      [](auto k, V z) { return splitRotated<direction, k>(z); });
  unroll<n>([&](size_t k) { storeColumns(Split<T>{dstRe, dstIm} + k, y[k], Width<1>{}); });
}

}  // namespace

template <class T>
constinit const SplitKernels<T> Small<T>::split([]<Direction direction, size_t n, class... Scale>() {
  if constexpr (std::has_single_bit(n)) return &fft::crFft<direction, n, T, Scale...>;
  else return &crDft<direction, n, T, Scale...>;
});

template const SplitKernels<float> Small<float>::split;
template const SplitKernels<double> Small<double>::split;

}  // namespace q3::dft
