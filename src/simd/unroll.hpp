// Loops that are written out at compile time.
// Neither is Q3_INLINE: g++ does not carry Q3_FLATTEN through such a function to the lambdas that it calls.
#pragma once

#include <array>
#include <utility>

#include "simd/element.hpp"

namespace q3 {

/// What a body receives. It converts to size_t; take it as `<size_t i>(Index<i>)` where a constant is needed.
template <size_t i>
using Index = std::integral_constant<size_t, i>;

/// body(0), body(step), ... below `end`.
template <size_t end, size_t step = 1, class Body>
constexpr void unroll(Body body) {
  static_assert(end % step == 0);
  [&]<size_t... i>(std::index_sequence<i...>) { (body(Index<i * step>{}), ...); }
  (std::make_index_sequence<end / step>{});
}

/// {element(0), ..., element(count - 1)}
template <size_t count, class Element>
constexpr auto arrayOf(Element element) {
  return [&]<size_t... i>(std::index_sequence<i...>) {
    return std::array<decltype(element(Index<0>{})), count>{element(Index<i>{})...};
  }
  (std::make_index_sequence<count>{});
}

}  // namespace q3
