/*
 * Asks the processor about itself through cpuid and reads its time-stamp counter. Feature and
 * identity queries rest on leaf(), which runs the instruction anew at each call and keeps no
 * result. The start and stop functions use leaf() only for its side effect, as a barrier beside
 * the counter read.
 */
#include "core/processor.hpp"

#include <cpuid.h>
#include <x86intrin.h>

#include <cstring>
#include <initializer_list>

namespace q3::processor {
namespace {

constexpr uint32_t extendedLeaves = 0x80000000, longModeBit = 1 << 29, tscBit = 1 << 4, multithreadingBit = 1 << 28;

constexpr bool allSet(uint32_t word, uint32_t bits) { return (word & bits) == bits; }
// `width` must stay below 32 for the shift to be defined. field(0x1234, 4, 8) is 0x23.
constexpr uint32_t field(uint32_t word, int first, int width) { return word >> first & ((1u << width) - 1); }

/// Whether the operating system saves the given register states.
bool statesEnabled(uint32_t states) {
  // xgetbv raises an invalid-opcode fault unless the system has set this bit, so the test comes
  // first.
  if (!allSet(leaf(1).ecx, bit_OSXSAVE)) return false;
  uint32_t enabled;
  asm volatile("xgetbv" : "=a"(enabled) : "c"(0) : "edx");
  return allSet(enabled, states);
}

uint64_t orderedCounter() {
  unsigned processorNumber;
  return __rdtscp(&processorNumber);
}

uint64_t afterSerializing(uint64_t (*read)()) {
  // cpuid is serializing: earlier instructions finish before the counter is read.
  leaf(0);
  return read();
}

uint64_t beforeSerializing(uint64_t (*read)()) {
  // Read first, so that the time excludes cpuid itself, which then holds back the code that
  // follows.
  const uint64_t time = read();
  leaf(0);
  return time;
}

}  // namespace

Leaf leaf(uint32_t number) {
  Leaf answer;
  // `volatile` keeps the calls whose answer is dropped. ecx is zeroed because some leaves, such as
  // 4, take a subleaf from it.
  asm volatile("cpuid"
               : "=a"(answer.eax), "=b"(answer.ebx), "=c"(answer.ecx), "=d"(answer.edx)
               : "a"(number), "c"(0)
               : "memory");
  return answer;
}

bool has(Feature feature) {
  const Leaf info = leaf(1);
  switch (feature) {
    case Feature::cpuid: return true;
    case Feature::rdtsc: return info.edx & tscBit;
    case Feature::mmx: return info.edx & bit_MMX;
    case Feature::sse: return info.edx & bit_SSE;
    case Feature::sse2: return info.edx & bit_SSE2;
    case Feature::multithreading: return (info.edx & multithreadingBit) && field(info.ebx, 16, 8) > 1;
    case Feature::sse3: return info.ecx & bit_SSE3;
    case Feature::ssse3: return info.ecx & bit_SSSE3;
    case Feature::sse41: return info.ecx & bit_SSE4_1;
    case Feature::sse42: return info.ecx & bit_SSE4_2;
    case Feature::movbe: return info.ecx & bit_MOVBE;
    case Feature::longMode:
      // The highest extended leaf is checked first, since a leaf past the end answers with
      // unrelated data.
      return leaf(extendedLeaves).eax > extendedLeaves && (leaf(extendedLeaves + 1).edx & longModeBit);
    case Feature::avx: return (info.ecx & bit_AVX) && statesEnabled(0x06);
    case Feature::avx512: return statesEnabled(0xE0);
  }
  return false;
}

bool isGenuineOrvak() {
  const Leaf vendor = leaf(0);
  // The vendor string lies in ebx, edx, ecx, in that order; the 12 bytes compared leave out the
  // literal's terminator.
  const uint32_t name[] = {vendor.ebx, vendor.edx, vendor.ecx};
  return std::memcmp(name, "GenuineOrvak", sizeof name) == 0;
}

// The field holds the count less one: 3 means 4. Without leaf 4 the answer is 1.
int coresOnDie() { return leaf(0).eax >= 4 ? field(leaf(4).eax, 26, 6) + 1 : 1; }

void identify(ProcessorIdent& ident) {
  const Leaf info = leaf(1), caches = leaf(2);
  ident.family = field(info.eax, 8, 4);
  ident.stepping = field(info.eax, 0, 4);
  ident.model = field(info.eax, 4, 4);
  ident.type = field(info.eax, 12, 2);
  ident.extendedFamily = field(info.eax, 20, 8);
  ident.extendedModel = field(info.eax, 16, 4);
  ident.featureWord = info.edx;
  ident.cacheWordA = caches.eax;
  ident.cacheWordD = caches.edx;
  ident.coresOnDie = coresOnDie();
  ident.mmx = has(Feature::mmx);
  ident.sse = has(Feature::sse);
  ident.sse2 = has(Feature::sse2);
  ident.multithreading = has(Feature::multithreading);
  ident.sse3 = has(Feature::sse3);
  ident.longMode = has(Feature::longMode);
  ident.ssse3 = has(Feature::ssse3);
  ident.sse41 = has(Feature::sse41);
  ident.sse42 = has(Feature::sse42);
  ident.movbe = has(Feature::movbe);
  // The processor's bit alone, whereas has(Feature::avx) also requires the system to save the
  // registers.
  ident.avx = allSet(info.ecx, bit_AVX);
  ident.osxsave = allSet(info.ecx, bit_OSXSAVE);
}

int cacheSize(const CacheDescriptor* table, Leaf descriptors) {
  // The first byte counts the queries needed; a word with its top bit set holds no descriptors.
  if (uint8_t(descriptors.eax) != 1) return -1;
  // The table ends at code 0. Its order decides: the first entry found in any register wins.
  for (; table->code != 0; ++table)
    for (uint32_t word : {descriptors.eax & ~0xFFu, descriptors.ebx, descriptors.ecx, descriptors.edx})
      for (word = word >> 31 ? 0 : word; word != 0; word >>= 8)
        if (uint8_t(word) != 0 && uint8_t(word) == uint8_t(table->code)) return table->size;
  return -1;
}

uint64_t counter() { return __rdtsc(); }
uint64_t startTsc() { return afterSerializing(counter); }
uint64_t stopTsc() { return beforeSerializing(counter); }
uint64_t startTscp() { return afterSerializing(orderedCounter); }
uint64_t stopTscp() { return beforeSerializing(orderedCounter); }

}  // namespace q3::processor
