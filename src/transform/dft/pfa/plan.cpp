#include "transform/dft/pfa/plan.hpp"

#include "transform/dft/generic_radix.hpp"

namespace q3::dft {
namespace {

struct Factors {
  int radix[20], count = 0;

  void add(int p) { radix[count++] = p; }
};

/// The radices of steps 0 to lastStep, and then that of the first pass; none if a prime factor is too large.
///
/// The first pass takes 2, 4, 6, 8 or 16 out of an even n, and step 0 then takes the largest prime. The other steps
/// take the remaining fours and then the odd primes, in rising order. Of an odd n, the largest prime goes first.
Factors factorsOf(int n, Limits limits) {
  const int twos = std::countr_zero(unsigned(n));
  const int evenRadix = twos == 1 && n % 3 == 0 ? 6 : 1 << (twos <= 4 ? twos : 4 - twos % 2);
  const int largestPrime = n % limits.group ? limits.direct : largestRadix;
  Factors factors;
  if (twos) factors.add(evenRadix);
  int rest = n / evenRadix;
  for (; rest % 4 == 0; rest /= 4) factors.add(4);
  for (int p = 3; p < limits.direct; p += 2) {
    for (; rest % p == 0 && rest > p; rest /= p) factors.add(p);
  }
  // What is left has no small factor, so it is a prime if it passes this test.
  if (factors.count == 0 || rest > largestPrime) return {};
  factors.add(rest);
  if (twos) std::swap(factors.radix[0], factors.radix[factors.count - 1]);
  return factors;
}

/// For each piece of the columns j from `first` to `end`, and each row r from 1 on: exp(-2 pi i j r / (radix rest)),
/// which is base[j r stride].
template <class T>
void buildTwiddles(const PrimeFactStep<T>& step, size_t first, size_t end, const Complex<T>* base, size_t stride) {
  Complex<T>* twiddle = step.twiddles;
  forEachPiece<Complex<T>>(first, end, [&](size_t width, size_t column) {
    for (int row = 1; row < step.radix; ++row) {
      for (size_t j = column; j < column + width; ++j) *twiddle++ = base[j * row * stride];
    }
  });
}

/// The entry for the digits d[1], d[2], ..., of which the first counts fastest, is the sum of d[i] rest[i].
template <class T>
void buildOrderTable(const DftEngineSpec<T>& spec) {
  int* table = spec.orderTable;
  table[0] = 0;
  for (int i = 1, known = 1; i <= spec.lastStep; known *= spec.steps[i++].radix) {
    for (int at = known; at < known * spec.steps[i].radix; ++at) table[at] = table[at - known] + spec.steps[i].rest;
  }
}

}  // namespace

template <class T>
bool planPrimeFactors(DftEngineSpec<T>& spec) {
  const Factors factors = factorsOf(spec.points, limits<T>);
  for (int i = 0, before = 1, blockCount = 1; i < factors.count; ++i) {
    const int radix = factors.radix[i], block = spec.points / before;
    spec.steps[i] = {radix, block / radix, before, blockCount, nullptr, nullptr};
    spec.lastStep = i - 1;
    before *= radix;
    blockCount = block <= limits<T>.leaf ? blockCount * radix : 1;
  }
  return factors.count;
}

// Callers see these sizes, so they stay as they are where the passes need less.
template <class T>
int64_t layOutPrimeFactors(DftEngineSpec<T>& spec, Arena& memory) {
  const PrimeFactStep<T>* lastGeneric = nullptr;
  int scratch = 0;
  for (int i = 0; i <= spec.lastStep + 1; ++i) {
    PrimeFactStep<T>& step = spec.steps[i];
    if (i <= spec.lastStep) step.twiddles = memory.take<Complex<T>>(step.radix * step.rest);
    if (!isGeneric(step.radix)) continue;
    const bool shared = lastGeneric && lastGeneric->radix == step.radix;
    step.radixTable = shared ? lastGeneric->radixTable : RadixTable<T>::take(memory, step.radix);
    lastGeneric = &step;
    scratch = std::max(scratch, step.radix * (step.rest % limits<T>.group ? 1 : limits<T>.group));
  }
  memory.take<int>(spec.steps[spec.lastStep].blockCount);
  return (int64_t{spec.points} + scratch) * sizeof(Complex<T>) + 128;
}

template <class T>
void buildPrimeFactors(DftEngineSpec<T>& spec, const Complex<T>* base, bool halfSpectra) {
  for (int i = 0; i <= spec.lastStep + 1; ++i) {
    const PrimeFactStep<T>& step = spec.steps[i];
    if (step.radixTable) RadixTable<T>{step.radixTable, size_t(step.radix)}.build(base, spec.len / step.radix);
    const size_t end = halfSpectra ? step.rest / 2 + 1 : step.rest;
    if (step.twiddles) buildTwiddles(step, step.rest % 2, end, base, spec.len / spec.points * step.before);
  }
  // Row 0 has no twiddles, which leaves room behind those of step 0.
  spec.orderTable = reinterpret_cast<int*>(spec.steps[0].twiddles + (spec.points - spec.steps[0].rest));
  buildOrderTable(spec);
}

template bool planPrimeFactors(DftEngineSpec<float>&);
template bool planPrimeFactors(DftEngineSpec<double>&);
template int64_t layOutPrimeFactors(DftEngineSpec<float>&, Arena&);
template int64_t layOutPrimeFactors(DftEngineSpec<double>&, Arena&);
template void buildPrimeFactors(DftEngineSpec<float>&, const Complex<float>*, bool);
template void buildPrimeFactors(DftEngineSpec<double>&, const Complex<double>*, bool);

}  // namespace q3::dft
