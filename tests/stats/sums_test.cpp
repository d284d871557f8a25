/*
 * Tests sums, means, standard deviations, windowed sums and dot products in two main ways. Small
 * integers, whose sums are exact, show lost or repeated elements; models that add in a fixed lane
 * order show another order in the last bits. atEveryAddress runs both kinds of check over many
 * lengths and offsets. The dot-product models compute in Ordered reals, and expectOrderOfNaNs
 * plants pairs of NaNs to see which operand comes first. It relies on the global mootCase, cleared
 * before a model runs and read right after.
 */
#include <array>
#include <bit>
#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// Small integers, whose sums and products are exact in any order. A lost or repeated element shows at once.
template <class T>
std::vector<T> smallIntegers(size_t len, uint64_t seed = 1) {
  return drawn<T>(len, seed, [](auto& engine) { return int(engine() % 19) - 9; });
}

/// Values of many magnitudes, so that another order of additions shows in the last bits.
template <class T>
std::vector<T> spread(size_t len, uint64_t seed = 1) {
  return drawn<T>(
      len, seed, [](auto& engine) { return std::ldexp(double(int64_t(engine())) * 0x1p-63, int(engine() % 24) - 12); });
}

/// Calls body(values, array) for lengths around every block size, at every offset within a vector.
template <class T>
void atEveryAddress(auto body, std::vector<T> data(size_t, uint64_t) = smallIntegers<T>) {
  // 8200 and 17000 run past one and two blocks of 8192, where the single-precision models start
  // new lanes. The short lengths leave different combinations of smaller pieces, such as 47 = 32 +
  // 8 + 4 + 2 + 1.
  for (int len : {2, 3, 5, 7, 8, 15, 18, 31, 47, 63, 100, 8200, 17000}) {
    const auto values = data(len, 1);
    for (int offset : {-1, 0, 1, 4, 8, 12, 16, 20, 24, 28}) {
      SCOPED_TRACE(testing::Message() << len << " elements at " << offset);
      // The array is a temporary that lives until body returns, so body must not keep the pointer.
      body(exact(values), GuardedArray<T>(values, {offset}), len);
    }
  }
}

template <class T, class... Hint>
void expectSumAndMean(ZepsStatus sum(const T*, int, T*, Hint...), ZepsStatus mean(const T*, int, T*, Hint...),
                      Hint... hint) {
  atEveryAddress<T>([&](const auto& x, const T* src, int len) {
    const auto expected = std::reduce(x.begin(), x.end());
    T result;
    ASSERT_EQ(sum(src, len, &result, hint...), StatusOk);
    EXPECT_EQ(exact(result), expected);
    mean(src, len, &result, hint...);
    // The mean may be off by two epsilons of its own size, so a sum of 0 demands a mean of exactly
    // 0.
    EXPECT_LE(std::abs(exact(result) - expected / (long double)len),
              2 * std::numeric_limits<Real<T>>::epsilon() * std::abs(expected) / len);
  });
}

long double deviationOf(const std::vector<long double>& x) {
  const long double mean = std::reduce(x.begin(), x.end()) / x.size();
  long double squares = 0;
  for (long double v : x) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / (x.size() - 1));
}

template <class A, class B, class Out, class... Scale>
void expectDot(ZepsStatus dot(const A*, const B*, int, Out*, Scale...)) {
  atEveryAddress<A>([&](const auto& x, const A* src, int len) {
    const auto y = smallIntegers<B>(len, 2);
    Out result;
    // Scale{} passes 0 as the scale factor to the forms that take one; for the others the pack is
    // empty.
    ASSERT_EQ(dot(src, GuardedArray<B>(y), len, &result, Scale{}...), StatusOk);
    const auto products = mapped([](auto a, B b) { return a * exact(b); }, x, y);
    EXPECT_EQ(exact(result), std::reduce(products.begin(), products.end()));
  });
}

// Literal models of the stated orders of additions, which are those of an aligned array at every address.

using Lanes = std::array<double, 4>;
using Floats = std::array<float, 8>;

template <class L>
L plus(L a, const L& b) {
  for (size_t k = 0; k < a.size(); ++k) a[k] += b[k];
  return a;
}

/// The next count values into the lowest lanes.
template <class L>
L next(auto value, size_t& i, size_t count) {
  L lanes = {};
  for (size_t k = 0; k < count; ++k) lanes[k] = value(i++);
  return lanes;
}

