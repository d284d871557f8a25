// The kinds of state: a tap type T, a data type and a structure. Callers see their identifiers and their sizes.
#pragma once

#include "core/arena.hpp"

namespace q3::iir {

enum class Structure {
  arbitrary,  ///< One section of any order, in transposed direct form II.
  biquads,    ///< A cascade in transposed direct form II.
  direct,     ///< A cascade in direct form I.
};

/// "II" and two decimal digits, in ASCII.
template <class T, class Data>
constexpr uint32_t idOf(Structure structure) {
  using R = Real<Data>;
  constexpr bool single = std::same_as<Real<T>, float>;
  constexpr int real = std::same_as<R, Real<T>>   ? (single ? 1 : 13)
                       : std::same_as<R, int16_t> ? (single ? 5 : 25)
                       : std::same_as<R, float>   ? 17
                                                  : 21;
  const int number = structure == Structure::direct ? (single ? 29 : 30)
                                                    : real + 2 * ComplexElement<T> + (structure == Structure::biquads);
  return 0x49493030 + (number / 10 << 8) + number % 10;
}

/// Whether these types also come in direct form I.
template <class T, class Data>
constexpr bool hasDirectForm = (std::same_as<T, float> && std::same_as<Data, float>) ||
                               (std::same_as<T, double> && std::same_as<Data, int32_t>);

// The reported sizes are part of the interface. Each is more than its state needs.

template <class T, class Data>
constexpr int64_t arbitrarySize(int64_t n) {
  const bool low = n <= 8, lowAndPlain = low && std::same_as<T, Data>;
  if constexpr (std::same_as<T, float>) {
    return alignUp(4 * n + 4, 16) + alignUp(8 * n + 4, 16) + (lowAndPlain ? 144 * n + 5304 : 32 * n + 4776);
  } else if constexpr (std::same_as<T, ZepsComplex32f>) {
    return alignUp(8 * n + 8, 32) + alignUp(16 * n + 8, 32) + (lowAndPlain ? 608 * n + 11472 : 160 * n + 9552);
  } else if constexpr (std::same_as<T, double>) {
    return alignUp(8 * n + 8, 16) + (low ? 160 * n + 9760 : 64 * n + 9280);
  } else {
    return (lowAndPlain ? 672 * n + 20400 : 288 * n + 18288) + (std::same_as<T, Data> ? 0 : 16 * n);
  }
}

template <class T>
constexpr int64_t biquadsSize(int64_t m) {
  if constexpr (std::same_as<T, float>) return alignUp(8 * m, 16) + alignUp(20 * m, 16) + 160 * m + 4712;
  else if constexpr (std::same_as<T, ZepsComplex32f>)
    return alignUp(16 * m, 32) + alignUp(40 * m, 32) + 1184 * m + 9216;
  else if constexpr (std::same_as<T, double>) return alignUp(40 * m, 16) + 272 * m + 9152;
  else return 1136 * m + 18096;
}

/// `count` is the order, or the number of biquads.
template <class T, class Data>
constexpr int64_t stateSize(Structure structure, int64_t count) {
  if (structure == Structure::direct) {
    return alignUp(5 * sizeof(T) * count, 16) + (std::same_as<T, float> ? 16 * count + 576 : 304 * count + 16512);
  }
  const int64_t forNarrowData = std::same_as<T, Data> ? 0 : 1024 * sizeof(T);
  return forNarrowData + (structure == Structure::biquads ? biquadsSize<T>(count) : arbitrarySize<T, Data>(count));
}

template <class T, class Data>
constexpr int64_t zeroPhaseSize(int64_t order) {
  return stateSize<T, Data>(Structure::arbitrary, order) + order * int64_t{sizeof(T)} +
         2 * (6 * order + 1024) * int64_t{sizeof(Data)};
}

}  // namespace q3::iir
