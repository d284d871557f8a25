// The running top-K list.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "core/arena.hpp"
#include "core/memory.hpp"
#include "sort/buffer_size.hpp"
#include "sort/sort_key.hpp"

namespace q3::sort {

constexpr int radixMode = 2;

constexpr bool isTopKMode(int hint) { return hint >= 0 && hint <= radixMode; }

/// Picks a block's best elements into the buffer, then merges them into the list.
template <class T>
class TopK {
 public:
  /// A candidate holds its position in 32 bits, so longer blocks are taken in pieces.
  static constexpr int64_t longestPiece = 1 << 24;

  TopK(T* values, int64_t* indices, int64_t len, bool byBits, uint8_t* buffer)
      : values_(values), indices_(indices), len_(len), byBits_(byBits), candidates_(Arena(buffer).take<int64_t>()) {}

  void add(Strided<T> piece, int64_t pieceLen, uint64_t firstIndex) const {
    const int64_t found = select(piece, pieceLen);
    std::sort(candidates_, candidates_ + found, std::greater{});
    if (std::floating_point<T> && !byBits_ && !zeroLevel_) {
      // The zeros of a block are one level, and all of them carry the value of the first.
      const auto zero = std::find_if(candidates_, candidates_ + found, [](int64_t c) { return rankOf(c) == 0; });
      if (zero != candidates_ + found) zeroLevel_ = piece[positionOf(*zero)];
    }
    // From the back, so that every entry moves once. What would land beyond the list drops out.
    for (int64_t old = len_, fresh = found; fresh > 0;) {
      const int64_t to = old + fresh - 1, candidate = candidates_[fresh - 1];
      if (old > 0 && rank(read(values_ + old - 1)) < rankOf(candidate)) {
        --old;
        put(to, read(values_ + old), read(indices_ + old));
      } else {
        --fresh;
        const T value = rankOf(candidate) == 0 && zeroLevel_ ? *zeroLevel_ : piece[positionOf(candidate)];
        put(to, value, int64_t(firstIndex + positionOf(candidate)));
      }
    }
  }

 private:
  /// One integer that orders by rank and then by earlier position.
  static int64_t candidate(int32_t rank, uint32_t position) { return int64_t{rank} << 32 | ~position; }
  static int32_t rankOf(int64_t candidate) { return int32_t(candidate >> 32); }
  static uint32_t positionOf(int64_t candidate) { return ~uint32_t(candidate); }

  int32_t rank(T value) const {
    const auto bits = std::bit_cast<int32_t>(value);
    const bool negativeZero = std::floating_point<T> && bits == minOf<int32_t>;
    return negativeZero && !byBits_ ? 0 : comparable<T>(bits);
  }

  void put(int64_t at, T value, int64_t index) const {
    if (at < len_) write(values_ + at, value), write(indices_ + at, index);
  }

  /// Collects elements that beat a threshold. Whenever they fill the buffer, the best stay and raise the threshold,
  /// so the time is linear in the length however long the list is. Returns how many are left, in no order.
  int64_t select(Strided<T> piece, int64_t pieceLen) const {
    const int64_t keep = std::min(len_, pieceLen), room = 2 * keep + 16;
    int32_t threshold = rank(read(values_ + len_ - 1));
    int64_t found = 0;
    const auto keepBest = [&] {
      std::nth_element(candidates_, candidates_ + keep - 1, candidates_ + found, std::greater{});
      threshold = rankOf(candidates_[keep - 1]);
      found = keep;
    };
    const auto offer = [&](int64_t position) {
      const T value = piece[position];
      if (rank(value) <= threshold || (!byBits_ && value != value)) return;
      candidates_[found++] = candidate(rank(value), uint32_t(position));
      if (found == room) keepBest();
    };

    constexpr int64_t step = 32;
    int64_t i = 0;
    for (; piece.strideBytes == sizeof(T) && i + step <= pieceLen; i += step) {
      uint32_t above = 0;
      for (size_t j = 0; j < step; j += lanesOf<Vec<T>>) {
        above |= laneBits(comparable<T>(as<int32_t>(load(piece.first + i + j))) > threshold) << j;
      }
      for (; above; above &= above - 1) offer(i + std::countr_zero(above));
    }
    for (; i < pieceLen; ++i) offer(i);
    if (found > keep) keepBest();
    return found;
  }

  T* values_;
  int64_t* indices_;
  int64_t len_;
  bool byBits_;
  int64_t* candidates_;
  mutable std::optional<T> zeroLevel_;  ///< The block's first zero, once a zero is a candidate.
};

inline ZepsStatus topKBufferSize(int64_t srcLen, int64_t dstLen, ZepsDataType type, int hint, int64_t* size) {
  if (srcLen < 1) return StatusBadLength;
  if (auto error = check(dstLen, size)) return error;
  if (type != DataType32s && type != DataType32f) return StatusBadDataType;
  if (!isTopKMode(hint)) return StatusBadArgument;
  const Int128 k = std::min(srcLen, dstLen);
  return reportSize(hint == radixMode ? (srcLen + k) * 24 + 20480 : k * 24 + 768, size);
}

template <class T>
ZepsStatus topKInit(T* values, int64_t* indices, int64_t len) {
  if (auto error = check(len, values, indices)) return error;
  set(minOf<T>, values, len);
  set(-1, indices, len);
  return StatusOk;
}

template <class T>
ZepsStatus topK(const T* src, int64_t srcIndex, int64_t strideBytes, int64_t srcLen, T* values, int64_t* indices,
                int64_t dstLen, int hint, uint8_t* buffer) {
  if (auto error = check(std::min({dstLen, strideBytes, srcLen}), src, values, indices, buffer)) return error;
  if (!isTopKMode(hint)) return StatusBadArgument;
  const TopK<T> list(values, indices, dstLen, hint == radixMode, buffer);
  const Strided<T> block{src, strideBytes};
  for (int64_t i = 0; i < srcLen; i += list.longestPiece) {
    list.add({block.at(i), strideBytes}, std::min(srcLen - i, list.longestPiece), uint64_t(srcIndex) + i);
  }
  return StatusOk;
}

}  // namespace q3::sort
