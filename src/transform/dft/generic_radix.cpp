#include <cstring>

#include "transform/dft/generic_radix.hpp"

namespace q3::dft {
namespace {

constexpr size_t mostTerms = largestRadix / 2;

size_t multiplicativeOrder(size_t g, size_t p) {
  size_t order = 1;
  for (size_t power = g; power != 1; power = power * g % p) ++order;
  return order;
}

/// n weighted sums at once, over the terms j = 1 to p / 2, for the outputs from g^a on. Sum i begins with start[i] and
/// adds the products of the two factors(j - 1, roots, i), where `roots` are the weights of term j in those outputs and
/// begin at table.roots + offset(j - 1), that is log j + a modulo p - 1.
template <Summation summation, class T, size_t n>
std::array<Vec<T>, n> weightedSums(RadixTable<T> table, auto offset, std::array<Vec<T>, n> start, auto factors) {
  using Sums = std::array<Vec<T>, n>;
  const size_t terms = table.p / 2;
  const auto withTerm = [&](const Sums& sums, size_t j) {
    const Complex<T>* roots = table.roots + offset(j);
    return arrayOf<n>([&](auto i) {
      auto [term, weight] = factors(j, roots, i);
      return summation == Summation::Fused ? fmadd(term, weight, sums[i]) : sums[i] + term * weight;
    });
  };
  const auto chain = [&](Sums sums, size_t begin, size_t end, size_t step) {
    for (size_t j = begin; j < end; j += step) sums = withTerm(sums, j);
    return sums;
  };
  const auto plus = [](const Sums& x, const Sums& y) { return arrayOf<n>([&](size_t i) { return x[i] + y[i]; }); };

  if constexpr (summation == Summation::TwoChains) {
    // Both chains advance in one loop, so that twice as many sums are in flight.
    Sums odd = start, even{};
    for (size_t j = 0; j + 1 < terms; j += 2) odd = withTerm(odd, j), even = withTerm(even, j + 1);
    Sums sums = plus(odd, even);
    return terms % 2 ? withTerm(sums, terms - 1) : sums;
  }
  return summation == Summation::StartLast ? plus(chain({}, 0, terms, 1), start) : chain(start, 0, terms, 1);
}

/// log j + a modulo p - 1 for each term j, from the table's logs.
template <class T>
auto offsetFromLogs(RadixTable<T> table, size_t a) {
  return [=, period = table.p - 1](size_t j) {
    const size_t exponent = table.logs()[j] + a;
    return exponent < period ? exponent : exponent - period;
  };
}

/// Lanes whose sign bit is set at the sine sums, the odd lanes, of the outputs g^a above p / 2 in a vector of sums
/// from `powers` on, and clear elsewhere: the upper bit of each power, moved to the top of its lane.
template <class T>
Vec<T> upperSineLanes(const uint8_t* powers) {
  static_assert(RadixTable<T>::upperBit == 0x80);
  constexpr size_t outputs = fullWidth<Complex<T>>;
  std::conditional_t<outputs == 4, uint32_t, uint16_t> bytes;
  std::memcpy(&bytes, powers, outputs);
  const __m128i pairs = _mm_unpacklo_epi8(_mm_setzero_si128(), _mm_cvtsi32_si128(int(bytes)));
  if constexpr (sizeof(T) == 4) return Vec<T>(_mm256_castsi256_ps(_mm256_slli_epi32(_mm256_cvtepu8_epi32(pairs), 24)));
  else return Vec<T>(_mm256_castsi256_pd(_mm256_slli_epi64(_mm256_cvtepu8_epi64(pairs), 56)));
}

/// The same offsets as bytes. They take a few vector steps for all terms, where each term would take several scalar
/// ones in every sum. The logs are read 8 at a time, which the smallest radix leaves room for, and every larger one
/// more.
template <class T>
class RootOffsets {
  static_assert(RadixTable<T>::spareBytes(17) >= 7);

 public:
  explicit RootOffsets(RadixTable<T> table) : table(table) {}

  /// Those of the outputs from g^a on. log j + a stays below 2 (p - 1), and so within a byte, before it is reduced.
  auto from(size_t a) {
    if (a == 0) return offsetsAt(table.logs());
    const __m128i step = _mm_set1_epi8(char(a)), period = _mm_set1_epi8(char(table.p - 1));
    for (size_t j = 0; j < table.p / 2; j += 8) {
      const __m128i moved = _mm_add_epi8(_mm_loadl_epi64((const __m128i*)(table.logs() + j)), step);
      _mm_storel_epi64((__m128i*)(bytes + j), _mm_min_epu8(moved, _mm_sub_epi8(moved, period)));
    }
    return offsetsAt(bytes);
  }

