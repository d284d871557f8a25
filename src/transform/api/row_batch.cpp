/*
 * Computes batches of complex transforms of 128 to 2,048 points, each treated as an n1 by n2
 * matrix in two passes. commit accepts or declines a descriptor, and on real memory leaves a
 * Record and a twiddle table in its pool. compute and computeTask both run through that Record, so
 * they need a completed commit.
 */
#include "transform/api/row_batch.hpp"

#include <numbers>

#include "core/scalar/scalar.hpp"
#include "transform/api/row_batch_kernels.hpp"

namespace q3::transform {
namespace {

using namespace rows;

/// The first pass reads the whole input before the second writes, so dst may be src.
template <Direction direction, size_t n1, size_t n2>
void fourStep(const Element* src, Element* dst, const Twiddle* twiddles) {
  alignas(64) Element scratch[n1 * n2];
  cDftBatchCompactTrans<direction, n1, n2>(src, scratch);
  coDftTwidCompact<direction, n1, n2>(scratch, dst, twiddles);
}

struct Factorization {
  int n1, n2;
  decltype(&fourStep<Direction::Forward, 8, 16>) forward, backward;
};

template <int n1, int n2>
constexpr Factorization factored = {n1, n2, fourStep<Direction::Forward, n1, n2>, fourStep<Direction::Inverse, n1, n2>};

constexpr Factorization factorizations[] = {factored<8, 16>, factored<16, 16>, factored<32, 16>, factored<32, 32>,
                                            factored<64, 32>};

/// Later changes to the descriptor do not reach these copies.
struct Record {
  int64_t inputDistance, outputDistance, numberOfTransforms;
  Factorization factors;
  const Twiddle* twiddles;
};
constexpr int64_t recordBytes = 128;
static_assert(sizeof(Record) <= recordBytes);

/// exp(-2 pi i k b / n) for each four k and then each row b from 1.
void fillTwiddles(Twiddle* twiddle, int n1, int n2) {
  // The order is the one in which coDftTwidCompact reads: n2 - 1 entries for four columns, then
  // the next four. For 8 by 16 that makes 2 * 15 = 30 entries. Row 0 has none, as its factors are
  // 1.
  for (int first = 0; first < n1; first += width) {
    for (int b = 1; b < n2; ++b, ++twiddle) {
      for (size_t q = 0; q < width; ++q) {
        const double angle = std::numbers::pi * (double(first + q) * b * (-2.0 / (n1 * n2)));
        twiddle->cos[2 * q] = twiddle->cos[2 * q + 1] = float(cosOne(angle));
        twiddle->sin[2 * q] = float(sinOne(angle));
        // The opposite signs let one table serve both directions: the second pass subtracts the
        // cross product going forward and adds it for the inverse, which conjugates the factor.
        twiddle->sin[2 * q + 1] = -twiddle->sin[2 * q];
      }
    }
  }
}

Q3_INLINE void runTransforms(const TransformDescriptor& descriptor, Direction direction, const Operands& operands,
                             int64_t first, int64_t end) {
  const Record& record = *static_cast<const Record*>(descriptor.backendRecord);
  const Element* src = static_cast<const Element*>(operands.src) + descriptor.input.offset;
  // In place, the input offset holds for the output too, and the output offset is ignored.
  const bool inPlace = !operands.dst || operands.dst == operands.src;
  Element* dst = inPlace ? const_cast<Element*>(src) : static_cast<Element*>(operands.dst) + descriptor.output.offset;
  const auto kernel = direction == Direction::Forward ? record.factors.forward : record.factors.backward;
  // Clips a range that runs past the batch, such as compute's, which ends at the largest int64_t.
  for (int64_t t = first; t < std::min(end, record.numberOfTransforms); ++t) {
    kernel(src + t * record.inputDistance, dst + t * record.outputDistance, record.twiddles);
  }
}

template <Direction direction>
Code compute(const TransformDescriptor& descriptor, const Operands& operands, uint8_t*) {
  runTransforms(descriptor, direction, operands, 0, maxOf<int64_t>);
  return Code::Success;
}

Code commit(TransformDescriptor& d) {
  const auto* factors = std::ranges::find(factorizations, d.length, [](auto f) { return f.n1 * f.n2; });
  const bool plain = d.forwardScale == 1 && d.backwardScale == 1 && d.input.stride == 1 && d.output.stride == 1;
  // Declining comes before any change to the descriptor, so the next backend finds it as it was.
  // The kernels read adjacent points and apply no scale, hence the conditions.
  if (!plain || factors == std::end(factorizations)) return Code::Declined;

  d.uncommit();
  d.currentBackend = &rowBatchBackend;
  void* memory = d.pool.spec.take<uint8_t>(recordBytes);
  auto* twiddles = d.pool.spec.take<Twiddle>(factors->n1 / width * (factors->n2 - 1));
  // A counting pool has seen the same two takes by now, so its total matches the real run. It must
  // stop before the writes below.
  if (d.pool.sizing()) return Code::Success;

  fillTwiddles(twiddles, factors->n1, factors->n2);
  d.backendRecord = new (memory) Record{d.input.distance, d.output.distance, d.numberOfTransforms, *factors, twiddles};
  d.markCommitted(compute<Direction::Forward>, compute<Direction::Inverse>);
  return Code::Success;
}

Code detach(TransformDescriptor& descriptor) {
  if (descriptor.currentBackend != &rowBatchBackend) return Code::Failed;
  descriptor.currentBackend = nullptr;
  descriptor.backendRecord = nullptr;
  descriptor.uncommit();
  return Code::Success;
}

}  // namespace

const Backend rowBatchBackend = {commit, detach};

void computeTask(const TransformDescriptor& descriptor, Direction direction, const Operands& operands, int64_t task,
                 int64_t taskCount) {
  const int64_t transforms = static_cast<const Record*>(descriptor.backendRecord)->numberOfTransforms;
  // Rounds up: 10 transforms for 4 tasks give shares of 3 from 0, 3, 6 and 9, the last clipped to
  // one transform. With 5 transforms the share is 2, so task 3 starts at 6 and does nothing.
  const int64_t share = taskCount < 2 ? transforms : (transforms + taskCount - 1) / taskCount;
  const int64_t first = taskCount < 2 ? 0 : task * share;
  if (transforms > 0) runTransforms(descriptor, direction, operands, first, first + share);
}

}  // namespace q3::transform
