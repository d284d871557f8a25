// Straight-line split-radix transforms between 1 to 32 reals and their Perm spectrum. They read all of their input
// before they write.
//
// The even bins are the real transform of x[j] + x[j + n/2]. With d[j] = x[j] - x[j + n/2], bin 4k + 1 is bin k of the
// complex transform of (d[j] - i d[j + n/4]) w^j, and the other odd bins are the conjugates of those above n/2.
#pragma once

#include "transform/fft/unit_circle.hpp"

namespace q3::fft {

constexpr int highestFixedRealOrder = 4;

namespace fixed {

/// z times `gain` times the kth power of the direction's nth root of unity, c + i s: (a c - b s) + i (b c + a s). The
/// real part rounds the product of b and |s| and adds it forward, where s < 0, or subtracts it inverse: folded into
/// the sine, the negation would round the product the other way when the rounding is directed.
template <Direction direction, size_t k, size_t n, int gain = 1, class T>
Q3_INLINE Parts<T> rotated(Parts<T> z) {
  constexpr Parts<T> w = kernelRoot<T>(k, n);
  constexpr T cos = gain * w.re, sin = gain * (direction == Direction::Forward ? w.im : -w.im);
  if constexpr (k == 0) return z * cos;
  else if constexpr (direction == Direction::Forward)
    return {fmadd(z.re, cos, z.im * -sin), fmadd(z.im, cos, z.re * sin)};
  else return {fmsub(z.re, cos, opaque(z.im * sin)), fmadd(z.im, cos, z.re * sin)};
}

/// x, times the scale if there is one, as rounded: the negation of a conjugate that takes it must not move into the
/// product, where it would round the other way when the rounding is directed.
template <class T, class... Scale>
Q3_INLINE T scaled(T x, Scale... scale) {
  if constexpr (sizeof...(Scale) == 0) return x;
  else return opaque((x * ... * scale));
}

template <Direction direction, class T, size_t n>
Q3_INLINE std::array<Parts<T>, n> complexDft(const std::array<Parts<T>, n>& z) {
  if constexpr (n <= 4) {
    return butterfly<n, direction>([&](size_t i) { return z[i]; });
  } else {
    auto even = butterfly<4, direction>([&](size_t i) { return z[2 * i]; });
    auto odd = butterfly<4, direction>([&](size_t i) { return z[2 * i + 1]; });
    unroll<4>([&]<size_t k>(Index<k>) { odd[k] = rotated<direction, k, 8>(odd[k]); });
    return arrayOf<8>([&](size_t k) { return k < 4 ? even[k] + odd[k] : even[k - 4] - odd[k - 4]; });
  }
}

/// Where value i of the even bins' own Perm spectrum lies in the whole.
constexpr size_t placeOfEven(size_t i) { return 2 * i - i % 2; }

template <size_t n, class Input, class Scale = Unscaled>
Q3_INLINE auto forwardReal(Input x, Scale scale = {}) {
  if constexpr (n <= 2) {
    return butterfly<n, Direction::Forward>(x, scale);
  } else {
    using T = decltype(x(0));
    constexpr size_t half = n / 2, quarter = n / 4;
    std::array<T, half> sums;
    auto odd = complexDft<Direction::Forward>(arrayOf<quarter>([&]<size_t j>(Index<j>) {
      const T a = x(j), b = x(j + half), c = x(j + quarter), d = x(j + quarter + half);
      sums[j] = (a + b) * scale;
      sums[j + quarter] = (c + d) * scale;
      return rotated<Direction::Forward, j, n>(Parts<T>{a - b, d - c} * scale);
    }));
    auto even = forwardReal<half>([&](size_t j) { return sums[j]; });
    std::array<T, n> perm;
    unroll<half>([&](size_t i) { perm[placeOfEven(i)] = even[i]; });
    unroll<quarter>([&](size_t k) {
      const size_t bin = 4 * k + 1, stored = bin < half ? bin : n - bin;
      perm[2 * stored] = odd[k].re;
      perm[2 * stored + 1] = bin < half ? odd[k].im : -odd[k].im;
    });
    return perm;
  }
}

template <size_t n, class Input>
Q3_INLINE auto inverseReal(Input perm) {
  if constexpr (n <= 2) {
    return forwardReal<n>(perm);
  } else {
    using T = decltype(perm(0));
    constexpr size_t half = n / 2, quarter = n / 4;
    auto even = inverseReal<half>([&](size_t i) { return perm(placeOfEven(i)); });
    auto odd = complexDft<Direction::Inverse>(arrayOf<quarter>([&](size_t k) {
      const size_t bin = 4 * k + 1, stored = bin < half ? bin : n - bin;
      return Parts<T>{perm(2 * stored), bin < half ? perm(2 * stored + 1) : -perm(2 * stored + 1)};
    }));
    std::array<T, n> x;
    unroll<quarter>([&]<size_t j>(Index<j>) {
      Parts<T> d = rotated<Direction::Inverse, j, n, 2>(odd[j]);
      x[j] = even[j] + d.re;
      x[j + half] = even[j] - d.re;
      x[j + quarter] = even[j + quarter] - d.im;
      x[j + quarter + half] = even[j + quarter] + d.im;
    });
    return x;
  }
}

}  // namespace fixed

/// Forward, from n reals to Perm, or inverse, from Perm to n reals; times `scale` if one is given. Name the scaling
/// kernel rFft<direction, n, T, T>. It starts a line of code, as cFft does.
template <Direction direction, size_t n, class T, std::same_as<T>... Scale>
[[gnu::aligned(64)]] Q3_FLATTEN void rFft(const T* src, T* dst, Scale... scale) {
  const auto put = [&](auto y) { unroll<n>([&](size_t i) { write(dst + i, y[i]); }); };
  if constexpr (direction == Direction::Forward || n <= 2) {
    put(fixed::forwardReal<n>([&](size_t i) { return read(src + i); }, scale...));
  } else {
    put(fixed::inverseReal<n>([&](size_t i) { return fixed::scaled(readAlone(src + i), scale...); }));
  }
}

}  // namespace q3::fft
