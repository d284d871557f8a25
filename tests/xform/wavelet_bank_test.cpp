/*
 * Checks the two-band wavelet filter bank, analysis and synthesis, against direct sums over the
 * whole stream given so far. A bank owns the state memory, a stream per band records every value
 * together with the delay line before it, and one driver feeds uneven blocks to both, so that
 * state carried across calls is tested along with the sums. Most comparisons are exact: the
 * general tests use values that add without rounding, and the order tests use values whose
 * rounding gives the order of summation away. The rest covers infinities, huge blocks, size
 * queries and the precedence of errors.
 */
#include <sys/mman.h>

#include "support/testing.hpp"

namespace q3::test {
namespace {

using Floats = std::vector<float>;

// In analysis, tap i of output k meets sample 2k - offset - i. Offset -1 therefore lets the first
// tap reach the second sample of the pair, and anything lower would ask the last output of a block
// for a sample not yet given.
struct Filter {
  Floats taps;
  int offset = 0;

  int len() const { return int(taps.size()); }
};

/// A state in a misaligned block of exactly the reported size.
template <class State>
struct Bank {
  Bank(ZepsDataType type, auto init, const Filter& low, const Filter& high) : memory(size(type, low, high), {1}) {
    EXPECT_EQ(init(*this, low.taps.data(), low.len(), low.offset, high.taps.data(), high.len(), high.offset), StatusOk);
  }
  // Lets a bank stand wherever the library takes a state. Even a const bank hands out a mutable
  // pointer, since each run advances the delay lines behind it.
  operator State*() const { return reinterpret_cast<State*>(memory.data()); }

  static int size(ZepsDataType type, const Filter& low, const Filter& high) {
    const auto getSize = std::same_as<State, WtFwdState> ? zepsWTFwdGetSize : zepsWTInvGetSize;
    int bytes = 0;
    EXPECT_EQ(getSize(type, low.len(), low.offset, high.len(), high.offset, &bytes), StatusOk);
    return bytes;
  }

  GuardedArray<uint8_t> memory;
};

Floats wholeNumbers(size_t len, int seed) {
  return mapped([](int x) { return float(x); }, uniform<int>(len, -9, 9, seed));
}

/// With half-integer taps and whole samples, every order of summation is exact.
void forFilterPairs(auto body) {
  // The half keeps every tap away from zero, so no tap can be skipped unnoticed. The offset also
  // seeds the taps, which gives the two filters of a pair different ones.
  const auto filter = [](int len, int offset) {
    return Filter{mapped([](float x) { return x + 0.5f; }, wholeNumbers(len, offset + 2)), offset};
  };
  for (int len : {1, 2, 3, 4, 5, 6, 7, 8, 17, 20}) {
    for (int offset : {-1, 0, 1, 2, 5, 70}) {
      SCOPED_TRACE(testing::Message() << len << " taps, offset " << offset);
      // The second offset always differs from the first: -1 goes with 0, 0 with -1, and 5 with 6.
      // Exchanged bands would show up.
      body(filter(len, offset), filter(len, offset < 1 ? -1 - offset : offset + 1));
    }
  }
}

// Blocks of one or two values are shorter than many of the delay lines, so old history has to
// survive several calls.
constexpr int blockLengths[] = {1, 2, 13, 4, 77, 1, 40, 530};

/// Everything that a band has been given, after a delay line of `lineLength` values.
struct Stream {
  // Zeros stand for the delay line that Init leaves, whole numbers for one that the caller loads.
  Stream(int lineLength, bool zeros)
      : x(zeros ? Floats(lineLength) : wholeNumbers(lineLength, 7)), lineLength(lineLength) {}

  /// Returns the index of the block's first value.
  int append(const auto& block) {
    x.insert(x.end(), block.begin(), block.end());
    return int(x.size() - block.size());
  }
  // The newest values of the stream, which the library must hold as its delay line after the same
  // blocks.
  Floats line() const { return {x.end() - lineLength, x.end()}; }

