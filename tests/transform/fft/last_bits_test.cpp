// The results are defined to the last bit. These scalar models state the operations and the constants.
#include <optional>

#include "engine.hpp"
#include "support/exact_fft.hpp"
#include "support/fp_status.hpp"
#include "transform/fft/real_recombine.hpp"
#include "vmath/vmath.hpp"

namespace q3::test {
namespace {

using enum Direction;

template <class T>
struct Model {
  using Z = std::complex<T>;
  using Values = std::vector<Z>;
  static constexpr bool single = sizeof(T) == 4;
  static constexpr T nearestRootHalf = single ? 0.70710677f : 0.7071067811865476;

  /// sin(2 pi k / n) over a quarter of the circle.
  static std::vector<T> sines(size_t n) {
    std::vector<T> table(n / 4 + 1);
    for (size_t k = 0; k <= n / 4; ++k) {
      const T angle = T(double(std::min(k, n / 4 - k)) * (2 * std::numbers::pi / double(n)));
      if (n <= 1024) table[k] = T(-exactRoot(k, n).imag());
      else if (k <= n / 8) vmath::sin<T, vmath::Accuracy::high>(&angle, &table[k], 1);
      else vmath::cos<T, vmath::Accuracy::high>(&angle, &table[k], 1);
    }
    if (n == 64 && !single) table[2] = T(0.19509032201612825), table[3] = T(0.29028467725446233);
    return table;
  }

  std::vector<T> base;

  static Z turned(Z z) { return {z.imag(), -z.real()}; }

  /// z times -i forward, or i inverse.
  static Z quarterTurned(Z z, Direction direction) { return direction == Forward ? turned(z) : Z{-z.imag(), z.real()}; }

  Z root(size_t k, size_t n) const {
    const size_t quarter = base.size() - 1, steps = k * (4 * quarter / n);
    return steps > quarter ? turned(root(k - n / 4, n)) : Z(base[quarter - steps], -base[steps]);
  }

  static Values every(size_t step, size_t first, const Values& x) {
    Values picked;
    for (size_t i = first; i < x.size(); i += step) picked.push_back(x[i]);
    return picked;
  }

  static Values dft4(const Values& z, Direction direction = Forward) {
    const Z a = z[0] + z[2], b = z[0] - z[2], c = z[1] + z[3], d = quarterTurned(z[1] - z[3], direction);
    return {a + c, b + d, a - c, b - d};
  }

  /// One step of decimation in time: join(k, {sub(x[0], x[radix], ...)[k], ...}) gives bins k, k + n / radix, ...
  template <class Sub, class Join>
  static Values decimated(const Values& x, size_t radix, Sub sub, Join join) {
    const size_t span = x.size() / radix;
    std::vector<Values> parts;
    for (size_t m = 0; m < radix; ++m) parts.push_back(sub(every(radix, m, x)));
    Values y(x.size());
    for (size_t k = 0; k < span; ++k) {
      const Values bins = join(k, mapped([&](const Values& part) { return part[k]; }, parts));
      for (size_t m = 0; m < radix; ++m) y[k + m * span] = bins[m];
    }
    return y;
  }
};

/// How a kernel of 8 to 64 points multiplies by a twiddle factor c + i s, s the negated sine. The interleaved kernels
/// round the exchanged parts times (-s, s) and add that to z c in one fused step forward, or subtract it inverse. The
/// split kernels round b s and a s, then subtract b s from a c and add a s to b c forward, and the other way round
/// inverse. 8 interleaved floats take 1 and -i without products and add before they multiply by the odd eighths.
enum class Twiddles { Interleaved, Split, AddsFirst };

template <class T>
Twiddles twiddlesOf(Kind kind, int order) {
  if (kind == Kind::Split) return Twiddles::Split;
  return sizeof(T) == 4 && order == 3 ? Twiddles::AddsFirst : Twiddles::Interleaved;
}

/// For 8 to 64 points, the index of the kernel's scale in KernelModel::transform().
template <class T>
size_t scaleStage(Kind kind, int order) {
  constexpr bool single = sizeof(T) == 4;
  const std::string_view stages = kind == Kind::Complex ? (single ? "3300" : "0000") : (single ? "3322" : "3133");
  return size_t(stages[order - 3] - '0');
}

/// The kernels of 8 to 64 points.
template <class T>
struct KernelModel : Model<T> {
  using M = Model<T>;
  using typename M::Values, typename M::Z;

