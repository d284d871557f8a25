/*
 * Gives each supported pairing of a bit operation and an element type its own plain function, and
 * leaves the work to templates in q3. The two bit-string copies go to copyBits, which takes a bit
 * order as its template argument; the others go to bitwise, bitwiseC, complement or shiftC, with a
 * standard function object or a shift direction where one is needed. Element types are deduced
 * from the pointers, so a wrapper's signature selects the instantiation. The _I forms name one
 * buffer as both an input and the output. Nothing is checked or stored here: the status returned
 * is the template's own.
 */
#include "core/bit_copy.hpp"
#include "core/logic.hpp"
#include "core/shift.hpp"
#include "zeps/core.h"

using q3::BitOrder;
using q3::Shift;

// Offsets and len count bits, and bit 0 of a byte is its highest. With srcBitOffset 2,
// dstBitOffset 0 and len 3, the source byte 1011 0100 supplies 110, which mergeBits puts into the
// top three bits of dst; the other five keep their values. A null pointer is reported first, then
// a len below 1, then a negative offset, the last two both as StatusBadLength.
ZepsStatus zepsCopyLE_1u(const uint8_t* src, int srcBitOffset, uint8_t* dst, int dstBitOffset, int len) {
  // LE goes with highFirst and BE with lowFirst, so take the bit order from the template argument
  // rather than from the suffix.
  return q3::copyBits<BitOrder::highFirst>(src, srcBitOffset, dst, dstBitOffset, len);
}
// Bit 0 is the lowest here: offsets 2 and 0 with len 3 take 101 from 1011 0100 into the low three
// bits of dst. A run that starts inside a destination byte is split: with dstBitOffset 6 and len
// 12, two bits complete the first byte, one whole byte follows, and two bits go into the third,
// whose other bits stay.
ZepsStatus zepsCopyBE_1u(const uint8_t* src, int srcBitOffset, uint8_t* dst, int dstBitOffset, int len) {
  return q3::copyBits<BitOrder::lowFirst>(src, srcBitOffset, dst, dstBitOffset, len);
}