  Floats x;
  int lineLength;
};

/// Runs block(low stream, high stream, length, placement) over uneven blocks, first from Init and then from loaded
/// delay lines, and compares the delay lines at the end.
void streamBlocks(auto& bank, int lowLine, int highLine, auto setLines, auto getLines, auto block) {
  // The fresh pass has to come first, as it relies on the zeros from Init. The second pass
  // overwrites what the first left behind.
  for (bool fresh : {true, false}) {
    Stream low(lowLine, fresh), high(highLine, fresh);
    if (!fresh) {
      ASSERT_EQ(setLines(bank, GuardedArray<float>(low.x), GuardedArray<float>(high.x)), StatusOk);
    }
    // Starting at the line length pairs blocks and placements differently from filter to filter:
    // with a line of 4 the first block lies at places[4], the next at places[5], the third at
    // places[0].
    for (int turn = lowLine; int len : blockLengths) {
      constexpr Placement places[] = {{}, {0}, {4}, {8}, {12}, {1}};
      block(low, high, len, places[turn++ % 6]);
    }
    const GuardedArray<float> gotLow(lowLine), gotHigh(highLine);
    ASSERT_EQ(getLines(bank, gotLow, gotHigh), StatusOk);
    EXPECT_EQ(gotLow.values(), low.line());
    EXPECT_EQ(gotHigh.values(), high.line());
  }
}

template <class T>
void expectAnalysis(ZepsDataType type, auto init, auto run, auto setLines, auto getLines) {
  // The oldest sample that output 0 needs lies this far before the block: 4 taps at offset 2 reach
  // back 5 samples. One tap at offset -1 would give -1, hence the floor of 0.
  const auto line = [](const Filter& f) { return std::max(f.len() - 1 + f.offset, 0); };
  const auto outputs = [](const Filter& f, Stream& stream, const std::vector<T>& block) {
    const int start = stream.append(block);
    Floats y(block.size() / 2);
    // The checked access turns a line length that is too short into a failure instead of a stray
    // read.
    for (int k = 0; k < int(y.size()); ++k)
      for (int i = 0; i < f.len(); ++i) y[k] += f.taps[i] * stream.x.at(start + 2 * k - f.offset - i);
    return y;
  };
  forFilterPairs([&](const Filter& low, const Filter& high) {
    const Bank<WtFwdState> bank(type, init, low, high);
    streamBlocks(bank, line(low), line(high), setLines, getLines, [&](Stream& a, Stream& b, int len, Placement at) {
      // The conversion to an unsigned type wraps, so -1 becomes 255 in bytes and both ends of the
      // range occur.
      const auto x = mapped([](int v) { return T(v); }, uniform<int>(2 * len, -200, 200));
      const GuardedArray<float> dstLow(len, at), dstHigh(len, at);
      ASSERT_EQ(run(GuardedArray<T>(x, at), dstLow, dstHigh, len, bank), StatusOk);
      // Computing the expected values also appends the block to the stream, so this must happen
      // exactly once per block and band.
      ASSERT_EQ(dstLow.values(), outputs(low, a, x));
      ASSERT_EQ(dstHigh.values(), outputs(high, b, x));
    });
  });
}

template <class T>
void expectSynthesis(ZepsDataType type, auto init, auto run, auto setLines, auto getLines) {
  // Two outputs share one band value, so the reach in outputs is halved: 4 taps at offset 2 need 5
  // / 2 = 2 old values. The sign of the offset does not matter here.
  const auto line = [](const Filter& f) { return (f.len() - 1 + std::abs(f.offset)) / 2; };
  const auto addOutputs = [](const Filter& f, Stream& stream, const Floats& block, Floats& y) {
    const int start = 2 * stream.append(block) - std::abs(f.offset);
    // Band values sit at the even positions of the upsampled stream, with zeros between them.
    // Starting i at the parity of the position skips the zeros: position 7 takes taps 1, 3, 5 with
    // values 3, 2, 1.
    for (int t = 0; t < int(y.size()); ++t)
      for (int i = (start + t) & 1; i < f.len(); i += 2) y[t] += f.taps[i] * stream.x.at((start + t - i) / 2);
  };
  const auto converted = [](float y) {
    // The sums are multiples of one half, so doubling makes them whole without loss and a scale of
    // 1 halves them again with rounding: 2.5 becomes 5 and then 2.
    if constexpr (std::integral<T>) return exactScaled<T>(int(2 * y), 1);
    else return y;
  };
  forFilterPairs([&](const Filter& low, const Filter& high) {
    const Bank<WtInvState> bank(type, init, low, high);
    streamBlocks(bank, line(low), line(high), setLines, getLines, [&](Stream& a, Stream& b, int len, Placement at) {
      const Floats u = wholeNumbers(len, 1), v = wholeNumbers(len, 2);
      const GuardedArray<T> dst(2 * len, at);
      ASSERT_EQ(run(GuardedArray<float>(u, at), GuardedArray<float>(v, at), len, dst, bank), StatusOk);
      Floats y(2 * len);
      addOutputs(low, a, u, y);
      addOutputs(high, b, v, y);
      ASSERT_EQ(dst.values(), mapped(converted, y));
    });
  });
}

TEST(WaveletBank, AnalysisFollowsTheStreamFormula) {
  expectAnalysis<float>(DataType32f, zepsWTFwdInit_32f, zepsWTFwd_32f, zepsWTFwdSetDlyLine_32f,
                        zepsWTFwdGetDlyLine_32f);
  expectAnalysis<uint8_t>(DataType8u, zepsWTFwdInit_8u32f, zepsWTFwd_8u32f, zepsWTFwdSetDlyLine_8u32f,
                          zepsWTFwdGetDlyLine_8u32f);
  expectAnalysis<uint16_t>(DataType16u, zepsWTFwdInit_16u32f, zepsWTFwd_16u32f, zepsWTFwdSetDlyLine_16u32f,
                           zepsWTFwdGetDlyLine_16u32f);
  expectAnalysis<int16_t>(DataType16s, zepsWTFwdInit_16s32f, zepsWTFwd_16s32f, zepsWTFwdSetDlyLine_16s32f,
                          zepsWTFwdGetDlyLine_16s32f);
}

TEST(WaveletBank, SynthesisFollowsTheStreamFormula) {
  expectSynthesis<float>(DataType32f, zepsWTInvInit_32f, zepsWTInv_32f, zepsWTInvSetDlyLine_32f,
                         zepsWTInvGetDlyLine_32f);
  expectSynthesis<uint8_t>(DataType8u, zepsWTInvInit_32f8u, zepsWTInv_32f8u, zepsWTInvSetDlyLine_32f8u,
                           zepsWTInvGetDlyLine_32f8u);
  expectSynthesis<uint16_t>(DataType16u, zepsWTInvInit_32f16u, zepsWTInv_32f16u, zepsWTInvSetDlyLine_32f16u,
                            zepsWTInvGetDlyLine_32f16u);
  expectSynthesis<int16_t>(DataType16s, zepsWTInvInit_32f16s, zepsWTInv_32f16s, zepsWTInvSetDlyLine_32f16s,
                           zepsWTInvGetDlyLine_32f16s);
}

// Floats are 4 apart from here upward, so adding 1 to it changes nothing.
constexpr float big = 0x1p25f;

// On a signal of ones these taps sum to 3 in double precision and as even and odd terms, but to 2 from the oldest
// sample on. Where the destination lies does not matter: the outputs take the order of an aligned array.
TEST(WaveletBank, AnalysisOrderDependsOnPositionAlone) {
  // From the oldest sample on, the running sum is big, big again as the 1 is lost, 0, 1 and 2.
  // Even and odd terms kept apart give big - big + 1 = 1 and 1 + 1 = 2, together 3.
  const Filter filter{{1, 1, -big, 1, big}};
  const Bank<WtFwdState> bank(DataType32f, zepsWTFwdInit_32f, filter, filter);
  // Outputs 2, 3 and 15 are the ones summed in plain order. The window of output k covers samples
  // 2k - 4 to 2k, so only outputs 0 and 1 reach into the delay line.
  const Floats ones(32, 1), expected = {3, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
  for (Placement at : placements) {
    const GuardedArray<float> low(16, at), high(16, at);
    ASSERT_EQ(zepsWTFwdSetDlyLine_32f(bank, ones.data(), ones.data()), StatusOk);
    ASSERT_EQ(zepsWTFwd_32f(ones.data(), low, high, 16, bank), StatusOk);
    EXPECT_EQ(low.values(), expected) << at.offset;
    EXPECT_EQ(high.values(), expected) << at.offset;
  }
  // Ordinary taps on a tone round otherwise in the plain order.
  const Bank<WtFwdState> fresh(DataType32f, zepsWTFwdInit_32f, {{0.3f, -0.7f, 1.1f, 0.9f, -0.45f}}, filter);
  Floats x(40);
  for (int i = 0; i < 40; ++i) x[i] = float(std::sin(1.7 * i + 0.3));
  for (Placement at : placements) {
    const GuardedArray<float> low(20, at), high(20, at);
    // Each placement must start from the same four zeros, because the run before left the end of
    // the tone in the delay lines.
    ASSERT_EQ(zepsWTFwdSetDlyLine_32f(fresh, Floats(4).data(), Floats(4).data()), StatusOk);
    ASSERT_EQ(zepsWTFwd_32f(x.data(), low, high, 20, fresh), StatusOk);
    // Output 3 is one of those in plain order. The comparison is exact because another order may
    // differ only in the last bits.
    EXPECT_EQ(low.values()[3], -0.3285466134548187f) << at.offset;
  }
}

// The even taps sum to 1 exactly and from the oldest sample on, but to 0 with the newest first. The odd taps lose a
// low band of 1 if it is added before their last term.
TEST(WaveletBank, SynthesisOrderDependsOnPositionAlone) {
  const Bank<WtInvState> bank(DataType32f, zepsWTInvInit_32f, {{0, 1}}, {{1, -big, -big, 0, big, big}});
  // Even outputs see the taps 1, -big, big and odd ones -big, 0, big plus the low band's 1.
  // Outputs 17 and 19 are 0 because that 1 is added to a big partial sum and lost.
  const Floats ones(10, 1), expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0};
  for (Placement at : placements) {
    const GuardedArray<float> dst(20, at);
    ASSERT_EQ(zepsWTInvSetDlyLine_32f(bank, ones.data(), ones.data()), StatusOk);
    ASSERT_EQ(zepsWTInv_32f(ones.data(), ones.data(), 10, dst, bank), StatusOk);
    EXPECT_EQ(dst.values(), expected) << at.offset;
  }
}

TEST(WaveletBank, AnInfinityReachesOnlyTheWindowsThatHoldIt) {
  const Filter filter{{1, 1, 1}};
  for (int len : {8, 50}) {
    const Bank<WtFwdState> bank(DataType32f, zepsWTFwdInit_32f, filter, filter);
    Floats x(2 * len), low(len), high(len), expected(len);
    // Output k sums samples 2k - 2 to 2k, so sample 11 belongs to output 6 alone. An infinity
    // multiplied by a padding zero elsewhere would leave a NaN and fail the comparison.
    x[11] = expected[6] = INFINITY;
    ASSERT_EQ(zepsWTFwd_32f(x.data(), low.data(), high.data(), len, bank), StatusOk);
    EXPECT_EQ(low, expected);
  }
}

/// Gigabytes of floats whose every 128 MiB are the same memory.
class RepeatingArray {
 public:
  explicit RepeatingArray(size_t len) : bytes_(len * sizeof(float) + period) {
    // Reserves one range of addresses for the fixed mappings below to replace. The extra period
    // leaves room for the last of them, which may run past bytes_.
    data_ = static_cast<char*>(
        mmap(nullptr, bytes_ + period, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    const int file = memfd_create("repeating", 0);
    EXPECT_EQ(ftruncate(file, period), 0);
    for (size_t at = 0; at < bytes_; at += period)
      mmap(data_ + at, period, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE, file, 0);
    // The mappings keep the file's memory alive without the descriptor.
    close(file);
  }
  ~RepeatingArray() { munmap(data_, bytes_ + period); }
  operator float*() const { return reinterpret_cast<float*>(data_); }

 private:
  static constexpr size_t period = 128 << 20;  // Beyond the caches, which are slow to serve one line at two addresses.
  size_t bytes_;
  char* data_;
};

TEST(WaveletBank, TakesABlockOfMoreThanIntMaxSamples) {
#ifdef Q3_SANITIZED
  GTEST_SKIP() << "too slow under the sanitizers";
#endif
  const int len = (1 << 30) + 2;
  // The count is widened before doubling, since 2^31 + 4 samples do not fit an int.
  const size_t samples = 2 * size_t(len), bytes = samples * sizeof(float);
  // Pages that are only read take no memory.
  auto* x = static_cast<float*>(
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  ASSERT_NE(x, MAP_FAILED);
  madvise(x, bytes, MADV_HUGEPAGE);
  const RepeatingArray y(len);
  x[samples - 2] = 5, x[samples - 1] = 7;
  // The second tap is zero but gives each filter a delay line of one sample, which must end up
  // holding the final 7.
  const Bank<WtFwdState> bank(DataType32f, zepsWTFwdInit_32f, {{1, 0}}, {{2, 0}});
  // Both bands go to the same array, and the 10 expected at its end is the high band's 2 * 5, not
  // the low band's 5.
  ASSERT_EQ(zepsWTFwd_32f(x, y, y, len, bank), StatusOk);
  float last[2];
  ASSERT_EQ(zepsWTFwdGetDlyLine_32f(bank, last, last + 1), StatusOk);
  EXPECT_EQ(y[len - 1], 10);
  EXPECT_EQ(last[0], 7);
  munmap(x, bytes);
}

TEST(WaveletBank, SizeQueries) {
  // Rows with several faults fix the precedence: data type before length, length before offset. A
  // size of -1 means nothing was stored, whereas a bad length or offset still stores one. 1 << 29
  // taps of 4 bytes are 2^31 bytes, one more than an int holds.
  const struct {
    int type, lenLow, offsLow, lenHigh, offsHigh, status, analysis, synthesis;
  } cases[] = {{DataType32f, 4, 0, 4, 0, StatusOk, 576, 704},
               {DataType8u, 4, 0, 4, 0, StatusOk, 4672, 4800},
               {DataType32f, 8, 3, 8, -1, StatusOk, 832, 896},
               {DataType32u, 0, 0, 4, 0, StatusBadDataType, -1, -1},
               {DataType32f, 4, -2, 0, 0, StatusBadLength, 64, 64},
               {DataType16s, 4, 0, 4, -2, StatusBadWaveletOffset, 4160, 4160},
               {DataType32f, 1 << 29, 0, 4, 0, StatusStateTooLarge, -1, -1},
               {DataType32f, 4, 0, 4, INT_MAX, StatusStateTooLarge, -1, -1}};
  for (const auto& c : cases) {
    int analysis = -1, synthesis = -1;
    EXPECT_EQ(zepsWTFwdGetSize(c.type, c.lenLow, c.offsLow, c.lenHigh, c.offsHigh, &analysis), c.status);
    EXPECT_EQ(zepsWTInvGetSize(c.type, c.lenLow, c.offsLow, c.lenHigh, c.offsHigh, &synthesis), c.status);
    EXPECT_EQ(analysis, c.analysis);
    EXPECT_EQ(synthesis, c.synthesis);
  }
  EXPECT_EQ(zepsWTFwdGetSize(0, 0, 0, 0, 0, nullptr), StatusNullPointer);
}

TEST(WaveletBank, RefusesBadArgumentsInOrder) {
  const Bank<WtFwdState> bank(DataType32f, zepsWTFwdInit_32f, {{1}}, {{1}});
  const GuardedArray<float> x(2);
  EXPECT_EQ(zepsWTFwd_32f(x, x, nullptr, 0, bank), StatusNullPointer);
  EXPECT_EQ(zepsWTFwd_32f(x, x, x, 0, bank), StatusBadLength);
  // The wrong kind of state is reported ahead of the zero length, and in the next call ahead of
  // the null pointer.
  EXPECT_EQ(zepsWTInv_32f(x, x, 0, x, (WtInvState*)bank.memory.data()), StatusStateMismatch);
  EXPECT_EQ(zepsWTFwdGetDlyLine_8u32f(bank, nullptr, x), StatusStateMismatch);
  // One tap at offset 0 needs no delay line, yet the pointer to it must not be null.
  EXPECT_EQ(zepsWTFwdSetDlyLine_32f(bank, x, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsWTFwdInit_32f(bank, x, 0, 0, nullptr, 1, 0), StatusNullPointer);
  EXPECT_EQ(zepsWTFwdInit_32f(bank, x, 0, -2, x, 1, 0), StatusBadLength);
  EXPECT_EQ(zepsWTFwdInit_32f(bank, x, 1, -2, x, 1, 0), StatusBadWaveletOffset);
  EXPECT_EQ(zepsWTFwdInit_32f(bank, x, 1, 1 << 29, x, 1, 0), StatusStateTooLarge);
  // The refused Init calls have spoiled the bank, which was valid until then.
  EXPECT_EQ(zepsWTFwd_32f(x, x, x, 1, bank), StatusStateMismatch);
  EXPECT_TRUE(x.untouched());
}

}  // namespace
}  // namespace q3::test
