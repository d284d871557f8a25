#include <cfenv>
#include <memory>
#include <numbers>

#include "filter/iir/filters.hpp"
#include "filter/iir/state.hpp"

namespace q3::test {
namespace {

TAPS_TEST_SUITE(PlainKind);

template <class T>
std::vector<T> prefix(const std::vector<T>& values, size_t len) {
  return {values.begin(), values.begin() + len};
}

/// The outputs for y = gain * x, each of them the same in a long call and on its own.
template <class T, class Data>
std::vector<Data> scaledOutputs(T gain, const std::vector<Data>& input, int scaleFactor) {
  const auto run = [&](const std::vector<Data>& x) {
    return filtered(api<T, Data>, Filter(api<T, Data>, {gain, 0, 1, 0}, 1), x, {INT_MAX}, scaleFactor);
  };
  return mapped(
      [&](Data x) {
        const Data y = run({x})[0];
        EXPECT_THAT(run(std::vector(21, x)), testing::Each(y));
        return y;
      },
      input);
}

/// After the first `order` outputs, steps of one vector whose terms are dealt out in turn to sums[order - 1] sums.
template <class T>
void expectOrderOfOperations(std::vector<int> sums) {
  constexpr int lanes = 32 / sizeof(T);
  for (int order = 1; order <= 8; ++order) {
    // These few bits make every weight exact, however it is computed.
    std::vector<T> taps(2 * order + 2);
    for (int k = 0; k <= order; ++k) taps[k] = k % 3 + 1, taps[order + 1 + k] = k == 0 ? 1 : k % 3 ? 0.125 : -0.125;
    const auto weight = [&](int term, int lane) {
      std::vector<double> unit(2 * order + lanes);
      unit[term] = 1;
      unit.resize(unit.size() + lanes);
      double *x = &unit[order], *y = &unit[2 * order + lanes];
      for (int n = 0; n <= lane; ++n) {
        for (int k = 0; k <= order; ++k) y[n] += taps[k] * x[n - k] - (k ? taps[order + 1 + k] * y[n - k] : 0);
      }
      return T(y[lane]);
    };
    const auto x = noise<T>(order + 5 * lanes), y = filtered(api<T>, Filter(api<T>, taps, order), x);
    for (int n = order; n < int(x.size()); ++n) {
      const int lane = (n - order) % lanes, oldest = n - lane - order;
      T sum[4] = {};
      for (int term = 0; term < 2 * order + lanes; ++term) {
        const T sample = term < order + lanes ? x[oldest + term] : y[oldest + term - order - lanes];
        T& partial = sum[term % sums[order - 1]];
        partial = std::fma(sample, weight(term, lane), partial);
      }
      ASSERT_EQ(y[n], (sum[0] + sum[1]) + (sum[2] + sum[3])) << "order " << order << ", output " << n;
    }
  }
}

template <class T, class Data>
void expectScaling() {
  using testing::ElementsAre;
  const auto outputs = scaledOutputs<T, Data>;
  constexpr Data most = maxOf<Data>, least = minOf<Data>;
  constexpr int top = std::numeric_limits<T>::max_exponent;
  EXPECT_THAT(outputs(1, {most, least}, 0), ElementsAre(most, least));
  EXPECT_THAT(outputs(1, {5, 7, -5}, 1), ElementsAre(2, 4, -2));
  EXPECT_THAT(outputs(1, {most, least, 3}, -1), ElementsAre(most, least, 6));
  EXPECT_THAT(outputs(1, {1, 0, -1}, INT_MIN), ElementsAre(most, 0, least));
  EXPECT_THAT(outputs(1, {most, least}, INT_MAX), ElementsAre(0, 0));
  EXPECT_THAT(outputs(std::ldexp(T{1}, top - 2), {3, -3}, top), ElementsAre(1, -1));
  EXPECT_THAT(outputs(std::ldexp(T{1}, -top - 10), {3, -3}, -top - 12), ElementsAre(12, -12));
  EXPECT_THAT(outputs(NAN, {1, -1}, 0), ElementsAre(most, most));

  std::fesetround(FE_DOWNWARD);
  const auto floors = outputs(1, {7, -5}, 1), tiny = outputs(1, {1, -1}, INT_MAX);
  std::fesetround(FE_TONEAREST);
  EXPECT_THAT(floors, ElementsAre(3, -3));
  EXPECT_THAT(tiny, ElementsAre(0, -1));
}

}  // namespace

TYPED_TEST(PlainKind, LowOrdersDoNotDependOnTheCuts) {
  using T = TypeParam;
  const auto input = noise<T>(3000);
  for (int order = 1; order <= 8; ++order) {
    for (const auto& taps : {tameTaps<T>(order), roundedTo<T>(Design{order, 0.06}.taps())}) {
      const auto run = [&](std::vector<size_t> cuts) {
        return filtered(api<T>, Filter(api<T>, taps, order), input, cuts);
      };
      EXPECT_TRUE(sameBits(run(unevenCuts), run({INT_MAX}))) << order;
    }
  }
}

TYPED_TEST(PlainKind, NonFiniteInputsSpareEarlierOutputs) {
  using T = TypeParam;
  // An order of 0 means biquads.
  for (const auto& cascade : {std::pair{0, 2}, {0, 4}, {1, 1}, {4, 1}, {8, 1}, {12, 1}}) {
    const int order = cascade.first, sections = cascade.second;
    const auto taps = tameTaps<T>(order ? order : 2, sections);
    const auto run = [&](const std::vector<T>& x) { return filtered(api<T>, Filter(api<T>, taps, order), x); };
    const auto clean = noise<T>(80), expected = run(clean);
    for (size_t at = 56; at < 66; ++at) {
      auto input = clean;
      asReals(&input[at])[0] = at % 2 ? INFINITY : NAN;
      asReals(&input[at + 2])[0] = INFINITY;
      const auto actual = run(input);
      EXPECT_TRUE(sameBits(prefix(actual, at), prefix(expected, at))) << order << "/" << sections << " " << at;
      for (size_t n = at; n < actual.size(); ++n) EXPECT_FALSE(std::isfinite(std::abs(exact(actual[n]))));
    }
  }
}

TYPED_TEST(PlainKind, NarrowFiltersAreAboutAsAccurateAsTheRecursion) {
  using T = TypeParam;
  using Number = std::conditional_t<ComplexElement<T>, std::complex<Real<T>>, T>;
  const auto asNumbers = [](const std::vector<T>& v) {
    return mapped([](T x) { return std::bit_cast<Number>(x); }, v);
  };
  const bool single = sizeof(Real<T>) == 4;
  std::vector<Design> designs = {{6, 0.03}, {4, 0.01}, {10, 0.08}, {2, 0.001}, {1, 0.0001}, {16, 0.2}, {24, 0.25}};
  if (!single) designs.insert(designs.end(), {{8, 0.004}, {40, 0.3}, {36, 0.1}});
  // Above the orders of the look-ahead, float taps that the block road would spoil.
  if (single) designs.insert(designs.end(), {{33, 0.2}, {34, 0.2}, {40, 0.25}});
  for (int order : {2, 3, 5, 8}) {
    for (double cutoff : {0.07, 0.12, 0.2, 0.4}) designs.push_back({order, cutoff, order % 2 * 1.0, order == 5});
  }

  const auto input = noise<T>(6000);
  for (Design design : designs) {
    const auto taps = roundedTo<T>(design.taps());
    const auto expected = reference(exact(taps), design.order, exact(input));
    const auto plain = mapped([](Number y) { return std::bit_cast<T>(y); },
                              reference(asNumbers(taps), design.order, asNumbers(input)));
    const auto actual = filtered(api<T>, Filter(api<T>, taps, design.order), input);
    EXPECT_LE(relativeRmsError(actual, expected), 16 * relativeRmsError(plain, expected))
        << design.order << " at " << design.cutoff;
  }
}

/// A design, and which side of the road rule's line it lies on: whether Init keeps its stated road.
struct NearTheLine {
  Design design;
  bool biquads, within;
};

/// For each road, designs on either side of the line that the road rule draws: the look-ahead of orders 1 to 8, the
/// passes of higher orders and those of one biquad, each just within and beyond it.
template <class T>
const std::vector<NearTheLine> nearTheLine = {};
template <>
const std::vector<NearTheLine> nearTheLine<float> = {
    {{6, 0.3, 0.5}, false, true},         {{4, 0.1, 0.5}, false, false},  {{9, 0.2, 0, true}, false, true},
    {{16, 0.1, 0.5, true}, false, false}, {{2, 0.0015, 0.5}, true, true}, {{2, 0.4}, true, false}};
template <>
const std::vector<NearTheLine> nearTheLine<ZepsComplex32f> = {{{2, 0.4, 0.5}, false, true},
                                                              {{3, 0.01, 3, true}, false, false},
                                                              {{12, 0.3, 0, true}, false, true},
                                                              {{12, 0.2, 0, true}, false, false},
                                                              {{2, 0.4}, true, true},
                                                              {{2, 0.4, 3}, true, false}};
template <>
const std::vector<NearTheLine> nearTheLine<double> = {
    {{5, 0.2, 0.5}, false, true},       {{2, 0.4, 0, true}, false, false}, {{9, 0.2, 0, true}, false, true},
    {{10, 0.2, 0, true}, false, false}, {{2, 0.003}, true, true},          {{2, 0.01, 0.5}, true, false}};
template <>
const std::vector<NearTheLine> nearTheLine<ZepsComplex64f> = {
    {{2, 0.002, 0, true}, false, true}, {{2, 0.001, 0, true}, false, false},
    {{9, 0.1, 0.5, true}, false, true}, {{9, 0.05, 3}, false, false},
    {{2, 0.004}, true, true},           {{2, 0.001, 3, true}, true, false}};

/// Whether Init kept a filter on its stated road: the look-ahead for orders 1 to 8, and the passes otherwise.
template <class T>
bool keepsStatedRoad(IirState* opaque) {
  const auto& state = *static_cast<const iir::State<T>*>(opaque);
  return state.seamless ? !state.lookAhead.empty() : state.accurateInPasses;
}

/// Complex taps move a real design up by a tenth of the sampling rate: tap k of each polynomial turned by 0.2 pi k.
template <class T>
Polynomial tapsOf(const NearTheLine& filter) {
  Polynomial taps = filter.biquads ? filter.design.biquads() : filter.design.taps();
  const int each = filter.biquads ? 2 : filter.design.order;
  if constexpr (ComplexElement<T>) {
    for (size_t k = 0; k < taps.size(); ++k)
      taps[k] *= std::polar(1.0L, 0.2L * std::numbers::pi_v<long double> * static_cast<long double>(k % (each + 1)));
  }
  return taps;
}

/// Filters within the line keep their stated road, and those beyond it leave it; all err within 16 times the
/// recursion. Real floats that leave the look-ahead take it in double precision, which errs far less.
TYPED_TEST(PlainKind, InitDrawsTheLineWhereTheStatedRoadErrsSixteenTimesTheRecursion) {
  using T = TypeParam;
  using Number = std::conditional_t<ComplexElement<T>, std::complex<Real<T>>, T>;
  const auto asNumbers = [](const std::vector<T>& v) {
    return mapped([](T x) { return std::bit_cast<Number>(x); }, v);
  };
  const auto input = noise<T>(4000, 11);
  for (const NearTheLine& filter : nearTheLine<T>) {
    const int each = filter.biquads ? 2 : filter.design.order, order = filter.biquads ? 0 : each;
    const auto taps = roundedTo<T>(tapsOf<T>(filter));
    const auto expected = reference(exact(taps), each, exact(input));
    const auto plain =
        mapped([](Number y) { return std::bit_cast<T>(y); }, reference(asNumbers(taps), each, asNumbers(input)));
    const Filter state(api<T>, taps, order);
    const auto whole = filtered(api<T>, state, input);
    const std::string where = std::to_string(filter.design.order) + (filter.biquads ? " in biquads" : "") + " at " +
                              std::to_string(filter.design.cutoff);
    EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(plain, expected)) << where;
    EXPECT_EQ(filter.within, keepsStatedRoad<T>(state)) << where;
    if (std::same_as<T, float> && !filter.biquads && each <= 8 && !filter.within) {
      EXPECT_LT(relativeRmsError(whole, expected), relativeRmsError(plain, expected) / 4) << where;
    }
  }
}

