// The DFT of a prime length p from 17 to largestRadix, by its defining sums over the folded inputs.
#pragma once

#include <algorithm>

#include "core/arena.hpp"
#include "transform/dft/columns.hpp"

namespace q3::dft {

/// How the weighted sums are rounded. Each takes its terms in rising order.
enum class Summation {
  Chain,      ///< Rounded products, added to x[0].
  StartLast,  ///< Rounded products, and then x[0].
  TwoChains,  ///< The odd terms from x[0] plus the even terms, and then a term that is left over.
  Fused       ///< Fused products, added to x[0].
};

/// A view of the pth roots of unity, in the order of the powers of a generator g modulo p. The weights of one input j
/// in the outputs k = g^a, a = 0, 1, ..., are then neighbours: they start at roots[log j].
template <class T>
struct RadixTable {
  using Rows = std::array<Vec<T>, largestRadix>;

  Complex<T>* roots;  ///< exp(-2 pi i g^e / p), for a whole period and a few vectors more.
  size_t p;

  static constexpr size_t bytes(size_t p) { return p * (sizeof(Complex<T>) + 8); }

  /// Whether the roots run on far enough that the conjugate of roots[e], roots[e + (p - 1) / 2], lies in the table for
  /// every e that the butterflies read. Single precision has room for that.
  static constexpr bool holdsConjugates = sizeof(T) == 4;

  /// The butterflies read 4 roots from any offset below p - 1, and with holdsConjugates their conjugates, (p - 1) / 2
  /// further on; the direct transforms read up to 4 vectors.
  static constexpr size_t rootCount(size_t p) {
    return std::max(p - 2 + 4 * fullWidth<Complex<T>>, holdsConjugates ? p + 2 + p / 2 : 0);
  }

  /// What follows the logs. From 7 bytes on, they may be read 8 at a time.
  static constexpr size_t spareBytes(size_t p) { return bytes(p) - rootCount(p) * sizeof(Complex<T>) - 2 * (p / 2); }

  static Complex<T>* take(Arena& memory, int p) {
    return reinterpret_cast<Complex<T>*>(memory.take<uint8_t>(bytes(p)));
  }

  size_t rootCount() const { return rootCount(p); }

  /// For a < p / 2, g^a as min(g^a, p - g^a), with upperBit set where g^a is the larger. These and their negatives
  /// are all the outputs but 0.
  uint8_t* powers() const { return reinterpret_cast<uint8_t*>(roots + rootCount()); }
  static constexpr uint8_t upperBit = 0x80;

  /// The lower output of g^a's pair, k <= p / 2.
  size_t lowerOutput(size_t a) const { return powers()[a] & ~upperBit; }
  /// Whether g^a lies above p / 2.
  bool isUpper(size_t a) const { return powers()[a] & upperBit; }

  /// log j at [j - 1], for j <= p / 2.
  uint8_t* logs() const { return powers() + p / 2; }

  /// base[k * stride] is exp(-2 pi i k / p).
  void build(const Complex<T>* base, size_t stride) const;

  // The butterflies of the passes work in place, on p vectors of columns. Output 0 is summed through `partials`
  // interleaved partial sums, or in one chain if that is 0.

  /// With `conjugatesUpper`, a forward butterfly gives the outputs above p / 2 as their conjugates, whose imaginary
  /// parts it forms by subtraction. Both choices are fixed at compile time, so that the loop over the outputs tests
  /// neither.
  template <Direction direction, bool conjugatesUpper = false>
  void butterfly(Rows& x, Summation summation, size_t partials) const;
  void toHalfSpectrum(Rows& x, size_t partials) const;
  void fromHalfSpectrum(Rows& x, size_t partials) const;

  // The direct transforms have a single column, so their vectors hold several outputs. dst may overlap src.

  void direct(const Complex<T>* src, Complex<T>* dst, Direction direction) const;
  void direct(Split<const T> src, Split<T> dst, Direction direction) const;
  void direct(const T* src, T* dst, Direction direction) const;
};

}  // namespace q3::dft
