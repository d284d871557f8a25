/*
 * Binds the public C-style names to the templates that change a signal's sampling rate, one
 * wrapper for each sample type. The simple up- and down-samplers keep no state but the caller's
 * phase. The two polyphase families go through a spec in the caller's memory: GetSize tells its
 * size, Init fills it, and the resampling calls then read it and move the caller's time on. With a
 * fixed ratio, the filters can also be copied out of the spec or replaced between Init and
 * resampling.
 */
#include "generate/rate_change.hpp"
#include "generate/resample.hpp"
#include "generate/resample_fixed.hpp"
#include "zeps/generate.h"

using namespace q3::generate;

// Sample i lands at i * factor + phase among zeros: 5, 7 with factor 3 and phase 1 gives 0 5 0 0 7
// 0. dst needs srcLen * factor elements. The phase is read and left as it was.
ZepsStatus zepsSampleUp_16s(const int16_t* src, int srcLen, int16_t* dst, int* dstLen, int factor, int* phase) {
  return sampleUp(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleUp_16sc(const ZepsComplex16s* src, int srcLen, ZepsComplex16s* dst, int* dstLen, int factor,
                             int* phase) {
  return sampleUp(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleUp_32f(const float* src, int srcLen, float* dst, int* dstLen, int factor, int* phase) {
  return sampleUp(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleUp_32fc(const ZepsComplex32f* src, int srcLen, ZepsComplex32f* dst, int* dstLen, int factor,
                             int* phase) {
  return sampleUp(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleUp_64f(const double* src, int srcLen, double* dst, int* dstLen, int factor, int* phase) {
  return sampleUp(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleUp_64fc(const ZepsComplex64f* src, int srcLen, ZepsComplex64f* dst, int* dstLen, int factor,
                             int* phase) {
  // At 16 bytes an element has no Pair type, so a factor of 2 takes the general loop here.
  return sampleUp(src, srcLen, dst, dstLen, factor, phase);
}
// phase is the index of the first sample kept, and is replaced by the one for the next block. With
// 10 samples, factor 4 and phase 1, samples 1, 5 and 9 are kept and phase becomes 3.
ZepsStatus zepsSampleDown_16s(const int16_t* src, int srcLen, int16_t* dst, int* dstLen, int factor, int* phase) {
  return sampleDown(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleDown_16sc(const ZepsComplex16s* src, int srcLen, ZepsComplex16s* dst, int* dstLen, int factor,
                               int* phase) {
  return sampleDown(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleDown_32f(const float* src, int srcLen, float* dst, int* dstLen, int factor, int* phase) {
  return sampleDown(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleDown_32fc(const ZepsComplex32f* src, int srcLen, ZepsComplex32f* dst, int* dstLen, int factor,
                               int* phase) {
  return sampleDown(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleDown_64f(const double* src, int srcLen, double* dst, int* dstLen, int factor, int* phase) {
  return sampleDown(src, srcLen, dst, dstLen, factor, phase);
}
ZepsStatus zepsSampleDown_64fc(const ZepsComplex64f* src, int srcLen, ZepsComplex64f* dst, int* dstLen, int factor,
                               int* phase) {
  return sampleDown(src, srcLen, dst, dstLen, factor, phase);
}

// The type is spelled out since no argument carries it. Together with hint it decides the width of
// the taps, and so the size.
ZepsStatus zepsResamplePolyphaseGetSize_16s(float window, int pointsPerSample, int* size, ZepsHint hint) {
  return polyphaseGetSize<int16_t>(window, pointsPerSample, size, hint);
}
ZepsStatus zepsResamplePolyphaseGetSize_32f(float window, int pointsPerSample, int* size, ZepsHint hint) {
  return polyphaseGetSize<float>(window, pointsPerSample, size, hint);
}
// window, pointsPerSample and hint must be those given to GetSize, because the layout is worked
// out anew from them.
ZepsStatus zepsResamplePolyphaseInit_16s(float window, int pointsPerSample, float cutoff, float alpha,
                                         ResamplePolyphaseSpec* spec, ZepsHint hint) {
  return polyphaseInit<int16_t>(window, pointsPerSample, cutoff, alpha, spec, hint);
}
ZepsStatus zepsResamplePolyphaseInit_32f(float window, int pointsPerSample, float cutoff, float alpha,
                                         ResamplePolyphaseSpec* spec, ZepsHint hint) {
  return polyphaseInit<float>(window, pointsPerSample, cutoff, alpha, spec, hint);
}
// Results saturate at the 16-bit limits. The spec, not an argument, tells whether its taps are
// 16-bit or float.
ZepsStatus zepsResamplePolyphase_16s(const int16_t* src, int len, int16_t* dst, double factor, float gain, double* time,
                                     int* outLen, const ResamplePolyphaseSpec* spec) {
  return resamplePolyphase(src, len, dst, factor, gain, time, outLen, spec);
}
// The table is read as floats whatever the header says, so the spec must hold float taps.
ZepsStatus zepsResamplePolyphase_32f(const float* src, int len, float* dst, double factor, float gain, double* time,
                                     int* outLen, const ResamplePolyphaseSpec* spec) {
  return resamplePolyphase(src, len, dst, factor, gain, time, outLen, spec);
}

// roundedLen is filterLen rounded up to a multiple of 4, so 10 gives 12.
ZepsStatus zepsResamplePolyphaseFixedGetSize_16s(int inRate, int outRate, int filterLen, int* size, int* roundedLen,
                                                 int* numFilters, ZepsHint hint) {
  return fixedGetSize<int16_t>(inRate, outRate, filterLen, size, roundedLen, numFilters, hint);
}
// numFilters is outRate in lowest terms: 44100 to 48000 reduces to 147 and 160, which makes 160
// filters.
ZepsStatus zepsResamplePolyphaseFixedGetSize_32f(int inRate, int outRate, int filterLen, int* size, int* roundedLen,
                                                 int* numFilters, ZepsHint hint) {
  return fixedGetSize<float>(inRate, outRate, filterLen, size, roundedLen, numFilters, hint);
}
// The rows start at a multiple of 64 in memory, not at a constant offset, so a filled spec copied
// to another address may no longer find them.
ZepsStatus zepsResamplePolyphaseFixedInit_16s(int inRate, int outRate, int filterLen, float cutoff, float alpha,
                                              ResamplePolyphaseFixedSpec* spec, ZepsHint hint) {
  return fixedInit<int16_t>(inRate, outRate, filterLen, cutoff, alpha, spec, hint);
}
ZepsStatus zepsResamplePolyphaseFixedInit_32f(int inRate, int outRate, int filterLen, float cutoff, float alpha,
                                              ResamplePolyphaseFixedSpec* spec, ZepsHint hint) {
  return fixedInit<float>(inRate, outRate, filterLen, cutoff, alpha, spec, hint);
}
// A negative time is refused here, unlike in the variant with a free factor. At 147 to 160, 147
// samples from time 32 give 160 outputs, and time becomes 179.
ZepsStatus zepsResamplePolyphaseFixed_16s(const int16_t* src, int len, int16_t* dst, float gain, double* time,
                                          int* outLen, const ResamplePolyphaseFixedSpec* spec) {
  return resampleFixed(src, len, dst, gain, time, outLen, spec);
}
ZepsStatus zepsResamplePolyphaseFixed_32f(const float* src, int len, float* dst, float gain, double* time, int* outLen,
                                          const ResamplePolyphaseFixedSpec* spec) {
  return resampleFixed(src, len, dst, gain, time, outLen, spec);
}

// Fails with StatusBadArgument unless the spec holds 16-bit taps. filters needs room for
// numFilters * step + 1 elements, one more than the rows suggest.
ZepsStatus zepsResamplePolyphaseGetFixedFilter_16s(int16_t* filters, int step, int numFilters,
                                                   const ResamplePolyphaseFixedSpec* spec) {
  return accessFixedFilter(filters, step, numFilters, spec);
}
ZepsStatus zepsResamplePolyphaseGetFixedFilter_32f(float* filters, int step, int numFilters,
                                                   const ResamplePolyphaseFixedSpec* spec) {
  return accessFixedFilter(filters, step, numFilters, spec);
}
// The const array makes the shared template copy into the spec. Taps count in units of 1 / 16384,
// so 8192 acts as 0.5.
ZepsStatus zepsResamplePolyphaseSetFixedFilter_16s(const int16_t* filters, int step, int numFilters,
                                                   ResamplePolyphaseFixedSpec* spec) {
  return accessFixedFilter(filters, step, numFilters, spec);
}
// The new taps are stored as given, with no scaling to unit sum.
ZepsStatus zepsResamplePolyphaseSetFixedFilter_32f(const float* filters, int step, int numFilters,
                                                   ResamplePolyphaseFixedSpec* spec) {
  return accessFixedFilter(filters, step, numFilters, spec);
}
