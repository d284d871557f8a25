/*
 * Runs the correlation and convolution functions on randomly drawn lengths, lags and modes, for
 * real and complex samples. Each trial first asks the library for a work buffer size, then makes
 * the main call with the same lengths and mode and a buffer of that size. The two templates hold
 * the argument rules, and the tests at the end bind them to sample types.
 */
#include "robustness/trial.hpp"

namespace q3::test {
namespace {

int algorithm(Trial& t) { return t.among({0, 1, 2}) | t.among({NormUnscaled, NormBiased, NormUnbiased}); }

template <class T>
void fuzzCorrelations(ZepsDataType type, auto cross, auto self) {
  fuzz([=](Trial& t) {
    const int len1 = t.integer(1, 2000), len2 = t.integer(1, 2000), dstLen = t.integer(1, 4000), how = algorithm(t);
    // The complement makes the negative lags: 0 becomes -1 and 2000 becomes -2001.
    const int lowLag = t.oneIn(2) ? t.integer(0, 2000) : ~t.integer(0, 2000);
    int size;
    t.call(zepsCrossCorrNormGetBufferSize, len1, len2, dstLen, lowLag, type, how, &size);
    t.call(cross, t.data<T>(len1), len1, t.data<T>(len2), len2, t.room<T>(dstLen), dstLen, lowLag, how, t.room(size));
    t.call(zepsAutoCorrNormGetBufferSize, len1, dstLen, type, how, &size);
    t.call(self, t.data<T>(len1), len1, t.room<T>(dstLen), dstLen, how, t.room(size));
  });
}

template <class T>
void fuzzConvolution(ZepsDataType type, auto convolve) {
  fuzz([=](Trial& t) {
    const int len1 = t.integer(1, 3000), len2 = t.integer(1, 3000), how = algorithm(t);
    int size;
    t.call(zepsConvolveGetBufferSize, len1, len2, type, how, &size);
    // A full convolution has len1 + len2 - 1 values, so lengths 3 and 2 need room for 4.
    t.call(convolve, t.data<T>(len1), len1, t.data<T>(len2), len2, t.room<T>(len1 - 1 + len2), how, t.room(size));
  });
}

}  // namespace

TEST(Fuzz, Correlation) {
  fuzzCorrelations<float>(DataType32f, zepsCrossCorrNorm_32f, zepsAutoCorrNorm_32f);
  fuzzCorrelations<double>(DataType64f, zepsCrossCorrNorm_64f, zepsAutoCorrNorm_64f);
  fuzzCorrelations<ZepsComplex32f>(DataType32fc, zepsCrossCorrNorm_32fc, zepsAutoCorrNorm_32fc);
  fuzzCorrelations<ZepsComplex64f>(DataType64fc, zepsCrossCorrNorm_64fc, zepsAutoCorrNorm_64fc);
}

TEST(Fuzz, Convolution) {
  fuzzConvolution<float>(DataType32f, zepsConvolve_32f);
  fuzzConvolution<double>(DataType64f, zepsConvolve_64f);
}

}  // namespace q3::test
