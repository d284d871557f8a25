// The loop that every vector-math function runs in. It keeps the promises at the top of vmath.hpp.
//
// A kernel is an object with up to three stages. Each takes one operand for every real source, and two (real part,
// imaginary part) for a complex one; a parameter that all elements share is a member of the object.
//
//   Fast<T, N>    fast(Vec<T>...)      The formula for ordinary arguments, and the lanes for which it does not hold.
//   Fast<T, N>    fallback(Vec<T>...)  Optional. A dearer formula for those lanes, and the ones it leaves in turn.
//   Special<T, N> special(T...)        One element that is still left. Omitted by a kernel that never leaves one.
//
// The vector stages see every lane, whatever it holds, so their table indices must stay in range for any operand.
//
// A kernel may set `static constexpr size_t blockVectors`, the number of vectors that are computed side by side and
// share one test for rare lanes. Pure arithmetic gains from three; table reads run short of registers beyond the
// default, one.
#pragma once

#include <algorithm>
#include <array>

#include "core/check.hpp"
#include "core/fp_control.hpp"
#include "vmath/lanes.hpp"
#include "vmath/vmath.hpp"

namespace q3::vmath {

/// The N results of each lane. Where the top bit of `rare` is set they are void, and the next stage takes over.
template <class T, size_t N = 1>
struct Fast {
  Vec<T> value[N];
  Mask<Vec<T>> rare = {};
};

/// The N results of one element, and its warning.
template <class T, size_t N = 1>
struct Special {
  T value[N];
  ZepsStatus status = StatusOk;
};

namespace detail {

template <FloatVector V>
Q3_INLINE std::tuple<V> operands(V v) {
  return v;
}

template <FloatVector V>
Q3_INLINE std::tuple<V, V> operands(Halves<V> z) {
  return {permute(z.low, z.high, [](size_t i) { return 2 * i; }),
          permute(z.low, z.high, [](size_t i) { return 2 * i + 1; })};
}

/// All stages of a kernel on one vector.
template <class Kernel, class... V>
Q3_INLINE auto allStages(const Kernel& kernel, ZepsStatus& status, V... x) {
  auto result = kernel.fast(x...);
  constexpr size_t outputs = std::extent_v<decltype(result.value)>;
  if constexpr (requires { kernel.fallback(x...); }) {
    if (laneBits(result.rare)) {
      const auto second = kernel.fallback(x...);
      for (size_t k = 0; k < outputs; ++k) result.value[k] = select(result.rare, second.value[k], result.value[k]);
      result.rare &= second.rare;
    }
  }
  if constexpr (requires { kernel.special(x[0]...); }) {
    for (uint32_t left = laneBits(result.rare); left; left &= left - 1) {
      const int lane = std::countr_zero(left);
      const auto element = kernel.special(x[lane]...);
      for (size_t k = 0; k < outputs; ++k) result.value[k][lane] = element.value[k];
      if (element.status != StatusOk) status = element.status;
    }
  }
  return result;
}

template <class Kernel>
constexpr size_t blockVectorsOf() {
  if constexpr (requires { Kernel::blockVectors; }) return Kernel::blockVectors;
  else return 1;
}

/// Runs the first stage from element i on. Stops, and returns the index, at a block that is short or has a rare lane.
template <class Kernel, class T, size_t N, class... In>
[[gnu::noinline, gnu::flatten]] size_t ordinaryBlocks(Kernel kernel, std::array<T*, N> dst, size_t i, size_t len,
                                                      const In*... src) {
  constexpr size_t lanes = lanesOf<Vec<T>>, blockVectors = blockVectorsOf<Kernel>();
  for (; i + blockVectors * lanes <= len; i += blockVectors * lanes) {
    Fast<T, N> block[blockVectors];
    Mask<Vec<T>> rare = {};
#pragma GCC unroll 8
    for (size_t v = 0; v < blockVectors; ++v) {
      block[v] = std::apply([&](auto... x) { return kernel.fast(x...); },
                            std::tuple_cat(operands(load<lanes>(src + i + v * lanes))...));
      rare |= block[v].rare;
    }
    if (laneBits(rare)) [[unlikely]]
      break;
#pragma GCC unroll 8
    for (size_t v = 0; v < blockVectors; ++v)
      for (size_t k = 0; k < N; ++k) store(dst[k] + i + v * lanes, block[v].value[k]);
  }
  return i;
}

/// The first `count` (1 to all) elements of a tail, and 0.75 in the lanes beyond: inside every kernel's ordinary range,
/// it raises what its own computation raises and never a warning. A complex tail goes one element at a time, and so is
/// padded with its last element instead.
template <size_t lanes, class T>
Q3_INLINE auto loadTail(const T* from, size_t count) {
  if constexpr (std::floating_point<T>) {
    using Bits = Mask<Vec<T>>;
    return select(laneIndices<Bits> < Lane<Bits>(count), loadFirst<lanes>(from, count), T(0.75));
  } else {
    return loadPadded<lanes>(from, count);
  }
}

/// Alternates between runs of ordinary blocks and one block through all stages.
template <class Kernel, class T, size_t N, class... In>
ZepsStatus allElements(const Kernel& kernel, std::array<T*, N> dst, size_t len, const In*... src) {
  constexpr size_t lanes = lanesOf<Vec<T>>, blockVectors = blockVectorsOf<Kernel>();
  ZepsStatus status = StatusOk;
  for (size_t i = 0; i < len;) {
    i = ordinaryBlocks(kernel, dst, i, len, src...);
    for (const size_t end = std::min(i + blockVectors * lanes, len); i < end; i += lanes) {
      const size_t count = std::min(lanes, len - i);
      const auto fetch = [=](auto* from) { return count == lanes ? load<lanes>(from) : loadTail<lanes>(from, count); };
      const Fast<T, N> result = std::apply([&](auto... x) { return allStages(kernel, status, x...); },
                                           std::tuple_cat(operands(fetch(src + i))...));
      for (size_t k = 0; k < N; ++k) {
        if (count == lanes) store(dst[k] + i, result.value[k]);
        else storeFirst(dst[k] + i, result.value[k], count);
      }
    }
  }
  return status;
}

/// body() in the default mode. Even reading MXCSR is slow, so this does with one read fewer than withMxcsr() would.
/// The kernels do no x87 arithmetic, so that unit's control word can stay as it is.
template <class Body>
ZepsStatus inDefaultMode(Body body) {
  constexpr uint32_t hiddenFlags = mxcsr::flags & ~mxcsr::inexactFlag;
  const uint32_t callers = _mm_getcsr();
  const bool isDefault = (callers & mxcsr::controls) == mxcsr::masks;
  if (!isDefault) _mm_setcsr(mxcsr::masks);
  const ZepsStatus status = isolated(body);
  if (!isDefault) _mm_setcsr(callers);
  else if (const uint32_t now = _mm_getcsr(); now & hiddenFlags) _mm_setcsr(now & ~hiddenFlags);

  uint16_t x87Status;
  asm volatile("fnstsw %0" : "=a"(x87Status));
  if (x87Status & 0xFF) asm volatile("fnclex");
  return status;
}

}  // namespace detail

/// dst[k][i] = result k of the kernel for src[i]...
template <class Kernel, class T, size_t N, class... In>
ZepsStatus run(const Kernel& kernel, std::array<T*, N> dst, int len, const In*... src) {
  if (len < 1) return StatusBadLength;
  if (anyNull(src...) || std::ranges::any_of(dst, [](T* array) { return !array; })) return StatusNullPointer;
  return detail::inDefaultMode([&] { return detail::allElements(kernel, dst, len, src...); });
}

template <class Kernel, class T, class... In>
ZepsStatus run(const Kernel& kernel, T* dst, int len, const In*... src) {
  return run(kernel, std::array{dst}, len, src...);
}

}  // namespace q3::vmath
