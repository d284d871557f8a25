// The sample history of the wavelet bands.
#pragma once

#include "core/arena.hpp"
#include "core/memory.hpp"

namespace q3::xform {

/// The last `length` samples of a stream. Each is stored twice, `length` apart, so that they are always contiguous.
class DelayRing {
 public:
  /// Starts with zeros. The length may be 0.
  DelayRing(Arena& arena, int length) : data_(arena.take<float>(2 * length)), length_(length) {
    zero(data_, 2 * length);
  }

  size_t length() const { return length_; }
  bool valid() const { return data_ && position_ < std::max(length_, 1u); }

  /// The last `count` samples, oldest first.
  const float* newest(size_t count) const { return data_ + position_ + length_ - count; }
  const float* oldest() const { return data_ + position_; }

  void push(float x) {
    data_[position_] = data_[position_ + length_] = x;
    if (++position_ == length_) position_ = 0;
  }

  void append(const float* src, size_t count) {
    if (count < length_) {
      for (size_t i = 0; i < count; ++i) push(read(src + i));
    } else if (length_) {
      copy(src + count - length_, data_, length_);
      copy(src + count - length_, data_ + length_, length_);
      position_ = 0;
    }
  }

 private:
  float* data_;
  uint32_t length_, position_ = 0;
};

}  // namespace q3::xform
