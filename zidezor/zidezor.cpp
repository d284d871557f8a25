#include "zidezor.h"

#include <cpuid.h>
#include <pmmintrin.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>

namespace {

constexpr size_t blockAlignment = 64;

/// CPUID traps to the hypervisor in a virtual machine, so each question is asked once. Threads that race store the
/// same answer.
template <int (*ask)()>
int remembered() {
  static constinit std::atomic<int> memory = -1;
  int answer = memory.load(std::memory_order_relaxed);
  if (answer < 0) memory.store(answer = ask(), std::memory_order_relaxed);
  return answer;
}

/// Processors describe their caches in one of two leaves, in the same format, one cache to a subleaf. Some virtual
/// machines hide both and leave only the older summary of levels 2 and 3.
int largestCache() {
  constexpr unsigned maxCaches = 16;
  unsigned a, b, c, d;
  uint64_t largest = 0;
  for (unsigned leaf : {4u, 0x8000001Du}) {
    for (unsigned cache = 0; cache < maxCaches && __get_cpuid_count(leaf, cache, &a, &b, &c, &d) && (a & 31); ++cache) {
      const uint64_t ways = (b >> 22) + 1, partitions = (b >> 12 & 1023) + 1, line = (b & 4095) + 1, sets = c + 1;
      largest = std::max(largest, ways * partitions * line * sets);
    }
  }
  if (largest == 0 && __get_cpuid(0x80000006, &a, &b, &c, &d)) {
    largest = std::max(uint64_t{c >> 16} << 10, uint64_t{d >> 18} << 19);
  }
  return int(std::min<uint64_t>(largest, INT_MAX));
}

int features() {
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_F16C) ? ZepFeatureHalfConversion : 0;
}

}  // namespace

void* zepMalloc(int size) { return zepMalloc_L(size); }

void* zepMalloc_L(int64_t size) {
  void* block;
  return size > 0 && posix_memalign(&block, blockAlignment, size) == 0 ? block : nullptr;
}

void zepFree(void* block) { std::free(block); }

void* zepAlignPtr(void* pointer, int alignment) {
  return static_cast<char*>(pointer) + (-reinterpret_cast<uintptr_t>(pointer) & (uintptr_t(alignment) - 1));
}

int zepGetMaxCacheSizeB(int* size) {
  const int largest = remembered<largestCache>();
  if (!size || largest == 0) return -1;
  *size = largest;
  return 0;
}

int ownGetFeature(uint64_t mask) { return (remembered<features>() & mask) == mask; }

int zepSetFlushToZero(int on) {
  _MM_SET_FLUSH_ZERO_MODE(on ? _MM_FLUSH_ZERO_ON : _MM_FLUSH_ZERO_OFF);
  return 0;
}

int zepSetDenormAreZeros(int on) {
  _MM_SET_DENORMALS_ZERO_MODE(on ? _MM_DENORMALS_ZERO_ON : _MM_DENORMALS_ZERO_OFF);
  return 0;
}
