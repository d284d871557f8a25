/*
 * Checks the forward and inverse DCT in both precisions, in two ways. First, results must lie
 * within a few epsilons of the defining sums taken in long double. Second, they must equal, bit
 * for bit, a model that repeats the arithmetic of the strategy for that length, with modelDct
 * choosing among closed forms, direct sums, a real FFT and a chirp convolution. Both go through an
 * Api table of entry points and a Plan that owns the buffers, so one test body serves all four
 * transforms. Further tests fix the reported sizes, the order of argument checks and the length
 * limits.
 */
#include <bit>
#include <cmath>
#include <numbers>

#include "arith/arith.hpp"
#include "core/scalar/scalar.hpp"
#include "support/testing.hpp"
#include "transform/api/transform.hpp"

namespace q3::test {
namespace {

template <class T>
struct Api {
  // The three outputs are the byte counts of the specification, the init buffer and the work
  // buffer, in that order.
  ZepsStatus (*getSize)(int, ZepsHint, int*, int*, int*);
  ZepsStatus (*init)(DctSpec**, int, ZepsHint, uint8_t*, uint8_t*);
  ZepsStatus (*run)(const T*, T*, const DctSpec*, uint8_t*);
  ZepsStatus (*inPlace)(T*, const DctSpec*, uint8_t*);
  // The two directions have the same signatures, so the tests need this flag to choose the
  // expected values.
  bool inverse;
};

constexpr Api<float> forward32{zepsDCTFwdGetSize_32f, zepsDCTFwdInit_32f, zepsDCTFwd_32f, zepsDCTFwd_32f_I, false};
constexpr Api<float> inverse32{zepsDCTInvGetSize_32f, zepsDCTInvInit_32f, zepsDCTInv_32f, zepsDCTInv_32f_I, true};
constexpr Api<double> forward64{zepsDCTFwdGetSize_64f, zepsDCTFwdInit_64f, zepsDCTFwd_64f, zepsDCTFwd_64f_I, false};
constexpr Api<double> inverse64{zepsDCTInvGetSize_64f, zepsDCTInvInit_64f, zepsDCTInv_64f, zepsDCTInv_64f_I, true};

template <class T>
std::array<int, 3> sizesOf(Api<T> api, int len) {
  std::array<int, 3> sizes{};
  EXPECT_EQ(api.getSize(len, HintFast, &sizes[0], &sizes[1], &sizes[2]), StatusOk);
  return sizes;
}

/// A specification in blocks of exactly the reported sizes, where they have the least room.
struct Plan {
  Plan(auto api, int len) : memory(sizesOf(api, len)[0], {1}), work(sizesOf(api, len)[2], {1}) {
    const GuardedArray<uint8_t> init(sizesOf(api, len)[1], {1});
    // The init buffer ends with this constructor, so a transform that went on reading it would
    // touch freed memory. A size of 0 is passed on as a null buffer.
    EXPECT_EQ(api.init(&spec, len, HintFast, memory, init.size() ? init.data() : nullptr), StatusOk);
  }

