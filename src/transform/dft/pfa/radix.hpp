// The two sorts of radix behind one interface, so that each pass is written once.
#pragma once

#include "transform/dft/generic_radix.hpp"
#include "transform/dft/real_butterflies.hpp"

namespace q3::dft {

/// The position of a column in its pass, which picks its order of rounding.
enum class Position {
  Lone,     ///< Left over from an odd number of columns.
  Paired,   ///< One of the others.
  Even,     ///< In a row of even length.
  EvenEnd,  ///< One of the two that such a row has beyond a multiple of 4.
  Split     ///< In the first pass of split data.
};

/// The pass a column lies in, which with its position picks how the butterfly forms its sine parts.
enum class Pass { First, Twiddled, Real };

/// A radix with straight-line butterflies, whose columns stay in registers. It has no use for partial sums.
template <size_t p, class T>
struct FixedRadix {
  using Rows = std::array<Vec<T>, p>;
  static constexpr bool generic = false;
  static constexpr size_t size = p;
  static constexpr size_t rowsAtOnce = p - p % 2;  ///< When transposing.

  /// Whether a lone column of a first pass, or the end of an even row, rounds in a way of its own.
  static constexpr bool loneDiffers = sizeof(T) == 8 && (p == 5 || p == 7 || p == 8 || p == 11 || p == 16);
  static constexpr bool evenEndDiffers = sizeof(T) == 8 && (p == 7 || p == 11);

  /// Whether a column's inverse multiplies by the conjugated twiddles as its forward transform by the twiddles, with
  /// the cross products by the negated sines, as only a lone column of double radix 16 does. The others round them by
  /// the sines as stored, and then subtract or add them.
  static constexpr bool negatesSines(Position position) {
    return p == 16 && sizeof(T) == 8 && position == Position::Lone;
  }

  /// Whether the paired columns of a first pass go to realCoefficients16(), which loads their rows when it needs them.
  static constexpr bool loadsPairedRows = p == 16 && loneDiffers;

  /// Whether a column multiplies by its twiddles 1 and -i as by the others.
  static constexpr bool multipliesAll(Position position) {
    return (p == 8 || p == 16) && (position == Position::Split || position == Position::Lone || sizeof(T) == 4);
  }

  /// How a butterfly forms its sine parts. Double precision and the passes of real data round each sine sum, then
  /// turn it; so does the first pass of split data below radix 11. The other passes in single precision, and the first
  /// passes of radix 13, take them from the turned differences. The real passes of radix 3 in single precision round
  /// the products of the negated sine.
  static constexpr Sines sines(Position position, Pass pass) {
    if (pass == Pass::Real) return p == 3 && sizeof(T) == 4 ? Sines::Negated : Sines::Rounded;
    if (position == Position::Split) return p < 11 ? Sines::Rounded : Sines::Turned;
    return sizeof(T) == 4 || (p == 13 && pass == Pass::First) ? Sines::Turned : Sines::Rounded;
  }

  /// body(row) for the rows from `first` on.
  void forEachRow(auto body, size_t first = 0) const {
    unroll<p>([&](size_t row) {
      if (row >= first) body(row);
    });
  }

  /// Whether the rounded sines come from the table in memory. The complex passes keep the few sines of groups of 3 and
  /// 5 as constants, which leave registers enough, and so do the even rows of radix 11, where the pointer to the table
  /// would cost more registers than it frees.
  static constexpr bool sinesInMemory(Position position, Pass pass) {
    return (groupLength(p) >= 7 || pass == Pass::Real) && !(p == 11 && position == Position::Even);
  }

  /// Whether a prime radix at `position` unfolds its terms.
  static constexpr bool unfolds(Position position) { return p % 2 && groupLength(p) == p && !multipliesAll(position); }

  /// The order of rounding in which it does.
  template <Position position>
  static constexpr const Order& unfoldOrder() {
    if constexpr (position == Position::Paired) return signRule<p>;
    else if constexpr (position == Position::Lone) return loneColumn<p>;
    else if constexpr (position == Position::Split) return termOrder<p>;
    else if constexpr (position == Position::Even) return evenRow<p>;
    else return evenRowEnd<p>;
  }

  template <Direction direction, Position position, Pass pass = Pass::Twiddled>
  void transform(Rows& x, size_t = 0) const {
    constexpr Sines by = sines(position, pass);
    constexpr bool inMemory = sinesInMemory(position, pass);
    const auto row = [&](size_t i) { return x[i]; };
    if constexpr (p == 8 && position == Position::Paired) x = pairedEight<direction>(x);
    else if constexpr (p == 8 && position == Position::Lone && loneDiffers) x = loneEight<direction>(x);
    else if constexpr (loadsPairedRows && position == Position::Paired) x = realCoefficients16<direction>(row);
    else if constexpr (multipliesAll(position)) x = multipliedButterfly<direction, !negatesSines(position)>(x);
    else if constexpr (p % 2 == 0 || position == Position::Paired) x = butterfly<direction, by, inMemory>(x);
    else x = unfold<direction, unfoldOrder<position>(), by, false, inMemory>(fold(x));
  }

