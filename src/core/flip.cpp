#include "core/flip.hpp"

namespace q3 {
namespace {

/// `width` bytes, with their units of `size` bytes in reverse order.
template <size_t size, size_t width>
Q3_INLINE auto loadReversed(const uint8_t* from) {
  constexpr size_t laneSize = std::min<size_t>(size, 8), lanesPerUnit = size / laneSize, lanes = width / laneSize;
  const auto v = load<lanes>(reinterpret_cast<const UInt<laneSize>*>(from));
  return permute(v, [](size_t i) { return i ^ (lanes - lanesPerUnit); });
}

/// Works inward from both ends and reads both before writing either, so it serves in place too. The innermost two
/// pieces may overlap; a middle shorter than one piece goes to the next smaller width.
template <size_t size, size_t width = vectorBytes>
Q3_INLINE void flipInward(const uint8_t* src, uint8_t* dst, ptrdiff_t front, ptrdiff_t back) {
#pragma GCC unroll 2
  for (; back - front >= ptrdiff_t{width}; front += width, back -= width) {
    const auto first = loadReversed<size, width>(src + front), last = loadReversed<size, width>(src + back - width);
    store(dst + front, last);
    store(dst + back - width, first);
  }
  if constexpr (width > size) {
    if (front < back) flipInward<size, width / 2>(src, dst, front, back);
  }
}

}  // namespace

template <size_t size>
void flipBytes(const void* src, void* dst, size_t count) {
  flipInward<size>(static_cast<const uint8_t*>(src), static_cast<uint8_t*>(dst), 0, count);
}

template void flipBytes<1>(const void*, void*, size_t);
template void flipBytes<2>(const void*, void*, size_t);
template void flipBytes<4>(const void*, void*, size_t);
template void flipBytes<8>(const void*, void*, size_t);
template void flipBytes<16>(const void*, void*, size_t);

}  // namespace q3
