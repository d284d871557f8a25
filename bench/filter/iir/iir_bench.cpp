/*
 * Races the library's IIR filters against plain loops and liquid-dsp, and their initialisation
 * against liquid-dsp's creation of a filter. Taps are designed in extended precision and rounded
 * to the tap type as the last step, so the contestants in a race start from the same exact filter.
 * race and initRace choose the library functions at compile time from the types of taps and data,
 * ask for the state's size, and pass memory of that size to init. That memory must stay alive
 * while the state is in use. addFamily and addInits turn the template instances into named
 * workloads.
 */
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

// Only after <complex>.
#include <liquid/liquid.h>

#include "filter/iir/closed_form.hpp"
#include "support/contest.hpp"

namespace q3::bench {
namespace {

constexpr int len = 4096;

/// A complex number whose product is written out, as a plain loop would write it.
template <class R>
struct Complex {
  R re, im;
  Complex() = default;
  Complex(R re, R im) : re(re), im(im) {}
  // Converts from any type with re and im, part by part, so integer samples and double taps can
  // enter the plain loops.
  template <class Z>
  explicit Complex(Z z) : re(R(z.re)), im(R(z.im)) {}
  // For example, (1+2i)(3+4i) = -5+10i. The product of std::complex may also test for NaN results,
  // which would slow the loop.
  Complex operator*(Complex b) const { return {re * b.re - im * b.im, re * b.im + im * b.re}; }
  Complex operator+(Complex b) const { return {re + b.re, im + b.im}; }
  Complex operator-(Complex b) const { return {re - b.re, im - b.im}; }
};

/// y itself, narrowed, or rounded to nearest and saturated to an integer type, part by part.
template <class Out, class T>
Out stored(T y) {
  // Rounding is half to even in the default mode, so 2.5 becomes 2, and 40000 becomes 32767 in 16
  // bits. The clamp must come before the conversion, as converting a value out of range is
  // undefined. T must hold the limits of Out exactly: float does for 16 bits, double for 32.
  if constexpr (std::same_as<Out, T>) return y;
  else if constexpr (ComplexElement<Out>) return {stored<decltype(Out::re)>(y.re), stored<decltype(Out::im)>(y.im)};
  else if constexpr (std::floating_point<Out>) return Out(y);
  else return Out(std::clamp<T>(std::nearbyint(y), T(minOf<Out>), T(maxOf<Out>)));
}

/// Sections in series in transposed direct form II, with a0 = 1. `Count` is int, or a constant that unrolls the loops.
template <class T, class Order, class Count, class Data>
PLAIN_LOOP void plainFilter(const T* __restrict taps, T* __restrict dlyLine, Order order, Count sections,
                            const Data* __restrict src, Data* __restrict dst) {
  // The delay line is not cleared here, so a call continues from where the last one stopped. src
  // and dst must not overlap.
  for (int n = 0; n < len; ++n) {
    // The cascade runs in the precision of the taps, and the result is narrowed only when it is
    // stored.
    T x = T(src[n]);
    for (int s = 0; s < sections; ++s) {
      // A section is order + 1 taps of b, then as many of a: for biquads, section s starts at 6s
      // and its a at 6s + 3. a[0] is never read, as it is taken to be 1.
      const T *b = taps + s * (2 * order + 2), *a = b + order + 1;
      T* d = dlyLine + s * order;
      const T y = b[0] * x + d[0];
      // Ascending k matters, since d[k] is read before the next step overwrites it. With b = 1, 2,
      // 1, a = 1, -0.5, 0.25 and a cleared d, x = 1 gives y = 1 and leaves d = 2.5, 0.75.
      for (int k = 1; k < order; ++k) d[k - 1] = b[k] * x + d[k] - a[k] * y;
      // The last element has no successor to add. The order must be at least 1.
      d[order - 1] = b[order] * x - a[order] * y;
      // This section's output is the next one's input.
      x = y;
    }
    dst[n] = stored<Data>(x);
  }
}

// Returns a filter that the caller must destroy. `biquads` requires order 2, as the sections are
// counted in threes.
iirfilt_rrrf liquidFilter(const test::Polynomial& exactTaps, int order, bool biquads) {
  std::vector<float> b, a;
  const auto taps = test::roundedTo<float>(exactTaps);
  // Runs of order + 1 taps go to b and a in turn. For order 2, taps 0 to 2 go to b, 3 to 5 to a
  // and 6 to 8 to b again; 8 biquads give 24 of each.
  for (size_t k = 0; k < taps.size(); ++k) (k / (order + 1) % 2 ? a : b).push_back(taps[k]);
  return biquads ? iirfilt_rrrf_create_sos(b.data(), a.data(), b.size() / 3)
                 : iirfilt_rrrf_create(b.data(), b.size(), a.data(), a.size());
}

// The same split as in liquidFilter, but with complex taps. The caller destroys the filter here
// too.
iirfilt_cccf liquidComplexFilter(const test::Polynomial& exactTaps, int order, bool biquads) {
  std::vector<std::complex<float>> b, a;
  const auto taps = test::roundedTo<ZepsComplex32f>(exactTaps);
  for (size_t k = 0; k < taps.size(); ++k) (k / (order + 1) % 2 ? a : b).push_back({taps[k].re, taps[k].im});
  return biquads ? iirfilt_cccf_create_sos(b.data(), a.data(), b.size() / 3)
                 : iirfilt_cccf_create(b.data(), b.size(), a.data(), a.size());
}

/// The taps of a real filter moved up by a tenth of the sampling rate: tap k of each polynomial turned by 0.2 pi k.
test::Polynomial shifted(test::Polynomial taps, int order) {
  constexpr long double turn = 0.2L * std::numbers::pi_v<long double>;
  // The remainder restarts the angle at each polynomial, so b0 and a0 are not turned and a0 stays
  // 1. For order 2, tap 4 is a1 and turns by 0.2 pi, tap 5 is a2 and turns by 0.4 pi.
  for (size_t k = 0; k < taps.size(); ++k)
    taps[k] *= std::polar(1.0L, turn * static_cast<long double>(k % (order + 1)));
  return taps;
}

/// A Butterworth lowpass as one section of the given order, or as biquads if `numBq` is not 0, on data of type D.
/// Complex taps move it up in frequency.
template <class T, int order, int numBq, class D = T>
void race(Contest& contest, double cutoff) {
  // numBq = 0 stands for one section, so the loops and the design's order need at least 1 here.
  constexpr int sections = std::max(numBq, 1);
  constexpr bool complex = ComplexElement<T>;
  using R = Real<T>;
  // The design takes the order of the whole cascade: 8 biquads make order 16, which is also the
  // number of delay elements.
  const test::Design design = {order * sections, cutoff};
  const test::Polynomial lowpass = numBq ? design.biquads() : design.taps();
  // The shift is applied to the exact taps, so they are rounded just once.
  const test::Polynomial exactTaps = complex ? shifted(lowpass, order) : lowpass;
  const std::vector<T> rounded = test::roundedTo<T>(exactTaps);
  const Array<T> taps = rounded, dlyLine(design.order);
  const Array<D> src = noise<D>(len), dst(len);
  // The plain loops take complex numbers whose arithmetic is written out.
  using Plain = std::conditional_t<complex, Complex<R>, T>;
  // Both plain loops share this delay line. They run the same filter, so either can continue from
  // the other's state.
  const Array<Plain> plainTaps = test::mapped([](T tap) { return Plain(tap); }, rounded), plainDlyLine(design.order);
  std::vector<Contender> peers = {
      {"plain loop", [&] { plainFilter<Plain>(plainTaps, plainDlyLine, order, sections, src.data(), dst.data()); }},
      {"plain loop, fixed order", [&] {
         // Here the order and the number of sections are part of the types, so the compiler knows
         // both loop counts.
         plainFilter<Plain>(plainTaps, plainDlyLine, std::integral_constant<int, order>{},
                            std::integral_constant<int, sections>{}, src.data(), dst.data());
       }}};

  // The library calls take the number of biquads for a cascade, but the order for a single
  // section.
  constexpr int count = numBq ? numBq : order;
  // `single` describes the taps and `integers` the data; together with `narrow` they pick the
  // functions below.
  constexpr bool single = std::same_as<R, float>, integers = std::integral<Real<D>>;
  constexpr bool narrow = !single && !std::same_as<T, D>;  // Double taps on other data.
  int size;
  IirState* state;
  // Yields the size query and the init for T and D as a pair of pointers. if constexpr drops the
  // other branches, whose types differ; within a branch, the cascade's pair and the single
  // section's pair must have the same type, because ?: joins them.
  const auto [getSize, init] = [] {
    if constexpr (narrow) {
      if constexpr (std::same_as<D, float>)
        return numBq ? std::pair(&zepsIIRGetStateSize64f_BiQuad_32f, &zepsIIRInit64f_BiQuad_32f)
                     : std::pair(&zepsIIRGetStateSize64f_32f, &zepsIIRInit64f_32f);
      else if constexpr (std::same_as<D, int32_t>)
        return numBq ? std::pair(&zepsIIRGetStateSize64f_BiQuad_32s, &zepsIIRInit64f_BiQuad_32s)
                     : std::pair(&zepsIIRGetStateSize64f_32s, &zepsIIRInit64f_32s);
      else if constexpr (std::same_as<D, int16_t>)
        return numBq ? std::pair(&zepsIIRGetStateSize64f_BiQuad_16s, &zepsIIRInit64f_BiQuad_16s)
                     : std::pair(&zepsIIRGetStateSize64f_16s, &zepsIIRInit64f_16s);
      else if constexpr (std::same_as<D, ZepsComplex32f>)
        return numBq ? std::pair(&zepsIIRGetStateSize64fc_BiQuad_32fc, &zepsIIRInit64fc_BiQuad_32fc)
                     : std::pair(&zepsIIRGetStateSize64fc_32fc, &zepsIIRInit64fc_32fc);
      else if constexpr (std::same_as<D, ZepsComplex32s>)
        return numBq ? std::pair(&zepsIIRGetStateSize64fc_BiQuad_32sc, &zepsIIRInit64fc_BiQuad_32sc)
                     : std::pair(&zepsIIRGetStateSize64fc_32sc, &zepsIIRInit64fc_32sc);
      else
        return numBq ? std::pair(&zepsIIRGetStateSize64fc_BiQuad_16sc, &zepsIIRInit64fc_BiQuad_16sc)
                     : std::pair(&zepsIIRGetStateSize64fc_16sc, &zepsIIRInit64fc_16sc);
    } else if constexpr (std::same_as<T, ZepsComplex64f>)
      return numBq ? std::pair(&zepsIIRGetStateSize_BiQuad_64fc, &zepsIIRInit_BiQuad_64fc)
                   : std::pair(&zepsIIRGetStateSize_64fc, &zepsIIRInit_64fc);
    else if constexpr (complex && integers)
      return numBq ? std::pair(&zepsIIRGetStateSize32fc_BiQuad_16sc, &zepsIIRInit32fc_BiQuad_16sc)
                   : std::pair(&zepsIIRGetStateSize32fc_16sc, &zepsIIRInit32fc_16sc);
    else if constexpr (complex)
      return numBq ? std::pair(&zepsIIRGetStateSize_BiQuad_32fc, &zepsIIRInit_BiQuad_32fc)
                   : std::pair(&zepsIIRGetStateSize_32fc, &zepsIIRInit_32fc);
    else if constexpr (integers && single)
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
  if (const ZepsStatus status = getSize(count, &size)) return contest.fail(status);
  const Array<uint8_t> memory(size);
  // init points state into memory, so it must succeed before the first run. A status other than 0
  // ends the race here.
  if (const ZepsStatus status = init(&state, taps, count, nullptr, memory)) return contest.fail(status);
  // Picks the call that matches the init above. The first branches depend on `narrow` where the
  // data type alone does not settle it: ZepsComplex16s data goes with either double or single
  // taps.
  const auto ours = [&] {
    if constexpr (std::same_as<D, float> && narrow) return zepsIIR64f_32f(src, dst, len, state);
    else if constexpr (std::same_as<D, int32_t>) return zepsIIR64f_32s_Sfs(src, dst, len, state, 0);
    else if constexpr (std::same_as<D, ZepsComplex32f> && narrow) return zepsIIR64fc_32fc(src, dst, len, state);
    else if constexpr (std::same_as<D, ZepsComplex32s>) return zepsIIR64fc_32sc_Sfs(src, dst, len, state, 0);
    else if constexpr (std::same_as<D, ZepsComplex16s> && narrow) return zepsIIR64fc_16sc_Sfs(src, dst, len, state, 0);
    else if constexpr (std::same_as<T, ZepsComplex64f>) return zepsIIR_64fc(src, dst, len, state);
    else if constexpr (complex && integers) return zepsIIR32fc_16sc_Sfs(src, dst, len, state, 0);
    else if constexpr (complex) return zepsIIR_32fc(src, dst, len, state);
    else if constexpr (integers && single) return zepsIIR32f_16s_Sfs(src, dst, len, state, 0);
    else if constexpr (integers) return zepsIIR64f_16s_Sfs(src, dst, len, state, 0);
    else if constexpr (single) return zepsIIR_32f(src, dst, len, state);
    else return zepsIIR_64f(src, dst, len, state);
  };
  if constexpr (!single) {
    contest.run(ours, peers);
  } else if constexpr (complex) {  // liquid-dsp's complex filter, with complex taps, filters integers as floats too.
    // The peer captures this handle by reference, so the filter is destroyed only after the run.
    iirfilt_cccf liquid = liquidComplexFilter(exactTaps, order, numBq);
    const Array<std::complex<float>> floats(len);
    peers.push_back(
        {"liquid-dsp", [&] {
           // The conversions to and from floats are inside the peer, so they count towards its
           // time. The filter then works in place on `floats`.
           if constexpr (integers) {
             std::transform(src.data(), src + len, floats.data(), [](D x) { return std::complex<float>(x.re, x.im); });
             iirfilt_cccf_execute_block(liquid, floats, len, floats);
             // stored needs members re and im, so each std::complex passes through Complex<float>.
             std::transform(floats.data(), floats + len, dst.data(),
                            [](std::complex<float> y) { return stored<D>(Complex<float>(y.real(), y.imag())); });
           } else {
             // ZepsComplex32f is two floats, as std::complex<float> is, so the arrays are passed
             // without conversion.
             iirfilt_cccf_execute_block(liquid, reinterpret_cast<std::complex<float>*>(src.data()), len,
                                        reinterpret_cast<std::complex<float>*>(dst.data()));
           }
         }});
    contest.run(ours, peers);
    iirfilt_cccf_destroy(liquid);
  } else {  // liquid-dsp has no doubles, and filters integers as floats.
    iirfilt_rrrf liquid = liquidFilter(exactTaps, order, numBq);
    const Array<float> floats(len);
    peers.push_back({"liquid-dsp", [&] {
                       if constexpr (integers) {
                         std::copy_n(src.data(), len, floats.data());
                         iirfilt_rrrf_execute_block(liquid, floats, len, floats);
                         // With real single-precision taps, the only integer data is 16 bits wide,
                         // so the type can be named outright.
                         std::transform(floats.data(), floats + len, dst.data(), stored<int16_t, float>);
                       } else iirfilt_rrrf_execute_block(liquid, src, len, dst);
                     }});
    contest.run(ours, peers);
    iirfilt_rrrf_destroy(liquid);
  }
}

/// Sections of order 2, the k-th of n with its poles at radii[k] e^(+-i (0.05 + 2.95 k / n)) and both zeros at -1:
/// b0 to b2, then a0 to a2, for each; or their product as one section.
test::Polynomial withPoles(const std::vector<long double>& radii, bool oneSection) {
  // Polynomials multiply by convolving their coefficients: 1, 2, 1 times itself is 1, 4, 6, 4, 1.
  const auto times = [](const test::Polynomial& p, const test::Polynomial& q) {
    test::Polynomial product(p.size() + q.size() - 1);
    for (size_t i = 0; i < p.size(); ++i)
      for (size_t j = 0; j < q.size(); ++j) product[i + j] += p[i] * q[j];
    return product;
  };
  test::Polynomial b = {1}, a = {1}, sections;
  for (size_t s = 0; s < radii.size(); ++s) {
    // The angles stay between 0 and pi and differ from section to section, so no two pole pairs
    // coincide: for 8 sections they go from 0.05 to about 2.63.
    const long double r = radii[s], angle = 0.05L + 2.95L * static_cast<long double>(s) / radii.size();
    // A conjugate pair at radius r gives 1, -2 r cos(angle), r^2. At r = 0.999 the last is
    // 0.998001. A radius below 1 keeps the section stable.
    const test::Polynomial zeros = {1, 2, 1}, poles = {1, -2 * r * std::cos(angle), r * r};
    // b and a gather the products over all sections so far, starting from the constant 1.
    b = times(b, zeros), a = times(a, poles);
    sections.insert(sections.end(), zeros.begin(), zeros.end());
    sections.insert(sections.end(), poles.begin(), poles.end());
  }
  if (!oneSection) return sections;
  // One section is all of b, then all of a: 8 pole pairs give 17 + 17 taps.
  b.insert(b.end(), a.begin(), a.end());
  return b;
}

/// Init, which a caller who retunes a filter while it plays runs at each change, beside liquid-dsp's creation and
/// destruction of the same filter. liquid-dsp has no doubles: its filter takes floats. One biquad, eight, or an
/// order-16 section, near the unit circle with all poles at radius 0.999, or far from it at radii 0.5 to 0.9.
template <class T, int order, int numBq>
void initRace(Contest& contest, bool nearTheCircle) {
  // Each pole pair adds 2 to the order, so a single section must have an even order.
  constexpr int count = numBq ? numBq : order, pairs = numBq ? numBq : order / 2;
  std::vector<long double> radii(pairs, 0.999L);
  // Spreads the radii evenly from 0.5 to 0.9. A lone pair takes 0.9, which also avoids dividing by
  // pairs - 1 = 0.
  if (!nearTheCircle)
    for (int s = 0; s < pairs; ++s) radii[s] = pairs > 1 ? 0.5L + 0.4L * s / (pairs - 1) : 0.9L;
  const test::Polynomial exactTaps = withPoles(radii, !numBq);
  const Array<T> taps = test::roundedTo<T>(exactTaps);
  const auto [getSize, init] = [] {
    if constexpr (std::same_as<T, float>)
      return numBq ? std::pair(&zepsIIRGetStateSize_BiQuad_32f, &zepsIIRInit_BiQuad_32f)
                   : std::pair(&zepsIIRGetStateSize_32f, &zepsIIRInit_32f);
    else
      return numBq ? std::pair(&zepsIIRGetStateSize_BiQuad_64f, &zepsIIRInit_BiQuad_64f)
                   : std::pair(&zepsIIRGetStateSize_64f, &zepsIIRInit_64f);
  }();
  int size;
  if (const ZepsStatus status = getSize(count, &size)) return contest.fail(status);
  const Array<uint8_t> memory(size);
  IirState* state;
  // Each run initialises the state again in the same memory. On the liquid-dsp side, liquidFilter
  // also rounds and splits the taps each time, and the filter is destroyed within the run so that
  // none pile up.
  contest.run([&] { return init(&state, taps, count, nullptr, memory); },
              {{"liquid-dsp", [&] { iirfilt_rrrf_destroy(liquidFilter(exactTaps, order, numBq)); }}});
}

template <class T>
void addInits(const std::string& family) {
  // Three filters at two distances from the circle make six workloads per family.
  for (const bool nearTheCircle : {true, false}) {
    const auto add = [&](const std::string& variant, void run(Contest&, bool)) {
      // Captures by value, since the loop variable and the parameters may be gone by the time the
      // workload runs.
      workload(family, variant + (nearTheCircle ? ", near" : ", far"),
               [=](Contest& contest) { run(contest, nearTheCircle); });
    };
    add("1 biquad", initRace<T, 2, 1>);
    add("8 biquads", initRace<T, 2, 8>);
    add("order 16", initRace<T, 16, 0>);
  }
}

/// `more` adds the orders and cascades between those of the other families, for the real single-precision block road.
template <class T, class D = T>
void addFamily(const std::string& family, double cutoff, bool more = false) {
  const auto add = [&](const char* variant, void run(Contest&, double)) {
    workload(family, variant, [=](Contest& contest) { run(contest, cutoff); });
  };
  // Some entries are the same design in two forms: order 8 and 4 biquads, order 16 and 8 biquads.
  add("order 2", race<T, 2, 0, D>);
  add("order 4", race<T, 4, 0, D>);
  add("order 8", race<T, 8, 0, D>);
  add("order 16", race<T, 16, 0, D>);
  add("1 biquad", race<T, 2, 1, D>);
  add("4 biquads", race<T, 2, 4, D>);
  add("8 biquads", race<T, 2, 8, D>);
  if (!more) return;
  // Order 10 pairs with 5 biquads in the same way, and 13 is the one odd order.
  add("order 10", race<T, 10, 0, D>);
  add("order 13", race<T, 13, 0, D>);
  add("2 biquads", race<T, 2, 2, D>);
  add("5 biquads", race<T, 2, 5, D>);
}

const Suite suite([] {
  addFamily<float>("IIR_32f", 0.2, true);
  addFamily<double>("IIR_64f", 0.2);
  // At this cutoff the higher orders are too sensitive to look ahead in their own precision.
  addFamily<float>("IIR_32f narrow", 0.11);
  addFamily<double>("IIR_64f narrow", 0.11);
  addFamily<float, int16_t>("IIR32f_16s_Sfs", 0.2);
  addFamily<double, int16_t>("IIR64f_16s_Sfs", 0.2);
  addFamily<ZepsComplex32f>("IIR_32fc", 0.2);
  addFamily<ZepsComplex32f, ZepsComplex16s>("IIR32fc_16sc_Sfs", 0.2);
  addFamily<double, float>("IIR64f_32f", 0.2);
  addFamily<double, int32_t>("IIR64f_32s_Sfs", 0.2);
  addFamily<ZepsComplex64f>("IIR_64fc", 0.2);
  addFamily<ZepsComplex64f, ZepsComplex32f>("IIR64fc_32fc", 0.2);
  addFamily<ZepsComplex64f, ZepsComplex32s>("IIR64fc_32sc_Sfs", 0.2);
  addFamily<ZepsComplex64f, ZepsComplex16s>("IIR64fc_16sc_Sfs", 0.2);
  addInits<float>("IIRInit_32f");
  addInits<double>("IIRInit_64f");
});

}  // namespace
}  // namespace q3::bench