/// A pole on the unit circle leaves no bound of a block road's error: such filters take the recursion, even where
/// their weights are exact, as for a pole at 1. Poles at 1 and at +-i, of orders that look ahead, that take the passes,
/// and beyond, and as biquads; and a biquad with exact weights and poles at e^(+-i pi / 3), whose block road errs
/// without end against the recursion.
TYPED_TEST(PlainKind, PolesOnTheCircleTakeTheRecursion) {
  using T = TypeParam;
  using Number = std::conditional_t<ComplexElement<T>, std::complex<Real<T>>, T>;
  const auto asNumbers = [](const std::vector<T>& v) {
    return mapped([](T x) { return std::bit_cast<Number>(x); }, v);
  };
  const ExactComplex c = 1 + 0x1p-30L;
  const auto input = noise<T>(4000, 11);
  const auto expect = [&](const Polynomial& given, int order, const std::string& where) {
    const auto taps = roundedTo<T>(given);
    const Filter filter(api<T>, taps, order);
    EXPECT_FALSE(keepsStatedRoad<T>(filter)) << where;
    const int each = order ? order : 2;
    const auto whole = filtered(api<T>, filter, input);
    const auto expected = reference(exact(taps), each, exact(input));
    const auto plain =
        mapped([](Number y) { return std::bit_cast<T>(y); }, reference(asNumbers(taps), each, asNumbers(input)));
    EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(plain, expected)) << where;
  };
  for (int order : {1, 2, 8, 9, 33, 64}) {
    Polynomial pole(2 * order + 2), poles(2 * order + 2);
    pole[0] = pole[1] = c, pole[order + 1] = 1, pole[order + 2] = -1;
    expect(pole, order, "a pole at 1, order " + std::to_string(order));
    if (order == 1) continue;
    poles[0] = 1, poles[1] = 0.5L, poles[order + 1] = poles[order + 3] = 1;
    expect(poles, order, "poles at +-i, order " + std::to_string(order));
  }
  expect({c, c, 0, 1, -1, 0}, 0, "a biquad with a pole at 1");
  expect({1, 0.5L, 0, 1, 0, 1}, 0, "a biquad with poles at +-i");
  expect({1, 0.5L, 0.25L, 1, -1, 1}, 0, "a biquad with poles at e^(+-i pi / 3)");
}

/// Whether a section of complex taps of this order, far from the circle, keeps its road.
template <class T>
bool keepsFarFromTheCircle(size_t order) {
  std::vector<T> taps = noise<T>(2 * order + 2, order);
  Real<T>* b = reinterpret_cast<Real<T>*>(taps.data());
  Real<T>* a = b + 2 * (order + 1);
  for (size_t i = 0; i < 2 * (order + 1); ++i) {
    b[i] /= Real<T>(order);
    // Each feedback tap a_k within 2^-k / (2 order) in magnitude keeps the poles within radius 1/2.
    a[i] /= Real<T>(std::ldexp(4.0 * double(order), int(i / 2)));
  }
  a[0] = 1, a[1] = 0;
  const Filter filter(api<T>, taps, int(order));
  return keepsStatedRoad<T>(filter);
}

/// Init counts the step-downs that find a section's noise gains, which grow as the square of its order, with the rest
/// of its weighing. Far from the circle, a section of complex taps of order 128 keeps its road; one of order 255 would
/// spend past Init's budget on them alone, and takes the recursion.
TEST(PlainKind, HighOrdersTakeTheRecursionWhereTheirNoiseGainsWouldPassInitsTime) {
  EXPECT_TRUE(keepsFarFromTheCircle<ZepsComplex32f>(128));
  EXPECT_TRUE(keepsFarFromTheCircle<ZepsComplex64f>(128));
  EXPECT_FALSE(keepsFarFromTheCircle<ZepsComplex32f>(255));
  EXPECT_FALSE(keepsFarFromTheCircle<ZepsComplex64f>(255));
}

/// Poles at radius 0.99975, whose look-ahead errs 18 to 34 times the recursion, leave it.
TEST(PlainKind, ASensitiveResonatorLeavesTheLookAhead) {
  const std::vector<double> taps = {1, 2, 1, 1, -0x1.026e32fbaa0d9p-2, 0x1.ffbe3a3a51552p-1};
  EXPECT_FALSE(keepsStatedRoad<double>(Filter(api<double>, taps, 2)));
}

/// Poles of radius r at angles pi s (k + 0.37) / (m + 1) for k < m and their conjugates, and one at r for an odd order,
/// over b_k = 2^-k, as one section: the stated road of such filters above order 8 errs far past the line.
Polynomial resonances(int order, long double radius, long double spread) {
  const int pairs = order / 2;
  Polynomial b, a = {1};
  const auto withPole = [&](ExactComplex pole) {
    a.push_back(0);
    for (size_t j = a.size() - 1; j > 0; --j) a[j] -= pole * a[j - 1];
  };
  for (int k = 0; k < pairs; ++k) {
    const ExactComplex pole = std::polar(radius, std::numbers::pi_v<long double> * spread * (k + 0.37L) / (pairs + 1));
    withPole(pole), withPole(std::conj(pole));
  }
  if (order % 2) withPole(radius);
  for (int k = 0; k <= order; ++k) b.push_back(std::ldexp(1.0L, -k));
  b.insert(b.end(), a.begin(), a.end());
  return b;
}

/// The same angles for `sections` biquads with b = (1, 1/2, 1/4).
Polynomial resonantBiquads(int sections, long double radius, long double spread) {
  Polynomial taps;
  for (int k = 0; k < sections; ++k) {
    const long double angle = std::numbers::pi_v<long double> * spread * (k + 0.37L) / (sections + 1);
    taps.insert(taps.end(), {1, 0.5L, 0.25L, 1, -2 * radius * std::cos(angle), radius * radius});
  }
  return taps;
}

/// Sections of order 10 and 12 with poles at radius 0.999, and a float biquad at 0.99999, whose stated road errs 20 to
/// 60 times the recursion that calls of one sample take. Each leaves that road, or errs within the line; the zero-phase
/// Init builds the same state, and leaves it too.
TEST(PlainKind, SensitiveSectionsAndBiquadsLeaveTheirStatedRoad) {
  // The order-10 section's denominator, as the filter was met.
  const Polynomial tenth = [] {
    Polynomial taps = resonances(10, 0.999L, 1);
    const double a[] = {-0x1.3529b096edbbcp+1, 0x1.da4db5c5c2ccap+1, -0x1.33c103d7b0d3p+2,  0x1.5fabcc3543a95p+2,
                        -0x1.701f890cacd42p+2, 0x1.5ef7d505d3d8bp+2, -0x1.328658eb98b83p+2, 0x1.d776ffa9fd5b4p+1,
                        -0x1.32b2bc66624ecp+1, 0x1.fae7299c256e2p-1};
    std::copy(std::begin(a), std::end(a), taps.begin() + 12);
    return taps;
  }();
  const auto expect = []<class T>(T, const Polynomial& given, int order, const std::string& where) {
    const auto taps = roundedTo<T>(given);
    const auto input = noise<T>(8192, 11);
    const auto expected = reference(exact(taps), order ? order : 2, exact(input));
    const Filter filter(api<T>, taps, order);
    const auto whole = filtered(api<T>, filter, input);
    const auto oneByOne = filtered(api<T>, Filter(api<T>, taps, order), input, {1});
    EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(oneByOne, expected)) << where;
    if (!order) return;
    EXPECT_FALSE(keepsStatedRoad<T>(filter)) << where;
    const auto [size, init] = [] {
      if constexpr (std::same_as<T, float>) return std::pair{&zepsIIRIIRGetStateSize_32f, &zepsIIRIIRInit_32f};
      else return std::pair{&zepsIIRIIRGetStateSize_64f, &zepsIIRIIRInit_64f};
    }();
    const Filter zeroPhase(size, init, taps, order);
    EXPECT_FALSE(keepsStatedRoad<T>(zeroPhase)) << where << " in zero phase";
  };
  for (const auto& [taps, order] : {std::pair{tenth, 10}, {resonances(12, 0.999L, 1), 12}}) {
    expect(float{}, taps, order, "float order " + std::to_string(order));
    expect(double{}, taps, order, "double order " + std::to_string(order));
  }
  expect(float{}, {1, 0.5L, 0.25L, 1, -0x1.abedd8p+0L, 0x1.fffd6p-1L}, 0, "float biquad");
}

