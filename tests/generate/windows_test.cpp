#include <numbers>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// weight(x, len) is the window at x = n / (len - 1), and `accuracy` what its method promises beyond the type's
/// rounding.
template <class T, class... Alpha>
void expectWindow(ZepsStatus window(const T*, T*, int, Alpha...), ZepsStatus inPlace(T*, int, Alpha...), auto weight,
                  double accuracy, std::type_identity_t<Alpha>... alpha) {
  using R = Real<T>;
  for (int len : {4, 5, 10, 11, 31, 600, 1027}) {
    const auto x = noise<T>(len);
    const GuardedArray<T> src = x, dst(len), same(x, {1});
    ASSERT_EQ(window(src, dst, len, alpha...), StatusOk);
    ASSERT_EQ(inPlace(same, len, alpha...), StatusOk);
    ASSERT_TRUE(sameBits(same, dst.values()));
    for (size_t i = 0; i < len * partsOf<T>; ++i) {
      const int n = i / partsOf<T>;
      const double expected = asReals(x.data())[i] * weight(n / (len - 1.0), len);
      const double rounding = std::integral<R> ? (n % (len - 1) ? 0.51 : 1) : 4 * std::numeric_limits<R>::epsilon();
      ASSERT_NEAR(asReals(dst.data())[i], std::clamp<double>(expected, minOf<R>, maxOf<R>),
                  rounding + accuracy * std::abs(asReals(x.data())[i]))
          << i << " of " << len;
    }
  }
}

double cosine(double turns) { return std::cos(2 * std::numbers::pi * turns); }

auto blackman(double alpha) {
  return [=](double x, int) { return (alpha + 1) / 2 - cosine(x) / 2 - alpha / 2 * cosine(2 * x); };
}

auto kaiser(float alpha) {
  return [=](double x, int len) {
    const double beta = std::abs(alpha) * (len - 1.0) / 2;
    return std::cyl_bessel_i(0, beta * std::sqrt(1 - (2 * x - 1) * (2 * x - 1))) / std::cyl_bessel_i(0, beta);
  };
}

}  // namespace

TEST(Window, Bartlett) {
  const auto weight = [](double x, int) { return 1 - std::abs(2 * x - 1); };
  expectWindow(zepsWinBartlett_16s, zepsWinBartlett_16s_I, weight, 0);
  expectWindow(zepsWinBartlett_16sc, zepsWinBartlett_16sc_I, weight, 0);
  expectWindow(zepsWinBartlett_32f, zepsWinBartlett_32f_I, weight, 0);
  expectWindow(zepsWinBartlett_32fc, zepsWinBartlett_32fc_I, weight, 0);
  expectWindow(zepsWinBartlett_64f, zepsWinBartlett_64f_I, weight, 0);
  expectWindow(zepsWinBartlett_64fc, zepsWinBartlett_64fc_I, weight, 1e-7);
}

TEST(Window, Hann) {
  expectWindow(zepsWinHann_16s, zepsWinHann_16s_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_16sc, zepsWinHann_16sc_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_32f, zepsWinHann_32f_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_32fc, zepsWinHann_32fc_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_64f, zepsWinHann_64f_I, blackman(0), 1e-10);
  expectWindow(zepsWinHann_64fc, zepsWinHann_64fc_I, blackman(0), 1e-10);
}

TEST(Window, Hamming) {
  const auto weight = [](double x, int) { return 0.54 - 0.46 * cosine(x); };
  expectWindow(zepsWinHamming_16s, zepsWinHamming_16s_I, weight, 1e-10);
  expectWindow(zepsWinHamming_16sc, zepsWinHamming_16sc_I, weight, 1e-10);
  expectWindow(zepsWinHamming_32f, zepsWinHamming_32f_I, weight, 1e-10);
  expectWindow(zepsWinHamming_32fc, zepsWinHamming_32fc_I, weight, 1e-10);
  expectWindow(zepsWinHamming_64f, zepsWinHamming_64f_I, weight, 1e-10);
  expectWindow(zepsWinHamming_64fc, zepsWinHamming_64fc_I, weight, 1e-10);
}

