// The spectrum X of n reals is Hermitian, so half of it is stored, in one of three orders:
//
//   Perm  X[0], X[n/2], Re X[1], Im X[1], ..., Re X[n/2-1], Im X[n/2-1]         n values
//   Pack  X[0], Re X[1], Im X[1], ..., Re X[n/2-1], Im X[n/2-1], X[n/2]         n values
//   CCS   X[0], 0, Re X[1], Im X[1], ..., Re X[n/2-1], Im X[n/2-1], X[n/2], 0   n + 2 values
//
// An odd n has no X[n/2]. Perm is then the same as Pack, and CCS has n + 1 values.
#pragma once

#include "core/memory.hpp"

namespace q3::fft {

enum class Packing { Perm, Pack, Ccs };

/// As copy(). The shortest spectra have no value to move, and a call for none would take as long as their transform.
template <class T>
Q3_INLINE void moveValues(const T* src, T* dst, size_t len) {
  if (len) copy(src, dst, len);
}

/// Rearranges a Perm spectrum in place.
template <Packing packing, class T>
void fromPerm(T* data, size_t n) {
  if constexpr (packing == Packing::Pack) {
    if (n % 2) return;
    const T nyquist = read(data + 1);
    moveValues(data + 2, data + 1, n - 2);
    write(data + n - 1, nyquist);
  } else if constexpr (packing == Packing::Ccs) {
    if (n % 2) moveValues(data + 1, data + 2, n - 1);
    else write(data + n, read(data + 1)), write(data + n + 1, 0);
    write(data + 1, 0);
  }
}

/// X[n/2], for an even n.
template <Packing packing, class T>
T nyquistBin(const T* spectrum, size_t n) {
  return read(spectrum + (packing == Packing::Perm ? 1 : packing == Packing::Pack ? n - 1 : n));
}

/// Rearranges a spectrum into Perm. dst may be src. The two zeros of CCS are not read.
template <Packing packing, class T>
void toPerm(const T* src, T* dst, size_t n) {
  const size_t fromBin1 = packing == Packing::Pack || (packing == Packing::Perm && n % 2) ? 1 : 2, toBin1 = 2 - n % 2;
  const T nyquist = n % 2 ? 0 : nyquistBin<packing>(src, n);
  if (src + fromBin1 != dst + toBin1) moveValues(src + fromBin1, dst + toBin1, n - toBin1);
  write(dst, read(src));
  if (n % 2 == 0) write(dst + 1, nyquist);
}

}  // namespace q3::fft