/// Filters whose block road errs 6 to 2,400 times the recursion, on a step or on noise, leave it, and then err within
/// 16 times: biquads with poles near -1 and near 1 (a highpass, which exists to remove a constant), low orders near 1,
/// near pi and with a large gain, a highpass whose zeros at 1 stop a step exactly, and an order 5 with poles spread
/// about.
TEST(PlainKind, FiltersThatErrFarOnTheirBlockRoadLeaveIt) {
  struct Case {
    Polynomial taps;
    int order;  // 0 for biquads
    const char* where;
  };
  const std::vector<Case> floats = {
      {{1, 2, 1, 1, 0x1.ff7ceep+0L, 0x1.fef9fcp-1L}, 0, "a biquad near -1"},
      {{0x1.c75afep-1L, -0x1.c75afep+0L, 0x1.c75afep-1L, 1, -0x1.ff07a8p+0L, 0x1.fe1076p-1L, 1, -2, 1, 1,
        -0x1.ffe2b8p+0L, 0x1.ffc5c6p-1L},
       0,
       "a highpass of two biquads near 1"},
      {{1, 2, 1, 1, 0x1.ffffdep+0L, 0x1.ffffbcp-1L}, 2, "order 2 near -1"},
      {{0x1.468e8cp+0L, 0x1.e2a644p-1L, -0x1.3e4942p+0L, 0x1.afb7e6p-4L, 0x1.80a81ep+1L, -0x1.4fefe4p-1L, 1,
        -0x1.2dc848p+1L, 0x1.bb1a74p+0L, -0x1.64446ep-2L, -0x1.0dffb8p-4L, 0x1.4cf38ap-5L},
       5,
       "order 5"}};
  const std::vector<Case> doubles = {
      {{1, 4, 6, 4, 1, 1, -0x1.fffe9fadbae75p+1L, 0x1.7ffdf7e8bed29p+2L, -0x1.fffc0099b37cdp+1L, 0x1.fffac1d7c52efp-1L},
       4,
       "order 4 near 1"},
      {{0x1.86ap+16L, 0x1.86ap+17L, 0x1.86ap+16L, 1, -0x1.ffffde471da3ap+0L, 0x1.ffffbce423b01p-1L},
       2,
       "order 2 with gain 1e5"},
      {{0x1.ec410941a296bp-1L, -0x1.712fd8250d4cdp+1L, 0x1.712fd8250d4cep+1L, -0x1.ec410941a296dp-1L, 1,
        -0x1.75eddee0b0935p+1L, 0x1.6c4114871a46cp+1L, -0x1.d945060c842b6p-1L},
       3,
       "a highpass of order 3 near 1"},
      {{1, 4, 6, 4, 1, 1, 0x1.ff7ced668053bp+1L, 0x1.7f3b7d59b2fa1p+2L, 0x1.fe772d2a9dec8p+1L, 0x1.fdf47f76e36e7p-1L},
       4,
       "order 4 near pi"}};
  const auto expect = []<class T>(T, const Case& c) {
    const auto taps = roundedTo<T>(c.taps);
    const Filter filter(api<T>, taps, c.order);
    EXPECT_FALSE(keepsStatedRoad<T>(filter)) << c.where;
    const int each = c.order ? c.order : 2;
    for (const auto& input : {std::vector<T>(16384, T(1)), noise<T>(16384, 11)}) {
      const auto expected = reference(exact(taps), each, exact(input));
      const auto whole = filtered(api<T>, Filter(api<T>, taps, c.order), input);
      const auto oneByOne = filtered(api<T>, Filter(api<T>, taps, c.order), input, {1});
      const auto plain = c.order ? reference(taps, each, input) : oneByOne;
      // An exact recursion counts as erring a quarter of a unit in the last place of the outputs' rms.
      const double floor = std::numeric_limits<T>::epsilon() / 4;
      EXPECT_LE(relativeRmsError(whole, expected), 16 * std::max(relativeRmsError(plain, expected), floor)) << c.where;
    }
  };
  for (const Case& c : floats) expect(float{}, c);
  for (const Case& c : doubles) expect(double{}, c);
}

/// An order-1 lowpass whose zero at -1 stops an alternation exactly, and so its recursion after the first samples. With
/// its pole at -0.176, |1/A| peaks at pi, and the alternation is the sinusoid at the pole's angle: the road that
/// leaves a residue there leaves, and the filter then errs within 16 times the recursion on it. With the pole at 0.5,
/// the alternation lies in the stopband away from the pole, and the residue is a rounding of the input there.
TEST(PlainKind, AnAlternationAtAPoleThatTheFilterStopsLeavesAResidueNowhere) {
  const auto expect = []<class T>(T, double pole, bool peak) {
    const T gain = T((1 - pole) / 2);
    const std::vector<T> taps = {gain, gain, 1, T(-pole)};
    const std::string where = std::string(sizeof(T) == 4 ? "float" : "double") + ", pole " + std::to_string(pole);
    std::vector<T> input(16384);
    for (size_t n = 0; n < input.size(); ++n) input[n] = n % 2 ? T(-1) : T(1);
    const auto expected = reference(exact(taps), 1, exact(input));
    const Filter filter(api<T>, taps, 1);
    const auto whole = filtered(api<T>, filter, input);
    const double floor = std::numeric_limits<T>::epsilon() / 4;
    const double bound = 16 * std::max(relativeRmsError(reference(taps, 1, input), expected), floor);
    if (peak) {
      EXPECT_FALSE(keepsStatedRoad<T>(filter)) << where;
      EXPECT_LE(relativeRmsError(whole, expected), bound) << where;
    } else {
      EXPECT_TRUE(keepsStatedRoad<T>(filter)) << where;
    }
  };
  for (const auto& [pole, peak] : {std::pair{-0.176, true}, {0.5, false}}) {
    expect(float{}, pole, peak);
    expect(double{}, pole, peak);
  }
}

/// A float Butterworth highpass biquad at 0.002 of the Nyquist frequency: its poles lie 0.0044 from 1 and from each
/// other, so that |1/A| peaks at 0, between them, where the zeros stop a constant. On a sinusoid at the poles' angle
/// its passes err 17 to 22 times the recursion; the filter leaves them, and errs within 16 times.
TEST(PlainKind, PolesNearerEachOtherThanTheCircleLeaveTheirRoadOnASinusoidBetween) {
  const std::vector<float> taps = {0x1.fdbaf4p-1f, -0x1.fdbaf4p+0f, 0x1.fdbaf4p-1f, 1, -0x1.fdb9aap+0f, 0x1.fb787cp-1f};
  const long double angle = std::acos(-taps[4] / (2 * std::sqrt(static_cast<long double>(taps[5]))));
  std::vector<float> input(32768);
  for (size_t n = 0; n < input.size(); ++n) input[n] = float(std::sin(angle * static_cast<long double>(n)));
  const auto expected = reference(exact(taps), 2, exact(input));
  const Filter filter(api<float>, taps, 0);
  EXPECT_FALSE(keepsStatedRoad<float>(filter));
  const auto whole = filtered(api<float>, filter, input);
  const auto oneByOne = filtered(api<float>, Filter(api<float>, taps, 0), input, {1});
  EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(oneByOne, expected));
}

/// Double Bessel lowpass biquads at 0.01 and 0.002 of the Nyquist frequency. On a constant their passes err 3 to 5
/// times the recursion, whose roundings repeat there and add up as coherently as the passes' residue; noise around a
/// constant leaves those roundings white and the residue as it was, and there the passes err 14 to 17 times the
/// recursion. The filters leave them, and then err within 16 times on such an input.
TEST(PlainKind, NoiseAroundAConstantWeighsTheResidueOfTheConstantAgainstWhiteRoundings) {
  const std::vector<std::vector<double>> filters = {
      {0x1.94888299e9498p-12, 0x1.94888299e9498p-11, 0x1.94888299e9498p-12, 1, -0x1.ee7bd39f7bb0ep+0,
       0x1.ddc1eb8044566p-1},
      {0x1.0a13c0dfcd7dp-16, 0x1.0a13c0dfcd7dp-15, 0x1.0a13c0dfcd7dp-16, 1, -0x1.fc76dde1afc3fp+0,
       0x1.f8f60c6166865p-1}};
  for (const auto& taps : filters) {
    const Filter filter(api<double>, taps, 0);
    EXPECT_FALSE(keepsStatedRoad<double>(filter)) << taps[4];
    for (uint64_t seed : {1, 2, 3}) {
      const std::vector<double> input = uniform<double>(32768, 0.5, 1.5, seed);
      const auto expected = reference(exact(taps), 2, exact(input));
      const auto whole = filtered(api<double>, Filter(api<double>, taps, 0), input);
      const auto oneByOne = filtered(api<double>, Filter(api<double>, taps, 0), input, {1});
      EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(oneByOne, expected)) << taps[4];
    }
  }
}

