// The passes of a real transform of odd length. Every row and block is a half spectrum in Pack order.
//
// Column 0 of a twiddled pass is real. Column j of the others is a complex butterfly, whose outputs k are the bins
// k m + j; those in the upper half are kept as their conjugates, the bins (p - k) m - j. The inverse runs the same
// passes backwards.
#include "transform/dft/pfa/first_pass.hpp"

namespace q3::dft {
namespace {

/// The first pass, from the caller's reals into `area`.
template <class Radix, class T>
[[gnu::noinline]] Q3_FLATTEN void rDftFwdPrime(Radix radix, const DftEngineSpec<T>& spec, const T* src, T* area) {
  const size_t columns = spec.steps[spec.lastStep + 1].before;
  ColumnPlaces order(spec);
  T spare[std::tuple_size_v<typename Radix::Rows>];
  forEachColumnVector(0, columns, order, area, spare, [&](auto width, size_t column, const auto& places) {
    typename Radix::Rows x;
    radix.forEachRow([&](size_t row) { x[row] = loadColumns(src + row * columns + column, width); });
    radix.template transformReals<Forward>(x, 0);
    scatterRows<T>(radix, x, places);
  });
}

/// The last pass of the inverse, from `area` to the caller's reals.
template <class Radix, class T>
[[gnu::noinline]] Q3_FLATTEN void rDftInvPrime(Radix radix, const DftEngineSpec<T>& spec, T* area, T* dst) {
  const size_t columns = spec.steps[spec.lastStep + 1].before;
  ColumnPlaces order(spec);
  forEachColumnVector(0, columns, order, area, area, [&](auto width, size_t column, const auto& places) {
    typename Radix::Rows x;
    gather<sizeof(T), 1>(&x[0], places, 0);
    for (size_t row = 1; row < radix.size; row += Radix::rowsAtOnce) {
      gather<sizeof(T), Radix::rowsAtOnce>(&x[row], places, row * sizeof(T));
    }
    radix.template transformReals<Inverse>(x, fullWidth<T>);
    radix.forEachRow([&](size_t row) { storeColumns(dst + row * columns + column, x[row], width); });
  });
}

/// Bin k > 0 of a half spectrum.
template <class T>
auto* bin(T* spectrum, size_t k) {
  using Bin = Complex<std::remove_const_t<T>>;
  return reinterpret_cast<std::conditional_t<std::is_const_v<T>, const Bin, Bin>*>(spectrum + 2 * k - 1);
}

/// x w for a row of the forward pass, from `width` bins at x and their twiddles at w. Two radices round the products of
/// some rows in their own way. Only the twiddles come from loads that duplicate their parts. The bins are spread by
/// shuffles: in the pass after the first, narrower stores have just written them, and each wide load of them waits.
template <class Radix, class E>
Vec<E> twiddled(Radix radix, size_t row, auto width, const E* x, const E* w) {
  if (Radix::generic && radix.size - row <= radix.size / 16 * 8) {
    const SpreadParts<Vec<E>> factor = spreadColumns(w, width);
    const Vec<E> z = loadColumns(x, width);
    return fmadd(swapParts(z), -conj(factor.im), z * factor.re);
  }
  const Vec<E> factor = loadColumns(w, width), z = loadColumns(x, width);
  if (sizeof(Real<E>) == 8 && !Radix::generic && radix.size == 13 && row >= 5 && row <= 8) {
    return unfusedProduct(z, factor);
  }
  return complexProduct(factor, z);
}

template <Direction direction, class Radix, class T>
void realColumn(Radix radix, const T* src, T* dst, size_t m) {
  constexpr bool forward = direction == Forward;
  const auto inRows = [=](size_t i) { return i * m; };
  const auto inSpectrum = [=](size_t i) { return (i + i % 2) * m - i % 2; };
  typename Radix::Rows x;
  radix.forEachRow([&](size_t i) { x[i] = loadColumns(src + (forward ? inRows(i) : inSpectrum(i)), Width<1>{}); });
  radix.template transformReals<direction>(x, forward ? 4 : 0);
  radix.forEachRow([&](size_t i) { storeColumns(dst + (forward ? inSpectrum(i) : inRows(i)), x[i], Width<1>{}); });
}

template <class Radix, class T>
void joinColumns(Radix radix, auto width, const T* src, T* dst, size_t m, size_t j, const Complex<T>* twiddles) {
  typename Radix::Rows x;
  const auto loadTwiddled = [&](size_t row) {
    x[row] = twiddled(radix, row, width, bin(src + row * m, j), twiddles + (row - 1) * width);
  };
  // Row 0 is not multiplied, and the loop over the others does not test for it.
  x[0] = loadColumns(bin(src, j), width);
  radix.forEachRow(loadTwiddled, 1);
  // The bins k m - j of the upper outputs are their conjugates, whose imaginary parts single precision forms by
  // subtraction where its radix is 3 or generic.
  const auto store = [&](size_t k, auto value) {
    if (2 * k < radix.size) return storeColumns(bin(dst, k * m + j), value, width);
    const auto upper = reversedColumns(value, width);
    storeColumns(bin(dst, (radix.size - k) * m - (j + width - 1)), Radix::subtractsConjugates ? upper : conj(upper),
                 width);
  };
  if constexpr (Radix::subtractsConjugates) {
    radix.transformToConjugates(x, 8);
    radix.forEachRow([&](size_t k) { store(k, x[k]); });
  } else {
    radix.template transformInto<Forward, Position::Paired, Pass::Real>(x, store, 8);
  }
}

template <class Radix, class T>
void splitColumns(Radix radix, auto width, const T* src, T* dst, size_t m, size_t j, const Complex<T>* twiddles) {
  typename Radix::Rows x;
  radix.forEachRow([&](size_t k) {
    if (2 * k < radix.size) x[k] = loadColumns(bin(src, k * m + j), width);
    else x[k] = conj(reversedColumns(loadColumns(bin(src, (radix.size - k) * m - (j + width - 1)), width), width));
  });
  radix.template transform<Inverse, Position::Paired, Pass::Real>(x);
  const auto storeTwiddled = [&](size_t row) {
    const Vec<T> w = loadColumns(twiddles + (row - 1) * width, width);
    storeColumns(bin(dst + row * m, j), fmsubadd(dupImag(x[row]), swapParts(w), dupReal(x[row]) * w), width);
  };
  storeColumns(bin(dst, j), x[0], width);
  radix.forEachRow(storeTwiddled, 1);
}

/// A twiddled pass over neighbouring blocks. dst does not overlap src.
template <Direction direction, class Radix, class T>
[[gnu::noinline]] Q3_FLATTEN void rDftFact(Radix radix, const PrimeFactStep<T>& step, const T* src, T* dst,
                                           size_t blocks) {
  const size_t m = step.rest, block = radix.size * m;
  const Complex<T>* twiddles = step.twiddles;
  for (; blocks; --blocks, src += block, dst += block) {
    realColumn<direction>(radix, src, dst, m);
    forEachPiece<Complex<T>>(1, m / 2 + 1, [&](auto width, size_t j) {
      const Complex<T>* piece = twiddles + (j - 1) * (radix.size - 1);
      if constexpr (direction == Forward) joinColumns(radix, width, src, dst, m, j, piece);
      else splitColumns(radix, width, src, dst, m, j, piece);
    });
  }
}

template <class T>
Q3_INLINE void withOddRadix(const PrimeFactStep<T>& step, auto body) {
  withRadix<3, 5, 7, 11, 13>(step, Summation::Fused, body);
}

template <Direction direction, class T>
void twiddledPass(const PrimeFactStep<T>& step, const T* src, T* dst, size_t blocks) {
  withOddRadix(step, [&](auto radix) { rDftFact<direction>(radix, step, src, dst, blocks); });
}

}  // namespace

template <Direction direction, class T>
void rDftPrimeFact(const DftEngineSpec<T>& spec, const T* src, T* dst, T* work) {
  // The rows of a step lie in one half of the work area, and its blocks in the other.
  const auto rowsOf = [&](int step) { return work + step % 2 * spec.points; };
  const auto innerPass = [&](int step, size_t offset, size_t blocks) {
    T *rows = rowsOf(step) + offset, *joined = rowsOf(step - 1) + offset;
    if constexpr (direction == Forward) twiddledPass<direction>(spec.steps[step], rows, joined, blocks);
    else twiddledPass<direction>(spec.steps[step], joined, rows, blocks);
  };
  const PrimeFactStep<T>& first = spec.steps[spec.lastStep + 1];
  if constexpr (direction == Forward) {
    withOddRadix(first, [&](auto radix) { rDftFwdPrime(radix, spec, src, rowsOf(spec.lastStep)); });
    forEachInnerPass<false>(spec, 0, 0, innerPass);
    twiddledPass<direction>(spec.steps[0], rowsOf(0), dst, 1);
  } else {
    twiddledPass<direction>(spec.steps[0], src, rowsOf(0), 1);
    forEachInnerPass<true>(spec, 0, 0, innerPass);
    withOddRadix(first, [&](auto radix) { rDftInvPrime(radix, spec, rowsOf(spec.lastStep), dst); });
  }
}

template void rDftPrimeFact<Forward>(const DftEngineSpec<float>&, const float*, float*, float*);
template void rDftPrimeFact<Inverse>(const DftEngineSpec<float>&, const float*, float*, float*);
template void rDftPrimeFact<Forward>(const DftEngineSpec<double>&, const double*, double*, double*);
template void rDftPrimeFact<Inverse>(const DftEngineSpec<double>&, const double*, double*, double*);

}  // namespace q3::dft
