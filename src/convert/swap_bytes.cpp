/*
 * Reverses the bytes within each element by permuting whole registers, with one index rule for all
 * element widths.
 */
#include "convert/convert.hpp"

namespace q3 {

template <IntegerElement T>
void swapBytes(const T* src, T* dst, size_t len) {
  constexpr size_t lanes = conversionStep<T, T>, laneBytes = vectorBytes / lanes;
  const auto reversed = [](auto x) {
    return permute(as<uint8_t>(x), [](size_t i) {
      const size_t byte = i % laneBytes;
      // For UInt24, bytes 0 1 2 of a 4-byte lane come from 2 1 0; byte 3, which store() drops,
      // stays put.
      return byte < sizeof(T) ? i - byte + (sizeof(T) - 1 - byte) : i;
    });
  };
  map<lanes>([=](auto x) { return (decltype(x))reversed(x); }, dst, len, src);
}

template void swapBytes(const uint16_t*, uint16_t*, size_t);
template void swapBytes(const UInt24*, UInt24*, size_t);
template void swapBytes(const uint32_t*, uint32_t*, size_t);
template void swapBytes(const uint64_t*, uint64_t*, size_t);

}  // namespace q3
