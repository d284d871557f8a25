// One straight-line kernel for each length from 1 to longestSmall. All read their whole input before they write.
#pragma once

#include "transform/dft/dft_spec.hpp"

namespace q3::dft {

/// Kernels by length - 1.
template <class... Argument>
using Table = std::array<void (*)(Argument...), longestSmall>;

/// Scale is nothing, or T for the kernels that multiply by a factor.
template <Direction direction, class T, class... Scale>
struct SmallKernels {
  static const Table<const Complex<T>*, Complex<T>*, Scale...> interleaved;
  static const Table<const T*, const T*, T*, T*, Scale...> split;
  static const Table<const T*, T*, Scale...> real;  ///< To Perm, or from it.
};

}  // namespace q3::dft