  /// As transform(), handing row k of the result to out(k, value). The wide butterflies, whose rows outnumber the
  /// registers, hand each row over as soon as it is formed, rather than keep the finished ones on the stack until the
  /// last is ready.
  template <Direction direction, Position position, Pass pass = Pass::Twiddled>
  void transformInto(Rows& x, auto out, size_t = 0) const {
    if constexpr (unfolds(position) && p >= 11) {
      unfoldInto<direction, unfoldOrder<position>(), sines(position, pass), false, sinesInMemory(position, pass)>(
          fold(x), out);
    } else {
      transform<direction, position, pass>(x);
      forEachRow([&](size_t k) { out(k, x[k]); });
    }
  }

  template <Direction direction>
  void transformReals(Rows& x, size_t) const {
    x = direction == Forward ? toHalfSpectrum<T>(x) : fromHalfSpectrum<T>(x);
  }

  /// Whether the real passes take the outputs above p / 2 from transformToConjugates(), rather than conjugating them.
  static constexpr bool subtractsConjugates = p == 3 && sizeof(T) == 4;

  /// The forward DFT with the outputs above p / 2 conjugated, their imaginary parts formed by subtraction.
  void transformToConjugates(Rows& x, size_t) const requires subtractsConjugates {
    x = unfold<Forward, signRule<p>, sines(Position::Paired, Pass::Real), true>(fold(x));
  }

 private:
  /// A pair of columns of radix 8 multiplies by sqrt(1/2) alone, and forms the odd outputs from v = -(r b1 + r b3)
  /// with b2 added and subtracted: from r b1 + r b3 instead, they would round the other way upward and downward. Its
  /// inverse is, bit for bit, the forward transform with the outputs 1 to 7 reversed.
  template <Direction direction>
  static Rows pairedEight(const Rows& x) {
    using V = Vec<T>;
    const auto a = arrayOf<4>([&](size_t j) { return x[j] + x[j + 4]; });
    const auto b = arrayOf<4>([&](size_t j) { return x[j] - x[j + 4]; });
    const V r = splat<V>(fft::rootHalf<T>), p1 = b[1] * r, p3 = b[3] * r, u = p1 - p3;
    // The barrier keeps a compiler from moving the negation past the sums that follow.
    const V v = opaque(-(p1 + p3));
    Rows y;
    // Outputs c - i d and c + i d.
    const auto turned = [&](size_t minus, size_t plus, V c, V d) {
      const auto [first, second] = fft::plusMinusTurned<Forward>(c, d);
      y[minus] = first, y[plus] = second;
    };
    y[0] = (a[0] + a[2]) + (a[1] + a[3]), y[4] = (a[0] + a[2]) - (a[1] + a[3]);
    turned(2, 6, a[0] - a[2], a[1] - a[3]);
    turned(7, 1, b[0] + u, v - b[2]);
    turned(5, 3, b[0] - u, v + b[2]);
    if (direction == Inverse) std::reverse(y.begin() + 1, y.end());
    return y;
  }

  /// A lone column of radix 8 multiplies by its twiddles 1 and -i as by the others. Its inverse is, bit for bit, the
  /// forward transform with the outputs 1 to 7 reversed.
  template <Direction direction>
  static Rows loneEight(const Rows& x) {
    Rows y = multipliedButterfly<Forward>(x);
    if (direction == Inverse) std::reverse(y.begin() + 1, y.end());
    return y;
  }
};

/// Any other prime.
template <class T>
struct GenericRadix {
  using Rows = typename RadixTable<T>::Rows;
  static constexpr bool generic = true, loneDiffers = false, evenEndDiffers = false, loadsPairedRows = false;
  static constexpr size_t rowsAtOnce = 2;

  size_t size;
  Complex<T>* radixTable;
  Summation summation;

  void forEachRow(auto body, size_t first = 0) const {
    for (size_t row = first; row < size; ++row) body(row);
  }

  template <Direction direction, Position, Pass = Pass::Twiddled>
  void transform(Rows& x, size_t partials = 0) const {
    RadixTable<T>{radixTable, size}.template butterfly<direction>(x, summation, partials);
  }

  template <Direction direction, Position position, Pass pass = Pass::Twiddled>
  void transformInto(Rows& x, auto out, size_t partials = 0) const {
    transform<direction, position, pass>(x, partials);
    forEachRow([&](size_t k) { out(k, x[k]); });
  }

  template <Direction direction>
  void transformReals(Rows& x, size_t partials) const {
    const RadixTable<T> table{radixTable, size};
    direction == Forward ? table.toHalfSpectrum(x, partials) : table.fromHalfSpectrum(x, partials);
  }

  static constexpr bool subtractsConjugates = sizeof(T) == 4;

  /// The forward DFT with the outputs above p / 2 conjugated, their imaginary parts formed by subtraction.
  void transformToConjugates(Rows& x, size_t partials) const {
    RadixTable<T>{radixTable, size}.template butterfly<Forward, true>(x, summation, partials);
  }
};

/// body(radix) with the step's radix, which is generic or one of `fixed`.
template <size_t... fixed, class T>
Q3_INLINE void withRadix(const PrimeFactStep<T>& step, Summation summation, auto body) {
  const size_t p = step.radix;
  const bool isFixed = ((p == fixed && (body(FixedRadix<fixed, T>{}), true)) || ...);
  if (!isFixed) body(GenericRadix<T>{p, step.radixTable, summation});
}

}  // namespace q3::dft
