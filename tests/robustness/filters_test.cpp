/*
 * Drives the filter, filter design and resampling functions with randomly drawn arguments. A trial
 * follows the order the library needs: query the sizes, initialise a spec or state in memory of
 * that size, then filter with it. Sample, delay line and output buffers are sized from the same
 * drawn values, so each length formula here states what a caller must provide. Filters that keep a
 * state run several blocks on it, while those with a spec take their delay lines as arguments.
 */
#include "robustness/trial.hpp"

namespace q3::test {
namespace {

// Later blocks start from the history that earlier ones left in the state, which a single call
// would not exercise.
constexpr int blocks = 3;

template <class T, class Tap>
void fuzzSingleRate(ZepsDataType tapsType, auto init, auto filter) {
  fuzz([=](Trial& t) {
    const int tapsLen = t.integer(1, 1500);
    int specSize, bufferSize;
    // Real taps on complex samples have a size query of their own, which takes no type. Complex
    // samples with complex taps still use the general one.
    if (!ComplexElement<T> || ComplexElement<Tap>) t.call(zepsFIRSRGetSize, tapsLen, tapsType, &specSize, &bufferSize);
    else t.call(zepsFIRSRGetSize32f_32fc, tapsLen, &specSize, &bufferSize);
    uint8_t* spec = t.room(specSize);
    t.call(init, t.data<Tap>(tapsLen), tapsLen, t.integer(0, 2), spec);
    const int len = t.integer(1, 6000);
    // Each output looks back over tapsLen - 1 earlier samples, so a single tap gives a delay line
    // of length 0.
    T *src = t.data<T>(len), *delay = t.dataOrNull<T>(tapsLen - 1);
    // Source and destination may be the same buffer, and so may the incoming and outgoing delay
    // lines; the two choices are drawn separately.
    t.call(filter, src, t.oneIn(2) ? src : t.room<T>(len), len, spec, delay,
           t.oneIn(2) ? delay : t.room<T>(tapsLen - 1), t.room(bufferSize));
  });
}

template <class T, class Tap>
void fuzzMultiRate(ZepsDataType tapsType, auto init, auto filter) {
  fuzz([=](Trial& t) {
    // These are 64-bit so that products such as iterations * up cannot overflow int.
    const int64_t tapsLen = t.integer(1, 600), up = t.integer(1, 200), down = t.integer(1, 200);
    int specSize, bufferSize;
    t.call(zepsFIRMRGetSize, tapsLen, up, down, tapsType, &specSize, &bufferSize);
    uint8_t* spec = t.room(specSize);
    t.call(init, t.data<Tap>(tapsLen), tapsLen, up, t.integer(0, 200) % up, down, t.integer(0, 200) % down, spec);
    // The delay line holds tapsLen / up samples, rounded up: 10 taps with up 3 need 4.
    const int64_t iterations = t.integer(1, 400), delayLen = (tapsLen + up - 1) / up;
    const bool inPlace = t.oneIn(2);
    // An iteration reads down samples and writes up. In place, one buffer must fit the larger of
    // the two: 10 iterations with up 3 and down 2 need 30 samples, not 20.
    T *src = t.data<T>(iterations * (inPlace ? std::max(up, down) : down)), *delay = t.dataOrNull<T>(delayLen);
    t.call(filter, src, inPlace ? src : t.room<T>(iterations * up), iterations, spec, delay,
           t.oneIn(2) ? delay : t.room<T>(delayLen), t.room(bufferSize));
  });
}

/// Rising from `first` or more, unless a step is hostile.
int* tapPositions(Trial& t, int* positions, int count, int first) {
  // Starting from first - 1 lets a step of 1 land on first itself. With first 0, steps 4 and 2
  // give positions 3 and 5. The sum is made in 64 bits and then narrowed, and a count of zero or
  // less writes nothing.
  for (int k = 0; k < count; ++k) positions[k] = int((k ? positions[k - 1] : first - 1) + int64_t{t.integer(1, 99)});
  return positions;
}

/// A filter's taps are tapsPerOrder * order + extraTaps values, and its delay line delaysPerOrder * order.
struct IirShape {
  int largestOrder, tapsPerOrder, extraTaps, delaysPerOrder;
};
// For the last two, order counts sections of six taps each. Five sections take 30 taps in both,
// with a delay line of 10 values for biquads and 20 for directFormOne. With anyOrder, order 3
// takes 8 taps and 3 delay values.
constexpr IirShape anyOrder = {70, 2, 2, 1}, biquads = {20, 6, 0, 2}, directFormOne = {20, 6, 0, 4};

// Delay is separate from Tap because a delay line may be stored in another type than the taps.
template <class T, class Tap, class Delay = Tap>
void fuzzIir(IirShape shape, auto getSize, auto init, auto filter) {
  fuzz([=](Trial& t) {
    const int64_t order = t.integer(1, shape.largestOrder);
    int size;
    IirState* state;
    t.call(getSize, order, &size);
    t.call(init, &state, t.data<Tap>(shape.tapsPerOrder * order + shape.extraTaps), order,
           t.dataOrNull<Delay>(shape.delaysPerOrder * order), t.room(size));
    for (int block = 0; block < blocks; ++block) {
      const int len = t.integer(1, 5000);
      T *src = t.data<T>(len), *dst = t.oneIn(2) ? src : t.room<T>(len);
      // Filters on integer samples take one more argument than the others, so the choice must be
      // made at compile time for both calls to build.
      if constexpr (std::integral<Real<T>>) t.call(filter, src, dst, len, state, t.integer(-3, 40));
      else t.call(filter, src, dst, len, state);
    }
  });
}

template <class T>
void fuzzResampler(auto getSize, auto init, auto resample) {
  fuzz([=](Trial& t) {
    const float window = float(t.real(2, 60));
    const int points = t.integer(1, 200), hint = t.integer(0, 2), len = t.integer(1, 2000);
    int size, outLen;
    t.call(getSize, window, points, &size, hint);
    uint8_t* spec = t.room(size);
    t.call(init, window, points, t.real(0, 1), t.real(1, 20), spec, hint);
    const double factor = t.real(0.05, 6);
    double time = t.real(0, 3);
    // Stays 0 for a time outside 0 to 4. The check below then ends the trial for a time such as 5,
    // but lets NaN and magnitudes from 3e9 up go on to the call.
    const double start = time >= 0 && time < 4 ? std::trunc(time) : 0;
    // Half the window plus one table step, widened by 1 / factor when the rate goes down. Window
    // 10, 50 points and factor 0.5 give 5.02 / 0.5 = 10.04, so 11 samples on each side.
    const double reach = factor > 0 ? std::ceil((window / 2 + 1.0 / points) / std::min(factor, 1.0)) : 0;
    // One spare output covers the fractional start: 100 samples at factor 1.5 get room for 151.
    const double outputs = factor > 0 ? std::ceil(len * factor) + 1 : 0;
    // A caller answers for the samples around its time.
    if (reach > 1e5 || outputs > 1e6 || (std::abs(time) < 3e9 && start != std::trunc(time))) throw Trial::Over();
    const auto margin = int64_t(reach);
    // The pointer moves past the margin so that the filter can read before src[0]. With len 100,
    // start 2 and margin 11, the buffer has 124 samples, 113 of them from src on. A negative len
    // counts as 0 here but is still passed on as it is.
    T* src = t.data<T>(int64_t(start) + std::max(len, 0) + 2 * margin) + margin;
    t.call(resample, src, len, t.room<T>(int64_t(outputs)), factor, t.real(0, 2), &time, &outLen, spec);
  });
}

template <class T>
void fuzzFixedResampler(auto getSize, auto init, auto resample) {
  fuzz([=](Trial& t) {
    const int inRate = t.integer(1, 500), outRate = t.integer(1, 500), filterLen = t.integer(1, 100);
    const int hint = t.integer(0, 2);
    int size, roundedLen, filters, outLen;
    t.call(getSize, inRate, outRate, filterLen, &size, &roundedLen, &filters, hint);
    uint8_t* spec = t.room(size);
    t.call(init, inRate, outRate, filterLen, t.real(0, 1), t.real(1, 20), spec, hint);
    const int64_t len = t.integer(1, 1000);
    double time = t.real(0, 0.999);
    // Uses the length that the size query returned, not filterLen. With roundedLen 8 and len 100,
    // there are 108 samples, four on either side of the signal.
    T* src = t.data<T>(std::max<int64_t>(len, 0) + roundedLen) + roundedLen / 2;
    // The output count is len * outRate / inRate, rounded up: 100 samples from rate 3 to rate 2
    // give 67.
    t.call(resample, src, len, t.room<T>((len * outRate + inRate - 1) / inRate), t.real(0, 2), &time, &outLen, spec);
  });
}

template <class T>
void fuzzMedian(ZepsDataType type, auto filter) {
  fuzz([=](Trial& t) {
    const int mask = t.integer(1, 300), len = t.integer(1, 3000);
    int size;
    t.call(zepsFilterMedianGetBufferSize, mask, type, &size);
    // Clearing the low bit makes an even mask count as the odd one below it: masks 5 and 6 both
    // need 4 earlier samples, and mask 1 needs none.
    const int delayLen = (mask - 1) & ~1;
    T *src = t.data<T>(len), *delay = t.dataOrNull<T>(delayLen);
    t.call(filter, src, t.oneIn(2) ? src : t.room<T>(len), len, mask, delay, t.oneIn(2) ? delay : t.room<T>(delayLen),
           t.room(size));
  });
}

}  // namespace

TEST(Fuzz, Fir) {
  fuzzSingleRate<float, float>(DataType32f, zepsFIRSRInit_32f, zepsFIRSR_32f);
  fuzzSingleRate<double, double>(DataType64f, zepsFIRSRInit_64f, zepsFIRSR_64f);
  fuzzSingleRate<ZepsComplex32f, float>(DataType32f, zepsFIRSRInit32f_32fc, zepsFIRSR32f_32fc);
  fuzzSingleRate<ZepsComplex64f, ZepsComplex64f>(DataType64fc, zepsFIRSRInit_64fc, zepsFIRSR_64fc);
  // The taps' type, not the samples', picks the size query and init, so 16-bit samples share the
  // 32-bit float init here and in the int16_t multirate case.
  fuzzSingleRate<ZepsComplex16s, ZepsComplex32f>(DataType32fc, zepsFIRSRInit_32fc, zepsFIRSR_16sc);
  fuzzMultiRate<float, float>(DataType32f, zepsFIRMRInit_32f, zepsFIRMR_32f);
  fuzzMultiRate<int16_t, float>(DataType32f, zepsFIRMRInit_32f, zepsFIRMR_16s);
  fuzzMultiRate<ZepsComplex64f, ZepsComplex64f>(DataType64fc, zepsFIRMRInit_64fc, zepsFIRMR_64fc);
}

TEST(Fuzz, SparseFir) {
  fuzz([](Trial& t) {
    const int count = t.integer(1, 20);
    const int* positions = tapPositions(t, t.room<int>(count), count, 0);
    // Positions rise, so the last one is the furthest look back and sets the delay line length. It
    // can be 0 when the only tap is at position 0.
    const int order = count > 0 ? positions[count - 1] : 0;
    int size;
    FirSparseState* state;
    t.call(zepsFIRSparseGetStateSize_32f, count, order, &size);
    t.call(zepsFIRSparseInit_32f, &state, t.data<float>(count), positions, count, t.dataOrNull<float>(order),
           t.room(size));
    for (int block = 0; block < blocks; ++block) {
      const int len = t.integer(1, 5000);
      t.call(zepsFIRSparse_32f, t.data<float>(len), t.room<float>(len), len, state);
    }
    t.call(zepsFIRSparseGetDlyLine_32f, state, t.room<float>(order));
  });
}

TEST(Fuzz, AdaptiveFir) {
  fuzz([](Trial& t) {
    // The index range runs past both ends of the delay line on purpose of range: negative values
    // and values above tapsLen both occur.
    const int tapsLen = t.integer(1, 200), index = t.integer(-5, 300);
    int size;
    FirLmsState* state;
    t.call(zepsFIRLMSGetStateSize_32f, tapsLen, index, &size);
    t.call(zepsFIRLMSInit_32f, &state, t.dataOrNull<float>(tapsLen), tapsLen, t.dataOrNull<float>(tapsLen), index,
           t.room(size));
    for (int block = 0; block < blocks; ++block) {
      const int len = t.integer(1, 500);
      t.call(zepsFIRLMS_32f, t.data<float>(len), t.data<float>(len), t.room<float>(len), len, t.real(0, 1), state);
      // Replaces the delay line and index between blocks, so the next block runs on new history
      // with the taps adapted so far.
      t.call(zepsFIRLMSSetDlyLine_32f, state, t.dataOrNull<float>(tapsLen), t.integer(-5, 300));
    }
    t.call(zepsFIRLMSGetTaps_32f, state, t.room<float>(tapsLen));
  });
}

TEST(Fuzz, Iir) {
  using C32 = ZepsComplex32f;
  using C64 = ZepsComplex64f;
  fuzzIir<float, float>(anyOrder, zepsIIRGetStateSize_32f, zepsIIRInit_32f, zepsIIR_32f);
  fuzzIir<double, double>(anyOrder, zepsIIRGetStateSize_64f, zepsIIRInit_64f, zepsIIR_64f);
  fuzzIir<C32, C32>(anyOrder, zepsIIRGetStateSize_32fc, zepsIIRInit_32fc, zepsIIR_32fc);
  fuzzIir<C32, C64>(anyOrder, zepsIIRGetStateSize64fc_32fc, zepsIIRInit64fc_32fc, zepsIIR64fc_32fc);
  fuzzIir<int16_t, float>(anyOrder, zepsIIRGetStateSize32f_16s, zepsIIRInit32f_16s, zepsIIR32f_16s_Sfs);
  fuzzIir<float, float>(anyOrder, zepsIIRIIRGetStateSize_32f, zepsIIRIIRInit_32f, zepsIIRIIR_32f);
  fuzzIir<float, double>(anyOrder, zepsIIRIIRGetStateSize64f_32f, zepsIIRIIRInit64f_32f, zepsIIRIIR64f_32f);
  // Biquad states go to the same filter function as the arbitrary order ones; only the size query
  // and init differ.
  fuzzIir<float, float>(biquads, zepsIIRGetStateSize_BiQuad_32f, zepsIIRInit_BiQuad_32f, zepsIIR_32f);
  fuzzIir<C64, C64>(biquads, zepsIIRGetStateSize_BiQuad_64fc, zepsIIRInit_BiQuad_64fc, zepsIIR_64fc);
  fuzzIir<ZepsComplex32s, C64>(biquads, zepsIIRGetStateSize64fc_BiQuad_32sc, zepsIIRInit64fc_BiQuad_32sc,
                               zepsIIR64fc_32sc_Sfs);
  fuzzIir<float, float>(directFormOne, zepsIIRGetStateSize_BiQuad_DF1_32f, zepsIIRInit_BiQuad_DF1_32f, zepsIIR_32f);
  // The delay line here has the samples' integer type although the taps are double.
  fuzzIir<int32_t, double, int32_t>(directFormOne, zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s,
                                    zepsIIR64f_32s_Sfs);
}

TEST(Fuzz, SparseIir) {
  fuzz([](Trial& t) {
    const int nFir = t.among({1, 2, 3, 9}), nIir = t.among({1, 2, 3, 9});
    // One array holds both sets, the nFir feedforward positions first and the nIir feedback
    // positions after them.
    int* positions = t.room<int>(nFir + nIir);
    const int firLast = tapPositions(t, positions, nFir, 0)[nFir - 1];
    // Feedback starts at position 1, since an output cannot depend on itself.
    const int iirLast = tapPositions(t, positions + nFir, nIir, 1)[nIir - 1];
    int size;
    ZepsIirSparseState* state;
    t.call(zepsIIRSparseGetStateSize_32f, nFir, nIir, firLast, iirLast, &size);
    // The delay line holds firLast past inputs and iirLast past outputs, added in 64 bits because
    // the sum of two int values may not fit in int.
    t.call(zepsIIRSparseInit_32f, &state, t.data<float>(nFir + nIir), positions, nFir, nIir,
           t.dataOrNull<float>(int64_t{firLast} + iirLast), t.room(size));
    for (int block = 0; block < blocks; ++block) {
      const int len = t.integer(1, 5000);
      t.call(zepsIIRSparse_32f, t.data<float>(len), t.room<float>(len), len, state);
    }
  });
}

TEST(Fuzz, Designs) {
  fuzz([](Trial& t) {
    const int64_t len = t.integer(5, 500), order = t.integer(1, 12);
    int size;
    t.call(zepsFIRGenGetBufferSize, len, &size);
    // The two frequency ranges meet at 0.2, which keeps the lower edge from passing the upper one.
    t.call(t.oneIn(2) ? zepsFIRGenBandpass_64f : zepsFIRGenBandstop_64f, t.real(0, 0.2), t.real(0.2, 0.5),
           t.room<double>(len), len, t.integer(0, 3), t.oneIn(2), t.room(size));
    t.call(zepsIIRGenGetBufferSize, order, &size);
    // An order n design gives n + 1 coefficients for each of the two polynomials, so order 4 needs
    // room for 10.
    t.call(t.oneIn(2) ? zepsIIRGenLowpass_64f : zepsIIRGenHighpass_64f, t.real(0, 0.5), t.real(0, 29), order,
           t.room<double>(2 * order + 2), t.integer(0, 1), t.room(size));
  });
}

TEST(Fuzz, Resamplers) {
  fuzzResampler<float>(zepsResamplePolyphaseGetSize_32f, zepsResamplePolyphaseInit_32f, zepsResamplePolyphase_32f);
  fuzzResampler<int16_t>(zepsResamplePolyphaseGetSize_16s, zepsResamplePolyphaseInit_16s, zepsResamplePolyphase_16s);
  fuzzFixedResampler<float>(zepsResamplePolyphaseFixedGetSize_32f, zepsResamplePolyphaseFixedInit_32f,
                            zepsResamplePolyphaseFixed_32f);
  fuzzFixedResampler<int16_t>(zepsResamplePolyphaseFixedGetSize_16s, zepsResamplePolyphaseFixedInit_16s,
                              zepsResamplePolyphaseFixed_16s);
}

TEST(Fuzz, Median) {
  fuzzMedian<uint8_t>(DataType8u, zepsFilterMedian_8u);
  fuzzMedian<int16_t>(DataType16s, zepsFilterMedian_16s);
  fuzzMedian<float>(DataType32f, zepsFilterMedian_32f);
  fuzzMedian<double>(DataType64f, zepsFilterMedian_64f);
}

}  // namespace q3::test
