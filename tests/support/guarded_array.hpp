// Arrays that notice being overrun.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "simd/element.hpp"

namespace q3::test {

/// Where a guarded block lies between its two protected pages.
struct Placement {
  static constexpr int atPageEnd = -1;

  /// Bytes from the lower page. 0 catches reads before the block; atPageEnd catches reads after it.
  int offset = atPageEnd;
};

/// Both pages, and the offsets that upset a 16-, 32- or 64-byte alignment or an element's own.
inline constexpr Placement placements[] = {{}, {0}, {1}, {8}, {20}, {48}};

/// Bytes that start dirty, between guard bytes and then protected pages. A touched page faults; a changed guard byte
/// fails the test when the block is destroyed.
class GuardedBlock {
 public:
  static constexpr uint8_t dirt = 0xA5;

  GuardedBlock(size_t bytes, Placement placement);
  GuardedBlock(const GuardedBlock&) = delete;
  ~GuardedBlock();

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

  /// Whether every byte is still dirt.
  bool untouched() const;

  /// From now on any store to the block faults.
  void makeReadOnly() const;

 private:
  uint8_t *room_, *data_;
  size_t roomSize_, size_;
  mutable bool readOnly_ = false;
};

/// A guarded block of elements. It converts to T*; where it may be misaligned, read it through values().
template <class T>
class GuardedArray {
 public:
  using value_type = T;
  using const_iterator = const T*;

  explicit GuardedArray(size_t len, Placement placement = {}) : block_(len * sizeof(T), placement) {}
  GuardedArray(const std::vector<T>& values, Placement placement = {}) : GuardedArray(values.size(), placement) {
    if (size()) std::memcpy(block_.data(), values.data(), block_.size());
  }

  T* data() const { return reinterpret_cast<T*>(block_.data()); }
  operator T*() const { return data(); }
  size_t size() const { return block_.size() / sizeof(T); }
  T* begin() const { return data(); }
  T* end() const { return data() + size(); }
  bool untouched() const { return block_.untouched(); }
  void makeReadOnly() const { block_.makeReadOnly(); }

  std::vector<T> values() const {
    std::vector<T> copy(size());
    if (size()) std::memcpy(copy.data(), block_.data(), block_.size());
    return copy;
  }

 private:
  GuardedBlock block_;
};

}  // namespace q3::test