/// Four lanes of whole groups, (L0 + L2) + (L1 + L3), then the rest in order.
double plainModel(auto value, size_t n) {
  Lanes lanes = {};
  size_t i = 0;
  while (i + 4 <= n) lanes = plus(lanes, next<Lanes>(value, i, 4));
  double sum = (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
  while (i < n) sum += value(i++);
  return sum;
}

/// The double scheme: four chains of vectors of four, then pieces of 8, 4, 2 and 1.
Lanes doubleModel(Lanes v, auto value, size_t n) {
  // The starting value v enters one chain only: chains[0] if there are whole sixteens, otherwise
  // x. In a second chain it would be counted twice.
  Lanes chains[4] = {v}, x = v, y = {};
  size_t i = 0;
  if (n >= 16) {
    for (size_t k = 0; k < n / 16 * 4; ++k) chains[k % 4] = plus(chains[k % 4], next<Lanes>(value, i, 4));
    x = plus(chains[0], chains[2]), y = plus(chains[1], chains[3]);
  }
  // The low bits of n name the pieces that are left. For n = 47, two rounds take 32 elements and
  // the rest is 8 + 4 + 2 + 1; the first four of the 8 go to x, the others to y.
  if (n & 8) x = plus(x, next<Lanes>(value, i, 4)), y = plus(y, next<Lanes>(value, i, 4));
  v = plus(x, y);
  for (size_t piece : {4, 2, 1})
    if (n & piece) v = plus(v, next<Lanes>(value, i, piece));
  return v;
}

/// The float scheme: blocks of 8192 in single precision, each added to d in double.
Lanes floatModel(Lanes d, auto value, size_t n) {
  for (size_t i = 0; i < n;) {
    // The single-precision lanes start from zero in each block, so rounding errors do not carry
    // over in them. 8200 elements are a block of 8192, taken in rounds of 32, and one of 8, taken
    // as a single piece.
    const size_t r = std::min<size_t>(8192, n - i);
    Floats chains[4] = {}, x = {}, y = {};
    if (r >= 32) {
      for (size_t k = 0; k < r / 32 * 4; ++k) chains[k % 4] = plus(chains[k % 4], next<Floats>(value, i, 8));
      x = plus(chains[0], chains[2]), y = plus(chains[1], chains[3]);
    }
    if (r & 16) x = plus(x, next<Floats>(value, i, 8)), y = plus(y, next<Floats>(value, i, 8));
    Floats f = plus(x, y);
    for (size_t piece : {8, 4, 2, 1})
      if (r & piece) f = plus(f, next<Floats>(value, i, piece));
    // The two halves of the eight lanes are widened and added to each other first, then to d.
    // fusedMomentsModel adds them to its total one after the other, which can round differently.
    for (size_t k = 0; k < 4; ++k) d[k] += double(f[k]) + double(f[k + 4]);
  }
  return d;
}

template <std::floating_point T>
double sumModel(const T* src, size_t len, bool fast) {
  const auto value = [=](size_t i) { return read(src + i); };
  // Real floats have two orders: the accurate one adds widened elements in plainModel, the fast
  // one uses floatModel. Doubles have one order, and fast is ignored for them.
  if (std::same_as<T, float> && !fast) return plainModel(value, len);
  const Lanes d = std::same_as<T, float> ? floatModel({}, value, len) : doubleModel({}, value, len);
  return (d[0] + d[1]) + (d[2] + d[3]);
}

template <ComplexElement Z>
std::array<double, 2> sumModel(const Z* src, size_t len, bool fast) {
  using R = Real<Z>;
  const R* flat = asReals(src);
  const auto value = [=](size_t i) { return read(flat + i); };
  // Real and imaginary parts alternate, so even lanes gather the real parts and odd lanes the
  // imaginary ones; the reduction must pair 0 with 2 and 1 with 3. Accurate complex floats take
  // the double scheme here, not plainModel as real floats do.
  const Lanes v = std::same_as<R, float> && fast ? floatModel({}, value, 2 * len) : doubleModel({}, value, 2 * len);
  return {v[0] + v[2], v[1] + v[3]};
}

struct Moments {
  double sum, squares;
};

/// Two pairs of two lanes.
Moments momentsModel(const double* src, size_t n) {
  const auto x = [=](size_t i) { return read(src + i); };
  double sa[2] = {}, sb[2] = {}, qa[2] = {}, qb[2] = {};
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    for (size_t k = 0; k < 2; ++k) {
      sa[k] += x(i + k), sb[k] += x(i + 2 + k), sa[k] += x(i + 4 + k), sb[k] += x(i + 6 + k);
      // Two squares are added to each other before they reach a lane, while the sums take their
      // elements one at a time. The group of four after the loop adds its squares singly, to qa
      // and qb.
      qa[k] += x(i + k) * x(i + k) + x(i + 2 + k) * x(i + 2 + k);
      qb[k] += x(i + 4 + k) * x(i + 4 + k) + x(i + 6 + k) * x(i + 6 + k);
    }
  }
  if (n - i >= 4) {
    for (size_t k = 0; k < 2; ++k) {
      sa[k] += x(i + k), sb[k] += x(i + 2 + k), qa[k] += x(i + k) * x(i + k), qb[k] += x(i + 2 + k) * x(i + 2 + k);
    }
    i += 4;
  }
  for (size_t piece : {2, 1}) {
    if (n - i < piece) continue;
    for (size_t k = 0; k < piece; ++k) sa[k] += x(i + k), qa[k] += x(i + k) * x(i + k);
    i += piece;
  }
  return {(sa[0] + sb[0]) + (sa[1] + sb[1]), (qa[0] + qb[0]) + (qa[1] + qb[1])};
}

/// The same lanes over widened floats, with the second pair folded into the first after the groups of four.
Moments momentsModel(const float* src, size_t n) {
  const auto x = [=](size_t i) { return double(read(src + i)); };
  double sa[2] = {}, sb[2] = {}, qa[2] = {}, qb[2] = {};
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    for (size_t k = 0; k < 2; ++k) {
      sa[k] += x(i + k), sb[k] += x(i + 2 + k), qa[k] += x(i + k) * x(i + k), qb[k] += x(i + 2 + k) * x(i + 2 + k);
    }
  }
  // The fold has to come before the tail: the last one to three elements are added to the combined
  // lanes, whereas the double form adds them to sa and qa alone and folds at the end.
  for (size_t k = 0; k < 2; ++k) sa[k] += sb[k], qa[k] += qb[k];
  for (size_t piece : {2, 1}) {
    if (n - i < piece) continue;
    for (size_t k = 0; k < piece; ++k) sa[k] += x(i + k), qa[k] += x(i + k) * x(i + k);
    i += piece;
  }
  return {sa[0] + sa[1], qa[0] + qa[1]};
}

