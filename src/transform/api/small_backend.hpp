// The backend that hands a descriptor to the FFT engine when its length is a power of two, and else to the DFT engine.
#pragma once

#include "transform/api/descriptor.hpp"
#include "transform/dft/dft.hpp"

namespace q3::transform {

/// The flag by which an engine scales the same directions. Only that counts: the engine has its own factors.
constexpr ZepsNormFlag engineFlag(double forwardScale, double backwardScale) {
  if (forwardScale == 1) return backwardScale == 1 ? NormNone : NormInverseByN;
  return backwardScale == 1 ? NormForwardByN : backwardScale == forwardScale ? NormBySqrtN : 0;
}

/// Calls the engine's function for a kind of data.
template <class T, Kind kind, Direction direction, Packing packing, class EngineSpec>
Q3_INLINE ZepsStatus runEngine(const EngineSpec* spec, const Operands& operands, uint8_t* work) {
  using Element = std::conditional_t<kind == Kind::Complex, Complex<T>, T>;
  const auto *src = static_cast<const Element*>(operands.src), *srcIm = static_cast<const Element*>(operands.srcIm);
  auto *dst = static_cast<Element*>(operands.dst), *dstIm = static_cast<Element*>(operands.dstIm);
  if constexpr (kind == Kind::Complex) return cToC<direction>(src, dst, spec, work);
  else if constexpr (kind == Kind::Split) return splitCToC<direction>(src, srcIm, dst, dstIm, spec, work);
  else if constexpr (direction == Direction::Forward) return rToPacked<packing>(src, dst, spec, work);
  else return packedToR<packing>(src, dst, spec, work);
}

template <class T, Kind kind>
struct SmallBackend {
  struct Record {
    fft::FftEngineSpec<T>* fftSpec;
    dft::DftEngineSpec<T>* dftSpec;
  };
  static constexpr int64_t recordBytes = kind == Kind::Real ? 128 : 64;

  /// The fast road, on which the engine's own status comes back.
  template <Direction direction, Packing packing>
  Q3_INLINE static ZepsStatus run(const TransformDescriptor& descriptor, const Operands& operands, uint8_t* work) {
    const auto* record = static_cast<const Record*>(descriptor.backendRecord);
    if (record->fftSpec) return runEngine<T, kind, direction, packing>(record->fftSpec, operands, work);
    return runEngine<T, kind, direction, packing>(record->dftSpec, operands, work);
  }

  template <Direction direction>
  static Code compute(const TransformDescriptor& descriptor, const Operands& operands, uint8_t* work) {
    switch (kind == Kind::Real ? operands.packing : Packing::Ccs) {
      case Packing::Ccs: return toCode(run<direction, Packing::Ccs>(descriptor, operands, work));
      case Packing::Pack: return toCode(run<direction, Packing::Pack>(descriptor, operands, work));
      case Packing::Perm: return toCode(run<direction, Packing::Perm>(descriptor, operands, work));
    }
    return Code::Failed;
  }

  static Code commit(TransformDescriptor& descriptor) {
    const int len = int(descriptor.length);
    const ZepsNormFlag flag = engineFlag(descriptor.forwardScale, descriptor.backwardScale);
    Pool& pool = descriptor.pool;
    void* memory = pool.spec.take<uint8_t>(recordBytes);
    if (pool.sizing()) return toCode(addEngineSizes(pool, len, flag));

    auto* record = new (memory) Record{};
    descriptor.backendRecord = record;
    if (auto error = buildEngine(*record, pool, len, flag)) return toCode(error);
    descriptor.markCommitted(compute<Direction::Forward>, compute<Direction::Inverse>);
    return Code::Success;
  }

  /// This backend never makes itself the current one, so it has nothing to let go of.
  static Code detach(TransformDescriptor&) { return Code::Failed; }

  static constexpr Backend backend = {commit, detach};

 private:
  static bool isPowerOfTwo(int len) { return std::has_single_bit(unsigned(len)); }
  static int orderOf(int len) { return std::countr_zero(unsigned(len)); }

  static ZepsStatus addEngineSizes(Pool& pool, int len, ZepsNormFlag flag) {
    int spec, init, work;
    if (auto error = isPowerOfTwo(len) ? fft::getSize<T>(kind, orderOf(len), flag, &spec, &init, &work)
                                       : dft::getSize<T>(kind, len, flag, &spec, &init, &work)) {
      return error;
    }
    pool.spec.take<uint8_t>(spec);
    pool.initSize += alignUp(init, 64);
    pool.workSize += alignUp(work, 64);
    return StatusOk;
  }

  /// The engine takes the rest of the pool.
  static ZepsStatus buildEngine(Record& record, Pool& pool, int len, ZepsNormFlag flag) {
    auto* rest = pool.spec.take<dft::DftEngineSpec<T>>(0);
    if (isPowerOfTwo(len)) return fft::init(kind, &record.fftSpec, orderOf(len), flag, 0, rest, pool.initBuffer);
    return dft::init(kind, record.dftSpec = rest, len, flag, 0, pool.initBuffer);
  }
};

}  // namespace q3::transform
