/*
 * Counts the differing bits between every pattern row and every source row and writes the counts
 * to dst as 16-bit values. patternMatch checks its arguments and picks, by row size, the widest
 * distance function whose unit fits into a row; matchAll then applies it to all pairs. The
 * distance functions read the end of a row as one full unit that may overlap the one before, so
 * that nothing past the row is read.
 */
#include "filter/corr/pattern_match.hpp"

#include <algorithm>
#include <functional>

#include "core/check.hpp"

namespace q3::corr {
namespace {

using Bytes = Vec<uint8_t>;

/// The distance of rows that hold at least one Word. The last word overlaps its neighbour and drops the shared bytes.
template <class Word>
Q3_INLINE size_t distanceByWords(const uint8_t* a, const uint8_t* b, size_t size) {
  const auto difference = [=](size_t at) {
    return uint64_t(read(reinterpret_cast<const Word*>(a + at)) ^ read(reinterpret_cast<const Word*>(b + at)));
  };
  // With 13 bytes and 8-byte words, lastAt is 5 and shared is 3: bytes 5 to 7 were counted in the
  // word at 0, and the shift by 24 bits drops them.
  const size_t lastAt = size - sizeof(Word), shared = -size % sizeof(Word);
  size_t distance = std::popcount(difference(lastAt) >> 8 * shared);
  for (size_t at = 0; at < lastAt; at += sizeof(Word)) distance += std::popcount(difference(at));
  return distance;
}

/// The set bits of each 8 bytes, looked up by nibbles.
Q3_INLINE Vec<uint64_t> countBits(Bytes bytes) {
  constexpr Bytes bitsInNibble = generateLanes<Bytes>([](size_t i) { return std::popcount(i % 16); });
  const auto lookUp = [=](Bytes v) { return as<uint8_t>(_mm256_shuffle_epi8(raw(bitsInNibble), raw(v & 15))); };
  // The 16-bit shift brings in bits of the neighbouring byte, which the mask in lookUp removes. A
  // byte's count is at most 8, so the sum cannot overflow.
  const Bytes counts = lookUp(bytes) + lookUp(as<uint8_t>(as<uint16_t>(bytes) >> 4));
  return as<uint64_t>(_mm256_sad_epu8(raw(counts), __m256i{}));
}

/// As distanceByWords, for rows that hold at least one vector.
Q3_INLINE size_t distanceByVectors(const uint8_t* a, const uint8_t* b, size_t size) {
  const size_t lastAt = size - vectorBytes;
  // With 40 bytes, lanes 0 to 23 repeat bytes 8 to 31, and only lanes 24 to 31 count.
  const Bytes unshared = as<uint8_t>(laneIndices<Bytes> >= uint8_t(-size % vectorBytes));
  Vec<uint64_t> counts = countBits((load(a + lastAt) ^ load(b + lastAt)) & unshared);
  for (size_t at = 0; at < lastAt; at += vectorBytes) counts += countBits(load(a + at) ^ load(b + at));
  return foldLanes(std::plus{}, counts);
}

template <auto distance>
void matchAll(Rows sources, Rows patterns, size_t size, uint16_t* dst) {
  for (int i = 0; i < patterns.count; ++i) {
    for (int j = 0; j < sources.count; ++j) {
      // 8192 bytes that differ in all bits give 65536, which is stored as 65535 instead of
      // wrapping to 0.
      write(dst++, uint16_t(std::min<size_t>(distance(patterns[i], sources[j], size), maxOf<uint16_t>)));
    }
  }
}

ZepsStatus checkShape(int srcLen, int patternLen, int rowSize, ZepsHint hint) {
  if (patternLen < 1 || srcLen < 1 || rowSize < 1 || rowSize > maxOf<uint16_t>) return StatusBadLength;
  return hint < 0 || hint > HintAccurate ? StatusBadArgument : StatusOk;
}

}  // namespace

ZepsStatus patternMatchBufferSize(int srcLen, int patternLen, int rowSize, ZepsHint hint, int* bufferSize) {
  if (!bufferSize) return StatusNullPointer;
  if (auto error = checkShape(srcLen, patternLen, rowSize, hint)) return error;
  write(bufferSize, 4);
  return StatusOk;
}

ZepsStatus patternMatch(Rows sources, Rows patterns, int rowSize, uint16_t* dst, ZepsHint hint, const uint8_t* buffer) {
  if (anyNull(patterns.first, sources.first, dst, buffer)) return StatusNullPointer;
  if (patterns.step < 1 || sources.step < 1) return StatusBadStep;
  if (auto error = checkShape(sources.count, patterns.count, rowSize, hint)) return error;

  // Each branch ensures that a row holds at least one unit; otherwise lastAt would wrap around.
  if (rowSize >= 32) matchAll<distanceByVectors>(sources, patterns, rowSize, dst);
  else if (rowSize >= 8) matchAll<distanceByWords<uint64_t>>(sources, patterns, rowSize, dst);
  else if (rowSize >= 4) matchAll<distanceByWords<uint32_t>>(sources, patterns, rowSize, dst);
  else matchAll<distanceByWords<uint8_t>>(sources, patterns, rowSize, dst);
  return StatusOk;
}

}  // namespace q3::corr
