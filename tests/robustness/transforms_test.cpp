#include "robustness/trial.hpp"

namespace q3::test {
namespace {

struct Sizes {
  int spec, init, work;
};

int normalization(Trial& t) { return t.among({1, 2, 4, 8}); }

/// Complex or real data both ways. The spectrum has `extra` more elements than the signal.
template <class T>
void fuzzFft(auto getSize, auto init, auto forward, auto inverse, int extra = 0) {
  fuzz([=](Trial& t) {
    const int order = t.oneIn(40) ? t.among({16, 17, 18, 19, 20}) : t.integer(0, 15);
    const int flag = normalization(t), hint = t.integer(0, 2);
    Sizes sizes;
    FftSpec* spec;
    t.call(getSize, order, flag, hint, &sizes.spec, &sizes.init, &sizes.work);
    t.call(init, &spec, order, flag, hint, t.room(sizes.spec), t.room(sizes.init));
    T* spectrum = t.room<T>((1 << order) + extra);
    t.call(forward, t.data<T>(1 << order), spectrum, spec, t.room(sizes.work));
    t.call(inverse, spectrum, t.oneIn(2) ? spectrum : t.room<T>(1 << order), spec, t.room(sizes.work));
  });
}

template <class T>
void fuzzDft(auto getSize, auto init, auto forward, auto inverse, int extra = 0) {
  fuzz([=](Trial& t) {
    const int len = t.integer(1, t.oneIn(10) ? 100000 : 3000), flag = normalization(t), hint = t.integer(0, 2);
    Sizes sizes;
    t.call(getSize, len, flag, hint, &sizes.spec, &sizes.init, &sizes.work);
    uint8_t* spec = t.room(sizes.spec);
    t.call(init, len, flag, hint, spec, t.room(sizes.init));
    T* spectrum = t.room<T>(len + (extra ? extra - len % 2 : 0));
    t.call(forward, t.data<T>(len), spectrum, spec, t.room(sizes.work));
    t.call(inverse, spectrum, t.oneIn(2) ? spectrum : t.room<T>(len), spec, t.room(sizes.work));
  });
}

template <class T>
void fuzzSplitDft(auto getSize, auto init, auto transform) {
  fuzz([=](Trial& t) {
    const int len = t.oneIn(4) ? 1 << (t.integer(0, 14) & 15) : t.integer(1, 5000), flag = normalization(t);
    Sizes sizes;
    t.call(getSize, len, flag, 0, &sizes.spec, &sizes.init, &sizes.work);
    uint8_t* spec = t.room(sizes.spec);
    t.call(init, len, flag, 0, spec, t.room(sizes.init));
    t.call(transform, t.data<T>(len), t.data<T>(len), t.room<T>(len), t.room<T>(len), spec, t.room(sizes.work));
  });
}

template <class T>
void fuzzDct(auto getSize, auto init, auto transform) {
  fuzz([=](Trial& t) {
    const int len = t.oneIn(3) ? 1 << (t.integer(0, 14) & 15) : t.integer(1, 5000);
    Sizes sizes;
    DctSpec* spec;
    t.call(getSize, len, 0, &sizes.spec, &sizes.init, &sizes.work);
    t.call(init, &spec, len, 0, t.room(sizes.spec), t.room(sizes.init));
    T* src = t.data<T>(len);
    t.call(transform, src, t.oneIn(2) ? src : t.room<T>(len), spec, t.room(sizes.work));
  });
}

template <class T>
void fuzzHilbert(auto getSize, auto init, auto transform) {
  fuzz([=](Trial& t) {
    const int len = t.integer(1, 5000);
    Sizes sizes;
    t.call(getSize, len, 0, &sizes.spec, &sizes.work);
    uint8_t* spec = t.room(sizes.spec);
    t.call(init, len, 0, spec, t.room(sizes.work));
    t.call(transform, t.data<T>(len), t.room<Complex<T>>(len), spec, t.room(sizes.work));
  });
}

uint8_t* waveletBank(Trial& t, ZepsDataType type, auto getSize, auto init) {
  const int lenLow = t.integer(1, 40), offsLow = t.integer(-1, 40);
  const int lenHigh = t.integer(1, 40), offsHigh = t.integer(-1, 40);
  int size;
  t.call(getSize, type, lenLow, offsLow, lenHigh, offsHigh, &size);
  uint8_t* state = t.room(size);
  t.call(init, state, t.data<float>(lenLow), lenLow, offsLow, t.data<float>(lenHigh), lenHigh, offsHigh);
  return state;
}

template <class T>
void fuzzWavelets(ZepsDataType type, auto initForward, auto forward, auto initInverse, auto inverse) {
  fuzz([=](Trial& t) {
    uint8_t* analysis = waveletBank(t, type, zepsWTFwdGetSize, initForward);
    uint8_t* synthesis = waveletBank(t, type, zepsWTInvGetSize, initInverse);
    for (int block = 0; block < 3; ++block) {
      const int64_t len = t.integer(1, 3000);
      float *low = t.room<float>(len), *high = t.room<float>(len);
      t.call(forward, t.data<T>(2 * len), low, high, len, analysis);
      t.call(inverse, low, high, len, t.room<T>(2 * len), synthesis);
    }
  });
}

}  // namespace

TEST(Fuzz, Fft) {
  fuzzFft<ZepsComplex32f>(zepsFFTGetSize_C_32fc, zepsFFTInit_C_32fc, zepsFFTFwd_CToC_32fc, zepsFFTInv_CToC_32fc);
  fuzzFft<ZepsComplex64f>(zepsFFTGetSize_C_64fc, zepsFFTInit_C_64fc, zepsFFTFwd_CToC_64fc, zepsFFTInv_CToC_64fc);
  fuzzFft<ZepsComplex16f>(zepsFFTGetSize_C_16fc, zepsFFTInit_C_16fc, zepsFFTFwd_CToC_16fc, zepsFFTInv_CToC_16fc);
  fuzzFft<float>(zepsFFTGetSize_R_32f, zepsFFTInit_R_32f, zepsFFTFwd_RToCCS_32f, zepsFFTInv_CCSToR_32f, 2);
  fuzzFft<double>(zepsFFTGetSize_R_64f, zepsFFTInit_R_64f, zepsFFTFwd_RToPack_64f, zepsFFTInv_PermToR_64f);
}

TEST(Fuzz, Dft) {
  fuzzDft<ZepsComplex32f>(zepsDFTGetSize_C_32fc, zepsDFTInit_C_32fc, zepsDFTFwd_CToC_32fc, zepsDFTInv_CToC_32fc);
  fuzzDft<ZepsComplex64f>(zepsDFTGetSize_C_64fc, zepsDFTInit_C_64fc, zepsDFTFwd_CToC_64fc, zepsDFTInv_CToC_64fc);
  fuzzDft<ZepsComplex16f>(zepsDFTGetSize_C_16fc, zepsDFTInit_C_16fc, zepsDFTFwd_CToC_16fc, zepsDFTInv_CToC_16fc);
  fuzzDft<float>(zepsDFTGetSize_R_32f, zepsDFTInit_R_32f, zepsDFTFwd_RToPerm_32f, zepsDFTInv_PackToR_32f);
  fuzzDft<double>(zepsDFTGetSize_R_64f, zepsDFTInit_R_64f, zepsDFTFwd_RToCCS_64f, zepsDFTInv_CCSToR_64f, 2);
  fuzzSplitDft<float>(zepsDFTGetSize_C_32f, zepsDFTInit_C_32f, zepsDFTFwd_CToC_32f);
  fuzzSplitDft<double>(zepsDFTGetSize_C_64f, zepsDFTInit_C_64f, zepsDFTInv_CToC_64f);
}

TEST(Fuzz, DctAndHilbert) {
  fuzzDct<float>(zepsDCTFwdGetSize_32f, zepsDCTFwdInit_32f, zepsDCTFwd_32f);
  fuzzDct<float>(zepsDCTInvGetSize_32f, zepsDCTInvInit_32f, zepsDCTInv_32f);
  fuzzDct<double>(zepsDCTFwdGetSize_64f, zepsDCTFwdInit_64f, zepsDCTFwd_64f);
  fuzzDct<double>(zepsDCTInvGetSize_64f, zepsDCTInvInit_64f, zepsDCTInv_64f);
  fuzzHilbert<float>(zepsHilbertGetSize_32f32fc, zepsHilbertInit_32f32fc, zepsHilbert_32f32fc);
  fuzzHilbert<double>(zepsHilbertGetSize_64f64fc, zepsHilbertInit_64f64fc, zepsHilbert_64f64fc);
}

TEST(Fuzz, WaveletBanks) {
  fuzzWavelets<float>(DataType32f, zepsWTFwdInit_32f, zepsWTFwd_32f, zepsWTInvInit_32f, zepsWTInv_32f);
  fuzzWavelets<uint8_t>(DataType8u, zepsWTFwdInit_8u32f, zepsWTFwd_8u32f, zepsWTInvInit_32f8u, zepsWTInv_32f8u);
  fuzzWavelets<int16_t>(DataType16s, zepsWTFwdInit_16s32f, zepsWTFwd_16s32f, zepsWTInvInit_32f16s, zepsWTInv_32f16s);
}

}  // namespace q3::test
