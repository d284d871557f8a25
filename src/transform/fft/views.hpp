// The three layouts of complex data, behind one interface. Like a pointer, a view is advanced by whole elements.
//
// The passes work on cells: the real parts of 4 doubles or 8 floats, then their imaginary parts. Twiddle products and
// butterflies on cells need no shuffles. They need no direction either, because the inverse transform is the forward
// one with the real and imaginary parts of its input and output exchanged.
#pragma once

#include "simd/load_store.hpp"
#include "simd/shuffle.hpp"
#include "transform/fft/butterflies.hpp"

namespace q3::fft {

template <class T>
using Cell = Parts<Vec<std::remove_const_t<T>>>;

template <class T>
constexpr size_t cellWidth = vectorBytes / sizeof(T);

/// The element that each lane of a cell holds. The middle quarters are exchanged, so that a cell can be interleaved
/// without crossing the middle of a register.
template <class T>
constexpr size_t elementInLane(size_t lane) {
  constexpr size_t quarter = cellWidth<T> / 4;
  return lane / quarter == 1 ? lane + quarter : lane / quarter == 2 ? lane - quarter : lane;
}

/// The cell (re, im) as a transform in this direction sees it.
template <Direction direction, class V>
Q3_INLINE Parts<V> oriented(V re, V im) {
  if constexpr (direction == Direction::Forward) return {re, im};
  else return {im, re};
}

template <class T>
struct Cells {
  T* data;

  Cells operator+(size_t count) const { return {data + 2 * count}; }
  Q3_INLINE Cell<T> cell() const { return {loadOnce(data), loadOnce(data + cellWidth<T>)}; }
  Q3_INLINE void setCell(Cell<T> z) const { store(data, z.re), store(data + cellWidth<T>, z.im); }
};

/// Whether no vector of the cells straddles two cache lines.
template <class T>
bool isAligned(Cells<T> cells) {
  return reinterpret_cast<uintptr_t>(cells.data) % vectorBytes == 0;
}

/// The input or output of a transform in the given direction, real and imaginary parts in turn.
template <class T, Direction towards = Direction::Forward>
struct Interleaved {
  using Scalar = std::remove_const_t<T>;
  static constexpr Direction direction = towards;
  T* data;

  Interleaved operator+(size_t count) const { return {data + 2 * count}; }

  /// `count` elements in an interleaved vector, or a single one as Parts.
  template <size_t count = cellWidth<T> / 2>
  Q3_INLINE auto values() const {
    if constexpr (count == 1) return Parts<Scalar>{read(data), read(data + 1)};
    else return loadOnce<2 * count>(data);
  }
  Q3_INLINE void setValues(Parts<Scalar> z) const { write(data, z.re), write(data + 1, z.im); }
  Q3_INLINE void setValues(Vector auto z) const { store(data, z); }

  Q3_INLINE void setCell(Cell<T> z) const {
    auto [re, im] = oriented<direction>(z.re, z.im);
    store(data, zipLow(re, im));
    store(data + cellWidth<T>, zipHigh(re, im));
  }

  /// The same memory, for intermediate results.
  Cells<T> asCells() const { return {data}; }
};

/// Separate arrays of real and imaginary parts. For the inverse transform, exchange them.
template <class T>
struct Split {
  using Scalar = std::remove_const_t<T>;
  static constexpr Direction direction = Direction::Forward;
  T *re, *im;

  Split operator+(size_t count) const { return {re + count, im + count}; }

  template <size_t count = cellWidth<T> / 2>
  Q3_INLINE auto values() const {
    if constexpr (count == 1) {
      return Parts<Scalar>{read(re), read(im)};
    } else if constexpr (sizeof(Scalar) == 8 && count == 2) {
      // Each pair loaded into both halves of a register, which takes no shuffle, and then one shuffle within the halves
      // picks (re0, im0) and (re1, im1). The general interleave below compiles to three or four shuffles here.
      return Vec<double>(_mm256_shuffle_pd(loadTwice(re), loadTwice(im), 0b1100));
    } else {
      auto a = load<count>(re), b = load<count>(im);
      return [&]<size_t... i>(std::index_sequence<i...>) {
        return __builtin_shufflevector(a, b, (i / 2 + i % 2 * count)...);
      }
      (std::make_index_sequence<2 * count>{});
    }
  }
  Q3_INLINE void setValues(Parts<Scalar> z) const { write(re, z.re), write(im, z.im); }
  template <Vector V>
  Q3_INLINE void setValues(V z) const {
    const V apart = permute(z, [](size_t i) { return 2 * i % lanesOf<V> + 2 * i / lanesOf<V>; });
    store(re, half<0>(apart));
    store(im, half<1>(apart));
  }

  Q3_INLINE Cell<T> cell() const { return {reordered(load(re)), reordered(load(im))}; }
  Q3_INLINE void setCell(Cell<T> z) const { store(re, reordered(z.re)), store(im, reordered(z.im)); }

  Split asCells() const { return *this; }

 private:
  Q3_INLINE static Vec<Scalar> reordered(Vec<Scalar> v) {
    return as<Scalar>(permute(as<double>(v), [](size_t i) { return elementInLane<double>(i); }));
  }
};

/// The view of a transform's split input or output.
template <Direction direction, class T>
Split<T> splitView(T* re, T* im) {
  return direction == Direction::Forward ? Split<T>{re, im} : Split<T>{im, re};
}

template <class T, Direction direction>
bool isInPlace(Interleaved<const T, direction> src, Interleaved<T, direction> dst) {
  return src.data == dst.data;
}

/// Whether any array is both read and written.
template <class T>
bool isInPlace(Split<const T> src, Split<T> dst) {
  return src.re == dst.re || src.im == dst.im || src.re == dst.im || src.im == dst.re;
}

/// An output that multiplies what it receives.
template <class View, class T>
struct Scaled {
  View view;
  T factor;

  Scaled operator+(size_t count) const { return {view + count, factor}; }
  Q3_INLINE void setCell(Cell<T> z) const { view.setCell(z * factor); }
};

}  // namespace q3::fft
