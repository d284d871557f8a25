/*
 * Binds the public names of the signal generators to templates, one wrapper for each sample type:
 * random numbers, tones, triangles, ramps and the Jaehne signal. The random generators work
 * through a state in the caller's memory, whose size comes from GetSize, which Init prepares from
 * a seed and which the fill calls then use. Tones and triangles keep no such state and take a
 * pointer to the caller's phase instead. Slopes and Jaehne vectors depend on their arguments
 * alone.
 */
#include "generate/generate.hpp"
#include "generate/ramp.hpp"
#include "generate/random.hpp"
#include "generate/triangle.hpp"
#include "zeps/generate.h"

using namespace q3::generate;

// The full type is named because a pointer to int says nothing about the samples. The size asked
// for must be that of the same suffix as the later Init and fill.
ZepsStatus zepsRandUniformGetSize_8u(int* size) { return randGetSize<Uniform<uint8_t>>(size); }
ZepsStatus zepsRandUniformGetSize_16s(int* size) { return randGetSize<Uniform<int16_t>>(size); }
ZepsStatus zepsRandUniformGetSize_32f(int* size) { return randGetSize<Uniform<float>>(size); }
ZepsStatus zepsRandUniformGetSize_64f(int* size) { return randGetSize<Uniform<double>>(size); }
// Only the template Uniform is named, so the sample type must come from low and high. Their
// parameter types therefore matter: a caller's 300 arrives as 44.
ZepsStatus zepsRandUniformInit_8u(RandUniformState* state, uint8_t low, uint8_t high, unsigned seed) {
  return randInit<Uniform>(state, low, high, seed);
}
ZepsStatus zepsRandUniformInit_16s(RandUniformState* state, int16_t low, int16_t high, unsigned seed) {
  return randInit<Uniform>(state, low, high, seed);
}
ZepsStatus zepsRandUniformInit_32f(RandUniformState* state, float low, float high, unsigned seed) {
  return randInit<Uniform>(state, low, high, seed);
}
ZepsStatus zepsRandUniformInit_64f(RandUniformState* state, double low, double high, unsigned seed) {
  return randInit<Uniform>(state, low, high, seed);
}
// Here dst gives the sample type. RandUniformState is one type for all four suffixes, so the
// compiler cannot notice a state that was prepared for another one.
ZepsStatus zepsRandUniform_8u(uint8_t* dst, int len, RandUniformState* state) {
  return randFill<Uniform>(dst, len, state);
}
ZepsStatus zepsRandUniform_16s(int16_t* dst, int len, RandUniformState* state) {
  return randFill<Uniform>(dst, len, state);
}
ZepsStatus zepsRandUniform_32f(float* dst, int len, RandUniformState* state) {
  return randFill<Uniform>(dst, len, state);
}
ZepsStatus zepsRandUniform_64f(double* dst, int len, RandUniformState* state) {
  return randFill<Uniform>(dst, len, state);
}

// Same scheme as the uniform generator, but with a state type of its own, so the compiler does
// refuse a mix of the two kinds.
ZepsStatus zepsRandGaussGetSize_8u(int* size) { return randGetSize<Gauss<uint8_t>>(size); }
ZepsStatus zepsRandGaussGetSize_16s(int* size) { return randGetSize<Gauss<int16_t>>(size); }
ZepsStatus zepsRandGaussGetSize_32f(int* size) { return randGetSize<Gauss<float>>(size); }
ZepsStatus zepsRandGaussGetSize_64f(int* size) { return randGetSize<Gauss<double>>(size); }
// mean and stdDev have the sample type, so a fraction is lost at the call: a stdDev of 2.5 arrives
// as 2. Finer settings need the float or double variant.
ZepsStatus zepsRandGaussInit_8u(RandGaussState* state, uint8_t mean, uint8_t stdDev, unsigned seed) {
  return randInit<Gauss>(state, mean, stdDev, seed);
}
ZepsStatus zepsRandGaussInit_16s(RandGaussState* state, int16_t mean, int16_t stdDev, unsigned seed) {
  return randInit<Gauss>(state, mean, stdDev, seed);
}
ZepsStatus zepsRandGaussInit_32f(RandGaussState* state, float mean, float stdDev, unsigned seed) {
  return randInit<Gauss>(state, mean, stdDev, seed);
}
ZepsStatus zepsRandGaussInit_64f(RandGaussState* state, double mean, double stdDev, unsigned seed) {
  return randInit<Gauss>(state, mean, stdDev, seed);
}
// As with the uniform fill, the state must come from the Init with the same suffix.
ZepsStatus zepsRandGauss_8u(uint8_t* dst, int len, RandGaussState* state) { return randFill<Gauss>(dst, len, state); }
ZepsStatus zepsRandGauss_16s(int16_t* dst, int len, RandGaussState* state) { return randFill<Gauss>(dst, len, state); }
ZepsStatus zepsRandGauss_32f(float* dst, int len, RandGaussState* state) { return randFill<Gauss>(dst, len, state); }
ZepsStatus zepsRandGauss_64f(double* dst, int len, RandGaussState* state) { return randFill<Gauss>(dst, len, state); }