  static Values dft(Values z, T scale, Direction direction) {
    const size_t half = z.size() / 2;
    const auto turned = [=](Z v) { return M::quarterTurned(v, direction); };
    for (size_t i = 0; i < half; ++i)
      std::tie(z[i], z[i + half]) = std::pair((z[i] + z[i + half]) * scale, (z[i] - z[i + half]) * scale);
    if (half == 1) return z;
    if (half == 2) return {z[0] + z[1], z[2] + turned(z[3]), z[0] - z[1], z[2] - turned(z[3])};
    const Values even = M::dft4(z, direction);
    const Z p = z[5] * M::nearestRootHalf, r = z[7] * M::nearestRootHalf, u = p - r, v = p + r;
    const Z a = z[4] + u, b = turned(z[6] + v), c = z[4] - u, d = turned(z[6] - v);
    return {even[0], a + b, even[1], c - d, even[2], c + d, even[3], a - b};
  }

  /// The scales apply to the inputs, the first sums of either stage, and the outputs.
  Values transform(const Values& x, std::array<T, 4> scales, Twiddles twiddles, Direction direction = Forward) const {
    const size_t n = x.size();
    const auto times = [](const Values& v, T scale) { return mapped([=](Z z) { return z * scale; }, v); };
    const auto turned = [=](Z v) { return M::quarterTurned(v, direction); };
    const T sign = direction == Forward ? 1 : -1;
    const auto join = [&](size_t k, Values z) {
      for (size_t m = 1; m < z.size(); ++m) {
        const Z w = this->root(m * k, n), v = z[m];
        if (twiddles == Twiddles::Split) {
          const T products[] = {rounded(v.imag() * w.imag()), rounded(v.real() * w.imag())};
          z[m] = {std::fma(v.real(), w.real(), -sign * products[0]), std::fma(v.imag(), w.real(), sign * products[1])};
        } else {
          const T sin = rounded(-w.imag()), cross[] = {rounded(v.imag() * sin), rounded(v.real() * w.imag())};
          z[m] = {std::fma(v.real(), w.real(), sign * cross[0]), std::fma(v.imag(), w.real(), sign * cross[1])};
        }
        if (twiddles == Twiddles::AddsFirst && k % 2 == 0) z[m] = k ? turned(v) : v;
        if (twiddles == Twiddles::AddsFirst && k == 1) z[m] = (v + turned(v)) * M::nearestRootHalf;
        if (twiddles == Twiddles::AddsFirst && k == 3) z[m] = (v - turned(v)) * -M::nearestRootHalf;
      }
      return times(dft(z, scales[2], direction), scales[3]);
    };
    return M::decimated(
        times(x, scales[0]), std::min<size_t>(n / 4, 8), [&](Values z) { return dft(z, scales[1], direction); }, join);
  }
};

/// The real kernels of 4 to 16 points. The even bins are the transform of half the length; the odd ones a complex
/// transform of a quarter of it, turned by the roots of the whole.
template <class T>
struct RealKernelModel : Model<T> {
  using M = Model<T>;
  using typename M::Values, typename M::Z;

  /// The transform of 1, 2 or 4 complex values.
  static Values dft(Values z, Direction direction) {
    if (z.size() == 1) return z;
    if (z.size() == 2) return {z[0] + z[1], z[0] - z[1]};
    return M::dft4(z, direction);
  }

  /// (a + i b) times gain (c + i s), the direction's kth root: the real part adds the rounded product of b and |s| to
  /// a c forward, where s < 0, and subtracts it inverse; the imaginary part adds the rounded a s to b c.
  Z rotated(Z z, size_t k, size_t n, T gain, Direction direction) const {
    const Z w = this->root(k, n);
    const T cos = gain * w.real(), sin = rounded(direction == Forward ? gain * w.imag() : -gain * w.imag());
    if (k == 0) return z * cos;
    const T magnitude = rounded(std::abs(sin)), cross = rounded(z.imag() * magnitude);
    return {std::fma(z.real(), cos, direction == Forward ? cross : -cross),
            std::fma(z.imag(), cos, rounded(z.real() * sin))};
  }

