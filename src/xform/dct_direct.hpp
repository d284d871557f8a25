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
  const T* cosines;
  size_t period, index, step;
  T sum;

  void add(T value) {
    sum = fmadd(cosines[index], value, sum);
    index += step;
    index = std::min(index, index - period);
  }
};

/// The sums of this many coefficients or samples advance together: each one's terms wait for the one before.
constexpr size_t sumsTogether = 4;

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
  const size_t period = 4 * len, lastOdd = len - 1 - len % 2;
  for (size_t first = 1; first < len; first += 2 * sumsTogether) {
    CosineSum<T> odd[sumsTogether], even[sumsTogether];
    for (size_t j = 0; j < sumsTogether; ++j) {
      const size_t k = std::min(first + 2 * j, lastOdd);  // The spare sums repeat the last ones.
      odd[j] = {spec.tables, period, k, 2 * k, 0};
      even[j] = {spec.tables, period, k + 1, 2 * k + 2, len % 2 && k % 4 == 1 ? -middle : middle};
    }
    for (size_t m = 0; m < pairs; ++m) {
      for (size_t j = 0; j < sumsTogether; ++j) {
        even[j].add(folded[2 * m]);
        odd[j].add(folded[2 * m + 1]);
      }
    }
    for (size_t j = 0, k = first; j < sumsTogether && k < len; ++j, k += 2) {
      write(dst + k, odd[j].sum);
      if (k + 1 < len) write(dst + k + 1, even[j].sum);
    }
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
  const size_t len = spec.length, period = 4 * len, half = len / 2;
  scaleCoefficients(spec, src, c);
  for (size_t first = 0; first < half; first += sumsTogether) {
    CosineSum<T> odd[sumsTogether], even[sumsTogether];
    for (size_t j = 0; j < sumsTogether; ++j) {
      const size_t angle = 2 * std::min(first + j, half - 1) + 1;  // The spare sums repeat the last ones.
      // Starting from -0 leaves the first product as it is.
      odd[j] = {spec.tables, period, angle, 2 * angle, len % 2 ? T{0} : -T{0}};
      even[j] = {spec.tables, period, 2 * angle, 2 * angle, c[0]};
    }
    for (size_t k = 1; k + 1 < len; k += 2) {
      for (size_t j = 0; j < sumsTogether; ++j) {
        odd[j].add(c[k]);
        even[j].add(c[k + 1]);
      }
    }
    for (size_t j = 0, n = first; j < sumsTogether && n < half; ++j, ++n) {
      if (len % 2 == 0) odd[j].add(c[len - 1]);
      write(dst + n, odd[j].sum + even[j].sum);
      write(dst + len - 1 - n, even[j].sum - odd[j].sum);
    }
  }
  if (len % 2) write(dst + len / 2, middleSample(c, len));
}

}  // namespace q3::xform
