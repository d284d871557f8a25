/* Hides three tones in noise, filters the highest away, and finds the other two in the spectrum. */
#include <stdio.h>
#include <stdlib.h>
#include <zeps.h>

/* One bin is rate / len = 2 Hz wide, and the 2,049 bins run from 0 to 4,096 Hz. */
enum { rate = 8192, order = 12, len = 1 << order, bins = len / 2 + 1, tapsLen = 101 };

/* Ends the program on a status below StatusOk. Higher values pass. */
static void check(ZepsStatus status) {
  if (status >= StatusOk) return;
  fprintf(stderr, "zeps returned status %d\n", status);
  exit(1);
}

static void generate(float* signal) {
  static float tone[len];
  const float hertz[] = {440, 1000, 3000}, heights[] = {1, 0.5f, 2};
  int size;
  check(zepsRandGaussGetSize_32f(&size));
  RandGaussState* noise = (RandGaussState*)zepsMalloc_8u(size);
  check(zepsRandGaussInit_32f(noise, 0, 1, 42));
  check(zepsRandGauss_32f(signal, len, noise));
  zepsFree(noise);
  for (int i = 0; i < 3; ++i) {
    /* Each tone starts from phase zero, since zepsTone_32f takes the phase by pointer. */
    float phase = 0;
    check(zepsTone_32f(tone, len, heights[i], hertz[i] / rate, &phase, HintAccurate));
    check(zepsAdd_32f_I(tone, signal, len));
  }
}

/* Filters the signal in place. The cutoff becomes a fraction of the sampling rate: 2000 / 8192 is
   about 0.244. */
static void lowpass(float* signal, double hertz) {
  double design[tapsLen];
  float taps[tapsLen];
  int designSize, specSize, workSize;
  check(zepsFIRGenGetBufferSize(tapsLen, &designSize));
  check(zepsFIRSRGetSize(tapsLen, DataType32f, &specSize, &workSize));
  FirSrSpec* spec = (FirSrSpec*)zepsMalloc_8u(specSize);
  uint8_t* work = zepsMalloc_8u(designSize + workSize);
  check(zepsFIRGenLowpass_64f(hertz / rate, design, tapsLen, WinTypeHamming, 1, work));
  check(zepsConvert_64f32f(design, taps, tapsLen));
  check(zepsFIRSRInit_32f(taps, tapsLen, AlgorithmAuto, spec));
  /* The whole signal goes through in one call, so no delay line is passed in or out. */
  check(zepsFIRSR_32f(signal, signal, len, spec, NULL, NULL, work));
  zepsFree(spec);
  zepsFree(work);
}

/* Overwrites the signal with its windowed form, so it must be the last to use it. */
static void measure(float* signal, float* heights) {
  static ZepsComplex32f spectrum[bins];
  int specSize, initSize, workSize;
  FftSpec* spec;
  check(zepsFFTGetSize_R_32f(order, NormForwardByN, HintFast, &specSize, &initSize, &workSize));
  uint8_t *memory = zepsMalloc_8u(specSize), *work = zepsMalloc_8u(initSize + workSize);
  check(zepsFFTInit_R_32f(&spec, order, NormForwardByN, HintFast, memory, work));
  check(zepsWinHann_32f_I(signal, len));
  check(zepsFFTFwd_RToCCS_32f(signal, (float*)spectrum, spec, work));
  check(zepsMagnitude_32fc(spectrum, heights, bins));
  /* A tone of height 1 centred on a bin stands at 0.25 before this step and at 1 after it. */
  check(zepsMulC_32f_I(4, heights, bins)); /* The window and the mirrored bins each took half. */
  zepsFree(memory);
  zepsFree(work);
}

int main(void) {
  static float signal[len], heights[bins];
  printf("%s %s\n", zepsGetLibVersion()->libraryName, zepsGetLibVersion()->versionText);
  generate(signal);
  lowpass(signal, 2000);
  measure(signal, heights);

  int peaks = 0;
  /* The first and last bins are left out because each test reads both neighbours. */
  for (int bin = 1; bin < bins - 1; ++bin) {
    /* The threshold lies below the weaker remaining tone, whose height is 0.5. */
    if (heights[bin] < 0.3f || heights[bin] < heights[bin - 1] || heights[bin] < heights[bin + 1]) continue;
    /* The tone at 440 Hz falls on bin 220, and 220 * 8192 / 4096 gives 440 exactly. */
    printf("A peak of %.2f at %d Hz\n", heights[bin], bin * rate / len);
    ++peaks;
  }
  /* The exit status is 0 only when exactly two peaks remain, so the program also serves as a
     check. */
  return peaks == 2 ? 0 : 1;
}
