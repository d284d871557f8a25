// The last bits of the results, against a scalar model that takes one column at a time.
#include <map>
#include <numeric>

#include "engine.hpp"
#include "transform/dft/base_table.hpp"
#include "transform/dft/radix_constants.hpp"

namespace q3::test {
namespace {

enum Position { Lone, Paired, Even, EvenEnd };

/// For each position, which term leads the cosine sums k = 1, 2, ..., and then the sine sums.
const std::map<size_t, std::array<std::string, 4>> leadingTerms = {
    {5, {"11 12", "21 12", "21 22", "21 22"}},
    {7, {"111 122", "211 122", "221 222", "222 222"}},
    {11, {"11111 11222", "12111 11222", "22221 22222", "22222 22222"}}};

template <class T>
class Model {
 public:
  using Z = std::complex<T>;
  using Column = std::vector<Z>;

  /// The radices of the steps, and then that of the first pass.
  Model(std::vector<size_t> radices, size_t n, Direction direction)
      : radices_(radices), base_(n), direction_(direction) {
    dft::initTabDftBase<T>(n, base_.data());
  }

  /// The transform of x[0], x[stride], ...
  Column transform(const Z* x, size_t level = 0, size_t stride = 1, bool lone = false) const {
    const size_t p = radices_[level], m = base_.size() / stride / p;
    std::vector<Column> rows;
    for (size_t r = 0; r < p; ++r) {
      rows.push_back(m == 1 ? Column{x[r * stride]}
                            : transform(x + r * stride, level + 1, stride * p, p % 2 && r == p - 1));
    }
    Column y(p * m);
    for (size_t j = 0; j < m; ++j) {
      const Position position = m == 1          ? (lone ? Lone : Paired)
                                : m % 2         ? (j ? Paired : Lone)
                                : j < m - m % 4 ? Even
                                                : EvenEnd;
      const bool fused = p < 17 && (m % 2 == 0 || direction_ == Inverse);
      Column column;
      for (size_t r = 0; r < p; ++r) column.push_back(product(rows[r][j], root(j * r * stride), fused));
      column = p > 16 ? generic(column, m) : fixed(column, position);
      if (direction_ == Inverse) std::reverse(column.begin() + 1, column.end());
      for (size_t k = 0; k < p; ++k) y[k * m + j] = column[k];
    }
    return y;
  }

 private:
  static Z timesI(Z z) { return {-z.imag(), z.real()}; }
  static Z fma(Z z, T c, Z sum) { return {std::fma(z.real(), c, sum.real()), std::fma(z.imag(), c, sum.imag())}; }
  static Z product(Z z, Z w, bool fused) {
    return fused ? fma(z, w.real(), timesI(z) * w.imag()) : z * w.real() + timesI(z) * w.imag();
  }

  Z root(size_t k) const { return {base_[k].re, direction_ == Forward ? base_[k].im : -base_[k].im}; }

  static Column fixed(const Column& x, Position position) {
    if (x.size() == 2) return {x[0] + x[1], x[0] - x[1]};
    if (x.size() == 3) {
      const Z even = fma(x[1] + x[2], -0.5, x[0]), odd = timesI(x[1] - x[2]) * T(0.8660254037844386);
      return {x[0] + (x[1] + x[2]), even - odd, even + odd};
    }
    if (x.size() == 4) {
      const Z a = x[0] + x[2], b = x[0] - x[2], c = x[1] + x[3], d = timesI(x[1] - x[3]);
      return {a + c, b - d, a - c, b + d};
    }
    if (x.size() == 6) {
      const Column a = fixed({x[0], x[2], x[4]}, Lone), b = fixed({x[3], x[5], x[1]}, Lone);
      return {a[0] + b[0], a[1] - b[1], a[2] + b[2], a[0] - b[0], a[1] + b[1], a[2] - b[2]};
    }
    return x.size() == 8 ? eight(x, position) : prime(x, leadingTerms.at(x.size())[position]);
  }

  static Column eight(const Column& x, Position position) {
    const T r = 0.7071067811865476;
    const Column even = fixed({x[0], x[2], x[4], x[6]}, Lone), odd = fixed({x[1], x[3], x[5], x[7]}, Lone);
    const Z twiddles[] = {1, {r, -r}, {0, -1}, {-r, -r}};
    Column y(8);
    for (size_t k = 0; k < 8; ++k) y[k] = even[k % 4] + product(odd[k % 4], twiddles[k % 4], true) * T(k < 4 ? 1 : -1);
    if (position == Lone || sizeof(T) == 4) return y;
    const Z b0 = x[0] - x[4], b1 = (x[1] - x[5]) * r, b2 = x[2] - x[6], b3 = (x[3] - x[7]) * r, u = b1 - b3,
            v = -(b1 + b3);
    y[1] = b0 + u + timesI(v - b2), y[7] = b0 + u - timesI(v - b2);
    y[3] = b0 - u + timesI(v + b2), y[5] = b0 - u - timesI(v + b2);
    return y;
  }

