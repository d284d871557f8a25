/*
 * Pins how the transform engine plans a length, without checking any transformed values: the
 * method and radix order it picks, its convolution length, the sizes it reports and the arguments
 * it refuses. Plans are read back from the spec of a constructed engine, and sizes come from
 * dftSizes in both precisions. Refusals pass the same arguments to getSize and then to init,
 * because the two must agree on the status.
 */
#include "engine.hpp"
#include "transform/dft/base_table.hpp"
#include "transform/dft/bluestein.hpp"

namespace q3::test {
namespace {

using dft::Method;

/// The method, and a plan's radices from step 0 to the first pass.
template <class T>
std::pair<Method, std::vector<int>> methodOf(Kind kind, int len) {
  const Dft<T> engine(kind, len);
  std::vector<int> radices;
  for (const auto& step : engine.spec->steps) {
    // Entries with radix 0 hold no pass. Skipping them leaves the list empty for the direct and
    // Bluestein rows, as the table expects.
    if (step.radix) radices.push_back(step.radix);
  }
  return {engine.spec->method, radices};
}

TEST(DftSpec, ChoosesTheMethodAndTheOrderOfTheRadices) {
  using Choice = std::pair<Method, std::vector<int>>;
  // The radices multiply to the planned length, 5 * 3 * 4 = 60, and are compared as a vector, so a
  // change of order alone fails.
  const auto plan = [](auto... radix) { return Choice{Method::PrimeFactor, {radix...}}; };
  const Choice direct{Method::Direct, {}}, bluestein{Method::Bluestein, {}};
  const struct {
    int len;
    // A row with one choice expects it in both precisions; a second choice overrides single
    // precision only, as at 53.
    Choice inDouble, inSingle = inDouble;
  } cases[] = {{17, direct},
               {47, direct},
               {53, direct, bluestein},
               {89, direct, bluestein},
               {97, bluestein},
               {18, plan(3, 6)},
               {34, plan(17, 2)},
               {60, plan(5, 3, 4)},
               {192, plan(3, 4, 16)},
               {640, plan(5, 4, 4, 8)},
               {1155, plan(3, 5, 7, 11)},
               {3000, plan(5, 3, 5, 5, 8)},
               {159, plan(3, 53), bluestein},
               {194, plan(97, 2), bluestein},
               {291, bluestein},
               {596, plan(149, 4)},
               {604, bluestein},
               {7921, plan(89, 89), bluestein},
               {4 * 53 * 53, plan(53, 53, 4), bluestein},
               {9409, bluestein}};
  for (const auto& [len, inDouble, inSingle] : cases) {
    EXPECT_EQ(methodOf<double>(Kind::Complex, len), inDouble) << len;
    EXPECT_EQ(methodOf<float>(Kind::Split, len), inSingle) << len;
    // A real transform of even length is planned as a complex one of half the length: real 36 must
    // give radices 3 and 6, whose product is 18.
    EXPECT_EQ(methodOf<double>(Kind::Real, 2 * len), inDouble) << len;
  }
}

TEST(DftSpec, ConvolvesAtTheLeastFittingLength) {
  // A convolution for length N needs at least 2 N - 1 points. 65 needs 129 and gets 144; 73 needs
  // 145, just too many for 144, and gets 160. Likewise 3199 needs 6397 and fits 6400, while 3201
  // needs 6401 and moves on to 8192.
  const std::pair<int, int> cases[] = {{53, 128},    {65, 144},    {73, 160},     {81, 192},
                                       {97, 200},    {101, 256},   {2503, 5120},  {3199, 6400},
                                       {3201, 8192}, {4096, 8192}, {4097, 16384}, {(1 << 26) - 1, 1 << 27}};
  for (auto [len, convLen] : cases) EXPECT_EQ(dft::convolutionLength(len), convLen) << len;
}

TEST(DftSpec, ReportsItsSizes) {
  const struct {
    Kind kind;
    int len;
    // Given as spec, init and work bytes. The sums show shared parts: real 194 contains the 1600 +
    // 3200 + 4800 = 9600 of complex 97 in double, and the same work size, 3392 + 6656 + 64 =
    // 10112.
    Sizes inDouble, inSingle;
  } cases[] = {
      {Kind::Complex, 16, {896, 0, 0}, {896, 0, 0}},
      {Kind::Complex, 64, {896 + 256, 0, 0}, {896 + 256, 0, 0}},
      {Kind::Complex, 17, {896 + 448, 384, 384}, {896 + 320, 256, 256}},
      {Kind::Split, 34, {896 + 448 + 576 + 64, 640, 1280}, {896 + 320 + 320 + 64, 384, 640}},
      {Kind::Complex, 289, {896 + 448 + 4672 + 64, 4736, 5120}, {896 + 320 + 2368 + 64, 2432, 2688}},
      {Kind::Complex, 596, {896 + 3584 + 9536 + 64, 9600, 14528}, {896 + 7296, 4864, 9728}},
      {Kind::Complex, 1155, {896 + 18496 + 6208 + 1280 + 64, 18560, 18688}, {896 + 13120, 9344, 9472}},
      {Kind::Complex,
       97,
       {896 + 1600 + 3200 + 4800, 1600 + 256 + 3264 + 6656 + 64, 3392 + 6656 + 64},
       {896 + 832 + 1600 + 2880, 832 + 256 + 1664 + 3456 + 64, 1792 + 3456 + 64}},
      {Kind::Real, 17, {896 + 448, 384, 256}, {896 + 320, 256, 192}},
      {Kind::Real, 30, {896 + 2 * 192, 576, 0}, {896 + 2 * 64, 320, 0}},
      {Kind::Real, 34, {896 + 2 * 192 + 448, 640, 384}, {896 + 2 * 128 + 320, 384, 256}},
      {Kind::Real,
       194,
       {896 + 2 * 832 + 9600, 3136 + 256 + 3264 + 6656 + 64, 10112},
       {896 + 2 * 448 + 5312, 1600 + 256 + 1664 + 3456 + 64, 5312}},
  };
  for (const auto& [kind, len, inDouble, inSingle] : cases) {
    EXPECT_EQ(dftSizes<double>(kind, len), inDouble) << len;
    EXPECT_EQ(dftSizes<float>(kind, len), inSingle) << len;
  }
}

/// Both the size query and the constructor refuse, and the constructor writes nothing beyond the header.
template <class T>
void expectRefusal(Kind kind, int len, ZepsNormFlag flag, ZepsStatus status, Sizes reported) {
  SCOPED_TRACE(len);
  Sizes sizes;
  EXPECT_EQ(dft::getSize<T>(kind, len, flag, &sizes.spec, &sizes.init, &sizes.work), status);
  // Sizes can be written even though the call fails, so the expected values also fix how far
  // getSize gets before it refuses.
  EXPECT_EQ(sizes, reported);
  // 64 bytes are enough only because init must refuse before it uses the buffer.
  const GuardedArray<uint8_t> header(832), initBuffer(64);
  EXPECT_EQ(dft::init(kind, reinterpret_cast<dft::DftEngineSpec<T>*>(header.data()), len, flag, 0, initBuffer), status);
  EXPECT_TRUE(initBuffer.untouched());
}

TEST(DftSpec, RefusesBadArguments) {
  const Sizes unwritten, headerOnly{896, 0, 0};
  // Length and flag are both bad here, and the length wins. Two rows down INT_MAX loses to the
  // flag, so the flag is checked between the lower and the upper limit of the length.
  expectRefusal<float>(Kind::Complex, 0, 3, StatusBadLength, unwritten);
  expectRefusal<float>(Kind::Real, 5, 3, StatusBadNormFlag, headerOnly);
  expectRefusal<double>(Kind::Split, INT_MAX, 0, StatusBadNormFlag, headerOnly);
  expectRefusal<double>(Kind::Complex, (1 << 26) + 1, NormNone, StatusBadLength, headerOnly);
  expectRefusal<float>(Kind::Real, 3 << 26, NormNone, StatusBadLength, headerOnly);
  // Past the upper limit a power of two reports StatusBadFftOrder, where other lengths report
  // StatusBadLength.
  expectRefusal<double>(Kind::Complex, 1 << 28, NormNone, StatusBadFftOrder, headerOnly);
  expectRefusal<float>(Kind::Real, 1 << 30, NormNone, StatusBadFftOrder, headerOnly);

  int size = -1;
  // The null pointer takes precedence over the zero length, and the sizes that could be written
  // must stay at -1.
  EXPECT_EQ(dft::getSize<float>(Kind::Complex, 0, NormNone, &size, &size, nullptr), StatusNullPointer);
  EXPECT_EQ(size, -1);
  alignas(64) dft::DftEngineSpec<float> spec;
  EXPECT_EQ(dft::init<float>(Kind::Complex, nullptr, 0, NormNone, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(dft::init(Kind::Complex, &spec, 24, NormNone, 0, nullptr), StatusNullPointer);
  // This length is refused as too long when a buffer is given, so the null buffer is noticed
  // before that. Two more exceeds the general limit, which is checked before the buffer.
  EXPECT_EQ(dft::init(Kind::Complex, &spec, (1 << 27) - 1, NormNone, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(dft::init(Kind::Complex, &spec, (1 << 27) + 1, NormNone, 0, nullptr), StatusBadLength);
}

TEST(DftSpec, RefusesConvolutionsThatAreTooLong) {
  // 2 N - 1 is 2^26 + 1 here. The init size is still reported and equals N complex values of 16
  // bytes, 2^29 + 16, rounded up to a multiple of 64, plus 64.
  expectRefusal<double>(Kind::Real, (1 << 25) + 1, NormNone, StatusBadLength, {896, (1 << 29) + 128, 0});
  expectRefusal<float>(Kind::Complex, (1 << 27) - 1, NormNone, StatusBadLength, {896, (1 << 30) + 64, 0});
  // Their specifications would pass 2^31 bytes.
  for (int len : {33'390'389, 33'390'445, (1 << 25) - 1}) {
    expectRefusal<double>(Kind::Complex, len, NormNone, StatusBadLength, {0, 0, 0});
  }
  expectRefusal<float>(Kind::Split, 66'796'777, NormNone, StatusBadLength, {0, 0, 0});
  expectRefusal<double>(Kind::Real, (1 << 25) + 2, NormNone, StatusBadLength, {0, 0, 0});
  expectRefusal<float>(Kind::Real, (1 << 26) + 2, NormNone, StatusBadLength, {0, 0, 0});
  // One below the first refused length: the size must still be reported, and it lies just under
  // 2^31 - 1.
  EXPECT_GT(dftSizes<double>(Kind::Complex, 33'390'388).spec, 2'147'000'000);
  EXPECT_GT(dftSizes<float>(Kind::Complex, 66'796'776).spec, 2'147'000'000);
  EXPECT_GT(dftSizes<double>(Kind::Complex, 43'046'721).spec, 1'000'000'000) << "3^16 needs no convolution";
}

TEST(DftSpec, TheBaseTableIsExactOnTheAxes) {
  std::vector<Complex<float>> base(12);
  dft::initTabDftBase<float>(12, base.data());
  // Entries 0, 3, 6 and 9 of 12 are the quarter turns. Comparing bits catches a zero of the wrong
  // sign, which == would accept, as well as the tiny residue that a rounded multiple of pi leaves
  // in a sine or cosine.
  EXPECT_TRUE(sameBits<Complex<float>>({base[0], base[3], base[6], base[9]}, {{1, -0.0}, {0, -1}, {-1, -0.0}, {0, 1}}));
}

}  // namespace
}  // namespace q3::test
