// Direct sums against VOLK's dot product, the FFT paths against FFTW, and the median against std::nth_element.
#include <fftw3.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/volk.hpp"

namespace q3::bench {
namespace {

constexpr int signalLen = 4096;

enum class Job { convolve, crossCorrelate, autoCorrelate };

/// Our call for the whole result, with its arrays.
struct Ours {
  // Aggregate initialisation sets these first four members; the defaults below derive the rest.
  Job job;
  int tapsLen, len;
  ZepsAlgorithm method;
  // Members are initialised in order of declaration, so this must come after job and the lengths
  // and before dst, which is sized by it. 8 taps on 4096 samples give 4103 results;
  // auto-correlation gives lags 0 to len - 1.
  int total = job == Job::autoCorrelate ? len : tapsLen + len - 1;
  Array<float> taps{noise<float>(tapsLen, 2)}, signal{noise<float>(len)}, dst{size_t(total)};
  Array<uint8_t> buffer{size_t{1} << 23};

  ZepsStatus operator()() const {
    if (job == Job::convolve) return zepsConvolve_32f(taps, tapsLen, signal, len, dst, method, buffer);
    if (job == Job::autoCorrelate) return zepsAutoCorrNorm_32f(signal, len, dst, total, method, buffer);
    // The lowest lag is 1 - tapsLen, where a single tap meets the signal: with 8 taps, results run
    // from lag -7 to 4095.
    return zepsCrossCorrNorm_32f(taps, tapsLen, signal, len, dst, total, 1 - tapsLen, method, buffer);
  }
};

/// The peer is handed a padded signal and taps in the order that it needs.
template <Job job>
void direct(Contest& contest, int tapsLen) {
  const Ours ours{job, tapsLen, signalLen, AlgorithmDirect};
  // Window i ends at padded[i + tapsLen - 1], so the last one, at total - 1, stays inside the
  // array.
  const Array<float> padded(noise<float>(ours.total + tapsLen));
  const auto dotProducts = [&](const char* variant) {
    for (int i = 0; i < ours.total; ++i)
      volk_32f_x2_dot_prod_32f_manual(ours.dst + i, padded + i, ours.taps, tapsLen, variant);
  };
  const auto dispatched = [&] {
    for (int i = 0; i < ours.total; ++i) volk_32f_x2_dot_prod_32f_u(ours.dst + i, padded + i, ours.taps, tapsLen);
  };
  // Naming the variant costs a search in each call. The dispatched one does not, but may be wider than AVX2.
  auto peers = volkPeers(volk_32f_x2_dot_prod_32f_get_func_desc(), dotProducts, {{"VOLK dispatched", dispatched}});
  // A sliding window cannot use the variants for aligned data.
  std::erase_if(peers, [](const Contender& peer) { return peer.name.starts_with("VOLK a_"); });
  contest.run(std::cref(ours), peers);
}

// Multiplies x in place by h, both as interleaved parts, which must not overlap. A sign of -1
// conjugates h, which turns convolution into correlation: for h = 1+2i and x = 3+4i, sign 1 gives
// -5+10i and sign -1 gives 11-2i.
PLAIN_LOOP void multiply(const float* __restrict h, float* __restrict x, int bins, float sign, float scale) {
  for (int i = 0; i < 2 * bins; i += 2) {
    const float re = h[i] * scale, im = h[i + 1] * (sign * scale), xRe = x[i], xIm = x[i + 1];
    x[i] = xRe * re - xIm * im, x[i + 1] = xRe * im + xIm * re;
  }
}

// Squared magnitudes are the spectrum of the auto-correlation. The imaginary part is cleared after
// it was read.
PLAIN_LOOP void power(float* x, int bins, float scale) {
  for (int i = 0; i < 2 * bins; i += 2) x[i] = (x[i] * x[i] + x[i + 1] * x[i + 1]) * scale, x[i + 1] = 0;
}

/// The peer takes the same steps with the same transform length, but has its plans already.
void byFft(Contest& contest, Job job, int tapsLen, int len) {
  const Ours ours{job, tapsLen, len, AlgorithmFft};
  const bool sectioned = len >= 3 * tapsLen, convolving = job == Job::convolve;
  // A whole transform must hold the full result, or its end wraps onto its start: 512 and 512 need
  // 1023, so n is 1024. Sections take 256 for 64 taps.
  const int n = sectioned ? 4 * std::bit_ceil<unsigned>(tapsLen) : std::bit_ceil<unsigned>(tapsLen + len - 1);
  const Array<float> block(n), response(n + 2), spectrum(n + 2);
  const auto bins = [](float* parts) { return reinterpret_cast<fftwf_complex*>(parts); };
  // FFTW_MEASURE overwrites the arrays it plans on, so planning comes before any data is put in
  // them.
  const auto forward = fftwf_plan_dft_r2c_1d(n, block, bins(spectrum), FFTW_MEASURE);
  const auto inverse = fftwf_plan_dft_c2r_1d(n, bins(spectrum), block, FFTW_MEASURE);
  // Lays out lead zeros, count samples and zeros up to n; lead + count must not exceed n. The plan
  // was made for spectrum, so another dst must have the same alignment.
  const auto transform = [&](const float* src, int count, int lead, float* dst) {
    std::fill_n(block.data(), lead, 0.0f);
    std::fill(std::copy_n(src, count, block + lead), block + n, 0.0f);
    fftwf_execute_dft_r2c(forward, block, bins(dst));
  };
  const auto peer = [&] {
    if (job != Job::autoCorrelate) transform(ours.taps, tapsLen, 0, response);
    // Each section repeats tapsLen - 1 samples of history. For 64 taps and n = 256 that leaves 193
    // new results a section; unsectioned, n covers total and the loop runs once.
    const int overlap = tapsLen - 1, step = sectioned ? n - overlap : n;
    for (int e = 0; e < ours.total; e += step) {
      const int from = std::max(e - overlap, 0), before = e - from;
      // Correlation reads its results from the start of the block, so the first section gets zeros
      // in place of the missing history: 63 for 64 taps, then 0.
      const int lead = job == Job::crossCorrelate ? overlap - before : 0;
      transform(ours.signal + from, std::min(e + step, len) - from, lead, spectrum);
      // FFTW's inverse is unnormalised, hence the factor 1 / n.
      if (job == Job::autoCorrelate) power(spectrum, n / 2 + 1, 1.0f / n);
      else multiply(response, spectrum, n / 2 + 1, convolving ? 1 : -1, 1.0f / n);
      fftwf_execute(inverse);
      // In convolution the first `before` values are skipped, as they lack history or hold wrapped
      // results: 0 in the first section, 63 in later ones for 64 taps.
      std::copy_n(block + (convolving ? before : 0), std::min(step, ours.total - e), ours.dst + e);
    }
  };
  contest.run(std::cref(ours), {{"FFTW", peer}});
  for (auto plan : {forward, inverse}) fftwf_destroy_plan(plan);
}

template <Job job>
void fftPaths(const std::string& name) {
  workloads(name + " whole", {512, 2048, 16384}, [](Contest& c, int len) { byFft(c, job, len, len); });
  // Auto-correlation has no separate taps, so there is nothing to section by.
  if (job == Job::autoCorrelate) return;
  workloads(name + " of 16384 in sections", {64, 256, 1024}, [](Contest& c, int taps) { byFft(c, job, taps, 16384); });
}

template <class T, auto filter>
void median(Contest& contest, int mask) {
  const Array<T> src(noise<T>(signalLen + mask - 1)), dst(signalLen), window(mask);
  const Array<uint8_t> buffer(16 * mask);
  const auto peer = [&] {
    for (int i = 0; i < signalLen; ++i) {
      // nth_element reorders its range, and neighbouring windows share samples, so it works on a
      // copy.
      std::copy_n(src + i, mask, window.data());
      // The masks are odd, so index mask / 2 is the middle: 2 of 0 to 4 for mask 5.
      std::nth_element(window.data(), window + mask / 2, window + mask);
      dst[i] = window[mask / 2];
    }
  };
  // Our input starts at the last sample of the peer's first window, with the mask - 1 samples
  // before it reachable through src.
  contest.run([&] { return filter(src + mask - 1, dst, signalLen, mask, src, nullptr, buffer); },
              {{"std::nth_element", peer}});
}

template <class T, auto filter>
void medians(const std::string& type) {
  workloads("median network " + type, {3, 5, 7, 9}, median<T, filter>);
  workloads("median window " + type, {11, 31, 101}, median<T, filter>);
}

const Suite suite([] {
  workloads("direct convolution", {8, 16, 32, 48}, direct<Job::convolve>);
  workloads("direct correlation", {8, 16, 32, 48}, direct<Job::crossCorrelate>);
  fftPaths<Job::convolve>("FFT convolution");
  fftPaths<Job::crossCorrelate>("FFT correlation");
  fftPaths<Job::autoCorrelate>("FFT auto-correlation");
  medians<uint8_t, zepsFilterMedian_8u>("8u");
  medians<float, zepsFilterMedian_32f>("32f");
  medians<double, zepsFilterMedian_64f>("64f");
});

}  // namespace
}  // namespace q3::bench
