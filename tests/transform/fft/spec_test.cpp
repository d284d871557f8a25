/*
 * Checks what happens before a transform runs: the sizes reported, the order in which bad
 * arguments are refused, and the bits of the tables. getSize reports how much memory a plan needs,
 * init builds the spec in such memory, and getBufSize later reads the work size back from that
 * spec. Sizes are compared with worked sums, and tables with recorded hashes and with tables fixed
 * at compile time. Refusals are provoked with several faults in one call, so the status tells
 * which check ran first.
 */
#include "engine.hpp"
#include "support/fp_status.hpp"
#include "transform/fft/twiddles.hpp"

namespace q3::test {
namespace {

constexpr Kind kinds[] = {Kind::Complex, Kind::Split, Kind::Real};

template <class T>
class FftSpec : public testing::Test {};
TYPED_TEST_SUITE(FftSpec, Precisions);

TEST(FftSizes, AreTheDocumentedOnes) {
  // Sizes are in bytes. Until the large plans begin, a nonzero work size is one signal plus 64:
  // double complex of order 11 takes 16 * 2048 + 64, and double real of order 8 takes 8 * 256 + 64
  // = 2112. Large complex plans need far less than a signal: order 18 in double asks for 2^14
  // elements plus 64 bytes.
  const struct {
    bool single;
    Kind kind;
    int order;
    Sizes sizes;
  } cases[] = {
      {false, Kind::Complex, 6, {208, 0, 0}},
      {false, Kind::Complex, 7, {2560, 0, 2112}},
      {false, Kind::Split, 10, {17792, 0, 16448}},
      {false, Kind::Complex, 11, {17 * 2048 + 384, 2 * 2048 + 128, 16 * 2048 + 64}},
      {false, Kind::Complex, 17, {(17 << 17) + 384, (2 << 17) + 128, (16 << 17) + 64}},
      {false, Kind::Complex, 18, {(16 << 14) + (16 << 17) + (4 << 8) + 1408, (2 << 18) + 128, (16 << 14) + 64}},
      {false, Kind::Complex, 22, {(16 << 14) + (16 << 21) + (4 << 12) + 1408, (2 << 22) + 128, (16 << 14) + 64}},
      {false,
       Kind::Complex,
       27,
       {(16 << 15) + (16 << 18) + (16 << 26) + (4 << 17) + 1408, (2 << 27) + 128, (16 << 15) + 64}},
      {false, Kind::Real, 4, {208, 0, 0}},
      {false, Kind::Real, 5, {512, 0, 0}},
      {false, Kind::Real, 7, {1280, 0, 0}},
      {false, Kind::Real, 8, {4608, 0, 2112}},
      {false, Kind::Real, 16, {(33 << 15) + 384, (2 << 16) + 128, (8 << 16) + 64}},
      {false, Kind::Real, 17, {(17 << 16) + 2 * (1024 + 8192) + 384, (2 << 17) + 128, (8 << 17) + 64}},
      {true, Kind::Split, 18, {(9 << 18) + 384, (1 << 18) + 128, (8 << 18) + 64}},
      {true, Kind::Complex, 19, {(8 << 15) + (8 << 18) + (4 << 7) + 4480, (1 << 19) + 128, (8 << 15) + 64}},
      {true, Kind::Real, 5, {384, 0, 0}},
      {true, Kind::Real, 8, {2560, 0, 1088}},
      {true, Kind::Real, 18, {(17 << 17) + 384, (1 << 18) + 128, (4 << 18) + 64}},
      {true, Kind::Real, 19, {(9 << 18) + 2 * (1024 + 8192) + 384, (1 << 19) + 128, (4 << 19) + 64}},
      {true,
       Kind::Real,
       29,
       {(8 << 16) + (8 << 19) + (8 << 27) + (4 << 16) + 2 * ((1 << 20) + 8192) + 4480, (1 << 29) + 128,
        (8 << 16) + 64}},
  };
  for (auto [single, kind, order, sizes] : cases) {
    EXPECT_EQ(single ? sizesOf<float>(kind, order) : sizesOf<double>(kind, order), sizes)
        << "single " << single << ", kind " << int(kind) << ", order " << order;
  }
}

TYPED_TEST(FftSpec, SizeQueryChecksInOrder) {
  for (Kind kind : kinds) {
    Sizes sizes;
    // The first order too high for the kind: 28 in double and 29 in single, one more for real
    // data. It stays at 30 or below, so it passes the coarse range check that refuses 31 and
    // reaches the later ones.
    const int beyond = (sizeof(TypeParam) == 8 ? 28 : 29) + (kind == Kind::Real);
    const auto query = [&](int order, ZepsNormFlag flag, int* work) {
      return fft::getSize<TypeParam>(kind, order, flag, &sizes.spec, &sizes.init, work);
    };
    // Bad flag and null pointer are present too, so this status shows that the coarse order check
    // comes first. The calls below remove one fault at a time: null pointers are found next, then
    // the flag, and last the limit of the kind.
    EXPECT_EQ(query(31, 3, nullptr), StatusBadFftOrder);
    EXPECT_EQ(query(-1, 3, nullptr), StatusBadFftOrder);
    EXPECT_EQ(query(beyond, 3, nullptr), StatusNullPointer);
    for (int flag : {-1, 0, 3, 7, 16}) EXPECT_EQ(query(beyond, flag, &sizes.work), StatusBadNormFlag);
    EXPECT_EQ(query(beyond, NormNone, &sizes.work), StatusBadFftOrder);
    // None of the refused queries may have written a size, which has to be checked before the
    // successful call below fills them in.
    EXPECT_EQ(sizes, Sizes{});
    EXPECT_EQ(query(beyond - 1, NormNone, &sizes.work), StatusOk);
  }
}

TYPED_TEST(FftSpec, InitChecksInOrder) {
  using T = TypeParam;
  for (Kind kind : kinds) {
    const GuardedArray<uint8_t> memory(sizesOf<T>(kind, 11).spec, {0});
    // Starting from null lets the last check on spec show that no refused Init handed out a
    // pointer.
    fft::FftEngineSpec<T>* spec = nullptr;
    const int beyond = fft::highestOrder<T>(kind) + 1;
    // T is spelled out here because a null first pointer gives the compiler nothing to deduce it
    // from.
    EXPECT_EQ(fft::init<T>(kind, nullptr, beyond, 3, HintFast, memory, nullptr), StatusNullPointer);
    EXPECT_EQ(fft::init(kind, &spec, beyond, 3, HintFast, nullptr, nullptr), StatusBadFftOrder);
    EXPECT_EQ(fft::init(kind, &spec, -1, 3, HintFast, memory, nullptr), StatusBadFftOrder);
    EXPECT_EQ(fft::init(kind, &spec, 11, 3, HintFast, nullptr, nullptr), StatusNullPointer);
    // Refusals for the order or for a null pointer among the first arguments come before any write
    // to memory.
    EXPECT_TRUE(memory.untouched());
    EXPECT_EQ(fft::init(kind, &spec, 11, NormNone, HintFast, memory, nullptr), StatusNullPointer);
    // With the same null last argument as the call above, the bad flag now wins, so the flag is
    // checked before that pointer.
    EXPECT_EQ(fft::init(kind, &spec, 11, 3, HintFast, memory, nullptr), StatusBadNormFlag);
    EXPECT_EQ(spec, nullptr);

    int work;
    // Memory left by a refused Init must not pass for a finished spec of any of the three kinds.
    EXPECT_EQ(fft::getBufSize(kind, reinterpret_cast<fft::FftEngineSpec<T>*>(memory.data()), &work),
              StatusStateMismatch);
  }
}

/// FNV-1a of the bytes behind the header, which hold no addresses.
template <class T>
uint64_t tableHash(Kind kind, int order) {
  const Engine<T> engine(kind, order);
  const auto* bytes = reinterpret_cast<const uint8_t*>(engine.spec);
  uint64_t hash = 0xCBF29CE484222325;
  // Words of eight bytes are mixed in from offset 144. Stopping 64 bytes early keeps the reads
  // inside the memory even if aligning the spec moved it up to 63 bytes in. A spec of 208 bytes
  // gives 144 + 64 < 208, which is false, so the hash stays at its start value, as recorded for
  // complex order 5. A spec of 384 bytes gives 22 words.
  for (size_t at = 144; at + 64 < size_t(sizesOf<T>(kind, order).spec); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = (hash ^ word) * 0x100000001B3;
  }
  return hash;
}

TEST(FftTables, KeepTheirBits) {
  // Recorded from builders that took one root of unity at a time from the base table. The orders take the fixed and a
  // computed base table, recombination alone, the passes, large transforms of 16 and 256 rows, and one- and two-level
  // recombination.
  const struct {
    int order;
    uint64_t complex32, real32, complex64, real64;
  } cases[] = {
      {5, 0xCBF29CE484222325, 0x4A4D4899D44CC248, 0xCBF29CE484222325, 0x7C7D7D6923F770CA},
      {8, 0x1A31AE1CA56613DE, 0x2634BFC914BB0B77, 0x7860B9599BBDE456, 0xA69BDF5FE61E6E27},
      {10, 0x79397284901850D8, 0x167802ACA05DA67B, 0xDE5293F1BDA03402, 0xF49925E6DD4FC6AB},
      {11, 0x9838B62D90516E5A, 0x0253DC98F1BC9F7D, 0xA489B960D9745AA2, 0xD8679AC3CE48743A},
      {14, 0x84146FB0862FF752, 0x6BCF7DC4D77F1B8B, 0xAFB46745932426A2, 0x3EC46B416F80255C},
      {18, 0xC53E696279BC4946, 0x24BEA76B47B19353, 0x6056C8EFF27FC424, 0xBCCC70D72D54546C},
      {20, 0x544C0916C7F670D8, 0x26BF4655F1967681, 0xDE508DCA74067208, 0x1535E4FF12103B04},
      {23, 0x8E4600D375FE2FC3, 0x2B8DE4AA90B7BE7E, 0x454B425D55E92DAE, 0x24196D3BA17E11AA},
  };
  // One changed bit in a table changes its hash, so a deliberate change to a builder's rounding
  // needs new records.
  for (auto [order, complex32, real32, complex64, real64] : cases) {
    EXPECT_EQ(tableHash<float>(Kind::Complex, order), complex32) << "order " << order;
    EXPECT_EQ(tableHash<float>(Kind::Real, order), real32) << "order " << order;
    EXPECT_EQ(tableHash<double>(Kind::Complex, order), complex64) << "order " << order;
    EXPECT_EQ(tableHash<double>(Kind::Real, order), real64) << "order " << order;
  }
}

/// Twiddles are base values or their negations, so a table sampled at Init in any rounding mode holds the values that
/// the compiler took one at a time. Downward, a cosine of a quarter turn formed as 0 - sin would be -0.
TYPED_TEST(FftSpec, TablesSampleTheBaseTableAlikeInEveryMode) {
  using T = TypeParam;
  using Tables = fft::FixedTables<T>;
  const auto expectTable = [](const T* made, size_t size, auto build) {
    for (uint32_t rounding : everyRounding) {
      std::vector<T> table(size);
      // Just the build runs in the chosen mode. The comparison is by bits, so a zero of the wrong
      // sign fails as well.
      withRounding(rounding, [&] { build(table.data()); });
      EXPECT_TRUE(sameBits(table, std::vector<T>(made, made + size))) << "rounding " << rounding;
    }
  };
  for (int order = Tables::lowestPassOrder; order <= fft::fixedBaseOrder; ++order) {
    SCOPED_TRACE(order);
    const fft::PassPlan<T> plan(order);
    // Counts are in scalars, two to a complex entry. The first firstSpan entries are left out of
    // the comparison, so the builder writes into a full-length scratch array and the tail alone is
    // copied out.
    const size_t first = 2 * plan.firstSpan, size = 2 * plan.length - first;
    expectTable(Tables::passTables[order - Tables::lowestPassOrder] + first, size, [&](T* table) {
      std::vector<T> whole(2 * plan.length);
      fft::initTabTwdPasses(plan, Tables::base, whole.data());
      std::copy(whole.begin() + first, whole.end(), table);
    });
  }
  // The forward recombination's factors round a sum in the mode of Init; the inverse's are roots as they are.
  for (int order = Tables::lowestRealOrder; order <= fft::fixedBaseOrder; ++order) {
    SCOPED_TRACE(order);
    // n is the real length, and each recombination entry again takes two scalars.
    const size_t n = size_t{1} << order, size = 2 * fft::recombinationEntries<T>(n);
    expectTable(Tables::recTables[order - Tables::lowestRealOrder], size,
                [&](T* table) { fft::initTabTwdRec<Direction::Inverse>(n, Tables::base, table); });
  }
}

TYPED_TEST(FftSpec, BufferQueryKnowsItsKindAndAgreesWithTheSizeQuery) {
  for (Kind kind : kinds) {
    // Orders 6 and 7 straddle the point where complex transforms in double start to need a work
    // buffer, 7 and 8 that of real ones. Order 20 is a large complex plan in either precision.
    for (int order : {0, 6, 7, 8, 20}) {
      const Engine<TypeParam> engine(kind, order);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(engine.spec) % 64, 0u);
      int work = -1;
      EXPECT_EQ(fft::getBufSize(kind, engine.spec, nullptr), StatusNullPointer);
      EXPECT_EQ(fft::getBufSize<TypeParam>(kind, nullptr, &work), StatusNullPointer);
      for (Kind asked : kinds) {
        // A query for the wrong kind must also leave work alone: for a complex spec the two
        // mismatched queries follow the good one, and the value is compared after them.
        EXPECT_EQ(fft::getBufSize(asked, engine.spec, &work), asked == kind ? StatusOk : StatusStateMismatch);
      }
      EXPECT_EQ(work, sizesOf<TypeParam>(kind, order).work);
    }
  }
}

}  // namespace
}  // namespace q3::test