/// In a cascade each section's errors reach the outputs through the sections after it: the residues that a constant or
/// a sinusoid leaves add up from section to section, while later sections filter the recursion's white roundings. Two
/// cascades whose sections each stay within the line alone err 17 to 19 times the recursion on their passes: double
/// Bessel highpass biquads at 0.002 of the Nyquist frequency on a sinusoid at the slowest pole's angle, and float
/// Bessel lowpass biquads at 0.01 on noise around a constant. They leave the passes, and then err within 16 times;
/// a Chebyshev II highpass of order 4, 40 dB, at 0.05, which errs 3 times there, keeps them.
TEST(PlainKind, ACascadeWeighsEachSectionsErrorsThroughTheSectionsAfterIt) {
  const auto expect = []<class T>(const std::vector<T>& taps, bool sinusoid, bool within, const char* where) {
    std::vector<T> input = uniform<T>(32768, 0.5, 1.5, 3);
    if (sinusoid) {
      // At the angle of the pole of largest radius, sqrt(a2).
      size_t slowest = 0;
      for (size_t s = 0; s < taps.size(); s += 6) slowest = taps[s + 5] > taps[slowest + 5] ? s : slowest;
      const long double angle =
          std::acos(-taps[slowest + 4] / (2 * std::sqrt(static_cast<long double>(taps[slowest + 5]))));
      for (size_t n = 0; n < input.size(); ++n) input[n] = T(std::cos(angle * static_cast<long double>(n)));
    }
    const Filter filter(api<T>, taps, 0);
    EXPECT_EQ(within, keepsStatedRoad<T>(filter)) << where;
    const auto expected = reference(exact(taps), 2, exact(input));
    const auto whole = filtered(api<T>, Filter(api<T>, taps, 0), input);
    const auto oneByOne = filtered(api<T>, Filter(api<T>, taps, 0), input, {1});
    EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(oneByOne, expected)) << where;
  };
  expect(std::vector<double>{0x1.fec17418171d3p-1, -0x1.fec17418171d3p+0, 0x1.fec17418171d3p-1, 1,
                             -0x1.fec0f395ad335p+0, 0x1.fd83e935020e2p-1, 0x1.fdda0b0dad36bp-1, -0x1.fdda0b0dad36bp+0,
                             0x1.fdda0b0dad36bp-1, 1, -0x1.fdd969d2633f3p+0, 0x1.fbb55891ee5c7p-1},
         true, false, "Bessel highpass");
  expect(std::vector<double>{0x1.c7b6f784a6811p-1, -0x1.c2ebe3ad544e1p+0, 0x1.c7b6f784a6811p-1, 1,
                             -0x1.ba5941918e6d3p+0, 0x1.a0933340d8c3ep-1, 0x1.92462ea81a0a7p-1, -0x1.918b86480cf46p+0,
                             0x1.92462ea81a0a7p-1, 1, -0x1.89f1c602d8683p+0, 0x1.33bfddda9d2d3p-1},
         true, true, "Chebyshev II highpass");
  expect(std::vector<float>{0x1.07ea58p-10f,
                            0x1.07ea58p-9f,
                            0x1.07ea58p-10f,
                            1,
                            -0x1.f0c0f8p+0f,
                            0x1.e391c6p-1f,
                            0x1.9b8b7p-11f,
                            0x1.9b8b7p-10f,
                            0x1.9b8b7p-11f,
                            1,
                            -0x1.e9f3dap+0f,
                            0x1.d5833ep-1f,
                            0x1.6a8678p-11f,
                            0x1.6a8678p-10f,
                            0x1.6a8678p-11f,
                            1,
                            -0x1.e6a09cp+0f,
                            0x1.ceabbep-1f,
                            0x1.a65918p-6f,
                            0x1.a65918p-6f,
                            0,
                            1,
                            -0x1.e59a6ep-1f,
                            0},
         false, false, "Bessel lowpass");
}

/// Double Chebyshev I lowpass biquads, 1 dB, at 0.05 and 0.0448 of the Nyquist frequency. On a step of ones every
/// product of the recursion is exact, and it settles on the value nearest its steady output; the passes settle where
/// their residue takes them, a unit or more away in some lanes. At 0.05 they err 47 times the recursion there, which
/// no model of random roundings shows, and the filter leaves them; at 0.0448 they err 11 times, and it keeps them.
TEST(PlainKind, AStepOfOnesWeighsTheRoadAgainstTheRecursionThatSettlesOnIt) {
  const auto expect = [](const std::vector<double>& taps, bool within, const char* where) {
    const std::vector<double> input(32768, 1);
    const Filter filter(api<double>, taps, 0);
    EXPECT_EQ(within, keepsStatedRoad<double>(filter)) << where;
    const auto expected = reference(exact(taps), 2, exact(input));
    const auto whole = filtered(api<double>, filter, input);
    const auto oneByOne = filtered(api<double>, Filter(api<double>, taps, 0), input, {1});
    const double floor = std::numeric_limits<double>::epsilon() / 4;
    EXPECT_LE(relativeRmsError(whole, expected), 16 * std::max(relativeRmsError(oneByOne, expected), floor)) << where;
  };
  expect({0x1.6cdb520b4c07cp-8, 0x1.6cdb520b4c07cp-7, 0x1.6cdb520b4c07cp-8, 1, -0x1.d124551287b63p+0,
          0x1.af13ac23946c4p-1},
         false, "at 0.05");
  expect({0x1.277a14c8cdfb1p-8, 0x1.277a14c8cdfb1p-7, 0x1.277a14c8cdfb1p-8, 1, -0x1.d63bea1dd6f05p+0,
          0x1.b6d412b8a3c8bp-1},
         true, "at 0.0448");
}

/// Expects Init to keep the stated road of a filter of one section of `order`, or of biquads where it is 0, as `within`
/// says; and the filter to err on the last half of the input, once settled, within 16 times the recursion, or a quarter
/// of a unit of its output where that is more.
template <class T>
void expectSettledWithinTheLine(const std::vector<T>& taps, int order, const std::vector<T>& input, bool within,
                                const char* where) {
  const Filter filter(api<T>, taps, order);
  EXPECT_EQ(within, keepsStatedRoad<T>(filter)) << where;
  const auto settled = [](const auto& v) { return std::vector(v.begin() + v.size() / 2, v.end()); };
  const auto expected = settled(reference(exact(taps), order ? order : 2, exact(input)));
  const auto whole = settled(filtered(api<T>, filter, input));
  const auto plain = order ? reference(taps, order, input) : filtered(api<T>, Filter(api<T>, taps, 0), input, {1});
  const double floor = std::numeric_limits<T>::epsilon() / 4;
  EXPECT_LE(relativeRmsError(whole, expected), 16 * std::max(relativeRmsError(settled(plain), expected), floor))
      << where;
}

/// On a step of ones a road's own roundings repeat every step as well, and some roads settle far from the recursion by
/// them, where their landing lies within a unit: a double Chebyshev II highpass biquad, 40 dB, at 0.4 of the Nyquist
/// frequency, 42 times the recursion once settled; a double Butterworth lowpass of order 3 at 0.01 as biquads, 20
/// times; the float look-ahead of an elliptic highpass of order 2, 1 dB and 40 dB, at 0.01, 56 times. Init runs those
/// roads on the step and takes the filters off them. A double Bessel lowpass biquad at 0.05 settles at 3 times, and
/// the double look-ahead of an elliptic highpass of order 4 at 0.2 at 15 times, just within the line: both keep their
/// roads, which a run weighs against the whole line.
TEST(PlainKind, AStepOfOnesRunsTheRoadWhereItsOwnRoundingsCouldDecide) {
  const auto expect = []<class T>(const std::vector<T>& taps, int order, bool within, const char* where) {
    expectSettledWithinTheLine(taps, order, std::vector<T>(32768, 1), within, where);
  };
  expect(std::vector<double>{0x1.2b0f7545810dp-5, -0x1.5c52e1546b69ap-5, 0x1.2b0f7545810dp-5, 1, 0x1.77850735cdbd9p+0,
                             0x1.2a312b2992536p-1},
         0, false, "Chebyshev II highpass");
  expect(std::vector<double>{0x1.fd6893b89eb06p-13, 0x1.fd6893b89eb06p-12, 0x1.fd6893b89eb06p-13, 1,
                             -0x1.f7d59e5cfe86fp+0, 0x1.f02a96deeb358p-1, 0x1.facca7e2245e7p-7, 0x1.facca7e2245e7p-7, 0,
                             1, -0x1.f0299ac0eedd1p-1, 0},
         0, false, "Butterworth lowpass");
  expect(std::vector<float>{0x1.c144f2p-1, -0x1.c1446p+0, 0x1.c144f2p-1, 1, -0x1.f7f996p+0, 0x1.f06624p-1}, 2, false,
         "elliptic highpass");
  expect(std::vector<double>{0x1.1580c7ff467adp-7, 0x1.1580c7ff467adp-6, 0x1.1580c7ff467adp-7, 1, -0x1.ac4f25e841b7dp+0,
                             0x1.69f6585077d76p-1},
         0, true, "Bessel lowpass");
  expect(std::vector<double>{0x1.a328339f187ffp-2, -0x1.8f36c070eccf2p+0, 0x1.26b37c1b07d49p+1, -0x1.8f36c070eccf2p+0,
                             0x1.a328339f187ffp-2, 1, -0x1.201d9eb71e8d4p+1, 0x1.28df7841e41fbp+1,
                             -0x1.24479a8b52472p+0, 0x1.284265b6b1a0dp-2},
         4, true, "elliptic highpass of order 4");
}

