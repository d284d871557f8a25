/*
 * Offers the basic memory operations, from allocation and release to filling, copying and
 * flipping, as one plain function for each supported element type. Each wrapper passes its
 * arguments to a q3 template, which deduces the type from the pointer or, for allocation, is given
 * it explicitly. Allocators report failure with a null pointer, the buffer operations with the
 * status that their template returns. A block from any allocator here goes back through zepsFree.
 * The wrappers keep no state between calls.
 */
#include "core/allocate.hpp"
#include "core/flip.hpp"
#include "core/memory.hpp"
#include "core/version.hpp"
#include "zeps/core.h"

// The result points to the library's own object, not to a copy, so the caller must neither free
// nor modify it.
const LibraryVersion* zepsGetLibVersion() { return &q3::libraryVersion; }

// len counts elements, and allocate compares it with the largest int divided by the element size
// before it multiplies, so the byte count cannot overflow. A len of 0 or less gives null without
// reaching zepMalloc. For one-byte elements every positive int passes the check.
uint8_t* zepsMalloc_8u(int len) { return q3::allocate<uint8_t>(len); }
int8_t* zepsMalloc_8s(int len) { return q3::allocate<int8_t>(len); }
// The size is that of the whole complex struct, so len counts complex values, not their separate
// parts.
ZepsComplex8s* zepsMalloc_8sc(int len) { return q3::allocate<ZepsComplex8s>(len); }
uint16_t* zepsMalloc_16u(int len) { return q3::allocate<uint16_t>(len); }
int16_t* zepsMalloc_16s(int len) { return q3::allocate<int16_t>(len); }
ZepsComplex16s* zepsMalloc_16sc(int len) { return q3::allocate<ZepsComplex16s>(len); }
uint32_t* zepsMalloc_32u(int len) { return q3::allocate<uint32_t>(len); }
int32_t* zepsMalloc_32s(int len) { return q3::allocate<int32_t>(len); }
ZepsComplex32s* zepsMalloc_32sc(int len) { return q3::allocate<ZepsComplex32s>(len); }
float* zepsMalloc_32f(int len) { return q3::allocate<float>(len); }
ZepsComplex32f* zepsMalloc_32fc(int len) { return q3::allocate<ZepsComplex32f>(len); }
int64_t* zepsMalloc_64s(int len) { return q3::allocate<int64_t>(len); }
ZepsComplex64s* zepsMalloc_64sc(int len) { return q3::allocate<ZepsComplex64s>(len); }
// The int versions limit the bytes, not just the elements, to 2147483647. With 8-byte doubles the
// largest len that passes is 268435455; 268435456 would need 2^31 bytes and gives null, even if
// the memory is there. Larger blocks need the _L version.
double* zepsMalloc_64f(int len) { return q3::allocate<double>(len); }
ZepsComplex64f* zepsMalloc_64fc(int len) { return q3::allocate<ZepsComplex64f>(len); }
// An int64_t len makes allocate choose zepMalloc_L and raises the byte limit to that of int64_t.
// The type of len alone makes this choice, so changing the parameter to int would silently bring
// back the smaller limit.
uint8_t* zepsMalloc_8u_L(int64_t len) { return q3::allocate<uint8_t>(len); }
int8_t* zepsMalloc_8s_L(int64_t len) { return q3::allocate<int8_t>(len); }
ZepsComplex8s* zepsMalloc_8sc_L(int64_t len) { return q3::allocate<ZepsComplex8s>(len); }
uint16_t* zepsMalloc_16u_L(int64_t len) { return q3::allocate<uint16_t>(len); }
int16_t* zepsMalloc_16s_L(int64_t len) { return q3::allocate<int16_t>(len); }
ZepsComplex16s* zepsMalloc_16sc_L(int64_t len) { return q3::allocate<ZepsComplex16s>(len); }
uint32_t* zepsMalloc_32u_L(int64_t len) { return q3::allocate<uint32_t>(len); }
int32_t* zepsMalloc_32s_L(int64_t len) { return q3::allocate<int32_t>(len); }
ZepsComplex32s* zepsMalloc_32sc_L(int64_t len) { return q3::allocate<ZepsComplex32s>(len); }
float* zepsMalloc_32f_L(int64_t len) { return q3::allocate<float>(len); }
ZepsComplex32f* zepsMalloc_32fc_L(int64_t len) { return q3::allocate<ZepsComplex32f>(len); }
int64_t* zepsMalloc_64s_L(int64_t len) { return q3::allocate<int64_t>(len); }
ZepsComplex64s* zepsMalloc_64sc_L(int64_t len) { return q3::allocate<ZepsComplex64s>(len); }
// The overflow check remains at this width: for doubles the largest len that passes it is 2^60 -
// 1, although the allocation itself can fail long before that.
double* zepsMalloc_64f_L(int64_t len) { return q3::allocate<double>(len); }
ZepsComplex64f* zepsMalloc_64fc_L(int64_t len) { return q3::allocate<ZepsComplex64f>(len); }
// One function releases the blocks of both the int and the _L allocators. Those hand out the
// pointer exactly as zepMalloc or zepMalloc_L returned it, with no header or offset of their own,
// so it goes on to zepFree unchanged.
void zepsFree(void* block) { zepFree(block); }

