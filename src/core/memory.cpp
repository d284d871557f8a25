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

size_t toNextCacheLine(const void* pointer) { return cacheLine - address(pointer) % cacheLine; }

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

template <Stores stores>
Q3_INLINE void fillBlocks(Bytes pattern, uint8_t* dst, size_t count) {
  const size_t head = toNextCacheLine(dst);
  // An aligned block can begin in the middle of an element.
  const Bytes rotated = as<uint8_t>(_mm256_shuffle_epi8(raw(pattern), raw(laneIndices<Bytes> + uint8_t(head))));
  store(dst, Halves<Bytes>{pattern, pattern});
  for (size_t i = head; i < count - block; i += block)
    storeAligned<stores>(dst + i, {{rotated, rotated}, {rotated, rotated}});
  store(dst + count - block, Block{{pattern, pattern}, {pattern, pattern}});
}

/// The string store writes whole cache lines without reading them first, which pays beyond the inner caches.
[[gnu::noinline]] void fillLarge(Bytes pattern, uint8_t* dst, size_t count) {
  const auto words = as<uint64_t>(pattern);
  if (count > 2 << 20 && count > cacheSize()) {
    fillBlocks<Stores::nonTemporal>(pattern, dst, count);
    _mm_sfence();
  } else if (words[0] == words[1]) {
    store(dst + count - vectorBytes, pattern);
    count /= sizeof words[0];
    upward([&] { asm volatile("rep stosq" : "+D"(dst), "+c"(count) : "a"(words[0]) : "memory"); });
  } else {
    fillBlocks<Stores::cached>(pattern, dst, count);
  }
}

/// The ends are read first and written last, so that only the blocks between them depend on the direction.
template <Direction direction, Stores stores = Stores::cached>
Q3_INLINE void moveBlocks(const uint8_t* src, uint8_t* dst, size_t count) {
  if constexpr (direction == Direction::upward) {
    const auto front = load<cacheLine>(src);
    const auto back = load<block>(src + count - block);
    for (size_t i = toNextCacheLine(dst); i < count - block; i += block)
      storeAligned<stores>(dst + i, load<block>(src + i));
    store(dst + count - block, back);
    store(dst, front);
  } else {
    const auto front = load<block>(src);
    const auto back = load<cacheLine>(src + count - cacheLine);
    for (size_t end = count - 1 - address(dst + count - 1) % cacheLine; end > block; end -= block) {
      storeAligned<stores>(dst + end - block, load<block>(src + end - block));
    }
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

void fillBytes(Vec<uint8_t, 16> sixteen, void* dst, size_t count) {
  const Bytes pattern = join(sixteen, sixteen);
  auto* bytes = static_cast<uint8_t*>(dst);
  if (count < block) return map([=] { return pattern; }, bytes, count);
  if (count >= 1 << 20) return fillLarge(pattern, bytes, count);
  fillBlocks<Stores::cached>(pattern, bytes, count);
}

void zeroBytes(void* dst, size_t count, size_t stringThreshold) {
  if (count <= stringThreshold) return fillBytes(Vec<uint8_t, 16>{}, dst, count);
  upward([&] { asm volatile("rep stosb" : "+D"(dst), "+c"(count) : "a"(0) : "memory"); });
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

}  // namespace q3