/// The deviation of floats alone, with fused squares: three chains of vectors of four in double, or of eight in
/// single precision per block of 8192.
Moments fusedMomentsModel(const float* src, size_t n, bool fast) {
  const auto x = [=](size_t i) { return read(src + i); };
  const size_t lanes = fast ? 8 : 4;
  Lanes s = {}, q = {};
  size_t i = 0;
  // S is the type of the lane, float in the fast form and double otherwise, and the fused square
  // is rounded in that type. In single precision the square of 1e20 becomes infinite.
  const auto addFused = [](auto& sum, auto& square, float e) {
    using S = std::remove_reference_t<decltype(sum)>;
    sum += S(e), square = std::fma(S(e), S(e), square);
  };
  // Vectors 0 and 2 of each group of four go to the first chain, 1 to the second and 3 to the third.
  const auto chains = [&](auto* sums, auto* squares, size_t groups) {
    // i is shared by chains and pieces: chains leaves it at the first element of the remainder,
    // where pieces goes on, so the two must run in this order.
    for (size_t g = 0; g < groups; ++g, i += 4 * lanes) {
      for (size_t v : {0, 2, 1, 3}) {
        const size_t c = v == 3 ? 2 : v == 1;
        for (size_t l = 0; l < lanes; ++l) addFused(sums[c][l], squares[c][l], x(i + v * lanes + l));
      }
    }
  };
  // Two vectors, one, and then pieces of falling powers of two in the lowest lanes.
  const auto pieces = [&](auto& sums, auto& squares, size_t r) {
    // Starts at two vectors, whose elements wrap round the lanes, and halves down to 1. The caller
    // must keep r below 4 * lanes, since higher bits are not looked at. In the fast form, 31 is
    // taken as 16 + 8 + 4 + 2 + 1.
    for (size_t piece = 2 * lanes; piece; piece /= 2) {
      if (r & piece)
        for (size_t l = 0; l < piece; ++l) addFused(sums[l % lanes], squares[l % lanes], x(i++));
    }
  };
  if (!fast) {
    Lanes sums[3] = {s}, squares[3] = {q};
    chains(sums, squares, (n - i) / 16);
    for (size_t l = 0; l < 4; ++l) {
      s[l] = (sums[0][l] + sums[1][l]) + sums[2][l], q[l] = (squares[0][l] + squares[1][l]) + squares[2][l];
    }
    pieces(s, q, n - i);
  } else {
    while (i < n) {
      const size_t r = std::min<size_t>(8192, n - i);
      Floats sums[3] = {}, squares[3] = {}, fs, fq;
      chains(sums, squares, r / 32);
      for (size_t l = 0; l < 8; ++l) {
        fs[l] = (sums[0][l] + sums[1][l]) + sums[2][l], fq[l] = (squares[0][l] + squares[1][l]) + squares[2][l];
      }
      pieces(fs, fq, r % 32);
      // The lower half of the block's lanes is added to the running total before the upper half,
      // in double. Adding the halves to each other first could change the last bit.
      for (size_t l = 0; l < 4; ++l) s[l] = (s[l] + fs[l]) + fs[l + 4], q[l] = (q[l] + fq[l]) + fq[l + 4];
    }
  }
  return {(s[0] + s[1]) + (s[2] + s[3]), (q[0] + q[1]) + (q[2] + q[3])};
}

// The dot-product models compute in Ordered reals, so that their sums keep the stated operand order even where a
// compiler would swap them: where both operands are NaN, the first one's payload is the result.

bool mootCase = false;

/// A real whose sum, difference, product and fused step return their first NaN operand, as the processor's do. Two
/// NaNs that meet in a product or a fused step, whose order nothing states, make the case moot.
template <std::floating_point R>
struct Ordered {
  R v = 0;

  Ordered() = default;
  Ordered(R value) : v(value) {}

  // Scans the operands from left to right and returns the first NaN unchanged; rounded runs only
  // if there is none. With two NaNs and an unstated order it still returns one, but raises
  // mootCase so that the caller can drop the comparison.
  static Ordered firstNaN(std::initializer_list<Ordered> operands, bool stated, auto rounded) {
    const auto nans = std::count_if(operands.begin(), operands.end(), [](Ordered x) { return std::isnan(x.v); });
    if (nans > 1 && !stated) mootCase = true;
    for (Ordered x : operands)
      if (std::isnan(x.v)) return x;
    return rounded();
  }
  friend Ordered operator+(Ordered a, Ordered b) {
    return firstNaN({a, b}, true, [=] { return Ordered(a.v + b.v); });
  }
  friend Ordered operator-(Ordered a, Ordered b) {
    return firstNaN({a, b}, true, [=] { return Ordered(a.v - b.v); });
  }
  friend Ordered operator*(Ordered a, Ordered b) {
    return firstNaN({a, b}, false, [=] { return Ordered(a.v * b.v); });
  }
  // The accumulator is the first operand, so a NaN already in the sum wins over a new one. Written
  // as b + a, this would change the expected payload.
  friend Ordered& operator+=(Ordered& a, Ordered b) { return a = a + b; }
  friend Ordered fma(Ordered a, Ordered b, Ordered c) {
    return firstNaN({a, b, c}, false, [=] { return Ordered(std::fma(a.v, b.v, c.v)); });
  }
  /// c - a * b, rounded once. Where a or b is NaN, nothing states whether the negation reaches its sign.
  friend Ordered fnma(Ordered a, Ordered b, Ordered c) {
    if (std::isnan(a.v) || std::isnan(b.v)) mootCase = true;
    return firstNaN({a, b, c}, false, [=] { return Ordered(std::fma(-a.v, b.v, c.v)); });
  }
};

