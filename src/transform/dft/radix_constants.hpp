// The roots of unity that the fixed butterflies multiply by.
//
// Results are defined with these very doubles, though several lie up to five units in the last place from the true
// value. Rounded to float, all are the nearest.
#pragma once

#include <array>

#include "simd/element.hpp"

namespace q3::dft {

/// cos and sin of 2 pi k / n for k = 1, 2, ... below n / 2.
template <size_t n>
constexpr std::array<Complex<double>, n / 2> upperRoots = {};

template <>
inline constexpr std::array<Complex<double>, 1> upperRoots<3> = {{{-0.5, 0.8660254037844386}}};

template <>
inline constexpr std::array<Complex<double>, 2> upperRoots<5> = {
    {{0.30901699437494745, 0.9510565162951535}, {-0.8090169943749473, 0.5877852522924732}}};

template <>
inline constexpr std::array<Complex<double>, 3> upperRoots<7> = {{{0.6234898018587336, 0.7818314824680298},
                                                                  {-0.22252093395631434, 0.9749279121818236},
                                                                  {-0.900968867902419, 0.43388373911755823}}};

template <>
inline constexpr std::array<Complex<double>, 4> upperRoots<9> = {
    {{0.766044443118978, 0.6427876096865394}, {0.17364817766693036, 0.984807753012208}, upperRoots<3>[0], {
       -0.9396926207859084, 0.3420201433256687
     }}};

template <>
inline constexpr std::array<Complex<double>, 5> upperRoots<11> = {{{0.8412535328311812, 0.5406408174555976},
                                                                   {0.41541501300188644, 0.9096319953545183},
                                                                   {-0.142314838273285, 0.9898214418809328},
                                                                   {-0.654860733945285, 0.7557495743542583},
                                                                   {-0.9594929736144974, 0.28173255684142967}}};

template <>
inline constexpr std::array<Complex<double>, 6> upperRoots<13> = {{{0.8854560256532099, 0.4647231720437685},
                                                                   {0.5680647467311559, 0.8229838658936564},
                                                                   {0.120536680255323, 0.992708874098054},
                                                                   {-0.35460488704253545, 0.9350162426854148},
                                                                   {-0.7485107481711012, 0.6631226582407952},
                                                                   {-0.970941817426052, 0.23931566428755768}}};

/// exp(2 pi i k / n), for an odd n.
template <size_t n, class T = double>
constexpr Complex<T> oddRoot(size_t k) {
  k %= n;
  if (k == 0) return {1, 0};
  const Complex<double> upper = upperRoots<n>[(2 * k < n ? k : n - k) - 1];
  return {T(upper.re), T(2 * k < n ? upper.im : -upper.im)};
}

/// oddRoot(m) for m = 0, 1, ..., n - 1, rounded to T when the library is built. Rounded when it runs, a float would
/// follow the caller's rounding mode.
template <size_t n, class T>
constexpr auto oddRoots = [] {
  std::array<Complex<T>, n> roots{};
  for (size_t m = 0; m < n; ++m) roots[m] = oddRoot<n, T>(m);
  return roots;
}();

}  // namespace q3::dft
