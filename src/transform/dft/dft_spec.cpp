// The choice of a method, the sizes and the construction of a specification.
#include <new>

#include "transform/dft/base_table.hpp"
#include "transform/dft/bluestein.hpp"
#include "transform/dft/dft.hpp"
#include "transform/dft/generic_radix.hpp"
#include "transform/dft/pfa/plan.hpp"
#include "transform/dft/real_recombine.hpp"

namespace q3::dft {
namespace {

// 832 is 13 * 64, so the address behind the header keeps the 64-byte alignment that init() asks of
// its caller.
constexpr int headerBytes = 832;
static_assert(sizeof(DftEngineSpec<double>) <= headerBytes);

/// The three blocks of a specification. It describes them to both the size query and the constructor.
struct Blocks {
  Arena spec, init, work;

  // getSize() passes no header and uses only the byte counts, while init() passes the real
  // address, so that the same takes yield the table pointers. The header is taken first, which
  // puts every table behind it.
  explicit Blocks(void* header = nullptr) : spec(header) { spec.take<uint8_t>(headerBytes); }

  // A block that nothing was taken from reports 0, without the allowance for alignment. The sum
  // stays in 64 bits so that fit() can see one that is too large for an int.
  static int64_t size(const Arena& block) { return block.used() ? block.required() : 0; }
  bool fit() const { return fitsInt(std::max({size(spec), size(init), size(work)})); }
};

/// All of the header that needs no more than the arguments, and their checks.
template <class T>
ZepsStatus beginHeader(Kind kind, DftEngineSpec<T>& spec, int len, ZepsNormFlag flag) {
  spec.id = (sizeof(T) == 4 ? 13 : 16) + uint32_t(kind);
  spec.len = spec.points = len;
  spec.fwdScaled = flag == NormForwardByN || flag == NormBySqrtN;
  spec.invScaled = flag == NormInverseByN || flag == NormBySqrtN;
  // For length 16, NormBySqrtN gives 1/4 in both directions and NormForwardByN gives 1/16 forward
  // only. With NormNone the scale stays 0 and neither flag is set, so scales() must be asked
  // before it is used.
  if (spec.fwdScaled || spec.invScaled) spec.scale = flag == NormBySqrtN ? T(1 / sqrtOne(double(len))) : 1 / T(len);
  else if (flag != NormNone) return StatusBadNormFlag;
  // Powers of two pass here at any length; their limit is left to fft::getSize() in layOutFft().
  return len > limits<T>.length && !std::has_single_bit(unsigned(len)) ? StatusBadLength : StatusOk;
}

/// Whether the tables come from a base table in the init buffer.
constexpr bool needsBaseTable(int len) { return len > longestSmall && !std::has_single_bit(unsigned(len)); }

// The inner specification must be the first thing taken behind the header, because init() hands
// fft::init() that address without asking the arena.
template <class T>
ZepsStatus layOutFft(Kind kind, const DftEngineSpec<T>& spec, Blocks& blocks) {
  int specSize, initSize, workSize;
  const int order = std::countr_zero(unsigned(spec.len));
  if (auto error = fft::getSize<T>(kind, order, NormNone, &specSize, &initSize, &workSize)) return error;
  blocks.spec.take<uint8_t>(specSize);
  blocks.init.take<uint8_t>(initSize);
  blocks.work.take<uint8_t>(workSize);
  return StatusOk;
}

/// Callers see these sizes, so they stay as they are, though the inner work size counts twice and the roots of the
/// chirp count as single bytes. The init buffer still holds those, as it also has room for convLen values.
template <class T>
ZepsStatus layOutBluestein(DftEngineSpec<T>& spec, Blocks& blocks) {
  // Tested before convolutionLength(), whose 2 * n - 1 then stays within an int.
  if (spec.points > limits<T>.bluestein) return StatusBadLength;
  // For 97 points at least 193 values are needed: the power is 256, and 256 / 32 * 25 = 200 is the
  // first candidate to reach that. The result has no prime factor above 5.
  spec.convLen = convolutionLength(spec.points);
  int specSize, initSize, workSize;
  if (auto error = dft::getSize<T>(Kind::Complex, spec.convLen, NormNone, &specSize, &initSize, &workSize))
    return error;
  spec.chirp = blocks.spec.take<Complex<T>>(spec.points);
  spec.convFilter = blocks.spec.take<Complex<T>>(spec.convLen);
  spec.convSpec = reinterpret_cast<DftEngineSpec<T>*>(blocks.spec.take<uint8_t>(specSize));
  const int64_t convolution = int64_t{spec.convLen} * sizeof(Complex<T>) + workSize + 64;
  for (int64_t bytes : {int64_t{2} * spec.points, int64_t{initSize}, convolution}) blocks.init.take<uint8_t>(bytes);
  for (int64_t bytes : {int64_t{workSize}, convolution}) blocks.work.take<uint8_t>(bytes);
  return StatusOk;
}

/// Chooses the method and gives its tables their places.
template <class T>
ZepsStatus layOut(Kind kind, DftEngineSpec<T>& spec, Blocks& blocks) {
  if (needsBaseTable(spec.len)) {
    // Taken first, since buildTables() receives the aligned start of the init buffer as this
    // table.
    blocks.init.take<Complex<T>>(spec.len);
    if (kind == Kind::Real && spec.len % 2 == 0) {
      spec.points = spec.len / 2;
      spec.fwdRecTable = blocks.spec.take<Complex<T>>(recombinationEntries<T>(spec.len));
      spec.invRecTable = blocks.spec.take<Complex<T>>(recombinationEntries<T>(spec.len));
    }
  }
  // The order of the tests matters. The first looks at the inner length, so 18 reals become 9
  // points and are Small, though they still need recombination tables. The second looks at the
  // whole length: half of a length that is no power of two is none either.
  spec.method = spec.points <= longestSmall       ? Method::Small
                : !needsBaseTable(spec.len)       ? Method::Fft
                : planPrimeFactors(spec)          ? Method::PrimeFactor
                : spec.points <= limits<T>.direct ? Method::Direct
                                                  : Method::Bluestein;
  switch (spec.method) {
    case Method::Small: break;
    case Method::Fft: return layOutFft(kind, spec, blocks);
    case Method::PrimeFactor: blocks.work.take<uint8_t>(layOutPrimeFactors(spec, blocks.spec)); break;
    case Method::Direct:
      spec.dirTable = RadixTable<T>::take(blocks.spec, spec.points);
      // Counted in reals: for an even real length, spec.len of them hold exactly spec.points
      // complex values.
      blocks.work.take<T>(kind == Kind::Real ? spec.len : 2 * spec.len);
      break;
    case Method::Bluestein: return layOutBluestein(spec, blocks);
  }
  return StatusOk;
}

// The recombination tables come before the switch because initDftConv() gets the same memory as
// its scratch buffer. Without them, Bluestein needs no base table and the roots are not computed.
template <class T>
ZepsStatus buildTables(Kind kind, DftEngineSpec<T>& spec, Complex<T>* base) {
  if (spec.fwdRecTable || spec.method != Method::Bluestein) initTabDftBase<T>(spec.len, base);
  if (spec.fwdRecTable) {
    initTabDftRec<Forward, T>(spec.len, base, spec.fwdRecTable);
    initTabDftRec<Inverse, T>(spec.len, base, spec.invRecTable);
  }
  switch (spec.method) {
    case Method::PrimeFactor: buildPrimeFactors(spec, base, kind == Kind::Real && spec.len % 2); break;
    // The base table holds roots for spec.len, so the step is 2 where the points are half the
    // length, and 1 otherwise.
    case Method::Direct: RadixTable<T>{spec.dirTable, size_t(spec.points)}.build(base, spec.len / spec.points); break;
    case Method::Bluestein: return initDftConv(spec, base);
    default: break;
  }
  return StatusOk;
}

}  // namespace

template <class T>
ZepsStatus getSize(Kind kind, int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  if (auto error = check(len, specSize, initSize, workSize)) return error;
  DftEngineSpec<T> spec{};
  Blocks blocks;
  ZepsStatus status = beginHeader(kind, spec, len, flag);
  // Runs the same layout as init(), on a temporary specification whose table pointers are never
  // followed.
  if (status == StatusOk) status = layOut(kind, spec, blocks);
  // After any other failure the sizes are those summed until then.
  const bool fit = blocks.fit();
  *specSize = fit ? int(Blocks::size(blocks.spec)) : 0;
  *initSize = fit ? int(Blocks::size(blocks.init)) : 0;
  *workSize = fit ? int(Blocks::size(blocks.work)) : 0;
  return fit ? status : StatusBadLength;
}

template <class T>
ZepsStatus init(Kind kind, DftEngineSpec<T>* memory, int len, ZepsNormFlag flag, ZepsHint hint, void* initBuffer) {
  if (auto error = check(len, memory)) return error;
  // The memory may hold anything, so the header is zeroed first: buildTables() tells from a null
  // fwdRecTable that there is no recombination.
  auto& spec = *new (memory) DftEngineSpec<T>{};
  spec.hint = hint;
  if (auto error = beginHeader(kind, spec, len, flag)) return error;
  if (needsBaseTable(len) && !initBuffer) return StatusNullPointer;

  Blocks blocks(memory);
  if (auto error = layOut(kind, spec, blocks)) return error;
  if (!blocks.fit()) return StatusBadLength;
  // The transforms refuse a null work buffer where this is above 0.
  spec.workSize = int(Blocks::size(blocks.work));

  // Aligning skips at most 63 bytes, which the 64 extra bytes in the reported size cover.
  if (needsBaseTable(len)) return buildTables(kind, spec, static_cast<Complex<T>*>(alignUp(initBuffer, 64)));
  if (spec.method == Method::Small) return StatusOk;
  void* behindHeader = reinterpret_cast<uint8_t*>(memory) + headerBytes;
  return fft::init(kind, &spec.fftSpec, std::countr_zero(unsigned(len)), flag, hint, behindHeader, initBuffer);
}

// The definitions are visible only here, so another element type would need its own
// instantiations.
template ZepsStatus getSize<float>(Kind, int, ZepsNormFlag, int*, int*, int*);
template ZepsStatus getSize<double>(Kind, int, ZepsNormFlag, int*, int*, int*);
template ZepsStatus init(Kind, DftEngineSpec<float>*, int, ZepsNormFlag, ZepsHint, void*);
template ZepsStatus init(Kind, DftEngineSpec<double>*, int, ZepsNormFlag, ZepsHint, void*);

}  // namespace q3::dft