using Float = Ordered<float>;
using Double = Ordered<double>;

/// A float widened exactly, NaN payloads included.
Double wide(float x) { return double(x); }

/// Products of single precision into eight lanes, reduced as (s0 + s4) + (s2 + s6) + ..., then the rest.
float dotModel(const float* a, const float* b, size_t len) {
  Float s[8] = {};
  size_t i = 0;
  for (; i < len / 8 * 8; ++i) s[i % 8] = fma(read(a + i), read(b + i), s[i % 8]);
  // Of 29 elements, 24 go through the lanes, and the last five are fused one by one onto the
  // reduced sum, not into a lane.
  Float r = ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
  for (; i < len; ++i) r = fma(read(a + i), read(b + i), r);
  return r.v;
}

/// Complex products of float or double, in 8 or 4 lanes for each part. A real a has no imaginary part.
template <class A, class Z>
Z dotModel(const A* a, const Z* b, size_t len) {
  using R = Ordered<Real<Z>>;
  constexpr size_t lanes = 32 / sizeof(Real<Z>);
  // True only for complex doubles times complex doubles, whose tail rounds the second products
  // before adding them. In the lanes and in the other tails both steps are fused.
  const bool wideTail = lanes == 4 && ComplexElement<A>;
  R re[lanes] = {}, im[lanes] = {};
  const auto step = [&](R& sr, R& si, size_t i, bool rounded) {
    const A x = read(a + i);
    const Z y = read(b + i);
    if constexpr (ComplexElement<A>) {
      // Each part takes two steps, first with y.re and then with y.im. For (1 + 2i)(3 + 4i), sr
      // gets 3 and then -8, which makes -5, and si gets 6 and then 4, which makes 10.
      sr = fma(x.re, y.re, sr), si = fma(x.im, y.re, si);
      if (rounded) sr = sr - R(x.im) * y.im, si = si + R(x.re) * y.im;
      else sr = fnma(x.im, y.im, sr), si = fma(x.re, y.im, si);
    } else {
      sr = fma(x, y.re, sr), si = fma(x, y.im, si);
    }
  };
  size_t i = 0;
  for (; i < len / lanes * lanes; ++i) step(re[i % lanes], im[i % lanes], i, false);
  const auto reduced = [](const R* s) {
    if constexpr (lanes == 8) return ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
    else return (s[0] + s[2]) + (s[1] + s[3]);
  };
  R sumRe = reduced(re), sumIm = reduced(im);
  for (; i < len; ++i) step(sumRe, sumIm, i, wideTail);
  return {sumRe.v, sumIm.v};
}

/// Sixteen lanes of fused products over whole blocks of 8, the rest into lane 0.
double dotModel(const double* a, const double* b, size_t len) {
  Double s[16] = {};
  size_t i = 0;
  // Blocks of eight alternate between lanes 0 to 7 and 8 to 15: with 24 elements, the third block
  // returns to the first eight lanes.
  for (; i < len / 8 * 8; ++i) s[i % 16] = fma(read(a + i), read(b + i), s[i % 16]);
  for (; i < len; ++i) s[0] = fma(read(a + i), read(b + i), s[0]);
  Double t[4];
  // The higher lanes stand first, so of two NaNs in s[12 + l] and s[l] the former comes out.
  // Swapping the operands of a sum would leave ordinary results alone but change what
  // expectOrderOfNaNs expects.
  for (size_t l = 0; l < 4; ++l) t[l] = s[12 + l] + (s[8 + l] + (s[4 + l] + s[l]));
  return ((t[0] + t[1]) + (t[2] + t[3])).v;
}

/// Exact products of floats in double: eight lanes, four more, and the last ones summed apart into lane 4.
double wideDotModel(const float* a, const float* b, size_t len) {
  Double d[8] = {}, t = 0;
  size_t i = 0;
  const auto p = [&](size_t k) { return wide(read(a + k)) * wide(read(b + k)); };
  // For 15 elements, eight fill the lanes, four more go into lanes 0 to 3, and the last three are
  // added up in t. The products are exact, as two significands of 24 bits need at most 48.
  for (; i < len / 8 * 8 + (len % 8 >= 4 ? 4 : 0); ++i) d[i % 8] += p(i);
  for (; i < len; ++i) t += p(i);
  d[4] += t;
  return (((d[0] + d[4]) + (d[1] + d[5])) + ((d[2] + d[6]) + (d[3] + d[7]))).v;
}

ZepsComplex64f wideDotModel(const ZepsComplex32f* a, const ZepsComplex32f* b, size_t len) {
  // The four kinds of partial product are summed apart and combined at the end, so the real part
  // needs a single subtraction, made on the totals.
  Double rr = 0, ri = 0, ir = 0, ii = 0;
  for (size_t i = 0; i < len; ++i) {
    const ZepsComplex32f x = read(a + i), y = read(b + i);
    rr += wide(x.re) * wide(y.re), ri += wide(x.re) * wide(y.im);
    ir += wide(x.im) * wide(y.re), ii += wide(x.im) * wide(y.im);
  }
  return {(rr - ii).v, (ri + ir).v};
}

