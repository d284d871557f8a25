// The backend for unscaled single-precision complex transforms of 128 to 2,048 points, by the four-step method.
#pragma once

#include "transform/api/descriptor.hpp"

namespace q3::transform {

extern const Backend rowBatchBackend;

/// One task's share of a committed descriptor's batch. The descriptor's own compute is task 0 of 1.
void computeTask(const TransformDescriptor& descriptor, Direction direction, const Operands& operands, int64_t task,
                 int64_t taskCount);

}  // namespace q3::transform