  /// Perm from n reals, their first sums and differences times the scale.
  std::vector<T> forward(const std::vector<T>& x, T scale = 1) const {
    const size_t n = x.size(), half = n / 2, quarter = n / 4;
    if (n == 1) return {x[0] * scale};
    if (n == 2) return {(x[0] + x[1]) * scale, (x[0] - x[1]) * scale};
    std::vector<T> sums(half);
    Values z(quarter);
    for (size_t j = 0; j < half; ++j) sums[j] = rounded((x[j] + x[j + half]) * scale);
    // The odd part is d[j] - i d[j + n/4], its imaginary part formed by the subtraction the other way round.
    for (size_t j = 0; j < quarter; ++j) {
      const Z d{rounded((x[j] - x[j + half]) * scale), rounded((x[j + quarter + half] - x[j + quarter]) * scale)};
      z[j] = rotated(d, j, n, 1, Forward);
    }
    const Values odd = dft(z, Forward);
    const std::vector<T> even = forward(sums);
    std::vector<T> perm(n);
    for (size_t i = 0; i < half; ++i) perm[2 * i - i % 2] = even[i];
    for (size_t k = 0; k < quarter; ++k) {
      const size_t bin = 4 * k + 1, stored = bin < half ? bin : n - bin;
      perm[2 * stored] = odd[k].real(), perm[2 * stored + 1] = bin < half ? odd[k].imag() : -odd[k].imag();
    }
    return perm;
  }

  /// n reals from Perm, times the scale, which multiplies every input.
  std::vector<T> inverse(std::vector<T> perm, T scale = 1) const {
    for (T& value : perm) value = rounded(value * scale);
    const size_t n = perm.size(), half = n / 2, quarter = n / 4;
    if (n <= 2) return forward(perm);
    std::vector<T> evenBins(half);
    for (size_t i = 0; i < half; ++i) evenBins[i] = perm[2 * i - i % 2];
    Values bins(quarter);
    for (size_t k = 0; k < quarter; ++k) {
      const size_t bin = 4 * k + 1, stored = bin < half ? bin : n - bin;
      bins[k] = {perm[2 * stored], bin < half ? perm[2 * stored + 1] : -perm[2 * stored + 1]};
    }
    const std::vector<T> even = inverse(evenBins);
    const Values odd = dft(bins, Inverse);
    std::vector<T> x(n);
    for (size_t j = 0; j < quarter; ++j) {
      const Z d = rotated(odd[j], j, n, 2, Inverse);
      x[j] = even[j] + d.real(), x[j + half] = even[j] - d.real();
      x[j + quarter] = even[j + quarter] - d.imag(), x[j + quarter + half] = even[j + quarter] + d.imag();
    }
    return x;
  }
};

/// The transforms from 128 points on.
template <class T>
struct PassModel : Model<T> {
  using M = Model<T>;
  using typename M::Values, typename M::Z;

  /// v w forward, v conj(w) inverse: the products of Re w are rounded, those of Im w fused.
  static Z product(Z v, Z w, Direction direction = Forward) {
    const T s = direction == Forward ? w.imag() : -w.imag();
    return {std::fma(-s, v.imag(), w.real() * v.real()), std::fma(s, v.real(), w.real() * v.imag())};
  }

  /// The radix-8 butterfly multiplies each part of the odd inputs by the constant for an eighth of a turn, or by its
  /// negative for three eighths, before it adds and subtracts them.
  static Values dft(const Values& z, Direction direction) {
    if (z.size() == 4) return M::dft4(z, direction);
    const T rootHalf = M::single ? 0.70710683f : 0.7071067811865475, negative = rounded(-rootHalf);
    const Values e = M::dft4(M::every(2, 0, z), direction), o = M::dft4(M::every(2, 1, z), direction);
    const Z p = o[1] * rootHalf, q{rounded(o[3].real() * negative), rounded(o[3].imag() * negative)};
    const bool forward = direction == Forward;
    const Z o1 = forward ? Z{p.real() + p.imag(), p.imag() - p.real()} : Z{p.real() - p.imag(), p.imag() + p.real()};
    const Z o3 = forward ? Z{q.real() - q.imag(), q.real() + q.imag()} : Z{q.real() + q.imag(), q.imag() - q.real()};
    const Z o2 = M::quarterTurned(o[2], direction);
    return {e[0] + o[0], e[1] + o1, e[2] + o2, e[3] + o3, e[0] - o[0], e[1] - o1, e[2] - o2, e[3] - o3};
  }