/// Two complex sums, P and Q, taking turns over blocks of four, and the rest into Q.
ZepsComplex64f wideDotModel(const float* a, const ZepsComplex32f* b, size_t len) {
  Double re[2] = {}, im[2] = {};
  const auto add = [&](int sum, size_t i) {
    re[sum] += wide(read(a + i)) * wide(read(b + i).re), im[sum] += wide(read(a + i)) * wide(read(b + i).im);
  };
  size_t i = 0;
  for (; i + 4 <= len; i += 4) add(0, i), add(1, i + 1), add(0, i + 2), add(1, i + 3);
  for (; i < len; ++i) add(1, i);
  return {(re[0] + re[1]).v, (im[0] + im[1]).v};
}

/// Compares a dot product with its model, at every address of the first source.
template <class A, class B, class Out>
void expectDotModel(ZepsStatus dot(const A*, const B*, int, Out*), Out model(const A*, const B*, size_t)) {
  // The types of dot fix A, B and Out, so a test can pass the overloaded name dotModel or
  // wideDotModel and get the overload that matches.
  atEveryAddress<A>(
      [&](const auto&, const A* src, int len) {
        const GuardedArray<B> y(spread<B>(len, 2));
        Out result;
        ASSERT_EQ(dot(src, y, len, &result), StatusOk);
        EXPECT_TRUE(sameBits(std::vector{result}, std::vector{model(src, y, len)}));
      },
      spread<A>);
}

/// A NaN with a payload of its own, of either sign.
template <std::floating_point R>
R nanWith(int payload) {
  using Bits = std::conditional_t<sizeof(R) == 4, uint32_t, uint64_t>;
  const Bits quiet = std::bit_cast<Bits>(std::numeric_limits<R>::quiet_NaN()), sign = Bits{1} << (8 * sizeof(R) - 1);
  // Odd payloads give a positive NaN and even ones a negative: for float, 1 becomes 0x7FC00001 and
  // 2 becomes 0xFFC00002. Sign and payload tell which of the two came through.
  return std::bit_cast<R>(Bits(quiet | payload | (payload % 2 ? 0 : sign)));
}

/// Puts two NaNs of their own payloads into every pair of parts of the sources, at several addresses, and compares
/// with the model wherever the stated order decides which comes out.
template <class A, class B, class Out>
void expectOrderOfNaNs(ZepsStatus dot(const A*, const B*, int, Out*), Out model(const A*, const B*, size_t)) {
  using RA = Real<A>;
  using RB = Real<B>;
  for (int len : {4, 5, 6, 7, 8, 9, 16, 17}) {
    for (int offset : {0, 4, 8, 12, 20}) {
      const GuardedArray<A> x(len, {offset});
      const GuardedArray<B> y(len, {offset});
      // A part is one real number, and a complex element has two. Four elements on each side, both
      // complex, make 16 parts and 16 * 15 = 240 ordered choices for the two NaNs.
      const size_t partsOfA = len * sizeof(A) / sizeof(RA), parts = partsOfA + len * sizeof(B) / sizeof(RB);
      const auto put = [&](size_t part, auto value) {
        if (part < partsOfA) std::memcpy(reinterpret_cast<char*>(x.data()) + part * sizeof(RA), &value, sizeof(RA));
        else std::memcpy(reinterpret_cast<char*>(y.data()) + (part - partsOfA) * sizeof(RB), &value, sizeof(RB));
      };
      const auto nan = [&](size_t part, int payload) {
        if (part < partsOfA) put(part, nanWith<RA>(payload));
        else put(part, nanWith<RB>(payload));
      };
      for (size_t first = 0; first < parts; ++first) {
        for (size_t second = 0; second < parts; ++second) {
          if (first == second) continue;
          // Everything goes back to 1 before a new pair is planted, which removes the NaNs of the
          // previous round.
          for (size_t part = 0; part < parts; ++part) part < partsOfA ? put(part, RA(1)) : put(part, RB(1));
          nan(first, 1), nan(second, 2);
          mootCase = false;
          const Out expected = model(x, y, len);
          // The model has to run before this test, since its arithmetic is what finds out that the
          // order is unstated.
          if (mootCase) continue;
          Out result;
          dot(x, y, len, &result);
          if (!sameBits(std::vector{result}, std::vector{expected})) {
            ADD_FAILURE() << len << " elements at " << offset << ", NaNs in parts " << first << " and " << second
                          << ": " << sameBits(std::vector{result}, std::vector{expected}).message();
            return;
          }
        }
      }
    }
  }
}

/// The model's order of additions on ordinary data, and that of their operands, which decides which of two NaNs
/// comes out.
template <class A, class B, class Out>
void expectStatedOrder(ZepsStatus dot(const A*, const B*, int, Out*), Out model(const A*, const B*, size_t)) {
  expectDotModel(dot, model);
  expectOrderOfNaNs(dot, model);
}
}  // namespace

TEST(Sum, TakesEveryElementOnce) {
  for (int hint : {HintFast, HintAccurate}) {
    expectSumAndMean(zepsSum_32f, zepsMean_32f, hint);
    expectSumAndMean(zepsSum_32fc, zepsMean_32fc, hint);
  }
  expectSumAndMean(zepsSum_64f, zepsMean_64f);
  expectSumAndMean(zepsSum_64fc, zepsMean_64fc);
}

