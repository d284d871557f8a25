// The entry points of each pair of tap and data type, a state in guarded memory, and the reference.
#pragma once

#include <cstring>

#include "filter/iir/closed_form.hpp"
#include "support/testing.hpp"

namespace q3::test {

using SizeQuery = ZepsStatus (*)(int, int*);

template <class T, class Delay = T>
using Init = ZepsStatus (*)(IirState**, const T*, int, const Delay*, uint8_t*);

template <class T, class D>
struct Api {
  using Tap = T;
  using Data = D;
  static constexpr bool scaled = std::integral<Real<Data>>;
  template <class... Argument>
  using Call = std::conditional_t<scaled, ZepsStatus (*)(Argument..., int), ZepsStatus (*)(Argument...)>;

  SizeQuery size;
  Init<T> init;
  SizeQuery biquadSize;
  Init<T> biquadInit;
  ZepsStatus (*setDlyLine)(IirState*, const T*);
  ZepsStatus (*getDlyLine)(const IirState*, T*);
  Call<const Data*, Data*, int, IirState*> apart;
  Call<Data*, int, IirState*> inPlace;

  /// Takes the in-place entry point when it can.
  ZepsStatus filter(const Data* src, Data* dst, int len, IirState* state, int scaleFactor = 0) const {
    if constexpr (!scaled) return src == dst ? inPlace(dst, len, state) : apart(src, dst, len, state);
    else return src == dst ? inPlace(dst, len, state, scaleFactor) : apart(src, dst, len, state, scaleFactor);
  }
};

template <class T, class Data = T>
inline constexpr Api<T, Data> api = {};
template <>
inline constexpr Api<float, float> api<float, float> = {zepsIIRGetStateSize_32f,
                                                        zepsIIRInit_32f,
                                                        zepsIIRGetStateSize_BiQuad_32f,
                                                        zepsIIRInit_BiQuad_32f,
                                                        zepsIIRSetDlyLine_32f,
                                                        zepsIIRGetDlyLine_32f,
                                                        zepsIIR_32f,
                                                        zepsIIR_32f_I};
template <>
inline constexpr Api<ZepsComplex32f, ZepsComplex32f> api<ZepsComplex32f, ZepsComplex32f> = {
    zepsIIRGetStateSize_32fc,
    zepsIIRInit_32fc,
    zepsIIRGetStateSize_BiQuad_32fc,
    zepsIIRInit_BiQuad_32fc,
    zepsIIRSetDlyLine_32fc,
    zepsIIRGetDlyLine_32fc,
    zepsIIR_32fc,
    zepsIIR_32fc_I};
template <>
inline constexpr Api<double, double> api<double, double> = {zepsIIRGetStateSize_64f,
                                                            zepsIIRInit_64f,
                                                            zepsIIRGetStateSize_BiQuad_64f,
                                                            zepsIIRInit_BiQuad_64f,
                                                            zepsIIRSetDlyLine_64f,
                                                            zepsIIRGetDlyLine_64f,
                                                            zepsIIR_64f,
                                                            zepsIIR_64f_I};
template <>
inline constexpr Api<ZepsComplex64f, ZepsComplex64f> api<ZepsComplex64f, ZepsComplex64f> = {
    zepsIIRGetStateSize_64fc,
    zepsIIRInit_64fc,
    zepsIIRGetStateSize_BiQuad_64fc,
    zepsIIRInit_BiQuad_64fc,
    zepsIIRSetDlyLine_64fc,
    zepsIIRGetDlyLine_64fc,
    zepsIIR_64fc,
    zepsIIR_64fc_I};
template <>
inline constexpr Api<double, float> api<double, float> = {zepsIIRGetStateSize64f_32f,
                                                          zepsIIRInit64f_32f,
                                                          zepsIIRGetStateSize64f_BiQuad_32f,
                                                          zepsIIRInit64f_BiQuad_32f,
                                                          zepsIIRSetDlyLine64f_32f,
                                                          zepsIIRGetDlyLine64f_32f,
                                                          zepsIIR64f_32f,
                                                          zepsIIR64f_32f_I};
template <>
inline constexpr Api<ZepsComplex64f, ZepsComplex32f> api<ZepsComplex64f, ZepsComplex32f> = {
    zepsIIRGetStateSize64fc_32fc,
    zepsIIRInit64fc_32fc,
    zepsIIRGetStateSize64fc_BiQuad_32fc,
    zepsIIRInit64fc_BiQuad_32fc,
    zepsIIRSetDlyLine64fc_32fc,
    zepsIIRGetDlyLine64fc_32fc,
    zepsIIR64fc_32fc,
    zepsIIR64fc_32fc_I};
template <>
inline constexpr Api<float, int16_t> api<float, int16_t> = {
    zepsIIRGetStateSize32f_16s, zepsIIRInit32f_16s,       zepsIIRGetStateSize32f_BiQuad_16s,
    zepsIIRInit32f_BiQuad_16s,  zepsIIRSetDlyLine32f_16s, zepsIIRGetDlyLine32f_16s,
    zepsIIR32f_16s_Sfs,         zepsIIR32f_16s_ISfs};
template <>
inline constexpr Api<ZepsComplex32f, ZepsComplex16s> api<ZepsComplex32f, ZepsComplex16s> = {
    zepsIIRGetStateSize32fc_16sc, zepsIIRInit32fc_16sc,       zepsIIRGetStateSize32fc_BiQuad_16sc,
    zepsIIRInit32fc_BiQuad_16sc,  zepsIIRSetDlyLine32fc_16sc, zepsIIRGetDlyLine32fc_16sc,
    zepsIIR32fc_16sc_Sfs,         zepsIIR32fc_16sc_ISfs};
template <>
inline constexpr Api<double, int16_t> api<double, int16_t> = {
    zepsIIRGetStateSize64f_16s, zepsIIRInit64f_16s,       zepsIIRGetStateSize64f_BiQuad_16s,
    zepsIIRInit64f_BiQuad_16s,  zepsIIRSetDlyLine64f_16s, zepsIIRGetDlyLine64f_16s,
    zepsIIR64f_16s_Sfs,         zepsIIR64f_16s_ISfs};
template <>
inline constexpr Api<ZepsComplex64f, ZepsComplex16s> api<ZepsComplex64f, ZepsComplex16s> = {
    zepsIIRGetStateSize64fc_16sc, zepsIIRInit64fc_16sc,       zepsIIRGetStateSize64fc_BiQuad_16sc,
    zepsIIRInit64fc_BiQuad_16sc,  zepsIIRSetDlyLine64fc_16sc, zepsIIRGetDlyLine64fc_16sc,
    zepsIIR64fc_16sc_Sfs,         zepsIIR64fc_16sc_ISfs};
template <>
inline constexpr Api<double, int32_t> api<double, int32_t> = {
    zepsIIRGetStateSize64f_32s, zepsIIRInit64f_32s,       zepsIIRGetStateSize64f_BiQuad_32s,
    zepsIIRInit64f_BiQuad_32s,  zepsIIRSetDlyLine64f_32s, zepsIIRGetDlyLine64f_32s,
    zepsIIR64f_32s_Sfs,         zepsIIR64f_32s_ISfs};
template <>
inline constexpr Api<ZepsComplex64f, ZepsComplex32s> api<ZepsComplex64f, ZepsComplex32s> = {
    zepsIIRGetStateSize64fc_32sc, zepsIIRInit64fc_32sc,       zepsIIRGetStateSize64fc_BiQuad_32sc,
    zepsIIRInit64fc_BiQuad_32sc,  zepsIIRSetDlyLine64fc_32sc, zepsIIRGetDlyLine64fc_32sc,
    zepsIIR64fc_32sc_Sfs,         zepsIIR64fc_32sc_ISfs};

/// The four types of taps, and a fixture for tests typed over them.
using TapTypes = testing::Types<float, double, ZepsComplex32f, ZepsComplex64f>;
template <class T>
struct TapsTest : testing::Test {};

/// Declares `suite`, a suite of tests typed over the four types of taps.
#define TAPS_TEST_SUITE(suite) \
  template <class T>           \
  using suite = TapsTest<T>;   \
  TYPED_TEST_SUITE(suite, TapTypes)

using Apis =
    testing::Types<Api<float, float>, Api<ZepsComplex32f, ZepsComplex32f>, Api<double, double>,
                   Api<ZepsComplex64f, ZepsComplex64f>, Api<double, float>, Api<ZepsComplex64f, ZepsComplex32f>,
                   Api<float, int16_t>, Api<ZepsComplex32f, ZepsComplex16s>, Api<double, int16_t>,
                   Api<ZepsComplex64f, ZepsComplex16s>, Api<double, int32_t>, Api<ZepsComplex64f, ZepsComplex32s>>;

inline int sizeOf(SizeQuery query, int count) {
  int size = 0;
  EXPECT_EQ(query(count, &size), StatusOk);
  return size;
}

/// A state in exactly the reported bytes, at the address that wastes most of them.
class Filter {
 public:
  template <class T, class Delay>
  Filter(SizeQuery size, Init<T, Delay> init, const std::vector<T>& taps, int count,
         const std::type_identity_t<Delay>* dlyLine = nullptr)
      : memory_(sizeOf(size, count), {1}),
        status_(init(&state_, GuardedArray<T>(taps, {1}), count, dlyLine, memory_)) {}