  /// `plan` has a letter for each pass: its radix, S for the scaling of a leaf, or L for the last pass of a level.
  Values transform(const Values& x, std::string_view plan, T scale, Direction direction = Forward) const {
    const size_t n = x.size();
    const auto sub = [&](const Values& part) {
      return transform(part, plan.substr(0, plan.size() - 1), scale, direction);
    };
    if (plan.size() == 1) return dft(x, direction);
    if (plan.back() == 'S') return mapped([=](Z z) { return z * scale; }, sub(x));
    if (plan.back() == 'L') {
      return M::decimated(x, 4, sub, [&](size_t k, Values z) { return lastOfLevel(z, k, n, direction); });
    }
    return M::decimated(x, plan.back() - '0', sub, [&](size_t k, Values z) {
      for (size_t m = 1; m < z.size(); ++m) z[m] = product(z[m], this->root(m * k, n), direction);
      return dft(z, direction);
    });
  }

  Values lastOfLevel(const Values& x, size_t k, size_t n, Direction direction) const {
    Z v = this->root(k % (n / 8), n), z = this->root(2 * (k % (n / 8)), n);
    if (k >= n / 8) v = (v + M::turned(v)) * M::nearestRootHalf, z = M::turned(z);
    const Z y1 = product(x[2], z, direction), y3 = product(x[3], z, direction), a = x[0] + y1, q = x[0] - y1;
    const Z f = product(x[1] + y3, v, direction), g = M::quarterTurned(product(x[1] - y3, v, direction), direction);
    return {a + f, q + g, a - f, q - g};
  }
};

template <class T>
class FftLastBits : public testing::Test {
 protected:
  using Values = std::vector<std::complex<T>>;

  /// model(x) is the forward transform. On noise, the inverse rounds as its conjugate does. On zeros, whose signs
  /// that symmetry does not keep, the forward transform alone is compared, on `zeroVectors` inputs.
  template <class Forward, class Inverse, class Expected>
  static void expectBits(size_t n, Forward forward, Inverse inverse, Expected model, int zeroVectors) {
    const auto expectForward = [&](const std::vector<Complex<T>>& x) {
      const auto y = model(mapped([](Complex<T> z) { return std::complex(z.re, z.im); }, x));
      EXPECT_TRUE(sameBits(forward(x), mapped([](auto z) { return Complex<T>{z.real(), z.imag()}; }, y)));
      return y;
    };
    for (int seed = 0; seed < zeroVectors; ++seed) expectForward(zerosAndOnes(n, seed));
    if (zeroVectors) return;
    const auto x = noise<Complex<T>>(n);
    const auto y = expectForward(x);
    const auto conjugates = mapped([](Complex<T> z) { return Complex<T>{z.re, -z.im}; }, x);
    EXPECT_TRUE(sameBits(inverse(conjugates), mapped([](auto z) { return Complex<T>{z.real(), -z.imag()}; }, y)));
  }

  /// Zeros of either sign, or mostly -0 with a few ones, so that the sign of each product of a zero shows in the
  /// results. At 4096 points the first is a single 1 whose bin 1368 is (1, -0).
  static std::vector<Complex<T>> zerosAndOnes(size_t n, int seed) {
    constexpr T z = -T{0};
    const std::vector<T> palettes[] = {{z, 0}, {z, z, z, z, z, z, 0, 0, 1, -1, z, z, z, z, z, z}};
    const auto& parts = palettes[seed % 2];
    auto x = drawn<Complex<T>>(n, seed, [&](auto& engine) { return parts[engine() % parts.size()]; });
    if (n == 4096 && seed == 0) {
      std::fill(x.begin(), x.end(), Complex<T>{z, z});
      x[512].re = 1;
    }
    return x;
  }