TEST(Sum, KeepsItsOrderOfAdditions) {
  // Two rounds of 16, and then pieces of 8, 4, 2 and 1, wherever the source lies.
  const auto x = noise<double>(47);
  // Spells out the order for 47 elements by hand, independently of doubleModel: 32 to 39 are split
  // between the two pairs of chains, 40 to 43 follow, 44 and 45 go to lanes 0 and 1, and 46 to
  // lane 0.
  double chain[4][4] = {}, lane[4];
  for (int i = 0; i < 32; ++i) chain[i / 4 % 4][i % 4] += x[i];
  for (int k = 0; k < 4; ++k)
    lane[k] = (((chain[0][k] + chain[2][k]) + x[32 + k]) + ((chain[1][k] + chain[3][k]) + x[36 + k])) + x[40 + k];
  const double expected = (((lane[0] + x[44]) + x[46]) + (lane[1] + x[45])) + (lane[2] + lane[3]);
  for (Placement at : placements) {
    double sum;
    zepsSum_64f(GuardedArray<double>(x, at), 47, &sum);
    EXPECT_EQ(sum, expected) << at.offset;
  }
}

TEST(Sum, GivesEveryAddressTheBitsOfAnAlignedArray) {
  // Cancellation that the first lanes' roundings decide.
  std::vector<float> floats(203, 1);
  // Exactly, both sums would be 200.7. A float near 1e8 moves in steps of 8 and a double near 1e17
  // in steps of 16, so ones that meet these values are lost or rounded to a whole step. In the
  // stated order 182.7 and 192 are left.
  floats[0] = 1e8, floats[1] = 0.7f, floats[2] = -1e8;
  std::vector<double> doubles(203, 1);
  doubles[0] = 1e17, doubles[1] = 0.7, doubles[2] = -1e17;
  const std::vector<float> huge = {1e20f, 3e20f};
  for (Placement at : placements) {
    float sum, deviation;
    double wide;
    zepsSum_32f(GuardedArray<float>(floats, at), 203, &sum, HintFast);
    EXPECT_EQ(sum, 182.7f) << at.offset;
    zepsSum_64f(GuardedArray<double>(doubles, at), 203, &wide);
    EXPECT_EQ(wide, 192) << at.offset;
    // The fast squares overflow in single precision.
    zepsStdDev_32f(GuardedArray<float>(huge, at), 2, &deviation, HintFast);
    EXPECT_EQ(deviation, INFINITY) << at.offset;
  }
}

TEST(Sum, EveryFormKeepsItsOrderAtEveryAddress) {
  for (ZepsHint hint : {HintFast, HintAccurate}) {
    atEveryAddress<float>(
        [=](const auto&, const float* src, int len) {
          float sum, mean;
          zepsSum_32f(src, len, &sum, hint), zepsMean_32f(src, len, &mean, hint);
          const float expected = sumModel(src, len, hint == HintFast);
          EXPECT_EQ(sum, expected);
          // The mean is made from the sum after its rounding to float. The complex form below
          // instead scales the unrounded double sum by 1.0 / len, and the two ways can differ in
          // the last bit.
          EXPECT_EQ(mean, float(double(expected) / len));
        },
        spread<float>);
    atEveryAddress<ZepsComplex32f>(
        [=](const auto&, const ZepsComplex32f* src, int len) {
          ZepsComplex32f sum, mean;
          zepsSum_32fc(src, len, &sum, hint), zepsMean_32fc(src, len, &mean, hint);
          const auto [re, im] = sumModel(src, len, hint == HintFast);
          EXPECT_TRUE(sum.re == float(re) && sum.im == float(im));
          EXPECT_TRUE(mean.re == float(re * (1.0 / len)) && mean.im == float(im * (1.0 / len)));
        },
        spread<ZepsComplex32f>);
  }
  atEveryAddress<double>(
      [](const auto&, const double* src, int len) {
        double sum, mean;
        zepsSum_64f(src, len, &sum), zepsMean_64f(src, len, &mean);
        EXPECT_EQ(sum, sumModel(src, len, false));
        // A division here, but a multiplication by the rounded reciprocal in the complex form; the
        // two do not always round alike.
        EXPECT_EQ(mean, sum / len);
      },
      spread<double>);
  atEveryAddress<ZepsComplex64f>(
      [](const auto&, const ZepsComplex64f* src, int len) {
        ZepsComplex64f sum, mean;
        zepsSum_64fc(src, len, &sum), zepsMean_64fc(src, len, &mean);
        const auto [re, im] = sumModel(src, len, false);
        EXPECT_TRUE(sum.re == re && sum.im == im);
        EXPECT_TRUE(mean.re == re * (1.0 / len) && mean.im == im * (1.0 / len));
      },
      spread<ZepsComplex64f>);
}

TEST(StdDev, EveryFormKeepsItsOrderAtEveryAddress) {
  const auto deviation = [](Moments m, double n) {
    // With S the sum and Q the sum of squares, this is the root of (n Q - S^2) / (n (n - 1)). For
    // 1, 2, 3 it is (3 * 14 - 36) / 6 = 1. Rounding can push a difference near 0 below it, and max
    // keeps the root from becoming NaN.
    return std::sqrt(std::max(m.squares * n - m.sum * m.sum, 0.0) / (n * (n - 1)));
  };
  atEveryAddress<double>(
      [&](const auto&, const double* src, int len) {
        double mean, alone, withMean;
        zepsStdDev_64f(src, len, &alone), zepsMeanStdDev_64f(src, len, &mean, &withMean);
        const Moments m = momentsModel(src, len);
        EXPECT_TRUE(alone == deviation(m, len) && withMean == alone && mean == m.sum / len);
      },
      spread<double>);
  atEveryAddress<float>(
      [&](const auto&, const float* src, int len) {
        float mean, withMean, alone;
        zepsMeanStdDev_32f(src, len, &mean, &withMean, HintFast);
        const Moments m = momentsModel(src, len);
        EXPECT_TRUE(withMean == float(deviation(m, len)) && mean == float(m.sum / len));
        for (ZepsHint hint : {HintFast, HintAccurate}) {
          zepsStdDev_32f(src, len, &alone, hint);
          const auto [sum, squares] = fusedMomentsModel(src, len, hint == HintFast);
          // The deviation without the mean has its own formula for floats: n Q - S^2 is fused,
          // numerator and denominator are each rounded to float, and division and root are done in
          // single precision. The form with the mean stays in double until its final rounding.
          const double n = len, numerator = std::fma(n, squares, -(sum * sum));
          EXPECT_EQ(alone, std::sqrt(float(std::max(numerator, 0.0)) / float(n * (n - 1)))) << hint;
        }
      },
      spread<float>);
}

