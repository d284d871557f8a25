/*
 * Races the library's tones, windows, ramps, random values and polyphase resampler against plain
 * loops, std::mt19937 and liquid-dsp. Each helper template takes library functions as arguments
 * and deduces the element type from them, then registers workloads that allocate their own arrays
 * and hand the contest our call beside the peer. The suite at the end lists the functions to race.
 * The resampler is set up there directly, because its spec must be sized and initialised before
 * the run.
 */
#include <complex>
#include <numbers>

// After <complex>, so that it takes the C++ types.
#include <liquid/liquid.h>

#include "support/contest.hpp"

namespace q3::bench {
namespace {

constexpr int len = 4096;

template <class T>
PLAIN_LOOP void plainTone(T* dst, int n, T step) {
  // Each angle is computed from i rather than summed up, so rounding errors do not accumulate.
  for (int i = 0; i < n; ++i) dst[i] = std::cos(step * T(i));
}

template <class T>
PLAIN_LOOP void plainHann(const T* src, T* dst, int n) {
  using F = std::conditional_t<std::is_integral_v<T>, float, T>;
  // Dividing by n - 1 makes the window symmetric with zeros at both ends: n = 5 gives 0, 0.5, 1,
  // 0.5, 0. n must be at least 2.
  const F step = 2 * std::numbers::pi_v<F> / F(n - 1);
  // Integer samples are weighted as floats and truncated towards zero. The weights do not exceed
  // 1, so the result fits T.
  for (int i = 0; i < n; ++i) dst[i] = T(src[i] * (F(0.5) - F(0.5) * std::cos(step * F(i))));
}

template <class T>
void cosines(const std::string& type, ZepsStatus tone(T*, int, T, T, T*, ZepsHint),
             ZepsStatus hann(const T*, T*, int)) {
  for (ZepsHint hint : {HintFast, HintAccurate}) {
    // The lambda copies the function pointers and the hint, so it does not depend on this call's
    // variables.
    workload("Tones and windows", "Tone_" + type + (hint == HintFast ? " fast" : " accurate"), [=](Contest& contest) {
      const Array<T> dst(len);
      T phase = 0;
      // The loop's step of 0.0628 is about 2 pi times 0.01, the frequency given to our call.
      contest.run([&] { return tone(dst, len, 1, T(0.01), &phase, hint); },
                  {{"cosine loop", [&] { plainTone<T>(dst, len, T(0.0628)); }}});
    });
  }
  workload("Tones and windows", "WinHann_" + type, [=](Contest& contest) {
    const Array<T> src = noise<T>(len), dst(len);
    contest.run([&] { return hann(src, dst, len); }, {{"cosine loop", [&] { plainHann<T>(src, dst, len); }}});
  });
}

template <class T>
PLAIN_LOOP void plainRamp(T* dst, int n, double offset, double slope) {
  for (int i = 0; i < n; ++i) {
    // Computed from i in double, so that no error builds up along the ramp.
    const double v = offset + slope * i;
    // Integers are rounded and then clamped before the conversion. For 8u, -3.25 at i = 0 becomes
    // 0, and from i = 698 on v exceeds 255 and stays at 255.
    if constexpr (std::is_floating_point_v<T>) dst[i] = T(v);
    else
      dst[i] = T(std::clamp<double>(std::nearbyint(v), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
}

template <class T, class P>
void ramp(const std::string& type, ZepsStatus slope(T*, int, P, P)) {
  workload("Ramps", "VectorSlope_" + type, [=](Contest& contest) {
    const Array<T> dst(len);
    // P may differ from the element type, so offset and slope are converted to whatever the
    // function takes.
    contest.run([&] { return slope(dst, len, P(-3.25), P(0.37)); },
                {{"plain loop", [&] { plainRamp<T>(dst, len, -3.25, 0.37); }}});
  });
}

/// Any window against a plain loop of the Hann window of its element type.
template <class T, class... Alpha>
void window(const std::string& name, ZepsStatus apply(const T*, T*, int, Alpha...), Alpha... alpha) {
  // Alpha is deduced both from the function and from the arguments, and the two must agree: a
  // float parameter needs 0.01f, not 0.01.
  workload("Windows", name, [=](Contest& contest) {
    using R = decltype(T{}.re);
    const Array<T> src = noise<T>(len), dst(len);
    const auto plain = [&] {
      const float step = 2 * std::numbers::pi_v<float> / float(len - 1);
      for (int i = 0; i < len; ++i) {
        // One real weight serves both parts of the sample, so the cosine is computed once per
        // element.
        const float w = 0.5f - 0.5f * std::cos(step * float(i));
        dst[i].re = R(src[i].re * w), dst[i].im = R(src[i].im * w);
      }
    };
    contest.run([&] { return apply(src, dst, len, alpha...); }, {{"cosine loop", plain}});
  });
}

template <class T, class... Alpha>
void realWindow(const std::string& name, ZepsStatus apply(const T*, T*, int, Alpha...), Alpha... alpha) {
  workload("Windows", name, [=](Contest& contest) {
    const Array<T> src = noise<T>(len), dst(len);
    contest.run([&] { return apply(src, dst, len, alpha...); },
                {{"cosine loop", [&] { plainHann<T>(src, dst, len); }}});
  });
}

template <class T, class State, class Distribution>
void random(const std::string& name, ZepsStatus init(State*, T, T, unsigned), ZepsStatus fill(T*, int, State*),
            Distribution distribution) {
  // The distribution is captured by copy, and drawing from it changes it, so the lambda must be
  // mutable.
  workload("Random values", name, [=](Contest& contest) mutable {
    const Array<T> dst(len);
    const Array<uint8_t> memory(80);
    auto* state = reinterpret_cast<State*>(memory.data());
    // 0 and 1 match the default parameters of both standard distributions: the range 0 to 1, or
    // mean 0 and deviation 1.
    init(state, 0, 1, 1);
    // Seeded by default, so each workload starts from the same sequence; later runs continue it.
    std::mt19937 engine;
    contest.run([&] { return fill(dst, len, state); },
                {{"std::mt19937", [&] { std::generate_n(dst.data(), len, [&] { return distribution(engine); }); }}});
  });
}

const Suite suite([] {
  cosines("32f", zepsTone_32f, zepsWinHann_32f);
  cosines("64f", zepsTone_64f, zepsWinHann_64f);
  ramp("8u", zepsVectorSlope_8u), ramp("16s", zepsVectorSlope_16s), ramp("32s", zepsVectorSlope_32s);
  ramp("32f", zepsVectorSlope_32f), ramp("64f", zepsVectorSlope_64f);
  realWindow("WinBartlett_16s", zepsWinBartlett_16s), realWindow("WinHann_16s", zepsWinHann_16s);
  realWindow("WinBlackman_16s", zepsWinBlackman_16s, 0.3f), realWindow("WinBlackman_32f", zepsWinBlackman_32f, 0.3f);
  window("WinHamming_16sc", zepsWinHamming_16sc), window("WinKaiser_16sc", zepsWinKaiser_16sc, 0.01f);
  window("WinKaiser_32fc", zepsWinKaiser_32fc, 0.01f);
  random("RandUniform_32f", zepsRandUniformInit_32f, zepsRandUniform_32f, std::uniform_real_distribution<float>());
  random("RandUniform_64f", zepsRandUniformInit_64f, zepsRandUniform_64f, std::uniform_real_distribution<double>());
  random("RandGauss_32f", zepsRandGaussInit_32f, zepsRandGauss_32f, std::normal_distribution<float>());
  random("RandGauss_64f", zepsRandGaussInit_64f, zepsRandGauss_64f, std::normal_distribution<double>());

  workloads("ResamplePolyphaseFixed_32f", {16, 32, 64, 128}, [](Contest& contest, int taps) {
    // Whole cycles only: 4096 / 147 gives 27, so 3969 samples go in and 27 * 160 = 4320 come out,
    // which fits the 8192 of dst.
    constexpr int inRate = 147, outRate = 160, cycles = len / inRate;
    int size, roundedLen, filters, count;
    zepsResamplePolyphaseFixedGetSize_32f(inRate, outRate, taps, &size, &roundedLen, &filters, HintFast);
    const Array<uint8_t> memory(size);
    auto* spec = reinterpret_cast<ResamplePolyphaseFixedSpec*>(memory.data());
    zepsResamplePolyphaseFixedInit_32f(inRate, outRate, taps, 0.9f, 8, spec, HintFast);
    const Array<float> src = noise<float>(len + taps), dst(2 * len);
    const auto ours = [&] {
      // Passed by address, so it is set again in each run. Starting at taps / 2 leaves half a
      // filter length of samples before the first position.
      double time = taps / 2;
      return zepsResamplePolyphaseFixed_32f(src, cycles * inRate, dst, 1, &time, &count, spec);
    };
    // liquid-dsp takes the output rate first, and the filter's half-length, hence taps / 2.
    rresamp_rrrf peer = rresamp_rrrf_create_kaiser(outRate, inRate, taps / 2, 0.45f, 80);
    // A block here is one cycle of 147 samples in and 160 out, so both sides do the same amount of
    // work.
    contest.run(ours, {{"liquid-dsp", [&] { rresamp_rrrf_execute_block(peer, src, cycles, dst); }}});
    rresamp_rrrf_destroy(peer);
  });
});

}  // namespace
}  // namespace q3::bench