  template <class Expected>
  static void expectBits(const Engine<T>& engine, Kind kind, Expected model, int zeroVectors = 0) {
    const bool split = kind == Kind::Split;
    expectBits(
        engine.length,
        [&](auto& x) { return split ? engine.template split<Forward>(x) : engine.template interleaved<Forward>(x); },
        [&](auto& x) { return split ? engine.template split<Inverse>(x) : engine.template interleaved<Inverse>(x); },
        model, zeroVectors);
  }
};
TYPED_TEST_SUITE(FftLastBits, Precisions);

TYPED_TEST(FftLastBits, FixedKernelsUseTheirConstantsAndScaleAtTheirStage) {
  using T = TypeParam;
  const KernelModel<T> model{{Model<T>::sines(64)}};
  for (Kind kind : {Kind::Complex, Kind::Split}) {
    for (int order = 3; order <= 6; ++order) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", order " << order);
      const Engine<T> engine(kind, order, NormBySqrtN);
      std::array<T, 4> scales = {1, 1, 1, 1};
      scales[scaleStage<T>(kind, order)] = engine.spec->scale = T(0.3);
      this->expectBits(engine, kind,
                       [&](const auto& x) { return model.transform(x, scales, twiddlesOf<T>(kind, order)); });
    }
  }
}

/// Upward and downward, a negation moved into a product rounds it the other way; these kernels negate no product.
TYPED_TEST(FftLastBits, FixedKernelsRoundAsStatedInEveryMode) {
  using T = TypeParam;
  const KernelModel<T> complexModel{{Model<T>::sines(64)}};
  const RealKernelModel<T> realModel{{Model<T>::sines(64)}};
  const auto toStd = [](const std::vector<Complex<T>>& x) {
    return mapped([](Complex<T> z) { return std::complex(z.re, z.im); }, x);
  };
  const auto fromStd = [](const std::vector<std::complex<T>>& x) {
    return mapped([](std::complex<T> z) { return Complex<T>{z.real(), z.imag()}; }, x);
  };
  for (ZepsNormFlag flag : {NormNone, NormBySqrtN}) {
    for (int order = 3; order <= 6; ++order) {
      for (Kind kind : {Kind::Complex, Kind::Split}) {
        SCOPED_TRACE(testing::Message() << "flag " << flag << ", order " << order << ", kind " << int(kind));
        const Engine<T> engine(kind, order, flag);
        std::array<T, 4> scales = {1, 1, 1, 1};
        if (flag == NormBySqrtN) scales[scaleStage<T>(kind, order)] = engine.spec->scale = T(0.3);
        const auto x = noise<Complex<T>>(engine.length);
        const auto transformed = [&](Direction direction) {
          const bool split = kind == Kind::Split;
          if (direction == Forward)
            return split ? engine.template split<Forward>(x) : engine.template interleaved<Forward>(x);
          return split ? engine.template split<Inverse>(x) : engine.template interleaved<Inverse>(x);
        };
        for (uint32_t rounding : everyRounding) {
          withRounding(rounding, [&] {
            for (Direction direction : {Forward, Inverse}) {
              EXPECT_TRUE(
                  sameBits(transformed(direction),
                           fromStd(complexModel.transform(toStd(x), scales, twiddlesOf<T>(kind, order), direction))))
                  << "rounding " << rounding << ", direction " << int(direction);
            }
          });
        }
      }
    }
    for (int order = 2; order <= 4; ++order) {
      SCOPED_TRACE(testing::Message() << "flag " << flag << ", real order " << order);
      const Engine<T> real(Kind::Real, order, flag);
      T realScale = 1;
      if (flag == NormBySqrtN) realScale = real.spec->scale = T(0.3);
      const auto reals = noise<T>(real.length);
      for (uint32_t rounding : everyRounding) {
        withRounding(rounding, [&] {
          EXPECT_TRUE(sameBits(real.template toPacked<Packing::Perm>(reals), realModel.forward(reals, realScale)))
              << "rounding " << rounding;
          EXPECT_TRUE(sameBits(real.template fromPacked<Packing::Perm>(reals), realModel.inverse(reals, realScale)))
              << "rounding " << rounding;
        });
      }
    }
  }
}

TYPED_TEST(FftLastBits, PassesFollowTheirPlan) {
  using T = TypeParam;
  const std::vector<std::string_view> fromOrder7[] = {
      {"448S", "4444S", "4484S", "4488S", "44844S", "444444S", "448444S", "4444444S", "4484444S", "44444444S",
       "44844444S", "444444444S", "4484444S4L"},
      {"844S", "884S", "888S", "8844S", "48444S", "444444S", "48884S", "4444444S", "488484S", "44444444S", "4884844S",
       "4444444S4L", "488484S4L"}};
  int order = 7;
  for (std::string_view plan : fromOrder7[sizeof(T) == 8]) {
    SCOPED_TRACE(order);
    const Kind kind = order % 3 ? Kind::Complex : Kind::Split;
    const Engine<T> engine(kind, order++, NormBySqrtN);
    const PassModel<T> model{{Model<T>::sines(engine.length)}};
    const T scale = T(1 / std::sqrt(double(engine.length)));
    this->expectBits(engine, kind, [&](const auto& x) { return model.transform(x, plan, scale); });
  }
}

