// One straight-line kernel for each length from 1 to longestSmall. All read their whole input before they write. Those
// of the powers of two are the FFT engine's.
#pragma once

#include "transform/dft/dft_spec.hpp"

namespace q3::dft {

/// The shortest vector that holds a complex value.
template <class T>
using OneValue = Vec<T, 16 / sizeof(T)>;

/// The kernels of one layout, by direction and length - 1.
template <class T, class... Pointer>
struct SmallKernels {
  std::array<void (*)(Pointer...), longestSmall> plain[2];
  std::array<void (*)(Pointer..., T scale), longestSmall> scaled[2];

  /// kernel<direction, n, Scale...>() gives each address, with Scale nothing or T.
  explicit consteval SmallKernels(auto kernel) : plain{}, scaled{} {
    unroll<2 * longestSmall>([&]<size_t i>(Index<i>) {
      plain[i % 2][i / 2] = kernel.template operator()<Direction(i % 2), i / 2 + 1>();
      scaled[i % 2][i / 2] = kernel.template operator()<Direction(i % 2), i / 2 + 1, T>();
    });
  }

  template <Direction direction>
  Q3_INLINE ZepsStatus run(const DftEngineSpec<T>& spec, Pointer... data) const {
    if (spec.scales(direction)) scaled[int(direction)][spec.len - 1](data..., spec.scale);
    else plain[int(direction)][spec.len - 1](data...);
    return StatusOk;
  }
};

template <class T>
using InterleavedKernels = SmallKernels<T, const Complex<T>*, Complex<T>*>;

template <class T>
using SplitKernels = SmallKernels<T, const T*, const T*, T*, T*>;

/// To Perm, or from it.
template <class T>
using RealKernels = SmallKernels<T, const T*, T*>;

template <class T>
struct Small {
  static const InterleavedKernels<T> interleaved;
  static const SplitKernels<T> split;
  static const RealKernels<T> real;
};

extern template struct Small<float>;
extern template struct Small<double>;

}  // namespace q3::dft
