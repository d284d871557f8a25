/*
 * Races the library's single-rate, multi-rate and sparse FIR filters against liquid-dsp, VOLK dot
 * products and a plain loop. A Rig holds the signal, the delay line and the raw memory in which a
 * spec is initialised, so it must outlive the run that uses the spec. The workloads make their
 * liquid-dsp filters first, pass them as peers to singleRate or multiRate, and destroy them after
 * the run returns. The sparse filter keeps its own state and memory instead.
 */
#include <complex>

// Only after <complex>.
#include <liquid/liquid.h>

#include "support/volk.hpp"

namespace q3::bench {
namespace {

// The FFT blocks and rate factors below divide this length, so the peers' loops end exactly on it:
// 4096 / 512 = 8 blocks.
constexpr int len = 4096;

/// A filter's data and memory. Both sides keep a delay line.
struct Rig {
  // src has tapsLen extra samples because the dot product at i reads on to i + tapsLen - 1. dst
  // has room for up results per sample, 32768 when interpolating by 8.
  Rig(int tapsLen, int up, int down)
      : taps(noise<float>(tapsLen)), src(noise<float>(len + tapsLen)), dst(len * up), delayLine(tapsLen) {
    int specSize, bufferSize;
    zepsFIRMRGetSize(tapsLen, up, down, DataType32f, &specSize, &bufferSize);
    memory.resize(specSize), buffer.resize(bufferSize);
  }

