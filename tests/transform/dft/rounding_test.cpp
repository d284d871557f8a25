// The last bits of the results, against a scalar model that takes one column at a time.
#include <bit>
#include <map>
#include <numbers>
#include <numeric>
#include <span>
#include <stdexcept>

#include "engine.hpp"
#include "support/fp_status.hpp"
#include "transform/dft/base_table.hpp"
#include "transform/dft/radix_constants.hpp"
#include "transform/dft/real_recombine.hpp"

namespace q3::test {
namespace {

/// Where a column lies in its pass. The first pass of split data takes every sum in the order of its terms.
enum Position { Lone, Paired, Even, EvenEnd, Rising };

/// For each position, which term leads the cosine sums k = 1, 2, ..., and then the sine sums.
const std::map<size_t, std::array<std::string, 5>> leadingTerms = {
    {5, {"11 12", "21 12", "21 22", "21 22", "11 11"}},
    {7, {"111 122", "211 122", "221 222", "222 222", "111 111"}},
    {11, {"11111 11222", "12111 11222", "22221 22222", "22222 22222", "11111 11111"}},
    {13, {"", "", "", "", "111111 111111"}}};

template <class T>
constexpr const char* precision = sizeof(T) == 4 ? "single" : "double";

/// exp(2 pi i m / p) for m < p, rounded to T at compile time, as the butterflies hold them: rounded in the mode of a
/// test, the single-precision roots would move with it.
template <class T, size_t p>
constexpr auto roots = [] {
  std::array<Complex<T>, p> w{};
  for (size_t m = 0; m < p; ++m) w[m] = dft::oddRoot<p, T>(m);
  return w;
}();

/// exp(2 pi i m / p), as the fixed butterflies hold it.
template <class T>
Complex<T> unitRoot(size_t p, size_t m) {
  m %= p;
  return p == 3    ? roots<T, 3>[m]
         : p == 5  ? roots<T, 5>[m]
         : p == 7  ? roots<T, 7>[m]
         : p == 9  ? roots<T, 9>[m]
         : p == 11 ? roots<T, 11>[m]
                   : roots<T, 13>[m];
}

/// Complex arithmetic part by part, as vectors do it. A product is rounded before it is turned by i, which negates a
/// part: a product with a negated part would round the other way upward and downward. The compiler may not move such
/// a negation into or out of a product, so the products whose factors or results are negated are rounded out of its
/// sight, and the turn is out of line.
template <class T>
struct Parts {
  using Z = std::complex<T>;
  static T rounded(T a, T b) { return opaque(a * opaque(b)); }
  static Z rounded(Z z, T b) { return {rounded(z.real(), b), rounded(z.imag(), b)}; }
  [[gnu::noinline]] static Z timesI(Z z) { return {-z.imag(), z.real()}; }
  static Z fma(Z z, T c, Z sum) { return {std::fma(z.real(), c, sum.real()), std::fma(z.imag(), c, sum.imag())}; }
};

/// Complex data, pass by pass. Single precision leaves the order of its fixed radices almost free; the model takes
/// the one that the library keeps, so that the first pass of split data can be checked there too.
template <class T>
class Model : Parts<T> {
 public:
  using Z = std::complex<T>;
  using Column = std::vector<Z>;

  /// The radices of the steps, and then that of the first pass.
  Model(std::vector<size_t> radices, size_t n, Direction direction, bool split = false)
      : radices_(radices), base_(n), direction_(direction), split_(split) {
    dft::initTabDftBase<T>(n, base_.data());
  }

  /// The transform of x[0], x[stride], ...
  Column transform(const Z* x, size_t level = 0, size_t stride = 1, bool lone = false) const {
    const size_t p = radices_[level], m = base_.size() / stride / p;
    std::vector<Column> rows;
    for (size_t r = 0; r < p; ++r) {
      const bool lone = sizeof(T) == 4 || (p % 2 && r == p - 1);
      rows.push_back(m == 1 ? Column{x[r * stride]} : transform(x + r * stride, level + 1, stride * p, lone));
    }
    Column y(p * m);
    for (size_t j = 0; j < m; ++j) {
      const Position position = m == 1                            ? (split_ ? Rising
                                                                     : lone ? Lone
                                                                            : Paired)
                                : m % 2                           ? (j ? Paired : Lone)
                                : j < m - m % 4 || sizeof(T) == 4 ? Even
                                                                  : EvenEnd;
      const bool fused = p < 17 && (sizeof(T) == 4 || m % 2 == 0 || direction_ == Inverse);
      Column column;
      for (size_t r = 0; r < p; ++r) column.push_back(twiddled(rows[r][j], j * r * stride, fused));
      // Short transforms round their sine sums and turn them, in either precision.
      const bool turned = radices_.size() > 1 && turnsDifferences(p, position);
      column = p > 16 ? generic(column, m) : fixed(column, position, direction_, turned);
      const bool reversed = p != 8 || !multipliesInItsDirection(position);
      if (direction_ == Inverse && reversed) std::reverse(column.begin() + 1, column.end());
      for (size_t k = 0; k < p; ++k) y[k * m + j] = column[k];
    }
    return y;
  }

 private:
  using Parts<T>::timesI, Parts<T>::fma, Parts<T>::rounded;

  static Z product(Z z, Z w, bool fused) {
    return fused ? fma(z, w.real(), timesI(z * w.imag())) : z * w.real() + timesI(z * w.imag());
  }

  Z root(size_t k) const { return {base_[k].re, direction_ == Forward ? base_[k].im : -base_[k].im}; }

  /// z times root k. Each product of a part of z and the table's sine is rounded before the sum or difference: the
  /// inverse subtracts where the forward adds, rather than negating the sine, which would round the product the other
  /// way upward and downward. Unfused, so are the products of the cosine.
  Z twiddled(Z z, size_t k, bool fused) const {
    const T c = base_[k].re, s = base_[k].im;
    if (fused) {
      const Z products = rounded(z, s);
      return direction_ == Forward ? Z{std::fma(z.real(), c, -products.imag()), std::fma(z.imag(), c, products.real())}
                                   : Z{std::fma(z.real(), c, products.imag()), std::fma(z.imag(), c, -products.real())};
    }
    return direction_ == Forward ? Z{z.real() * c - z.imag() * s, z.imag() * c + z.real() * s}
                                 : Z{z.real() * c + z.imag() * s, z.imag() * c - z.real() * s};
  }

  /// -i v from the differences d with their parts exchanged, each times (s, -s): the products of -s round the other
  /// way upward and downward than those of s would, negated.
  static Z turnedProduct(Z d, T s) { return {rounded(d.imag(), s), rounded(d.real(), -s)}; }
  static Z turnedFma(Z d, T s, Z sum) {
    return {std::fma(d.imag(), s, sum.real()), std::fma(d.real(), -s, sum.imag())};
  }

  /// Passes in double precision and the first pass of split data below radix 11 round the sine sums v and then turn
  /// them; the other passes in single precision and the first passes of split data from 11 on sum the turned
  /// differences.
  static bool turnsDifferences(size_t p, Position position) { return position == Rising ? p >= 11 : sizeof(T) == 4; }