// len is an int in this and all the following functions, while the _L allocators can return blocks
// with more elements than that. Such a block has to be processed in several calls, each with an
// advanced pointer.
ZepsStatus zepsZero_8u(uint8_t* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_16s(int16_t* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_16sc(ZepsComplex16s* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_32s(int32_t* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_32sc(ZepsComplex32s* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_32f(float* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_32fc(ZepsComplex32f* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_64s(int64_t* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_64sc(ZepsComplex64s* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_64f(double* dst, int len) { return q3::checkedZero(dst, len); }
ZepsStatus zepsZero_64fc(ZepsComplex64f* dst, int len) { return q3::checkedZero(dst, len); }

// value has the element type, so an argument of another type is converted at the call: 300 passed
// for a uint8_t arrives as 44.
ZepsStatus zepsSet_8u(uint8_t value, uint8_t* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_16s(int16_t value, int16_t* dst, int len) { return q3::checkedSet(value, dst, len); }
// The complex value is passed by value as one struct, so the fill repeats the pair and not a
// single number.
ZepsStatus zepsSet_16sc(ZepsComplex16s value, ZepsComplex16s* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_32s(int32_t value, int32_t* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_32sc(ZepsComplex32s value, ZepsComplex32s* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_32f(float value, float* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_32fc(ZepsComplex32f value, ZepsComplex32f* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_64s(int64_t value, int64_t* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_64sc(ZepsComplex64s value, ZepsComplex64s* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_64f(double value, double* dst, int len) { return q3::checkedSet(value, dst, len); }
ZepsStatus zepsSet_64fc(ZepsComplex64f value, ZepsComplex64f* dst, int len) { return q3::checkedSet(value, dst, len); }

// Zero, Set, Copy and Move cover the same element types. There is one integer type for each width,
// uint8_t for bytes and signed types above that, so a caller with uint16_t data has to cast its
// pointers.
ZepsStatus zepsCopy_8u(const uint8_t* src, uint8_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsCopy_16s(const int16_t* src, int16_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsCopy_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsCopy_32s(const int32_t* src, int32_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsCopy_32sc(const ZepsComplex32s* src, ZepsComplex32s* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsCopy_32f(const float* src, float* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsCopy_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsCopy_64s(const int64_t* src, int64_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsCopy_64sc(const ZepsComplex64s* src, ZepsComplex64s* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsCopy_64f(const double* src, double* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsCopy_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}

// Each Move calls the same checkedCopy as the Copy of its type, so the two behave alike, also when
// src and dst overlap. A change to checkedCopy that gives up support for some overlap would reach
// both families.
ZepsStatus zepsMove_8u(const uint8_t* src, uint8_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsMove_16s(const int16_t* src, int16_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsMove_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsMove_32s(const int32_t* src, int32_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsMove_32sc(const ZepsComplex32s* src, ZepsComplex32s* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsMove_32f(const float* src, float* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsMove_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsMove_64s(const int64_t* src, int64_t* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsMove_64sc(const ZepsComplex64s* src, ZepsComplex64s* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}
ZepsStatus zepsMove_64f(const double* src, double* dst, int len) { return q3::checkedCopy(src, dst, len); }
ZepsStatus zepsMove_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::checkedCopy(src, dst, len);
}

ZepsStatus zepsFlip_8u(const uint8_t* src, uint8_t* dst, int len) { return q3::checkedFlip(src, dst, len); }
// Both pointers are the same here, so checkedFlip has to work when dst equals src: an element
// written before its old value has been read would be lost.
ZepsStatus zepsFlip_8u_I(uint8_t* srcDst, int len) { return q3::checkedFlip(srcDst, srcDst, len); }
ZepsStatus zepsFlip_16u(const uint16_t* src, uint16_t* dst, int len) { return q3::checkedFlip(src, dst, len); }
ZepsStatus zepsFlip_16u_I(uint16_t* srcDst, int len) { return q3::checkedFlip(srcDst, srcDst, len); }
ZepsStatus zepsFlip_32f(const float* src, float* dst, int len) { return q3::checkedFlip(src, dst, len); }
ZepsStatus zepsFlip_32f_I(float* srcDst, int len) { return q3::checkedFlip(srcDst, srcDst, len); }
ZepsStatus zepsFlip_64f(const double* src, double* dst, int len) { return q3::checkedFlip(src, dst, len); }
ZepsStatus zepsFlip_64f_I(double* srcDst, int len) { return q3::checkedFlip(srcDst, srcDst, len); }
// The complex versions pass the struct type rather than twice as many floats, so a pair reaches
// checkedFlip as one element and len counts pairs.
ZepsStatus zepsFlip_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len) {
  return q3::checkedFlip(src, dst, len);
}
ZepsStatus zepsFlip_32fc_I(ZepsComplex32f* srcDst, int len) { return q3::checkedFlip(srcDst, srcDst, len); }
ZepsStatus zepsFlip_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int len) {
  return q3::checkedFlip(src, dst, len);
}
ZepsStatus zepsFlip_64fc_I(ZepsComplex64f* srcDst, int len) { return q3::checkedFlip(srcDst, srcDst, len); }
