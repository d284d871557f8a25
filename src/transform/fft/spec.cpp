// The sizes and the construction of a specification.
#include <new>

#include "core/arena.hpp"
#include "core/scalar/scalar.hpp"
#include "transform/fft/bit_reversal.hpp"
#include "transform/fft/fft.hpp"
#include "transform/fft/twiddles.hpp"

namespace q3::fft {
namespace {

// Measures the memory that a specification needs and builds the specification inside memory that
// the caller supplies. getSize and init both turn the kind and order into a Shape and pass it to
// layOut: given null memory it only measures, and given real memory it also places the tables.
// init writes the header first, then has the tables placed, then filled from a base table of
// roots. It stores the work size in the header, from which getBufSize later answers.
constexpr int headerBytes = 144, alignment = 64;
static_assert(sizeof(FftEngineSpec<double>) <= headerBytes);

template <class T>
constexpr uint32_t identifierOf(Kind kind) {
  return (sizeof(T) == 4 ? 4 : 7) + uint32_t(kind);
}

// Aligning a pointer up to 64 bytes skips at most 63, which the extra 64 cover: 144 becomes 208.
// Zero stays zero, so that a buffer nobody needs is reported as such.
constexpr int withSlack(int bytes) { return bytes > 0 ? bytes + alignment : 0; }

/// Which tables a specification has.
template <class T>
struct Shape {
  Kind kind;
  int order;

  // A real transform of n values runs as a complex one of n / 2. Real order 0 gives -1 here, which
  // complexLength() cannot shift by, so callers test hasPasses(), isLarge() or recombines() first.
  int complexOrder() const { return kind == Kind::Real ? order - 1 : order; }
  size_t complexLength() const { return size_t{1} << complexOrder(); }
  bool hasPasses() const { return complexOrder() > highestFixedOrder; }
  bool isLarge() const { return complexOrder() > highestPassOrder<T>; }
  bool recombines() const { return kind == Kind::Real && order > highestFixedRealOrder; }

  size_t bitRevEntries() const {
    constexpr size_t tile = tileSide<T> * tileSide<T>;
    // LargeTransform::firstPass looks up one partner for each tile-wide step of its first row,
    // which takes complexLength() / tile entries.
    return isLarge() ? complexLength() / tile + tile / 4 + 1 : hasPasses() ? complexLength() / 4 + 1 : 0;
  }

  /// Room for the data of the passes. In a large transform that also holds two tiles, or a group of columns.
  int workSize() const { return hasPasses() ? int(sizeof(Complex<T>)) << passOrder<T>(complexOrder()) : 0; }