/// An alternation of signs, 1, -1, 1 ..., is to the recursion a step of ones of the filter turned by pi: it settles
/// there, while a road's residue and roundings repeat with its lanes and reach the poles near 0. Once settled, a float
/// Chebyshev II highpass biquad, 40 dB, at 0.01 of the Nyquist frequency errs there 158 times the recursion on its
/// passes; a double Bessel highpass biquad at 0.05, 83 times; the float look-ahead of an elliptic lowpass of order 2, 1
/// dB and 40 dB, at 0.4, whose zeros lie in its stopband away from -1, 99 times a quarter of a unit of its output,
/// which is more than its recursion errs; and the Chebyshev II highpass followed by a Butterworth lowpass biquad at
/// 0.4, whose zeros at -1 stop the alternation only after the highpass's residue has reached its slow poles, 134 times.
/// Init runs their roads on the alternation and takes them off. A double Bessel highpass biquad at 0.2 errs 14 times,
/// and keeps its passes. The float look-ahead of a Butterworth lowpass of order 2 at 0.4, whose zeros at -1 stop
/// the alternation, keeps its road however it errs there: its recursion's error fades with its output.
TEST(PlainKind, AnAlternationRunsTheRoadAsAStepDoesUnlessTheFilterStopsItFirst) {
  const auto expect = []<class T>(const std::vector<T>& taps, int order, bool within, const char* where) {
    std::vector<T> input(32768);
    for (size_t n = 0; n < input.size(); ++n) input[n] = n % 2 ? T(-1) : T(1);
    expectSettledWithinTheLine(taps, order, input, within, where);
  };
  expect(std::vector<float>{0x1.b62b2ap-1, -0x1.b60f7cp+0, 0x1.b62b2ap-1, 1, -0x1.b0b56ap+0, 0x1.770a7ap-1}, 0, false,
         "Chebyshev II highpass");
  expect(std::vector<double>{0x1.ccd962af1997ap-1, -0x1.ccd962af1997ap+0, 0x1.ccd962af1997ap-1, 1,
                             -0x1.cb15c24bf29bdp+0, 0x1.9d3a06248127p-1},
         0, false, "Bessel highpass");
  expect(std::vector<float>{0x1.c99522p-3, 0x1.b85b86p-2, 0x1.c99522p-3, 1, -0x1.657faap-2, 0x1.550108p-2}, 2, false,
         "elliptic lowpass");
  expect(std::vector<float>{0x1.b62b2ap-1, -0x1.b60f7cp+0, 0x1.b62b2ap-1, 1, -0x1.b0b56ap+0, 0x1.770a7ap-1,
                            0x1.a70f44p-3, 0x1.a70f44p-2, 0x1.a70f44p-3, 1, -0x1.7a6562p-2, 0x1.9107d4p-3},
         0, false, "Chebyshev II highpass, then a Butterworth lowpass");
  expect(std::vector<double>{0x1.539875d85905bp-1, -0x1.539875d85905bp+0, 0x1.539875d85905bp-1, 1,
                             -0x1.3d7010f9db9e5p+0, 0x1.a7036adb59b42p-2},
         0, true, "Bessel highpass");
  const std::vector<float> stops = {0x1.a70f44p-3, 0x1.a70f44p-2, 0x1.a70f44p-3, 1, -0x1.7a6562p-2, 0x1.9107d4p-3};
  EXPECT_TRUE(keepsStatedRoad<float>(Filter(api<float>, stops, 2))) << "Butterworth lowpass";
  // A Butterworth lowpass biquad at 0.2 with b1 a unit larger, which stops the alternation up to the rounding of its
  // taps, and then a slow Butterworth lowpass biquad at 0.02, whose poles near 1 amplify what the first leaves at 0:
  // the cascade keeps its passes, and errs there far less than a rounding of the alternation.
  const std::vector<float> stopsFirst = {
      0x1.144bfcp-4,  0x1.144bfep-3,  0x1.144bfcp-4,  1, -0x1.249a5ep+0, 0x1.a6b576p-2,
      0x1.ef4a64p-11, 0x1.ef4a64p-10, 0x1.ef4a64p-11, 1, -0x1.e94436p+0, 0x1.d477b6p-1};
  const Filter cascade(api<float>, stopsFirst, 0);
  EXPECT_TRUE(keepsStatedRoad<float>(cascade)) << "stopped by its first section";
  std::vector<float> input(32768);
  for (size_t n = 0; n < input.size(); ++n) input[n] = n % 2 ? -1.0f : 1.0f;
  const auto expected = reference(exact(stopsFirst), 2, exact(input));
  const auto whole = filtered(api<float>, cascade, input);
  long double error = 0;
  for (size_t n = input.size() / 2; n < input.size(); ++n) error += std::norm(exact(whole[n]) - expected[n]);
  EXPECT_LT(std::sqrt(error / (input.size() / 2)), 0x1p-24 / 16) << "stopped by its first section";
}

/// A lone impulse on silence is as white as noise, but from a zero delay line the recursion rounds no input there after
/// its first products, which are exact for 1; on a highpass at a low cutoff what is left of its roundings is small,
/// while a road's errors of its first step ring on in the slowest poles. On an impulse of 1 the passes of a double
/// Bessel highpass biquad at 0.002 of the Nyquist frequency err 64 times the recursion, those of a float Bessel
/// highpass of order 3 at 0.002 as biquads 65 times, and the double look-ahead of a Chebyshev II lowpass of order 3, 40
/// dB, at 0.01, 32 times: Init runs the impulse and takes them off their roads. A float Chebyshev II highpass biquad at
/// 0.002 errs 15 times, and the double look-ahead of a Chebyshev II lowpass of order 3 at 0.2 13 times: both keep their
/// roads.
TEST(PlainKind, AnImpulseRunsTheRoadAgainstARecursionThatRoundsNoInputAfterIt) {
  const auto expect = []<class T>(const std::vector<T>& taps, int order, bool within, const char* where) {
    std::vector<T> input(8192);
    input[0] = 1;
    const Filter filter(api<T>, taps, order);
    EXPECT_EQ(within, keepsStatedRoad<T>(filter)) << where;
    const auto expected = reference(exact(taps), order ? order : 2, exact(input));
    const auto whole = filtered(api<T>, filter, input);
    const auto plain = order ? reference(taps, order, input) : filtered(api<T>, Filter(api<T>, taps, 0), input, {1});
    const double floor = std::numeric_limits<T>::epsilon() / 4;
    EXPECT_LE(relativeRmsError(whole, expected), 16 * std::max(relativeRmsError(plain, expected), floor)) << where;
  };
  expect(std::vector<double>{0x1.fdd0e61be74e4p-1, -0x1.fdd0e61be74e4p+0, 0x1.fdd0e61be74e4p-1, 1,
                             -0x1.fdd01a4e99d1ep+0, 0x1.fba363d269955p-1},
         0, false, "Bessel highpass biquad");
  expect(std::vector<float>{0x1.fe650ep-1, -0x1.fe650ep+0, 0x1.fe650ep-1, 1, -0x1.fe647p+0, 0x1.fccb56p-1,
                            0x1.fec96ap-1, -0x1.fec96ap-1, 0, 1, -0x1.fd92d6p-1, 0},
         0, false, "Bessel highpass of order 3");
  expect(
      std::vector<double>{0x1.e925865f5401cp-12, -0x1.e880c45ede532p-12, -0x1.e880c45ede532p-12, 0x1.e925865f5401cp-12,
                          1, -0x1.7d49829121637p+1, 0x1.7a9a5933f7ceap+1, -0x1.f543315ad98f8p-1},
      3, false, "Chebyshev II lowpass at 0.01");
  expect(std::vector<float>{0x1.f03ee8p-1, -0x1.f03da6p+0, 0x1.f03ee8p-1, 1, -0x1.efff96p+0, 0x1.e0f9fp-1}, 0, true,
         "Chebyshev II highpass biquad");
  expect(std::vector<double>{0x1.24ca5ad6f903bp-7, -0x1.288d300da4a71p-8, -0x1.288d300da4a71p-8, 0x1.24ca5ad6f903bp-7,
                             1, -0x1.4833f4905cdc8p+1, 0x1.1bf6694c49fecp+1, -0x1.4a85b4d933537p-1},
         3, true, "Chebyshev II lowpass at 0.2");
}

/// The recursion that a complex double section of orders 1 to 8 falls back to from its look-ahead: transposed direct
/// form II, each complex product formed with fused multiply-adds, v.re t.re - (v.im t.im) and v.im t.re + (v.re t.im),
/// the product in parentheses rounded first.
std::vector<ZepsComplex64f> fusedRecursion(const std::vector<ZepsComplex64f>& taps, size_t order,
                                           const std::vector<ZepsComplex64f>& input) {
  using C = ZepsComplex64f;
  const auto times = [](C t, C v) -> C {
    return {std::fma(v.re, t.re, -(v.im * t.im)), std::fma(v.im, t.re, v.re * t.im)};
  };
  const auto plus = [](C a, C b) -> C { return {a.re + b.re, a.im + b.im}; };
  const auto minus = [](C a, C b) -> C { return {a.re - b.re, a.im - b.im}; };
  const C *b = taps.data(), *a = b + order + 1;
  std::vector<C> d(order + 1, C{0, 0}), output;
  for (const C x : input) {
    const C y = plus(times(b[0], x), d[0]);
    for (size_t k = 1; k <= order; ++k) d[k - 1] = plus(minus(times(b[k], x), times(a[k], y)), d[k]);
    output.push_back(y);
  }
  return output;
}

