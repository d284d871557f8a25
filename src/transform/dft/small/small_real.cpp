// The short transforms of real data.
//
// A composite length has the two stages of TwoStages. The stage next to the reals is real. Of the transforms in the
// other, half are the conjugates of the rest and are left out; those of bin 0 and of the middle bin are real again.
#include "transform/dft/columns.hpp"
#include "transform/dft/real_butterflies.hpp"
#include "transform/dft/small/small_kernels.hpp"

namespace q3::dft {
namespace {

/// A spectrum of n reals in Perm order.
template <class T, size_t n>
struct PermSpectrum {
  std::array<T, n> values;

  /// Where Re X[k] lies, for k <= n / 2.
  static constexpr size_t place(size_t k) { return k == 0 ? 0 : 2 * k == n ? 1 : 2 * k - n % 2; }
  static constexpr bool isReal(size_t k) { return 2 * k % n == 0; }

  /// X[k], for any k < n.
  OneValue<T> bin(size_t k) const {
    if (isReal(k)) return OneValue<T>{values[place(k)]};
    const size_t at = place(std::min(k, n - k));
    return OneValue<T>{values[at], 2 * k < n ? values[at + 1] : -values[at + 1]};
  }

  void setBin(size_t k, OneValue<T> z) {
    const size_t at = place(std::min(k, n - k));
    values[at] = z[0];
    if (!isReal(k)) values[at + 1] = 2 * k < n ? z[1] : -z[1];
  }
};

template <class T, size_t n>
PermSpectrum<T, n> realToPerm(const std::array<T, n>& x) {
  constexpr size_t p = groupLength(n), q = n / p;
  using Stages = TwoStages<p, q>;
  if constexpr (n == 2 || n == 4) {
    return {fft::fixed::forwardReal<n>([&](size_t i) { return x[i]; })};
  } else if constexpr (q == 1) {
    return {toHalfSpectrum<T>(x)};
  } else {
    auto groups = arrayOf<q>(
        [&](size_t group) { return realToPerm(arrayOf<p>([&](size_t j) { return x[Stages::input(group, j)]; })); });
    PermSpectrum<T, n> y;
    auto totals = realToPerm(arrayOf<q>([&](size_t group) { return groups[group].values[0]; }));
    unroll<q / 2 + 1>([&](size_t b) { y.setBin(Stages::output(0, b), totals.bin(b)); });
    unroll<p / 2>([&](auto i) {
      constexpr size_t a = i + 1;
      auto z = butterfly<Forward, Sines::Turned>(arrayOf<q>([&](auto group) {
        return rotated<Forward, n, Stages::exponent(a, group), Sines::Turned>(groups[group].bin(a));
      }));
      unroll<q>([&](size_t b) { y.setBin(Stages::output(a, b), z[b]); });
    });
    return y;
  }
}

/// The stages of the inverse have the same order of lengths as those forward: p first, then q.
template <class T, size_t n>
std::array<T, n> permToReal(const PermSpectrum<T, n>& y) {
  constexpr size_t p = groupLength(n), q = n / p;
  using Stages = TwoStages<q, p>;
  if constexpr (n == 2 || n == 4) {
    return fft::fixed::inverseReal<n>([&](size_t i) { return y.values[i]; });
  } else if constexpr (q == 1) {
    return fromHalfSpectrum<T>(y.values);
  } else {
    std::array<PermSpectrum<T, q>, p> groups;
    unroll<q / 2 + 1>([&]<size_t a>(Index<a>) {
      auto bins = arrayOf<p>([&](size_t b) { return y.bin(Stages::output(a, b)); });
      if constexpr (PermSpectrum<T, q>::isReal(a)) {
        PermSpectrum<T, p> hermitian;
        unroll<p / 2 + 1>([&](size_t b) { hermitian.setBin(b, bins[b]); });
        auto z = permToReal(hermitian);
        unroll<p>([&](size_t group) { groups[group].setBin(a, OneValue<T>{z[group]}); });
      } else {
        auto z = butterfly<Inverse, Sines::Turned>(bins);
        unroll<p>([&](auto group) {
          groups[group].setBin(a, rotated<Inverse, n, Stages::exponent(a, group), Sines::Turned>(z[group]));
        });
      }
    });
    std::array<T, n> x;
    unroll<p>([&](size_t group) {
      auto z = permToReal(groups[group]);
      unroll<q>([&](size_t j) { x[Stages::input(group, j)] = z[j]; });
    });
    return x;
  }
}

/// Forward, from n reals to Perm, or inverse, from Perm to n reals. The scale multiplies the inputs.
template <Direction direction, size_t n, class T, class... Scale>
Q3_FLATTEN void rDft(const T* src, T* dst, Scale... scale) {
  auto data = arrayOf<n>([&](size_t i) { return fft::fixed::scaled(readAlone(src + i), scale...); });
  if constexpr (direction == Forward) data = realToPerm(data).values;
  else data = permToReal(PermSpectrum<T, n>{data});
  unroll<n>([&](size_t i) { write(dst + i, data[i]); });
}

}  // namespace

template <class T>
constinit const RealKernels<T> Small<T>::real([]<Direction direction, size_t n, class... Scale>() {
  if constexpr (std::has_single_bit(n)) return &fft::rFft<direction, n, T, Scale...>;
  else return &rDft<direction, n, T, Scale...>;
});

template const RealKernels<float> Small<float>::real;
template const RealKernels<double> Small<double>::real;

}  // namespace q3::dft
