// Between vectors that hold one row of several columns, and columns that each lie in one piece.
//
// Two rows zipped together are one row of elements twice as long, for half of the columns each. That repeats until an
// element fills a vector.
#pragma once

#include "transform/dft/columns.hpp"

namespace q3::dft {

/// Where each column lies, for a vector of elements of so many bytes.
template <size_t bytes>
using Places = std::array<uint8_t*, vectorBytes / bytes>;

/// The columns that zipping leaves in the lower (0) or upper (1) of its results.
template <size_t bytes, size_t which>
Places<2 * bytes> zippedPlaces(const Places<bytes>& places) {
  constexpr size_t run = bytes == 4 ? 2 : 1;
  return arrayOf<vectorBytes / bytes / 2>([&](size_t i) { return places[(2 * (i / run) + which) * run + i % run]; });
}

template <size_t bytes, size_t which, Vector V>
V zipped(V a, V b) {
  if constexpr (bytes == 16) return which ? highHalves(a, b) : lowHalves(a, b);
  else if constexpr (bytes == 8)
    return V(which ? zipHigh(as<double>(a), as<double>(b)) : zipLow(as<double>(a), as<double>(b)));
  else return which ? zipHigh(a, b) : zipLow(a, b);
}

/// Undoes zipped().
template <size_t bytes, size_t which, Vector V>
V unzipped(V low, V high) {
  if constexpr (bytes == 4) return unzip<which>(low, high);
  else return zipped<bytes, which>(low, high);
}

/// Stores `count` rows of elements of so many bytes, from byte `at` of each column on.
template <size_t bytes, size_t count, Vector V>
void scatter(const V* rows, const Places<bytes>& places, size_t at) {
  if constexpr (bytes == vectorBytes) {
    unroll<count>([&](size_t row) { store(places[0] + at + row * bytes, rows[row]); });
  } else {
    if constexpr (count > 1) {
      unroll<2>([&](auto which) {
        auto pairs = arrayOf<count / 2>(
            [&](size_t i) { return zipped<bytes, decltype(which)::value>(rows[2 * i], rows[2 * i + 1]); });
        scatter<2 * bytes, count / 2>(pairs.data(), zippedPlaces<bytes, which>(places), at);
      });
    }
    if constexpr (count % 2) {
      unroll<vectorBytes / bytes>([&](auto column) {
        constexpr size_t perHalf = 16 / bytes;
        uint8_t* to = places[column] + at + (count - 1) * bytes;
        const auto part = half<column / perHalf>(rows[count - 1]);
        if constexpr (bytes == 16) store(to, part);
        else write(reinterpret_cast<UInt<bytes>*>(to), as<UInt<bytes>>(part)[column % perHalf]);
      });
    }
  }
}

/// The reverse of scatter().
template <size_t bytes, size_t count, Vector V>
void gather(V* rows, const Places<bytes>& places, size_t at) {
  if constexpr (bytes == vectorBytes) {
    unroll<count>([&](size_t row) { rows[row] = V(load(places[0] + at + row * bytes)); });
  } else {
    if constexpr (count > 1) {
      V pairs[2][count / 2];
      unroll<2>(
          [&](auto which) { gather<2 * bytes, count / 2>(pairs[which], zippedPlaces<bytes, which>(places), at); });
      unroll<count - count % 2>(
          [&](auto row) { rows[row] = unzipped<bytes, row % 2>(pairs[0][row / 2], pairs[1][row / 2]); });
    }
    if constexpr (count % 2) {
      const auto from = [&](size_t column) { return places[column] + at + (count - 1) * bytes; };
      using Scalar = std::conditional_t<bytes == 4, float, double>;
      if constexpr (bytes == 16) rows[count - 1] = V(join(load<16>(from(0)), load<16>(from(1))));
      else
        rows[count - 1] =
            V(generateLanes<Vec<Scalar>>([&](size_t i) { return read(reinterpret_cast<const Scalar*>(from(i))); }));
    }
  }
}

}  // namespace q3::dft