  /// A fixed radix forward, or with outputs that the caller reverses for the inverse, but where `direction` says so.
  Column fixed(const Column& x, Position position, Direction direction, bool turned) const {
    if (x.size() == 2) return {x[0] + x[1], x[0] - x[1]};
    if (x.size() == 3) {
      const Z even = fma(x[1] + x[2], -0.5, x[0]), d = x[1] - x[2];
      const T s = T(0.8660254037844386);
      const Z minusTurned = turned ? turnedProduct(d, s) : -timesI(rounded(d, s));
      return {x[0] + (x[1] + x[2]), even + minusTurned, even - minusTurned};
    }
    if (x.size() == 4) {
      const Z a = x[0] + x[2], b = x[0] - x[2], c = x[1] + x[3], d = timesI(x[1] - x[3]);
      return {a + c, b - d, a - c, b + d};
    }
    if (x.size() == 6) {
      const Column a = fixed({x[0], x[2], x[4]}, position, direction, turned),
                   b = fixed({x[3], x[5], x[1]}, position, direction, turned);
      return {a[0] + b[0], a[1] - b[1], a[2] + b[2], a[0] - b[0], a[1] + b[1], a[2] - b[2]};
    }
    if (x.size() == 16 && sizeof(T) == 8 && !split_) throw std::invalid_argument("double radix 16 is modelled split");
    if (x.size() == 16) return sixteen(x, direction);
    return x.size() == 8 ? eight(x, position, direction) : prime(x, leadingTerms.at(x.size())[position], turned);
  }

