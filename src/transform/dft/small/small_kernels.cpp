/*
 * Fills tables of function pointers at compile time, one entry per length, so that a caller
 * reaches a kernel by indexing with the length less one. Direction, element type and the presence
 * of a scale each select a separate set of tables.
 */
#include "transform/dft/small/small_kernels.hpp"

#include "transform/dft/small/small_complex.hpp"
#include "transform/dft/small/small_real.hpp"

namespace q3::dft {

// The powers of two are the FFT engine's.

template <Direction direction, class T, class... Scale>
constinit const Table<const Complex<T>*, Complex<T>*, Scale...> SmallKernels<direction, T, Scale...>::interleaved =
    arrayOf<longestSmall>([](auto i) {
      // Entry i serves length i + 1: i = 5 gives 6, which has two bits set and takes cDft, while i
      // = 0 gives 1, which counts as a power of two.
      if constexpr (std::has_single_bit(i + 1)) return &fft::cFft<direction, i + 1, T, Scale...>;
      else return &cDft<direction, i + 1, T, Scale...>;
    });

template <Direction direction, class T, class... Scale>
constinit const Table<const T*, const T*, T*, T*, Scale...> SmallKernels<direction, T, Scale...>::split =
    arrayOf<longestSmall>([](auto i) {
      if constexpr (std::has_single_bit(i + 1)) return &fft::crFft<direction, i + 1, T, Scale...>;
      else return &crDft<direction, i + 1, T, Scale...>;
    });

// Both directions fit one signature, as reals and Perm are each n values of T.
template <Direction direction, class T, class... Scale>
constinit const Table<const T*, T*, Scale...> SmallKernels<direction, T, Scale...>::real =
    arrayOf<longestSmall>([](auto i) {
      if constexpr (std::has_single_bit(i + 1)) return &fft::rFft<direction, i + 1, T, Scale...>;
      else return &rDft<direction, i + 1, T, Scale...>;
    });

template struct SmallKernels<Forward, float>;
template struct SmallKernels<Inverse, float>;
template struct SmallKernels<Forward, double>;
template struct SmallKernels<Inverse, double>;
// With Scale = T, each kernel takes the factor as its last argument.
template struct SmallKernels<Forward, float, float>;
template struct SmallKernels<Inverse, float, float>;
template struct SmallKernels<Forward, double, double>;
template struct SmallKernels<Inverse, double, double>;

}  // namespace q3::dft
