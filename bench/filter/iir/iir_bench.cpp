#include <algorithm>
#include <cmath>
#include <complex>

// Only after <complex>.
#include <liquid/liquid.h>

#include "filter/iir/closed_form.hpp"
#include "support/contest.hpp"

namespace q3::bench {
namespace {

constexpr int len = 4096;

/// y itself, or rounded to nearest and saturated to 16 bits.
template <class Out, class T>
Out stored(T y) {
  if constexpr (std::same_as<Out, T>) return y;
  else return Out(std::clamp<T>(std::nearbyint(y), -32768, 32767));
}

/// Sections in series in transposed direct form II, with a0 = 1. `Count` is int, or a constant that unrolls the loops.
template <class T, class Order, class Count, class Data>
PLAIN_LOOP void plainFilter(const T* __restrict taps, T* __restrict dlyLine, Order order, Count sections,
                            const Data* __restrict src, Data* __restrict dst) {
  for (int n = 0; n < len; ++n) {
    T x = T(src[n]);
    for (int s = 0; s < sections; ++s) {
      const T *b = taps + s * (2 * order + 2), *a = b + order + 1;
      T* d = dlyLine + s * order;
      const T y = b[0] * x + d[0];
      for (int k = 1; k < order; ++k) d[k - 1] = b[k] * x + d[k] - a[k] * y;
      d[order - 1] = b[order] * x - a[order] * y;
      x = y;
    }
    dst[n] = stored<Data>(x);
  }
}

iirfilt_rrrf liquidFilter(const test::Polynomial& exactTaps, int order, bool biquads) {
  std::vector<float> b, a;
  const auto taps = test::roundedTo<float>(exactTaps);
  for (size_t k = 0; k < taps.size(); ++k) (k / (order + 1) % 2 ? a : b).push_back(taps[k]);
  return biquads ? iirfilt_rrrf_create_sos(b.data(), a.data(), b.size() / 3)
                 : iirfilt_rrrf_create(b.data(), b.size(), a.data(), a.size());
}

/// A Butterworth lowpass as one section of the given order, or as biquads if `numBq` is not 0, on data of type D.
template <class T, int order, int numBq, class D = T>
void race(Contest& contest, double cutoff) {
  constexpr int sections = std::max(numBq, 1);
  const test::Design design = {order * sections, cutoff};
  const test::Polynomial exactTaps = numBq ? design.biquads() : design.taps();
  const Array<T> taps = test::roundedTo<T>(exactTaps), dlyLine(design.order);
  const Array<D> src = noise<D>(len), dst(len);
  std::vector<Contender> peers = {
      {"plain loop", [&] { plainFilter<T>(taps, dlyLine, order, sections, src.data(), dst.data()); }},
      {"plain loop, fixed order", [&] {
         plainFilter<T>(taps, dlyLine, std::integral_constant<int, order>{}, std::integral_constant<int, sections>{},
                        src.data(), dst.data());
       }}};

  constexpr int count = numBq ? numBq : order;
  constexpr bool single = std::same_as<T, float>, integers = std::same_as<D, int16_t>;
  int size;
  IirState* state;
  const auto [getSize, init] = [] {
    if constexpr (integers && single)
      return numBq ? std::pair(&zepsIIRGetStateSize32f_BiQuad_16s, &zepsIIRInit32f_BiQuad_16s)
                   : std::pair(&zepsIIRGetStateSize32f_16s, &zepsIIRInit32f_16s);
    else if constexpr (integers)
      return numBq ? std::pair(&zepsIIRGetStateSize64f_BiQuad_16s, &zepsIIRInit64f_BiQuad_16s)
                   : std::pair(&zepsIIRGetStateSize64f_16s, &zepsIIRInit64f_16s);
    else if constexpr (single)
      return numBq ? std::pair(&zepsIIRGetStateSize_BiQuad_32f, &zepsIIRInit_BiQuad_32f)
                   : std::pair(&zepsIIRGetStateSize_32f, &zepsIIRInit_32f);
    else
      return numBq ? std::pair(&zepsIIRGetStateSize_BiQuad_64f, &zepsIIRInit_BiQuad_64f)
                   : std::pair(&zepsIIRGetStateSize_64f, &zepsIIRInit_64f);
  }();
  getSize(count, &size);
  const Array<uint8_t> memory(size);
  init(&state, taps, count, nullptr, memory);
  const auto ours = [&] {
    if constexpr (integers && single) return zepsIIR32f_16s_Sfs(src, dst, len, state, 0);
    else if constexpr (integers) return zepsIIR64f_16s_Sfs(src, dst, len, state, 0);
    else if constexpr (single) return zepsIIR_32f(src, dst, len, state);
    else return zepsIIR_64f(src, dst, len, state);
  };
  if constexpr (single) {  // liquid-dsp has no doubles, and filters integers as floats.
    iirfilt_rrrf liquid = liquidFilter(exactTaps, order, numBq);
    const Array<float> floats(len);
    peers.push_back({"liquid-dsp", [&] {
                       if constexpr (integers) {
                         std::copy_n(src.data(), len, floats.data());
                         iirfilt_rrrf_execute_block(liquid, floats, len, floats);
                         std::transform(floats.data(), floats + len, dst.data(), stored<int16_t, float>);
                       } else iirfilt_rrrf_execute_block(liquid, src, len, dst);
                     }});
    contest.run(ours, peers);
    iirfilt_rrrf_destroy(liquid);
  } else contest.run(ours, peers);
}

template <class T, class D = T>
void addFamily(const std::string& family, double cutoff) {
  const auto add = [&](const char* variant, void run(Contest&, double)) {
    workload(family, variant, [=](Contest& contest) { run(contest, cutoff); });
  };
  add("order 2", race<T, 2, 0, D>);
  add("order 4", race<T, 4, 0, D>);
  add("order 8", race<T, 8, 0, D>);
  add("order 16", race<T, 16, 0, D>);
  add("1 biquad", race<T, 2, 1, D>);
  add("4 biquads", race<T, 2, 4, D>);
  add("8 biquads", race<T, 2, 8, D>);
}

const Suite suite([] {
  addFamily<float>("IIR_32f", 0.2);
  addFamily<double>("IIR_64f", 0.2);
  // At this cutoff the higher orders are too sensitive to look ahead in their own precision.
  addFamily<float>("IIR_32f narrow", 0.11);
  addFamily<double>("IIR_64f narrow", 0.11);
  addFamily<float, int16_t>("IIR32f_16s_Sfs", 0.2);
  addFamily<double, int16_t>("IIR64f_16s_Sfs", 0.2);
});

}  // namespace
}  // namespace q3::bench