 private:
  static auto offsetsAt(const uint8_t* offsets) {
    return [offsets](size_t j) { return size_t(offsets[j]); };
  }

  RadixTable<T> table;
  uint8_t bytes[mostTerms + 8];
};

/// Re X[k] and Im X[k] of a half spectrum, k from 1 to p / 2.
template <class V>
void putBin(V* spectrum, size_t, size_t k, V re, V im) {
  write(spectrum + 2 * k - 1, re);
  write(spectrum + 2 * k, im);
}

/// x[k] and x[p - k] from the cosine and sine sums of k, k from 1 to p / 2.
template <class V>
void putSamples(V* x, size_t p, size_t k, V even, V odd) {
  write(x + k, even + odd);
  write(x + p - k, even - odd);
}

/// *z in every pair of lanes, by one load.
Vec<float> broadcast(const Complex<float>* z) { return as<float>(splat(std::bit_cast<double>(*z))); }
Vec<double> broadcast(const Complex<double>* z) { return loadTwice(asReals(z)); }

/// The folded inputs of a vector of columns.
template <class T>
struct ColumnTerms {
  using V = Vec<T>;

  RadixTable<T> table;
  V first, terms[mostTerms][2];

  /// term(j) gives the factors of cos and of -sin.
  ColumnTerms(RadixTable<T> table, V first, auto term) : table(table), first(first) {
    for (size_t j = 0; j < table.p / 2; ++j) std::tie(terms[j][0], terms[j][1]) = term(j + 1);
  }

  V total(size_t partials) const {
    const size_t count = table.p / 2, blocked = partials ? count & -partials : 0;
    V sum = first;
    if (blocked) {
      V partial[8];
      for (size_t j = 0; j < partials; ++j) partial[j] = terms[j][0];
      for (size_t j = partials; j < blocked; ++j) partial[j & (partials - 1)] += terms[j][0];
      for (size_t left = partials / 2; left; left /= 2) {
        for (size_t i = 0; i < left; ++i) partial[i] += partial[i + left];
      }
      sum += partial[0];
    }
    for (size_t j = blocked; j < count; ++j) sum += terms[j][0];
    return sum;
  }

