/* Designs a lowpass filter and streams two tones through it, block by block. Only the lower one comes out. */
#include <stdio.h>
#include <zeps.h>

enum { tapsLen = 63, block = 200, blocks = 10 };

int main(void) {
  double design[tapsLen];
  float taps[tapsLen];
  int designSize, specSize, bufferSize;
  zepsFIRGenGetBufferSize(tapsLen, &designSize);
  zepsFIRSRGetSize(tapsLen, DataType32f, &specSize, &bufferSize);
  /* The design and the filter use this buffer one after the other, so the larger of the two sizes
     is enough. */
  uint8_t* buffer = zepsMalloc_8u(designSize > bufferSize ? designSize : bufferSize);
  FirSrSpec* spec = (FirSrSpec*)zepsMalloc_8u(specSize);
  if (zepsFIRGenLowpass_64f(0.1, design, tapsLen, WinTypeHamming, 1, buffer) != StatusOk) return 1;
  zepsConvert_64f32f(design, taps, tapsLen);
  if (zepsFIRSRInit_32f(taps, tapsLen, AlgorithmAuto, spec) != StatusOk) return 1;

  const float frequencies[] = {0.02f, 0.3f};
  float peaks[2];
  for (int tone = 0; tone < 2; ++tone) {
    /* The 62 values of history start at zero for each tone. They and the phase live outside the
       block loop, so that each block continues the last. */
    float signal[block], delayLine[tapsLen - 1] = {0}, phase = 0;
    for (int i = 0; i < blocks; ++i) {
      zepsTone_32f(signal, block, 1, frequencies[tone], &phase, HintFast);
      zepsFIRSR_32f(signal, signal, block, spec, delayLine, delayLine, buffer);
    }
    /* The signal now holds only the tenth block, samples 1,800 to 1,999, so the filter's start-up
       does not count in the peak. */
    zepsMaxAbs_32f(signal, block, &peaks[tone]);
    printf("A tone at %.2f of the sampling rate comes out at %.4f\n", frequencies[tone], peaks[tone]);
  }
  zepsFree(spec);
  zepsFree(buffer);
  return peaks[0] > 0.99f && peaks[1] < 0.01f ? 0 : 1;
}
