// Each pair of types has its own order of additions, which is part of its result. Sums that two NaNs may reach
// go through sumInOrder, since their operand order decides which NaN comes out.
#include "simd/complex.hpp"
#include "stats/exact_sum.hpp"
#include "stats/lanes.hpp"
#include "stats/stats.hpp"

namespace q3::stats {
namespace {

using Z16 = ZepsComplex16s;
using Z32 = ZepsComplex32f;
using Z64 = ZepsComplex64f;

template <class T>
Q3_INLINE double product(const T* a, const auto* b, size_t i) {
  // Both factors are widened before they are multiplied. Products of floats, or of a 16-bit and a
  // 32-bit integer, are then exact, while two 32-bit integers can need more than 53 bits and
  // round.
  return double(read(a + i)) * double(read(b + i));
}

float dot(const float* a, const float* b, size_t len, float) {
  Vec<float> lanes = {};
  size_t i = 0;
  for (; i + 8 <= len; i += 8) lanes = fmadd(load(a + i), load(b + i), lanes);
  // Lanes four apart are added first, then those two apart, then the last two: ((0 + 4) + (2 + 6))
  // + ((1 + 5) + (3 + 7)).
  const Vec<float, 4> u = sumInOrder(half<0>(lanes), half<1>(lanes));
  const Vec<float, 4> v = sumInOrder(u, permute(u, [](size_t k) { return k ^ 2; }));
  float sum = sumInOrder(v[0], v[1]);
  // The last elements are fused one by one onto the folded sum, not into a lane.
  for (; i < len; ++i) sum = fmadd(read(a + i), read(b + i), sum);
  return sum;
}

double dot(const double* a, const double* b, size_t len, double) {
  Doubles s[4] = {};
  size_t i = 0;
  const auto take = [&](size_t vectors) {
    // Vector k of a round belongs to chain k, and i moves on with it, so take(2) feeds just the
    // first two chains.
    for (size_t k = 0; k < vectors; ++k, i += 4) s[k] = fmadd(load(a + i), load(b + i), s[k]);
  };
  while (i + 16 <= len) take(4);
  // Of 29 elements, 16 go through all four chains, 8 through the first two, and the last 5 into
  // lane 0 of the first chain.
  if (i + 8 <= len) take(2);
  double first = s[0][0];
  for (; i < len; ++i) first = fmadd(read(a + i), read(b + i), first);
  s[0][0] = first;
  return sumOfNeighboursInOrder(sumInOrder(s[3], sumInOrder(s[2], sumInOrder(s[1], s[0]))));
}

/// `lanes` complex elements from `at` on, as factors whose parts a product duplicates. Floats come from loads that
/// duplicate them, which leaves one shuffle per product.
template <size_t lanes, ComplexElement Z>
Q3_INLINE auto spreadFactorsAt(const Z* at) {
  // Each load covers four elements, so the two together make the eight that one round of the loop
  // takes.
  if constexpr (std::same_as<Z, Z32>) return Halves<SpreadParts<Vec<Z>>>{loadSpread(at), loadSpread(at + 4)};
  else return load<lanes>(at);
}

/// A real or complex a times a complex b of the same precision, with as many chains as a vector has real lanes.
template <class A, ComplexElement Z>
Z dot(const A* a, const Z* b, size_t len, Z) requires std::floating_point<Real<Z>> {
  using V = Vec<Z>;
  constexpr size_t lanes = lanesOf<V>;
  const auto step = [](V x, auto y, V sum) {
    if constexpr (ComplexElement<A>) {
      const auto [re, im] = spreadParts(y);
      // The inner step adds x times the real part of y, the outer one (-x.im, x.re) times its
      // imaginary part. For (2 + i)(3 + 5i) that is (6, 3) and then (-5, 10), which gives 1 + 13i.
      return fmadd(swapParts(conj(x)), im, fmadd(x, re, sum));
    } else {
      return fmadd(x, y, sum);
    }
  };
  Halves<V> chains = {};
  size_t i = 0;
  for (; i + lanes <= len; i += lanes) {
    if constexpr (ComplexElement<A>) {
      chains = both(step, load<lanes>(a + i), spreadFactorsAt<lanes>(b + i), chains);
    } else {
      // Each real factor is doubled so that it meets both parts of its complex partner: elements
      // 0, 0, 1, 1 and so on for the low chain, and the same from the middle of the vector for the
      // high one.
      const Halves<V> x = {permute(load(a + i), [](size_t k) { return k / 2; }),
                           permute(load(a + i), [](size_t k) { return (lanes + k) / 2; })};
      chains = both(step, x, load<lanes>(b + i), chains);
    }
  }
  const V folded = sumInOrder(chains.low, chains.high);
  const auto pairs = sumInOrder(half<0>(folded), half<1>(folded));
  Z sum = {pairs[0], pairs[1]};
  // In single precision the pairs still hold two complex sums, which are added here. In double
  // precision there is just one.
  if constexpr (lanes == 8) sum = {sumInOrder(pairs[0], pairs[2]), sumInOrder(pairs[1], pairs[3])};
  for (; i < len; ++i) {
    const A x = read(a + i);
    const Z y = read(b + i);
    if constexpr (!ComplexElement<A>) {
      sum = {fmadd(x, y.re, sum.re), fmadd(x, y.im, sum.im)};
    } else {
      sum = {fmadd(x.re, y.re, sum.re), fmadd(x.im, y.re, sum.im)};
      // Single precision fuses the second product too, while double precision rounds it before
      // adding. The two forms can differ in the last bit, so they are not interchangeable.
      if constexpr (lanes == 8) sum = {fnmadd(x.im, y.im, sum.re), fmadd(x.re, y.im, sum.im)};
      else sum = {sum.re - x.im * y.im, sumInOrder(sum.im, x.re * y.im)};
    }
  }
  return sum;
}

// Single-precision data with double-precision sums, in which their products are exact.

double dot(const float* a, const float* b, size_t len, double) {
  Doubles low = {}, high = {};
  size_t i = 0;
  const auto take = [&](Doubles& sum) {
    // Since the products are exact, multiplying and adding separately rounds just once, as a fused
    // step would.
    sum = sumInOrder(sum, loadAs<Doubles>(a + i) * loadAs<Doubles>(b + i)), i += 4;
  };
  while (i + 8 <= len) take(low), take(high);
  // A last whole vector goes to the low chain. Up to three elements then remain, which have a sum
  // of their own that joins lane 0 of the high chain.
  if (i + 4 <= len) take(low);
  double rest = 0;
  for (; i < len; ++i) rest = sumInOrder(rest, product(a, b, i));
  return sumOfNeighboursInOrder(sumInOrder(low, sumInOrder(high, Doubles{rest})));
}

Z64 dot(const Z32* a, const Z32* b, size_t len, Z64) {
  Doubles sums = {};
  for (size_t i = 0; i < len; ++i) {
    const Z32 x = read(a + i), y = read(b + i);
    // The lanes collect re re, re im, im re and im im separately, and the parts are combined only
    // after the loop. (1 + 2i)(3 + 4i) adds 3, 4, 6 and 8, which gives 3 - 8 = -5 and 4 + 6 = 10.
    sums = sumInOrder(sums, toFloating<double>(Vec<float, 4>{x.re, x.re, x.im, x.im}) *
                                toFloating<double>(Vec<float, 4>{y.re, y.im, y.re, y.im}));
  }
  return {sums[0] - sums[3], sumInOrder(sums[1], sums[2])};
}

Z64 dot(const float* a, const Z32* b, size_t len, Z64) {
  const auto term = [&](size_t i) { return Vec<double, 2>{read(b + i).re, read(b + i).im} * double(read(a + i)); };
  Doubles sums = {};
  size_t i = 0;
  for (; i + 4 <= len; i += 4) {
    const Doubles x = loadAs<Doubles>(a + i);
    // One vector holds two complex sums. Elements 0 and 1 of a round go into it first, then
    // elements 2 and 3, so both additions extend the same chain.
    sums = sumInOrder(sums, permute(x, [](size_t k) { return k / 2; }) * loadAs<Doubles>(asReals(b + i)));
    sums = sumInOrder(sums, permute(x, [](size_t k) { return k / 2 + 2; }) * loadAs<Doubles>(asReals(b + i + 2)));
  }
  auto second = half<1>(sums);
  // The last elements go onto the upper of the two complex sums before the halves are joined.
  for (; i < len; ++i) second = sumInOrder(second, term(i));
  return {sumInOrder(sums[0], second[0]), sumInOrder(sums[1], second[1])};
}

int64_t dot(const int16_t* a, const int16_t* b, size_t len, int64_t) { return exactProducts(a, b, len); }

ZepsComplex64s dot(const Z16* a, const Z16* b, size_t len, ZepsComplex64s) {
  // -im can overflow, but ~im = -im - 1 cannot, and the surplus a.im is added back.
  const auto realPart = [](auto x, auto y) {
    // The imaginary part is the upper half of each 32-bit lane, so the shift extracts a.im with
    // its sign. For a = (1, 2) and b = (3, -32768), the pair gives 3 + 2 * 32767 = 65537, and
    // adding 2 makes 65539, which is 3 + 2 * 32768.
    return wrappingAdd(pairProducts(x, y ^ splat(Z16{0, -1})), as<int32_t>(x) >> 16);
  };
  // Swapping the parts of b pairs a.re with b.im and a.im with b.re. This sum reaches 2^31 when
  // all four are -32768, which exactProducts() can hold and a plain pair sum cannot.
  return {exactSum(realPart, len, a, b), exactProducts(a, b, len, [](auto y) { return swapParts(y); })};
}

ZepsComplex64s dot(const int16_t* a, const Z16* b, size_t len, ZepsComplex64s) {
  // Each 16-bit factor is widened with zeros and so sits beside a 0 that cancels the other part of
  // b: shift 0 keeps the real part, shift 16 the imaginary. Widening with the sign would put -1
  // there for negative factors. The complex source comes first because its element size sets how
  // many elements exactSum() takes per vector.
  const auto part = [=](int shift) {
    return exactSum(
        [=](auto y, auto x) { return pairProducts(as<int16_t>(widen<uint32_t>(as<uint16_t>(x)) << shift), y); }, len, b,
        a);
  };
  return {part(0), part(16)};
}

/// Adds the last elements to the first of four chains, and then the chains.
template <class A>
double finish(Doubles sums, const A* a, const int32_t* b, size_t i, size_t len) {
  double first = sums[0];
  for (; i < len; ++i) first += product(a, b, i);
  // Lane 0, with the last elements in it, is added to lane 2, and lane 1 to lane 3, before the two
  // sums meet.
  return (first + sums[2]) + (sums[1] + sums[3]);
}

double dot(const int32_t* a, const int32_t* b, size_t len, double) {
  Doubles sums = {};
  size_t i = 0;
  // A round loads eight elements but uses six, the upper two products being replaced by zeros. It
  // runs only while twelve are left: of 20 elements, two rounds take 12 and finish() adds the
  // other 8.
  for (; i + 12 <= len; i += 6) {
    sums += loadAs<Doubles>(a + i) * loadAs<Doubles>(b + i);
    sums += join(half<0>(loadAs<Doubles>(a + i + 4) * loadAs<Doubles>(b + i + 4)), Vec<double, 2>{});
  }
  return finish(sums, a, b, i, len);
}

double dot(const int16_t* a, const int32_t* b, size_t len, double) {
  Doubles sums = {};
  size_t i = 0;
  // The end is rounded down to a multiple of 8 although a round takes 4, so up to seven elements
  // are left to finish(). With 15 elements, 8 go through the lanes.
  for (const size_t end = len / 8 * 8; i < end; i += 4) sums += loadAs<Doubles>(a + i) * loadAs<Doubles>(b + i);
  return finish(sums, a, b, i, len);
}

}  // namespace

/// The last argument of dot() only picks the overload.
template <class Sum, class A, class B>
Sum dotProd(const A* a, const B* b, size_t len) {
  return dot(a, b, len, Sum{});
}

// The template is defined in this source file, so other files can link only to the combinations
// listed here. Sum is deduced from the return type. A new combination needs a matching dot() as
// well as a line in this list.
template float dotProd(const float*, const float*, size_t);
template double dotProd(const float*, const float*, size_t);
template double dotProd(const double*, const double*, size_t);
template Z32 dotProd(const float*, const Z32*, size_t);
template Z32 dotProd(const Z32*, const Z32*, size_t);
template Z64 dotProd(const float*, const Z32*, size_t);
template Z64 dotProd(const Z32*, const Z32*, size_t);
template Z64 dotProd(const double*, const Z64*, size_t);
template Z64 dotProd(const Z64*, const Z64*, size_t);
template int64_t dotProd(const int16_t*, const int16_t*, size_t);
template ZepsComplex64s dotProd(const int16_t*, const Z16*, size_t);
template ZepsComplex64s dotProd(const Z16*, const Z16*, size_t);
template double dotProd(const int16_t*, const int32_t*, size_t);
template double dotProd(const int32_t*, const int32_t*, size_t);

}  // namespace q3::stats
