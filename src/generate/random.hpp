// The random generators. Their sequences are exact, and their states lie at any address.
#pragma once

#include <array>
#include <iterator>

#include "core/check.hpp"
#include "core/fp_control.hpp"
#include "generate/sample.hpp"

namespace q3::generate {

/// A subtract-with-borrow generator with lags 2 and 3, plus a linear congruential one.
template <std::unsigned_integral Word>
struct CombinedGenerator {
  using Signed = std::make_signed_t<Word>;
  static constexpr Word multiplier = sizeof(Word) == 4 ? 69069 : 6364136223846793005;
  static constexpr Word increment = sizeof(Word) == 4 ? 1013904243 : 1442695040888963407;

  Word c, x0, x1, x2, carry;

  static Word congruential(Word x) { return x * multiplier + increment; }

  static CombinedGenerator seeded(Word seed) {
    return {1131199209, seed, congruential(seed), congruential(congruential(seed)), ~Word{0}};
  }

  Signed next() { return next<1>()[0]; }

  /// The next `count` words. Each congruential part leaps straight from c, k steps at once, so none waits for the
  /// one before, whose multiplication would otherwise set the pace.
  template <size_t count>
  std::array<Signed, count> next() {
    static constexpr auto leaps = congruentialLeaps<count>();
    std::array<Signed, count> words;
    const Word start = c;
#pragma GCC unroll 16
    for (size_t k = 0; k < count; ++k) {
      c = start * leaps[k].multiplier + leaps[k].increment;
      words[k] = Signed(subtractWithBorrow() + c);
    }
    return words;
  }

 private:
  Word subtractWithBorrow() {
    const Word difference = x1 - x2 + carry;
    carry = -(difference >> (bitsOf<Word> - 1));
    x2 = x1, x1 = x0, x0 = difference - (carry & 18);
    return x0;
  }

  struct Leap {
    Word multiplier, increment;
  };

  /// Leap k takes k + 1 congruential steps in one: x * a^(k+1) + b * (a^k + ... + a + 1).
  template <size_t count>
  static constexpr std::array<Leap, count> congruentialLeaps() {
    std::array<Leap, count> leaps;
    Leap leap{1, 0};
    for (Leap& next : leaps)
      next = leap = {Word(leap.multiplier * multiplier), Word(leap.increment * multiplier + increment)};
    return leaps;
  }
};

/// An integer saturates, and rounds in the current mode.
template <class T>
T toRandomElement(double v) {
  if constexpr (std::floating_point<T>) return T(v);
  else return T(_mm_cvtsd_si32(_mm_set_sd(std::clamp<double>(v, minOf<T>, maxOf<T>))));
}

template <class T>
struct Uniform {
  using Word = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
  static constexpr uint32_t identifier = 37 + std::countr_zero(sizeof(T));
  static constexpr int reportedSize = sizeof(T) == 8 ? 80 : 56;

  uint32_t id;
  T least, greatest;
  double mean, scale;
  CombinedGenerator<Word> words;

  static Uniform start(T low, T high, unsigned seed) {
    // Formed in the element's own arithmetic, unless that overflows.
    const auto halfOf = [](auto a, auto b) {
      return abs(double(a + b)) <= maxOf<double> ? (a + b) * 0.5 : a * 0.5 + b * 0.5;
    };
    constexpr double halfRange = sizeof(T) == 8 ? 0x1p63 : 0x1p31;
    return {identifier,
            std::min(low, high),
            std::max(low, high),
            halfOf(high, low),
            halfOf(high, -low) / halfRange,
            CombinedGenerator<Word>::seeded(seed)};
  }

