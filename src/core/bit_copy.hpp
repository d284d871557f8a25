// Copies of bit strings.
#pragma once

#include "core/shift.hpp"

namespace q3 {

/// Which end of a byte holds its first bit.
enum class BitOrder { highFirst, lowFirst };

/// Copies `count` bits that end within the first destination byte. Reads src[1] only if it holds some of them.
template <BitOrder order>
void mergeBits(const uint8_t* src, int from, uint8_t* dst, int to, int count) {
  const unsigned next = from + count > 8 ? src[1] : 0, ones = (1u << count) - 1;
  constexpr bool highFirst = order == BitOrder::highFirst;
  const unsigned bits = highFirst ? (src[0] << 8 | next) >> (16 - from - count) : (next << 8 | src[0]) >> from;
  const int place = highFirst ? 8 - to - count : to;
  *dst = uint8_t((*dst & ~(ones << place)) | (bits & ones) << place);
}

/// Fills whole bytes with the string that starts at bit `from` of src.
template <BitOrder order>
void copyShiftedBytes(const uint8_t* src, int from, uint8_t* dst, size_t count) {
  if (from == 0) return copy(src, dst, count);
  constexpr bool highFirst = order == BitOrder::highFirst;
  const auto earlier = shiftBy<(highFirst ? Shift::left : Shift::right), uint8_t>(from);
  const auto later = shiftBy<(highFirst ? Shift::right : Shift::left), uint8_t>(8 - from);
  map([=](auto byte, auto next) { return earlier(byte) | later(next); }, dst, count, src, src + 1);
}

template <BitOrder order>
ZepsStatus copyBits(const uint8_t* src, int srcBitOffset, uint8_t* dst, int dstBitOffset, int len) {
  if (auto error = check(len, src, dst)) return error;
  if (srcBitOffset < 0 || dstBitOffset < 0) return StatusBadLength;
  int from = srcBitOffset % 8;
  if (const int to = dstBitOffset % 8) {
    const int head = std::min(len, 8 - to);
    mergeBits<order>(src, from, dst++, to, head);
    src += (from + head) / 8;
    from = (from + head) % 8;
    len -= head;
  }
  const int bytes = len / 8;
  copyShiftedBytes<order>(src, from, dst, bytes);
  if (len % 8) mergeBits<order>(src + bytes, from, dst + bytes, 0, len % 8);
  return StatusOk;
}

}  // namespace q3