  int initSize() const {
    // The base table has n / 4 + 1 values. For 1024 doubles, if that order is above
    // fixedBaseOrder, 257 values take 2056 bytes, 2112 when aligned and 2176 with slack.
    return order > fixedBaseOrder ? withSlack(int(alignUp(sizeof(T) * ((1 << order) / 4 + 1), alignment))) : 0;
  }
};

/// The deepest level's table comes first.
template <class T>
void layOutSteps(Level<T> level, Arena& arena, FftEngineSpec<T>& spec) {
  if (!level.hasLeaves()) layOutSteps(level.next(), arena, spec);
  // One value per element is enough: joinColumns reads 7 complex twiddles per column for 16 rows
  // and 127 for 256, which are 14 and 254 values.
  spec.stepTwiddles[level.depth] = arena.take<T>(level.length());
}

/// Gives the tables of `spec` their places in `memory`, which may be null, and returns the size to report.
template <class T>
int layOut(Shape<T> shape, void* memory, FftEngineSpec<T>& spec) {
  Arena arena(memory);
  uint8_t* header = arena.take<uint8_t>(headerBytes + shape.bitRevEntries() * sizeof(uint32_t));
  if (shape.hasPasses()) {
    // The bit reversal table directly follows the header, in the same piece of the arena. When
    // only measuring there is no address to derive it from.
    if (header) spec.bitRevTable = reinterpret_cast<uint32_t*>(header + headerBytes);
    // A pass keeps its twiddles from element `span` up to radix * span, so the last pass ends
    // exactly at the transform's length. Each complex element is two values, hence 2 << order.
    spec.twiddles = arena.take<T>(2 << passOrder<T>(shape.complexOrder()));
  }
  if (shape.isLarge()) layOutSteps(Level<T>{shape.complexOrder()}, arena, spec);
  if (shape.recombines()) {
    const size_t values = 2 * recombinationEntries<T>(2 * shape.complexLength());
    spec.realRecTwiddles = arena.take<T>(values);
    spec.ccsRecTwiddles = arena.take<T>(values);
  }
  // The reported sizes are part of the interface. With passes they include two lines that hold nothing.
  if (shape.hasPasses()) return int(arena.required()) + 2 * alignment;
  return shape.recombines() ? int(arena.required()) : withSlack(headerBytes);
}

template <class T>
void buildTables(Shape<T> shape, BaseTable<T> base, FftEngineSpec<T>& spec) {
  if (shape.isLarge()) {
    initTabBitRevLarge(shape.complexLength(), tileSide<T>, spec.bitRevTable);
    // This visits the same levels as layOutSteps. Doubles of complex order 26 have a level of 256
    // rows, then one of order 18 with 16 rows, whose leaves of order 14 end the loop.
    for (Level<T> level{shape.complexOrder()}; level.order > highestPassOrder<T>; level = level.next()) {
      initTabTwdStep(level, base, spec.stepTwiddles[level.depth]);
    }
  } else if (shape.hasPasses()) {
    initTabBitRevNorm(shape.complexLength(), spec.bitRevTable);
  }
  if (shape.hasPasses()) writePassTwiddles(PassPlan<T>(passOrder<T>(shape.complexOrder())), base, spec.twiddles);
  if (shape.recombines()) {
    writeRecTwiddles(2 * shape.complexLength(), base, spec.realRecTwiddles, spec.ccsRecTwiddles);
  }
}

template <class T>
void setNormalization(FftEngineSpec<T>& spec, ZepsNormFlag flag) {
  const double n = 1 << spec.order;
  spec.fwdScaled = flag == NormForwardByN || flag == NormBySqrtN;
  spec.invScaled = flag == NormInverseByN || flag == NormBySqrtN;
  // For n = 16 the scale is 1/4 in both directions with NormBySqrtN, and 1/16 in one direction
  // otherwise.
  if (flag != NormNone) spec.scale = T(1 / (flag == NormBySqrtN ? sqrtOne(n) : n));
}

}  // namespace

template <class T>
ZepsStatus getSize(Kind kind, int order, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  if (order < 0 || order > 30) return StatusBadFftOrder;
  if (anyNull(specSize, initSize, workSize)) return StatusNullPointer;
  if (!isNormFlag(flag)) return StatusBadNormFlag;
  // This limit depends on the kind and element type. It is tested last, so a null pointer or a bad
  // flag is reported before it.
  if (order > highestOrder<T>(kind)) return StatusBadFftOrder;

  const Shape<T> shape{kind, order};
  FftEngineSpec<T> unbuilt;
  *specSize = layOut(shape, nullptr, unbuilt);
  *initSize = shape.initSize();
  *workSize = withSlack(shape.workSize());
  return StatusOk;
}

template <class T>
ZepsStatus init(Kind kind, FftEngineSpec<T>** result, int order, ZepsNormFlag flag, ZepsHint hint, void* specMemory,
                void* initBuffer) {
  if (!result) return StatusNullPointer;
  if (order < 0 || order > highestOrder<T>(kind)) return StatusBadFftOrder;
  if (!specMemory) return StatusNullPointer;

  // memset returns the aligned address, where the header is then constructed over zeroed bytes.
  auto& spec = *new (std::memset(alignUp(specMemory, alignment), 0, headerBytes)) FftEngineSpec<T>{};
  spec.order = order;
  spec.hint = hint;
  // The header has been written by now, but *result is set only on success, so a failing call
  // leaves it as it was.
  if (!isNormFlag(flag)) return StatusBadNormFlag;
  spec.identifier = identifierOf<T>(kind);
  setNormalization(spec, flag);

  const Shape<T> shape{kind, order};
  if (shape.initSize() > 0 && !initBuffer) return StatusNullPointer;
  spec.workSize = shape.workSize();
  layOut(shape, specMemory, spec);
  // The base table takes the full order, even for a real transform: recombination needs nth roots,
  // while the passes need only those of n / 2.
  buildTables(shape, initTabTwdBase(order, alignUp(static_cast<T*>(initBuffer), alignment)), spec);
  *result = &spec;
  return StatusOk;
}

template <class T>
ZepsStatus getBufSize(Kind kind, const FftEngineSpec<T>* spec, int* workSize) {
  if (anyNull(workSize, spec)) return StatusNullPointer;
  if (spec->identifier != identifierOf<T>(kind)) return StatusStateMismatch;
  *workSize = withSlack(spec->workSize);
  return StatusOk;
}

// The templates are defined in this source file, so other files can link only to the element types
// instantiated here.
template ZepsStatus getSize<float>(Kind, int, ZepsNormFlag, int*, int*, int*);
template ZepsStatus getSize<double>(Kind, int, ZepsNormFlag, int*, int*, int*);
template ZepsStatus init(Kind, FftEngineSpec<float>**, int, ZepsNormFlag, ZepsHint, void*, void*);
template ZepsStatus init(Kind, FftEngineSpec<double>**, int, ZepsNormFlag, ZepsHint, void*, void*);
template ZepsStatus getBufSize(Kind, const FftEngineSpec<float>*, int*);
template ZepsStatus getBufSize(Kind, const FftEngineSpec<double>*, int*);

}  // namespace q3::fft
