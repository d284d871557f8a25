/*
 * Checks feature detection, the cache lookup and the time stamp counter, partly on the running
 * processor and partly on fixed register values.
 */
#include "core/processor.hpp"

#include "support/testing.hpp"

namespace q3::test {
namespace {
using namespace processor;

TEST(Processor, AgreesWithTheCompilersQueries) {
  EXPECT_EQ(has(Feature::avx512), __builtin_cpu_supports("avx512f") != 0);
  // Every processor that can run the library has these.
  for (Feature feature : {Feature::cpuid, Feature::rdtsc, Feature::mmx, Feature::sse, Feature::sse2, Feature::sse3,
                          Feature::ssse3, Feature::sse41, Feature::sse42, Feature::longMode, Feature::avx})
    EXPECT_TRUE(has(feature)) << int(feature);

  ProcessorIdent ident{};
  ident.reserved = 77;
  identify(ident);
  EXPECT_THAT((std::array{ident.mmx, ident.sse42, ident.longMode, ident.avx, ident.osxsave}), testing::Each(1));
  EXPECT_THAT(ident.family, testing::AnyOf(6, 7, 15));
  EXPECT_EQ(ident.reserved, 77);
}

TEST(Processor, FindsTheFirstReportedCache) {
  const CacheDescriptor table[] = {{0x01, 100}, {0xE4, 200}, {0x4D, 300}, {0x22, 400}, {}};
  // The low byte 01 is not looked up, and the register with its top bit set is skipped. Both 0x22
  // and 0x4D remain, and the table's order picks 0x4D.
  EXPECT_EQ(cacheSize(table, {0x00002201, 0x800000E4, 0, 0x4D000000}), 300);
  // A low byte other than 01 voids the lookup, although 0x22 is present.
  EXPECT_EQ(cacheSize(table, {0x00002202, 0, 0, 0}), -1);
  EXPECT_EQ(cacheSize(table, {0x00002301, 0, 0, 0}), -1);
}

TEST(Processor, CounterRunsForward) {
  const uint64_t times[] = {counter(), startTsc(), stopTsc(), startTscp(), stopTscp()};
  EXPECT_TRUE(std::ranges::is_sorted(times));
  // Sorted times may be equal, so this catches a counter that stands still.
  EXPECT_LT(times[0], times[4]);
}

}  // namespace
}  // namespace q3::test
