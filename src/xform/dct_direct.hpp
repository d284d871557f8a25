// The DCT of a short length by its defining sums, halved by the symmetry of the cosines.
#pragma once

#include "arith/arith.hpp"
#include "xform/dct_spec.hpp"

namespace q3::xform {

/// One period of the cosine, in 4N steps.
template <class T>
void fillCosines(size_t len, T* table) {
  const double step = 1 / double(4 * len);
  for (size_t i = 0; i < 4 * len; ++i) table[i] = T(cosOne(double(i) * (2 * pi) * step));
}

/// A sum of values times the cosines at `index`, `index + step`, ..., each term fused.
template <class T>
struct CosineSum {
  const DctHeader<T>& spec;
  size_t index, step;
  T sum;

  void add(T value) {
    sum = fmadd(spec.tables[index], value, sum);
    index += step;
    index = std::min(index, index - 4 * spec.length);
  }
};

template <class T>
void scaleCoefficients(const DctHeader<T>& spec, const T* src, T* dst) {
  write(dst, read(src) * spec.scale0);
  mulC(src + 1, spec.scale1, dst + 1, spec.length - 1);
}

/// The even coefficients take the sums of mirrored samples, the odd ones their differences.
template <class T>
void directDctFwd(const DctHeader<T>& spec, const T* src, T* dst, T* folded) {
  const size_t len = spec.length, pairs = len / 2;
  const T middle = len % 2 ? read(src + pairs) : 0;
  T total = middle;
  for (size_t m = 0; m < pairs; ++m) {
    const T front = read(src + m), back = read(src + len - 1 - m);
    storePairs(folded + 2 * m, front + back, front - back);
    total += front + back;
  }
  write(dst, total);
  for (size_t k = 1; k < len; k += 2) {
    CosineSum<T> odd{spec, k, 2 * k, 0}, even{spec, k + 1, 2 * k + 2, len % 2 && k % 4 == 1 ? -middle : middle};
    for (size_t m = 0; m < pairs; ++m) {
      even.add(folded[2 * m]);
      odd.add(folded[2 * m + 1]);
    }
    write(dst + k, odd.sum);
    if (k + 1 < len) write(dst + k + 1, even.sum);
  }
  scaleCoefficients(spec, dst, dst);
}

/// c[0] - c[2] + c[4] - ..., for an odd length: whole blocks of 32 upward, the groups after them downward, and then
/// a lone last term.
template <class T>
T middleSample(const T* c, size_t len) {
  const size_t blocksEnd = (len + 1) / 32 * 32, groupsEnd = (len + 1) / 4 * 4;
  T plus = 0, minus = 0;
  for (size_t k = 0; k < blocksEnd; k += 4) plus += c[k], minus += c[k + 2];
  for (size_t k = groupsEnd; k > blocksEnd; k -= 4) plus += c[k - 4], minus += c[k - 2];
  if (groupsEnd < len) plus += c[groupsEnd];
  return plus - minus;
}

/// Mirrored samples are the sum and the difference of what the even and the odd coefficients give.
template <class T>
void directDctInv(const DctHeader<T>& spec, const T* src, T* dst, T* c) {
  const size_t len = spec.length;
  scaleCoefficients(spec, src, c);
  for (size_t n = 0; n < len / 2; ++n) {
    const size_t angle = 2 * n + 1;
    // Starting from -0 leaves the first product as it is.
    CosineSum<T> odd{spec, angle, 2 * angle, len % 2 ? T{0} : -T{0}}, even{spec, 2 * angle, 2 * angle, c[0]};
    for (size_t k = 1; k + 1 < len; k += 2) {
      odd.add(c[k]);
      even.add(c[k + 1]);
    }
    if (len % 2 == 0) odd.add(c[len - 1]);
    write(dst + n, odd.sum + even.sum);
    write(dst + len - 1 - n, even.sum - odd.sum);
  }
  if (len % 2) write(dst + len / 2, middleSample(c, len));
}

}  // namespace q3::xform