/// The start of an input rings in the poles, and a caller's call may see only that: Init runs a step of ones and an
/// impulse of 1 through the road and the recursion against the exact filter, and takes the road away where its error
/// so far passes 16 times the recursion's at the end of any 64 samples. Against the recursion that it falls back to,
/// the complex double look-ahead of a Chebyshev I lowpass of order 3, 1 dB, at 0.01 of the Nyquist frequency, turned
/// in frequency, errs 16.5 times on a step of any length, all of it in the step's first samples; a complex double
/// Butterworth lowpass biquad at 0.01, 23 times on a step of 128 ones; and a double Chebyshev I highpass biquad at
/// 0.002, 82 times on an impulse followed by 63 zeros, where a longer silence after it leaves 14 times; and complex
/// double biquads of a Chebyshev I lowpass of order 5 at 0.01, 27 times on a step of 256 ones, whose runs over their
/// whole ringing would cost twice their budget, so that Init runs them as far as it affords. An impulse of 1 rounds
/// none of the first products, and Init runs one of 3 too, whose products round: on it a double Chebyshev I highpass
/// biquad at 0.05 errs 41 times, where on an impulse of 1 it errs 6 times. They leave their roads.
/// The complex double look-ahead of a Bessel lowpass of order 3 at 0.01, turned in frequency, errs 15 times on an
/// impulse, and keeps its road. Rounded upward, the passes of a double Butterworth bandpass section of order 10, from
/// 0.4 to 0.8 of the Nyquist frequency, err 22 times on an impulse, where to nearest they err 2.5 times: Init runs the
/// start in the rounding that it is called in, and only there do they leave. So it runs the impulse of 3: toward zero,
/// float Butterworth highpass biquads at 0.01 err 18 times on it, 7 times on an impulse of 1, and leave their passes.
TEST(PlainKind, TheStartOfAnInputRunsTheRoadAgainstTheExactFilterAtEveryLength) {
  const auto expect = []<class T>(const std::vector<T>& taps, int order, const std::vector<T>& input, bool within,
                                  const char* where) {
    const Filter filter(api<T>, taps, order);
    EXPECT_EQ(within, keepsStatedRoad<T>(filter)) << where;
    const auto expected = reference(exact(taps), order ? order : 2, exact(input));
    const auto whole = filtered(api<T>, filter, input);
    std::vector<T> plain;
    if constexpr (std::same_as<T, ZepsComplex64f>) plain = fusedRecursion(taps, order, input);
    // Calls of one sample take the recursion in cascades and in double sections above order 8.
    if (!order || (std::same_as<T, double> && order > 8))
      plain = filtered(api<T>, Filter(api<T>, taps, order), input, {1});
    const double floor = std::numeric_limits<Real<T>>::epsilon() / 4;
    EXPECT_LE(relativeRmsError(whole, expected), 16 * std::max(relativeRmsError(plain, expected), floor)) << where;
  };
  using C = ZepsComplex64f;
  const auto step = [](size_t length) { return std::vector<C>(length, C{1, 0}); };
  const std::vector<C> chebyshev = {{0x1.f74fb76557084p-20, 0},
                                    {0x1.1191742a53452p-19, -0x1.5fd454b33ba1dp-18},
                                    {-0x1.165a9f4b8210ap-18, -0x1.fdf3d51d5e87ap-19},
                                    {-0x1.c359462b4d4bfp-20, 0x1.bd737f4526ffep-21},
                                    {1, 0},
                                    {-0x1.1357abad028aap+0, 0x1.621c7cf744728p+1},
                                    {-0x1.154670a6227a3p+1, -0x1.fbf9dbd8bd10bp+0},
                                    {0x1.bd1a7e856552cp-1, -0x1.b7499b987237fp-2}};
  expect(chebyshev, 3, step(32768), false, "Chebyshev I lowpass on a step");
  expect(roundedTo<C>(tapsOf<C>({{2, 0.005}, true, true})), 0, step(128), false, "Butterworth lowpass biquad");
  std::vector<double> click(64);
  click[0] = 1;
  const std::vector<double> highpass = {0x1.c6e4bcaebf759p-1,  -0x1.c6e4bcaebf759p+0, 0x1.c6e4bcaebf759p-1, 1,
                                        -0x1.fe64f348aa702p+0, 0x1.fcce9453bdec5p-1};
  expect(highpass, 0, click, false, "Chebyshev I highpass biquad");
  std::vector<double> sized(512);
  sized[0] = 3;
  const std::vector<double> faster = {0x1.a4f7d3c713b1fp-1,  -0x1.a4f7d3c713b1fp+0, 0x1.a4f7d3c713b1fp-1, 1,
                                      -0x1.d5ae2b9f1015ap+0, 0x1.b5f99f808bfa7p-1};
  expect(faster, 0, sized, false, "Chebyshev I highpass biquad at 0.05 on an impulse of 3");
  const std::vector<C> biquads = {{0x1.fdee7af402fefp-13, 0},
                                  {0x1.e727feab1509bp-12, 0x1.2d63e1aa440e4p-13},
                                  {0x1.a4dd5bb585454p-13, 0x1.1fedd4362de39p-13},
                                  {1, 0},
                                  {-0x1.e786191eabeacp+0, -0x1.2d9e19c3d3d01p-1},
                                  {0x1.a43423808a61cp-1, 0x1.1f7a0f4375c8fp-1},
                                  {0x1.b91003b33483fp-14, 0},
                                  {0x1.a55cf7abf8a3dp-13, 0x1.04af904e16596p-14},
                                  {0x1.6c064e8fa666bp-14, 0x1.f215d6967c9b5p-15},
                                  {1, 0},
                                  {-0x1.e574f4bae2488p+0, -0x1.2c56bc25a51f0p-1},
                                  {0x1.a06626b2b1ee0p-1, 0x1.1cdfb80aa7a5bp-1},
                                  {0x1.28b0bfd096f58p-8, 0},
                                  {0x1.1b706ece2a208p-8, 0x1.5eb649e50588dp-10},
                                  {0, 0},
                                  {1, 0},
                                  {-0x1.e4b41b87b7f32p-1, -0x1.2bdf6cc7e1982p-2},
                                  {0, 0}};
  expect(biquads, 0, step(256), false, "Chebyshev I lowpass of order 5 as biquads");
  std::vector<C> impulse(8192);
  impulse[0] = {1, 0};
  const std::vector<C> bessel = {{0x1.55cbcb9da2ecdp-17, 0},
                                 {0x1.738eb027c3f26p-17, -0x1.ddd9d80d61952p-16},
                                 {-0x1.7a0eb2e685d91p-16, -0x1.5a4e55ca84be8p-16},
                                 {-0x1.32822d8cc5275p-17, 0x1.2e80e57f57061p-18},
                                 {1, 0},
                                 {-0x1.0c6bb5f1b1499p+0, 0x1.59359d078479cp+1},
                                 {-0x1.0783e2bb4b32fp+1, -0x1.e2c4704208ae4p+0},
                                 {0x1.9c65bf6448c4bp-1, -0x1.970243971c11dp-2}};
  expect(bessel, 3, impulse, true, "Bessel lowpass of order 3");
  const std::vector<double> bandpass = {0x1.67757055fd852p-6,  0,
                                        -0x1.c152cc6b7ce66p-4, 0,
                                        0x1.c152cc6b7ce66p-3,  0,
                                        -0x1.c152cc6b7ce66p-3, 0,
                                        0x1.c152cc6b7ce66p-4,  0,
                                        -0x1.67757055fd852p-6, 1,
                                        0x1.24a1e67fb4858p+1,  0x1.94a94a65a80e7p+1,
                                        0x1.a9059af425d80p+1,  0x1.908dabad17a64p+1,
                                        0x1.249e6e54e869dp+1,  0x1.588cb8ef24a06p+0,
                                        0x1.412ded2ddc23cp-1,  0x1.fd9fdf64170fbp-3,
                                        0x1.0607b797f254cp-4,  0x1.711530d1cc083p-7};
  std::vector<double> pulse(8192);
  pulse[0] = 1;
  expect(bandpass, 10, pulse, true, "Butterworth bandpass of order 10, to nearest");
  {
    const RoundingMode rounding(FE_UPWARD);
    expect(bandpass, 10, pulse, false, "Butterworth bandpass of order 10, upward");
  }
  const auto slow = roundedTo<float>(tapsOf<float>({{2, 0.005, 0, true}, true, true}));
  std::vector<float> three(8192);
  three[0] = 3;
  expect(slow, 0, three, true, "Butterworth highpass biquad on an impulse of 3, to nearest");
  const RoundingMode rounding(FE_TOWARDZERO);
  expect(slow, 0, three, false, "Butterworth highpass biquad on an impulse of 3, toward zero");
}

/// Rounded upward, downward or toward zero, the recursion and a road settle elsewhere on a step or an alternation than
/// in round to nearest, where the rule's model weighs them: Init runs them first in the rounding that it is called in,
/// and takes the road away where it errs past the line there, or where the budget cannot afford the runs. Each filter
/// below keeps its road in round to nearest but the last, which the model takes off it there:
/// - rounded downward, the double look-ahead of a Chebyshev II highpass of order 2, 40 dB, at 0.2 of the Nyquist
///   frequency, 51 times the recursion once settled on a step;
/// - toward zero, where the recursion of a filter that stops a constant settles on exactly 0 and a road keeps its
///   residue: float Chebyshev II highpass biquads of order 5 at 0.4, whose passes settle 3e-8 away; double Chebyshev I
///   highpass biquads, 1 dB, of order 3 at 0.2; and the look-ahead of a double Butterworth highpass of order 2 at 0.2
///   on floats, 1e-16 away;
/// - toward zero, a float Chebyshev I highpass biquad, 0.5 dB, at 0.05, 257 times the recursion on an alternation;
/// - toward zero, a double Chebyshev I highpass biquad, 3 dB, at 0.002, whose runs there would take Init past its
///   budget, and which errs 2.4e5 times the recursion once settled on an alternation.
/// They then filter as the recursion does. A double Bessel lowpass biquad at 0.2 and the float look-ahead of a
/// Butterworth lowpass of order 2 at 0.2 keep their roads in every mode. The landing, which the model takes in round to
/// nearest, takes no road away in a directed mode: toward zero a float Chebyshev II lowpass biquad, 40 dB, at 0.2
/// keeps its passes, which err there at most 2.2 times the recursion on the sweep's inputs.
TEST(PlainKind, InitRunsTheRoadOnRepeatingInputsInTheRoundingThatItIsCalledIn) {
  const auto leaves = []<class T, class Data>(const Api<T, Data>& api, const std::vector<T>& taps, int order, int mode,
                                              bool nearest, const char* where) {
    EXPECT_EQ(nearest, keepsStatedRoad<T>(Filter(api, taps, order))) << where;
    const RoundingMode rounding(mode);
    const Filter filter(api, taps, order);
    EXPECT_FALSE(keepsStatedRoad<T>(filter)) << where;
    if constexpr (std::same_as<T, Data>) {
      std::vector<T> input(32768);
      for (size_t n = 0; n < input.size(); ++n) input[n] = n % 2 ? T(-1) : T(1);
      for (const auto& in : {std::vector<T>(input.size(), 1), input}) {
        if (order) expectSettledWithinTheLine(taps, order, in, false, where);
        else
          EXPECT_TRUE(sameBits(filtered(api, Filter(api, taps, 0), in), filtered(api, Filter(api, taps, 0), in, {1})))
              << where;
      }
    }
  };
  leaves(api<double>,
         std::vector<double>{0x1.c55dae7431e3ap-4, -0x1.97e7155e7673p-3, 0x1.c55dae7431e3ap-4, 1, 0x1.cca1e11551f4fp-1,
                             0x1.47e62413f8152p-2},
         2, FE_DOWNWARD, true, "Chebyshev II highpass of order 2");
  leaves(api<float>,
         std::vector<float>{0x1.0505e8p-1, -0x1.71457p-2, 0x1.0505e8p-1, 1, 0x1.cfa85ep-3, 0x1.3698ap-1, 0x1.577388p-2,
                            -0x1.db00cp-2, 0x1.577388p-2, 1, 0x1.327164p-6, 0x1.3a1ddp-3, 0x1.0a59ccp-1, -0x1.0a59ccp-1,
                            0, 1, -0x1.4b397ep-5, 0},
         0, FE_TOWARDZERO, true, "Chebyshev II highpass biquads");
  leaves(api<double>,
         std::vector<double>{0x1.93e25e0e392d8p-1, -0x1.93e25e0e392d8p+0, 0x1.93e25e0e392d8p-1, 1,
                             -0x1.68ff1aaf367bep+0, 0x1.7d8b42da77be5p-1, 0x1.34e5e2d692e3p-1, -0x1.34e5e2d692e3p-1, 0,
                             1, -0x1.a72f16b49717fp-3, 0},
         0, FE_TOWARDZERO, true, "Chebyshev I highpass biquads");
  leaves(api<double, float>,
         std::vector<double>{0x1.4723de2cf7936p-1, -0x1.4723de2cf7936p+0, 0x1.4723de2cf7936p-1, 1,
                             -0x1.249a5ec65fe08p+0, 0x1.a6b5764e3d192p-2},
         2, FE_TOWARDZERO, true, "Butterworth highpass on floats");
  leaves(api<float>, std::vector<float>{0x1.a4f7d4p-1, -0x1.a4f7d4p+0, 0x1.a4f7d4p-1, 1, -0x1.d5ae2cp+0, 0x1.b5f9ap-1},
         0, FE_TOWARDZERO, true, "Chebyshev I highpass biquad");
  leaves(api<double>,
         std::vector<double>{0x1.fe88262f7c85bp-1, -0x1.fe88262f7c85bp+0, 0x1.fe88262f7c85bp-1, 1,
                             -0x1.fe8653bc8d04fp+0, 0x1.fd13f144d80cdp-1},
         0, FE_TOWARDZERO, false, "Chebyshev I highpass biquad at 0.002");
  const std::vector<double> bessel = {0x1.72da114cc99bp-4,   0x1.72da114cc99bp-3, 0x1.72da114cc99bp-4, 1,
                                      -0x1.c209c3df43c57p-1, 0x1.eddb3216a24bbp-3};
  const std::vector<float> butterworth = {0x1.144bfcp-4,  0x1.144bfcp-3, 0x1.144bfcp-4, 1,
                                          -0x1.249a5ep+0, 0x1.a6b576p-2};
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    const RoundingMode rounding(mode);
    EXPECT_TRUE(keepsStatedRoad<double>(Filter(api<double>, bessel, 0))) << "Bessel lowpass, mode " << mode;
    EXPECT_TRUE(keepsStatedRoad<float>(Filter(api<float>, butterworth, 2))) << "Butterworth lowpass, mode " << mode;
  }
  const std::vector<float> chebyshev = {0x1.74072cp-7, -0x1.e4a016p-7, 0x1.74072cp-7, 1, -0x1.def0b4p+0, 0x1.c1ef22p-1};
  const RoundingMode towardZero(FE_TOWARDZERO);
  EXPECT_TRUE(keepsStatedRoad<float>(Filter(api<float>, chebyshev, 0))) << "Chebyshev II lowpass";
}

