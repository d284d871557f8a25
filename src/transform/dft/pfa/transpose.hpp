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

/// The lane in which such elements move.
template <size_t bytes>
using Carrier = std::conditional_t<bytes == 4, float, double>;

/// The columns that zipping leaves in the lower (0) or upper (1) of its results.
template <size_t bytes, size_t which>
Places<2 * bytes> zippedPlaces(const Places<bytes>& places) {
  constexpr size_t run = bytes == 4 ? 2 : 1;
  return arrayOf<vectorBytes / bytes / 2>([&](size_t i) { return places[(2 * (i / run) + which) * run + i % run]; });
}

template <size_t bytes, size_t which, Vector V>
V zipped(V a, V b) {
  const auto x = as<Carrier<bytes>>(a), y = as<Carrier<bytes>>(b);
  if constexpr (bytes == 16) return which ? highHalves(a, b) : lowHalves(a, b);
  else return V(which ? zipHigh(x, y) : zipLow(x, y));
}

/// Undoes zipped().
template <size_t bytes, size_t which, Vector V>
V unzipped(V low, V high) {
  if constexpr (bytes == 4) return unzip<which>(low, high);
  else return zipped<bytes, which>(low, high);
}

/// One row, element by element.
template <size_t bytes, Vector V>
void scatterRow(V row, const Places<bytes>& places, size_t at) {
  unroll<vectorBytes / bytes>([&]<size_t column>(Index<column>) {
    constexpr size_t perHalf = 16 / bytes;
    const auto part = as<Carrier<bytes>>(half<column / perHalf>(row));
    if constexpr (bytes == 16) store(places[column] + at, part);
    else write(reinterpret_cast<Carrier<bytes>*>(places[column] + at), part[column % perHalf]);
  });
}

template <size_t bytes, Vector V>
V gatherRow(const Places<bytes>& places, size_t at) {
  const auto element = [&](size_t column) {
    return read(reinterpret_cast<const Carrier<bytes>*>(places[column] + at));
  };
  if constexpr (bytes == 16) return V(join(load<16>(places[0] + at), load<16>(places[1] + at)));
  else return V(generateLanes<Vec<Carrier<bytes>>>(element));
}

/// Stores `count` rows of elements of so many bytes, from byte `at` of each column on.
template <size_t bytes, size_t count, Vector V>
void scatter(const V* rows, const Places<bytes>& places, size_t at) {
  if constexpr (bytes == vectorBytes) {
    unroll<count>([&](size_t row) { store(places[0] + at + row * bytes, rows[row]); });
  } else if constexpr (count > 0) {
    unroll<2>([&]<size_t which>(Index<which>) {
      auto pairs = arrayOf<count / 2>([&](size_t i) { return zipped<bytes, which>(rows[2 * i], rows[2 * i + 1]); });
      scatter<2 * bytes, count / 2>(pairs.data(), zippedPlaces<bytes, which>(places), at);
    });
    if (count % 2) scatterRow<bytes>(rows[count - 1], places, at + (count - 1) * bytes);
  }
}

/// The reverse of scatter().
template <size_t bytes, size_t count, Vector V>
void gather(V* rows, const Places<bytes>& places, size_t at) {
  if constexpr (bytes == vectorBytes) {
    unroll<count>([&](size_t row) { rows[row] = V(load(places[0] + at + row * bytes)); });
  } else if constexpr (count > 0) {
    std::array<V, count / 2> low, high;
    gather<2 * bytes, count / 2>(low.data(), zippedPlaces<bytes, 0>(places), at);
    gather<2 * bytes, count / 2>(high.data(), zippedPlaces<bytes, 1>(places), at);
    unroll<count / 2 * 2>([&]<size_t i>(Index<i>) { rows[i] = unzipped<bytes, i % 2>(low[i / 2], high[i / 2]); });
    if (count % 2) rows[count - 1] = gatherRow<bytes, V>(places, at + (count - 1) * bytes);
  }
}

}  // namespace q3::dft
