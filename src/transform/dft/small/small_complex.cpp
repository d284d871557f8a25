// The short transforms of interleaved data.
#include "transform/dft/butterflies.hpp"
#include "transform/dft/columns.hpp"
#include "transform/dft/small/small_kernels.hpp"

namespace q3::dft {
namespace {

/// The scale comes last, except that single precision puts it before a last butterfly of 2.
template <Direction direction, size_t n, class T, class... Scale>
Q3_FLATTEN void cDft(const Complex<T>* src, Complex<T>* dst, Scale... scale) {
  using V = OneValue<T>;
  constexpr size_t p = groupLength(n);
  constexpr bool scalesGroups = sizeof(T) == 4 && n == 2 * p;
  auto x = arrayOf<n>([&](size_t i) { return widened<V>(load<1>(src + i)); });
  if constexpr (p == n) {
    // A prime length stores each output as soon as it is formed: the longer ones would otherwise keep the finished
    // outputs on the stack.
    const auto store = [&](size_t k, V value) { storeColumns(dst + k, (value * ... * scale), Width<1>{}); };
    return unfoldInto<direction, signRule<p>>(fold(x), store);
  }
  auto y = byGroups<direction>(x, [&](auto group, const auto& inputs) {
    constexpr bool evenRowOrder = sizeof(T) == 8 && group == 1;
    auto z = unfold<direction, (evenRowOrder ? evenRow<p> : signRule<p>)>(fold(inputs));
    return arrayOf<p>([&](size_t k) { return scalesGroups ? (z[k] * ... * scale) : z[k]; });
  });
  unroll<n>([&](size_t k) { storeColumns(dst + k, scalesGroups ? y[k] : (y[k] * ... * scale), Width<1>{}); });
}

}  // namespace

template <class T>
constinit const InterleavedKernels<T> Small<T>::interleaved([]<Direction direction, size_t n, class... Scale>() {
  if constexpr (std::has_single_bit(n)) return &fft::cFft<direction, n, T, Scale...>;
  else return &cDft<direction, n, T, Scale...>;
});

template const InterleavedKernels<float> Small<float>::interleaved;
template const InterleavedKernels<double> Small<double>::interleaved;

}  // namespace q3::dft
