/* Finds the tones in a signal whose noise is stronger than they are, as the peaks of its windowed spectrum. */
#include <math.h>
#include <stdio.h>
#include <zeps.h>

enum { order = 12, len = 1 << order, bins = len / 2 + 1, tones = 3 };

static const float frequencies[tones] = {0.05f, 0.1234f, 0.41f}, amplitudes[tones] = {0.8f, 0.4f, 0.6f};

/* The tones, in Gaussian noise with a standard deviation of 1. */
static void makeSignal(float* signal) {
  int stateSize;
  zepsRandGaussGetSize_32f(&stateSize);
  RandGaussState* noise = (RandGaussState*)zepsMalloc_8u(stateSize);
  zepsRandGaussInit_32f(noise, 0, 1, 2024);
  zepsRandGauss_32f(signal, len, noise);
  zepsFree(noise);
  for (int i = 0; i < tones; ++i) {
    float tone[len], phase = 0;
    zepsTone_32f(tone, len, amplitudes[i], frequencies[i], &phase, HintFast);
    zepsAdd_32f_I(tone, signal, len);
  }
}

int main(void) {
  int specSize, initSize, workSize;
  if (zepsFFTGetSize_R_32f(order, NormForwardByN, HintFast, &specSize, &initSize, &workSize) != StatusOk) return 1;
  uint8_t* specMemory = zepsMalloc_8u(specSize);
  uint8_t* buffer = zepsMalloc_8u(initSize > workSize ? initSize : workSize);
  FftSpec* spec;
  if (zepsFFTInit_R_32f(&spec, order, NormForwardByN, HintFast, specMemory, buffer) != StatusOk) return 1;

  /* The CCS format is an array of complex values, from 0 to half the sampling rate. */
  float signal[len], magnitude[bins], noiseFloor;
  ZepsComplex32f spectrum[bins];
  makeSignal(signal);
  zepsWinHann_32f_I(signal, len);
  if (zepsFFTFwd_RToCCS_32f(signal, (float*)spectrum, spec, buffer) != StatusOk) return 1;
  zepsMagnitude_32fc(spectrum, magnitude, bins);
  zepsMean_32f(magnitude, bins, &noiseFloor, HintFast);
  zepsFree(buffer);
  zepsFree(specMemory);

  int found = 0, right = 0;
  for (int k = 1; k < bins - 1; ++k) {
    if (magnitude[k] < 5 * noiseFloor || magnitude[k] <= magnitude[k - 1] || magnitude[k] < magnitude[k + 1]) continue;
    /* The window halves a tone, and half of the rest lies at the negative frequency. */
    printf("A tone at %.4f of the sampling rate, with an amplitude of about %.1f\n", (double)k / len, 4 * magnitude[k]);
    right += found < tones && fabsf(k - frequencies[found] * len) < 1;
    ++found;
  }
  return found == tones && right == tones ? 0 : 1;
}
