// The DCT of any length N through a real DFT of length 2M: of the folded samples when N = 2M, and of the samples and
// N zeros when N = M is odd. That is a complex DFT of length M, which Bluestein's chirp turns into a convolution of a
// power-of-two length P.
#pragma once

#include "arith/arith.hpp"
#include "xform/dct_spec.hpp"

namespace q3::xform {

template <class T>
class ChirpDct {
  using Z = Complex<T>;

 public:
  static size_t dftLength(size_t len) { return len % 2 ? len : len / 2; }
  static size_t convolutionLength(size_t len) { return std::bit_ceil(2 * dftLength(len)); }

  /// The reals of all tables: the kernel's spectrum, the chirp, the recombination weights and the twiddles.
  static size_t tableLength(size_t len) { return 2 * convolutionLength(len) + 6 * dftLength(len); }

  explicit ChirpDct(const DctHeader<T>& spec)
      : n_(spec.length),
        m_(dftLength(n_)),
        p_(convolutionLength(n_)),
        kernel_(reinterpret_cast<Z*>(spec.tables)),
        chirp_(kernel_ + p_),
        weights_(asReals(chirp_ + m_)),
        twiddles_(weights_ + 2 * m_),
        fft_(spec.fft) {}

  template <Direction direction>
  ZepsStatus fillTables(uint8_t* buffer) const {
    fillTwiddles<direction>(n_, twiddles_, m_);
    zero(kernel_, p_);
    const double step = 1 / double(2 * m_);
    for (size_t j = 0; j < m_; ++j) {
      chirp_[j] = root(j * j % (2 * m_));
      kernel_[j] = kernel_[(p_ - j) % p_] = {chirp_[j].re, -chirp_[j].im};
      const double angle = double(j) * (2 * pi) * step, c = cosOne(angle), s = sinOne(angle);
      weights_[j] = T(direction == Direction::Forward ? c * 0.5 : c);
      weights_[m_ + j] = T(direction == Direction::Forward ? fmadd(-0.5, s, 0.5) : -s);
    }
    if (auto error = transform::cToC<Direction::Forward>(kernel_, kernel_, fft_, buffer)) return error;
    mulC(asReals(kernel_), 1 / T(p_), asReals(kernel_), 2 * p_);
    return StatusOk;
  }

  ZepsStatus forward(const T* src, T* dst, T* work) const {
    Z* z = reinterpret_cast<Z*>(work);
    const size_t pairs = n_ / 2;
    if (n_ % 2) {
      mul(chirp_, reinterpret_cast<const Z*>(src), z, pairs);
      const T last = read(src + n_ - 1);
      z[pairs] = {chirp_[pairs].re * last, chirp_[pairs].im * last};
    } else {
      foldSamples(src, work, n_);
      mul(chirp_, z, z, pairs);
    }
    if (auto error = convolve(z, n_ - pairs)) return error;
    recombine(work);
    toCoefficients(work, dst);
    return StatusOk;
  }

  ZepsStatus inverse(const T* src, T* dst, T* work) const {
    Z* z = reinterpret_cast<Z*>(work);
    fromCoefficients(src, work);
    uncombine(work);
    mul(chirp_, z, z, m_);
    if (auto error = convolve(z, m_)) return error;
    if (n_ % 2) copy(work, dst, n_);
    else unfoldSamples(work, dst, n_);
    return StatusOk;
  }

 private:
  /// e^(-i pi j / M) for j < 2M, from the least angle that symmetry allows.
  Z root(size_t j) const {
    if (j > m_) {
      const Z r = root(2 * m_ - j);
      return {r.re, -r.im};
    }
    if (j > m_ / 2) {
      const Z r = root(m_ - j);
      return {-r.re, r.im};
    }
    if (m_ % 2 == 0 && j > m_ / 4) {
      const Z r = root(m_ / 2 - j);
      return {-r.im, -r.re};
    }
    const double angle = double(j) * (2 * pi / double(2 * m_));
    return {T(cosOne(angle)), T(-sinOne(angle))};
  }

