// Long calls of 16-bit filters: the numerators, then the recursion four outputs at a time, against the formulas of
// their sums in scalars, through every stage of a call.
#include <cfenv>

#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

int16_t toInt16(float y, int scaleFactor) {
  const float v = std::ldexp(y, -scaleFactor);
  if (std::isnan(v)) return INT16_MAX;
  return int16_t(std::clamp(std::nearbyint(v), -32768.0f, 32767.0f));
}

/// The filter of one state: an arbitrary order, or biquads, each section with its own taps and delay line.
struct Model {
  size_t order;  ///< 2 for biquads.
  bool biquads;
  std::vector<std::vector<float>> b, a, d;  ///< a[k] and b[k] for k = 0 to order; d[order] = 0.

  /// y = b0 x + d0, then d(k) = (b(k+1) x - a(k+1) y) + d(k+1), or for a biquad d0 = (b1 x + d1) + c1 y and
  /// d1 = b2 x + c2 y.
  float step(size_t s, float x) {
    std::vector<float>&dl = d[s], &bs = b[s], &as = a[s];
    const float y = bs[0] * x + dl[0];
    if (biquads) {
      dl[0] = (bs[1] * x + dl[1]) + -as[1] * y;
      dl[1] = bs[2] * x + -as[2] * y;
    } else {
      for (size_t k = 0; k < order; ++k) dl[k] = (bs[k + 1] * x - as[k + 1] * y) + dl[k + 1];
    }
    return y;
  }

  std::vector<float> table(size_t s) const {
    const size_t N = order;
    const auto c = [&](size_t k) { return k <= N ? -a[s][k] : 0.0f; };
    std::vector<float> g(4 * (N + 3));
    for (size_t k = 1; k <= N; ++k) {
      float* t = &g[4 * (k - 1)];
      t[0] = c(k);
      t[1] = c(k) * c(1);
      if (k + 1 <= N) t[1] = t[1] + c(k + 1);
      t[2] = c(1) * t[1] + c(2) * t[0];
      if (k + 2 <= N) t[2] = t[2] + c(k + 2);
      t[3] = c(1) * t[2] + c(2) * t[1];
      if (!biquads) t[3] = t[3] + c(3) * t[0];
      if (k + 3 <= N) t[3] = t[3] + c(k + 3);
    }
    const float h1 = g[0], h2 = g[1], h3 = g[2];
    const float tail[12] = {1, h1, h2, h3, 0, 1, h1, h2, 0, 0, 1, h1};
    std::copy(tail, tail + 12, &g[4 * N]);
    return g;
  }

