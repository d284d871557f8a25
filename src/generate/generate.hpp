// The generators and windows that other areas build on. Arguments and statuses are those of zeps/generate.h.
#pragma once

#include "core/check.hpp"

namespace q3::generate {

/// The type of a generator's parameters for elements T: double for double precision, otherwise float.
template <class T>
using Parameter = std::conditional_t<std::same_as<Real<T>, double>, double, float>;

template <class T>
ZepsStatus tone(T* dst, int len, Real<T> magn, Parameter<T> rFreq, Parameter<T>* phase, ZepsHint hint);

// The windows. dst may be src.

template <class T>
ZepsStatus winBartlett(const T* src, T* dst, int len);

template <class T>
ZepsStatus winHann(const T* src, T* dst, int len);

template <class T>
ZepsStatus winHamming(const T* src, T* dst, int len);

template <class T>
ZepsStatus winBlackman(const T* src, T* dst, int len, Parameter<T> alpha = -0.16);

template <class T>
ZepsStatus winBlackmanOpt(const T* src, T* dst, int len);

template <class T>
ZepsStatus winKaiser(const T* src, T* dst, int len, Parameter<T> alpha);

}  // namespace q3::generate