  /// emit(k, cosine sum, sine sum) for each k from 1 to p / 2. The sums are walked by g^a, and where that lies above
  /// p / 2 they are those of p - g^a: their sine weights come from the conjugated roots, so that each product is that
  /// of the lower output.
  template <Summation summation>
  void forEachOutput(auto emit) const {
    constexpr size_t outputs = 4, width = fullWidth<Complex<T>>;
    // The conjugate of roots[e] is roots[e + (p - 1) / 2], bit for bit, since the table that they come from is exactly
    // symmetric. Where the table does not run on that far, they are copied. Offsets stay below p - 1, and the last
    // group reads `outputs` roots from there.
    alignas(32) Complex<T> copy[RadixTable<T>::holdsConjugates ? 1 : largestRadix + outputs + width];
    const Complex<T>* conjugates = table.roots + table.p / 2;
    if constexpr (!RadixTable<T>::holdsConjugates) {
#pragma GCC unroll 4
      for (size_t e = 0; e < table.p - 1 + outputs; e += width) store(copy + e, conj(load(table.roots + e)));
      conjugates = copy;
    }
    auto start = arrayOf<2 * outputs>([&](size_t i) { return i % 2 ? V{} : first; });
    for (size_t a = 0; a < table.p / 2; a += outputs) {
      const auto offset = offsetFromLogs(table, a);
      const auto sines = arrayOf<outputs>(
          [&](size_t i) { return asReals(table.isUpper(a + i) ? conjugates : table.roots) + 2 * i + 1; });
      auto sums = weightedSums<summation>(table, offset, start, [&](size_t j, const Complex<T>* roots, size_t i) {
        const T* weight = i % 2 ? sines[i / 2] + 2 * (roots - table.roots) : asReals(roots) + i;
        return std::pair{terms[j][i % 2], V(splat(*weight))};
      });
      unroll<outputs>([&](size_t i) {
        if (a + i < table.p / 2) emit(table.lowerOutput(a + i), sums[2 * i], sums[2 * i + 1]);
      });
    }
  }
};

template <class T>
ColumnTerms<T> foldColumns(RadixTable<T> table, const Vec<T>* x) {
  return {table, x[0], [=](size_t j) { return std::pair{x[j] + x[table.p - j], x[j] - x[table.p - j]}; }};
}

/// The weighted sums of a single column with `parts` real parts. terms[j][part] holds the factors of cos and of -sin,
/// and each pair of lanes in the sums that finish(a, sums) receives holds the cosine and sine sum of g^a or, where that
/// lies above p / 2, of p - g^a: its roots are the conjugates, whose sines are negated before the products, so that
/// each sum is that of the lower output term by term. Eight running sums are formed at once, for as many outputs as
/// that allows, and the last outputs take as few vectors as cover them.
template <Summation summation, size_t parts, class T>
void sumAcrossOutputs(RadixTable<T> table, const T* first, const Complex<T> (*terms)[parts], auto finish) {
  constexpr size_t width = fullWidth<Complex<T>>, running = summation == Summation::TwoChains ? 4 : 8;
  RootOffsets<T> offsets(table);
  const auto group = [&]<size_t vectors>(size_t a, Index<vectors>) {
    const auto upper =
        arrayOf<vectors>([&](size_t i) { return signOf(upperSineLanes<T>(table.powers() + a + i * width)); });
    auto start = arrayOf<vectors * parts>([&](size_t i) { return splat(Complex<T>{first[i % parts], 0}); });
    auto sums = weightedSums<summation>(table, offsets.from(a), start, [&](size_t j, auto* roots, size_t i) {
      return std::pair{broadcast(&terms[j][i % parts]), flipSign(load(roots + i / parts * width), upper[i / parts])};
    });
    unroll<vectors>([&](size_t i) { finish(a + i * width, &sums[i * parts]); });
    return a + vectors * width;
  };
  constexpr Index<running / parts> most;
  const size_t outputs = table.p / 2;
  size_t a = 0;
  while (a + (most - 1) * width < outputs) a = group(a, most);
  const size_t left = (outputs - a + width - 1) / width;
  unroll<most - 1>([&]<size_t vectors>(Index<vectors>) {
    if (left == vectors + 1) group(a, Index<vectors + 1>{});
  });
}

/// A column of reals, whose term(j) gives the factors of cos and of -sin. `put` is putBin or putSamples.
template <class T>
void directReal(RadixTable<T> table, T first, T* dst, auto term, auto put) {
  Complex<T> terms[mostTerms][1], sums[mostTerms + 16];
  T total = first;
  for (size_t j = 0; j < table.p / 2; ++j) terms[j][0] = term(j + 1), total += terms[j][0].re;
  sumAcrossOutputs<Summation::TwoChains>(table, &first, terms, [&](size_t a, auto* v) { store(sums + a, *v); });
  write(dst, total);
  for (size_t a = 0; a < table.p / 2; ++a) put(dst, table.p, table.lowerOutput(a), sums[a].re, sums[a].im);
}

template <class T, class In, class Out>
void directComplex(RadixTable<T> table, In src, Out dst, Direction direction) {
  constexpr Width<1> one;
  const size_t p = table.p;
  const auto input = [&](size_t j) { return half<0>(loadColumns(src + j, one)); };
  auto total = input(0);
  const T first[] = {total[0], total[1]};
  Complex<T> terms[mostTerms][2];
  for (size_t j = 1; j <= p / 2; ++j) {
    const auto sum = input(j) + input(p - j), difference = input(j) - input(p - j);
    total += sum;
    store(terms[j - 1], zipLow(sum, difference));
    if constexpr (sizeof(T) == 8) store(terms[j - 1] + 1, zipHigh(sum, difference));
  }

  // With the cosine sum A and the sine sum B of the lower output k of each pair, these are A + iB and A - iB. Output k
  // takes the first forward and the second inverse, and output p - k the other.
  Complex<T> plus[mostTerms + 8], minus[mostTerms + 8];
  constexpr Summation summation = sizeof(T) == 8 ? Summation::Chain : Summation::TwoChains;
  sumAcrossOutputs<summation>(table, first, terms, [&](size_t a, const Vec<T>* parts) {
    const Vec<T> re = parts[0], im = parts[1];
    store(plus + a, addsub(re, swapParts(im)));
    store(minus + a, swapParts(addsub(im, swapParts(re))));
  });

  storeColumns(dst, total, one);
  const Complex<T>* lower = direction == Forward ? plus : minus;
  const Complex<T>* upper = direction == Forward ? minus : plus;
  for (size_t a = 0; a < p / 2; ++a) {
    const size_t k = table.lowerOutput(a);
    storeColumns(dst + k, loadColumns(lower + a, one), one);
    storeColumns(dst + (p - k), loadColumns(upper + a, one), one);
  }
}

}  // namespace

template <class T>
void RadixTable<T>::build(const Complex<T>* base, size_t stride) const {
  size_t g = 2;
  while (multiplicativeOrder(g, p) != p - 1) ++g;
  for (size_t e = 0, power = 1; e < rootCount(); ++e, power = power * g % p) {
    roots[e] = base[power * stride];
    if (e < p / 2) powers()[e] = uint8_t(power <= p / 2 ? power : (p - power) | upperBit);
    if (e < p - 1 && power <= p / 2) logs()[power - 1] = uint8_t(e);
  }
}

template <class T>
template <Direction direction, bool conjugatesUpper>
Q3_FLATTEN void RadixTable<T>::butterfly(Rows& x, Summation summation, size_t partials) const {
  const ColumnTerms<T> folded = foldColumns(*this, x.data());
  x[0] = folded.total(partials);
  const auto emit = [&x, p = p](size_t k, Vec<T> even, Vec<T> odd) {
    auto [plus, minus] = fft::plusMinusTurned<Inverse>(even, odd);
    const size_t upper = direction == Forward ? k : p - k;
    x[upper] = plus;
    if constexpr (conjugatesUpper) x[p - upper] = conj(even) + swapParts(odd);
    else x[p - upper] = minus;
  };
  constexpr Summation onlyInThisPrecision = sizeof(T) == 8 ? Summation::StartLast : Summation::TwoChains;
  if (summation == Summation::Chain) folded.template forEachOutput<Summation::Chain>(emit);
  else if (summation == Summation::Fused) folded.template forEachOutput<Summation::Fused>(emit);
  else folded.template forEachOutput<onlyInThisPrecision>(emit);
}

template <class T>
Q3_FLATTEN void RadixTable<T>::toHalfSpectrum(Rows& x, size_t partials) const {
  const ColumnTerms<T> folded = foldColumns(*this, x.data());
  x[0] = folded.total(partials);
  folded.template forEachOutput<Summation::Fused>([&](size_t k, auto re, auto im) { putBin(x.data(), p, k, re, im); });
}

template <class T>
Q3_FLATTEN void RadixTable<T>::fromHalfSpectrum(Rows& x, size_t partials) const {
  const ColumnTerms<T> folded(*this, x[0], [&](size_t j) { return std::pair{2 * x[2 * j - 1], 2 * x[2 * j]}; });
  x[0] = folded.total(partials);
  folded.template forEachOutput<Summation::Fused>([&](size_t k, auto a, auto b) { putSamples(x.data(), p, k, a, b); });
}

template <class T>
Q3_FLATTEN void RadixTable<T>::direct(const Complex<T>* src, Complex<T>* dst, Direction direction) const {
  directComplex(*this, src, dst, direction);
}

template <class T>
Q3_FLATTEN void RadixTable<T>::direct(Split<const T> src, Split<T> dst, Direction direction) const {
  directComplex(*this, src, dst, direction);
}

template <class T>
Q3_FLATTEN void RadixTable<T>::direct(const T* src, T* dst, Direction direction) const {
  const auto folded = [=, p = p](size_t j) {
    const T low = read(src + j), high = read(src + p - j);
    return Complex<T>{low + high, low - high};
  };
  const auto doubled = [=](size_t j) { return Complex<T>{2 * read(src + 2 * j - 1), 2 * read(src + 2 * j)}; };
  if (direction == Forward) directReal(*this, read(src), dst, folded, putBin<T>);
  else directReal(*this, read(src), dst, doubled, putSamples<T>);
}

template struct RadixTable<float>;
template struct RadixTable<double>;
template void RadixTable<float>::butterfly<Forward>(Rows&, Summation, size_t) const;
template void RadixTable<float>::butterfly<Inverse>(Rows&, Summation, size_t) const;
template void RadixTable<float>::butterfly<Forward, true>(Rows&, Summation, size_t) const;
template void RadixTable<double>::butterfly<Forward>(Rows&, Summation, size_t) const;
template void RadixTable<double>::butterfly<Inverse>(Rows&, Summation, size_t) const;
template void RadixTable<double>::butterfly<Forward, true>(Rows&, Summation, size_t) const;

}  // namespace q3::dft