// magn has the type of the samples, while frequency and phase stay in float, since whole numbers
// could not express them. A magn of 40000 would arrive as -25536.
ZepsStatus zepsTone_16s(int16_t* dst, int len, int16_t magn, float rFreq, float* phase, ZepsHint hint) {
  return tone(dst, len, magn, rFreq, phase, hint);
}
// The type of dst alone selects complex output; magn stays a single real number.
ZepsStatus zepsTone_16sc(ZepsComplex16s* dst, int len, int16_t magn, float rFreq, float* phase, ZepsHint hint) {
  return tone(dst, len, magn, rFreq, phase, hint);
}
ZepsStatus zepsTone_32f(float* dst, int len, float magn, float rFreq, float* phase, ZepsHint hint) {
  return tone(dst, len, magn, rFreq, phase, hint);
}
ZepsStatus zepsTone_32fc(ZepsComplex32f* dst, int len, float magn, float rFreq, float* phase, ZepsHint hint) {
  return tone(dst, len, magn, rFreq, phase, hint);
}
// Frequency and phase are double here, so 0.1 is not first rounded to float, where it becomes
// about 0.1000000015.
ZepsStatus zepsTone_64f(double* dst, int len, double magn, double rFreq, double* phase, ZepsHint hint) {
  return tone(dst, len, magn, rFreq, phase, hint);
}
ZepsStatus zepsTone_64fc(ZepsComplex64f* dst, int len, double magn, double rFreq, double* phase, ZepsHint hint) {
  return tone(dst, len, magn, rFreq, phase, hint);
}

// Takes asym in addition to what a tone takes, and no hint. As there, phase is a pointer, so a
// variable must be passed and not a constant.
ZepsStatus zepsTriangle_16s(int16_t* dst, int len, int16_t magn, float rFreq, float asym, float* phase) {
  return triangle(dst, len, magn, rFreq, asym, phase);
}
ZepsStatus zepsTriangle_16sc(ZepsComplex16s* dst, int len, int16_t magn, float rFreq, float asym, float* phase) {
  return triangle(dst, len, magn, rFreq, asym, phase);
}
ZepsStatus zepsTriangle_32f(float* dst, int len, float magn, float rFreq, float asym, float* phase) {
  return triangle(dst, len, magn, rFreq, asym, phase);
}
ZepsStatus zepsTriangle_32fc(ZepsComplex32f* dst, int len, float magn, float rFreq, float asym, float* phase) {
  return triangle(dst, len, magn, rFreq, asym, phase);
}
ZepsStatus zepsTriangle_64f(double* dst, int len, double magn, double rFreq, double asym, double* phase) {
  return triangle(dst, len, magn, rFreq, asym, phase);
}
ZepsStatus zepsTriangle_64fc(ZepsComplex64f* dst, int len, double magn, double rFreq, double asym, double* phase) {
  return triangle(dst, len, magn, rFreq, asym, phase);
}

// Offset and slope are float even for integer output, so a ramp may rise by a fraction for each
// element.
ZepsStatus zepsVectorSlope_8u(uint8_t* dst, int len, float offset, float slope) {
  return vectorSlope(dst, len, offset, slope);
}
ZepsStatus zepsVectorSlope_16u(uint16_t* dst, int len, float offset, float slope) {
  return vectorSlope(dst, len, offset, slope);
}
ZepsStatus zepsVectorSlope_16s(int16_t* dst, int len, float offset, float slope) {
  return vectorSlope(dst, len, offset, slope);
}
// The 32-bit integers take double, since a float has 24 significant bits: an offset of 16777217
// would turn into 16777216. The 8-bit and 16-bit ranges fit a float exactly.
ZepsStatus zepsVectorSlope_32u(uint32_t* dst, int len, double offset, double slope) {
  return vectorSlope(dst, len, offset, slope);
}
ZepsStatus zepsVectorSlope_32s(int32_t* dst, int len, double offset, double slope) {
  return vectorSlope(dst, len, offset, slope);
}
ZepsStatus zepsVectorSlope_32f(float* dst, int len, float offset, float slope) {
  return vectorSlope(dst, len, offset, slope);
}
ZepsStatus zepsVectorSlope_64f(double* dst, int len, double offset, double slope) {
  return vectorSlope(dst, len, offset, slope);
}

// magn has the type of dst in each variant, which lets one template serve them all. There is no
// phase or state, so a second call does not continue the first.
ZepsStatus zepsVectorJaehne_8u(uint8_t* dst, int len, uint8_t magn) { return vectorJaehne(dst, len, magn); }
ZepsStatus zepsVectorJaehne_16u(uint16_t* dst, int len, uint16_t magn) { return vectorJaehne(dst, len, magn); }
ZepsStatus zepsVectorJaehne_16s(int16_t* dst, int len, int16_t magn) { return vectorJaehne(dst, len, magn); }
ZepsStatus zepsVectorJaehne_32s(int32_t* dst, int len, int32_t magn) { return vectorJaehne(dst, len, magn); }
ZepsStatus zepsVectorJaehne_32f(float* dst, int len, float magn) { return vectorJaehne(dst, len, magn); }
ZepsStatus zepsVectorJaehne_64f(double* dst, int len, double magn) { return vectorJaehne(dst, len, magn); }