  /// From `count` values times the chirp, with zeros after them, to their DFT of length M.
  ZepsStatus convolve(Z* z, size_t count) const {
    auto* fftWork = reinterpret_cast<uint8_t*>(z + p_);
    zero(z + count, p_ - count);
    if (auto error = transform::cToC<Direction::Forward>(z, z, fft_, fftWork)) return error;
    mul(kernel_, z, z, p_);
    if (auto error = transform::cToC<Direction::Inverse>(z, z, fft_, fftWork)) return error;
    mul(chirp_, z, z, m_);
    return StatusOk;
  }

  /// Entry k of the weights or the twiddles.
  template <class V>
  Pairs<V> entry(const T* table, size_t k) const {
    return {loadAs<V>(table + k), loadAs<V>(table + m_ + k)};
  }

  /// Replaces each z[k] and z[M - k] by butterfly(z[k], z[M - k], weight k), and z[0] by its sum and difference.
  template <class Butterfly>
  Q3_FLATTEN void mirroredPass(T* z, Butterfly butterfly) const {
    storePairs(z, z[1] + z[0], z[0] - z[1]);
    sweep<T>(1, (m_ + 1) / 2, [=, *this]<class V>(size_t k, V) {
      T *front = z + 2 * k, *back = z + 2 * (m_ - k);
      auto [low, high] = butterfly(loadPairs<V>(front), loadPairsDownward<V>(back), entry<V>(weights_, k));
      storePairs(front, low.first, low.second);
      storePairsDownward(back, high.first, high.second);
    });
  }

  /// From the DFT of the paired reals to the first half of their own, with its two real values in z[0].
  void recombine(T* z) const {
    mirroredPass(z, []<class V>(Pairs<V> u, Pairs<V> v, Pairs<V> w) {
      const V dr = u.first - v.first, di = v.second + u.second;
      const V re = fmadd(w.second, dr, di * w.first), im = fmsub(w.second, di, w.first * dr);
      return Halves<Pairs<V>>{{re + v.first, im - v.second}, {u.first - re, im - u.second}};
    });
    if (m_ % 2 == 0) z[m_ + 1] = -z[m_ + 1];
  }

  /// The way back, with z reversed so that a forward DFT inverts it.
  void uncombine(T* z) const {
    mirroredPass(z, []<class V>(Pairs<V> u, Pairs<V> v, Pairs<V> w) {
      const V a = u.first - v.first, b = v.second + u.second, s = v.first + u.first, d = u.second - v.second;
      const V re = fmsub(w.second, a, w.first * b), im = fmadd(w.first, a, b * w.second);
      return Halves<Pairs<V>>{{s - re, im - d}, {re + s, im + d}};
    });
    if (m_ % 2 == 0) storePairs(z + m_, z[m_] + z[m_], z[m_ + 1] * -2);
  }

  Q3_FLATTEN void toCoefficients(const T* z, T* dst) const {
    const bool odd = n_ % 2;
    sweep<T>(!odd, odd ? n_ - n_ % 4 : m_, [=, *this]<class V>(size_t k, V) {
      auto [re, im] = loadPairs<V>(z + 2 * k);
      auto [c, s] = entry<V>(twiddles_, k);
      storeAs(dst + k, fmadd(s, im, c * re));
      if (!odd) storeDownward(dst + n_ - k, fmsub(s, re, c * im));
    });
    if (odd) {
      for (size_t k = n_ - n_ % 4; k < n_; ++k)
        write(dst + k, twiddles_[k] * z[2 * k] + twiddles_[m_ + k] * z[2 * k + 1]);
    } else {
      write(dst, twiddles_[0] * z[0]);
      write(dst + m_, twiddles_[0] * z[1]);
    }
  }

  Q3_FLATTEN void fromCoefficients(const T* src, T* z) const {
    const bool odd = n_ % 2;
    if (!odd) storePairs(z, twiddles_[0] * read(src), twiddles_[0] * read(src + m_));
    sweep<T>(!odd, m_, [=, *this]<class V>(size_t k, V) {
      auto [c, s] = entry<V>(twiddles_, k);
      const V x = loadAs<V>(src + k);
      if (odd) return storePairs(z + 2 * k, c * x, s * x);
      const V y = loadDownward<V>(src + n_ - k);
      storePairs(z + 2 * k, fmadd(s, y, c * x), fmsub(s, x, c * y));
    });
  }

  size_t n_, m_, p_;
  Z *kernel_, *chirp_;
  T *weights_, *twiddles_;
  const FftSpec* fft_;
};

}  // namespace q3::xform