/// The radix-8 butterflies round each part of three eighths of a turn as the product with the negative constant, so
/// upward and downward their bits, and in every mode the signs of their zeros, are those of that product. The cases
/// cover the first pass of radix 8, the passes of both layouts and those in the blocks of a large transform.
TYPED_TEST(FftLastBits, RadixEightRotationsRoundAsStatedInEveryMode) {
  using T = TypeParam;
  using Values = std::vector<std::complex<T>>;
  struct Case {
    int order;
    Kind kind;
    std::string_view plan;
  };
  const std::vector<Case> cases =
      sizeof(T) == 8
          ? std::vector<Case>{{9, Kind::Complex, "888S"}, {13, Kind::Split, "48884S"}, {19, Kind::Complex, "488484S4L"}}
          : std::vector<Case>{{7, Kind::Complex, "448S"}, {10, Kind::Split, "4488S"}, {19, Kind::Split, "4484444S4L"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    const Engine<T> engine(c.kind, c.order, NormBySqrtN);
    const PassModel<T> model{{Model<T>::sines(engine.length)}};
    const T scale = T(1 / std::sqrt(double(engine.length)));
    const auto transformed = [&](const std::vector<Complex<T>>& x, Direction direction) {
      if (c.kind == Kind::Split) {
        return direction == Forward ? engine.template split<Forward>(x) : engine.template split<Inverse>(x);
      }
      return direction == Forward ? engine.template interleaved<Forward>(x) : engine.template interleaved<Inverse>(x);
    };
    for (const auto& x : {noise<Complex<T>>(engine.length), this->zerosAndOnes(engine.length, 1)}) {
      const Values z = mapped([](Complex<T> v) { return std::complex(v.re, v.im); }, x);
      for (uint32_t rounding : everyRounding) {
        for (Direction direction : {Forward, Inverse}) {
          withRounding(rounding, [&] {
            const auto expected = mapped(
                [](std::complex<T> v) {
                  return Complex<T>{v.real(), v.imag()};
                },
                model.transform(z, c.plan, scale, direction));
            EXPECT_TRUE(sameBits(transformed(x, direction), expected))
                << "rounding " << rounding << ", direction " << int(direction);
          });
        }
      }
    }
  }
}

/// The example of a single 1 among -0: bin 192 of 512 is (+0, 1), where the product with a positive constant would
/// give it -0. Downward, 0.3 alone at x[1] gives bin 192 the stated rounding of 0.3 times the negative constant.
TEST(FftLastBits, RadixEightRotationsOfSingleValues) {
  const Engine<double> engine(Kind::Complex, 9);
  std::vector<Complex<double>> x(512, Complex<double>{-0.0, -0.0});
  x[2].re = 1;
  const auto y = engine.interleaved<Forward>(x);
  EXPECT_TRUE(sameBits(std::vector{y[192]}, std::vector{Complex<double>{0.0, 1.0}}));
  std::fill(x.begin(), x.end(), Complex<double>{0, 0});
  x[1].re = 0.3;
  withRounding(mxcsr::downward, [&] { EXPECT_EQ(engine.interleaved<Forward>(x)[192].re, -0.21213203435596426); });
}

TYPED_TEST(FftLastBits, QuarterTurnIsPlusZeroMinusIOnEveryRoad) {
  using T = TypeParam;
  const KernelModel<T> kernels{{Model<T>::sines(64)}};
  for (Kind kind : {Kind::Complex, Kind::Split}) {
    for (int order = 3; order <= 6; ++order) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", order " << order);
      this->expectBits(
          Engine<T>(kind, order), kind,
          [&](const auto& x) {
            return kernels.transform(x, {1, 1, 1, 1}, twiddlesOf<T>(kind, order));
          },
          40);
    }
  }
  // Plans of radix 4 alone, whose butterflies fix the signs of zeros, a large transform of one level among them.
  const std::string_view plans[][3] = {{"4444", "444444", "44444444"}, {"444444", "4444444", "4444444S4L"}};
  const int orders[][3] = {{8, 12, 16}, {12, 14, 18}};
  for (size_t i = 0; i < 3; ++i) {
    const int order = orders[sizeof(T) == 8][i];
    for (Kind kind : {Kind::Complex, Kind::Split}) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", order " << order);
      const Engine<T> engine(kind, order);
      const PassModel<T> model{{Model<T>::sines(engine.length)}};
      this->expectBits(
          engine, kind, [&](const auto& x) { return model.transform(x, plans[sizeof(T) == 8][i], 1); },
          i == 2 ? 2 : 20);
    }
  }
}