  /// One section of the given order, or biquads for an order of 0.
  template <class T, class Data>
  Filter(const Api<T, Data>& api, const std::vector<T>& taps, int order, const T* dlyLine = nullptr)
      : Filter(order ? api.size : api.biquadSize, order ? api.init : api.biquadInit, taps,
               order ? order : taps.size() / 6, dlyLine) {}

  operator IirState*() const { return state_; }
  ZepsStatus status() const { return status_; }

 private:
  GuardedArray<uint8_t> memory_;
  IirState* state_ = nullptr;
  ZepsStatus status_;
};

/// Filters a stream in calls of the given lengths, over and over. Every other call is in place.
template <class T, class Data>
std::vector<Data> filtered(const Api<T, Data>& api, IirState* state, const std::vector<Data>& input,
                           const std::vector<size_t>& cuts = {INT_MAX}, int scaleFactor = 0) {
  std::vector<Data> output;
  for (size_t call = 0; output.size() < input.size(); ++call) {
    const size_t at = output.size(), len = std::min(cuts[call % cuts.size()], input.size() - at);
    const Placement placement = placements[call % 3];
    const GuardedArray<Data> src(std::vector(&input[at], &input[at] + len), placement), spare(len, placement);
    const GuardedArray<Data>& dst = call % 2 ? src : spare;
    EXPECT_EQ(api.filter(src, dst, len, state, scaleFactor), StatusOk);
    const std::vector<Data> values = dst.values();
    output.insert(output.end(), values.begin(), values.end());
  }
  return output;
}

inline const std::vector<size_t> unevenCuts = {1, 5, 5, 2, 37, 3, 1100, 9, 130, 7, 1, 64, 21};

/// A numerator of the block passes from its rounded products p(0) to p(order), as a grouped output sums them, or as
/// one alone after the groups does: in order.
template <class R, class Product>
R numeratorSum(size_t order, Product p, bool grouped) {
  const size_t N = order;
  if (N == 1) return p(0) + p(1);
  if (N == 2) return (p(0) + p(1)) + p(2);
  if (N == 3) return (p(0) + p(1)) + (p(3) + p(2));
  R sum = 0;
  if (!grouped) {
    for (size_t t = 0; t <= N; ++t) sum = sum + p(t);
    return sum;
  }
  size_t t = 0;
  for (; t + 4 <= N + 1; t += 4) sum = sum + ((p(t) + p(t + 1)) + (p(t + 2) + p(t + 3)));
  const size_t left = N + 1 - t;
  if (left == 1) sum = sum + p(t);
  if (left == 2) sum = sum + (p(t) + p(t + 1));
  if (left == 3) sum = (sum + p(t + 2)) + (p(t) + p(t + 1));
  return sum;
}

/// Filters a stream in calls of the given lengths, every other call in place, beside a model: modelled(part) gives a
/// call's outputs, and modelledDelayLine() the delay line after it. Compares the outputs of each call bit for bit, and
/// the delay line after it, which shows the last bits of its last outputs.
template <class T, class Data, class Modelled, class ModelledDelayLine>
void expectCallsAsModelled(const Api<T, Data>& api, IirState* state, const std::vector<Data>& input,
                           const std::vector<size_t>& cuts, int scaleFactor, Modelled modelled,
                           ModelledDelayLine modelledDelayLine, const std::string& label) {
  const auto same = [](Data x, Data y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  for (size_t at = 0, call = 0; at < input.size(); ++call) {
    const size_t len = std::min(cuts[call % cuts.size()], input.size() - at);
    const std::vector<Data> part(input.begin() + at, input.begin() + at + len);
    const std::vector<Data> expected = modelled(part);
    GuardedArray<Data> src(part, placements[call % 3]), spare(len, placements[call % 3]);
    GuardedArray<Data>& dst = call % 2 ? src : spare;
    ASSERT_EQ(api.filter(src, dst, int(len), state, scaleFactor), StatusOk);
    const std::vector<Data> output = dst.values();
    const std::string where = label + " at " + std::to_string(at);
    EXPECT_TRUE(std::equal(output.begin(), output.end(), expected.begin(), expected.end(), same)) << where;
    const std::vector<T> line = modelledDelayLine();
    std::vector<T> stored(line.size());
    ASSERT_EQ(api.getDlyLine(state, stored.data()), StatusOk);
    ASSERT_TRUE(sameBits(stored, line)) << where;
    at += len;
  }
}

/// The delay line of a model of sections that keeps each section's delay elements, and one spare element after them,
/// in model.d.
template <class T, class Model>
std::vector<T> delayLineOf(const Model& model) {
  std::vector<T> line;
  for (const auto& each : model.d) line.insert(line.end(), each.begin(), each.end() - 1);
  return line;
}

/// How the messages of expectCallsAsModelled() name a case.
inline std::string caseName(size_t order, size_t sections, int scaleFactor, int mode) {
  return std::to_string(order) + "/" + std::to_string(sections) + " sf " + std::to_string(scaleFactor) + " mode " +
         std::to_string(mode);
}

/// The rounding modes of Init and of the calls.
struct Modes {
  int init = FE_TONEAREST, call = FE_TONEAREST;
};

inline std::string caseName(size_t order, size_t sections, int scaleFactor, Modes modes) {
  return caseName(order, sections, scaleFactor, modes.call) + " init " + std::to_string(modes.init);
}

template <class T>
Polynomial exactComplex(const std::vector<T>& values) {
  return mapped([](T x) { return ExactComplex(exact(x)); }, values);
}

/// Sections of the given order in series, in transposed direct form II. Updates the delay line.
template <class Number>
std::vector<Number> reference(const std::vector<Number>& taps, size_t order, std::vector<Number> signal,
                              std::vector<Number>& dlyLine) {
  for (size_t s = 0; s < taps.size() / (2 * order + 2); ++s) {
    const Number *b = &taps[s * (2 * order + 2)], *a = b + order + 1, scale = Number(1) / a[0];
    Number* d = &dlyLine.at(s * order);
    for (Number& sample : signal) {
      const Number x = sample * scale;
      sample = b[0] * x + d[0];
      const Number y = sample * scale;
      for (size_t k = 1; k <= order; ++k) d[k - 1] = (b[k] * x - a[k] * y) + (k < order ? d[k] : Number(0));
    }
  }
  return signal;
}

template <class Number>
std::vector<Number> reference(const std::vector<Number>& taps, size_t order, const std::vector<Number>& signal) {
  std::vector<Number> dlyLine(taps.size());
  return reference(taps, order, signal, dlyLine);
}

/// Sections that are stable by a wide margin, with a gain near 1 and an a0 that is not 1.
template <class T>
std::vector<T> tameTaps(int order, int sections = 1) {
  Polynomial taps = exactComplex(noise<T>(sections * (2 * order + 2)));
  for (size_t k = 0; k < taps.size(); ++k) taps[k] = k % (order + 1) ? taps[k] * (1.0L / order) : 3.0L + taps[k] / 4.0L;
  return roundedTo<T>(taps);
}

}  // namespace q3::test