  /// As a forward root of 16 is stored, exp(-2 pi i k / 16) rounded: exact where it lies on an axis.
  static Z rootOf16(size_t k) {
    constexpr Z axes[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    if (k % 4 == 0) return axes[k / 4 % 4];
    const long double angle = 2 * std::numbers::pi_v<long double> * k / 16;
    return {T(std::cos(angle)), T(-std::sin(angle))};
  }

  /// 4 by 4 with every twiddle multiplied, 1 and -i too, where each column is modelled: in single precision, and in
  /// the first pass of split data. Like a lone column of radix 8, it takes the transform's own direction, with the
  /// products by the stored sines rounded. transform() reverses what this gives for the inverse.
  Column sixteen(const Column& x, Direction direction) const {
    const bool inverse = direction == Inverse;
    const auto reversed = [&](Column y) {
      if (inverse) std::reverse(y.begin() + 1, y.end());
      return y;
    };
    std::vector<Column> rows;
    for (size_t a = 0; a < 4; ++a)
      rows.push_back(reversed(fixed({x[a], x[a + 4], x[a + 8], x[a + 12]}, Lone, Forward, false)));
    for (size_t a = 1; a < 4; ++a) {
      for (size_t g = 0; g < 4; ++g) {
        const Z z = rows[a][g], w = rootOf16(a * g);
        rows[a][g] = inverse ? fma(z, w.real(), -timesI(z * w.imag())) : product(z, w, true);
      }
    }
    Column y(16);
    for (size_t g = 0; g < 4; ++g) {
      const Column column = reversed(fixed({rows[0][g], rows[1][g], rows[2][g], rows[3][g]}, Lone, Forward, false));
      for (size_t d = 0; d < 4; ++d) y[g + 4 * d] = column[d];
    }
    return reversed(y);
  }

  /// Whether a column of radix 8 multiplies its twiddles in its own direction, rather than reversing the forward
  /// outputs.
  static bool multipliesInItsDirection(Position position) { return sizeof(T) == 4 || position == Rising; }

  Column eight(const Column& x, Position position, Direction direction) const {
    const T r = 0.7071067811865476;
    const bool own = multipliesInItsDirection(position) && direction == Inverse;
    const auto quarter = [&](Column z) {
      z = fixed(z, Lone, Forward, false);
      if (own) std::reverse(z.begin() + 1, z.end());
      return z;
    };
    const Column even = quarter({x[0], x[2], x[4], x[6]}), odd = quarter({x[1], x[3], x[5], x[7]});
    // Both products of the table's sine are rounded, and then subtracted or added: the inverse by the conjugates.
    const Z twiddles[] = {1, {r, -r}, {0, -1}, {-r, -r}};
    Column y(8);
    for (size_t k = 0; k < 8; ++k) {
      const Z w = twiddles[k % 4], z = odd[k % 4], products = rounded(z, w.imag());
      const Z t =
          own ? Z{std::fma(z.real(), w.real(), products.imag()), std::fma(z.imag(), w.real(), -products.real())}
              : Z{std::fma(z.real(), w.real(), -products.imag()), std::fma(z.imag(), w.real(), products.real())};
      y[k] = k < 4 ? even[k % 4] + t : even[k % 4] - t;
    }
    if (position == Lone || position == Rising || sizeof(T) == 4) return y;
    const Z b0 = x[0] - x[4], b1 = (x[1] - x[5]) * r, b2 = x[2] - x[6], b3 = (x[3] - x[7]) * r, u = b1 - b3,
            v = -(b1 + b3);
    y[1] = b0 + u + timesI(v - b2), y[7] = b0 + u - timesI(v - b2);
    y[3] = b0 - u + timesI(v + b2), y[5] = b0 - u - timesI(v + b2);
    return y;
  }

  static Column prime(const Column& x, const std::string& leads, bool turned) {
    const size_t p = x.size(), h = p / 2;
    Column y(p);
    for (size_t k = 1; k <= h; ++k) {
      Z even, odd;
      for (size_t i = 1; i <= h; ++i) {
        const size_t c = i < 3 && leads[k - 1] == '2' ? 3 - i : i, s = i < 3 && leads[h + k] == '2' ? 3 - i : i;
        even = fma(x[c] + x[p - c], unitRoot<T>(p, c * k).re, even);
        const Z d = x[s] - x[p - s];
        const T sine = unitRoot<T>(p, s * k).im;
        odd = turned ? (i == 1 ? turnedProduct(d, sine) : turnedFma(d, sine, odd)) : fma(d, sine, odd);
      }
      const Z minusTurned = turned ? odd : -timesI(Z{opaque(odd.real()), opaque(odd.imag())});
      y[0] += x[k] + x[p - k];
      y[k] = x[0] + even + minusTurned, y[p - k] = x[0] + even - minusTurned;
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
  bool split_;
};

/// The radices of a prime-factor plan as the models take them: the steps, and then the first pass. A model of other
/// radices, or of the same in another order, would round nearly every output another way.
template <class T>
std::vector<size_t> planOf(const dft::DftEngineSpec<T>& spec) {
  std::vector<size_t> radices;
  if (spec.method != dft::Method::PrimeFactor) return radices;
  for (int step = 0; step <= spec.lastStep + 1; ++step) radices.push_back(spec.steps[step].radix);
  return radices;
}

/// Split data take the passes of interleaved data, but for the first. Radix 13 is modelled only in a first pass, and
/// radix 16 of double precision only in that of split data.
/// In round-to-nearest, or with `inEveryRounding` in every mode, where the sine sums of each output k <= p / 2 of a
/// generic radix must take its own terms, and the twiddles of the inverse subtract their rounded cross products: the
/// negated terms of p - k, or a negated sine, would round the other way upward and downward.
template <class T>
void expectModelBits(std::initializer_list<std::vector<size_t>> plans, bool interleaved = true,
                     bool inEveryRounding = false) {
  for (const auto& radices : plans) {
    const size_t n = std::reduce(radices.begin(), radices.end(), size_t{1}, std::multiplies{});
    const auto x = noise<Complex<T>>(n);
    const auto z = mapped([](Complex<T> v) { return std::complex(v.re, v.im); }, x);
    const Model<T> forward(radices, n, Forward), inverse(radices, n, Inverse), splitForward(radices, n, Forward, true),
        splitInverse(radices, n, Inverse, true);
    const auto model = [&](const Model<T>& model) {
      return mapped([](std::complex<T> v) { return Complex<T>{v.real(), v.imag()}; }, model.transform(z.data()));
    };
    const Dft<T> engine(Kind::Complex, n), split(Kind::Split, n);
    if (radices.size() > 1) {
      ASSERT_EQ(planOf(*engine.spec), radices) << n;
    }
    for (uint32_t rounding : std::span(everyRounding).first(inEveryRounding ? 4 : 1)) {
      const auto same = [&](const std::vector<Complex<T>>& actual, const Model<T>& expected) {
        return sameBits(actual, model(expected));
      };
      withRounding(rounding, [&] {
        if (interleaved) {
          EXPECT_TRUE(same(engine.template interleaved<Forward>(x), forward))
              << n << ", " << rounding << ", " << precision<T>;
          EXPECT_TRUE(same(engine.template interleaved<Inverse>(x), inverse))
              << n << ", " << rounding << ", " << precision<T>;
        }
        if (n <= 16) return;  // Short split transforms have kernels of their own.
        EXPECT_TRUE(same(split.template split<Forward>(x), splitForward))
            << n << ", " << rounding << ", " << precision<T>;
        EXPECT_TRUE(same(split.template split<Inverse>(x), splitInverse))
            << n << ", " << rounding << ", " << precision<T>;
      });
    }
  }
}

/// Real data of an odd length, pass by pass, each a half spectrum in Pack order. Double precision leaves the order
/// of most twiddled passes free, and they round as the single ones must, so one model serves both.
template <class T>
class RealModel {
 public:
  using Z = std::complex<T>;
  using Spectrum = std::vector<T>;
  static T rounded(T a, T b) { return Parts<T>::rounded(a, b); }
  static Z rounded(Z z, T b) { return Parts<T>::rounded(z, b); }

  /// The radices of the steps, and then that of the first pass.
  RealModel(std::vector<size_t> radices, size_t n) : radices_(radices), base_(n) {
    dft::initTabDftBase<T>(n, base_.data());
  }

  /// The half spectrum of x[0], x[stride], ...
  Spectrum forward(const T* x, size_t level = 0, size_t stride = 1) const {
    const size_t p = radices_[level];
    Spectrum block;
    if (radices_.size() == 1) return direct(x, Forward);
    if (level + 1 == radices_.size()) {
      for (size_t t = 0; t < p; ++t) block.push_back(x[t * stride]);
      return firstForward(block);
    }
    for (size_t r = 0; r < p; ++r) {
      const Spectrum row = forward(x + r * stride, level + 1, stride * p);
      block.insert(block.end(), row.begin(), row.end());
    }
    return joined(block, p, stride);
  }

  /// N times the inverse, into x[0], x[stride], ...
  void inverse(const Spectrum& y, T* x, size_t level = 0, size_t stride = 1) const {
    const size_t p = radices_[level], m = y.size() / p;
    if (radices_.size() == 1) {
      const Spectrum z = direct(y.data(), Inverse);
      std::copy(z.begin(), z.end(), x);
      return;
    }
    if (level + 1 == radices_.size()) {
      const Spectrum column = firstInverse(y);
      for (size_t t = 0; t < p; ++t) x[t * stride] = column[t];
      return;
    }
    const Spectrum rows = splitUp(y, p, stride);
    for (size_t r = 0; r < p; ++r)
      inverse(Spectrum(&rows[r * m], &rows[r * m] + m), x + r * stride, level + 1, stride * p);
  }

 private:
  static T fma(T a, T b, T c) { return std::fma(a, b, c); }
  static Z fma(T c, Z z, Z sum) { return {fma(c, z.real(), sum.real()), fma(c, z.imag(), sum.imag())}; }

  /// cos and sin of 2 pi k / p, as the fixed butterflies hold them.
  template <size_t p>
  static T c(size_t k) {
    return unitRoot<T>(p, k).re;
  }
  template <size_t p>
  static T s(size_t k) {
    return unitRoot<T>(p, k).im;
  }

  /// The sum of weight(j) terms[j] over the terms in `order`: a plain product, and then fused products.
  template <class V>
  static V chain(const std::vector<V>& terms, const std::vector<size_t>& order, auto weight) {
    V sum = rounded(terms[order[0]], weight(order[0]));
    for (size_t i = 1; i < order.size(); ++i) {
      if constexpr (std::is_same_v<V, Z>) sum = fma(weight(order[i]), terms[order[i]], sum);
      else sum = fma(terms[order[i]], weight(order[i]), sum);
    }
    return sum;
  }

  /// 1, 2, ..., h, but led by `first`.
  static std::vector<size_t> ledBy(size_t first, size_t h) {
    std::vector<size_t> order = {first};
    for (size_t j = 1; j <= h; ++j) {
      if (j != first) order.push_back(j);
    }
    return order;
  }

  // Where the order is free, radices 11 and 13 of the first pass, and the columns of the fixed twiddled radices from
  // 5 on, the model takes the library's. Those columns lead their sums with term 2 where these say so, for the
  // cosines and then the sines of k = 1, 2, ...
  static std::string signRule(size_t p) {
    return p == 5 ? "21 12" : p == 7 ? "211 122" : p == 11 ? "12111 11222" : "122111 111222";
  }
  static size_t sineLead(size_t p, size_t k) { return p == 11 && k == 2 ? 2 : p == 13 && k == 4 ? 4 : 1; }

  /// The entry of the roots of p, (cos, -sin)(2 pi e / p).
  Z root(size_t p, size_t e) const {
    const auto w = base_[e % p * (base_.size() / p)];
    return {w.re, w.im};
  }
  Z twiddle(size_t j, size_t r, size_t stride) const {
    const auto w = base_[j * r * stride];
    return {w.re, w.im};
  }

  /// A prime length by its defining sums: rounded products, the odd terms added to the start and the even ones apart.
  Spectrum direct(const T* x, Direction direction) const {
    const size_t p = base_.size(), h = p / 2;
    const auto sum = [&](T start, auto term) {
      T odd = start, even = 0;
      for (size_t j = 1; j + 1 <= h - h % 2; j += 2) odd += term(j), even += term(j + 1);
      return h % 2 ? odd + even + term(h) : odd + even;
    };
    Spectrum y = {x[0]}, a(h + 1), b(h + 1);
    for (size_t j = 1; j <= h; ++j) {
      a[j] = direction == Forward ? x[j] + x[p - j] : 2 * x[2 * j - 1];
      b[j] = direction == Forward ? x[j] - x[p - j] : 2 * x[2 * j];
      y[0] += a[j];
    }
    y.resize(p);
    for (size_t k = 1; k <= h; ++k) {
      const T even = sum(x[0], [&](size_t j) { return a[j] * root(p, j * k).real(); });
      const T odd = sum(0, [&](size_t j) { return b[j] * root(p, j * k).imag(); });
      if (direction == Forward) y[2 * k - 1] = even, y[2 * k] = odd;
      else y[k] = even + odd, y[p - k] = even - odd;
    }
    return y;
  }

  Spectrum firstForward(const Spectrum& x) const {
    const size_t p = x.size(), h = p / 2;
    Spectrum a(h + 1), b(h + 1);
    for (size_t j = 1; j <= h; ++j) a[j] = x[j] + x[p - j], b[j] = x[j] - x[p - j];
    if (p == 3) return {a[1] + x[0], fma(a[1], T(-0.5), x[0]), rounded(b[1], -s<3>(1))};
    if (p == 5) {
      const T im1 = sizeof(T) == 8 ? rounded(b[1], -s<5>(1)) - rounded(b[2], s<5>(2))
                                   : fma(b[1], -s<5>(1), rounded(b[2], -s<5>(2)));
      const T re2 = sizeof(T) == 8 ? rounded(a[2], c<5>(1)) + fma(a[1], c<5>(2), x[0])
                                   : fma(a[2], c<5>(1), fma(a[1], c<5>(2), x[0]));
      return {x[0] + (a[2] + a[1]), fma(a[2], c<5>(2), fma(a[1], c<5>(1), x[0])), im1, re2,
              fma(b[2], s<5>(1), rounded(b[1], -s<5>(2)))};
    }
    if (p == 7) {
      Spectrum y = {(a[2] + a[1]) + (a[3] + x[0])};
      const size_t order[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};  // c(j k) for j = 1, 2, 3
      const T sign[3][3] = {{-1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}};  // of sin(j k) = sign s(order)
      for (size_t k = 1; k <= 3; ++k) {
        const auto* o = order[k - 1];
        const auto* g = sign[k - 1];
        if (sizeof(T) == 8) {
          y.push_back(fma(a[3], c<7>(o[2]), fma(a[2], c<7>(o[1]), fma(a[1], c<7>(o[0]), x[0]))));
          y.push_back(fma(b[3], g[2] * s<7>(o[2]), fma(b[2], g[1] * s<7>(o[1]), rounded(b[1], g[0] * s<7>(o[0])))));
        } else {
          const T cosines = k == 3 ? fma(a[2], c<7>(o[1]), rounded(a[1], c<7>(o[0])))
                                   : rounded(a[1], c<7>(o[0])) + rounded(a[2], c<7>(o[1]));
          y.push_back(fma(a[3], c<7>(o[2]), x[0] + cosines));
          const T sines = k == 3 ? rounded(b[2], g[1] * s<7>(o[1])) + rounded(b[1], g[0] * s<7>(o[0]))
                                 : rounded(b[1], g[0] * s<7>(o[0])) + rounded(b[2], g[1] * s<7>(o[1]));
          y.push_back(fma(b[3], g[2] * s<7>(o[2]), sines));
        }
      }
      return y;
    }
    if (p == 11 || p == 13) {
      Spectrum y = {p == 11 ? ((a[1] + a[2]) + (a[3] + a[4])) + (a[5] + x[0])
                            : ((a[5] + a[6]) + x[0]) + ((a[1] + a[2]) + (a[3] + a[4]))};
      for (size_t k = 1; k <= h; ++k) {
        T re = x[0];
        for (size_t j = 1; j <= h; ++j) re = fma(a[j], unitRoot<T>(p, j * k).re, re);
        y.push_back(re),
            y.push_back(chain(b, ledBy(sineLead(p, k), h), [&](size_t j) { return -unitRoot<T>(p, j * k).im; }));
      }
      return y;
    }
    // Generic: the total left to right, then a fused chain for each part, the walk taking j k modulo p.
    Spectrum y = {x[0]};
    for (size_t j = 1; j <= h; ++j) y[0] += a[j];
    for (size_t k = 1; k <= h; ++k) {
      T re = x[0], im = 0;
      for (size_t j = 1; j <= h; ++j)
        re = fma(root(p, j * k).real(), a[j], re), im = fma(root(p, j * k).imag(), b[j], im);
      y.push_back(re), y.push_back(im);
    }
    return y;
  }

  Spectrum firstInverse(const Spectrum& y) const {
    const size_t p = y.size(), h = p / 2;
    const auto re = [&](size_t k) { return y[2 * k - 1]; };
    const auto im = [&](size_t k) { return y[2 * k]; };
    Spectrum x(p);
    const auto put = [&](size_t t, T even, T odd) { x[t] = even + odd, x[p - t] = even - odd; };
    if (p == 3) {
      x[0] = fma(re(1), 2, y[0]);
      put(1, y[0] - re(1), rounded(im(1), -2 * s<3>(1)));
    } else if (p == 5) {
      const T g = -2 * c<5>(2);
      x[0] = fma(re(1) + re(2), 2, y[0]);
      put(1, fma(re(1), 2 * c<5>(1), -rounded(re(2), g)) + y[0],
          fma(im(1), -2 * s<5>(1), rounded(im(2), -2 * s<5>(2))));
      put(2, fma(re(2), 2 * c<5>(1), -rounded(re(1), g)) + y[0], fma(im(2), 2 * s<5>(1), rounded(im(1), -2 * s<5>(2))));
    } else if (p == 7) {
      const auto cs = [](size_t k) { return 2 * c<7>(k); };
      const auto sn = [](size_t k) { return 2 * s<7>(k); };
      x[0] = fma((re(1) + re(2)) + re(3), 2, y[0]);
      put(1, fma(re(3), cs(3), fma(re(2), cs(2), fma(re(1), cs(1), y[0]))),
          fma(im(3), -sn(3), fma(im(1), -sn(1), rounded(im(2), -sn(2)))));
      put(2, fma(re(3), cs(1), fma(re(2), cs(3), fma(re(1), cs(2), y[0]))),
          fma(im(1), -sn(2), -opaque(fma(-im(3), sn(1), rounded(im(2), -sn(3))))));
      put(3, fma(re(3), cs(2), fma(re(2), cs(1), fma(re(1), cs(3), y[0]))),
          fma(im(3), -sn(2), fma(im(2), sn(1), rounded(im(1), -sn(3)))));
    } else if (p == 11 || p == 13) {
      x[0] = fma(((re(1) + re(2)) + (re(3) + re(4))) + (p == 11 ? re(5) : re(5) + re(6)), 2, y[0]);
      for (size_t k = 1; k <= h; ++k) {
        T even = y[0];
        for (size_t j = 1; j <= h; ++j) even = fma(re(j), 2 * unitRoot<T>(p, j * k).re, even);
        Spectrum im(h + 1);
        for (size_t j = 1; j <= h; ++j) im[j] = y[2 * j];
        put(k, even, chain(im, ledBy(sineLead(p, k), h), [&](size_t j) { return -2 * unitRoot<T>(p, j * k).im; }));
      }
    } else {
      // Generic: x[0] by `lanes` interleaved partial sums, then what is left over, left to right.
      const size_t lanes = sizeof(T) == 4 ? 8 : 4, blocked = h / lanes * lanes;
      std::vector<T> partial(lanes);
      for (size_t j = 1; j <= blocked; ++j) partial[(j - 1) % lanes] += 2 * re(j);
      for (size_t left = lanes / 2; blocked && left; left /= 2) {
        for (size_t i = 0; i < left; ++i) partial[i] += partial[i + left];
      }
      x[0] = blocked ? y[0] + partial[0] : y[0];
      for (size_t j = blocked + 1; j <= h; ++j) x[0] += 2 * re(j);
      for (size_t k = 1; k <= h; ++k) {
        T even = y[0], odd = 0;
        for (size_t j = 1; j <= h; ++j) {
          even = fma(root(p, j * k).real(), 2 * re(j), even), odd = fma(root(p, j * k).imag(), 2 * im(j), odd);
        }
        put(k, even, odd);
      }
    }
    return x;
  }

  /// Bin f of a half spectrum of odd length, stored or not.
  static Z binOf(const T* y, size_t length, size_t f) {
    if (f == 0) return y[0];
    if (2 * f > length) return std::conj(binOf(y, length, length - f));
    return {y[2 * f - 1], y[2 * f]};
  }
  static void setBin(T* y, size_t f, Z z) { y[2 * f - 1] = z.real(), y[2 * f] = z.imag(); }

  Z forwardTwiddled(Z x, Z w, bool eightWide) const {
    const T re = eightWide ? fma(-w.imag(), x.imag(), w.real() * x.real())
                           : fma(w.real(), x.real(), -rounded(w.imag(), x.imag()));
    return {re, fma(w.imag(), x.real(), w.real() * x.imag())};
  }
  static Z conjTwiddled(Z u, Z w) {
    return {fma(w.imag(), u.imag(), w.real() * u.real()), fma(w.real(), u.imag(), -rounded(w.imag(), u.real()))};
  }

  Spectrum joined(const Spectrum& src, size_t p, size_t stride) const {
    const size_t m = src.size() / p, h = p / 2;
    Spectrum dst(src.size());
    // Column 0 is the first pass of its radix, but a generic radix sums its total in four partial sums.
    Spectrum column;
    for (size_t r = 0; r < p; ++r) column.push_back(src[r * m]);
    Spectrum y = firstForward(column);
    if (p > 13 && h >= 4) {
      T partial[4] = {};
      for (size_t r = 1; r <= h / 4 * 4; ++r) partial[(r - 1) % 4] += column[r] + column[p - r];
      y[0] = column[0] + ((partial[0] + partial[2]) + (partial[1] + partial[3]));
      for (size_t r = h / 4 * 4 + 1; r <= h; ++r) y[0] += column[r] + column[p - r];
    }
    dst[0] = y[0];
    for (size_t k = 1; k <= h; ++k) dst[2 * k * m - 1] = y[2 * k - 1], dst[2 * k * m] = y[2 * k];
    for (size_t j = 1; 2 * j < m; ++j) {
      const size_t eightWide = p > 13 ? h / 8 * 8 : 0;
      std::vector<Z> t(p);
      t[0] = binOf(&src[0], m, j);
      for (size_t r = 1; r < p; ++r) {
        const Z x = binOf(&src[r * m], m, j), w = twiddle(j, r, stride);
        // Double precision rounds both products of some rows of radix 13 before it adds them.
        const bool unfused = sizeof(T) == 8 && p == 13 && r >= 5 && r <= 8;
        t[r] = unfused ? Z{w.real() * x.real() - w.imag() * x.imag(), w.imag() * x.real() + w.real() * x.imag()}
                       : forwardTwiddled(x, w, p - r <= eightWide);
      }
      std::vector<Z> a(h + 1), b(h + 1);
      for (size_t r = 1; r <= h; ++r) a[r] = t[r] + t[p - r], b[r] = t[r] - t[p - r];
      const auto put = [&](size_t k, Z even, Z odd) {  // Y_k = even - i odd, and the conjugate of even + i odd
        setBin(&dst[0], k * m + j, {even.real() + odd.imag(), even.imag() - odd.real()});
        if (k) setBin(&dst[0], k * m - j, {even.real() - odd.imag(), -(even.imag() + odd.real())});
      };
      if (p == 3 && sizeof(T) == 4) {
        // Single precision rounds the products of the negated sine, and forms the conjugate by subtraction.
        const Z even = fma(T(-0.5), a[1], t[0]), odd = rounded(b[1], -s<3>(1));
        put(0, t[0] + a[1], {});
        setBin(&dst[0], m + j, {even.real() - odd.imag(), even.imag() + odd.real()});
        setBin(&dst[0], m - j, {even.real() + odd.imag(), odd.real() - even.imag()});
        continue;
      }
      if (p == 3) {
        put(0, t[0] + a[1], {});
        put(1, fma(T(-0.5), a[1], t[0]), rounded(b[1], s<3>(1)));
        continue;
      }
      if (p <= 13) {
        Z total = a[1];
        for (size_t r = 2; r <= h; ++r) total += a[r];
        put(0, total + t[0], {});
        for (size_t k = 1; k <= h; ++k) {
          const Z even =
              chain(a, ledBy(signRule(p)[k - 1] - '0', h), [&](size_t r) { return unitRoot<T>(p, r * k).re; });
          put(k, even + t[0],
              chain(b, ledBy(signRule(p)[h + k] - '0', h), [&](size_t r) { return unitRoot<T>(p, r * k).im; }));
        }
        continue;
      }
      Z total = t[0];
      if (eightWide) {
        Z partial[8] = {};
        for (size_t r = 1; r <= eightWide; ++r) partial[(r - 1) % 8] += a[r];
        total += ((partial[0] + partial[4]) + (partial[2] + partial[6])) +
                 ((partial[1] + partial[5]) + (partial[3] + partial[7]));
      }
      for (size_t r = eightWide + 1; r <= h; ++r) total += a[r];
      put(0, total, {});
      for (size_t k = 1; k <= h; ++k) {
        // L and the sum M with the stored -sin, whose parts pair with the other parts of the differences.
        Z even = t[0], odd = 0;
        for (size_t r = 1; r <= h; ++r)
          even = fma(root(p, r * k).real(), a[r], even), odd = fma(root(p, r * k).imag(), b[r], odd);
        setBin(&dst[0], k * m + j, {even.real() - odd.imag(), even.imag() + odd.real()});
        // Double precision conjugates the other output; single precision subtracts for its imaginary part.
        setBin(&dst[0], k * m - j,
               {even.real() + odd.imag(), sizeof(T) == 4 ? odd.real() - even.imag() : -(even.imag() - odd.real())});
      }
    }
    return dst;
  }

  Spectrum splitUp(const Spectrum& src, size_t p, size_t stride) const {
    const size_t m = src.size() / p, h = p / 2;
    Spectrum dst(src.size());
    // Column 0 is the inverse first pass of its radix, but a generic radix sums x[0] left to right.
    Spectrum column = {src[0]};
    for (size_t k = 1; k <= h; ++k) column.push_back(src[2 * k * m - 1]), column.push_back(src[2 * k * m]);
    Spectrum x = firstInverse(column);
    if (p > 13) {
      x[0] = src[0];
      for (size_t k = 1; k <= h; ++k) x[0] += 2 * column[2 * k - 1];
    }
    for (size_t r = 0; r < p; ++r) dst[r * m] = x[r];
    for (size_t j = 1; 2 * j < m; ++j) {
      const Z x0 = binOf(&src[0], src.size(), j);
      std::vector<Z> e(h + 1), f(h + 1), u(p);
      for (size_t r = 1; r <= h; ++r) {
        const Z a = binOf(&src[0], src.size(), r * m + j), b = std::conj(binOf(&src[0], src.size(), r * m - j));
        e[r] = a + b, f[r] = a - b;
      }
      if (p == 3) {
        // Single precision rounds the products of the negated sine, double precision those of the sine: even + i odd.
        const bool negated = sizeof(T) == 4;
        const Z even = fma(T(-0.5), e[1], x0), odd = rounded(f[1], negated ? -s<3>(1) : s<3>(1));
        const Z plus = {even.real() - odd.imag(), even.imag() + odd.real()};
        const Z minus = {even.real() + odd.imag(), even.imag() - odd.real()};
        u[0] = e[1] + x0;
        u[1] = negated ? minus : plus, u[2] = negated ? plus : minus;
      } else if (p <= 13) {
        u[0] = e[1];
        for (size_t r = 2; r <= h; ++r) u[0] += e[r];
        u[0] += x0;
        for (size_t k = 1; k <= h; ++k) {
          const Z even =
              chain(e, ledBy(signRule(p)[k - 1] - '0', h), [&](size_t r) { return unitRoot<T>(p, r * k).re; }) + x0;
          const Z odd =
              chain(f, ledBy(signRule(p)[h + k] - '0', h), [&](size_t r) { return unitRoot<T>(p, r * k).im; });
          u[k] = {even.real() - odd.imag(), even.imag() + odd.real()};
          u[p - k] = {even.real() + odd.imag(), even.imag() - odd.real()};
        }
      } else {
        u[0] = x0;
        for (size_t r = 1; r <= h; ++r) u[0] += e[r];
        for (size_t k = 1; k <= h; ++k) {
          Z even = x0, odd = 0;
          for (size_t r = 1; r <= h; ++r)
            even = fma(root(p, r * k).real(), e[r], even), odd = fma(root(p, r * k).imag(), f[r], odd);
          u[k] = {even.real() + odd.imag(), even.imag() - odd.real()};
          u[p - k] = {even.real() - odd.imag(), even.imag() + odd.real()};
        }
      }
      setBin(&dst[0], j, u[0]);
      for (size_t k = 1; k < p; ++k) setBin(&dst[k * m], j, conjTwiddled(u[k], twiddle(j, k, stride)));
    }
    return dst;
  }

  std::vector<size_t> radices_;
  std::vector<Complex<T>> base_;
};

/// The short transforms of split data, from prime lengths by the prime-factor map, and 9 as 3 by 3 with twiddles.
/// Interleaved data take the same steps where their lengths are made of 3s, but for the twiddles of 9, unscaled.
template <class T>
class SplitSmallModel : Parts<T> {
 public:
  using Z = std::complex<T>;
  using Column = std::vector<Z>;

  SplitSmallModel(Direction direction, const T* scale, bool interleaved = false)
      : direction_(direction), scale_(scale), interleaved_(interleaved) {}

  Column transform(const Column& x) const {
    const size_t n = x.size();
    const size_t p = n % 7 == 0 ? 7 : n % 5 == 0 ? 5 : n % 3 == 0 ? 3 : n, q = n / p;
    if (q == 1) return prime(x, scale_);
    Column y(n);
    if (n == 9) {
      std::vector<Column> groups;
      for (size_t g = 0; g < 3; ++g) groups.push_back(prime({x[g], x[g + 3], x[g + 6]}, scale_));
      for (size_t a = 0; a < 3; ++a) {
        const Column z = prime({groups[0][a], rotated(groups[1][a], a), rotated(groups[2][a], 2 * a)}, nullptr);
        for (size_t b = 0; b < 3; ++b) y[a + 3 * b] = z[b];
      }
      return y;
    }
    std::vector<Column> groups(q);
    for (size_t g = 0; g < q; ++g) {
      for (size_t j = 0; j < p; ++j) groups[g].push_back(x[(p * g + q * j) % n]);
      groups[g] = prime(groups[g], scale_);
    }
    for (size_t a = 0; a < p; ++a) {
      Column z(q);
      const auto group = [&](size_t g) { return groups[g][a]; };
      if (q == 2) {
        z = {group(0) + group(1), group(0) - group(1)};
      } else if (q == 3) {
        z = prime({group(0), group(1), group(2)}, nullptr);
      } else {
        const Z e = group(0) + group(2), f = group(0) - group(2), g = group(1) + group(3),
                h = timesI(group(1) - group(3));
        z = {e + g, direction_ == Forward ? f - h : f + h, e - g, direction_ == Forward ? f + h : f - h};
      }
      for (size_t k = 0; k < n; ++k) {
        if (k % p == a) y[k] = z[k % q];
      }
    }
    return y;
  }

 private:
  using Parts<T>::timesI, Parts<T>::fma, Parts<T>::rounded;

  /// By exp(-+2 pi i e / 9): the plain product is u c in the real part, and u sin in the imaginary part but at e = 4.
  /// Interleaved data round the products of the sine alone.
  Z rotated(Z y, size_t e) const {
    if (e == 0) return y;
    const T c = unitRoot<T>(9, e).re, sine = unitRoot<T>(9, e).im, u = y.real(), v = y.imag();
    if (direction_ == Inverse) return {std::fma(u, c, -rounded(v, sine)), std::fma(v, c, u * sine)};
    if (interleaved_) return {std::fma(u, c, v * sine), std::fma(v, c, -rounded(u, sine))};
    return {std::fma(v, sine, u * c), e == 4 ? std::fma(-u, sine, v * c) : std::fma(v, c, -rounded(u, sine))};
  }

  /// The weighted sum whose first term is a plain product and whose others are fused, in this order.
  static Z chain(size_t p, const Column& terms, size_t k, const std::vector<size_t>& order, bool sines) {
    const auto weight = [&](size_t j) { return sines ? unitRoot<T>(p, j * k).im : unitRoot<T>(p, j * k).re; };
    Z sum = rounded(terms[order[0]], weight(order[0]));
    for (size_t i = 1; i < order.size(); ++i) sum = fma(terms[order[i]], weight(order[i]), sum);
    return sum;
  }

  Column prime(Column x, const T* scale) const {
    const size_t p = x.size(), h = p / 2;
    Column a(h + 1), b(h + 1);
    for (size_t j = 1; j <= h; ++j) a[j] = x[j] + x[p - j], b[j] = x[j] - x[p - j];
    if (scale) {
      x[0] *= *scale;
      for (size_t j = 1; j <= h; ++j) a[j] *= *scale, b[j] *= p > 3 ? *scale : 1;
    }
    Column y(p);
    const auto put = [&](size_t k, Z even, Z odd) {  // even - i odd forward
      y[direction_ == Forward ? k : p - k] = even - timesI(odd);
      y[direction_ == Forward ? p - k : k] = even + timesI(odd);
    };
    const auto parts = [](Z re, Z im) { return Z{re.real(), im.imag()}; };
    if (p == 3) {
      const T sine = unitRoot<T>(3, 1).im;
      y[0] = x[0] + a[1];
      put(1, fma(a[1], T(-0.5), x[0]), b[1] * (scale ? *scale * sine : sine));
    } else if (p == 5) {
      y[0] = scale ? a[2] + (a[1] + x[0]) : (a[1] + a[2]) + x[0];
      put(1, x[0] + chain(5, a, 1, {2, 1}, false), chain(5, b, 1, {2, 1}, true));
      put(2, x[0] + chain(5, a, 2, {1, 2}, false), chain(5, b, 2, {1, 2}, true));
    } else {
      const std::map<size_t, std::vector<std::vector<size_t>>> sineOrders = {
          {7, {{2, 1, 3}, {2, 3, 1}, {1, 2, 3}}},
          {11, {{1, 2, 3, 4, 5}, {2, 1, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}},
          {13,
           {{1, 2, 3, 4, 5, 6},
            {1, 2, 3, 4, 5, 6},
            {1, 2, 3, 4, 5, 6},
            {4, 1, 2, 3, 5, 6},
            {1, 2, 3, 4, 5, 6},
            {1, 2, 3, 4, 5, 6}}}};
      if (scale) {
        y[0] = p == 7    ? (a[1] + x[0]) + (a[2] + a[3])
               : p == 11 ? ((a[1] + x[0]) + (a[2] + a[3])) + (a[4] + a[5])
                         : ((a[4] + a[5]) + a[6]) + ((a[2] + a[3]) + (a[1] + x[0]));
      } else {
        y[0] = p == 7    ? (a[1] + a[2]) + (x[0] + a[3])
               : p == 11 ? parts(((a[1] + a[2]) + (a[3] + a[4])) + (a[5] + x[0]),
                                 (((a[1] + a[2]) + (a[3] + a[4])) + a[5]) + x[0])
                         : parts(((a[5] + a[6]) + x[0]) + ((a[3] + a[4]) + (a[1] + a[2])),
                                 ((a[5] + a[6]) + ((a[3] + a[4]) + (a[1] + a[2]))) + x[0]);
      }
      for (size_t k = 1; k <= h; ++k) {
        Z even = x[0];
        for (size_t j = 1; j <= h; ++j) even = fma(a[j], unitRoot<T>(p, j * k).re, even);
        put(k, even, chain(p, b, k, sineOrders.at(p)[k - 1], true));
      }
    }
    return y;
  }

  Direction direction_;
  const T* scale_;
  bool interleaved_;
};

/// In every mode. Interleaved data scale their outputs last, so their model scales the unscaled transform.
template <class T>
void expectSmallModelBits(Kind kind, std::initializer_list<size_t> lengths) {
  const bool interleaved = kind == Kind::Complex;
  for (size_t n : lengths) {
    // A short transform has few outputs, so it takes several inputs to meet each way of rounding.
    const auto x = noise<Complex<T>>(8 * n);
    for (ZepsNormFlag flag : {NormNone, NormBySqrtN}) {
      const Dft<T> engine(kind, n, flag);
      const T* scale = flag == NormNone ? nullptr : &engine.spec->scale;
      for (size_t start = 0; start < x.size(); start += n) {
        const std::vector<Complex<T>> part(&x[start], &x[start] + n);
        const auto model = [&](Direction direction) {
          const auto z = mapped([](Complex<T> v) { return std::complex(v.re, v.im); }, part);
          const auto y = SplitSmallModel<T>(direction, interleaved ? nullptr : scale, interleaved).transform(z);
          const T last = interleaved && scale ? *scale : 1;
          return mapped([&](std::complex<T> v) { return Complex<T>{v.real() * last, v.imag() * last}; }, y);
        };
        const auto transform = [&]<Direction direction>() {
          return interleaved ? engine.template interleaved<direction>(part) : engine.template split<direction>(part);
        };
        for (uint32_t rounding : everyRounding) {
          withRounding(rounding, [&] {
            EXPECT_TRUE(sameBits(transform.template operator()<Forward>(), model(Forward)))
                << n << ", flag " << flag << ", rounding " << rounding;
            EXPECT_TRUE(sameBits(transform.template operator()<Inverse>(), model(Inverse)))
                << n << ", flag " << flag << ", rounding " << rounding;
          });
        }
      }
    }
  }
}

/// In round-to-nearest, or with `everyRounding` in every mode: the direct transforms sum the terms of each output
/// k <= p / 2 in each mode, where the negated terms of p - k would round the other way upward and downward.
template <class T>
void expectRealModelBits(std::initializer_list<std::vector<size_t>> plans, bool inEveryRounding = false) {
  for (const auto& radices : plans) {
    const size_t n = std::reduce(radices.begin(), radices.end(), size_t{1}, std::multiplies{});
    const RealModel<T> model(radices, n);
    const Dft<T> engine(Kind::Real, n);
    if (radices.size() > 1) {
      ASSERT_EQ(planOf(*engine.spec), radices) << n;
    }
    const auto x = noise<T>(n);
    for (uint32_t rounding : std::span(everyRounding).first(inEveryRounding ? 4 : 1)) {
      withRounding(rounding, [&] {
        EXPECT_TRUE(sameBits(engine.template toPacked<Packing::Pack>(x), model.forward(x.data())))
            << n << ", rounding " << rounding << ", " << precision<T>;
        std::vector<T> y(n);
        model.inverse(x, y.data());
        EXPECT_TRUE(sameBits(engine.template fromPacked<Packing::Pack>(x), y))
            << n << ", rounding " << rounding << ", " << precision<T>;
      });
    }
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
                           {3, 4, 8}},
                          true, true);
  expectModelBits<float>(
      {{3}, {5}, {7}, {11}, {3, 3, 5}, {5, 5}, {5, 7, 7}, {3, 11, 11}, {7, 5, 2}, {11, 7, 2}, {5, 3, 8}}, true, true);
  expectModelBits<double>({{3, 13}, {3, 5, 13}, {7, 13}}, false, true);
  expectModelBits<float>({{3, 13}, {3, 5, 13}, {7, 13}}, false, true);
  // Radix 16 first, on 3, 5 and 7 columns. An even length runs its largest odd factor last: 240 takes 16, 3 and 5.
  expectModelBits<float>({{3, 16}, {5, 16}, {7, 16}, {5, 3, 16}}, true, true);
  expectModelBits<double>({{3, 16}, {5, 16}, {7, 16}, {5, 3, 16}}, false, true);
}

TEST(DftRounding, GenericRadicesAndDirectTransformsSumInTheirOrder) {
  expectModelBits<double>({{17}, {37}, {89}, {17, 19}, {19, 2}, {149, 17, 4}}, true, true);
  expectModelBits<float>({{17}, {37}, {47}, {17, 19}, {19, 2}, {149, 17, 4}}, true, true);
  expectModelBits<float>({{23, 8}, {17, 16}}, true, true);
  expectModelBits<double>({{23, 8}}, true, true);
  expectModelBits<double>({{17, 16}}, false, true);
}

TEST(DftRounding, RealPassesAndDirectTransformsSumInTheirOrder) {
  const auto plans = {std::vector<size_t>{17},
                      {19},
                      {37},
                      {47},
                      {3, 3, 3, 3},
                      {3, 3, 3, 5},
                      {3, 3, 3, 7},
                      {5, 7},
                      {5, 5, 11},
                      {7, 13},
                      {11, 13},
                      {13, 13},
                      {3, 17},
                      {3, 3, 19},
                      {3, 5, 7, 11, 13}};
  expectRealModelBits<float>(plans, true);
  expectRealModelBits<double>(plans, true);
  const auto generic = {std::vector<size_t>{17, 19}, {37, 41}, {17, 19, 23}};
  expectRealModelBits<float>(generic, true);
  expectRealModelBits<double>(generic, true);
  expectRealModelBits<double>({{89}}, true);
}

TEST(DftRounding, ShortTransformsRoundInTheirOrder) {
  expectSmallModelBits<float>(Kind::Split, {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15});
  expectSmallModelBits<double>(Kind::Split, {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15});
  expectSmallModelBits<float>(Kind::Complex, {3, 9, 12});
  expectSmallModelBits<double>(Kind::Complex, {3, 6, 9, 12});
}

/// The bins 7k of a single real transform of 49 points: radix 7 over the totals of its columns, each the first bin of
/// a first pass of radix 7, by the formulas of radix 7. Its sine sums add the rounded products of the differences with
/// the signed sines: upward and downward, the difference of the products with their magnitudes would round the other
/// way.
TEST(DftRounding, RealRadix7SumsItsSinesAsStated) {
  using T = float;
  // The roots are doubles rounded to float, taken before the rounding changes, which would change that rounding.
  std::array<T, 4> c, s;
  for (size_t k = 1; k <= 3; ++k) c[k] = unitRoot<T>(7, k).re, s[k] = unitRoot<T>(7, k).im;
  // X_0 and the parts of X_1 to X_3 of the reals x[0], x[stride], ..., x[6 stride].
  const auto radix7 = [&](const T* x, size_t stride) {
    const auto at = [&](size_t j) { return x[j * stride]; };
    std::array<T, 4> a, b;
    for (size_t j = 1; j <= 3; ++j) a[j] = at(j) + at(7 - j), b[j] = at(j) - at(7 - j);
    const auto product = [](T v, T w) { return rounded(v * w); };
    return std::array<T, 7>{(a[2] + a[1]) + (a[3] + at(0)),
                            std::fma(a[3], c[3], at(0) + (product(a[1], c[1]) + product(a[2], c[2]))),
                            std::fma(b[3], -s[3], product(b[1], -s[1]) + product(b[2], -s[2])),
                            std::fma(a[3], c[1], at(0) + (product(a[1], c[2]) + product(a[2], c[3]))),
                            std::fma(b[3], s[1], product(b[1], -s[2]) + product(b[2], s[3])),
                            std::fma(a[3], c[2], at(0) + std::fma(a[2], c[1], product(a[1], c[3]))),
                            std::fma(b[3], -s[2], product(b[2], s[1]) + product(b[1], -s[3]))};
  };
  const Dft<T> engine(Kind::Real, 49);
  // A product rounded the other way often vanishes in the sum that takes it, so there are several signals.
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    const auto x = noise<T>(49, seed);
    for (uint32_t rounding : everyRounding) {
      withRounding(rounding, [&] {
        std::array<T, 7> totals;
        for (size_t r = 0; r < 7; ++r) totals[r] = radix7(&x[r], 7)[0];
        const auto expected = radix7(totals.data(), 1);
        const auto y = engine.template toPacked<Packing::Pack>(x);
        const std::vector<T> bins = {y[0], y[13], y[14], y[27], y[28], y[41], y[42]};
        EXPECT_TRUE(sameBits(bins, std::vector<T>(expected.begin(), expected.end())))
            << "seed " << seed << ", rounding " << rounding;
      });
    }
  }
}

/// The short real kernels scale their inputs, but for the forward powers of two, which scale their first sums. Upward
/// and downward, a conjugate that negated an input before its product with the scale would round it the other way.
template <class T>
void expectShortRealKernelsToScaleTheirInputs() {
  for (int len = 3; len <= 16; ++len) {
    const Dft<T> plain(Kind::Real, len), scaled(Kind::Real, len, NormBySqrtN);
    const T scale = scaled.spec->scale;
    const auto x = noise<T>(len);
    for (uint32_t rounding : everyRounding) {
      withRounding(rounding, [&] {
        const auto timesScale = mapped([=](T v) { return v * scale; }, x);
        EXPECT_TRUE(sameBits(scaled.template fromPacked<Packing::Perm>(x),
                             plain.template fromPacked<Packing::Perm>(timesScale)))
            << len << ", rounding " << rounding;
        if (std::has_single_bit(unsigned(len))) return;
        EXPECT_TRUE(
            sameBits(scaled.template toPacked<Packing::Perm>(x), plain.template toPacked<Packing::Perm>(timesScale)))
            << len << ", rounding " << rounding;
      });
    }
  }
}

TEST(DftRounding, ShortRealKernelsScaleTheirInputsInEveryMode) {
  expectShortRealKernelsToScaleTheirInputs<float>();
  expectShortRealKernelsToScaleTheirInputs<double>();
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

/// The recombination of an even length, pair by pair, with F = Z[k], G = Z[m - k], d = Re F - Re G and
/// e = Im F + Im G. Forward, P = (t1, t2) = (B d + A e, B e - A d), X[k] = (Re G + t1, t2 - Im G) and
/// X[m - k] = (Re F - t1, t2 - Im F), with A = cos / 2 and B = 1/2 - sin / 2 from the base table, built in the nearest
/// mode as Init is. Floats round the products of A; doubles round B d and A d, that is t1 = e A + (B d) and
/// t2 = e B - (A d). Inverse, doubles form u = d w2 - (e w1) and v = d w1 + (e w2) from (w1, w2) = exp(-2 pi i k / n),
/// and 2 Z[k] = (p + u, q + v), 2 Z[m - k] = (p - u, v - q) with p = Re F + Re G and q = Im F - Im G. The middle bin
/// of an even m is conj(Z[m / 2]), doubled by the inverse.
template <class T, Direction direction>
void expectRecombination() {
  for (size_t m : {9, 10, 11, 12, 13, 14, 15, 16, 20, 24, 26, 30, 36, 52, 100, 130}) {
    const size_t n = 2 * m;
    std::vector<Complex<T>> base(n), table(dft::recombinationEntries<T>(n));
    dft::initTabDftBase<T>(n, base.data());
    dft::initTabDftRec<direction, T>(n, base.data(), table.data());
    std::vector<T> a(m), b(m);
    for (size_t k = 1; 2 * k <= m; ++k) a[k] = T(0.5) * base[k].re, b[k] = T(0.5 * double(base[k].im) + 0.5);
    const auto z = noise<Complex<T>>(m, int(m));
    for (uint32_t rounding : everyRounding) {
      std::vector<Complex<T>> y = z;
      std::vector<T> expected(n);
      withRounding(rounding, [&] {
        dft::recombine<direction, T>(asReals(y.data()), asReals(y.data()), m, table.data());
        for (size_t k = 1; 2 * k <= m; ++k) {
          const Complex<T> f = z[k], g = z[m - k];
          if (2 * k == m) {
            const T twice = direction == Forward ? 1 : 2;
            expected[2 * k] = twice * f.re, expected[2 * k + 1] = -twice * f.im;
            continue;
          }
          const T d = f.re - g.re, e = f.im + g.im;
          if (direction == Inverse) {
            const T w1 = base[k].re, w2 = base[k].im, p = f.re + g.re, q = f.im - g.im;
            const T u = std::fma(d, w2, -rounded(e * w1)), v = std::fma(d, w1, rounded(e * w2));
            expected[2 * k] = p + u, expected[2 * k + 1] = q + v;
            expected[2 * (m - k)] = p - u, expected[2 * (m - k) + 1] = v - q;
            continue;
          }
          const T t1 = sizeof(T) == 4 ? std::fma(b[k], d, rounded(a[k] * e)) : std::fma(e, a[k], rounded(b[k] * d));
          const T t2 = std::fma(b[k], e, -rounded(a[k] * d));
          expected[2 * k] = g.re + t1, expected[2 * k + 1] = t2 - g.im;
          expected[2 * (m - k)] = f.re - t1, expected[2 * (m - k) + 1] = t2 - f.im;
        }
      });
      EXPECT_TRUE(sameBits(std::vector<T>(asReals(y.data()) + 2, asReals(y.data()) + n),
                           std::vector<T>(expected.begin() + 2, expected.end())))
          << precision<T> << ", m " << m << ", rounding " << rounding << ", direction " << int(direction);
    }
  }
}

TEST(DftRounding, RealRecombinationRoundsItsStatedProducts) {
  expectRecombination<float, Forward>();
  expectRecombination<double, Forward>();
  expectRecombination<double, Inverse>();
}

}  // namespace
}  // namespace q3::test
