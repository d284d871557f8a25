/*
 * Gives the templates of q3::fir plain entry points, one for each pairing of tap and sample types.
 * Each function forwards to one callee and returns its status unchanged, so argument checks belong
 * to the callees. Single-rate and multi-rate filters go from a size query through an initialiser
 * to the filter call, which takes a const spec and the caller's delay lines. Sparse and LMS
 * filters follow the same order but keep their delay line in a state. Spec and state types do not
 * show the element types, so a caller must stay with one pairing throughout.
 */
#include "filter/fir/design.hpp"
#include "filter/fir/lms.hpp"
#include "filter/fir/multi_rate.hpp"
#include "filter/fir/single_rate.hpp"
#include "filter/fir/sparse.hpp"
#include "zeps/fir.h"

using namespace q3::fir;

// tapsType is a run-time value and describes the taps alone, not the samples.
ZepsStatus zepsFIRSRGetSize(int tapsLen, ZepsDataType tapsType, int* specSize, int* bufferSize) {
  return singleRateGetSize(tapsLen, tapsType, specSize, bufferSize);
}
// Real taps on complex samples need their own query, because the tap type alone would not tell
// them from real taps on real samples.
ZepsStatus zepsFIRSRGetSize32f_32fc(int tapsLen, int* specSize, int* bufferSize) {
  return singleRateGetSize<float, ZepsComplex32f>(tapsLen, specSize, bufferSize);
}
// The tap type follows from the pointer, so no template argument is needed.
ZepsStatus zepsFIRSRInit_32f(const float* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec) {
  return singleRateInit(taps, tapsLen, algorithm, spec);
}
ZepsStatus zepsFIRSRInit_64f(const double* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec) {
  return singleRateInit(taps, tapsLen, algorithm, spec);
}
ZepsStatus zepsFIRSRInit_32fc(const ZepsComplex32f* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec) {
  return singleRateInit(taps, tapsLen, algorithm, spec);
}
ZepsStatus zepsFIRSRInit_64fc(const ZepsComplex64f* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec) {
  return singleRateInit(taps, tapsLen, algorithm, spec);
}
// Both types are spelled out because the arguments have the same types as those of
// zepsFIRSRInit_32f. Without them this would be the very same call, and the complex samples would
// go unmentioned.
ZepsStatus zepsFIRSRInit32f_32fc(const float* taps, int tapsLen, ZepsAlgorithm algorithm, FirSrSpec* spec) {
  return singleRateInit<float, ZepsComplex32f>(taps, tapsLen, algorithm, spec);
}

