/*
 * Compares the Hilbert transform with an analytic signal computed through an exact DFT, then
 * checks which status each bad call gets. Every run follows the library's order of calls: query
 * the sizes, initialise the object in caller memory, transform with a work buffer. The second test
 * also shows that a refused Init spoils an object that worked before.
 */
#include "support/exact_fft.hpp"
#include "support/testing.hpp"

namespace q3::test {
namespace {

template <class T>
void expectAnalyticSignal(auto getSize, auto init, auto transform) {
  for (int len : {1, 2, 3, 4, 5, 16, 17, 30, 64, 97, 256, 1000, 4096}) {
    int specSize, bufferSize;
    ASSERT_EQ(getSize(len, HintFast, &specSize, &bufferSize), StatusOk);
    const GuardedArray<uint8_t> memory(specSize, {1}), buffer(bufferSize, {1});
    auto* spec = reinterpret_cast<HilbertSpec*>(memory.data());
    ASSERT_EQ(init(len, HintFast, spec, buffer), StatusOk);
    const GuardedArray<T> src(noise<T>(len));
    const GuardedArray<Complex<T>> dst(len, {1});
    ASSERT_EQ(transform(src, dst, spec, buffer), StatusOk);

    auto spectrum = exactDft(std::vector<ExactComplex>(src.begin(), src.end()));
    // Positive frequencies count double and negative ones drop out, while the zero and half-rate
    // bins have no mirror image and keep their weight: length 4 uses 1, 2, 1, 0 and length 5 uses
    // 1, 2, 2, 0, 0.
    for (int k = 0; k < len; ++k)
      spectrum[k] = conj(spectrum[k]) * (k == 0 || 2 * k == len ? 1.0L : 2 * k < len ? 2 : 0);
    // Conjugating before and after a forward DFT and dividing by the length makes it the inverse.
    const auto expected = mapped([=](ExactComplex z) { return conj(z) / (1.0L * len); }, exactDft(spectrum));
    EXPECT_LT(relativeRmsError(dst.values(), expected), 4 * std::numeric_limits<T>::epsilon()) << len;
  }
}

TEST(Hilbert, GivesTheAnalyticSignal) {
  expectAnalyticSignal<float>(zepsHilbertGetSize_32f32fc, zepsHilbertInit_32f32fc, zepsHilbert_32f32fc);
  expectAnalyticSignal<double>(zepsHilbertGetSize_64f64fc, zepsHilbertInit_64f64fc, zepsHilbert_64f64fc);
}

TEST(Hilbert, RefusesBadArgumentsAndFailedObjects) {
  int specSize, bufferSize;
  EXPECT_EQ(zepsHilbertGetSize_64f64fc(0, 0, &specSize, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsHilbertGetSize_64f64fc(0, 0, &specSize, &bufferSize), StatusBadLength);
  ASSERT_EQ(zepsHilbertGetSize_64f64fc(1, 0, &specSize, &bufferSize), StatusOk);
  const GuardedArray<uint8_t> memory(specSize), buffer(bufferSize);
  const GuardedArray<double> src(1);
  const GuardedArray<ZepsComplex64f> dst(1);
  auto* spec = reinterpret_cast<HilbertSpec*>(memory.data());
  // The first length needs more bytes than an int counts, and the DFT refuses the second.
  for (int len : {16777259, 0x4000001}) {
    // Each round starts from a working object, because the refused Init below leaves one that the
    // transform rejects.
    ASSERT_EQ(zepsHilbertInit_64f64fc(1, 0, spec, buffer), StatusOk);
    EXPECT_EQ(zepsHilbert_64f64fc(src, dst, spec, nullptr), StatusNullPointer);
    // An object made for doubles is refused by the float transform before anything is written, as
    // the last check confirms.
    EXPECT_EQ(zepsHilbert_32f32fc((float*)src.data(), (ZepsComplex32f*)dst.data(), spec, buffer), StatusStateMismatch);
    EXPECT_EQ(zepsHilbertGetSize_64f64fc(len, 0, &specSize, &bufferSize), StatusBadLength);
    EXPECT_EQ(zepsHilbertInit_64f64fc(len, 0, spec, buffer), StatusBadLength);
    EXPECT_EQ(zepsHilbert_64f64fc(src, dst, spec, buffer), StatusStateMismatch);
  }
  EXPECT_TRUE(dst.untouched());
}

}  // namespace
}  // namespace q3::test
