// Objects in caller memory.
#pragma once

#include <algorithm>

#include "simd/element.hpp"

namespace q3 {

/// The first multiple of `alignment`, a power of two, at or above n.
constexpr int64_t alignUp(int64_t n, int64_t alignment) { return (n + alignment - 1) & -alignment; }

template <class T>
T* alignUp(T* pointer, size_t alignment) {
  return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(pointer) + alignment - 1) & -alignment);
}

/// Whether a size query can report this many bytes.
constexpr bool fitsInt(int64_t bytes) { return bytes <= maxOf<int>; }

/// Carves aligned pieces out of a caller's block. Without a block it only measures, so one function can describe an
/// object's memory to both its size query and its Init.
class Arena {
 public:
  /// The pieces start at the block's first multiple of `alignment`.
  explicit Arena(void* block = nullptr, size_t alignment = 64)
      : start_(alignUp(static_cast<uint8_t*>(block), alignment)), alignment_(alignment) {}

  /// Room for `count` >= 0 elements, rounded up to the alignment. Null when measuring.
  template <class T>
  T* take(int64_t count = 1) {
    uint8_t* piece = start_ ? start_ + used_ : nullptr;
    used_ = alignUp(int64_t(std::min<Int128>(used_ + Int128{count} * int64_t{sizeof(T)}, tooLarge)), alignment_);
    return reinterpret_cast<T*>(piece);
  }

  bool measuring() const { return !start_; }

  /// The bytes of all pieces so far. The sum never wraps: it stops at a size that no query accepts.
  int64_t used() const { return used_; }

  /// The bytes that a block at any address needs.
  int64_t required() const { return used_ + alignment_; }

 private:
  static constexpr int64_t tooLarge = int64_t{1} << 60;

  uint8_t* start_;
  int64_t alignment_;
  int64_t used_ = 0;
};

}  // namespace q3
