// The walk of a first pass. Neighbouring columns are neighbours in the caller's array, so a row of them is one vector.
#pragma once

#include "transform/dft/pfa/plan.hpp"
#include "transform/dft/pfa/radix.hpp"
#include "transform/dft/pfa/transpose.hpp"

namespace q3::dft {

/// body(width, first, places) for the columns of elements E from `begin` to `end`, a vector at a time. `places` tell
/// where in `area` each column's transform lies. Lanes beyond the width point to `spare`, which has room for one.
template <class E>
void forEachColumnVector(size_t begin, size_t end, ColumnPlaces& order, E* area, E* spare, auto body) {
  const auto places = [&](size_t width) {
    return arrayOf<fullWidth<E>>(
        [&](size_t i) { return reinterpret_cast<uint8_t*>(i < width ? area + order.next() : spare); });
  };
  for (; begin + fullWidth<E> <= end; begin += fullWidth<E>) body(fullWidth<E>, begin, places(fullWidth<E>));
  if (begin == end) return;
  if constexpr (fullWidth<E> == 2) body(Width<1>{}, begin, places(1));
  else body(end - begin, begin, places(end - begin));
}

/// Row 0 of an odd radix moves alone, in the pieces that the next pass reads.
template <class E, class Radix>
void scatterRows(Radix radix, const typename Radix::Rows& x, const Places<sizeof(E)>& places) {
  if (radix.size % 2) scatter<sizeof(E), 1>(&x[0], places, 0);
  for (size_t row = radix.size % 2; row < radix.size; row += Radix::rowsAtOnce) {
    scatter<sizeof(E), Radix::rowsAtOnce>(&x[row], places, row * sizeof(E));
  }
}

}  // namespace q3::dft
