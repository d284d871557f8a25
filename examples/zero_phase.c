/* Designs a Butterworth lowpass and applies it forward and backward: a hiss goes, and a slow tone stays in place. */
#include <math.h>
#include <stdio.h>
#include <zeps.h>

enum { order = 4, len = 1000 };

static int failed(ZepsStatus status, const char* step) {
  if (status != StatusOk) fprintf(stderr, "%s failed with status %d\n", step, status);
  return status != StatusOk;
}

/* Filters the signal in place. Returns 0 on success. */
static int smooth(double* signal, double cutoff) {
  double taps[2 * (order + 1)];
  int scratchSize, stateSize;
  if (failed(zepsIIRGenGetBufferSize(order, &scratchSize), "The size query") ||
      failed(zepsIIRIIRGetStateSize_64f(order, &stateSize), "The size query")) {
    return 1;
  }

  uint8_t *scratch = zepsMalloc_8u(scratchSize), *memory = zepsMalloc_8u(stateSize);
  IirState* state;
  const int result = failed(zepsIIRGenLowpass_64f(cutoff, 0, order, taps, FilterTypeButterworth, scratch), "Design") ||
                     failed(zepsIIRIIRInit_64f(&state, taps, order, NULL, memory), "Init") ||
                     failed(zepsIIRIIR_64f_I(signal, len, state), "Filtering");
  zepsFree(scratch);
  zepsFree(memory);
  return result;
}

int main(void) {
  const double turn = 2 * acos(-1);
  double tone[len], signal[len], worst = 0;
  for (int n = 0; n < len; ++n) {
    tone[n] = sin(turn * 0.01 * n);
    signal[n] = tone[n] + 0.5 * sin(turn * 0.3 * n);
  }
  if (smooth(signal, 0.05)) return 1;

  /* A single pass would delay the tone by 8 samples, and be off by 0.5. */
  for (int n = 100; n < len - 100; ++n) worst = fmax(worst, fabs(signal[n] - tone[n]));
  printf("Away from its ends, the result is within %.1e of the tone.\n", worst);
  return worst < 1e-4 ? 0 : 1;
}