  /// work[i] from u[i] to u[i + N], for a grouped output or not.
  float numerator(size_t s, const float* u, bool grouped) const {
    const size_t N = order;
    const auto p = [&](size_t t) { return u[t] * b[s][N - t]; };
    if (N == 1) return p(0) + p(1);
    if (N == 2) return (p(0) + p(1)) + p(2);
    if (N == 3) return (p(0) + p(1)) + (p(3) + p(2));
    float sum = 0;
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

  /// Output j of the group at y[m], lane by lane as the vectors add.
  float grouped(const std::vector<float>& g, const float* y, const float* w, size_t m, size_t j) const {
    const size_t N = order;
    const auto P = [&](size_t q) { return y[m - N + q] * g[4 * (N - 1 - q) + j]; };
    const auto W = [&](size_t k) { return w[k] * g[4 * (N + k) + j]; };
    const float W3 = j == 3 ? w[3] : 0.0f;
    if (N == 1) return (P(0) + W(0)) + ((W(1) + W(2)) + W3);
    if (N == 2) return (P(0) + P(1)) + ((W(0) + W(1)) + (W(2) + W3));
    if (N == 3) return ((P(0) + P(1)) + W3) + ((P(2) + W(0)) + (W(1) + W(2)));
    if (N == 4) return ((P(0) + P(1)) + (P(2) + P(3))) + ((W(0) + W(1)) + (W(2) + W3));
    float S = 0;
    size_t q = 0;
    for (; N - q > 4; q += 4) S = S + ((P(q) + P(q + 1)) + (P(q + 2) + P(q + 3)));
    switch (N - q) {
      case 1: return S + (((P(q) + W(0)) + W3) + (W(1) + W(2)));
      case 2: return S + ((P(q) + P(q + 1)) + ((W(0) + W(1)) + (W(2) + W3)));
      case 3: return (S + W3) + ((W(1) + W(2)) + ((P(q) + P(q + 1)) + (P(q + 2) + W(0))));
      default: return S + (((P(q) + P(q + 1)) + (P(q + 2) + P(q + 3))) + ((W(0) + W(1)) + (W(2) + W3)));
    }
  }

  float single(size_t s, const float* y, float w, size_t m) const {
    const size_t N = order;
    const auto t = [&](size_t k) { return y[m - k] * -a[s][k]; };
    if (N == 1) return t(1) + w;
    if (N == 2) return (w + t(2)) + t(1);
    if (N == 3) return (t(1) + t(2)) + (w + t(3));
    if (N == 4) return (t(1) + t(2)) + ((t(3) + t(4)) + w);
    float S = 0;
    for (size_t k = N; k >= 1; --k) S = S + t(k);
    return S + w;
  }

  /// The delay line after the run that ends before u and y, each term fused.
  void rebuild(size_t s, const float* u, const float* y) {
    const size_t N = order;
    const std::vector<float>&bs = b[s], &as = a[s];
    for (size_t i = 0; i < N; ++i) {
      float sum = 0;
      if (biquads) {
        sum = i ? u[-1] * bs[2] : std::fma(u[-1], bs[1], u[-2] * bs[2]);
        sum = i ? std::fma(-as[2], y[-1], sum) : std::fma(y[-1], -as[1], std::fma(-as[2], y[-2], sum));
      } else {
        for (size_t k = N; k > i; --k) sum = std::fma(bs[k], u[i - k], sum);
        for (size_t k = N; k > i; --k) sum = -std::fma(as[k], y[i - k], -sum);
      }
      d[s][i] = sum;
    }
  }

  /// One block of at most 1024 samples.
  std::vector<float> block(std::vector<float> u) {
    const size_t L = u.size(), N = order, sections = d.size();
    for (size_t s = 0; s < sections; ++s) {
      if (L <= 4 * (biquads ? sections : N)) {
        for (float& x : u) x = step(s, x);
        continue;
      }
      std::vector<float> w(L - N), y(L);
      for (size_t i = 0; i < L - N; ++i) w[i] = numerator(s, &u[i], i < (L - N) / 4 * 4);
      if (biquads) {
        const float b0 = b[s][0], b1 = b[s][1], a1 = a[s][1], inner = std::fma(b0, u[1], d[s][1]);
        y[0] = std::fma(b0, u[0], d[s][0]);
        y[1] = s ? std::fma(u[0], b1, -std::fma(y[0], a1, -inner)) : std::fma(-y[0], a1, std::fma(u[0], b1, inner));
      } else {
        for (size_t n = 0; n < N; ++n) y[n] = step(s, u[n]);
      }
      const std::vector<float> g = table(s);
      size_t m = N;
      for (; m + 4 <= L; m += 4) {
        for (size_t j = 0; j < 4; ++j) y[m + j] = grouped(g, y.data(), &w[m - N], m, j);
      }
      for (; m < L; ++m) y[m] = single(s, y.data(), w[m - N], m);
      rebuild(s, u.data() + L, y.data() + L);
      u = y;
    }
    return u;
  }

  std::vector<int16_t> call(const std::vector<int16_t>& input, int scaleFactor) {
    std::vector<int16_t> output;
    for (size_t at = 0; at < input.size(); at += 1024) {
      std::vector<float> u(input.begin() + at, input.begin() + std::min(input.size(), at + 1024));
      for (float y : block(u)) output.push_back(toInt16(y, scaleFactor));
    }
    return output;
  }
};

/// With a0 = 1, so that the taps of the state are these very numbers, and stable by a wide margin.
Model modelOf(std::vector<float>& taps, size_t order, size_t sections, uint64_t seed) {
  const bool biquads = sections > 0;
  const size_t each = biquads ? 2 : order, count = std::max<size_t>(sections, 1);
  taps = noise<float>(count * (2 * each + 2), seed);
  Model model{each, biquads, {}, {}, {}};
  for (size_t s = 0; s < count; ++s) {
    float* t = &taps[s * (2 * each + 2)];
    for (size_t k = 0; k <= each; ++k) t[k] = t[k] / float(each);
    t[each + 1] = 1;
    for (size_t k = 1; k <= each; ++k) t[each + 1 + k] = t[each + 1 + k] / float(4 * each);
    model.b.emplace_back(t, t + each + 1);
    model.a.emplace_back(t + each + 1, t + 2 * each + 2);
    model.d.emplace_back(each + 1, 0.0f);
  }
  return model;
}

struct Case {
  size_t order, sections;
};

}  // namespace

/// Runs above four samples per order take the passes, shorter ones go sample by sample, and every run ends on a
/// rebuilt delay line. Calls of any length are runs of at most 1024 samples.
TEST(SixteenBitPasses, AreTheStatedSums) {
  const Case cases[] = {{1, 0}, {2, 0},  {3, 0},  {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
                        {9, 0}, {12, 0}, {13, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
  const std::vector<std::vector<size_t>> cutsOf = {{INT_MAX}, {1025, 300}, unevenCuts, {37, 4, 1024}};
  for (const auto [order, sections] : cases) {
    for (int scaleFactor : {0, 3, -2}) {
      for (const auto& cuts : cutsOf) {
        std::vector<float> taps;
        Model model = modelOf(taps, order, sections, order + 7 * sections);
        const Filter filter(api<float, int16_t>, taps, sections ? 0 : int(order));
        ASSERT_EQ(filter.status(), StatusOk);
        const auto input = uniform<int16_t>(2900, -6000, 6000, order + sections);
        std::vector<int16_t> expected;
        for (size_t at = 0, call = 0; at < input.size(); at += cuts[call++ % cuts.size()]) {
          const size_t len = std::min(cuts[call % cuts.size()], input.size() - at);
          const auto part = model.call({input.begin() + at, input.begin() + at + len}, scaleFactor);
          expected.insert(expected.end(), part.begin(), part.end());
        }
        const std::string where = std::to_string(order) + "/" + std::to_string(sections) + " sf " +
                                  std::to_string(scaleFactor) + " cuts " + std::to_string(cuts[0]);
        EXPECT_EQ(filtered(api<float, int16_t>, filter, input, cuts, scaleFactor), expected) << where;
        std::vector<float> d(model.order * model.d.size()), modelled;
        ASSERT_EQ((api<float, int16_t>.getDlyLine(filter, d.data())), StatusOk);
        for (const auto& dl : model.d) modelled.insert(modelled.end(), dl.begin(), dl.end() - 1);
        EXPECT_TRUE(sameBits(d, modelled)) << where;
      }
    }
  }
}

}  // namespace q3::test
