/* Resamples one second of a 1 kHz tone from 44,100 Hz to 48,000 Hz, block by block, and compares it with the ideal. */
#include <math.h>
#include <stdio.h>
#include <zeps.h>

enum { inRate = 44100, outRate = 48000, block = 441, filterLen = 64, reach = filterLen / 2 };

int main(void) {
  const double twoPi = 6.283185307179586, hertz = 1000;
  int size, roundedLen, filters;
  zepsResamplePolyphaseFixedGetSize_32f(inRate, outRate, filterLen, &size, &roundedLen, &filters, HintFast);
  ResamplePolyphaseFixedSpec* spec = (ResamplePolyphaseFixedSpec*)zepsMalloc_8u(size);
  if (zepsResamplePolyphaseFixedInit_32f(inRate, outRate, filterLen, 0.9f, 9, spec, HintFast) != StatusOk) return 1;

  /* The filter reaches to both sides, so the buffer keeps history before a block and look-ahead after it. */
  float buffer[reach + block + reach] = {0}, out[2 * block], phase = 0;
  double time = 0, worst = 0;
  int total = 0, count;
  zepsTone_32f(buffer + reach, reach, 1, (float)(hertz / inRate), &phase, HintAccurate);
  for (int done = 0; done < inRate; done += block) {
    zepsTone_32f(buffer + 2 * reach, block, 1, (float)(hertz / inRate), &phase, HintAccurate);
    if (zepsResamplePolyphaseFixed_32f(buffer + reach, block, out, 1, &time, &count, spec) != StatusOk) return 1;
    zepsMove_32f(buffer + block, buffer, 2 * reach);
    time -= block;

    for (int i = 0; i < count; ++i, ++total) {
      if (total >= filterLen) worst = fmax(worst, fabs(out[i] - cos(twoPi * hertz * total / outRate)));
    }
  }
  zepsFree(spec);

  printf("%d samples became %d, through %d filters; the largest error is %.1e\n", inRate, total, filters, worst);
  return total == outRate && worst < 1e-3 ? 0 : 1;
}