  GuardedArray<uint8_t> memory, work;
  DctSpec* spec = nullptr;
};

// Sums scale(k) * cos(pi (2n + 1) k / (2 len)) * x. The scaled matrix is orthonormal, so its
// transpose is its inverse, and the inverse only swaps the roles of n and k.
std::vector<long double> definingSums(const std::vector<long double>& x, bool inverse) {
  const size_t len = x.size();
  std::vector<long double> cosines(4 * len), y(len);
  // Entry i is the cosine of i / (4 len) of a turn, so any index can be reduced modulo 4 len. For
  // len 4, n = 1 and k = 3 give 9, the cosine of 9 pi / 8.
  for (size_t i = 0; i < 4 * len; ++i) cosines[i] = std::cos(std::numbers::pi_v<long double> * i / (2 * len));
  for (size_t k = 0; k < len; ++k) {
    const long double scale = std::sqrt((k ? 2.0L : 1.0L) / len);
    for (size_t n = 0; n < len; ++n)
      y[inverse ? n : k] += scale * cosines[(2 * n + 1) * k % (4 * len)] * x[inverse ? k : n];
  }
  return y;
}

template <class T>
void expectDefiningSums(Api<T> api) {
  // Together with 1 to 70 these reach each branch of modelDct on both sides of its limits, and
  // long lengths both odd and even.
  std::vector<int> lengths = {127, 128, 129, 256, 1000, 1001, 1002, 2048, 2050};
  for (int len = 1; len <= 70; ++len) lengths.push_back(len);
  for (int len : lengths) {
    SCOPED_TRACE(testing::Message() << "length " << len << ", inverse " << api.inverse << ", bytes " << sizeof(T));
    const Plan plan(api, len);
    const auto x = noise<T>(len);
    const auto expected = definingSums(exact(x), api.inverse);
    for (Placement placement : {Placement{}, {0}, {1}}) {
      const GuardedArray<T> src(x, placement), dst(len, placement);
      uint8_t* work = plan.work.size() ? plan.work.data() : nullptr;
      ASSERT_EQ(api.run(src, dst, plan.spec, work), StatusOk);
      EXPECT_LT(relativeRmsError(dst.values(), expected), 4 * std::numeric_limits<T>::epsilon());
      // This overwrites src, so it must follow the call that reads src as input. The result must
      // then match the separate destination in every bit.
      ASSERT_EQ(api.inPlace(src, plan.spec, work), StatusOk);
      EXPECT_TRUE(sameBits(src, dst.values()));
    }
  }
}

TEST(Dct, EveryStrategyGivesTheDefiningSums) {
  expectDefiningSums(forward32);
  expectDefiningSums(inverse32);
  expectDefiningSums(forward64);
  expectDefiningSums(inverse64);
}

// Literal models of the stated arithmetic of each strategy, one rounding at a time. They stand on the library's FFT,
// complex product and scalar cosine and sine, as the transform does.

template <class T>
T fms(T a, T b, T c) {
  // Negating c is exact, so the whole expression rounds once.
  return std::fma(a, b, -c);
}

/// Bytes from a multiple of 64.
class AlignedBytes {
 public:
  // The 64 spare bytes leave room for the shift in data(), which is at most 63.
  explicit AlignedBytes(size_t size) : storage_(size + 64) {}
  // Unsigned negation modulo 64 gives the distance to the next multiple: an address that ends 10
  // past one moves on by 54, an aligned one by 0.
  uint8_t* data() { return storage_.data() + -reinterpret_cast<uintptr_t>(storage_.data()) % 64; }

 private:
  std::vector<uint8_t> storage_;
};

/// The unscaled FFT of an order.
template <class T, fft::Kind kind>
class Fft {
 public:
  explicit Fft(int order) : memory_(sizes(order)[0]), init_(sizes(order)[1]), work_(sizes(order)[2]) {
    // With NormNone neither direction divides by the length, so the models must put that factor
    // into their own tables.
    EXPECT_EQ((transform::fftInit<T, kind>(&spec_, order, NormNone, memory_.data(), init_.data())), StatusOk);
  }
  template <fft::Direction direction>
  void complex(Complex<T>* z) {
    ASSERT_EQ(transform::cToC<direction>(z, z, spec_, work_.data()), StatusOk);
  }
  // Perm order holds the real bins 0 and N / 2 in the first two places, then the real and
  // imaginary parts of bins 1, 2 and so on.
  void forwardPerm(T* x) { ASSERT_EQ(transform::rToPacked<fft::Packing::Perm>(x, x, spec_, work_.data()), StatusOk); }
  void inversePerm(T* x) { ASSERT_EQ(transform::packedToR<fft::Packing::Perm>(x, x, spec_, work_.data()), StatusOk); }

