// The description of a one-dimensional transform. Committing it hands it to the first backend that will compute it.
#pragma once

#include <span>
#include <string_view>

#include "core/arena.hpp"
#include "transform/fft/fft.hpp"

namespace q3::transform {

using fft::Direction, fft::Kind, fft::Packing;

enum class Code : uint32_t { Success = 0, NoMemory = 1, BadValue = 3, Failed = 7, Declined = 100 };

/// An engine's status as a code.
constexpr Code toCode(ZepsStatus status) {
  switch (status) {
    case StatusOk: return Code::Success;
    case StatusNullPointer: return Code::BadValue;
    case StatusNoMemory: return Code::NoMemory;
    default: return Code::Failed;
  }
}

/// A code as callers see it.
constexpr ZepsStatus toStatus(Code code) {
  switch (code) {
    case Code::Success:
    case Code::Declined: return StatusOk;
    case Code::NoMemory:
    case Code::BadValue: return StatusNullPointer;
    default: return StatusTransformFailed;
  }
}

/// The caller's three blocks. Without memory it is sizing: the same code then only counts what it would take.
struct Pool {
  Arena spec = Arena();
  void* initBuffer = nullptr;
  int64_t initSize = 0, workSize = 0;

  bool sizing() const { return spec.measuring(); }
};

/// The arrays of one call. The imaginary ones serve split data, and `packing` real data.
struct Operands {
  const void* src;
  void* dst;
  const void* srcIm = nullptr;
  void* dstIm = nullptr;
  Packing packing = Packing::Ccs;
};

struct TransformDescriptor;

struct Backend {
  Code (*commit)(TransformDescriptor&);
  Code (*detach)(TransformDescriptor&);
};

/// What a descriptor may ask of its surroundings. Every transform runs on the calling thread.
struct Services {
  static constexpr int availableThreads = 1;
  static constexpr int64_t getCacheSize(int level) { return level == 1 ? 32768 : 1; }
};

struct TransformDescriptor {
  enum class State : uint32_t { Committed = 30, Uncommitted = 31 };
  enum Scale { ForwardScale = 4, BackwardScale = 5 };

  using Compute = Code (*)(const TransformDescriptor&, const Operands&, uint8_t* work);

  /// One side of the transform, in elements.
  struct Layout {
    int64_t offset = 0, stride = 1;
    int64_t distance = 0;  ///< From one transform of a batch to the next.
  };

  /// What a specification reserves for its identifier, the descriptor, two dimensions and the pool.
  static constexpr int64_t reservedBytes = 832 + 2 * 64 + 192;

  Compute computeFwd = nullptr, computeBwd = nullptr;
  const Backend* currentBackend = nullptr;  ///< Set only by a backend that must be detached.
  void* backendRecord = nullptr;
  Pool pool;
  std::span<const Backend* const> backends;
  State state = State::Uncommitted;
  int64_t length = 0, numberOfTransforms = 1;
  Layout input = {}, output = {};
  double forwardScale = 1, backwardScale = 1;
  int threadCount = 0, threadLimit = 0;
  char name[10] = {};

  Code commit();
  void uncommit();

  Code compute(Direction direction, const Operands& operands, uint8_t* work) const {
    return (direction == Direction::Forward ? computeFwd : computeBwd)(*this, operands, work);
  }

  /// For a backend whose commit has succeeded.
  void markCommitted(Compute forward, Compute backward) {
    computeFwd = forward, computeBwd = backward, state = State::Committed;
  }

  // The plain fields above are read and set directly, and take effect at the next commit. These have rules.
  static constexpr int getRank() { return 1; }
  void setInputStrides(int64_t offset, int64_t stride);
  void setOutputStrides(int64_t offset, int64_t stride);
  void getDescriptorName(std::span<char> out) const;
  void setDescriptorName(std::string_view text, char fill);
  Code getScale(int which, double& value) const;
  Code setScale(int which, double value);
  Code setNumberOfTransforms(int64_t count);
  int64_t getThreadLimit() const;
  Code setThreadLimit(int64_t limit);
};

}  // namespace q3::transform