  static Column prime(const Column& x, const std::string& leads) {
    const size_t p = x.size(), h = p / 2;
    const auto unitRoot = p == 5 ? dft::oddRoot<5, T> : p == 7 ? dft::oddRoot<7, T> : dft::oddRoot<11, T>;
    Column y(p);
    for (size_t k = 1; k <= h; ++k) {
      Z even, odd;
      for (size_t i = 1; i <= h; ++i) {
        const size_t c = i < 3 && leads[k - 1] == '2' ? 3 - i : i, s = i < 3 && leads[h + k] == '2' ? 3 - i : i;
        even = fma(x[c] + x[p - c], unitRoot(c * k).re, even);
        odd = fma(x[s] - x[p - s], unitRoot(s * k).im, odd);
      }
      y[0] += x[k] + x[p - k];
      y[k] = x[0] + even - timesI(odd), y[p - k] = x[0] + even + timesI(odd);
    }
    y[0] += x[0];
    return y;
  }

  Column generic(const Column& x, size_t m) const {
    const size_t p = x.size(), h = p / 2;
    const bool startsLast = sizeof(T) == 8 && m % 2 == 0, twoChains = sizeof(T) == 4 && m % 4;
    const auto sum = [&](Z start, auto term) {
      Z first = startsLast ? Z{} : start, second = startsLast ? start : Z{};
      const size_t chained = twoChains ? h - h % 2 : h;
      for (size_t j = 1; j <= chained; ++j) (twoChains && j % 2 == 0 ? second : first) += term(j);
      return chained < h ? first + second + term(h) : first + second;
    };
    Column y(p, x[0]);
    for (size_t k = 1; k <= h; ++k) {
      const auto w = [&](size_t j) { return base_[j * k % p * base_.size() / p]; };
      const Z even = sum(x[0], [&](size_t j) { return (x[j] + x[p - j]) * w(j).re; });
      const Z odd = sum({}, [&](size_t j) { return (x[j] - x[p - j]) * w(j).im; });
      y[0] += x[k] + x[p - k];
      y[k] = even + timesI(odd), y[p - k] = even - timesI(odd);
    }
    return y;
  }

  std::vector<size_t> radices_;
  std::vector<Complex<T>> base_;
  Direction direction_;
};

template <class T>
void expectModelBits(std::initializer_list<std::vector<size_t>> plans) {
  for (const auto& radices : plans) {
    const size_t n = std::reduce(radices.begin(), radices.end(), size_t{1}, std::multiplies{});
    const auto x = noise<Complex<T>>(n);
    const auto model = [&](Direction direction) {
      const auto z = mapped([](Complex<T> v) { return std::complex(v.re, v.im); }, x);
      const auto y = Model<T>(radices, n, direction).transform(z.data());
      return mapped([](std::complex<T> v) { return Complex<T>{v.real(), v.imag()}; }, y);
    };
    const Dft<T> engine(Kind::Complex, n);
    EXPECT_TRUE(sameBits(engine.template interleaved<Forward>(x), model(Forward)));
    EXPECT_TRUE(sameBits(engine.template interleaved<Inverse>(x), model(Inverse)));
  }
}

TEST(DftRounding, FixedRadicesRoundByThePositionOfAColumn) {
  expectModelBits<double>({{3},
                           {5},
                           {7},
                           {11},
                           {3, 3, 3},
                           {3, 3, 5},
                           {5, 5},
                           {5, 7, 7},
                           {3, 11, 11},
                           {3, 5, 7, 11},
                           {7, 5, 2},
                           {11, 7, 2},
                           {11, 11, 2},
                           {11, 3, 7, 4},
                           {5, 3, 8},
                           {7, 6},
                           {5, 3, 6},
                           {3, 4, 8}});
  expectModelBits<float>({{3}, {5}, {7}, {11}});
}

TEST(DftRounding, GenericRadicesAndDirectTransformsSumInTheirOrder) {
  expectModelBits<double>({{17}, {89}, {17, 19}, {19, 2}, {149, 17, 4}});
  expectModelBits<float>({{17}, {47}, {17, 19}, {19, 2}, {149, 17, 4}, {23, 8}});
}

TEST(DftRounding, ShortAndConvolvedInversesAreTheForwardResultReversed) {
  for (int len : {3, 5, 6, 7, 10, 11, 12, 13, 14, 15, 97, 302}) {
    const Dft<float> complex(Kind::Complex, len, NormBySqrtN), split(Kind::Split, len, NormBySqrtN);
    const auto x = noise<Complex<float>>(len);
    const auto reversed = [](auto y) { return std::reverse(y.begin() + 1, y.end()), y; };
    EXPECT_TRUE(sameBits(complex.interleaved<Inverse>(x), reversed(complex.interleaved<Forward>(x))));
    EXPECT_TRUE(sameBits(split.split<Inverse>(x), reversed(split.split<Forward>(x))));
  }
}

}  // namespace
}  // namespace q3::test
