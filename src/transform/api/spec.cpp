// Size queries and Init. Both commit the same descriptor: one on a pool that only counts, the other on the memory.
#include "core/scalar/scalar.hpp"
#include "transform/api/row_batch.hpp"
#include "transform/api/transform.hpp"

namespace q3::transform {
namespace {

static_assert(sizeof(SpecHeader) <= TransformDescriptor::reservedBytes);

/// Every backend in the order in which it is asked. The row-batch backend serves one kind of data.
template <class T, Kind kind>
constexpr const Backend* allBackends[] = {&rowBatchBackend, &SmallBackend<T, kind>::backend};

constexpr bool isOrder(int order, int highest) { return order >= 0 && order <= highest; }

template <class T>
constexpr bool isDftLength(int len) {
  return len >= 1 && (std::has_single_bit(unsigned(len)) || len <= dft::limits<T>.length);
}

void setScales(TransformDescriptor& descriptor, ZepsNormFlag flag) {
  const double n = double(descriptor.length), scale = 1 / (flag == NormBySqrtN ? sqrtOne(n) : n);
  if (flag == NormForwardByN || flag == NormBySqrtN) descriptor.forwardScale = scale;
  if (flag == NormInverseByN || flag == NormBySqrtN) descriptor.backwardScale = scale;
}

/// The size query on the descriptor road, which Init asks too, so that it refuses what the query refuses. A failed
/// commit reports an empty pool.
template <class T, Kind kind>
ZepsStatus measure(int len, ZepsNormFlag flag, int workSlack, int* specSize, int* initSize, int* workSize) {
  TransformDescriptor descriptor = describe<T, kind>(len, {});
  setScales(descriptor, flag);
  const Code code = descriptor.commit();
  const Pool pool = code == Code::Success ? descriptor.pool : Pool{};
  const int64_t spec = pool.spec.required(), work = pool.workSize + workSlack;
  if (!fitsInt(std::max({spec, pool.initSize, work}))) return StatusBadLength;
  write(specSize, int(spec)), write(initSize, int(pool.initSize)), write(workSize, int(work));
  return toStatus(code);
}

/// What the size query refuses, for Init to refuse before it writes. Init refuses a bad flag only once the descriptor
/// is built, so that is let through.
template <class T, Kind kind>
ZepsStatus sizeRefusal(int len, ZepsNormFlag flag, int workSlack) {
  int spec, init, work;
  return fft::isNormFlag(flag) ? measure<T, kind>(len, flag, workSlack, &spec, &init, &work) : StatusOk;
}

/// A specification that fails to build is left without its kind, so that every transform refuses it.
template <class T, Kind kind, class Spec>
ZepsStatus build(int len, ZepsNormFlag flag, void* memory, uint8_t* initBuffer) {
  auto* header = new (alignUp(memory, 64))
      SpecHeader{identifierOf<T, kind, Spec>, describe<T, kind>(len, {Arena(memory), initBuffer})};
  ZepsStatus status = StatusBadNormFlag;
  if (fft::isNormFlag(flag)) {
    setScales(header->descriptor, flag);
    status = toStatus(header->descriptor.commit());
  }
  if (status != StatusOk) header->identifier = 0;
  return status;
}

}  // namespace

template <class T, Kind kind>
TransformDescriptor describe(int64_t length, Pool pool) {
  constexpr bool hasRowBatch = std::same_as<T, float> && kind == Kind::Complex;
  pool.spec.take<uint8_t>(TransformDescriptor::reservedBytes);
  return {.pool = pool, .backends = std::span(allBackends<T, kind>).subspan(hasRowBatch ? 0 : 1), .length = length};
}

template <class T, Kind kind>
ZepsStatus fftGetSize(int order, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  if (!isOrder(order, 30)) return StatusBadFftOrder;
  if (anyNull(specSize, initSize, workSize)) return StatusNullPointer;
  if (order > fft::highestOrder<T>(kind)) return StatusBadFftOrder;
  if (!fft::isNormFlag(flag)) return StatusBadNormFlag;
  if (order > 10) return measure<T, kind>(1 << order, flag, 64, specSize, initSize, workSize);

  // Short transforms have a closed form, which is enough for either backend.
  constexpr bool real = kind == Kind::Real;
  constexpr int specPerPoint = sizeof(T) == 8 ? 18 : real ? 9 : 16, workPerPoint = real ? sizeof(T) : 2 * sizeof(T);
  write(specSize, (specPerPoint << order) + 2048);
  write(initSize, 0);
  write(workSize, order < (real ? 6 : 7) ? 0 : (workPerPoint << order) + 128);
  return StatusOk;
}

template <class T, Kind kind>
ZepsStatus fftInit(FftSpec** spec, int order, ZepsNormFlag flag, uint8_t* specMemory, uint8_t* initBuffer) {
  if (!spec) return StatusNullPointer;
  if (!isOrder(order, fft::highestOrder<T>(Kind::Complex))) return StatusBadFftOrder;
  if (!specMemory) return StatusNullPointer;
  // The closed forms of the shorter transforms refuse nothing.
  if (order > 10) {
    if (auto error = sizeRefusal<T, kind>(1 << order, flag, 64)) return error;
  }
  const ZepsStatus status = build<T, kind, FftSpec>(1 << order, flag, specMemory, initBuffer);
  if (status != StatusBadNormFlag) write(spec, reinterpret_cast<FftSpec*>(alignUp(specMemory, 64)));
  return status;
}

template <class T, Kind kind>
ZepsStatus dftGetSize(int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  if (anyNull(specSize, initSize, workSize)) return StatusNullPointer;
  if (!isDftLength<T>(len)) return StatusBadLength;
  if (!fft::isNormFlag(flag)) return StatusBadNormFlag;
  return measure<T, kind>(len, flag, 0, specSize, initSize, workSize);
}

template <class T, Kind kind>
ZepsStatus dftInit(int len, ZepsNormFlag flag, DftSpec* spec, uint8_t* initBuffer) {
  if (!spec) return StatusNullPointer;
  if (!isDftLength<T>(len)) return StatusBadLength;
  if (auto error = sizeRefusal<T, kind>(len, flag, 0)) return error;
  return build<T, kind, DftSpec>(len, flag, spec, initBuffer);
}

#define INSTANTIATE(T, kind)                                                              \
  template TransformDescriptor describe<T, kind>(int64_t, Pool);                          \
  template ZepsStatus fftGetSize<T, kind>(int, ZepsNormFlag, int*, int*, int*);           \
  template ZepsStatus fftInit<T, kind>(FftSpec**, int, ZepsNormFlag, uint8_t*, uint8_t*); \
  template ZepsStatus dftGetSize<T, kind>(int, ZepsNormFlag, int*, int*, int*);           \
  template ZepsStatus dftInit<T, kind>(int, ZepsNormFlag, DftSpec*, uint8_t*)
INSTANTIATE(float, Kind::Complex);
INSTANTIATE(float, Kind::Split);
INSTANTIATE(float, Kind::Real);
INSTANTIATE(double, Kind::Complex);
INSTANTIATE(double, Kind::Split);
INSTANTIATE(double, Kind::Real);

}  // namespace q3::transform
