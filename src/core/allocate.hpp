#pragma once

#include "simd/element.hpp"
#include "zidezor.h"

namespace q3 {

/// len elements, or null unless their byte count is positive and fits the type of len.
template <class T, std::signed_integral Length>
T* allocate(Length len) {
  constexpr Length size = sizeof(T);
  if (len < 1 || len > maxOf<Length> / size) return nullptr;
  if constexpr (std::same_as<Length, int>) return static_cast<T*>(zepMalloc(len * size));
  else return static_cast<T*>(zepMalloc_L(len * size));
}

}  // namespace q3