/// The forward recombination of a real transform, pair by pair, with Init and the call in one mode: with F = Z[k],
/// G = Z[m - k], d = Re F - Re G and e = Im F + Im G, P = (B d + A e, B e - A d) with the products of A rounded,
/// X[k] = (Re G + Re P, Im P - Im G) and X[m - k] = (Re F - Re P, Im P - Im F); the middle bin is conj Z[m / 2].
/// A = cos / 2 and B = 1/2 - sin / 2, rounded once in the mode of Init, come from the base table: the fixed one of
/// 1024 points up to that length, above it one whose angles Init rounds in its mode. Past the orders of one table they
/// come from w = c f in the mode of the call, the product of a coarse and a fine root (cos, -sin), in which the
/// products of the coarse root's sine are rounded.
TYPED_TEST(FftLastBits, ForwardRecombinationRoundsInTheModesOfInitAndOfTheCall) {
  using T = TypeParam;
  for (int order : {5, 6, 7, 8, 9, 10, 11, 13, sizeof(T) == 8 ? 17 : 19}) {
    SCOPED_TRACE(order);
    const size_t n = size_t{1} << order, m = n / 2, fine = fft::fineRoots<T>;
    // Above 1024 points Init computes the angles of the base table in its mode.
    std::vector<T> sines;
    const size_t quarter = std::max<size_t>(n, 1024) / 4, step = quarter / (n / 4);
    const auto root = [&](size_t k) { return Complex<T>{sines[quarter - k * step], -sines[k * step]}; };
    // (A, B) from w.
    const auto halves = [](Complex<T> w) {
      return Complex<T>{std::fma(w.re, T(0.5), T(-0.0)), std::fma(w.im, T(0.5), T(0.5))};
    };
    const auto z = noise<Complex<T>>(m, order);
    for (uint32_t rounding : everyRounding) {
      std::optional<Engine<T>> engine;
      std::vector<Complex<T>> y = z;
      std::vector<T> expected(n);
      withRounding(rounding, [&] {
        engine.emplace(Kind::Real, order);
        sines = Model<T>::sines(quarter * 4);
        fft::recombine<Forward>(asReals(y.data()), asReals(y.data()), m, engine->spec->realRecTwiddles);
        for (size_t k = 1; 2 * k <= m; ++k) {
          const Complex<T> f = z[k], g = z[m - k];
          if (2 * k == m) {
            expected[2 * k] = f.re, expected[2 * k + 1] = -f.im;
            continue;
          }
          Complex<T> ab = halves(root(k));
          if (fft::hasTwoLevels<T>(n)) {
            const Complex<T> u = root((k - 1) % fine + 1), c = root((k - 1) / fine * fine);
            ab = halves({std::fma(u.re, c.re, -rounded(u.im * c.im)), std::fma(u.im, c.re, rounded(u.re * c.im))});
          }
          const T a = ab.re, b = ab.im, d = f.re - g.re, e = f.im + g.im;
          const T pRe = std::fma(b, d, rounded(a * e)), pIm = std::fma(b, e, -rounded(a * d));
          expected[2 * k] = g.re + pRe, expected[2 * k + 1] = pIm - g.im;
          expected[2 * (m - k)] = f.re - pRe, expected[2 * (m - k) + 1] = pIm - f.im;
        }
      });
      EXPECT_TRUE(sameBits(std::vector<T>(asReals(y.data()) + 2, asReals(y.data()) + n),
                           std::vector<T>(expected.begin() + 2, expected.end())))
          << "rounding " << rounding;
    }
  }
}

}  // namespace
}  // namespace q3::test