/// Rounded upward or downward, every rounding errs by a mean part of one sign besides its random one. On noise the
/// recursion's mean errors reach the outputs at 0 alone, while those of a road's lanes repeat with its steps and reach
/// them at the lanes' angles, 2 pi k / P, where a bandpass about half the Nyquist frequency has its poles. Init counts
/// both. Rounded upward, a float Chebyshev II bandpass of order 10 at 0.4 of the Nyquist frequency kept its passes,
/// which err there 18.6 times the recursion on noise, and takes the double copy; rounded downward, a double Bessel
/// bandpass of order 14 at 0.4 leaves its passes, 16 times. Rounded upward, a float Chebyshev II highpass of order 1
/// at 0.4 as a biquad, whose lanes' mean errors reach its pole near pi, errs 3 to 5 times and keeps its passes; and
/// rounded downward, complex floats of a Bessel lowpass of order 10 at 0.4, turned in frequency, whose recursion's mean
/// errors count as well, keep their passes too.
TEST(PlainKind, RoundedUpwardOrDownwardTheMeanErrorsOfTheLanesCount) {
  const auto expect = []<class T>(const std::vector<T>& taps, int order, int mode, bool within, const char* where) {
    using Number = std::conditional_t<ComplexElement<T>, std::complex<Real<T>>, T>;
    const auto asNumbers = [](const std::vector<T>& v) {
      return mapped([](T x) { return std::bit_cast<Number>(x); }, v);
    };
    const int each = order ? order : 2;
    const auto input = noise<T>(32768, 5);
    const auto expected = reference(exact(taps), each, exact(input));
    const RoundingMode rounding(mode);
    const Filter filter(api<T>, taps, order);
    EXPECT_EQ(within, keepsStatedRoad<T>(filter)) << where;
    const auto whole = filtered(api<T>, filter, input);
    const auto plain =
        mapped([](Number y) { return std::bit_cast<T>(y); }, reference(asNumbers(taps), each, asNumbers(input)));
    EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(plain, expected)) << where;
  };
  expect(std::vector<float>{0x1.038e5ep-5,  0x1.974cdap-5,   0x1.2de8cap-7,  0x1.762d14p-7,
                            0x1.bb6efep-5,  -0x1.038e5ep-68, -0x1.bb6efep-5, -0x1.762d14p-7,
                            -0x1.2de8cap-7, -0x1.974cdap-5,  -0x1.038e5ep-5, 1,
                            0x1.5aaf4ap+1,  0x1.460266p+2,   0x1.a58838p+2,  0x1.c14e86p+2,
                            0x1.6e31ccp+2,  0x1.f01d56p+1,   0x1.00d2dcp+1,  0x1.b28c02p-1,
                            0x1.de7224p-3,  0x1.7c9e3ap-5},
         10, FE_UPWARD, false, "Chebyshev II bandpass");
  expect(std::vector<double>{0x1.01af0c690744ep-5,  0,
                             -0x1.c2f255b7ccb88p-3, 0,
                             0x1.5235c049d98a6p-1,  0,
                             -0x1.19d77592dff35p+0, 0,
                             0x1.19d77592dff35p+0,  0,
                             -0x1.5235c049d98a6p-1, 0,
                             0x1.c2f255b7ccb88p-3,  0,
                             -0x1.01af0c690744ep-5, 1,
                             0x1.1c8985cb3e6c6p+1,  0x1.026e7b30c0a1dp+0,
                             -0x1.444ba322f6f96p-1, 0x1.375c83d911e37p-2,
                             0x1.2c277b62264b8p+0,  0x1.10ac74de128e5p-2,
                             -0x1.0730ad20a57cdp-2, 0x1.9307fb755665cp-5,
                             0x1.e55eea9c9e31fp-4,  -0x1.6e2dd0067ec0bp-9,
                             -0x1.d148505f973a4p-7, 0x1.b7a5724112ac6p-9,
                             0x1.498600cf09127p-10, -0x1.2d482fd375e08p-12},
         14, FE_DOWNWARD, false, "Bessel bandpass");
  expect(std::vector<float>{0x1.bce952p-7, -0x1.bce952p-7, 0, 1, 0x1.f218b6p-1, 0}, 0, FE_UPWARD, true,
         "Chebyshev II highpass");
  const std::vector<float> turned = {0x1.b31944p-7,
                                     0,
                                     -0x1.910c8p-4,
                                     0x1.6f5ddp-4,
                                     0x1.ac4b9ap-5,
                                     -0x1.30c164p-1,
                                     0x1.f04c94p-1,
                                     0x1.43bdbap+0,
                                     -0x1.5f73a6p+1,
                                     -0x1.f1c2ecp-2,
                                     0x1.696c42p+1,
                                     -0x1.cba0fp+0,
                                     -0x1.72eecep-1,
                                     0x1.58a8dap+1,
                                     -0x1.77d384p-1,
                                     -0x1.6a0b06p+0,
                                     0x1.1f55a4p-1,
                                     0x1.a41ea2p-3,
                                     -0x1.f6cbacp-4,
                                     0x1.9eb438p-5,
                                     0x1.711e96p-8,
                                     -0x1.8a0416p-7,
                                     1,
                                     0,
                                     -0x1.db8342p+0,
                                     0x1.b39392p+0,
                                     0x1.3d2a06p-2,
                                     -0x1.c35beep+1,
                                     0x1.f03bep+0,
                                     0x1.43b2d6p+1,
                                     -0x1.ff45f6p+0,
                                     -0x1.6a0ef4p-2,
                                     0x1.914104p-1,
                                     -0x1.fe485ap-2,
                                     -0x1.48d774p-4,
                                     0x1.318cbap-2,
                                     -0x1.133436p-5,
                                     -0x1.091c6ep-4,
                                     0x1.6709bep-7,
                                     0x1.067accp-8,
                                     -0x1.130324p-10,
                                     0x1.c5a884p-12,
                                     0x1.6a8458p-16,
                                     -0x1.82f7d8p-15};
  std::vector<ZepsComplex32f> complexTaps(turned.size() / 2);
  for (size_t k = 0; k < complexTaps.size(); ++k) complexTaps[k] = {turned[2 * k], turned[2 * k + 1]};
  expect(complexTaps, 10, FE_DOWNWARD, true, "Bessel lowpass");
}

/// Init weighs the roads in long double at its whole precision, whatever the caller's x87 control word asks for:
/// filters whose road that precision decides take the same road, and give the same outputs, from an Init at single or
/// double precision.
TEST(PlainKind, InitChoosesTheRoadWhateverTheX87Precision) {
  const auto expect = []<class T>(T, const Polynomial& given, int order, const std::string& where) {
    const auto taps = roundedTo<T>(given);
    const auto input = noise<T>(2048, 11);
    const auto outputs = [&](uint16_t precision) {
      std::unique_ptr<Filter> filter;
      {
        const ScopedX87 held(precision, ScopedX87::precision);
        filter = std::make_unique<Filter>(api<T>, taps, order);
      }
      return filtered(api<T>, *filter, input);
    };
    const auto expected = outputs(ScopedX87::extendedPrecision);
    for (uint16_t precision : {0x0000, 0x0200})
      EXPECT_TRUE(sameBits(outputs(precision), expected)) << where << ", precision control " << precision;
  };
  expect(double{}, resonances(9, 0.99L, 1), 9, "double order 9");
  expect(float{}, resonantBiquads(6, 0.99999L, 0.1L), 0, "6 float biquads");
  expect(float{}, resonantBiquads(2, 0.9999L, 1), 0, "2 float biquads");
}