TEST(Sum, IntegersAreExactAndScaled) {
  for (int len : {1, 17, 140000}) {
    // 140000 times INT_MIN is about -3.0e14, so the totals need 64 bits.
    for (const auto& x : {extremesAndNoise<int32_t>(len), std::vector(len, INT_MIN), std::vector(len, INT_MAX)}) {
      const auto halves = mapped([](int32_t v) { return int16_t(v >> 16); }, x);
      // ~v is -v - 1, so the imaginary parts add up to -halfTotal - len, which the last check
      // uses.
      const auto pairs = mapped([](int16_t v) { return ZepsComplex16s{v, int16_t(~v)}; }, halves);
      const int64_t total = std::reduce(x.begin(), x.end(), 0L, [](int64_t a, int64_t b) { return a + b; });
      const int64_t halfTotal = std::accumulate(halves.begin(), halves.end(), 0L);
      for (int factor : {INT_MIN, -3, 0, 2, 18, 40, INT_MAX}) {
        int32_t sum;
        int16_t narrow;
        ZepsComplex32s parts;
        zepsSum_32s_Sfs(x.data(), len, &sum, factor);
        EXPECT_EQ(sum, exactScaled<int32_t>(total, factor));
        zepsSum_16s_Sfs(halves.data(), len, &narrow, factor);
        EXPECT_EQ(narrow, exactScaled<int16_t>(halfTotal, factor));
        zepsSum_16sc32sc_Sfs(pairs.data(), len, &parts, factor);
        EXPECT_EQ(parts.re, exactScaled<int32_t>(halfTotal, factor));
        EXPECT_EQ(parts.im, exactScaled<int32_t>(-halfTotal - len, factor));
      }
    }
  }
}

TEST(Mean, RoundsIntegers) {
  // The mean is divided by 2^factor, so a negative factor multiplies. Ties differ: 2.5 from {1, 4}
  // with factor 0 becomes 2, but 2.5 from {10, 10} with factor 2 becomes 3. INT_MIN saturates, yet
  // a zero sum stays 0. In the last case the sum is 2^31, past int32_t, and doubled and divided by
  // 3 it gives 1431655765.
  const struct {
    std::vector<int32_t> x;
    int factor, mean;
  } cases[] = {{{1, 2}, 0, 2},
               {{1, 4}, 0, 2},
               {{-1, -2}, 0, -2},
               {{6, 6}, 2, 2},
               {{10, 10}, 2, 3},
               {{3, 4}, 40, 0},
               {{1, 2}, INT_MIN, INT_MAX},
               {{1, -1}, INT_MIN, 0},
               {{1, 0, 0}, -32, 1431655765},
               {{INT_MAX, 1, 0}, -1, 1431655765}};
  for (const auto& [x, factor, expected] : cases) {
    int32_t mean;
    zepsMean_32s_Sfs(x.data(), x.size(), &mean, factor);
    EXPECT_EQ(mean, expected) << factor;
  }
  const ZepsComplex16s z[] = {{3, -1}, {4, 1}};
  ZepsComplex16s mean;
  zepsMean_16sc_Sfs(z, 2, &mean, -2000);
  EXPECT_TRUE(mean.re == 32767 && mean.im == 0);
}

TEST(StdDev, MatchesTheTwoPassDefinition) {
  atEveryAddress<float>([](const auto& x, const float* src, int len) {
    float fast, accurate, mean, withMean;
    zepsStdDev_32f(src, len, &fast, HintFast), zepsStdDev_32f(src, len, &accurate, HintAccurate);
    zepsMeanStdDev_32f(src, len, &mean, &withMean, 0);
    for (float deviation : {fast, accurate, withMean}) EXPECT_LE(ulpError(deviation, deviationOf(x)), 2);
    EXPECT_EQ(mean, float(std::reduce(x.begin(), x.end()) / len));
  });
  atEveryAddress<double>([](const auto& x, const double* src, int len) {
    double deviation;
    zepsStdDev_64f(src, len, &deviation);
    EXPECT_NEAR(deviation, deviationOf(x), 1e-14);
  });
  atEveryAddress<int16_t>([](const auto& x, const int16_t* src, int len) {
    int32_t mean, deviation;
    // A factor of -10 multiplies by 1024, which keeps ten bits of fraction in the integer results.
    zepsMeanStdDev_16s32s_Sfs(src, len, &mean, &deviation, -10);
    EXPECT_EQ(deviation, std::llrint(1024 * deviationOf(x)));
    EXPECT_EQ(mean, std::llrint(1024 * std::reduce(x.begin(), x.end()) / len));
  });
}