TEST(Window, Blackman) {
  const auto optimal = [](double x, int len) { return blackman(-0.25 / std::pow(cosine(0.5 / (len - 1)), 2))(x, len); };
  expectWindow(zepsWinBlackman_16s, zepsWinBlackman_16s_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_16sc, zepsWinBlackman_16sc_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_32f, zepsWinBlackman_32f_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_32fc, zepsWinBlackman_32fc_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_64f, zepsWinBlackman_64f_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackman_64fc, zepsWinBlackman_64fc_I, blackman(1), 1e-10, 1);
  expectWindow(zepsWinBlackmanStd_16s, zepsWinBlackmanStd_16s_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_16sc, zepsWinBlackmanStd_16sc_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_32f, zepsWinBlackmanStd_32f_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_32fc, zepsWinBlackmanStd_32fc_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_64f, zepsWinBlackmanStd_64f_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanStd_64fc, zepsWinBlackmanStd_64fc_I, blackman(-0.16), 1e-10);
  expectWindow(zepsWinBlackmanOpt_16s, zepsWinBlackmanOpt_16s_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_16sc, zepsWinBlackmanOpt_16sc_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_32f, zepsWinBlackmanOpt_32f_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_32fc, zepsWinBlackmanOpt_32fc_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_64f, zepsWinBlackmanOpt_64f_I, optimal, 1e-10);
  expectWindow(zepsWinBlackmanOpt_64fc, zepsWinBlackmanOpt_64fc_I, optimal, 1e-10);
}

TEST(Window, Kaiser) {
  expectWindow(zepsWinKaiser_16s, zepsWinKaiser_16s_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_16sc, zepsWinKaiser_16sc_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_32f, zepsWinKaiser_32f_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_32fc, zepsWinKaiser_32fc_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_64f, zepsWinKaiser_64f_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_64fc, zepsWinKaiser_64fc_I, kaiser(-0.0625), 1e-5, -0.0625);
  expectWindow(zepsWinKaiser_16s, zepsWinKaiser_16s_I, kaiser(0.5), 1e-5, 0.5);
}

TEST(Window, EndsAndLimits) {
  float x[] = {NAN, 2, INFINITY};
  zepsWinHann_32f_I(x, 3);
  EXPECT_THAT(x, testing::ElementsAre(0, 2, 0));
  int16_t words[] = {32, 7, -32768};
  zepsWinHamming_16s_I(words, 3);
  EXPECT_THAT(words, testing::ElementsAre(2, 7, -2621));
  int16_t loud[] = {9, 9, -9, 9};
  zepsWinBlackman_16s_I(loud, 4, 1e30);
  EXPECT_THAT(loud, testing::ElementsAre(0, 32767, -32768, 0));

  EXPECT_EQ(zepsWinBartlett_32f_I(x, 2), StatusBadLength);
  EXPECT_EQ(zepsWinHann_32f(x, nullptr, 2), StatusNullPointer);
  EXPECT_EQ(zepsWinBlackmanOpt_32f(x, nullptr, 3), StatusBadLength);
  EXPECT_EQ(zepsWinKaiser_32f_I(x, 3, 38.001), StatusBadKaiserAlpha);
  EXPECT_EQ(zepsWinKaiser_32f_I(x, 1, INFINITY), StatusOk);
}

TEST(Window, LongIntegerWindowsDoNotDrift) {
  constexpr int len = 1000000;
  std::vector<int16_t> hann(len, 32767), bartlett = hann;
  zepsWinHann_16s_I(hann.data(), len), zepsWinBartlett_16s_I(bartlett.data(), len);
  for (int n = 0; n < len / 2; n += 97) {
    ASSERT_NEAR(hann[n], 32767 * (0.5 - 0.5 * cosine(n / (len - 1.0))), 0.6);
    ASSERT_NEAR(bartlett[n], 32767 * 2.0 * n / (len - 1), 0.6);
  }
}

}  // namespace q3::test
