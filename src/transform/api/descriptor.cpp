/*
 * Holds the settings of a transform and its commit state. Commit offers the descriptor to the
 * backends in order until one succeeds. New strides or a changed scale drop that commitment, so
 * the descriptor must be committed again before it computes.
 */
#include "transform/api/descriptor.hpp"

namespace q3::transform {

Code TransformDescriptor::commit() {
  threadCount = 1;
  Code code = Code::Declined;
  for (const Backend* backend : backends) {
    // Each answer replaces the one before, so the last backend asked decides the result. An empty
    // list leaves Declined, which callers get as BadValue.
    code = backend->commit(*this);
    if (code == Code::Success) break;
  }
  return code == Code::Declined ? Code::BadValue : code;
}

void TransformDescriptor::uncommit() {
  // Detach must come first, while the descriptor still holds what the backend set up.
  if (currentBackend) currentBackend->detach(*this);
  currentBackend = nullptr;
  computeFwd = computeBwd = nullptr;
  state = State::Uncommitted;
}

void TransformDescriptor::setInputStrides(int64_t offset, int64_t stride) {
  uncommit();
  input.offset = offset, input.stride = stride;
}

void TransformDescriptor::setOutputStrides(int64_t offset, int64_t stride) {
  uncommit();
  output.offset = offset, output.stride = stride;
}

void TransformDescriptor::getDescriptorName(std::span<char> out) const {
  // Copies at most the ten bytes of the name and adds no terminator.
  std::copy_n(name, std::min(out.size(), sizeof name), out.begin());
}

void TransformDescriptor::setDescriptorName(std::string_view text, char fill) {
  for (size_t i = 0; i < sizeof name; ++i) name[i] = i < text.size() ? text[i] : fill;
}

Code TransformDescriptor::getScale(int which, double& value) const {
  if (which != ForwardScale && which != BackwardScale) return Code::BadValue;
  value = which == ForwardScale ? forwardScale : backwardScale;
  return Code::Success;
}

Code TransformDescriptor::setScale(int which, double value) {
  if (which != ForwardScale && which != BackwardScale) return Code::BadValue;
  double& scale = which == ForwardScale ? forwardScale : backwardScale;
  // Setting the value already held keeps the commitment.
  if (value != scale) uncommit();
  scale = value;
  return Code::Success;
}

Code TransformDescriptor::setNumberOfTransforms(int64_t count) {
  if (count == 0) return Code::BadValue;
  numberOfTransforms = count;
  return Code::Success;
}

int64_t TransformDescriptor::getThreadLimit() const {
  // Once committed, this is the thread count in use, min(1, 1) = 1, not the limit that was set.
  return state == State::Committed ? std::min(threadCount, Services::availableThreads) : threadLimit;
}

Code TransformDescriptor::setThreadLimit(int64_t limit) {
  if (limit < 0) return Code::BadValue;
  threadLimit = int(limit);
  return Code::Success;
}

}  // namespace q3::transform