TEST(StdDev, SurvivesExtremeData) {
  float deviation;
  // Squares of values near 1e-30 are about 1e-60, far below the range of float but well within
  // that of double, so single-precision squares would vanish here.
  for (double spread : {1e17, 1e-21, 1e-30}) {
    const auto x = uniform<float>(1000, -spread, spread);
    zepsStdDev_32f(x.data(), 1000, &deviation, HintAccurate);
    EXPECT_LE(ulpError(deviation, deviationOf(exact(x))), 1) << spread;
  }
  // An infinity is not an error: the status is StatusOk and the deviation NaN. A length of 1 is
  // refused, as the divisor n - 1 would be 0.
  const float infinite[] = {1, INFINITY, 2};
  EXPECT_EQ(zepsStdDev_32f(infinite, 3, &deviation, HintFast), StatusOk);
  EXPECT_TRUE(std::isnan(deviation));
  EXPECT_EQ(zepsStdDev_32f(infinite, 1, &deviation, HintFast), StatusBadLength);
  // Both the length and the mean pointer are invalid here, and the null pointer is the one to be
  // reported.
  EXPECT_EQ(zepsMeanStdDev_32f(infinite, INT_MIN, nullptr, &deviation, 0), StatusNullPointer);
}

TEST(SumWindow, ForgetsALoudPassageExactly) {
  // 1001 windows of 999 samples need 1001 + 999 - 1 = 1999 of them. Window i holds the loud
  // samples from i to 999, at most 999, so window 1000 must be exactly 0. The largest sum, 32767 *
  // 999 = 32734233, exceeds 2^24, so a running sum in single precision could leave a residue.
  std::vector<int16_t> x(1999);
  std::fill_n(x.begin(), 1000, 32767);
  const GuardedArray<float> sums(1001);
  ASSERT_EQ(zepsSumWindow_16s32f(GuardedArray<int16_t>(x), sums, 1001, 999), StatusOk);
  for (int i = 0; i <= 1000; ++i) ASSERT_EQ(sums[i], float(32767 * std::min(999, 1000 - i))) << i;
  EXPECT_EQ(zepsSumWindow_16s32f(x.data(), sums, 1, 0), StatusBadMaskSize);
}

TEST(DotProd, TakesEveryProductOnce) {
  expectDot(zepsDotProd_32f), expectDot(zepsDotProd_64f), expectDot(zepsDotProd_32f64f);
  expectDot(zepsDotProd_32fc), expectDot(zepsDotProd_64fc), expectDot(zepsDotProd_32fc64fc);
  expectDot(zepsDotProd_32f32fc), expectDot(zepsDotProd_64f64fc), expectDot(zepsDotProd_32f32fc64fc);
  expectDot(zepsDotProd_16s32f), expectDot(zepsDotProd_16s64s), expectDot(zepsDotProd_16sc64sc);
  expectDot(zepsDotProd_16s16sc64sc), expectDot(zepsDotProd_16s32s_Sfs), expectDot(zepsDotProd_16s32s32s_Sfs);
  expectDot(zepsDotProd_32s_Sfs);
}

TEST(DotProd, KeepsItsOrderOfAdditions) {
  const auto a = noise<float>(29, 1), b = noise<float>(29, 2);
  float s[8] = {}, result;
  for (int i = 0; i < 24; ++i) s[i % 8] = std::fma(a[i], b[i], s[i % 8]);
  float expected = ((s[0] + s[4]) + (s[2] + s[6])) + ((s[1] + s[5]) + (s[3] + s[7]));
  for (int i = 24; i < 29; ++i) expected = std::fma(a[i], b[i], expected);
  zepsDotProd_32f(a.data(), b.data(), 29, &result);
  EXPECT_EQ(result, expected);
}

TEST(DotProd, EveryFloatingFormKeepsItsOrderOfAdditionsAndOfTheirOperandsAtEveryAddress) {
  expectStatedOrder(zepsDotProd_32f, dotModel), expectStatedOrder(zepsDotProd_64f, dotModel);
  expectStatedOrder(zepsDotProd_32fc, dotModel), expectStatedOrder(zepsDotProd_64fc, dotModel);
  expectStatedOrder(zepsDotProd_32f32fc, dotModel), expectStatedOrder(zepsDotProd_64f64fc, dotModel);
  expectStatedOrder(zepsDotProd_32f64f, wideDotModel), expectStatedOrder(zepsDotProd_32fc64fc, wideDotModel);
  expectStatedOrder(zepsDotProd_32f32fc64fc, wideDotModel);
}

TEST(DotProd, TheLargestIntegerProductsDoNotWrap) {
  const std::vector<int16_t> x(140000, -32768);
  const auto* z = reinterpret_cast<const ZepsComplex16s*>(x.data());
  int32_t scaled;
  ZepsComplex64s sum;
  // Factors above 31 act as 31.
  for (int factor : {31, 32, 40, INT_MAX}) {
    // Each product is 2^30. 4096 of them make 2^42, which is 2048 after division by 2^31; two make
    // 2^31, one more than an int32_t holds, and scale to 1.
    zepsDotProd_16s32s_Sfs(x.data(), x.data(), 4096, &scaled, factor);
    EXPECT_EQ(scaled, 2048) << factor;
    zepsDotProd_16s32s_Sfs(x.data(), x.data(), 2, &scaled, factor);
    EXPECT_EQ(scaled, 1) << factor;
  }
  zepsDotProd_16sc64sc(z, z, 70000, &sum);
  // Each element is -32768 - 32768i, whose square has real part 0 and imaginary part 2 * 2^30 =
  // 2^31, so 70000 of them give 70000 * 2^31.
  EXPECT_TRUE(sum.re == 0 && sum.im == int64_t{70000} << 31);
}

}  // namespace q3::test