  Array<float> taps, src, dst, delayLine;
  // Vectors, because their sizes are known only once the constructor has asked for them.
  std::vector<uint8_t> memory, buffer;
};

void singleRate(Contest& contest, int tapsLen, Rig& rig, std::vector<Contender> peers) {
  auto* spec = reinterpret_cast<FirSrSpec*>(rig.memory.data());
  zepsFIRSRInit_32f(rig.taps, tapsLen, AlgorithmAuto, spec);
  // The delay line is passed as both source and destination, so it carries over from run to run.
  contest.run(
      [&] { return zepsFIRSR_32f(rig.src, rig.dst, len, spec, rig.delayLine, rig.delayLine, rig.buffer.data()); },
      peers);
}

void multiRate(Contest& contest, int tapsLen, int up, int down, Rig& rig, Contender peer) {
  auto* spec = reinterpret_cast<FirMrSpec*>(rig.memory.data());
  zepsFIRMRInit_32f(rig.taps, tapsLen, up, 0, down, 0, spec);
  contest.run(
      [&] {
        // The count is in steps of down samples in and up samples out: decimating by 8 takes 512
        // steps, interpolating by 8 takes 4096.
        return zepsFIRMR_32f(rig.src, rig.dst, len / down, spec, rig.delayLine, rig.delayLine, rig.buffer.data());
      },
      {peer});
}

/// y[n] = sum of taps[k] * x[n - positions[k]], tap by tap, with the history before x in its array.
PLAIN_LOOP void sparseLoop(const ZepsComplex32f* taps, const int* positions, int tapsLen, const ZepsComplex32f* x,
                           ZepsComplex32f* y) {
  // The taps add up in y, so it must start at zero, and it must not overlap x or its history.
  std::fill(y, y + len, ZepsComplex32f{});
  for (int k = 0; k < tapsLen; ++k) {
    // s reaches back before x: at position 21, n = 0 reads x[-21], so the history must be at least
    // as long as the largest position.
    const ZepsComplex32f t = taps[k], *s = x - positions[k];
    for (int n = 0; n < len; ++n)
      y[n] = {y[n].re + (t.re * s[n].re - t.im * s[n].im), y[n].im + (t.re * s[n].im + t.im * s[n].re)};
  }
}

const Suite suite([] {
  workloads("FIRSR_32f, direct", {4, 8, 15, 32, 48}, [](Contest& contest, int tapsLen) {
    Rig rig(tapsLen, 1, 1);
    firfilt_rrrf liquid = firfilt_rrrf_create(rig.taps, tapsLen);
    const auto dotProducts = [&](const char* variant) {
      for (int i = 0; i < len; ++i)
        volk_32f_x2_dot_prod_32f_manual(rig.dst + i, rig.src + i, rig.taps, tapsLen, variant);
    };
    auto peers = volkPeers(volk_32f_x2_dot_prod_32f_get_func_desc(), dotProducts,
                           {{"liquid-dsp", [&] { firfilt_rrrf_execute_block(liquid, rig.src, len, rig.dst); }}});
    // The windows are not aligned.
    std::erase_if(peers, [](const Contender& peer) { return peer.name.starts_with("VOLK a"); });
    singleRate(contest, tapsLen, rig, peers);
    firfilt_rrrf_destroy(liquid);
  });

  workloads("FIRSR_32f, by FFT", {128, 255, 512, 1023, 2048}, [](Contest& contest, int tapsLen) {
    Rig rig(tapsLen, 1, 1);
    std::vector<fftfilt_rrrf> filters;
    std::vector<Contender> peers;
    // Tries each power of two from the tap count up to len: 1023 taps give peers with blocks of
    // 1024, 2048 and 4096.
    for (int block = std::bit_ceil(unsigned(tapsLen)); block <= len; block *= 2) {
      filters.push_back(fftfilt_rrrf_create(rig.taps, tapsLen, block));
      // The filter handle and block are captured by value, since the loop's variables end before
      // the run.
      peers.emplace_back("liquid-dsp", [&rig, block, filter = filters.back()] {
        for (int i = 0; i < len; i += block) fftfilt_rrrf_execute(filter, rig.src + i, rig.dst + i);
      });
    }
    singleRate(contest, tapsLen, rig, peers);
    std::ranges::for_each(filters, fftfilt_rrrf_destroy);
  });

  workloads("FIRMR_32f, decimating", {2, 4, 8, 32, 512}, [](Contest& contest, int factor) {
    // 16 taps per unit of the factor: factor 32 gives a filter of 512.
    Rig rig(16 * factor, 1, factor);
    firdecim_rrrf liquid = firdecim_rrrf_create(factor, rig.taps, 16 * factor);
    multiRate(contest, 16 * factor, 1, factor, rig,
              {"liquid-dsp", [&] { firdecim_rrrf_execute_block(liquid, rig.src, len / factor, rig.dst); }});
    firdecim_rrrf_destroy(liquid);
  });

  workloads("FIRMR_32f, interpolating", {2, 4, 8, 32, 512}, [](Contest& contest, int factor) {
    Rig rig(16 * factor, factor, 1);
    firinterp_rrrf liquid = firinterp_rrrf_create(factor, rig.taps, 16 * factor);
    multiRate(contest, 16 * factor, factor, 1, rig,
              {"liquid-dsp", [&] { firinterp_rrrf_execute_block(liquid, rig.src, len, rig.dst); }});
    firinterp_rrrf_destroy(liquid);
  });

  workloads("FIRSparse_32fc", {4, 16, 64}, [](Contest& contest, int tapsLen) {
    std::vector<int> positions(tapsLen);
    // Uneven gaps, but still ascending: 0, 8, 16, 21, 29. The last position is therefore the
    // largest and serves as the order.
    for (int k = 0; k < tapsLen; ++k) positions[k] = 7 * k + k % 3;
    const int order = positions.back();
    // The first `order` samples are the history; filtering starts at src + order.
    const Array<ZepsComplex32f> taps = noise<ZepsComplex32f>(tapsLen), src = noise<ZepsComplex32f>(order + len),
                                dst(len);
    int size;
    zepsFIRSparseGetStateSize_32fc(tapsLen, order, &size);
    std::vector<uint8_t> memory(size);
    FirSparseState* state;
    zepsFIRSparseInit_32fc(&state, taps, positions.data(), tapsLen, nullptr, memory.data());
    contest.run([&] { return zepsFIRSparse_32fc(src + order, dst, len, state); },
                {{"loop", [&] { sparseLoop(taps, positions.data(), tapsLen, src + order, dst); }}});
  });
});

}  // namespace
}  // namespace q3::bench