  void fill(T* dst, size_t len) {
    const auto value = [this](double r) {
      return std::min(std::max(toRandomElement<T>(mean + scale * r), least), greatest);
    };
    constexpr size_t block = 4;
    if (sizeof(Word) == 8 && (_mm_getcsr() & mxcsr::rounding) != mxcsr::toNearest) {
      // The wide words become doubles to nearest, whatever the caller's mode, in which the rest is computed.
      constexpr size_t batch = 256;
      for (size_t first = 0; first < len; first += batch) {
        const size_t count = std::min(batch, len - first);
        typename CombinedGenerator<Word>::Signed drawn[batch];
        size_t i = 0;
        for (; i + block <= count; i += block) std::ranges::copy(words.template next<block>(), drawn + i);
        for (; i < count; ++i) drawn[i] = words.next();
        double r[batch];
        withRounding(mxcsr::toNearest, [&] { std::copy_n(drawn, count, r); });
        for (i = 0; i < count; ++i) write(dst + first + i, value(r[i]));
      }
    } else {
      size_t i = 0;
      for (; i + block <= len; i += block) {
        const auto drawn = words.template next<block>();
        for (size_t k = 0; k < block; ++k) write(dst + i + k, value(double(drawn[k])));
      }
      for (; i < len; ++i) write(dst + i, value(double(words.next())));
    }
  }
};

/// The polar method, which yields two values at a time. The second waits for the next call if need be, as its pair,
/// so that it is rounded in the mode of the call that writes it.
template <class T>
struct Gauss {
  static constexpr uint32_t identifier = 41 + std::countr_zero(sizeof(T));
  static constexpr int reportedSize = sizeof(T) == 8 ? 80 : sizeof(T) == 4 ? 72 : 64;

  uint32_t id;
  T mean, stdDev;
  CombinedGenerator<uint32_t> words;
  uint32_t noSpare = 1;
  double factor = 0, u1 = 0, u2 = 0;  ///< Of the last accepted pair.

  static Gauss start(T mean, T stdDev, unsigned seed) {
    return {identifier, mean, stdDev, CombinedGenerator<uint32_t>::seeded(seed)};
  }

  T element(double f, double u) const { return toRandomElement<T>(mean + stdDev * f * u); }

  void fill(T* dst, int len) {
    T* const end = dst + len;
    if (!std::exchange(noSpare, 1)) write(dst++, element(factor, u1));
    while (dst < end) {
      // Gathering the accepted points first spares the processor a guess for each.
      constexpr ptrdiff_t batch = 64;
      double first[batch], second[batch], s[batch];
      const ptrdiff_t pairs = std::min(batch, (end - dst + 1) / 2);
      for (ptrdiff_t i = 0; i < pairs; i += s[i] < 1 && s[i] != 0) {
        const auto [r1, r2] = words.template next<2>();
        first[i] = r1 * 0x1p-31, second[i] = r2 * 0x1p-31;
        s[i] = first[i] * first[i] + second[i] * second[i];
      }
      double logs[batch];
      std::transform(s, s + pairs, logs, logOne);
      for (ptrdiff_t i = 0; i < pairs; ++i) {
        const double f = sqrtOne(logs[i] * -2 / s[i]);
        write(dst++, element(f, second[i]));
        if (dst < end) write(dst++, element(f, first[i]));
        else noSpare = 0, factor = f, u1 = first[i], u2 = second[i];
      }
    }
  }
};

template <class State>
ZepsStatus randGetSize(int* size) {
  static_assert(sizeof(State) <= State::reportedSize);
  return size ? write(size, State::reportedSize), StatusOk : StatusNullPointer;
}

template <template <class> class State, class T>
ZepsStatus randInit(void* state, T first, T second, unsigned seed) {
  if (!state) return StatusNullPointer;
  write(static_cast<State<T>*>(state), State<T>::start(first, second, seed));
  return StatusOk;
}

template <template <class> class State, class T>
Q3_FLATTEN ZepsStatus randFill(T* dst, int len, void* memory) {
  if (auto error = check(len, dst, memory)) return error;
  if (read(static_cast<const uint32_t*>(memory)) != State<T>::identifier) return StatusStateMismatch;
  State<T> state = read(static_cast<const State<T>*>(memory));
  state.fill(dst, len);
  write(static_cast<State<T>*>(memory), state);
  return StatusOk;
}

}  // namespace q3::generate
