#include "core/memory.hpp"

#include "zidezor.h"

namespace q3 {
namespace {

using Bytes = Vec<uint8_t>;

/// Long fills and copies store a block at each end wherever it falls, and aligned blocks between them.
constexpr size_t block = 4 * vectorBytes, cacheLine = 64, page = 4096;
using Block = Halves<Halves<Bytes>>;

enum class Stores { cached, nonTemporal };
enum class Direction { upward, downward };

template <Stores stores>
Q3_INLINE void storeAligned(uint8_t* to, Block v) {
  if constexpr (stores == Stores::cached) return store(to, v);
  auto* vector = reinterpret_cast<__m256i*>(to);
  for (Bytes part : {v.low.low, v.low.high, v.high.low, v.high.high}) _mm256_stream_si256(vector++, raw(part));
}

uintptr_t address(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

/// The size of the largest cache, or more than any array when it is unknown.
size_t cacheSize() {
  int size = 0;
  return zepGetMaxCacheSizeB(&size) == 0 && size > 0 ? size : maxOf<size_t>;
}

/// Runs the string instructions of `strings` upward. A caller may have left the direction flag set: it finds the
/// flag as it was.
template <class Strings>
Q3_INLINE void upward(Strings strings) {
  constexpr uint64_t directionFlag = 1 << 10;
  const bool downward = __builtin_ia32_readeflags_u64() & directionFlag;
  if (downward) asm volatile("cld" ::: "memory");
  strings();
  if (downward) asm volatile("std" ::: "memory");
}

/// `pattern` rotated to begin `offset` bytes into it. `period`, a power of two, is the length of its repeat: an
/// offset of whole periods leaves it as it is, and needs no shuffle.
Q3_INLINE Bytes rotated(Bytes pattern, size_t period, size_t offset) {
  if ((offset & (period - 1)) == 0) return pattern;
  return as<uint8_t>(_mm256_shuffle_epi8(raw(pattern), raw(laneIndices<Bytes> + uint8_t(offset % 16))));
}

/// Both ends first, then the aligned blocks between them from the last line that the first block reaches into: a fill
/// of whole blocks from the start of a line writes each byte once.
template <Stores stores>
Q3_INLINE void fillBlocks(Bytes pattern, size_t period, uint8_t* dst, size_t count) {
  const Block ends{{pattern, pattern}, {pattern, pattern}};
  store(dst, ends);
  store(dst + count - block, ends);
  const size_t first = block - address(dst) % cacheLine;
  const Bytes inner = rotated(pattern, period, first);
  // Pointers, not indices, so that each store takes a simple address.
  for (uint8_t *at = dst + first, *end = dst + count - block; at < end; at += block)
    storeAligned<stores>(at, {{inner, inner}, {inner, inner}});
}

/// The string store writes whole cache lines without reading them first, which pays beyond the inner caches.
/// It takes 16 bytes of the pattern, which leaves its callers without a frame for a 32-byte argument.
[[gnu::noinline]] void fillLarge(Vec<uint8_t, 16> sixteen, size_t period, uint8_t* dst, size_t count) {
  const Bytes pattern = join(sixteen, sixteen);
  const auto words = as<uint64_t>(pattern);
  if (count > 2 << 20 && count > cacheSize()) {
    fillBlocks<Stores::nonTemporal>(pattern, period, dst, count);
    _mm_sfence();
  } else if (words[0] == words[1]) {
    store(dst + count - vectorBytes, pattern);
    count /= sizeof words[0];
    upward([&] { asm volatile("rep stosq" : "+D"(dst), "+c"(count) : "a"(words[0]) : "memory"); });
  } else {
    fillBlocks<Stores::cached>(pattern, period, dst, count);
  }
}

/// Stores the first `bytes` bytes of the pattern, or the pattern twice for half a block.
template <size_t bytes>
Q3_INLINE void storeLeading(uint8_t* to, Bytes pattern) {
  if constexpr (bytes == block / 2) store(to, Halves<Bytes>{pattern, pattern});
  else if constexpr (bytes == vectorBytes) store(to, pattern);
  else if constexpr (bytes == vectorBytes / 2) store(to, half<0>(pattern));
  else write(reinterpret_cast<UInt<bytes>*>(to), as<UInt<bytes>>(pattern)[0]);
}

/// Fewer than 2 * `piece` bytes, as one piece at each end. Both pieces begin at a whole period of the pattern, since
/// the period divides 16 and `count`.
template <size_t piece>
Q3_INLINE void fillFew(Bytes pattern, uint8_t* dst, size_t count) {
  if (count >= piece) {
    storeLeading<piece>(dst, pattern);
    storeLeading<piece>(dst + count - piece, pattern);
  } else if constexpr (piece > 1) {
    fillFew<piece / 2>(pattern, dst, count);
  }
}

/// Fills of any length. The pattern's period divides `count`.
Q3_INLINE void fill(Bytes pattern, size_t period, uint8_t* dst, size_t count) {
  if (count < block) return fillFew<block / 2>(pattern, dst, count);
  if (count >= 1 << 20) return fillLarge(half<0>(pattern), period, dst, count);
  fillBlocks<Stores::cached>(pattern, period, dst, count);
}

/// The zero fills of string stores or of 1 MiB and more. One call for them all leaves the shorter fills without a
/// frame.
[[gnu::noinline]] void clearLarge(uint8_t* dst, size_t count, size_t stringThreshold) {
  if (count <= stringThreshold) return fillLarge(Vec<uint8_t, 16>{}, 1, dst, count);
  upward([&] { asm volatile("rep stosb" : "+D"(dst), "+c"(count) : "a"(0) : "memory"); });
}

Q3_INLINE void clear(uint8_t* dst, size_t count, size_t stringThreshold) {
  if (count < 1 << 20 && count <= stringThreshold) return fill(Bytes{}, 1, dst, count);
  clearLarge(dst, count, stringThreshold);
}

/// The ends are read first and written last, so that only the blocks between them depend on the direction. The loops
/// step pointers, so that each store takes a simple address.
template <Direction direction, Stores stores = Stores::cached>
Q3_INLINE void moveBlocks(const uint8_t* src, uint8_t* dst, size_t count) {
  if constexpr (direction == Direction::upward) {
    const auto front = load<block>(src);
    const auto back = load<block>(src + count - block);
    const size_t first = block - address(dst) % cacheLine;
    const uint8_t* from = src + first;
    for (uint8_t *to = dst + first, *end = dst + count - block; to < end; to += block, from += block)
      storeAligned<stores>(to, load<block>(from));
    store(dst + count - block, back);
    store(dst, front);
  } else {
    const auto front = load<block>(src);
    const auto back = load<cacheLine>(src + count - cacheLine);
    const size_t last = count - 1 - address(dst + count - 1) % cacheLine;
    const uint8_t* from = src + last;
    for (uint8_t* to = dst + last; to > dst + block; to -= block, from -= block)
      storeAligned<stores>(to - block, load<block>(from - block));
    store(dst, front);
    store(dst + count - cacheLine, back);
  }
}

/// A load waits for an earlier store to the same offset in another page. Copying upward meets that all the time when
/// dst lies just past src in its page.
bool storesShadowLoads(const void* src, const void* dst) { return (address(dst) - address(src)) % page < 160; }

/// For ranges that do not overlap.
[[gnu::noinline]] void copyLarge(const uint8_t* src, uint8_t* dst, size_t count) {
  if (count > 4 << 20 && count >= cacheSize() / 2) {
    moveBlocks<Direction::upward, Stores::nonTemporal>(src, dst, count);
    _mm_sfence();
  } else if (storesShadowLoads(src, dst) && (address(dst) - address(src)) % cacheLine != 0) {
    // The string move is spared the wait only when it can take whole cache lines.
    moveBlocks<Direction::downward>(src, dst, count);
  } else {
    upward([&] { asm volatile("rep movsb" : "+S"(src), "+D"(dst), "+c"(count) : : "memory"); });
  }
}

}  // namespace

void fillBytes(Vec<uint8_t, 16> pattern, size_t period, void* dst, size_t count) {
  fill(join(pattern, pattern), period, static_cast<uint8_t*>(dst), count);
}

void zeroBytes(void* dst, size_t count, size_t stringThreshold) {
  clear(static_cast<uint8_t*>(dst), count, stringThreshold);
}

void moveBytes(const void* from, void* to, size_t count) {
  if (count <= 2 * block) return moveFewBytes<2 * block>(from, to, count);
  const auto* src = static_cast<const uint8_t*>(from);
  auto* dst = static_cast<uint8_t*>(to);
  const bool dstInSrc = address(dst) - address(src) < count, srcInDst = address(src) - address(dst) < count;
  if (count >= 32 << 10 && !dstInSrc && !srcInDst) return copyLarge(src, dst, count);
  if (dstInSrc || (!srcInDst && storesShadowLoads(src, dst))) moveBlocks<Direction::downward>(src, dst, count);
  else moveBlocks<Direction::upward>(src, dst, count);
}

template <size_t bytes>
ZepsStatus checkedFillBytes(Vec<uint8_t, 16> pattern, void* dst, int len) {
  if (auto error = check(len, dst)) return error;
  fill(join(pattern, pattern), bytes, static_cast<uint8_t*>(dst), len * bytes);
  return StatusOk;
}

template <size_t bytes>
ZepsStatus checkedZeroBytes(void* dst, int len) {
  if (auto error = check(len, dst)) return error;
  clear(static_cast<uint8_t*>(dst), len * bytes, stringThreshold(bytes));
  return StatusOk;
}

template ZepsStatus checkedFillBytes<1>(Vec<uint8_t, 16>, void*, int);
template ZepsStatus checkedFillBytes<2>(Vec<uint8_t, 16>, void*, int);
template ZepsStatus checkedFillBytes<4>(Vec<uint8_t, 16>, void*, int);
template ZepsStatus checkedFillBytes<8>(Vec<uint8_t, 16>, void*, int);
template ZepsStatus checkedFillBytes<16>(Vec<uint8_t, 16>, void*, int);
template ZepsStatus checkedZeroBytes<1>(void*, int);
template ZepsStatus checkedZeroBytes<2>(void*, int);
template ZepsStatus checkedZeroBytes<4>(void*, int);
template ZepsStatus checkedZeroBytes<8>(void*, int);
template ZepsStatus checkedZeroBytes<16>(void*, int);

}  // namespace q3