 private:
  static std::array<int, 3> sizes(int order) {
    std::array<int, 3> size;
    EXPECT_EQ((transform::fftGetSize<T, kind>(order, NormNone, &size[0], &size[1], &size[2])), StatusOk);
    return size;
  }
  AlignedBytes memory_, init_, work_;
  FftSpec* spec_ = nullptr;
};

constexpr double twoPi = 6.283185307179586, piDouble = 3.141592653589793;

// Closed forms for lengths 1, 2, 4 and 8. The constants are rounded to T before use, and the
// operand order and the choice of which product is fused are part of what is being checked, so
// algebraically equal rewrites can break the match.
template <class T>
std::vector<T> fixedModel(const std::vector<T>& x, bool inverse) {
  constexpr bool single = std::same_as<T, float>;
  const T R = T(0.7071067811865476), K1 = T(0.6532814824381883), K2 = T(0.2705980500730985);
  const T H = T(0.3535533905932738), C2 = T(0.46193976625564337), S2 = T(0.1913417161825449);
  const T A1 = T(0.3467599613305369), B1 = T(0.06897484482073576), A3 = T(0.2939689006048397);
  const T B3 = T(0.1964237395967756), Q = T(1.4142135623730951), half = 0.5;
  // For one sample the scale is sqrt(1 / 1), so both directions copy.
  if (x.size() == 1) return x;
  if (x.size() == 2) {
    const T p = R * x[0], q = R * x[1];
    return {q + p, p - q};
  }
  if (x.size() == 4 && !inverse) {
    // Sums of mirrored samples feed the even coefficients and differences the odd ones. Four ones
    // give a = b = 2 and c = d = 0, hence {2, 0, 0, 0}.
    const T a = x[3] + x[0], b = x[2] + x[1], c = x[0] - x[3], d = x[1] - x[2];
    return {(b + a) * half, std::fma(d, K2, c * K1), (a - b) * half, fms(c, K2, d * K1)};
  }
  if (x.size() == 4) {
    const T e0 = single ? half * x[2] + half * x[0] : (x[0] + x[2]) * half;
    const T e1 = single ? half * x[0] - half * x[2] : (x[0] - x[2]) * half;
    // The two types fuse different products: float rounds x[1] * K1 on its own, double rounds K2 *
    // x[3].
    const T o0 = single ? std::fma(x[3], K2, x[1] * K1) : std::fma(x[1], K1, K2 * x[3]);
    const T o1 = fms(x[1], K2, K1 * x[3]);
    // Outputs n and 3 - n share their even part and differ in the sign of the odd part. The input
    // {2, 0, 0, 0} has e0 = e1 = 1 and gives four ones.
    return {o0 + e0, o1 + e1, e1 - o1, e0 - o0};
  }
  std::vector<T> y(8);
  if (!inverse) {
    // The same folding as for length 4, applied once to all eight samples and once more to the
    // sums.
    const T s07 = x[7] + x[0], s16 = x[6] + x[1], s25 = x[5] + x[2], s34 = x[4] + x[3];
    const T d34 = x[3] - x[4], d25 = x[2] - x[5], d16 = x[1] - x[6], d07 = x[0] - x[7];
    const T p = s34 + s07, q = s07 - s34, r = s25 + s16, w = s16 - s25;
    y[0] = H * (p + r), y[4] = H * (p - r);
    y[2] = std::fma(q, C2, w * S2), y[6] = fms(q, S2, w * C2);
    // Only d34 and d07 are scaled by Q; d25 and d16 go in as plain sum and difference, so the four
    // odd outputs need just two pairs of constants.
    const T m = d25 + d16, n = d16 - d25, A = d34 * Q, B = d07 * Q;
    const T P1 = m + B, P2 = B - m, P3 = A + n, P4 = A - n;
    y[1] = std::fma(P3, B1, P1 * A1), y[7] = fms(P1, B1, P3 * A1);
    y[5] = std::fma(P4, A3, P2 * B3), y[3] = fms(P2, A3, P4 * B3);
  } else {
    const T t3 = std::fma(x[7], B1, x[1] * A1), t4 = fms(x[1], B1, x[7] * A1);
    const T t5 = std::fma(x[3], A3, x[5] * B3), t6 = fms(x[5], A3, x[3] * B3);
    const T u7 = t3 + t5, u2 = t3 - t5, u1 = t4 + t6, u4 = t4 - t6;
    const T e0 = H * x[4] + H * x[0], e1 = H * x[0] - H * x[4];
    const T e2 = std::fma(x[6], S2, x[2] * C2), e3 = fms(x[2], S2, x[6] * C2);
    const T z7 = Q * u7, z1 = Q * u1;
    const T f0 = e0 + e2, f3 = e0 - e2, f1 = e1 + e3, f2 = e1 - e3, g = u2 + u4, g2 = u2 - u4;
    // Entries i and 7 - i combine the same two terms with opposite signs.
    y = {f0 + z7, f1 + g, f2 + g2, f3 + z1, f3 - z1, f2 - g2, f1 - g, f0 - z7};
  }
  return y;
}

// Sums over a cosine table, for lengths that are not powers of two. Samples n and N - 1 - n have
// cosines that are equal for even k and opposite for odd k, so half the products suffice. The
// order of the additions matters, as each one rounds.
template <class T>
std::vector<T> directModel(const std::vector<T>& x, bool inverse) {
  const size_t N = x.size(), h = N / 2, period = 4 * N;
  std::vector<T> table(period), y(N);
  const double r = 1.0 / double(period);
  // The angle is formed in double and only the cosine is rounded to T.
  for (size_t i = 0; i < period; ++i) table[i] = T(cosOne((double(i) * twoPi) * r));
  const auto cosine = [&](size_t n, size_t k) { return table[(2 * n + 1) * k % period]; };
  const T scale0 = T(1.0 / std::sqrt(double(N))), scale1 = T(std::sqrt(2.0) / std::sqrt(double(N)));
  if (!inverse) {
    std::vector<T> s(h), d(h);
    for (size_t m = 0; m < h; ++m) s[m] = x[m] + x[N - 1 - m], d[m] = x[m] - x[N - 1 - m];
    // One pass accumulates an even coefficient ke and an odd one ko. The starting values carry the
    // share of a middle sample.
    const auto sums = [&](size_t ke, size_t ko, T even, T odd) {
      for (size_t m = 0; m < h; ++m) {
        even = std::fma(cosine(m, ke), s[m], even);
        odd = std::fma(cosine(m, ko), d[m], odd);
      }
      y[ko] = odd;
      // ke may be N, for which the table index is still reduced into range but y has no element.
      if (ke < N) y[ke] = even;
    };
    // Coefficient 0 has cosines of 1, so it is a plain running sum, started from the middle sample
    // if there is one.
    y[0] = N % 2 ? x[h] : T(0.0);
    for (size_t m = 0; m < h; ++m) y[0] = y[0] + s[m];
    if (N % 2) {
      // At the middle sample the angle is pi k / 2, so an odd k gets nothing and k = 2j + 2 gets
      // the sample with sign -, +, - and so on, without a product.
      for (size_t j = 0; j <= (N - 3) / 2; ++j) sums(2 * j + 2, 2 * j + 1, j % 2 ? x[h] : -x[h], 0);
    } else {
      sums(N, 1, 0, 0);  // the even sum has no coefficient
      // For N = 6 the pairs are (6, 1), (2, 3) and (4, 5), so each coefficient from 1 to 5 is
      // formed once.
      for (size_t j = 0; j <= (N - 4) / 2; ++j) sums(2 * j + 2, 2 * j + 3, 0, 0);
    }
    // The forward direction scales after summing, the inverse before; swapping either would round
    // differently.
    y[0] = y[0] * scale0;
    for (size_t k = 1; k < N; ++k) y[k] = y[k] * scale1;
  } else {
    std::vector<T> c = x;
    c[0] = c[0] * scale0;
    for (size_t k = 1; k < N; ++k) c[k] = c[k] * scale1;
    for (size_t n = 0; n < h; ++n) {
      // With even N the odd sum starts from a rounded product and the loop from k = 2. With odd N
      // both sums start without a product and the loop begins at k = 1.
      T E = c[0], O = N % 2 ? T(0) : cosine(n, 1) * c[1];
      for (size_t k = 2 - N % 2; k + 1 < N; k += 2) {
        // The first index of each pair is odd when N is odd and even when N is even, so the two
        // sums trade places.
        T& first = N % 2 ? O : E;
        T& second = N % 2 ? E : O;
        first = std::fma(cosine(n, k), c[k], first);
        second = std::fma(cosine(n, k + 1), c[k + 1], second);
      }
      y[n] = O + E, y[N - 1 - n] = E - O;
    }
    if (N % 2) {
      // The middle output needs no cosines: it is c[0] - c[2] + c[4] and so on. Whole blocks of 32
      // are added upwards, the rest downwards, and a leftover c[L] last. N = 45 has B = 32 and L =
      // 44: indices 0 to 30 upwards, then 40, 36, 32 with their partners 42, 38, 34, then 44.
      const size_t B = N >= 31 ? (N + 1) / 32 * 32 : 0, L = (N - 3) / 4 * 4 + 4;
      T S0 = 0, S2 = 0;
      for (size_t k = 0; k < B; k += 4) S0 = S0 + c[k], S2 = S2 + c[k + 2];
      if (N - 3 >= B) {
        for (size_t g = (N - 3 - B) / 4 + 1; g-- > 0;) S0 = S0 + c[B + 4 * g], S2 = S2 + c[B + 4 * g + 2];
      }
      if (L < N) S0 = S0 + c[L];
      y[h] = S0 - S2;
    }
  }
  return y;
}

// Powers of two from 16 up: a real FFT of the reordered samples, with each bin turned by the angle
// k pi / (2N). The inverse runs the same steps backwards.
template <class T>
std::vector<T> fftModel(const std::vector<T>& x, bool inverse) {
  constexpr bool single = std::same_as<T, float>;
  const size_t N = x.size(), half = N / 2;
  // The inverse uses half the factor, because each bin between the first and the last stands for
  // itself and its conjugate and so counts twice.
  const double c = (inverse ? std::sqrt(2.0) * 0.5 : std::sqrt(2.0)) / std::sqrt(double(N)), r = 1.0 / double(2 * N);
  std::vector<T> a(half), b(half), B(N), y(N);
  a[0] = T(1.0 / std::sqrt(double(N)));
  for (size_t k = 1; k < half; ++k) {
    const double theta = (double(k) * piDouble) * r;
    // a holds the negated cosine, so the products below subtract a where the formula adds it.
    a[k] = T(-(c * cosOne(theta))), b[k] = T(c * sinOne(theta));
  }
  // N is a power of two here, so its trailing zeros are its logarithm: 16 gives order 4.
  Fft<T, fft::Kind::Real> fft(std::countr_zero(N));
  if (!inverse) {
    // Even samples go in upwards from the front, odd ones downwards from the back. Eight samples
    // would be ordered 0 2 4 6 7 5 3 1.
    for (size_t j = 0; j < half; ++j) B[j] = x[2 * j], B[N - 1 - j] = x[2 * j + 1];
    fft.forwardPerm(B.data());
    // At N / 2 the turn is an eighth of a circle, whose cosine cancels the sqrt(2) in c, so a[0]
    // scales both real bins.
    y[0] = a[0] * B[0], y[half] = a[0] * B[1];
    for (size_t k = 1; k < half; ++k) {
      const T re = B[2 * k], im = B[2 * k + 1];
      // Double fuses one product for each k, float only for k = 1; for the other k float rounds
      // both products before adding.
      if (!single) {
        y[k] = fms(b[k], im, a[k] * re), y[N - k] = std::fma(a[k], im, re * b[k]);
      } else if (k == 1) {
        y[k] = fms(b[k], im, a[k] * re), y[N - k] = std::fma(b[k], re, a[k] * im);
      } else {
        y[k] = b[k] * im - a[k] * re, y[N - k] = re * b[k] + im * a[k];
      }
    }
  } else {
    B[0] = a[0] * x[0], B[1] = a[0] * x[half];
    for (size_t k = 1; k < half; ++k) {
      const T low = x[k], high = x[N - k];
      // In double the last three k are not fused: for N = 16, k = 1 to 4 are fused and 5 to 7 are
      // not.
      if (single ? k == 1 : k + 4 <= half) {
        B[2 * k] = fms(b[k], high, a[k] * low);
        B[2 * k + 1] = single ? std::fma(b[k], low, a[k] * high) : std::fma(a[k], high, low * b[k]);
      } else {
        B[2 * k] = b[k] * high - a[k] * low;
        B[2 * k + 1] = single ? b[k] * low + a[k] * high : a[k] * high + b[k] * low;
      }
    }
    fft.inversePerm(B.data());
    for (size_t j = 0; j < half; ++j) y[2 * j] = B[j], y[2 * j + 1] = B[N - 1 - j];
  }
  return y;
}

// The remaining lengths: a DFT of length M written as a convolution with a chirp, which FFTs of a
// power of two P carry out. For even N the N reals are packed into N / 2 complex values; for odd N
// they are followed by N zeros and packed into N.
template <class T>
std::vector<T> chirpModel(const std::vector<T>& x, bool inverse) {
  using Z = Complex<T>;
  // P must hold 2M - 1 lags, or the circular convolution would wrap onto its own results. N = 100
  // has M = 50 and P = 128.
  const size_t N = x.size(), M = N % 2 ? N : N / 2, P = std::bit_ceil(2 * M - 1);
  std::vector<Z> r(2 * M), chirp(M), kernel(P), w(M), p(M), B(P);
  const double d = twoPi / double(2 * M);
  // Only the first part of the circle of 2M steps is computed; the loops after it mirror what is
  // already there, so they must run in this order. An even M computes an eighth of a turn, an odd
  // M a quarter.
  for (size_t i = 0; i <= (M % 2 ? (M - 1) / 2 : M / 4); ++i)
    r[i] = {T(cosOne(double(i) * d)), T(-sinOne(double(i) * d))};
  if (M % 2 == 0) {
    for (size_t i = M / 4 + 1; i <= M / 2; ++i) r[i] = {-r[M / 2 - i].im, -r[M / 2 - i].re};
  }
  for (size_t i = M / 2 + 1; i <= M; ++i) r[i] = {-r[M - i].re, r[M - i].im};
  for (size_t i = M + 1; i < 2 * M; ++i) r[i] = {r[2 * M - i].re, -r[2 * M - i].im};
  for (size_t j = 0, q = 0; j < M; ++j) {
    chirp[j] = r[q];
    // q is j * j modulo 2M, kept by adding 2j + 1. Both terms are below 2M, so one subtraction is
    // enough. For M = 18, j = 5 has q = 25 and j = 6 has 36 - 36 = 0.
    q += 2 * j + 1;
    if (q >= 2 * M) q -= 2 * M;
  }

  Fft<T, fft::Kind::Complex> fft(std::countr_zero(P));
  for (size_t j = 0; j < M; ++j) kernel[j] = {chirp[j].re, -chirp[j].im};
  // Negative lags sit at the end of the circle. P - j is at least M, so they don't overwrite the
  // positive ones.
  for (size_t j = 1; j < M; ++j) kernel[P - j] = kernel[j];
  fft.template complex<fft::Direction::Forward>(kernel.data());
  // P is a power of two, so its reciprocal is exact. It makes up for the unscaled forward and
  // inverse pair in dft.
  const T reciprocal = T(1) / T(P);
  for (Z& k : kernel) k = {k.re * reciprocal, k.im * reciprocal};

  const double wStep = 1.0 / double(2 * M), pStep = 1.0 / double(2 * N);
  const double c = (inverse ? std::sqrt(2.0) * 0.5 : std::sqrt(2.0)) / std::sqrt(double(N));
  for (size_t j = 0; j < M; ++j) {
    const double theta = (double(j) * twoPi) * wStep, phi = (double(j) * piDouble) * pStep;
    w[j] = inverse ? Z{T(cosOne(theta)), T(-sinOne(theta))}
                   : Z{T(cosOne(theta) * 0.5), T(std::fma(-0.5, sinOne(theta), 0.5))};
    // Entry 0 has its own scale and no turn; its imaginary part must be 0, since B[0].im will hold
    // another bin.
    p[j] = j ? Z{T(cosOne(phi) * c), T(sinOne(phi) * c)} : Z{T(1.0 / std::sqrt(double(N))), 0};
  }

  // Expects B already multiplied by the chirp and zero from M on, and leaves the DFT in the first
  // M elements.
  const auto dft = [&] {
    fft.template complex<fft::Direction::Forward>(B.data());
    mul(kernel.data(), B.data(), B.data(), P);
    fft.template complex<fft::Direction::Inverse>(B.data());
    mul(chirp.data(), B.data(), B.data(), M);
  };
  // The same storage seen as reals, so writing v fills B.
  T* v = asReals(B.data());
  std::vector<T> y(N);
  if (!inverse) {
    if (N % 2 == 0) {
      for (size_t j = 0; j < N / 2; ++j) v[j] = x[2 * j], v[N - 1 - j] = x[2 * j + 1];
      mul(chirp.data(), B.data(), B.data(), M);
    } else {
      const size_t last = (N - 1) / 2;
      // Neighbouring samples serve as real and imaginary part. The last one has no partner, and
      // the elements after it keep the zeros B was made with.
      mul(chirp.data(), reinterpret_cast<const Z*>(x.data()), B.data(), last);
      B[last] = {chirp[last].re * x[N - 1], chirp[last].im * x[N - 1]};
    }
    dft();
    // Separates the packed DFT into the bins of the real sequence. The two real ones, 0 and M,
    // share B[0].
    B[0] = {B[0].im + B[0].re, B[0].re - B[0].im};
    for (size_t k = 1; 2 * k < M; ++k) {
      // Copies are needed because both elements are overwritten.
      const Z U = B[k], V = B[M - k];
      const T dr = U.re - V.re, di = V.im + U.im;
      const T t1 = std::fma(w[k].im, dr, di * w[k].re), t2 = fms(w[k].im, di, w[k].re * dr);
      B[k] = {t1 + V.re, t2 - V.im}, B[M - k] = {U.re - t1, t2 - U.im};
    }
    // The middle bin is its own partner and only has to be conjugated.
    if (M % 2 == 0) B[M / 2].im = -B[M / 2].im;
    if (N % 2 == 0) {
      y[0] = p[0].re * B[0].re, y[M] = p[0].re * B[0].im;
      for (size_t k = 1; k < M; ++k) {
        y[k] = std::fma(p[k].im, B[k].im, p[k].re * B[k].re);
        y[N - k] = fms(p[k].im, B[k].re, p[k].re * B[k].im);
      }
    } else {
      for (size_t k = 0; k < N; ++k) {
        // The trailing N % 4 coefficients round both products: for N = 47 those are k = 44, 45 and
        // 46.
        y[k] = k < N / 4 * 4 ? std::fma(p[k].im, B[k].im, p[k].re * B[k].re) : p[k].re * B[k].re + p[k].im * B[k].im;
      }
    }
  } else {
    if (N % 2 == 0) {
      B[0] = {p[0].re * x[0], p[0].re * x[M]};
      for (size_t k = 1; k < M; ++k) {
        B[k] = {std::fma(p[k].im, x[N - k], p[k].re * x[k]), fms(p[k].im, x[k], p[k].re * x[N - k])};
      }
    } else {
      for (size_t k = 0; k < N; ++k) B[k] = {p[k].re * x[k], p[k].im * x[k]};
    }
    B[0] = {B[0].im + B[0].re, B[0].re - B[0].im};
    for (size_t k = 1; 2 * k < M; ++k) {
      const Z U = B[k], V = B[M - k];
      const T a = U.re - V.re, b = V.im + U.im, s = V.re + U.re, d = U.im - V.im;
      const T t6 = fms(w[k].im, a, w[k].re * b), t3 = std::fma(w[k].re, a, b * w[k].im);
      // The two results are stored in each other's places. Reversing the bins this way lets the
      // forward DFT below do the work of an inverse one.
      B[M - k] = {t6 + s, t3 + d}, B[k] = {s - t6, t3 - d};
    }
    if (M % 2 == 0) B[M / 2] = {B[M / 2].re + B[M / 2].re, B[M / 2].im * T(-2.0)};
    mul(chirp.data(), B.data(), B.data(), M);
    dft();
    // An even N undoes the reordering, with odd n read from the back; an odd N has its samples
    // already in order.
    for (size_t n = 0; n < N; ++n) y[n] = N % 2 ? v[n] : n % 2 ? v[N - 1 - n / 2] : v[n / 2];
  }
  return y;
}

template <class T>
std::vector<T> modelDct(const std::vector<T>& x, bool inverse) {
  const size_t len = x.size();
  // The order of the tests matters: 32 is below both limits but still takes the FFT. Length 44 is
  // a chirp in float and a direct sum in double.
  if (std::has_single_bit(len)) return (len <= 8 ? fixedModel<T> : fftModel<T>)(x, inverse);
  return (len < (std::same_as<T, float> ? 36u : 46u) ? directModel<T> : chirpModel<T>)(x, inverse);
}

template <class T>
void expectModel(Api<T> api) {
  // Grouped by strategy: closed forms, direct sums, FFT, chirp. 44 and 45 change strategy with the
  // type, and 31, 33 and 35 reach the block sum of the middle output.
  for (int len :
       {1, 2, 4, 8, 3, 5, 6, 7, 12, 30, 31, 33, 35, 44, 45, 16, 32, 64, 2048, 36, 46, 47, 48, 100, 101, 1001}) {
    const Plan plan(api, len);
    for (uint64_t seed : {1, 2, 3}) {
      const auto x = noise<T>(len, seed);
      const GuardedArray<T> src(x), dst(len);
      ASSERT_EQ(api.run(src, dst, plan.spec, plan.work.size() ? plan.work.data() : nullptr), StatusOk);
      EXPECT_TRUE(sameBits(dst, modelDct(x, api.inverse)))
          << "length " << len << ", inverse " << api.inverse << ", bytes " << sizeof(T) << ", seed " << seed;
    }
  }
}

TEST(Dct, EveryStrategyRoundsAsStated) {
  expectModel(forward32);
  expectModel(inverse32);
  expectModel(forward64);
  expectModel(inverse64);
}

TEST(Dct, SizesFollowTheStrategy) {
  using testing::ElementsAre;
  EXPECT_THAT(sizesOf(forward64, 8), ElementsAre(168, 0, 0));
  EXPECT_THAT(sizesOf(forward32, 1), ElementsAre(160, 0, 0));
  EXPECT_THAT(sizesOf(inverse64, 3), ElementsAre(288, 0, 88));
  EXPECT_THAT(sizesOf(forward64, 45), ElementsAre(1632, 0, 424));
  EXPECT_THAT(sizesOf(inverse32, 35), ElementsAre(752, 0, 204));
  int spec, init, work;
  ASSERT_EQ((transform::fftGetSize<float, fft::Kind::Real>(4, NormNone, &spec, &init, &work)), StatusOk);
  EXPECT_THAT(sizesOf(forward32, 16), ElementsAre(spec + 64 + 192, 0, work + 64 + 64));
  // 47 needs 2 * 47 - 1 = 93 points, so the FFT has order 7, or 128 points.
  ASSERT_EQ((transform::fftGetSize<double, fft::Kind::Complex>(7, NormNone, &spec, &init, &work)), StatusOk);
  // At 16 bytes for a complex double, this is three tables of 47 and one of 128, the same lengths
  // as chirp, w, p and kernel in chirpModel.
  EXPECT_THAT(sizesOf(forward64, 47), ElementsAre(spec + 16 * (3 * 47 + 128) + 192, work + 64, work + 16 * 128 + 64));
}

TEST(Dct, RefusesBadArgumentsInOrder) {
  int size;
  // Length and pointers are both bad here, and the length is reported.
  EXPECT_EQ(zepsDCTFwdGetSize_64f(0, 0, nullptr, nullptr, nullptr), StatusBadLength);
  EXPECT_EQ(zepsDCTFwdGetSize_64f(3, 0, &size, nullptr, &size), StatusNullPointer);
  EXPECT_EQ(zepsDCTFwdInit_64f(nullptr, 0, 0, nullptr, nullptr), StatusBadLength);
  EXPECT_EQ(zepsDCTFwdInit_64f(nullptr, 3, 0, nullptr, nullptr), StatusNullPointer);
  const Plan plan(forward64, 3);
  const GuardedArray<double> x(3);
  EXPECT_EQ(zepsDCTInv_64f(x, nullptr, plan.spec, nullptr), StatusNullPointer);
  // A forward specification given to the inverse is reported before the missing work buffer. The
  // next call has the right direction, so there the null buffer is what counts.
  EXPECT_EQ(zepsDCTInv_64f(x, x, plan.spec, nullptr), StatusStateMismatch);
  EXPECT_EQ(zepsDCTFwd_64f(x, x, plan.spec, nullptr), StatusNullPointer);
  EXPECT_TRUE(x.untouched());
}

TEST(Dct, InitHasTheLimitsOfTheSizeQuery) {
  const auto expectRefused = [](auto api, int len) {
    // The plan only provides a real block of memory. It is sized for length 3, so init must refuse
    // before it lays out anything longer.
    Plan plan(api, 3);
    int size;
    EXPECT_EQ(api.getSize(len, 0, &size, &size, &size), StatusBadLength);
    EXPECT_EQ(api.init(&plan.spec, len, 0, plan.memory, nullptr), StatusBadLength);
  };
  for (int len : {0x1000001, 1 << 27}) expectRefused(forward64, len);
  for (int len : {0x2000001, 1 << 28}) expectRefused(inverse32, len);
  // Powers of two may be longer than other lengths. The sizes are only queried, not allocated, and
  // a byte count that overflowed into a negative int would fail here.
  for (int len : {0xFFFFFF, 1 << 26}) EXPECT_GT(sizesOf(forward64, len)[0], len);
  for (int len : {0x1FFFFFF, 1 << 27}) EXPECT_GT(sizesOf(forward32, len)[0], len);
}

}  // namespace
}  // namespace q3::test
