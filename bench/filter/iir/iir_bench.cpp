#include <complex>

// Only after <complex>.
#include <liquid/liquid.h>

#include "filter/iir/closed_form.hpp"
#include "support/contest.hpp"

namespace q3::bench {
namespace {

constexpr int len = 4096;

/// Sections in series in transposed direct form II, with a0 = 1. `Count` is int, or a constant that unrolls the loops.
template <class T, class Order, class Count>
PLAIN_LOOP void plainFilter(const T* __restrict taps, T* __restrict dlyLine, Order order, Count sections,
                            const T* __restrict src, T* __restrict dst) {
  for (int n = 0; n < len; ++n) {
    T x = src[n];
    for (int s = 0; s < sections; ++s) {
      const T *b = taps + s * (2 * order + 2), *a = b + order + 1;
      T* d = dlyLine + s * order;
      const T y = b[0] * x + d[0];
      for (int k = 1; k < order; ++k) d[k - 1] = b[k] * x + d[k] - a[k] * y;
      d[order - 1] = b[order] * x - a[order] * y;
      x = y;
    }
    dst[n] = x;
  }
}

iirfilt_rrrf liquidFilter(const test::Polynomial& exactTaps, int order, bool biquads) {
  std::vector<float> b, a;
  const auto taps = test::roundedTo<float>(exactTaps);
  for (size_t k = 0; k < taps.size(); ++k) (k / (order + 1) % 2 ? a : b).push_back(taps[k]);
  return biquads ? iirfilt_rrrf_create_sos(b.data(), a.data(), b.size() / 3)
                 : iirfilt_rrrf_create(b.data(), b.size(), a.data(), a.size());
}

/// A Butterworth lowpass as one section of the given order, or as biquads if `numBq` is not 0.
template <class T, int order, int numBq>
void race(Contest& contest, double cutoff) {
  constexpr int sections = std::max(numBq, 1);
  const test::Design design = {order * sections, cutoff};
  const test::Polynomial exactTaps = numBq ? design.biquads() : design.taps();
  const Array<T> taps = test::roundedTo<T>(exactTaps), src = noise<T>(len), dst(len), dlyLine(design.order);
  std::vector<Contender> peers = {{"plain loop", [&] { plainFilter<T>(taps, dlyLine, order, sections, src, dst); }},
                                  {"plain loop, fixed order", [&] {
                                     plainFilter<T>(taps, dlyLine, std::integral_constant<int, order>{},
                                                    std::integral_constant<int, sections>{}, src, dst);
                                   }}};

  constexpr int count = numBq ? numBq : order;
  int size;
  IirState* state;
  if constexpr (std::same_as<T, float>) {
    (numBq ? zepsIIRGetStateSize_BiQuad_32f : zepsIIRGetStateSize_32f)(count, &size);
    const Array<uint8_t> memory(size);
    (numBq ? zepsIIRInit_BiQuad_32f : zepsIIRInit_32f)(&state, taps, count, nullptr, memory);
    iirfilt_rrrf liquid = liquidFilter(exactTaps, order, numBq);
    peers.push_back({"liquid-dsp", [&] { iirfilt_rrrf_execute_block(liquid, src, len, dst); }});
    contest.run([&] { return zepsIIR_32f(src, dst, len, state); }, peers);
    iirfilt_rrrf_destroy(liquid);
  } else {  // liquid-dsp has no doubles.
    (numBq ? zepsIIRGetStateSize_BiQuad_64f : zepsIIRGetStateSize_64f)(count, &size);
    const Array<uint8_t> memory(size);
    (numBq ? zepsIIRInit_BiQuad_64f : zepsIIRInit_64f)(&state, taps, count, nullptr, memory);
    contest.run([&] { return zepsIIR_64f(src, dst, len, state); }, peers);
  }
}

template <class T>
void addFamily(const std::string& family, double cutoff) {
  const auto add = [&](const char* variant, void run(Contest&, double)) {
    workload(family, variant, [=](Contest& contest) { run(contest, cutoff); });
  };
  add("order 2", race<T, 2, 0>);
  add("order 4", race<T, 4, 0>);
  add("order 8", race<T, 8, 0>);
  add("order 16", race<T, 16, 0>);
  add("1 biquad", race<T, 2, 1>);
  add("4 biquads", race<T, 2, 4>);
  add("8 biquads", race<T, 2, 8>);
}

const Suite suite([] {
  addFamily<float>("IIR_32f", 0.2);
  addFamily<double>("IIR_64f", 0.2);
  // At this cutoff the higher orders are too sensitive to look ahead in their own precision.
  addFamily<float>("IIR_32f narrow", 0.11);
  addFamily<double>("IIR_64f narrow", 0.11);
});

}  // namespace
}  // namespace q3::bench