// std::bit_and<> takes its operand types at the call, so the same template argument serves the 8-,
// 16- and 32-bit versions.
ZepsStatus zepsAnd_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len) {
  return q3::bitwise<std::bit_and<>>(src1, src2, dst, len);
}
// srcDst is both the second operand and the destination, so bitwise has to stay correct when an
// input and dst are the same pointer. The operand order does not affect the result, as AND, OR and
// XOR are commutative; an operation that is not would need its order settled here.
ZepsStatus zepsAnd_8u_I(const uint8_t* src, uint8_t* srcDst, int len) {
  return q3::bitwise<std::bit_and<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsAnd_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) {
  return q3::bitwise<std::bit_and<>>(src1, src2, dst, len);
}
ZepsStatus zepsAnd_16u_I(const uint16_t* src, uint16_t* srcDst, int len) {
  return q3::bitwise<std::bit_and<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsAnd_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) {
  return q3::bitwise<std::bit_and<>>(src1, src2, dst, len);
}
ZepsStatus zepsAnd_32u_I(const uint32_t* src, uint32_t* srcDst, int len) {
  return q3::bitwise<std::bit_and<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsOr_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len) {
  return q3::bitwise<std::bit_or<>>(src1, src2, dst, len);
}
ZepsStatus zepsOr_8u_I(const uint8_t* src, uint8_t* srcDst, int len) {
  return q3::bitwise<std::bit_or<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsOr_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) {
  return q3::bitwise<std::bit_or<>>(src1, src2, dst, len);
}
ZepsStatus zepsOr_16u_I(const uint16_t* src, uint16_t* srcDst, int len) {
  return q3::bitwise<std::bit_or<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsOr_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) {
  return q3::bitwise<std::bit_or<>>(src1, src2, dst, len);
}
ZepsStatus zepsOr_32u_I(const uint32_t* src, uint32_t* srcDst, int len) {
  return q3::bitwise<std::bit_or<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsXor_8u(const uint8_t* src1, const uint8_t* src2, uint8_t* dst, int len) {
  return q3::bitwise<std::bit_xor<>>(src1, src2, dst, len);
}
// With src equal to srcDst, XOR clears the buffer, as x ^ x is 0, whereas AND and OR leave it as
// it was.
ZepsStatus zepsXor_8u_I(const uint8_t* src, uint8_t* srcDst, int len) {
  return q3::bitwise<std::bit_xor<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsXor_16u(const uint16_t* src1, const uint16_t* src2, uint16_t* dst, int len) {
  return q3::bitwise<std::bit_xor<>>(src1, src2, dst, len);
}
ZepsStatus zepsXor_16u_I(const uint16_t* src, uint16_t* srcDst, int len) {
  return q3::bitwise<std::bit_xor<>>(src, srcDst, srcDst, len);
}
ZepsStatus zepsXor_32u(const uint32_t* src1, const uint32_t* src2, uint32_t* dst, int len) {
  return q3::bitwise<std::bit_xor<>>(src1, src2, dst, len);
}
ZepsStatus zepsXor_32u_I(const uint32_t* src, uint32_t* srcDst, int len) {
  return q3::bitwise<std::bit_xor<>>(src, srcDst, srcDst, len);
}

// A wider argument is narrowed to the element type at the call, before the template sees it: 0x10F
// arrives as 0x0F. With that mask 0xB4 becomes 0x04.
ZepsStatus zepsAndC_8u(const uint8_t* src, uint8_t value, uint8_t* dst, int len) {
  return q3::bitwiseC<std::bit_and<>>(src, value, dst, len);
}
// The in-place signature puts value before the buffer, while bitwiseC takes source, value,
// destination; hence the rearranged call with srcDst in both buffer positions.
ZepsStatus zepsAndC_8u_I(uint8_t value, uint8_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_and<>>(srcDst, value, srcDst, len);
}
// The mask applies to whole elements, so on little-endian x86 the value 0x00FF keeps the byte at
// the lower address of each pair.
ZepsStatus zepsAndC_16u(const uint16_t* src, uint16_t value, uint16_t* dst, int len) {
  return q3::bitwiseC<std::bit_and<>>(src, value, dst, len);
}
ZepsStatus zepsAndC_16u_I(uint16_t value, uint16_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_and<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsAndC_32u(const uint32_t* src, uint32_t value, uint32_t* dst, int len) {
  return q3::bitwiseC<std::bit_and<>>(src, value, dst, len);
}
ZepsStatus zepsAndC_32u_I(uint32_t value, uint32_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_and<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsOrC_8u(const uint8_t* src, uint8_t value, uint8_t* dst, int len) {
  return q3::bitwiseC<std::bit_or<>>(src, value, dst, len);
}
ZepsStatus zepsOrC_8u_I(uint8_t value, uint8_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_or<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsOrC_16u(const uint16_t* src, uint16_t value, uint16_t* dst, int len) {
  return q3::bitwiseC<std::bit_or<>>(src, value, dst, len);
}
ZepsStatus zepsOrC_16u_I(uint16_t value, uint16_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_or<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsOrC_32u(const uint32_t* src, uint32_t value, uint32_t* dst, int len) {
  return q3::bitwiseC<std::bit_or<>>(src, value, dst, len);
}
ZepsStatus zepsOrC_32u_I(uint32_t value, uint32_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_or<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsXorC_8u(const uint8_t* src, uint8_t value, uint8_t* dst, int len) {
  return q3::bitwiseC<std::bit_xor<>>(src, value, dst, len);
}
// Applying the same value twice restores the data: with 0x0F, 0xB4 becomes 0xBB and then 0xB4
// again.
ZepsStatus zepsXorC_8u_I(uint8_t value, uint8_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_xor<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsXorC_16u(const uint16_t* src, uint16_t value, uint16_t* dst, int len) {
  return q3::bitwiseC<std::bit_xor<>>(src, value, dst, len);
}
ZepsStatus zepsXorC_16u_I(uint16_t value, uint16_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_xor<>>(srcDst, value, srcDst, len);
}
ZepsStatus zepsXorC_32u(const uint32_t* src, uint32_t value, uint32_t* dst, int len) {
  return q3::bitwiseC<std::bit_xor<>>(src, value, dst, len);
}
ZepsStatus zepsXorC_32u_I(uint32_t value, uint32_t* srcDst, int len) {
  return q3::bitwiseC<std::bit_xor<>>(srcDst, value, srcDst, len);
}

ZepsStatus zepsNot_8u(const uint8_t* src, uint8_t* dst, int len) { return q3::complement(src, dst, len); }
ZepsStatus zepsNot_8u_I(uint8_t* srcDst, int len) { return q3::complement(srcDst, srcDst, len); }
ZepsStatus zepsNot_16u(const uint16_t* src, uint16_t* dst, int len) { return q3::complement(src, dst, len); }
ZepsStatus zepsNot_16u_I(uint16_t* srcDst, int len) { return q3::complement(srcDst, srcDst, len); }
ZepsStatus zepsNot_32u(const uint32_t* src, uint32_t* dst, int len) { return q3::complement(src, dst, len); }
ZepsStatus zepsNot_32u_I(uint32_t* srcDst, int len) { return q3::complement(srcDst, srcDst, len); }

// count and len are both int, so exchanging them still compiles. The direction is fixed by the
// template argument; no wrapper turns a negative count into a shift the other way.
ZepsStatus zepsLShiftC_8u(const uint8_t* src, int count, uint8_t* dst, int len) {
  return q3::shiftC<Shift::left>(src, count, dst, len);
}
ZepsStatus zepsLShiftC_8u_I(int count, uint8_t* srcDst, int len) {
  return q3::shiftC<Shift::left>(srcDst, count, srcDst, len);
}
ZepsStatus zepsLShiftC_16u(const uint16_t* src, int count, uint16_t* dst, int len) {
  return q3::shiftC<Shift::left>(src, count, dst, len);
}
ZepsStatus zepsLShiftC_16u_I(int count, uint16_t* srcDst, int len) {
  return q3::shiftC<Shift::left>(srcDst, count, srcDst, len);
}
ZepsStatus zepsLShiftC_16s(const int16_t* src, int count, int16_t* dst, int len) {
  return q3::shiftC<Shift::left>(src, count, dst, len);
}
ZepsStatus zepsLShiftC_16s_I(int count, int16_t* srcDst, int len) {
  return q3::shiftC<Shift::left>(srcDst, count, srcDst, len);
}
ZepsStatus zepsLShiftC_32s(const int32_t* src, int count, int32_t* dst, int len) {
  return q3::shiftC<Shift::left>(src, count, dst, len);
}
ZepsStatus zepsLShiftC_32s_I(int count, int32_t* srcDst, int len) {
  return q3::shiftC<Shift::left>(srcDst, count, srcDst, len);
}
ZepsStatus zepsRShiftC_8u(const uint8_t* src, int count, uint8_t* dst, int len) {
  return q3::shiftC<Shift::right>(src, count, dst, len);
}
ZepsStatus zepsRShiftC_8u_I(int count, uint8_t* srcDst, int len) {
  return q3::shiftC<Shift::right>(srcDst, count, srcDst, len);
}
ZepsStatus zepsRShiftC_16u(const uint16_t* src, int count, uint16_t* dst, int len) {
  return q3::shiftC<Shift::right>(src, count, dst, len);
}
ZepsStatus zepsRShiftC_16u_I(int count, uint16_t* srcDst, int len) {
  return q3::shiftC<Shift::right>(srcDst, count, srcDst, len);
}
// Signedness reaches shiftC only through the pointer type. In C++20 a right shift of a negative
// int16_t copies the sign bit, so -8 shifted by 1 is -4, while the same bits as uint16_t, 0xFFF8,
// give 0x7FFC. Casting a buffer to use the 16u version instead can therefore change the result.
ZepsStatus zepsRShiftC_16s(const int16_t* src, int count, int16_t* dst, int len) {
  return q3::shiftC<Shift::right>(src, count, dst, len);
}
ZepsStatus zepsRShiftC_16s_I(int count, int16_t* srcDst, int len) {
  return q3::shiftC<Shift::right>(srcDst, count, srcDst, len);
}
ZepsStatus zepsRShiftC_32s(const int32_t* src, int count, int32_t* dst, int len) {
  return q3::shiftC<Shift::right>(src, count, dst, len);
}
ZepsStatus zepsRShiftC_32s_I(int count, int32_t* srcDst, int len) {
  return q3::shiftC<Shift::right>(srcDst, count, srcDst, len);
}