/// One section with poles 0.99 e^(+-0.05i) errs on its stated road 2 to 9 times the recursion, on noise, a constant,
/// an alternation and a sinusoid at the poles' angle, the more where it has more terms: it lies on the rule's line,
/// which keeps room for its model of white roundings. The float look-ahead of order 2 lies within it and keeps its
/// road; the passes as a biquad and the double look-ahead lie beyond, and leave theirs.
TEST(PlainKind, PolesNearTheCircleLieOnTheLine) {
  const auto expectRoads = []<class T>(T) {
    const double a1 = -2 * 0.99 * std::cos(0.05), a2 = 0.99 * 0.99, gain = (1 + a1 + a2) / 4;
    const std::vector<T> taps = roundedTo<T>(Polynomial{gain, 2 * gain, gain, 1, a1, a2});
    const auto input = noise<T>(4000, 11);
    const auto expected = reference(exact(taps), 2, exact(input));
    const auto plain = reference(taps, 2, input);
    for (int order : {0, 2}) {
      const Filter filter(api<T>, taps, order);
      const auto whole = filtered(api<T>, filter, input);
      const std::string where = std::string(sizeof(T) == 4 ? "float" : "double") + " order " + std::to_string(order);
      EXPECT_EQ(keepsStatedRoad<T>(filter), (std::same_as<T, float> && order == 2)) << where;
      EXPECT_LE(relativeRmsError(whole, expected), 16 * relativeRmsError(plain, expected)) << where;
    }
  };
  expectRoads(float{});
  expectRoads(double{});
}

template <class Kind>
struct NarrowKind : testing::Test {};
using NarrowApis = testing::Types<Api<float, int16_t>, Api<ZepsComplex32f, ZepsComplex16s>, Api<double, float>,
                                  Api<double, int32_t>, Api<double, int16_t>, Api<ZepsComplex64f, ZepsComplex32f>,
                                  Api<ZepsComplex64f, ZepsComplex32s>, Api<ZepsComplex64f, ZepsComplex16s>>;
TYPED_TEST_SUITE(NarrowKind, NarrowApis);

/// Filters on data narrower than the taps, on either side of the line that the road rule draws as their outputs are
/// stored: orders 1 to 8, which take the passes here, higher orders and biquads. The rule counts the rounding of floats
/// as they are stored, which hides some of the error of the passes, but not that of integers, whose scale it does not
/// know.
template <class T, class Data>
const std::vector<NearTheLine> nearTheNarrowLine = {};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<float, int16_t> = {
    {{2, 0.0015, 0.5}, false, true},    {{2, 0.002, 0.5}, false, false}, {{9, 0.2, 0, true}, false, true},
    {{10, 0.2, 0, true}, false, false}, {{2, 0.0015, 0.5}, true, true},  {{2, 0.002, 0.5}, true, false}};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<ZepsComplex32f, ZepsComplex16s> = {
    {{2, 0.006}, false, true},          {{2, 0.005, 3}, false, false},     {{12, 0.3, 0, true}, false, true},
    {{12, 0.2, 0, true}, false, false}, {{2, 0.002, 3, true}, true, true}, {{2, 0.002, 3}, true, false}};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<double, float> = {{{4, 0.002}, false, true},
                                                                   {{4, 0.002, 3}, false, false},
                                                                   {{10, 0.05, 3, true}, false, true},
                                                                   {{10, 0.05, 0.5, true}, false, false}};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<double, int32_t> = {{{2, 0.006, 0.5}, false, true},
                                                                     {{3, 0.01, 0, true}, false, false},
                                                                     {{9, 0.2, 0, true}, false, true},
                                                                     {{10, 0.2, 0, true}, false, false},
                                                                     {{2, 0.0025, 0.5, true}, true, true}};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<double, int16_t> = nearTheNarrowLine<double, int32_t>;
template <>
const std::vector<NearTheLine> nearTheNarrowLine<ZepsComplex64f, ZepsComplex32f> = {{{2, 0.005, 0.5}, false, true},
                                                                                    {{2, 0.005, 3, true}, false, false},
                                                                                    {{10, 0.2, 0.5, true}, false, true},
                                                                                    {{14, 0.2}, false, false}};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<ZepsComplex64f, ZepsComplex32s> = {
    {{2, 0.0025}, false, true},     {{2, 0.001, 3, true}, false, false}, {{9, 0.1, 0.5, true}, false, true},
    {{9, 0.02, 0.5}, false, false}, {{2, 0.0025}, true, true},           {{2, 0.001, 3, true}, true, false}};
template <>
const std::vector<NearTheLine> nearTheNarrowLine<ZepsComplex64f, ZepsComplex16s> =
    nearTheNarrowLine<ZepsComplex64f, ZepsComplex32s>;

/// Narrow data keep the passes where the rule keeps them, and err within 16 times the recursion in the taps'
/// precision on the stored outputs, either way. Integers of noise at a quarter of their range are scaled so that the
/// outputs' rms is about an eighth of it.
TYPED_TEST(NarrowKind, InitDrawsTheLineWhereTheStoredOutputsErrSixteenTimesTheRecursion) {
  using T = typename TypeParam::Tap;
  using Data = typename TypeParam::Data;
  using Number = std::conditional_t<ComplexElement<T>, std::complex<Real<T>>, T>;
  constexpr const auto& kind = api<T, Data>;
  constexpr double range = TypeParam::scaled ? double(maxOf<Real<Data>>) : 4;
  const auto input = uniform<Data>(4000, -range / 4, range / 4, 11);
  const auto widened = mapped(
      [](Data x) {
        if constexpr (ComplexElement<Data>) return Number(x.re, x.im);
        else return Number(x);
      },
      input);
  for (const NearTheLine& filter : nearTheNarrowLine<T, Data>) {
    const int order = filter.design.order, each = filter.biquads ? 2 : order;
    const auto taps = roundedTo<T>(tapsOf<T>(filter));
    auto expected = reference(exact(taps), each, exact(input));
    int scaleFactor = 0;
    if constexpr (TypeParam::scaled) {
      long double power = 0;
      for (const auto& y : expected) power += std::norm(y);
      scaleFactor = int(std::ceil(std::log2(std::sqrt(double(power / expected.size())) / (range / 8))));
      for (auto& y : expected) y *= std::ldexp(1.0L, -scaleFactor);
    }
    const auto stored = [&](Real<T> y) {
      if constexpr (!TypeParam::scaled) return Real<Data>(y);
      else {
        const double scaled = std::nearbyint(std::ldexp(double(y), -scaleFactor));
        return Real<Data>(std::clamp(scaled, double(minOf<Real<Data>>), double(maxOf<Real<Data>>)));
      }
    };
    const auto plain = mapped(
        [&](Number y) {
          if constexpr (ComplexElement<Data>) return Data{stored(y.real()), stored(y.imag())};
          else return stored(y);
        },
        reference(mapped([](T x) { return std::bit_cast<Number>(x); }, taps), each, widened));
    const std::string where =
        std::to_string(order) + (filter.biquads ? " in biquads" : "") + " at " + std::to_string(filter.design.cutoff);
    const int count = filter.biquads ? 0 : order;
    const Filter state(kind, taps, count);
    const auto actual = filtered(kind, state, input, {INT_MAX}, scaleFactor);
    EXPECT_LE(relativeRmsError(actual, expected), 16 * relativeRmsError(plain, expected)) << where;
    EXPECT_EQ(filter.within, keepsStatedRoad<T>(state)) << where;
  }
}

TEST(LookAhead, RealLowOrdersHaveOneOrderOfOperations) {
  expectOrderOfOperations<float>({2, 4, 4, 2, 4, 4, 4, 4});
  expectOrderOfOperations<double>({1, 2, 2, 2, 2, 2, 2, 2});
}

TEST(LookAhead, SensitiveFloatFiltersStillExchangeTheirDelayLine) {
  for (Design design : {Design{4, 0.45}, Design{9, 0.1}, Design{24, 0.3}}) {
    const auto taps = roundedTo<float>(design.taps()), input = noise<float>(500), start = noise<float>(design.order);
    const Filter filter(api<float>, taps, design.order, start.data());
    for (int round = 0; round < 2; ++round) {
      auto dlyLine = exact(start);
      const auto expected = reference(exact(taps), design.order, exact(input), dlyLine);
      EXPECT_LT(relativeRmsError(filtered(api<float>, filter, input, unevenCuts), expected), 1e-7) << design.order;
      const GuardedArray<float> actual(design.order);
      ASSERT_EQ(zepsIIRGetDlyLine_32f(filter, actual), StatusOk);
      EXPECT_LT(relativeRmsError(actual.values(), dlyLine), 1e-7) << design.order;
      ASSERT_EQ(zepsIIRSetDlyLine_32f(filter, start.data()), StatusOk);
    }
  }
}

TEST(Recursion, ShortCallsRoundAsTheDifferenceEquation) {
  for (int order : {9, 10, 18, 30, 45}) {
    auto taps = tameTaps<float>(order);
    taps[order + 1] = 4;
    const auto input = noise<float>(300);
    EXPECT_TRUE(sameBits(filtered(api<float>, Filter(api<float>, taps, order), input, {4u * order}),
                         reference(taps, order, input)));
  }
}

TEST(Recursion, ADivergingFilterKeepsItsSign) {
  const auto output =
      filtered(api<float, int16_t>, Filter(api<float, int16_t>, {1, 0, 1, -2}, 1), std::vector<int16_t>(300, -30000));
  EXPECT_THAT(std::vector(output.begin() + 1, output.end()), testing::Each(-32768));
}

TEST(NarrowData, OutputsBeyondFloatsNeverFeedBack) {
  const auto& kind = api<ZepsComplex64f, ZepsComplex32f>;
  const auto taps = roundedTo<ZepsComplex64f>(Design{8, 0.02}.taps());
  const auto input = noise<ZepsComplex32f>(3000);
  const auto output = filtered(kind, Filter(kind, taps, 8), input, unevenCuts);
  EXPECT_LT(relativeRmsError(output, reference(exact(taps), 8, exact(input))), 1e-6);

  std::vector<ZepsComplex32f> pulse(20);
  pulse[10].re = 0x1p127;
  const auto decay = filtered(kind, Filter(kind, {{2, 0}, {}, {1, 0}, {-0.25, 0}}, 1), pulse, {11});
  EXPECT_EQ(decay[10].re, INFINITY);
  EXPECT_EQ(decay[11].re, 0x1p126);
}

TEST(NarrowData, IntegersAreScaledRoundedAndSaturatedForEveryFactor) {
  expectScaling<float, int16_t>();
  expectScaling<double, int16_t>();
  expectScaling<double, int32_t>();
}

}  // namespace q3::test
