/*
 * Checks the window functions in two ways. expectWindow compares samples with the window's formula
 * in double precision, within a tolerance; the other helpers rebuild the recurrences, polynomials
 * and roundings step by step and ask for equal results. Out-of-place and in-place forms run on the
 * same input, because some kernels take different paths in the two. The models depend on the order
 * of their operations and on the width of each intermediate, so regrouping a sum can change the
 * last bit. Where the rounding mode is set, function and model run in the same mxcsrAfter call.
 */
#include <immintrin.h>

#include <numbers>

#include "core/scalar/scalar.hpp"
#include "support/fp_status.hpp"
#include "support/testing.hpp"
#include "vmath/vmath.hpp"

namespace q3::test {
namespace {

/// weight(x, len) is the window at x = n / (len - 1), and `accuracy` what its method promises beyond the type's
/// rounding.
/// The two forms agree bit for bit unless `alike` is false.
template <bool alike = true, class T, class... Alpha>
void expectWindow(ZepsStatus window(const T*, T*, int, Alpha...), ZepsStatus inPlace(T*, int, Alpha...), auto weight,
                  double accuracy, std::type_identity_t<Alpha>... alpha) {
  using R = Real<T>;
  for (int len : {4, 5, 10, 11, 31, 600, 1027}) {
    const auto x = noise<T>(len);
    const GuardedArray<T> src = x, dst(len), same(x, {1});
    ASSERT_EQ(window(src, dst, len, alpha...), StatusOk);
    ASSERT_EQ(inPlace(same, len, alpha...), StatusOk);
    if (alike) {
      ASSERT_TRUE(sameBits(same, dst.values()));
    }
    for (size_t i = 0; i < len * partsOf<T>; ++i) {
      const int n = i / partsOf<T>;
      const double expected = asReals(x.data())[i] * weight(n / (len - 1.0), len);
      // Integers inside the window are rounded to nearest, hence a little over a half. At the two
      // ends, where n % (len - 1) is 0, the product may be cut instead and be off by up to 1.
      const double rounding = std::integral<R> ? (n % (len - 1) ? 0.51 : 1) : 4 * std::numeric_limits<R>::epsilon();
      ASSERT_NEAR(asReals(dst.data())[i], std::clamp<double>(expected, minOf<R>, maxOf<R>),
                  rounding + accuracy * std::abs(asReals(x.data())[i]))
          << i << " of " << len;
    }
  }
}

double cosine(double turns) { return std::cos(2 * std::numbers::pi * turns); }

/// What the single-precision rotation of the 16-bit cosine windows drifts by at these lengths.
constexpr double singleRotation = 3e-5;

// Alpha 0 gives the Hann window, and -0.16 the weights 0.42, 0.5 and 0.08. Whatever alpha is, the
// ends come to (alpha + 1) / 2 - 1 / 2 - alpha / 2 = 0 and the middle to 1.
auto blackman(double alpha) {
  return [=](double x, int) { return (alpha + 1) / 2 - cosine(x) / 2 - alpha / 2 * cosine(2 * x); };
}

// The sign of alpha does not matter. The ends get 1 / I0(beta) rather than 0, and the middle gets
// 1.
auto kaiser(float alpha) {
  return [=](double x, int len) {
    const double beta = std::abs(alpha) * (len - 1.0) / 2;
    return std::cyl_bessel_i(0, beta * std::sqrt(1 - (2 * x - 1) * (2 * x - 1))) / std::cyl_bessel_i(0, beta);
  };
}

/// The Kaiser window of the 16-bit and single-precision complex forms while alpha (len - 1) / 2 stays below 3.75:
/// I0 by one polynomial in (x / 3.75)^2, in single precision with separate roundings on the vector path, and in double
/// with fused ones on the scalar path, which rounds 16-bit halves away from zero.
template <class T>
std::vector<T> smallKaiser(const std::vector<T>& x, float alpha, bool inPlace) {
  static constexpr double terms[] = {1, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
  const int len = int(x.size()), last = len - 1;
  const auto scalarI0 = [&](double v) {
    const double t = v * 0.26666666666666666;
    double sum = terms[6];
    for (int i = 5; i >= 0; --i) sum = std::fma(sum, t * t, terms[i]);
    return sum;
  };
  const double norm = 1 / scalarI0(std::abs(double(float(last) * alpha) * 0.5));
  const auto vectorWeight = [&](int n) {
    // This is beta sqrt(1 - (2 x - 1)^2) written with indices: for last = 8 and n = 2 both come to
    // 3.4641 alpha. It is the same for n and last - n, so one weight serves a pair.
    const float v = std::abs(alpha * std::sqrt((float(last) - float(n)) * float(n))), t = v * 0.2666666805744171f;
    // The nearest singles, whatever the mode.
    static constexpr auto singleTerms = [] {
      std::array<float, 7> rounded;
      for (int i = 0; i < 7; ++i) rounded[i] = float(terms[i]);
      return rounded;
    }();
    float sum = singleTerms[6];
    for (int i = 5; i >= 0; --i) sum = sum * (t * t) + singleTerms[i];
    return sum * float(norm);
  };
  const auto scalarWeight = [&](int n) { return scalarI0(std::abs(std::sqrt(double(n) * (last - n)) * alpha)) * norm; };
  std::vector<T> y = x;
  const auto weigh = [&](int at, auto weight, bool scalar) {
    for (size_t part = 0; part < partsOf<T>; ++part) {
      Real<T>& out = asReals(y.data() + at)[part];
      const Real<T> in = asReals(x.data() + at)[part];
      // The scalar path multiplies in double and rounds once, while the vector path takes the
      // weight in single. For int16_t a product of 2.5 becomes 3 on the scalar path, but 2 on the
      // vector path in the default mode.
      if constexpr (std::same_as<Real<T>, float>) out = scalar ? float(in * double(weight)) : in * float(weight);
      else if (scalar)
        out = int16_t(std::clamp(std::trunc(in * weight + (in * weight > 0 ? 0.5 : -0.5)), -32768.0, 32767.0));
      else out = int16_t(std::clamp(std::nearbyint(float(in) * float(weight)), -32768.0f, 32767.0f));
    }
  };
  const bool complex = ComplexElement<T>;
  // The index that the scalar path takes, if any, and whether the vectors reach the centre.
  const int modulus = complex ? 4 : 8, scalarAt = len < 4 ? 0 : 2 * (len / 4);
  // From length 4 on, the complex in-place form has no scalar pair: its vectors take a remainder
  // of 2 or 3 as well.
  const bool scalarPair = len < 4 || (!(complex && inPlace) && len % modulus / 2 == 1);
  const bool centre = len >= 4 && (complex ? inPlace && len % 4 == 3 : len % 8 == 5 || len % 8 == 7);
  for (int n = 0; n < len / 2; ++n) {
    const bool scalar = scalarPair && n == scalarAt;
    const double weight = scalar ? scalarWeight(n) : vectorWeight(n);
    weigh(n, weight, scalar), weigh(last - n, weight, scalar);
  }
  // The weight here is close to 1 but may miss it by a rounding, so whether the centre is weighed
  // can show in the bits.
  if (centre) weigh(len / 2, vectorWeight(len / 2), false);
  return y;
}

template <class T>
void expectSmallKaiser(ZepsStatus window(const T*, T*, int, float), ZepsStatus inPlace(T*, int, float)) {
  for (uint32_t rounding : everyRounding) {
    for (int len = 1; len <= 40; ++len) {
      // Then alpha (len - 1) / 2 is 3.5 (len - 1) / len, which stays below the 3.75 that
      // smallKaiser needs.
      const float alpha = 7.0f / len;
      const auto x = extremesAndNoise<T>(len);
      const GuardedArray<T> src = x, dst(len), same(x, {1}), forwarded(x);
      std::vector<T> outOfPlace, inPlaceModel;
      mxcsrAfter(rounding, [&] {
        window(src, dst, len, alpha), inPlace(same, len, alpha), window(forwarded, forwarded, len, alpha);
        outOfPlace = smallKaiser(x, alpha, false), inPlaceModel = smallKaiser(x, alpha, true);
      });
      ASSERT_TRUE(sameBits(dst, outOfPlace)) << len << " in mode " << rounding;
      ASSERT_TRUE(sameBits(same, inPlaceModel)) << len << " in mode " << rounding;
      // Only the complex forms hand equal pointers on to the in-place form.
      ASSERT_TRUE(sameBits(forwarded, ComplexElement<T> ? inPlaceModel : outOfPlace)) << len << " in mode " << rounding;
    }
  }
}

/// The weights of the 16-bit kernels at a length where they take every index, while e^x has its power of two in
/// single precision: the large branch by a Pade approximant and estimates taken from the instructions themselves.
std::vector<float> singleKaiserWeights(int len, float alpha) {
  static constexpr float small[] = {1, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
  static constexpr double wideLarge[] = {0.39894228,  0.01328592, 0.00225319,  -0.00157565, 0.00916281,
                                         -0.02057706, 0.02635537, -0.01647633, 0.00392377};
  static constexpr auto large = [] {
    std::array<float, 9> rounded;
    for (int i = 0; i < 9; ++i) rounded[i] = float(wideLarge[i]);
    return rounded;
  }();
  const auto horner = [](const auto& c, float v) {
    float sum = c[std::size(c) - 1];
    for (size_t i = std::size(c) - 1; i-- > 0;) sum = sum * v + c[i];
    return sum;
  };
  // One Newton step on the processor's own estimate. Estimates differ between processors, so the
  // model asks the instruction instead of holding fixed values.
  const auto reciprocal = [&](float v) {
    const float r = _mm256_cvtss_f32(_mm256_rcp_ps(_mm256_set1_ps(v)));
    return r * (2 - v * r);
  };
  const auto i0 = [&](float x) {
    if (x < 3.75f) return horner(small, (x * 0.2666666805744171f) * (x * 0.2666666805744171f));
    // A single of this size has no room for a fraction, so adding the constant and taking it off
    // again rounds to a whole number: for x = 88, 126.96 becomes k = 127.
    const float shifted = x * std::numbers::log2e_v<float> + 0x1.8p23f, k = shifted - 0x1.8p23f;
    // k ln 2 is taken off in two parts, the first short enough for its product with k to be exact.
    // For x = 88 that leaves 88 - 88.056640625 + 0.026948694, or s = -0.0296919. Then e^s is close
    // to (even + odd) / (even - odd), which is 1 at s = 0.
    const float s = (x - 0.693359375f * k) + 0.00021219444f * k, even = 120 + 12 * (s * s), odd = s * (60 + s * s);
    // ldexp is finite up to k = 127; 128 would make it infinite, which is what limits beta for
    // this model.
    const float exp = (even + odd) * reciprocal(even - odd) * std::ldexp(1.0f, int(k));
    const float q = _mm256_cvtss_f32(_mm256_rsqrt_ps(_mm256_set1_ps(x)));
    // For large x, I0(x) is e^x / sqrt(x) times a polynomial in 3.75 / x. The last factor is 1 /
    // sqrt(x), from the estimate q and one Newton step.
    return horner(large, 3.75f * reciprocal(x)) * exp * (0.5f * q * (3 - x * (q * q)));
  };
  // 1 / I0(beta) by the same expansion in double precision, with fused steps, rounded to single.
  const int last = len - 1;
  const double beta = std::abs(double(float(last) * alpha) * 0.5);
  double p = wideLarge[8];
  for (int i = 7; i >= 0; --i) p = std::fma(p, 3.75 / beta, wideLarge[i]);
  const float norm = float(1 / (std::exp(beta) * p / std::sqrt(beta)));
  std::vector<float> weights(len);
  for (int n = 0; n < len; ++n)
    weights[n] = i0(std::abs(alpha * std::sqrt((float(last) - float(n)) * float(n)))) * norm;
  return weights;
}

/// The Blackman window in single precision: the cosine recurrence in double from the ends, each value rounded to
/// single before the window's formula. Out of place it runs over every index, and each weight is written to the index
/// and its mirror in turn.
template <class T>
std::vector<T> singleBlackman(const std::vector<T>& x, float alpha, bool inPlace) {
  const int len = int(x.size());
  double c = 6.283185307179586 / (len - 1);
  vmath::cos<double, vmath::Accuracy::low>(&c, &c, 1);
  std::vector<float> w;
  // u runs through half cosines: 0.5, 0.5 c, and then t * next - u, by cos((n + 1) a) = 2 cos(a)
  // cos(n a) - cos((n - 1) a). exchange stores the new value in next and hands the old one to u.
  for (double t = c + c, u = 0.5, next = 0.5 * t - 0.5 * c; int(w.size()) < len;
       u = std::exchange(next, t * next - u)) {
    const float v = float(u);
    // As v is half the cosine, the cosine of the double angle is 8 v^2 - 1, and the Blackman
    // formula becomes 0.5 + alpha - v - 4 alpha v^2. At n = 0, v = 0.5 makes that 0.
    w.push_back((0.5f + alpha - v) + (v * v) * (-4 * alpha));
  }
  std::vector<T> y = x;
  // Out of place, an n past the middle writes its pair again, from x and not from y, so index i
  // ends with w[max(i, len - 1 - i)], from the later half of the recurrence. In place a pair is
  // written once, and the centre of an odd length keeps its input.
  const int visited = len == 3 || inPlace ? len / 2 : len;
  for (int n = 0; n < visited; ++n) {
    for (int at : {n, len - 1 - n}) {
      for (size_t part = 0; part < partsOf<T>; ++part)
        asReals(y.data() + at)[part] = asReals(x.data() + at)[part] * w[n];
    }
  }
  // At length 3 the ends are set to 0 outright rather than multiplied, and the centre stays as it
  // was.
  if (len == 3) asReals(y.data())[0] = asReals(y.data())[partsOf<T> * 2] = 0;
  if (len == 3 && partsOf<T> == 2) asReals(y.data())[1] = asReals(y.data())[5] = 0;
  return y;
}

template <class T>
void expectSingleBlackman(ZepsStatus window(const T*, T*, int, float), ZepsStatus inPlace(T*, int, float)) {
  // In the default mode only: outside it the compilers may round a negated product otherwise than as written.
  for (uint32_t rounding : {mxcsr::toNearest}) {
    for (float alpha : {0.3f, -0.16f}) {
      for (int len : {3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 31, 32, 33, 100, 257, 1000, 1001}) {
        const auto x = noise<T>(len);
        const GuardedArray<T> src = x, dst(len), same(x, {1}), forwarded(x);
        std::vector<T> outOfPlace, inPlaceModel;
        mxcsrAfter(rounding, [&] {
          window(src, dst, len, alpha), inPlace(same, len, alpha), window(forwarded, forwarded, len, alpha);
          outOfPlace = singleBlackman(x, alpha, false), inPlaceModel = singleBlackman(x, alpha, true);
        });
        ASSERT_TRUE(sameBits(dst, outOfPlace)) << len << " in mode " << rounding;
        ASSERT_TRUE(sameBits(same, inPlaceModel)) << len << " in mode " << rounding;
        ASSERT_TRUE(sameBits(forwarded, inPlaceModel)) << len << " in mode " << rounding;
      }
    }
  }
}

/// The 16-bit Hann, Hamming (kind 0 and 1, `a` the height and `b` the base of the cosine) and Blackman (kind 2, `a`
/// its alpha) windows: single-precision lanes at the distances from the centre, seeded in double and rotated outward.
template <class T>
std::vector<T> rotated16(const std::vector<T>& x, int kind, float a, float b = 0) {
  const int len = int(x.size()), half = len / 2, lanes = ComplexElement<T> ? 2 : 4;
  double c, s;
  if (kind < 2) {
    // With len at least 3 the angle is at most pi, so its sine is not negative and the plain root
    // has the right sign.
    c = cosOne(6.283185307179586 / (len - 1)), s = std::sqrt(1 - c * c);
  } else {
    const double angle = 6.283185307179586 / (len - 1);
    if (ComplexElement<T>) vmath::sinCos<double, vmath::Accuracy::high>(&angle, &s, &c, 1);
    else vmath::sinCos<double, vmath::Accuracy::low>(&angle, &s, &c, 1);
  }
  const double cos2 = std::fma(c * c, 2, -1), sin2 = c * (2 * s), sin4 = cos2 * (2 * sin2);
  const double cos4 = std::fma(cos2 * cos2, 2, -1);
  std::vector<double> cos, sin;
  // An odd length has its centre on a sample, so the lanes start 1, 2, 3 and 4 steps away from it.
  // An even one has it between two samples, and they start 0.5, 1.5, 2.5 and 3.5 steps away; the
  // last is worked out as 4 steps less a half.
  if (len % 2) {
    cos = {c, cos2, std::fma(cos2, c, -(s * sin2)), cos4}, sin = {s, sin2, std::fma(cos2, s, c * sin2), sin4};
  } else {
    const double ch = std::sqrt(0.5 * c + 0.5), sh = std::sqrt(0.5 - 0.5 * c);
    cos = {ch, std::fma(ch, c, -(sh * s)), std::fma(ch, cos2, -(sh * sin2)), std::fma(sh, sin4, ch * cos4)};
    sin = {sh, std::fma(sh, c, ch * s), std::fma(sh, cos2, ch * sin2), std::fma(sin4, ch, -(cos4 * sh))};
  }
  // One rotation moves a lane on by as many steps as there are lanes. The complex forms use just
  // the first two seeds.
  const float stepCos = float(lanes == 4 ? cos4 : cos2), stepSin = float(lanes == 4 ? sin4 : sin2);
  std::vector<float> lanesCos(cos.begin(), cos.end()), lanesSin(sin.begin(), sin.end());
  std::vector<T> y = x;
  const auto weigh = [&](int at, float w) {
    for (size_t part = 0; part < partsOf<T>; ++part) {
      const float product = float(asReals(x.data() + at)[part]) * w;
      asReals(y.data() + at)[part] = int16_t(std::clamp(std::nearbyint(product), -32768.0f, 32767.0f));
    }
  };
  // Pairs go outward from the centre and stop short of the ends: length 7 weighs indices 4 and 2,
  // then 5 and 1. Its centre, index 3, keeps its input.
  for (int j = 0; j < half - 1; ++j) {
    if (j && j % lanes == 0) {
      for (int l = 0; l < lanes; ++l) {
        // The new cosine is held back until the sine has been turned with the old one.
        const float nextCos = std::fma(stepCos, lanesCos[l], -(stepSin * lanesSin[l]));
        lanesSin[l] = std::fma(stepCos, lanesSin[l], stepSin * lanesCos[l]), lanesCos[l] = nextCos;
      }
    }
    const float cl = lanesCos[j % lanes], sl = lanesSin[j % lanes];
    // Seen from the centre the cosine changes sign, because x = 0.5 + d / (len - 1), so it is
    // added to the base. For kind 2, a sin^2 stands for a / 2 less a / 2 times the cosine of the
    // double angle.
    const float w = kind < 2 ? std::fma(a, cl, b) : std::fma(a, sl * sl, std::fma(0.5f, cl, 0.5f));
    weigh(half + len % 2 + j, w), weigh(half - 1 - j, w);
  }
  for (int end : {0, len - 1}) {
    for (size_t part = 0; part < partsOf<T>; ++part) {
      Real<T>& out = asReals(y.data() + end)[part];
      // The Hamming factor is 0.54f - 0.46f, and the product is cut, not rounded: 32 gives 2.56
      // and so 2. The other two windows write 0 whatever the input.
      out = kind == 1 ? int16_t(float(asReals(x.data() + end)[part]) * 0.08000001311302185f) : 0;
    }
  }
  return y;
}

/// The 16-bit Bartlett window: from each end, groups of the step's first multiples, each later group adding as many
/// steps as it has lanes; real elements past the last whole group of four add one step at a time.
template <class T>
std::vector<T> bartlett16(const std::vector<T>& x) {
  const int len = int(x.size()), half = len / 2, lanes = ComplexElement<T> ? 2 : 4;
  const float d = float(2.0 / (len - 1));
  const int grouped = ComplexElement<T> ? half : half / 4 * 4;
  std::vector<float> group(lanes), w(half);
  for (int l = 0; l < lanes; ++l) group[l] = float(l) * d;
  for (int n = 0; n < half; ++n) {
    if (n < grouped) {
      w[n] = group[n % lanes];
      // The group moves on after its last lane has been used. With four lanes, index 6 is
      // therefore 2 d with 4 d added, rounded at both steps, and not 6 d rounded once.
      if (n % lanes == lanes - 1)
        for (float& g : group) g += float(lanes) * d;
    } else {
      // By now group[0] has moved past the whole groups: with half = 6, index 4 takes 4 d and
      // index 5 takes 4 d + d. With half below 4 the sum starts from 0.
      w[n] = n == grouped ? group[0] : w[n - 1] + d;
    }
  }
  std::vector<T> y = x;
  for (int n = 0; n < half; ++n) {
    for (int at : {n, len - 1 - n}) {
      for (size_t part = 0; part < partsOf<T>; ++part) {
        const float product = float(asReals(x.data() + at)[part]) * w[n];
        asReals(y.data() + at)[part] = int16_t(std::clamp(std::nearbyint(product), -32768.0f, 32767.0f));
      }
    }
  }
  return y;
}

/// Every form of a 16-bit window against its model, at lengths that reach every lane and leftover, in both forms.
/// Where a formula negates a product, the compilers may round it otherwise than as written outside the default mode,
/// so only the running sums are compared in every mode.
template <bool everyMode = false, class T, class... Alpha>
void expect16(ZepsStatus window(const T*, T*, int, Alpha...), ZepsStatus inPlace(T*, int, Alpha...), auto model,
              std::type_identity_t<Alpha>... alpha) {
  std::vector<int> lens;
  // A run of 38 consecutive lengths meets every remainder of the lanes, for odd and even centres
  // alike.
  for (int len = 3; len <= 40; ++len) lens.push_back(len);
  for (int len : {255, 256, 257, 1000, 1001, 65535}) lens.push_back(len);
  for (uint32_t rounding : everyRounding) {
    if (!everyMode && rounding != mxcsr::toNearest) continue;
    for (int len : lens) {
      const auto x = extremesAndNoise<T>(len);
      const GuardedArray<T> src = x, dst(len), same(x, {1});
      std::vector<T> expected;
      mxcsrAfter(rounding, [&] { window(src, dst, len, alpha...), inPlace(same, len, alpha...), expected = model(x); });
      ASSERT_TRUE(sameBits(dst, expected)) << len << " in mode " << rounding;
      ASSERT_TRUE(sameBits(same, expected)) << len << " in mode " << rounding;
    }
  }
}

}  // namespace

TEST(Window, Bartlett) {
  const auto weight = [](double x, int) { return 1 - std::abs(2 * x - 1); };
  // Running sums in single precision.
  expectWindow(zepsWinBartlett_16s, zepsWinBartlett_16s_I, weight, 5e-6);
  expectWindow(zepsWinBartlett_16sc, zepsWinBartlett_16sc_I, weight, 5e-6);
  expectWindow(zepsWinBartlett_32f, zepsWinBartlett_32f_I, weight, 0);
  expectWindow(zepsWinBartlett_32fc, zepsWinBartlett_32fc_I, weight, 0);
  expectWindow(zepsWinBartlett_64f, zepsWinBartlett_64f_I, weight, 0);
  expectWindow(zepsWinBartlett_64fc, zepsWinBartlett_64fc_I, weight, 1e-7);
}

TEST(Window, Hann) {
  expectWindow(zepsWinHann_16s, zepsWinHann_16s_I, blackman(0), singleRotation);
  expectWindow(zepsWinHann_16sc, zepsWinHann_16sc_I, blackman(0), singleRotation);
  expectWindow(zepsWinHann_32f, zepsWinHann_32f_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_32fc, zepsWinHann_32fc_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_64f, zepsWinHann_64f_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_64fc, zepsWinHann_64fc_I, blackman(0), 1e-10);
}

TEST(Window, Hamming) {
  const auto weight = [](double x, int) { return 0.54 - 0.46 * cosine(x); };
  expectWindow(zepsWinHamming_16s, zepsWinHamming_16s_I, weight, singleRotation);
  expectWindow(zepsWinHamming_16sc, zepsWinHamming_16sc_I, weight, singleRotation);
  expectWindow(zepsWinHamming_32f, zepsWinHamming_32f_I, weight, 1e-10);
  expectWindow(zepsWinHamming_32fc, zepsWinHamming_32fc_I, weight, 1e-10);
  expectWindow(zepsWinHamming_64f, zepsWinHamming_64f_I, weight, 1e-10);
  expectWindow(zepsWinHamming_64fc, zepsWinHamming_64fc_I, weight, 1e-10);
}

TEST(Window, Blackman) {
  // This alpha makes the weight at index 1 vanish, as that weight is sin^2(h) (1 + 4 alpha
  // cos^2(h)) with h = pi / (len - 1). At length 3 the cosine would be 0 and alpha would have no
  // finite value.
  const auto optimal = [](double x, int len) { return blackman(-0.25 / std::pow(cosine(0.5 / (len - 1)), 2))(x, len); };
  expectWindow(zepsWinBlackman_16s, zepsWinBlackman_16s_I, blackman(1), singleRotation, 1);
  expectWindow(zepsWinBlackman_16sc, zepsWinBlackman_16sc_I, blackman(1), singleRotation, 1);
  // Here the two forms may differ in the last bits, since out of place the later half of the
  // recurrence overwrites the earlier one, as singleBlackman shows.
  expectWindow<false>(zepsWinBlackman_32f, zepsWinBlackman_32f_I, blackman(1), 1e-10, 1);
  expectWindow<false>(zepsWinBlackman_32fc, zepsWinBlackman_32fc_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_64f, zepsWinBlackman_64f_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_64fc, zepsWinBlackman_64fc_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackmanStd_16s, zepsWinBlackmanStd_16s_I, blackman(-0.16), singleRotation);
  expectWindow(zepsWinBlackmanStd_16sc, zepsWinBlackmanStd_16sc_I, blackman(-0.16), singleRotation);
  expectWindow<false>(zepsWinBlackmanStd_32f, zepsWinBlackmanStd_32f_I, blackman(-0.16), 1e-10);
  expectWindow<false>(zepsWinBlackmanStd_32fc, zepsWinBlackmanStd_32fc_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_64f, zepsWinBlackmanStd_64f_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_64fc, zepsWinBlackmanStd_64fc_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanOpt_16s, zepsWinBlackmanOpt_16s_I, optimal, singleRotation);
  expectWindow(zepsWinBlackmanOpt_16sc, zepsWinBlackmanOpt_16sc_I, optimal, singleRotation);
  expectWindow<false>(zepsWinBlackmanOpt_32f, zepsWinBlackmanOpt_32f_I, optimal, 1e-10);
  expectWindow<false>(zepsWinBlackmanOpt_32fc, zepsWinBlackmanOpt_32fc_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_64f, zepsWinBlackmanOpt_64f_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_64fc, zepsWinBlackmanOpt_64fc_I, optimal, 1e-10);
}

TEST(Window, Kaiser) {
  expectWindow(zepsWinKaiser_16s, zepsWinKaiser_16s_I, kaiser(-0.0625), 1e-5, -0.0625);
  // The complex forms differ at the leftover pair, which is scalar out of place but goes through
  // the vectors in place.
  expectWindow<false>(zepsWinKaiser_16sc, zepsWinKaiser_16sc_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_32f, zepsWinKaiser_32f_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow<false>(zepsWinKaiser_32fc, zepsWinKaiser_32fc_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_64f, zepsWinKaiser_64f_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_64fc, zepsWinKaiser_64fc_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_16s, zepsWinKaiser_16s_I, kaiser(0.5), 1e-5, 0.5);
}

TEST(Window, IntegerFormsRunTheirRecurrencesInSinglePrecision) {
  expect16<true>(zepsWinBartlett_16s, zepsWinBartlett_16s_I, bartlett16<int16_t>);
  expect16<true>(zepsWinBartlett_16sc, zepsWinBartlett_16sc_I, bartlett16<ZepsComplex16s>);
  const auto raised = [](float height, float base) {
    return [=](const auto& x) { return rotated16(x, height == 0.5f ? 0 : 1, height, base); };
  };
  expect16(zepsWinHann_16s, zepsWinHann_16s_I, raised(0.5f, 0.5f));
  expect16(zepsWinHann_16sc, zepsWinHann_16sc_I, raised(0.5f, 0.5f));
  expect16(zepsWinHamming_16s, zepsWinHamming_16s_I, raised(0.46f, 0.54f));
  expect16(zepsWinHamming_16sc, zepsWinHamming_16sc_I, raised(0.46f, 0.54f));
  for (float alpha : {-0.16f, 0.3f, 1.0f}) {
    const auto blackman16 = [=](const auto& x) { return rotated16(x, 2, alpha); };
    expect16(zepsWinBlackman_16s, zepsWinBlackman_16s_I, blackman16, alpha);
    expect16(zepsWinBlackman_16sc, zepsWinBlackman_16sc_I, blackman16, alpha);
  }

  std::vector<int16_t> words(31);
  words[25] = -13570;
  zepsWinHann_16s_I(words.data(), 31);
  // The exact weight at index 25 of 31 is 0.25, and -3392.5 would round to the even -3392. The
  // rotated cosine ends slightly high, which tips it to -3393.
  EXPECT_EQ(words[25], -3393);
  words.assign(13, 0);
  words[5] = 15;
  zepsWinBartlett_16s_I(words.data(), 13);
  // The exact product, 15 * 5 / 6 = 12.5, would round to 12. The running sum 4 d + d lies a little
  // above 5 / 6, which gives 13.
  EXPECT_EQ(words[5], 13);
}

TEST(Window, SingleBlackmanOutOfPlaceKeepsTheLaterWrite) {
  expectSingleBlackman(zepsWinBlackman_32f, zepsWinBlackman_32f_I);
  expectSingleBlackman(zepsWinBlackman_32fc, zepsWinBlackman_32fc_I);
  const GuardedArray<float> ones(std::vector<float>(9, 1)), weighed(9);
  ASSERT_EQ(zepsWinBlackman_32f(ones, weighed, 9, 0.3f), StatusOk);
  // The centre goes through the recurrence out of place, so it is a rounding short of 1; in place
  // it would have stayed 1.
  EXPECT_EQ(weighed[4], 0.99999994f);
}

TEST(Window, KaiserTakesTheStatedPathForEachIndex) {
  expectSmallKaiser(zepsWinKaiser_16s, zepsWinKaiser_16s_I);
  expectSmallKaiser(zepsWinKaiser_16sc, zepsWinKaiser_16sc_I);
  expectSmallKaiser(zepsWinKaiser_32fc, zepsWinKaiser_32fc_I);
  ZepsComplex16s pairs[6] = {};
  // With length 6 out of place, index 2 falls to the scalar path. Its weight of about 0.99226
  // brings 1486 close to 1474.5, where the last bits decide the result.
  pairs[2] = {1486, -1486};
  ASSERT_EQ(zepsWinKaiser_16sc(GuardedArray<ZepsComplex16s>({pairs, pairs + 6}), pairs, 6, 0.37f), StatusOk);
  EXPECT_TRUE(pairs[2].re == 1474 && pairs[2].im == -1474);
}

TEST(Window, IntegerKaiserKeepsItsKernelWhileThePowersOfTwoFit) {
  // Beta up to 88.376 or so, where x log2(e) rounds to 128.
  for (double beta : {88.05, 88.2, 88.37}) {
    // Both lengths are multiples of 8, so no pair falls to the scalar path and no centre is left
    // over.
    for (int len : {64, 200}) {
      const float alpha = float(2 * beta / (len - 1));
      const auto weights = singleKaiserWeights(len, alpha);
      const auto x = extremesAndNoise<int16_t>(len);
      // ~v is -1 - v, which fits int16_t for every v, whereas -v would not for -32768.
      const auto pairs = mapped([](int16_t v) { return ZepsComplex16s{v, int16_t(~v)}; }, x);
      const GuardedArray<int16_t> dst(len), same(x);
      const GuardedArray<ZepsComplex16s> pairsOut(len), pairsSame(pairs);
      ASSERT_EQ(zepsWinKaiser_16s(GuardedArray<int16_t>(x), dst, len, alpha), StatusOk);
      ASSERT_EQ(zepsWinKaiser_16s_I(same, len, alpha), StatusOk);
      ASSERT_EQ(zepsWinKaiser_16sc(GuardedArray<ZepsComplex16s>(pairs), pairsOut, len, alpha), StatusOk);
      ASSERT_EQ(zepsWinKaiser_16sc_I(pairsSame, len, alpha), StatusOk);
      const auto weighed = [&](int16_t v, int n) {
        return int16_t(std::clamp(std::nearbyint(float(v) * weights[n]), -32768.0f, 32767.0f));
      };
      for (int n = 0; n < len; ++n) {
        SCOPED_TRACE(testing::Message() << "beta " << beta << ", " << n << " of " << len);
        ASSERT_EQ(dst[n], weighed(x[n], n));
        ASSERT_EQ(same[n], weighed(x[n], n));
        for (const auto& z : {read(pairsOut.data() + n), read(pairsSame.data() + n)}) {
          ASSERT_TRUE(z.re == weighed(pairs[n].re, n) && z.im == weighed(pairs[n].im, n));
        }
      }
    }
  }
}

TEST(Window, EndsAndLimits) {
  float x[] = {NAN, 2, INFINITY};
  // The ends are written as 0 and not multiplied, since NAN * 0 and INFINITY * 0 would both be
  // NaN.
  zepsWinHann_32f_I(x, 3);
  EXPECT_THAT(x, testing::ElementsAre(0, 2, 0));
  int16_t words[] = {32, 7, -32768};
  zepsWinHamming_16s_I(words, 3);
  EXPECT_THAT(words, testing::ElementsAre(2, 7, -2621));
  int16_t loud[] = {9, 9, -9, 9};
  // The weights inside the window are huge here, so even 9 and -9 saturate, while the ends still
  // come to 0.
  zepsWinBlackman_16s_I(loud, 4, 1e30);
  EXPECT_THAT(loud, testing::ElementsAre(0, 32767, -32768, 0));

  EXPECT_EQ(zepsWinBartlett_32f_I(x, 2), StatusBadLength);
  // Null pointer and short length are both wrong here, and the pointer is reported. The next call,
  // to the optimal form, reports the length first.
  EXPECT_EQ(zepsWinHann_32f(x, nullptr, 2), StatusNullPointer);
  EXPECT_EQ(zepsWinBlackmanOpt_32f(x, nullptr, 3), StatusBadLength);
  // At length 3, beta equals alpha, and 38.001 is refused. At length 1 even an infinite alpha is
  // accepted.
  EXPECT_EQ(zepsWinKaiser_32f_I(x, 3, 38.001), StatusBadKaiserAlpha);
  EXPECT_EQ(zepsWinKaiser_32f_I(x, 1, INFINITY), StatusOk);
}

TEST(Window, LongIntegerWindowsFollowTheirRecurrences) {
  // The rotation and the running sums are never re-anchored: a long window keeps their rounding, a unit or two.
  constexpr int len = 1000001;
  // Half a million pairs per window give the rounding time to pile up. Equal bits here show that
  // function and model drift in the same way, which a tolerance could not.
  const auto x = extremesAndNoise<int16_t>(len);
  std::vector<int16_t> hann = x, bartlett = x;
  zepsWinHann_16s_I(hann.data(), len), zepsWinBartlett_16s_I(bartlett.data(), len);
  EXPECT_TRUE(sameBits(hann, rotated16(x, 0, 0.5f, 0.5f)));
  EXPECT_TRUE(sameBits(bartlett, bartlett16(x)));
}

}  // namespace q3::test
