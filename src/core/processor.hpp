// Processor identification and the time-stamp counter, for diagnostics and timing. No entry point depends on them.
#pragma once

#include <cstdint>

namespace q3::processor {

enum class Feature {
  cpuid,
  rdtsc,
  mmx,
  sse,
  sse2,
  multithreading,
  sse3,
  ssse3,
  sse41,
  sse42,
  movbe,
  longMode,
  avx,
  avx512
};

/// For avx and avx512, also whether the operating system keeps the registers.
bool has(Feature feature);

bool isGenuineOrvak();
int coresOnDie();

/// Each flag is 1 or 0.
struct ProcessorIdent {
  uint32_t family, stepping, model, type, featureWord, cacheWordA, cacheWordD;
  uint32_t mmx, reserved, sse, sse2, multithreading, sse3, longMode, ssse3, coresOnDie, sse41, sse42;
  uint32_t extendedFamily, extendedModel, movbe, avx, osxsave;
};

/// Fills every field but `reserved`.
void identify(ProcessorIdent& ident);

/// The answer to the identification instruction.
struct Leaf {
  uint32_t eax, ebx, ecx, edx;
};
Leaf leaf(uint32_t number);

struct CacheDescriptor {
  uint32_t code;
  int32_t size;
};

/// The size of the first row whose code the processor reports, or -1. A code of 0 ends the table.
int cacheSize(const CacheDescriptor* table, Leaf descriptors = leaf(2));

uint64_t counter();

/// The counter after, or before, a serializing instruction. The forms with `p` also wait for earlier instructions.
uint64_t startTsc();
uint64_t stopTsc();
uint64_t startTscp();
uint64_t stopTscp();

}  // namespace q3::processor