// The template argument is the type of the taps; that of the samples follows from src. As the spec
// is const, the history travels through the arguments: it is read from dlySrc, and dlyDst is the
// writable side.
ZepsStatus zepsFIRSR_32f(const float* src, float* dst, int numIters, const FirSrSpec* spec, const float* dlySrc,
                         float* dlyDst, uint8_t* buffer) {
  return singleRate<float>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRSR_64f(const double* src, double* dst, int numIters, const FirSrSpec* spec, const double* dlySrc,
                         double* dlyDst, uint8_t* buffer) {
  return singleRate<double>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRSR_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirSrSpec* spec,
                          const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer) {
  return singleRate<ZepsComplex32f>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRSR_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int numIters, const FirSrSpec* spec,
                          const ZepsComplex64f* dlySrc, ZepsComplex64f* dlyDst, uint8_t* buffer) {
  return singleRate<ZepsComplex64f>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
// The matching initialiser is zepsFIRSRInit32f_32fc. A spec from zepsFIRSRInit_32f would compile
// here just as well, since both have the type FirSrSpec.
ZepsStatus zepsFIRSR32f_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirSrSpec* spec,
                             const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer) {
  return singleRate<float>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
// 16-bit samples are filtered with float taps, so the spec is prepared from float taps too.
ZepsStatus zepsFIRSR_16s(const int16_t* src, int16_t* dst, int numIters, const FirSrSpec* spec, const int16_t* dlySrc,
                         int16_t* dlyDst, uint8_t* buffer) {
  return singleRate<float>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
// As for zepsFIRSR_16s, only the samples are 16-bit: the taps are ZepsComplex32f.
ZepsStatus zepsFIRSR_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int numIters, const FirSrSpec* spec,
                          const ZepsComplex16s* dlySrc, ZepsComplex16s* dlyDst, uint8_t* buffer) {
  return singleRate<ZepsComplex32f>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}

// Both factors enter the size, but the phases do not. They are first given to the initialiser, so
// a change of phase alone leaves the sizes as they are.
ZepsStatus zepsFIRMRGetSize(int tapsLen, int upFactor, int downFactor, ZepsDataType tapsType, int* specSize,
                            int* bufferSize) {
  return multiRateGetSize(tapsLen, upFactor, downFactor, tapsType, specSize, bufferSize);
}
ZepsStatus zepsFIRMRGetSize32f_32fc(int tapsLen, int upFactor, int downFactor, int* specSize, int* bufferSize) {
  return multiRateGetSize<float, ZepsComplex32f>(tapsLen, upFactor, downFactor, specSize, bufferSize);
}
// tapsLen and the factors must be those of the size query: the memory behind spec was measured by
// them, and its size is not passed here.
ZepsStatus zepsFIRMRInit_32f(const float* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase,
                             FirMrSpec* spec) {
  return multiRateInit(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, spec);
}
ZepsStatus zepsFIRMRInit_64f(const double* taps, int tapsLen, int upFactor, int upPhase, int downFactor, int downPhase,
                             FirMrSpec* spec) {
  return multiRateInit(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, spec);
}
ZepsStatus zepsFIRMRInit_32fc(const ZepsComplex32f* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                              int downPhase, FirMrSpec* spec) {
  return multiRateInit(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, spec);
}
ZepsStatus zepsFIRMRInit_64fc(const ZepsComplex64f* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                              int downPhase, FirMrSpec* spec) {
  return multiRateInit(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, spec);
}
// The explicit types are all that sets this call apart from the one in zepsFIRMRInit_32f.
ZepsStatus zepsFIRMRInit32f_32fc(const float* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                                 int downPhase, FirMrSpec* spec) {
  return multiRateInit<float, ZepsComplex32f>(taps, tapsLen, upFactor, upPhase, downFactor, downPhase, spec);
}

// Factors and phases are not repeated here; they reach the filter only through the spec.
ZepsStatus zepsFIRMR_32f(const float* src, float* dst, int numIters, const FirMrSpec* spec, const float* dlySrc,
                         float* dlyDst, uint8_t* buffer) {
  return multiRate<float>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRMR_64f(const double* src, double* dst, int numIters, const FirMrSpec* spec, const double* dlySrc,
                         double* dlyDst, uint8_t* buffer) {
  return multiRate<double>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRMR_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirMrSpec* spec,
                          const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer) {
  return multiRate<ZepsComplex32f>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRMR_64fc(const ZepsComplex64f* src, ZepsComplex64f* dst, int numIters, const FirMrSpec* spec,
                          const ZepsComplex64f* dlySrc, ZepsComplex64f* dlyDst, uint8_t* buffer) {
  return multiRate<ZepsComplex64f>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRMR32f_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int numIters, const FirMrSpec* spec,
                             const ZepsComplex32f* dlySrc, ZepsComplex32f* dlyDst, uint8_t* buffer) {
  return multiRate<float>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
// zepsFIRMR_32f, zepsFIRMR32f_32fc and this function all name float for the taps, and only the
// sample pointers tell their calls apart.
ZepsStatus zepsFIRMR_16s(const int16_t* src, int16_t* dst, int numIters, const FirMrSpec* spec, const int16_t* dlySrc,
                         int16_t* dlyDst, uint8_t* buffer) {
  return multiRate<float>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}
ZepsStatus zepsFIRMR_16sc(const ZepsComplex16s* src, ZepsComplex16s* dst, int numIters, const FirMrSpec* spec,
                          const ZepsComplex16s* dlySrc, ZepsComplex16s* dlyDst, uint8_t* buffer) {
  return multiRate<ZepsComplex32f>(src, dst, numIters, spec, dlySrc, dlyDst, buffer);
}

// No argument carries the element type, so it is named here. The other sparse calls take it from
// their pointers.
ZepsStatus zepsFIRSparseGetStateSize_32f(int nzTapsLen, int order, int* size) {
  return sparseGetStateSize<float>(nzTapsLen, order, size);
}
// nzTapsLen is the one length for both taps and positions. Unlike the spec initialisers, this one
// receives raw memory and the address of the caller's state pointer.
ZepsStatus zepsFIRSparseInit_32f(FirSparseState** state, const float* taps, const int* positions, int nzTapsLen,
                                 const float* dlyLine, uint8_t* memory) {
  return sparseInit(state, taps, positions, nzTapsLen, dlyLine, memory);
}
// There is no delay line among the arguments: the history lives in the state, which is therefore
// not const. Signals that are filtered in turns need a state each.
ZepsStatus zepsFIRSparse_32f(const float* src, float* dst, int len, FirSparseState* state) {
  return sparse(src, dst, len, state);
}
ZepsStatus zepsFIRSparseSetDlyLine_32f(FirSparseState* state, const float* dlyLine) {
  return sparseSetDlyLine(state, dlyLine);
}
// No length is passed, so the number of samples copied follows from the state, and dlyLine must
// have room for them.
ZepsStatus zepsFIRSparseGetDlyLine_32f(const FirSparseState* state, float* dlyLine) {
  return sparseGetDlyLine(state, dlyLine);
}
ZepsStatus zepsFIRSparseGetStateSize_32fc(int nzTapsLen, int order, int* size) {
  return sparseGetStateSize<ZepsComplex32f>(nzTapsLen, order, size);
}
ZepsStatus zepsFIRSparseInit_32fc(FirSparseState** state, const ZepsComplex32f* taps, const int* positions,
                                  int nzTapsLen, const ZepsComplex32f* dlyLine, uint8_t* memory) {
  return sparseInit(state, taps, positions, nzTapsLen, dlyLine, memory);
}
// The sample pointers alone select the complex version. The compiler would accept a state that was
// initialised for float.
ZepsStatus zepsFIRSparse_32fc(const ZepsComplex32f* src, ZepsComplex32f* dst, int len, FirSparseState* state) {
  return sparse(src, dst, len, state);
}
ZepsStatus zepsFIRSparseSetDlyLine_32fc(FirSparseState* state, const ZepsComplex32f* dlyLine) {
  return sparseSetDlyLine(state, dlyLine);
}
ZepsStatus zepsFIRSparseGetDlyLine_32fc(const FirSparseState* state, ZepsComplex32f* dlyLine) {
  return sparseGetDlyLine(state, dlyLine);
}

// The unnamed second parameter goes no further, so its value neither affects the size nor is
// checked. The template argument is the sample type; the taps are float in both LMS variants.
ZepsStatus zepsFIRLMSGetStateSize_32f(int tapsLen, int, int* size) { return lmsGetStateSize<float>(tapsLen, size); }
ZepsStatus zepsFIRLMSInit_32f(FirLmsState** state, const float* taps, int tapsLen, const float* dlyLine, int dlyIndex,
                              uint8_t* memory) {
  return lmsInit(state, taps, tapsLen, dlyLine, dlyIndex, memory);
}
// An LMS filter adapts its taps as it runs, with mu as the step size. The state is therefore
// writable, and the current taps are read back with zepsFIRLMSGetTaps_32f.
ZepsStatus zepsFIRLMS_32f(const float* src, const float* ref, float* dst, int len, float mu, FirLmsState* state) {
  return lms(src, ref, dst, len, mu, state);
}
ZepsStatus zepsFIRLMSGetTaps_32f(const FirLmsState* state, float* taps) { return lmsGetTaps<float>(state, taps); }
ZepsStatus zepsFIRLMSSetDlyLine_32f(FirLmsState* state, const float* dlyLine, int dlyIndex) {
  return lmsSetDlyLine(state, dlyLine, dlyIndex);
}
// The index comes back together with the line, since zepsFIRLMSSetDlyLine_32f takes the two as a
// pair.
ZepsStatus zepsFIRLMSGetDlyLine_32f(const FirLmsState* state, float* dlyLine, int* dlyIndex) {
  return lmsGetDlyLine(state, dlyLine, dlyIndex);
}
ZepsStatus zepsFIRLMSGetStateSize32f_16s(int tapsLen, int, int* size) {
  return lmsGetStateSize<int16_t>(tapsLen, size);
}
// The sample type comes from the declared type of dlyLine, so it is known even when the pointer is
// null.
ZepsStatus zepsFIRLMSInit32f_16s(FirLmsState** state, const float* taps, int tapsLen, const int16_t* dlyLine,
                                 int dlyIndex, uint8_t* memory) {
  return lmsInit(state, taps, tapsLen, dlyLine, dlyIndex, memory);
}
ZepsStatus zepsFIRLMS32f_16s(const int16_t* src, const int16_t* ref, int16_t* dst, int len, float mu,
                             FirLmsState* state) {
  return lms(src, ref, dst, len, mu, state);
}
// The arguments have the same types as in zepsFIRLMSGetTaps_32f. Only the template argument says
// that this state was set up for int16_t samples.
ZepsStatus zepsFIRLMSGetTaps32f_16s(const FirLmsState* state, float* taps) { return lmsGetTaps<int16_t>(state, taps); }
ZepsStatus zepsFIRLMSSetDlyLine32f_16s(FirLmsState* state, const int16_t* dlyLine, int dlyIndex) {
  return lmsSetDlyLine(state, dlyLine, dlyIndex);
}
ZepsStatus zepsFIRLMSGetDlyLine32f_16s(const FirLmsState* state, int16_t* dlyLine, int* dlyIndex) {
  return lmsGetDlyLine(state, dlyLine, dlyIndex);
}

// For 5 taps, 4 * 8 + 46 = 78 is rounded down to 64, and setting the bit of 16 gives 80 bytes.
// Fewer than 5 taps return StatusBadLength and leave size unwritten.
ZepsStatus zepsFIRGenGetBufferSize(int tapsLen, int* size) { return designGetBufferSize(tapsLen, size); }
ZepsStatus zepsFIRGenLowpass_64f(double rFreq, double* taps, int tapsLen, ZepsWindowType winType, int doNormal,
                                 uint8_t* buffer) {
  return design(Band::Lowpass, rFreq, rFreq, taps, tapsLen, winType, doNormal, buffer);
}
// Normalising refers to the Nyquist frequency here, as a highpass has little gain at 0.
ZepsStatus zepsFIRGenHighpass_64f(double rFreq, double* taps, int tapsLen, ZepsWindowType winType, int doNormal,
                                  uint8_t* buffer) {
  return design(Band::Highpass, rFreq, rFreq, taps, tapsLen, winType, doNormal, buffer);
}
// Edges of 0.1 and 0.3 are normalised at their middle, 0.2. Edges that are equal or in the wrong
// order return StatusBadLength.
ZepsStatus zepsFIRGenBandpass_64f(double rLowFreq, double rHighFreq, double* taps, int tapsLen, ZepsWindowType winType,
                                  int doNormal, uint8_t* buffer) {
  return design(Band::Bandpass, rLowFreq, rHighFreq, taps, tapsLen, winType, doNormal, buffer);
}
// The reference is frequency 0, as for a lowpass. If the gain there is 0, the callee returns
// StatusDivideByZero, with the taps complete but not scaled.
ZepsStatus zepsFIRGenBandstop_64f(double rLowFreq, double rHighFreq, double* taps, int tapsLen, ZepsWindowType winType,
                                  int doNormal, uint8_t* buffer) {
  return design(Band::Bandstop, rLowFreq, rHighFreq, taps, tapsLen, winType, doNormal, buffer);
}
